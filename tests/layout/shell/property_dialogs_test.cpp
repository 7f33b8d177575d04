#include "layout/shell/property_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "common/patternlib.h"
#include "common/polygon.h"
#include "common/ui/polygon_dialog.h"
#include "common/patternops.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/board/components.h"
#include "layout/board/outline.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/window_rules.h"
#include "tests/layout/dialogs/dialog_fixture.h"
#include "tests/layout/shell/started_window.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

const auto* const kPropertyDialogsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

// The program with the built-in texts, millimetres, and the dialog fixture board as its first
// undo snapshot; message boxes are answered by a hook that records them.
class PropertyWindows : public ::testing::Test {
 protected:
  PropertyWindows() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = common::BuiltInLanguage(LanguageProgram());
    p_.Settings.UnitFactor = 3.0;
    p_.Settings.UnitLabel = "mm";
    ResetToEmptyBoard(p_);
    p_.Model = testing::MakeDialogBoard();
    RestartUndo(p_);
    p_.SetBoardModified(false);
  }
  std::string Picture() const { return testing::Picture(p_.Model); }
  // Opens the property window W on the object Open(args) names, as its menu item does.
  template <class W, class... A>
  std::function<std::unique_ptr<QDialog>()> Opener(QWidget* parent, A... args) {
    return [this, parent, args...]() -> std::unique_ptr<QDialog> {
      auto w = std::make_unique<W>(p_, parent);
      EXPECT_TRUE(w->Open(args...));
      return w;
    };
  }
  void UndoOnce() { Undo(p_.Undo, p_.Model, MakeUndoContext(p_)); }

  vqtest::TempFolder folder_;
  LayoutProgram p_;
  std::vector<std::string> shown_;
  MsgResult answer_ = MsgResult::Yes;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    shown_.push_back(r.text);
    return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : answer_, {}};
  }};
};

TEST_F(PropertyWindows, EveryWindowOpensWithItsTexts) {
  QWidget parent;
  TLayerForm layers(p_, &parent);
  layers.ShowLayerProperties();
  EXPECT_EQ(layers.windowTitle(), QString::fromUtf8("Свойства слоев"));
  EXPECT_EQ(layers.Label1->text(), "2");
  EXPECT_EQ(layers.Shape1->toolTip(), QString::fromUtf8("Кликните для изменения"));
  TForm5 pick(p_, &parent);
  pick.FormShow();
  EXPECT_EQ(pick.StaticText1->text(), QString::fromUtf8("Выберите слой:"));
  TForm41 widths(p_, &parent);
  widths.FormShow();
  EXPECT_EQ(widths.windowTitle(), QString::fromUtf8("Ширина линий"));
  EXPECT_EQ(widths.findChild<QLabel*>("Label1")->text(), "mm");
  TForm17 outline(p_, &parent);
  outline.FormShow();
  EXPECT_EQ(outline.CheckBox1->text(), QString::fromUtf8("Создание прямоугольной платы"));
  EXPECT_EQ(outline.ListBox1->count(), 3);
  TForm3 component(p_, &parent);
  ASSERT_TRUE(component.Open(0));
  EXPECT_EQ(component.findChild<QLabel*>("StaticText17")->text(), QString::fromUtf8("Отступ:"));
  EXPECT_EQ(component.ComboBox5->itemText(7), QString::fromUtf8("По основной"));
  EXPECT_EQ(component.Edit1->text(), "4");
  component.reject();
  TForm19 padParameters(p_, &parent);
  ASSERT_TRUE(padParameters.Open(0));
  EXPECT_EQ(padParameters.windowTitle(), QString::fromUtf8("Праметры выводов"));
  EXPECT_FALSE(padParameters.Button3->isEnabled());  // not a polygon
  padParameters.ComboBox2->setCurrentIndex(3);
  EXPECT_TRUE(padParameters.Button3->isEnabled());
  TForm25 padProperties(p_, &parent);
  ASSERT_TRUE(padProperties.Open(0, 2));
  EXPECT_EQ(padProperties.windowTitle(), QString::fromUtf8("Вывод 2"));
  TForm32 placement(p_, &parent);
  placement.FormShow();
  EXPECT_EQ(placement.Button1->toolTip(), QString::fromUtf8("Сделать вышеуказанные параметры текущими"));
  TForm33 hole(p_, &parent);
  ASSERT_TRUE(hole.Open(1));
  EXPECT_EQ(hole.windowTitle(), QString::fromUtf8("Свойства вывода"));
  EXPECT_FALSE(hole.Edit1->isEnabled());
  TForm18 vias(p_, &parent);
  ASSERT_TRUE(vias.Open(0));
  EXPECT_EQ(vias.windowTitle(), QString::fromUtf8("GND - переходы"));
  EXPECT_TRUE(vias.CheckBox1->isChecked());
  TForm8 defaults(p_, &parent);
  defaults.ShowViaDefaults();
  EXPECT_EQ(defaults.RadioGroup1->Items().value(1), QString::fromUtf8("Только к стандартным"));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PropertyWindows, ARefusedOkShowsOneMessageAndChangesNothing) {
  const std::string before = Picture();
  TForm33 hole(p_, nullptr);
  ASSERT_TRUE(hole.Open(0));
  hole.Edit4->setText("-");
  hole.Button1Click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Некорректное значение: \"Y\"");
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(p_.BoardModified());

  TForm18 vias(p_, nullptr);
  ASSERT_TRUE(vias.Open(0));
  vias.Edit2->setText("5");  // a hole larger than the via
  vias.Button1Click();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1], "Отверстие должно быть меньше размера: \"Отверстие\"");
  EXPECT_EQ(Picture(), before);

  TForm41 widths(p_, nullptr);
  widths.FormShow();
  const double mark = p_.Settings.MarkLineWidth;
  const double stamp = p_.Settings.StampLineWidth;
  widths.Edit1->setText("2");
  widths.Edit3->setText("x");
  widths.Button1Click();
  EXPECT_EQ(shown_.size(), 2u) << "a box that is not a number keeps its width quietly";
  EXPECT_NE(p_.Settings.MarkLineWidth, mark);
  EXPECT_NEAR(p_.Settings.MarkLineWidth, 2 * p_.Settings.UnitFactor, 1e-9);
  EXPECT_EQ(p_.Settings.StampLineWidth, stamp);
}

TEST_F(PropertyWindows, OkPushesOneUndoStepThatRestoresTheBoard) {
  const std::string before = Picture();
  const auto current = p_.Undo.current;
  TForm33 hole(p_, nullptr);
  ASSERT_TRUE(hole.Open(0));
  hole.Edit3->setText("7");
  hole.Button1Click();
  EXPECT_TRUE(hole.Changed);
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_TRUE(p_.BoardModified());
  UndoOnce();
  EXPECT_EQ(Picture(), before);

  // An OK that changes nothing leaves the undo history alone.
  TForm8 defaults(p_, nullptr);
  defaults.ShowViaDefaults();
  defaults.RadioGroup1->SetItemIndex(0);
  const auto now = p_.Undo.current;
  defaults.Button1Click();
  EXPECT_EQ(p_.Undo.current, now);
}

// A length shows rounded to 0.001 of the unit (10 world units are "3.333" mm): an OK reads back
// only what the user typed, never the rounded text of a box nobody touched.
TEST_F(PropertyWindows, OkKeepsLengthsNobodyTyped) {
  QWidget parent;
  TComponent& grid = p_.Model.BoardComponents[0];
  grid.mainLabelDy = 10.0;
  grid.mainLabelDx = 10.0;
  grid.addLabelDy = 10.0;
  grid.selected = true;
  TForm3 component(p_, &parent);
  ASSERT_TRUE(component.Open(0));
  component.Edit1->setText("3");            // a count, not the spacings
  component.ComboBox2->setCurrentIndex(2);  // the main label's placement, not its offsets
  component.ComboBox5->setCurrentIndex(1);  // the additional label's placement
  component.BitBtn1Click();
  EXPECT_EQ(grid.count1, 3);
  EXPECT_EQ(grid.spacing1, 10.0);
  EXPECT_EQ(grid.spacing2, 10.0);
  EXPECT_EQ(grid.mainLabelPlacement, 2);
  EXPECT_EQ(grid.mainLabelDy, 10.0);
  EXPECT_EQ(grid.mainLabelDx, 10.0);
  EXPECT_EQ(grid.addLabelDy, 10.0);

  // The pad window: only the comment typed; the pad's own sizes stay.
  common::TContact& pad = grid.pads[2];
  pad.followsDefaults = false;
  pad.width = pad.height = 10.0;
  TForm25 padProperties(p_, &parent);
  ASSERT_TRUE(padProperties.Open(0, 2));
  padProperties.Edit2->setText("clock");
  padProperties.Button2Click();
  EXPECT_EQ(grid.pads[2].comment, "clock");
  EXPECT_EQ(grid.pads[2].width, 10.0);
  EXPECT_EQ(grid.pads[2].height, 10.0);

  // The pad parameters window: only "Применить ко всем" ticked.
  grid.padWidth = grid.padHeight = 10.0;
  TForm19 padParameters(p_, &parent);
  ASSERT_TRUE(padParameters.Open(0));
  padParameters.CheckBox1->setChecked(true);
  padParameters.Button1Click();
  EXPECT_EQ(grid.padWidth, 10.0);
  EXPECT_EQ(grid.pads[2].width, 10.0);

  // The placement window: only the mounting chosen.
  p_.Settings.PlacePadWidth = p_.Settings.PlacePadHeight = 10.0;
  p_.Settings.PlaceHoleOuter = 10.0;
  p_.Settings.PlaceHoleInner = 1.0;
  TForm32 placement(p_, &parent);
  placement.FormShow();
  placement.Button1Click();
  EXPECT_EQ(p_.Settings.PlacePadWidth, 10.0);
  EXPECT_EQ(p_.Settings.PlaceHoleOuter, 10.0);

  // The hole window: only X typed; Y stays where it was.
  TComponent& plain = p_.Model.BoardComponents[1];
  plain.y = 50.0;
  TForm33 hole(p_, &parent);
  ASSERT_TRUE(hole.Open(1));
  hole.Edit3->setText("7");
  hole.Button1Click();
  EXPECT_EQ(plain.x, 21.0);
  EXPECT_EQ(plain.y, 50.0);

  // The via windows: a ring of 0.7955 shows a hole of 0.486 mm; OK with nothing typed keeps it.
  p_.Settings.DefaultViaDiameter = 3.048;
  p_.Settings.DefaultViaRing = 0.7955;
  TNet& net = p_.Model.BoardNets[0];
  net.viaDiameter = 3.048;
  net.viaRing = 0.7955;
  TForm18 vias(p_, &parent);
  ASSERT_TRUE(vias.Open(0));
  vias.Button1Click();
  EXPECT_EQ(net.viaRing, 0.7955);
  TForm8 defaults(p_, &parent);
  defaults.ShowViaDefaults();
  defaults.RadioGroup1->SetItemIndex(0);
  defaults.Button1Click();
  EXPECT_EQ(p_.Settings.DefaultViaRing, 0.7955);
  EXPECT_EQ(net.viaRing, 0.7955);
  EXPECT_FALSE(defaults.Changed);

  // The net windows: only the clearance typed; the width stays.
  net.width = 10.0;
  net.clearance = 10.0;
  net.selectedChain = -1;
  TForm13 netProperties(p_, &parent);
  ASSERT_TRUE(netProperties.Open(0));
  netProperties.CheckBox1->setChecked(true);
  netProperties.Edit2->setText("2");
  netProperties.Button1Click();
  EXPECT_EQ(net.clearance, 6.0);
  EXPECT_EQ(net.width, 10.0);
  TForm12 widthPick(p_, &parent);
  ASSERT_TRUE(widthPick.Open(0));
  ASSERT_EQ(widthPick.Mode, WidthPickMode::Net);
  widthPick.Edit2->setText("3");
  widthPick.Button1Click();
  EXPECT_EQ(net.clearance, 9.0);
  EXPECT_EQ(net.width, 10.0);

  // The shape window: only a colour chosen; the line width stays.
  TPShape line;
  line.alive = true;
  line.selected = true;
  line.type = stLine;
  line.lineWidth = 10.0;
  line.points = {{3, -6}, {9, -6}};
  p_.Model.BoardShapes.push_back(line);
  TForm14 shape(p_, &parent);
  ASSERT_TRUE(shape.Open(0));
  shape.SetColour(false, 0x0000FF);
  shape.Button1Click();
  EXPECT_EQ(p_.Model.BoardShapes[0].lineColor, 0x0000FF);
  EXPECT_EQ(p_.Model.BoardShapes[0].lineWidth, 10.0);
}

// The pad standards are the patterns of "Data/comcont.dat" as the pattern editor writes it; the
// last one is offered like every other, and OK stores what it filled in.
TEST_F(PropertyWindows, PadStandardsComeFromTheStandardsFile) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  for (const char* name : {"A", "B"}) {
    common::TComRecord r;
    r.name = name;
    r.padWidth = 6.0;
    r.padHeight = 9.0;
    r.padHole = 1.5;
    lib.patterns.push_back(r);
  }
  lib.patterns.back().padShape = 2;
  lib.patterns.back().surface = true;
  lib.count = 2;
  std::filesystem::create_directories(folder_.Path() / "Data");
  common::WritePatternLibrary(lib, folder_.Path() / "Data" / "comcont.dat");

  QWidget parent;
  TForm19 w(p_, &parent);
  ASSERT_TRUE(w.Open(0));
  ASSERT_EQ(w.ComboBox3->count(), 2);
  EXPECT_EQ(w.ComboBox3->itemText(1), "B");
  w.ComboBox3Change(1);
  EXPECT_EQ(w.Edit1->text(), "2");
  EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
  w.Button1Click();
  const TComponent& c = p_.Model.BoardComponents[0];
  EXPECT_EQ(c.padShape, 2);
  EXPECT_TRUE(c.surface);
  EXPECT_EQ(c.padWidth, 6.0);
  EXPECT_EQ(c.padHeight, 9.0);
  EXPECT_TRUE(shown_.empty());

  // A file of another kind: the reader's message, and no standards offered by either window.
  {
    std::ofstream damaged(folder_.Path() / "Data" / "comcont.dat", std::ios::binary | std::ios::trunc);
    damaged << "not a library";
  }
  TForm25 pad(p_, &parent);
  ASSERT_TRUE(pad.Open(0, 1));
  EXPECT_EQ(pad.ComboBox3->count(), 0);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], p_.Message(10) + "\n" + (folder_.Path() / "Data" / "comcont.dat").string());
}

// A component on the bottom side holds its following pads mirrored: a pad window's OK that
// changes no shape leaves them so, and a new default polygon from a standard is taken mirrored.
TEST_F(PropertyWindows, BottomSidePadsStayMirroredWhenTheDefaultsApply) {
  using common::TDPoint;
  const std::vector<TDPoint> triangle{{-3.0, -3.0}, {-3.0, 3.0}, {6.0, 0.0}};  // along +x
  const std::vector<TDPoint> arrow{{-3.0, -2.0}, {-3.0, 2.0}, {9.0, 1.0}};
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  common::TComRecord standard;
  standard.name = "ARROW";
  standard.padShape = common::psPolygon;
  standard.padWidth = 12.0;
  standard.padHeight = 4.0;
  standard.padPolygon = arrow;
  lib.patterns.push_back(standard);
  lib.count = 1;
  std::filesystem::create_directories(folder_.Path() / "Data");
  common::WritePatternLibrary(lib, folder_.Path() / "Data" / "comcont.dat");

  TComponent& c = p_.Model.BoardComponents[0];
  c.padShape = common::psPolygon;
  c.padWidth = 9.0;
  c.padHeight = 6.0;
  c.padPolygon = triangle;
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) c.pads[i].followsDefaults = true;
  c.pads[2].orientation = true;
  ApplyPadDefaults(c);
  c.bottomSide = true;
  FlipComponent(c);
  // Where the board draws a pad's vertices around its centre: on the bottom side, the mirror
  // image of the default polygon.
  const auto mirrored = [&c](std::size_t i, const std::vector<TDPoint>& polygon) {
    std::vector<TDPoint> at;
    for (const TDPoint& v : polygon) {
      const TDPoint d = common::PadVertexOffset(v, c.pads[i], c.rotation);
      at.push_back({-d.x, d.y});
    }
    return at;
  };
  const auto drawn = [&c](std::size_t i) {
    std::vector<TDPoint> at;
    for (const TDPoint& v : c.pads[i].polygon)
      at.push_back(common::PadVertexOffset(v, c.pads[i], c.rotation));
    return at;
  };
  QWidget parent;
  TForm25 pad(p_, &parent);
  ASSERT_TRUE(pad.Open(0, 1));
  pad.Edit2->setText("clock");
  pad.Button2Click();
  for (const std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn(i), mirrored(i, triangle)) << "after the pad window";
  }
  TForm19 parameters(p_, &parent);
  ASSERT_TRUE(parameters.Open(0));
  parameters.ComboBox3Change(0);
  parameters.Button1Click();
  ASSERT_EQ(c.padPolygon, arrow);
  for (const std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawn(i), mirrored(i, arrow)) << "after the pad parameters";
  }
}

// A pad standard picked gives the pad, and the component's default pad, the standard's sizes
// exactly, though the boxes show them rounded to 0.001 of the unit (0.6 mm is 0.024 in).
TEST_F(PropertyWindows, AStandardPickedGivesItsExactSizes) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  common::TComRecord standard;
  standard.name = "SMD";
  standard.padShape = common::psRectangle;
  standard.surface = true;
  standard.padWidth = 1.8;
  standard.padHeight = 4.65;
  standard.padHole = 0.0;
  lib.patterns.push_back(standard);
  lib.count = 1;
  std::filesystem::create_directories(folder_.Path() / "Data");
  common::WritePatternLibrary(lib, folder_.Path() / "Data" / "comcont.dat");
  for (const auto& [factor, label] : {std::pair{3.0, "mm"}, std::pair{76.2, "inch"}, std::pair{0.0762, "mil"}}) {
    SCOPED_TRACE(label);
    p_.Settings.UnitFactor = factor;
    p_.Settings.UnitLabel = label;
    QWidget parent;
    TComponent& c = p_.Model.BoardComponents[0];
    c.pads[2].followsDefaults = false;
    TForm25 pad(p_, &parent);
    ASSERT_TRUE(pad.Open(0, 2));
    pad.ComboBox3Change(0);
    pad.Button2Click();
    EXPECT_EQ(c.pads[2].width, 1.8);
    EXPECT_EQ(c.pads[2].height, 4.65);
    c.padWidth = c.padHeight = 9.0;
    TForm19 parameters(p_, &parent);
    ASSERT_TRUE(parameters.Open(0));
    parameters.ComboBox3Change(0);
    parameters.Button1Click();
    EXPECT_EQ(c.padWidth, 1.8);
    EXPECT_EQ(c.padHeight, 4.65);
  }
}

// The two tabs share one place sized for the taller: on each tab the rows stand together under
// its heading, one row's height apart, not spread over the place with gaps between them.
TEST_F(PropertyWindows, ComponentWindowTabsKeepTheirRowsTogether) {
  TForm3 w(p_, nullptr);
  ASSERT_TRUE(w.Open(0));
  w.show();
  QCoreApplication::processEvents();
  const auto top = [&w](const char* name) { return w.findChild<QWidget*>(name)->mapTo(&w, QPoint()).y(); };
  const struct {
    int tab;
    const char *heading, *first, *second, *last;
  } tabs[] = {{0, "StaticText1", "StaticText2", "StaticText3", "StaticText8"},
              {1, "StaticText9", "StaticText10", "StaticText11", "StaticText18"}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.heading);
    QTest::mouseClick(w.TabControl1, Qt::LeftButton, {}, w.TabControl1->tabRect(t.tab).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(w.TabControl1->currentIndex(), t.tab);
    const int row = top(t.second) - top(t.first);
    EXPECT_LE(top(t.first) - top(t.heading), row);
    EXPECT_LE(top(t.heading) - (w.TabControl1->mapTo(&w, QPoint()).y() + w.TabControl1->height()), row);
    EXPECT_LE(top(t.last) - top(t.first), 9 * row);
  }
  w.reject();
}

// A four-sided part's pad count changed in the component window, on either side of the board: the
// pads of the left and right sides stand turned, those of the top and bottom sides do not, however
// the count moved a slot from one side to another.
TEST_F(PropertyWindows, SquarePartsPadsTurnWithTheirSideAfterACountChange) {
  common::TComRecord square;
  square.name = "SQ";
  square.kind = 6;
  square.count1 = 8;
  square.spacing1 = 6.0;
  square.spacing2 = 60.0;
  square.flags = {true, false, true, true};
  square.padShape = common::psRectangle;
  square.padWidth = 2.0;
  square.padHeight = 5.0;
  common::GeneratePadRing(square, common::PadRingLayers::Untouched);
  for (const bool bottom : {false, true}) {
    for (const char* counts : {"12", "4", "16", "8"}) {
      SCOPED_TRACE(std::string(bottom ? "bottom, " : "top, ") + counts);
      TPlaceOptions options;
      options.PlaceOnBottom = bottom;
      const int slot = static_cast<int>(p_.Model.BoardComponents.size());
      CreateComponentFromPattern(p_.Model, slot, 150, -75, square, options);
      ASSERT_TRUE(GenerateParametricPads(p_.Model.BoardComponents[static_cast<std::size_t>(slot)]));
      TForm3 w(p_, nullptr);
      ASSERT_TRUE(w.Open(slot));
      // 8 to 12 first, then on from there: every change moves slots between the sides.
      for (const std::string& typed : {std::string("12"), std::string(counts)}) {
        w.Edit1->setFocus();
        w.Edit1->selectAll();
        QTest::keyClicks(w.Edit1, QString::fromStdString(typed));
      }
      QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
      const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(slot)];
      ASSERT_EQ(c.count1, std::stoi(counts));
      int live = 0;
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
        const common::TContact& pad = c.pads[i];
        if (pad.number < 1) continue;
        ++live;
        const bool leftOrRight = std::abs(std::abs(pad.x) - 30.0) < 1e-6;
        EXPECT_EQ(pad.orientation, leftOrRight) << "pad " << i << " at " << pad.x << ", " << pad.y;
      }
      EXPECT_EQ(live, c.count1);
      p_.Model.BoardComponents[static_cast<std::size_t>(slot)].alive = false;
    }
  }
}

TEST_F(PropertyWindows, ComponentWindowClosedByItsTitleBarIsCancel) {
  const std::string before = Picture();
  TForm3 w(p_, nullptr);
  ASSERT_TRUE(w.Open(0));
  w.Edit1->setText("2");  // pads 3 and 4, with a trace and a connection, go live
  ASSERT_EQ(p_.Model.BoardComponents[0].count1, 2);
  w.Edit1->setText("99999");  // refused: the component keeps two pads
  EXPECT_EQ(p_.Model.BoardComponents[0].count1, 2);
  w.reject();  // what the title bar's close does
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(p_.BoardModified());

  ASSERT_TRUE(w.Open(0));
  w.Edit1->setText("3");
  w.BitBtn1Click();
  EXPECT_TRUE(w.Changed);
  EXPECT_EQ(p_.Model.BoardComponents[0].count1, 3);
  for (const TConnection& k : p_.Model.BoardConnections) {
    if (k.alive) {
      EXPECT_TRUE(ComponentPadExists(p_.Model.BoardComponents[k.componentA], k.padA));
    }
  }
  UndoOnce();
  EXPECT_EQ(Picture(), before);
}

TEST_F(PropertyWindows, OutlineEditorAcrossANewBoard) {
  TForm17 w(p_, nullptr);
  w.FormShow();
  w.Edit1->setText("1");
  w.Edit2->setText("1");
  w.Button3Click();
  ASSERT_EQ(p_.Model.BoardOutline.vertices.size(), 4u);
  FileCommandUi ui;
  answer_ = MsgResult::No;  // do not save the changes
  NewBoard(p_, ui);
  const auto fresh = p_.Model.BoardOutline.vertices;
  w.Button2Click();  // Cancel must not write the old board's outline into the new one
  EXPECT_EQ(p_.Model.BoardOutline.vertices, fresh);

  w.FormShow();
  w.Button3Click();
  const auto current = p_.Undo.current;
  w.Button1Click();
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_TRUE(p_.BoardModified());
}

// OK in a property window where nothing was changed records no undo step and leaves an
// unmodified board unmodified: the next Undo takes back the last real edit, and closing the
// program asks nothing.
TEST_F(PropertyWindows, AnOkThatChangesNothingRecordsNoUndoStep) {
  QWidget parent;
  struct Case {
    const char* window;
    std::function<std::unique_ptr<QDialog>()> open;
  };
  const Case cases[] = {
      {"layers",
       [&] {
         auto w = std::make_unique<TLayerForm>(p_, &parent);
         w->ShowLayerProperties();
         return w;
       }},
      {"component", Opener<TForm3>(&parent, 0)},
      {"pad parameters", Opener<TForm19>(&parent, 0)},
      {"pad", Opener<TForm25>(&parent, 0, 2)},
      {"hole", Opener<TForm33>(&parent, 1)},
      {"vias", Opener<TForm18>(&parent, 0)},
  };
  const std::string before = Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const auto steps = p_.Undo.current;
    std::unique_ptr<QDialog> w = c.open();
    w->show();
    QPushButton* ok = platform::OkButton(w.get());
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(p_.Undo.current, steps);
    EXPECT_FALSE(p_.BoardModified());
    EXPECT_EQ(Picture(), before);
  }
  EXPECT_TRUE(shown_.empty()) << shown_.front();
}

// A position typed beyond the board's reach, which no board file holds, is refused by OK with a
// message naming the box, and the board stays as it was: a hole's place, a label's offset, a
// shape's point.
TEST_F(PropertyWindows, PositionsBeyondTheBoardsReachAreRefused) {
  QWidget parent;
  TPShape line;
  line.alive = true;
  line.type = stLine;
  line.points = {{3, -6}, {9, -6}};
  p_.Model.BoardShapes.push_back(line);
  RestartUndo(p_);
  p_.SetBoardModified(false);
  const auto steps = p_.Undo.current;
  struct Case {
    const char* box;
    std::function<std::unique_ptr<QDialog>()> open;
    const char* label;
  };
  const Case cases[] = {
      {"Edit3", Opener<TForm33>(&parent, 1), "X"},
      {"Edit4", Opener<TForm33>(&parent, 1), "Y"},
      {"Edit8", Opener<TForm3>(&parent, 0), "Отступ"},
      {"Edit2", Opener<TForm14>(&parent, 0), "X"},
  };
  const std::string before = Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    shown_.clear();
    std::unique_ptr<QDialog> w = c.open();
    w->show();
    // The shape window's point boxes edit the point chosen in its list.
    if (auto* points = w->findChild<QListWidget*>("ListBox1")) {
      const QRect first = points->visualItemRect(points->item(0));
      QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, first.center());
    }
    auto* box = w->findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "4000");  // 12000 units
    QTest::mouseClick(platform::OkButton(w.get()), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], std::string("Некорректное значение: \"") + c.label + "\"");
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(p_.Undo.current, steps);
    EXPECT_FALSE(p_.BoardModified());
  }
}

// A line width past any length the program holds (the DXF export writes it too) is refused in
// its box with the window's message among valid ones; the window stays and no width changes.
TEST_F(PropertyWindows, ALineWidthPastItsLimitIsRefusedInItsBox) {
  const struct {
    const char* box;
    const char* label;
  } cases[] = {{"Edit1", "Маркировка"}, {"Edit2", "Таблицы"}, {"Edit3", "Рамка и штамп"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    shown_.clear();
    const LayoutSettings before = p_.Settings;
    TForm41 widths(p_, nullptr);
    widths.show();
    for (QLineEdit* box : {widths.Edit1, widths.Edit2, widths.Edit3}) box->setText("1");
    auto* box = widths.findChild<QLineEdit*>(c.box);
    box->setText("99999");
    QTest::mouseClick(widths.Button1, Qt::LeftButton);
    EXPECT_TRUE(widths.isVisible());
    EXPECT_EQ(shown_, std::vector<std::string>{std::string("Некорректное значение: \"") + c.label + "\""});
    EXPECT_EQ(p_.Settings.MarkLineWidth, before.MarkLineWidth);
    EXPECT_EQ(p_.Settings.TableLineWidth, before.TableLineWidth);
    EXPECT_EQ(p_.Settings.StampLineWidth, before.StampLineWidth);
  }
}

// A text typed into a property window ends in the board file, whose strings hold 255
// characters: each box takes no more, so that an applied text never leaves a board that cannot
// be saved.
TEST_F(PropertyWindows, TextsTooLongForTheBoardFileAreNotTaken) {
  const QString tooLong(300, QChar('7'));
  std::filesystem::path file;
  FileCommandUi ui;
  ui.chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  for (const char* name : {"Edit5", "Edit6", "Edit7"}) {
    SCOPED_TRACE(name);
    file = folder_.Path() / (std::string(name) + ".tvq");
    TForm3 w(p_, nullptr);
    ASSERT_TRUE(w.Open(0));
    w.show();
    auto* box = w.findChild<QLineEdit*>(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, tooLong);
    EXPECT_EQ(box->text().size(), 255);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(SaveBoardAsCommand(p_, ui));
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    shown_.clear();
  }
}

// The outline window takes no vertex beyond the board's reach, which no board file holds: one
// added, one pasted over the chosen vertex, or a rectangle's width leaves the outline as it was.
TEST_F(PropertyWindows, OutlineVerticesBeyondTheBoardsReachAreNotTaken) {
  struct Case {
    const char* what;
    std::function<void(TForm17&)> prepare;
    std::function<void(TForm17&)> act;
  };
  const Case cases[] = {
      {"added", [](TForm17&) {},
       [](TForm17& w) {
         w.Edit1->setText("4000");  // 12000 units
         w.Edit2->setText("0");
         QTest::mouseClick(w.Button3, Qt::LeftButton);
       }},
      {"pasted over the chosen vertex",
       [](TForm17& w) {
         const QRect second = w.ListBox1->visualItemRect(w.ListBox1->item(1));
         QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {}, second.center());
       },
       [](TForm17& w) {
         w.Edit1->selectAll();
         w.Edit1->insert("4000");
       }},
      {"a rectangle's width",
       [](TForm17& w) {
         QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
         w.Edit3->setText("10");
         w.Edit4->setText("10");
       },
       [](TForm17& w) {
         w.Edit3->selectAll();
         w.Edit3->insert("4000");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm17 w(p_, nullptr);
    w.FormShow();
    w.show();
    c.prepare(w);
    const auto outline = p_.Model.BoardOutline.vertices;
    c.act(w);
    EXPECT_EQ(p_.Model.BoardOutline.vertices, outline);
    QTest::mouseClick(w.Button2, Qt::LeftButton);  // Cancel: the outline goes back
  }
}

TEST_F(PropertyWindows, LayerNamesAndPick) {
  TLayerForm w(p_, nullptr);
  w.ShowLayerProperties();
  // The layer takes each text as it is typed, the other layer's name and the empty one too.
  for (const char* typed : {"Н", "Нижний", "", "Лицевой"}) {
    w.Edit1->setText(QString::fromUtf8(typed));
    w.Edit1Change();
    EXPECT_EQ(p_.Model.BoardLayers[0].name, typed);
  }
  const auto current = p_.Undo.current;
  w.Button3Click();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(p_.Undo.current, current + 1);

  TForm5 pick(p_, nullptr);
  pick.FormShow();
  ASSERT_EQ(pick.ComboBox1->count(), 1);
  pick.ComboBox1->setCurrentIndex(0);
  pick.Button1Click();
  EXPECT_EQ(pick.PickedLayer, 1);
}

// Del in the net connection table and in the trace standards window deletes the rows chosen in
// its grid, as its "Удалить" does; the board's own selection stays as it was.
TEST_F(PropertyWindows, DelInATableWindowDeletesItsChosenRows) {
  p_.Model.BoardComponents[0].selected = true;
  auto pins = [this] {
    int n = 0;
    for (const TComponent& c : p_.Model.BoardComponents)
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
        n += c.alive && c.pads[i].number == static_cast<std::int32_t>(i) && c.pads[i].net == 0;
    return n;
  };
  common::TraceStandardList standards = {{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}, {"D", 4, 4}};
  TForm10 table(p_, nullptr);
  table.FormShow(0);
  commonui::TForm11 widths(standards, folder_.Path(), nullptr);
  struct Case {
    const char* window;
    QDialog* dialog;
    QTableWidget* grid;
    int firstRow;  // the grid row of the second entry
    std::function<int()> count;
    int left;
  };
  const Case cases[] = {
      {"Таблица связей", &table, table.StringGrid1, 1, pins, 5},
      {"Стандарты дорожек", &widths, widths.StringGrid1, 2,
       [&] { return static_cast<int>(standards.size()); }, 2},
  };
  ASSERT_EQ(pins(), 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.dialog->show();
    QApplication::setActiveWindow(c.dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
    c.grid->setFocus(Qt::OtherFocusReason);
    c.grid->setRangeSelected(QTableWidgetSelectionRange(c.firstRow, 0, c.firstRow + 1, 1), true);
    QTest::keyClick(c.grid, Qt::Key_Delete);
    EXPECT_EQ(c.count(), c.left);
    c.dialog->hide();
  }
  EXPECT_EQ(standards, (common::TraceStandardList{{"A", 1, 1}, {"D", 4, 4}}));
  EXPECT_TRUE(p_.Model.BoardComponents[0].alive);
  EXPECT_TRUE(p_.Model.BoardComponents[0].selected);
}

// "Таблица связей" on a board without nets, as its menu item opens it: no net, so no pins listed
// (the free pads are no net's), and "Удалить" on the empty row changes nothing, leaves no undo
// step and the board unmodified.
TEST_F(PropertyWindows, NetTableOfABoardWithoutNetsListsNothingAndRemovesNothing) {
  for (TNet& n : p_.Model.BoardNets) n.alive = false;
  for (TComponent& c : p_.Model.BoardComponents)
    for (common::TContact& pad : c.pads) pad.net = -1;
  RestartUndo(p_);
  p_.SetBoardModified(false);
  const auto current = p_.Undo.current;
  TForm10 table(p_, nullptr);
  table.FormShow(-1);
  table.show();
  EXPECT_EQ(table.StringGrid1->item(0, 0), nullptr) << "a free pad listed";
  table.StringGrid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
  QTest::mouseClick(table.Button3, Qt::LeftButton);
  EXPECT_EQ(p_.Undo.current, current);
  EXPECT_FALSE(p_.BoardModified());
  EXPECT_FALSE(table.Changed);
  table.hide();
}

TEST_F(PropertyWindows, NetTableAndPickWindows) {
  QWidget parent;
  TForm10 table(p_, &parent);
  EXPECT_EQ(table.windowTitle(), QString::fromUtf8("Таблица связей"));
  table.FormShow(0);
  EXPECT_EQ(table.StringGrid1->rowCount(), 7);
  EXPECT_EQ(table.StringGrid1->horizontalHeaderItem(0)->text(), QString::fromUtf8("Компонент"));
  EXPECT_EQ(table.ComboBox3->count(), 4);  // the pads of the first component
  // "Добавить новую": a taken name, then an empty one, are refused and asked again.
  std::deque<std::string> names{"GND", "", "CLK"};
  platform::ScopedDialogHook inputs([&](const DialogRequest& r) {
    shown_.push_back(r.text);
    if (r.kind != DialogRequest::Kind::Input) return DialogAnswer{MsgResult::Ok, {}};
    const std::string name = names.front();
    names.pop_front();
    return DialogAnswer{MsgResult::Ok, name};
  });
  const auto current = p_.Undo.current;
  table.Button4Click();
  ASSERT_EQ(p_.Model.BoardNets.size(), 2u);
  EXPECT_EQ(p_.Model.BoardNets[1].name, "CLK");
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_NE(std::find(shown_.begin(), shown_.end(), "Сеть с таким именем уже существует!"),
            shown_.end());
  EXPECT_EQ(table.StringGrid1->rowCount(), 1);  // the new net has no pins: one empty row

  p_.Model.BoardNets[1].name = "GND";  // two nets of one name, as an old file may hold them
  TForm9 pick(p_, &parent);
  pick.FormShow();
  pick.ComboBox1->setCurrentIndex(1);
  pick.Button1Click();
  EXPECT_EQ(pick.PickedNet, 1);
}

TEST_F(PropertyWindows, NetTableTableShapeAndPourWindowsOpenWithTheirTexts) {
  QWidget parent;
  TForm13 net(p_, &parent);
  ASSERT_TRUE(net.Open(0));
  EXPECT_EQ(net.Label3->text(), QString::fromUtf8("Нет"));
  EXPECT_EQ(net.ComboBox1->itemText(3), QString::fromUtf8("Не трассировать"));
  TForm12 width(p_, &parent);
  ASSERT_TRUE(width.Open(0));
  EXPECT_EQ(width.windowTitle(), QString::fromUtf8("Выбор ширины"));
  TForm36 create(p_, &parent);
  create.Prepare(10, 20);
  EXPECT_EQ(create.Edit1->text(), QString::fromUtf8("Таблица"));
  create.Edit2->setText("99999");
  create.Button1Click();
  EXPECT_TRUE(p_.Model.BoardTables.empty());
  EXPECT_EQ(create.LastError, QString::fromUtf8("Некорректное значение: \"Количество столбцов\""));
  create.Edit2->setText("2");
  create.Button1Click();
  ASSERT_EQ(p_.Model.BoardTables.size(), 1u);
  p_.Model.BoardTables[0].selectedColumn = 0;
  p_.Model.BoardTables[0].selectedRow = 1;
  p_.Model.BoardTables[0].cells[0][1].text = "A\n\nB\n";
  TForm37 cell(p_, &parent);
  ASSERT_TRUE(cell.Open(0));
  EXPECT_EQ(cell.Memo1->toPlainText(), "A\nB");  // empty lines are not shown
  const auto current = p_.Undo.current;
  cell.Button2Click();
  // OK keeps the memo's lines, so the empty one is gone from the board: one undo step.
  EXPECT_TRUE(cell.Changed);
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_EQ(p_.Model.BoardTables[0].cells[0][1].text, "A\nB\n");
  TForm39 props(p_, &parent);
  ASSERT_TRUE(props.Open(0));
  EXPECT_TRUE(props.RadioButton2->isChecked());
  EXPECT_EQ(props.RadioButton3->text(), QString::fromUtf8("не применять к существующим"));

  TPShape line;
  line.alive = true;
  line.type = stLine;
  line.points = {{3, -6}, {9, -6}};
  p_.Model.BoardShapes.push_back(line);
  TForm14 shape(p_, &parent);
  ASSERT_TRUE(shape.Open(0));
  EXPECT_EQ(shape.ListBox1->item(0)->text(), QString::fromUtf8("1 - (1;  2)"));
  EXPECT_FALSE(shape.ComboBox2->isEnabled());
  shape.ComboBox1->setCurrentIndex(3);  // "Проводник"
  EXPECT_TRUE(shape.ComboBox2->isEnabled());
  // OK without a change is no undo step, and leaves the shape as it was.
  TForm14 unchanged(p_, &parent);
  ASSERT_TRUE(unchanged.Open(0));
  const auto steps = p_.Undo.current;
  unchanged.Button1Click();
  EXPECT_FALSE(unchanged.Changed);
  EXPECT_EQ(p_.Undo.current, steps);
  EXPECT_EQ(p_.Model.BoardShapes[0].points, line.points);

  TForm40 pour(p_, &parent);
  pour.FormShow({{-40, -20}, {60, -20}, {60, 70}, {-40, 70}});
  EXPECT_EQ(pour.ComboBox1->itemText(0), QString::fromUtf8("Нет"));
  pour.ComboBox2->setCurrentIndex(1);  // outline only
  pour.Button1Click();
  ASSERT_EQ(p_.Model.BoardPlanes.size(), 1u);
  TForm47 planeProps(p_, &parent);
  ASSERT_TRUE(planeProps.Open(0));
  EXPECT_FALSE(planeProps.CheckBox1->isEnabled());
  EXPECT_EQ(planeProps.CheckBox1->text(), QString::fromUtf8("Обновить"));
  planeProps.ComboBox2->setCurrentIndex(0);
  planeProps.Button1Click();
  EXPECT_TRUE(p_.Model.BoardPlanes[0].poured);
}

// Both pour windows refuse a clearance below zero, which would lay the pour's copper over other
// nets' (a short the file keeps): the window says which box and stays open, nothing changes.
TEST_F(PropertyWindows, PourWindowsRefuseAClearanceBelowZero) {
  QWidget parent;
  TForm40 make(p_, &parent);
  make.FormShow({{-40, -20}, {60, -20}, {60, 70}, {-40, 70}});
  make.ComboBox2->setCurrentIndex(1);  // outline only
  make.Button1Click();
  ASSERT_EQ(p_.Model.BoardPlanes.size(), 1u);
  const double clearance = p_.Model.BoardPlanes[0].clearance;
  TForm47 properties(p_, &parent);
  struct Case {
    const char* what;
    TPourWindow* window;
    std::function<void()> open;
  } cases[] = {
      {"new pour", &make, [&] { make.FormShow({{-40, -20}, {60, -20}, {60, 70}, {-40, 70}}); }},
      {"pour properties", &properties, [&] { ASSERT_TRUE(properties.Open(0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    c.window->show();
    const std::string before = Picture();
    shown_.clear();
    c.window->Edit1->selectAll();
    QTest::keyClicks(c.window->Edit1, "-1");
    QTest::mouseClick(c.window->Button1, Qt::LeftButton);
    EXPECT_EQ(shown_, std::vector<std::string>{"Некорректное значение: \"Отступ от проводников\""});
    EXPECT_TRUE(c.window->isVisible());
    EXPECT_EQ(Picture(), before);
    c.window->reject();
  }
  EXPECT_EQ(p_.Model.BoardPlanes.size(), 1u);
  EXPECT_EQ(p_.Model.BoardPlanes[0].clearance, clearance);
}

// The new pour window's net box remembers the net chosen last, by its name: a net deleted in the
// meantime moves the rows, not the choice.
TEST_F(PropertyWindows, NewPourRemembersTheNetByName) {
  for (const char* name : {"N1", "N2", "N3"}) {
    TNet n;
    n.alive = true;
    n.name = name;
    n.number = static_cast<std::int32_t>(p_.Model.BoardNets.size());
    p_.Model.BoardNets.push_back(n);
  }
  const auto netOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < p_.Model.BoardNets.size(); ++i)
      if (p_.Model.BoardNets[i].alive && p_.Model.BoardNets[i].name == name)
        return static_cast<std::int32_t>(i);
    return -1;
  };
  QWidget parent;
  TForm40 make(p_, &parent);
  const std::vector<TDPoint> outline = {{-40, -20}, {60, -20}, {60, 70}, {-40, 70}};
  make.FormShow(outline);
  make.ComboBox1->setCurrentIndex(make.ComboBox1->findText("N2"));
  make.ComboBox2->setCurrentIndex(1);  // outline only
  make.Button1Click();
  ASSERT_EQ(p_.Model.BoardPlanes.size(), 1u);
  EXPECT_EQ(p_.Model.BoardPlanes[0].net, netOf("N2"));

  p_.Model.BoardNets[static_cast<std::size_t>(netOf("N1"))].alive = false;
  make.FormShow(outline);
  EXPECT_EQ(make.ComboBox1->currentText(), "N2");
  make.Button1Click();
  ASSERT_EQ(p_.Model.BoardPlanes.size(), 2u);
  EXPECT_EQ(p_.Model.BoardPlanes[1].net, netOf("N2"));

  // The net itself gone: no net, as the box then says.
  p_.Model.BoardNets[static_cast<std::size_t>(netOf("N2"))].alive = false;
  make.FormShow(outline);
  EXPECT_EQ(make.ComboBox1->currentIndex(), 0);
}

// The pad window's vertex button, as the user meets it in a board window set to mil: the vertex
// window shows the board's unit and keeps the count and alignment typed into it, also when it is
// cancelled, and a pad made a polygon without vertices is drawn with them.
TEST(PolygonVertexWindow, KeepsItsCountAndAlignmentForPadsDrawnWithoutVertices) {
  testing::StartedBoardWindow w;
  LayoutProgram& p = w.form.Program();
  p.Model = testing::MakeDialogBoard();
  w.form.UnitClick(1);  // mil
  struct Seen {
    QString unit, count;
  };
  std::vector<Seen> seen;
  auto editPad = [&](bool typeStyle) {
    bool asked = false;
    bool vertexWindowDone = false;
    const auto poll = vqtest::WatchModal<QDialog>([&](QDialog* d) {
      if (auto* pad = dynamic_cast<TForm25*>(d)) {
        if (vertexWindowDone) {
          pad->Button2->click();  // OK
          return;
        }
        if (asked) return;  // the vertex window is on its way
        asked = true;
        if (pad->CheckBox1->isChecked()) pad->CheckBox1->click();
        pad->ComboBox2->setCurrentIndex(common::psPolygon);
        QTimer::singleShot(0, pad->Button1, &QPushButton::click);
      } else if (auto* vertices = dynamic_cast<commonui::TPPForm*>(d)) {
        seen.push_back({vertices->Label1->text(), vertices->Edit1->text()});
        if (typeStyle) {
          vertices->Edit1->setText("6");
          vertices->ComboBox1->setCurrentIndex(0);  // "Вершина"
        }
        vertexWindowDone = true;
        vertices->Button4->click();  // "Отмена": the list stays, the controls keep their values
      }
    });
    ShowPadProperties(p, 0, 1, &w.form);
  };

  editPad(true);
  const common::TContact& pad = p.Model.BoardComponents[0].pads[1];
  ASSERT_EQ(pad.shape, common::psPolygon);
  EXPECT_TRUE(pad.polygon.empty());
  w.form.show();
  QCoreApplication::processEvents();
  p.View.Flags.RedrawNeeded = true;
  w.form.DrawTimerTimer();
  EXPECT_EQ(pad.polygon, common::MakeRegularPolygon(6, common::PolygonAlignment::Vertex,
                                                     pad.width, pad.height));
  editPad(false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].unit, "mil");
  EXPECT_EQ(seen[1].count, "6");
}

// A hexagon made in "Координаты вершин" is what the board's three pad windows store: the pad's
// own window, the part's pad parameters and the placement parameters keep the listed vertices,
// not the list stretched to the size the boxes showed before, and the board file saved and
// opened again holds them.
TEST(PolygonVertexWindow, APolygonMadeInTheVertexWindowIsStoredAsListed) {
  testing::StartedBoardWindow w;
  LayoutProgram& p = w.form.Program();
  p.Model = testing::MakeDialogBoard();
  const auto expectListed = [](const std::vector<TDPoint>& stored, const std::vector<TDPoint>& listed) {
    ASSERT_EQ(listed.size(), 6u);
    ASSERT_EQ(stored.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(stored[i].x, listed[i].x, 1e-3) << "vertex " << i + 1;
      EXPECT_NEAR(stored[i].y, listed[i].y, 1e-3) << "vertex " << i + 1;
    }
  };
  // The window `show` opens, with its pad controls and OK button: its shape made a polygon, a
  // hexagon made in the vertex window and taken, then OK. Answers the list handed over.
  const auto hexagonBy = [](const std::function<void()>& show,
                            const std::function<TPadControls*(QDialog*)>& controls,
                            const std::function<QPushButton*(QDialog*)>& ok) {
    std::vector<TDPoint> listed;
    bool asked = false, made = false;
    const auto poll = vqtest::WatchModal<QDialog>([&](QDialog* d) {
      if (auto* vertices = dynamic_cast<commonui::TPPForm*>(d)) {
        vertices->Edit1->selectAll();
        QTest::keyClicks(vertices->Edit1, "6");
        QTest::mouseClick(vertices->Button3, Qt::LeftButton);
        listed = vertices->PolygonVertices;
        made = true;
      } else if (TPadControls* pad = controls(d)) {
        if (made) {
          QTest::mouseClick(ok(d), Qt::LeftButton);
        } else if (!asked) {
          asked = true;
          pad->shape->setCurrentIndex(common::psPolygon);
          QTimer::singleShot(0, pad->vertices, &QPushButton::click);
        }
      }
    });
    show();
    return listed;
  };

  const auto part = [&p]() -> const TComponent& { return p.Model.BoardComponents[0]; };
  const std::vector<TDPoint> partListed = hexagonBy(
      [&] { ShowPadParameters(p, 0, &w.form); },
      [](QDialog* d) { auto* f = dynamic_cast<TForm19*>(d); return f ? &f->Pad : nullptr; },
      [](QDialog* d) { return dynamic_cast<TForm19*>(d)->Button1; });
  expectListed(part().padPolygon, partListed);
  p.Model.BoardComponents[0].pads[1].followsDefaults = false;  // a pad of its own sizes
  const std::vector<TDPoint> padListed = hexagonBy(
      [&] { ShowPadProperties(p, 0, 1, &w.form); },
      [](QDialog* d) { auto* f = dynamic_cast<TForm25*>(d); return f ? &f->Pad : nullptr; },
      [](QDialog* d) { return dynamic_cast<TForm25*>(d)->Button2; });
  expectListed(part().pads[1].polygon, padListed);
  const std::vector<TDPoint> placedListed = hexagonBy(
      [&] { ShowPlacementParameters(p, &w.form); },
      [](QDialog* d) { auto* f = dynamic_cast<TForm32*>(d); return f ? &f->Pad : nullptr; },
      [](QDialog* d) { return dynamic_cast<TForm32*>(d)->Button1; });
  expectListed(p.Settings.PlacePadPolygon, placedListed);

  const std::filesystem::path file = w.folder / "hexagon.tvq";
  FileCommandUi ui;
  ui.chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  ASSERT_TRUE(SaveBoardAsCommand(p, ui));
  p.Model = testing::MakeDialogBoard();
  ASSERT_TRUE(LoadBoardFile(p, file));
  const TComponent& read = p.Model.BoardComponents[0];
  expectListed(read.pads[1].polygon, padListed);
  expectListed(read.padPolygon, partListed);
}

// A polygon pad without vertices that the screen does not draw (Вид > "Выводы" off, or its part
// outside the view) is still copper: a repaint gives it the vertices it would be drawn with, so
// that the Gerber and DXF files, the rule check and the pour meet the pad the screen shows once
// it is drawn, rather than no pad at all.
TEST(PolygonVertexWindow, PadsTheScreenDoesNotDrawGetTheirVerticesToo) {
  testing::StartedBoardWindow w;
  LayoutProgram& p = w.form.Program();
  for (const bool padsShown : {false, true}) {
    SCOPED_TRACE(padsShown ? "part off the view" : "pads hidden");
    p.Model = testing::MakeDialogBoard();
    TComponent& c = p.Model.BoardComponents[0];
    if (padsShown) c.x = c.y = 9000;  // far outside the view
    for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
      c.pads[i].shape = common::psPolygon;
      c.pads[i].polygon.clear();
    }
    p.Settings.N_Pads = padsShown;
    w.form.show();
    QCoreApplication::processEvents();
    p.View.Flags.RedrawNeeded = true;
    w.form.DrawTimerTimer();
    const common::TContact& pad = p.Model.BoardComponents[0].pads[1];
    EXPECT_EQ(pad.polygon, common::MakeRegularPolygon(*p.PolygonWindow.Style, pad.width, pad.height));
  }
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// The outline window as the user drives it: vertices typed and added; a vertex chosen in the
// list follows what is typed into X and Y, and "Вставить" puts the vertex of the boxes before
// it (so a copy of it, the boxes showing it); the last one chosen and deleted leaves nothing
// chosen.
TEST_F(PropertyWindows, OutlineWindowEditsTheChosenVertexAndForgetsADeletedOne) {
  ClearBoardOutline(p_.Model.BoardOutline);
  InitBoardOutline(p_.Model.BoardOutline);
  TForm17 w(p_, nullptr);
  w.FormShow();
  w.show();
  const auto type = [](QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  };
  const auto choose = [&w](int row) {
    QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {},
                      w.ListBox1->visualItemRect(w.ListBox1->item(row)).center());
  };
  for (const char* x : {"0", "10", "20"}) {
    type(w.Edit1, x);
    type(w.Edit2, "0");
    QTest::mouseClick(w.Button3, Qt::LeftButton);
  }
  ASSERT_EQ(w.ListBox1->count(), 3);
  choose(1);
  EXPECT_EQ(w.Edit1->text().toStdString(), "10");
  type(w.Edit1, "5");
  type(w.Edit2, "5");
  EXPECT_EQ(w.ListBox1->item(1)->text().toStdString(), "2  -  X=5;  Y=5");
  QTest::mouseClick(w.Button4, Qt::LeftButton);
  ASSERT_EQ(w.ListBox1->count(), 4);
  EXPECT_EQ(w.ListBox1->item(1)->text().toStdString(), "2  -  X=5;  Y=5");
  EXPECT_EQ(w.ListBox1->item(2)->text().toStdString(), "3  -  X=5;  Y=5");
  EXPECT_EQ(w.ListBox1->item(3)->text().toStdString(), "4  -  X=20;  Y=0");
  choose(3);
  QTest::mouseClick(w.Button5, Qt::LeftButton);
  EXPECT_EQ(w.ListBox1->count(), 3);
  EXPECT_FALSE(w.Button4->isEnabled());
  EXPECT_FALSE(w.Button5->isEnabled());
  ASSERT_EQ(p_.Model.BoardOutline.vertices.size(), 3u);
  EXPECT_DOUBLE_EQ(p_.Model.BoardOutline.vertices[1].x, 15.0);
  EXPECT_DOUBLE_EQ(p_.Model.BoardOutline.vertices[1].y, -15.0);
}

// The shape window's line width past any length a board file holds, typed among valid boxes:
// refused with the window's message naming the box; the window stays and no shape changes.
TEST_F(PropertyWindows, AShapeLineWidthPastItsLimitIsRefusedInItsBox) {
  QWidget parent;
  TPShape line;
  line.alive = true;
  line.selected = true;
  line.type = stLine;
  line.lineWidth = 1.5;
  line.points = {{3, -6}, {9, -6}};
  p_.Model.BoardShapes.push_back(line);
  RestartUndo(p_);
  p_.SetBoardModified(false);
  const std::string before = Picture();
  TForm14 w(p_, &parent);
  ASSERT_TRUE(w.Open(static_cast<int>(p_.Model.BoardShapes.size()) - 1));
  w.show();
  w.Edit1->setFocus();
  w.Edit1->selectAll();
  QTest::keyClicks(w.Edit1, "99999");
  QTest::mouseClick(w.Button1, Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(shown_, std::vector<std::string>{"Некорректное значение: \"Ширина линий\""});
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(p_.BoardModified());
}

// The shape window's point boxes edit the point chosen in its list. A position refused in a box
// keeps the list on its point until it is mended (choosing another point would fill the boxes
// anew and leave the point, unsaid, at the last position typed on the way); what OK applies
// comes back from the saved board in either unit.
TEST_F(PropertyWindows, ShapePointBoxesEditTheChosenPointInEitherUnit) {
  QWidget parent;
  TPShape line;
  line.alive = true;
  line.type = stPolyline;
  line.points = {{3, -6}, {9, -6}, {9, -30}};
  p_.Model.BoardShapes.push_back(line);
  const int shape = static_cast<int>(p_.Model.BoardShapes.size()) - 1;
  RestartUndo(p_);
  for (const auto& [factor, label] : {std::pair{3.0, "mm"}, std::pair{76.2, "inch"}}) {
    SCOPED_TRACE(label);
    p_.Settings.UnitFactor = factor;
    p_.Settings.UnitLabel = label;
    p_.Model.BoardShapes[static_cast<std::size_t>(shape)].points = line.points;
    shown_.clear();
    TForm14 w(p_, &parent);
    ASSERT_TRUE(w.Open(shape));
    w.show();
    const auto choose = [&](int row) {
      const QRect r = w.ListBox1->visualItemRect(w.ListBox1->item(row));
      QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
    };
    const auto type = [](QLineEdit* box, const char* text) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, text);
    };
    choose(0);
    type(w.Edit2, "4000");  // beyond the drawing's reach in both units
    choose(1);
    EXPECT_EQ(shown_, std::vector<std::string>{"Некорректное значение: \"X\""});
    EXPECT_EQ(w.ListBox1->currentRow(), 0);
    EXPECT_EQ(w.Edit2->text(), QString("4000"));
    shown_.clear();
    type(w.Edit2, "5");
    choose(1);
    type(w.Edit3, "2");
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    EXPECT_FALSE(w.isVisible());
    const std::vector<common::TDPoint> expected{{5 * factor, -6}, {9, -2 * factor}, {9, -30}};
    EXPECT_EQ(p_.Model.BoardShapes[static_cast<std::size_t>(shape)].points, expected);
    const std::filesystem::path file = folder_.Path() / (std::string(label) + ".tvq");
    FileCommandUi ui;
    ui.chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
      return std::optional<std::filesystem::path>(file);
    };
    ASSERT_TRUE(SaveBoardAsCommand(p_, ui));
    p_.Model.BoardShapes[static_cast<std::size_t>(shape)].points.clear();
    ASSERT_TRUE(LoadBoardFile(p_, file));
    EXPECT_EQ(p_.Model.BoardShapes[static_cast<std::size_t>(shape)].points, expected);
  }
}

}  // namespace
}  // namespace layout
