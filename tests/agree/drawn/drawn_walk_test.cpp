// Results reached two ways that must agree, in each of the four programs' main windows (see
// drawn_walk.h): every two-point gesture made from each of its corners or ends, and the picture
// after every pointer path over every kind of object and after every command against a fresh
// repaint. CI walks a seeded sample of each; scripts/agree_walks.sh walks them whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/agree/drawn/drawn_walk.h"
#include "tests/agree/drawn/units_walk.h"
#include "tests/gestures/gesture_programs.h"
#include "tests/support/screen_environment.h"

namespace {

using gesturewalk::BoardGestures;
using gesturewalk::PatternsGestures;
using gesturewalk::SchematicGestures;
using gesturewalk::SymbolsGestures;

// A screen wide enough for the main windows with every tool bar shown whole.
const auto* const kDrawnWalkEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(2000, 1000));

// Cases a program's walk takes in CI, drawn by a seed (all of them with VQ_WALK_FULL=1).
constexpr std::size_t kDirectionSample = 6;
constexpr std::size_t kPathSample = 24;
constexpr std::size_t kCommandSample = 24;
// The units walk: windows, and boxes of each window; the seconds one box may take, in every
// unit.
constexpr std::size_t kUnitsOpenerSample = 2;
constexpr std::size_t kUnitsBoxSample = 2;
constexpr int kUnitsBound = 60;

// World points of a library editor's item as pixels, from two places of the gesture walk whose
// world points are known.
struct Mapping {
  common::TDPoint w0, w1;
  QPoint p0, p1;
  QPoint operator()(double x, double y) const {
    const double sx = (p1.x() - p0.x()) / (w1.x - w0.x), sy = (p1.y() - p0.y()) / (w1.y - w0.y);
    return {static_cast<int>(std::lround(p0.x() + (x - w0.x) * sx)),
            static_cast<int>(std::lround(p0.y() + (y - w0.y) * sy))};
  }
};

using vqtest::TwoPoint;
using End = vqtest::TwoPointCase::End;

// A small picture file, for the picture's frame: the picture window is answered with it.
std::string PictureFile() {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vq_drawn_walk_" + std::to_string(::getpid()) + ".bmp");
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  picture.save(QString::fromStdString(file.string()), "BMP");
  return file.string();
}

// The figures every program draws from two corners or two ends, between two points on nothing.
// `ordered`: the program puts a frame's corners in order when a handle is moved.
std::vector<vqtest::TwoPointCase> Figures(const std::vector<std::pair<const char*, TwoPoint>>& tools,
                                          QPoint a, QPoint b, bool ordered) {
  std::vector<vqtest::TwoPointCase> out;
  for (const auto& [tool, kind] : tools) {
    const std::string id = tool;
    vqtest::TwoPointCase c{id, id == "SBZoomArea" ? "the zoom area" : "a figure", kind, a, b};
    c.ordered = ordered;
    if (id == "SBImage") {
      c.what = "a picture";
      c.picture = PictureFile();
    }
    out.push_back(c);
  }
  return out;
}

// An ellipse's frame is drawn as an arc whose ends lie towards its first corner, where its
// program keeps the corners as drawn.
const std::pair<std::string, std::string> kEllipseSeam = {
    "SBEllipse (a figure)", "the frame's arc starts towards the corner it was drawn from"};

// The commands that take another document in place of the open one or end the program, and
// those that print or run another program: none leaves a picture of the open document.
const std::set<std::string>& NotWalkedForThePicture() {
  static const std::set<std::string> skip = [] {
    std::set<std::string> s = vqtest::kNotAtStages;
    return s;
  }();
  return skip;
}

std::vector<vqtest::PictureCase> Commands(vqtest::GestureProgram& g) {
  return vqtest::EveryCommand(g, NotWalkedForThePicture());
}

// ---- Direction --------------------------------------------------------------------------------

class BoardDirection : public BoardGestures {};

TEST_F(BoardDirection, EveryTwoPointGestureFromEachCornerMakesTheSameObject) {
  walk_ = [this](vqtest::GestureProgram& g) {
    const QPoint a = Px(190, 130), b = Px(215, 150);
    std::vector<vqtest::TwoPointCase> cases =
        Figures({{"SBLine", TwoPoint::Line},
                 {"SBRect", TwoPoint::Box},
                 {"SBFillRect", TwoPoint::Box},
                 {"SBEllipse", TwoPoint::Box},
                 {"SBFillEllipse", TwoPoint::Box},
                 {"SBImage", TwoPoint::Box},
                 {"SBZoomArea", TwoPoint::View}},
                a, b, true);
    cases.push_back({"", "the band over the figures", TwoPoint::Band, Px(5, 55), Px(185, 120)});
    // A trace from the first component's free pad to the second's.
    cases.push_back({"SBHandTrace", "a trace from pad to pad", TwoPoint::Line, Px(30, 30),
                     Px(170, 30), End::Click});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kEllipseSeam});
  };
  WalkBoard();
}

class SchematicDirection : public SchematicGestures {};

TEST_F(SchematicDirection, EveryTwoPointGestureFromEachCornerMakesTheSameObject) {
  walk_ = [this](vqtest::GestureProgram& g) {
    const QPoint a = Px(-110, -30), b = Px(-80, -15);
    std::vector<vqtest::TwoPointCase> cases =
        Figures({{"SBLine", TwoPoint::Line},
                 {"SBRect", TwoPoint::Box},
                 {"SBFillRect", TwoPoint::Box},
                 {"SBEllipse", TwoPoint::Box},
                 {"SBFillEllipse", TwoPoint::Box},
                 {"SBImage", TwoPoint::Box},
                 {"SBZoomArea", TwoPoint::View}},
                a, b, true);
    // The bus's first leg runs straight from its start: a leg along the grid.
    cases.push_back({"SBBus", "a bus of one leg", TwoPoint::Line, a, Px(-80, -30), End::RightClick});
    cases.push_back({"", "the band over the figures", TwoPoint::Band, Px(-160, 22), Px(-65, 58)});
    // A wire from the first part's free pin to the second's.
    cases.push_back({"SBWire", "a wire from pin to pin", TwoPoint::Line, Px(-20, 0), Px(100, 0)});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample);
  };
  WalkMain();
}

class SymbolsDirection : public SymbolsGestures {};

TEST_F(SymbolsDirection, EveryTwoPointGestureFromEachCornerMakesTheSameObject) {
  walk_ = [](vqtest::GestureProgram& g) {
    const Mapping at{{-60, -30}, {-36, -16}, g.starts.front().at, g.b};
    std::vector<vqtest::TwoPointCase> cases =
        Figures({{"SBLine", TwoPoint::Line},
                 {"SBArrow", TwoPoint::Directed},
                 {"SBRect", TwoPoint::Box},
                 {"SBFillRect", TwoPoint::Box},
                 {"SBEllipse", TwoPoint::Box},
                 {"SBFillEllipse", TwoPoint::Box},
                 {"SBCLine", TwoPoint::Directed},
                 {"SBCRect", TwoPoint::Box},
                 {"SBZoomArea", TwoPoint::View}},
                g.starts.front().at, g.b, false);
    cases.push_back({"", "the band over the pins", TwoPoint::Band, at(-48, -14), at(48, 14)});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kEllipseSeam});
  };
  WalkSymbols();
}

class PatternsDirection : public PatternsGestures {};

TEST_F(PatternsDirection, EveryTwoPointGestureFromEachCornerMakesTheSameObject) {
  walk_ = [](vqtest::GestureProgram& g) {
    const Mapping at{{-70, 20}, {-46, 36}, g.starts.front().at, g.b};
    std::vector<vqtest::TwoPointCase> cases =
        Figures({{"SBLine", TwoPoint::Line},
                 {"SBRect", TwoPoint::Box},
                 {"SBFillRect", TwoPoint::Box},
                 {"SBEllipse", TwoPoint::Box},
                 {"SBFillEllipse", TwoPoint::Box},
                 {"SBCLine", TwoPoint::Directed},
                 {"SBCRect", TwoPoint::Box},
                 {"SBZoomArea", TwoPoint::View}},
                g.starts.front().at, g.b, false);
    cases.push_back({"", "the band over the pads", TwoPoint::Band, at(-45, -15), at(45, 45)});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kEllipseSeam});
  };
  WalkPatterns();
}

// ---- The picture ------------------------------------------------------------------------------

// Found and not mended yet: on the board, the pointer moved from a pour onto a component leaves
// 224 pixels of the component's hover unlike a fresh repaint.
const std::vector<std::string> kPathsNotMended = {"Vantorel, from pour across to component",
                                                  "Vantorel, from pour (selected) across to component"};
const auto kPointerPaths = [](vqtest::GestureProgram& g) {
  vqtest::WalkEveryPicture(g, vqtest::PointerPaths(g), kPathSample, "pointer paths over every object",
                           kPathsNotMended);
};
const auto kCommandPictures = [](vqtest::GestureProgram& g) {
  vqtest::WalkEveryPicture(g, Commands(g), kCommandSample, "the picture after every command");
};

class BoardPicture : public BoardGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(BoardPicture, AfterEveryPointerPathTheWindowShowsAFreshRepaint) {
  walk_ = kPointerPaths;
  WalkBoard();
}

TEST_F(BoardPicture, AfterEveryCommandTheWindowShowsAFreshRepaint) {
  form_->SetProcessStarter(starter_);
  walk_ = kCommandPictures;
  WalkBoard();
}

class SchematicPicture : public SchematicGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicPicture, AfterEveryPointerPathTheWindowShowsAFreshRepaint) {
  walk_ = kPointerPaths;
  WalkMain();
}

TEST_F(SchematicPicture, AfterEveryCommandTheWindowShowsAFreshRepaint) {
  form_->Starter = &starter_;
  walk_ = kCommandPictures;
  WalkMain();
}

using SymbolsPicture = SymbolsGestures;

TEST_F(SymbolsPicture, AfterEveryPointerPathTheWindowShowsAFreshRepaint) {
  walk_ = kPointerPaths;
  WalkSymbols();
}

TEST_F(SymbolsPicture, AfterEveryCommandTheWindowShowsAFreshRepaint) {
  walk_ = kCommandPictures;
  WalkSymbols();
}

using PatternsPicture = PatternsGestures;

TEST_F(PatternsPicture, AfterEveryPointerPathTheWindowShowsAFreshRepaint) {
  walk_ = kPointerPaths;
  WalkPatterns();
}

TEST_F(PatternsPicture, AfterEveryCommandTheWindowShowsAFreshRepaint) {
  walk_ = kCommandPictures;
  WalkPatterns();
}

// ---- Units -----------------------------------------------------------------------------------

// What the units walk found and no mend has met yet, each by its window: told at each run, not
// failed.
const std::vector<std::pair<std::string, std::string>> kUnitsNotMended = {
    {"Vantorel, command N_CreateMat, Form16 \"Матрица\"",
     "the copies land elsewhere in mils or inches after the other windows of the whole walk were "
     "walked, not when the window is walked first: not yet told from what the windows before left "
     "in the program's settings"},
    {"TForm3 \"Параметры выводов\", box Edit4",
     "the pad's hole is taken at each key and a hole past the pad's size refused at the key: what "
     "stays depends on the lengths typed on the way (2, 2.5 mm against 1, 10 mil), and OK says so "
     "in millimetres alone"},
    {"TForm8 \"Свойства вывода\", box Edit4, a length below zero",
     "a pin length below zero typed in millimetres leaves the pin as it was, typed in inches "
     "(and mils) it is stored"},
    {"TForm38 \"Ширина линий фигуры\", box Edit1, a length below zero",
     "a line width below zero typed in millimetres leaves the width as it was, typed in inches "
     "(and mils) it is stored"},
};

const auto kLengthBoxes = [](vqtest::GestureProgram& g) {
  vqtest::WalkEveryLengthBox(g, NotWalkedForThePicture(), kUnitsOpenerSample, kUnitsBoxSample, kUnitsBound,
                             kUnitsNotMended);
};

class BoardUnits : public BoardGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(BoardUnits, ALengthTypedInEveryUnitIsStoredAlike) {
  form_->SetProcessStarter(starter_);
  walk_ = kLengthBoxes;
  WalkBoard();
}

class SchematicUnits : public SchematicGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicUnits, ALengthTypedInEveryUnitIsStoredAlike) {
  form_->Starter = &starter_;
  walk_ = kLengthBoxes;
  WalkMain();
}

using SymbolsUnits = SymbolsGestures;

TEST_F(SymbolsUnits, ALengthTypedInEveryUnitIsStoredAlike) {
  walk_ = kLengthBoxes;
  WalkSymbols();
}

using PatternsUnits = PatternsGestures;

TEST_F(PatternsUnits, ALengthTypedInEveryUnitIsStoredAlike) {
  walk_ = kLengthBoxes;
  WalkPatterns();
}

}  // namespace
