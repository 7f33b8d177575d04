#pragma once
#include <QAbstractScrollArea>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "common/langfile.h"
#include "common/ui/row_grid.h"
#include "layout/board/libconnect.h"
#include "layout/shell/settings.h"

namespace layout {

// The pattern list of the library panel: one row per pattern of the current library, the
// selected row taller with the pattern drawn in it.
class TPatternGrid : public commonui::TRowGrid {
  Q_OBJECT
 public:
  TPatternGrid(common::TLibrary& library, QWidget* parent = nullptr);

  int SelectedRow() const { return selectedRow_; }
  void SetSelectedRow(int row) { selectedRow_ = row; viewport()->update(); }

  // Vertices for polygon pads that have none yet (the polygon vertex dialog's settings).
  TPolygonSource Polygon = nullptr;
  // The main window's mirror switch, which the pattern picture follows.
  const bool* Mirror = nullptr;

 protected:
  void PaintRow(platform::Canvas& canvas, int row, int width, int height) override;
  int KeyRow() const override { return selectedRow_; }

 private:
  common::TLibrary& library_;
  int selectedRow_ = 0;
};

// The library panel of the main window: the ten library buttons, their scroll buttons and the
// pattern list. The main window embeds it and answers a chosen pattern.
class TLibraryPanelWidget : public QWidget {
  Q_OBJECT
 public:
  TLibraryPanelWidget(LayoutSettings& settings, const common::TLanguage& lang,
                      QWidget* parent = nullptr);

  TLibraryPanel Model;
  std::array<QToolButton*, kLibraryTabCount> L_Button{};
  QToolButton* SBLibUp = nullptr;  // hidden: down while no library button is
  QToolButton* SBLibLeft = nullptr;
  QToolButton* SBLibRight = nullptr;
  TPatternGrid* DrawGrid1 = nullptr;

  // Start-up: the libraries connected, the known list completed and the first one read.
  void StartUp();
  // The model's buttons onto the widgets.
  void ShowLibraryTabs();
  // DrawGrid1 refilled from the current library.
  void PaintLibraryPanel();
  // The selected row back to the normal height, the row selected and made tall; the main
  // window's DrawGrid1SelectCell takes its pattern.
  void SelectRow(int row);

  void L_ButtonClick(int k);  // 1 .. 10
  void SBLibLeftClick();
  void SBLibRightClick();

 private:
  // The message of a library file that could not be read, naming the file.
  void ReadFailed(common::LibraryRead read, const std::string& file);
  LayoutSettings& settings_;
  const common::TLanguage& lang_;
};

}  // namespace layout
