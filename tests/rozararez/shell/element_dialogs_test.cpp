// The component menu's binding and properties windows, offscreen, opened through their menu
// items and driven as a user drives them.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "tests/rozararez/shell/started_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "rozararez/editor/pattern_binding.h"
#include "rozararez/model/elements.h"
#include "rozararez/shell/element_dialogs.h"
#include "rozararez/shell/main_window.h"
#include "tests/rozararez/editor/pad_row.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_fit.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

const auto* const kElementDialogsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using fixtures::PadRow;

class ComponentDialogs : public test::StartedProgram {
 protected:
  ComponentDialogs() {
    std::setlocale(LC_NUMERIC, "C");
    form_->show();
    QCoreApplication::processEvents();
  }

  Schematic& M() { return program_->Document.Model; }
  // A section with two pins numbered 1 and 2, on the undo ring as an opened file is.
  int Element(const char* label) {
    const int e = fixtures::AddElement(
        M(), 0, 0, {fixtures::PinSpec(0, 0, 0, 10, "1"), fixtures::PinSpec(0, 10, 0, 10, "2")},
        label);
    M().SchElements[e].type = "K155";
    for (TECont& p : M().SchElements[e].pins) p.padIndex = -1;
    M().SchElements[e].pins[0].name = "A";
    M().SchElements[e].pins[1].name = "B";
    PushDocumentUndo(program_->Document, *form_);
    return e;
  }
  // The menu item triggered on the element; `steps` runs inside the modal window, which is
  // cancelled afterwards when the steps left it open.
  void Run(const char* item, int element, const std::function<void(QDialog*)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, form_.get(), [&] {
      auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      ran = true;
      steps(w);
      if (w->isVisible()) w->reject();
    });
    form_->Editor().State().PopupElement = element;
    form_->MenuItem(item)->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(form_->Editor().State().PopupElement, -1);
  }
  // A pattern library file of `patterns` below the program's Lib folder, listed in the binding
  // window's list file.
  fs::path ListedPatternLibrary(const char* name, std::vector<common::TComRecord> patterns) {
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.count = static_cast<std::int32_t>(patterns.size());
    lib.patterns = std::move(patterns);
    const fs::path file = folder_.Path() / "Lib" / name;
    fs::create_directories(file.parent_path());
    common::WritePatternLibrary(lib, file);
    std::vector<std::string> listed = common::ReadPatternLibList(PatternLibListFile(program_->Document));
    listed.push_back(file.string());
    common::WritePatternLibList(listed, PatternLibListFile(program_->Document));
    return file;
  }
  template <class T>
  static T* C(QDialog* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void ClickItem(QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  }
};

// A pattern library list that cannot be read (cut short, or not a list) is not written over by
// the binding window's OK when the list was not touched there.
TEST_F(ComponentDialogs, AnUnreadableLibraryListIsNotWrittenOverByOk) {
  const fs::path file = PatternLibListFile(program_->Document);
  const int e = Element("U1");
  for (bool truncated : {true, false}) {
    fs::create_directories(file.parent_path());
    common::WritePatternLibList({(folder_.Path() / "Lib" / "a.lib").string(),
                                 (folder_.Path() / "Lib" / "b.lib").string()},
                                file);
    if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
    else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
    const std::vector<char> before = vqtest::ReadBytes(file);
    Run("NE_Pattern", e, [&](QDialog* w) {
      QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    EXPECT_EQ(vqtest::ReadBytes(file), before) << truncated;
  }
}

TEST_F(ComponentDialogs, AClickOnAPadBindsTheSelectedPin) {
  const fs::path file = ListedPatternLibrary("a.lib", {PadRow(3, "SOT-23")});
  const int e = Element("U1");
  const int before = program_->Document.UndoBuffer.current;

  Run("NE_Pattern", e, [&](QDialog* w) {
    EXPECT_EQ(w->objectName(), "TForm18");
    EXPECT_EQ(C<QComboBox>(w, "ComboBox1")->currentText(), "U1");
    EXPECT_EQ(C<QComboBox>(w, "ComboBox2")->currentText(), "200%");
    ClickItem(C<QListWidget>(w, "ListBox1"), 0);
    ClickItem(C<QListWidget>(w, "ListBox2"), 0);
    EXPECT_EQ(C<QLabel>(w, "Label1")->text(), "SOT-23");
    auto* grid = C<QTableWidget>(w, "StringGrid1");
    EXPECT_EQ(grid->item(0, 1)->text(), "Номер");
    grid->setCurrentCell(2, 1);  // pin B, numbered 2
    EXPECT_EQ(C<QLineEdit>(w, "Edit1")->text(), "2");
    auto* image = C<platform::DrawingArea>(w, "Image1");
    // Pad 3 at x = 10, twice as many pixels right of the image's centre.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(image->width() / 2 + 20, image->height() / 2));
    EXPECT_EQ(C<QLineEdit>(w, "Edit3")->text(), "3");
    EXPECT_EQ(grid->item(2, 1)->text(), "3");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  const TElement& el = M().SchElements[e];
  EXPECT_EQ(el.pattern.name, "SOT-23");
  EXPECT_EQ(el.pins[1].number, "3");
  EXPECT_EQ(el.pins[1].padIndex, 3);
  EXPECT_EQ(el.pins[0].padIndex, 1);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(program_->Document.UndoBuffer.current, (before + 1) % kUndoCapacity);
  EXPECT_EQ(common::ReadPatternLibList(PatternLibListFile(program_->Document)),
            std::vector<std::string>{file.string()});
}

// Enter in the pin-number box ends the typing of that number only: the number is bound as it is
// typed, and the window stays up for the other pins (its OK is pressed by the user, not by Enter).
TEST_F(ComponentDialogs, EnterInThePinNumberBoxLeavesTheBindingWindowUp) {
  ListedPatternLibrary("a.lib", {PadRow(3, "SOT-23")});
  const int e = Element("U1");
  Run("NE_Pattern", e, [&](QDialog* w) {
    ClickItem(C<QListWidget>(w, "ListBox1"), 0);
    ClickItem(C<QListWidget>(w, "ListBox2"), 0);
    C<QTableWidget>(w, "StringGrid1")->setCurrentCell(1, 1);
    auto* number = C<QLineEdit>(w, "Edit1");
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "3");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(number, key);
      EXPECT_TRUE(w->isVisible()) << key;
    }
    EXPECT_EQ(M().SchElements[e].pins[0].number, "3");
    EXPECT_EQ(M().SchElements[e].pins[0].padIndex, 3);
    if (w->isVisible()) QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(M().SchElements[e].pins[0].number, "3");
}

// "Компоненты такого типа" gives the pattern to a part of that type whose pins differ in count:
// it keeps its pin numbers, and each pin is bound to the pad its number names in the new
// pattern, not to the pad that stood at that place in the old one.
TEST_F(ComponentDialogs, APartOfTheSameTypeTakesThePadsItsPinNumbersName) {
  common::TComRecord reversed = PadRow(3, "SOT-23R");
  for (int k = 1; k <= 3; ++k) reversed.pads[static_cast<std::size_t>(k)].numberText = std::to_string(4 - k);
  ListedPatternLibrary("a.lib", {reversed});
  const int e = Element("U1");
  const int other = fixtures::AddElement(
      M(), 100, 0,
      {fixtures::PinSpec(0, 0, 0, 10, "1"), fixtures::PinSpec(0, 10, 0, 10, "2"),
       fixtures::PinSpec(0, 20, 0, 10, "3")},
      "U2");
  TElement& u2 = M().SchElements[other];
  u2.type = "K155";
  u2.pattern = PadRow(3, "SOT-23");
  for (int k = 0; k < 3; ++k) u2.pins[static_cast<std::size_t>(k)].padIndex = k + 1;
  ASSERT_TRUE(CheckPinPadMap(u2));
  PushDocumentUndo(program_->Document, *form_);

  Run("NE_Pattern", e, [&](QDialog* w) {
    ClickItem(C<QListWidget>(w, "ListBox1"), 0);
    ClickItem(C<QListWidget>(w, "ListBox2"), 0);
    C<QComboBox>(w, "ComboBox3")->setCurrentIndex(1);
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  const TElement& bound = M().SchElements[other];
  EXPECT_EQ(bound.pattern.name, "SOT-23R");
  for (int k = 0; k < 3; ++k) {
    const TECont& pin = bound.pins[static_cast<std::size_t>(k)];
    EXPECT_EQ(pin.number, std::to_string(k + 1));
    EXPECT_EQ(pin.padIndex, 3 - k) << "pin " << pin.number;
  }
  EXPECT_TRUE(CheckPinPadMap(bound));
}

// A part bound to one pattern and bound again to a pattern whose pads carry other names: no pin
// stays on the pad that stood at its old pad's place (the board would put its net there), and
// the warning names the unbound pins, for the sections chosen and for every part of the type
// that takes the pattern with them.
TEST_F(ComponentDialogs, APatternWithOtherPadNamesLeavesNoPinOnItsOldPadsPlace) {
  common::TComRecord lettered = PadRow(3, "SOT-23BCE");
  const char* names[] = {"B", "C", "E"};
  for (int k = 1; k <= 3; ++k) lettered.pads[static_cast<std::size_t>(k)].numberText = names[k - 1];
  ListedPatternLibrary("a.lib", {lettered});
  const auto boundPart = [&](const char* label, double x, int pins) {
    std::vector<fixtures::PinSpec> specs;
    for (int k = 1; k <= pins; ++k) specs.push_back(fixtures::PinSpec(0, 10 * k, 0, 10, std::to_string(k)));
    const int e = fixtures::AddElement(M(), x, 0, specs, label);
    TElement& el = M().SchElements[e];
    el.type = "KT315";
    el.pattern = PadRow(3, "SOT-23");
    for (int k = 0; k < pins; ++k) el.pins[static_cast<std::size_t>(k)].padIndex = k + 1;
    EXPECT_TRUE(CheckPinPadMap(el));
    return e;
  };
  const int u1 = boundPart("VT1", 0, 3);
  const int u2 = boundPart("VT2", 100, 2);  // another pin count: keeps its own numbers
  PushDocumentUndo(program_->Document, *form_);

  for (const bool sameType : {false, true}) {
    SCOPED_TRACE(sameType ? "components of this type" : "this component");
    asked_.clear();
    Run("NE_Pattern", u1, [&](QDialog* w) {
      ClickItem(C<QListWidget>(w, "ListBox1"), 0);
      ClickItem(C<QListWidget>(w, "ListBox2"), 0);
      C<QComboBox>(w, "ComboBox3")->setCurrentIndex(sameType ? 1 : 0);
      QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    for (const int e : sameType ? std::vector<int>{u1, u2} : std::vector<int>{u1}) {
      const TElement& el = M().SchElements[e];
      EXPECT_EQ(el.pattern.name, "SOT-23BCE") << el.label;
      for (const TECont& pin : el.pins)
        if (pin.used) EXPECT_LT(pin.padIndex, 1) << el.label << " pin " << pin.number;
      EXPECT_FALSE(CheckPinPadMap(el)) << el.label;
    }
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].rfind("Внимание! Не всем выводам компонента", 0), 0u);
  }
}

// A pattern library cut short on the list: clicking it, and searching over it, both say which
// file failed, and neither takes the working pattern or the pins the user had.
TEST_F(ComponentDialogs, ACutShortPatternLibraryIsToldAndTheBindingStays) {
  ListedPatternLibrary("a.lib", {PadRow(3, "SOT-23"), PadRow(8, "DIP-8")});
  const fs::path cut = ListedPatternLibrary("cut.lib", {PadRow(3, "SOT-23"), PadRow(8, "DIP-8")});
  fs::resize_file(cut, fs::file_size(cut) / 2);
  const int e = Element("U1");
  M().SchElements[e].pattern = PadRow(3, "SOT-23");
  PushDocumentUndo(program_->Document, *form_);

  Run("NE_Pattern", e, [&](QDialog* w) {
    ClickItem(C<QListWidget>(w, "ListBox1"), 1);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "Некорректный формат библиотеки!\n" + cut.string());
    EXPECT_EQ(C<QListWidget>(w, "ListBox2")->count(), 0);
    EXPECT_EQ(C<QLabel>(w, "Label1")->text(), "SOT-23");

    C<QLineEdit>(w, "Edit2")->setText("dip");
    QTest::mouseClick(C<QPushButton>(w, "Button3"), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1].rfind("Некорректный формат библиотеки", 0), 0u) << asked_[1];
    EXPECT_NE(asked_[1].find(cut.string()), std::string::npos) << asked_[1];
    auto* found = C<QListWidget>(w, "ListBox2");
    ASSERT_EQ(found->count(), 1);
    EXPECT_EQ(found->item(0)->text(), "DIP-8");
    EXPECT_EQ(C<QLabel>(w, "Label1")->text(), "SOT-23");
  });
  EXPECT_EQ(M().SchElements[e].pattern.name, "SOT-23");
}

// A pin chosen in the grid stays chosen when a pattern is chosen: its number, typed then, binds
// it to the new pattern's pad.
TEST_F(ComponentDialogs, ThePinChosenBeforeThePatternStaysChosen) {
  ListedPatternLibrary("a.lib", {PadRow(3, "SOT-23")});
  const int e = Element("U1");
  Run("NE_Pattern", e, [&](QDialog* w) {
    auto* grid = C<QTableWidget>(w, "StringGrid1");
    grid->setCurrentCell(2, 1);  // pin B
    ClickItem(C<QListWidget>(w, "ListBox1"), 0);
    ClickItem(C<QListWidget>(w, "ListBox2"), 0);
    EXPECT_EQ(grid->currentRow(), 2);
    auto* number = C<QLineEdit>(w, "Edit1");
    EXPECT_EQ(number->text(), "2");
    number->setText("3");
    EXPECT_EQ(grid->item(2, 1)->text(), "3");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(M().SchElements[e].pins[1].number, "3");
  EXPECT_EQ(M().SchElements[e].pins[1].padIndex, 3);
}

// A library whose path the list file cannot hold (a letter outside its code page) is refused
// when it is added, as the insert window refuses it: the rest of the list is still written.
TEST_F(ComponentDialogs, ALibraryPathTheListCannotHoldIsRefusedWhenAdded) {
  const fs::path listed = ListedPatternLibrary("a.lib", {PadRow(3, "SOT-23")});
  const fs::path foreign = folder_.Path() / "Lib" / "Müller" / "b.lib";
  ChoosePatternLibraryFile = [&](const fs::path&, const std::string&) {
    return std::optional<fs::path>(foreign);
  };
  const int e = Element("U1");
  Run("NE_Pattern", e, [&](QDialog* w) {
    QTest::mouseClick(C<QPushButton>(w, "Button4"), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(foreign.string()), std::string::npos) << asked_[0];
    EXPECT_EQ(C<QListWidget>(w, "ListBox1")->count(), 1);
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  ChoosePatternLibraryFile = nullptr;
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(common::ReadPatternLibList(PatternLibListFile(program_->Document)),
            std::vector<std::string>{listed.string()});
}

TEST_F(ComponentDialogs, AListFileThatCannotBeWrittenIsReportedAndTheBindingStays) {
  const int e = Element("U1");
  fs::create_directories(PatternLibListFile(program_->Document));  // a folder in its place
  Run("NE_Pattern", e, [&](QDialog* w) {
    QTest::mouseClick(C<QPushButton>(w, "Button2"), Qt::LeftButton);
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].rfind("Не удалось сохранить файл", 0), 0u) << asked_[0];
  EXPECT_TRUE(CanUndo(program_->Document.UndoBuffer));
  EXPECT_FALSE(program_->Document.DocumentSaved);
  EXPECT_EQ(M().SchElements[e].pins[0].number, "1");
}

TEST_F(ComponentDialogs, CancelledBindingLeavesTheSchematicAndItsSavedFlag) {
  const int e = Element("U1");
  program_->Document.DocumentSaved = true;
  const std::vector<TElement> before = M().SchElements;
  Run("NE_Pattern", e, [&](QDialog* w) {
    C<QTableWidget>(w, "StringGrid1")->setCurrentCell(1, 1);
    C<QLineEdit>(w, "Edit1")->setText("7");
    EXPECT_EQ(M().SchElements[e].pins[0].number, "7");
    QTest::mouseClick(C<QPushButton>(w, "Button6"), Qt::LeftButton);
  });
  EXPECT_EQ(M().SchElements, before);
  EXPECT_TRUE(program_->Document.DocumentSaved);
  EXPECT_FALSE(CanRedo(program_->Document.UndoBuffer));
}

TEST_F(ComponentDialogs, PropertiesRelabelAndRefuseABadLength) {
  const int e = Element("R3");
  M().SchElements[e].selected = true;
  Run("NE_Properties", e, [&](QDialog* w) {
    EXPECT_EQ(w->objectName(), "TForm8");
    EXPECT_EQ(C<QLineEdit>(w, "Edit2")->text(), "R3");
    C<QLineEdit>(w, "Edit2")->setText("R 5");
    C<QLineEdit>(w, "Edit6")->setText("1..");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(M().SchElements[e].label, "R3");
    ASSERT_EQ(asked_.size(), 1u);
    C<QLineEdit>(w, "Edit6")->setText("1");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(M().SchElements[e].label, "R5");
  EXPECT_DOUBLE_EQ(M().SchElements[e].mainLabelDy, program_->Settings.UnitFactor);

  // The Edit menu opens the same window on the selected component.
  Run("N_Properties", -1, [&](QDialog* w) {
    EXPECT_EQ(C<QLineEdit>(w, "Edit2")->text(), "R5");
  });
}

// A label box emptied (or left with blanks only) leaves the component its label, as renaming
// with an empty answer does: a component without a label has no name on the sheet, in the parts
// list or on the board it is converted to. The window's other boxes still apply.
TEST_F(ComponentDialogs, PropertiesKeepTheLabelWhenTheBoxIsEmptied) {
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    const int e = Element("R3");
    M().SchElements[e].selected = true;
    Run("NE_Properties", e, [&](QDialog* w) {
      C<QLineEdit>(w, "Edit2")->setText(typed);
      C<QLineEdit>(w, "Edit3")->setText("10k");
      QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
      EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(M().SchElements[e].label, "R3");
    EXPECT_EQ(M().SchElements[e].value, "10k");
    M().SchElements[e].used = false;
  }
}

// A label offset beyond the sheet's reach is refused like a bad number: taken, no save and no
// recovery file could hold the schematic any more.
TEST_F(ComponentDialogs, PropertiesRefuseALabelOffsetNoFileCanHold) {
  const int e = Element("R3");
  M().SchElements[e].selected = true;
  const fs::path file = folder_.Path() / "offsets.sxq";
  Run("NE_Properties", e, [&](QDialog* w) {
    C<QLineEdit>(w, "Edit9")->setText("99999");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(SaveDocument(program_->Document, file, *form_));
    C<QLineEdit>(w, "Edit9")->setText("2");
    QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_DOUBLE_EQ(M().SchElements[e].extraLabelDx, 2 * program_->Settings.UnitFactor);
  EXPECT_TRUE(SaveDocument(program_->Document, file, *form_));
}

// The pin grid shows both its columns whole, the pins' names and numbers readable without
// scrolling, and the preview's frame holds the picture with its one-pixel margin.
TEST_F(ComponentDialogs, BindingWindowShowsThePinGridAndThePreviewWhole) {
  const int e = Element("U1");
  M().SchElements[e].pins[0].name = "RESET";
  PushDocumentUndo(program_->Document, *form_);
  Run("NE_Pattern", e, [&](QDialog* w) {
    QCoreApplication::processEvents();
    auto* grid = C<QTableWidget>(w, "StringGrid1");
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
    EXPECT_LE(columns, grid->viewport()->width());
    EXPECT_THAT(vqtest::ClippedCells(grid), ::testing::IsEmpty());
    auto* image = C<platform::DrawingArea>(w, "Image1");
    EXPECT_EQ(C<QFrame>(w, "Bevel2")->size(), image->size() + QSize(2, 2));
    EXPECT_EQ(image->pos(), QPoint(1, 1));
  });
}

// Every text box of the two windows that ends in the file takes no more than a file's string
// holds: a long type, label, value, section name or suffix, or pin number, typed and applied,
// leaves a schematic that still saves.
TEST_F(ComponentDialogs, TextsTooLongForTheFileAreNotTaken) {
  const QString tooLong(300, QChar('7'));
  const fs::path file = folder_.Path() / "long.sxq";
  struct Box {
    const char* item;
    const char* box;
  };
  for (const Box& b : {Box{"NE_Properties", "Edit1"}, Box{"NE_Properties", "Edit2"},
                       Box{"NE_Properties", "Edit3"}, Box{"NE_Properties", "Edit4"},
                       Box{"NE_Properties", "Edit10"}, Box{"NE_Pattern", "Edit1"}}) {
    SCOPED_TRACE(std::string(b.item) + " " + b.box);
    const int e = Element("R3");
    M().SchElements[e].selected = true;
    Run(b.item, e, [&](QDialog* w) {
      if (std::string(b.item) == "NE_Pattern")
        C<QTableWidget>(w, "StringGrid1")->setCurrentCell(1, 1);
      auto* box = C<QLineEdit>(w, b.box);
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, tooLong);
      EXPECT_LE(box->text().size(), 255);
      QTest::mouseClick(C<QPushButton>(w, "Button1"), Qt::LeftButton);
    });
    EXPECT_TRUE(SaveDocument(program_->Document, file, *form_));
    EXPECT_TRUE(asked_.empty()) << asked_.front();
    asked_.clear();
    M().SchElements.clear();
  }
}

}  // namespace
}  // namespace rozararez
