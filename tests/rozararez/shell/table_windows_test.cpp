// The table windows in the schematic: the table tool's press creates a table through
// "Создание таблицы", a press on a cell and the table menu edit it through "Свойства ячейки" and
// "Свойства таблицы"; every OK that changes the schematic is one undo step, Cancel none.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "rozararez/files/document.h"
#include "rozararez/model/tables.h"
#include "platform/dialogs.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/table_windows.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/typed_keys.h"

namespace rozararez {
namespace {

const auto* const kTableWindowsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class TableWindows : public PointerWindow {
 protected:
  TableWindows() {
    program_->Settings.UnitFactor = 3.0;
    program_->Settings.UnitLabel = "mm";
  }
  // A 2 x 2 table of 20 x 5 units at the origin, as a file would bring it.
  void AddTable() {
    TPTable t;
    CreateTable(t, 0, "Т1", platform::Font{}, 0, 0, 2, 2, 20.0, 5.0, 0.0, 0.0);
    M().SchTables.push_back(t);
    Settle();
  }
  // `answer` runs once a modal window is shown (the pointer's moves run events before the press
  // opens it).
  static void WhenShown(std::function<void()> answer) {
    auto* t = new QTimer;
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, [t, answer] {
      if (QApplication::activeModalWidget() == nullptr) return;
      t->stop();
      t->deleteLater();
      answer();
    });
    t->start();
  }
  QString Label(QDialog& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  int Live() {
    int n = 0;
    for (const TPTable& t : M().SchTables) n += t.used ? 1 : 0;
    return n;
  }
};

// The table's name and a cell's text given a character no schematic file holds ("中"), typed or
// pasted: the box does not take it and says which, in the program's words for a value the file
// cannot hold. Taken, every later save of the schematic would fail.
TEST_F(TableWindows, TheTableBoxesRefuseACharacterNoSchematicFileHolds) {
  std::vector<std::string> told;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  const std::string refused =
      program_->Message(kSaveFailureMessages.badValue) + ": \"" + std::string("中") + "\"";
  AddTable();
  struct Typed {
    QString name, cell;
  } typed;
  bool pasted = false;
  WhenShown([&] {
    sheetsui::TForm36& w = form_->Form36();
    w.Edit1->setFocus();
    w.Edit1->selectAll();
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    vqtest::TypeKeys(w.Edit1, QString::fromUtf8("Т中1"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("中"));
    QTest::keyClick(w.Edit1, Qt::Key_V, Qt::ControlModifier);
    pasted = vqtest::PasteFromContextMenu(w.Edit1);
    typed.name = w.Edit1->text();
    w.Button2->click();
  });
  Button("SBTable");
  Click(60, 30);
  EXPECT_TRUE(pasted);
  EXPECT_EQ(typed.name, QString::fromUtf8("Т1"));
  EXPECT_EQ(told, (std::vector<std::string>{refused, refused, refused}));
  // A cell's lines take no such character either.
  told.clear();
  sheetsui::TForm37& cell = form_->Form37();
  cell.show();
  cell.Memo1->setFocus();
  vqtest::TypeKeys(cell.Memo1, QString::fromUtf8("a中b"));
  EXPECT_EQ(cell.Memo1->toPlainText(), QStringLiteral("ab"));
  EXPECT_EQ(told, std::vector<std::string>{refused});
  told.clear();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("中"));
  EXPECT_TRUE(vqtest::PasteFromContextMenu(cell.Memo1));
  EXPECT_EQ(cell.Memo1->toPlainText(), QStringLiteral("ab"));
  EXPECT_EQ(told, std::vector<std::string>{refused});
  cell.hide();
}

TEST_F(TableWindows, TheTableToolCreatesATableAtThePressAsOneUndoStep) {
  Settle();
  Button("SBTable");
  // A box that is not a length refuses "Создать"; Cancel then leaves nothing behind.
  QString refused;
  WhenShown([&] {
    sheetsui::TForm36& w = form_->Form36();
    w.Edit4->setText("abc");
    w.Button1->click();
    refused = w.LastError;
    w.Button2->click();
  });
  Click(60, 30);
  EXPECT_EQ(refused, QString::fromUtf8("Некорректное значение: \"Ширина столбца\""));
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(NewUndoSteps(), 0);

  QString caption, columns, alignment, unit;
  bool layerShown = true;
  WhenShown([&] {
    sheetsui::TForm36& w = form_->Form36();
    caption = w.windowTitle();
    columns = Label(w, "StaticText2");
    alignment = Label(w, "StaticText8");
    unit = Label(w, "Label1");
    layerShown = w.ComboBox2->isVisibleTo(&w);
    w.Edit1->setText(QString::fromUtf8("Спецификация"));
    w.Edit2->setText("3");
    w.Edit4->setText("");  // the default width, 60 units
    w.Edit5->setText("5");
    w.Button1->click();
  });
  Click(60, 30);
  EXPECT_EQ(caption, QString::fromUtf8("Создание таблицы"));
  EXPECT_EQ(columns, QString::fromUtf8("Количество столбцов:"));
  EXPECT_EQ(alignment, QString::fromUtf8("По умолчанию:"));
  EXPECT_EQ(unit, "mm");
  EXPECT_FALSE(layerShown);
  ASSERT_EQ(Live(), 1);
  const TPTable& t = M().SchTables[0];
  EXPECT_EQ(t.name, "Спецификация");
  EXPECT_EQ(t.sheet, M().CurSheet);
  EXPECT_EQ(t.columnWidths, (std::vector<double>{60.0, 60.0, 60.0}));
  EXPECT_EQ(t.rowHeights, (std::vector<double>{15.0, 15.0}));
  EXPECT_NEAR(t.x1, 60.0, 1e-9);
  EXPECT_NEAR(t.y1, 30.0, 1e-9);
  EXPECT_EQ(t.fontName, "Arial");
  EXPECT_EQ(t.fontSize, 9);
  EXPECT_EQ(NewUndoSteps(), 1);
  form_->N_UndoClick();
  EXPECT_EQ(Live(), 0);
}

TEST_F(TableWindows, APressOnACellEditsItsTextAsOneUndoStepAndCancelChangesNothing) {
  AddTable();
  const Schematic kept = M();
  WhenShown([&] {
    sheetsui::TForm37& w = form_->Form37();
    w.Memo1->setPlainText("x");
    w.Button3->click();
  });
  Click(30, 2.5);
  EXPECT_EQ(M().SchTables[0].cells, kept.SchTables[0].cells);
  EXPECT_EQ(NewUndoSteps(), 0);

  QString caption, text, height;
  WhenShown([&] {
    sheetsui::TForm37& w = form_->Form37();
    caption = w.windowTitle();
    text = Label(w, "StaticText2");
    height = w.Edit2->text();
    w.Memo1->setPlainText(QString::fromUtf8("Строка 1\nСтрока 2"));
    w.Button2->click();
  });
  Click(30, 2.5);
  EXPECT_EQ(caption, QString::fromUtf8("Свойства ячейки"));
  EXPECT_EQ(text, QString::fromUtf8("Текст:"));
  EXPECT_EQ(height, "1.667");
  EXPECT_EQ(M().SchTables[0].cells[1][0].text, "Строка 1\nСтрока 2\n");
  EXPECT_EQ(M().SchTables[0].cells[0][0].text, "");
  EXPECT_EQ(E().State().PopupTable, -1);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// What the schematic file cannot hold is refused by the table windows' OK, naming the box, and
// the table stays as it was: a cell's text longer than a file's string, a column width or a new
// table's width that puts the table beyond the sheet's reach.
TEST_F(TableWindows, WhatTheFileCannotHoldIsRefusedNamingTheBox) {
  AddTable();
  const Schematic kept = M();
  const QString tooLong(300, QChar('7'));
  const auto cell = [&](const std::function<void(sheetsui::TForm37&)>& fill) {
    return [&, fill] {
      sheetsui::TForm37& w = form_->Form37();
      fill(w);
      w.Button2->click();
      const QString error = w.LastError;
      w.Button3->click();
      return error;
    };
  };
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<QString()> answer;  // fills the window, presses OK, reads its refusal, cancels
    const char* refusal;
  };
  const Case cases[] = {
      // Points no other test of the suite leaves the pointer at: a move to the same point brings
      // no hover.
      {"a cell's text", [&] { Click(33, 2); },
       cell([&](sheetsui::TForm37& w) { w.Memo1->setPlainText(tooLong); }),
       "Некорректное значение: \"Текст\""},
      {"a cell's column width", [&] { Click(34, 3.5); },
       cell([&](sheetsui::TForm37& w) { w.Edit1->setText("4000"); }),  // 12000 units
       "Некорректное значение: \"Ширина столбца\""},
      {"a new table's column width",
       [&] {
         Button("SBTable");
         Click(70, 40);
       },
       [&] {
         sheetsui::TForm36& w = form_->Form36();
         w.Edit4->setText("4000");
         w.Button1->click();
         const QString error = w.LastError;
         w.Button2->click();
         return error;
       },
       "Некорректное значение: \"Ширина столбца\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString refusal;
    bool answered = false;
    WhenShown([&] {
      refusal = c.answer();
      answered = true;
    });
    c.open();
    ASSERT_TRUE(answered);
    EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(M().SchTables[0].cells, kept.SchTables[0].cells);
    EXPECT_EQ(M().SchTables[0].columnWidths, kept.SchTables[0].columnWidths);
    EXPECT_EQ(NewUndoSteps(), 0);
  }
}

// The table menu's sizes and its added columns and rows never take the table beyond what the
// schematic file holds: the length window refuses the size with its range message and stays open,
// an added column or row is refused with the file's message, and the schematic still saves.
TEST_F(TableWindows, TheTableMenuKeepsTheTableWithinWhatTheFileHolds) {
  // Three columns and rows of 20 x 5 at the origin, the last ones 5000 long, and new ones of
  // 11000: sizes a file holds each, as a file may bring them.
  TPTable t;
  CreateTable(t, 0, "Т1", platform::Font{}, 0, 0, 3, 3, 20.0, 5.0, 0.0, 0.0);
  t.columnWidths[2] = t.rowHeights[2] = 5000.0;
  t.defaultColumnWidth = t.defaultRowHeight = 11000.0;
  UpdateTableFrame(t);
  M().SchTables.push_back(t);
  Settle();
  const Schematic kept = M();
  const std::filesystem::path file = folder_.Path() / "tables.sxq";
  std::vector<std::string> said;
  platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    said.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
  const auto menuAt = [this](double x, double y) {
    menus_.clear();
    Click(x, y, Qt::RightButton);
    return menus_.empty() ? nullptr : form_->PopupMenu(menus_.back());
  };
  struct Case {
    const char* item;
    double x, y;        // where the menu is opened: in a cell, or on the frame
    const char* typed;  // into the length window, mm; nullptr: the item opens none
  };
  const Case cases[] = {
      // Each at a point of its own: a move to the same point brings no hover.
      // 4998 units: a length a file holds, a frame reaching past 10000 it does not.
      {"PTColumn", 11, 2.5, "1666"},
      {"PTRow", 31, 7.5, "1666"},
      {"PTAddColumn", 12, 0.1, nullptr},  // 11000 more
      {"PTAddRow", 13, 0.1, nullptr},
      {"PTInsertColumn", 32, 2.5, nullptr},
      {"PTInsertRow", 33, 7.5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    M() = kept;
    Settle();
    said.clear();
    QMenu* m = menuAt(c.x, c.y);
    ASSERT_NE(m, nullptr);
    QAction* item = m->findChild<QAction*>(c.item);
    ASSERT_TRUE(item != nullptr && item->isVisible());
    bool stayedOpen = false;
    if (c.typed != nullptr)
      WhenShown([&] {
        QWidget* w = QApplication::activeModalWidget();
        w->findChild<QLineEdit*>("Edit1")->setText(c.typed);
        w->findChild<QPushButton*>("Button1")->click();
        stayedOpen = w->isVisible();
        if (stayedOpen) w->findChild<QPushButton*>("Button2")->click();
      });
    item->trigger();
    if (c.typed != nullptr) EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(M().SchTables[0].columnWidths, kept.SchTables[0].columnWidths);
    EXPECT_EQ(M().SchTables[0].rowHeights, kept.SchTables[0].rowHeights);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_TRUE(SaveDocument(Doc(), file, *form_));
  }
}

TEST_F(TableWindows, TheTableMenuOpensTheCellAndThePropertiesOfItsTable) {
  AddTable();
  form_->PopupMenuHook = [this](PopupMenuKind kind, QMenu*) { menus_.push_back(kind); };
  const auto menuAt = [this](double x, double y) {
    menus_.clear();
    Click(x, y, Qt::RightButton);
    return menus_.empty() ? nullptr : form_->PopupMenu(menus_.back());
  };
  // Not where the last test left the pointer: a move to the same point brings no hover.
  QMenu* m = menuAt(35, 3);
  ASSERT_NE(m, nullptr);
  QAction* cell = m->findChild<QAction*>("PTCell");
  QAction* props = m->findChild<QAction*>("PTProperties");
  ASSERT_TRUE(cell->isEnabled());
  ASSERT_TRUE(props->isEnabled());
  WhenShown([&] {
    sheetsui::TForm37& w = form_->Form37();
    w.Memo1->setPlainText("B1");
    w.Button2->click();
  });
  cell->trigger();
  EXPECT_EQ(M().SchTables[0].cells[1][0].text, "B1\n");
  EXPECT_EQ(E().State().PopupTable, -1);
  EXPECT_EQ(NewUndoSteps(), 1);

  m = menuAt(10, 2.5);
  ASSERT_NE(m, nullptr);
  QString name, scope;
  bool layerShown = true;
  WhenShown([&] {
    sheetsui::TForm39& w = form_->Form39();
    name = w.Edit1->text();
    scope = Label(w, "StaticText2");
    layerShown = w.ComboBox2->isVisibleTo(&w);
    w.Edit1->setText(QString::fromUtf8("Т2"));
    w.RadioButton1->setChecked(true);
    w.ComboBox1->setCurrentIndex(1);
    w.Button1->click();
  });
  m->findChild<QAction*>("PTProperties")->trigger();
  EXPECT_EQ(name, QString::fromUtf8("Т1"));
  EXPECT_EQ(scope, QString::fromUtf8("Применить"));
  EXPECT_FALSE(layerShown);
  EXPECT_EQ(M().SchTables[0].name, "Т2");
  EXPECT_EQ(M().SchTables[0].cells[0][1].alignment, 1);
  EXPECT_EQ(E().State().PopupTable, 0);  // the properties leave the menu's target as it was
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(TableWindows, EditPropertiesOnASelectedTableOpensItsPropertiesWindow) {
  AddTable();
  M().SchTables[0].selected = true;
  QString name;
  WhenShown([&] {
    sheetsui::TForm39& w = form_->Form39();
    name = w.Edit1->text();
    w.Edit1->setText(QString::fromUtf8("Т3"));
    w.Button1->click();
  });
  form_->N_PropertiesClick();
  EXPECT_EQ(name, QString::fromUtf8("Т1"));
  EXPECT_EQ(M().SchTables[0].name, "Т3");
  EXPECT_EQ(NewUndoSteps(), 1);
}

}  // namespace
}  // namespace rozararez
