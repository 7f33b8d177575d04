#include "rozararez/shell/timers.h"

#include "common/color.h"
#include "rozararez/editor/editor.h"

namespace rozararez {

bool ScrollTimerTick(const TSchViewState& views, const TEditorState& editor, bool autoScrollOff,
                     const std::function<void(int bar, int position)>& move) {
  if (views.Flags.StartingUp || autoScrollOff) return false;
  const int d = editor.AutoScrollDir;
  if (d < 0 || d > 3) return false;
  const int bar = d < 2 ? 1 : 2;
  const TScrollBar& sb = bar == 1 ? views.ScrollBar1 : views.ScrollBar2;
  if (move) move(bar, sb.Position + (d % 2 == 0 ? -1 : 1));
  return true;
}

bool TextTimerTick(TSchViewState& views, const TEditor& editor, bool& caretVisible,
                   const SchOptions& text, const std::function<void()>& redraw) {
  if (views.Flags.StartingUp) return false;
  if (editor.Typed() == nullptr) return false;
  // Another tool chosen meanwhile leaves the typing going on, and what goes on is shown: the text
  // and its caret, whichever tool is chosen. The repaint draws them in the new phase under the
  // tools' inverted overlays (a figure begun meanwhile): drawn over an overlay, they would be
  // inverted with it when it is taken off, leaving its pixels behind.
  caretVisible = !caretVisible;
  if (redraw) {
    redraw();
    return true;
  }
  return DrawTypedText(views, editor, caretVisible, text);
}

bool DrawTypedText(TSchViewState& views, const TEditor& editor, bool caretVisible,
                   const SchOptions& text) {
  const edit::TTextTool* typed = editor.Typed();
  if (typed == nullptr) return false;
  view::TSchematicView& v = views.MainView;
  if (v.Canvas == nullptr) return false;
  platform::Canvas& c = *v.Canvas;
  c.pen.width = 1;
  c.font.name = text.TextFontName;
  c.font.color = text.TextColor;
  const std::string& shown = typed->Text();
  const double x = typed->At().x, y = typed->At().y;
  view::ViewText(v, 0, shown, x, y, text.TextFontSize);
  c.pen.color = common::clBlack;
  if (caretVisible) {
    // ViewText left the canvas in the text's pixel size.
    const double cx = x + c.TextWidth(shown) / v.Scale;
    view::ViewLine(v, cx, y, cx, y + c.TextHeight("Py") / v.Scale);
  }
  c.pen.mode = platform::PenMode::Copy;
  view::ViewScaledPenWidth(v);
  return true;
}

}  // namespace rozararez
