#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "symbols/editor/machine.h"
#include "symbols/model/pindraw.h"

// The small steps the machine and the tools both take: repaint requests, the cursor and hint,
// the finished edit and text measuring. Internal to the editor.
namespace symbols::steps {

template <typename T>
bool Alive(const std::vector<T>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)].used;
}

inline void Redraw(TEditor& e) { e.view.RedrawNeeded = true; }

inline double Scale(const TEditor& e) { return e.view.View.Scale > 0.0 ? e.view.View.Scale : 1.0; }

void SetHint(TEditor& e, const std::string& hint);

// Snapshot of a finished edit (none when it changed nothing), the edit into the library, then
// the panel.
void FinishEdit(TEditor& e);

// The part's drawing options over the main view.
PartDrawOptions OverlayOptions(const TEditor& e);

// The view's canvas measures texts; without one (no image yet, tests) fixed metrics do.
struct Measure {
  platform::RecordingCanvas fallback;
  platform::Canvas& canvas;
  explicit Measure(TEditor& e)
      : canvas(e.view.View.Canvas ? *e.view.View.Canvas : static_cast<platform::Canvas&>(fallback)) {}
};

}  // namespace symbols::steps
