#pragma once
// "Привязка к корпусу" (TForm11): a pattern from the pattern libraries listed in
// Data/schemlist.dat attached to the component being edited, its pins bound to the pattern's
// pads by dragging between the two previews or by typing pad names. Made once at start-up,
// modal; what it decides is symbols/dialogs/pattern_attach.h.
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace symbols {

struct SymbrantProgram;
struct TDialogHooks;
struct TAttachSession;

class TAttachWindow {
 public:
  TAttachWindow(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TAttachWindow();
  TAttachWindow(const TAttachWindow&) = delete;
  TAttachWindow& operator=(const TAttachWindow&) = delete;

  QWidget* Window() const;
  void ApplyUnitLabels();
  // The open dialog of "Add": a chosen path, or empty.
  std::function<std::string()> chooseLibrary;
  // The main window's status bar hint.
  std::function<void(const std::string&)> setHint;
  void Show();  // N_ElToCom
  const TAttachSession& Session() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace symbols
