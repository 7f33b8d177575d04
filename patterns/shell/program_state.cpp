#include "patterns/shell/program_state.h"

#include <system_error>

#include "patterns/model/editing.h"
#include "patterns/shell/texts.h"

namespace patterns {
namespace {

constexpr int kMsgLibraryFilter = 9;
constexpr int kMsgOverwrite = 10;
constexpr int kMsgSaveChanges = 11;
constexpr int kMsgNoStandards = 16;
constexpr int kMsgStandardsWarning = 17;

// The library just read or made becomes the edited one: row 0, undo from it, saved.
void TakeNewLibrary(PadrennProgram& p) {
  p.Doc.library.selected = -1;
  SelectPattern(p.Doc, p.Undo, 0, true, p.UndoHooks);
  MarkLibrarySaved(p.Doc);
  p.View.RedrawNeeded = true;
}

}  // namespace

PadrennProgram::PadrennProgram() : TEditorProgram(LanguageProgram(), kMsgEditorCaption) {}

void PlacementFromSettings(PadrennProgram& p) {
  PlacementDefaults& d = p.Doc.defaults;
  const PadrennSettings& s = p.Settings;
  d.padShape = s.cctype;
  d.padWidth = s.ccwidth;
  d.padHeight = s.ccheight;
  d.padHole = s.cct;
  d.padSurface = s.cccont;
  d.padVertices = s.ccp;
  d.spacingX = s.crx;
  d.spacingY = s.cry;
  d.holeOuterDiameter = s.houtdiam;
  d.holeDiameter = s.holediam;
}

void PlacementToSettings(PadrennProgram& p) {
  const PlacementDefaults& d = p.Doc.defaults;
  PadrennSettings& s = p.Settings;
  s.cctype = d.padShape;
  s.ccwidth = d.padWidth;
  s.ccheight = d.padHeight;
  s.cct = d.padHole;
  s.cccont = d.padSurface;
  s.ccp = d.padVertices;
  s.crx = d.spacingX;
  s.cry = d.spacingY;
  s.houtdiam = d.holeOuterDiameter;
  s.holediam = d.holeDiameter;
}

libedit::LibraryDocument FileDocument(PadrennProgram& p) {
  libedit::LibraryDocument d;
  d.saved = [&p] { return p.Doc.saved; };
  d.markSaved = [&p] { MarkLibrarySaved(p.Doc); };
  d.newLibrary = [&p] { NewPadrennLibrary(p); };
  d.read = [&p](const std::filesystem::path& path) { return ReadPadrennLibrary(p, path); };
  d.write = [&p](const std::filesystem::path& path) { WritePadrennLibrary(p, path); };
  d.standardsWritten = [&p] { LoadStandardsList(p); };
  d.saveFailed = [&p](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(p.Lang, file, e);
  };
  d.file = &p.LibraryFile;
  d.standardsFile = kStandardsFile;
  d.folders = DataFoldersOf(p);
  d.saveOffersCancel = false;
  d.filter = p.Message(kMsgLibraryFilter) + " (*.lib)|*.lib";
  d.saveQuestion = p.Message(kMsgSaveChanges);
  d.overwriteQuestion = p.Message(kMsgOverwrite);
  d.badLibrary = p.Message(kMsgBadLibrary);
  d.noStandards = p.Message(kMsgNoStandards);
  d.standardsWarning = p.Message(kMsgStandardsWarning);
  return d;
}

void NewPadrennLibrary(PadrennProgram& p) {
  NewUntitledLibrary(p.Doc);
  TakeNewLibrary(p);
}

bool ReadPadrennLibrary(PadrennProgram& p, const std::filesystem::path& path) {
  TLibrary read;
  common::InitPatternLibrary(read);
  if (common::ReadPatternLibrary(read, path) != common::LibraryRead::Ok) return false;
  if (read.patterns.empty()) {
    // The list always has a row 0 to select.
    PatternDocument scratch;
    scratch.defaults = p.Doc.defaults;
    NewUntitledLibrary(scratch);
    read.patterns = std::move(scratch.library.patterns);
  }
  read.count = static_cast<std::int32_t>(read.patterns.size());
  p.Doc.library = std::move(read);
  TakeNewLibrary(p);
  return true;
}

void WritePadrennLibrary(PadrennProgram& p, const std::filesystem::path& path) {
  CommitCurrentPattern(p.Doc);
  SaveLibrary(p.Doc.library, path);
  // The written patterns were centred: the working copy follows, keeping its undo.
  const std::int32_t selected = p.Doc.library.selected;
  if (selected >= 0 && static_cast<std::size_t>(selected) < p.Doc.library.patterns.size()) {
    common::CopyComRecord(p.Doc.current, p.Doc.library.patterns[static_cast<std::size_t>(selected)],
                          common::LayerCopy::CopyWithLayer0);
  }
  p.View.RedrawNeeded = true;
}

void LoadStandardsList(PadrennProgram& p) {
  const std::filesystem::path path = common::DataFileToRead(DataFoldersOf(p), kStandardsFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  TLibrary read;
  common::InitPatternLibrary(read);
  try {
    if (common::ReadPatternLibrary(read, path) != common::LibraryRead::Ok) return;
  } catch (const std::exception&) {
    return;
  }
  p.Standards = std::move(read);
  p.StandardNames.clear();
  const std::size_t n = std::min<std::size_t>(
      p.Standards.patterns.size(), static_cast<std::size_t>(std::max(p.Standards.count, 0)));
  for (std::size_t i = 0; i < n; ++i) p.StandardNames.push_back(p.Standards.patterns[i].name);
}

bool PickStandard(PadrennProgram& p, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= p.StandardNames.size()) return false;
  common::ClearComRecord(p.Doc.current);
  common::CopyComRecord(p.Doc.current, p.Standards.patterns[static_cast<std::size_t>(index)],
                        common::LayerCopy::CopyWithLayer0);
  CommitCurrentPattern(p.Doc);
  PushItemSnapshot(p.Doc, p.Undo, p.UndoHooks);
  p.View.RedrawNeeded = true;
  return true;
}

}  // namespace patterns
