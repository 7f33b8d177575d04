#pragma once
// "Вставка компонента" (TForm14): the component libraries of the schematic program's list file
// Data/selist.dat, browsed or searched by name, the first part of the chosen component previewed;
// OK puts a copy of it in place of the component being edited. Made once at start-up, modal.
#include <functional>
#include <memory>

class QWidget;

namespace symbols {

struct SymbrantProgram;
struct TDialogHooks;

class TInsertWindow {
 public:
  // `chooseLibrary` is the main window's open dialog for "Добавить".
  TInsertWindow(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TInsertWindow();
  TInsertWindow(const TInsertWindow&) = delete;
  TInsertWindow& operator=(const TInsertWindow&) = delete;

  QWidget* Window() const;
  // The open dialog of "Добавить": a chosen path, or empty.
  std::function<std::string()> chooseLibrary;
  void Show();  // N_PasteLib

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace symbols
