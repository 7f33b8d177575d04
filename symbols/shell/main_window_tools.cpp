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
// ---------------------------------------------------------------------------------------------
// Tools and modes

void TForm1::N_MoveTextClick() {
  // Ed() resets the editor's options from the present settings before handing it out, so the
  // command works with those and not with the ones of an earlier call.
  TEditor& e = Ed();
  moveTextOn_ = ToggleMoveText(e);
  // Only switching the mode on presses the two arrow buttons; switching it off leaves the buttons
  // as they are.
  if (moveTextOn_) {
    SBUp->setChecked(true);
    SBUp1->setChecked(true);
  }
  UpdateCommands();
}

void TForm1::TextTimerTimer() {
  TEditor& e = Ed();
  CaretTick(e);
}

// Clears the flag that the check of N_MoveText reads, then has the commands updated to show it.
void TForm1::ToolsReleased() {
  moveTextOn_ = false;
  UpdateCommands();
}

void TForm1::StartCaret() { TextTimer->start(); }
void TForm1::StopCaret() { TextTimer->stop(); }

// ---------------------------------------------------------------------------------------------
// The layers panel

void TForm1::RefreshLayerList() {
  // Layers are pruned before the panel is redrawn, and even when there is no panel yet.
  if (TERecord* part = CurrentPart(program_.Doc)) PruneLayers(*part);
  if (DrawGrid2 == nullptr) return;
  // The draw options are taken afresh before Refresh, so that the list is drawn with the present
  // ones.
  layerOptions_ = DrawOptions();
  DrawGrid2->Refresh();
  // The list can be refreshed before the shape windows exist, hence the test.
  if (shapeWindows_) shapeWindows_->LayersChanged();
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
  DrawGrid2->FrameCurrent();
}

// The layer objects window gets the command first. Only when it answers false are the layers
// selected in the panel deleted.
void TForm1::N_LDeleteClick() {
  if (!shapeWindows_->DeleteInLayerObjects()) SBDeleteLayersClick();
}

void TForm1::SBDeleteLayersClick() {
  TEditor& e = Ed();
  DeleteLayersCommand(e, DrawGrid2->SelectionFirst(), DrawGrid2->SelectionLast());
  DrawGrid2->FrameCurrent();
}

}  // namespace symbols
