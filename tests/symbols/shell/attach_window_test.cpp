#include <gtest/gtest.h>

#include <fstream>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "common/complib.h"
#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "common/ui/language_applier.h"
#include "platform/drawing_area.h"
#include "platform/recording_canvas.h"
#include "symbols/dialogs/pattern_attach.h"
#include "symbols/model/editing.h"
#include "symbols/shell/texts.h"
#include "tests/symbols/dialogs/attach_bench.h"
#include "tests/symbols/shell/dialog_windows.h"
#include "tests/support/temp_folder.h"
#include "tests/support/dialog_on_top.h"

namespace symbols::testing {
namespace {

TComRecord Row(std::int32_t pads, const char* name) { return PadRow(pads, name, false); }
TECont Pin(const char* name, double y) { return PlainPin(name, y); }

class AttachWindow : public DialogWindows {
 protected:
  // Two parts of two pins and one pin, none numbered, so nothing binds by name.
  void Edit(const TComRecord& pattern) {
    TRecAr& c = P().Doc.current;
    const TERecord first = c[0];
    c.resize(2, first);
    c[0].pattern = pattern;
    c[0].pins = {Pin("IN", 0), Pin("OUT", 10)};
    c[1].pins = {Pin("GND", 0)};
    P().Doc.currentPart = 0;
  }
  QDialog* W() { return Window("TForm11"); }
  template <class T>
  T* C(const char* name) {
    return In<T>("TForm11", name);
  }
  // Pixels of the image at the window's start zoom of 200 %, the part's view on the part's middle.
  static QPoint PinPoint(const TERecord& part, const TECont& pin) {
    platform::RecordingCanvas canvas;
    TAttachViews v = CreateAttachViews(canvas);
    const TDPoint centre = PartCentre(part);
    v.part.OriginX = centre.x;
    v.part.OriginY = centre.y;
    const TDPoint e = PinEnd(pin);
    return {libedit::ViewX(v.part, e.x), libedit::ViewY(v.part, e.y)};
  }
  static QPoint PadPoint(const common::TContact& pad) {
    platform::RecordingCanvas canvas;
    const TAttachViews v = CreateAttachViews(canvas);
    return {libedit::ViewX(v.pattern, pad.x), libedit::ViewY(v.pattern, pad.y)};
  }
  // The offscreen platform moves its cursor over the first window under it, which is the main
  // window behind the modal one: the moves go to the image itself.
  static void Move(QWidget* image, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), image->mapToGlobal(QPointF(at)), Qt::NoButton,
                  QGuiApplication::mouseButtons(), Qt::NoModifier);
    QCoreApplication::sendEvent(image, &e);
  }
  void Open(const std::function<void()>& steps) {
    bool ran = false;
    QTimer::singleShot(0, form_.get(), [&] {
      ran = W()->isVisible();
      steps();
      if (W()->isVisible()) Click("TForm11", "Button2");
    });
    Action("N_ElToCom")->trigger();
    EXPECT_TRUE(ran);
  }
};

// The insert and attach windows stay on top and are modal: the file dialog each opens to add a
// library is its child, over it and active. Each window is then cancelled.
TEST_F(AttachWindow, TheFileDialogOfAddingALibraryComesUpOverItsWindow) {
  Start();
  const struct {
    const char* window;
    const char* item;
    const char* add;
    const char* cancel;
  } cases[] = {{"TForm14", "N_PasteLib", "Button1", "Button3"},
               {"TForm11", "N_ElToCom", "Button4", "Button2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    vqtest::DialogOnTop d;
    QTimer::singleShot(0, form_.get(), [&] {
      d = vqtest::OpenOver(Window(c.window), [&] { Click(c.window, c.add); });
      Click(c.window, c.cancel);
    });
    Action(c.item)->trigger();
    EXPECT_EQ(d, vqtest::OnTopAndActive("QFileDialog"));
  }
}

// The pin table shows both its columns whole, without scrolling, and the preview's frame holds
// the picture with its one-pixel margin, as in the schematic program's binding window.
TEST_F(AttachWindow, ThePinTableAndThePreviewShowWhole) {
  Start();
  Edit(Row(3, "SOT-23"));
  Open([&] {
    QCoreApplication::processEvents();
    auto* grid = C<QTableWidget>("StringGrid1");
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
    EXPECT_LE(columns, grid->viewport()->width());
    auto* image = C<platform::DrawingArea>("Image1");
    EXPECT_EQ(C<QFrame>("Bevel1")->size(), image->size() + QSize(2, 2));
    EXPECT_EQ(image->pos(), QPoint(1, 1));
  });
}

// The count and size boxes show a value whole, a length of four digits and three decimals
// with its sign too (squeezed by the row beside them they showed "079" for 0.079), and the
// pattern search box a pattern's name.
TEST_F(AttachWindow, TheCountSizeAndSearchBoxesShowTheirValuesWhole) {
  Start();
  Edit(Row(3, "SOT-23"));
  Open([&] {
    QCoreApplication::processEvents();
    const QString length = QStringLiteral("-0000.000");
    const std::pair<const char*, QString> boxes[] = {
        {"Edit4", length}, {"Edit5", length}, {"Edit6", length}, {"Edit7", length},
        {"Edit1", QStringLiteral("SOIC-14")}};
    for (const auto& [name, widest] : boxes) {
      SCOPED_TRACE(name);
      auto* box = C<QLineEdit>(name);
      EXPECT_GE(box->contentsRect().width(), box->fontMetrics().horizontalAdvance(widest) + 4)
          << box->width();
    }
  });
}

// A pattern library list that cannot be read (cut short, or not a list) is not written over by
// the window opened and closed untouched.
TEST_F(AttachWindow, AnUnreadableLibraryListIsNotWrittenOverUnasked) {
  const fs::path file = folder_ / common::kSymbrantPatternLibList;
  for (bool truncated : {true, false}) {
    fs::create_directories(file.parent_path());
    common::WritePatternLibList({(folder_ / "Lib" / "a.lib").string(),
                                 (folder_ / "Lib" / "b.lib").string()},
                                file);
    if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
    else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
    const std::vector<char> before = vqtest::ReadBytes(file);
    Start();
    Open([] {});
    EXPECT_EQ(vqtest::ReadBytes(file), before) << truncated;
  }
}

TEST_F(AttachWindow, TheMenuOpensTheWindowWithItsTexts) {
  Start();
  QAction* item = Action("N_ElToCom");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), "Привязка к корпусу...");
  // Every record of the window's table finds its control.
  const common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  EXPECT_EQ(commonui::ApplyLanguageForm(W(), lang, LanguageProgram(), 12), 17);
  Open([&] {
    EXPECT_EQ(W()->windowTitle(), "Привязка к корпусу");
    EXPECT_TRUE(W()->isModal());
    // The component has no pattern.
    EXPECT_EQ(C<QLabel>("Label2")->text(), "Нет корпуса");
    EXPECT_EQ(C<QLabel>("StaticText1")->text(), "Список связей:");
    EXPECT_EQ(C<QLabel>("StaticText10")->text(), "Секция:");
    EXPECT_EQ(C<QLabel>("StaticText12")->text(), "Номер:");
    EXPECT_EQ(C<QPushButton>("Button4")->text(), "Add");
    EXPECT_EQ(C<QPushButton>("Button3")->text(), "Поиск");
    EXPECT_EQ(C<QComboBox>("ComboBox1")->currentText(), "200%");
    EXPECT_EQ(C<QLabel>("Label3")->text(), "in");
    EXPECT_FALSE(C<QLineEdit>("Edit4")->isEnabled());
    QTableWidget* grid = C<QTableWidget>("StringGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Вывод");
    EXPECT_EQ(grid->item(0, 1)->text(), "Номер");
    Click("TForm11", "Button3");  // no key
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{"Введите ключ поиска"});
  EXPECT_TRUE(P().Doc.saved);
}

TEST_F(AttachWindow, DraggingFromAPinToAPadBindsThemAndOkStoresIt) {
  Start();
  Edit(Row(3, "SOT-23"));
  const TECont in = P().Doc.current[0].pins[0];
  const common::TContact pad2 = P().Doc.current[0].pattern.pads[2];
  const std::size_t before = P().Doc.undo.snapshots.size();
  QTimer::singleShot(0, form_.get(), [&] {
    auto* image = C<platform::DrawingArea>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(C<QLabel>("Label2")->text(), "SOT-23");
    const QPoint from = PinPoint(P().Doc.current[0], in), to = PadPoint(pad2);
    Move(image, from);
    EXPECT_EQ(C<QLineEdit>("Edit2")->text(), "Вывод IN");
    QTest::mousePress(image, Qt::LeftButton, {}, from);
    Move(image, to);
    EXPECT_EQ(C<QLineEdit>("Edit3")->text(), "Вывод 2");
    QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    EXPECT_EQ(C<QTableWidget>("StringGrid1")->item(1, 1)->text(), "2");
    // The hint for removing it shows once the pad is under the pointer again.
    Move(image, to + QPoint(1, 0));
    EXPECT_EQ(image->toolTip(), "Правая кнопка для удаления связи");
    Click("TForm11", "Button1");
  });
  Action("N_ElToCom")->trigger();
  EXPECT_FALSE(W()->isVisible());
  const TRecAr& c = P().Doc.current;
  EXPECT_EQ(c[0].pins[0].padIndex, 2);
  EXPECT_EQ(c[0].pins[0].number, "2");
  EXPECT_EQ(c[0].pins[1].padIndex, -1);
  EXPECT_EQ(P().Doc.undo.snapshots.size(), before + 1);
  EXPECT_FALSE(P().Doc.saved);
  // OUT and GND are left without pads: one warning.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("Внимание! Не всем выводам компонента", 0), 0u);
}

// A symbol drawn anywhere in the component's drawing area (it is centred only when the library
// is saved) shows whole in the part's preview, clear of its edges and of the pattern's half.
TEST_F(AttachWindow, ThePreviewShowsThePartWhereverItWasDrawn) {
  Start();
  const struct {
    const char* name;
    double dx, dy;
  } cases[] = {{"centred", 0, 0}, {"left of the origin", -60, 0},
               {"right of it", 60, 0}, {"below it", 0, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Edit(Row(3, "SOT-23"));
    TERecord& part = P().Doc.current[0];
    part.pins = {Pin("IN", -10 + c.dy), Pin("OUT", 10 + c.dy)};
    for (TECont& pin : part.pins) pin.x = -30 + c.dx;
    common::TPShape box;
    box.used = true;
    box.kind = kShapeRectOutline;
    box.points = {{-30 + c.dx, -20 + c.dy}, {30 + c.dx, 20 + c.dy}};
    part.shapes = {box};
    QRect ink;
    Open([&] {
      const QImage& image = C<platform::DrawingArea>("Image1")->Image();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
          if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    });
    // The box 120 x 80 pixels at 200 %, its pins 20 more at the left.
    EXPECT_GE(ink.width(), 140);
    EXPECT_GE(ink.height(), 80);
    EXPECT_GT(ink.left(), 0);
    EXPECT_GT(ink.top(), 0);
    EXPECT_LT(ink.right(), kAttachImageWidth / 2 - 1);
    EXPECT_LT(ink.bottom(), kAttachImageHeight - 1);
  }
}

TEST_F(AttachWindow, ACountChangeKeepsTheOtherPartsBindingsAndCancelChangesNothing) {
  Start();
  Edit(Row(4, "ROW"));
  P().Doc.current[1].pins[0].number = "1";  // GND binds by name in the second part
  P().Doc.current[0].pins[1].number = "4";  // OUT to the last pad
  // IN gets a number no pad has: left empty, the editor's next drawing of the part would number
  // it, at a tick that may fall while the window is open.
  P().Doc.current[0].pins[0].number = "9";
  const TRecAr before = P().Doc.current;
  Open([&] {
    EXPECT_TRUE(C<QLineEdit>("Edit4")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>("Edit5")->isEnabled());
    EXPECT_EQ(C<QLineEdit>("Edit4")->text(), "4");
    C<QLineEdit>("Edit4")->setText("2");
    // The bindings of the pads a count leaves out wait for them; these are the ones in force.
    const auto links = [this] {
      const TAttachSession& s = form_->AttachWindow().Session();
      std::vector<TPinPadLink> live;
      for (const TPinPadLink& l : s.PinPadLinks)
        if (common::IsLivePad(s.workingPattern.pads, static_cast<std::size_t>(l.pad)))
          live.push_back(l);
      return live;
    };
    EXPECT_EQ(links(), (std::vector<TPinPadLink>{{0, 1, 1}}));
    EXPECT_EQ(C<QTableWidget>("StringGrid1")->item(2, 1)->text(), "");
    C<QComboBox>("ComboBox3")->setCurrentIndex(1);
    EXPECT_EQ(C<QTableWidget>("StringGrid1")->item(1, 0)->text(), "GND");
    EXPECT_EQ(C<QTableWidget>("StringGrid1")->item(1, 1)->text(), "1");
    // A typed name binds through the pin table.
    C<QTableWidget>("StringGrid1")->setCurrentCell(1, 1);
    C<QLineEdit>("Edit8")->setText(" 2");
    EXPECT_EQ(links(), (std::vector<TPinPadLink>{{0, 2, 1}}));
  });
  EXPECT_EQ(P().Doc.current, before);
  EXPECT_TRUE(P().Doc.saved);
}

// A count typed key by key passes through values the whole one would not keep: "10" typed over
// "8" is 1 for a moment. The bindings of the pads that count has not are back when the pads
// are, and OK stores every pin on its pad, with no warning.
TEST_F(AttachWindow, ACountTypedKeyByKeyKeepsTheBindingsOfThePadsItKeeps) {
  Start();
  TRecAr& c = P().Doc.current;
  c.resize(1);
  c[0].pattern = Row(8, "ROW");
  c[0].pins.clear();
  for (int i = 1; i <= 8; ++i) {
    const std::string number = std::to_string(i);
    c[0].pins.push_back(PlainPin(("P" + number).c_str(), 10.0 * i, number.c_str()));
  }
  P().Doc.currentPart = 0;
  QTimer::singleShot(0, form_.get(), [&] {
    auto* count = C<QLineEdit>("Edit4");
    ASSERT_TRUE(count->isEnabled());
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, "10");
    ASSERT_EQ(count->text(), "10");
    auto* grid = C<QTableWidget>("StringGrid1");
    for (int row = 1; row <= 8; ++row)
      EXPECT_EQ(grid->item(row, 1)->text(), QString::number(row)) << "row " << row;
    Click("TForm11", "Button1");
  });
  Action("N_ElToCom")->trigger();
  ASSERT_FALSE(W()->isVisible());
  ASSERT_EQ(c[0].pattern.count1, 10);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(c[0].pins[static_cast<std::size_t>(i)].padIndex, i + 1) << "P" << i + 1;
    EXPECT_EQ(c[0].pins[static_cast<std::size_t>(i)].number, std::to_string(i + 1));
  }
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

// "Номер:" shows what the binding holds, always: another part chosen leaves no pin chosen and
// the box empty and closed to typing; a row clicked again after going to another part and back
// takes the number typed then (it used to keep the number of before, and the library was saved
// with a pin on the wrong pad).
TEST_F(AttachWindow, TheNumberBoxAlwaysShowsTheBinding) {
  Start();
  Edit(Row(12, "ROW"));
  // Two sections of their own (no copies of one another), of three pins each: the table keeps
  // its rows from one to the other.
  P().Doc.current[0].pins.push_back(Pin("EN", 20));
  P().Doc.current[1].partName = "Part 2";
  P().Doc.current[1].pins = {Pin("A", 0), Pin("B", 10), Pin("C", 20)};
  Open([&] {
    auto* grid = C<QTableWidget>("StringGrid1");
    auto* number = C<QLineEdit>("Edit8");
    auto* parts = C<QComboBox>("ComboBox3");
    const auto clickRow = [&](int row) {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                        grid->visualItemRect(grid->item(row, 1)).center());
    };
    const auto type = [&](const char* text) {
      number->setFocus();
      number->selectAll();
      QTest::keyClicks(number, text);
    };
    // Chosen with the arrow keys, as from the keyboard.
    const auto choosePart = [&](int index) {
      parts->setFocus();
      QTest::keyClick(parts, index > parts->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_EQ(parts->currentIndex(), index);
    };
    const auto& links = form_->AttachWindow().Session().PinPadLinks;
    EXPECT_FALSE(number->isEnabled()) << "no pin chosen yet";
    choosePart(1);
    clickRow(3);  // pin C
    ASSERT_TRUE(number->isEnabled());
    type("10");
    EXPECT_EQ(grid->item(3, 1)->text(), "10");
    EXPECT_EQ(links, (std::vector<TPinPadLink>{{2, 10, 1}}));

    choosePart(0);
    EXPECT_EQ(number->text(), "");
    EXPECT_FALSE(number->isEnabled()) << "typing would bind nothing";
    choosePart(1);
    clickRow(3);
    EXPECT_EQ(number->text(), "10");
    type("11");
    EXPECT_EQ(number->text(), "11");
    EXPECT_EQ(grid->item(3, 1)->text(), "11");
    EXPECT_EQ(links, (std::vector<TPinPadLink>{{2, 11, 1}}));
    Click("TForm11", "Button1");
  });
  // The binding the box showed is the one saved.
  const fs::path file = folder_ / "Lib" / "bound.eli";
  saveNames_ = {file};
  Action("N_SaveAs")->trigger();
  common::TELibrary read;
  ASSERT_EQ(common::ReadComponentLibrary(read, file), common::LibraryRead::Ok);
  const common::TECont& c = read.components.at(0).at(1).pins.at(2);
  EXPECT_EQ(c.name, "C");
  EXPECT_EQ(c.number, "11");
  EXPECT_EQ(c.padIndex, 11);
}

// A pad number typed for a pin is what the saved file holds and what the windows show when
// opened again: a number no pad has is kept as typed, with no pad. The pin once kept its old
// number while OK took its pad away, so the file held "no pad" and both windows, opened again,
// showed the old pad bound by its name.
TEST_F(AttachWindow, APadNumberTypedIsWhatTheFileHolds) {
  Start();
  struct Case {
    const char* typed;
    const char* number;  // the pin's number in the file
    std::int32_t pad;    // its pad there
    const char* shown;   // the pad cell when the window opens again
  };
  const Case cases[] = {
      {"99999", "99999", -1, ""},
      {"3", "3", 3, "3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Edit(Row(3, "SOT-23"));
    P().Doc.current[0].pins[1] = Pin("OUT", 10);
    P().Doc.current[0].pins[1].number = "2";  // bound to pad 2 by its name at opening
    QTimer::singleShot(0, form_.get(), [&] {
      auto* grid = C<QTableWidget>("StringGrid1");
      ASSERT_EQ(grid->item(2, 1)->text(), "2");
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                        grid->visualItemRect(grid->item(2, 1)).center());
      auto* number = C<QLineEdit>("Edit8");
      number->setFocus();
      number->selectAll();
      QTest::keyClicks(number, c.typed);
      Click("TForm11", "Button1");
    });
    Action("N_ElToCom")->trigger();
    const fs::path file = folder_ / "Lib" / ("typed" + std::to_string(++n) + ".eli");
    saveNames_ = {file};
    Action("N_SaveAs")->trigger();
    common::TELibrary read;
    ASSERT_EQ(common::ReadComponentLibrary(read, file), common::LibraryRead::Ok);
    const common::TECont& pin = read.components.at(0).at(0).pins.at(1);
    EXPECT_EQ(pin.name, "OUT");
    EXPECT_EQ(pin.number, c.number);
    EXPECT_EQ(pin.padIndex, c.pad);
    Open([&] { EXPECT_EQ(C<QTableWidget>("StringGrid1")->item(2, 1)->text().toStdString(), c.shown); });
  }
}

// Enter in the pad-number box ends the typing of that number only: the number binds as typed,
// and the window stays up for the other pins.
TEST_F(AttachWindow, EnterInThePadNumberBoxLeavesTheWindowUp) {
  Start();
  Edit(Row(3, "SOT-23"));
  Open([&] {
    auto* grid = C<QTableWidget>("StringGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(2, 1)).center());
    auto* number = C<QLineEdit>("Edit8");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "3");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(number, key);
      EXPECT_TRUE(W()->isVisible()) << key;
    }
    EXPECT_EQ(grid->item(2, 1)->text().toStdString(), "3");
  });
}

// A matrix's counts typed key by key up to the most pads a pattern holds (181 x 181) are laid
// out; one row more is refused beside the counts, the window stays open and OK stores the last
// counts taken with their pads (the refused counts were stored beside the old pads, unsaid).
TEST_F(AttachWindow, MatrixCountsPastThePadLimitAreRefused) {
  Start();
  struct Case {
    const char* count1;
    const char* count2;
    std::int32_t stored2;
    int pads;
    const char* told;
  };
  const Case cases[] = {
      {"181", "181", 181, 181 * 181, ""},
      {"181", "182", 18, 181 * 18, "Некорректное значение"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.count1) + " x " + k.count2);
    TComRecord matrix = Row(3, "BGA");
    matrix.count2 = 3;
    matrix.flags = {true, true, true, true};
    common::RebuildParametricPads(matrix, common::PadRingLayers::Untouched);
    Edit(matrix);
    std::string told = "not shown";
    QTimer::singleShot(0, form_.get(), [&] {
      const std::pair<const char*, const char*> boxes[] = {{"Edit4", k.count1},
                                                           {"Edit5", k.count2}};
      for (const auto& [name, text] : boxes) {
        auto* box = C<QLineEdit>(name);
        box->selectAll();
        QTest::keyClicks(box, text);
      }
      auto* label = C<QLabel>("Label5");
      told = label != nullptr ? label->text().toStdString() : "no label";
      EXPECT_TRUE(W()->isVisible());
      Click("TForm11", "Button1");
    });
    Action("N_ElToCom")->trigger();
    EXPECT_EQ(told, k.told);
    const TComRecord& stored = P().Doc.current[0].pattern;
    EXPECT_EQ(stored.count1, 181);
    EXPECT_EQ(stored.count2, k.stored2);
    int live = 0;
    for (std::size_t i = 1; i + 1 < stored.pads.size(); ++i)
      live += common::IsLivePad(stored.pads, i) ? 1 : 0;
    EXPECT_EQ(live, k.pads);
  }
}

TEST_F(AttachWindow, TheLibraryListIsReadAtStartAndWrittenAtEveryClosing) {
  const fs::path listFile = folder_ / common::kSymbrantPatternLibList;
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Корпуса";
  lib.patterns = {Row(2, "SOT-23"), Row(8, "DIP-8")};
  lib.count = 2;
  const fs::path good = folder_ / "Lib" / "a.lib";
  common::WritePatternLibrary(lib, good);
  const fs::path gone = folder_ / "Lib" / "gone.lib";
  common::WritePatternLibList({gone.string(), good.string()}, listFile);

  Start();
  const fs::path added = folder_ / "Lib" / "added.lib";
  form_->AttachWindow().chooseLibrary = [&] { return added.string(); };
  Open([&] {
    QListWidget* libs = C<QListWidget>("ListBox1");
    ASSERT_EQ(libs->count(), 2);
    libs->setCurrentRow(0);
    emit libs->itemClicked(libs->item(0));
    libs->setCurrentRow(1);
    emit libs->itemClicked(libs->item(1));
    EXPECT_EQ(C<QLabel>("Label1")->text(), "Корпуса");
    QListWidget* patterns = C<QListWidget>("ListBox2");
    ASSERT_EQ(patterns->count(), 2);
    patterns->setCurrentRow(1);
    emit patterns->itemClicked(patterns->item(1));
    EXPECT_EQ(C<QLineEdit>("Edit1")->text(), "DIP-8");
    // "Корпус:" names the pattern chosen, which OK attaches, though the component had none.
    EXPECT_EQ(C<QLabel>("Label2")->text(), "DIP-8");
    Click("TForm11", "Button4");
    EXPECT_EQ(libs->count(), 3);
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{"Файл с этой библиотекой отсутствует!"});
  EXPECT_EQ(common::ReadPatternLibList(listFile),
            (std::vector<std::string>{gone.string(), good.string(), added.string()}));

  // A library whose path the list file cannot hold (a letter outside its code page) is refused
  // when it is added, naming it; the rest of the list is still written.
  const fs::path foreign = folder_ / "Lib" / "Müller" / "b.lib";
  form_->AttachWindow().chooseLibrary = [&] { return foreign.string(); };
  Open([&] {
    Click("TForm11", "Button4");
    EXPECT_EQ(C<QListWidget>("ListBox1")->count(), 3);
  });
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "Некорректный формат библиотеки!\n" + foreign.string());
  EXPECT_EQ(common::ReadPatternLibList(listFile),
            (std::vector<std::string>{gone.string(), good.string(), added.string()}));

  // A list file that cannot be written is reported at closing, and the window still closes.
  fs::remove(listFile);
  fs::create_directories(listFile);
  Open([&] { Click("TForm11", "Button5"); });
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[2].rfind("Не удалось сохранить файл: " + listFile.string(), 0), 0u);
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// A pattern's spacing typed in each unit lays its pads at that pitch (2.54 mm, 100 mil and 0.1 in
// are one pitch), a spacing past what a position can reach is refused beside the boxes and the
// pads stay at the last spacing taken, and OK stores that pattern, which the saved library holds.
TEST_F(AttachWindow, SpacingsInEveryUnitAndPastTheirReach) {
  Start();
  struct Case {
    const char* unitItem;
    const char* spacing;
    double pitch;  // internal units
    const char* told;
  };
  const Case cases[] = {
      {"NM_mm", "2.54", 7.62, ""},
      {"NM_mil", "100", 7.62, ""},
      {"NM_inch", "0.1", 7.62, ""},
      {"NM_mm", "1.5", 4.5, ""},
      // Taken key by key: 999 mm is the last spacing a position reaches, and stays.
      {"NM_mm", "99999", 999 * 3.0, "Некорректное значение"},
      {"NM_inch", "-0.2", -15.24, ""},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.unitItem) + " " + k.spacing);
    Action(k.unitItem)->trigger();
    Edit(PadRow(4, "ROW"));
    std::string told = "not shown";
    QTimer::singleShot(0, form_.get(), [&] {
      auto* box = C<QLineEdit>("Edit6");
      EXPECT_TRUE(box->isEnabled());
      box->selectAll();
      QTest::keyClicks(box, k.spacing);
      told = C<QLabel>("Label5")->text().toStdString();
      Click("TForm11", "Button1");
    });
    Action("N_ElToCom")->trigger();
    EXPECT_EQ(told, k.told);
    const TComRecord& p = P().Doc.current[0].pattern;
    ASSERT_EQ(p.pads.size(), 6u);
    // Pad 1 to pad 4: three pitches.
    const double span = 3 * k.pitch;
    EXPECT_NEAR(std::fabs(p.pads[4].x - p.pads[1].x) + std::fabs(p.pads[4].y - p.pads[1].y),
                std::fabs(span), 1e-9);

    const fs::path file = folder_ / "Lib" / ("pitch" + std::to_string(++n) + ".eli");
    saveNames_ = {file};
    asked_.clear();
    Action("N_SaveAs")->trigger();
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    const std::vector<common::TContact> pads = p.pads;
    P().Doc.saved = true;
    openName_ = file;
    Action("N_Open")->trigger();
    const TComRecord& back = P().Doc.library.components.at(0).at(0).pattern;
    ASSERT_EQ(back.pads.size(), pads.size());
    for (std::size_t i = 1; i + 1 < pads.size(); ++i) {
      EXPECT_NEAR(back.pads[i].x, pads[i].x, 1e-3);
      EXPECT_NEAR(back.pads[i].y, pads[i].y, 1e-3);
    }
  }
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// A count or spacing the window cannot take is said beside the boxes, as a count the pad
// generator cannot lay out is: a count past the up-down's 1000, a spacing that is no number. The
// pattern stays as the last values taken laid it out, and a value taken again clears
// the word. Both were once refused without a word, the box showing what the pattern was not.
TEST_F(AttachWindow, ValuesTheBoxesCannotTakeAreSaidBesideThem) {
  Start();
  Edit(PadRow(4, "ROW"));
  struct Step {
    const char* box;
    const char* text;
    const char* told;
    std::size_t pads;  // live pads after the step
  };
  const Step steps[] = {
      {"Edit4", "1001", "Некорректное значение", 100},  // "100" was the last taken
      {"Edit4", "8", "", 8},
      {"Edit6", "1-", "Некорректное значение", 8},  // "1-" passes the key filter
      {"Edit6", "2", "", 8},
  };
  std::vector<std::string> told;
  std::vector<std::size_t> pads;
  QTimer::singleShot(0, form_.get(), [&] {
    for (const Step& k : steps) {
      auto* box = C<QLineEdit>(k.box);
      box->selectAll();
      QTest::keyClicks(box, k.text);
      told.push_back(C<QLabel>("Label5")->text().toStdString());
      pads.push_back(form_->AttachWindow().Session().workingPattern.pads.size() - 2);
    }
    Click("TForm11", "Button2");
  });
  Action("N_ElToCom")->trigger();
  ASSERT_EQ(told.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::string(steps[i].box) + " " + steps[i].text);
    EXPECT_EQ(told[i], steps[i].told);
    EXPECT_EQ(pads[i], steps[i].pads);
  }
  EXPECT_TRUE(asked_.empty()) << Texts().front();
}

}  // namespace
}  // namespace symbols::testing
