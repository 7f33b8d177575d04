// The main window's tool panels, the placement from the pattern list and the pointer events of
// the drawing area, handed to the editor's tracking, press and release.
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolTip>
#include <QToolButton>

#include "common/ui/commands.h"
#include "common/ui/cursor.h"
#include "common/ui/drawing_area_input.h"
#include "common/ui/wheel.h"
#include "layout/board/connectivity.h"
#include "layout/board/undo.h"
#include "layout/editor/completion.h"
#include "layout/editor/editor.h"
#include "layout/editor/hover.h"
#include "layout/editor/keyboard.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/press.h"
#include "layout/editor/tools.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/property_dialogs.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/texts.h"
#include "layout/view/zoom.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace {

using commonui::MouseButtonOf;
using commonui::QtCursor;
using platform::qt::Q;

// The panels and their object names.
struct TPanel {
  const char* Name;
  TToolGroup Group;
};
constexpr TPanel kToolPanels[3] = {{"Traces", TToolGroup::Routing},
                                   {"Drawing", TToolGroup::Drawing},
                                   {"Elements", TToolGroup::Objects}};

// The picture switches come from the paint state the caller has made for the same event.
TEditorSettings MakeEditorSettings(const LayoutProgram& p, const TBoardPaintState& paint) {
  const LayoutSettings& st = p.Settings;
  TEditorSettings e;
  e.Show = paint.Show;
  e.Layers = paint.Layers;
  e.Labels = paint.Labels;
  e.N_Pads = st.N_Pads;
  e.UnitFactor = st.UnitFactor;
  e.UnitLabel = st.UnitLabel;
  e.DefaultTraceWidth = st.DefaultTraceWidth;
  e.AttachToOtherLayer = st.AttachToOtherLayer;
  if (st.MarkLineWidth > 0.0) e.MarkLineWidth = st.MarkLineWidth;
  e.TableLineWidth = st.TableLineWidth;
  e.PlacePadShape = st.PlacePadShape;
  e.PlacePadSurface = st.PlacePadSurface;
  e.PlacePadWidth = st.PlacePadWidth;
  e.PlacePadHeight = st.PlacePadHeight;
  e.PlacePadHole = st.PlacePadHole;
  e.PlacePadPolygon = st.PlacePadPolygon;
  e.PlaceHoleOuter = st.PlaceHoleOuter;
  e.PlaceHoleInner = st.PlaceHoleInner;
  return e;
}

}  // namespace

// What the editor asks of the window.
class TForm1::EditorHost : public TEditorHost {
 public:
  explicit EditorHost(TForm1& form) : form_(form) {}

  void SetStatusPanelText(const std::string& text) override { Panel(0, text); }
  void SetImageHint(const std::string& text) override { form_.Image1->setToolTip(Q(text)); }
  // A hint showing keeps its text when the widget's changes: it is taken down, and the new text
  // comes up as the next hint at the pointer.
  void CancelHint() override { QToolTip::hideText(); }
  void SetCursor(TCursor c) override { form_.Image1->setCursor(QtCursor(c)); }
  void ShowCoordinates(const std::string& x, const std::string& y) override {
    Panel(1, x);
    Panel(2, y);
  }
  void PushUndo() override {
    LayoutProgram& p = form_.program_;
    // Every undo step follows a change of the board.
    p.SetBoardModified(true);
    layout::PushUndo(p.Undo, p.Model, MakeUndoContext(p));
    form_.UpdateEditMenuState();
  }
  void RestoreLastSnapshot() override {
    LayoutProgram& p = form_.program_;
    LoadUndoSlot(p.Undo, p.Model, MakeUndoContext(p));
    form_.UpdateEditMenuState();
  }
  void RebuildConnectivity() override {
    TConnectivityContext ctx = ConnectivityContext();
    layout::RebuildConnectivity(form_.program_.Model, ctx);
  }
  TConnectivityContext ConnectivityContext() override {
    TRouteTool* route = form_.editor_ ? form_.editor_->Route() : nullptr;
    return MakeConnectivityContext(form_.program_, route != nullptr ? route->StartNet() : nullptr);
  }
  void ReportFailure(const std::string& text) override { platform::ShowMessage(text); }
  std::string Message(int n) override { return form_.program_.Message(n); }
  bool TrackStampHover(double x, double y, int& slot, int& field) override {
    if (!form_.sheets_) return false;
    const bool found = form_.sheets_->TrackStampHover(form_.program_.View.MainView, x, y);
    slot = form_.sheets_->Windows.Hover.HoveredStampSlot;
    field = form_.sheets_->Windows.Hover.HoveredStampField;
    return found;
  }
  void ShowStampFieldDialog() override {
    if (form_.sheets_) form_.sheets_->StampFieldPress();
  }
  std::optional<std::filesystem::path> ChoosePicture() override {
    const QString f = QFileDialog::getOpenFileName(&form_, QString(), QString(),
                                                   "*.bmp *.jpg *.jpeg");
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(f.toStdString());
  }
  void PictureRefused(const std::filesystem::path& file, platform::PictureError error) override {
    platform::ShowMessage(PictureRefusal(form_.program_, file, error));
  }
  void ShowTableCellDialog(int table) override {
    ShowCellProperties(form_.program_, table, &form_);
  }
  void ShowCreateTableDialog(TDPoint at) override {
    LayoutProgram& p = form_.program_;
    ShowCreateTable(p, at.x, at.y, &form_);
  }
  void ShowNewPourDialog() override {
    LayoutProgram& p = form_.program_;
    std::vector<common::TDPoint> outline;
    if (const TBoardPolygonTool* polygon = form_.editor_ ? form_.editor_->Polygon() : nullptr)
      for (const TTracePoint& pt : polygon->Vertices().points) outline.push_back({pt.x, pt.y});
    ShowNewPour(p, outline, &form_);
  }
  void ReleaseZoomArea() override { form_.FollowToolButtons(); }
  void PressEditLineButton() override { form_.FollowToolButtons(); }
  void ReleaseAllToolGroups() override { form_.ReleaseToolButtons(true, true, true); }
  void ShowRoutingMenu() override { form_.ShowCreateNetPopup(); }
  void ShowNetMenu() override { form_.ShowNetPopup(form_.editor_->State().Popup.PopupNet); }
  void ShowScrollBars() override { form_.ShowScrollBars(); }
  void ShowContextMenu(TContextMenu kind) override { form_.ShowContextMenu(kind); }

 private:
  void Panel(int i, const std::string& text) {
    if (auto* l = form_.statusBar()->findChild<QLabel*>(QString("StatusPanel%1").arg(i)))
      l->setText(Q(text));
  }
  TForm1& form_;
};

void TForm1::BuildEditor() {
  editorHost_ = std::make_shared<EditorHost>(*this);
  editor_ = std::make_unique<TEditor>(program_.Model, program_.View, *editorHost_, *this,
                                      statusHint_);
  editor_->PatternSource = [this] { return PatternToPlace(); };
}

void TForm1::ShowHint(const std::string& text) { ShowStatusHint(statusHint_, *editorHost_, text); }

void TForm1::EditorFollowsCommandsOf(QObject* root) {
  // Nearly every change of the settings, the View menu's options or the layers is a command of
  // the window's menus, buttons and windows: the editor takes them afresh after each, once its
  // handler has made the change. The pointer's own events change none of them.
  for (QAction* a : root->findChildren<QAction*>())
    connect(a, &QAction::triggered, this, [this] { EditorSourcesChanged(); });
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    connect(b, &QAbstractButton::clicked, this, [this] { EditorSourcesChanged(); });
}

void TForm1::BuildToolPanels() {
  for (int i = 0; i < 3; ++i) {
    const TPanel& panel = kToolPanels[i];
    QToolBar* bar = addToolBar(panel.Name);
    bar->setObjectName(panel.Name);
    bar->setMovable(false);
    // One tool of a panel shows pressed, the editor's, or none: the command set's update.
    for (const TToolButton& t : kToolButtons) {
      if (t.Group != panel.Group) continue;
      QToolButton* b = commands_->Button(t.Name, bar);
      toolButtons_.emplace_back(t.Name, b);
      b->setAutoRaise(true);
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
      // The semi-automatic trace button stays hidden.
      bar->addWidget(b)->setVisible(std::string_view(t.Name) != "SBAutoTrace");
    }
  }

  toolButtons_.emplace_back("SBZoomArea", ControlBar1->findChild<QToolButton*>("SBZoomArea"));

  auto* zoomDown = new QToolButton(ControlBar1);
  zoomDown->setObjectName("SBZoomDown");
  zoomDown->hide();

  DrawGrid1->OnSelectCell = [this](int row) {
    LibraryPanel->SelectRow(row);
    DrawGrid1SelectCell(row);
  };
  DrawGrid1->OnClick = [this] { DrawGrid1Click(); };
  TurnPlacedPatternHook = [this] {
    editor_->TurnGhost();
    AfterEditorCall();
  };
  ConnectImage1();
}

void TForm1::ConnectImage1() {
  commonui::ConnectMouse(Image1, this,
                         {std::bind_front(&TForm1::Image1MouseDown, this),
                          std::bind_front(&TForm1::Image1MouseMove, this),
                          std::bind_front(&TForm1::Image1MouseUp, this),
                          std::bind_front(&TForm1::Image1MouseDoubleClick, this)});
  commonui::ConnectWheel(Image1, ScrollBar1, ScrollBar2, [this](int notches, int x, int y) {
    TMainViewState& s = program_.View;
    ClearView(s);
    ZoomAtPoint(s, notches, WorldOfPixelX(s.MainView, x), WorldOfPixelY(s.MainView, y));
    RedrawAll(s, *this);
  });
}

ShapeCreateSettings TForm1::NewShapeSettings() const {
  const LayoutSettings& st = program_.Settings;
  ShapeCreateSettings s;
  s.LineColor = st.LineColor;
  s.FillColor = st.FillColor;
  s.TextColor = st.TextColor;
  s.TextFontSize = st.TextFontSize > 0 ? st.TextFontSize : 10;
  s.TextFontStyle = st.TextFontStyle;
  if (!st.TextFontName.empty()) s.TextFontName = st.TextFontName;
  // New shapes lie on the layer kind of the drawing panel's box.
  s.LayerComboItem = DrawingLayerItem();
  return s;
}

void TForm1::EditorSourcesChanged() {
  if (!editor_) return;
  LayoutProgram& p = program_;
  TEditor& e = *editor_;
  e.PaintState = MakePaintState(p);
  e.Settings = MakeEditorSettings(p, e.PaintState);
  e.Settings.Shapes = NewShapeSettings();
  e.PaintContext = TBoardPaintContext{};
  FillPaintContext(e.PaintContext);
  e.SettingsChanged();
}

const TComRecord* TForm1::PatternToPlace() const {
  if (const TComRecord* pattern = SearchPatternToPlace()) return pattern;
  const common::TLibrary& lib = LibraryPanel->Model.CurrentLibrary;
  if (lib.selected < 0 || static_cast<std::size_t>(lib.selected) >= lib.patterns.size())
    return nullptr;
  return &lib.patterns[static_cast<std::size_t>(lib.selected)];
}

void TForm1::AfterEditorCall() {
  FollowToolButtons();
  Image1->update();
}

void TForm1::RunEditorCommand(const std::function<void(TEditorContext&)>& command) {
  command(editor_->Context());
  AfterEditorCall();
}

void TForm1::FillEditorPaintState(TBoardPaintState& state, TBoardPaintContext& context) {
  const TEditorState& e = editor_->State();
  TEditorPaintState& s = state.Editor;
  s.PlacingPattern = editor_->Tool() == ctPlacePattern;
  const TPinDragSource* pin = editor_->PinDrag();
  s.PinDragComponent = pin != nullptr ? pin->Component : -1;
  s.PinDragPad = pin != nullptr ? pin->Pad : -1;
  s.TraceDragOn = editor_->Dragging() == TDragKind::Trace;
  s.SelectionDragOn = editor_->Dragging() == TDragKind::Selection;
  s.HoverNet = e.Hover.HoverNet;
  const TRouteTool* route = editor_->Route();
  s.EntryChain = route != nullptr ? &route->Chain() : nullptr;
  s.RouteRubberDrawn = route != nullptr && route->RubberShown();
  s.RoutePreviewDrawn = route != nullptr && route->PreviewShown();
  if (route != nullptr) s.Rubber = route->Rubber();
  s.DefaultTraceWidth = program_.Settings.DefaultTraceWidth;
  // The outline and the grid come back while the view scrolls; the bands are the editor's tools'
  // overlays, put back after every repaint: the renderer's copy would cancel them out.
  s.ScrollDirection = e.ScrollDirection;
  s.ScrollFeedback = false;
  if (s.PlacingPattern) context.GhostPattern = &editor_->Placement.Ghost;
  context.HoverShapeHandle = e.Hover.HoverShapeHandle;
  context.Outline.DragOutlineVertex = editor_->DraggedHandle();
  context.Outline.HoverOutlineVertex = e.Hover.HoverOutlineVertex;
}

void TForm1::ReleaseToolButtons(bool routing, bool drawing, bool objects) {
  // Each of the tool panels' buttons let go is another tool for the gesture under way.
  if (editor_ && (routing || drawing || objects)) editor_->Interrupt(edit::TInterruption::OtherTool);
  ReleaseToolPanels(editor_->State(), program_.View.Flags, routing, drawing, objects);
  if (editor_) editor_->ArmZoomArea(false);
  FollowToolButtons();
}

void TForm1::ToolButtonClick(const char* name) {
  const TToolButton* b = FindToolButton(name);
  if (b == nullptr) return;
  // The gesture under way meets another tool: the line, the figure, the polygon and the trace
  // given up, a text being typed kept, the zoom area's button released.
  if (editor_) editor_->Interrupt(edit::TInterruption::OtherTool);
  const TCursor cursor = ApplyToolButton(*editor_, program_.View.Flags, *b);
  Image1->setCursor(QtCursor(cursor));
  FollowToolButtons();
}

void TForm1::SBZoomAreaClick() {
  // The picture is not shown again, as an armed zoom area draws nothing until its first corner.
  editor_->ArmZoomArea(!editor_->ZoomAreaArmed());
}

bool TForm1::ToolPressed(const char* name) const {
  if (!editor_) return false;
  if (std::string_view(name) == "SBZoomArea") return editor_->ZoomAreaArmed();
  const TToolButton* down = DownToolButton(*editor_);
  return down != nullptr && std::string_view(name) == down->Name;
}

void TForm1::FollowToolButtons() {
  // Read on every event, so only the buttons are compared; the update itself is for a change.
  for (const auto& [name, button] : toolButtons_) {
    if (button->isChecked() != ToolPressed(name)) {
      commands_->Update();
      return;
    }
  }
}

void TForm1::DrawGrid1SelectCell(int row) {
  const common::TLibrary& lib = LibraryPanel->Model.CurrentLibrary;
  if (row < 0 || static_cast<std::size_t>(row) >= lib.patterns.size()) return;
  if (editor_) editor_->ChoosePattern(lib.patterns[static_cast<std::size_t>(row)], false);
  program_.View.Flags.RedrawNeeded = true;
}

void TForm1::DrawGrid1Click() {
  if (LibraryPanel->Model.CurrentLibrary.patterns.empty()) return;
  ReleaseToolButtons(true, true, true);
  editor_->StartPlacing();
  FollowToolButtons();
  Image1->setCursor(QtCursor(TCursor::crDrag));
}

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                             int y) {
  editor_->MouseDown(MouseButtonOf(button), modifiers.testFlag(Qt::ShiftModifier), x, y);
  AfterEditorCall();
}

void TForm1::Image1MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
  editor_->MouseMove(x, y);
  AfterEditorCall();
}

void TForm1::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  editor_->MouseUp(MouseButtonOf(button), x, y);
  AfterEditorCall();
}

void TForm1::Image1MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                    int x, int y) {
  // The second press of a double click is a press like the first (polygon vertices, placing).
  Image1MouseDown(button, modifiers, x, y);
}

}  // namespace layout

namespace layout {

void TForm1::RedrawEditorBands() {
  if (!editor_) return;
  editor_->Repainted();
  // The fresh picture is shown as well: a repaint that only took a hover mark away has no other
  // reason to reach the screen.
  AfterEditorCall();
}

}  // namespace layout
