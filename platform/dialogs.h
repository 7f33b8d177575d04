#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

// The window a dialog opened now belongs to, so that it comes up above the window the user works
// in, active: the modal window open now; else `from`'s window when it stays on top; else the
// active window when it stays on top (a command of a window that stays on top, run through the
// main window, as the print preview's print buttons); else `from`, or the active window when
// `from` is null. Every dialog of the programs takes its parent from here.
QWidget* DialogParent(QWidget* from);

// The answer of a message box.
enum class MsgResult { Ok, Yes, No, Cancel };

// What a box asks: for the test hook, which answers it in place of the user.
struct DialogRequest {
  enum class Kind { Message, YesNo, YesNoCancel, Input };
  Kind kind = Kind::Message;
  std::string caption;
  std::string text;   // the message, or the input box's prompt
  std::string value;  // input box: the text it starts with
};

struct DialogAnswer {
  MsgResult result = MsgResult::Ok;  // input box: Ok accepts, anything else cancels
  std::string value;                 // input box: the text entered
};

using DialogHook = std::function<DialogAnswer(const DialogRequest&)>;

// While one of these lives, every box below is answered by its hook instead of being shown, so
// that tests run the handlers that ask without a modal loop. Hooks nest; the innermost answers.
class ScopedDialogHook {
 public:
  explicit ScopedDialogHook(DialogHook hook);
  ~ScopedDialogHook();
  ScopedDialogHook(const ScopedDialogHook&) = delete;
  ScopedDialogHook& operator=(const ScopedDialogHook&) = delete;

 private:
  DialogHook previous_;
};

// Runs before every box below is shown (or answered by a test hook): a window that stays on top
// of the others, such as the start-up splash, gets out of the box's way. Empty: nothing runs.
void SetBeforeBoxHook(std::function<void()> hook);

// The caption of boxes that name none: the program's own name. It is kept here rather than as
// Qt's application display name, which Qt would append to every window title.
void SetProgramCaption(std::string caption);
const std::string& ProgramCaption();

// An information box with the button "OK", captioned with the program's caption.
void ShowMessage(std::string_view text);
// A confirmation with "Да" and "Нет"; closing the box answers No.
MsgResult MessageYesNo(std::string_view text, std::string_view caption = {});
// The same two buttons, but closing the box (or Escape) answers Cancel: no answer was given.
// A test hook's Cancel (or Ok) stands for that.
MsgResult MessageYesNoOrDismiss(std::string_view text, std::string_view caption = {});
// A question with "Да", "Нет" and "Отмена"; closing the box answers Cancel.
MsgResult MessageYesNoCancel(std::string_view text, std::string_view caption = {});
// An input box with "OK" and "Отмена": true and the entered text in value on OK; value is left
// unchanged on cancel.
bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value);
// The same, giving the entered text, or nothing when the box was given up ("Отмена", Escape,
// the close box): a command that asks changes nothing then, so it is told apart from an OK.
std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                    std::string_view defaultValue);

}  // namespace platform
