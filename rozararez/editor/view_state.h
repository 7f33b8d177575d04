#pragma once
#include "common/view/grid.h"
#include "common/view/view.h"

// The schematic program's views and what repaints them: the main bitmap's view, the printer's
// or preview's view, the main view's grid, the two scroll bars as the view sees them and the
// repaint flags. The main window owns one and mirrors the bars in its widgets.
namespace rozararez {

// One scroll bar: its position is a tenth of the view's scroll.
struct TScrollBar {
  int Min = -100;
  int Max = 100;
  int Position = 0;
};

struct TRepaintFlags {
  bool RedrawFlag = false;  // what the sheet shows has changed
  bool RepaintDue = false;  // the drawing tick is not used yet
  bool StartingUp = true;   // until the message loop runs
};

struct TSchViewState {
  view::TViewOptions Options;
  view::TSchematicView MainView;
  view::TSchematicView PrintView;
  view::TSnapGrid SchGrid;
  TScrollBar ScrollBar1;  // horizontal
  TScrollBar ScrollBar2;  // vertical
  TRepaintFlags Flags;

  TSchViewState() {
    MainView.Options = &Options;
    PrintView.Options = &Options;
    MainView.Scale = 2.0;
  }
  TSchViewState(const TSchViewState&) = delete;
  TSchViewState& operator=(const TSchViewState&) = delete;
};

}  // namespace rozararez
