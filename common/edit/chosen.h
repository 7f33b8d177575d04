#pragma once
#include <cstdint>

#include "common/edit/tool.h"

// The chosen tool of an editor whose tool buttons share tool classes: the bottom of its stack
// stands for one button, with a kind (a figure's, an object's). The stack, not a state beside it,
// answers which tool is chosen. A press that goes on as another button's tool chooses that tool
// (TTool::Choose) rather than changing the button under a tool.
namespace edit {

template <class TButton>
class TChosenButton {
 public:
  virtual ~TChosenButton() = default;
  TButton Button() const { return button_; }
  std::int32_t Kind() const { return kind_; }
  void SetKind(std::int32_t kind) { kind_ = kind; }

 protected:
  TChosenButton(TButton button, std::int32_t kind) : button_(button), kind_(kind) {}

 private:
  TButton button_;
  std::int32_t kind_;
};

}  // namespace edit
