#pragma once
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "common/ui/row_grid.h"
#include "rozararez/model/options.h"
#include "rozararez/shell/library_panel_model.h"

class QCheckBox;
class QComboBox;

namespace rozararez {

// DrawGrid1: one row per component of the panel's library, the selected row taller with the
// chosen part drawn in it.
class TComponentGrid : public commonui::TRowGrid {
 public:
  TComponentGrid(TComponentPanel& panel, const SchOptions& options, QWidget* parent = nullptr);

 protected:
  void PaintRow(platform::Canvas& canvas, int row, int width, int height) override;
  int KeyRow() const override { return panel_.SelectedComponentRow; }

 private:
  TComponentPanel& panel_;
  const SchOptions& options_;
};

// The library tool bar's buttons (L_Button1..L_Button10, SBLibLeft, SBLibRight) and the left
// panel (DrawGrid1, ComboBox1, CheckBox1, CheckBox2) over one TComponentPanel. The main window
// places the two widgets and answers the handlers through the callbacks.
class TLibraryButtons : public QWidget {
 public:
  explicit TLibraryButtons(QWidget* parent = nullptr);
  std::array<QToolButton*, common::kLibraryTabCount> L_Button{};
  QToolButton* SBLibUp = nullptr;  // hidden: down while no library button is
  QToolButton* SBLibLeft = nullptr;
  QToolButton* SBLibRight = nullptr;
  // The model's buttons onto the widgets; a button shows only for one of the `connected`
  // libraries, whether or not that library has a name.
  void Show(const common::TLibraryTabs& tabs, std::size_t connected);
  // The button of the library shown is the pressed one (the hidden SBLibUp when it is scrolled
  // out of the row), whichever button was clicked.
  void PressShown(const common::TLibraryTabs& tabs);
};

class TComponentColumn : public QWidget {
 public:
  TComponentColumn(TComponentPanel& panel, const SchOptions& options, QWidget* parent = nullptr);
  TComponentGrid* DrawGrid1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Авт. VCC и GND"
  QCheckBox* CheckBox2 = nullptr;  // "Все секции"
  // The chooser's items and text, and the check boxes' enabled state, from the model.
  void ShowSections(const TComponentPanel& panel);
};

}  // namespace rozararez
