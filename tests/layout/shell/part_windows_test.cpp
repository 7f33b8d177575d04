// The windows a placed part opens from its context menu ("Свойства", "Параметры выводов", a
// pad's "Свойства вывода...") and the outline window, driven as a user drives them: the menu
// under the pointer, keys typed into the boxes, OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <random>

#include "common/patternops.h"
#include "layout/board/boardfile.h"
#include "layout/board/components.h"
#include "layout/shell/property_windows.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

using testing::EditorWindow;
namespace fs = std::filesystem;

// A dual-in-line pattern of `pins` pins, 2.54 mm pitch, rows 7.62 mm apart, its pin count
// editable; pin 1 sits at the lower left, so that a mirror shows.
common::TComRecord DualInLine(int pins) {
  common::TComRecord p;
  p.name = "DIP";
  p.kind = 5;
  p.count1 = 2;
  p.count2 = pins;
  p.spacing1 = 7.62;
  p.spacing2 = 22.86;
  p.flags = {false, true, false, false};
  p.padShape = common::psRectangle;
  p.padWidth = 4.5;
  p.padHeight = 3.0;
  p.padHole = 2.4;
  common::RebuildParametricPads(p, common::PadRingLayers::Untouched);
  return p;
}

class PartWindows : public EditorWindow {
 protected:
  // An uneven polygon, so that a wrong mirror or turn shows.
  static std::vector<common::TDPoint> Arrow() { return {{-3.0, -2.0}, {-3.0, 2.0}, {9.0, 1.0}}; }
  // Twins of the part, on top and on the bottom, at every turn: `edit` runs in the window
  // "Свойства вывода..." of pads 1 and 2 of each, then OK. The oracle: each polygon pad of the
  // bottom twin is drawn as the top twin's pad mirrored left-right in the part's own frame.
  void EditBothPadsOfTwins(const common::TComRecord& part,
                           const std::function<void(TForm25*, int pad)>& edit) {
    double x = -120;
    for (int turns = 0; turns < 4; ++turns) {
      SCOPED_TRACE(turns);
      const int top = Put(part, x, 0, turns, false);
      const int bottom = Put(part, x, 60, turns, true);
      x += 60;
      for (const int twin : {top, bottom})
        for (const int pad : {1, 2}) {
          ASSERT_TRUE(FromMenu(PadX(C(twin), pad), PadY(C(twin), pad), "PCProperties",
                               [&edit, pad](QWidget* w) {
                                 auto* form = dynamic_cast<TForm25*>(w);
                                 ASSERT_NE(form, nullptr);
                                 edit(form, pad);
                                 QTest::mouseClick(form->Button2, Qt::LeftButton);
                               }))
              << twin << " pad " << pad;
        }
      for (const int pad : {1, 2}) {
        SCOPED_TRACE(pad);
        ASSERT_EQ(C(bottom).pads[static_cast<std::size_t>(pad)].shape, common::psPolygon);
        std::vector<common::TDPoint> want = DrawnVertices(top, pad);
        ASSERT_EQ(want.size(), 3u);
        for (common::TDPoint& v : want) v.x = v.x == 0 ? 0 : -v.x;
        EXPECT_EQ(DrawnVertices(bottom, pad), want);
      }
    }
  }
  // The vertices of pad `pad` of the part as drawn, against the pad's centre, in the part's own
  // frame (the part's turn undone), to a thousandth.
  std::vector<common::TDPoint> DrawnVertices(int part, int pad) {
    const TComponent& c = C(part);
    std::vector<common::TDPoint> at;
    const common::TContact& p = c.pads[static_cast<std::size_t>(pad)];
    for (const common::TDPoint& v : p.polygon) {
      common::TDPoint d = common::PadVertexOffset(v, p, c.rotation);
      for (int i = 0; i < ((4 - c.rotation) & 3); ++i) d = {d.y, -d.x};
      at.push_back({std::round(d.x * 1000) / 1000, std::round(d.y * 1000) / 1000});
    }
    return at;
  }
  const TComponent& C(int i) { return B().BoardComponents[static_cast<std::size_t>(i)]; }
  // Where the board puts every live pad of the part, against its reference point.
  std::vector<common::TDPoint> PadOffsets(int i) {
    std::vector<common::TDPoint> at;
    const TComponent& c = C(i);
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k)
      if (common::IsLivePad(c.pads, k))
        at.push_back({PadX(c, static_cast<int>(k)) - c.x, PadY(c, static_cast<int>(k)) - c.y});
    return at;
  }
  // Each pad of `below` where the pad of `onTop` lies mirrored in the part's own frame: the turn
  // undone, x negated, the turn made again.
  static void ExpectMirrored(const std::vector<common::TDPoint>& onTop,
                             const std::vector<common::TDPoint>& below, int turns,
                             const char* when) {
    ASSERT_EQ(below.size(), onTop.size()) << when;
    const auto turn = [](common::TDPoint d, int n) {
      for (int i = 0; i < (n & 3); ++i) d = {d.y, -d.x};
      return d;
    };
    for (std::size_t k = 0; k < onTop.size(); ++k) {
      common::TDPoint own = turn(onTop[k], 4 - turns);
      own.x = -own.x;
      const common::TDPoint want = turn(own, turns);
      EXPECT_NEAR(below[k].x, want.x, 1e-9) << when << ", pin " << k + 1;
      EXPECT_NEAR(below[k].y, want.y, 1e-9) << when << ", pin " << k + 1;
    }
  }
};

// A part on the bottom side is the mirror image of the part on top: a pin count changed in its
// window keeps it so, at every turn. The oracle: the same part on top, given the same count, and
// mirrored in its own frame (x negated before the turn).
TEST_F(PartWindows, ACountChangedOnTheBottomSideKeepsThePartMirrored) {
  const common::TComRecord dip = DualInLine(8);
  for (int turns = 0; turns < 4; ++turns) {
    SCOPED_TRACE(turns);
    const int top = Put(dip, -60, 0, turns, false);
    const int bottom = Put(dip, 60, 0, turns, true);
    ExpectMirrored(PadOffsets(top), PadOffsets(bottom), turns, "as placed");
    for (const int part : {top, bottom}) {
      ASSERT_TRUE(FromMenu(C(part).x, C(part).y, "PProperties", [](QWidget* w) {
        auto* form = dynamic_cast<TForm3*>(w);
        ASSERT_NE(form, nullptr);
        Type(form->Edit2, "10");
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      }));
      ASSERT_EQ(C(part).count2, 10);
    }
    const auto onTop = PadOffsets(top);
    ASSERT_EQ(onTop.size(), 10u);
    ExpectMirrored(onTop, PadOffsets(bottom), turns, "after the count");
    for (const int part : {top, bottom}) ClearComponent(B().BoardComponents[static_cast<std::size_t>(part)]);
  }
}

// A count typed digit by digit ("10" over "8" passes through "1") or stepped with the arrow gives
// the same part: the pins that stay keep what was given them (name, comment, own size), as when
// the count goes up one at a time.
TEST_F(PartWindows, ACountTypedKeepsThePinsThatStay) {
  common::TComRecord row;
  row.name = "ROW";
  row.kind = 7;
  row.count1 = 8;
  row.count2 = 1;
  row.spacing1 = 7.62;
  row.spacing2 = 7.62;
  row.flags = {true, true, false, false};
  row.padWidth = row.padHeight = 4.5;
  row.padHole = 2.4;
  common::RebuildParametricPads(row, common::PadRingLayers::Untouched);
  common::TContact& pin5 = row.pads[5];
  pin5.numberText = "A5";
  pin5.comment = "CLK";
  pin5.followsDefaults = false;
  pin5.shape = common::psRectangle;
  pin5.width = 6.0;
  struct Way {
    const char* name;
    std::function<void(TForm3*)> enter;
  };
  const Way ways[] = {
      {"typed", [](TForm3* f) { Type(f->Edit1, "10"); }},
      {"stepped", [](TForm3* f) {
         QTest::mouseClick(f->UpDown1Up, Qt::LeftButton);
         QTest::mouseClick(f->UpDown1Up, Qt::LeftButton);
       }},
  };
  double x = -60;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int part = Put(row, x, 0, 0, false);
    x += 120;
    ASSERT_TRUE(FromMenu(C(part).x, C(part).y, "PProperties", [&way](QWidget* w) {
      auto* form = dynamic_cast<TForm3*>(w);
      ASSERT_NE(form, nullptr);
      way.enter(form);
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    }));
    const TComponent& c = C(part);
    ASSERT_EQ(c.count1, 10);
    ASSERT_EQ(c.pads.size(), 12u);
    EXPECT_EQ(c.pads[5].numberText, "A5");
    EXPECT_EQ(c.pads[5].comment, "CLK");
    EXPECT_FALSE(c.pads[5].followsDefaults);
    EXPECT_EQ(c.pads[5].width, 6.0);
    EXPECT_EQ(c.pads[10].numberText, "10");
    ClearComponent(B().BoardComponents[static_cast<std::size_t>(part)]);
  }
}

// "Параметры установки" typed in each unit, each shape and mounting: the next free pad and the
// next mounting hole placed with the object tools are made of exactly what was typed (times the
// unit), and the window shows it again at its next opening.
TEST_F(PartWindows, PlacementSettingsTypedAreWhatTheNextPadAndHoleAreMadeOf) {
  struct Case {
    int unit;
    double factor;
    int shape;
    int mounting;
    const char *width, *height, *hole, *outer, *inner;
  };
  const Case cases[] = {
      {0, 3.0, 0, 0, "2.5", "1.75", "1.1", "4.2", "3.3"},
      {0, 3.0, 2, 1, "1.2", "0.6", "0", "3", "3"},
      {1, 0.0762, 1, 0, "80", "50", "31", "150", "90"},
      {2, 76.2, 3, 1, "0.075", "0.05", "0.02", "0.125", "0.063"},
  };
  double x = -90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    form_->UnitClick(c.unit);
    ASSERT_TRUE(InModal<TForm32>("N_PlaceParam", [&c](TForm32& window) {
      TForm32* w = &window;
      Choose(w->ComboBox1, c.shape);
      Choose(w->ComboBox2, c.mounting);
      Type(w->Edit3, c.width);
      Type(w->Edit4, c.height);
      Type(w->Edit5, c.hole);
      Type(w->Edit6, c.outer);
      Type(w->Edit7, c.inner);
      QTest::mouseClick(w->Button1, Qt::LeftButton);
    }));
    const auto len = [&c](const char* t) { return std::stod(t) * c.factor; };

    form_->findChild<QAction*>("N_PlacePad")->trigger();
    Click(x, 0);
    form_->findChild<QAction*>("N_PlaceHole")->trigger();
    Click(x, 40);
    Click(200, 200, Qt::RightButton);
    x += 60;
    const TComponent* pad = nullptr;
    const TComponent* hole = nullptr;
    for (const TComponent& k : B().BoardComponents) {
      if (!k.alive) continue;
      if (k.kind == ckFreePad) pad = &k;
      if (k.kind == ckMountHole) hole = &k;
    }
    ASSERT_TRUE(pad != nullptr && hole != nullptr);
    const common::TContact& copper = pad->pads[1];
    EXPECT_EQ(copper.shape, c.shape);
    EXPECT_EQ(copper.surface, c.mounting == 1);
    EXPECT_NEAR(copper.width, len(c.width), 1e-9);
    EXPECT_NEAR(copper.height, len(c.height), 1e-9);
    EXPECT_NEAR(copper.hole, len(c.hole), 1e-9);
    EXPECT_NEAR(hole->holes[1].outerDiameter, len(c.outer), 1e-9);
    EXPECT_NEAR(hole->holes[1].holeDiameter, len(c.inner), 1e-9);
    for (TComponent& k : B().BoardComponents) ClearComponent(k);

    // Shown again as typed.
    ASSERT_TRUE(InModal<TForm32>("N_PlaceParam", [&c](TForm32& window) {
      TForm32* w = &window;
      EXPECT_EQ(w->ComboBox1->currentIndex(), c.shape);
      EXPECT_EQ(w->ComboBox2->currentIndex(), c.mounting);
      EXPECT_EQ(std::stod(w->Edit3->text().toStdString()), std::stod(c.width));
      EXPECT_EQ(std::stod(w->Edit7->text().toStdString()), std::stod(c.inner));
      QTest::mouseClick(w->Button2, Qt::LeftButton);
    }));
  }
}

// A pad standard picked in a pad's own window on a part on the bottom side gives the pad the
// standard's polygon mirrored, as the same pick gives the twin on top, turned or not.
TEST_F(PartWindows, APadStandardPickedOnTheBottomSideIsTheMirrorImage) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  common::TComRecord standard;
  standard.name = "ARROW";
  standard.padShape = common::psPolygon;
  standard.padWidth = 12.0;
  standard.padHeight = 4.0;
  standard.padPolygon = Arrow();
  lib.patterns.push_back(standard);
  lib.count = 1;
  fs::create_directories(folder_.Path() / "Data");
  common::WritePatternLibrary(lib, folder_.Path() / "Data" / "comcont.dat");
  // Round pads that follow the defaults; pad 2 is turned in the same window.
  EditBothPadsOfTwins(testing::TwoPads(), [](TForm25* form, int pad) {
    TickBox(form->CheckBox1, false);
    if (pad == 2) Choose(form->ComboBox1, 1);
    Choose(form->ComboBox3, 0);
  });
}

// A pad turned in its own window ("Ориентация:") on a part on the bottom side is the mirror image
// of the same pad turned on the part's twin on top, whether it follows the part's default pad or
// has its own polygon, at every turn of the part.
TEST_F(PartWindows, APadTurnedInItsWindowOnTheBottomSideIsTheMirrorImage) {
  common::TComRecord two = testing::TwoPads();
  two.padShape = common::psPolygon;
  two.padWidth = 12.0;
  two.padHeight = 4.0;
  two.padPolygon = Arrow();
  for (int i = 1; i <= 2; ++i) {
    common::TContact& pad = two.pads[static_cast<std::size_t>(i)];
    pad.shape = common::psPolygon;
    pad.width = 12.0;
    pad.height = 4.0;
    pad.polygon = Arrow();
    pad.followsDefaults = i == 1;
  }
  EditBothPadsOfTwins(two, [](TForm25* form, int) {
    Choose(form->ComboBox1, form->ComboBox1->currentIndex() == 0 ? 1 : 0);
  });
}

// The outline typed vertex by vertex in the outline window, absolute and relative, in every
// quadrant and each display unit, then made a rectangle: the list shows, and the board file
// written and read back holds, the points typed (x = X times the unit, y = -Y times it, a
// relative point added to the one before), and the rectangle lies to the right of and above its
// first vertex for positive sizes, left and below for negative ones.
TEST_F(PartWindows, OutlineTypedInEachUnitIsTheOutlineSaved) {
  struct Unit {
    int item;
    double factor;
    int decimals;  // typed to 10^-decimals of the unit
    int top;       // largest typed magnitude, in those steps
  };
  const Unit units[] = {{0, 3.0, 3, 99999}, {1, 0.0762, 0, 3999}, {2, 76.2, 3, 3999}};
  std::mt19937 rng(3108);
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const auto text = [](int steps, int decimals) {
    std::string s = std::to_string(std::abs(steps));
    if (decimals > 0) {
      while (static_cast<int>(s.size()) <= decimals) s.insert(s.begin(), '0');
      s.insert(s.end() - decimals, '.');
    }
    return (steps < 0 ? "-" : "") + s;
  };
  const auto typeIn = [](QLineEdit* box, const std::string& t) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromStdString(t));
  };
  const auto tick = [](QCheckBox* box, bool on) { TickBox(box, on); };
  // The numbers of a list line "i  -  X=x;  Y=y".
  const auto shown = [](const QString& line) {
    const QStringList parts = line.split(QRegularExpression("[=;]"));
    return std::pair<double, double>(parts.value(1).toDouble(), parts.value(3).toDouble());
  };
  for (const Unit& u : units) {
    SCOPED_TRACE(u.item);
    form_->UnitClick(u.item);
    form_->findChild<QAction*>("NBoardXY")->trigger();
    auto* w = dynamic_cast<TForm17*>(form_->findChild<QDialog*>("Form17"));
    ASSERT_TRUE(w != nullptr && w->isVisible());
    tick(w->CheckBox1, false);
    while (w->ListBox1->count() > 0) {
      QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                        w->ListBox1->visualItemRect(w->ListBox1->item(0)).center());
      QTest::mouseClick(w->Button5, Qt::LeftButton);
    }
    ASSERT_TRUE(B().BoardOutline.vertices.empty());
    std::vector<common::TDPoint> want;  // world units
    std::vector<std::pair<double, double>> typedAbs;  // in the unit, Y upwards
    for (int i = 0; i < 8; ++i) {
      const int sx = (i & 1) ? 1 : -1, sy = (i & 2) ? 1 : -1;  // every quadrant twice
      const int x = sx * pick(u.top), y = sy * pick(u.top);
      const bool relative = i > 0 && pick(2) == 1;
      tick(w->CB_Relative, relative);
      typeIn(w->Edit1, text(x, u.decimals));
      typeIn(w->Edit2, text(y, u.decimals));
      QTest::mouseClick(w->Button3, Qt::LeftButton);
      const double scale = std::pow(10.0, -u.decimals);
      common::TDPoint pt{x * scale * u.factor, -y * scale * u.factor};
      if (relative) pt = {want.back().x + pt.x, want.back().y + pt.y};
      want.push_back(pt);
    }
    tick(w->CB_Relative, false);
    ASSERT_EQ(w->ListBox1->count(), 8);
    const double shownGrain = 0.0005;  // the list shows three decimals
    for (int i = 0; i < 8; ++i) {
      const auto [x, y] = shown(w->ListBox1->item(i)->text());
      EXPECT_NEAR(x, want[static_cast<std::size_t>(i)].x / u.factor, shownGrain) << "line " << i + 1;
      EXPECT_NEAR(y, -want[static_cast<std::size_t>(i)].y / u.factor, shownGrain) << "line " << i + 1;
    }
    // Relative lines show each point against the one before it.
    tick(w->CB_Relative, true);
    for (int i = 1; i < 8; ++i) {
      const auto [dx, dy] = shown(w->ListBox1->item(i)->text());
      const auto& a = want[static_cast<std::size_t>(i - 1)];
      const auto& b = want[static_cast<std::size_t>(i)];
      EXPECT_NEAR(dx, (b.x - a.x) / u.factor, shownGrain) << "relative line " << i + 1;
      EXPECT_NEAR(dy, -(b.y - a.y) / u.factor, shownGrain) << "relative line " << i + 1;
    }
    tick(w->CB_Relative, false);
    ASSERT_EQ(B().BoardOutline.vertices.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(B().BoardOutline.vertices[i].x, want[i].x, 1e-9) << "vertex " << i + 1;
      EXPECT_NEAR(B().BoardOutline.vertices[i].y, want[i].y, 1e-9) << "vertex " << i + 1;
    }
    // The rectangle from the first vertex, sizes of either sign.
    const int wSteps = (pick(2) ? 1 : -1) * (1 + pick(u.top)), hSteps = (pick(2) ? 1 : -1) * (1 + pick(u.top));
    tick(w->CheckBox1, true);
    typeIn(w->Edit3, text(wSteps, u.decimals));
    typeIn(w->Edit4, text(hSteps, u.decimals));
    const double scale = std::pow(10.0, -u.decimals);
    const double W = wSteps * scale * u.factor, H = hSteps * scale * u.factor;
    const common::TDPoint v0 = want.front();
    want = {v0, {v0.x + W, v0.y}, {v0.x + W, v0.y - H}, {v0.x, v0.y - H}};
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // OK
    EXPECT_FALSE(w->isVisible());

    const fs::path file = folder_.Path() / ("outline" + std::to_string(u.item) + ".tvq");
    SavedAs(file);
    TBoard back;
    BoardFileSide side;
    ASSERT_EQ(ReadBoardFile(back, side, file).status, BoardReadStatus::Ok);
    ASSERT_TRUE(back.outline.present);
    ASSERT_EQ(back.outline.vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      // The file keeps lengths to 0.001 of a world unit.
      EXPECT_NEAR(back.outline.vertices[i].x, want[i].x, 0.0005) << "saved corner " << i + 1;
      EXPECT_NEAR(back.outline.vertices[i].y, want[i].y, 0.0005) << "saved corner " << i + 1;
    }
    // The drawn rectangle: right of the first vertex for a positive width, above it (smaller y)
    // for a positive height.
    EXPECT_EQ(back.outline.vertices[1].x > back.outline.vertices[0].x, wSteps > 0);
    EXPECT_EQ(back.outline.vertices[2].y < back.outline.vertices[1].y, hSteps > 0);
    form_->findChild<QAction*>("NBoardXY")->trigger();
    tick(w->CheckBox1, false);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
  }
}

// The display unit changed while the outline window is open: the rectangle it makes, the vertex
// chosen and the list stay as they were in length, only shown in the new unit; nothing is
// rebuilt from the rounded texts of the boxes.
TEST_F(PartWindows, OutlineWindowKeepsTheOutlineWhenTheUnitChanges) {
  form_->UnitClick(0);
  form_->findChild<QAction*>("NBoardXY")->trigger();
  auto* w = dynamic_cast<TForm17*>(form_->findChild<QDialog*>("Form17"));
  ASSERT_TRUE(w != nullptr && w->isVisible());
  while (w->ListBox1->count() > 0) {
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                      w->ListBox1->visualItemRect(w->ListBox1->item(0)).center());
    QTest::mouseClick(w->Button5, Qt::LeftButton);
  }
  Type(w->Edit1, "1.234");
  Type(w->Edit2, "-5.678");
  QTest::mouseClick(w->Button3, Qt::LeftButton);
  TickBox(w->CheckBox1, true);
  ASSERT_TRUE(w->CheckBox1->isChecked());
  Type(w->Edit3, "10");
  Type(w->Edit4, "20");
  const std::vector<common::TDPoint> before = B().BoardOutline.vertices;
  ASSERT_EQ(before.size(), 4u);
  EXPECT_DOUBLE_EQ(before[2].x, 3.702 + 30.0);
  for (const int unit : {2, 1, 0, 2}) {
    SCOPED_TRACE(unit);
    form_->UnitClick(unit);
    EXPECT_EQ(B().BoardOutline.vertices, before);
  }
  QTest::mouseClick(w->Button1, Qt::LeftButton);
  EXPECT_EQ(B().BoardOutline.vertices, before);
  // Changed while the window is closed: shown again, it keeps the rectangle it made.
  form_->UnitClick(1);
  form_->findChild<QAction*>("NBoardXY")->trigger();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_EQ(B().BoardOutline.vertices, before) << "shown again";
  EXPECT_EQ(w->Edit3->text(), QString("393.701"));
  QTest::mouseClick(w->Button2, Qt::LeftButton);
  EXPECT_EQ(B().BoardOutline.vertices, before);
}

}  // namespace
}  // namespace layout
