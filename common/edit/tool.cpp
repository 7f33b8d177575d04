#include "common/edit/tool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace edit {

bool MovedBeyond(TDPoint start, TDPoint at, double d) {
  return std::abs(at.x - start.x) > d || std::abs(at.y - start.y) > d;
}

bool Apply(TToolAnswer answer, TToolHost& host) {
  switch (answer) {
    case TToolAnswer::Commit: host.PushSnapshot(); return false;
    case TToolAnswer::Revert: host.RestoreSnapshot(); return false;
    case TToolAnswer::End: return true;
    case TToolAnswer::None: return false;
  }
  return false;
}

void TToolRunner::Start(TToolHost& host, std::unique_ptr<TTool> tool) {
  Clear(host);
  if (tool) stack_.push_back(std::move(tool));
}

void TToolRunner::Push(std::unique_ptr<TTool> tool) {
  if (tool) stack_.push_back(std::move(tool));
}

void TToolRunner::Drop(TToolHost& host) {
  if (!stack_.empty()) Drop(host, *stack_.back());
}

void TToolRunner::Clear(TToolHost& host) {
  while (!stack_.empty()) Drop(host);
}

void TToolRunner::Replace(TToolHost& host, std::unique_ptr<TTool> tool) {
  if (!tool) return;
  if (stack_.empty()) {
    stack_.push_back(std::move(tool));
    return;
  }
  std::unique_ptr<TTool> old = std::exchange(stack_.front(), std::move(tool));
  Apply(old->Cancel(), host);
  host.ToolEnded(*old);
}

void TToolRunner::Drop(TToolHost& host, TTool& tool) {
  auto holds = [&](const std::unique_ptr<TTool>& t) { return t.get() == &tool; };
  if (std::none_of(stack_.begin(), stack_.end(), holds)) return;
  Apply(tool.Cancel(), host);
  const auto it = std::find_if(stack_.begin(), stack_.end(), holds);
  if (it == stack_.end()) return;
  std::unique_ptr<TTool> done = std::move(*it);
  stack_.erase(it);
  host.ToolEnded(*done);
}

TToolAnswer TToolRunner::Finish(TToolHost& host, TToolAnswer answer) {
  if (Apply(answer, host) && !stack_.empty()) {
    // The tool leaves the stack before the host hears of it, so the host may start another.
    std::unique_ptr<TTool> done = std::move(stack_.back());
    stack_.pop_back();
    host.ToolEnded(*done);
  }
  return answer;
}

TToolAnswer TToolRunner::Press(TToolHost& host, TMouseButton button, TDPoint at, TModifiers keys) {
  if (stack_.empty()) return TToolAnswer::None;
  return Finish(host, stack_.back()->Press(button, at, keys));
}

TToolAnswer TToolRunner::Move(TToolHost& host, TDPoint at) {
  if (stack_.empty()) return TToolAnswer::None;
  return Finish(host, stack_.back()->Move(at));
}

TToolAnswer TToolRunner::Release(TToolHost& host, TMouseButton button, TDPoint at) {
  if (stack_.empty()) return TToolAnswer::None;
  return Finish(host, stack_.back()->Release(button, at));
}

TToolAnswer TToolRunner::Key(TToolHost& host, TKey key, std::string_view text) {
  if (stack_.empty()) return TToolAnswer::None;
  return Finish(host, stack_.back()->Key(key, text));
}

TToolAnswer TToolRunner::Cancel(TToolHost& host) {
  if (stack_.empty()) return TToolAnswer::None;
  return Finish(host, stack_.back()->Cancel());
}

void TToolRunner::DrawOverlay(platform::Canvas& canvas, const TViewMapping& view) const {
  for (const auto& t : stack_) t->DrawOverlay(canvas, view);
}

}  // namespace edit
