// The editing of TForm1: the Drawing tool bar and the Objects items, the Edit items on the
// selection, the context menus of pads, graphic items and mounting holes, the Layer items and
// the drawing area's pointer, all handed to the editing machine.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/pointer.h"
#include "common/libedit/ui/layer_grid.h"
#include "common/numformat.h"
#include "patterns/model/draw.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/object_windows.h"
#include "platform/dialogs.h"
#include "common/ui/tool_icons.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace patterns {
namespace {

// Where a tool's item sits in the Objects menu.
enum class ToolMenu { Shapes, Pads, Objects };

struct ToolRow {
  const char* button;
  const char* item;
  const char* hint;
  const char* caption;
  std::int32_t state;
  ToolMenu menu;
};

constexpr ToolRow kTools[] = {
    {"SBLine", "N_Line", "Линия", "Линия", tsLine, ToolMenu::Shapes},
    {"SBRect", "N_Rectangle", "Прямоугольник", "Прямоугольник", tsRect, ToolMenu::Shapes},
    {"SBEllipse", "N_Ellipse", "Эллипс", "Эллипс", tsEllipse, ToolMenu::Shapes},
    {"SBFillRect", "N_FillRect", "Залитый прямоугольник", "Залитый прямоугольник", tsFillRect,
     ToolMenu::Shapes},
    {"SBFillEllipse", "N_FillEllipse", "Залитый эллипс", "Залитый эллипс", tsFillEllipse,
     ToolMenu::Shapes},
    {"SBArc", "N_Arc", "Дуга", "Дуга", tsArc, ToolMenu::Shapes},
    {"SBCOne", "N66", "Вывод", "Одиночный", tsPad, ToolMenu::Pads},
    {"SBCLine", "N68", "Линия выводов", "Линия", tsPadLine, ToolMenu::Pads},
    {"SBCRect", "N69", "Прямоугольник выводов", "Прямоугольник", tsPadRect, ToolMenu::Pads},
    {"SBCircle", "N70", "Окружность выводов", "Окружность", tsPadCircle, ToolMenu::Pads},
    {"SBHEllipse", "N_Hole", "Технологическое отверстие", "Установка отверстия", tsHole,
     ToolMenu::Objects},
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

QAction* Item(QWidget* owner, QMenu* m, const char* name, const char* text,
              std::function<void()> f, QKeySequence key = {}) {
  QAction* a = m->addAction(QString::fromUtf8(text));
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  QObject::connect(a, &QAction::triggered, owner, platform::Guarded([f](auto&&...) { f(); }));
  return a;
}

// An item whose dialog comes with its own window.
void Later(QMenu* m, const char* name, const char* text, QKeySequence key = {}) {
  QAction* a = m->addAction(QString::fromUtf8(text));
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  a->setEnabled(false);
}


}  // namespace

TEditor TForm1::Ed() {
  PadrennSettings& st = program_.Settings;
  TEditorOptions o;
  o.gridOn = st.engrid;
  o.gridStep = st.gsize;
  o.gridCentre = st.gorient;
  o.unitFactor = st.UnitFactor;
  o.unitLabel = st.UnitLabel;
  o.decimalSeparator = common::LocaleDecimalSeparator();
  o.padWord = program_.Message(5);
  return TEditor{program_.Doc, program_.Undo, program_.Clip, editor_, program_.View, std::move(o),
                 *this, program_.UndoHooks};
}

void TForm1::BuildDrawingBar() {
  Drawing = addToolBar(QString::fromUtf8("Объекты"));
  Drawing->setObjectName("Drawing");
  drawingGroup_ = new QButtonGroup(this);
  drawingGroup_->setExclusive(true);
  for (const ToolRow& t : kTools) {
    auto* b = new QToolButton(Drawing);
    b->setObjectName(t.button);
    b->setIcon(commonui::ToolIcon(t.button));
    b->setToolTip(QString::fromUtf8(t.hint));
    b->setCheckable(true);
    drawingGroup_->addButton(b);
    Drawing->addWidget(b);
    const std::int32_t state = t.state;
    connect(b, &QToolButton::clicked, this,
            platform::Guarded([this, state](auto&&...) { ToolClick(state); }));
  }
  SBUp = HiddenButton(Drawing, "SBUp", drawingGroup_);
  zoomGroup_ = new QButtonGroup(this);
  SBZoomArea->setCheckable(true);
  zoomGroup_->addButton(SBZoomArea);
  SBZoomDown = HiddenButton(Controls, "SBZoomDown", zoomGroup_);
}

void TForm1::BuildEditItems(QMenu* edit) {
  Item(this, edit, "N_Cut", "Вырезать", [this] { EditCommand(CutCommand); }, QKeySequence("Ctrl+X"));
  Item(this, edit, "N_Copy", "Копировать", [this] { EditCommand(CopyCommand); },
       QKeySequence("Ctrl+C"));
  Item(this, edit, "N_Paste", "Вставить", [this] { EditCommand(PasteCommandEd); },
       QKeySequence("Ctrl+V"));
  Item(this, edit, "N_Delete", "Удалить", [this] { EditCommand(DeleteCommand); },
       QKeySequence(Qt::Key_Delete));
  Item(this, edit, "N_SelectAll", "Выделить все", [this] { EditCommand(SelectAllCommand); },
       QKeySequence("Ctrl+A"));
  Item(this, edit, "N_RotateSelect", "Вращение", [this] { EditCommand(RotateSelectionCommand); },
       QKeySequence("Ctrl+R"));
}

void TForm1::BuildObjectsItems(QMenu* objects, QMenu* layers) {
  QMenu* shapes = objects->addMenu(QString::fromUtf8("Установка фигуры"));
  shapes->menuAction()->setObjectName("N26");
  QMenu* pads = objects->addMenu(QString::fromUtf8("Устанока выводов"));
  pads->menuAction()->setObjectName("N30");
  for (const ToolRow& t : kTools) {
    const std::int32_t state = t.state;
    const char* button = t.button;
    QMenu* menu = t.menu == ToolMenu::Shapes ? shapes : t.menu == ToolMenu::Pads ? pads : objects;
    Item(this, menu, t.item, t.caption, [this, state, button] {
      if (auto* b = findChild<QToolButton*>(button)) b->setChecked(true);
      ToolClick(state);
    });
  }
  Later(objects, "N42", "Параметры установки...");
  Later(objects, "N28", "Фигура по координатам...", QKeySequence("Ctrl+F"));
  Later(objects, "N43", "Выводы по координатам...", QKeySequence("Ctrl+P"));
  Later(objects, "N57", "Отверстие по координатам...", QKeySequence("Ctrl+H"));

  Later(layers, "N3", "Координаты объектов...");
  Item(this, layers, "N6", "Позиционировать текущий", [this] { SBMoveClick(); });
  Item(this, layers, "N62", "Переместить вверх", [this] { EditCommand(LayerUpCommand); });
  Item(this, layers, "N79", "Переместить вниз", [this] { EditCommand(LayerDownCommand); });
  Item(this, layers, "N8", "Объединить слои", [this] {
    TEditor e = Ed();
    MergeLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
    DrawGrid2->SelectRows(0, 0);
  });
  Item(this, layers, "N9", "Удалить слои", [this] {
    if (objectWindows_ && objectWindows_->LayerObjectsVisible()) {
      objectWindows_->DeleteLayerObjectRows();
      return;
    }
    TEditor e = Ed();
    DeleteLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
    DrawGrid2->SelectRows(0, 0);
  }, QKeySequence("Shift+Del"));
}

void TForm1::BuildLayersPanel(QWidget* parent) {
  auto run = [this](const char* item) {
    return [this, item] { Action(item)->trigger(); };
  };
  const libedit::TLayersPanel p = libedit::BuildLayersPanel(
      parent, {[this] { SBMoveClick(); }, run("N62"), run("N79"), run("N8"), run("N9")},
      [this](QWidget* panel) {
        libedit::TLayerGrid::Source source;
        source.liveCount = [this] {
          return static_cast<int>(LiveLayerIndexes(program_.Doc.current).size());
        };
        source.drawRow = [this](int row, platform::Canvas& canvas, libedit::CellRect cell) {
          TComRecord& pattern = program_.Doc.current;
          const std::vector<std::int32_t> live = LiveLayerIndexes(pattern);
          if (row < 0 || static_cast<std::size_t>(row) >= live.size()) return;
          DrawLayerRow(pattern, pattern.layers[static_cast<std::size_t>(live[static_cast<std::size_t>(row)])],
                       canvas, cell, program_.Message(18), DrawOptions());
        };
        return DrawGrid2 = new libedit::TLayerGrid(std::move(source), panel);
      });
  Panel2 = p.panel;
  SBMove = p.move;
  SBUp1 = p.up1;
  DrawGrid2->OnSelectCell = [this](int row) { DrawGrid2SelectCell(row); };
}

void TForm1::DrawGrid2SelectCell(int row) {
  TEditor e = Ed();
  SelectLayerRow(e, row);
  SBMove->setChecked(true);
}

void TForm1::SBMoveClick() {
  SBMove->setChecked(true);
  TEditor e = Ed();
  ChooseLayerMove(e);
}

void TForm1::BuildPopups() {
  ContPopup = new QMenu(this);
  ContPopup->setObjectName("ContPopup");
  Item(this, ContPopup, "N31", "Номер...", [this] { N31Click(); });
  Item(this, ContPopup, "N77", "Вращение", [this] { EditCommand(RotateSelectionCommand); });
  Item(this, ContPopup, "N61", "Вырезать", [this] { EditCommand(CutCommand); });
  Item(this, ContPopup, "N63", "Копировать", [this] { EditCommand(CopyCommand); });
  Item(this, ContPopup, "N33", "Удалить", [this] { EditCommand(DeleteCommand); });
  Later(ContPopup, "N35", "Свойства...");

  ShapePopUp = new QMenu(this);
  ShapePopUp->setObjectName("ShapePopUp");
  Item(this, ShapePopUp, "N80", "Вращение", [this] { EditCommand(RotateSelectionCommand); });
  Item(this, ShapePopUp, "N82", "Вырезать", [this] { EditCommand(CutCommand); });
  Item(this, ShapePopUp, "N83", "Копировать", [this] { EditCommand(CopyCommand); });
  Item(this, ShapePopUp, "N71", "Удалить", [this] { EditCommand(DeleteCommand); });
  Later(ShapePopUp, "N85", "Координаты точек...");

  HolePopup = new QMenu(this);
  HolePopup->setObjectName("HolePopup");
  Item(this, HolePopup, "N86", "Вращение", [this] { EditCommand(RotateSelectionCommand); });
  Item(this, HolePopup, "N88", "Вырезать", [this] { EditCommand(CutCommand); });
  Item(this, HolePopup, "N89", "Копировать", [this] { EditCommand(CopyCommand); });
  Item(this, HolePopup, "N73", "Удалить", [this] { EditCommand(DeleteCommand); });
  Later(HolePopup, "N75", "Свойства...");
}

void TForm1::ToolClick(std::int32_t toolState) {
  TEditor e = Ed();
  ChooseTool(e, toolState);
}

void TForm1::EditCommand(void (*command)(TEditor&)) {
  TEditor e = Ed();
  command(e);
  CommitCurrentPattern(program_.Doc);
  DrawGrid1->RefreshRows();
  UpdateEditMenu();
}

void TForm1::N31Click() {
  const std::int32_t pad = editor_.PopupPad;
  TComRecord& p = program_.Doc.current;
  if (pad < 1 || !common::IsLivePad(p.pads, static_cast<std::size_t>(pad))) {
    TEditor e = Ed();
    PopupDone(e);
    return;
  }
  std::string answer = p.pads[static_cast<std::size_t>(pad)].numberText;
  const bool ok = platform::InputQuery(program_.Message(5), program_.Message(12), answer);
  TEditor e = Ed();
  if (ok) {
    RenamePopupPad(e, answer);
  } else {
    PopupDone(e);
  }
}

// ---------------------------------------------------------------------------------------------
// What the machine asks of the window

void TForm1::RefreshLayerList() {
  PruneLayers(program_.Doc.current);
  if (DrawGrid2 != nullptr) DrawGrid2->Refresh();
}

void TForm1::UpdateEditMenu() {
  const TEditMenuState m = EditMenuState(program_.Doc.current, program_.Clip);
  auto set = [this](const char* name, bool on) {
    if (QAction* a = Action(name)) a->setEnabled(on);
  };
  set("N_Cut", m.cut);
  set("N_Copy", m.copy);
  set("N_Delete", m.del);
  set("N_RotateSelect", m.rotate);
  set("N_SelectAll", m.selectAll);
  set("N_Paste", m.paste);
}

void TForm1::ReleaseFigureTools() {
  if (SBUp) SBUp->setChecked(true);
}

void TForm1::ReleaseLayerTool() {
  if (SBUp1) SBUp1->setChecked(true);
}

void TForm1::ReleaseZoomArea() {
  if (SBZoomDown) SBZoomDown->setChecked(true);
}

void TForm1::SetStatusXY(const std::string& x, const std::string& y) {
  frame_->SetStatusXY(QString::fromUtf8(x.c_str()), QString::fromUtf8(y.c_str()));
}

void TForm1::SetHint(const std::string& hint) { frame_->SetEditorHint(Image1, hint); }

void TForm1::SetCursor(TCursor cursor) { libedit::ApplyCursor(*Image1, cursor); }

void TForm1::OpenContextMenu(TPopupKind kind) {
  UpdateEditMenu();
  QMenu* m = kind == TPopupKind::Pad     ? ContPopup
             : kind == TPopupKind::Shape ? ShapePopUp
             : kind == TPopupKind::Hole  ? HolePopup
                                         : nullptr;
  if (m != nullptr) m->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------------
// The drawing area's pointer

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                             int y) {
  // The press carries the keys held, so a modifier released elsewhere is never stuck.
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
  DrawGrid1->RefreshRows();
  UpdateEditMenu();
}

bool TForm1::Image1Key(int key, bool down) {
  TKey k = TKey::Other;
  switch (key) {
    case Qt::Key_Shift: k = TKey::Shift; break;
    case Qt::Key_Control: k = TKey::Control; break;
    case Qt::Key_Plus: k = TKey::Plus; break;
    case Qt::Key_Minus: k = TKey::Minus; break;
    default: return false;
  }
  TEditor e = Ed();
  if (!down) {
    EditorKeyUp(e, k);
    return false;
  }
  return EditorKeyDown(e, k);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  const bool press = e->type() == QEvent::KeyPress;
  if ((!press && e->type() != QEvent::KeyRelease) || !libedit::IsKeyPreviewDelivery(*this, watched))
    return QMainWindow::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (!press) {
    if (!k->isAutoRepeat()) Image1Key(k->key(), false);
    return false;
  }
  // An edit box keeps its typing; the modifiers still reach the editor.
  if (libedit::IsEditBox(QApplication::focusWidget()) && k->key() != Qt::Key_Shift &&
      k->key() != Qt::Key_Control)
    return false;
  return Image1Key(k->key(), true);
}

// The pad array being dragged and the rubber band or zoom rectangle over the drawn pattern.
void TForm1::DrawEditorState() {
  TEditor e = Ed();
  std::vector<TContact> preview = PadArrayPreview(e);
  if (!preview.empty())
    DrawPadPreview(preview, program_.Doc.defaults.padSurface, program_.View.View, DrawOptions());
  DrawEditorOverlay(e);
}

}  // namespace patterns
