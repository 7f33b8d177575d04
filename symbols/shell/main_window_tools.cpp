// The tools of TForm1: the Drawing tool bar and the Objects menu, the layer mode and the layers
// panel, the text caret.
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

}  // namespace

void TForm1::BuildDrawingTools() {
  auto add = [this](const ToolRow& t) {
    const int kind = t.kind;
    AddDrawingTool(t.button, t.hint, [this, kind] { ToolClick(kind); });
  };
  for (const ToolRow& t : kFigureTools) add(t);
  Drawing->addSeparator();
  for (const ToolRow& t : kPinTools) add(t);
}

void TForm1::BuildObjectsMenus(QMenu* objects, QMenu* layers) {
  AddItem(objects, "N_PlaceProp", "Параметры установки выводов...",
          [this] { pinWindows_->ShowPlacementDefaults(); });
  QMenu* figures = objects->addMenu(QString::fromUtf8("Установка фигуры"));
  figures->menuAction()->setObjectName("N19");
  QMenu* pins = objects->addMenu(QString::fromUtf8("Установка выводов"));
  pins->menuAction()->setObjectName("N20");
  auto tool = [this](QMenu* m, const ToolRow& t) {
    if (t.item != nullptr) AddToolItem(m, t.item, t.caption, t.button, t.kind);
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

// ---------------------------------------------------------------------------------------------
// Tools and modes

void TForm1::N_MoveTextClick() {
  TEditor& e = Ed();
  const bool on = ToggleMoveText(e);
  if (on) {
    SBUp->setChecked(true);
    SBUp1->setChecked(true);
  }
  Action("N_MoveText")->setChecked(on);
}

void TForm1::TextTimerTimer() {
  TEditor& e = Ed();
  CaretTick(e);
}

void TForm1::ToolsReleased() { Action("N_MoveText")->setChecked(false); }

void TForm1::StartCaret() { TextTimer->start(); }
void TForm1::StopCaret() { TextTimer->stop(); }

// ---------------------------------------------------------------------------------------------
// The layers panel

void TForm1::RefreshLayerList() {
  if (TERecord* part = CurrentPart(program_.Doc)) PruneLayers(*part);
  if (DrawGrid2 == nullptr) return;
  layerOptions_ = DrawOptions();
  DrawGrid2->Refresh();
}

void TForm1::SBLayerUpClick() {
  TEditor& e = Ed();
  LayerUpCommand(e);
}

void TForm1::SBLayerDownClick() {
  TEditor& e = Ed();
  LayerDownCommand(e);
}

void TForm1::SBGroupLayersClick() {
  TEditor& e = Ed();
  GroupLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->SelectRows(0, 0);
}

void TForm1::SBDeleteLayersClick() {
  TEditor& e = Ed();
  DeleteLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->SelectRows(0, 0);
}

}  // namespace symbols
