#include "layout/shell/program_state.h"

#include <algorithm>

#include "common/langtables.h"
#include "common/recent_files.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/board/outline.h"
#include "layout/import/import_schem.h"
#include "layout/shell/texts.h"
#include "layout/view/zoom.h"
#include "platform/dialogs.h"

namespace layout {

const std::string& LayoutProgram::Message(int n) const { return common::LangMessage(Lang, n); }

std::string BoardCaption(const std::filesystem::path& documentFile) {
  std::string s = kProgramName;
  if (!documentFile.empty()) s += " - " + documentFile.filename().string();
  return s;
}

void UseRunTimeFolder(LayoutProgram& p, const std::filesystem::path& folder) {
  p.RunTimeFolder = folder;
  p.Recovery = common::RecoveryFileClaim(RunTimeFolderOf(p), kRecoveryFileName);
  p.RecoveryOf.reset();  // another file now, not written yet
}

const std::filesystem::path& RunTimeFolderOf(const LayoutProgram& p) {
  return p.RunTimeFolder.empty() ? p.ProgramFolder : p.RunTimeFolder;
}

void AddRecentFile(std::array<std::string, kRecentFileCount>& recent,
                   const std::filesystem::path& recoveryFolder, const std::string& path) {
  common::AddRecentFile(recent, recoveryFolder, kRecoveryFileName, path);
}

namespace {

// The label check marks live in the settings under the same names the board file's side state
// uses, so one copy serves both directions.
template <class From, class To>
void CopyLabelChecks(const From& f, To& t) {
  t.N_NoText = f.N_NoText, t.N_NameText = f.N_NameText, t.N_LabelText = f.N_LabelText;
  t.N_ValueText = f.N_ValueText;
  t.NF_Center = f.NF_Center, t.NF_Top = f.NF_Top, t.NF_Bottom = f.NF_Bottom;
  t.NF_Left = f.NF_Left, t.NF_Right = f.NF_Right, t.NF_Corner = f.NF_Corner;
  t.NF_Size = f.NF_Size;
  t.NA_NoText = f.NA_NoText, t.NA_NameText = f.NA_NameText, t.NA_LabelText = f.NA_LabelText;
  t.NA_ValueText = f.NA_ValueText;
  t.NFA_Center = f.NFA_Center, t.NFA_Top = f.NFA_Top, t.NFA_Bottom = f.NFA_Bottom;
  t.NFA_Left = f.NFA_Left, t.NFA_Right = f.NFA_Right, t.NFA_Corner = f.NFA_Corner;
  t.NFA_Size = f.NFA_Size;
}

}  // namespace

TConnectivityContext MakeConnectivityContext(LayoutProgram& p, std::int32_t* routeStartNet) {
  TConnectivityContext ctx;
  ctx.Defaults = MakeMergeContext(p).netDefaults;
  ctx.ViewScale = p.View.MainView.Scale;
  // The rebuild after a hand-routed trace drops the ratsnest lines the trace now replaces.
  ctx.RouteStartNet = routeStartNet;
  return ctx;
}

MergeContext MakeMergeContext(LayoutProgram& p) {
  MergeContext ctx;
  ctx.netDefaults.viaDiameter = p.Settings.DefaultViaDiameter;
  ctx.netDefaults.viaRing = p.Settings.DefaultViaRing;
  ctx.netDefaults.viaThrough = p.Settings.DefaultViaThrough;
  ctx.netDefaults.netWord = p.Message(15);
  ctx.layerWord = p.Message(11);
  ctx.computeExtents = [](TComponent& c) { ComputeComponentExtents(c); };
  ctx.clearDrcErrors = [&p] { p.DrcErrors.clear(); };
  return ctx;
}

UndoContext MakeUndoContext(LayoutProgram& p) {
  UndoContext ctx;
  ctx.merge = MakeMergeContext(p);
  ctx.programFolder = RunTimeFolderOf(p);
  ctx.recoveryFile = p.Recovery.Path();
  ctx.page = &p.Side.page;
  ctx.reportRecoveryFailure = [&p, file = RecoveryFileOf(ctx)](const std::exception& e) {
    platform::ShowMessage(WriteFailureText(p.Lang, file, e));
  };
  ctx.writeBoardFile = [&p](TBoard& board, const std::filesystem::path& path) {
    TakeSideFromProgram(p);
    WriteBoardFile(board, path, p.Side, MakeBoardFileHooks(p));
    p.RecoveryOf = p.DocumentFile;
  };
  return ctx;
}

BoardFileHooks MakeBoardFileHooks(LayoutProgram& p) {
  BoardFileHooks hooks;
  hooks.addRecentFile = [&p](const std::filesystem::path& path) {
    AddRecentFile(p.Settings.RecentFiles, RunTimeFolderOf(p), path.string());
  };
  hooks.importSchematic = [nets = MakeMergeContext(p).netDefaults](TBoard& board,
                                                                    common::TFileBuffer& buf) {
    return ImportRozararez(board, buf, nets);
  };
  return hooks;
}

void TakeSideFromProgram(LayoutProgram& p) {
  // The bitmaps the picture shapes show are the live board's: a board file and the recovery file
  // write them beside the board, and the file's picture count must cover every slot a shape names.
  p.Side.pictures = p.Model.BoardPictures;
  p.Side.viewScale = p.View.MainView.Scale;
  p.Side.viewCentreX = p.View.ScrollBar1.Position;
  p.Side.viewCentreY = p.View.ScrollBar2.Position;
  CopyLabelChecks(p.Settings, p.Side.labels);
}

void StoreMenuLabelSettings(const LayoutProgram& p, TBoard& board) {
  LabelMenuChecks menu;
  CopyLabelChecks(p.Settings, menu);
  StoreLabelSettings(menu, board);
}

TBoardPaintState MakePaintState(LayoutProgram& p) {
  TBoardPaintState s;
  s.Show = p.Show;
  s.Show.N_Board = p.Settings.N_Board;
  s.Show.N_PageBorder = p.Settings.N_PageBorder;
  s.Show.N_Stamp = p.Settings.N_Stamp;
  s.Show.N_PlaceComp = p.Settings.N_PlaceComp;
  s.Layers = p.Layers;
  const std::size_t last = p.Model.BoardLayers.size();
  s.Layers.CurrentLayerIsBottom =
      last > 1 && static_cast<std::size_t>(s.Layers.CurrentLayer) + 1 == last;
  s.Layers.LayerShowMode = p.Settings.LayerShowMode;
  CopyLabelChecks(p.Settings, s.Labels.Menu);
  if (!p.Settings.MarkFontName.empty()) s.Labels.MarkFontName = p.Settings.MarkFontName;
  if (p.Settings.MarkFontSize > 0) s.Labels.MarkFontSize = p.Settings.MarkFontSize;
  if (p.Settings.N_Grid) s.BoardGrid = &p.View.BoardGrid;
  s.DrcErrors = &p.DrcErrors;
  return s;
}

void ApplySideToProgram(LayoutProgram& p, bool labelsApplied) {
  // The reader brings the view of a damaged file within the drawing's reach and the zooms a
  // board opens at; the centre is then held within what the scroll bars reach.
  if (p.Side.viewScale > 0) p.View.MainView.Scale = ClampViewScale(p.Side.viewScale);
  double x = p.Side.viewCentreX * 10.0;
  double y = p.Side.viewCentreY * 10.0;
  // A centre far beside the board opens a view with nothing in it, and the user has nothing to
  // find the board by. A stored view keeps its centre while the board fills a good part of it
  // (a quarter of the view along each axis, or the whole board where it is smaller); otherwise
  // the view opens centred on the board.
  const TDesignExtents board = DesignExtents(p.Model);
  if (board.MinX <= board.MaxX && board.MinY <= board.MaxY) {
    const TView& v = p.View.MainView;
    const double halfWidth = v.Scale > 0 ? v.Width / 2.0 / v.Scale : 0.0;
    const double halfHeight = v.Scale > 0 ? v.Height / 2.0 / v.Scale : 0.0;
    const auto inSight = [](double centre, double half, double lo, double hi) {
      const double shown = std::min(centre + half, hi) - std::max(centre - half, lo);
      return shown >= std::min(half / 2.0, hi - lo);
    };
    if (!inSight(x, halfWidth, board.MinX, board.MaxX) ||
        !inSight(y, halfHeight, board.MinY, board.MaxY)) {
      x = (board.MinX + board.MaxX) / 2.0;
      y = (board.MinY + board.MaxY) / 2.0;
    }
  }
  SetViewCentre(p.View, x, y);
  if (!labelsApplied) return;
  CopyLabelChecks(p.Side.labels, p.Settings);
}

void MakeTwoLayers(LayoutProgram& p) {
  auto& layers = p.Model.BoardLayers;
  layers.assign(2, TLayer{});
  layers[0] = {true, p.Message(kMsgTopLayer), p.Settings.TopLayerColor, 0};
  layers[1] = {true, p.Message(kMsgBottomLayer), p.Settings.BottomLayerColor, 1};
}

void KeepLayerColours(LayoutProgram& p) {
  const auto& layers = p.Model.BoardLayers;
  const auto live = [](const TLayer& l) { return l.alive; };
  const auto top = std::find_if(layers.begin(), layers.end(), live);
  if (top == layers.end()) return;
  const auto bottom = std::find_if(layers.rbegin(), layers.rend(), live);
  p.Settings.TopLayerColor = top->color;
  p.Settings.BottomLayerColor = bottom->color;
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
  p.DrcErrors.clear();
  p.DocumentFile.clear();
}

void RestartUndo(LayoutProgram& p) {
  ResetUndo(p.Undo, p.Model);
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
}

}  // namespace layout
