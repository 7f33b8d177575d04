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
#include "patterns/shell/pad_windows.h"
#include "patterns/shell/object_windows.h"
#include "platform/dialogs.h"
#include "common/ui/tool_icons.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"

namespace patterns {

TEditor& TForm1::Ed() {
  TEditorOptions& o = editor_.opt;
  o = EditorOptions<TEditorOptions>();
  o.padWord = program_.Message(5);
  o.polygonStyle = padWindows_ ? padWindows_->PolygonStyle() : nullptr;
  return editor_;
}

void TForm1::EditCommand(void (*command)(TEditor&)) {
  {
    TEditor& e = Ed();
    command(e);
  }
  AfterEditItem();
}

void TForm1::AfterEditItem() {
  CommitCurrentPattern(program_.Doc);
  DrawGrid1->RefreshRows();
  UpdateEditMenu();
}

void TForm1::N8Click() {
  TEditor& e = Ed();
  MergeLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->FrameCurrent();
}

// The menu item hands the delete to the layer objects window while it shows; the layers
// panel's button always deletes the layers chosen in the panel.
void TForm1::N9Click() {
  if (objectWindows_ && objectWindows_->LayerObjectsVisible()) {
    objectWindows_->DeleteLayerObjectRows();
    return;
  }
  SBDeleteLayersClick();
}

void TForm1::SBDeleteLayersClick() {
  TEditor& e = Ed();
  DeleteLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->FrameCurrent();
}

void TForm1::N31Click() {
  const std::int32_t pad = editor_.s.PopupPad;
  TComRecord& p = program_.Doc.current;
  if (pad < 1 || !common::IsLivePad(p.pads, static_cast<std::size_t>(pad))) {
    TEditor& e = Ed();
    PopupDone(e);
    return;
  }
  std::string answer = p.pads[static_cast<std::size_t>(pad)].numberText;
  const bool ok = platform::InputQuery(program_.Message(5), program_.Message(12), answer);
  TEditor& e = Ed();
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
  if (objectWindows_) objectWindows_->LayersChanged();
}

void TForm1::UpdateEditMenu() {
  const TEditMenuState m = EditMenuState(program_.Doc.current, program_.Clip);
  ShowEditItems({m.cut, m.copy, m.del, m.rotate, m.selectAll, m.paste});
}

void TForm1::OpenContextMenu(TPopupKind kind) {
  UpdateEditMenu();
  QMenu* m = kind == TPopupKind::Pad     ? ContPopup
             : kind == TPopupKind::Shape ? ShapePopUp
             : kind == TPopupKind::Hole  ? HolePopup
                                         : nullptr;
  if (m != nullptr) m->popup(QCursor::pos());
}

// ---------------------------------------------------------------------------------------------
// The drawing area's pointer and the keys

void TForm1::AfterMouseUp() {
  DrawGrid1->RefreshRows();
  UpdateEditMenu();
}

}  // namespace patterns
