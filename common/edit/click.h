#pragma once
#include <functional>
#include <utility>

#include "common/edit/tool.h"

// One click, one edit: a free pad, a mounting hole, a port, a pin where the left button is
// pressed. The tool stays chosen for the next one.
namespace edit {

// The edit at the (snapped) press point; true when it changed the document.
using TClickEdit = std::function<bool(TDPoint at, TModifiers keys)>;

class TClickTool : public TTool {
 public:
  explicit TClickTool(TClickEdit edit, TMouseButton button = TMouseButton::Left)
      : edit_(std::move(edit)), button_(button) {}

  // The tool's button: Commit when the edit changed the document, None otherwise.
  TToolAnswer Press(TMouseButton button, TDPoint at, TModifiers keys) override;
  // Nothing is in progress between clicks: the tool stays chosen.
  TToolAnswer Cancel() override { return TToolAnswer::None; }

 private:
  TClickEdit edit_;
  TMouseButton button_;
};

}  // namespace edit
