// Wires and buses drawn on the schematic window with Qt's test mouse: pin to pin, branches,
// merging nets, wires into buses through the add-to-bus window, bus legs and the three ways a
// bus ends. After each session every wire end names something live, and each commit is one
// undo step.
#include <gtest/gtest.h>

#include <QAction>
#include <QWheelEvent>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/wires.h"
#include "rozararez/shell/add_to_bus.h"
#include "rozararez/view/hittest.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/run_command.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;
using fixtures::AddBusWithPort;
using fixtures::AddNet;

const auto* const kWiringWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// What one end of a wire names, checked against the document: a pin whose end the point is on,
// a segment of another wire of the owner, a segment of a bus wire, a port; a bus wire may also
// end free.
std::string DeadEnd(const Schematic& doc, const TNLine& w, bool bus, bool atEnd) {
  const std::int32_t kind = atEnd ? w.endKind : w.startKind;
  const std::int32_t ref = atEnd ? w.endRef : w.startRef;
  const std::int32_t sub = atEnd ? w.endSub : w.startSub;
  const TWirePoint& p = atEnd ? w.points.back() : w.points.front();
  auto segmentOf = [&](const std::vector<TNLine>& wires) {
    return ref >= 0 && ref < static_cast<int>(wires.size()) && sub >= 1 &&
           sub < static_cast<int>(wires[ref].points.size());
  };
  if (bus) {
    if (kind == 0 || kind == ekFree) return {};  // a free end
    if (kind == ekBusWire && segmentOf(doc.SchBuses[w.owner].wires)) return {};
    if (kind == ekPort && ref >= 0 && ref < static_cast<int>(doc.SchPorts.size()) &&
        doc.SchPorts[ref].used && doc.SchPorts[ref].x == p.x && doc.SchPorts[ref].y == p.y)
      return {};
    return "bus end of kind " + std::to_string(kind);
  }
  if (kind == ekPin && ref >= 0 && ref < static_cast<int>(doc.SchElements.size()) &&
      doc.SchElements[ref].used && sub >= 0 &&
      sub < static_cast<int>(doc.SchElements[ref].pins.size()) &&
      ElementPinX(doc, ref, sub) == p.x && ElementPinY(doc, ref, sub) == p.y)
    return {};
  if (kind == ekNetWire && segmentOf(doc.SchNets[w.owner].wires)) return {};
  const std::int32_t b = atEnd ? w.endBus : w.startBus;
  if (kind == ekBusEntry && b >= 0 && b < static_cast<int>(doc.SchBuses.size()) &&
      doc.SchBuses[b].used && segmentOf(doc.SchBuses[b].wires))
    return {};
  return "net end of kind " + std::to_string(kind);
}

void ExpectLiveEnds(const Schematic& doc) {
  for (const TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (const TNLine& w : n.wires) {
      if (w.sheet < 0 || w.points.empty()) continue;
      EXPECT_EQ(DeadEnd(doc, w, false, false), "") << n.name << " wire " << w.index << " start";
      EXPECT_EQ(DeadEnd(doc, w, false, true), "") << n.name << " wire " << w.index << " end";
    }
  }
  for (const TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    for (const TNLine& w : b.wires) {
      if (w.points.empty()) continue;
      EXPECT_EQ(DeadEnd(doc, w, true, false), "") << b.name << " wire " << w.index << " start";
      EXPECT_EQ(DeadEnd(doc, w, true, true), "") << b.name << " wire " << w.index << " end";
    }
  }
}

int UsedNetCount(const Schematic& doc) {
  int n = 0;
  for (const TNet& net : doc.SchNets) n += net.used ? 1 : 0;
  return n;
}

class WiringWindow : public PointerWindow {
 protected:
  QMenu* menu_ = nullptr;
  void TearDown() override { ExpectLiveEnds(M()); }

  // The add-to-bus window, once it is shown, gets `act`.
  void OnAddToBus(std::function<void(TForm4&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      auto* w = dynamic_cast<TForm4*>(QApplication::activeModalWidget());
      if (w == nullptr) return;
      timer->stop();
      timer->deleteLater();
      act(*w);
    });
    timer->start();
  }
  // A net named `name` whose wire runs from a pin into the bus at height y, a member of it.
  int EnteringNet(int bus, double y, const char* name) {
    const int e = Element(10, y, "R9");
    const int net = AddNet(M(), {{e, 1}}, name);
    TNLine w = CreateWire(0);
    w.owner = net;
    w.startKind = ekPin;
    w.startRef = e;
    w.startSub = 1;
    w.endKind = ekBusEntry;
    w.endRef = 0;
    w.endSub = 1;
    w.endBus = bus;
    w.points = {{30, y, 0}, {60, y, 0}};
    M().SchNets[net].wires.push_back(w);
    AddBusMember(M(), bus, net);
    return net;
  }
  // One wheel notch towards the user over a world point; the view zooms or scrolls.
  void Wheel(double x, double y, Qt::KeyboardModifiers m) {
    const view::TSchematicView& v = form_->Views().MainView;
    const double scale = v.Scale, ox = v.OriginX, oy = v.OriginY;
    const QPointF at = Px(x, y);
    QWheelEvent e(at, image_->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, m,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(image_, &e);
    EXPECT_TRUE(v.Scale != scale || v.OriginX != ox || v.OriginY != oy);
  }
  // Something that happens to the view while a gesture is under way.
  struct Case {
    const char* name;
    std::function<void()> during;
  };
  // The view zoomed or scrolled every way the window offers.
  std::vector<Case> ViewChanges() {
    return {
        {"zoom item", [this] { form_->MenuItem("NS_ZoomIn")->trigger(); }},
        {"zoom key", [this] { QTest::keyClick(KeyTarget(), Qt::Key_Plus); }},
        {"zoom out item", [this] { form_->MenuItem("NS_ZoomOut")->trigger(); }},
        {"wheel with Ctrl", [this] { Wheel(60, 20, Qt::ControlModifier); }},
        {"wheel (scroll)", [this] { Wheel(60, 20, Qt::NoModifier); }},
    };
  }
  // What the drawing area shows once the drawing timer has run.
  QImage Picture() {
    Tick();
    return image_->Image().copy();
  }
  int Bus(double x0, double y0, double px, double py, const char* name) {
    const int b = AddBusWithPort(M(), x0, y0, px, py, name).bus;
    form_->RequestRedraw();
    return b;
  }
  // The selection deleted by its menu item while a line is being drawn, which goes on.
  void DeleteWhileDrawing() {
    ASSERT_TRUE(Drawing(E()));
    form_->UpdateMenuState();  // the menu follows the selection
    form_->MenuItem("N_Delete")->trigger();
    ASSERT_TRUE(Drawing(E()));
  }
};

TEST_F(WiringWindow, PinToPinMakesANetOfTwoPinsInOneStep) {
  const int a = Element(0, 0, "R1");
  const int b = Element(100, 0, "R2");
  Wire(20, 0, 80, 0);
  EXPECT_EQ(E().Tool(), ctWire);
  EXPECT_FALSE(Drawing(E()));
  ASSERT_EQ(UsedNetCount(M()), 1);
  const TNet& net = M().SchNets[0];
  ASSERT_EQ(net.wires.size(), 1u);
  EXPECT_EQ(net.wires[0].startKind, ekPin);
  EXPECT_EQ(net.wires[0].endKind, ekPin);
  EXPECT_EQ(net.wires[0].endRef, b);
  EXPECT_EQ(M().SchElements[a].pins[1].net, 0);
  EXPECT_EQ(M().SchElements[b].pins[0].net, 0);
  EXPECT_TRUE(M().SchElements[b].pins[0].connected);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(WiringWindow, ReleasesOnTheStartPinOrInFreeSpaceCommitNothing) {
  Element(0, 0, "R1");
  Press(20, 0);
  Release(20, 0);
  EXPECT_TRUE(Drawing(E()));
  Move(40, 30);
  Release(40, 30);
  EXPECT_TRUE(Drawing(E()));
  EXPECT_EQ(UsedNetCount(M()), 0);
  EXPECT_EQ(NewUndoSteps(), 0);
  Click(40, 30, Qt::RightButton);  // dropped
  EXPECT_FALSE(Drawing(E()));
  EXPECT_TRUE(EnteredPoints(E()).empty());
  EXPECT_EQ(NewUndoSteps(), 0);
}

// A press in free space keeps the route so far; the next route leaves from its end. A second
// click on the corner (Wire starts with one) loses nothing of it.
TEST_F(WiringWindow, AFixedCornerStaysInTheCommittedWire) {
  Element(0, 0, "R1");
  const int b = Element(100, 90, "R2");
  Press(20, 0);
  Release(20, 0);
  Move(40, 20);
  Move(51, 39);
  Press(51, 39);
  Release(51, 39);
  EXPECT_TRUE(Drawing(E()));
  ASSERT_EQ(E().Stack().TopGesture(), edit::TGestureKind::Entry);
  EXPECT_TRUE(EnteredPoints(E()).empty());
  EXPECT_EQ(NewUndoSteps(), 0) << "a corner is no step";
  Move(60, 60);  // the next route leaves from the corner
  const std::vector<TWirePoint> next = EnteredPoints(E());
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front().x, 51);
  EXPECT_EQ(next.front().y, 39);
  Move(51, 39);
  Wire(51, 39, 80, 90);
  ASSERT_EQ(UsedNetCount(M()), 1);
  const TNLine& w = M().SchNets[0].wires[0];
  EXPECT_EQ(w.endRef, b);
  bool through = false;  // the corner may have become the middle of a straight run
  for (std::size_t k = 1; k < w.points.size(); ++k) {
    const TWirePoint &p = w.points[k - 1], &q = w.points[k];
    through = through || (std::min(p.x, q.x) <= 51 && 51 <= std::max(p.x, q.x) &&
                          std::min(p.y, q.y) <= 39 && 39 <= std::max(p.y, q.y));
  }
  EXPECT_TRUE(through);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// Pixels that differ, leaving out the navy ink of part labels: a repaint while a wire is drawn
// leaves the labels out until the wire ends.
int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const auto labelInk = [](QRgb p) { return qBlue(p) > qRed(p) + 16; };
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      n += p != q && !labelInk(p) && !labelInk(q) ? 1 : 0;
    }
  return n;
}

// The picture while a wire is drawn is the sheet as it is plus the wire: whatever happened
// during the gesture (a zoom, a refused end), it equals the picture of the same wire drawn
// afresh to the same point.
TEST_F(WiringWindow, ThePictureDuringAWireIsTheSheetPlusTheWire) {
  std::vector<Case> cases = ViewChanges();
  cases.push_back({"click on a wired pin", [this] {
                     Move(80, 0);
                     Click(80, 0);
                   }});
  Element(0, 0, "R1");
  Element(100, 0, "R2");
  Element(0, 60, "R3");
  Wire(20, 0, 80, 0);  // R2's left pin is wired: it ends no other wire
  NewUndoSteps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(20, 60);
    Release(20, 60);
    Move(40, 40);
    Move(60, 20);
    c.during();
    Move(70, 30);
    Move(65, 80);
    ASSERT_TRUE(Drawing(E()));
    const QImage seen = Picture();
    Click(65, 80, Qt::RightButton);  // dropped
    ASSERT_FALSE(Drawing(E()));
    Press(20, 60);
    Release(20, 60);
    Move(40, 40);
    Move(65, 80);
    const QImage fresh = Picture();
    EXPECT_EQ(DifferingPixels(seen, fresh), 0);
    Click(65, 80, Qt::RightButton);
    form_->MenuItem("NS_100")->trigger();
    Tick();
    EXPECT_EQ(NewUndoSteps(), 0);
  }
}

// A text being typed goes on while another tool is chosen, and what goes on is shown: the picture
// after another tool's button and more keys is the one of the whole text typed without the
// button, and the text ends as it was typed.
TEST_F(WiringWindow, ATextTypedOnAfterAnotherToolsButtonStaysOnThePicture) {
  Element(0, 0, "R1");
  Settle();
  // The caret's blink set to its hidden phase, so that both pictures have the same.
  const auto typedPicture = [this] {
    program_->Flags.TextCaretVisible = true;
    form_->TextTimerTimer();
    return image_->Image().copy();
  };
  for (const char* other : {"SBLine", "SBWire", "SBEditMode", "SBPageConnect", "SBRect"}) {
    SCOPED_TRACE(other);
    Button("SBText");
    Click(40, 40);
    QTest::keyClicks(KeyTarget(), "ABC");
    Button(other);
    Tick();
    QTest::keyClicks(KeyTarget(), "DE");
    Tick();
    const QImage seen = typedPicture();
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    ASSERT_EQ(Live(M().SchShapes), 1);
    for (const TPShape& t : M().SchShapes)
      if (t.used) EXPECT_EQ(t.text, "ABCDE");
    EXPECT_EQ(NewUndoSteps(), 1);
    form_->MenuItem("N_Undo")->trigger();
    Tick();

    Button("SBText");
    Click(40, 40);
    QTest::keyClicks(KeyTarget(), "ABCDE");
    Tick();
    const QImage fresh = typedPicture();
    EXPECT_EQ(DifferingPixels(seen, fresh), 0);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    form_->MenuItem("N_Undo")->trigger();
    Tick();
    ASSERT_EQ(Live(M().SchShapes), 0);
    NewUndoSteps();
  }
}

// The same for a shape being drawn with the button held: its outline from the press to the
// pointer is all the picture adds to the sheet, whatever the view did meanwhile. The grid puts
// the corners on the same points at either scale.
TEST_F(WiringWindow, ThePictureDuringAShapeIsTheSheetPlusItsOutline) {
  form_->Views().SchGrid.Enabled = true;
  form_->Views().SchGrid.Step = 10;
  const std::vector<Case> cases = ViewChanges();
  Element(0, 0, "R1");
  Element(100, 0, "R2");
  NewUndoSteps();
  for (const char* tool : {"SBRect", "SBEllipse", "SBLine"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tool) + ": " + c.name);
      Button(tool);
      Press(20, 60);
      Move(40, 40);
      Move(60, 20);
      c.during();
      Move(70, 30);
      Move(70, 80);
      const QImage seen = Picture();
      Click(70, 80, Qt::RightButton);  // dropped
      Button(tool);
      Press(20, 60);
      Move(40, 40);
      Move(70, 80);
      const QImage fresh = Picture();
      EXPECT_EQ(DifferingPixels(seen, fresh), 0);
      Click(70, 80, Qt::RightButton);
      EXPECT_EQ(Live(M().SchShapes), 0);
      form_->MenuItem("NS_100")->trigger();
      Tick();
      EXPECT_EQ(NewUndoSteps(), 0);
    }
  }
}

// The same for a bus being drawn: its legs so far and its rubber line stay as they were.
TEST_F(WiringWindow, ThePictureDuringABusIsTheSheetPlusTheBus) {
  Button("SBBus");
  const auto legs = [this] {
    Click(-100, 80);
    Click(-60, 80);
    Move(-50, 95);
  };
  legs();
  form_->MenuItem("NS_ZoomIn")->trigger();
  Move(-40, 100);
  Move(-20, 120);
  ASSERT_TRUE(Drawing(E()));
  const QImage seen = Picture();
  Button("SBBus");  // the tool chosen again drops the bus
  ASSERT_FALSE(Drawing(E()));
  legs();
  Move(-20, 120);
  const QImage fresh = Picture();
  EXPECT_EQ(DifferingPixels(seen, fresh), 0);
  EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(WiringWindow, ABranchFromANetTakesTheNewPin) {
  const int a = Element(0, 0, "R1");
  const int b = Element(100, 0, "R2");
  const int c = Element(160, 60, "R3");
  AddNet(M(), {{a, 1}, {b, 0}});
  Button("SBWire");
  Wire(50, 0, 140, 60);
  const TNet& net = M().SchNets[0];
  ASSERT_EQ(net.wires.size(), 2u);
  EXPECT_EQ(net.wires[1].startKind, ekNetWire);
  EXPECT_EQ(net.wires[1].startRef, 0);
  EXPECT_EQ(net.wires[1].endKind, ekPin);
  EXPECT_EQ(net.wires[1].endRef, c);
  EXPECT_EQ(M().SchElements[c].pins[0].net, 0);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A wire drawn between two pins facing each other across another net's wire that runs on their
// line: the new wire crosses that net where it must, at right angles, and shares no stretch
// with it (lying on it, it would read as one net on the sheet).
TEST_F(WiringWindow, ADrawnWireGoesAroundAnotherNetsWireOnItsLineNotAlongIt) {
  const int a = Element(-80, 0, "R1");  // its right pin ending at (-60, 0)
  const int b = Element(80, 0, "R2");   // its left pin ending at (60, 0)
  // CLK from a pin below to a pin below, running along y = 0 from x = -30 to 30.
  const int c = fixtures::AddElement(M(), -30, 40, {fixtures::PinEndingAt(0, -20, 1)}, "R3");
  const int d = fixtures::AddElement(M(), 30, 40, {fixtures::PinEndingAt(0, -20, 1)}, "R4");
  for (const int e : {c, d}) M().SchElements[e].width = M().SchElements[e].height = 10;
  const int clk = AddNet(M(), {{c, 0}, {d, 0}}, "CLK");
  M().SchNets[clk].wires[0].points = {{-30, 20, 0}, {-30, 0, 1}, {30, 0, 0}, {30, 20, 1}};
  form_->RequestRedraw();
  Settle();
  const std::vector<TNLine> clkWires = M().SchNets[clk].wires;
  ASSERT_EQ(clkWires.size(), 1u);

  Button("SBWire");
  Wire(-60, 0, 60, 0);
  ASSERT_EQ(M().SchElements[a].pins[1].net, M().SchElements[b].pins[0].net);
  const int drawn = M().SchElements[a].pins[1].net;
  ASSERT_NE(drawn, clk);
  // The length two axis-parallel stretches share, 0 when they only cross or touch.
  const auto shared = [](const TWirePoint& p, const TWirePoint& q, const TWirePoint& u,
                         const TWirePoint& v) {
    if (p.y == q.y && u.y == v.y && p.y == u.y)
      return std::min(std::max(p.x, q.x), std::max(u.x, v.x)) -
             std::max(std::min(p.x, q.x), std::min(u.x, v.x));
    if (p.x == q.x && u.x == v.x && p.x == u.x)
      return std::min(std::max(p.y, q.y), std::max(u.y, v.y)) -
             std::max(std::min(p.y, q.y), std::min(u.y, v.y));
    return 0.0;
  };
  for (const TNLine& w : M().SchNets[drawn].wires)
    for (std::size_t k = 1; k < w.points.size(); ++k)
      for (const TNLine& o : clkWires)
        for (std::size_t j = 1; j < o.points.size(); ++j)
          EXPECT_LE(shared(w.points[k - 1], w.points[k], o.points[j - 1], o.points[j]), 0.0)
              << "leg " << k << " from (" << w.points[k - 1].x << ", " << w.points[k - 1].y
              << ") to (" << w.points[k].x << ", " << w.points[k].y << ")";
  ASSERT_EQ(M().SchNets[clk].wires.size(), 1u);
  EXPECT_EQ(M().SchNets[clk].wires[0].points, clkWires[0].points);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A branch makes a T with the wire it leaves: the junction is a dot filled in the wires' colour,
// on screen and in print. A hollow one would blank the meeting of the wires and read as a
// break.
TEST_F(WiringWindow, AJunctionIsADotFilledInTheWiresColourOnScreenAndInPrint) {
  const int a = Element(-40, 0, "R1");  // its right pin ending at (-20, 0)
  const int b = Element(40, 0, "R2");   // its left pin ending at (20, 0)
  Element(20, 60, "R3");                // its left pin ending at (0, 60)
  AddNet(M(), {{a, 1}, {b, 0}});
  Button("SBWire");
  Wire(0, 0, 0, 60);
  const TNet& net = M().SchNets[0];
  ASSERT_EQ(net.wires.size(), 2u);
  ASSERT_EQ(net.wires[1].startKind, ekNetWire);
  ASSERT_EQ(net.wires[1].points.front().x, 0);
  ASSERT_EQ(net.wires[1].points.front().y, 0);

  const QImage screen = Picture();
  const QPoint junction = Px(0, 0);
  for (const QPoint d : {QPoint(0, 0), QPoint(1, 1), QPoint(-1, 1)})
    EXPECT_LT(qGray(screen.pixel(junction + d)), 64) << d.x() << "," << d.y();

  // Printed: the sheet's centre, the world's origin, is the middle of the page.
  const std::filesystem::path pdf = folder_.Path() / "junction.pdf";
  form_->PrintDialog = [&pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  };
  form_->MenuItem("N_Print")->trigger();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::filesystem::path page = folder_.Path() / "page";
  vqtest::RunCommand("pdftoppm -r 300 -gray -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                     page.string() + "' 2>&1");
  QImage printed(QString::fromStdString(page.string() + ".pgm"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_LT(qGray(printed.pixel(printed.width() / 2, printed.height() / 2)), 64);
}

TEST_F(WiringWindow, AWireFromNet5ToNet2MergesThemIntoNet2) {
  for (int i = 0; i < 2; ++i) AddNet(M(), {});
  const int p = Element(0, 0, "R1"), q = Element(100, 0, "R2");
  const int two = AddNet(M(), {{p, 1}, {q, 0}});
  for (int i = 0; i < 2; ++i) AddNet(M(), {});
  const int r = Element(0, 100, "R3"), s = Element(100, 100, "R4");
  const int five = AddNet(M(), {{r, 1}, {s, 0}});
  ASSERT_EQ(two, 2);
  ASSERT_EQ(five, 5);
  const std::size_t twoWires = M().SchNets[two].wires.size();
  Button("SBWire");
  Wire(50, 100, 50, 0);
  ASSERT_TRUE(M().SchNets[two].used);
  EXPECT_FALSE(M().SchNets[five].used);
  const TNet& net = M().SchNets[two];
  ASSERT_EQ(net.wires.size(), 3u);
  const TNLine& w = net.wires[2];
  EXPECT_EQ(w.startKind, ekNetWire);
  EXPECT_EQ(w.startRef, static_cast<std::int32_t>(twoWires)) << "shifted by net 2's wires";
  EXPECT_EQ(w.endKind, ekNetWire);
  EXPECT_EQ(w.endRef, 0);
  for (int e : {p, q, r, s}) EXPECT_EQ(M().SchElements[e].pins[e == p || e == r ? 1 : 0].net, two);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(WiringWindow, AWireOntoABusTakesTheNameChosenInTheAddToBusWindow) {
  const int bus = Bus(60, -100, 60, 100, "DATA");
  const int d0 = EnteringNet(bus, -80, "D0");
  const int a = Element(0, 0, "R1");
  const int b = Element(0, 40, "R2");
  const int c = Element(0, -40, "R3");

  // A member's name: the wire joins that net.
  OnAddToBus([](TForm4& f) {
    f.ListBox1->setCurrentRow(0);
    f.ListBox1Click();
    f.Button1->click();
  });
  Wire(20, 0, 60, 0);
  EXPECT_FALSE(Drawing(E()));
  ASSERT_EQ(M().SchNets[d0].wires.size(), 2u);
  const TNLine& w = M().SchNets[d0].wires[1];
  EXPECT_EQ(w.endKind, ekBusEntry);
  EXPECT_EQ(w.endBus, bus);
  EXPECT_EQ(M().SchElements[a].pins[1].net, d0);
  EXPECT_EQ(NewUndoSteps(), 1);

  // The preset name, which no member bears: a new net with its automatic name joins the bus.
  OnAddToBus([](TForm4& f) { f.Button1->click(); });
  Wire(20, 40, 60, 40);
  const int net = M().SchElements[b].pins[1].net;
  ASSERT_GE(net, 0);
  EXPECT_NE(net, d0);
  EXPECT_NE(M().SchNets[net].name, "Новая сеть");
  EXPECT_EQ(M().SchBuses[bus].memberNets.size(), 2u);
  EXPECT_EQ(NewUndoSteps(), 1);

  // Closed with its close box: Cancel, the wire is dropped.
  OnAddToBus([](TForm4& f) {
    f.Edit1->setText("D0");
    f.close();
  });
  Wire(20, -40, 60, -40);
  EXPECT_FALSE(Drawing(E()));
  EXPECT_EQ(M().SchElements[c].pins[1].net, -1);
  EXPECT_EQ(M().SchNets[d0].wires.size(), 2u);
  EXPECT_EQ(NewUndoSteps(), 0);
}

// A branch of net X drawn into the bus under the name of its member D0 makes X and D0 one net:
// the add-to-bus window asks first; No leaves it open, and given up the wire is dropped and the
// nets stay apart; Yes joins them as one undo step.
TEST_F(WiringWindow, ABranchIntoTheBusUnderAnotherMembersNameAsksBeforeJoining) {
  const int bus = Bus(60, -100, 60, 100, "DATA");
  const int d0 = EnteringNet(bus, -80, "D0");
  const int a = Element(-60, 40, "R1");
  const int b = Element(20, 40, "R2");
  AddNet(M(), {{a, 1}, {b, 0}}, "X");  // a wire from (-40, 40) to (0, 40)
  form_->RequestRedraw();
  NewUndoSteps();
  std::vector<std::string> asked;
  platform::MsgResult answer = platform::MsgResult::No;
  const platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    asked.push_back(r.text);
    return platform::DialogAnswer{answer, {}};
  }};
  const auto joined = [&] { return M().SchElements[a].pins[1].net == d0; };
  bool stayedOpen = false;
  const auto typeD0 = [&stayedOpen](TForm4& f) {
    f.Edit1->setText("D0");
    f.Button1->click();
    stayedOpen = f.isVisible();
    if (stayedOpen) f.Button2->click();
  };
  Button("SBWire");
  OnAddToBus(typeD0);
  Wire(-20, 40, 60, 40);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(joined());
  EXPECT_EQ(NewUndoSteps(), 0);

  answer = platform::MsgResult::Yes;
  OnAddToBus(typeD0);
  Wire(-22, 40, 60, 42);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(stayedOpen);
  EXPECT_TRUE(joined());
  EXPECT_EQ(M().SchElements[b].pins[0].net, M().SchElements[a].pins[1].net);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(WiringWindow, ABusLegIsOrthogonalAndTheBusEndsByARightPress) {
  Button("SBBus");
  Click(-100, 80);
  Click(-90, 78);  // 10 right and 2 up
  ASSERT_TRUE(Drawing(E()));
  const std::vector<TWirePoint> p = EnteredPoints(E());
  ASSERT_EQ(p.size(), 2u);
  EXPECT_DOUBLE_EQ(p[1].x, -90);
  EXPECT_DOUBLE_EQ(p[1].y, 80);
  Click(-88, 79);  // within 5 units: no point
  EXPECT_EQ(EnteredPoints(E()).size(), 2u);
  EXPECT_EQ(NewUndoSteps(), 0) << "a leg is no step";
  Click(-60, 90, Qt::RightButton);
  EXPECT_FALSE(Drawing(E()));
  EXPECT_EQ(E().Tool(), ctBus);
  ASSERT_EQ(M().SchBuses.size(), 1u);
  ASSERT_EQ(M().SchBuses[0].wires.size(), 1u);
  EXPECT_EQ(M().SchBuses[0].wires[0].points.size(), 2u);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(WiringWindow, ABusEndsOnAnotherBusAndOnAPort) {
  const int bus = Bus(60, -100, 60, 100, "DATA");
  Button("SBBus");
  Click(0, 30);
  Click(60, 30);
  EXPECT_FALSE(Drawing(E()));
  ASSERT_EQ(M().SchBuses[bus].wires.size(), 2u);
  const TNLine& w = M().SchBuses[bus].wires[1];
  EXPECT_EQ(w.endKind, ekBusWire);
  EXPECT_EQ(w.endRef, 0);
  EXPECT_DOUBLE_EQ(w.points.back().x, 60);
  EXPECT_DOUBLE_EQ(w.points.back().y, 30);
  EXPECT_EQ(NewUndoSteps(), 1);

  const int port = NewPort(M(), 0, 150, 60);
  M().SchPorts[port].name = "DATA";
  form_->RequestRedraw();
  Click(100, 60);
  Click(150, 62);
  EXPECT_FALSE(Drawing(E()));
  EXPECT_TRUE(M().SchPorts[port].busAttached);
  int onPort = 0;
  for (const TBus& b : M().SchBuses)
    for (const TNLine& bw : b.wires) onPort += b.used && bw.endKind == ekPort && bw.endRef == port;
  EXPECT_EQ(onPort, 1);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A right press on an empty place while a text is typed makes the text (one step) and goes
// back to choosing, as from any other tool.
// A right press over nothing ends a bus, polyline or polygon being drawn, even one with only its
// first point (which makes nothing and records nothing), and its tool stays chosen for the next
// one; with nothing being drawn the same press goes back to choosing.
// The pins the drawn wires join, from the drawing alone: a wire's end on a pin's end joins it,
// a wire's end on a segment of another wire joins the two. Each pin (element, pin) gets the
// smallest (element, pin) of its group; pins no wire reaches are left out.
std::map<std::pair<int, int>, std::pair<int, int>> DrawnJoins(const Schematic& doc) {
  std::vector<const TNLine*> wires;
  for (const TNet& n : doc.SchNets)
    if (n.used)
      for (const TNLine& w : n.wires)
        if (w.sheet == doc.CurSheet && !w.points.empty()) wires.push_back(&w);
  // Nodes: the wires, then the pins.
  std::vector<std::pair<int, int>> pins;
  for (std::size_t e = 0; e < doc.SchElements.size(); ++e)
    if (doc.SchElements[e].used)
      for (std::size_t k = 0; k < doc.SchElements[e].pins.size(); ++k)
        if (doc.SchElements[e].pins[k].used) pins.emplace_back(int(e), int(k));
  std::vector<int> up(wires.size() + pins.size());
  std::iota(up.begin(), up.end(), 0);
  std::function<int(int)> root = [&](int i) { return up[i] == i ? i : up[i] = root(up[i]); };
  const auto join = [&](int a, int b) { up[root(a)] = root(b); };
  const auto onSegment = [](const TWirePoint& p, const TWirePoint& a, const TWirePoint& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y) && (a.x == b.x ? p.x == a.x : p.y == a.y);
  };
  for (std::size_t i = 0; i < wires.size(); ++i) {
    for (const TWirePoint* end : {&wires[i]->points.front(), &wires[i]->points.back()}) {
      for (std::size_t j = 0; j < wires.size(); ++j) {
        const std::vector<TWirePoint>& q = wires[j]->points;
        for (std::size_t k = 1; j != i && k < q.size(); ++k)
          if (onSegment(*end, q[k - 1], q[k])) join(int(i), int(j));
      }
      for (std::size_t p = 0; p < pins.size(); ++p)
        if (ElementPinX(doc, pins[p].first, pins[p].second) == end->x &&
            ElementPinY(doc, pins[p].first, pins[p].second) == end->y)
          join(int(i), int(wires.size() + p));
    }
  }
  std::map<std::pair<int, int>, std::pair<int, int>> groups;
  std::map<int, std::pair<int, int>> first;
  for (std::size_t p = 0; p < pins.size(); ++p) {
    const int r = root(int(wires.size() + p));
    bool wired = false;
    for (std::size_t i = 0; i < wires.size(); ++i) wired = wired || root(int(i)) == r;
    if (!wired) continue;
    if (!first.count(r)) first[r] = pins[p];
    groups[pins[p]] = first[r];
  }
  return groups;
}

// The same grouping from the document's nets: each pin in a net gets the smallest pin of it.
std::map<std::pair<int, int>, std::pair<int, int>> NetJoins(const Schematic& doc) {
  std::map<std::pair<int, int>, std::pair<int, int>> groups;
  std::map<int, std::pair<int, int>> first;
  for (std::size_t e = 0; e < doc.SchElements.size(); ++e) {
    if (!doc.SchElements[e].used) continue;
    for (std::size_t k = 0; k < doc.SchElements[e].pins.size(); ++k) {
      const TECont& p = doc.SchElements[e].pins[k];
      if (!p.used || !p.connected || p.net < 0) continue;
      if (!first.count(p.net)) first[p.net] = {int(e), int(k)};
      groups[{int(e), int(k)}] = first[p.net];
    }
  }
  return groups;
}

// Wires drawn pin to pin, a branch from a net to a pin and a wire from one net to another: the
// nets the document holds are the pins the drawing joins, each step one undo step that gives
// back the file before it, and the saved file reopens with the same nets.
TEST_F(WiringWindow, TheNetsAreThePinsTheDrawnWiresJoin) {
  Element(0, 0, "R1");
  Element(100, 60, "R2");
  Element(200, -60, "R3");
  Element(100, -120, "R4");
  Settle();
  int saves = 0;
  const auto saved = [&] {
    const fs::path file = folder_.Path() / ("nets" + std::to_string(++saves) + ".sxq");
    form_->FileUi().chooseSaveFile = [file](const std::string&, const fs::path&) {
      return std::optional<fs::path>(file);
    };
    form_->MenuItem("N_SaveAs")->trigger();
    std::ifstream in(file, std::ios::binary);
    return std::pair(file, std::string(std::istreambuf_iterator<char>(in), {}));
  };
  // A point inside the longest segment of a net's first wire.
  const auto midSegment = [&](int net) {
    const std::vector<TWirePoint>& p = M().SchNets[net].wires[0].points;
    std::size_t best = 1;
    for (std::size_t k = 1; k < p.size(); ++k)
      if (PointDistance(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y) >
          PointDistance(p[best - 1].x, p[best - 1].y, p[best].x, p[best].y))
        best = k;
    return std::pair((p[best - 1].x + p[best].x) / 2, (p[best - 1].y + p[best].y) / 2);
  };
  std::vector<std::string> files = {saved().second};
  Button("SBWire");
  Wire(20, 0, 80, 60);  // R1.2 to R2.1
  files.push_back(saved().second);
  Wire(180, -60, 120, -120);  // R3.1 to R4.2
  files.push_back(saved().second);
  const auto [ax, ay] = midSegment(M().SchElements[0].pins[1].net);
  Wire(ax, ay, 80, -120);  // a branch to R4.1
  files.push_back(saved().second);
  const auto [bx, by] = midSegment(M().SchElements[2].pins[0].net);
  const auto [cx, cy] = midSegment(M().SchElements[0].pins[1].net);
  Wire(bx, by, cx, cy);  // one net onto the other
  EXPECT_EQ(UsedNetCount(M()), 1);
  EXPECT_EQ(NetJoins(M()).size(), 5u);
  EXPECT_EQ(NetJoins(M()), DrawnJoins(M()));
  const auto [file, last] = saved();
  EXPECT_EQ(NewUndoSteps(), 4);

  for (int back = 1; back <= 4; ++back) {
    form_->MenuItem("N_Undo")->trigger();
    EXPECT_TRUE(saved().second == files[files.size() - back]) << back << " steps back";
    EXPECT_EQ(NetJoins(M()), DrawnJoins(M())) << back << " steps back";
  }
  for (int again = 0; again < 4; ++again) form_->MenuItem("N_Redo")->trigger();
  EXPECT_TRUE(saved().second == last) << "redone";
  const fs::path reopened = file;
  form_->FileUi().chooseOpenFile = [reopened](const std::string&) {
    return std::optional<fs::path>(reopened);
  };
  form_->MenuItem("N_Open")->trigger();
  EXPECT_EQ(NetJoins(M()), DrawnJoins(M())) << "reopened";
  EXPECT_EQ(NetJoins(M()).size(), 5u) << "reopened";
}

TEST_F(WiringWindow, ARightPressEndsABusOrPolylineFromItsFirstPointAndItsToolStays) {
  struct Case {
    const char* button;
    TChosenTool tool;
    bool firstPointOnly;  // the press held, not released, before the right press
  };
  const Case cases[] = {{"SBBus", ctBus, false},     {"SBBus", ctBus, true},
                        {"SBPolyline", ctShape, true}, {"SBPolygon", ctShape, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.firstPointOnly ? ", held" : ", clicked"));
    Button(c.button);
    if (c.firstPointOnly) {
      Press(-100, 80);
    } else {
      Click(-100, 80);
    }
    ASSERT_TRUE(Drawing(E()));
    Move(-60, 120);
    Click(-60, 120, Qt::RightButton);
    if (c.firstPointOnly) Release(-60, 120);
    EXPECT_FALSE(Drawing(E()));
    EXPECT_TRUE(M().SchBuses.empty());
    EXPECT_EQ(Live(M().SchShapes), 0);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_EQ(E().Tool(), c.tool);
    EXPECT_TRUE(form_->findChild<QToolButton*>(c.button)->isChecked());
    Click(-60, 120, Qt::RightButton);  // nothing drawn: back to choosing
    EXPECT_EQ(E().Tool(), ctSelect);
  }
}

TEST_F(WiringWindow, ARightPressWhileTypingMakesTheTextAndGoesBackToChoosing) {
  Button("SBText");
  Click(40, 40);
  QTest::keyClicks(KeyTarget(), "ab");
  Click(120, 120, Qt::RightButton);
  ASSERT_EQ(Live(M().SchShapes), 1);
  for (const TPShape& t : M().SchShapes)
    if (t.used) EXPECT_EQ(t.text, "ab");
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(E().Tool(), ctSelect);
}

// A port is taken while a bus ends on it, and only then: after the bus is deleted, or its drawing
// undone, the port is free again (also in the saved file), and a new bus drawn to it ends on it
// rather than beside it with a free end on the port's dot.
TEST_F(WiringWindow, APortIsFreeAgainOnceItsBusIsGone) {
  struct Case {
    const char* name;
    std::function<void()> remove;
  };
  const std::vector<Case> cases = {
      {"deleted", [this] {
         Click(125, 60);  // the bus chosen
         form_->UpdateMenuState();
         form_->MenuItem("N_Delete")->trigger();
       }},
      {"undone", [this] { form_->MenuItem("N_Undo")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument(Doc(), "Лист 1", *form_);
    const int port = NewPort(M(), 0, 150, 60);
    M().SchPorts[port].name = "DATA";
    Settle();
    Button("SBBus");
    Click(100, 60);
    Click(150, 62);
    ASSERT_FALSE(Drawing(E()));
    ASSERT_TRUE(M().SchPorts[port].busAttached);
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    ASSERT_EQ(E().Tool(), ctSelect);
    NewUndoSteps();

    c.remove();
    Tick();
    int buses = 0;
    for (const TBus& b : M().SchBuses) buses += b.used ? 1 : 0;
    ASSERT_EQ(buses, 0);
    EXPECT_FALSE(M().SchPorts[port].busAttached);
    const std::filesystem::path file = folder_.Path() / "ports.sxq";
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    TSchem read;
    SchemFileSide side;
    ASSERT_EQ(ReadSchemFile(file, read, side).status, SchemReadStatus::Ok);
    EXPECT_FALSE(read.ports[port].busAttached) << "as saved";

    Button("SBBus");
    Click(100, 60);
    Click(150, 62);
    EXPECT_FALSE(Drawing(E())) << "the bus ends on the port";
    int onPort = 0;
    for (const TBus& b : M().SchBuses)
      for (const TNLine& w : b.wires) onPort += b.used && w.endKind == ekPort && w.endRef == port;
    EXPECT_EQ(onPort, 1);
    EXPECT_TRUE(M().SchPorts[port].busAttached);
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
  }
}

// The port a bus starts at deleted while the bus is drawn: the bus kept by the right button
// starts free, and the port put in that slot afterwards is not taken for its start.
TEST_F(WiringWindow, ABusWhoseStartPortIsDeletedStartsFree) {
  const int port = NewPort(M(), 0, 150, 60);
  M().SchPorts[port].name = "DATA";
  form_->RequestRedraw();
  Button("SBBus");
  Click(150, 62);
  Click(150, 100);  // a leg down
  M().SchPorts[port].selected = true;
  DeleteWhileDrawing();
  ASSERT_FALSE(M().SchPorts[port].used);
  ASSERT_EQ(NewPort(M(), 0, 300, 0), port) << "the slot is reused";
  Click(150, 140, Qt::RightButton);  // kept with a free end
  EXPECT_FALSE(Drawing(E()));
  EXPECT_FALSE(M().SchPorts[port].busAttached);
  int buses = 0;
  for (const TBus& b : M().SchBuses) {
    if (!b.used) continue;
    ++buses;
    ASSERT_EQ(b.wires.size(), 1u);
    EXPECT_EQ(b.wires[0].startKind, 0) << "a free end, not the new port";
  }
  EXPECT_EQ(buses, 1);
}

// The same for a bus started on another bus: the bus deleted meanwhile, the bus kept is a bus of
// its own, not legs added to the bus that takes the slot next.
TEST_F(WiringWindow, ABusWhoseStartBusIsDeletedStartsFree) {
  const int data = Bus(60, -100, 60, 100, "DATA");
  Button("SBBus");
  Click(60, 30);
  Click(120, 30);  // a leg to the right
  M().SchBuses[data].selected = true;
  DeleteWhileDrawing();
  ASSERT_FALSE(M().SchBuses[data].used);
  ASSERT_EQ(Bus(-200, -100, -200, 100, "ADDR"), data) << "the slot is reused";
  Click(120, 80, Qt::RightButton);  // kept with a free end
  EXPECT_FALSE(Drawing(E()));
  EXPECT_EQ(M().SchBuses[data].wires.size(), 1u) << "ADDR is left as it was";
  int buses = 0;
  for (const TBus& b : M().SchBuses) {
    if (!b.used) continue;
    ++buses;
    if (b.name == "ADDR") continue;
    ASSERT_EQ(b.wires.size(), 1u);
    EXPECT_EQ(b.wires[0].startKind, 0) << "a free end, not ADDR's wire";
  }
  EXPECT_EQ(buses, 2);
}

// A port put with the port tool on the free end of a bus drawn before takes that end, as a bus
// drawn to the port does: two such ports of one name on two sheets join the two buses, the way
// the help tells to carry a net onto another sheet.
TEST_F(WiringWindow, APortPutOnABusEndJoinsItAndSheetsJoinThroughIt) {
  // The port's name, asked by its menu's first item.
  platform::ScopedDialogHook name([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Ok, "DATA"};
  });
  form_->PopupMenuHook = [this](PopupMenuKind, QMenu* menu) { menu_ = menu; };
  for (int sheet = 0; sheet < 2; ++sheet) {
    SCOPED_TRACE(sheet);
    if (sheet == 1) {
      form_->MenuItem("N_InsertPage")->trigger();
      auto* tabs = form_->findChild<QTabBar*>("TabSet1");
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    ASSERT_EQ(M().CurSheet, sheet);
    Button("SBBus");
    Click(-100, 0);
    Click(-40, 0);
    Click(-40, 0, Qt::RightButton);
    ASSERT_FALSE(Drawing(E()));
    NewUndoSteps();
    Button("SBPageConnect");
    Click(-40, 0);
    ASSERT_EQ(static_cast<int>(M().SchPorts.size()), sheet + 1);
    const int port = sheet;
    int onPort = 0;
    for (const TBus& b : M().SchBuses)
      for (const TNLine& w : b.wires)
        onPort += b.used && w.sheet == sheet && w.endKind == ekPort && w.endRef == port;
    EXPECT_EQ(onPort, 1);
    EXPECT_TRUE(M().SchPorts[port].busAttached);
    EXPECT_EQ(NewUndoSteps(), 1);

    QTest::keyClick(KeyTarget(), Qt::Key_Escape);  // back to choosing
    ASSERT_EQ(E().Tool(), ctSelect);
    menu_ = nullptr;
    Click(-40, -10, Qt::RightButton);  // on the port's stem
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->objectName(), "ViaPopUp");
    menu_->findChild<QAction*>("NV_Name")->trigger();
    ASSERT_EQ(M().SchPorts[port].name, "DATA");
  }
  int buses = 0;
  for (const TBus& b : M().SchBuses) buses += b.used ? 1 : 0;
  EXPECT_EQ(buses, 1) << "joined through the two ports";
}

}  // namespace
}  // namespace rozararez
