// The pattern editor's dialog windows on an offscreen main window: each is made at start-up and
// reached by its item, and the pad dialog is driven from the pad's context menu as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <optional>

#include "common/liblist.h"
#include "common/numformat.h"
#include "common/patternlib.h"
#include "common/libedit/ui/pointer.h"
#include "common/libedit/ui/registry_libs.h"
#include "common/ui/pattern_search.h"
#include "common/ui/polygon_dialog.h"
#include "common/units.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/model/editing.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/support/coordinate_boxes.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/pad_vertices.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/window_texts.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

namespace fs = std::filesystem;

using vqtest::QuietStarter;

class PadrennDialogs : public ::testing::Test {
 protected:
  PadrennDialogs() : registry_(folder_ / "settings.ini") {
    fs::create_directories(folder_ / "Data");
    form_ = std::make_unique<TForm1>(folder_.Path(), registry_, starter_);
    form_->resize(1000, 700);
    form_->show();
    QCoreApplication::processEvents();
    StartMainWindow(*form_, {});
    QCoreApplication::processEvents();
  }
  ~PadrennDialogs() override {
    P().Doc.saved = true;
    form_.reset();
  }
  PadrennProgram& P() { return form_->Program(); }
  template <typename W>
  W* Find(const char* window, const char* control) {
    return form_->DialogWindow(window)->findChild<W*>(control);
  }
  // The drawing area's pixel of a world point.
  QPoint Pixel(double x, double y) {
    const common::TDPoint a = libedit::ImageToWorld(P().View, 0, 0);
    const common::TDPoint b = libedit::ImageToWorld(P().View, 100, 100);
    return {static_cast<int>((x - a.x) * 100 / (b.x - a.x)),
            static_cast<int>((y - a.y) * 100 / (b.y - a.y))};
  }
  // A right click at a world point of the drawing as repainted, the pointer brought there from
  // elsewhere so that the hover is found again.
  void RightClick(double x, double y) {
    form_->RepaintNow();
    const QPoint at = Pixel(x, y);
    QTest::mouseMove(form_->Image1, at + QPoint(200, 200));
    QTest::mouseMove(form_->Image1, at);
    QTest::mousePress(form_->Image1, Qt::RightButton, {}, at);
    QTest::mouseRelease(form_->Image1, Qt::RightButton, {}, at);
  }
  // Runs `f` on the next turn of the event loop, inside a modal window's own loop.
  static void Soon(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  QuietStarter starter_;
  std::vector<std::string> messages_;
  std::vector<platform::MsgResult> replies_;  // in turn; Ok once they run out
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    messages_.push_back(r.text);
    platform::MsgResult a = platform::MsgResult::Ok;
    if (!replies_.empty()) {
      a = replies_.front();
      replies_.erase(replies_.begin());
    }
    return platform::DialogAnswer{a, r.value};
  }};
  std::unique_ptr<TForm1> form_;
};

TEST_F(PadrennDialogs, EveryWindowIsMadeItsItemsEnabledAndUnitLabelsFollow) {
  for (const char* w : {"TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7", "TForm10",
                        "TForm11", "TForm12", "TForm15", "TForm16", "TForm17"})
    EXPECT_NE(form_->DialogWindow(w), nullptr) << w;
  EXPECT_EQ(form_->DialogWindow("TForm99"), nullptr);
  for (const char* item : {"N35", "N75", "N85", "N_ContParam", "N42", "N43", "N57", "N28", "N3",
                           "N_LibProp"})
    EXPECT_TRUE(form_->findChild<QAction*>(item)->isEnabled()) << item;
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBConts")->isEnabled());
  EXPECT_EQ(Find<QLabel>("TForm4", "Unit_Edit1")->text().toStdString(), P().Settings.UnitLabel);
  // The modeless ones open and close.
  for (const char* item : {"N_ContParam", "N42", "N43", "N57", "N28", "N3", "N_LibProp"}) {
    form_->findChild<QAction*>(item)->trigger();
    QCoreApplication::processEvents();
  }
  for (const char* w : {"TForm3", "TForm4", "TForm5", "TForm6", "TForm2", "TForm10", "TForm11"}) {
    EXPECT_TRUE(form_->DialogWindow(w)->isVisible()) << w;
    form_->DialogWindow(w)->hide();
  }
  EXPECT_TRUE(messages_.empty());
}

// A right click on a pad, "Свойства..." of its menu, a width typed, OK: one undo step.
TEST_F(PadrennDialogs, PadPropertiesFromTheContextMenuIsOneUndoStep) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 0, 0);
  CommitCurrentPattern(P().Doc);
  P().Doc.current.pads[static_cast<std::size_t>(pad)].followsDefaults = false;
  form_->RepaintNow();
  const std::int32_t steps = P().Undo.current;
  const QPoint at = Pixel(0, 0);
  QTest::mouseMove(form_->Image1, at);
  QTest::mousePress(form_->Image1, Qt::RightButton, {}, at);
  QTest::mouseRelease(form_->Image1, Qt::RightButton, {}, at);
  ASSERT_EQ(form_->EditorState().PopupPad, pad);
  ASSERT_TRUE(form_->ContPopup->isVisible());
  Soon([this] {
    auto* width = Find<QLineEdit>("TForm12", "Edit3");
    width->selectAll();
    QTest::keyClicks(width, "0.1");
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N35")->trigger();
  form_->ContPopup->hide();
  EXPECT_DOUBLE_EQ(P().Doc.current.pads[static_cast<std::size_t>(pad)].width,
                   0.1 * P().Settings.UnitFactor);
  EXPECT_EQ(P().Undo.current, steps + 1);
  EXPECT_EQ(form_->EditorState().PopupPad, -1);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(form_->findChild<QAction*>("N_Undo")->isEnabled());
}

// OK on a pad's properties with nothing typed leaves the pad where it was, whatever its shown
// position rounds to, records no undo step and keeps a saved library saved.
TEST_F(PadrennDialogs, PadPropertiesOkWithNothingTypedChangesNothing) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 16.0, -16.0);  // 5.333 mm each way
  P().Doc.current.pads[static_cast<std::size_t>(pad)].mark = true;  // as the right click does
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  P().Doc.saved = true;
  const std::int32_t steps = P().Undo.current;
  form_->EditorState().PopupPad = pad;
  Soon([this] { QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton); });
  form_->findChild<QAction*>("N35")->trigger();
  const TContact& c = P().Doc.current.pads[static_cast<std::size_t>(pad)];
  EXPECT_EQ(c.x, 16.0);
  EXPECT_EQ(c.y, -16.0);
  EXPECT_EQ(P().Undo.current, steps);
  EXPECT_TRUE(P().Doc.saved);
}

// OK on the pad parameters leaves a size nobody typed exactly as it was, however it displays.
TEST_F(PadrennDialogs, PadParametersOkKeepsUntypedSizesExactly) {
  P().Doc.current.padWidth = 1.23456789;
  P().Doc.current.padHole = 0.3333333;
  QTest::mouseClick(form_->findChild<QToolButton*>("SBConts"), Qt::LeftButton);
  ASSERT_TRUE(form_->DialogWindow("TForm3")->isVisible());
  auto* height = Find<QLineEdit>("TForm3", "Edit2");
  height->selectAll();
  QTest::keyClicks(height, "0.5");
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
  EXPECT_FALSE(form_->DialogWindow("TForm3")->isVisible());
  EXPECT_EQ(P().Doc.current.padWidth, 1.23456789);
  EXPECT_EQ(P().Doc.current.padHole, 0.3333333);
  EXPECT_DOUBLE_EQ(P().Doc.current.padHeight, 0.5 * P().Settings.UnitFactor);
  EXPECT_DOUBLE_EQ(P().Doc.defaults.padHeight, 0.5 * P().Settings.UnitFactor);
}

// Every window that shows lengths and writes them back leaves what nobody typed exactly as it
// was. The boxes show a length to 0.001 of the unit: a millimetre (3 units) shows in inches as
// 0.039, and reading that back once moved a pad by 0.03 mm when only its comment was changed,
// and gave pad arrays a pitch 1% short.
TEST_F(PadrennDialogs, OkLeavesEveryLengthNobodyTypedExactlyAsItWas) {
  ASSERT_EQ(P().Settings.UnitLabel, "in");
  const double mm = 3.0;  // shows as 0.039
  PlacementDefaults& d = P().Doc.defaults;
  d = PlacementDefaults{};
  d.spacingX = d.spacingY = 2 * mm;
  d.padWidth = d.padHeight = 2 * mm;
  d.padHole = mm;
  d.holeOuterDiameter = 2 * mm;
  d.holeDiameter = mm;
  const std::int32_t pad = PlaceSinglePad(P().Doc, mm, -mm);
  TContact& c = P().Doc.current.pads[static_cast<std::size_t>(pad)];
  c.followsDefaults = false;
  c.mark = true;
  const std::int32_t hole = AddHole(P().Doc, true, mm, mm);
  P().Doc.current.holes[static_cast<std::size_t>(hole)].selected = true;
  const std::int32_t shape = AddShape(P().Doc, 2, mm, mm, 2 * mm, 2 * mm, 0, 0);
  CommitCurrentPattern(P().Doc);
  form_->RefreshLayerList();
  // The window opened by the item (a modal one runs its own loop), a box typed, its OK pressed.
  const auto typed = [=, this](const char* item, const char* window, const char* box,
                               const char* text, const char* ok, bool modal) {
    return [=, this] {
      // The context menus' targets, as a right click on each sets them.
      form_->EditorState().PopupPad = pad;
      form_->EditorState().PopupHole = hole;
      form_->EditorState().PopupShape = shape;
      const auto fill = [=, this] {
        auto* e = Find<QLineEdit>(window, box);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::mouseClick(Find<QPushButton>(window, ok), Qt::LeftButton);
      };
      if (modal) Soon(fill);
      form_->findChild<QAction*>(item)->trigger();
      if (!modal) fill();
    };
  };
  const TComRecord& p = P().Doc.current;
  const TContact& padNow = p.pads[static_cast<std::size_t>(pad)];
  const TComHole& holeNow = p.holes[static_cast<std::size_t>(hole)];
  const TComShape& shapeNow = p.shapes[static_cast<std::size_t>(shape)];
  const TComShape shapeBefore = shapeNow;
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<std::vector<double>()> untyped;  // each should still be what it was
    std::vector<double> was;
    std::function<double()> typedValue;  // what was typed took
    double want;
  };
  const Case cases[] = {
      {"pad properties, the comment typed", typed("N35", "TForm12", "Edit7", "gnd", "Button2", true),
       [&] { return std::vector<double>{padNow.x, padNow.y}; }, {mm, -mm},
       [&] { return padNow.comment == "gnd" ? 1.0 : 0.0; }, 1.0},
      {"pad properties, the width typed", typed("N35", "TForm12", "Edit3", "0.1", "Button2", true),
       [&] { return std::vector<double>{padNow.x, padNow.height, padNow.hole}; }, {mm, 2 * mm, mm},
       [&] { return padNow.width; }, 0.1 * 76.2},
      {"hole properties, the outer diameter typed",
       typed("N75", "TForm16", "Edit1", "0.3", "Button1", true),
       [&] { return std::vector<double>{holeNow.holeDiameter, holeNow.x}; }, {mm, mm},
       [&] { return holeNow.outerDiameter; }, 0.3 * 76.2},
      {"shape points, X1 typed", typed("N85", "TForm17", "Edit1", "0.1", "Button1", true),
       [&] { return std::vector<double>{shapeNow.y1, shapeNow.x2, shapeNow.y2}; },
       {shapeBefore.y1, shapeBefore.x2, shapeBefore.y2},
       [&] { return shapeNow.x1 * p.bodyWidth; }, 0.1 * 76.2},
      {"layer objects, X1 of the hole typed",
       [&] {
         for (std::size_t l = 0; l < p.layers.size(); ++l)
           if (!p.layers[l].holeIndexes.empty()) P().Doc.currentLayer = static_cast<std::int32_t>(l);
         form_->findChild<QAction*>("N3")->trigger();
         QWidget* w = form_->DialogWindow("TForm10");
         vqtest::TypeBesideCaption(w, "X1:", "0.5");
         w->close();
       },
       [&] { return std::vector<double>{holeNow.y, holeNow.holeDiameter}; }, {mm, mm},
       [&] { return holeNow.x; }, 0.5 * 76.2},
      {"placement parameters, the spacing in X typed",
       typed("N42", "TForm4", "Edit1", "0.1", "Button1", false),
       [&] {
         return std::vector<double>{d.spacingY, d.padWidth, d.padHeight, d.padHole,
                                    d.holeOuterDiameter, d.holeDiameter};
       },
       {2 * mm, 2 * mm, 2 * mm, mm, 2 * mm, mm}, [&] { return d.spacingX; }, 0.1 * 76.2},
      {"pads by coordinates, X typed", typed("N43", "TForm5", "Edit3", "1", "BitBtn1", false),
       [&] { return std::vector<double>{d.spacingY}; }, {2 * mm},
       [&] { return p.pads[static_cast<std::size_t>(pad) + 1].x; }, 76.2},
      {"hole by coordinates, X typed", typed("N57", "TForm6", "Edit1", "1", "BitBtn1", false),
       [&] { return std::vector<double>{d.holeOuterDiameter, d.holeDiameter}; }, {2 * mm, mm},
       [&] { return p.holes[static_cast<std::size_t>(hole) + 1].x; }, 76.2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.run();
    EXPECT_EQ(k.untyped(), k.was);
    EXPECT_DOUBLE_EQ(k.typedValue(), k.want);
  }
  EXPECT_TRUE(messages_.empty());
}

// "Параметры выводов" from the modal pad dialog: it takes the input (it is the modal window on
// top), its OK changes the pattern's default pad and leaves the pad dialog's typing alone, and
// the pad dialog's OK then keeps the number text typed before.
TEST_F(PadrennDialogs, PadParametersFromThePadDialogTakeInputAndKeepItsEdits) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 0, 0);
  CommitCurrentPattern(P().Doc);
  P().Doc.current.pads[static_cast<std::size_t>(pad)].followsDefaults = false;
  form_->RepaintNow();
  // The pad menu's target, as a right click on the pad sets it (the click is the test above's).
  form_->EditorState().PopupPad = pad;
  QWidget* form3 = form_->DialogWindow("TForm3");
  bool form3OnTop = false;
  Soon([&] {
    auto* number = Find<QLineEdit>("TForm12", "Edit6");
    number->selectAll();
    QTest::keyClicks(number, "42");
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button1"), Qt::LeftButton);
    form3OnTop = form3->isVisible() && QApplication::activeModalWidget() == form3;
    auto* width = Find<QLineEdit>("TForm3", "Edit1");
    width->selectAll();
    QTest::keyClicks(width, "2");
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N35")->trigger();
  EXPECT_TRUE(form3OnTop);
  EXPECT_FALSE(form3->isVisible());
  EXPECT_EQ(P().Doc.current.pads[static_cast<std::size_t>(pad)].numberText, "42");
  EXPECT_DOUBLE_EQ(P().Doc.current.padWidth, 2 * P().Settings.UnitFactor);
  // Opened from the menu afterwards it is modeless again.
  form_->findChild<QAction*>("N_ContParam")->trigger();
  EXPECT_EQ(form3->windowModality(), Qt::NonModal);
  form3->hide();
}

// The editing commands' turns and mirrors, each with where it sends a vertex of a pad as drawn,
// and two pads that follow the default pad: pad 1 at the origin, pad 2 placed turned (as a line
// of pads down the pattern is), both selected.
struct PadTurnCase {
  const char* name;
  std::vector<const char*> commands;
  std::function<common::TDPoint(common::TDPoint)> offset;
};

std::vector<PadTurnCase> PadTurnCases() {
  using common::TDPoint;
  using Offset = std::function<TDPoint(TDPoint)>;
  // A quarter turn of the editor, (x, y) -> (-y, x), and the two mirrors, as the drawing shows them.
  const Offset turn = [](TDPoint d) { return TDPoint{-d.y, d.x}; };
  const auto times = [](Offset f, int n) {
    return Offset([f, n](TDPoint d) {
      for (int i = 0; i < n; ++i) d = f(d);
      return d;
    });
  };
  return {
      {"one turn of the selection", {"N_RotateSelect"}, turn},
      {"two turns of the selection", {"N_RotateSelect", "N_RotateSelect"}, times(turn, 2)},
      {"three turns of the selection", {"N_RotateSelect", "N_RotateSelect", "N_RotateSelect"},
       times(turn, 3)},
      {"the pattern turned", {"N_Rotate"}, turn},
      {"the pattern turned twice", {"N_Rotate", "N_Rotate"}, times(turn, 2)},
      {"mirrored vertically", {"N_Horizontal"}, [](TDPoint d) { return TDPoint{d.x, -d.y}; }},
      {"mirrored horizontally", {"N_Vertical"}, [](TDPoint d) { return TDPoint{-d.x, d.y}; }},
      {"turned, then mirrored", {"N_RotateSelect", "N_Vertical"},
       [turn](TDPoint d) { const TDPoint t = turn(d); return TDPoint{-t.x, t.y}; }},
  };
}

// A pad's polygon as drawn, relative to its centre.
std::vector<common::TDPoint> DrawnAboutCentre(const TContact& pad) {
  std::vector<common::TDPoint> at = vqtest::DrawnPadVertices(pad);
  for (common::TDPoint& v : at) v = {v.x - pad.x, v.y - pad.y};
  return at;
}

// Each pad of `now` is the default pad of `now` as the pad was placed, then sent by `offset`.
void ExpectDefaultPadSentAsPlaced(const TComRecord& placed, const TComRecord& now,
                                  const std::function<common::TDPoint(common::TDPoint)>& offset) {
  for (const std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    TContact fresh = placed.pads[i];
    fresh.shape = now.padShape;
    fresh.polygon = now.padPolygon;
    std::vector<common::TDPoint> want = DrawnAboutCentre(fresh);
    for (common::TDPoint& v : want) v = offset(v);
    const std::vector<common::TDPoint> got = DrawnAboutCentre(now.pads[i]);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].x, want[k].x, 1e-9) << k;
      EXPECT_NEAR(got[k].y, want[k].y, 1e-9) << k;
    }
  }
}

// A triangle pointing along +x, `u` the unit factor.
std::vector<common::TDPoint> Triangle(double u) {
  return {{-1.0 * u, -1.0 * u}, {-1.0 * u, 1.0 * u}, {2.0 * u, 0.0}};
}

// The current pattern gets the default pad `shape` (3 wide, 2 high, the triangle for a polygon)
// and two following pads of it, pad 2 turned; both are selected.
void PlaceTwoFollowingPads(TForm1& form, std::int32_t shape) {
  PadrennProgram& program = form.Program();
  const double u = program.Settings.UnitFactor;
  TComRecord& p = program.Doc.current;
  p.padShape = shape;
  p.padPolygon = shape == common::psPolygon ? Triangle(u) : std::vector<common::TDPoint>{};
  p.padWidth = 3.0 * u;
  p.padHeight = 2.0 * u;
  p.padHole = 0.5 * u;
  p.pads.assign(4, TContact{});
  for (const std::size_t i : {1u, 2u}) {
    TContact& pad = p.pads[i];
    pad.number = static_cast<std::int32_t>(i);
    pad.numberText = std::to_string(i);
    pad.followsDefaults = true;
  }
  p.pads[3].number = -1;
  p.pads[2].x = 5.0 * u;
  p.pads[2].orientation = true;
  common::ApplyPadDefaults(p);
  CommitCurrentPattern(program.Doc);
  form.UpdateEditMenu();
  form.RepaintNow();
  form.findChild<QAction*>("N_SelectAll")->trigger();
}

// Pads that follow the default pad keep their own turn and mirror when the defaults are applied
// again: a triangle pad turned or mirrored by the editing commands is drawn the same after a pad
// dialog's OK that changes nothing of its shape, and after "Параметры выводов" gives a wider
// default it is that default turned or mirrored as the pad was.
TEST_F(PadrennDialogs, FollowingPadsKeepTheirTurnAndMirrorWhenTheDefaultsApply) {
  const double u = P().Settings.UnitFactor;
  for (const PadTurnCase& c : PadTurnCases()) {
    SCOPED_TRACE(c.name);
    PlaceTwoFollowingPads(*form_, common::psPolygon);
    const TComRecord placed = P().Doc.current;
    for (const char* command : c.commands) form_->findChild<QAction*>(command)->trigger();
    const TComRecord gestured = P().Doc.current;
    // The pad dialog on pad 1, a comment typed, OK: the shapes are not touched.
    RightClick(0, 0);
    ASSERT_EQ(form_->EditorState().PopupPad, 1);
    Soon([this] {
      QTest::keyClicks(Find<QLineEdit>("TForm12", "Edit7"), "x");
      QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
    });
    form_->findChild<QAction*>("N35")->trigger();
    form_->ContPopup->hide();
    for (const std::size_t i : {1u, 2u}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(DrawnAboutCentre(P().Doc.current.pads[i]), DrawnAboutCentre(gestured.pads[i]))
          << "after the pad dialog";
    }
    // A default pad twice as wide: each pad is that default, turned or mirrored as before.
    form_->findChild<QAction*>("N_ContParam")->trigger();
    auto* width = Find<QLineEdit>("TForm3", "Edit1");
    width->selectAll();
    QTest::keyClicks(width, "6");
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    ASSERT_DOUBLE_EQ(P().Doc.current.padWidth, 6.0 * u);
    ExpectDefaultPadSentAsPlaced(placed, P().Doc.current, c.offset);
  }
}

// A pad turned or mirrored while the default pad was an ellipse has no vertices to carry the
// turn. When the default later becomes a polygon (a standard picked in "Параметры выводов"),
// the pad is still that polygon turned or mirrored as the pad was, as a pad that was a polygon
// all along is: the commands and the change of the default give one pattern in either order.
TEST_F(PadrennDialogs, PadsTurnedAsEllipsesTakeAPolygonDefaultTurnedAsThey) {
  const double u = P().Settings.UnitFactor;
  TComRecord standard;
  standard.padShape = common::psPolygon;
  standard.padWidth = 3.0 * u;
  standard.padHeight = 2.0 * u;
  standard.padHole = 0.5 * u;
  standard.padPolygon = Triangle(u);
  AddPadStandard(P().PadStandards, standard, "TRI");
  for (const PadTurnCase& c : PadTurnCases()) {
    SCOPED_TRACE(c.name);
    PlaceTwoFollowingPads(*form_, common::psEllipse);
    const TComRecord placed = P().Doc.current;
    for (const char* command : c.commands) form_->findChild<QAction*>(command)->trigger();
    form_->findChild<QAction*>("N_ContParam")->trigger();
    auto* list = Find<QComboBox>("TForm3", "ComboBox5");
    list->setCurrentIndex(list->count() - 1);
    emit list->activated(list->count() - 1);
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    ASSERT_EQ(P().Doc.current.padPolygon, Triangle(u));
    ExpectDefaultPadSentAsPlaced(placed, P().Doc.current, c.offset);
  }
}

// A library written by an older version keeps vertices in pads and a default pad that are no
// polygons. They are never drawn; made a polygon in the pad dialog or in "Параметры выводов",
// the pad and the default pad start from a fresh polygon of the vertex window, as a pad of this
// version does, not from the leftovers.
TEST_F(PadrennDialogs, LeftoverVerticesOfAnOldLibraryStayOutOfNewPolygons) {
  using common::TDPoint;
  const std::vector<TDPoint> leftover{{-9.0, -9.0}, {9.0, -9.0}, {12.0, 3.0}, {0.0, 12.0}, {-12.0, 3.0}};
  TLibrary old;
  common::InitPatternLibrary(old);
  TComRecord& p = old.patterns.emplace_back();
  p.name = "OLD";
  p.padShape = common::psEllipse;
  p.padWidth = p.padHeight = 6.0;
  p.padHole = 1.5;
  p.bodyWidth = p.bodyHeight = 30.0;
  p.padPolygon = leftover;
  p.pads.assign(4, TContact{});
  for (const std::size_t i : {1u, 2u}) {
    TContact& pad = p.pads[i];
    pad.number = static_cast<std::int32_t>(i);
    pad.numberText = std::to_string(i);
    pad.shape = common::psEllipse;
    pad.width = pad.height = 6.0;
    pad.hole = 1.5;
    pad.polygon = leftover;
  }
  p.pads[2].x = 15.0;
  p.pads[2].followsDefaults = true;
  p.pads[3].number = -1;
  p.shapes.assign(2, common::TComShape{});
  p.shapes[1].kind = -1;
  p.holes.assign(2, common::TComHole{});
  old.count = 1;
  const fs::path file = folder_ / "old.lib";
  common::WritePatternLibrary(old, file);
  form_->FileUi().chooseOpenFile = [&](const std::string&) -> std::optional<fs::path> { return file; };
  form_->findChild<QAction*>("N_Open")->trigger();
  ASSERT_EQ(P().Doc.current.name, "OLD");

  // The pad dialog on pad 1: "Многоугольник", OK.
  RightClick(0, 0);
  ASSERT_EQ(form_->EditorState().PopupPad, 1);
  Soon([this] {
    Find<QComboBox>("TForm12", "ComboBox2")->setCurrentIndex(common::psPolygon);
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N35")->trigger();
  form_->ContPopup->hide();
  // "Параметры выводов": "Многоугольник", OK; pad 2 follows the default pad.
  form_->findChild<QAction*>("N_ContParam")->trigger();
  Find<QComboBox>("TForm3", "ComboBox1")->setCurrentIndex(common::psPolygon);
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
  form_->RepaintNow();
  const TComRecord& now = P().Doc.current;
  ASSERT_EQ(now.pads[1].shape, common::psPolygon);
  ASSERT_EQ(now.padShape, common::psPolygon);
  ASSERT_EQ(now.pads[2].shape, common::psPolygon);
  // The vertex window's polygon as shipped: eight vertices on the pad's ellipse.
  for (const auto& [what, vertices] : {std::pair{"pad 1", now.pads[1].polygon},
                                      std::pair{"default pad", now.padPolygon},
                                      std::pair{"pad 2", now.pads[2].polygon}}) {
    SCOPED_TRACE(what);
    EXPECT_EQ(vertices.size(), 8u);
    for (const TDPoint& v : vertices) EXPECT_LE(std::hypot(v.x, v.y), 3.0 + 1e-9);
  }
}

// A pad standard picked in the pad dialog gives the pad what the same standard picked in
// "Параметры выводов" gives the default pad: the standard itself, in every unit, though the
// boxes show it rounded to 0.001 of the unit.
TEST_F(PadrennDialogs, AStandardPickedInThePadDialogGivesThePadTheStandard) {
  using common::TDPoint;
  TComRecord standard;
  standard.padShape = common::psPolygon;
  standard.padWidth = 1.8;  // 0.6 mm: 0.024 in shown
  standard.padHeight = 4.65;
  standard.padHole = 0.0;
  standard.surface = true;
  standard.padPolygon = {{-0.9, -2.325}, {-0.9, 2.325}, {0.9, 0.0}};
  AddPadStandard(P().PadStandards, standard, "SMD");
  const std::int32_t pad = PlaceSinglePad(P().Doc, 0, 0);
  P().Doc.current.pads[static_cast<std::size_t>(pad)].followsDefaults = false;
  CommitCurrentPattern(P().Doc);
  for (const char* unit : {"NM_mm", "NM_inch", "NM_mil"}) {
    SCOPED_TRACE(unit);
    form_->findChild<QAction*>(unit)->trigger();
    TContact& c = P().Doc.current.pads[static_cast<std::size_t>(pad)];
    c.width = c.height = 9.0;
    c.shape = common::psEllipse;
    c.polygon.clear();
    c.mark = true;
    form_->EditorState().PopupPad = pad;
    Soon([this] {
      auto* list = Find<QComboBox>("TForm12", "ComboBox3");
      list->setCurrentIndex(list->count() - 1);
      emit list->activated(list->count() - 1);
      QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
    });
    form_->findChild<QAction*>("N35")->trigger();
    form_->findChild<QAction*>("N_ContParam")->trigger();
    auto* list = Find<QComboBox>("TForm3", "ComboBox5");
    list->setCurrentIndex(list->count() - 1);
    emit list->activated(list->count() - 1);
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    const TComRecord& p = P().Doc.current;
    const TContact& got = p.pads[static_cast<std::size_t>(pad)];
    EXPECT_EQ(p.padWidth, standard.padWidth);
    EXPECT_EQ(p.padHeight, standard.padHeight);
    EXPECT_EQ(p.padPolygon, standard.padPolygon);
    EXPECT_EQ(got.shape, standard.padShape);
    EXPECT_EQ(got.surface, standard.surface);
    EXPECT_EQ(got.width, standard.padWidth);
    EXPECT_EQ(got.height, standard.padHeight);
    EXPECT_EQ(got.hole, standard.padHole);
    EXPECT_EQ(got.polygon, standard.padPolygon);
  }
}

// The pad windows show what they edit and OK writes what they show: the pad dialog's
// "Стандартный для корпуса" cleared gives the pad sizes of its own; "Параметры выводов" opens
// on "Нет" whatever standard was picked before, and follows the pattern chosen while it is open,
// what was typed in it going into the pattern it showed.
TEST_F(PadrennDialogs, PadWindowsWriteWhatTheyShow) {
  struct Case {
    const char* name;
    std::function<void()> steps;
    std::function<void()> check;
  };
  const double u = P().Settings.UnitFactor;
  std::int32_t pad = -1;
  auto padDialog = [&](std::function<void()> inside) {
    pad = PlaceSinglePad(P().Doc, 0, 0);
    P().Doc.current.pads[static_cast<std::size_t>(pad)].followsDefaults = true;
    P().Doc.current.pads[static_cast<std::size_t>(pad)].mark = true;  // as the right click does
    CommitCurrentPattern(P().Doc);
    form_->EditorState().PopupPad = pad;
    Soon(std::move(inside));
    form_->findChild<QAction*>("N35")->trigger();
  };
  auto parameters = [&] { form_->findChild<QAction*>("N_ContParam")->trigger(); };
  const Case cases[] = {
      {"the pad's own sizes",
       [&] {
         padDialog([&] {
           Find<QCheckBox>("TForm12", "CheckBox1")->click();
           QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
         });
       },
       [&] {
         const TContact& c = P().Doc.current.pads[static_cast<std::size_t>(pad)];
         EXPECT_FALSE(c.followsDefaults);
       }},
      {"a standard picked, cancelled, opened again",
       [&] {
         parameters();
         auto* standard = Find<QComboBox>("TForm3", "ComboBox5");
         ASSERT_GE(standard->count(), 1);
         standard->setCurrentIndex(0);
         emit standard->activated(0);
         QTest::mouseClick(Find<QPushButton>("TForm3", "Button3"), Qt::LeftButton);
         parameters();
       },
       [&] {
         auto* standard = Find<QComboBox>("TForm3", "ComboBox5");
         EXPECT_EQ(standard->currentIndex(), -1);
         EXPECT_EQ(standard->placeholderText().toStdString(), "Нет");
         form_->DialogWindow("TForm3")->hide();
       }},
      {"another pattern chosen while open",
       [&] {
         P().Doc.current.padWidth = 3.0;
         CommitCurrentPattern(P().Doc);
         form_->findChild<QAction*>("N_Add")->trigger();
         form_->DrawGrid1SelectCell(1);
         P().Doc.current.padWidth = 6.0;
         CommitCurrentPattern(P().Doc);
         form_->DrawGrid1SelectCell(0);
         parameters();
         auto* width = Find<QLineEdit>("TForm3", "Edit1");
         width->selectAll();
         QTest::keyClicks(width, "5");
         form_->DrawGrid1SelectCell(1);
       },
       [&] {
         auto* width = Find<QLineEdit>("TForm3", "Edit1");
         EXPECT_NEAR(width->text().toDouble() * u, 6.0, 0.05) << "the window shows the pattern chosen";
         // What was typed was never confirmed: it went with the pattern it was typed for, which
         // keeps its pad, and OK of the pattern shown now changes nothing.
         QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
         EXPECT_DOUBLE_EQ(P().Doc.library.patterns[0].padWidth, 3.0);
         EXPECT_DOUBLE_EQ(P().Doc.library.patterns[1].padWidth, 6.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.steps();
    c.check();
    EXPECT_TRUE(messages_.empty());
  }
}

// OK of "Параметры выводов" also sets "Текущие выводы" of "Параметры установки", which new pads
// and new patterns take and the next start reads back: undoing that step takes it back there
// too, and redoing brings it again. An undone width once stayed there for good.
TEST_F(PadrennDialogs, UndoingThePadParametersTakesBackThePlacementPad) {
  const double u = P().Settings.UnitFactor;
  const double width0 = P().Doc.defaults.padWidth;
  const auto placementWidth = [&] {
    form_->findChild<QAction*>("N42")->trigger();
    const std::string shown = Find<QLineEdit>("TForm4", "Edit3")->text().toStdString();
    form_->DialogWindow("TForm4")->hide();
    return shown;
  };
  const std::string shown0 = placementWidth();
  QTest::mouseClick(form_->findChild<QToolButton*>("SBConts"), Qt::LeftButton);
  auto* width = Find<QLineEdit>("TForm3", "Edit1");
  width->selectAll();
  QTest::keyClicks(width, "0.1");
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
  ASSERT_EQ(placementWidth(), "0.1");
  form_->findChild<QAction*>("N_Undo")->trigger();
  EXPECT_EQ(P().Doc.current.padWidth, width0);
  EXPECT_EQ(placementWidth(), shown0);
  form_->findChild<QAction*>("N_Redo")->trigger();
  EXPECT_EQ(placementWidth(), "0.1");
  EXPECT_DOUBLE_EQ(P().Doc.current.padWidth, 0.1 * u);
  form_->findChild<QAction*>("N_Undo")->trigger();
  form_->findChild<QAction*>("N_Add")->trigger();
  EXPECT_EQ(P().Doc.library.patterns.back().padWidth, width0) << "a new pattern's pad";
  // The next start reads what closing wrote.
  P().Doc.saved = true;
  form_->close();
  form_ = std::make_unique<TForm1>(folder_.Path(), registry_, starter_);
  StartMainWindow(*form_, {});
  EXPECT_EQ(P().Doc.defaults.padWidth, width0);
  EXPECT_TRUE(messages_.empty());
}

// A polygon tried once in a pad window and left for another shape is not stored in the pads:
// a pad holds the points of its shape only when its shape is the polygon. A BGA of 8 x 8 round
// pads once stored a polygon of every point tried in each of its 64 pads. The saved file is
// read back with the program's reader, and its size is held to what 64 round pads need.
TEST_F(PadrennDialogs, APolygonTriedOnceStaysOutOfPadsOfOtherShapes) {
  // The vertex window asked for a regular polygon of `sides`, accepted.
  const auto polygonOf = [](const char* sides) {
    Soon([sides] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      auto* count = w->findChild<QLineEdit*>("Edit1");
      count->selectAll();
      QTest::keyClicks(count, sides);
      QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
  };
  const auto matrix = [this] {
    form_->findChild<QAction*>("N_Add")->trigger();
    form_->DrawGrid1SelectCell(static_cast<int>(P().Doc.library.patterns.size()) - 1);
    form_->ComboBox1->setCurrentIndex(7);
    emit form_->ComboBox1->activated(7);
    for (int i : {0, 1}) {
      form_->Edit[static_cast<std::size_t>(i)]->selectAll();
      QTest::keyClicks(form_->Edit[static_cast<std::size_t>(i)], "8");
    }
  };
  struct Case {
    const char* name;
    std::function<void()> steps;
  };
  const Case cases[] = {
      {"placement parameters, then a new matrix",
       [&] {
         form_->findChild<QAction*>("N42")->trigger();
         auto* shape = Find<QComboBox>("TForm4", "ComboBox1");
         shape->setCurrentIndex(3);
         polygonOf("500");
         QTest::mouseClick(Find<QPushButton>("TForm4", "Button3"), Qt::LeftButton);
         shape->setCurrentIndex(0);
         QTest::mouseClick(Find<QPushButton>("TForm4", "Button1"), Qt::LeftButton);
         matrix();
       }},
      {"a new matrix, then its pad parameters",
       [&] {
         matrix();
         for (int item : {3, 0}) {
           QTest::mouseClick(form_->findChild<QToolButton*>("SBConts"), Qt::LeftButton);
           auto* shape = Find<QComboBox>("TForm3", "ComboBox1");
           shape->setCurrentIndex(item);
           if (item == 3) {
             polygonOf("500");
             QTest::mouseClick(Find<QPushButton>("TForm3", "Button4"), Qt::LeftButton);
           }
           QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
         }
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.steps();
    ASSERT_EQ(P().Doc.current.padShape, common::psEllipse);
    const fs::path file = folder_ / ("bga" + std::to_string(++n) + ".lib");
    form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) -> std::optional<fs::path> {
      return file;
    };
    form_->findChild<QAction*>("SaveAs")->trigger();
    TLibrary read;
    ASSERT_EQ(common::ReadPatternLibrary(read, file), common::LibraryRead::Ok);
    const TComRecord& bga = read.patterns.back();
    int pads = 0;
    for (std::size_t i = 1; i + 1 < bga.pads.size(); ++i) {
      if (!common::IsLivePad(bga.pads, i)) continue;
      ++pads;
      EXPECT_EQ(bga.pads[i].shape, common::psEllipse);
      EXPECT_TRUE(bga.pads[i].polygon.empty()) << "pad " << i << ": " << bga.pads[i].polygon.size();
    }
    EXPECT_EQ(pads, 64);
    EXPECT_TRUE(bga.padPolygon.empty());
    // 500 vertices of two reals each would be 8000 bytes a pad; 64 round pads need far less.
    EXPECT_LT(fs::file_size(file), 64u * 500u) << "bytes";
    EXPECT_TRUE(P().Doc.defaults.padVertices.empty());
  }
}

// A hexagon made in "Координаты вершин" over a pad of 1.8 x 1.8 mm is what the pad, the default
// pad and the placement pad take: the listed vertices, not the list stretched to the old size
// (vertex 1 once listed at 0.779 mm from the centre and stored at 0.9 mm). The size boxes then
// show the polygon's size, and the saved file holds the list.
TEST_F(PadrennDialogs, APolygonMadeInTheVertexWindowIsStoredAsListed) {
  const double side = 1.8 * common::kUnitsPerMm;
  std::vector<common::TDPoint> listed;
  // The vertex window asked for a hexagon, accepted; what it handed over is kept.
  const auto hexagon = [&listed] {
    Soon([&listed] {
      auto* w = dynamic_cast<commonui::TPPForm*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      auto* count = w->findChild<QLineEdit*>("Edit1");
      count->selectAll();
      QTest::keyClicks(count, "6");
      QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
      listed = w->PolygonVertices;  // the list as the window hands it over
    });
  };
  const auto expectListed = [&listed](const std::vector<common::TDPoint>& stored) {
    ASSERT_EQ(stored.size(), 6u);
    ASSERT_EQ(listed.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      // Within a thousandth of a unit: stretched, vertex 1 was off by a tenth of a millimetre.
      EXPECT_NEAR(stored[i].x, listed[i].x, 1e-3) << "vertex " << i + 1;
      EXPECT_NEAR(stored[i].y, listed[i].y, 1e-3) << "vertex " << i + 1;
    }
  };
  // The polygon's own width shown in the box: its span of X, the centre included.
  const auto expectWidthShown = [&listed, this](QLineEdit* box) {
    double lo = 0, hi = 0;
    for (const common::TDPoint& v : listed) {
      lo = std::min(lo, v.x);
      hi = std::max(hi, v.x);
    }
    EXPECT_NEAR(box->text().toDouble() * P().Settings.UnitFactor, hi - lo,
                0.001 * P().Settings.UnitFactor);
  };

  SCOPED_TRACE("the pad window");
  const std::int32_t pad = PlaceSinglePad(P().Doc, 0, 0);
  TContact& made = P().Doc.current.pads[static_cast<std::size_t>(pad)];
  made.followsDefaults = false;
  made.width = made.height = side;
  made.mark = true;  // as the right click does
  CommitCurrentPattern(P().Doc);
  form_->EditorState().PopupPad = pad;
  Soon([&] {
    Find<QComboBox>("TForm12", "ComboBox2")->setCurrentIndex(common::psPolygon);
    hexagon();
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button4"), Qt::LeftButton);
    expectWidthShown(Find<QLineEdit>("TForm12", "Edit3"));
    QTest::mouseClick(Find<QPushButton>("TForm12", "Button2"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N35")->trigger();
  expectListed(P().Doc.current.pads[static_cast<std::size_t>(pad)].polygon);
  const fs::path file = folder_ / "hexagon.lib";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) -> std::optional<fs::path> {
    return file;
  };
  form_->findChild<QAction*>("SaveAs")->trigger();
  TLibrary read;
  ASSERT_EQ(common::ReadPatternLibrary(read, file), common::LibraryRead::Ok);
  expectListed(read.patterns.at(static_cast<std::size_t>(P().Doc.library.selected))
                   .pads.at(static_cast<std::size_t>(pad)).polygon);

  // The two windows of the pattern's default pad and of the placement defaults.
  struct Window {
    const char* name;
    const char* item;
    const char* shape;
    const char* vertices;
    const char* width;
    const char* ok;
    std::function<const std::vector<common::TDPoint>&()> stored;
  };
  P().Doc.current.padWidth = P().Doc.current.padHeight = side;
  CommitCurrentPattern(P().Doc);
  P().Doc.defaults.padWidth = P().Doc.defaults.padHeight = side;
  const Window windows[] = {
      {"TForm3", "N_ContParam", "ComboBox1", "Button4", "Edit1", "Button2",
       [this]() -> const std::vector<common::TDPoint>& { return P().Doc.current.padPolygon; }},
      {"TForm4", "N42", "ComboBox1", "Button3", "Edit3", "Button1",
       [this]() -> const std::vector<common::TDPoint>& { return P().Doc.defaults.padVertices; }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    form_->findChild<QAction*>(w.item)->trigger();
    Find<QComboBox>(w.name, w.shape)->setCurrentIndex(common::psPolygon);
    hexagon();
    QTest::mouseClick(Find<QPushButton>(w.name, w.vertices), Qt::LeftButton);
    expectWidthShown(Find<QLineEdit>(w.name, w.width));
    QTest::mouseClick(Find<QPushButton>(w.name, w.ok), Qt::LeftButton);
    expectListed(w.stored());
  }
  EXPECT_TRUE(messages_.empty());
}

// The standards panel beside the pad parameters: "+" stores the default pad as a standard that
// is named at once (its row chosen, the name box ready; it once waited for a click on the row),
// hiding the parameters writes the file, and the list comes back in the pad dialog.
TEST_F(PadrennDialogs, ANewPadStandardIsNamedAtOnceAndWrittenWhenTheParametersHide) {
  form_->findChild<QAction*>("N_ContParam")->trigger();
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button1"), Qt::LeftButton);
  ASSERT_TRUE(form_->DialogWindow("TForm7")->isVisible());
  EXPECT_EQ(Find<QPushButton>("TForm3", "Button1")->text().toStdString(), "<<...");
  QTest::mouseClick(Find<QPushButton>("TForm7", "BitBtn1"), Qt::LeftButton);
  auto* list = Find<QListWidget>("TForm7", "ListBox1");
  ASSERT_EQ(list->count(), 2);
  auto* name = Find<QLineEdit>("TForm7", "Edit1");
  EXPECT_TRUE(name->isEnabled());
  EXPECT_EQ(name->text().toStdString(), "Новый");
  QTest::keyClicks(name, "SMD");
  EXPECT_EQ(list->item(1)->text().toStdString().rfind("SMD (", 0), 0u) << list->item(1)->text().toStdString();
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button3"), Qt::LeftButton);  // Cancel hides
  EXPECT_FALSE(form_->DialogWindow("TForm7")->isVisible());
  TPadStandards back;
  ASSERT_EQ(LoadPadStandards(back, PadStandardsPath(folder_.Path())), StandardsLoad::Read);
  EXPECT_EQ(PadStandardNames(back).size(), 2u);
  EXPECT_EQ(PadStandardNames(back)[1], "SMD");
  EXPECT_EQ(Find<QComboBox>("TForm3", "ComboBox5")->count(), 2);
}

// The standards panel lists each standard's sizes in the unit the program shows, whatever unit
// was in force when the list was last filled: a standard stored in millimetres is listed in
// inches once the unit is inches, and so on round the three units. A double click on its row
// gives the default pad the standard itself, not its sizes as the boxes round them.
TEST_F(PadrennDialogs, PadStandardRowsShowTheSizesInTheUnitOfTheProgram) {
  TComRecord& p = P().Doc.current;
  p.padWidth = 4.5;
  p.padHeight = 2.4;
  p.padHole = 1.5;
  auto* more = Find<QPushButton>("TForm3", "Button1");
  auto* list = Find<QListWidget>("TForm7", "ListBox1");
  form_->findChild<QAction*>("NM_mm")->trigger();
  form_->findChild<QAction*>("N_ContParam")->trigger();
  QTest::mouseClick(more, Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("TForm7", "BitBtn1"), Qt::LeftButton);
  QTest::keyClicks(Find<QLineEdit>("TForm7", "Edit1"), "SMD");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text().toStdString(), "SMD (1.5x0.8 d0.5)");
  QTest::mouseClick(more, Qt::LeftButton);  // the panel closed
  QTest::mouseClick(Find<QPushButton>("TForm3", "Button3"), Qt::LeftButton);
  const std::pair<const char*, const char*> units[] = {
      {"NM_inch", "SMD (0.059x0.031 d0.02)"},
      {"NM_mil", "SMD (59.055x31.496 d19.685)"},
      {"NM_mm", "SMD (1.5x0.8 d0.5)"},
  };
  for (const auto& [unit, row] : units) {
    SCOPED_TRACE(unit);
    form_->findChild<QAction*>(unit)->trigger();
    p.padWidth = p.padHeight = 9.0;
    p.padHole = 0.0;
    form_->findChild<QAction*>("N_ContParam")->trigger();
    QTest::mouseClick(more, Qt::LeftButton);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text().toStdString(), row);
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    QTest::mouseClick(more, Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    EXPECT_EQ(p.padWidth, 4.5);
    EXPECT_EQ(p.padHeight, 2.4);
    EXPECT_EQ(p.padHole, 1.5);
  }
}

// "Фигура" confirmed with points that all coincide would add a shape drawn as nothing, which
// nobody can see or pick: refused, by OK or by Enter, with a word; the window stays and no
// layer, shape or undo step is made. Opened and confirmed at once, it once made a line from
// (0, 0) to itself on a layer of its own.
TEST_F(PadrennDialogs, ShapeByCoordinatesOfNoExtentIsRefused) {
  QWidget* w = form_->DialogWindow("TForm2");
  const auto live = [](const auto& list, auto alive) {
    int n = 0;
    for (const auto& item : list) n += alive(item);
    return n;
  };
  const auto shapes = [&] { return live(P().Doc.current.shapes, [](const TComShape& s) { return s.kind >= 1; }); };
  const auto layers = [&] { return live(P().Doc.current.layers, [](const TComLayer& l) { return l.alive; }); };
  struct Case {
    const char* name;
    int item;                        // of "Тип:"; -1 none chosen
    std::vector<const char*> typed;  // X1 .. Y3, none for the boxes as they are
    bool enter;                      // Enter instead of OK
    bool made;
  };
  const Case cases[] = {
      {"untouched, OK", -1, {}, false, false},
      {"untouched, Enter", -1, {}, true, false},
      {"a filled rectangle of one point", 3, {"1", "2", "1", "2"}, false, false},
      {"an arc of one point", 5, {"2", "2", "2", "2", "2", "2"}, false, false},
      {"a line with only its hidden third point elsewhere", 0, {"0", "0", "0", "0", "3", "3"}, false, false},
      {"a line with a length", 0, {"0", "0", "1", "0"}, true, true},
      {"an arc with only its third point elsewhere", 5, {"0", "0", "0", "0", "0", "1"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->findChild<QAction*>("N28")->trigger();
    ASSERT_TRUE(w->isVisible());
    auto* kind = Find<QComboBox>("TForm2", "ComboBox1");
    if (c.item >= 0) kind->setCurrentIndex(c.item);
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      auto* box = Find<QLineEdit>("TForm2", ("Edit" + std::to_string(i + 1)).c_str());
      const bool enabled = box->isEnabled();
      box->setEnabled(true);  // X3, Y3 of a line: as a line's boxes hold them from an arc before
      box->selectAll();
      QTest::keyClicks(box, c.typed[i]);
      box->setEnabled(enabled);
    }
    const int shapes0 = shapes(), layers0 = layers();
    const std::int32_t steps = P().Undo.current;
    P().Doc.saved = true;
    messages_.clear();
    if (c.enter) QTest::keyClick(Find<QLineEdit>("TForm2", "Edit1"), Qt::Key_Return);
    else QTest::mouseClick(Find<QPushButton>("TForm2", "BitBtn1"), Qt::LeftButton);
    if (c.made) {
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(shapes(), shapes0 + 1);
      EXPECT_EQ(P().Undo.current, steps + 1);
      EXPECT_TRUE(messages_.empty());
      continue;
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messages_, std::vector<std::string>{"Все точки фигуры совпадают: задайте фигуру с размерами"});
    EXPECT_EQ(shapes(), shapes0);
    EXPECT_EQ(layers(), layers0);
    EXPECT_EQ(P().Undo.current, steps);
    EXPECT_TRUE(P().Doc.saved);
    w->hide();
  }
}

// A window kept from one showing to the next keeps what its boxes hold over a change of the
// display unit while it is hidden: "Фигура", whose OK drew a line from lengths typed in inches,
// shows those lengths in millimetres at its next showing, and in inches again after;
// "Параметры выводов", filled anew at each showing, shows the pad's own width in the unit of
// that showing. The boxes once kept their texts, so that -0.1 in came back as -0.1 mm.
TEST_F(PadrennDialogs, KeptBoxesKeepTheirLengthsOverAChangeOfTheUnit) {
  const auto unit = [this](const char* id) { form_->findChild<QAction*>(id)->trigger(); };
  const auto shapeWindow = [this] {
    form_->findChild<QAction*>("N28")->trigger();
    QCoreApplication::processEvents();
    return Find<QLineEdit>("TForm2", "Edit1");
  };
  unit("NM_inch");
  QLineEdit* x1 = shapeWindow();
  x1->selectAll();
  QTest::keyClicks(x1, "-0.1");
  QLineEdit* x2 = Find<QLineEdit>("TForm2", "Edit3");
  x2->selectAll();
  QTest::keyClicks(x2, "1");
  QTest::mouseClick(Find<QPushButton>("TForm2", "BitBtn1"), Qt::LeftButton);
  ASSERT_FALSE(form_->DialogWindow("TForm2")->isVisible());
  unit("NM_mm");
  EXPECT_EQ(shapeWindow()->text().toStdString(), "-2.54");
  QTest::mouseClick(Find<QPushButton>("TForm2", "Button1"), Qt::LeftButton);
  unit("NM_inch");
  EXPECT_EQ(shapeWindow()->text().toStdString(), "-0.1");
  QTest::mouseClick(Find<QPushButton>("TForm2", "Button1"), Qt::LeftButton);

  for (const char* id : {"NM_mm", "NM_mil", "NM_inch"}) {
    SCOPED_TRACE(id);
    unit(id);
    form_->findChild<QAction*>("N_ContParam")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QLineEdit>("TForm3", "Edit1")->text().toStdString(),
              common::FormatLength(P().Doc.current.padWidth, P().Settings.UnitFactor,
                                   common::LocaleDecimalSeparator()));
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button3"), Qt::LeftButton);
  }
}

// "Координаты точек" with a box that holds no number: OK is refused with the conversion message
// before anything changes, and the window stays; corrected, OK moves the shape as one undo step
// that marks the library and that Undo takes back. It once closed first, moved X1 alone, and
// left no step and no mark.
TEST_F(PadrennDialogs, ShapePointsRefuseABoxThatIsNoNumber) {
  PlaceSinglePad(P().Doc, 300, 300);  // a body to hold the shape's fractions
  const std::int32_t shape = AddShape(P().Doc, 1, 0, 0, 76.2, 0, 0, 0);
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  P().Doc.saved = true;
  const TComRecord& p = P().Doc.current;
  const auto x1 = [&] { return p.shapes[static_cast<std::size_t>(shape)].x1 * p.bodyWidth; };
  const auto y1 = [&] { return p.shapes[static_cast<std::size_t>(shape)].y1 * p.bodyHeight; };
  const std::int32_t steps = P().Undo.current;
  bool stayed = false;
  double x1WhileOpen = -1;
  const auto type = [this](const char* box, const char* text) {
    auto* e = Find<QLineEdit>("TForm17", box);
    e->selectAll();
    QTest::keyClicks(e, text);
  };
  Soon([&] {
    type("Edit1", "1");
    type("Edit2", "abc");
    QTest::mouseClick(Find<QPushButton>("TForm17", "Button1"), Qt::LeftButton);
    stayed = form_->DialogWindow("TForm17")->isVisible();
    x1WhileOpen = x1();
    ASSERT_TRUE(stayed);
    type("Edit2", "2");
    QTest::mouseClick(Find<QPushButton>("TForm17", "Button1"), Qt::LeftButton);
  });
  form_->EditorState().PopupShape = shape;
  form_->findChild<QAction*>("N85")->trigger();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(messages_, std::vector<std::string>{"'abc' is not a valid floating point value"});
  EXPECT_DOUBLE_EQ(x1WhileOpen, 0.0);
  EXPECT_FALSE(form_->DialogWindow("TForm17")->isVisible());
  EXPECT_DOUBLE_EQ(x1(), 76.2);
  EXPECT_DOUBLE_EQ(y1(), -2 * 76.2);
  EXPECT_EQ(P().Undo.current, steps + 1);
  EXPECT_FALSE(P().Doc.saved);
  form_->findChild<QAction*>("N_Undo")->trigger();
  EXPECT_DOUBLE_EQ(x1(), 0.0);
  EXPECT_DOUBLE_EQ(y1(), 0.0);
}

// OK of a window whose box holds no number ("1-" passes the key filter) is refused with the
// conversion message before anything changes: the window stays, a box typed before the bad one
// has not gone in, and no undo step is made. The pad window once closed first and kept the
// boxes read before the bad one; the others stopped without a word.
TEST_F(PadrennDialogs, OkWithABoxThatIsNoNumberChangesNothing) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 30, 30);
  P().Doc.current.pads[static_cast<std::size_t>(pad)].mark = true;  // as the right click does
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  struct Case {
    const char* item;
    const char* window;
    const char* good;  // a box typed "2" first
    const char* bad;   // then this one "1-"
    const char* ok;
    const char* cancel;
    bool modal;
  };
  const Case cases[] = {
      {"N35", "TForm12", "Edit6", "Edit1", "Button2", "Button3", true},
      {"N42", "TForm4", "Edit1", "Edit4", "Button1", "Button2", false},
      {"N43", "TForm5", "Edit1", "Edit3", "BitBtn1", "Button1", false},
      {"N28", "TForm2", "Edit1", "Edit3", "BitBtn1", "Button1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const TComRecord before = P().Doc.current;
    const PlacementDefaults defaults = P().Doc.defaults;
    const std::int32_t steps = P().Undo.current;
    bool stayed = false;
    messages_.clear();
    const auto fill = [&] {
      for (const auto& [box, text] : {std::pair{c.good, "2"}, std::pair{c.bad, "1-"}}) {
        auto* e = Find<QLineEdit>(c.window, box);
        e->selectAll();
        QTest::keyClicks(e, text);
      }
      QTest::mouseClick(Find<QPushButton>(c.window, c.ok), Qt::LeftButton);
      stayed = form_->DialogWindow(c.window)->isVisible();
      QTest::mouseClick(Find<QPushButton>(c.window, c.cancel), Qt::LeftButton);
    };
    form_->EditorState().PopupPad = pad;
    if (c.modal) Soon(fill);
    form_->findChild<QAction*>(c.item)->trigger();
    if (!c.modal) fill();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages_, std::vector<std::string>{"'1-' is not a valid floating point value"});
    EXPECT_TRUE(P().Doc.current == before);
    EXPECT_EQ(P().Doc.current.pads[static_cast<std::size_t>(pad)].numberText, before.pads[static_cast<std::size_t>(pad)].numberText);
    EXPECT_EQ(P().Doc.defaults.spacingX, defaults.spacingX);
    EXPECT_EQ(P().Doc.defaults.padHeight, defaults.padHeight);
    EXPECT_EQ(P().Undo.current, steps);
  }
}

// Right after a pattern is chosen (or a library opened) no layer is current: the layer objects
// say so instead of naming layer -1.
TEST_F(PadrennDialogs, LayerObjectsWithNoLayerCurrentSaySo) {
  PlaceSinglePad(P().Doc, 0, 0);
  CommitCurrentPattern(P().Doc);
  P().Doc.currentLayer = -1;
  form_->findChild<QAction*>("N3")->trigger();
  EXPECT_EQ(form_->DialogWindow("TForm10")->windowTitle().toStdString(), "Слой не выбран");
  EXPECT_EQ(Find<QTableWidget>("TForm10", "StringGrid1")->rowCount(), 2);
  form_->DialogWindow("TForm10")->hide();
}

// Each coordinate box of the layer objects shows beside its own caption and unit (the boxes once
// stood in a row with no caption); what is typed there is one undo step once the window closes,
// however it closes, and an undo then takes back that alone. Nothing typed, no step.
TEST_F(PadrennDialogs, LayerObjectsBoxesBesideTheirCaptionsAndOneStepWhenClosed) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 3.0, -6.0);
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  QWidget* w = form_->DialogWindow("TForm10");
  const auto x = [&] { return P().Doc.current.pads.at(static_cast<std::size_t>(pad)).x; };
  const auto y = [&] { return P().Doc.current.pads.at(static_cast<std::size_t>(pad)).y; };
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {
      {"Закрыть", [&] { QTest::mouseClick(w->findChild<QPushButton*>("Button2"), Qt::LeftButton); }},
      {"Escape", [&] { QTest::keyClick(w, Qt::Key_Escape); }},
      {"frame", [&] { w->close(); }},
  };
  int n = 0;
  for (const Way& way : ways) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(way.name) + (typed ? ", typed" : ", nothing typed"));
      form_->findChild<QAction*>("N3")->trigger();
      ASSERT_TRUE(w->isVisible());
      vqtest::ExpectABoxBesideEachCaption(w);
      EXPECT_EQ(w->findChild<QLabel*>("Label1")->text().toStdString(), "in");
      const std::int32_t steps = P().Undo.current;
      const double x0 = x(), y0 = y();
      if (typed) {
        ++n;
        vqtest::TypeBesideCaption(w, "X1:", std::to_string(n).c_str());
        vqtest::TypeBesideCaption(w, "Y1:", "0.5");
        EXPECT_DOUBLE_EQ(x(), n * 76.2);
        EXPECT_DOUBLE_EQ(y(), -0.5 * 76.2);
      }
      way.close();
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(P().Undo.current, steps + (typed ? 1 : 0));
      if (!typed) continue;
      form_->findChild<QAction*>("N_Undo")->trigger();
      EXPECT_DOUBLE_EQ(x(), x0);
      EXPECT_DOUBLE_EQ(y(), y0);
      form_->findChild<QAction*>("N_Redo")->trigger();
      EXPECT_DOUBLE_EQ(x(), n * 76.2);
    }
  }
}

// A coordinate the layer objects window takes at each key that is no number ("1-" passes the key
// filter) moves nothing, and leaving the box says so with the conversion message and chooses the
// box again for typing. Leaving it once said nothing, and the box went on showing what the pad
// was not.
TEST_F(PadrennDialogs, LayerObjectsBoxThatIsNoNumberIsSaidOnLeaving) {
  const std::int32_t pad = PlaceSinglePad(P().Doc, 3.0, -6.0);
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  const auto x = [&] { return P().Doc.current.pads.at(static_cast<std::size_t>(pad)).x; };
  form_->findChild<QAction*>("N3")->trigger();
  QWidget* w = form_->DialogWindow("TForm10");
  auto* x1 = Find<QLineEdit>("TForm10", "Edit1");
  x1->selectAll();
  QTest::keyClicks(x1, "1-");
  EXPECT_DOUBLE_EQ(x(), 76.2) << "the 1 was taken, the 1- not";
  messages_.clear();
  QTest::keyClick(x1, Qt::Key_Return);
  EXPECT_EQ(messages_, std::vector<std::string>{"'1-' is not a valid floating point value"});
  EXPECT_EQ(x1->selectedText().toStdString(), "1-");
  EXPECT_DOUBLE_EQ(x(), 76.2);
  x1->clear();
  w->hide();
}

// The pad parameters take their sizes at each key. OK with a size that is no number ("1-" passes
// the key filter) is refused with the conversion message: the window stays and the pattern's pad
// is as it was. OK once closed the window keeping the size typed before, without a word.
TEST_F(PadrennDialogs, PadParameterSizeThatIsNoNumberIsSaidAndRefusedByOk) {
  QWidget* w = form_->DialogWindow("TForm3");
  for (const char* name : {"Edit1", "Edit2", "Edit4"}) {
    SCOPED_TRACE(name);
    const TComRecord before = P().Doc.current;
    form_->findChild<QAction*>("N_ContParam")->trigger();
    ASSERT_TRUE(w->isVisible());
    auto* box = Find<QLineEdit>("TForm3", name);
    box->selectAll();
    QTest::keyClicks(box, "1-");
    // The hole is held to the pad's size as it is typed: its box shows the "1" held.
    const std::string typed = box->text().toStdString();
    ASSERT_EQ(typed.back(), '-');
    const std::vector<std::string> refused{"'" + typed + "' is not a valid floating point value"};
    messages_.clear();
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button2"), Qt::LeftButton);
    EXPECT_EQ(messages_, refused);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(P().Doc.current.padWidth, before.padWidth);
    EXPECT_EQ(P().Doc.current.padHeight, before.padHeight);
    EXPECT_EQ(P().Doc.current.padHole, before.padHole);
    box->clear();
    QTest::mouseClick(Find<QPushButton>("TForm3", "Button3"), Qt::LeftButton);
  }
}

// The layer objects window, left open, shows the current layer as it is whatever the user does
// in the main window, and "Удалить" removes only objects it shows (it once went on showing the
// layer it was opened on, and deleted the same rows of whatever layer was current).
TEST_F(PadrennDialogs, LayerObjectsFollowTheCurrentLayer) {
  const std::int32_t first = PlaceSinglePad(P().Doc, 0, 0);
  const std::int32_t second = PlaceSinglePad(P().Doc, 9, 0);
  CommitCurrentPattern(P().Doc);
  PushItemSnapshot(P().Doc, P().Undo, P().UndoHooks);
  form_->findChild<QAction*>("N3")->trigger();
  QWidget* w = form_->DialogWindow("TForm10");
  auto* grid = Find<QTableWidget>("TForm10", "StringGrid1");
  const auto firstRow = [&] { return grid->item(1, 0) ? grid->item(1, 0)->text().toStdString() : ""; };
  ASSERT_EQ(firstRow(), "Вывод " + std::to_string(second));
  form_->DrawGrid2SelectCell(0);  // the first pad's layer, in the layers panel
  EXPECT_EQ(firstRow(), "Вывод " + std::to_string(first));
  EXPECT_EQ(w->windowTitle().toStdString(), "Объекты - Слой " + std::to_string(P().Doc.currentLayer));
  form_->findChild<QAction*>("N_Undo")->trigger();  // both pads go: so do their rows
  EXPECT_EQ(firstRow(), "");
  form_->findChild<QAction*>("N_Redo")->trigger();
  EXPECT_EQ(grid->rowCount(), 2);
  grid->selectRow(1);
  const std::string shown = firstRow();
  QTest::mouseClick(Find<QPushButton>("TForm10", "Button1"), Qt::LeftButton);
  int live = 0;
  for (std::size_t i = 1; i + 1 < P().Doc.current.pads.size(); ++i)
    live += common::IsLivePad(P().Doc.current.pads, i);
  EXPECT_EQ(live, shown.empty() ? 2 : 1) << shown;
  w->hide();
}

// "Удалить слои" deletes the table's rows while the layer objects are shown, with an undo step.
TEST_F(PadrennDialogs, LayerObjectsDeleteThroughTheLayersCommand) {
  PlaceSinglePad(P().Doc, 0, 0);
  const std::int32_t second = PlaceSinglePad(P().Doc, 9, 0);
  CommitCurrentPattern(P().Doc);
  const std::int32_t steps = P().Undo.current;
  form_->findChild<QAction*>("N3")->trigger();
  auto* grid = Find<QTableWidget>("TForm10", "StringGrid1");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "Вывод " + std::to_string(second));
  EXPECT_EQ(form_->DialogWindow("TForm10")->windowTitle().toStdString(),
            "Объекты - Слой " + std::to_string(P().Doc.currentLayer));
  grid->selectRow(1);
  form_->findChild<QAction*>("N9")->trigger();
  EXPECT_FALSE(common::IsLivePad(P().Doc.current.pads, static_cast<std::size_t>(second)));
  EXPECT_EQ(P().Undo.current, steps + 1);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_EQ(grid->rowCount(), 2);  // the empty layer keeps one empty row
  EXPECT_FALSE(Find<QLineEdit>("TForm10", "Edit1")->isEnabled());
}

// "Удалить" of the layer objects deletes the objects of the rows the table shows chosen, however
// they were chosen; rows 1 and 3 clicked with Ctrl once showed two rows chosen and deleted the
// third, unchosen, between them.
TEST_F(PadrennDialogs, LayerObjectsDeleteTheRowsShownChosen) {
  struct Case {
    const char* name;
    Qt::KeyboardModifier modifier;  // held for the second click
  };
  const Case cases[] = {{"one row", Qt::NoModifier},
                        {"Shift, a range", Qt::ShiftModifier},
                        {"Ctrl, rows 1 and 3", Qt::ControlModifier}};
  QWidget* w = form_->DialogWindow("TForm10");
  auto* grid = Find<QTableWidget>("TForm10", "StringGrid1");
  const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualItemRect(grid->item(row, 0)).center());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_->findChild<QAction*>("N_NewComp")->trigger();
    const std::vector<std::int32_t> pads =
        CommitPadArray(P().Doc, PlacePadArray(P().Doc.defaults, 1, 0, 0, 2 * 7.62, 0));
    ASSERT_EQ(pads.size(), 3u);
    CommitCurrentPattern(P().Doc);
    form_->RefreshLayerList();
    form_->findChild<QAction*>("N3")->trigger();
    ASSERT_EQ(grid->rowCount(), 4);
    click(1, {});
    click(3, c.modifier);
    std::vector<bool> chosen;
    for (int row = 1; row <= 3; ++row) chosen.push_back(grid->selectionModel()->isRowSelected(row));
    QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    for (std::size_t i = 0; i < pads.size(); ++i)
      EXPECT_EQ(common::IsLivePad(P().Doc.current.pads, static_cast<std::size_t>(pads[i])),
                !chosen[i])
          << "row " << i + 1;
    w->hide();
  }
}

// The layer objects shown follow the layer the main window works on: another layer clicked in
// the layers panel, or another pattern chosen, and the table shows that, so that a coordinate
// typed for a row moves the object the row shows. The table once stayed on the layer it was
// opened on while the boxes moved the object at the same place of the new current layer.
TEST_F(PadrennDialogs, LayerObjectsFollowTheCurrentLayerAndPattern) {
  const std::int32_t a = PlaceSinglePad(P().Doc, 0, 0);
  const std::int32_t b = PlaceSinglePad(P().Doc, 9, 0);
  CommitCurrentPattern(P().Doc);
  form_->RefreshLayerList();
  form_->findChild<QAction*>("N3")->trigger();
  QWidget* w = form_->DialogWindow("TForm10");
  auto* grid = Find<QTableWidget>("TForm10", "StringGrid1");
  const auto pad = [&](std::int32_t i) { return P().Doc.current.pads.at(static_cast<std::size_t>(i)); };
  ASSERT_EQ(grid->item(1, 0)->text().toStdString(), "Вывод " + std::to_string(b));

  QTest::mouseClick(form_->DrawGrid2->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(w->windowTitle().toStdString(), "Объекты - Слой " + std::to_string(P().Doc.currentLayer));
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "Вывод " + std::to_string(a));
  vqtest::TypeBesideCaption(w, "X1:", "1");
  EXPECT_DOUBLE_EQ(pad(a).x, 76.2);
  EXPECT_DOUBLE_EQ(pad(b).x, 9.0);

  form_->findChild<QAction*>("N_Add")->trigger();
  form_->DrawGrid1SelectCell(1);
  EXPECT_EQ(w->windowTitle().toStdString(), "Слой не выбран");
  EXPECT_FALSE(Find<QLineEdit>("TForm10", "Edit1")->isEnabled());
  w->hide();
}

// The search reads the layout program's lists without making its key, and a found pattern opens
// its library with that pattern selected, after the save question; Cancel there changes nothing.
TEST_F(PadrennDialogs, SearchOpensTheFoundPatternsLibraryAfterTheSaveQuestion) {
  EXPECT_EQ(libedit::ReadSearchLibraryLists(registry_, "Tvq/Libs").connected.size(), 10u);
  PatternDocument d;
  NewUntitledLibrary(d);
  d.library.patterns.resize(3, d.library.patterns[0]);
  d.library.patterns[1].name = "DIP8";
  d.library.patterns[2].name = "SO8";
  d.library.count = 3;
  const fs::path lib = folder_ / "found.lib";
  SaveLibrary(d.library, lib);
  form_->findChild<QAction*>("N_NewComp")->trigger();  // something unsaved
  ASSERT_FALSE(P().Doc.saved);
  registry_.WriteString("Tvq/Libs", "clib1", lib.string());
  registry_.WriteInteger("Tvq/Libs", "clibcount", 1);
  commonui::TPatternSearchForm* search = form_->SearchForm;
  replies_ = {platform::MsgResult::Cancel, platform::MsgResult::No};
  bool stayedOpen = false;
  std::string afterCancel;
  Soon([&] {
    search->Edit5->setText("so");
    search->Button1Click();
    ASSERT_EQ(search->ListBox2->count(), 1);
    search->ListBox2->setCurrentRow(0);
    search->ListBox2Click();
    search->Button3Click();  // Cancel
    stayedOpen = search->isVisible();
    afterCancel = P().Doc.current.name + (P().Doc.saved ? " saved" : " modified") +
                  P().LibraryFile.string();
    search->Button3Click();  // No: opened
  });
  form_->findChild<QAction*>("N16")->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(afterCancel, "Untitled modified");
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(P().LibraryFile, lib);
  EXPECT_EQ(P().Doc.library.selected, 2);
  EXPECT_EQ(P().Doc.current.name, "SO8");
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Корпусов - found.lib");
}

// The pattern search window shows every text of its table: its groups and the caption over the
// four fixed-value boxes (whose meaning was only in a tool tip) are there for a language file.
TEST_F(PadrennDialogs, ThePatternSearchWindowShowsItsGroupsAndCaptions) {
  std::vector<std::string> shown;
  Soon([&] {
    QWidget* w = form_->SearchForm;
    const std::pair<const char*, const char*> texts[] = {
        {"GroupBox1", "Выбор библиотек"},  {"GroupBox2", "Параметры поиска"},
        {"StaticText5", "Тип корпуса"},     {"StaticText6", "Только с фиксированными ^"},
        {"GroupBox3", "Результаты поиска"}};
    for (const auto& [name, text] : texts) {
      QWidget* c = w->findChild<QWidget*>(name);
      if (c == nullptr || !c->isVisible()) {
        shown.push_back(std::string(name) + " missing");
        continue;
      }
      const auto* g = qobject_cast<QGroupBox*>(c);
      const auto* l = qobject_cast<QLabel*>(c);
      const QString t = g ? g->title() : l ? l->text() : QString();
      if (t.toStdString() != text) shown.push_back(std::string(name) + " " + t.toStdString());
    }
    form_->SearchForm->Button2Click();
  });
  form_->findChild<QAction*>("N16")->trigger();
  EXPECT_EQ(shown, std::vector<std::string>{});
}

TEST_F(PadrennDialogs, SearchKeyOfTheLayoutProgramIsNeverCreated) {
  Soon([this] { form_->SearchForm->Button2Click(); });
  form_->findChild<QAction*>("N16")->trigger();
  EXPECT_FALSE(registry_.KeyExists("Tvq/Libs"));
}

// The insert windows keep their lists in their own files and insert nothing without a choice.
TEST_F(PadrennDialogs, InsertWindowsOpenAndCloseKeepingTheirLists) {
  for (const char* item : {"N17", "N19"}) {
    Soon([this, item] {
      QWidget* w = form_->DialogWindow(item == std::string("N17") ? "TForm13" : "TForm14");
      ASSERT_TRUE(w->isVisible());
      // Enter in the empty name box searches, which asks for a name; the window stays.
      QTest::keyClick(w->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
      EXPECT_TRUE(w->isVisible());
      QTest::mouseClick(w->findChild<QPushButton*>("Button4"), Qt::LeftButton);  // nothing chosen
    });
    form_->findChild<QAction*>(item)->trigger();
  }
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "celist.dat"));
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "telist.dat"));
  EXPECT_EQ(messages_.size(), 2u);
}

// A list file that cannot be read (cut short, or not a list) is not written over by either
// insert window opened and closed untouched.
TEST_F(PadrennDialogs, AnUnreadableListFileIsNotWrittenOverUnasked) {
  const fs::path files[] = {folder_ / "Data" / "celist.dat", folder_ / "Data" / "telist.dat"};
  for (bool truncated : {true, false}) {
    for (const fs::path& f : files) {
      common::TLibraryList list;
      list.paths = {(folder_ / "Lib" / "a.lib").string(), (folder_ / "Lib" / "b.eli").string()};
      common::SaveLibraryList(list, f, common::LibraryProbe::ByExtension);
      if (truncated) fs::resize_file(f, fs::file_size(f) - 1);
      else std::ofstream(f, std::ios::binary) << "QVBOARD1.15 and a board";
    }
    const std::vector<char> before[] = {vqtest::ReadBytes(files[0]), vqtest::ReadBytes(files[1])};
    for (const char* item : {"N17", "N19"}) {
      Soon([this, item] {
        QWidget* w = form_->DialogWindow(item == std::string("N17") ? "TForm13" : "TForm14");
        QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
      });
      form_->findChild<QAction*>(item)->trigger();
    }
    EXPECT_EQ(vqtest::ReadBytes(files[0]), before[0]) << truncated;
    EXPECT_EQ(vqtest::ReadBytes(files[1]), before[1]) << truncated;
  }
}

// The insert windows stay on top and are modal: the file dialog their "Добавить" opens is their
// child, over them and active.
TEST_F(PadrennDialogs, AddOfTheInsertWindowsOpensTheFileDialogOverThem) {
  fs::create_directories(folder_ / "Lib");
  fs::create_directories(folder_ / "lib");
  for (const char* item : {"N17", "N19"}) {
    SCOPED_TRACE(item);
    QWidget* w = form_->DialogWindow(item == std::string("N17") ? "TForm13" : "TForm14");
    vqtest::DialogOnTop d;
    Soon([&] {
      d = vqtest::OpenOver(w, [&] {
        QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
      });
      QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    });
    form_->findChild<QAction*>(item)->trigger();
    EXPECT_EQ(d, vqtest::OnTopAndActive("QFileDialog"));
  }
  EXPECT_TRUE(messages_.empty());
}

// A damaged library met in the insert window is reported there; the edited library, its file and
// its caption stay as they were.
TEST_F(PadrennDialogs, DamagedLibraryInTheInsertWindowChangesNothingElse) {
  const fs::path bad = folder_ / "bad.lib";
  std::ofstream(bad, std::ios::binary) << "QVCLIB1 and then nothing";
  common::TLibraryList list;
  list.paths = {bad.string()};
  common::SaveLibraryList(list, folder_ / "Data" / "celist.dat",
                          common::LibraryProbe::Component);
  const std::vector<TComRecord> before = P().Doc.library.patterns;
  const QString caption = form_->windowTitle();
  Soon([this] {
    auto* libraries = Find<QListWidget>("TForm13", "ListBox1");
    ASSERT_EQ(libraries->count(), 1);
    libraries->setCurrentRow(0);
    QTest::mouseClick(libraries->viewport(), Qt::LeftButton, {},
                      libraries->visualItemRect(libraries->item(0)).center());
    EXPECT_EQ(Find<QListWidget>("TForm13", "ListBox2")->count(), 1);  // the untitled pattern
    QTest::mouseClick(Find<QPushButton>("TForm13", "Button3"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N17")->trigger();
  EXPECT_EQ(messages_, std::vector<std::string>{"Некорректный формат библиотеки!\n" + bad.string()});
  EXPECT_EQ(P().Doc.library.patterns, before);
  EXPECT_EQ(form_->windowTitle(), caption);
  EXPECT_TRUE(P().Doc.saved);
}

}  // namespace
}  // namespace patterns

namespace patterns {
namespace {

// A translated language file reaches the search window's labels as well as its buttons: the
// labels carry the names its records give them.
TEST(PadrennSearchTexts, TheSearchWindowTakesTheTextsOfTheFile) {
  vqtest::TempFolder folder;
  fs::create_directories(folder / "Data");
  const common::LangProgram& texts = LanguageProgram();
  common::WriteLanguageFile(vqtest::MarkedLanguage(common::BuiltInLanguage(texts)),
                            common::LanguageFilePath(texts, folder.Path()));
  platform::Registry registry(folder / "settings.ini");
  vqtest::QuietStarter starter;
  platform::ScopedDialogHook quiet{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  TForm1 form(folder.Path(), registry, starter);
  StartMainWindow(form, {});
  QWidget* search = form.DialogWindow("TSearchForm");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(vqtest::Joined(vqtest::Untranslated(search)), "");
  // The range labels and the name label, of the window itself (its name window has labels of
  // the same names).
  std::map<QString, QString> labels;
  for (QLabel* l : search->findChildren<QLabel*>())
    if (l->window() == search) labels[l->objectName()] = l->text();
  for (const char* name : {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText7"})
    EXPECT_TRUE(labels[name].startsWith(vqtest::kTextMark)) << name << " " << labels[name].toStdString();
  form.Program().Doc.saved = true;
}

// "Установка отверстия": the two diameters bound each other, a drill wider than its ring refused
// with a word and nothing placed; an X typed and given up by Escape is not in the box at the next
// showing, and that showing's OK places the hole where the box says.
TEST_F(PadrennDialogs, HoleWindowHoldsItsDiametersTogetherAndForgetsWhatWasGivenUp) {
  const std::size_t holes = P().Doc.current.holes.size();
  form_->findChild<QAction*>("N57")->trigger();
  QWidget* w = form_->DialogWindow("TForm6");
  const auto type = [this](const char* box, const char* text) {
    auto* e = Find<QLineEdit>("TForm6", box);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
  };
  type("Edit3", "2");
  type("Edit4", "5");
  QTest::mouseClick(Find<QPushButton>("TForm6", "BitBtn1"), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(messages_.size(), 1u) << "a drill wider than its ring placed without a word";
  EXPECT_EQ(P().Doc.current.holes.size(), holes);
  type("Edit4", "1");
  const QString x = Find<QLineEdit>("TForm6", "Edit1")->text();
  type("Edit1", "7");
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_FALSE(w->isVisible());
  form_->findChild<QAction*>("N57")->trigger();
  EXPECT_EQ(Find<QLineEdit>("TForm6", "Edit1")->text(), x) << "the X given up";
  w->close();
}


// "Установка выводов" at and past its limits: a row the file holds is placed whole; one of more
// pads than a group takes, or whose pads the file cannot hold however the pattern is centred, is
// refused with the count that makes it so, the window stays open and nothing is placed.
TEST_F(PadrennDialogs, PadPlacementPastTheFileOrTheGroupIsRefused) {
  struct Case {
    const char* name;
    const char* pitch;  // in mm
    const char* countX;
    const char* countY;
    int placed;  // -1: refused, naming the count of the row's axis
  };
  const Case cases[] = {
      {"a row of 1333 at 2.5 mm", "2.5", "1333", "1", 1333},
      {"a row past the file", "2.5", "1400", "1", -1},
      {"a column past the file", "2.5", "1", "1400", -1},
      {"a row of more pads than a group takes", "0.01", "10001", "1", -1},
  };
  form_->findChild<QAction*>("NM_mm")->trigger();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    P().Doc.current = TComRecord{};
    P().Doc.current.pads.resize(2);
    P().Doc.current.pads.back().number = -1;
    P().Doc.current.shapes.resize(2);
    P().Doc.current.holes.resize(2);
    messages_.clear();
    form_->findChild<QAction*>("N43")->trigger();
    QWidget* w = form_->DialogWindow("TForm5");
    ASSERT_TRUE(w->isVisible());
    Find<QComboBox>("TForm5", "ComboBox1")->setCurrentIndex(1);
    const std::pair<const char*, const char*> boxes[] = {
        {"Edit1", k.pitch}, {"Edit2", k.pitch}, {"Edit3", "0"},
        {"Edit4", "0"},     {"Edit5", k.countX}, {"Edit6", k.countY}};
    for (const auto& [box, text] : boxes) Find<QLineEdit>("TForm5", box)->setText(text);
    QTest::mouseClick(Find<QPushButton>("TForm5", "BitBtn1"), Qt::LeftButton);
    int pads = 0;
    for (std::size_t i = 1; i + 1 < P().Doc.current.pads.size(); ++i)
      pads += common::IsLivePad(P().Doc.current.pads, i) ? 1 : 0;
    if (k.placed >= 0) {
      EXPECT_EQ(pads, k.placed);
      EXPECT_TRUE(messages_.empty());
      const vqtest::TempFolder t;
      TLibrary lib = P().Doc.library;
      lib.patterns.assign(1, P().Doc.current);
      EXPECT_NO_THROW(SaveLibrary(lib, t / "pads.lib"));
    } else {
      const char* count = std::string(k.countX) == "1" ? k.countY : k.countX;
      EXPECT_EQ(messages_, std::vector<std::string>{std::string("Число \"") + count +
                                                    "\" вне допустимого диапазона"});
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(pads, 0);
      w->hide();
    }
  }
}


// The insert window given up and shown again keeps its library and its choice (OK then inserts
// the pattern chosen before), and shows that choice: the row chosen is the pattern it inserts.
TEST_F(PadrennDialogs, InsertWindowShownAgainShowsTheChoiceItInserts) {
  TLibrary lib;
  common::InitPatternLibrary(lib);
  for (const char* name : {"SO8", "DIP8", "QFP"}) {
    TComRecord& p = lib.patterns.emplace_back(P().Doc.current);
    p.name = name;
  }
  lib.count = 3;
  const fs::path file = folder_ / "other.lib";
  SaveLibrary(lib, file);
  common::TLibraryList list;
  ASSERT_TRUE(common::AddLibraryToList(list, file.string(), common::LibraryProbe::Pattern));
  common::SaveLibraryList(list, folder_ / "Data" / "celist.dat",
                          common::LibraryProbe::Component);
  Soon([this] {
    auto* libraries = Find<QListWidget>("TForm13", "ListBox1");
    QTest::mouseClick(libraries->viewport(), Qt::LeftButton, {},
                      libraries->visualItemRect(libraries->item(0)).center());
    auto* patterns = Find<QListWidget>("TForm13", "ListBox2");
    ASSERT_EQ(patterns->count(), 3);
    QTest::mouseClick(patterns->viewport(), Qt::LeftButton, {},
                      patterns->visualItemRect(patterns->item(1)).center());
    QTest::keyClick(form_->DialogWindow("TForm13"), Qt::Key_Escape);
  });
  form_->findChild<QAction*>("N17")->trigger();
  std::string shown;
  Soon([&] {
    auto* patterns = Find<QListWidget>("TForm13", "ListBox2");
    const QListWidgetItem* row = patterns->currentItem();
    shown = row != nullptr && row->isSelected() ? row->text().toStdString() : "";
    QTest::mouseClick(Find<QPushButton>("TForm13", "Button4"), Qt::LeftButton);
  });
  form_->findChild<QAction*>("N17")->trigger();
  EXPECT_EQ(P().Doc.current.name, "DIP8");
  EXPECT_EQ(shown, "DIP8");
}

}  // namespace
}  // namespace patterns

namespace patterns {
namespace {

// The two diameters of a mounting hole make a hole wherever they are typed: a drill wider than
// its ring, a ring of no size or a drill below none is refused by OK of "Свойства отверстия", of
// "Установка отверстия" and of "Параметры установки" (whose diameters the hole tool places) with
// a word (the window's own for the drill, the range message for a
// size), the window stays and no hole changes; in the layer objects, which apply at each key,
// such diameters are not applied, and leaving the box says why. Each took a 5 mm drill in a 2 mm
// ring, or placed a hole of no size nobody could see or pick, without a word.
TEST_F(PadrennDialogs, EveryHoleWindowHoldsItsDiametersTogether) {
  const double mm = 3.0;
  const std::int32_t hole = AddHole(P().Doc, true, mm, mm);
  TComHole& h = P().Doc.current.holes[static_cast<std::size_t>(hole)];
  h.outerDiameter = 2 * mm;
  h.holeDiameter = mm;
  h.selected = true;
  CommitCurrentPattern(P().Doc);
  form_->RefreshLayerList();
  const TComHole before = h;
  const std::string ring = "Отверстие должно быть не больше внешнего диаметра";
  struct Case {
    const char* name;
    const char* outer;  // inches: the program's unit
    const char* drill;
    bool ringLast;      // in the layer objects the ring is typed after the drill
    std::string told;   // none when taken
  };
  const Case cases[] = {
      {"a drill wider than its ring", "0.0787", "0.1969", false, ring},
      {"a ring narrower than its drill", "0.0197", "0.0394", true, ring},
      {"a ring of no size", "0", "0", true, "Число \"0\" вне допустимого диапазона"},
      {"a drill below none", "0.0787", "-0.01", false, "Число \"-0.01\" вне допустимого диапазона"},
      {"a drill as wide as its ring", "0.0787", "0.0787", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = before;
    messages_.clear();
    form_->EditorState().PopupHole = hole;
    bool stayed = false;
    Soon([&] {
      QWidget* w = form_->DialogWindow("TForm16");
      for (const auto& [box, text] : {std::pair{"Edit1", c.outer}, std::pair{"Edit2", c.drill}}) {
        auto* e = Find<QLineEdit>("TForm16", box);
        e->selectAll();
        QTest::keyClicks(e, text);
      }
      QTest::mouseClick(Find<QPushButton>("TForm16", "Button1"), Qt::LeftButton);
      stayed = w->isVisible();
      if (stayed) w->close();
    });
    form_->findChild<QAction*>("N75")->trigger();
    const bool taken = c.told.empty();
    EXPECT_EQ(stayed, !taken);
    EXPECT_EQ(messages_, taken ? std::vector<std::string>{} : std::vector<std::string>{c.told});
    const TComHole& now = P().Doc.current.holes[static_cast<std::size_t>(hole)];
    if (taken) {
      EXPECT_NEAR(now.holeDiameter, now.outerDiameter, 1e-9);
    } else {
      EXPECT_EQ(now.outerDiameter, before.outerDiameter);
      EXPECT_EQ(now.holeDiameter, before.holeDiameter);
    }
  }

  // The layer objects: the hole's row shows its outer diameter under "X2" and its drill under
  // "Y2".
  h = before;
  CommitCurrentPattern(P().Doc);
  const TComRecord& p = P().Doc.current;
  for (std::size_t l = 0; l < p.layers.size(); ++l)
    if (!p.layers[l].holeIndexes.empty()) P().Doc.currentLayer = static_cast<std::int32_t>(l);
  form_->findChild<QAction*>("N3")->trigger();
  QWidget* w = form_->DialogWindow("TForm10");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("layer objects: ") + c.name);
    h = before;
    messages_.clear();
    // The box that makes the pair no hole is typed last, and left.
    const bool ringLast = c.ringLast;
    const char* first = ringLast ? "Y2:" : "X2:";
    const char* last = ringLast ? "X2:" : "Y2:";
    vqtest::TypeBesideCaption(w, first, ringLast ? c.drill : c.outer);
    vqtest::TypeBesideCaption(w, last, ringLast ? c.outer : c.drill);
    QLineEdit* left = vqtest::BoxBesideCaption(w, last);
    QTest::keyClick(left, Qt::Key_Return);  // the typing of that box ends
    const TComHole& now = P().Doc.current.holes[static_cast<std::size_t>(hole)];
    if (c.told.empty()) {
      EXPECT_TRUE(messages_.empty());
      EXPECT_NEAR(now.holeDiameter, now.outerDiameter, 1e-9);
    } else {
      EXPECT_EQ(messages_, std::vector<std::string>{c.told});
      EXPECT_GT(now.outerDiameter, 0.0);
      EXPECT_GE(now.holeDiameter, 0.0);
      EXPECT_EQ(left->selectedText(), left->text()) << "the box is chosen for typing again";
      EXPECT_LE(now.holeDiameter, now.outerDiameter) << "a drill wider than its ring applied";
    }
  }
  w->close();

  // "Параметры установки" keeps the diameters the hole tool places, "Установка отверстия"
  // places one: no hole of no size there either.
  const auto live = [&] {
    std::size_t n = 0;
    for (const TComHole& k : P().Doc.current.holes) n += k.live ? 1 : 0;
    return n;
  };
  struct HoleWindow {
    const char *item, *name, *outer, *drill, *ok;
  };
  for (const HoleWindow& win : {HoleWindow{"N42", "TForm4", "Edit6", "Edit7", "Button1"},
                                HoleWindow{"N57", "TForm6", "Edit3", "Edit4", "BitBtn1"}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(win.name) + ": " + c.name);
      const PlacementDefaults was = P().Doc.defaults;
      const std::size_t holes = live();
      messages_.clear();
      form_->findChild<QAction*>(win.item)->trigger();
      QWidget* shown = form_->DialogWindow(win.name);
      for (const auto& [box, text] : {std::pair{win.outer, c.outer}, std::pair{win.drill, c.drill}}) {
        auto* e = Find<QLineEdit>(win.name, box);
        e->selectAll();
        QTest::keyClicks(e, text);
      }
      QTest::mouseClick(Find<QPushButton>(win.name, win.ok), Qt::LeftButton);
      const bool taken = c.told.empty();
      EXPECT_EQ(messages_, taken ? std::vector<std::string>{} : std::vector<std::string>{c.told});
      EXPECT_EQ(shown->isVisible(), !taken);
      EXPECT_EQ(live(), holes + (taken && std::string(win.name) == "TForm6" ? 1 : 0));
      if (!taken) {
        EXPECT_EQ(P().Doc.defaults.holeOuterDiameter, was.holeOuterDiameter);
        EXPECT_EQ(P().Doc.defaults.holeDiameter, was.holeDiameter);
      }
      if (shown->isVisible()) shown->close();
    }
  }
}

}  // namespace
}  // namespace patterns

namespace patterns {
namespace {

// "Фигура" stores X3 and Y3 for every kind, whatever the boxes hold while they are disabled: a
// third point typed past what a file holds for an arc and left there when a line is chosen is
// refused by OK with the range message as an enabled box is, and nothing is added; the library
// saves. The line was added with that point, and every save of the library failed after.
TEST_F(PadrennDialogs, ShapeByCoordinatesHoldsItsHiddenPointToTheFile) {
  QWidget* w = form_->DialogWindow("TForm2");
  form_->findChild<QAction*>("N28")->trigger();
  auto* kind = Find<QComboBox>("TForm2", "ComboBox1");
  kind->setCurrentIndex(5);  // "Дуга"
  const auto type = [&](const char* box, const char* text) {
    auto* e = Find<QLineEdit>("TForm2", box);
    e->selectAll();
    QTest::keyClicks(e, text);
  };
  type("Edit5", "99999");
  kind->setCurrentIndex(0);  // "Линия"
  ASSERT_FALSE(Find<QLineEdit>("TForm2", "Edit5")->isEnabled());
  type("Edit3", "1");
  const auto shapes = [&] {
    int n = 0;
    for (const TComShape& s : P().Doc.current.shapes) n += s.kind >= 1 ? 1 : 0;
    return n;
  };
  const int before = shapes();
  messages_.clear();
  QTest::mouseClick(Find<QPushButton>("TForm2", "BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(messages_, std::vector<std::string>{"Число \"99999\" вне допустимого диапазона"});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(shapes(), before);
  w->close();

  const fs::path file = folder_ / "figure.lib";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) -> std::optional<fs::path> {
    return file;
  };
  messages_.clear();
  form_->findChild<QAction*>("SaveAs")->trigger();
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace patterns

namespace patterns {
namespace {

// A pad of a width or height below none cannot be drawn or placed: "Параметры установки" and
// "Параметры выводов" refuse OK on one with the range message, the box chosen for typing again,
// and keep the size they had. -5 was taken without a word and shown at the next opening.
TEST_F(PadrennDialogs, PadSizeBelowNoneIsRefused) {
  struct Case {
    const char *item, *window, *box, *ok;
  };
  const Case cases[] = {
      {"N42", "TForm4", "Edit3", "Button1"},
      {"N42", "TForm4", "Edit4", "Button1"},
      {"N_ContParam", "TForm3", "Edit1", "Button2"},
      {"N_ContParam", "TForm3", "Edit2", "Button2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    const PlacementDefaults defaults = P().Doc.defaults;
    const double width = P().Doc.current.padWidth, height = P().Doc.current.padHeight;
    messages_.clear();
    form_->findChild<QAction*>(c.item)->trigger();
    QWidget* w = form_->DialogWindow(c.window);
    ASSERT_TRUE(w->isVisible());
    auto* e = Find<QLineEdit>(c.window, c.box);
    const QString shown = e->text();
    e->selectAll();
    QTest::keyClicks(e, "-5");
    QTest::mouseClick(Find<QPushButton>(c.window, c.ok), Qt::LeftButton);
    EXPECT_EQ(messages_, std::vector<std::string>{common::OutOfReachText("-5")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(e->selectedText(), e->text()) << "the box is chosen for typing again";
    EXPECT_EQ(P().Doc.defaults.padWidth, defaults.padWidth);
    EXPECT_EQ(P().Doc.defaults.padHeight, defaults.padHeight);
    EXPECT_EQ(P().Doc.current.padWidth, width);
    EXPECT_EQ(P().Doc.current.padHeight, height);
    w->close();
    form_->findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(e->text(), shown) << "shown again at the next opening";
    w->close();
  }
}

// "Представление библиотеки" is shown without waiting: left open while File > New or Open puts
// another library in its place, it shows that library's name and comment, and its OK keeps them.
// It wrote the names of the library before into the new one and marked it modified.
TEST_F(PadrennDialogs, LibraryNamesWindowFollowsTheLibraryPutInItsPlace) {
  const fs::path file = folder_ / "named.lib";
  {
    TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.name = "NEW";
    lib.comment = "new comment";
    common::WritePatternLibrary(lib, file);
  }
  form_->FileUi().chooseOpenFile = [&](const std::string&) -> std::optional<fs::path> { return file; };
  for (const char* item : {"N_New", "N_Open"}) {
    SCOPED_TRACE(item);
    P().Doc.library.name = "OLD";
    P().Doc.library.comment = "old comment";
    P().Doc.saved = true;
    form_->findChild<QAction*>("N_LibProp")->trigger();
    QWidget* w = form_->DialogWindow("TForm11");
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(Find<QLineEdit>("TForm11", "Edit1")->text().toStdString(), "OLD");
    form_->findChild<QAction*>(item)->trigger();
    const std::string name = P().Doc.library.name, comment = P().Doc.library.comment;
    ASSERT_NE(name, "OLD");
    EXPECT_EQ(Find<QLineEdit>("TForm11", "Edit1")->text().toStdString(), name);
    EXPECT_EQ(Find<QLineEdit>("TForm11", "Edit2")->text().toStdString(), comment);
    QTest::mouseClick(Find<QPushButton>("TForm11", "Button1"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(P().Doc.library.name, name);
    EXPECT_EQ(P().Doc.library.comment, comment);
    EXPECT_TRUE(P().Doc.saved) << "the library put in place is marked modified";
  }
  EXPECT_EQ(P().Doc.library.name, "NEW");
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace patterns
