#pragma once
#include <functional>
#include <optional>

#include "layout/shell/insert_component.h"

namespace layout {

// The pattern a replacement takes: the current component's first-part pattern as the library
// stores it (its own name, its pads' comments, no pin names), or instead the selected pattern
// when there is one; nothing when neither is chosen.
std::optional<common::TComRecord> PatternToReplace(const TInsertState& state);

// "Замена корпуса" (TForm42): the insertion window's library list, browsing, search and preview
// on the insertion window's own state, with OK replacing the pattern of the component whose
// context menu opened it. The main window supplies the board side through the hooks.
class TForm42 : public TForm27 {
 public:
  TForm42(std::filesystem::path programFolder, const common::TLanguage& lang,
          TInsertState& shared, QWidget* parent = nullptr);

  // Live pads of the target component (PopupComponent).
  std::function<int()> TargetLivePads;
  // Replaces the target's pattern (ReplaceComponentPattern with the program's connectivity
  // pass and undo ring), then asks for a redraw.
  std::function<void(const common::TComRecord& pattern)> ReplacePattern;
  // Forgets the target (PopupComponent := -1) when the window closes.
  std::function<void()> ForgetTarget;

  void Button4Click() override;  // "OK"

 protected:
  void hideEvent(QHideEvent* event) override;
};

}  // namespace layout
