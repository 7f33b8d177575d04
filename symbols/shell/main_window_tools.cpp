// The tools of TForm1: the Drawing tool bar and the Objects menu, the layer mode and the layers
// panel, the zoom area, the drawing area's pointer and the key preview.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/pointer.h"
#include "common/ui/tool_icons.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "symbols/shell/layer_grid.h"
#include "symbols/shell/main_window.h"

namespace symbols {
namespace {

struct ToolRow {
  const char* button;
  const char* item;  // nullptr: no menu item
  const char* hint;
  const char* caption;
  int kind;
};

constexpr ToolRow kFigureTools[] = {
    {"SBLine", "N_Line", "Линия", "Линия", tkLine},
    {"SBArc", "N_Arc", "Дуга", "Дуга", tkArc},
    {"SBArrow", "N_Arrow", "Стрелка", "Стрелка", tkArrow},
    {"SBRect", "N_Rectangle", "Прямоугольник", "Прямоугольник", tkRect},
    {"SBFillRect", "N_FillRect", "Залитый прямоугольник", "Залитый прямоугольник", tkFillRect},
    {"SBEllipse", "N_Ellipse", "Эллипс", "Эллипс", tkEllipse},
    {"SBFillEllipse", "N_FillEllipse", "Залитый эллипс", "Залитый эллипс", tkFillEllipse},
    {"SBPolyline", "N_Polyline", "Полилиния", "Полилиния", tkPolyline},
    {"SBPolygon", "N_Polygon", "Залитый Многоугольник", "Полигон", tkPolygon},
    {"SBText", nullptr, "Текст", "Текст", tkText},
};
constexpr ToolRow kPinTools[] = {
    {"SBCOne", "N_COne", "Вывод", "Одиночный", tkPin},
    {"SBCLine", "N_CLine", "Линия выводов", "Линия", tkPinLine},
    {"SBCRect", "N_CRect", "Прямоугольник выводов", "Прямоугольник", tkPinRect},
    {"SBCircle", "N_Circle", "Окружность выводов", "Окружность", tkPinCircle},
};

QToolButton* HiddenButton(QWidget* parent, const char* name, QButtonGroup* group) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setCheckable(true);
  b->setVisible(false);
  group->addButton(b);
  b->setChecked(true);
  return b;
}

TKey KeyOf(const QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Escape: return TKey::Escape;
    case Qt::Key_Backspace: return TKey::Backspace;
    case Qt::Key_Plus: return TKey::Plus;
    case Qt::Key_Minus: return TKey::Minus;
    case Qt::Key_Shift: return TKey::Shift;
    case Qt::Key_Control: return TKey::Control;
    default: return TKey::Other;
  }
}

}  // namespace

void TForm1::BuildDrawingBar() {
  Drawing = addToolBar(QString::fromUtf8("Объекты"));
  Drawing->setObjectName("Drawing");
  drawingGroup_ = new QButtonGroup(this);
  drawingGroup_->setExclusive(true);
  auto add = [this](const ToolRow& t) {
    auto* b = new QToolButton(Drawing);
    b->setObjectName(t.button);
    b->setIcon(commonui::ToolIcon(t.button));
    b->setToolTip(QString::fromUtf8(t.hint));
    b->setCheckable(true);
    drawingGroup_->addButton(b);
    Drawing->addWidget(b);
    const int kind = t.kind;
    connect(b, &QToolButton::clicked, this, platform::Guarded([this, kind](auto&&...) { ToolClick(kind); }));
  };
  for (const ToolRow& t : kFigureTools) add(t);
  Drawing->addSeparator();
  for (const ToolRow& t : kPinTools) add(t);
  SBUp = HiddenButton(Drawing, "SBUp", drawingGroup_);

  zoomGroup_ = new QButtonGroup(this);
  SBZoomArea->setCheckable(true);
  zoomGroup_->addButton(SBZoomArea);
  SBZoomDown = HiddenButton(Controls, "SBZoomDown", zoomGroup_);

  TextTimer = new QTimer(this);
  TextTimer->setObjectName("TextTimer");
  TextTimer->setInterval(500);
  connect(TextTimer, &QTimer::timeout, this, platform::Guarded([this](auto&&...) { TextTimerTimer(); }));
}

void TForm1::BuildObjectsMenus(QMenu* objects, QMenu* layers) {
  AddItem(objects, "N_PlaceProp", "Параметры установки выводов...",
          [this] { pinWindows_->ShowPlacementDefaults(); });
  QMenu* figures = objects->addMenu(QString::fromUtf8("Установка фигуры"));
  figures->menuAction()->setObjectName("N19");
  QMenu* pins = objects->addMenu(QString::fromUtf8("Установка выводов"));
  pins->menuAction()->setObjectName("N20");
  auto tool = [this](QMenu* m, const ToolRow& t) {
    if (t.item == nullptr) return;
    const int kind = t.kind;
    const char* button = t.button;
    AddItem(m, t.item, t.caption, [this, kind, button] {
      if (auto* b = findChild<QToolButton*>(button)) b->setChecked(true);
      ToolClick(kind);
    });
  };
  for (const ToolRow& t : kFigureTools) tool(figures, t);
  for (const ToolRow& t : kPinTools) tool(pins, t);
  AddItem(objects, "N_Shape", "Фигура по координатам...",
          [this] { shapeWindows_->ShowShapeByCoordinates(); }, QKeySequence("Ctrl+F"));
  AddItem(objects, "N_IO", "Выводы по координатам...", [this] { pinWindows_->ShowPinPlacement(); },
          QKeySequence("Ctrl+P"));

  AddItem(layers, "N_LayCoord", "Координаты объектов...", [this] { shapeWindows_->ShowLayerObjects(); });
  AddItem(layers, "N_Repos", "Позиционировать текущий", [this] { N_ReposClick(); });
  AddItem(layers, "N_LayerUp", "Переместить вверх", [this] { SBLayerUpClick(); });
  AddItem(layers, "N_LayerDown", "Переместить вниз", [this] { SBLayerDownClick(); });
  AddItem(layers, "N_Group", "Объединить слои", [this] { SBGroupLayersClick(); });
  AddItem(layers, "N_LDelete", "Удалить слои", [this] {
            if (!shapeWindows_->DeleteInLayerObjects()) SBDeleteLayersClick();
          },
          QKeySequence("Shift+Del"));
}

void TForm1::BuildLayersPanel(QWidget* parent) {
  const libedit::TLayersPanel p = libedit::BuildLayersPanel(
      parent,
      {[this] { SBMoveClick(); }, [this] { SBLayerUpClick(); }, [this] { SBLayerDownClick(); },
       [this] { SBGroupLayersClick(); }, [this] { SBDeleteLayersClick(); }},
      [this](QWidget* panel) { return DrawGrid2 = new TLayerGrid(program_.Doc, panel); });
  Panel2 = p.panel;
  SBMove = p.move;
  SBUp1 = p.up1;
  layerGroup_ = p.group;
  DrawGrid2->OnSelectCell = [this](int r) { DrawGrid2SelectCell(r); };
}

// ---------------------------------------------------------------------------------------------
// Tools and modes

void TForm1::ToolClick(int kind) {
  TEditor e = Ed();
  ChooseTool(e, kind);
}

void TForm1::SBMoveClick() {
  SBMove->setChecked(true);
  TEditor e = Ed();
  ChooseLayerMove(e);
}

void TForm1::N_ReposClick() { SBMoveClick(); }

void TForm1::N_MoveTextClick() {
  TEditor e = Ed();
  const bool on = ToggleMoveText(e);
  if (on) {
    SBUp->setChecked(true);
    SBUp1->setChecked(true);
  }
  Action("N_MoveText")->setChecked(on);
}

void TForm1::SBZoomAreaClick() {
  SBZoomArea->setChecked(true);
  TEditor e = Ed();
  ArmZoomArea(e);
}

void TForm1::TextTimerTimer() {
  TEditor e = Ed();
  CaretTick(e);
}

void TForm1::ReleaseFigureTools() {
  SBUp->setChecked(true);
  Action("N_MoveText")->setChecked(false);
}

void TForm1::ReleaseLayerTool() {
  SBUp1->setChecked(true);
  Action("N_MoveText")->setChecked(false);
}

void TForm1::ReleaseZoomArea() { SBZoomDown->setChecked(true); }

void TForm1::SetStatusXY(const std::string& x, const std::string& y) {
  frame_->SetStatusXY(QString::fromUtf8(x.c_str()), QString::fromUtf8(y.c_str()));
}

void TForm1::SetHint(const std::string& hint) { frame_->SetEditorHint(Image1, hint); }

void TForm1::SetCursor(TCursor cursor) { libedit::ApplyCursor(*Image1, cursor); }

void TForm1::StartCaret() { TextTimer->start(); }
void TForm1::StopCaret() { TextTimer->stop(); }

// ---------------------------------------------------------------------------------------------
// The drawing area's pointer

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                             int y) {
  // The press carries the keys held: a Ctrl released while another window had the focus does not
  // leave the modifier stuck.
  editor_.Modifier = libedit::ModifierHeld(modifiers);
  const common::TDPoint at = libedit::ImageToWorld(program_.View, x, y);
  TEditor e = Ed();
  HandleMouseDown(e, libedit::MouseButtonOf(button), at.x, at.y);
}

void TForm1::Image1MouseMove(int x, int y) {
  const common::TDPoint at = libedit::ImageToWorld(program_.View, x, y);
  TEditor e = Ed();
  HandleMouseMove(e, at.x, at.y);
}

void TForm1::Image1MouseUp(Qt::MouseButton button, int x, int y) {
  const common::TDPoint at = libedit::ImageToWorld(program_.View, x, y);
  TEditor e = Ed();
  HandleMouseUp(e, libedit::MouseButtonOf(button), at.x, at.y);
  UpdateEditMenu();
}

// The form sees every key of its own controls first; an edit box keeps its typing.
bool TForm1::KeyPreview(QObject* watched, QEvent* e) {
  if (!libedit::IsKeyPreviewDelivery(*this, watched)) return false;
  QWidget* focus = QApplication::focusWidget();
  auto* k = static_cast<QKeyEvent*>(e);
  const TKey key = KeyOf(k);
  TEditor ed = Ed();
  if (e->type() == QEvent::KeyRelease) {
    if (!k->isAutoRepeat()) EditorKeyUp(ed, key);
    return false;
  }
  if (libedit::IsEditBox(focus) && key != TKey::Shift && key != TKey::Control) return false;
  return EditorKeyDown(ed, key, k->text().toStdString());
}

// ---------------------------------------------------------------------------------------------
// The layers panel

void TForm1::RefreshLayerList() {
  if (TERecord* part = CurrentPart(program_.Doc)) PruneLayers(*part);
  if (DrawGrid2 == nullptr) return;
  DrawGrid2->Options = DrawOptions();
  DrawGrid2->Refresh();
}

void TForm1::DrawGrid2SelectCell(int row) {
  TEditor e = Ed();
  SelectLayerRow(e, row);
  SBMove->setChecked(true);
}

void TForm1::SBLayerUpClick() {
  TEditor e = Ed();
  LayerUpCommand(e);
}

void TForm1::SBLayerDownClick() {
  TEditor e = Ed();
  LayerDownCommand(e);
}

void TForm1::SBGroupLayersClick() {
  TEditor e = Ed();
  GroupLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->SelectRows(0, 0);
}

void TForm1::SBDeleteLayersClick() {
  TEditor e = Ed();
  DeleteLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->SelectRows(0, 0);
}

}  // namespace symbols
