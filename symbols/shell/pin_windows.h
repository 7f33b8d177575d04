#pragma once
// The pin windows of the component editor: "Параметры установки" (TForm2), "Установка выводов"
// (TForm5), both shown without waiting, "Свойства вывода" (TForm8) and "Таблица выводов"
// (TForm9), both modal. They are made once at start-up, centred on the screen and kept above the
// main window; what their buttons do is symbols/dialogs/pin_dialogs.h.
#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace symbols {

struct SymbrantProgram;

struct TDialogHooks;

class TPinWindows {
 public:
  TPinWindows(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TPinWindows();
  TPinWindows(const TPinWindows&) = delete;
  TPinWindows& operator=(const TPinWindows&) = delete;

  // The window of a language table ("TForm2", "TForm5", "TForm8", "TForm9"); nullptr otherwise.
  QWidget* Window(std::string_view name) const;
  // The unit labels beside the length boxes.
  void ApplyUnitLabels();

  void ShowPlacementDefaults();  // N_PlaceProp
  void ShowPinPlacement();       // N_IO
  // NC_Properties for a pin of the current part; an index naming no live pin opens nothing.
  void ShowPinProperties(int pin);
  // N_ComProp, NC_ContProp.
  void ShowPinTable();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace symbols
