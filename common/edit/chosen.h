#pragma once
#include <cstdint>

#include "common/edit/tool.h"

// The chosen tool of an editor whose tool buttons share tool classes: the bottom of its stack
// stands for one button, with a kind (a figure's, an object's). The stack, not a state beside it,
// answers which tool is chosen; the button may change in place while the tool's class stays (a
// press of the select tool that goes on as another of the buttons it serves).
namespace edit {

template <class TButton>
class TChosenButton {
 public:
  virtual ~TChosenButton() = default;
  TButton Button() const { return button_; }
  std::int32_t Kind() const { return kind_; }
  void SetButton(TButton button) { button_ = button; }
  void SetKind(std::int32_t kind) { kind_ = kind; }

 protected:
  TChosenButton(TButton button, std::int32_t kind) : button_(button), kind_(kind) {}

 private:
  TButton button_;
  std::int32_t kind_;
};

// The bottom tool as the button it stands for; null when it stands for none.
template <class TButton>
TChosenButton<TButton>* ChosenOf(const TToolRunner& tools) {
  return dynamic_cast<TChosenButton<TButton>*>(tools.Current());
}

// The button chosen (`none` while no tool stands for one) and its kind (0 then).
template <class TButton>
TButton ChosenButton(const TToolRunner& tools, TButton none) {
  const TChosenButton<TButton>* chosen = ChosenOf<TButton>(tools);
  return chosen != nullptr ? chosen->Button() : none;
}

template <class TButton>
std::int32_t ChosenKind(const TToolRunner& tools) {
  const TChosenButton<TButton>* chosen = ChosenOf<TButton>(tools);
  return chosen != nullptr ? chosen->Kind() : 0;
}

}  // namespace edit
