#include "platform/dialogs.h"

#include <optional>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace platform {
namespace {

// Runs `answer` on the modal box as soon as the box's own loop runs.
void WhenModal(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}

QStringList ButtonTexts(QWidget* w) {
  QStringList texts;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) texts << b->text();
  texts.sort();
  return texts;
}

void Click(QWidget* w, const QString& text) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->text() == text) return b->click();
  ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(Dialogs, QuestionBoxesCarryRussianButtons) {
  QStringList texts;
  WhenModal([&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    texts = ButtonTexts(w);
    Click(w, "Нет");
  });
  EXPECT_EQ(MessageYesNoCancel("Сохранить изменения?"), MsgResult::No);
  EXPECT_EQ(texts, (QStringList{"Да", "Нет", "Отмена"}));

  WhenModal([&](QWidget* w) {
    texts = ButtonTexts(w);
    Click(w, "Да");
  });
  EXPECT_EQ(MessageYesNo("Продолжить?"), MsgResult::Yes);
  EXPECT_EQ(texts, (QStringList{"Да", "Нет"}));

  WhenModal([&](QWidget* w) {
    texts = ButtonTexts(w);
    Click(w, "OK");
  });
  ShowMessage("Готово");
  EXPECT_EQ(texts, (QStringList{"OK"}));
}

// The closing question of the library editors: Yes and No to see, and Escape or the close box
// answer neither.
TEST(Dialogs, ClosingQuestionDismissedIsNoAnswer) {
  QStringList shown;
  WhenModal([&](QWidget* w) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(w)) shown << b->text();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &escape);
  });
  EXPECT_EQ(MessageYesNoOrDismiss("Сохранить?"), MsgResult::Cancel);
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"Да", "Нет"}));
  WhenModal([](QWidget* w) { w->close(); });
  EXPECT_EQ(MessageYesNoOrDismiss("Сохранить?"), MsgResult::Cancel);
  WhenModal([](QWidget* w) { Click(w, "Нет"); });
  EXPECT_EQ(MessageYesNoOrDismiss("Сохранить?"), MsgResult::No);
  WhenModal([](QWidget* w) { Click(w, "Да"); });
  EXPECT_EQ(MessageYesNoOrDismiss("Сохранить?"), MsgResult::Yes);
}

// What is typed into an input box (a net's, a part's, a layer's name) ends in a file whose
// strings hold 255 characters: the box takes no more.
TEST(Dialogs, InputBoxTakesNoMoreThanAFileStringHolds) {
  WhenModal([](QWidget* w) {
    auto* box = w->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, QString(300, QChar('N')));
    Click(w, "OK");
  });
  std::string value = "Сеть1";
  EXPECT_TRUE(InputQuery("Имя сети", "Введите имя сети", value));
  EXPECT_EQ(value, std::string(255, 'N'));
}

TEST(Dialogs, InputBoxGivesTheTextOrKeepsItOnCancel) {
  WhenModal([](QWidget* w) {
    auto* dlg = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(ButtonTexts(w), (QStringList{"OK", "Отмена"}));
    EXPECT_EQ(dlg->textValue(), QString("Сеть1"));
    dlg->setTextValue("Питание");
    Click(w, "OK");
  });
  std::string value = "Сеть1";
  EXPECT_TRUE(InputQuery("Имя сети", "Введите имя сети", value));
  EXPECT_EQ(value, "Питание");

  WhenModal([](QWidget* w) {
    qobject_cast<QInputDialog*>(w)->setTextValue("lost");
    Click(w, "Отмена");
  });
  // Given up, the box gives nothing back, not its first text: the command then changes nothing.
  EXPECT_EQ(InputBox("Имя сети", "Введите имя сети", "Сеть1"), std::nullopt);
}

TEST(Dialogs, HookAnswersInPlaceOfTheUserAndNests) {
  std::vector<DialogRequest> seen;
  ScopedDialogHook outer([&](const DialogRequest& r) {
    seen.push_back(r);
    return DialogAnswer{MsgResult::Cancel, {}};
  });
  EXPECT_EQ(MessageYesNoCancel("q", "cap"), MsgResult::Cancel);
  EXPECT_EQ(MessageYesNo("q"), MsgResult::No);  // a Yes/No box has no cancel
  {
    ScopedDialogHook inner([](const DialogRequest& r) {
      return DialogAnswer{MsgResult::Ok, r.value + "!"};
    });
    std::string v = "a";
    EXPECT_TRUE(InputQuery("c", "p", v));
    EXPECT_EQ(v, "a!");
  }
  std::string v = "kept";
  EXPECT_FALSE(InputQuery("c", "p", v));
  EXPECT_EQ(v, "kept");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, DialogRequest::Kind::YesNoCancel);
  EXPECT_EQ(seen[0].caption, "cap");
  EXPECT_EQ(seen[1].kind, DialogRequest::Kind::YesNo);
  EXPECT_EQ(seen[2].kind, DialogRequest::Kind::Input);
}

TEST(Dialogs, BoxesAreCaptionedWithTheProgramAndMakeWayFirst) {
  const std::string before = ProgramCaption();
  SetProgramCaption("Vantorel");
  std::vector<std::string> events;
  // The start-up splash stays on top: it is hidden before any box, answered or shown.
  SetBeforeBoxHook([&] { events.push_back("hidden"); });
  {
    ScopedDialogHook hook([&](const DialogRequest& r) {
      events.push_back(r.caption);
      return DialogAnswer{MsgResult::Ok, {}};
    });
    ShowMessage("Некорректный формат");
    MessageYesNo("q");
  }
  SetBeforeBoxHook({});
  QString title;
  WhenModal([&](QWidget* w) {
    title = w->windowTitle();
    Click(w, QStringLiteral("OK"));
  });
  ShowMessage("after");  // the hook is gone: nothing more runs before the real box
  SetProgramCaption(before);
  EXPECT_EQ(events, (std::vector<std::string>{"hidden", "Vantorel", "hidden", ""}));
  EXPECT_EQ(title.toStdString(), "Vantorel");
  // Qt appends its application display name to every window title; the caption is not it.
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
}

// A dialog belongs to the modal window open, else to the window that stays on top which it is
// opened from or which the user works in, else to the window asked for.
TEST(Dialogs, DialogParentIsTheWindowTheUserWorksIn) {
  QWidget main;
  QWidget* button = new QWidget(&main);
  QWidget top(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  QWidget* inTop = new QWidget(&top);
  main.show();
  EXPECT_EQ(DialogParent(button), button) << "nothing on top";
  top.show();
  QApplication::setActiveWindow(&main);
  EXPECT_EQ(DialogParent(button), button) << "the user works in the main window";
  EXPECT_EQ(DialogParent(inTop), &top) << "opened from the window on top";
  QApplication::setActiveWindow(&top);
  EXPECT_EQ(DialogParent(button), &top) << "a command of the window on top run by the main one";
  EXPECT_EQ(DialogParent(nullptr), &top);
  top.hide();
  EXPECT_EQ(DialogParent(inTop), inTop) << "a hidden window stays on top of nothing";

  QDialog modal(&main);
  QWidget* seen = nullptr;
  QTimer::singleShot(0, [&] {
    seen = DialogParent(button);
    modal.reject();
  });
  modal.exec();
  EXPECT_EQ(seen, &modal);
}

}  // namespace
}  // namespace platform
