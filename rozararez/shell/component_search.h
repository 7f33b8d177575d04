#pragma once
// "Поиск компонентов" (TForm13) in the schematic program: the shared search window with this
// program's library lists, texts and hooks; "Place" arms the placing tool with the chosen
// result.
namespace commonui {
class TSearchForm;
}

namespace rozararez {

class TForm1;

// The window, made on first use as a child of the main window and kept for the whole run, so
// that the last results stay listed.
commonui::TSearchForm* ComponentSearchWindow(TForm1& form1);
// N_SearchComponent: the known libraries listed, the placing check boxes from the settings,
// shown modally; the check boxes go back to the settings and the main window when it hides.
void ShowComponentSearch(TForm1& form1);

}  // namespace rozararez
