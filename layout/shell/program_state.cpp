#include "layout/shell/program_state.h"

#include "common/langtables.h"
#include "layout/board/components.h"
#include "layout/board/outline.h"
#include "layout/view/zoom.h"

namespace layout {

const std::string& LayoutProgram::Message(int n) const { return common::LangMessage(Lang, n); }

std::string BoardCaption(const std::filesystem::path& documentFile) {
  std::string s = kProgramName;
  if (!documentFile.empty()) s += " - " + documentFile.filename().string();
  return s;
}

std::string LowerCaseCp1251(std::string_view text) {
  std::string s(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      s[i] = static_cast<char>(c + 32);
    } else if (c == 0xD0 && i + 1 < s.size()) {
      // А..П (D0 90..9F) -> а..п (D0 B0..BF); Р..Я (D0 A0..AF) -> р..я (D1 80..8F).
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0x90 && d <= 0x9F) {
        s[i + 1] = static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {
        s[i] = static_cast<char>(0xD1);
        s[i + 1] = static_cast<char>(d - 0x20);
      }
      ++i;
    }
  }
  return s;
}

void AddRecentFile(std::array<std::string, kRecentFileCount>& recent,
                   const std::filesystem::path& programFolder, const std::string& path) {
  if (std::filesystem::path(path).filename() == "tvqsxq.sxq") return;
  if (path == RecoveryFilePath(programFolder).string()) return;
  for (int i = kRecentFileCount - 1; i > 0; --i) recent[i] = recent[i - 1];
  recent[0] = path;
  const std::string lower = LowerCaseCp1251(path);
  for (int i = 1; i < kRecentFileCount; ++i) {
    if (LowerCaseCp1251(recent[i]) != lower) continue;
    // A duplicate in the last entry stays: nothing lies below it to move up.
    for (int j = i; j < kRecentFileCount - 1; ++j) recent[j] = recent[j + 1];
  }
}

MergeContext MakeMergeContext(LayoutProgram& p) {
  MergeContext ctx;
  ctx.netDefaults.viaDiameter = p.Settings.DefaultViaDiameter;
  ctx.netDefaults.viaRing = p.Settings.DefaultViaRing;
  ctx.netDefaults.viaThrough = p.Settings.DefaultViaThrough;
  ctx.netDefaults.netWord = p.Message(15);
  ctx.layerWord = p.Message(11);
  ctx.computeExtents = [](TComponent& c) { ComputeComponentExtents(c); };
  return ctx;
}

UndoContext MakeUndoContext(LayoutProgram& p) {
  UndoContext ctx;
  ctx.merge = MakeMergeContext(p);
  ctx.programFolder = p.ProgramFolder;
  ctx.writeBoardFile = [&p](TBoard& board, const std::filesystem::path& path) {
    TakeSideFromProgram(p);
    WriteBoardFile(board, path, p.Side, MakeBoardFileHooks(p));
  };
  return ctx;
}

BoardFileHooks MakeBoardFileHooks(LayoutProgram& p) {
  BoardFileHooks hooks;
  hooks.addRecentFile = [&p](const std::filesystem::path& path) {
    AddRecentFile(p.Settings.RecentFiles, p.ProgramFolder, path.string());
  };
  // Schematic files are refused until the schematic import is connected here.
  return hooks;
}

void TakeSideFromProgram(LayoutProgram& p) {
  p.Side.viewScale = p.View.MainView.Scale;
  p.Side.viewCentreX = p.View.ScrollBar1.Position;
  p.Side.viewCentreY = p.View.ScrollBar2.Position;
  const LayoutSettings& s = p.Settings;
  LabelMenuChecks& l = p.Side.labels;
  l.N_NoText = s.N_NoText, l.N_NameText = s.N_NameText, l.N_LabelText = s.N_LabelText;
  l.N_ValueText = s.N_ValueText;
  l.NF_Center = s.NF_Center, l.NF_Top = s.NF_Top, l.NF_Bottom = s.NF_Bottom;
  l.NF_Left = s.NF_Left, l.NF_Right = s.NF_Right, l.NF_Corner = s.NF_Corner;
  l.NF_Size = s.NF_Size;
  l.NA_NoText = s.NA_NoText, l.NA_NameText = s.NA_NameText, l.NA_LabelText = s.NA_LabelText;
  l.NA_ValueText = s.NA_ValueText;
  l.NFA_Center = s.NFA_Center, l.NFA_Top = s.NFA_Top, l.NFA_Bottom = s.NFA_Bottom;
  l.NFA_Left = s.NFA_Left, l.NFA_Right = s.NFA_Right, l.NFA_Corner = s.NFA_Corner;
  l.NFA_Size = s.NFA_Size;
}

void ApplySideToProgram(LayoutProgram& p, bool labelsApplied) {
  if (p.Side.viewScale > 0) p.View.MainView.Scale = p.Side.viewScale;
  p.View.ScrollBar1.Position = p.Side.viewCentreX;
  p.View.ScrollBar2.Position = p.Side.viewCentreY;
  p.View.MainView.OriginX = p.Side.viewCentreX * 10;
  p.View.MainView.OriginY = p.Side.viewCentreY * 10;
  if (!labelsApplied) return;
  LayoutSettings& s = p.Settings;
  const LabelMenuChecks& l = p.Side.labels;
  s.N_NoText = l.N_NoText, s.N_NameText = l.N_NameText, s.N_LabelText = l.N_LabelText;
  s.N_ValueText = l.N_ValueText;
  s.NF_Center = l.NF_Center, s.NF_Top = l.NF_Top, s.NF_Bottom = l.NF_Bottom;
  s.NF_Left = l.NF_Left, s.NF_Right = l.NF_Right, s.NF_Corner = l.NF_Corner;
  s.NF_Size = l.NF_Size;
  s.NA_NoText = l.NA_NoText, s.NA_NameText = l.NA_NameText, s.NA_LabelText = l.NA_LabelText;
  s.NA_ValueText = l.NA_ValueText;
  s.NFA_Center = l.NFA_Center, s.NFA_Top = l.NFA_Top, s.NFA_Bottom = l.NFA_Bottom;
  s.NFA_Left = l.NFA_Left, s.NFA_Right = l.NFA_Right, s.NFA_Corner = l.NFA_Corner;
  s.NFA_Size = l.NFA_Size;
}

void MakeTwoLayers(LayoutProgram& p) {
  auto& layers = p.Model.BoardLayers;
  layers.assign(2, TLayer{});
  layers[0] = {true, p.Message(kMsgTopLayer), p.Settings.TopLayerColor, 0};
  layers[1] = {true, p.Message(kMsgBottomLayer), p.Settings.BottomLayerColor, 1};
}

void ResetToEmptyBoard(LayoutProgram& p) {
  Board& b = p.Model;
  b.BoardComponents.clear();
  b.BoardConnections.clear();
  b.BoardNets.clear();
  b.BoardGroups.clear();
  b.BoardShapes.clear();
  b.BoardTables.clear();
  b.BoardPlanes.clear();
  ClearBoardOutline(b.BoardOutline);
  InitBoardOutline(b.BoardOutline);
  MakeTwoLayers(p);
  p.DocumentFile.clear();
}

void RestartUndo(LayoutProgram& p) {
  ResetUndo(p.Undo, p.Model);
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
}

}  // namespace layout
