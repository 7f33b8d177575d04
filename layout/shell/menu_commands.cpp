/*
 * Carries out menu choices as plain changes to the program's state: zooming, check items, layers,
 * nets, the outline, and the starting of other programs. The board commands share one order:
 * change the model, bring what depends on it up to date, ask for a redraw and push an undo step.
 * Those that can find nothing to do return before the undo step. The functions that open something
 * outside the program give back nothing on success and the name of the failed target otherwise.
 */
#include "layout/shell/menu_commands.h"

#include <algorithm>

#include "common/numformat.h"
#include "layout/board/layers.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/editor/editor.h"
#include "layout/view/zoom.h"
#include "platform/process.h"

namespace layout {

// ---------------------------------------------------------------------------------------------
// Zoom

double WorldOfPixelX(const TView& view, int pixelX) {
  // The pixel's distance from the middle of the view, divided by the scale, is added to the
  // origin, which is therefore the world point at the view's centre. With Width 800, Scale 4 and
  // OriginX 10, pixel 600 gives (600 - 400) / 4 + 10 = 60. Dividing by 2.0 keeps the half pixel of
  // an odd width. Scale must not be zero.
  return (pixelX - view.Width / 2.0) / view.Scale + view.OriginX;
}

double WorldOfPixelY(const TView& view, int pixelY) {
  // The sign is not turned: world y grows downwards, as pixel y does.
  return (pixelY - view.Height / 2.0) / view.Scale + view.OriginY;
}

void ZoomInCommand(TMainViewState& s, bool pointerOverImage, int pixelX, int pixelY) {
  const TView& v = s.MainView;
  // Both world coordinates are worked out from the old scale and origin before ZoomIn is entered,
  // as v refers to the very view that is about to change.
  ZoomIn(s, pointerOverImage, WorldOfPixelX(v, pixelX), WorldOfPixelY(v, pixelY));
}

std::string TypedZoomDefault(double scale, char decimalSeparator) {
  // The scale is a factor and the text a percentage: 1.5 is shown as 150 with the percent sign.
  return common::FormatReal(scale * 100.0, decimalSeparator) + "%";
}

// Returns false for an answer that cannot be read as a percentage; the scale then stays as it was.
bool TypedZoomCommand(TMainViewState& s, std::string_view answer, char decimalSeparator) {
  const std::optional<double> percent = ParseZoomPercent(answer, decimalSeparator);
  if (!percent) {
    // The scale before the question is kept in the history all the same, as an accepted
    // answer keeps it.
    PushZoomHistory(s);
    return false;
  }
  ZoomToPercent(s, *percent);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Check items

std::vector<MarkItem> MarkGroupItems(MarkGroup group) {
  using S = LayoutSettings;
  switch (group) {
    case MarkGroup::MainMode:
      return {{"N_NoText", &S::N_NoText}, {"N_LabelText", &S::N_LabelText},
              {"N_ValueText", &S::N_ValueText}, {"N_NameText", &S::N_NameText}};
    case MarkGroup::MainAlign:
      return {{"NF_Center", &S::NF_Center}, {"NF_Top", &S::NF_Top},
              {"NF_Bottom", &S::NF_Bottom}, {"NF_Left", &S::NF_Left},
              {"NF_Right", &S::NF_Right},   {"NF_Corner", &S::NF_Corner},
              {"NF_Size", &S::NF_Size}};
    case MarkGroup::ExtraMode:
      return {{"NA_NoText", &S::NA_NoText}, {"NA_LabelText", &S::NA_LabelText},
              {"NA_ValueText", &S::NA_ValueText}, {"NA_NameText", &S::NA_NameText}};
    case MarkGroup::ExtraAlign:
      return {{"NFA_Center", &S::NFA_Center}, {"NFA_Top", &S::NFA_Top},
              {"NFA_Bottom", &S::NFA_Bottom}, {"NFA_Left", &S::NFA_Left},
              {"NFA_Right", &S::NFA_Right},   {"NFA_Corner", &S::NFA_Corner},
              {"NFA_Size", &S::NFA_Size}};
  }
  // Reached only by a value outside the enumeration; the empty list makes ChooseMarkItem leave the
  // settings alone.
  return {};
}

// Works like radio buttons: item is the position in the group's list, and the loop writes every
// member so that exactly one stays on. Item 2 of MainMode sets N_ValueText and clears the other
// three. An item out of range changes nothing, so a group is never left with all its checks off.
void ChooseMarkItem(LayoutSettings& s, MarkGroup group, int item) {
  const std::vector<MarkItem> items = MarkGroupItems(group);
  if (item < 0 || item >= static_cast<int>(items.size())) return;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    s.*(items[static_cast<std::size_t>(i)].check) = i == item;
}

void ChooseUnit(LayoutSettings& s, int unit) {
  if (unit < 0 || unit > 2) return;
  s.NM_mm = unit == 0;
  s.NM_Mil = unit == 1;
  s.NM_Inch = unit == 2;
  // Comes after the three flags, so that it meets settings in which exactly one unit is chosen.
  SetUnitFactor(s);
}

// Goes by the label and not by the NM_ flags; any label other than "mm" and "mil", an empty one
// included, counts as inches.
common::DisplayUnit DisplayUnitOf(const LayoutSettings& s) {
  if (s.UnitLabel == "mm") return common::DisplayUnit::Mm;
  if (s.UnitLabel == "mil") return common::DisplayUnit::Mil;
  return common::DisplayUnit::In;
}

int MarkFontItem(int size) {
  for (std::size_t i = 0; i < kMarkFontSizes.size(); ++i)
    if (kMarkFontSizes[i] == size) return static_cast<int>(i);
  // The size is not among the listed ones, so no item matches.
  return -1;
}

// The entries point straight into p, so the list must not outlive it, and writing through an entry
// changes the live option. The last value is false for exactly those switches that lie in
// LayoutSettings.
std::vector<ShowSwitch> ShowSwitches(LayoutProgram& p) {
  LayoutSettings& s = p.Settings;
  TBoardShowOptions& show = p.Show;
  return {
      {"N_Invert", &p.View.Options.Mirror, true},
      {"N_PlaceComp", &s.N_PlaceComp, false},
      {"N_Pads", &s.N_Pads, false},
      {"N_Vias", &s.N_Vias, false},
      {"N_Holes", &p.N_Holes, true},
      {"N_Nets", &show.N_Nets, true},
      {"N_Traces", &show.N_Traces, true},
      {"N_Components", &show.N_Components, true},
      {"N_Shapes", &show.N_Shapes, true},
      {"N_Tables", &show.N_Tables, true},
      {"N_Groups", &show.N_Groups, true},
      {"N_Board", &s.N_Board, false},
      {"N_Stamp", &s.N_Stamp, false},
      {"N_PageBorder", &s.N_PageBorder, false},
  };
}

void ApplyObjectSwitches(const LayoutProgram& p, TComponentDrawOptions& components,
                         TNetDrawOptions& nets) {
  components.N_Pads = nets.N_Pads = p.Settings.N_Pads;
  // Borrows the style held in the polygon window's optional: the pointer holds only while that
  // style exists, and is null when there is none.
  components.Polygon = p.PolygonWindow.Style ? &*p.PolygonWindow.Style : nullptr;
  components.N_Holes = nets.N_Holes = p.N_Holes;
  nets.N_Vias = p.Settings.N_Vias;
}

// Returns whether the mode is now on. Switching it off goes to ctSelect, whichever tool was in use
// before.
bool TogglePositionMode(TEditor& editor) {
  const bool on = editor.Tool() != ctPositionText;
  editor.ChooseTool(on ? ctPositionText : ctSelect);
  return on;
}

void ResetHoverState(TEditorState& editor) {
  // What the pointer was over names the gone board's components, nets and points by index:
  // carried over, a press would act on objects of the new board that nobody chose (the window
  // gives the editor's gestures up, the trace being laid among them, as well).
  editor.Hover = THoverState{};
  editor.ScrollDirection = -1;
}

// ---------------------------------------------------------------------------------------------
// Board commands

namespace {

TLayerContext LayerContext(LayoutProgram& p) {
  TLayerContext context;
  // The address is handed over, not a copy, so the layer functions work on the program's own
  // current layer.
  context.CurrentLayer = &p.Layers.CurrentLayer;
  context.LayerWord = p.Message(kMsgLayerWord);
  return context;
}

void FillLayerCombo(LayoutProgram& p) {
  if (p.Model.ui != nullptr) p.Model.ui->FillLayerCombo();
}

}  // namespace

std::vector<LayerComboItem> LayerComboItems(LayoutProgram& p) {
  const auto& layers = p.Model.BoardLayers;
  const auto last = static_cast<std::int32_t>(layers.size()) - 1;
  // Pulls the current layer back when the board has fewer slots than before: with 4 slots, 6
  // becomes 3; with none, it becomes 0.
  if (p.Layers.CurrentLayer > last) p.Layers.CurrentLayer = std::max<std::int32_t>(0, last);
  std::vector<LayerComboItem> items;
  // Dead slots are left out, so a row is not a slot number: with slot 2 dead, row 2 stands for
  // slot 3. Each item therefore carries its slot.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].alive) items.push_back({static_cast<std::int32_t>(i), layers[i].name});
  return items;
}

bool ChooseLayer(LayoutProgram& p, std::int32_t slot) {
  const auto& layers = p.Model.BoardLayers;
  if (slot < 0 || static_cast<std::size_t>(slot) >= layers.size() ||
      !layers[static_cast<std::size_t>(slot)].alive)
    return false;
  p.Layers.CurrentLayer = slot;
  // The bottom layer is the last slot: of 4 slots, only slot 3 gives true.
  p.Layers.CurrentLayerIsBottom = static_cast<std::size_t>(slot) + 1 == layers.size();
  return true;
}

std::int32_t NewLayerNumber(const Board& board) {
  const auto& layers = board.BoardLayers;
  // Looks for a dead slot strictly between the first and the last. Writing i + 1 on the left
  // avoids size - 1, which would wrap round on an empty list.
  for (std::size_t i = 1; i + 1 < layers.size(); ++i)
    if (!layers[i].alive) return static_cast<std::int32_t>(i);
  // With no free inner slot it is the last index: 4 living layers give 3. An empty board gives -1.
  return static_cast<std::int32_t>(layers.size()) - 1;
}

std::string NewLayerDefaultName(const LayoutProgram& p) {
  return DefaultLayerName(p.Message(kMsgLayerWord), NewLayerNumber(p.Model));
}

std::int32_t AddLayerCommand(LayoutProgram& p, const std::string& name) {
  TLayerContext context = LayerContext(p);
  const std::int32_t number = AddLayer(p.Model, name, true, p.Settings.LayAutoColor, context);
  // A negative number means that no layer was added: it goes back to the caller without a redraw
  // or an undo step.
  if (number < 0) return number;
  p.Layers.CurrentLayer = number;
  FillLayerCombo(p);
  p.View.Flags.RedrawNeeded = true;
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
  return number;
}

int DeleteEmptyLayersCommand(LayoutProgram& p, const std::function<bool()>& confirmCurrent) {
  TLayerContext context = LayerContext(p);
  const int removed = DeleteEmptyLayers(p.Model, context, confirmCurrent);
  if (removed == 0) return 0;
  FillLayerCombo(p);
  p.View.Flags.RedrawNeeded = true;
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
  return removed;
}

void LayAutoColorCommand(LayoutProgram& p) {
  bool& check = p.Settings.LayAutoColor;
  check = !check;
  // The check has already changed here and stays changed. Colours are applied only on switching it
  // on, and a redraw and an undo step follow only if ApplyAutoLayerColors reports true.
  if (!check || !ApplyAutoLayerColors(p.Model)) return;
  p.View.Flags.RedrawNeeded = true;
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
}

void UnrouteCommand(LayoutProgram& p, bool selectedOnly) {
  bool any = false;
  for (std::size_t i = 0; i < p.Model.BoardNets.size(); ++i) {
    const TNet& net = p.Model.BoardNets[i];
    if (!net.alive || (selectedOnly && !net.selected)) continue;
    UnrouteNet(p.Model, static_cast<int>(i), true);
    any = true;
  }
  // No net to unroute (the net menu's item with none selected): no step that Undo would seem to
  // ignore.
  if (!any) return;
  // Rebuilt once after the loop instead of per net, and before PushUndo, so that the step is taken
  // from a model whose connectivity fits the removed traces.
  TConnectivityContext context = MakeConnectivityContext(p);
  RebuildConnectivity(p.Model, context);
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
  p.View.Flags.RedrawNeeded = true;
}

void DeleteBoardOutlineCommand(LayoutProgram& p) {
  ClearBoardOutline(p.Model.BoardOutline);
  InitBoardOutline(p.Model.BoardOutline);
  p.View.Flags.RedrawNeeded = true;
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));
}

// ---------------------------------------------------------------------------------------------
// Other programs and pages

std::optional<std::string> StartSibling(platform::ProcessStarter& starter,
                                        const std::filesystem::path& programFolder,
                                        std::string_view program,
                                        const std::vector<std::string>& arguments) {
  const std::filesystem::path path = programFolder / program;
  // An empty result means the program was started; otherwise the caller gets the full path that
  // failed.
  if (starter.StartProgram(path, arguments)) return std::nullopt;
  return path.string();
}

std::optional<std::string> StartPatternEditorWithLibrary(
    platform::ProcessStarter& starter, const std::filesystem::path& programFolder,
    const std::vector<std::string>& connectedLibraries, int currentIndex) {
  std::vector<std::string> arguments;
  // With no valid choice the editor is still started, just without a library argument.
  if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < connectedLibraries.size())
    arguments.push_back(connectedLibraries[static_cast<std::size_t>(currentIndex)]);
  return StartSibling(starter, programFolder, kPatternEditorProgram, arguments);
}

std::optional<std::string> OpenHelp(platform::ProcessStarter& starter,
                                    const std::filesystem::path& programFolder) {
  const std::filesystem::path file = programFolder / kHelpFile;
  if (starter.OpenFile(file)) return std::nullopt;
  return file.string();
}

std::optional<std::string> OpenPage(platform::ProcessStarter& starter, const std::string& url) {
  if (starter.OpenUrl(url)) return std::nullopt;
  return url;
}

}  // namespace layout
