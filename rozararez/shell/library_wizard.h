#pragma once
#include "common/ui/library_wizard.h"

namespace rozararez {

class TForm1;
struct RozararezProgram;

// "Подключение библиотек компонентов" (TForm2): the shared wizard over the program's component
// library settings. Closing it, once it was shown, reconnects the libraries of the main
// window's library panel and shows the first one.
class TForm2 : public commonui::TLibraryWizard {
 public:
  TForm2(RozararezProgram& program, TForm1& form1, QWidget* parent = nullptr);

  bool LibDialogShown = false;
  void FormShow();
  // Closing runs this; the wizard's own closing steps (FormClose with a result) run as well.
  using commonui::TLibraryWizard::FormClose;
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  RozararezProgram& program_;
  TForm1& form1_;
};

// N_CLibraries: the wizard shown modally with the program's texts.
void ShowLibraryWizard(TForm1& form1);

}  // namespace rozararez
