// The undo and redo keys in the text boxes of the library editors' panels do what their Edit menu
// does ("Шаг назад", "Шаг вперед"): what was typed into a box goes back and comes back with the
// document, never by the box's own history alone. (The board's and the schematic's main windows
// hold no text box; the boxes of every other window are the window walk's: walk_test.cpp.)
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/texts.h"
#include "patterns/shell/startup.h"
#include "symbols/model/component.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "symbols/shell/texts.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/typed_keys.h"

namespace {

// Every text box of the main window itself (its panels and tool bars): Ctrl+Z in it runs the
// window's undo command once, Ctrl+Y and Ctrl+Shift+Z its redo command, and the box keeps its
// text (its own history took nothing back). `least`: the boxes the window must have.
void ExpectEveryBoxRunsTheWindowsHistory(QWidget* window, std::size_t least) {
  auto* undo = window->findChild<QAction*>("N_Undo");
  auto* redo = window->findChild<QAction*>("N_Redo");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  std::size_t boxes = 0;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->window() != window || !box->isVisibleTo(window) || !box->isEnabled() ||
        box->isReadOnly())
      continue;
    ++boxes;
    SCOPED_TRACE(box->objectName().toStdString() + " in " +
                 (box->parentWidget() ? box->parentWidget()->objectName().toStdString() : ""));
    // Whatever the document's history holds: the commands are on, as their items would be.
    undo->setEnabled(true);
    redo->setEnabled(true);
    QSignalSpy undone(undo, &QAction::triggered), redone(redo, &QAction::triggered);
    box->setFocus();
    box->setText(QStringLiteral("7"));
    box->insert(QStringLiteral("8"));  // something of the box's own to take back
    const QString typed = box->text();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_EQ(redone.count(), 0);
    undo->setEnabled(true);
    redo->setEnabled(true);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    redo->setEnabled(true);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_EQ(redone.count(), 2);
    // The commands ran on a document that holds none of the box's text: the box is as typed, or
    // as the document's panel fills it again.
    EXPECT_TRUE(box->text() == typed || !box->isUndoAvailable()) << box->text().toStdString();
  }
  EXPECT_GE(boxes, least);
}

using SymbolsBoxes = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

TEST_F(SymbolsBoxes, TheHistoryKeysInEveryBoxRunTheWindowsCommands) {
  Start();
  ExpectEveryBoxRunsTheWindowsHistory(form_.get(), 4);
}

// The fault as the user met it: a name typed into the panel's "Название:", Ctrl+Z in the box
// takes the typing's step back as the menu does (the box's own undo would give the old name back
// as one more step, with nothing left to redo), and Ctrl+Y there brings it back; nothing typed is
// lost.
TEST_F(SymbolsBoxes, ANameTypedInThePanelGoesAndComesBackWithTheKeysInItsBox) {
  Start();
  QLineEdit* name = form_->Edit[5];
  ASSERT_NE(name, nullptr);
  const libedit::TUndoRedo<symbols::TRecAr>& history = P().Doc.undo;
  const std::string before = P().Doc.current.front().componentName;
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("DD74"));
  ASSERT_EQ(P().Doc.current.front().componentName, "DD74");
  const std::int32_t typed = history.current;
  const std::size_t steps = history.snapshots.size();
  QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(P().Doc.current.front().componentName, before);
  EXPECT_EQ(name->text().toStdString(), before);
  EXPECT_EQ(history.current, typed - 1);
  EXPECT_EQ(history.snapshots.size(), steps);
  QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(P().Doc.current.front().componentName, "DD74");
  EXPECT_EQ(name->text().toStdString(), "DD74");
  EXPECT_EQ(history.current, typed);
  EXPECT_EQ(history.snapshots.size(), steps);
}

using PatternsBoxes = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsBoxes, TheHistoryKeysInEveryBoxRunTheWindowsCommands) {
  Start();
  ExpectEveryBoxRunsTheWindowsHistory(form_.get(), 1);
}

// A character no library file holds ("✓"), typed or pasted into a box of the main window: the
// box does not take it, and the user is told which character, in the program's words for a value
// the file cannot hold. Taken, it would make every later save of the library fail.
template <class Fixture>
void ExpectEveryBoxRefusesWhatNoFileHolds(Fixture& f, QWidget* window, const std::string& cannotHold) {
  const std::string told = cannotHold + ": \"✓\"";
  std::size_t boxes = 0;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->window() != window || !box->isVisibleTo(window) || !box->isEnabled() ||
        box->isReadOnly())
      continue;
    SCOPED_TRACE(box->objectName().toStdString());
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "Q");
    if (box->text() != QStringLiteral("Q")) continue;  // a box of numbers
    ++boxes;
    f.ClearAsked();
    vqtest::TypeKeys(box, QString::fromUtf8("✓1"));
    EXPECT_EQ(box->text().toStdString(), "Q1");
    EXPECT_EQ(f.Told(), std::vector<std::string>{told});
    f.ClearAsked();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("✓"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text().toStdString(), "Q1");
    EXPECT_EQ(f.Told(), std::vector<std::string>{told});
    // The same pasted with the box's context menu.
    f.ClearAsked();
    EXPECT_TRUE(vqtest::PasteFromContextMenu(box));
    EXPECT_EQ(box->text().toStdString(), "Q1");
    EXPECT_EQ(f.Told(), std::vector<std::string>{told});
    // A text the file holds is pasted so too.
    f.ClearAsked();
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    box->setCursorPosition(2);
    EXPECT_TRUE(vqtest::PasteFromContextMenu(box));
    EXPECT_EQ(box->text().toStdString(), "Q12");
    EXPECT_TRUE(f.Told().empty());
  }
  EXPECT_GE(boxes, 1u);
}

template <class Form>
class RefusedCharacters : public libedit::testing::LibraryEditorWindow<Form, vqtest::QuietStarter> {
 public:
  void ClearAsked() { this->asked_.clear(); }
  std::vector<std::string> Told() const { return this->Texts(); }
};

using SymbolsRefusedCharacters = RefusedCharacters<symbols::TForm1>;
using PatternsRefusedCharacters = RefusedCharacters<patterns::TForm1>;

TEST_F(SymbolsRefusedCharacters, EveryBoxRefusesACharacterNoLibraryFileHolds) {
  Start();
  ExpectEveryBoxRefusesWhatNoFileHolds(
      *this, form_.get(),
      common::LangMessage(common::BuiltInLanguage(symbols::LanguageProgram()),
                          symbols::kSaveFailureMessages.badValue));
}

TEST_F(PatternsRefusedCharacters, EveryBoxRefusesACharacterNoLibraryFileHolds) {
  Start();
  ExpectEveryBoxRefusesWhatNoFileHolds(
      *this, form_.get(),
      common::LangMessage(common::BuiltInLanguage(patterns::LanguageProgram()),
                          patterns::kSaveFailureMessages.badValue));
}

}  // namespace
