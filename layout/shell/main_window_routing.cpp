// The routing menu while a trace is being laid and the net menu of a trace.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

#include "common/numformat.h"
#include "common/tracestand.h"
#include "common/ui/commands.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/board/nets.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/editor.h"
#include "layout/editor/net_popup.h"
#include "layout/shell/texts.h"
#include "layout/editor/popup_commands.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_dialogs.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"

namespace layout {
namespace {

using commonui::kCmdKeyShown;
using commonui::kCmdSeparator;
using commonui::TCommand;
using commonui::TMenuNode;

// The items listing the board's layers and widths go before the first item of their sub-menu
// at each showing; the trees hold the fixed ones.
const TMenuNode kNetMenu[] = {
    {"PNName"}, {"PNCripLine"}, {"N21"}, {"PNLineWidth", {{"s1_select"}}},
    {"PNNetWidth", {{"s2_select"}}}, {"PNReline", {{"N41"}, {"Lay31"}}},
    {"N12", {{"N41"}, {"T_AnyLay"}}}, {"PNRenet", {{"N41"}, {"LayAn"}}}, {"PNLProp"},
    {"PNPorts"}, {"PNNetTable"}, {"-"}, {"PNDelLine"}, {"N_CropTraces"}, {"N_NUnroute"}, {"-"},
    {"PNCut"}, {"PNCopy"}, {"PNDelete"}, {"N45"}, {"PNGroup"}, {"PNUngroup"}, {"-"}, {"PNProp"}};
// The ids must match commands registered in AddRoutingCommands, and FillRouteMenu finds the
// sub-menus N68 (layers) and N73 (widths) by these same names.
const TMenuNode kRouteMenu[] = {
    {"CN_Cancel"}, {"CNUndo"}, {"N68", {{"N71"}, {"CNLaySelect"}}}, {"N73", {{"cnselectn"}}}};

// Returns the index of the first layer whose name matches exactly, or -1 when none does.
// PNLayerClick hands the result on as it is, -1 included.
int LayerByName(const Board& b, const std::string& name) {
  for (std::size_t i = 0; i < b.BoardLayers.size(); ++i)
    if (b.BoardLayers[i].name == name) return static_cast<int>(i);
  return -1;
}

// The segment commands say why they leave a segment at a surface pad where it is.
bool SegmentLayerRefused(LayoutProgram& p, int net) {
  // True means the move is refused and the user has been told, so the caller returns before it
  // starts an edit. Only the commands for a single segment (scope 0) ask this.
  if (!SegmentHeldBySurfacePad(p.Model, net)) return false;
  platform::ShowMessage(p.Message(kMsgSegmentAtSurfacePad));
  return true;
}

}  // namespace

// Paints the trace being laid. The normal board painters set up the net options first, then a few
// are overridden for routing, so the trace follows the same paint settings as the finished ones.
void TForm1::DrawEntryChain() {
  LayoutProgram& p = program_;
  TView& v = p.View.MainView;
  // The entries of the figure tools are inverted bands (RedrawEditorBands); the trace being laid
  // is drawn as a trace, with the vias of its layer changes.
  TRouteTool* route = editor_ ? editor_->Route() : nullptr;
  if (v.Canvas == nullptr || editor_->Tool() != ctRoute || route == nullptr) return;
  const TBoardPaintState state = MakePaintState(p);
  TBoardPaintContext context;
  FillPaintContext(context);
  BoardPainters(p.Model, state, context);  // fills the nets' options from the paint state
  // The overrides come after the BoardPainters call because that call fills this same structure;
  // set earlier, they would be overwritten.
  TNetDrawOptions& o = context.Nets;
  o.ViewScale = v.Scale;
  o.RoutingTool = true;
  o.RouteStartPoint = route->StartRef().c;
  // A via diameter of zero or less counts as not set: all three default via options then keep what
  // the painters put there.
  if (p.Settings.DefaultViaDiameter > 0.0) {
    o.DefaultViaDiameter = p.Settings.DefaultViaDiameter;
    o.DefaultViaRing = p.Settings.DefaultViaRing;
    o.DefaultViaThrough = p.Settings.DefaultViaThrough;
  }
  // Over copper of its own layer's colour (a pour) the trace would vanish: it has a rim.
  DrawTraceChainWithRim(route->Chain(), v, p.Model.BoardLayers, o);
  // The vias are drawn after the chain so that they lie on top of the trace.
  DrawChainVias(route->Chain(), v, p.Model.BoardLayers, o);
}

// The span points into a static table, so a caller may keep it.
std::span<const TMenuNode> TForm1::RoutingMenuTree(bool netMenu) {
  if (netMenu) return kNetMenu;
  return kRouteMenu;
}

// Registers the commands of both menus. The visibility and caption functions hold a reference to
// netMenu_ or read routeMenu_ through this, so they see whatever the latest Show call stored
// there; assigning a new state to those members is enough to update them.
void TForm1::AddRoutingCommands(std::vector<TCommand>& t) {
  AddNetMenuCommands(t);
  const TNetMenuState& m = netMenu_;
  // The net menu repeats the Edit menu's selection commands; their keys act through it.
  t.insert(t.end(), {
      {.id = "PNCut", .lang = MenuRec(63), .key = "Ctrl+X",
       .flags = kCmdKeyShown, .run = [this] { NetMenuWindow([this](int) { N_CutClick(); }); }},
      {.id = "PNCopy", .lang = MenuRec(64), .key = "Ctrl+C",
       .flags = kCmdKeyShown, .run = [this] { NetMenuWindow([this](int) { N_CopyClick(); }); }},
      {.id = "PNDelete", .lang = MenuRec(66), .key = "Del",
       .flags = kCmdKeyShown, .run = [this] { NetMenuWindow([this](int) { N_DeleteClick(); }); }},
      {.id = "N45", .flags = kCmdSeparator, .visible = [&m] { return m.N45; }},
      {.id = "PNGroup", .lang = MenuRec(75),
       .run = [this] { NetMenuWindow([this](int) { N_GroupClick(); }); },
       .visible = [&m] { return m.PNGroup; }},
      {.id = "PNUngroup", .lang = MenuRec(76),
       .run = [this] { NetMenuWindow([this](int) { N_UnGroupClick(); }); },
       .visible = [&m] { return m.PNUngroup; }},
      {.id = "PNProp", .lang = MenuRec(74),
       .run = [this] { NetMenuWindow([this](int n) { ShowNetProperties(program_, n, this); }); }},
      {.id = "CN_Cancel", .lang = MenuRec(213), .run = [this] { CN_CancelClick(); }},
      {.id = "CNUndo", .lang = MenuRec(61),
       .run = [this] {
         // The route is tested inside the step because the trace may have ended by the time the
         // command runs.
         RouteMenuStep([](TEditorContext& ctx, TRouteTool* r) { if (r) r->StepBack(ctx); });
       }},
      {.id = "N68", .lang = MenuRec(214)},
      {.id = "N71", .flags = kCmdSeparator, .visible = [this] { return routeMenu_.CNLaySelect; }},
      {.id = "CNLaySelect", .lang = MenuRec(185),
       .run = [this] { CNLaySelectClick(); }, .visible = [this] { return routeMenu_.CNLaySelect; }},
      {.id = "N73", .lang = MenuRec(215)},
      {.id = "cnselectn", .lang = MenuRec(185), .run = [this] { cnselectnClick(); }},
  });
}

// One command may serve several places in the tree: N41 is the separator of three sub-menus. The
// number given to PNAnyLayerClick is the scope: 0 for the segment, 1 for the chain, 2 for the
// whole net.
void TForm1::AddNetMenuCommands(std::vector<TCommand>& t) {
  const TNetMenuState& m = netMenu_;
  t.insert(t.end(), {
      // Captioned with the net's name before each showing.
      {.id = "PNName", .run = [this] { PNNameClick(); }, .caption = [&m] { return m.PNName; }},
      {.id = "PNCripLine", .lang = MenuRec(182),
       .run = [this] {
         // The split point is the one saved when the menu was shown, not where the cursor stands
         // when the item is clicked. PNDelLine uses the same point.
         NetMenuEdit([this](TEditorContext& c, int n) { SplitSegment(c, n, menuX_, menuY_); });
       },
       .visible = [&m] { return m.PNCripLine; }},
      {.id = "N21", .flags = kCmdSeparator, .visible = [&m] { return m.N21; }},
      {.id = "PNLineWidth", .lang = MenuRec(183)},
      {.id = "PNNetWidth", .lang = MenuRec(184)},
      {.id = "s1_select", .lang = MenuRec(185), .run = [this] { PNWidthPickClick(false); }},
      {.id = "s2_select", .lang = MenuRec(185), .run = [this] { PNWidthPickClick(true); }},
      {.id = "PNReline", .lang = MenuRec(186)},
      {.id = "N12", .lang = MenuRec(187)},
      {.id = "PNRenet", .lang = MenuRec(188)},
      {.id = "N41", .flags = kCmdSeparator, .visible = [&m] { return m.N41; }},
      {.id = "Lay31", .lang = MenuRec(189), .run = [this] { PNAnyLayerClick(0); }},
      {.id = "T_AnyLay", .lang = MenuRec(189), .run = [this] { PNAnyLayerClick(1); }},
      {.id = "LayAn", .lang = MenuRec(189), .run = [this] { PNAnyLayerClick(2); }},
      {.id = "PNLProp", .lang = MenuRec(190),
       .run = [this] { NetMenuWindow([this](int) { ShowLayerProperties(program_, this); }); }},
      {.id = "PNPorts", .lang = MenuRec(191),
       .run = [this] { NetMenuWindow([this](int n) { ShowNetVias(program_, n, this); }); }},
      {.id = "PNNetTable", .lang = MenuRec(192),
       .run = [this] { NetMenuWindow([this](int n) { ShowNetTable(program_, n, this); }); }},
      {.id = "PNDelLine", .lang = MenuRec(193),
       .run = [this] {
         NetMenuEdit([this](TEditorContext& c, int n) { DeleteSegment(c, n, menuX_, menuY_); });
       }},
      {.id = "N_CropTraces", .lang = MenuRec(194),
       .run = [this] { NetMenuEdit([](TEditorContext& c, int n) { DeleteNetConnections(c, n); }); },
       .visible = [&m] { return m.N_CropTraces; }},
      {.id = "N_NUnroute", .lang = MenuRec(195),
       .run = [this] { NetMenuWindow([this](int) { N_UnrouteClick(); }); }},
  });
}

// Builds a menu from its tree, then makes it the parent of its actions and names its sub-menus,
// which the Fill methods rely on.
QMenu* TForm1::BuildOwnMenu(const char* name, std::span<const TMenuNode> tree) {
  QMenu* menu = commands_->BuildMenu(name, tree, this);
  // The items are the menu's own, so that they are found in it by name.
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) {
      // A sub-menu takes the name of the action that opens it. Without this,
      // findChild<QMenu*>("PNLineWidth") and its like would return null in the Fill methods.
      sub->setObjectName(a->objectName());
      for (QAction* item : sub->actions()) item->setParent(sub);
    } else if (!a->isSeparator()) {
      a->setParent(menu);
    }
  }
  return menu;
}

// Each menu is built at its first showing and kept; later calls return the same object, and only
// its listed items change.
QMenu* TForm1::RoutingMenu(bool netMenu) {
  // A reference to the array slot, so the assignment below stores the new menu for the next call.
  // Slot 1 is the net menu, slot 0 the routing menu.
  QMenu*& menu = routingMenus_[netMenu ? 1 : 0];
  if (menu != nullptr) return menu;
  menu = BuildOwnMenu(netMenu ? "NetPopup" : "CreateNetPopup", RoutingMenuTree(netMenu));
  if (!netMenu)
    connect(menu, &QMenu::aboutToHide, this, [this] {
      // Covers a menu closed without a choice, where no RouteMenuStep runs to clear the flag.
      // There may be no route left by then.
      if (TRouteTool* route = editor_ ? editor_->Route() : nullptr)
        route->SetPopupOpen(false);
    });
  // Made after start-up: they take the language of the window now.
  commands_->ApplyLanguage(program_.Lang);
  return menu;
}

// Adds one listed item to a sub-menu and records it in routingItems_. That list both keeps the
// items in order here and tells ShowRoutingMenu what to remove next time.
QAction* TForm1::RoutingItem(QMenu* sub, const std::string& text, const QString& name,
                             std::function<void()> run) {
  // Before the sub-menu's fixed items, after the listed ones put in already.
  QAction* before = nullptr;
  // Finds the first action that is not a listed one. With two listed items already in front of
  // N41, both are skipped and the new item goes in third, just before N41. If there is no fixed
  // item, before stays null and insertAction appends.
  for (QAction* a : sub->actions())
    if (std::find(routingItems_.begin(), routingItems_.end(), a) == routingItems_.end()) {
      before = a;
      break;
    }
  auto* a = new QAction(QString::fromStdString(text), sub);
  a->setObjectName(name);
  sub->insertAction(before, a);
  connect(a, &QAction::triggered, this, std::move(run));
  routingItems_.push_back(a);
  return a;
}

void TForm1::FillNetMenu(QMenu* menu) {
  QMenu* lineWidth = menu->findChild<QMenu*>("PNLineWidth");
  QMenu* netWidth = menu->findChild<QMenu*>("PNNetWidth");
  // Each width is offered twice, for the segment and for the whole net. The captured index k is
  // looked up in menuStandards_ at the click, so that list must stay as it was when the menu was
  // filled.
  for (std::size_t k = 0; k < netMenu_.WidthItems.size(); ++k) {
    RoutingItem(lineWidth, netMenu_.WidthItems[k], QString("s1_%1").arg(k + 1),
                [this, k] { PNWidthClick(k, false); });
    RoutingItem(netWidth, netMenu_.WidthItems[k], QString("s2_%1").arg(k + 1),
                [this, k] { PNWidthClick(k, true); });
  }
  // Segment, chain and net onto a layer: the two offered layers, then any layer.
  QMenu* const scopes[3] = {menu->findChild<QMenu*>("PNReline"), menu->findChild<QMenu*>("N12"),
                            menu->findChild<QMenu*>("PNRenet")};
  // Indexed by scope, and not in counting order: the second layer for the chain (c = 1, scope = 1)
  // is named Lay23, and for the net Lay22.
  const char* const suffixes[3] = {"1", "3", "2"};
  // A choice that is missing or has an empty name adds no item. The layer is captured by name and
  // turned into an index only at the click.
  const std::optional<std::string> choices[2] = {netMenu_.Lay1, netMenu_.Lay2};
  for (int c = 0; c < 2; ++c)
    if (choices[c] && !choices[c]->empty())
      for (int scope = 0; scope < 3; ++scope)
        RoutingItem(scopes[scope], *choices[c], QString("Lay%1%2").arg(c + 1).arg(suffixes[scope]),
                    [this, layer = *choices[c], scope] { PNLayerClick(layer, scope); });
}

void TForm1::FillRouteMenu(QMenu* menu) {
  QMenu* layers = menu->findChild<QMenu*>("N68");
  for (std::size_t k = 0; k < routeMenu_.Layers.size(); ++k)
    RoutingItem(layers, routeMenu_.Layers[k], QString("CNLay%1").arg(k + 1),
                [this, k] { CNLayerClick(k); });
  QMenu* widths = menu->findChild<QMenu*>("N73");
  for (std::size_t k = 0; k < routeMenu_.Standards.size(); ++k) {
    // The width itself is captured, so the item does not depend on menuStandards_ later. An entry
    // without a standard gets 0.0, which CNWidthClick takes as no change.
    const double width = k < menuStandards_.size() ? menuStandards_[k].width : 0.0;
    RoutingItem(widths, routeMenu_.Standards[k], QString("cn%1n").arg(k + 1),
                [this, width] { CNWidthClick(width); });
  }
}

void TForm1::ShowCreateNetPopup() {
  LayoutProgram& p = program_;
  // Both menus share this list, so the entries of the last showing are dropped before it is read
  // again.
  menuStandards_.clear();
  commonui::ReadTraceStandardsNamingDamage(menuStandards_, p.ProgramFolder, p.Message(kMsgBadFormat));
  routeMenu_ = PrepareRoutingMenu(p.Model, p.Layers.CurrentLayer, menuStandards_);
  // Remembers the layer the list was built for: CNLayerClick needs it to turn an item's position
  // back into a layer index.
  menuLayer_ = p.Layers.CurrentLayer;
  ShowRoutingMenu(false);
}

void TForm1::ShowNetPopup(int net) {
  LayoutProgram& p = program_;
  if (net < 0 || static_cast<std::size_t>(net) >= p.Model.BoardNets.size()) return;
  // Set before PrepareNetMenu, which is given this editor state.
  editor_->State().Popup.PopupNet = net;
  // The net and the point are copied because the menu's commands run later, when the editor's
  // popup state may have moved on.
  menuNet_ = net;
  menuX_ = editor_->State().Popup.PopupX;
  menuY_ = editor_->State().Popup.PopupY;
  menuStandards_.clear();
  commonui::ReadTraceStandardsNamingDamage(menuStandards_, p.ProgramFolder, p.Message(kMsgBadFormat));
  netMenu_ = PrepareNetMenu(p.Model, editor_->State(), menuStandards_, p.Settings.UnitFactor,
                            p.Settings.UnitLabel, common::LocaleDecimalSeparator());
  // While a trace is being laid the cursor is left as it is.
  if (editor_->Tool() != ctRoute) Image1->setCursor(Qt::ArrowCursor);
  ShowRoutingMenu(true);
}

// Refills and opens one of the two menus. The old items must leave routingItems_ before the new
// ones are made, since RoutingItem uses that list to find its place.
void TForm1::ShowRoutingMenu(bool netMenu) {
  QMenu* menu = RoutingMenu(netMenu);
  // The listed items of the last showing go; one of them may still be on its way out of its
  // own signal, so they are deleted later.
  for (QAction* a : routingItems_) {
    // The owner is found through the parent, so the item is taken out of the menu before its
    // parent is cleared.
    if (auto* owner = qobject_cast<QMenu*>(a->parent())) owner->removeAction(a);
    a->setParent(nullptr);
    a->deleteLater();
  }
  routingItems_.clear();
  if (netMenu) FillNetMenu(menu);
  else FillRouteMenu(menu);
  if (lastRoutingMenu_ != nullptr && lastRoutingMenu_ != menu) lastRoutingMenu_->hide();
  lastRoutingMenu_ = menu;
  // popup() returns at once; the commands run later from the event loop, which is why they work
  // from members and captured values.
  menu->popup(QCursor::pos());
}

// The commands of the net menu -------------------------------------------------------------

// The net the menu was shown for is still a net of the board: its commands act on nothing else.
bool TForm1::MenuNetLive() const {
  // The board may have changed between the showing and the click. The range is checked first, as
  // alive can only be read from an existing entry.
  const std::vector<TNet>& nets = program_.Model.BoardNets;
  return menuNet_ >= 0 && static_cast<std::size_t>(menuNet_) < nets.size() &&
         nets[static_cast<std::size_t>(menuNet_)].alive;
}

// Common path of the net commands that edit directly: check the net, run the edit with the
// editor's context, then EditDone. An empty edit still goes through the last two.
void TForm1::NetMenuEdit(const std::function<void(TEditorContext&, int net)>& edit) {
  if (!MenuNetLive()) return;
  RunEditorCommand([&](TEditorContext& ctx) { edit(ctx, menuNet_); });
  EditDone();
}

// For commands that open a window or reuse an Edit menu command. The net is checked again by the
// closing NetMenuEdit, because the board can change while show runs.
void TForm1::NetMenuWindow(const std::function<void(int net)>& show) {
  if (!MenuNetLive()) return;
  show(menuNet_);
  // The windows and the Edit commands push their own undo step.
  NetMenuEdit([](TEditorContext&, int) {});
}

void TForm1::PNNameClick() {
  LayoutProgram& p = program_;
  if (menuNet_ < 0 || static_cast<std::size_t>(menuNet_) >= p.Model.BoardNets.size()) return;
  // A copy for the dialog to edit; the model is untouched until RenameNet accepts the name.
  std::string name = p.Model.BoardNets[static_cast<std::size_t>(menuNet_)].name;
  if (!platform::InputQuery(p.Message(kMsgNetCaption), p.Message(kMsgNetPrompt), name)) return;
  switch (RenameNet(p.Model, menuNet_, name)) {
    case TRenameResult::Duplicate: platform::ShowMessage(p.Message(kMsgNetExists)); return;
    case TRenameResult::Empty: platform::ShowMessage(p.Message(kMsgNetPrompt)); return;
    case TRenameResult::Unchanged: return;
    case TRenameResult::Changed: break;
  }
  // Only a real change gets here, so a cancelled, empty, duplicate or unchanged name adds no undo
  // step.
  RunEditorCommand([](TEditorContext& ctx) { ctx.Host.PushUndo(); });
  UpdateRecentMenu();
}

void TForm1::PNWidthPickClick(bool wholeNet) {
  NetMenuWindow([this, wholeNet](int net) {
    TNet& n = program_.Model.BoardNets[static_cast<std::size_t>(net)];
    if (wholeNet) n.selectedChain = -1;  // the window then sets the net's width
    ShowWidthPick(program_, net, this);
  });
}

void TForm1::PNWidthClick(std::size_t standard, bool wholeNet) {
  // An index past the list changes nothing, but still ends the command through the usual path.
  if (standard >= menuStandards_.size()) return NetMenuEdit([](TEditorContext&, int) {});
  const common::TStandart s = menuStandards_[standard];
  NetMenuEdit([&](TEditorContext& ctx, int net) {
    // The clearance of the standard is applied only for the whole net; a single segment takes the
    // width alone.
    if (wholeNet) SetSelectedNetsWidth(ctx, net, s.width, s.clearance);
    else SetSegmentWidth(ctx, net, s.width);
  });
}

void TForm1::PNLayerClick(const std::string& layer, int scope) {
  // Asked before NetMenuEdit, so a refused move starts no editor command.
  if (scope == 0 && SegmentLayerRefused(program_, menuNet_)) return;
  NetMenuEdit([&](TEditorContext& ctx, int net) {
    const int to = LayerByName(ctx.Model, layer);
    if (scope == 0) MoveSegmentToLayer(ctx, net, to);
    if (scope == 1) MoveChainToLayer(ctx, net, to);
    if (scope == 2) MoveNetToLayer(ctx, net, to);
  });
}

// Like PNLayerClick, but with the layer taken from a dialog. The refusal comes first, so the user
// is not asked for a layer that could not be used; a negative pick ends the command.
void TForm1::PNAnyLayerClick(int scope) {
  if (scope == 0 && SegmentLayerRefused(program_, menuNet_)) return;
  const int picked = PickLayer(program_, this);
  if (picked < 0) return;
  NetMenuEdit([&](TEditorContext& ctx, int net) {
    if (scope == 0) MoveSegmentToPickedLayer(ctx, net, picked);
    if (scope == 1) MoveChainToLayer(ctx, net, picked);
    if (scope == 2) MoveNetToLayer(ctx, net, picked);
  });
}

// The commands of the routing menu ---------------------------------------------------------

void TForm1::RouteMenuStep(const std::function<void(TEditorContext&, TRouteTool*)>& step) {
  // Runs one step on the current trace, then carries a layer change made in the editor's settings
  // back to the program. The comparison avoids refilling the layer box when the layer stayed the
  // same.
  LayoutProgram& p = program_;
  int now = p.Layers.CurrentLayer;
  RunEditorCommand([&](TEditorContext& ctx) {
    step(ctx, editor_->Route());
    // The route is fetched again because the step may have ended it, as CN_CancelClick does.
    if (TRouteTool* route = editor_->Route()) route->SetPopupOpen(false);
    now = ctx.Settings.Layers.CurrentLayer;
  });
  if (now != p.Layers.CurrentLayer) {
    p.Layers.CurrentLayer = now;
    // The layer box shows the new layer and hands it to the editor.
    FillLayerCombo();
  }
}

void TForm1::CN_CancelClick() {
  RouteMenuStep([this](TEditorContext&, TRouteTool*) { editor_->CancelRoute(); });
}

void TForm1::CNLayerClick(std::size_t item) {
  // The list leaves out the current layer.
  const int k = static_cast<int>(item);
  // With menuLayer_ = 2, items 0 and 1 are layers 0 and 1, while item 2 is layer 3. The layer
  // saved at the showing is used, not the present one.
  const int layer = k < menuLayer_ ? k : k + 1;
  RouteMenuStep([layer](TEditorContext& ctx, TRouteTool* r) { if (r) r->ChangeLayer(ctx, layer); });
}

void TForm1::CNLaySelectClick() {
  const int layer = PickLayer(program_, this);
  if (layer < 0) return;
  RouteMenuStep([layer](TEditorContext& ctx, TRouteTool* r) { if (r) r->ChangeLayer(ctx, layer); });
}

void TForm1::CNWidthClick(double width) {
  RouteMenuStep([width](TEditorContext&, TRouteTool* r) {
    // Zero stands for no change: the route keeps its width, yet the step still clears the popup
    // flag.
    if (r != nullptr && width > 0.0) r->ChangeWidth(width);
  });
}

void TForm1::cnselectnClick() {
  // The width window shows the routing width and hands back the one chosen.
  const TRouteTool* route = editor_->Route();
  const double before = route != nullptr ? route->Width() : 0.0;
  double width = before;
  // No net is passed (-1); the result comes back through width, which must therefore start at the
  // current value.
  ShowWidthPick(program_, -1, this, &width);
  // If the trace is 0.5 wide and width comes back as 0.5, 0.0 is passed and nothing changes; 0.8
  // is passed on as it is. The exact comparison works because an untouched width is the same
  // value.
  CNWidthClick(width == before ? 0.0 : width);
}

}  // namespace layout
