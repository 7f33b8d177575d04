/*
 * Reads a schematic into a board model of its own, compares the live board with it and words each
 * difference for a list and a description. CompareWithRozararez makes the result and stamps it
 * with the id of the open document. The text functions take that result back with the program and
 * go through CompareTargetAlive before they index the live board, because a difference holds plain
 * indices that mean nothing on another document.
 */
#include "layout/shell/compare_commands.h"

#include <utility>

#include "platform/dialogs.h"

namespace layout {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Relies on the order of the kinds: rdMissingComponent and rdPadCount pass, the net kinds come
// after them. The answer picks the array an index is used on, so a new component kind must not be
// added behind rdPadCount.
bool IsComponentKind(const TRozararezDifference& d) { return d.kind <= rdPadCount; }

// The converted schematic's component or net the difference names; empty when out of range.
std::string ComparedName(const TRozararezComparison& c, const TRozararezDifference& d) {
  // A negative index turns into a huge value here, which is harmless only because the next line
  // returns before it is used.
  const auto i = static_cast<std::size_t>(d.compared);
  if (d.compared < 0) return {};
  if (IsComponentKind(d))
    return i < c.CompareBoard.components.size() ? c.CompareBoard.components[i].refDes : "";
  return i < c.CompareBoard.nets.size() ? c.CompareBoard.nets[i].name : "";
}

}  // namespace

void ShowRozararezImportMessages(const LayoutProgram& p, const RozararezImportReport& report) {
  for (const std::string& text :
       RozararezImportMessages(report, p.Message(kMsgComponents), p.Message(kMsgNoPatterns),
                               p.Message(kMsgUnboundPins))) {
    platform::ShowMessage(text);
  }
}

std::string SchematicFilter(const LayoutProgram& p) {
  return p.Message(kMsgSchematicFiles) + " (*.sxq)|*.sxq";
}

bool CompareWithRozararez(LayoutProgram& p, const std::filesystem::path& path,
                          TRozararezComparison& result) {
  TBoard imported;
  // The read works on a copy of the side data, so what it changes there ends with this function
  // and the live board keeps its own.
  BoardFileSide side = p.Side;
  BoardFileHooks hooks = MakeBoardFileHooks(p);
  // Taken out of the hooks before the read and called by hand after the check below, so a refused
  // file or a board file does not get onto the recent files.
  auto addRecent = std::move(hooks.addRecentFile);
  hooks.addRecentFile = nullptr;
  const BoardReadResult r = ReadBoardFile(imported, side, path, hooks);
  // A board file has nothing to compare with: comparing against an empty schematic would end
  // with "no errors" and hide that nothing was compared.
  if (r.status != BoardReadStatus::Ok || !r.schematic) {
    platform::ShowMessage(p.Message(kMsgBadFormat) + "\n" + path.string());
    return false;
  }
  if (addRecent) addRecent(path);
  ShowRozararezImportMessages(p, r.import);

  // Built aside and moved into the result last: if converting or comparing throws, the caller
  // still has its earlier comparison whole.
  TRozararezComparison c;
  c.CompareBoard = ConvertRozararezBoard(std::move(imported), MakeMergeContext(p).netDefaults);
  c.RozararezDifferences = RozararezDifferences(p.Model, c.CompareBoard);
  c.Document = p.Undo.document;
  result = std::move(c);
  return true;
}

bool ComparedDocumentOpen(const LayoutProgram& p, const TRozararezComparison& c) {
  return p.Undo.document == c.Document;
}

bool CompareTargetAlive(const LayoutProgram& p, const TRozararezComparison& c,
                        const TRozararezDifference& d) {
  if (!ComparedDocumentOpen(p, c) || d.board < 0) return false;
  // An index in range is not enough, since a deleted object keeps its slot with alive cleared. The
  // answer can therefore change from call to call, as Undo brings an object back.
  const Board& live = p.Model;
  const auto i = static_cast<std::size_t>(d.board);
  if (IsComponentKind(d))
    return i < live.BoardComponents.size() && live.BoardComponents[i].alive;
  return i < live.BoardNets.size() && live.BoardNets[i].alive;
}

std::string CompareListText(const LayoutProgram& p, const TRozararezComparison& c,
                            const TRozararezDifference& d) {
  std::string name = ComparedName(c, d);
  if (!IsComponentKind(d) && CompareTargetAlive(p, c, d))
    name = p.Model.BoardNets[static_cast<std::size_t>(d.board)].name;
  // The message numbers follow the order of the kinds: kind 1 gives 95 + 1 = 96.
  return p.Message(kMsgMissingItem + d.kind) + " " + Quoted(name);
}

std::vector<std::string> CompareDescription(const LayoutProgram& p, const TRozararezComparison& c,
                                            const TRozararezDifference& d) {
  const std::string name = ComparedName(c, d);
  const bool onBoard = CompareTargetAlive(p, c, d);
  const std::string boardName =
      onBoard && !IsComponentKind(d) ? p.Model.BoardNets[static_cast<std::size_t>(d.board)].name
                                     : name;
  switch (d.kind) {
    case rdMissingComponent:
      return {p.Message(kMsgMissingText) + " " + Quoted(name)};
    case rdPadCount:
      return {p.Message(kMsgPadCountText) + " " + Quoted(name)};
    case rdPins: {
      // A board net no schematic net corresponds to: the schematic holds none of its pins
      // together, which its empty pin list says under the name the list shows.
      std::vector<std::string> lines = {
          p.Message(kMsgPinsText) + ":",
          Quoted(d.compared >= 0 ? name : boardName) + " - " + p.Message(kMsgOnSchematic),
          NetPinList(c.CompareBoard.components, d.compared)};
      // Without a live net on the compared document the board index must not be used, so the
      // board's half of the pin lists is left out.
      if (onBoard) {
        lines.push_back(Quoted(boardName) + " - " + p.Message(kMsgOnBoard));
        lines.push_back(NetPinList(p.Model.BoardComponents, d.board));
      }
      return lines;
    }
    case rdJoinedNets:
      return {p.Message(kMsgJoinedText) + " " + Quoted(boardName) + " "};
    default:
      return {};
  }
}

}  // namespace layout
