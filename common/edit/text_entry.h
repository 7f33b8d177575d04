#pragma once
#include <functional>
#include <string>

#include "common/edit/tool.h"

// Typed text: a press places the text, the keys type it with a blinking caret, Backspace takes
// back one character, Enter keeps it (as Keep: over the chosen tool, the tool leaves); a press
// elsewhere ends the typing, and an interruption keeps or drops it (TToolRunner::Interrupt). A text that is not empty becomes the program's
// text through its target, one undo step. No more characters are typed than the files hold in a
// text (kStringMax).
namespace edit {

class TTextTarget {
 public:
  virtual ~TTextTarget() = default;
  virtual void AddText(TDPoint /*at*/, const std::string& /*text*/) {}
  // The same for a target that may make nothing: false then, and the tool records no step.
  virtual bool MakeText(TDPoint at, const std::string& text) {
    AddText(at, text);
    return true;
  }
  // The caret's timer runs while typing goes on.
  virtual void StartCaret() {}
  virtual void StopCaret() {}
  virtual void DrawTypedText(platform::Canvas& /*canvas*/, const TViewMapping& /*view*/,
                             TDPoint /*at*/, const std::string& /*text*/, bool /*caretShown*/) {}
};

// Told of a character a typed text refused because the files lack it, so that the user learns
// why the key typed nothing (each program tells it as its text boxes do). Unset: refused
// without a word.
void SetCharacterRefusal(std::function<void(const std::string& character)> tell);

struct TTextRules {
  // A tool over the chosen one, there only while the typing goes on: the pointer's events are
  // the chosen tool's (passed on), which starts the typing (Start) and ends it (EndTyping); given
  // up (Cancel), what was typed is dropped and the tool leaves.
  bool overChosen = false;
  // A text ended with nothing typed still goes to the target (which may make nothing of it but
  // one step); otherwise it makes nothing.
  bool emptyMakes = false;
  // Another tool chosen leaves the typing going on, its keys still typing.
  bool outlastsTool = false;
  // Undo and Redo take their step and leave the typing going on: what was typed is made where it
  // was begun, over the step they gave, when the typing ends.
  bool outlastsHistory = false;
};

class TTextTool : public TTool {
 public:
  TTextTool(TToolHost& host, TTextTarget& target, TTextRules rules = {})
      : host_(host), target_(target), rules_(rules) {}

  // Not typing: a left press starts the text at the point. Typing: any press ends the typing
  // (kept) and is used up by it. Over the chosen tool, every press is passed on.
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Key(TKey key, std::string_view text) override;
  // The typing is given up, nothing made; the tool stays chosen, or, over the chosen tool, leaves.
  TToolAnswer Cancel() override;
  // The typing ends with what was typed made (Commit when a text was made); over the chosen
  // tool, the tool leaves.
  TToolAnswer Keep() override;
  TGestureKind Gesture() const override {
    return typing_ ? TGestureKind::Typing : TGestureKind::None;
  }
  // Another tool, or Undo and Redo, leave the typing going on by the rules; another tool or
  // document gives up a text of nothing typed.
  TOutcome Meets(TInterruption way, TOutcome rule) const override;
  void DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) override;
  bool Busy() const override { return typing_; }

  // True when Key would use the key: typing, and Enter, Backspace or a key that types a
  // printable character (the modifiers never). Escape is an interruption's.
  bool TakesKey(TKey key, std::string_view text) const override;
  // The typing starts afresh at the point (what a left press does), the caret in the phase given
  // (for an editor whose caret blinks on from where the last text left it). Nothing of the text
  // is drawn before its first caret tick or key.
  void Start(TDPoint at, bool caretShown = false);
  // A tick of the caret's timer.
  void CaretTick();
  // The typing ends; Commit when a text was made.
  TToolAnswer EndTyping();
  // The typing ends with nothing made, whatever was typed.
  void GiveUp();

  bool Typing() const { return typing_; }
  const std::string& Text() const { return text_; }
  TDPoint At() const { return at_; }
  bool CaretShown() const { return caret_; }

 private:
  void Stop();

  TToolHost& host_;
  TTextTarget& target_;
  TTextRules rules_;
  bool typing_ = false;
  bool caret_ = false;
  bool drawn_ = false;  // a caret tick or a key came since the typing started
  std::string text_;
  TDPoint at_;
};

}  // namespace edit
