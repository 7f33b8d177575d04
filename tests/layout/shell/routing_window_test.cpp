// Traces laid by hand as a user lays them: the routing tool on the drawing area of an offscreen
// main window driven by Qt's test mouse events, the routing menu while a trace is laid and the
// net menu of a trace. After every scripted session each chain end lies on a live pad of its net
// or on an existing point of its own net, and every change is one undo step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <sstream>

#include "common/tracestand.h"
#include "layout/board/chains.h"
#include "layout/board/pour.h"
#include "layout/editor/editor.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/qt_canvas.h"
#include "tests/layout/editor/edit_fixture.h"
#include "tests/layout/shell/drill_tools.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kRoutingWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using testing::EditorWindow;
using testing::kPixel;
using testing::SelectToolShown;
using testing::ToolShown;


// Four two-pad components placed from the pattern list (pads 5 units left and right of each):
// A (0, 0), B (100, 40), C (100, -60), D (0, -100); then the hand-routing tool.
enum { kA, kB, kC, kD };

class RoutingWindow : public EditorWindow {
 protected:
  RoutingWindow() {
    common::WriteTraceStandards({{"Power", 3.0, 1.0}, {"Signal", 0.75, 0.6}}, folder_.Path());
    PickPattern();
    for (const QPointF at : {QPointF(0, 0), QPointF(100, 40), QPointF(100, -60), QPointF(0, -100)})
      Click(at.x(), at.y());
    Click(200, 200, Qt::RightButton);  // ends the placing tool
    CloseMenus();
    Button("SBHandTrace");
    NewUndoSteps();
    B().BoardSaved = true;
  }

  // The hover of a move right after an edit may wait for the next drawing tick (that tick's
  // repaint uses up the one repaint allowed); a user's pointer moves on, and so does this one,
  // by a pixel first (a move to the same pixel is no move).
  void Settle(double x, double y) {
    Move(x + 0.5, y);
    Move(x, y);
  }
  void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Move(x + 0.5, y);
    EditorWindow::Click(x, y, b);
  }

  void CloseMenus() {
    for (QMenu* m : form_->findChildren<QMenu*>()) m->hide();
  }
  // An item of the menu the last right click opened; the menu's own signal runs its command.
  void Choose(const char* item) {
    QMenu* menu = form_->LastRoutingMenu();
    ASSERT_NE(menu, nullptr);
    QAction* a = menu->findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item;
    CloseMenus();
    a->trigger();
  }
  // A right click while a trace is laid: the routing menu, then its item.
  void RoutingMenu(double x, double y, const char* item) {
    Click(x, y, Qt::RightButton);
    ASSERT_EQ(form_->LastRoutingMenu()->objectName(), "CreateNetPopup");
    Choose(item);
  }

  int PadNet(int component, int pad) {
    return B().BoardComponents[static_cast<std::size_t>(component)]
        .pads[static_cast<std::size_t>(pad)]
        .net;
  }
  TNet& NetOf(int component, int pad) {
    return B().BoardNets[static_cast<std::size_t>(PadNet(component, pad))];
  }
  // A trace is being laid: its rubber line follows the pointer.
  bool TraceUnderWay() { return SomethingFollowsThePointer(); }
  // The picture drawn afresh with the pointer at (x, y).
  QImage Repainted(double x, double y) {
    Move(x, y);
    P().View.Flags.RedrawNeeded = true;
    Tick();
    return image_->Image().copy();
  }
  // Whether `now` shows something at (x, y) that `clean` does not.
  bool DrawnAt(const QImage& clean, const QImage& now, double x, double y) {
    return now.pixel(Px(x, y)) != clean.pixel(Px(x, y));
  }
  // The pixels across the rubber line from the trace's last point, (40, 0), down to the pointer
  // at (40, 30): its thickness on the picture.
  int RubberThickness() {
    const QImage clean = Repainted(40, -30);
    Move(40, 30);
    const QImage& now = image_->Image();
    int n = 0;
    for (int x = Px(30, 15).x(); x <= Px(50, 15).x(); ++x)
      n += now.pixel(x, Px(30, 15).y()) != clean.pixel(x, Px(30, 15).y()) ? 1 : 0;
    return n;
  }
  int LiveNets() {
    int n = 0;
    for (const TNet& net : B().BoardNets) n += net.alive ? 1 : 0;
    return n;
  }
  // Every chain end on a live pad of its net or an existing point of its net, and in place.
  void ExpectNetsStand() {
    EXPECT_TRUE(testing::NetsConsistent(B()));
    for (const TNet& n : B().BoardNets)
      if (n.alive) {
        EXPECT_TRUE(testing::EndsInPlace(B(), n)) << n.name;
      }
  }
  // The nets as text: names, and every point's place, layer and width.
  std::string Nets() {
    std::ostringstream s;
    for (const TNet& n : B().BoardNets) {
      if (!n.alive) continue;
      s << n.name << ":";
      for (const TNLine& c : n.chains) {
        for (const TTracePoint& p : c.points)
          s << "(" << p.x << "," << p.y << " L" << p.layer << " w" << p.width << ")";
        s << ";";
      }
    }
    return s.str();
  }
  static bool HasViaAt(const TNLine& c, double x, double y) {
    for (std::size_t i = 1; i + 1 < c.points.size(); ++i)
      if (c.points[i].layer != c.points[i + 1].layer && std::abs(c.points[i].x - x) <= kPixel &&
          std::abs(c.points[i].y - y) <= kPixel)
        return true;
    return false;
  }

  // A2 - (50, 0) - B1: one net on the current layer.
  void RouteAB() {
    Click(5, 0);
    Click(50, 3);
    Click(95, 40);
  }
  // C1 - (50, -60) - D2.
  void RouteCD() {
    Click(95, -60);
    Click(50, -57);
    Click(5, -100);
  }
};

TEST_F(RoutingWindow, PadToPadOnOneLayer) {
  const QImage clean = Repainted(50, -30);
  Click(5, 0);
  ASSERT_TRUE(TraceUnderWay());
  Move(50, 3);
  EXPECT_TRUE(DrawnAt(clean, image_->Image(), 27, 0)) << "the rubber line";
  EXPECT_FALSE(DrawnAt(clean, image_->Image(), 27, 1.5)) << "snapped to the horizontal";
  Click(50, 3);
  ASSERT_TRUE(TraceUnderWay());
  Move(95, 40);
  // From the last point (50, 0) the preview goes along to (55, 0) and across into the pad.
  EXPECT_TRUE(DrawnAt(clean, image_->Image(), 75, 20)) << "the two-segment preview into the pad";
  EXPECT_FALSE(DrawnAt(clean, image_->Image(), 70, 20)) << "no straight line to the pointer";
  Click(95, 40);
  EXPECT_FALSE(TraceUnderWay());
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_FALSE(B().BoardSaved);
  ASSERT_EQ(LiveNets(), 1);
  ASSERT_GE(PadNet(kA, 2), 0);
  EXPECT_EQ(PadNet(kB, 1), PadNet(kA, 2));
  const TNet& n = NetOf(kA, 2);
  ASSERT_EQ(n.chains.size(), 1u);
  for (const TTracePoint& p : n.chains[0].points) EXPECT_EQ(p.layer, 0);
  ASSERT_GE(n.chains[0].points.size(), 2u);
  EXPECT_EQ(n.chains[0].points[1].y, 0.0) << "the rubber line snaps to the horizontal";
  EXPECT_TRUE(ToolShown(*form_, "SBHandTrace")) << "the tool stays for the next trace";
  ExpectNetsStand();
  // The user takes it back.
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(LiveNets(), 0);
  EXPECT_EQ(PadNet(kA, 2), -1);
}

TEST_F(RoutingWindow, TheTraceBeingLaidStaysOnThePicture) {
  const QColor background = image_->Image().pixelColor(Px(22, 0));
  Click(5, 0);
  Click(40, 3);
  Tick();  // the next full repaint draws the entered segment (the rubber line is inverted)
  P().View.Flags.RedrawNeeded = true;
  Tick();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), background);
  EXPECT_EQ(image_->Image().pixelColor(Px(22, 20)), background);
}

// Each point entered shows at once, with the via of a layer change, before the trace is ended.
TEST_F(RoutingWindow, TheChainBeingEnteredShowsAtEveryPoint) {
  const QColor background = image_->Image().pixelColor(Px(22, 0));
  Click(5, 0);
  Click(40, 3);
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), background) << "the first segment";
  Tick();
  Move(40, 20);
  Tick();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), background) << "after the pointer moved on";
  RoutingMenu(40, 10, "CNLay1");
  Click(40, 30);
  Tick();
  Move(60, 30);
  Tick();
  EXPECT_NE(image_->Image().pixelColor(Px(40, 15)), background) << "the segment on layer 1";
}

// Inside the board outline, whose area is filled, every segment fixed so far stays on the
// picture through the full repaints of the drawing timer, not only the one under the pointer.
TEST_F(RoutingWindow, TheChainBeingEnteredShowsInsideTheBoardOutline) {
  B().BoardOutline.present = true;
  B().BoardOutline.vertices = {{-60, -160}, {160, -160}, {160, 120}, {-60, 120}};
  B().BoardOutline.maskValid = false;
  P().View.Flags.RedrawNeeded = true;
  Tick();
  Tick();
  const QColor board = image_->Image().pixelColor(Px(22, -30));
  Click(5, 0);
  Click(40, 3);
  const auto repaint = [this] {
    P().View.Flags.RedrawNeeded = true;
    Tick();
  };
  Move(40, 20);
  repaint();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), board) << "the first segment";
  // The routing menu's layer change repaints with no rubber line drawn.
  RoutingMenu(40, 10, "CNLay1");
  Tick();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), board) << "after a layer change";
  Click(40, 30);
  Move(60, 30);
  repaint();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), board) << "the first segment, later";
  EXPECT_NE(image_->Image().pixelColor(Px(40, 15)), board) << "the segment on layer 1";
  RoutingMenu(60, 40, "CNUndo");
  Tick();
  EXPECT_NE(image_->Image().pixelColor(Px(22, 0)), board) << "after a step back";
}

// Over a pour of the trace's own layer, every segment fixed so far shows through the full
// repaints of the drawing timer, not only the rubber segment under the pointer.
TEST_F(RoutingWindow, TheChainBeingEnteredShowsOverAPourOfItsLayer) {
  TPlane pour;
  ASSERT_EQ(CreatePlane(B(), pour, 0, -1, 1.0, 0.0, {{-60, -160}, {160, -160}, {160, 120}, {-60, 120}},
                        true, 0.5),
            TPlaneFillResult::Poured);
  B().BoardPlanes.push_back(pour);
  const auto repaint = [this] {
    P().View.Flags.RedrawNeeded = true;
    Tick();
  };
  repaint();
  Tick();
  const QImage before = image_->Image().copy();
  // The pixels round the middle of the first segment, (5, 0) to (40, 0), that the trace changed.
  const auto shown = [&] {
    const QImage now = image_->Image();
    int changed = 0;
    const QPoint mid = Px(22, 0);
    for (int x = mid.x() - 10; x <= mid.x() + 10; ++x)
      for (int y = mid.y() - 8; y <= mid.y() + 8; ++y)
        changed += now.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    return changed;
  };
  ASSERT_EQ(before.pixelColor(Px(22, 0)), platform::ToQColor(B().BoardLayers[0].color))
      << "the pour's copper lies under the segment";
  Click(5, 0);
  Click(40, 3);
  Move(40, 20);
  repaint();
  EXPECT_GT(shown(), 0) << "the first segment";
  Click(40, 20);
  Move(60, 20);
  repaint();
  EXPECT_GT(shown(), 0) << "the first segment, later";
}

// Copper moved by hand over a pour of its own layer, poured round where the copper was: the
// moved copper shows at every step of its drag (the pour is poured round it again only when the
// user pours it). The gestures: a segment dragged with the select tool and with the free editing
// tool (a corner's drag is the same trace drag), and a part dragged with its trace; each taken
// back with Undo.
TEST_F(RoutingWindow, CopperDraggedOverAPourOfItsLayerShows) {
  // Something other than the pour's copper within a few pixels of (x, y).
  const auto ShowsOver = [this](const QColor& copper, double x, double y) {
    const QPoint at = Px(x, y);
    for (int dx = -6; dx <= 6; ++dx)
      for (int dy = -6; dy <= 6; ++dy)
        if (image_->Image().pixelColor(at + QPoint(dx, dy)) != copper) return true;
    return false;
  };
  struct Case {
    const char* what;
    const char* tool;               // the tool button the gesture starts from; nullptr: select
    double fromX, fromY, toX, toY;  // the press and the release
    double atX, atY;                // a point of the moved copper that the pour covered before
    bool conductor = false;         // a conductor line of the pour's layer lies left of the pour
  };
  const Case cases[] = {
      {"a segment", nullptr, 27, 0, 27, -20, 27, -20},
      {"a segment with the free tool", "SBEditPoint", 27, 0, 27, -20, 27, -20},
      {"a part with its trace", nullptr, 0, 0, 0, -20, 20, -20},
      {"a conductor line", nullptr, -55, -20, 5, -20, 5, -20, true},
  };
  RouteAB();
  NewUndoSteps();
  const std::string routed = Nets();
  const QColor copper = platform::ToQColor(B().BoardLayers[0].color);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(200, 200, Qt::RightButton);  // back to selecting
    CloseMenus();
    if (c.conductor) {
      TPShape line;
      InitShape(line);
      line.alive = true;
      line.type = stLine;
      line.layerKind = lkConductor;
      line.signalLayer = 0;
      line.lineWidth = 2.0;
      line.points = {{-65, -20}, {-45, -20}};
      B().BoardShapes.push_back(line);
    }
    TPlane pour;
    ASSERT_EQ(CreatePlane(B(), pour, 0, -1, 1.0, 0.0,
                          {{-30, -40}, {80, -40}, {80, -5}, {-30, -5}}, true, 0.5),
              TPlaneFillResult::Poured);
    B().BoardPlanes.push_back(pour);
    ASSERT_EQ(Repainted(150, 150).pixelColor(Px(c.atX, c.atY)), copper) << "the pour lies there";
    if (c.tool != nullptr) Button(c.tool);
    Settle(c.fromX, c.fromY);
    Press(c.fromX, c.fromY);
    Move((c.fromX + c.toX) / 2, (c.fromY + c.toY) / 2);
    Move(c.toX, c.toY);
    P().View.Flags.RedrawNeeded = true;
    Tick();
    EXPECT_TRUE(ShowsOver(copper, c.atX, c.atY)) << "while it moves; " << Nets();
    Release(c.toX, c.toY);
    ASSERT_EQ(NewUndoSteps(), 1);
    Click(200, 200, Qt::RightButton);  // back to selecting
    CloseMenus();
    form_->UpdateEditMenuState();
    form_->Action("N_Undo")->trigger();  // the routed board again, without the pour
    NewUndoSteps();
    ASSERT_EQ(Nets(), routed) << "taken back";
  }
}

// A trace's first segment moved with the free editing tool leaves a corner of no direction yet
// at the pad; the segment beside it is then dragged with the angle tool as any other: it
// moves to the pointer, its neighbours follow, and the nets stay sound.
TEST_F(RoutingWindow, ASegmentBesideOneMovedFreelyIsDraggedWithTheAngleTool) {
  RouteAB();
  Click(200, 200, Qt::RightButton);  // back to selecting
  CloseMenus();
  NewUndoSteps();
  const auto dragged = [this](const char* tool, double x, double fromY, double toY) {
    Button(tool);
    Settle(x, fromY);
    Press(x, fromY);
    Move(x, (fromY + toY) / 2);
    Move(x, toY);
    Release(x, toY);
    Click(200, 200, Qt::RightButton);
    CloseMenus();
  };
  dragged("SBEditPoint", 27, 0, -20);
  ASSERT_EQ(NewUndoSteps(), 1);
  const std::string freely = Nets();
  ASSERT_NE(freely.find(",-20 L0"), std::string::npos) << freely;
  dragged("SBEditLine", 27, -20, -35);
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_NE(Nets().find(",-35"), std::string::npos) << freely << " became " << Nets();
  EXPECT_EQ(Nets().find(",-20 L0"), std::string::npos) << Nets();
  ExpectNetsStand();
}

// "Удалить из сети" on a pad where a trace ends and a second trace, from another part, ends on
// that trace's last point (its last corner off the first trace): only the pad leaves the net.
// The two other pads stay in one net, joined by what is left of the traces or by a connection
// line, and one undo step gives the pad back.
TEST_F(RoutingWindow, RemovingAPadFromItsNetLeavesTheOthersJoined) {
  using testing::JoinEnd;
  using testing::PadChain;
  Click(200, 200, Qt::RightButton);  // back to selecting
  CloseMenus();
  TNet net;
  net.alive = true;
  net.number = 0;
  net.name = "N1";
  net.viaDiameter = 3.0;
  net.viaRing = 0.5;
  // A2 (5, 0) to B1 (95, 40); from C1 (95, -60) round to the first trace's end at B1.
  net.chains.push_back(
      PadChain(kA, 2, kB, 1, {testing::P(5, 0), testing::P(55, 0), testing::P(95, 40)}));
  TNLine second = PadChain(kC, 1, -1, -1,
                           {testing::P(95, -60), testing::P(130, -60), testing::P(130, 40),
                            testing::P(95, 40)});
  JoinEnd(second, 0, 0, 2);
  net.chains.push_back(second);
  B().BoardNets = {net};
  for (const auto& [part, pad] : {std::pair{kA, 2}, {kB, 1}, {kC, 1}})
    B().BoardComponents[static_cast<std::size_t>(part)].pads[static_cast<std::size_t>(pad)].net = 0;
  TConnectivityContext ctx = MakeConnectivityContext(P());
  RebuildConnectivity(B(), ctx);
  RestartUndo(P());
  ASSERT_GE(PadNet(kA, 2), 0);
  ASSERT_EQ(PadNet(kC, 1), PadNet(kA, 2));
  ASSERT_EQ(PadNet(kB, 1), PadNet(kA, 2));
  const std::string before = Nets();

  Move(95.5, 40);
  Click(95, 40, Qt::RightButton);
  QCoreApplication::processEvents();
  QMenu* menu = form_->PopupMenu(TContextMenu::Pad);
  ASSERT_TRUE(menu->isVisible());
  QAction* remove = menu->findChild<QAction*>("PCDel");
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->isVisible());
  CloseMenus();
  NewUndoSteps();
  remove->trigger();
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(PadNet(kB, 1), -1);
  ASSERT_GE(PadNet(kA, 2), 0) << Nets();
  EXPECT_EQ(PadNet(kC, 1), PadNet(kA, 2)) << Nets();
  ExpectNetsStand();
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(Nets(), before);
  EXPECT_EQ(PadNet(kB, 1), PadNet(kA, 2));
}

// A band round two parts and the trace between them (a net of their two pads) takes the net
// too, so copy and paste bring the trace along.
TEST_F(RoutingWindow, ABandRoundARoutedPairCopiesItsTrace) {
  RouteAB();
  Click(200, 200, Qt::RightButton);  // back to selecting
  CloseMenus();
  const int nets = LiveNets();
  ASSERT_EQ(nets, 1);
  Drag(-20, -20, 120, 60);
  EXPECT_TRUE(NetOf(kA, 2).selected);
  Tick();  // the repaint brings the Edit menu up to date
  const int parts = LiveComponents();
  form_->Action("N_Copy")->trigger();
  Tick();
  form_->Action("N_Paste")->trigger();
  EXPECT_EQ(LiveComponents(), parts + 2);
  EXPECT_EQ(LiveNets(), 2);
  std::size_t chains = 0;
  for (const TNet& n : B().BoardNets)
    if (n.alive) chains += n.chains.size();
  EXPECT_EQ(chains, 2u);
}

// The ratsnest line between two pads goes once a trace laid by hand joins them.
TEST_F(RoutingWindow, AHandRoutedTraceTakesTheRatsnestLineAway) {
  Click(200, 200, Qt::RightButton);  // back to selecting
  CloseMenus();
  Drag(5, 0, 95, 40);  // a connection drawn from pad A2 to pad B1
  auto liveConnections = [this] {
    int n = 0;
    for (const TConnection& c : B().BoardConnections) n += c.alive ? 1 : 0;
    return n;
  };
  ASSERT_EQ(liveConnections(), 1);
  ASSERT_GE(PadNet(kA, 2), 0);
  Button("SBHandTrace");
  NewUndoSteps();
  RouteAB();
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(PadNet(kB, 1), PadNet(kA, 2));
  EXPECT_EQ(liveConnections(), 0);
  EXPECT_FALSE(TraceUnderWay());
  ExpectNetsStand();
  // Undone, the line is back.
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(liveConnections(), 1);
}

TEST_F(RoutingWindow, LayerChangeWhileRoutingLeavesAVia) {
  Click(5, 0);
  Click(40, 3);
  RoutingMenu(40, 10, "CNLay1");  // the only other layer
  EXPECT_EQ(P().Layers.CurrentLayer, 1);
  EXPECT_EQ(NewUndoSteps(), 0) << "the menu changes no record";
  Click(95, 40);  // with the menu closed, the press finishes the trace
  ASSERT_EQ(LiveNets(), 1);
  const TNLine& c = NetOf(kA, 2).chains.at(0);
  EXPECT_EQ(c.points[1].layer, 0);
  EXPECT_EQ(c.points.back().layer, 1);
  EXPECT_TRUE(HasViaAt(c, 40, 0)) << testing::Points(c);
  EXPECT_EQ(NewUndoSteps(), 1);
  ExpectNetsStand();
}

TEST_F(RoutingWindow, WidthFromTheRoutingMenuAppliesToTheNextPoints) {
  Click(5, 0);
  Click(40, 3);
  const int before = RubberThickness();
  RoutingMenu(40, 10, "cn1n");  // "Power", 3.0
  const int after = RubberThickness();
  EXPECT_GT(after, before) << "the rubber line in the width chosen";
  EXPECT_NEAR(after, 3.0 * P().View.MainView.Scale, 1);
  Click(95, 40);
  const TNLine& c = NetOf(kA, 2).chains.at(0);
  EXPECT_EQ(c.points.back().width, 3.0);
  ExpectNetsStand();
}

TEST_F(RoutingWindow, WidthPickedInItsWindowWhileRouting) {
  Click(5, 0);
  Click(40, 3);
  const int before = RubberThickness();
  EXPECT_TRUE(testing::InModal<TForm12>([&] { RoutingMenu(40, 10, "cnselectn"); }, [](TForm12& w) {
    w.Edit1->setText("0.02");
    w.Button1Click();
  }));
  const double width = 0.02 * P().Settings.UnitFactor;
  const int after = RubberThickness();
  EXPECT_GT(after, before) << "the rubber line in the width chosen";
  EXPECT_NEAR(after, width * P().View.MainView.Scale, 1);
  EXPECT_EQ(NewUndoSteps(), 0);
  Click(95, 40);
  EXPECT_NEAR(NetOf(kA, 2).chains.at(0).points.back().width, width, 1e-9);
  EXPECT_EQ(NewUndoSteps(), 1);
  ExpectNetsStand();
}

TEST_F(RoutingWindow, StepBackTakesTheLastPointAndItsLayer) {
  const QImage clean = Repainted(-30, 60);
  Click(5, 0);
  Click(40, 3);
  RoutingMenu(40, 10, "CNLay1");
  Click(40, 30);  // on layer 1
  // The segments entered, each drawn where the rubber line (to the pointer down on the left)
  // is not.
  const auto shown = [&] {
    const QImage now = Repainted(-30, 60);
    return std::pair{DrawnAt(clean, now, 22, 0), DrawnAt(clean, now, 40, 15)};
  };
  ASSERT_EQ(shown(), std::pair(true, true));
  RoutingMenu(40, 30, "CNUndo");
  ASSERT_EQ(shown(), std::pair(true, false));
  EXPECT_EQ(P().Layers.CurrentLayer, 0) << "the layer of the new last point";
  RoutingMenu(40, 30, "CNUndo");
  RoutingMenu(40, 30, "CNUndo");
  EXPECT_EQ(shown(), std::pair(false, false));
  EXPECT_TRUE(TraceUnderWay()) << "the start stays";
  Click(50, 3);
  Click(95, 40);
  const TNLine& c = NetOf(kA, 2).chains.at(0);
  for (const TTracePoint& p : c.points) {
    EXPECT_EQ(p.layer, 0);
    EXPECT_NE(p.y, 30.0);
  }
  EXPECT_EQ(NewUndoSteps(), 1);
  ExpectNetsStand();
}

TEST_F(RoutingWindow, CancelDropsTheTraceAndKeepsTheTool) {
  Click(5, 0);
  Click(40, 3);
  RoutingMenu(40, 10, "CN_Cancel");
  EXPECT_FALSE(TraceUnderWay());
  EXPECT_EQ(LiveNets(), 0);
  EXPECT_EQ(NewUndoSteps(), 0);
  EXPECT_TRUE(B().BoardSaved);
  EXPECT_TRUE(ToolShown(*form_, "SBHandTrace"));
  RouteAB();
  EXPECT_EQ(LiveNets(), 1);
  ExpectNetsStand();
}

// Another board forgets what the pointer was over, not the tool chosen.
TEST_F(RoutingWindow, ANewBoardKeepsTheToolChosen) {
  Move(5, 0);  // over a pad
  P().SetBoardModified(false);
  form_->Action("N_New")->trigger();
  ASSERT_EQ(LiveComponents(), 0);
  EXPECT_TRUE(ToolShown(*form_, "SBHandTrace"));
}

// While a trace is laid the pointer crosses a pad, whose hover repaints the board under the
// rubber line and preview. Around that pad, far from where the line ends up, the picture is then
// the one a full repaint draws, to the pixel: nothing of an earlier line or preview is left
// inverted over the pad.
TEST_F(RoutingWindow, RubberLineLeavesNoPixelsBehind) {
  Click(5, 0);
  for (const QPointF at : {QPointF(40, 20), QPointF(95, 40), QPointF(96, 41), QPointF(80, 30),
                           QPointF(105, 40), QPointF(95, -20), QPointF(70, -45),
                           QPointF(30, -30)})
    Move(at.x(), at.y());
  const QImage laid = image_->Image().copy();
  P().View.Flags.RedrawNeeded = true;
  Tick();
  const QImage repainted = image_->Image().copy();
  const QRect aroundB1(Px(80, 28), Px(112, 52));
  int differ = 0;
  for (int y = aroundB1.top(); y <= aroundB1.bottom(); ++y)
    for (int x = aroundB1.left(); x <= aroundB1.right(); ++x)
      differ += laid.pixel(x, y) != repainted.pixel(x, y);
  EXPECT_EQ(differ, 0);
}

// Any other tool button gives the trace up: nothing of it stays, no undo step, and the routing
// tool chosen again starts afresh from a pad only.
TEST_F(RoutingWindow, AnotherToolButtonGivesUpTheTraceUnderWay) {
  for (const char* other : {"SBLine", "SBEditLine", "SBPad"}) {
    SCOPED_TRACE(other);
    Button("SBHandTrace");
    NewUndoSteps();
    const QImage clean = Repainted(-30, 60);
    Click(5, 0);
    Click(40, 3);
    ASSERT_TRUE(DrawnAt(clean, Repainted(-30, 60), 22, 0)) << "the segment entered";
    Button(other);
    EXPECT_FALSE(TraceUnderWay());
    EXPECT_FALSE(DrawnAt(clean, Repainted(-30, 60), 22, 0)) << "nothing of it stays";
    Button("SBHandTrace");
    Click(40, 20);  // on nothing
    EXPECT_FALSE(TraceUnderWay());
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_EQ(LiveNets(), 0);
  }
}

// The selection deleted or cut, or the nets unrouted, while a trace is laid from what goes, or
// while a segment of the net is dragged: the trace under way goes with its start, no net is left
// with a trace or a pin of what is gone, and the board saves and opens again.
TEST_F(RoutingWindow, DeleteCutOrUnrouteInTheMiddleOfATraceEditLeavesSoundNets) {
  enum class Edit { Laying, Turning, Dragging, LayingFromATrace };
  struct Case {
    const char* name;
    Edit edit;
    Qt::Key key;
    Qt::KeyboardModifiers keys;
  };
  const Case cases[] = {
      {"every net unrouted while a trace is laid from a trace", Edit::LayingFromATrace,
       Qt::Key_unknown, {}},
      {"Del while a trace is laid from the part", Edit::Laying, Qt::Key_Delete, {}},
      {"Ctrl+X while a trace is laid from the part", Edit::Laying, Qt::Key_X,
       Qt::ControlModifier},
      {"R while a trace is laid from the part", Edit::Turning, Qt::Key_R, {}},
      {"Del while a segment of the net is dragged", Edit::Dragging, Qt::Key_Delete, {}},
      {"Ctrl+X while a segment of the net is dragged", Edit::Dragging, Qt::Key_X,
       Qt::ControlModifier},
  };
  // The key's short cut belongs to the drawing area, which a user's click has given the focus.
  const auto PressKey = [this](Qt::Key key, Qt::KeyboardModifiers keys) {
    QApplication::setActiveWindow(form_.get());
    image_->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(image_->hasFocus());
    QTest::keyClick(image_, key, keys);
  };
  const std::filesystem::path file = folder_ / "before.tvq";
  form_->FileUi().chooseSaveFile = [file](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  ASSERT_TRUE(SaveBoardAsCommand(P(), form_->FileUi()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LoadBoardFile(P(), file));
    Click(200, 200, Qt::RightButton);  // selecting
    CloseMenus();
    if (c.edit == Edit::LayingFromATrace) {
      Button("SBHandTrace");
      RouteAB();
      Settle(25, 0);
      Click(25, 0);  // on the trace
      Click(25, -27);
      ASSERT_TRUE(TraceUnderWay());
      form_->Action("N_UnrouteAll")->trigger();
      EXPECT_FALSE(TraceUnderWay()) << "the trace under way goes with the trace it started on";
      Settle(5, -100);
      Click(5, -100);  // a pad of the fourth part: a trace starts afresh
      PressKey(Qt::Key_Escape, {});
    } else if (c.edit == Edit::Laying || c.edit == Edit::Turning) {
      Click(0, 1.5);  // the first part selected
      ASSERT_TRUE(B().BoardComponents[kA].selected);
      Button("SBHandTrace");
      Click(5, 0);
      Click(50, 3);
      PressKey(c.key, c.keys);
      if (c.edit == Edit::Turning) {
        EXPECT_EQ(B().BoardComponents[kA].rotation, 1);
        Click(95, 40);
      } else {
        EXPECT_FALSE(B().BoardComponents[kA].alive);
        EXPECT_FALSE(TraceUnderWay()) << "the trace under way goes with its part";
        Click(95, 40);  // a trace starts afresh there
        ASSERT_TRUE(TraceUnderWay());
        PressKey(Qt::Key_Escape, {});
        EXPECT_FALSE(TraceUnderWay());
      }
    } else {
      Button("SBHandTrace");
      RouteAB();
      Click(200, 200, Qt::RightButton);
      CloseMenus();
      Click(25, 0);  // the net selected
      Settle(25, 0);
      ASSERT_GE(form_->Editor().State().Hover.HoverChain, 0);
      ASSERT_TRUE(form_->Action("N_Delete")->isEnabled());
      QTest::mousePress(image_, Qt::LeftButton, {}, Px(25, 0));
      Move(25, 5);
      PressKey(c.key, c.keys);
      EXPECT_EQ(LiveNets(), 0) << "the net dragged was selected";
      Move(25, 10);
      Move(30, 12);
      Release(30, 12);
    }
    Tick();
    ExpectNetsStand();
    const std::filesystem::path after = folder_ / (std::string(c.name) + ".tvq");
    form_->FileUi().chooseSaveFile = [after](const std::string&, const std::filesystem::path&) {
      return std::optional<std::filesystem::path>(after);
    };
    EXPECT_TRUE(SaveBoardAsCommand(P(), form_->FileUi()));
    EXPECT_TRUE(LoadBoardFile(P(), after));
    ExpectNetsStand();
  }
}

// Two nets, then a trace from a trace of the first onto a trace of the second: the second with
// the new chain is merged into the first, whose slot remains; it takes the second's name only
// while its own is still the default one.
class MergeWindow : public RoutingWindow {
 protected:
  std::string MergedName(const char* firstName) {
    RouteAB();
    RouteCD();
    EXPECT_EQ(LiveNets(), 2);
    const int first = PadNet(kA, 2), second = PadNet(kC, 1);
    if (firstName != nullptr) NetOf(kA, 2).name = firstName;
    NetOf(kC, 1).name = "VCC";
    ExpectNetsStand();
    NewUndoSteps();
    Settle(30, 0);
    EXPECT_EQ(form_->Editor().State().Hover.HoverNet, first);
    Click(30, 0);  // starts on the first net's trace
    Click(30, -27);
    Click(70, -30);
    Settle(70, -60);
    EXPECT_EQ(form_->Editor().State().Hover.HoverNet, second);
    Click(70, -60);  // ends on the second's
    EXPECT_FALSE(TraceUnderWay());
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_EQ(LiveNets(), 1);
    EXPECT_EQ(PadNet(kA, 2), first);
    for (const auto& [c, p] : {std::pair{kB, 1}, std::pair{kC, 1}, std::pair{kD, 2}})
      EXPECT_EQ(PadNet(c, p), first) << c << "/" << p;
    ExpectNetsStand();
    return NetOf(kA, 2).name;
  }
};

TEST_F(MergeWindow, DefaultNamedNetTakesTheOtherName) { EXPECT_EQ(MergedName(nullptr), "VCC"); }

TEST_F(MergeWindow, NamedNetKeepsItsName) { EXPECT_EQ(MergedName("GND"), "GND"); }

TEST_F(RoutingWindow, FinishOnATraceFromAPadJoinsThatNet) {
  RouteAB();
  const int net = PadNet(kA, 2);
  Click(95, -60);  // C1, no net
  Click(30, -57);
  Settle(30, 0);
  ASSERT_EQ(form_->Editor().State().Hover.HoverNet, net);
  Click(30, 0);
  EXPECT_EQ(LiveNets(), 1);
  EXPECT_EQ(PadNet(kC, 1), net);
  EXPECT_EQ(NetOf(kA, 2).chains.size(), 2u);
  ExpectNetsStand();
}

// The net menu of a routed trace: each command changes what it names, marks the board modified
// and is one undo step that takes it back.
class NetMenuWindow : public RoutingWindow {
 protected:
  NetMenuWindow() {
    RouteAB();
    Click(200, 200, Qt::RightButton);  // back to selecting
    CloseMenus();
    EXPECT_TRUE(SelectToolShown(*form_));
    net_ = PadNet(kA, 2);
    NewUndoSteps();
    B().BoardSaved = true;
  }
  // A right click on the trace's first segment, (5, 0) - (55, 0).
  void OpenMenu() {
    Click(30, 0, Qt::RightButton);
    ASSERT_EQ(form_->LastRoutingMenu()->objectName(), "NetPopup");
    ASSERT_TRUE(form_->LastRoutingMenu()->isVisible());
  }
  const std::vector<TTracePoint>& Points() { return NetOf(kA, 2).chains.at(0).points; }
  int net_ = -1;
};

TEST_F(NetMenuWindow, RightClickOnATraceOpensItsMenu) {
  OpenMenu();
  EXPECT_EQ(form_->Editor().State().Popup.PopupNet, net_);
  EXPECT_NEAR(form_->Editor().State().Popup.PopupX, 30, kPixel);
  EXPECT_TRUE(NetOf(kA, 2).selected);
  QMenu* m = form_->LastRoutingMenu();
  EXPECT_EQ(m->findChild<QAction*>("PNName")->text().toStdString(), NetOf(kA, 2).name);
  EXPECT_TRUE(m->findChild<QAction*>("s1_2")->isVisible());
  EXPECT_EQ(m->findChild<QAction*>("s1_3"), nullptr) << "two standards";
  EXPECT_EQ(m->findChild<QAction*>("Lay11")->text().toStdString(), B().BoardLayers[1].name);
  EXPECT_FALSE(m->findChild<QAction*>("N_CropTraces")->isVisible()) << "no connection";
  EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(NetMenuWindow, CommandsAreOneUndoStepEach) {
  struct Case {
    const char* item;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"PNCripLine",
       [this] {
         for (const TTracePoint& p : Points())
           if (std::abs(p.x - 30) <= kPixel && p.y == 2.0) return true;
         return false;
       }},
      {"s1_1", [this] { return Points()[1].width == 3.0; }},
      {"s2_2",
       [this] {
         for (const TTracePoint& p : Points())
           if (p.width != 0.75) return false;
         return NetOf(kA, 2).width == 0.75 && NetOf(kA, 2).clearance == 0.6;
       }},
      {"Lay11", [this] { return Points()[1].layer == 1; }},
      {"Lay13",
       [this] {
         for (const TTracePoint& p : Points())
           if (p.layer != 1) return false;
         return true;
       }},
      {"Lay12", [this] { return Points()[1].layer == 1; }},
      {"PNDelLine",
       [this] {
         for (const TNet& n : B().BoardNets)
           if (n.alive && !n.chains.empty()) return false;
         return true;
       }},
      {"PNDelete",
       [this] {
         for (const TNet& n : B().BoardNets)
           if (n.alive && !n.chains.empty()) return false;
         return true;
       }},
  };
  const std::string before = Nets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    OpenMenu();
    Choose(c.item);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(NewUndoSteps(), 1);
    EXPECT_FALSE(B().BoardSaved);
    ExpectNetsStand();
    form_->Action("N_Undo")->trigger();
    NewUndoSteps();
    EXPECT_EQ(Nets(), before);
    B().BoardSaved = true;
  }
}

// A segment moved to another layer or split: the board saves the same whether or not the
// window repainted since (drawing gives a chain's first point its segment's layer), and the
// step undone and redone saves as it did before.
TEST_F(NetMenuWindow, WhatASegmentCommandSavesDoesNotWaitForARepaint) {
  for (const std::string item : {"Lay11", "PNCripLine"}) {
    SCOPED_TRACE(item);
    OpenMenu();
    Choose(item.c_str());
    const std::string unpainted = SavedAs(folder_.Path() / (item + "-unpainted.tvq"));
    P().View.Flags.RedrawNeeded = true;
    Tick();
    const std::string painted = SavedAs(folder_.Path() / (item + "-painted.tvq"));
    EXPECT_TRUE(painted == unpainted) << "a repaint changed what the board saves";
    form_->Action("N_Undo")->trigger();
    form_->Action("N_Redo")->trigger();
    EXPECT_TRUE(SavedAs(folder_.Path() / (item + "-redone.tvq")) == painted)
        << "redone, the board saves otherwise";
    form_->Action("N_Undo")->trigger();
    NewUndoSteps();
  }
}

// A trace from a surface pad meets the pad on the pad's own layer: moving the trace, or the
// whole net, to another layer leaves the segment at that pad where it is, with a via at its far
// end, whichever way the pad is surface-mounted (the part's setting or the pad's own).
TEST_F(NetMenuWindow, MovingATraceToAnotherLayerLeavesItsSegmentAtASurfacePad) {
  struct Case {
    const char* name;
    bool partSurface;  // the part's setting, which its pads follow
    bool padSurface;   // the pad's own setting, where it does not follow the part
    const char* item;
  } const cases[] = {
      {"surface part, the trace moved", true, true, "Lay13"},
      {"surface part, the net moved", true, true, "Lay12"},
      {"surface pad of a through part, the trace moved", false, true, "Lay13"},
      {"surface pad of a through part, the net moved", false, true, "Lay12"},
  };
  const std::string before = Nets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComponent& part = B().BoardComponents[kA];
    part.surface = c.partSurface;
    for (std::size_t i = 1; i + 1 < part.pads.size(); ++i) {
      part.pads[i].followsDefaults = c.partSurface;
      part.pads[i].surface = c.padSurface;
    }
    // The menu of the trace's second segment, which offers the other layer.
    const TTracePoint& a = Points()[1];
    const TTracePoint& b = Points()[2];
    Click((a.x + b.x) / 2, (a.y + b.y) / 2, Qt::RightButton);
    ASSERT_EQ(form_->LastRoutingMenu()->objectName(), "NetPopup");
    Choose(c.item);
    EXPECT_EQ(NewUndoSteps(), 1);
    const auto& pts = Points();
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts[1].layer, 0) << "the segment at the surface pad";
    for (std::size_t i = 2; i < pts.size(); ++i) EXPECT_EQ(pts[i].layer, 1) << "point " << i;
    ExpectNetsStand();
    form_->Action("N_Undo")->trigger();
    NewUndoSteps();
    EXPECT_EQ(Nets(), before);
  }
}

// A surface part turned over to the other side takes the traces at its pads along to that
// side's layer: the segment that meets the pad, at a trace's start as at its end, lies on the
// last layer for the bottom and back on the top layer for the top.
TEST_F(NetMenuWindow, ChangingTheSideOfASurfacePartTakesItsTracesAlong) {
  for (const int part : {kA, kB}) {
    TComponent& c = B().BoardComponents[static_cast<std::size_t>(part)];
    c.surface = true;
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) c.pads[i].surface = true;
  }
  const std::string before = Nets();
  struct Case {
    const char* name;
    int part;
    double x, y;  // a point of the part's body, clear of the trace
    bool atStart;
  } const cases[] = {
      {"the trace's start", kA, 0, -2.5, true},
      {"the trace's end", kB, 100, 42.5, false},
  };
  const int last = static_cast<int>(B().BoardLayers.size()) - 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const int side : {last, 0}) {
      Click(k.x, k.y, Qt::RightButton);
      QMenu* menu = form_->PopupMenu(TContextMenu::Component);
      ASSERT_TRUE(menu->isVisible());
      ASSERT_EQ(form_->Editor().State().Popup.PopupComponent, k.part);
      CloseMenus();
      menu->findChild<QAction*>("PChangeSide")->trigger();
      EXPECT_EQ(B().BoardComponents[static_cast<std::size_t>(k.part)].bottomSide, side == last);
      const auto& pts = Points();
      ASSERT_GE(pts.size(), 2u);
      EXPECT_EQ(k.atStart ? pts[1].layer : pts.back().layer, side) << "the segment at the pad";
      ExpectNetsStand();
    }
    // Turned over twice: the board as it was.
    EXPECT_EQ(Nets(), before);
  }
}

// The layer window's OK with no layer chosen gives the current layer, where the trace already
// lies: moving the segment, the trace or the net there changes nothing, so it makes no undo
// step and leaves the board as saved; nor does a width the segment or the net already has.
TEST_F(NetMenuWindow, ALayerOrWidthTheTraceAlreadyHasChangesNothing) {
  const std::string before = Nets();
  // The same with a width: a standard chosen a second time finds nothing to change.
  for (const char* item : {"s1_1", "s2_2"}) {
    SCOPED_TRACE(item);
    OpenMenu();
    Choose(item);
    EXPECT_EQ(NewUndoSteps(), 1);
    const std::string widened = Nets();
    B().BoardSaved = true;
    OpenMenu();
    Choose(item);
    EXPECT_EQ(Nets(), widened);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_TRUE(B().BoardSaved);
    form_->Action("N_Undo")->trigger();
    NewUndoSteps();
    B().BoardSaved = true;
  }
  ASSERT_EQ(Nets(), before);
  for (const char* item : {"Lay31", "T_AnyLay", "LayAn"}) {
    SCOPED_TRACE(item);
    OpenMenu();
    EXPECT_TRUE(testing::InModal<TForm5>([&] { Choose(item); }, [](TForm5& w) {
      w.ComboBox1->setCurrentIndex(-1);
      w.Button1Click();
    }));
    EXPECT_EQ(Nets(), before);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_TRUE(B().BoardSaved);
  }
}

TEST_F(NetMenuWindow, RenameRefusesTakenAndEmptyNames) {
  Button("SBHandTrace");
  RouteCD();
  Click(200, 200, Qt::RightButton);
  CloseMenus();
  const std::string other = NetOf(kC, 1).name;
  struct Case {
    std::string answer;
    int message;  // the message shown, -1 none
    bool renamed;
  };
  const Case cases[] = {
      {other, 51, false},
      {"   ", 50, false},
      {"", 50, false},
      {"GND", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    NewUndoSteps();
    const std::string old = NetOf(kA, 2).name;
    std::vector<std::string> shown;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      if (r.kind == platform::DialogRequest::Kind::Input)
        return platform::DialogAnswer{platform::MsgResult::Ok, c.answer};
      shown.push_back(r.text);
      return platform::DialogAnswer{};
    });
    OpenMenu();
    Choose("PNName");
    EXPECT_EQ(NetOf(kA, 2).name, c.renamed ? c.answer : old);
    EXPECT_EQ(NewUndoSteps(), c.renamed ? 1 : 0);
    ASSERT_EQ(shown.size(), c.message < 0 ? 0u : 1u);
    if (c.message >= 0) {
      EXPECT_EQ(shown[0], P().Message(c.message));
    }
    int named = 0;
    for (const TNet& n : B().BoardNets) named += n.alive && n.name == NetOf(kA, 2).name ? 1 : 0;
    EXPECT_EQ(named, 1);
  }
}

TEST_F(NetMenuWindow, WidthAndLayerPickedInTheirWindows) {
  OpenMenu();
  EXPECT_TRUE(testing::InModal<TForm12>([&] { Choose("s1_select"); }, [](TForm12& w) {
    w.Edit1->setText("0.04");
    w.Button1Click();
  }));
  EXPECT_NEAR(Points()[1].width, 0.04 * P().Settings.UnitFactor, 1e-9);
  EXPECT_EQ(NewUndoSteps(), 1);

  OpenMenu();
  EXPECT_TRUE(testing::InModal<TForm5>([&] { Choose("Lay31"); }, [](TForm5& w) { w.reject(); }));
  EXPECT_EQ(Points()[1].layer, 0) << "cancelled";
  EXPECT_EQ(NewUndoSteps(), 0);

  OpenMenu();
  EXPECT_TRUE(testing::InModal<TForm5>([&] { Choose("Lay31"); }, [](TForm5& w) {
    w.ComboBox1->setCurrentIndex(0);  // the only other layer
    w.Button1Click();
  }));
  EXPECT_EQ(Points()[1].layer, 1);
  EXPECT_EQ(NewUndoSteps(), 1);
  ExpectNetsStand();
}

// The segment at a surface pad has copper only on the pad's layer to meet: the layer pick refuses
// to move it, says why, and leaves the board and the undo list as they were; a through pad's
// segment still moves.
TEST_F(NetMenuWindow, SegmentAtASurfacePadKeepsThePadsLayer) {
  for (const bool surface : {true, false}) {
    SCOPED_TRACE(surface ? "surface pad" : "through pad");
    B().BoardComponents[static_cast<std::size_t>(kA)].surface = surface;
    for (TTracePoint& p : NetOf(kA, 2).chains.at(0).points) p.layer = 0;
    std::vector<std::string> shown;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      shown.push_back(r.text);
      return platform::DialogAnswer{};
    });
    // The pick window, when it shows, is answered with the only other layer.
    bool picked = false;
    QTimer pick;
    pick.setInterval(5);
    QObject::connect(&pick, &QTimer::timeout, [&] {
      if (auto* w = dynamic_cast<TForm5*>(QApplication::activeModalWidget())) {
        picked = true;
        w->ComboBox1->setCurrentIndex(0);
        w->Button1Click();
      }
    });
    pick.start();
    OpenMenu();
    Choose("Lay31");
    pick.stop();
    EXPECT_EQ(picked, !surface) << "a segment that cannot move asks for no layer";
    EXPECT_EQ(Points()[1].layer, surface ? 0 : 1);
    EXPECT_EQ(NewUndoSteps(), surface ? 0 : 1);
    ASSERT_EQ(shown.size(), surface ? 1u : 0u);
    if (surface) EXPECT_EQ(shown[0], P().Message(kMsgSegmentAtSurfacePad));
  }
}

// The via window from the net menu of a via, in either unit: the via pressed takes the sizes
// typed, whichever of its two segments the press hit, as the drill file and the board read back
// from its file show.
class ViaWindowFromTheNetMenu : public RoutingWindow {
 protected:
  // The tools of the drill file holding the vias alone, as written (in the file's unit).
  std::vector<double> ViaDrills(bool mm) {
    return testing::DrillFileTools(B(), {.vias = true}, mm);
  }
};

TEST_F(ViaWindowFromTheNetMenu, TheViaPressedTakesTheSizesTyped) {
  struct Case {
    const char* unit;  // the menu item
    double viaX;       // the via nearer the trace's start or its end
    const char* outer;
    const char* hole;
    double drilled;  // the drill file's tool, in the file's unit
  };
  const Case cases[] = {
      {"NM_mm", 40, "1.2", "0.6", 0.6},
      {"NM_mm", 80, "1", "0.35", 0.35},
      {"NM_Inch", 40, "0.05", "0.025", 0.025},
      {"NM_Inch", 80, "0.04", "0.016", 0.016},
  };
  const auto base = folder_ / "base.tvq";
  SavedAs(base);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.unit) + ", via at x " + std::to_string(k.viaX));
    ASSERT_TRUE(LoadBoardFile(P(), base));
    form_->Action(k.unit)->trigger();
    P().Layers.CurrentLayer = 0;
    Button("SBHandTrace");
    Click(5, 0);
    Click(k.viaX, 3);
    RoutingMenu(k.viaX, 10, "CNLay1");
    Click(95, 40);
    Click(200, 200, Qt::RightButton);
    CloseMenus();
    ASSERT_TRUE(HasViaAt(NetOf(kA, 2).chains.at(0), k.viaX, 0));
    NewUndoSteps();
    Settle(k.viaX, 0);
    Click(k.viaX, 0, Qt::RightButton);
    ASSERT_EQ(form_->LastRoutingMenu()->objectName(), "NetPopup");
    EXPECT_TRUE(testing::InModal<TForm18>([&] { Choose("PNPorts"); }, [&](TForm18& w) {
      for (QAbstractButton* b : w.RadioGroup1->Buttons()->buttons())
        if (b->text() == QString::fromUtf8("Текущая точка")) b->click();
      testing::TypeInto(w.Edit1, k.outer);
      testing::TypeInto(w.Edit2, k.hole);
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(NewUndoSteps(), 1);
    const bool mm = std::string(k.unit) == "NM_mm";
    EXPECT_EQ(ViaDrills(mm), std::vector<double>{k.drilled});
    const auto file = folder_ / ("via" + std::to_string(&k - cases) + ".tvq");
    SavedAs(file);
    ASSERT_TRUE(LoadBoardFile(P(), file));
    EXPECT_EQ(ViaDrills(mm), std::vector<double>{k.drilled}) << "read back";
  }
}


// A trace standard chosen in the net windows gives its own sizes, in every unit: the boxes show
// them rounded, and an OK must not store the rounded texts over them.
TEST_F(NetMenuWindow, AStandardChosenGivesItsExactSizes) {
  const auto choose = [](QComboBox* box, int i) {
    box->setCurrentIndex(i);
    emit box->activated(i);
  };
  for (const char* unit : {"NM_mm", "NM_Inch", "NM_Mil"}) {
    SCOPED_TRACE(unit);
    form_->Action(unit)->trigger();
    // "Свойства сети": the net's own width and clearance.
    OpenMenu();
    EXPECT_TRUE(testing::InModal<TForm13>([&] { Choose("PNProp"); }, [&](TForm13& w) {
      choose(w.ComboBox3, 1);  // "Signal", 0.75 and 0.6
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(NetOf(kA, 2).width, 0.75);
    EXPECT_EQ(NetOf(kA, 2).clearance, 0.6);
    // "Ширина сети" > "Выбрать...": the net and all its segments.
    OpenMenu();
    EXPECT_TRUE(testing::InModal<TForm12>([&] { Choose("s2_select"); }, [&](TForm12& w) {
      choose(w.ComboBox1, 0);  // "Power", 3.0 and 1.0
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(NetOf(kA, 2).width, 3.0);
    EXPECT_EQ(NetOf(kA, 2).clearance, 1.0);
    // "Ширина линии" > "Выбрать...": the segment pressed.
    OpenMenu();
    EXPECT_TRUE(testing::InModal<TForm12>([&] { Choose("s1_select"); }, [&](TForm12& w) {
      choose(w.ComboBox1, 1);
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(Points()[1].width, 0.75);
  }
}


// "Таблица связей" of a routed net: a pin added from another routed net joins the two nets (the
// other net's trace ends on it); the table then shows the joined net, and a pin added next goes
// into that net, as the records read back from the file agree.
TEST_F(RoutingWindow, NetTableFollowsTheNetAnAddedPinJoined) {
  RouteAB();
  RouteCD();
  Click(200, 200, Qt::RightButton);
  CloseMenus();
  // Every chain end on a pad of its own net; every connection between two pads of one net.
  const auto disagreements = [this] {
    std::ostringstream bad;
    const auto padNet = [this](int c, int pad) {
      return B().BoardComponents[static_cast<std::size_t>(c)].pads[static_cast<std::size_t>(pad)].net;
    };
    for (const TNet& n : B().BoardNets) {
      if (!n.alive) continue;
      for (const TNLine& c : n.chains) {
        if (!c.startJoined && padNet(c.startOwner, c.startPad) != n.number) bad << n.name << " start; ";
        if (!c.endJoined && padNet(c.endOwner, c.endPad) != n.number) bad << n.name << " end; ";
      }
    }
    for (const TConnection& k : B().BoardConnections)
      if (k.alive && (padNet(k.componentA, k.padA) != padNet(k.componentB, k.padB) ||
                      padNet(k.componentA, k.padA) < 0))
        bad << "connection " << k.componentA << "." << k.padA << "; ";
    return bad.str();
  };
  const auto add = [](TForm10& w, int component, int pad) {
    w.ComboBox2->setCurrentIndex(component);
    emit w.ComboBox2->activated(component);
    w.ComboBox3->setCurrentIndex(pad);
    emit w.ComboBox3->activated(pad);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
  };
  const auto shownPins = [](TForm10& w) {
    std::vector<std::string> pins;
    for (int r = 0; r < w.StringGrid1->rowCount(); ++r)
      if (QTableWidgetItem* item = w.StringGrid1->item(r, 0))
        pins.push_back(item->text().toStdString() + "." + w.StringGrid1->item(r, 1)->text().toStdString());
    return pins;
  };
  NewUndoSteps();
  Settle(60, -60);
  Click(60, -60, Qt::RightButton);  // the trace C1 - D2
  ASSERT_EQ(form_->LastRoutingMenu()->objectName(), "NetPopup");
  std::vector<std::string> afterFirst;
  std::string netShown;
  EXPECT_TRUE(testing::InModal<TForm10>([&] { Choose("PNNetTable"); }, [&](TForm10& w) {
    add(w, kA, 1);  // A's pad 2, routed to B1
    afterFirst = shownPins(w);
    netShown = w.ComboBox1->currentText().toStdString();
    add(w, kB, 1);  // B's pad 2, a pad of no net
    QTest::keyClick(&w, Qt::Key_Escape);
  }));
  const std::string& a = B().BoardComponents[kA].refDes;
  const std::string& b = B().BoardComponents[kB].refDes;
  const std::string& c = B().BoardComponents[kC].refDes;
  const std::string& d = B().BoardComponents[kD].refDes;
  EXPECT_EQ(afterFirst, (std::vector<std::string>{a + ".2", b + ".1", c + ".1", d + ".2"}));
  EXPECT_EQ(netShown, NetOf(kC, 1).name);
  EXPECT_EQ(PadNet(kB, 2), PadNet(kC, 1)) << "the second pin added";
  EXPECT_EQ(PadNet(kA, 2), PadNet(kC, 1));
  EXPECT_EQ(NewUndoSteps(), 2);
  EXPECT_EQ(disagreements(), "");
  ExpectNetsStand();
  const auto file = folder_ / "joined.tvq";
  SavedAs(file);
  ASSERT_TRUE(LoadBoardFile(P(), file));
  EXPECT_EQ(PadNet(kB, 2), PadNet(kC, 1));
  EXPECT_EQ(disagreements(), "");
}


// "Параметры переходов..." on a board read back from its file, one via of the old default and
// one changed by hand: each scope gives the new default to the vias it names, as the drill file
// shows.
TEST_F(ViaWindowFromTheNetMenu, ViaDefaultsReachTheViasOfABoardReadBack) {
  form_->Action("NM_mm")->trigger();
  const auto route = [this](double y, double viaX) {
    P().Layers.CurrentLayer = 0;
    Button("SBHandTrace");
    Click(5, y);
    Click(viaX, y + 3);
    RoutingMenu(viaX, y + 10, "CNLay1");
    Click(95, y + (y < 0 ? 0 : 40));
    Click(200, 200, Qt::RightButton);
    CloseMenus();
  };
  route(0, 40);  // A2 - B1, a via of the default at (40, 0)
  P().Layers.CurrentLayer = 0;
  Button("SBHandTrace");
  Click(95, -60);
  Click(50, -57);
  RoutingMenu(50, -50, "CNLay1");
  Click(5, -100);
  Click(200, 200, Qt::RightButton);
  CloseMenus();
  // The second via by hand: 1.2 mm with a hole of 0.6.
  Settle(50, -60);
  Click(50, -60, Qt::RightButton);
  EXPECT_TRUE(testing::InModal<TForm18>([&] { Choose("PNPorts"); }, [](TForm18& w) {
    w.RadioGroup1->Buttons()->button(0)->click();
    w.Edit1->setText("1.2");
    w.Edit2->setText("0.6");
    QTest::mouseClick(w.Button1, Qt::LeftButton);
  }));
  const auto sorted = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto file = folder_ / "vias.tvq";
  SavedAs(file);
  ASSERT_TRUE(LoadBoardFile(P(), file));
  const std::vector<double> before = sorted(ViaDrills(true));
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(before[1], 0.6);
  struct Case {
    int scope;
    std::vector<double> drilled;
  } const cases[] = {
      {0, before},
      {1, {0.4, 0.6}},
      {2, {0.4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scope);
    ASSERT_TRUE(LoadBoardFile(P(), file));
    P().Settings.DefaultViaDiameter = 3.048;
    P().Settings.DefaultViaRing = 0.7955;
    P().Settings.DefaultViaThrough = true;
    EXPECT_TRUE(testing::InModal<TForm8>([&] { form_->Action("N42")->trigger(); }, [&](TForm8& w) {
      w.RadioGroup1->Buttons()->button(k.scope)->click();
      w.Edit1->setText("1");
      w.Edit2->setText("0.4");
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(sorted(ViaDrills(true)), k.drilled);
  }
}

}  // namespace
}  // namespace layout
