#pragma once
#include <functional>
#include <string_view>

#include "common/langfile.h"
#include "common/langtables.h"

class QWidget;

namespace commonui {

// Puts one text into the control of `window` whose object name is `a.control` (the window
// itself for its caption), searched through all of the window's children, actions and menus
// included:
// - caption or shown text: a menu's title, an action's, button's, label's or line edit's text,
//   a group box's title; an editable combo box's edit text; a fixed-list combo box shows the
//   item with that text, or the text as its placeholder when no item has it;
// - list item n of a combo box, list box, tab bar or radio group; a shorter list is extended to it;
// - hint: the tool tip.
// The control's signals are blocked meanwhile: putting texts in runs no handlers. Returns false
// when the window has no such control or the control takes no such text.
bool ApplyLanguageText(QWidget* window, const common::LangAssignment& a);

// Puts the texts of window table `form` into `window`; returns how many found their control.
int ApplyLanguageForm(QWidget* window, const common::TLanguage& lang,
                      const common::LangProgram& program, int form);

// Puts every window table's texts into its window, in form order. `findWindow` gives the
// program's window of a window class name, or nullptr while that window is not built; windows
// that are never applied are not asked for.
void ApplyLanguage(const common::TLanguage& lang, const common::LangProgram& program,
                   const std::function<QWidget*(std::string_view window)>& findWindow);

}  // namespace commonui
