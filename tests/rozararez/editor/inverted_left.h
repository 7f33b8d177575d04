#pragma once
// What the inverting pen has left on a recorded picture: the marks a tool's outline leaves behind,
// and the drawing tick's repaint that draws the sheet afresh under them.
#include <set>
#include <string>

#include "platform/recording_canvas.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/editor/repaint.h"

namespace rozararez {

// What the inverting pen has left on the picture since the picture was last cleared: an
// inverted call drawn twice takes itself away.
inline std::multiset<std::string> InvertedLeft(const platform::RecordingCanvas& c) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    const platform::CanvasCall& k = c.calls[i];
    if ((k.op == "FillRect" || k.op == "Rectangle") && k.args.size() >= 2 && k.args[0] == 0 &&
        k.args[1] == 0 && k.pen.mode == platform::PenMode::Copy)
      from = i + 1;
  }
  std::multiset<std::string> left;
  for (std::size_t i = from; i < c.calls.size(); ++i) {
    const platform::CanvasCall& k = c.calls[i];
    if (k.pen.mode != platform::PenMode::Not) continue;
    std::string key = k.op + " w" + std::to_string(k.pen.width);
    for (int a : k.args) key += " " + std::to_string(a);
    if (const auto it = left.find(key); it != left.end())
      left.erase(it);
    else
      left.insert(key);
  }
  return left;
}

// The drawing tick's repaint as the window has it: the sheet drawn afresh, then the editor's
// overlays on the fresh picture.
struct TSheetRepaint : TRepaintHooks {
  TSheetRepaint(const Schematic& doc, TSchViewState& views, TEditor& editor, const SchOptions& opt)
      : doc_(doc), views_(views), editor_(editor), opt_(opt) {}
  void DrawSchematic() override {
    DrawRozararez(doc_, views_, editor_, opt_, TSchPaintState{}, nullptr);
    editor_.Repainted();
  }
  // A change pending: the tick repaints. True when it did.
  bool Repaint() {
    views_.Flags.RedrawFlag = true;
    return DrawTimerTick(views_, editor_, *this);
  }

 private:
  const Schematic& doc_;
  TSchViewState& views_;
  TEditor& editor_;
  const SchOptions& opt_;
};

}  // namespace rozararez
