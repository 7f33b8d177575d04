#pragma once
#include "rozararez/view/grid.h"
#include "rozararez/view/view.h"

namespace rozararez {

// The views of the program's state object: the main bitmap's view, the printer's or print
// preview's view and the main view's grid, with the options they all read. The main window owns
// one; it cannot be copied because the views point at Options.
struct TViewState {
  TViewOptions Options;
  TView MainView;
  TView PrintView;
  TSnapGrid SchGrid;

  TViewState() {
    MainView.Options = &Options;
    PrintView.Options = &Options;
  }
  TViewState(const TViewState&) = delete;
  TViewState& operator=(const TViewState&) = delete;
};

}  // namespace rozararez
