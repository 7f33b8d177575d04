// Every gesture of the four editors, given up or interrupted in every way a user does it (see
// gesture_walk.h), on each program's main window with real pointer and key events.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/gestures/gesture_programs.h"
#include "tests/support/qt_environment.h"
#include "tests/support/screen_environment.h"

namespace {

// A screen wide enough for the main windows with every tool bar shown whole.
const auto* const kGestureWalkEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(2000, 1000));

using gesturewalk::BoardGestures;
using gesturewalk::PatternsGestures;
using gesturewalk::SchematicGestures;
using gesturewalk::SymbolsGestures;

TEST_F(BoardGestures, EveryGestureInterruptedLeavesDocumentHistoryAndPictureSound) { WalkBoard(); }

TEST_F(SchematicGestures, EveryGestureInterruptedLeavesDocumentHistoryAndPictureSound) {
  WalkMain();
}

TEST_F(SchematicGestures, EveryGestureFromAWiresCornerLeavesItAllSound) {
  using namespace rozararez;
  Walk({{"nothing", {-110, -30}}, {"a wire's corner", {-60, -100}}},
       {{"nothing (the band)", {-110, -30}}, {"a wire's corner", {-60, -100}}},
       [](Schematic& m) {
    namespace fx = fixtures;
    const int a = fx::AddElement(m, -110, -100, {fx::PinEndingAt(-20, 0, 0), fx::PinEndingAt(20, 0, 2)}, "R3");
    const int b = fx::AddElement(m, -40, -140, {fx::PinEndingAt(-20, 0, 0), fx::PinEndingAt(20, 0, 2)}, "R4");
    for (int e : {a, b}) {
      m.SchElements[static_cast<std::size_t>(e)].width = 20;
      m.SchElements[static_cast<std::size_t>(e)].height = 10;
    }
    // Its points' bends marked as a wire drawn by hand has them.
    SetNetBendFlags(m, fx::AddNet(m, {{a, 1}, {b, 0}}, "BENT"));
  });
}

TEST_F(SymbolsGestures, EveryGestureInterruptedLeavesDocumentHistoryAndPictureSound) { WalkSymbols(); }

TEST_F(PatternsGestures, EveryGestureInterruptedLeavesDocumentHistoryAndPictureSound) { WalkPatterns(); }

// ---- Commands at the stages of gestures ----------------------------------------------------

// Every command of each program's table given at each stage of each gesture (see
// WalkCommandsAtStages): a sample of the cases here, the whole by scripts/agree_walks.sh.
constexpr std::size_t kCommandCasesSampled = 60;

const auto kCommandsAtStages = [](vqtest::GestureProgram& g) {
  vqtest::WalkCommandsAtStages(g, kCommandCasesSampled);
};

class BoardCommandsAtStages : public BoardGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(BoardCommandsAtStages, EveryStepUndoneRedoneAndSaved) {
  form_->SetProcessStarter(starter_);
  walk_ = kCommandsAtStages;
  WalkBoard();
}

class SchematicCommandsAtStages : public SchematicGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicCommandsAtStages, EveryStepUndoneRedoneAndSaved) {
  form_->Starter = &starter_;
  walk_ = [](vqtest::GestureProgram& g) {
    g.knownFindings = {{"selecting from a line, moved, command ",
                        "a command given while a shape is dragged leaves the drag, whose release "
                        "then records a step of nothing"}};
    vqtest::WalkCommandsAtStages(g, kCommandCasesSampled);
  };
  WalkMain();
}

using SymbolsCommandsAtStages = SymbolsGestures;

TEST_F(SymbolsCommandsAtStages, EveryStepUndoneRedoneAndSaved) {
  walk_ = kCommandsAtStages;
  WalkSymbols();
}

using PatternsCommandsAtStages = PatternsGestures;

TEST_F(PatternsCommandsAtStages, EveryStepUndoneRedoneAndSaved) {
  walk_ = kCommandsAtStages;
  WalkPatterns();
}

}  // namespace
