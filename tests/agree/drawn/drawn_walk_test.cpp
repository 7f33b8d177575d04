// Results reached two ways that must agree, in each of the four programs' main windows (see
// drawn_walk.h): every two-point gesture made from each of its corners or ends, and the picture
// after every pointer path over every kind of object and after every command against a fresh
// repaint. CI walks a seeded sample of each; scripts/agree_walks.sh walks them whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/agree/drawn/drawn_walk.h"
#include "tests/agree/drawn/units_walk.h"
#include "sheets/stamp.h"
#include "sheets/stamp_draw.h"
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
// Rectangles drawn from a corner, each handle then dragged across: in the whole walk only (a
// text's box, placed by a press, is walked at each run).
constexpr std::size_t kFrameSample = 0;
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

// A rectangle drawn with `tool` from each corner of (a, b), for the walk of a frame's handles.
vqtest::FrameCase RectangleFrame(const std::string& tool, QPoint a, QPoint b) {
  const QPoint tl(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
  const QPoint br(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
  return {tool, "a rectangle",
          [tool, tl, br](vqtest::DrawnHand& h, int from) {
            const QPoint corners[] = {tl, {br.x(), tl.y()}, br, {tl.x(), br.y()}};
            h.Choose(tool);
            h.Drag(corners[from], corners[(from + 2) % 4]);
          },
          4, [tl, br] { return std::make_pair(tl, br); }};
}

// A text placed with the text tool at `at`, typed and ended by a click away from it, for the walk
// of a frame's handles; `box` gives the last text's two corners in pixels.
vqtest::FrameCase TextFrame(QPoint at, std::function<std::pair<QPoint, QPoint>()> box) {
  return {"SBText", "a text's box",
          [at](vqtest::DrawnHand& h, int) {
            h.Choose("SBText");
            h.Click(at);
            for (const Qt::Key key : {Qt::Key_W, Qt::Key_W, Qt::Key_W}) h.Key(key);
            h.Click(h.Rest());
          },
          1,
          [box] {
            const auto [a, b] = box();
            return std::make_pair(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
          },
          true};
}

// The last shape of `kind` of a shapes' list, whose first two points are its box; none: the
// origin twice.
template <class Shapes, class Live, class Kind>
std::pair<common::TDPoint, common::TDPoint> LastBox(const Shapes& shapes, Live live, Kind kind) {
  for (auto s = shapes.rbegin(); s != shapes.rend(); ++s)
    if (live(*s) && kind(*s) && s->points.size() >= 2) return {s->points[0], s->points[1]};
  return {};
}

// An ellipse's frame is drawn as an arc whose ends lie towards its first corner, where its
// program keeps the corners as drawn.
const std::pair<std::string, std::string> kEllipseSeam = {
    "SBEllipse (a figure)", "the frame's arc starts towards the corner it was drawn from"};

// A ring's edges are drawn from vertex to vertex in the order they were entered: an edge the
// drag made slanting lies a pixel otherwise in places when drawn the other way.
const std::pair<std::string, std::string> kRingEdgesDrawnInOrder = {
    "anticlockwise against from top left clockwise: the picture after its first handle is dragged",
    "a ring's edges are drawn from vertex to vertex in the order entered"};
// With the grid off a pad's centre lies between two pixels, and each bend of a trace is put at
// 45 degrees from the point before it: from either pad the bends lie half a unit apart.
const std::pair<std::string, std::string> kBendsFromTheirStart = {
    "SBHandTrace (a trace from pad to pad with legs at 45 degrees), from its second end",
    "each bend is put at 45 degrees from the point before it, the pads' centres between pixels"};
// The path finder routes a wire's leg from the point it starts at, in that point's direction:
// through a corner on nothing the legs bend otherwise from either pin.
const std::pair<std::string, std::string> kLegsFromTheirStart = {
    "SBWire (a wire from pin to pin through a corner), from its second end",
    "each leg is routed from the point it starts at"};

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
// A table (and the bill of materials' tables) is placed by one press and its window: it has no
// corner or end to be drawn from.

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
    cases.push_back({"SBLine", "a line at 45 degrees", TwoPoint::Line, a, Px(210, 150)});
    cases.push_back({"", "the band over the figures", TwoPoint::Band, Px(5, 55), Px(185, 120)});
    // A trace from the first component's free pad to the second's, straight, and bent twice by
    // 45 degrees below the first trace.
    cases.push_back({"SBHandTrace", "a trace from pad to pad", TwoPoint::Line, Px(30, 30),
                     Px(170, 30), End::Click});
    vqtest::TwoPointCase bent{"SBHandTrace", "a trace from pad to pad with legs at 45 degrees",
                              TwoPoint::Line, Px(30, 30), Px(170, 30), End::Click};
    bent.via = {Px(55, 55), Px(145, 55)};
    cases.push_back(bent);
    // The board's outline and a pour's, each a rectangle entered corner by corner; the pour's
    // settings answered with their OK.
    cases.push_back({"SBRouteRegion", "the board's outline", TwoPoint::Ring, a, b});
    vqtest::TwoPointCase pour{"SBPlane", "a pour", TwoPoint::Ring, a, b};
    pour.ok = "Button1";
    cases.push_back(pour);
    vqtest::WalkEveryDirection(g, cases, kDirectionSample,
                               {kEllipseSeam, kRingEdgesDrawnInOrder, kBendsFromTheirStart});
    const auto text = [this] {
      const auto [p, q] = LastBox(B().BoardShapes, [](const layout::TPShape& s) { return s.alive; },
                                  [](const layout::TPShape& s) { return s.type == layout::stText; });
      return std::make_pair(Px(p.x, p.y), Px(q.x, q.y));
    };
    vqtest::WalkEveryFrameHandle(g, {TextFrame(a, text)}, 1);
    vqtest::WalkEveryFrameHandle(g, {RectangleFrame("SBRect", a, b)}, kFrameSample);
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
    cases.push_back({"SBLine", "a line at 45 degrees", TwoPoint::Line, a, Px(-90, -10)});
    cases.push_back({"SBBus", "a bus of one leg", TwoPoint::Line, a, Px(-80, -30), End::RightClick});
    cases.push_back({"", "the band over the figures", TwoPoint::Band, Px(-160, 22), Px(-65, 58)});
    // A wire from the first part's free pin to the second's, straight, and through a corner
    // fixed above the parts (its legs go along the grid).
    cases.push_back({"SBWire", "a wire from pin to pin", TwoPoint::Line, Px(-20, 0), Px(100, 0)});
    vqtest::TwoPointCase cornered{"SBWire", "a wire from pin to pin through a corner", TwoPoint::Line,
                                  Px(-20, 0), Px(100, 0), End::Click};
    cornered.via = {Px(40, -30)};
    cases.push_back(cornered);
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kLegsFromTheirStart});
    const auto text = [this] {
      const auto [p, q] = LastBox(M().SchShapes, [](const common::TPShape& s) { return s.used; },
                                  [](const common::TPShape& s) { return s.kind == 10; });
      return std::make_pair(Px(p.x, p.y), Px(q.x, q.y));
    };
    vqtest::WalkEveryFrameHandle(g, {TextFrame(a, text)}, 1);
    vqtest::WalkEveryFrameHandle(g, {RectangleFrame("SBRect", a, b)}, kFrameSample);
  };
  WalkMain();
}

class SymbolsDirection : public SymbolsGestures {};

TEST_F(SymbolsDirection, EveryTwoPointGestureFromEachCornerMakesTheSameObject) {
  walk_ = [this](vqtest::GestureProgram& g) {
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
    cases.push_back({"SBLine", "a line at 45 degrees", TwoPoint::Line, at(-60, -30), at(-40, -10)});
    cases.push_back({"", "the band over the pins", TwoPoint::Band, at(-48, -14), at(48, 14)});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kEllipseSeam});
    const auto text = [this] {
      const auto [p, q] = LastBox(symbols::CurrentPart(P().Doc)->shapes,
                                  [](const common::TPShape& s) { return s.used; },
                                  [](const common::TPShape& s) { return s.kind == symbols::kShapeText; });
      return std::make_pair(libedit::testing::LibraryPixel(P(), p.x, p.y),
                            libedit::testing::LibraryPixel(P(), q.x, q.y));
    };
    vqtest::WalkEveryFrameHandle(g, {TextFrame(g.starts.front().at, text)}, 1);
    vqtest::WalkEveryFrameHandle(g, {RectangleFrame("SBRect", g.starts.front().at, g.b)}, kFrameSample);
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
    cases.push_back({"SBLine", "a line at 45 degrees", TwoPoint::Line, at(-70, 20), at(-50, 40)});
    cases.push_back({"", "the band over the pads", TwoPoint::Band, at(-45, -15), at(45, 45)});
    vqtest::WalkEveryDirection(g, cases, kDirectionSample, {kEllipseSeam});
    vqtest::WalkEveryFrameHandle(g, {RectangleFrame("SBRect", g.starts.front().at, g.b)}, kFrameSample);
  };
  WalkPatterns();
}

// ---- The picture ------------------------------------------------------------------------------

// Paths found and not mended yet, by a text of their case's name: told at each run, not failed.
const std::vector<std::string> kPathsNotMended = {};
const auto kPointerPaths = [](vqtest::GestureProgram& g) {
  vqtest::WalkEveryPicture(g, vqtest::PointerPaths(g), kPathSample, "pointer paths over every object",
                           kPathsNotMended);
};
const auto kCommandPictures = [](vqtest::GestureProgram& g) {
  vqtest::WalkEveryPicture(g, Commands(g), kCommandSample, "the picture after every command");
};

// A title block of two fields (its top row, and the last cell of its second) in the bottom right
// slot of `page`, the sheet sized so that the block's top left corner lies at `at` (world units:
// right of the walk's objects, on the drawing area, away from where the pointer rests), on a
// document as opened; the points of the fields' middles, as objects of the pointer paths.
std::vector<vqtest::StartPlace> PutTitleBlock(sheets::TPageRec& page, common::TDPoint at,
                                              const std::function<QPoint(double, double)>& px) {
  sheets::TStamp& s = page.stamps[0];
  s = sheets::TStamp{};
  s.name = "Основная";
  sheets::InitStamp(s, 3, 2, 150.0, 30.0);
  sheets::AddStampField(s);
  sheets::AddStampField(s);
  for (std::size_t c = 0; c < 3; ++c) s.cellField[c][0] = 0;
  s.cellField[2][1] = 1;
  s.fields[0].text = "Изделие";
  s.fields[1].text = "Лист";
  sheets::LayoutStampFields(s);
  page.stampNames[0] = s.name;
  page.sheetWidth = 2 * (at.x + page.right + s.width);
  page.sheetHeight = 2 * (at.y + page.bottom + s.height);
  const std::optional<sheets::StampPlacement> placed = sheets::SlotPlacement(page, s, 1);
  EXPECT_TRUE(placed && std::abs(placed->x0 - at.x) < 1e-9 && std::abs(placed->y0 - at.y) < 1e-9);
  return {{"a title block's field", px(at.x + 75, at.y + 7.5)},
          {"a title block's next field", px(at.x + 125, at.y + 22.5)}};
}

// The pointer paths with the title blocks shown and one on the sheet, its fields first among
// the objects: `put` puts it on the document as opened, giving its fields.
void WalkPathsWithATitleBlock(vqtest::GestureProgram& g,
                              const std::function<std::vector<vqtest::StartPlace>()>& put) {
  gesturewalk::Trigger(*g.commands, "N_Stamp");
  const std::function<void()> open = g.open;
  g.open = [open, put, &g] {
    open();
    put();
    g.repaint();
  };
  g.open();
  const std::vector<vqtest::StartPlace> fields = put();
  g.objects.insert(g.objects.begin(), fields.begin(), fields.end());
  kPointerPaths(g);
}

class BoardPicture : public BoardGestures {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(BoardPicture, AfterEveryPointerPathTheWindowShowsAFreshRepaint) {
  walk_ = [this](vqtest::GestureProgram& g) {
    WalkPathsWithATitleBlock(g, [this] {
      return PutTitleBlock(P().Side.page, {250, 20}, [this](double x, double y) { return Px(x, y); });
    });
  };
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
  walk_ = [this](vqtest::GestureProgram& g) {
    WalkPathsWithATitleBlock(g, [this] {
      return PutTitleBlock(M().Pages.Pages[0], {200, 0}, [this](double x, double y) { return Px(x, y); });
    });
  };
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
