// The component, shape and table menus as they are prepared and chosen from, Edit > Properties
// and the net, shape and line-width windows, on a started program with its boxes answered by
// hooks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

#include "common/tracestand.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/tables.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/net_windows.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/shape_windows.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "sheets/stamp.h"
#include "sheets/ui/sheet_logic.h"
#include "sheets/ui/sheet_windows.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::MsgResult;

namespace rozararez {
namespace {

const auto* const kPartPopupsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class PartPopups : public PointerWindow {
 protected:
  void UseMillimetres() {
    program_->Settings.UnitFactor = 3.0;
    program_->Settings.UnitLabel = "mm";
  }
  Schematic& Model() { return M(); }
  std::int32_t Steps() const { return program_->Document.UndoBuffer.current; }
  void Push() { PushDocumentUndo(Doc(), *form_); }
  // A line through two points, in the millimetres the shape window then shows, on the ring.
  void AddLineInMillimetres(TDPoint a, TDPoint b) {
    UseMillimetres();
    TPShape line;
    line.used = true;
    line.kind = 1;
    line.points = {a, b};
    Model().SchShapes.push_back(line);
    Push();
  }
  QAction* In(QMenu* menu, const char* name) { return menu->findChild<QAction*>(name); }
  // A right click at a world point: the menu it opened, prepared, or nullptr.
  QMenu* RightClick(double x, double y) {
    menus_.clear();
    Click(x, y, Qt::RightButton);
    return menus_.empty() ? nullptr : form_->PopupMenu(menus_.back());
  }

  vqtest::ScriptedDialogs boxes_;
};

TEST_F(PartPopups, ComponentMenuRenamesWithShiftingAsOneUndoStep) {
  const int r3 = fixtures::AddElement(Model(), 0, 0, {}, "R3");
  Model().SchElements[r3].width = 20;
  Model().SchElements[r3].height = 10;
  fixtures::AddElement(Model(), 100, 0, {}, "R5");
  Push();
  const std::int32_t before = Steps();
  QMenu* m = RightClick(2, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->objectName(), "ElPopUp");
  EXPECT_EQ(form_->Editor().State().PopupElement, r3);
  EXPECT_EQ(In(m, "NE_Name")->text(), "R3");
  EXPECT_EQ(In(m, "NE_CurrentLab")->text(), "Для метки \"R\"");
  EXPECT_EQ(In(m, "NE_Cut")->text(), "Вырезать");
  EXPECT_FALSE(In(m, "NE_Group")->isVisible());
  EXPECT_TRUE(In(m, "NE_Properties")->isEnabled());
  boxes_.inputs = {"R 5"};
  boxes_.answers = {MsgResult::Yes};
  In(m, "NE_Name")->trigger();
  EXPECT_EQ(boxes_.asked.back(),
            "Компонент с такой меткой уже существует. Переименовать со сдвигом нумерации меток?");
  EXPECT_EQ(Model().SchElements[r3].label, "R5");
  EXPECT_EQ(Model().SchElements[1].label, "R6");
  EXPECT_EQ(form_->Editor().State().PopupElement, -1);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_FALSE(program_->Document.DocumentSaved);
}

// Once a menu's command has run, the menu is done with: the first click on an empty place clears
// the selection its right click made, so that the next command does not act on that object too.
TEST_F(PartPopups, AClickOnNothingAfterAMenuCommandClearsTheSelection) {
  struct Case {
    const char* item;
    double x, y;  // where the right click opens the menu
  };
  const Case cases[] = {{"NEM_Horz", 2, 1}, {"NEM_Vert", 2, 1}, {"NS_Name", 20, -40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Model() = Schematic{};
    const int r1 = Element(0, 0, "R1");
    const int r2 = Element(100, 0, "R2");
    TPShape line;
    line.used = true;
    line.kind = 1;
    line.points = {{0, -40}, {40, -40}};
    Model().SchShapes.push_back(line);
    Push();
    QMenu* m = RightClick(c.x, c.y);
    ASSERT_NE(m, nullptr);
    boxes_.inputs = {"Ось"};
    In(m, c.item)->trigger();
    Click(50, -80);  // nothing there
    for (const TElement& e : Model().SchElements) EXPECT_FALSE(e.used && e.selected) << e.label;
    EXPECT_FALSE(Model().SchShapes[0].selected);
    // The next part's command acts on that part alone.
    const double r1Pin = ElementPinX(Model(), r1, 0);
    m = RightClick(102, 1);
    ASSERT_NE(m, nullptr);
    In(m, "NEM_Horz")->trigger();
    EXPECT_EQ(ElementPinX(Model(), r1, 0), r1Pin) << "R1 left as it was";
    EXPECT_NE(ElementPinX(Model(), r2, 0), 80.0) << "R2 mirrored";
  }
}

TEST_F(PartPopups, TableMenuShowsTheCellItemsOnlyWithASelectedCell) {
  TPTable t;
  CreateTable(t, 0, "Т1", platform::Font{}, 0, 0, 2, 2, 20.0, 5.0, 0.0, 0.0);
  Model().SchTables.push_back(t);
  Push();
  // On the frame: no cell, only the add items.
  QMenu* m = RightClick(10, 0.1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->objectName(), "TablePopup");
  EXPECT_EQ(In(m, "PTName")->text(), "Т1");
  for (const char* name : {"PTAddColumn", "PTAddRow"}) EXPECT_TRUE(In(m, name)->isVisible());
  for (const char* name : {"PTCell", "PTColumn", "PTRow", "PTInsertColumn", "PTInsertRow",
                           "PTDeleteColumn", "PTDeleteRow"})
    EXPECT_FALSE(In(m, name)->isVisible()) << name;
  // In the second column's cell: the cell items instead.
  m = RightClick(30, 2.5);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Model().SchTables[0].selectedColumn, 1);
  EXPECT_FALSE(In(m, "PTAddRow")->isVisible());
  EXPECT_TRUE(In(m, "PTDeleteColumn")->isVisible());
  const std::int32_t before = Steps();
  In(m, "PTDeleteColumn")->trigger();
  EXPECT_EQ(Model().SchTables[0].columnWidths.size(), 1u);
  EXPECT_EQ(Steps(), before + 1);
  // The table is deleted as the Edit menu deletes: one undo step.
  Model().SchTables[0].selected = true;
  ASSERT_EQ(RightClick(10, 2.5), m);
  In(m, "PTDelete")->trigger();
  EXPECT_FALSE(Model().SchTables[0].used);
  EXPECT_EQ(Steps(), before + 2);
  EXPECT_EQ(form_->Editor().State().PopupTable, -1);
}

TEST_F(PartPopups, ShapeMenuRenamesTheShapesTextAsOneUndoStep) {
  TPShape s;
  s.used = true;
  s.kind = 1;
  s.text = "Линия";
  s.points = {{0, 0}, {40, 0}};
  s.width = 0.75;
  Model().SchShapes.push_back(s);
  Push();
  QMenu* m = RightClick(20, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->objectName(), "ShapePopUp");
  EXPECT_EQ(In(m, "NS_Name")->text(), "Линия");
  const std::int32_t before = Steps();
  boxes_.inputs = {"Ось"};
  In(m, "NS_Name")->trigger();
  EXPECT_EQ(boxes_.asked.back(), "Введите имя фигуры");
  EXPECT_EQ(Model().SchShapes[0].text, "Ось");
  EXPECT_EQ(form_->Editor().State().PopupShape, -1);
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(PartPopups, PropertiesOfASelectedTextChangesItsFont) {
  TPShape s;
  s.used = true;
  s.selected = true;
  s.kind = 10;
  s.text = "Т";
  s.fontName = "Arial";
  s.fontSize = 10;
  s.points = {{0, 0}, {1, 1}};
  Model().SchShapes.push_back(s);
  Push();
  ASSERT_NE(form_->Views().MainView.Canvas, nullptr);
  const std::int32_t before = Steps();
  form_->FontDialog = [](std::string& name, int& size, common::TColor&) {
    name = "Courier New";
    size = 12;
    return true;
  };
  form_->UpdateEditMenuState();
  ASSERT_TRUE(form_->MenuItem("N_Properties")->isEnabled());
  form_->MenuItem("N_Properties")->trigger();
  EXPECT_EQ(Model().SchShapes[0].fontName, "Courier New");
  EXPECT_EQ(Model().SchShapes[0].fontSize, 12);
  EXPECT_GT(Model().SchShapes[0].points[1].x, 1.0);  // the box measured in the new font
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(PartPopups, NetTableListsThePinsOfTheNet) {
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "DD1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "DD2");
  const int c = fixtures::AddElement(m, 120, 0, {fixtures::PinEndingAt(110, 0, 0)}, "DD3");
  m.SchElements[a].pins[0].name = "~CS";
  m.SchElements[a].pins[0].number = "3";
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}, {c, 0}}, "CS");
  TForm5& w = form_->Form5();
  w.Open(net);
  EXPECT_EQ(w.StringGrid1->rowCount() + 1, 4);  // with the header row
  EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), "CS(3)");
  EXPECT_EQ(w.StringGrid1->horizontalHeaderItem(0)->text(), "Компонент");
  EXPECT_EQ(w.findChild<QLabel*>("StaticText1")->text(), "Сеть:");
  EXPECT_EQ(w.ComboBox3->count(), 0);
  // "Добавить" without a pin does nothing.
  const std::int32_t before = Steps();
  w.Button1->click();
  EXPECT_EQ(Steps(), before);
  // A free pin of another component joins the net, wired by the path finder: one undo step.
  const int d = fixtures::AddElement(m, 60, 60, {fixtures::PinEndingAt(50, 60, 0)}, "DD4");
  w.Open(net);
  w.ComboBox2Change(3);
  ASSERT_EQ(w.Choice.element, d);
  EXPECT_EQ(w.ComboBox3->currentText(), "()");  // a pin without name or number
  w.Button1->click();
  EXPECT_EQ(m.SchElements[d].pins[0].net, net);
  // The grid is refilled from the net as the connection left it.
  EXPECT_EQ(static_cast<std::size_t>(w.StringGrid1->rowCount()), NetTablePins(m, net).size());
  EXPECT_EQ(w.StringGrid1->item(w.StringGrid1->rowCount() - 1, 0)->text(), "DD4");
  EXPECT_EQ(w.ComboBox3->count(), 0);
  EXPECT_EQ(Steps(), before + 1);
}

// "Добавить новую" makes a net of neither wires nor pins: its first pin joins it without a wire,
// the second by a hidden connection to the first, and closing the table keeps the two.
TEST_F(PartPopups, ANewNetFromTheTableTakesItsFirstPinAndKeepsTwoAtClosing) {
  Schematic& m = Model();
  // Far apart and walled in by nothing: the path finder finds no wire of the new net to reach.
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "DD1");
  const int b = fixtures::AddElement(m, 200, 0, {fixtures::PinEndingAt(190, 0, 0)}, "DD2");
  fixtures::AddNet(m, {}, "CLK");
  Push();
  TForm5& w = form_->Form5();
  w.Open(-1);
  boxes_.inputs = {"NEW"};
  const std::int32_t before = Steps();
  w.Button4->click();
  const int item = w.ComboBox1->findText("NEW");
  ASSERT_GE(item, 0);
  w.ComboBox1Change(item);
  const int net = w.Choice.net;
  ASSERT_EQ(m.SchNets[net].name, "NEW");
  w.ComboBox2Change(w.ComboBox2->findText("DD1"));
  ASSERT_EQ(w.Choice.element, a);
  w.Button1->click();
  EXPECT_EQ(m.SchElements[a].pins[0].net, net);
  EXPECT_EQ(w.StringGrid1->rowCount(), 1);
  EXPECT_EQ(Steps(), before + 1);
  w.ComboBox2Change(w.ComboBox2->findText("DD2"));
  ASSERT_EQ(w.Choice.element, b);
  w.Button1->click();
  EXPECT_EQ(m.SchElements[b].pins[0].net, net);
  EXPECT_EQ(w.StringGrid1->rowCount(), 2);
  EXPECT_EQ(Steps(), before + 2);
  w.Button2->click();
  ASSERT_TRUE(m.SchNets[net].used);
  EXPECT_EQ(m.SchElements[a].pins[0].net, net);
  EXPECT_EQ(m.SchElements[b].pins[0].net, net);
  EXPECT_EQ(NetTablePins(m, net).size(), 2u);
}

// "Добавить" builds the same join whether power and ground are hidden or shown: a wire on the
// pin's sheet to the net's wires, which shows again once the hiding is off; never a connection
// drawn on no sheet.
TEST_F(PartPopups, NetTableJoinsAPinByTheSameWireWithPowerAndGroundHidden) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    NewDocument(Doc(), "Лист 1", *form_);
    Schematic& m = Model();
    const int power = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "VCC");
    m.SchElements[power].partType = 1;
    const int dd1 = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "DD1");
    const int dd2 = fixtures::AddElement(m, 60, 60, {fixtures::PinEndingAt(50, 60, 0)}, "DD2");
    const int net = fixtures::AddNet(m, {{power, 0}, {dd1, 0}}, "VCC");
    UpdateConnectivity(m, Doc().Options);
    Push();
    QAction* hide = form_->MenuItem("N_PowerGnd");
    ASSERT_NE(hide, nullptr);
    if (hidden) hide->trigger();
    ASSERT_EQ(Doc().Options.N_PowerGnd, hidden);

    TForm5& w = form_->Form5();
    w.Open(net);
    w.ComboBox2Change(w.ComboBox2->findText("DD2"));
    ASSERT_EQ(w.Choice.element, dd2);
    w.Button1->click();
    w.Button2->click();
    if (hidden) hide->trigger();
    ASSERT_FALSE(Doc().Options.N_PowerGnd);

    EXPECT_EQ(m.SchElements[dd2].pins[0].net, net);
    int drawn = 0, nowhere = 0;
    for (const TNLine& wire : m.SchNets[net].wires) {
      const bool onPin = (wire.startKind == ekPin && wire.startRef == dd2) ||
                         (wire.endKind == ekPin && wire.endRef == dd2);
      if (!onPin) continue;
      if (wire.sheet == 0 && wire.points.size() >= 2)
        ++drawn;
      else
        ++nowhere;
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(nowhere, 0);
  }
}

// The picture tool on a file it cannot read: the frame drawn makes no shape and no undo step,
// and the user is told which file was refused and why; a good picture is taken.
TEST_F(PartPopups, APictureThatCannotBeReadIsRefusedWithItsFileAndWhy) {
  const fs::path dir = folder_.Path();
  platform::Bitmap dot;
  dot.width = dot.height = 2;
  dot.pixels.assign(4, 0x0000FF);
  ASSERT_TRUE(platform::WriteBmpFile(dir / "good.bmp", dot));
  // The start of a JPEG: its marker and the application header, then nothing.
  const std::string jpegHead("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  // A whole JPEG cut in the middle of its picture data, the headers all there.
  QByteArray jpeg;
  {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG"));
  }
  const std::string jpegCut(jpeg.constData(), static_cast<std::size_t>(jpeg.size() * 2 / 3));
  struct Case {
    const char* name;
    const char* file;
    std::string content;
    std::string why;  // empty: taken
  };
  const std::vector<Case> cases = {
      {"a text file named .jpg", "text.jpg", "just some text", "Файл не является изображением BMP или JPEG либо поврежден"},
      {"a JPEG cut after its header", "cut.jpg", jpegHead, "Файл не является изображением BMP или JPEG либо поврежден"},
      {"a JPEG cut in its picture data", "cut_scan.jpg", jpegCut, "Файл не является изображением BMP или JPEG либо поврежден"},
      {"an empty file", "empty.bmp", "", "Файл не является изображением BMP или JPEG либо поврежден"},
      {"a good bitmap", "good.bmp", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.file;
    if (!c.why.empty() || c.content.size() > 0) std::ofstream(file, std::ios::binary) << c.content;
    std::vector<std::string> told;
    platform::ScopedDialogHook hook([&told](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{MsgResult::Ok, {}};
    });
    // The open dialog answered with the file as soon as it is up.
    const auto answer = vqtest::WatchModal<QFileDialog>([&file](QFileDialog* d) {
      d->selectFile(QString::fromStdString(file.string()));
      QMetaObject::invokeMethod(d, "accept");
    });
    const int shapes = Live(Model().SchShapes);
    const std::int32_t steps = Steps();
    Button("SBImage");
    Drag(-40, -40, 40, 20);
    answer->stop();
    if (c.why.empty()) {
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(Live(Model().SchShapes), shapes + 1);
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"Не удалось открыть изображение\n" + file.string() + "\n" + c.why});
      EXPECT_EQ(Live(Model().SchShapes), shapes);
      EXPECT_EQ(Steps(), steps);
    }
    Click(300, 300, Qt::RightButton);
  }
}

TEST_F(PartPopups, NetMenuOpensTheNetPropertiesOnItsNet) {
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R2");
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "CLK");
  Push();
  QMenu* menu = RightClick(30, 0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "NetPopup");
  ASSERT_TRUE(In(menu, "NN_Properties")->isEnabled());
  QString shown;
  QTimer::singleShot(0, [&] {
    shown = form_->Form10().Edit1->text();
    form_->Form10().Button2->click();
  });
  In(menu, "NN_Properties")->trigger();
  EXPECT_EQ(shown, "CLK");
  EXPECT_EQ(E().State().PopupNet, -1);
  EXPECT_EQ(form_->EditedNetIndex, -1);
  EXPECT_EQ(m.SchNets[net].name, "CLK");
}

// A trace standards file cut short: "Свойства сети" opened from the net's menu offers the
// standards read before the damage and names the file, once however often it is opened.
TEST_F(PartPopups, NetPropertiesNameADamagedStandardsFileOnce) {
  common::WriteTraceStandards({common::TStandart{"S1", 0.762, 0.6}, common::TStandart{"S2", 1.0, 0.6},
                               common::TStandart{"S3", 1.5, 0.6}},
                              folder_.Path());
  const fs::path file = common::TraceStandardsPath(folder_.Path());
  fs::resize_file(file, fs::file_size(file) - 3);
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R2");
  fixtures::AddNet(m, {{a, 0}, {b, 0}}, "CLK");
  Push();
  std::vector<std::string> told;
  const platform::ScopedDialogHook hook{[&told](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{MsgResult::Ok, {}};
  }};
  for (int i = 0; i < 2; ++i) {
    QMenu* menu = RightClick(30, 0);
    ASSERT_NE(menu, nullptr);
    int offered = -1;
    QTimer::singleShot(0, [&] {
      offered = form_->Form10().ComboBox1->count();
      form_->Form10().Button2->click();
    });
    In(menu, "NN_Properties")->trigger();
    EXPECT_EQ(offered, 2);
  }
  ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
  EXPECT_EQ(told[0], "Некорректный формат файла!\n" + file.string());
}

TEST_F(PartPopups, NetPropertiesShowAStandardInTheUnitAndCancelChangesNothing) {
  UseMillimetres();
  common::WriteTraceStandards({common::TStandart{"S1", 0.762, 0.6}}, folder_.Path());
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "R2");
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "N1");
  fixtures::AddNet(m, {}, "N2");
  Push();
  const Schematic kept = m;
  const std::int32_t before = Steps();
  TForm10& w = form_->Form10();
  w.Open(net);
  EXPECT_EQ(w.Edit1->text(), "N1");
  EXPECT_EQ(w.Label1->text(), "mm");
  EXPECT_EQ(w.ComboBox1->placeholderText(), "Нет");
  w.Edit1->setText("N2");
  w.CheckBox1->click();
  w.CheckBox3->click();
  w.ComboBox1->setCurrentIndex(0);
  w.ComboBox1Change(0);
  EXPECT_EQ(w.Edit2->text(), "0.254");
  w.CheckBox2->click();
  w.RadioButton2->click();
  w.Button2->click();
  EXPECT_EQ(m.SchNets, kept.SchNets);
  EXPECT_EQ(Steps(), before);

  // OK with a used name and no merge: message 60, the name stays, the width is stored.
  w.Open(net);
  w.Edit1->setText("N2");
  w.ComboBox1Change(0);
  w.Button1->click();
  EXPECT_EQ(boxes_.asked.back(), program_->Message(60));
  EXPECT_EQ(m.SchNets[net].name, "N1");
  EXPECT_NEAR(m.SchNets[net].traceWidth, 0.762, 1e-12);
  EXPECT_EQ(Steps(), before + 1);
}

// The title-block editor's grid gives every column and row its share of the grid, however
// narrow, so that the last column and the last row stay in sight.
TEST_F(PartPopups, TitleBlockEditorGridGivesNarrowColumnsAndRowsTheirShare) {
  sheetsui::SheetWindows& windows = form_->Sheets().Windows;
  sheets::TStamp narrow;
  narrow.name = "Узкий";
  sheets::InitStamp(narrow, 3, 3, 555.0, 30.0);
  narrow.colWidths = {15.0, 15.0, 525.0};
  narrow.rowHeights = {2.0, 2.0, 26.0};
  windows.StampLibrary = {narrow};
  windows.ShowPageParameters();
  sheetsui::TForm21& e = *windows.Form21;
  e.show();
  e.ListBox1->setCurrentRow(0);
  ASSERT_EQ(e.DrawGrid1->columnCount(), 3);
  const std::vector<int> cols =
      sheetsui::ProportionalPixels(narrow.colWidths, 555.0, e.DrawGrid1->width() - 6, 2);
  const std::vector<int> rows =
      sheetsui::ProportionalPixels(narrow.rowHeights, 30.0, e.DrawGrid1->height() - 6, 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(e.DrawGrid1->columnWidth(c), cols[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(e.StringGrid1->columnWidth(c), cols[static_cast<std::size_t>(c)]) << c;
  }
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(e.DrawGrid1->rowHeight(r), rows[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(e.StringGrid2->rowHeight(r), rows[static_cast<std::size_t>(r)]) << r;
  }
  e.hide();
}

// A list of choices chooses only when the user clicks a line: showing the window (the list takes
// the focus) chooses nothing, and at the next opening a click chooses again, also the line that
// was chosen when the window last closed. Nothing chosen, the shape window's OK keeps the points.
TEST_F(PartPopups, ListsChooseOnlyByTheUsersClickAtEveryOpening) {
  AddLineInMillimetres({1.23456, 0}, {30, 15});
  RozararezSheets& sheets = form_->Sheets();
  sheets::TStamp block;
  sheets::InitStamp(block, 2, 1, 185.0, 55.0);
  block.name = "Первый";
  sheets.Windows.StampLibrary = {block, block};
  sheets.Windows.StampLibrary[1].name = "Второй";
  TForm9& shape = form_->Form9();
  sheetsui::TForm21& editor = *sheets.Windows.Form21;
  struct Window {
    const char* name;
    QDialog* window;
    QListWidget* list;
    std::function<void()> open;
    std::function<int()> chosen;
  };
  const Window windows[] = {
      {"title-block editor", &editor, editor.ListBox1,
       [&] { sheets.Windows.ShowPageParameters(); },
       [&] { return sheets.Windows.EditedStampIndex; }},
      {"shape properties", &shape, shape.ListBox1, [&] { shape.Open(0); },
       [&] { return shape.Edit1->isEnabled() ? shape.State.chosen : -1; }},
  };
  auto show = [](QDialog* w) {
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
  };
  auto click = [](QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    for (int opening = 1; opening <= 2; ++opening) {
      w.open();
      show(w.window);
      EXPECT_EQ(w.chosen(), -1) << "opening " << opening;
      click(w.list, 0);
      EXPECT_EQ(w.chosen(), 0) << "opening " << opening;
      w.window->hide();
    }
  }
  // OK with nothing chosen writes the points back as they were, unrounded.
  shape.Open(0);
  show(&shape);
  shape.Button1->click();
  EXPECT_EQ(Model().SchShapes[0].points[0].x, 1.23456);
  EXPECT_EQ(Model().SchShapes[0].points[0].y, 0.0);
}

// Every properties window of the schematic, opened as the user opens it and closed by OK with
// nothing touched: no undo step, and a saved schematic stays saved.
TEST_F(PartPopups, OkWithNothingChangedIsNoUndoStep) {
  UseMillimetres();
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R2");
  m.SchElements[static_cast<std::size_t>(a)].width = m.SchElements[static_cast<std::size_t>(a)].height = 6;
  fixtures::AddNet(m, {{a, 0}, {b, 0}}, "CLK");
  TPShape line;
  line.used = true;
  line.kind = 1;
  line.points = {{1.23456, 40}, {30, 55}};
  m.SchShapes.push_back(line);
  TPTable t;
  CreateTable(t, 0, "Т1", platform::Font{}, 0, 0, 2, 2, 20.0, 5.0, 0.0, 80.0);
  m.SchTables.push_back(t);
  UpdateConnectivity(m, Doc().Options);  // as an opened file holds it
  Push();
  form_->RequestRedraw();
  Tick();
  // The window that comes up gets its OK button clicked, nothing else.
  QString answered;
  auto okOnce = [&answered](const char* ok) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ok, &answered] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;
      timer->stop();
      timer->deleteLater();
      answered = w->windowTitle() + "|" + w->objectName();
      QPushButton* button = w->findChild<QPushButton*>(ok);
      ASSERT_NE(button, nullptr) << answered.toStdString();
      QTest::mouseClick(button, Qt::LeftButton);
      if (w->isVisible()) w->close();
    });
    timer->start();
  };
  auto fromMenu = [&](double x, double y, const char* item) {
    Move(200, 200);  // a move onto the object brings its hover
    QMenu* menu = RightClick(x, y);
    ASSERT_NE(menu, nullptr) << item;
    In(menu, item)->trigger();
  };
  struct Row {
    const char* window;
    const char* ok;
    std::function<void()> open;
  };
  const std::vector<Row> rows = {
      {"Свойства таблицы", "Button1", [&] { fromMenu(10, 82.5, "PTProperties"); }},
      {"Свойства ячейки", "Button2", [&] { fromMenu(35, 83, "PTCell"); }},
      {"Свойства фигуры", "Button1",
       [&] {
         Click(15.6, 47.5);  // on the line: chosen
         form_->MenuItem("N_Properties")->trigger();
       }},
      {"Свойства сети", "Button1", [&] { fromMenu(30, 0, "NN_Properties"); }},
      {"Привязка к корпусу", "Button1", [&] { fromMenu(0, 0, "NE_Pattern"); }},
      {"Свойства компонента", "Button1",
       [&] {
         Click(0, 0);  // on R1's body: chosen
         form_->MenuItem("N_Properties")->trigger();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window);
    Doc().DocumentSaved = true;
    const std::int32_t before = Steps();
    answered.clear();
    okOnce(row.ok);
    row.open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered.startsWith(QString::fromUtf8(row.window))) << answered.toStdString();
    EXPECT_EQ(Steps(), before);
    EXPECT_TRUE(Doc().DocumentSaved);
    EXPECT_EQ(m.SchShapes[0].points[0].x, 1.23456);
  }
}

TEST_F(PartPopups, ShapeWindowListsPointsAndLineWidthsStoreNegativesAsZero) {
  UseMillimetres();
  TPShape s;
  s.used = true;
  s.kind = 1;
  s.points = {{0, 0}, {30, 15}};
  Model().SchShapes.push_back(s);
  TForm9& w = form_->Form9();
  w.Open(0);
  ASSERT_EQ(w.ListBox1->count(), 2);
  EXPECT_EQ(w.ListBox1->item(0)->text(), "1 - (0;  0)");
  EXPECT_EQ(w.ListBox1->item(1)->text(), "2 - (10;  -5)");
  EXPECT_FALSE(w.Edit1->isEnabled());
  w.ListBox1->setCurrentRow(1);
  EXPECT_EQ(w.Edit2->text(), "-5");
  w.Edit1->setText("12");
  EXPECT_EQ(w.ListBox1->item(1)->text(), "2 - (12;  -5)");
  w.Button1->click();
  EXPECT_DOUBLE_EQ(Model().SchShapes[0].points[1].x, 36.0);

  program_->Settings.UnitFactor = 76.2;
  program_->Settings.UnitLabel = "in";
  QTimer::singleShot(0, [this] {
    TForm17& lw = form_->Form17();
    EXPECT_EQ(lw.Edits[0]->text(), "0.01");
    EXPECT_EQ(lw.Labels[0]->text(), "in");
    lw.Edits[0]->setText("-1");
    lw.Button1->click();
  });
  form_->MenuItem("N_LineWidth")->trigger();
  EXPECT_EQ(program_->Settings.WireLineWidth, 0.0);
  EXPECT_EQ(program_->Document.Options.NetLineWidth, 0.0);
}

// A point typed beyond the sheet's reach (5000 mm) is refused by OK, the box given the focus:
// taken, it would make every later save and recovery file fail, since no file holds it. A
// point in reach is taken and the schematic saves and reads back. The line width box is held as
// the line-width window's boxes are: wider than the largest sheet is refused, negative is 0.
TEST_F(PartPopups, ShapeWindowRefusesAPointOrAWidthNoFileCanHold) {
  AddLineInMillimetres({0, 0}, {30, 15});
  const double shipped = Model().SchShapes[0].width;
  TForm9& w = form_->Form9();
  struct Case {
    const char* box;
    const char* typed;
    bool taken;
    TDPoint point;
    double width;
  };
  const Case cases[] = {
      {"Edit1", "5000", false, {0, 0}, shipped},
      {"Edit2", "-5000", false, {0, 0}, shipped},
      {"Edit1", "3000", true, {9000, 0}, shipped},
      {"Edit3", "5000", false, {0, 0}, shipped},
      {"Edit3", "-2000", true, {0, 0}, 0.0},
      {"Edit3", "2", true, {0, 0}, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    Model().SchShapes[0].points = {{0, 0}, {30, 15}};
    Model().SchShapes[0].width = shipped;
    Model().SchShapes[0].selected = true;
    w.Open(0);
    w.show();
    (void)QTest::qWaitForWindowActive(&w);
    QListWidget* list = w.ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QLineEdit* box = w.findChild<QLineEdit*>(c.box);
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.isVisible(), !c.taken);
    if (!c.taken) {
      EXPECT_EQ(w.focusWidget(), box);
      w.Button2->click();
    }
    EXPECT_EQ(Model().SchShapes[0].points[0].x, c.point.x);
    EXPECT_EQ(Model().SchShapes[0].points[0].y, c.point.y);
    EXPECT_DOUBLE_EQ(Model().SchShapes[0].width, c.width);
    const fs::path file = folder_.Path() / "reach.sxq";
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    TSchem back;
    SchemFileSide side;
    ASSERT_EQ(ReadSchemFile(file, back, side).status, SchemReadStatus::Ok);
    ASSERT_EQ(back.shapes.size(), 1u);
    EXPECT_EQ(back.shapes[0].points[0].x, c.point.x);
    EXPECT_DOUBLE_EQ(back.shapes[0].width, c.width);
  }
}

// A number past what a box takes, typed alone into one box of the net, shape and line-width
// windows with every other box as the window filled it, is refused by OK with a word, the window
// stays up, and the schematic still saves: neither taken into a document no file holds, nor
// refused without a word.
TEST_F(PartPopups, PastLimitValueInOneBoxIsRefusedWithAWord) {
  AddLineInMillimetres({0, 0}, {30, 15});
  Schematic& m = Model();
  const int a = fixtures::AddElement(m, 0, 40, {fixtures::PinEndingAt(10, 40, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 40, {fixtures::PinEndingAt(50, 40, 0)}, "R2");
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "N1");
  Push();
  struct Case {
    const char* window;
    std::function<QDialog*()> open;  // the window, filled and shown
    const char* box;
    std::function<void(QDialog*)> ok;
  };
  const Case cases[] = {
      {"Свойства сети", [&] { form_->Form10().Open(net); return static_cast<QDialog*>(&form_->Form10()); },
       "Edit2", [&](QDialog*) { form_->Form10().Button1->click(); }},
      {"Свойства фигуры", [&] {
         TForm9& w = form_->Form9();
         w.Open(0);
         w.show();
         QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {},
                           w.ListBox1->visualItemRect(w.ListBox1->item(0)).center());
         return static_cast<QDialog*>(&w);
       }, "Edit1", [&](QDialog*) { form_->Form9().Button1->click(); }},
      {"Ширина линий", [&] { form_->Form17().Open(); return static_cast<QDialog*>(&form_->Form17()); },
       "Edit1", [&](QDialog*) { form_->Form17().Button1->click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QDialog* w = c.open();
    w->show();
    QLineEdit* box = w->findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "99999");
    boxes_.asked.clear();
    c.ok(w);
    EXPECT_TRUE(w->isVisible()) << "taken";
    EXPECT_EQ(boxes_.asked.size(), 1u) << "refused without a word";
    w->reject();
    EXPECT_TRUE(SaveDocument(Doc(), folder_.Path() / "limits.sxq", *form_));
  }
}

// The shape window stays on top and is modal: the colour dialog its swatches open is its child,
// over it and active.
TEST_F(PartPopups, ColourDialogOfTheShapeWindowComesUpOverIt) {
  TPShape s;
  s.used = true;
  s.kind = 5;
  s.points = {{0, 0}, {30, 15}};
  Model().SchShapes.push_back(s);
  TForm9& w = form_->Form9();
  w.Open(0);
  vqtest::DialogOnTop d;
  QTimer::singleShot(0, [&] {
    d = vqtest::OpenOver(&w, [&] { w.Image1Click(); });
    w.Button2->click();
  });
  w.exec();
  EXPECT_EQ(d, vqtest::OnTopAndActive("QColorDialog"));
}

}  // namespace
}  // namespace rozararez
