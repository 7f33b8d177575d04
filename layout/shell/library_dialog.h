#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>

#include "common/langfile.h"
#include "common/ui/library_wizard.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/settings.h"

namespace layout {

// The pattern library connection dialog ("Подключение библиотек корпусов"): the shared wizard
// over the settings' lists; when it closes, the libraries of the library panel are reconnected.
class TForm2 : public commonui::TLibraryWizard {
 public:
  TForm2(LayoutSettings& settings, TLibraryPanelWidget& panel, const common::TLanguage& lang,
         QWidget* parent = nullptr);

  // The close: the folder stored, the libraries reconnected and the panel refilled.
  void FormClose(int result = Rejected) override;

 private:
  LayoutSettings& settings_;
  TLibraryPanelWidget& panel_;
};

}  // namespace layout
