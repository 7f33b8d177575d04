// Wires laid anew after a part is moved or mirrored, in the window: the parts of the shipped
// library placed as the program places them, joined by wires, then dragged with the mouse and
// mirrored from their menus. A wire laid anew never passes a pin of another net nor a body, nor
// runs along a body's edge: drawn, it would read as joined where it is not.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/complib.h"
#include "common/liblist.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/shell/component_windows.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/qt_environment.h"

namespace rozararez {
namespace {

const auto* const kRelaidWiresEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

namespace fs = std::filesystem;

// The shipped library's components, by their order in it.
enum ShippedComponent { kResistor = 0, kQuadNand = 3, kHeader2 = 4 };

class RelaidWires : public PointerWindow {
 protected:
  RelaidWires() {
    common::InitELibrary(lib_);
    EXPECT_EQ(common::ReadComponentLibrary(lib_, fs::path(VQ_BIN_DIR) / "Lib" / "Основные.eli"),
              common::LibraryRead::Ok);
    form_->PopupMenuHook = [this](PopupMenuKind, QMenu* menu) { menu_ = menu; };
    form_->Views().SchGrid.Enabled = true;  // as the program starts
  }

  // A section of a shipped component placed at (x, y), as the program places it.
  int Place(int component, int part, double x, double y) {
    SchOptions options;
    const TPlaceSettings place{0, false};
    const int e = NewElement(M(), lib_, component, part, x, y, options, form_->Views().SchGrid, place);
    EXPECT_GE(e, 0);
    return e;
  }
  // A wire from pin to pin, as a file brings it; the schematic so far becomes the undo step
  // the edits start from.
  void Join(int a, int pa, int b, int pb, const char* name) {
    fixtures::AddNet(M(), {{a, pa}, {b, pb}}, name);
    UpdateConnectivity(M(), Doc().Options);
    Settle();
    Tick();
  }
  double PinX(int e, int p) { return ElementPinX(M(), e, p); }
  double PinY(int e, int p) { return ElementPinY(M(), e, p); }
  // A press on the element's body and a drag by (dx, dy).
  void DragElement(int e, double dx, double dy) {
    const TElement& el = M().SchElements[static_cast<std::size_t>(e)];
    const double x = el.x, y = el.y;
    Click(x, y);
    Drag(x, y, x + dx, y + dy);
    Tick();
  }
  // "Отражение" > "Горизонтально" from the element's menu.
  void MirrorFromMenu(int e) {
    const TElement& el = M().SchElements[static_cast<std::size_t>(e)];
    const double x = el.x, y = el.y;
    Click(x, y);
    menu_ = nullptr;
    Click(x, y, Qt::RightButton);
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->objectName(), "ElPopUp");
    QAction* item = menu_->findChild<QAction*>("NEM_Horz");
    ASSERT_NE(item, nullptr);
    item->trigger();
    Tick();
  }

  // Every place where a wire of one net passes less than `step` (a grid step unless given) from
  // a pin of another net (its line from the body to its end), through a body, or along a body's
  // edge.
  std::string Crossings(double step = 0.0) {
    if (step <= 0.0) step = form_->Views().SchGrid.Step;
    constexpr double kTouch = 1e-6;
    auto gap = [](const TWirePoint& a, const TWirePoint& b, double cx1, double cy1, double cx2,
                  double cy2) {
      const double gx = std::max({0.0, std::min(cx1, cx2) - std::max(a.x, b.x),
                                  std::min(a.x, b.x) - std::max(cx1, cx2)});
      const double gy = std::max({0.0, std::min(cy1, cy2) - std::max(a.y, b.y),
                                  std::min(a.y, b.y) - std::max(cy1, cy2)});
      return std::hypot(gx, gy);
    };
    std::string found;
    const Schematic& m = M();
    for (std::size_t n = 0; n < m.SchNets.size(); ++n) {
      const TNet& net = m.SchNets[n];
      if (!net.used) continue;
      for (const TNLine& w : net.wires) {
        if (w.sheet < 0) continue;
        for (std::size_t k = 1; k < w.points.size(); ++k) {
          const TWirePoint &a = w.points[k - 1], &b = w.points[k];
          for (const TElement& e : m.SchElements) {
            if (!e.used || e.sheet != w.sheet) continue;
            const double l = e.x - e.width / 2, r = e.x + e.width / 2;
            const double t = e.y - e.height / 2, u = e.y + e.height / 2;
            const bool horizontal = a.y == b.y, vertical = a.x == b.x;
            const bool inside = std::max(a.x, b.x) > l + kTouch && std::min(a.x, b.x) < r - kTouch &&
                                std::max(a.y, b.y) > t + kTouch && std::min(a.y, b.y) < u - kTouch;
            const bool alongX = horizontal && std::min(std::max(a.x, b.x), r) - std::max(std::min(a.x, b.x), l) > kTouch &&
                                (std::fabs(a.y - t) < step - kTouch || std::fabs(a.y - u) < step - kTouch);
            const bool alongY = vertical && std::min(std::max(a.y, b.y), u) - std::max(std::min(a.y, b.y), t) > kTouch &&
                                (std::fabs(a.x - l) < step - kTouch || std::fabs(a.x - r) < step - kTouch);
            if (inside) found += net.name + " through " + e.label + "; ";
            else if (alongX || alongY) found += net.name + " along " + e.label + "; ";
            for (std::size_t p = 0; p < e.pins.size(); ++p) {
              const TECont& pin = e.pins[p];
              if (!pin.used || pin.net == static_cast<int>(n)) continue;
              const double ex = ElementPinX(e, static_cast<int>(p)), ey = ElementPinY(e, static_cast<int>(p));
              if (gap(a, b, e.x + pin.x, e.y + pin.y, ex, ey) < step - kTouch)
                found += net.name + " at " + e.label + "." + pin.number + "; ";
            }
          }
        }
      }
    }
    return found;
  }
  // Each pin's net, element by element: the data the picture must agree with.
  std::string PinNets() {
    std::string out;
    const Schematic& m = M();
    for (const TElement& e : m.SchElements) {
      if (!e.used) continue;
      out += e.label + ":";
      for (const TECont& p : e.pins)
        out += " " + (p.net >= 0 ? m.SchNets[static_cast<std::size_t>(p.net)].name : "-");
      out += "\n";
    }
    return out;
  }
  std::string Wires() {
    std::string out;
    for (const TNet& n : M().SchNets) {
      if (!n.used) continue;
      for (const TNLine& w : n.wires) {
        out += n.name + ":";
        for (const TWirePoint& p : w.points)
          out += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        out += "\n";
      }
    }
    return out;
  }

  common::TELibrary lib_;
  QMenu* menu_ = nullptr;
};

// R2 dragged beside the connector X1, a few grid steps right of where X1's pins come to lie,
// level with one of them; then X1 mirrored: its wires come out on the right, where R2 now is,
// and those back to R1 must go round R2's pins and body. Where R2 comes closer than two steps,
// no run a whole step clear of it exists: the wire still neither touches its pin nor crosses a
// body.
TEST_F(RelaidWires, AMirroredConnectorsWiresGoRoundAPartMovedBesideIt) {
  struct Case {
    const char* name;
    int steps;       // grid steps from X1's mirrored pin ends to R2's left pin end
    bool r1Below;    // R1 below X1, else above
    int levelWith;   // R2 level with X1's pin 0 or 1
    int joinedPin;   // the pin of R2 that X1's pin 1 is wired to
    double apart;    // what the wires keep from the other nets' pins and the bodies' edges
  };
  const double g = form_->Views().SchGrid.Step;
  const std::vector<Case> cases = {
      {"X1.1's wire back to R1 past R2.1, where X1.2's wire ends", 2, true, 1, 0, g},
      {"X1.1's wire back to R1 past R2, X1.2's wire round R2 to its far pin", 2, false, 0, 1, g},
      {"X1.2's wire round R2 to its far pin", 3, true, 1, 1, g},
      {"X1.2's wire round R2, past X1.1's wire", 3, false, 0, 1, g},
      {"R2 closer than two steps", 2, true, 0, 0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument(Doc(), "Лист 1", *form_);
    const int x1 = Place(kHeader2, 0, 0, 0);
    const int r1 = Place(kResistor, 0, -80, c.r1Below ? 60 : -60);
    const int r2 = Place(kResistor, 0, -80, c.r1Below ? -60 : 60);
    ASSERT_EQ(M().SchElements[static_cast<std::size_t>(x1)].label, "X1");
    ASSERT_EQ(M().SchElements[static_cast<std::size_t>(r2)].label, "R2");
    Join(x1, 0, r1, 1, "A");
    Join(x1, 1, r2, c.joinedPin, "B");
    ASSERT_EQ(Crossings(), "") << Wires();
    const std::string nets = PinNets();

    const double mirroredEnd = 2 * M().SchElements[static_cast<std::size_t>(x1)].x - PinX(x1, 0);
    DragElement(r2, mirroredEnd + c.steps * g - PinX(r2, 0), PinY(x1, c.levelWith) - PinY(r2, 0));
    EXPECT_EQ(Crossings(), "") << "moved\n" << Wires();
    MirrorFromMenu(x1);
    EXPECT_EQ(Crossings(c.apart), "") << "mirrored\n" << Wires();
    EXPECT_EQ(PinNets(), nets);
  }
}

// The power section of the quad gate, its VCC and GND pins on the left joined to parts there,
// mirrored: its wires come out on the right and go round the body, clear of its edges.
TEST_F(RelaidWires, AMirroredPowerSectionsWiresKeepOffItsEdges) {
  const int dd = Place(kQuadNand, 4, 0, 0);
  const int ra = Place(kResistor, 0, -80, PinY(dd, 0));
  const int rb = Place(kResistor, 0, -80, PinY(dd, 1));
  Join(dd, 0, ra, 1, "VCC");
  Join(dd, 1, rb, 1, "GND");
  ASSERT_EQ(Crossings(), "") << Wires();
  const std::string nets = PinNets();

  MirrorFromMenu(dd);
  EXPECT_EQ(Crossings(), "") << Wires();
  EXPECT_EQ(PinNets(), nets);
}

// Generated layouts: a few parts of the shipped library, turned and mirrored at random, set
// apart at random and joined pin to pin; then one of them dragged, mirrored from its menu or
// turned, or two of them grouped and the group turned, as the user does it. Every wire of the
// parts that moved then keeps out of every part's body and every label box as drawn, and the
// nets stay as they were. A layout the operation leaves with parts on one another, where no run
// can keep clear, is not counted.
class RelaidLayouts : public RelaidWires {
 protected:
  struct Box {
    double l, t, r, b;
  };
  enum Operation { kDrag, kMirror, kRotate, kGroupRotate };
  static const char* Name(Operation o) {
    switch (o) {
      case kDrag: return "drag";
      case kMirror: return "mirror";
      case kRotate: return "rotate";
      default: return "group rotate";
    }
  }

  // The body with the pins to their ends: what another part must keep out of.
  Box Reach(const TElement& e) {
    Box b{e.x - e.width / 2, e.y - e.height / 2, e.x + e.width / 2, e.y + e.height / 2};
    for (std::size_t p = 0; p < e.pins.size(); ++p) {
      if (!e.pins[p].used) continue;
      const double x = ElementPinX(e, static_cast<int>(p)), y = ElementPinY(e, static_cast<int>(p));
      b = {std::min(b.l, x), std::min(b.t, y), std::max(b.r, x), std::max(b.b, y)};
    }
    return b;
  }
  std::vector<Box> Labels() {
    std::vector<Box> out;
    for (std::size_t i = 0; i < M().SchElements.size(); ++i)
      for (int kind = 1; kind <= 2; ++kind) {
        TLabelBox b;
        if (ElementLabelBox(M(), static_cast<int>(i), kind, form_->Views().MainView, Doc().Options, b))
          out.push_back({std::min(b.left, b.right), std::min(b.top, b.bottom),
                         std::max(b.left, b.right), std::max(b.top, b.bottom)});
      }
    return out;
  }
  // Whether every part's reach keeps `gap` from every other's and every pin end lies outside
  // every label: else no run could keep clear.
  bool Apart(double gap) {
    const auto& els = M().SchElements;
    const std::vector<Box> labels = Labels();
    for (std::size_t i = 0; i < els.size(); ++i) {
      if (!els[i].used) continue;
      const Box a = Reach(els[i]);
      for (std::size_t j = i + 1; j < els.size(); ++j) {
        if (!els[j].used) continue;
        const Box b = Reach(els[j]);
        if (a.l < b.r + gap && b.l < a.r + gap && a.t < b.b + gap && b.t < a.b + gap) return false;
      }
      for (std::size_t p = 0; p < els[i].pins.size(); ++p) {
        const double x = ElementPinX(els[i], static_cast<int>(p)), y = ElementPinY(els[i], static_cast<int>(p));
        for (const Box& l : labels)
          if (x > l.l - gap && x < l.r + gap && y > l.t - gap && y < l.b + gap) return false;
      }
    }
    return true;
  }
  std::string WirePixelsInBodies(const std::vector<int>& parts);
  // Every segment of a wire with an end on a pin of a part in `parts` that enters a body or a
  // label box.
  std::string Crossed(const std::vector<int>& parts) {
    constexpr double kEdge = 0.5;  // drawn, a wire this close to an edge lies on it
    const std::vector<Box> labels = Labels();
    auto enters = [](const TWirePoint& a, const TWirePoint& b, const Box& x, double inset) {
      return std::max(a.x, b.x) > x.l + inset && std::min(a.x, b.x) < x.r - inset &&
             std::max(a.y, b.y) > x.t + inset && std::min(a.y, b.y) < x.b - inset;
    };
    auto onParts = [&](std::int32_t kind, std::int32_t ref) {
      return kind == ekPin && std::find(parts.begin(), parts.end(), ref) != parts.end();
    };
    std::string found;
    for (const TNet& n : M().SchNets) {
      if (!n.used) continue;
      for (const TNLine& w : n.wires) {
        if (w.sheet != 0 || (!onParts(w.startKind, w.startRef) && !onParts(w.endKind, w.endRef)))
          continue;
        for (std::size_t k = 1; k < w.points.size(); ++k) {
          for (const TElement& e : M().SchElements)
            if (e.used && e.sheet == 0 &&
                enters(w.points[k - 1], w.points[k],
                       {e.x - e.width / 2, e.y - e.height / 2, e.x + e.width / 2, e.y + e.height / 2},
                       kEdge))
              found += n.name + " through " + e.label + "; ";
          for (const Box& l : labels)
            if (enters(w.points[k - 1], w.points[k], l, 1e-6)) found += n.name + " through a label; ";
        }
      }
    }
    return found;
  }
};

// What the user sees of it: the pixels inside each part's body (its outline left out) that
// the sheet shows with the wires of the parts in `parts` and not without them, as
// "label: count; ".
std::string RelaidLayouts::WirePixelsInBodies(const std::vector<int>& parts) {
  Tick();
  const QImage with = image_->Image().copy();
  auto onParts = [&](std::int32_t kind, std::int32_t ref) {
    return kind == ekPin && std::find(parts.begin(), parts.end(), ref) != parts.end();
  };
  std::vector<std::vector<TNLine>> kept;
  for (TNet& n : M().SchNets) {
    kept.push_back(n.wires);
    for (TNLine& w : n.wires)
      if (onParts(w.startKind, w.startRef) || onParts(w.endKind, w.endRef)) w.sheet = -1;
  }
  form_->RequestRedraw();
  Tick();
  const QImage without = image_->Image().copy();
  for (std::size_t i = 0; i < M().SchNets.size(); ++i) M().SchNets[i].wires = kept[i];
  form_->RequestRedraw();
  Tick();
  std::string found;
  for (const TElement& e : M().SchElements) {
    if (!e.used || e.sheet != 0) continue;
    const QPoint a = Px(e.x - e.width / 2, e.y - e.height / 2);
    const QPoint b = Px(e.x + e.width / 2, e.y + e.height / 2);
    int count = 0;
    for (int y = std::min(a.y(), b.y()) + 2; y <= std::max(a.y(), b.y()) - 2; ++y)
      for (int x = std::min(a.x(), b.x()) + 2; x <= std::max(a.x(), b.x()) - 2; ++x)
        if (with.rect().contains(x, y) && with.pixel(x, y) != without.pixel(x, y)) ++count;
    if (count > 0) found += e.label + ": " + std::to_string(count) + "; ";
  }
  return found;
}

TEST_F(RelaidLayouts, NoWireLaidAnewCrossesABodyOrALabel) {
  std::mt19937 random(20261216);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const double g = form_->Views().SchGrid.Step;
  const ShippedComponent kinds[] = {kResistor, kHeader2, kResistor};
  // Cells far enough apart that parts set in two of them leave room between them.
  const double cellX[] = {-120, 0, 120}, cellY[] = {-70, 70};
  constexpr int kLayouts = 48;
  int checked = 0;
  for (int layout = 0; layout < kLayouts; ++layout) {
    const Operation op = static_cast<Operation>(layout % 4);
    SCOPED_TRACE(std::string("layout ") + std::to_string(layout) + ", " + Name(op));
    NewDocument(Doc(), "Лист 1", *form_);
    std::vector<int> cells = {0, 1, 2, 3, 4, 5};
    std::shuffle(cells.begin(), cells.end(), random);
    const int count = 3 + pick(2);
    std::vector<int> parts;
    for (int i = 0; i < count; ++i) {
      const double x = cellX[cells[i] % 3] + g * (pick(5) - 2), y = cellY[cells[i] / 3] + g * (pick(5) - 2);
      const int e = Place(kinds[pick(3)], 0, x, y);
      TElement& el = M().SchElements[static_cast<std::size_t>(e)];
      for (int t = pick(4); t > 0; --t) RotateElement(el, el.x, el.y);
      if (pick(2) == 1) MirrorElementX(el);
      UpdateElementBounds(el);
      parts.push_back(e);
    }
    // Each pin of a part wired to a free pin of another part, while such pins are left.
    std::vector<std::pair<int, int>> free;
    for (int e : parts)
      for (int p = 0; p < static_cast<int>(M().SchElements[static_cast<std::size_t>(e)].pins.size()); ++p)
        free.emplace_back(e, p);
    std::shuffle(free.begin(), free.end(), random);
    int nets = 0;
    while (free.size() >= 2) {
      const auto a = free.back();
      free.pop_back();
      const auto other = std::find_if(free.begin(), free.end(), [&](const auto& f) { return f.first != a.first; });
      if (other == free.end()) break;
      const auto b = *other;
      free.erase(other);
      fixtures::AddNet(M(), {a, b}, "N" + std::to_string(++nets));
    }
    UpdateConnectivity(M(), Doc().Options);
    Settle();
    Tick();
    const std::string before = PinNets();

    std::vector<int> operated;
    const int first = parts[static_cast<std::size_t>(pick(count))];
    const TElement& part = M().SchElements[static_cast<std::size_t>(first)];
    switch (op) {
      case kDrag:
        DragElement(first, g * (pick(21) - 10), g * (pick(21) - 10));
        operated = {first};
        break;
      case kMirror:
        MirrorFromMenu(first);
        operated = {first};
        break;
      case kRotate:
        Click(part.x, part.y);
        form_->MenuItem("N_Rotate")->trigger();
        Tick();
        operated = {first};
        break;
      case kGroupRotate: {
        // Another part, chosen with Shift held: the two grouped, the group turned.
        const std::size_t at = static_cast<std::size_t>(std::find(parts.begin(), parts.end(), first) - parts.begin());
        const int second = parts[(at + 1 + static_cast<std::size_t>(pick(count - 1))) % static_cast<std::size_t>(count)];
        const TElement& other = M().SchElements[static_cast<std::size_t>(second)];
        Click(part.x, part.y);
        QTest::keyPress(KeyTarget(), Qt::Key_Shift);
        Click(other.x, other.y);
        QTest::keyRelease(KeyTarget(), Qt::Key_Shift);
        ASSERT_TRUE(part.selected && other.selected);
        form_->MenuItem("N_Group")->trigger();
        form_->MenuItem("N_Rotate")->trigger();
        Tick();
        operated = {first, second};
        break;
      }
    }
    EXPECT_EQ(PinNets(), before);
    if (!Apart(g)) continue;
    ++checked;
    EXPECT_EQ(Crossed(operated), "") << Wires();
    EXPECT_EQ(WirePixelsInBodies(operated), "") << Wires();
  }
  // Most layouts leave room for every wire: the rule was tested, not skipped.
  EXPECT_GE(checked, kLayouts / 2);
}

// The layout a user makes: the connector X1 and two resistors placed, their wires drawn with the
// wire tool from pin to pin, then R2 dragged to every place around X1 a few grid steps off its
// pins, and X1 mirrored or turned from the menu after the drag. No wire then runs through a body
// (the segment oracle of the generated layouts, over every wire); the nets stay as they were. A
// place where R2 lies on X1's reach is no layout a wire can keep clear of, and is not counted.
TEST_F(RelaidLayouts, WiresDrawnByHandStayOutOfBodiesAfterAPartIsMovedBesideAnother) {
  const double g = form_->Views().SchGrid.Step;
  enum Then { kNothing, kMirrorX1, kRotateX1, kReplaceX1 };
  // "Замена компонента" lists the shipped library.
  common::TLibraryList list;
  common::AddLibraryToList(list, (fs::path(VQ_BIN_DIR) / "Lib" / "Основные.eli").string(),
                           common::LibraryProbe::Component);
  common::SaveLibraryList(list, folder_.Path() / "Data" / "selist.dat",
                          common::LibraryProbe::Component);
  int checked = 0;
  for (Then then : {kNothing, kMirrorX1, kRotateX1, kReplaceX1}) {
    for (int dx = -4; dx <= 4; dx += 2) {
      for (int dy = -3; dy <= 3; ++dy) {
        SCOPED_TRACE(::testing::Message() << "R2 at " << dx << ", " << dy << " steps, then "
                                          << (then == kNothing ? "nothing"
                                              : then == kMirrorX1 ? "X1 mirrored"
                                              : then == kRotateX1 ? "X1 turned"
                                                                  : "X1 mirrored, then replaced"));
        NewDocument(Doc(), "Лист 1", *form_);
        const int x1 = Place(kHeader2, 0, 0, 0);
        const int r1 = Place(kResistor, 0, -80, 60);
        const int r2 = Place(kResistor, 0, -80, -60);
        Settle();
        Tick();
        for (const auto& [a, pa, b, pb] :
             {std::tuple{x1, 0, r1, 1}, std::tuple{x1, 1, r2, 0}}) {
          Click(PinX(a, pa), PinY(a, pa));
          Move((PinX(a, pa) + PinX(b, pb)) / 2, (PinY(a, pa) + PinY(b, pb)) / 2);
          Move(PinX(b, pb), PinY(b, pb));
          Click(PinX(b, pb), PinY(b, pb));
          QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        }
        ASSERT_EQ(M().SchElements[static_cast<std::size_t>(x1)].pins[0].net,
                  M().SchElements[static_cast<std::size_t>(r1)].pins[1].net);
        ASSERT_GE(M().SchElements[static_cast<std::size_t>(x1)].pins[1].net, 0);
        const std::string nets = PinNets();
        // R2's left pin end dx steps right of X1's right side, level with X1's middle plus dy.
        const TElement& x = M().SchElements[static_cast<std::size_t>(x1)];
        const double toX = x.x + x.width / 2 + dx * g, toY = x.y + dy * g;
        DragElement(r2, toX - PinX(r2, 0), toY - PinY(r2, 0));
        if (!Apart(g)) continue;  // R2 on X1: nothing there to press X1 alone
        if (then == kMirrorX1 || then == kReplaceX1) MirrorFromMenu(x1);
        if (then == kReplaceX1) {
          // "Замена компонента" (the part menu's window): the same connector from the library, as the
          // library has it (not mirrored), its pins back on their first side.
          QTimer::singleShot(0, [] {
            auto* w = dynamic_cast<TForm19*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            ASSERT_GT(w->ListBox1->count(), 0);
            w->ListBox1->setCurrentRow(0);
            emit w->ListBox1->itemClicked(w->ListBox1->item(0));
            w->ListBox2->setCurrentRow(kHeader2);
            emit w->ListBox2->itemClicked(w->ListBox2->item(kHeader2));
            w->Button4->click();
          });
          ASSERT_TRUE(ShowReplaceComponent(*form_, x1));
          Tick();
        }
        if (then == kRotateX1) {
          Click(x.x, x.y);
          form_->MenuItem("N_Rotate")->trigger();
          Tick();
        }
        EXPECT_EQ(PinNets(), nets);
        if (!Apart(g)) continue;
        ++checked;
        EXPECT_EQ(Crossed({x1, r1, r2}), "") << Wires();
        EXPECT_EQ(WirePixelsInBodies({x1, r1, r2}), "") << Wires();
      }
    }
  }
  EXPECT_GE(checked, 20);
}


// What the drawing joins, worked out from the wires' end points alone: a wire joins a pin whose
// connection end one of its ends lies on (or within a unit of), and another wire whose run one of its ends lies on (a
// pin's end on a wire's run joins them too, as the eye reads it). Two pins are joined exactly
// when the document puts them in one net; and the file written and read back holds the same
// wires and nets.
class WireJoints : public RelaidLayouts {
 protected:
  struct Item {
    int e = -1, p = -1;  // a pin, or a wire when e < 0
    double x = 0, y = 0;
  };
  // "R1.1=R2.0 ..." groups of pins the geometry joins, one line per group of two or more, and the
  // same from the document's nets: the two must agree.
  static bool OnRun(const TWirePoint& a, const TWirePoint& b, double x, double y) {
    constexpr double kOn = 0.01;
    return x >= std::min(a.x, b.x) - kOn && x <= std::max(a.x, b.x) + kOn &&
           y >= std::min(a.y, b.y) - kOn && y <= std::max(a.y, b.y) + kOn &&
           (std::fabs(a.x - b.x) < kOn || std::fabs(a.y - b.y) < kOn);
  }
  std::string DrawnGroups() {
    // A straight wire between two pins out of line by this much or less keeps its two points,
    // one end that far off its pin: drawn, still on it.
    constexpr double kNearPin = 1.0;
    const Schematic& m = M();
    std::vector<std::pair<int, int>> pins;
    std::vector<const TNLine*> wires;
    for (std::size_t e = 0; e < m.SchElements.size(); ++e)
      if (m.SchElements[e].used && m.SchElements[e].sheet == 0)
        for (std::size_t p = 0; p < m.SchElements[e].pins.size(); ++p)
          if (m.SchElements[e].pins[p].used) pins.emplace_back(static_cast<int>(e), static_cast<int>(p));
    for (const TNet& n : m.SchNets)
      if (n.used)
        for (const TNLine& w : n.wires)
          if (w.sheet == 0 && !w.points.empty()) wires.push_back(&w);
    std::vector<int> up(pins.size() + wires.size());
    for (std::size_t i = 0; i < up.size(); ++i) up[i] = static_cast<int>(i);
    auto find = [&](int i) {
      while (up[static_cast<std::size_t>(i)] != i) i = up[static_cast<std::size_t>(i)];
      return i;
    };
    auto join = [&](int a, int b) { up[static_cast<std::size_t>(find(a))] = find(b); };
    const int np = static_cast<int>(pins.size());
    for (std::size_t w = 0; w < wires.size(); ++w) {
      const std::vector<TWirePoint>& pt = wires[w]->points;
      for (const TWirePoint* end : {&pt.front(), &pt.back()}) {
        for (std::size_t p = 0; p < pins.size(); ++p) {
          const double x = PinX(pins[p].first, pins[p].second), y = PinY(pins[p].first, pins[p].second);
          if (std::fabs(end->x - x) <= kNearPin && std::fabs(end->y - y) <= kNearPin)
            join(np + static_cast<int>(w), static_cast<int>(p));
        }
        for (std::size_t v = 0; v < wires.size(); ++v)
          for (std::size_t k = 1; v != w && k < wires[v]->points.size(); ++k)
            if (OnRun(wires[v]->points[k - 1], wires[v]->points[k], end->x, end->y))
              join(np + static_cast<int>(w), np + static_cast<int>(v));
      }
      for (std::size_t p = 0; p < pins.size(); ++p)
        for (std::size_t k = 1; k < pt.size(); ++k)
          if (OnRun(pt[k - 1], pt[k], PinX(pins[p].first, pins[p].second), PinY(pins[p].first, pins[p].second)))
            join(np + static_cast<int>(w), static_cast<int>(p));
    }
    std::string drawn, kept;
    for (std::size_t a = 0; a < pins.size(); ++a)
      for (std::size_t b = a + 1; b < pins.size(); ++b) {
        const TECont& pa = m.SchElements[static_cast<std::size_t>(pins[a].first)].pins[static_cast<std::size_t>(pins[a].second)];
        const TECont& pb = m.SchElements[static_cast<std::size_t>(pins[b].first)].pins[static_cast<std::size_t>(pins[b].second)];
        const bool geometric = find(static_cast<int>(a)) == find(static_cast<int>(b));
        const bool netted = pa.net >= 0 && pa.net == pb.net;
        if (geometric != netted)
          drawn += m.SchElements[static_cast<std::size_t>(pins[a].first)].label + "." + std::to_string(pins[a].second) +
                   (geometric ? " drawn joined to " : " drawn apart from ") +
                   m.SchElements[static_cast<std::size_t>(pins[b].first)].label + "." + std::to_string(pins[b].second) + "; ";
      }
    return drawn;
  }
  // The wire tool from pin (a, pa) to the world point (x, y), then Escape.
  void DrawWire(int a, int pa, double x, double y) {
    Click(PinX(a, pa), PinY(a, pa));
    Move((PinX(a, pa) + x) / 2, (PinY(a, pa) + y) / 2);
    Move(x, y);
    Click(x, y);
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    Tick();
  }
  // Written with the program's writer, read back with its reader: the same wires and nets.
  void ExpectTheFileHoldsIt() {
    const std::string wires = Wires(), nets = PinNets();
    const fs::path file = folder_.Path() / "joints.sch";
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    NewDocument(Doc(), "Лист 1", *form_);
    ASSERT_TRUE(OpenDocument(Doc(), file, *form_));
    EXPECT_EQ(Wires(), wires);
    EXPECT_EQ(PinNets(), nets);
    EXPECT_EQ(DrawnGroups(), "");
  }
};

// R1 and R2 side by side joined by a wire; R3 above, its wire drawn down onto the middle of that
// wire (a junction). Then one of the three moved or turned as the user does it, over a sweep of
// places: the junction slides along the run it sits on and stops at its ends; what the sheet
// shows joined is what the nets join, on screen and in the file.
TEST_F(WireJoints, ABranchOnAWireFollowsEveryMoveAndTheFileKeepsIt) {
  const double g = form_->Views().SchGrid.Step;
  enum Op { kDragR3, kDragR2, kMirrorR1, kRotateR3, kRotateR1 };
  for (Op op : {kDragR3, kDragR2, kMirrorR1, kRotateR3, kRotateR1}) {
    for (int dx = -12; dx <= 12; dx += (op == kDragR3 || op == kDragR2) ? 4 : 24) {
      for (int dy = -6; dy <= 6; dy += (op == kDragR3 || op == kDragR2) ? 6 : 12) {
        SCOPED_TRACE(::testing::Message() << "op " << op << " by " << dx << ", " << dy);
        NewDocument(Doc(), "Лист 1", *form_);
        const int r1 = Place(kResistor, 0, -80, 30);
        const int r2 = Place(kResistor, 0, 80, 30);
        const int r3 = Place(kResistor, 0, 0, -60);
        Settle();
        Tick();
        DrawWire(r1, 1, PinX(r2, 0), PinY(r2, 0));
        const double jx = PinX(r3, 1), jy = PinY(r1, 1);
        DrawWire(r3, 1, jx, jy);
        ASSERT_EQ(M().SchElements[static_cast<std::size_t>(r3)].pins[1].net,
                  M().SchElements[static_cast<std::size_t>(r1)].pins[1].net) << Wires();
        ASSERT_EQ(DrawnGroups(), "") << Wires();
        const int moved = op == kDragR2 ? r2 : (op == kMirrorR1 || op == kRotateR1) ? r1 : r3;
        const TElement& part = M().SchElements[static_cast<std::size_t>(moved)];
        switch (op) {
          case kDragR3:
          case kDragR2:
            DragElement(moved, dx * g, dy * g);
            break;
          case kMirrorR1:
            if (dx != -12 || dy != -6) continue;
            MirrorFromMenu(moved);
            break;
          case kRotateR3:
          case kRotateR1:
            if (dx != -12 || dy != -6) continue;
            Click(part.x, part.y);
            form_->MenuItem("N_Rotate")->trigger();
            Tick();
            break;
        }
        EXPECT_EQ(DrawnGroups(), "") << Wires();
        ExpectTheFileHoldsIt();
      }
    }
  }
}


// A gate of the quad part with its inputs and output wired by hand to three resistors, then the
// gate turned or mirrored from the menu, or a resistor dragged about it (onto the gate's output
// wire too): every wire keeps out of every body and label, and what the sheet shows joined is
// what the nets join.
TEST_F(WireJoints, AGatesHandDrawnWiresStayOutOfBodiesAfterItIsTurnedOrMirrored) {
  const double g = form_->Views().SchGrid.Step;
  enum Then { kMirror, kTurn1, kTurn2, kTurn3, kDragR1 };
  int checked = 0;
  for (Then then : {kMirror, kTurn1, kTurn2, kTurn3, kDragR1}) {
    for (int place = 0; place < (then == kDragR1 ? 12 : 1); ++place) {
      SCOPED_TRACE(::testing::Message() << "then " << then << " place " << place);
      NewDocument(Doc(), "Лист 1", *form_);
      const int dd = Place(kQuadNand, 0, 0, 0);
      const int r1 = Place(kResistor, 0, -100, -50);
      const int r2 = Place(kResistor, 0, -100, 50);
      const int r3 = Place(kResistor, 0, 100, 0);
      Settle();
      Tick();
      const int pins = static_cast<int>(M().SchElements[static_cast<std::size_t>(dd)].pins.size());
      ASSERT_GE(pins, 3);
      for (const auto& [a, pa, b, pb] : {std::tuple{dd, 0, r1, 1}, std::tuple{dd, 1, r2, 1},
                                         std::tuple{dd, pins - 1, r3, 0}}) {
        Click(PinX(a, pa), PinY(a, pa));
        Move((PinX(a, pa) + PinX(b, pb)) / 2, (PinY(a, pa) + PinY(b, pb)) / 2);
        Move(PinX(b, pb), PinY(b, pb));
        Click(PinX(b, pb), PinY(b, pb));
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
      }
      const std::string nets = PinNets();
      const TElement& gate = M().SchElements[static_cast<std::size_t>(dd)];
      switch (then) {
        case kMirror:
          MirrorFromMenu(dd);
          break;
        case kTurn1:
        case kTurn2:
        case kTurn3:
          for (int t = 0; t <= then - kTurn1; ++t) {
            Click(gate.x, gate.y);
            form_->MenuItem("N_Rotate")->trigger();
            Tick();
          }
          break;
        case kDragR1: {
          // Round the gate: left, right, above and below it, at three distances.
          const double d = (4 + 3 * (place / 4)) * g;
          const double to[4][2] = {{gate.x - gate.width / 2 - d, gate.y},
                                   {gate.x + gate.width / 2 + d, gate.y},
                                   {gate.x, gate.y - gate.height / 2 - d},
                                   {gate.x, gate.y + gate.height / 2 + d}};
          const TElement& r = M().SchElements[static_cast<std::size_t>(r1)];
          DragElement(r1, to[place % 4][0] - r.x, to[place % 4][1] - r.y);
          break;
        }
      }
      EXPECT_EQ(PinNets(), nets);
      if (!Apart(g)) continue;
      ++checked;
      EXPECT_EQ(Crossed({dd, r1, r2, r3}), "") << Wires();
      EXPECT_EQ(WirePixelsInBodies({dd, r1, r2, r3}), "") << Wires();
      EXPECT_EQ(DrawnGroups(), "") << Wires();
    }
  }
  EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace rozararez
