/*
 * Asks the user through modal Qt boxes, or asks an installed hook instead. Each box function first
 * runs the before-box callback, then looks for a hook, and builds a Qt box only when there is
 * none. The yes/no questions share Question, which brings a hook's answer down to what the real
 * box could return. The hook, the caption and the callback are process-wide state without locking,
 * so they belong to the GUI thread, like the boxes themselves.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <utility>

#include "platform/qt_helpers.h"

namespace platform {
namespace {

// The one process-wide answerer of the test hook; empty in the programs.
DialogHook& CurrentHook() {
  // Built at the first call, so it is ready even for code that runs during static initialization.
  static DialogHook hook;
  return hook;
}

std::string& Caption() {
  static std::string caption;
  return caption;
}

// A hidden window does not count, even with the flag set: a dialog has nothing to rise above
// there.
bool StaysOnTop(const QWidget* w) {
  return w != nullptr && w->window()->isVisible() &&
         w->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QString CaptionOr(std::string_view caption) {
  return qt::Q(caption.empty() ? std::string_view(Caption()) : caption);
}

std::function<void()>& BeforeBox() {
  static std::function<void()> hook;
  return hook;
}

void RunBeforeBox() {
  // Calling an empty std::function throws, hence the test.
  if (BeforeBox()) BeforeBox()();
}

// Needs a hook in place, as calling an empty one throws; callers test for it first. The caption
// goes through as given, so a question that names none reaches the hook with an empty caption.
MsgResult AskHook(DialogRequest::Kind kind, std::string_view caption, std::string_view text) {
  DialogRequest req;
  req.kind = kind;
  req.caption = std::string(caption);
  req.text = std::string(text);
  return CurrentHook()(req).result;
}

// The variants differ in what closing the box means: No for YesNo, Cancel for the other two.
enum class Buttons { YesNo, YesNoCancel, YesNoDismissable };

// A question box whose buttons carry the Russian texts whatever Qt's translation.
MsgResult Ask(std::string_view text, std::string_view caption, Buttons buttons) {
  const bool withCancel = buttons != Buttons::YesNo;
  QMessageBox box(QMessageBox::Question, CaptionOr(caption), qt::Q(text), QMessageBox::NoButton,
                  DialogParent(nullptr));
  QPushButton* yes = box.addButton(QString::fromUtf8("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QString::fromUtf8("Нет"), QMessageBox::NoRole);
  if (buttons == Buttons::YesNoCancel) {
    box.setEscapeButton(box.addButton(QString::fromUtf8("Отмена"), QMessageBox::RejectRole));
  } else if (buttons == Buttons::YesNoDismissable) {
    // Escape and the close box need a button to press; an unseen one answers neither Yes nor No.
    QPushButton* dismiss = box.addButton(QString(), QMessageBox::RejectRole);
    dismiss->hide();
    box.setEscapeButton(dismiss);
  } else {
    // With no reject button here, Escape and the close box are made to press No.
    box.setEscapeButton(no);
  }
  box.setDefaultButton(yes);
  box.exec();
  // The box's own buttons are compared by pointer. Escape in a dismissable box clicks the hidden
  // button, which matches neither, so the last line returns Cancel.
  if (box.clickedButton() == yes) return MsgResult::Yes;
  if (box.clickedButton() == no) return MsgResult::No;
  return withCancel ? MsgResult::Cancel : MsgResult::No;
}

}  // namespace

QWidget* DialogParent(QWidget* from) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (StaysOnTop(from)) return from->window();
  QWidget* active = QApplication::activeWindow();
  // The result may be null when the application has no active window; the dialog then has no
  // parent.
  if (StaysOnTop(active) || from == nullptr) return active;
  return from;
}

// The hook in force is moved into previous_ and put back by the destructor, so these objects must
// end in the reverse order of their creation; otherwise an outer hook's end would be undone by the
// inner one's.
ScopedDialogHook::ScopedDialogHook(DialogHook hook) : previous_(std::move(CurrentHook())) {
  CurrentHook() = std::move(hook);
}

ScopedDialogHook::~ScopedDialogHook() { CurrentHook() = std::move(previous_); }

void SetBeforeBoxHook(std::function<void()> hook) { BeforeBox() = std::move(hook); }

void SetProgramCaption(std::string caption) { Caption() = std::move(caption); }
const std::string& ProgramCaption() { return Caption(); }

void ShowMessage(std::string_view text) {
  RunBeforeBox();
  if (CurrentHook()) {
    // The hook's answer is dropped, as a message has only one outcome.
    AskHook(DialogRequest::Kind::Message, Caption(), text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, CaptionOr({}), qt::Q(text),
                  QMessageBox::NoButton, DialogParent(nullptr));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

namespace {

// A question asked by the test hook (as `kind`) or by a box with `buttons`. A hook's Ok is no
// answer, like a box closed where that is allowed.
MsgResult Question(std::string_view text, std::string_view caption, DialogRequest::Kind kind,
                   Buttons buttons) {
  // Runs ahead of the hook test, so the callback also fires when no box appears.
  RunBeforeBox();
  if (!CurrentHook()) return Ask(text, caption, buttons);
  const MsgResult r = AskHook(kind, caption, text);
  // Ok and Cancel both become No here, matching a closed two-button box. In the other two variants
  // Yes, No and Cancel pass through and only Ok turns into Cancel.
  if (buttons == Buttons::YesNo) return r == MsgResult::Yes ? MsgResult::Yes : MsgResult::No;
  return r == MsgResult::Ok ? MsgResult::Cancel : r;
}

}  // namespace

MsgResult MessageYesNo(std::string_view text, std::string_view caption) {
  return Question(text, caption, DialogRequest::Kind::YesNo, Buttons::YesNo);
}

MsgResult MessageYesNoCancel(std::string_view text, std::string_view caption) {
  return Question(text, caption, DialogRequest::Kind::YesNoCancel, Buttons::YesNoCancel);
}

MsgResult MessageYesNoOrDismiss(std::string_view text, std::string_view caption) {
  // The hook receives the same kind as from MessageYesNo, so it cannot tell the two apart; only
  // the treatment of its answer differs.
  return Question(text, caption, DialogRequest::Kind::YesNo, Buttons::YesNoDismissable);
}

bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  RunBeforeBox();
  if (CurrentHook()) {
    DialogRequest req;
    req.kind = DialogRequest::Kind::Input;
    req.caption = std::string(caption);
    req.text = std::string(prompt);
    req.value = value;
    DialogAnswer a = CurrentHook()(req);
    // The caller's value is written only past this point. A default DialogAnswer holds Ok and an
    // empty text, so it counts as accepting an empty entry.
    if (a.result != MsgResult::Ok) return false;
    value = std::move(a.value);
    return true;
  }
  QInputDialog dlg(DialogParent(nullptr));
  dlg.setWindowTitle(qt::Q(caption));
  dlg.setLabelText(qt::Q(prompt));
  dlg.setTextValue(qt::Q(value));
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QString::fromUtf8("Отмена"));
  if (dlg.exec() != QDialog::Accepted) return false;
  value = dlg.textValue().toStdString();
  return true;
}

std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                    std::string_view defaultValue) {
  // InputQuery edits this copy in place. An empty text confirmed with OK comes back as an empty
  // string, which differs from nullopt.
  std::string value(defaultValue);
  if (!InputQuery(caption, prompt, value)) return std::nullopt;
  return value;
}

}  // namespace platform
