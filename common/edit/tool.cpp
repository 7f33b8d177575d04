#include "common/edit/tool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace edit {

bool MovedBeyond(TDPoint start, TDPoint at, double d) {
  return std::abs(at.x - start.x) > d || std::abs(at.y - start.y) > d;
}

TToolAnswer OwnPart(TToolAnswer answer) {
  switch (answer) {
    case TToolAnswer::Pass: return TToolAnswer::None;
    case TToolAnswer::EndPass: return TToolAnswer::End;
    case TToolAnswer::CommitEndPass: return TToolAnswer::CommitEnd;
    case TToolAnswer::RevertEndPass: return TToolAnswer::RevertEnd;
    default: return answer;
  }
}

bool Passes(TToolAnswer answer) { return OwnPart(answer) != answer; }

TOutcome Outcome(TInterruption way, TGestureKind kind) {
  using K = TGestureKind;
  using O = TOutcome;
  if (kind == K::None) return O::GoesOn;
  switch (way) {
    case TInterruption::Escape: return kind == K::Typing ? O::Kept : O::GivenUp;
    case TInterruption::Undo:
    case TInterruption::Redo: return kind == K::ViewArea ? O::GoesOn : O::GivenUp;
    case TInterruption::RightPress:
      return kind == K::Vertices || kind == K::Typing ? O::Kept : O::GivenUp;
    case TInterruption::OtherTool:
    case TInterruption::OtherDocument:
      if (kind == K::ViewArea) return O::GoesOn;
      return kind == K::Typing ? O::Kept : O::GivenUp;
    case TInterruption::Zoom:
    case TInterruption::Scroll: return O::GoesOn;
    case TInterruption::FocusLost:
    case TInterruption::ZoomAreaArmed:
    case TInterruption::ReleaseLost: return kind == K::Drag ? O::GivenUp : O::GoesOn;
  }
  return O::GoesOn;
}

TPressAfter AfterRightPress(const TRightPressRules& rules, TMet met) {
  using K = TGestureKind;
  bool used = false;
  switch (met.kind) {
    case K::None: used = false; break;
    case K::Drag: used = rules.usedAfterDrag; break;
    case K::Entry: used = rules.usedAfterEntry; break;
    case K::Vertices: used = rules.usedAfterVertices; break;
    case K::Typing: used = rules.usedAfterTyping; break;
    case K::ViewArea: used = rules.usedAfterViewArea; break;
  }
  return used ? TPressAfter::Used : TPressAfter::GoesOn;
}

bool Apply(TToolAnswer answer, TToolHost& host) {
  switch (OwnPart(answer)) {
    case TToolAnswer::Commit: host.PushSnapshot(); return false;
    case TToolAnswer::Revert: host.RestoreSnapshot(); return false;
    case TToolAnswer::End: return true;
    case TToolAnswer::CommitEnd: host.PushSnapshot(); return true;
    case TToolAnswer::RevertEnd: host.RestoreSnapshot(); return true;
    default: return false;
  }
}

// One runner call: the outermost one takes the overlays away at its start and, at its end, draws
// them again or, when the document changed, asks the host for a repaint. Calls a host makes back
// into the runner leave the overlays to the outermost one.
class TToolRunner::TCall {
 public:
  explicit TCall(TToolRunner& runner) : r_(runner), outer_(runner.depth_ == 0) {
    if (outer_) {
      r_.changed_ = false;
      r_.HideOverlay();
    }
    ++r_.depth_;
  }
  ~TCall() {
    if (!closed_) --r_.depth_;
  }
  TCall(const TCall&) = delete;
  TCall& operator=(const TCall&) = delete;

  // The call's end; `host` hears of a changed document (none for a call that changes none).
  // The outermost call puts a tool's choice in place first, as a call of its own.
  void Close(TToolHost* host) {
    if (outer_ && host != nullptr) r_.PutChoice(*host);
    closed_ = true;
    --r_.depth_;
    if (!outer_) return;
    if (r_.changed_ && r_.Incremental() && host != nullptr) {
      host->Repaint();  // the fresh picture gets the overlays through Repainted
    } else {
      r_.ShowOverlay();
    }
  }

 private:
  TToolRunner& r_;
  bool outer_;
  bool closed_ = false;
};

TToolRunner::~TToolRunner() {
  for (TToolRole* role : roles_) {
    role->runner_ = nullptr;
    role->held_ = nullptr;
  }
}

TToolRunner& TToolRunner::operator=(TToolRunner&& other) noexcept {
  if (this == &other) return *this;
  for (TToolRole* role : roles_) role->held_ = nullptr;
  for (TToolRole* role : other.roles_) role->held_ = nullptr;
  stack_ = std::move(other.stack_);
  choice_ = std::move(other.choice_);
  live_ = std::exchange(other.live_, nullptr);
  liveView_ = std::exchange(other.liveView_, nullptr);
  shown_ = std::exchange(other.shown_, false);
  depth_ = std::exchange(other.depth_, 0);
  changed_ = std::exchange(other.changed_, false);
  return *this;
}

TToolRole::~TToolRole() {
  if (runner_ == nullptr) return;
  std::erase(runner_->roles_, this);
}

void TToolRole::Attach(TToolRunner& runner) {
  if (runner_ == &runner) return;
  if (runner_ != nullptr) std::erase(runner_->roles_, this);
  runner_ = &runner;
  runner.roles_.push_back(this);
}

void TToolRunner::Vacate(const TTool* tool) {
  for (TToolRole* role : roles_)
    if (role->held_ == tool) role->held_ = nullptr;
}

void TToolRunner::Leave(TToolHost& host, std::unique_ptr<TTool> done) {
  // The host hears of the tool while its roles still name it (which one left), and may start
  // another meanwhile; the roles are cleared while the tool still exists, so no newcomer can
  // share its address.
  done->next_.reset();
  host.ToolEnded(*done);
  Vacate(done.get());
}

void TToolRunner::Remove(TToolHost& host, const TTool* tool) {
  const auto it = std::find_if(stack_.begin(), stack_.end(),
                               [&](const std::unique_ptr<TTool>& t) { return t.get() == tool; });
  if (it == stack_.end()) return;
  // The tool leaves the stack before the host hears of it, so the host may start another.
  std::unique_ptr<TTool> done = std::move(*it);
  stack_.erase(it);
  Leave(host, std::move(done));
}

void TToolRunner::TakeUp(TTool& tool) {
  if (tool.next_) choice_ = std::move(tool.next_);
}

void TToolRunner::PutChoice(TToolHost& host) {
  // Putting a choice in place ends the old tool, whose host may choose again meanwhile: the
  // latest word wins.
  while (choice_) {
    if (host.HoldsChoice(*choice_)) return;
    std::unique_ptr<TTool> next = std::move(choice_);
    TTool* const chosen = next.get();
    Swap(host, std::move(next));
    const bool placed = std::any_of(stack_.begin(), stack_.end(),
                                    [&](const std::unique_ptr<TTool>& t) { return t.get() == chosen; });
    if (placed && !choice_) host.ToolChosen(*chosen);
  }
}

void TToolRunner::Choose(TToolHost& host, std::unique_ptr<TTool> next) {
  choice_ = std::move(next);
  ApplyChoice(host);
}

void TToolRunner::ApplyChoice(TToolHost& host) {
  if (depth_ > 0 || !choice_) return;
  TCall call(*this);
  call.Close(&host);  // the outermost call's end puts the choice in place
}

void TToolRunner::Start(TToolHost& host, std::unique_ptr<TTool> tool) {
  TCall call(*this);
  Clear(host);
  if (tool) stack_.push_back(std::move(tool));
  call.Close(&host);
}

void TToolRunner::Push(std::unique_ptr<TTool> tool) {
  TCall call(*this);
  if (tool) stack_.push_back(std::move(tool));
  call.Close(nullptr);
}

void TToolRunner::Drop(TToolHost& host) {
  if (!stack_.empty()) Drop(host, *stack_.back());
}

void TToolRunner::Clear(TToolHost& host) {
  TCall call(*this);
  while (!stack_.empty()) Drop(host);
  // What the dropped tools or an event before chose goes with them.
  choice_.reset();
  call.Close(&host);
}

void TToolRunner::Replace(TToolHost& host, std::unique_ptr<TTool> tool) {
  if (!tool) return;
  TCall call(*this);
  Swap(host, std::move(tool));
  call.Close(&host);
}

void TToolRunner::Swap(TToolHost& host, std::unique_ptr<TTool> tool) {
  if (stack_.empty()) {
    stack_.push_back(std::move(tool));
    return;
  }
  std::unique_ptr<TTool> old = std::exchange(stack_.front(), std::move(tool));
  try {
    Finish(host, OwnPart(old->Cancel()), nullptr);
  } catch (const std::exception& error) {
    // The old tool is out of the stack already: the new one stays chosen.
    Fail(host, nullptr, error, std::move(old));
    return;
  }
  Leave(host, std::move(old));
}

void TToolRunner::Drop(TToolHost& host, TTool& tool) {
  auto holds = [&](const std::unique_ptr<TTool>& t) { return t.get() == &tool; };
  if (std::none_of(stack_.begin(), stack_.end(), holds)) return;
  TCall call(*this);
  try {
    Finish(host, OwnPart(tool.Cancel()), nullptr);
    TakeUp(tool);
  } catch (const std::exception& error) {
    Fail(host, &tool, error);
    call.Close(&host);
    return;
  }
  Remove(host, &tool);
  call.Close(&host);
}

TToolAnswer TToolRunner::Finish(TToolHost& host, TToolAnswer answer, const TTool* leaving) {
  const TToolAnswer own = OwnPart(answer);
  if (own != TToolAnswer::None && own != TToolAnswer::End) changed_ = true;
  if (Apply(own, host) && leaving != nullptr) Remove(host, leaving);
  return answer;
}

TTool* TToolRunner::Below(const TTool* tool) const {
  for (std::size_t i = 1; i < stack_.size(); ++i)
    if (stack_[i].get() == tool) return stack_[i - 1].get();
  return nullptr;
}

void TToolRunner::Fail(TToolHost& host, const TTool* tool, const std::exception& error,
                       std::unique_ptr<TTool> out) {
  changed_ = true;
  // Nothing of the failed step stays: not its half edit, not the tool, not what it chose (a
  // choice the host holds is its own).
  if (choice_ && !host.HoldsChoice(*choice_)) choice_.reset();
  host.RestoreSnapshot();
  // A chosen tool the host keeps comes back in the failed one's place; one that failed on its
  // way out (`out`) has another chosen in its place already.
  const bool chosen = !out && !stack_.empty() && stack_.front().get() == tool;
  std::unique_ptr<TTool> kept = chosen ? host.ChosenAfterFailure(*tool) : nullptr;
  if (out)
    Leave(host, std::move(out));
  else
    Remove(host, tool);
  if (kept) {
    TTool& back = *kept;
    stack_.insert(stack_.begin(), std::move(kept));
    host.ToolChosen(back);
  }
  host.ToolFailed(error);
  // An incremental host is asked at the end of the call; a retained one redraws now, without
  // the dropped tool's overlay.
  if (!Incremental()) host.Repaint();
}

template <typename Event>
TToolAnswer TToolRunner::Run(TToolHost& host, Event event) {
  if (stack_.empty()) return TToolAnswer::None;
  TCall call(*this);
  TTool* tool = stack_.back().get();
  TToolAnswer answer = TToolAnswer::None;
  while (tool != nullptr) {
    // Found before the answer is applied: a tool that leaves takes its place in the stack along.
    TTool* const below = Below(tool);
    try {
      const TToolAnswer own = event(*tool);
      TakeUp(*tool);
      answer = Finish(host, own, tool);
    } catch (const std::exception& error) {
      Fail(host, tool, error);
      answer = TToolAnswer::Revert;
      break;
    }
    if (!Passes(answer)) break;
    // The host may have dropped the tool below meanwhile (a gesture's end that ends more).
    const bool held = std::any_of(stack_.begin(), stack_.end(),
                                  [&](const std::unique_ptr<TTool>& t) { return t.get() == below; });
    tool = held ? below : nullptr;
  }
  call.Close(&host);
  return answer;
}

TToolAnswer TToolRunner::Press(TToolHost& host, TMouseButton button, TDPoint at, TModifiers keys) {
  return Run(host, [&](TTool& t) { return t.Press(button, at, keys); });
}

TToolAnswer TToolRunner::Move(TToolHost& host, TDPoint at) {
  return Run(host, [&](TTool& t) { return t.Move(at); });
}

TToolAnswer TToolRunner::Release(TToolHost& host, TMouseButton button, TDPoint at) {
  return Run(host, [&](TTool& t) { return t.Release(button, at); });
}

TToolAnswer TToolRunner::Press(TToolHost& host, TMouseButton button, TDPoint at, TModifiers keys,
                               TPixelPoint pixel) {
  return Run(host, [&](TTool& t) {
    t.PointerPixel(pixel);
    return t.Press(button, at, keys);
  });
}

TToolAnswer TToolRunner::Move(TToolHost& host, TDPoint at, TPixelPoint pixel) {
  return Run(host, [&](TTool& t) {
    t.PointerPixel(pixel);
    return t.Move(at);
  });
}

TToolAnswer TToolRunner::Release(TToolHost& host, TMouseButton button, TDPoint at,
                                 TPixelPoint pixel) {
  return Run(host, [&](TTool& t) {
    t.PointerPixel(pixel);
    return t.Release(button, at);
  });
}

TToolAnswer TToolRunner::Key(TToolHost& host, TKey key, std::string_view text) {
  if (stack_.empty()) return TToolAnswer::Pass;
  return Run(host, [&](TTool& t) { return t.Key(key, text); });
}

bool TToolRunner::TakesKey(TKey key, std::string_view text) const {
  for (const auto& tool : stack_)
    if (tool->TakesKey(key, text)) return true;
  return false;
}

TToolAnswer TToolRunner::Cancel(TToolHost& host) {
  return Run(host, [&](TTool& t) { return t.Cancel(); });
}

TMet TToolRunner::Interrupt(TToolHost& host, TInterruption way) {
  if (depth_ > 0 || stack_.empty()) return {};
  TCall call(*this);
  TMet met;
  for (std::size_t i = stack_.size(); i-- > 0;) {
    // A gesture that ended may have taken others along.
    if (i >= stack_.size()) continue;
    TTool* tool = stack_[i].get();
    const TGestureKind kind = tool->Gesture();
    const TOutcome outcome = tool->Meets(way, Outcome(way, kind));
    if (kind == TGestureKind::None || outcome == TOutcome::GoesOn) continue;
    if (!met) met = {kind, outcome};
    try {
      const TToolAnswer own = OwnPart(outcome == TOutcome::Kept ? tool->Keep() : tool->Cancel());
      TakeUp(*tool);
      Finish(host, own, tool);
    } catch (const std::exception& error) {
      Fail(host, tool, error);
    }
  }
  if (met) {
    // Drawn afresh from the document: the incremental overlays go on the new picture.
    changed_ = true;
    host.Repaint();
  }
  call.Close(&host);
  return met;
}

bool TToolRunner::GestureUnderWay() const {
  return std::any_of(stack_.begin(), stack_.end(), [](const std::unique_ptr<TTool>& t) {
    const TGestureKind kind = t->Gesture();
    return kind != TGestureKind::None && kind != TGestureKind::ViewArea;
  });
}

TGestureKind TToolRunner::TopGesture() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (const TGestureKind kind = (*it)->Gesture(); kind != TGestureKind::None) return kind;
  return TGestureKind::None;
}

void TToolRunner::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) const {
  for (const auto& t : stack_) t->DrawOverlay(canvas, view);
}

void TToolRunner::SetLiveCanvas(platform::Canvas* canvas, const TViewMapping* view) {
  const bool live = canvas != nullptr && view != nullptr;
  live_ = live ? canvas : nullptr;
  liveView_ = live ? view : nullptr;
  shown_ = false;
}

void TToolRunner::InvertOverlays() {
  for (const auto& t : stack_) t->DrawOverlay(*live_, *liveView_);
}

void TToolRunner::Repainted() {
  if (!Incremental()) return;
  shown_ = false;
  ShowOverlay();
}

void TToolRunner::HideOverlay() {
  if (!Incremental() || !shown_ || depth_ > 0) return;
  InvertOverlays();
  shown_ = false;
}

void TToolRunner::ShowOverlay() {
  if (!Incremental() || shown_ || depth_ > 0) return;
  InvertOverlays();
  shown_ = true;
}

}  // namespace edit
