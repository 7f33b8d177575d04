#pragma once
// The component menu's two dialogs: "Привязка к корпусу" (TForm18) and "Свойства компонента"
// (TForm8), modal, made anew for every showing under the main window. Their logic is
// rozararez/editor/pattern_binding.h and rozararez/editor/component_properties.h.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rozararez {

class TForm1;

// The open dialog of the binding window's "Add", starting in the folder given; tests replace it.
// Empty: the system's file dialog.
extern std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder,
                                                          const std::string& filter)>
    ChoosePatternLibraryFile;

// NE_Pattern: the binding dialog on the element, modal. True when it was closed with OK.
bool ShowPatternBinding(TForm1& form, int element);
// NE_Properties and the Edit menu's N_Properties for a component: the properties dialog, modal.
bool ShowComponentProperties(TForm1& form, int element);
// The Edit menu's properties for a component: the first used, selected element of the current
// sheet. False, with nothing shown, when there is none.
bool ShowSelectedComponentProperties(TForm1& form);

}  // namespace rozararez
