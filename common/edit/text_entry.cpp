#include "common/edit/text_entry.h"

#include "common/cp1251.h"
#include "common/filebuffer.h"

namespace edit {
namespace {

std::function<void(const std::string&)>& CharacterRefusal() {
  static std::function<void(const std::string&)> tell;
  return tell;
}

}  // namespace

void SetCharacterRefusal(std::function<void(const std::string& character)> tell) {
  CharacterRefusal() = std::move(tell);
}

TToolAnswer TTextTool::Press(TMouseButton button, TDPoint at, TModifiers /*keys*/) {
  if (rules_.overChosen) return TToolAnswer::Pass;
  if (typing_) return EndTyping();
  if (button != TMouseButton::Left) return TToolAnswer::None;
  Start(at);
  return TToolAnswer::None;
}

TToolAnswer TTextTool::Move(TDPoint /*at*/) {
  return rules_.overChosen ? TToolAnswer::Pass : TToolAnswer::None;
}

TToolAnswer TTextTool::Release(TMouseButton /*button*/, TDPoint /*at*/) {
  return rules_.overChosen ? TToolAnswer::Pass : TToolAnswer::None;
}

void TTextTool::Start(TDPoint at, bool caretShown) {
  text_.clear();
  at_ = at;
  typing_ = true;
  caret_ = caretShown;
  drawn_ = false;
  target_.StartCaret();
  host_.OverlayChanged();
}

bool TTextTool::TakesKey(TKey key, std::string_view text) const {
  if (!typing_) return false;
  switch (key) {
    case TKey::Enter:
    case TKey::Backspace: return true;
    case TKey::Escape:
    case TKey::Shift:
    case TKey::Control: return false;
    // Any other key types its character ("+" and "-" too). Delete (0x7F) types nothing but is
    // the text's all the same: passed on, it would delete the selected objects.
    default: {
      if (text.empty()) return false;
      const auto c = static_cast<unsigned char>(text.front());
      return c >= 0x20;
    }
  }
}

TToolAnswer TTextTool::Key(TKey key, std::string_view text) {
  if (!TakesKey(key, text)) return TToolAnswer::Pass;
  switch (key) {
    // Enter ends the typing as a right press or another tool does: over the chosen tool, the
    // tool leaves with it.
    case TKey::Enter: return Keep();
    case TKey::Backspace:
      // One character, however many bytes it takes.
      while (!text_.empty()) {
        const auto c = static_cast<unsigned char>(text_.back());
        text_.pop_back();
        if ((c & 0xC0) != 0x80) break;
      }
      break;
    default: {
      // The files hold a text of at most kStringMax characters of their code page: a key past
      // that, or a character the code page lacks, types nothing, so that what is typed can
      // always be saved. A character the code page lacks is named, as a box names it.
      if (static_cast<unsigned char>(text.front()) == 0x7F) break;
      if (const std::string refused = common::FirstCharacterOutsideCp1251(text); !refused.empty()) {
        if (CharacterRefusal()) CharacterRefusal()(refused);
        break;
      }
      if (common::Cp1251Length(text_) + common::Cp1251Length(text) <= common::kStringMax)
        text_ += text;
      break;
    }
  }
  CaretTick();
  return TToolAnswer::None;
}

void TTextTool::CaretTick() {
  caret_ = !caret_;
  drawn_ = true;
  host_.OverlayChanged();
}

TToolAnswer TTextTool::EndTyping() {
  TToolAnswer answer = TToolAnswer::None;
  if (typing_ && (!text_.empty() || rules_.emptyMakes) && target_.MakeText(at_, text_))
    answer = TToolAnswer::Commit;
  Stop();
  return answer;
}

void TTextTool::GiveUp() { Stop(); }

void TTextTool::Stop() {
  text_.clear();
  typing_ = false;
  target_.StopCaret();
  host_.Repaint();
}

TToolAnswer TTextTool::Cancel() {
  if (typing_) GiveUp();
  return rules_.overChosen ? TToolAnswer::End : TToolAnswer::None;
}

TToolAnswer TTextTool::Keep() {
  const TToolAnswer made = EndTyping();
  if (!rules_.overChosen) return made;
  return made == TToolAnswer::Commit ? TToolAnswer::CommitEnd : TToolAnswer::End;
}

TOutcome TTextTool::Meets(TInterruption way, TOutcome rule) const {
  const bool elsewhere = way == TInterruption::OtherTool || way == TInterruption::OtherDocument;
  if (way == TInterruption::OtherTool && rules_.outlastsTool) return TOutcome::GoesOn;
  if ((way == TInterruption::Undo || way == TInterruption::Redo) && rules_.outlastsHistory)
    return TOutcome::GoesOn;
  // Another tool or document keeps what was typed; with nothing typed there is nothing to keep
  // (an empty text is the keys' own, Enter's and Escape's).
  if (elsewhere && rule == TOutcome::Kept && text_.empty()) return TOutcome::GivenUp;
  return rule;
}

void TTextTool::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) {
  if (!typing_ || !drawn_) return;
  const platform::CanvasStateGuard keep(canvas);
  target_.DrawTypedText(canvas, view, at_, text_, caret_);
}

}  // namespace edit
