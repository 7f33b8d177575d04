#pragma once
// What each way of giving a gesture up does to it, per program, tool (the command the user chose
// it by), the place the gesture started from and how far it went: written from how each program
// is to behave, kept apart from the editors, so that the walk judges a tool by what it should do
// and never by what the tool says of itself.
//
// One rule is shared by the four editors (SharedRule); a row names what is under way at its
// stages, and where its program departs from the shared rule, the departure with its reason.
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The ways a user interrupts a gesture under way.
enum class Way {
  Escape, Undo, Redo, RightPress, OtherTool, OtherDocument, Zoom, Scroll, FocusLost, ZoomArea
};
inline constexpr Way kWays[] = {Way::Escape,    Way::Undo,      Way::Redo,
                                Way::RightPress, Way::OtherTool, Way::OtherDocument,
                                Way::Zoom,       Way::Scroll,    Way::FocusLost,
                                Way::ZoomArea};
const char* WayName(Way w);

// The stages of a gesture: just pressed (its first point placed, the button held); moved with
// the button held; several points in (a drag released, then a click further on); several
// characters in (a click, then typing); the document saved just before it was pressed and moved.
enum class Stage { Pressed, Moved, Points, Characters, SavedMoved };
inline constexpr Stage kStages[] = {Stage::Pressed, Stage::Moved, Stage::Points,
                                    Stage::Characters, Stage::SavedMoved};
const char* StageName(Stage s);

// Stages as a set, for a row that holds for several.
using Stages = unsigned;
constexpr Stages Of(Stage s) { return 1u << static_cast<unsigned>(s); }
inline constexpr Stages kPressed = Of(Stage::Pressed);
inline constexpr Stages kMoved = Of(Stage::Moved);
inline constexpr Stages kPoints = Of(Stage::Points);
inline constexpr Stages kCharacters = Of(Stage::Characters);
inline constexpr Stages kSaved = Of(Stage::SavedMoved);
// The button still held: pressed, moved, saved then moved.
inline constexpr Stages kHeld = kPressed | kMoved | kSaved;
// Released: several points in, several characters in.
inline constexpr Stages kLetGo = kPoints | kCharacters;
inline constexpr Stages kEvery = kHeld | kLetGo;

// What is under way when the way meets it.
enum class Under {
  Nothing,   // the stage ended whatever began (a click that made its object, a band let go)
  Drag,      // a button held: a move, a handle's drag, a band, a connection line, a meter
  Entry,     // points entered; nothing is made until it ends (a two-point figure, an arc, a wire)
  Vertices,  // points entered that make a figure of their own when it ends (a polyline, a bus)
  Caret,     // a text begun, nothing typed yet
  Typing,    // a text being typed, characters in
  ZoomArea,  // the zoom frame: the view's, not the document's
};
const char* UnderName(Under u);

enum class Becomes {
  GoesOn,   // the gesture goes on, nothing recorded
  GivenUp,  // it ends with nothing made; what it changed goes back
  Kept,     // it ends with what it entered made, one undo step
};
const char* BecomesName(Becomes b);

// The rule the four editors share.
Becomes SharedRule(Way way, Under under);

struct Departure {
  Way way;
  Becomes becomes;
  const char* why;
};

struct OutcomeRow {
  std::string tool;  // the command id of the button or menu item; empty: selecting
  std::string from;  // the start place, as the program's walk names it
  Stages stages;
  Under under;
  std::vector<Departure> departures = {};
};

// A program's table: its rows, and its tools in which no gesture starts, each with the reason.
struct OutcomeTable {
  std::vector<OutcomeRow> rows;
  std::map<std::string, std::string> noGesture;
};

// What the table expects of one case; `row` is null when no row holds it, `why` empty when the
// shared rule decides.
struct Expectation {
  const OutcomeRow* row = nullptr;
  Under under = Under::Nothing;
  Becomes becomes = Becomes::GoesOn;
  std::string why;
};
Expectation Expect(const OutcomeTable& table, const std::string& tool, const std::string& from,
                   Stage stage, Way way);

// The rows holding one case: more than one is a fault of the table.
int RowsHolding(const OutcomeTable& table, const std::string& tool, const std::string& from,
                Stage stage);

OutcomeTable BoardOutcomes();
OutcomeTable SchematicOutcomes();
OutcomeTable SymbolsOutcomes();
OutcomeTable PatternsOutcomes();

}  // namespace vqtest
