// The closing of each program. Its save question, met in its real box: the window's close box
// and the File menu's "Выход", with unsaved work. Escape or the box's own close button is no
// answer: the program stays, with the work unsaved and nothing written in its place. "Нет" lets
// it go. And a normal end leaves no lock of the recovery file behind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"

namespace {

// The way a user ends the box the program puts up.
enum class Answer { Escape, CloseButton, No };

// Answers the program's next box as the user does once its loop runs, noting what it showed.
void AnswerNextBox(Answer answer, QStringList& buttons, QString& question) {
  QTimer::singleShot(0, [answer, &buttons, &question] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(box)) buttons << b->text();
    buttons.sort();
    for (QWidget* w : box->findChildren<QWidget*>())
      if (w->objectName() == "qt_msgbox_label") question = w->property("text").toString();
    switch (answer) {
      case Answer::Escape: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        break;
      }
      case Answer::CloseButton:
        box->close();
        break;
      case Answer::No:
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
          if (b->text() == QString::fromUtf8("Нет")) b->click();
        break;
    }
  });
}

// Closes `window` by its close box, or by `exit`, with unsaved work (`unsaved`), the box put up
// for real: neither answer but No closes it, and the work stays unsaved.
void CheckClosingQuestion(QWidget& window, QAction* exit, const std::function<bool()>& unsaved,
                          const QString& question) {
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(unsaved());
  window.show();
  QCoreApplication::processEvents();
  platform::ScopedDialogHook realBoxes{platform::DialogHook{}};
  for (const bool byExit : {false, true})
    for (const Answer answer : {Answer::Escape, Answer::CloseButton}) {
      SCOPED_TRACE(std::string(byExit ? "Выход" : "close box") + ", " +
                   (answer == Answer::Escape ? "Escape" : "the box's close button"));
      QStringList buttons;
      QString asked;
      AnswerNextBox(answer, buttons, asked);
      if (byExit) exit->trigger();
      else window.close();
      QCoreApplication::processEvents();
      EXPECT_EQ(asked, question);
      EXPECT_TRUE(buttons.contains(QString::fromUtf8("Да"))) << buttons.join(",").toStdString();
      EXPECT_TRUE(window.isVisible());
      EXPECT_TRUE(unsaved());
    }
  QStringList buttons;
  QString asked;
  AnswerNextBox(Answer::No, buttons, asked);
  window.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, question);
  EXPECT_FALSE(window.isVisible());
}

const QString kSchematicQuestion = QString::fromUtf8("Сохранить изменения в текущей схеме?");
const QString kBoardQuestion = QString::fromUtf8("Сохранить изменения в текущей плате?");
const QString kLibraryQuestion = QString::fromUtf8("Сохранить изменения в текущей библиотеке?");

using BoardClosing = layout::testing::EditorWindow;

TEST_F(BoardClosing, EscapeOnTheClosingQuestionKeepsTheBoard) {
  PickPattern();
  Click(0, 0);  // a component placed
  CheckClosingQuestion(*form_, form_->findChild<QAction*>("N_Exit"),
                       [this] { return P().BoardModified(); }, kBoardQuestion);
}

using SchematicClosing = rozararez::PointerWindow;

TEST_F(SchematicClosing, EscapeOnTheClosingQuestionKeepsTheSchematic) {
  form_->MenuItem("N_InsertPage")->trigger();
  CheckClosingQuestion(*form_, form_->MenuItem("N_Exit"), [this] { return !Doc().DocumentSaved; },
                       kSchematicQuestion);
}

// The programs that keep a recovery file hold its name by a lock file beside it while they run;
// a normal end (the window closed, the program gone) takes the lock file away.
TEST_F(BoardClosing, ANormalEndLeavesNoRecoveryLock) {
  const std::filesystem::path lock = folder_ / "recovery.tvq.lock";
  EXPECT_TRUE(std::filesystem::exists(lock));
  form_->close();
  form_.reset();
  EXPECT_FALSE(std::filesystem::exists(lock));
}

TEST_F(SchematicClosing, ANormalEndLeavesNoRecoveryLock) {
  const std::filesystem::path lock = folder_.Path() / "recovery.sxq.lock";
  EXPECT_TRUE(std::filesystem::exists(lock));
  form_->close();
  form_.reset();
  program_.reset();
  EXPECT_FALSE(std::filesystem::exists(lock));
}

using SymbolsClosing = libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>;

TEST_F(SymbolsClosing, EscapeOnTheClosingQuestionKeepsTheLibrary) {
  Start();
  Action("N_Add")->trigger();
  CheckClosingQuestion(*form_, Action("N_Exit"), [this] { return !P().Doc.saved; },
                       kLibraryQuestion);
}

using PatternsClosing = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

TEST_F(PatternsClosing, EscapeOnTheClosingQuestionKeepsTheLibrary) {
  Start();
  Action("N_Add")->trigger();
  CheckClosingQuestion(*form_, Action("N_Exit"), [this] { return !P().Doc.saved; },
                       QString::fromUtf8("Сохранить текущую библиотеку?"));
}

}  // namespace
