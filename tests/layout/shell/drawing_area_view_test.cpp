// What the drawing area shows and reads out, against the view's arithmetic worked out here step by
// step: the grid's dots in the picture, the pointer's coordinates in the status bar and the
// meter's snapped distance at every zoom preset, grid step and unit the window offers; zooming,
// panning and scrolling at the edges; the mirror view, the layer display modes and the hover
// marks on a routed board; a connection line kept on the pointer under the zoom area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <sstream>
#include <vector>
#include <tuple>
#include <utility>

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include "bench/board_gen.h"
#include "layout/board/boardfile.h"
#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/board/extents.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/menu_commands.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kViewReadoutEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using testing::EditorWindow;

constexpr const char* kPresets[] = {"N251", "N501", "N751", "N1001",
                                    "N1501", "N2001", "N3001", "N4001"};
constexpr const char* kUnits[] = {"NM_mm", "NM_Mil", "NM_Inch"};

// The words of a trace.
template <class... T>
std::string Words(const T&... parts) {
  std::ostringstream out;
  ((out << parts << ' '), ...);
  return out.str();
}

// Nearest integer, halves to the even one.
double Even(double v) { return std::nearbyint(v); }

// A number as the status bar writes it: shortest form, no "-0".
std::string Shown(double v) {
  if (v == 0.0) return "0";
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

class ViewReadout : public EditorWindow {
 protected:
  void Trigger(const char* item) {
    QAction* a = form_->Action(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  std::string Panel(const char* name) {
    auto* label = form_->statusBar()->findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : std::string("no ") + name;
  }
  // The world point under a pixel, as the view maps it.
  double WorldX(int px) {
    const TView& v = P().View.MainView;
    return (px - v.Width / 2.0) / v.Scale + v.OriginX;
  }
  double WorldY(int py) {
    const TView& v = P().View.MainView;
    return (py - v.Height / 2.0) / v.Scale + v.OriginY;
  }
  void Scroll(int bar, int position) {
    form_->findChild<QScrollBar*>(bar == 1 ? "ScrollBar1" : "ScrollBar2")->setValue(position);
  }
};

// A routed board of two layers, written with the program's writer and opened as the user opens
// a board.
class RoutedBoardWindow : public EditorWindow {
 protected:
  void OpenRoutedBoard() {
    bench::TBoardSpec spec;
    spec.components = 64;
    spec.nets = 48;
    spec.localNets = true;
    spec.tracePointsPerNet = 120;
    spec.pitch = 45;
    Board made = bench::MakeSyntheticBoard(spec);
    bench::SurroundWithOutline(made, 10);
    TBoard bundle;
    SnapshotBoard(bundle, made);
    const std::filesystem::path file = folder_ / "routed.tvq";
    WriteBoardFile(bundle, file, BoardFileSide{});
    form_->FileUi().chooseOpenFile = [file](const std::string&) {
      return std::optional<std::filesystem::path>(file);
    };
    OpenBoardCommand(P(), form_->FileUi());
    ASSERT_EQ(LiveComponents(), spec.components);
  }
};

// A component placed at the origin and the connection line drawn from its second pad, at (5, 0),
// kept on the pointer after the button was let go.
class ConnectionLineWindow : public EditorWindow {
 protected:
  void KeepConnectionLine() {
    PickPattern();
    Click(0, 0);
    Click(200, 200, Qt::RightButton);  // ends the placing tool
    Drag(5, 0, 30, 30);
  }
};

// The dots a repaint writes, one flag per pixel of the picture, row by row: the spacing widened
// to about 7 pixels when closer than 10, the first column and row on the grid line nearest the
// left and top edges, each row's columns advancing by the rounded difference to the accumulated
// real position.
std::vector<char> ExpectedDots(double step, double scale, double ox, double oy, int width,
                               int height) {
  double d = step * scale;
  if (d < 10) d = Even(7 / d) * d;
  auto snap = [step](double v) { return step * Even(v / step); };
  double x0 = (snap(ox - width / 2.0 / scale) - ox) * scale + width / 2.0;
  double y0 = (snap(oy - height / 2.0 / scale) - oy) * scale + height / 2.0;
  if (x0 < 0) x0 += d;
  if (y0 < 0) y0 += d;
  std::vector<char> dots(static_cast<std::size_t>(width) * height, 0);
  for (double y = y0; Even(y) < height; y += d) {
    const int row = static_cast<int>(Even(y));
    double x = x0;
    for (int col = static_cast<int>(Even(x0)); col < width;) {
      dots[static_cast<std::size_t>(row) * width + col] = 1;
      x += d;
      col += static_cast<int>(Even(x - col));
    }
  }
  return dots;
}

TEST_F(ViewReadout, GridDotsLieOnTheGridAtEveryZoomStepAndScrollPosition) {
  Trigger("N_Grid");
  ASSERT_TRUE(P().View.BoardGrid.Enabled);
  const int width = image_->Image().width();
  const int height = image_->Image().height();
  const std::pair<int, int> scrolls[] = {{0, 0}, {-11, 5}};
  for (std::size_t g = 0; g < 8; ++g) {
    Trigger(("NG_" + std::to_string(g + 1)).c_str());
    const double step = P().Settings.GridStandards[g];
    for (const char* preset : kPresets) {
      Trigger(preset);
      for (const auto& [sx, sy] : scrolls) {
        Scroll(1, sx);
        Scroll(2, sy);
        const TView& v = P().View.MainView;
        SCOPED_TRACE(Words("step", step, preset, "scroll", sx, sy));
        ASSERT_EQ(v.OriginX, sx * 10);
        ASSERT_EQ(v.OriginY, sy * 10);
        P().View.Flags.RedrawNeeded = true;
        Tick();
        const std::vector<char> want =
            ExpectedDots(step, v.Scale, v.OriginX, v.OriginY, width, height);
        const QImage& image = image_->Image();
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        int dots = 0, wrong = 0;
        std::string first;
        for (int y = 0; y < height; ++y) {
          const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
          for (int x = 0; x < width; ++x) {
            const bool black = (row[x] & 0xFFFFFF) == 0;
            const bool dot = want[static_cast<std::size_t>(y) * width + x] != 0;
            dots += dot ? 1 : 0;
            if (black == dot) continue;
            if (wrong++ == 0) first = Words("first at", x, y, black ? "black" : "white");
          }
        }
        EXPECT_GT(dots, 0);
        EXPECT_EQ(wrong, 0) << first;
      }
    }
  }
}

// Every move writes the pointer's world position into panels 1 and 2, in the display unit to two
// decimals, Y growing upwards; the grid does not move the readout.
TEST_F(ViewReadout, CoordinatesFollowThePixelAtEveryZoomUnitAndScrollPosition) {
  const QPoint pixels[] = {{500, 300}, {37, 411}, {613, 59}, {255, 256}};
  Scroll(1, 4);
  Scroll(2, -9);
  for (const bool grid : {false, true}) {
    if (grid) Trigger("N_Grid");
    for (const char* unit : kUnits) {
      Trigger(unit);
      const double factor = P().Settings.UnitFactor;
      const std::string label = P().Settings.UnitLabel;
      for (const char* zoom : {"N251", "N501", "N751", "N1001", "N1501", "N2001", "N3001",
                               "N4001", "N30", "N30", "N31"}) {
        Trigger(zoom);
        for (const QPoint& px : pixels) {
          SCOPED_TRACE(Words(unit, zoom, "grid", grid, "pixel", px.x(), px.y()));
          QTest::mouseMove(image_, px);
          const double x = WorldX(px.x());
          const double y = WorldY(px.y());
          EXPECT_EQ(Panel("StatusPanel1"),
                    "X=" + Shown(Even(x / factor * 100) / 100) + " " + label);
          EXPECT_EQ(Panel("StatusPanel2"),
                    "Y=" + Shown(-Even(y / factor * 100) / 100) + " " + label);
        }
      }
    }
  }
}

// The meter measures between the grid points nearest the press and the pointer, in the unit.
TEST_F(ViewReadout, MeterMeasuresBetweenSnappedPointsAtEveryGridStepAndZoom) {
  Trigger("N_Grid");
  Trigger("NM_mm");
  const double factor = P().Settings.UnitFactor;
  const std::string label = P().Settings.UnitLabel;
  for (std::size_t g = 0; g < 8; ++g) {
    Trigger(("NG_" + std::to_string(g + 1)).c_str());
    const double step = P().Settings.GridStandards[g];
    auto snap = [step](double v) { return step * Even(v / step); };
    for (const char* preset : {"N501", "N1001", "N2001", "N4001"}) {
      Trigger(preset);
      SCOPED_TRACE(Words("step", step, preset));
      Button("SBSize");
      const QPoint from(311, 207), to(523, 389);
      Tick();
      QTest::mouseMove(image_, from);
      QTest::mousePress(image_, Qt::LeftButton, {}, from);
      Tick();
      QTest::mouseMove(image_, to);
      const double dx = snap(WorldX(to.x())) - snap(WorldX(from.x()));
      const double dy = snap(WorldY(to.y())) - snap(WorldY(from.y()));
      const double d = std::sqrt(dx * dx + dy * dy);
      EXPECT_EQ(Status(), "Расстояние: " + Shown(Even(d * 100 / factor) / 100) + " " + label);
      QTest::mouseRelease(image_, Qt::LeftButton, {}, to);
    }
  }
}

// The connection line kept on the pointer after a drag from a pad, while the zoom area is armed
// over it: the line stays where it was (the zoom area has the pointer), and once the zoom is
// done or the zoom area given up it follows the pointer again from its pad.
TEST_F(ConnectionLineWindow, ConnectionLineWaitsUnderTheZoomAreaAndFollowsAgainAfterIt) {
  KeepConnectionLine();
  ASSERT_TRUE(LineToThePointerFrom(5, 0));
  for (const bool zoom : {true, false}) {
    SCOPED_TRACE(zoom ? "zoomed" : "given up");
    Move(30, 30);
    Tick();
    const QPoint onLine = Px(17.5, 15);  // half way from the pad to the pointer
    ASSERT_NE(image_->Image().pixelColor(onLine), QColor(Qt::white));
    Button("SBZoomArea");
    ASSERT_TRUE(form_->Editor().ZoomAreaArmed());
    Tick();
    EXPECT_NE(image_->Image().pixelColor(onLine), QColor(Qt::white)) << "the line stays shown";
    Move(-40, 60);
    Tick();
    EXPECT_NE(image_->Image().pixelColor(onLine), QColor(Qt::white)) << "and stays where it was";
    if (zoom) {
      // The rectangle's first corner on the other pad: the press is the zoom area's, no
      // connection is made.
      auto connections = [this] {
        return std::count_if(B().BoardConnections.begin(), B().BoardConnections.end(),
                             [](const TConnection& c) { return c.alive; });
      };
      const auto before = connections();
      Drag(-5, 0, 60, 60);
      ASSERT_FALSE(form_->Editor().ZoomAreaArmed());
      EXPECT_EQ(connections(), before);
    } else {
      Button("SBZoomArea");
      ASSERT_FALSE(form_->Editor().ZoomAreaArmed());
    }
    Tick();
    EXPECT_TRUE(LineToThePointerFrom(5, 0)) << "the line follows the pointer again";
  }
}

// Pixels of `a` whose colour `b` has nowhere within `slack` columns of the place mirrored about
// the middle of the picture (column c of one is column width - c of the other), in the same row.
int UnmatchedMirrored(const QImage& a, const QImage& b, int slack, int& colouredOut) {
  const int w = a.width();
  int unmatched = 0;
  colouredOut = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = ra[x] & 0xFFFFFF;
      if (c == 0xFFFFFF) continue;
      ++colouredOut;
      bool found = false;
      for (int k = -slack; k <= slack && !found; ++k) {
        const int m = w - x + k;
        found = m >= 0 && m < w && (rb[m] & 0xFFFFFF) == c;
      }
      unmatched += found ? 0 : 1;
    }
  }
  return unmatched;
}

TEST_F(RoutedBoardWindow, MirrorViewShowsTheMirrorImageOfTheBoard) {
  OpenRoutedBoard();
  form_->Action("N_Components")->trigger();  // texts keep their glyphs readable: left out
  form_->Action("N1001")->trigger();
  form_->findChild<QScrollBar*>("ScrollBar1")->setValue(0);
  form_->findChild<QScrollBar*>("ScrollBar2")->setValue(0);
  // Figures of every kind above the board, drawn with their tools.
  Button("SBArc");
  Drag(-300, -200, -200, -210);
  Click(-240, -150);
  for (const auto& [tool, x1, y1, x2, y2] :
       {std::tuple{"SBEllipse", -150, -250, -60, -180}, {"SBFillEllipse", 0, -250, 50, -150},
        {"SBFillRect", 100, -250, 200, -200}, {"SBRect", 90, -140, 170, -100},
        {"SBLine", -300, -100, -100, -70}}) {
    Button(tool);
    Drag(x1, y1, x2, y2);
  }
  Button("SBPolygon");
  for (const auto& [x, y] : {std::pair{250, -250}, {350, -240}, {300, -150}, {251, -249}})
    Click(x, y);
  ASSERT_EQ(B().BoardShapes.size(), 7u);
  Click(0, -300, Qt::RightButton);
  // The mirror of the view centred on X is the mirrored view centred on -X.
  auto picture = [&](bool mirror, int scroll) {
    if (P().View.MainView.Mirrored() != mirror) form_->Action("N_Invert")->trigger();
    form_->findChild<QScrollBar*>("ScrollBar1")->setValue(scroll);
    P().View.Flags.RedrawNeeded = true;
    Tick();
    return image_->Image().copy();
  };
  for (const int scroll : {0, 25, -40}) {
    SCOPED_TRACE(scroll);
    const QImage plain = picture(false, -scroll);
    const QImage mirrored = picture(true, scroll);
    ASSERT_TRUE(P().View.MainView.Mirrored());
    // Canvas edges (right and bottom left out) and the rasterising of curves put a pixel here
    // and there one column further: a part drawn unmirrored leaves thousands unmatched.
    for (const bool fromMirrored : {true, false}) {
      int coloured = 0;
      const int unmatched = fromMirrored ? UnmatchedMirrored(mirrored, plain, 2, coloured)
                                         : UnmatchedMirrored(plain, mirrored, 2, coloured);
      EXPECT_GT(coloured, 50000);
      EXPECT_LT(unmatched, coloured / 500) << (fromMirrored ? "mirrored" : "plain");
    }
  }
}

// A mark the pointer left on an object (a pad and its net's pins, a component, a trace's corner or
// segment with its net) goes with the next tick after the pointer moves to an empty place: the
// picture is then the one a fresh repaint gives.
TEST_F(RoutedBoardWindow, HoverMarksGoWhenThePointerLeavesTheirObject) {
  OpenRoutedBoard();
  // Away from every component's box.
  auto clear = [this](double x, double y) {
    for (const TComponent& c : B().BoardComponents) {
      const double hx = ComponentExtentX(c) / 2 + 2, hy = ComponentExtentY(c) / 2 + 2;
      if (c.alive && std::abs(x - c.x) <= hx && std::abs(y - c.y) <= hy) return false;
    }
    return true;
  };
  // A trace's inner corner, with a long segment after it on the same layer (made the current
  // one), both clear of the components.
  const TNLine* chain = nullptr;
  std::size_t k = 0;
  for (const TNet& n : B().BoardNets)
    for (const TNLine& c : n.chains)
      for (std::size_t i = 1; n.alive && chain == nullptr && c.startOwner >= 0 && i + 1 < c.points.size(); ++i) {
        const TTracePoint& p = c.points[i];
        const TTracePoint& q = c.points[i + 1];
        if (p.layer == q.layer && p.layer >= 0 && std::hypot(q.x - p.x, q.y - p.y) > 3 &&
            clear(p.x, p.y) && clear((p.x + q.x) / 2, (p.y + q.y) / 2)) {
          chain = &c;
          k = i;
        }
      }
  ASSERT_NE(chain, nullptr);
  const TTracePoint& a = chain->points[k];
  const TTracePoint& b = chain->points[k + 1];
  auto* layerBox = form_->findChild<QComboBox*>("ComboBox1");
  auto layer = [&](int l) {
    layerBox->setCurrentIndex(l);
    emit layerBox->activated(l);
    ASSERT_EQ(P().Layers.CurrentLayer, l);
  };
  // The nearest component, on the side its layer makes the near one.
  const TComponent* nearest = nullptr;
  for (const TComponent& c : B().BoardComponents)
    if (c.alive && (nearest == nullptr || std::hypot(c.x - a.x, c.y - a.y) <
                                              std::hypot(nearest->x - a.x, nearest->y - a.y)))
      nearest = &c;
  ASSERT_NE(nearest, nullptr);
  TComponent& part = B().BoardComponents[static_cast<std::size_t>(nearest - B().BoardComponents.data())];
  const int partLayer = part.bottomSide ? static_cast<int>(B().BoardLayers.size()) - 1 : 0;
  form_->Action("N2001")->trigger();
  form_->findChild<QScrollBar*>("ScrollBar1")->setValue(static_cast<int>((a.x + part.x) / 20));
  form_->findChild<QScrollBar*>("ScrollBar2")->setValue(static_cast<int>((a.y + part.y) / 20));
  int pad = 1;
  while (!common::IsLivePad(part.pads, static_cast<std::size_t>(pad))) ++pad;
  struct Target {
    const char* name;
    int layer;  // the current layer
    double x, y;
    QColor mark;  // the colour the mark shows in
  };
  const QColor red(255, 0, 0), net(0, 200, 255), part_(0, 255, 200);
  const Target targets[] = {
      {"pad", partLayer, PadX(part, pad), PadY(part, pad), red},
      // Between the first two pads, inside the component's box.
      {"body", partLayer, (PadX(part, 1) + PadX(part, 2)) / 2, PadY(part, 1) + 0.6, part_},
      {"corner", b.layer, a.x, a.y, red},
      {"segment", b.layer, (a.x + b.x) / 2, (a.y + b.y) / 2, net},
  };
  auto shows = [this](const QColor& colour) {
    const QImage& image = image_->Image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  };
  // A place with nothing under the pointer.
  auto empty = [&] {
    const TView& v = P().View.MainView;
    for (int py = 20; py < v.Height - 20; py += 7)
      for (int px = 20; px < v.Width - 20; px += 7) {
        const QPoint p(px, py);
        QTest::mouseMove(image_, p);
        const THoverState& h = form_->Editor().State().Hover;
        if (h.HoverComponent < 0 && h.HoverNet < 0 && h.HoverShape < 0 && h.HoverPlane < 0)
          return p;
      }
    return QPoint(-1, -1);
  };
  const QPoint away = empty();
  ASSERT_GE(away.x(), 0);
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    layer(t.layer);
    QTest::mouseMove(image_, away);
    P().View.Flags.RedrawNeeded = true;
    Tick();
    const QImage fresh = image_->Image().copy();
    Move(t.x, t.y);
    Tick();
    const THoverState& h = form_->Editor().State().Hover;
    ASSERT_TRUE(t.mark == net || t.mark == red ? h.HoverNet >= 0 || h.HoverPad >= 0
                                               : h.HoverComponent >= 0)
        << "the pointer is over it";
    EXPECT_NE(image_->Image(), fresh) << "and it is marked";
    EXPECT_TRUE(shows(t.mark)) << "in its colour";
    Tick();
    QTest::mouseMove(image_, away);
    for (int i = 0; i < 12; ++i) Tick();
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x) differ += image_->Image().pixel(x, y) != fresh.pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// Zooming in with the pointer over the drawing area moves the centre towards the world point
// under the pointer: centre + (point - centre) x (new scale / old scale - 1), rounded. The point is
// the one under the pointer now, also after an earlier zoom with no move between; the "+" key and
// the menu item zoom alike.
TEST_F(ViewReadout, ZoomInMovesTowardsThePointUnderThePointerNow) {
  for (const bool key : {true, false}) {
    SCOPED_TRACE(key ? "the + key" : "the menu item");
    Trigger("N1001");
    Scroll(1, 2);
    Scroll(2, -3);
    const QPoint at(700, 150);
    image_->setFocus();
    QTest::mouseMove(image_, at);
    ASSERT_TRUE(image_->underMouse());
    for (int i = 0; i < 3; ++i) {
      const TView& v = P().View.MainView;
      const double before = v.Scale;
      const double cx = v.OriginX, cy = v.OriginY;
      const double px = WorldX(at.x()), py = WorldY(at.y());
      if (key)
        QTest::keyClick(image_, Qt::Key_Plus);
      else
        Trigger("N30");
      ASSERT_DOUBLE_EQ(v.Scale, before * 1.25);
      EXPECT_EQ(v.OriginX, Even(cx + (px - cx) * (1.25 - 1))) << "zoom " << i;
      EXPECT_EQ(v.OriginY, Even(cy + (py - cy) * (1.25 - 1))) << "zoom " << i;
    }
  }
}

// The right button held over an empty place drags the view after ten moves that only count: the
// centre moves by the whole world units the hand went, and stops at the scroll bar's end x 10.
TEST_F(ViewReadout, RightButtonPanStopsAtTheScrollRange) {
  for (const char* zoom : {"N251", "N1001", "N4001"}) {
    SCOPED_TRACE(zoom);
    Trigger(zoom);
    Scroll(1, 0);
    Scroll(2, 0);
    const TView& v = P().View.MainView;
    const double s = v.Scale;
    QPoint at(800, 300);
    QTest::mouseMove(image_, at);
    QTest::mousePress(image_, Qt::RightButton, {}, at);
    double startX = at.x(), startY = at.y(), cx = 0, cy = 0;
    int count = 0;
    for (int i = 1; i <= 45; ++i) {
      at = QPoint(800 - 17 * i, 300 + 5 * i);
      QTest::mouseMove(image_, at);
      const double dx = Even((startX - at.x()) / s), dy = Even((startY - at.y()) / s);
      if (count > 10) {
        cx = std::clamp(cx + dx, -1000.0, 1000.0);
        cy = std::clamp(cy + dy, -1000.0, 1000.0);
      } else {
        ++count;
      }
      if (dx != 0) startX = at.x();
      if (dy != 0) startY = at.y();
      ASSERT_EQ(v.OriginX, cx) << "move " << i;
      ASSERT_EQ(v.OriginY, cy) << "move " << i;
    }
    EXPECT_EQ(form_->findChild<QScrollBar*>("ScrollBar1")->value(), Even(cx / 10));
    EXPECT_EQ(form_->findChild<QScrollBar*>("ScrollBar2")->value(), Even(cy / 10));
    QTest::mouseRelease(image_, Qt::RightButton, {}, at);
  }
}

// While a connection line is drawn from a pad, the pointer within 10 pixels of an edge scrolls
// the view one scroll position (10 units) per scroll tick, the vertical edge winning in a corner;
// a bar at an end of its range gets the range grown by one there, so the view goes on past it.
TEST_F(ConnectionLineWindow, EdgeScrollsOnePositionPerTickAndGrowsTheRangeAtItsEnd) {
  KeepConnectionLine();
  ASSERT_TRUE(LineToThePointerFrom(5, 0));
  auto* bar1 = form_->findChild<QScrollBar*>("ScrollBar1");
  auto* bar2 = form_->findChild<QScrollBar*>("ScrollBar2");
  const int w = image_->width(), h = image_->height();
  struct Case {
    QPoint at;
    int direction;  // 0 left, 1 right, 2 up, 3 down
  };
  const Case cases[] = {{{5, h / 2}, 0},      {{w - 5, h / 2}, 1}, {{w / 2, 5}, 2},
                        {{w / 2, h - 5}, 3},  {{5, 5}, 2},         {{w - 5, h - 5}, 3},
                        {{w - 5, 5}, 2},      {{5, h - 5}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
    QScrollBar* bar = c.direction < 2 ? bar1 : bar2;
    const int step = c.direction % 2 == 0 ? -1 : 1;
    // The bar at the end the view scrolls towards.
    bar->setValue(step < 0 ? bar->minimum() : bar->maximum());
    QTest::mouseMove(image_, c.at);
    ASSERT_EQ(form_->Editor().State().ScrollDirection, c.direction);
    for (int tick = 0; tick < 3; ++tick) {
      // The bar steps within its range; a position at an end widens the range by one there.
      int lo = bar->minimum(), hi = bar->maximum();
      const int position = std::clamp(bar->value() + step, lo, hi);
      if (position == lo) --lo;
      if (position == hi) ++hi;
      form_->ScrollTimerTimer();
      EXPECT_EQ(bar->value(), position);
      EXPECT_EQ(bar->minimum(), lo);
      EXPECT_EQ(bar->maximum(), hi);
      const TView& v = P().View.MainView;
      EXPECT_EQ(c.direction < 2 ? v.OriginX : v.OriginY, position * 10);
    }
  }
}

// "Предыдущий масштаб и позиция" takes back the last five zoom steps, newest first, with their
// centres, and is disabled once the five are used up.
TEST_F(ViewReadout, ZoomUndoGivesBackTheLastFiveStatesThenDisables) {
  auto* undo = form_->findChild<QToolButton*>("SBZoomUndo");
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  QTest::mouseMove(image_, QPoint(650, 200));
  std::vector<std::tuple<double, double, double>> states;
  for (const char* zoom : {"N30", "N30", "N1501", "N31", "N30", "N30"}) {
    const TView& v = P().View.MainView;
    states.emplace_back(v.Scale, v.OriginX, v.OriginY);
    Trigger(zoom);
    EXPECT_TRUE(undo->isEnabled());
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    const TView& v = P().View.MainView;
    const auto& [scale, cx, cy] = states[states.size() - 1 - static_cast<std::size_t>(i)];
    EXPECT_EQ(v.Scale, scale);
    EXPECT_EQ(v.OriginX, cx);
    EXPECT_EQ(v.OriginY, cy);
    EXPECT_EQ(form_->findChild<QScrollBar*>("ScrollBar1")->value(), Even(cx / 10));
  }
  EXPECT_FALSE(undo->isEnabled());
}

// The layer display modes on a routed board, from either side: the current layer's copper in its
// colour always; the other layer's copper in its own colour with all layers shown, faded in the
// contrast mode, and not at all with the current layer alone.
TEST_F(RoutedBoardWindow, LayerDisplayModesShowTheOtherLayersCopperAsTheModeSays) {
  OpenRoutedBoard();
  const TTracePoint& a = [&]() -> const TTracePoint& {
    for (const TNet& n : B().BoardNets)
      for (const TNLine& c : n.chains)
        if (n.alive && c.points.size() >= 2) return c.points[1];
    return B().BoardNets.front().chains.front().points.front();
  }();
  form_->Action("N1001")->trigger();
  form_->findChild<QScrollBar*>("ScrollBar1")->setValue(static_cast<int>(a.x / 10));
  form_->findChild<QScrollBar*>("ScrollBar2")->setValue(static_cast<int>(a.y / 10));
  ASSERT_EQ(B().BoardLayers.size(), 2u);
  auto* layerBox = form_->findChild<QComboBox*>("ComboBox1");
  for (int current = 0; current < 2; ++current) {
    layerBox->setCurrentIndex(current);
    emit layerBox->activated(current);
    ASSERT_EQ(P().Layers.CurrentLayer, current);
    const common::TColor own = B().BoardLayers[static_cast<std::size_t>(current)].color;
    const common::TColor other = B().BoardLayers[static_cast<std::size_t>(1 - current)].color;
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE("layer " + std::to_string(current) + " mode " + std::to_string(mode));
      form_->Action(kLayerShowItems[static_cast<std::size_t>(mode)])->trigger();
      P().View.Flags.RedrawNeeded = true;
      Tick();
      const QImage& image = image_->Image();
      auto count = [&image](common::TColor c) {
        const QRgb want = qRgb(common::RedOf(c), common::GreenOf(c), common::BlueOf(c)) & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
          const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
          for (int x = 0; x < image.width(); ++x) n += (row[x] & 0xFFFFFF) == want;
        }
        return n;
      };
      EXPECT_GT(count(own), 100);
      EXPECT_EQ(count(FadedColor(own)), 0);
      EXPECT_EQ(count(other) > 100, mode == 1);
      EXPECT_EQ(count(other) == 0, mode != 1);
      EXPECT_EQ(count(FadedColor(other)) > 100, mode == 2);
      EXPECT_EQ(count(FadedColor(other)) == 0, mode != 2);
    }
  }
}

// Whatever size the window takes, the view maps onto the drawing area's picture: the grid's dots
// lie where the view puts grid points, and the pointer reads the world point of its pixel.
TEST_F(ViewReadout, ResizedWindowKeepsPictureAndPointerOnTheView) {
  Trigger("N_Grid");
  Trigger("NG_4");
  const double step = P().Settings.GridStandards[3];
  for (const QSize size : {QSize(937, 611), QSize(700, 905), QSize(1201, 640)}) {
    form_->resize(size);
    QCoreApplication::processEvents();
    const TView& v = P().View.MainView;
    SCOPED_TRACE(Words(v.Width, v.Height));
    ASSERT_EQ(v.Width, image_->width());
    ASSERT_EQ(v.Height, image_->height());
    ASSERT_EQ(image_->Image().size(), image_->size());
    P().View.Flags.RedrawNeeded = true;
    Tick();
    const std::vector<char> want =
        ExpectedDots(step, v.Scale, v.OriginX, v.OriginY, v.Width, v.Height);
    const QImage& image = image_->Image();
    int wrong = 0;
    for (int y = 0; y < v.Height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < v.Width; ++x)
        wrong += ((row[x] & 0xFFFFFF) == 0) != (want[static_cast<std::size_t>(y) * v.Width + x] != 0);
    }
    EXPECT_EQ(wrong, 0);
    const QPoint at(v.Width - 3, v.Height - 4);
    QTest::mouseMove(image_, at);
    EXPECT_EQ(Panel("StatusPanel1"), "X=" + Shown(Even(WorldX(at.x()) / P().Settings.UnitFactor * 100) / 100) +
                                         " " + P().Settings.UnitLabel);
  }
}

// After every zoom the scale box shows round(scale x 100) % and the preset of that percentage is
// the one checked, whichever way the zoom came.
TEST_F(ViewReadout, ScaleBoxAndPresetsFollowEveryZoom) {
  auto* box = form_->findChild<QComboBox*>("CBScale");
  ASSERT_NE(box, nullptr);
  QTest::mouseMove(image_, QPoint(400, 300));
  const char* steps[] = {"N30", "N31", "N30", "N30", "N4001", "N31", "N251", "N30", "N31", "N751"};
  auto check = [&](const std::string& how) {
    SCOPED_TRACE(how);
    const int pct = static_cast<int>(Even(P().View.MainView.Scale * 100));
    const std::string shown = box->currentIndex() >= 0 ? box->currentText().toStdString()
                                                       : box->placeholderText().toStdString();
    EXPECT_EQ(shown, std::to_string(pct) + "%");
    for (std::size_t i = 0; i < kScaleTexts.size(); ++i)
      EXPECT_EQ(form_->Action(kScaleNames[i])->isChecked(),
                std::string(kScaleTexts[i]) == std::to_string(pct) + "%")
          << kScaleNames[i];
  };
  for (const char* step : steps) {
    Trigger(step);
    check(step);
  }
  auto* undo = form_->findChild<QToolButton*>("SBZoomUndo");
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(undo, Qt::LeftButton);
    check("undo " + std::to_string(i));
  }
  box->setCurrentIndex(5);
  emit box->activated(5);
  check("the box's 200%");
}

}  // namespace
}  // namespace layout
