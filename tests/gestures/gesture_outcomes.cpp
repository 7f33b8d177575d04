#include "tests/gestures/gesture_outcomes.h"

namespace vqtest {

const char* WayName(Way w) {
  switch (w) {
    case Way::Escape: return "Escape";
    case Way::Undo: return "Undo";
    case Way::Redo: return "Redo";
    case Way::RightPress: return "right press";
    case Way::OtherTool: return "another tool";
    case Way::OtherDocument: return "another document";
    case Way::Zoom: return "zoom";
    case Way::Scroll: return "scroll";
    case Way::FocusLost: return "focus lost";
    case Way::ZoomArea: return "zoom area armed";
  }
  return "?";
}

const char* StageName(Stage s) {
  switch (s) {
    case Stage::Pressed: return "pressed";
    case Stage::Moved: return "moved";
    case Stage::Points: return "several points in";
    case Stage::Characters: return "several characters in";
    case Stage::SavedMoved: return "saved, then moved";
  }
  return "?";
}

const char* UnderName(Under u) {
  switch (u) {
    case Under::Nothing: return "nothing";
    case Under::Drag: return "a drag";
    case Under::Entry: return "an entry";
    case Under::Vertices: return "vertices";
    case Under::Caret: return "a text with nothing typed";
    case Under::Typing: return "a text typed";
    case Under::ZoomArea: return "the zoom frame";
  }
  return "?";
}

const char* BecomesName(Becomes b) {
  switch (b) {
    case Becomes::GoesOn: return "goes on";
    case Becomes::GivenUp: return "given up";
    case Becomes::Kept: return "kept";
  }
  return "?";
}

// Escape gives a gesture up, but ends a text as Enter does. Undo and Redo give it up, a text
// too, so that neither adds nor loses a step; the zoom frame is the view's and goes on. A right
// press ends a figure of vertices and a text with what was entered, and gives the rest up.
// Another tool or document keeps a typed text and gives the rest up (a text of nothing typed
// has nothing to keep); the zoom frame goes on through both. A zoom or a scroll leaves every
// gesture going on. The focus lost and the zoom area armed over the tool give up what a held
// button drags (its release goes elsewhere), and leave the rest going on.
Becomes SharedRule(Way way, Under under) {
  using B = Becomes;
  using U = Under;
  switch (under) {
    case U::Nothing: return B::GoesOn;
    case U::Drag:
      return way == Way::Zoom || way == Way::Scroll ? B::GoesOn : B::GivenUp;
    case U::Entry:
    case U::Vertices:
    case U::Caret:
    case U::Typing:
      switch (way) {
        case Way::Escape: return under == U::Caret || under == U::Typing ? B::Kept : B::GivenUp;
        case Way::Undo:
        case Way::Redo: return B::GivenUp;
        case Way::RightPress: return under == U::Entry ? B::GivenUp : B::Kept;
        case Way::OtherTool:
        case Way::OtherDocument: return under == U::Typing ? B::Kept : B::GivenUp;
        case Way::Zoom:
        case Way::Scroll:
        case Way::FocusLost:
        case Way::ZoomArea: return B::GoesOn;
      }
      return B::GoesOn;
    case U::ZoomArea:
      return way == Way::Escape || way == Way::RightPress ? B::GivenUp : B::GoesOn;
  }
  return B::GoesOn;
}

namespace {

bool Holds(const OutcomeRow& row, const std::string& tool, const std::string& from, Stage stage) {
  return row.tool == tool && row.from == from && (row.stages & Of(stage)) != 0;
}

}  // namespace

int RowsHolding(const OutcomeTable& table, const std::string& tool, const std::string& from,
                Stage stage) {
  int n = 0;
  for (const OutcomeRow& row : table.rows) n += Holds(row, tool, from, stage) ? 1 : 0;
  return n;
}

Expectation Expect(const OutcomeTable& table, const std::string& tool, const std::string& from,
                   Stage stage, Way way) {
  Expectation e;
  for (const OutcomeRow& row : table.rows) {
    if (!Holds(row, tool, from, stage)) continue;
    e.row = &row;
    e.under = row.under;
    e.becomes = SharedRule(way, row.under);
    for (const Departure& d : row.departures)
      if (d.way == way) {
        e.becomes = d.becomes;
        e.why = d.why;
      }
    break;
  }
  return e;
}

}  // namespace vqtest

namespace vqtest {

namespace {

// A program's rows, written a tool at a time, each from every place named.
class Rows {
 public:
  using Places = std::vector<std::string>;
  Rows& Add(const std::string& tool, const Places& from, Stages stages, Under under,
            const std::vector<Departure>& departures = {}) {
    for (const std::string& f : from) rows_.push_back({tool, f, stages, under, departures});
    return *this;
  }
  // A drag while the button is held; let go, it has ended.
  Rows& Drag(const std::string& tool, const Places& from) {
    return Add(tool, from, kHeld, Under::Drag).Add(tool, from, kLetGo, Under::Nothing);
  }
  // Points entered, whatever the stage: a two-point figure (a press and release in place leaves
  // its first point placed; a drag makes it, and the next press starts another).
  Rows& Entry(const std::string& tool, const Places& from,
              const std::vector<Departure>& departures = {}) {
    return Add(tool, from, kEvery, Under::Entry, departures);
  }
  // The arc: a drag places its ends, the click then places its bend and makes it.
  Rows& Arc(const std::string& tool, const Places& from) {
    return Add(tool, from, kEvery & ~kPoints, Under::Entry)
        .Add(tool, from, kPoints, Under::Nothing);
  }
  // The zoom frame: a drag far enough zooms and ends it, a click in place leaves it open.
  Rows& ZoomArea(const std::string& tool, const Places& from,
                 const std::vector<Departure>& departures = {}) {
    return Add(tool, from, kEvery & ~kPoints, Under::ZoomArea, departures)
        .Add(tool, from, kPoints, Under::Nothing);
  }
  // A text: the press places it and the caret; a click further on ends it, made.
  Rows& Text(const std::string& tool, const Places& from,
             const std::vector<Departure>& departures = {}) {
    return Add(tool, from, kHeld, Under::Caret, departures)
        .Add(tool, from, kPoints, Under::Nothing)
        .Add(tool, from, kCharacters, Under::Typing, departures);
  }
  std::vector<OutcomeRow> Done() { return std::move(rows_); }

 private:
  std::vector<OutcomeRow> rows_;
};

}  // namespace

// Why a row departs from the shared rule, in the words each departure is written with.
constexpr const char* kRoutingMenu =
    "with a point placed, a right press opens the routing menu over the trace, which goes on";
constexpr const char* kOnePoint =
    "a single point placed: a right press does nothing, the figure goes on";
constexpr const char* kZoomReleased =
    "a tool button releases the zoom area's button with the tool panels";
constexpr const char* kTypingOutlasts =
    "a tool button leaves the typing going on: the keys still type the text";
constexpr const char* kTypingOutlastsHistory =
    "the step is taken at once and the typing goes on: nothing typed is lost";

OutcomeTable BoardOutcomes() {
  Rows r;
  // Every tool but selecting and the trace's starts its gesture wherever it is pressed; in the
  // trace tools a part's body is not under the pointer (only its pads are), so a press there
  // starts the band as on nothing.
  const Rows::Places anywhere = {"nothing", "a part"};
  r.Drag("", {"nothing (the band)", "a part", "a trace's segment", "a trace's corner", "a line",
              "the outline's corner"});
  // A press on a pad draws a connection line from it; a release elsewhere than on another pad
  // leaves the line on the pointer, the button no longer held.
  r.Add("", {"a pad"}, kHeld, Under::Drag)
      .Add("", {"a pad"}, kLetGo, Under::Entry);
  // A trace starts on a pad (or a trace), its first point the pad's centre; each press adds one.
  r.Entry("SBHandTrace", {"a pad"}, {{Way::RightPress, Becomes::GoesOn, kRoutingMenu}});
  r.Drag("SBEditLine", anywhere);
  r.Drag("SBEditPoint", anywhere);
  r.Drag("SBSize", anywhere);
  // The board's outline and a pour's: the first press places a vertex and the point that
  // follows the pointer, each release further on fixes one; a click in place fixes none.
  for (const char* tool : {"SBRouteRegion", "SBPlane"})
    r.Add(tool, anywhere, kHeld | kCharacters, Under::Entry)
        .Add(tool, anywhere, kPoints, Under::Vertices);
  for (const char* tool : {"SBLine", "SBRect", "SBFillRect", "SBEllipse", "SBFillEllipse",
                           "SBImage"})
    r.Entry(tool, anywhere);
  r.Arc("SBArc", anywhere);
  r.Text("SBText", anywhere);
  // The press places the first point; each release further on adds one, a click in place none.
  for (const char* tool : {"SBPolyline", "SBPolygon"})
    r.Add(tool, anywhere, kHeld | kCharacters, Under::Entry,
          {{Way::RightPress, Becomes::GoesOn, kOnePoint}})
        .Add(tool, anywhere, kPoints, Under::Vertices);
  r.ZoomArea("SBZoomArea", anywhere, {{Way::OtherTool, Becomes::GivenUp, kZoomReleased}});
  r.Drag("NF_ChangePosition", {"a component's label"});
  return {r.Done(),
          {{"SBPad", "each press places a free pad at once"},
           {"SBHole", "each press places a mounting hole at once"},
           {"SBTable", "its press asks for the table in a window; nothing is under way"},
           {"SBAutoTrace", "hidden; it chooses what SBHandTrace chooses"},
           {"the library list (placing a pattern)", "each press places a copy at once"}}};
}

OutcomeTable SchematicOutcomes() {
  Rows r;
  // In the segment tool a part's body is not under the pointer: a press there starts the band.
  const Rows::Places anywhere = {"nothing", "a part", "a wire's corner"};
  r.Drag("", {"nothing (the band)", "a part", "a wire's segment", "a wire's corner",
              "a bus's segment", "a port's name", "a line"});
  // A wire from a pin: a release elsewhere than on a pin, a net or a bus leaves it drawn.
  r.Entry("", {"a pin (a wire from it)"});
  r.ZoomArea("SBZoomArea", anywhere);
  r.Entry("SBWire", {"a pin", "a wire's corner"});
  // The bus: its first leg is fixed by the first release far enough from its start.
  r.Add("SBBus", anywhere, kHeld | kCharacters, Under::Entry)
      .Add("SBBus", anywhere, kPoints, Under::Vertices);
  r.Drag("SBEditMode", anywhere);
  for (const char* tool : {"SBLine", "SBRect", "SBFillRect", "SBEllipse", "SBFillEllipse",
                           "SBImage"})
    r.Entry(tool, anywhere);
  r.Arc("SBArc", anywhere);
  for (const char* tool : {"SBPolyline", "SBPolygon"})
    r.Add(tool, anywhere, kHeld | kCharacters, Under::Entry)
        .Add(tool, anywhere, kPoints, Under::Vertices);
  r.Text("SBText", anywhere, {{Way::OtherTool, Becomes::GoesOn, kTypingOutlasts}});
  r.Drag("NF_ChangePosition", {"a part's label"});
  return {r.Done(),
          {{"SBPageConnect", "each press places a port at once"},
           {"SBTable", "its press asks for the table in a window; nothing is under way"},
           {"SBComponent", "it opens the window that inserts a component; it chooses no tool"},
           {"the library list (placing a component)", "each press places a copy at once"},
           {"the bill of materials' tables", "one press places them at once"}}};
}

OutcomeTable SymbolsOutcomes() {
  Rows r;
  const Rows::Places anywhere = {"nothing", "a pin"};
  r.Drag("", {"nothing (the band)", "a pin", "a line", "a line's end (its handle)"});
  r.ZoomArea("SBZoomArea", anywhere);
  for (const char* tool : {"SBLine", "SBArrow", "SBRect", "SBFillRect", "SBEllipse",
                           "SBFillEllipse", "SBCLine", "SBCRect", "SBCircle"})
    r.Entry(tool, anywhere);
  r.Arc("SBArc", anywhere);
  // The first release far enough from the press fixes the figure's first segment; before it
  // there is no figure to make.
  for (const char* tool : {"SBPolyline", "SBPolygon"})
    r.Add(tool, anywhere, kHeld | kCharacters, Under::Entry)
        .Add(tool, anywhere, kPoints, Under::Vertices);
  r.Text("SBText", anywhere, {{Way::Undo, Becomes::GoesOn, kTypingOutlastsHistory},
                              {Way::Redo, Becomes::GoesOn, kTypingOutlastsHistory}});
  // The current layer moved, from wherever it is pressed.
  r.Drag("N_Repos", anywhere);
  r.Drag("N_MoveText", {"a pin's name"});
  return {r.Done(), {{"SBCOne", "each press places a pin at once"}}};
}

OutcomeTable PatternsOutcomes() {
  Rows r;
  const Rows::Places anywhere = {"nothing", "a pad"};
  r.Drag("", {"nothing (the band)", "a pad", "a mounting hole", "a line's end (its handle)"});
  r.ZoomArea("SBZoomArea", anywhere);
  for (const char* tool : {"SBLine", "SBRect", "SBEllipse", "SBFillRect", "SBFillEllipse",
                           "SBCLine", "SBCRect", "SBCircle"})
    r.Entry(tool, anywhere);
  r.Arc("SBArc", anywhere);
  // One pad: placed by the release.
  r.Add("SBCOne", anywhere, kHeld, Under::Entry).Add("SBCOne", anywhere, kLetGo, Under::Nothing);
  return {r.Done(),
          {{"SBHEllipse", "each press places a mounting hole at once"},
           {"N6", "a press moves the current layer, and an opened library has none; the layers "
                  "panel's row chooses a layer and this tool together"}}};
}

}  // namespace vqtest
