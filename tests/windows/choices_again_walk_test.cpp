// A choice made again changes nothing: in every window of the four programs (and in the main
// windows' own lists and boxes), the item each list, fixed-list box and option group already
// shows chosen again as the user chooses it, then OK on the window whose values are as it
// showed them, in every display unit: no undo step, no modified mark, no value rewritten (the
// document's saved bytes and the settings file's bytes are as before).
#include <gtest/gtest.h>

#include <QPointer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/seeded_sample.h"
#include "tests/windows/every_window.h"

// Named apart: the window tests are built together in one unit.
namespace choices_again_walk {
namespace {

// Windows whose OK does what they are opened for (a new object, a file, a search), whatever
// their values: their OK changes the document as it is to, each with why.
const std::vector<std::pair<std::string, std::string>> kOkActs = {
    {"Form9 \"Сеть\"", "gives the chosen net to the objects it was opened on"},
    {"Form5 \"Слой\"", "moves the objects it was opened on to the chosen layer"},
    {"Form36 \"Создание таблицы\"", "makes a new table"},
    {"Form40 \"Создание заливки\"", "makes a new copper pour"},
    {"Form31 ", "the autorouter's progress: the routing command routed the board"},
    {"TForm5 \"Установка выводов\"", "places the pins or pads of its array"},
    {"TForm6 \"Установка отверстия\"", "places a mounting hole"},
};

// Whether the window is walked in the unit at this run: every one with VQ_WALK_FULL=1, else one
// in three drawn by the seed (VQ_WALK_SEED, else the clock's), printed so that a failing run is
// walked again by its seed.
std::function<bool(const std::string&, const char*)> Drawn(const char* program) {
  const char* given = std::getenv("VQ_WALK_SEED");
  const unsigned seed = given != nullptr
                            ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                            : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
  const bool full = std::getenv("VQ_WALK_FULL") != nullptr;
  std::cout << "choices again walk, " << program << (full ? ": every window in every unit\n" : "") ;
  if (!full) std::cout << ": one window and unit in three, drawn by VQ_WALK_SEED=" << seed << "\n";
  return [seed, full](const std::string& window, const char* unit) {
    const bool walked = full || (std::hash<std::string>{}(window + unit) ^ seed) % 3 == 0;
    if (walked) std::cout << "  " << window << " in " << unit << "\n";
    return walked;
  };
}

// What the walk of one program found: its findings of a choice made again, but for the windows
// whose OK acts.
template <class Fixture>
void WalkProgram(Fixture& f, const char* program) {
  // The lists and options a parametric pattern or a pattern's layer enables are chosen again too.
  f.Extras = {.parametric = true, .layers = true};
  vqtest::WindowWalker walk(f.Main(), vqtest::kKeepRunning);
  walk.Visit = [](QPointer<QWidget>) {};
  walk.ChoicesAgain = true;
  walk.ChoicesIn = Drawn(program);
  std::vector<std::string> found;
  f.WalkWindows(walk, [&] {
    // The main window's own lists and boxes (a tool bar's, a panel's): chosen again, each
    // changes nothing.
    std::string document = walk.Document(), history = walk.History(), settings = walk.Settings();
    bool modified = walk.Modified();
    walk.ChooseShownAgain(f.Main(), [&](const std::string& control) {
      const std::string where = std::string(program) + " main window: " + control + " chosen again, ";
      if (walk.Document() != document) found.push_back(where + "the document changed");
      if (walk.History() != history) found.push_back(where + "the undo history changed");
      if (walk.Settings() != settings) found.push_back(where + "the settings changed");
      if (!modified && walk.Modified()) found.push_back(where + "the document was marked modified");
      document = walk.Document(), history = walk.History(), settings = walk.Settings();
      modified = walk.Modified();
    });
  });
  for (const std::string& s : walk.Findings) {
    if (s.find("chosen again") == std::string::npos) continue;
    bool acts = false;
    for (const auto& [window, why] : kOkActs) acts = acts || s.rfind(window, 0) == 0;
    if (!acts) found.push_back(s);
  }
  std::cout << program << ": " << walk.Walked << " windows walked\n";
  std::string all;
  for (const std::string& s : found) all += "\n  " + s;
  EXPECT_TRUE(found.empty()) << found.size() << " findings:" << all;
}

class LayoutChoicesAgainWalk : public vqtest::LayoutWindows {};
class SchematicChoicesAgainWalk : public vqtest::SchematicWindows {};
class SymbolsChoicesAgainWalk : public vqtest::SymbolsWindows {};
class PatternsChoicesAgainWalk : public vqtest::PatternsWindows {};

TEST_F(LayoutChoicesAgainWalk, AChoiceMadeAgainChangesNothing) { WalkProgram(*this, "Vantorel"); }
TEST_F(SchematicChoicesAgainWalk, AChoiceMadeAgainChangesNothing) { WalkProgram(*this, "Rozararez"); }
TEST_F(SymbolsChoicesAgainWalk, AChoiceMadeAgainChangesNothing) { WalkProgram(*this, "Symbrant"); }
TEST_F(PatternsChoicesAgainWalk, AChoiceMadeAgainChangesNothing) { WalkProgram(*this, "Padrenn"); }

}  // namespace
}  // namespace choices_again_walk
