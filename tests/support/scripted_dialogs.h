#pragma once
// The message and input boxes of a window test answered from scripts: input boxes take the
// queued texts in order, questions the queued answers (none left: the box's default), and every
// box's text is kept.
#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vqtest {

struct ScriptedDialogs {
  std::deque<platform::MsgResult> answers;
  std::deque<std::string> inputs;
  std::vector<std::string> asked;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    using platform::DialogAnswer;
    asked.push_back(r.text);
    if (r.kind == platform::DialogRequest::Kind::Input && !inputs.empty()) {
      DialogAnswer a{platform::MsgResult::Ok, inputs.front()};
      inputs.pop_front();
      return a;
    }
    if (r.kind == platform::DialogRequest::Kind::Message || answers.empty()) return DialogAnswer{};
    const platform::MsgResult a = answers.front();
    answers.pop_front();
    return DialogAnswer{a, {}};
  }};
};

}  // namespace vqtest
