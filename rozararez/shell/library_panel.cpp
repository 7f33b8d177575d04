/*
 * Builds the widgets of the library panel: the row of library buttons, and the column with the
 * section choice above the component list. The widgets decide little themselves: the grid reads
 * the panel's library and selected row whenever it paints, while the buttons and the section box
 * change when Show, PressShown or ShowSections copies the state into them. After a change of tabs
 * or sections those methods have to be called again, or the widgets keep showing the old state.
 */
#include "rozararez/shell/library_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "common/view/list_row.h"
#include "platform/qt_helpers.h"
#include "platform/canvas.h"
#include "rozararez/model/pins.h"

namespace rozararez {

// ---------------------------------------------------------------------------------------------
// DrawGrid1

TComponentGrid::TComponentGrid(TComponentPanel& panel, const SchOptions& options, QWidget* parent)
    : commonui::TRowGrid(kComponentRowHeight, parent), panel_(panel), options_(options) {
  // The bar stays even for a short list, because the fixed width below includes it; the rows thus
  // keep the full component column width.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFixedWidth(kComponentColumnWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void TComponentGrid::PaintRow(platform::Canvas& canvas, int row, int width, int height) {
  // Rows beyond the library's components stay blank, as in an empty library.
  if (row < 0 || row >= static_cast<int>(panel_.PanelLibrary.components.size())) return;
  const common::TRecAr& parts = panel_.PanelLibrary.components[static_cast<std::size_t>(row)];
  // The selected row shows the component's drawing, the others just the name taken from its first
  // part. A name needs a row higher than 20 pixels: at 20 nothing is drawn, at 21 it is. A
  // component without parts gets no name.
  if (row == panel_.SelectedComponentRow) {
    DrawLibraryGridPreview(panel_.PanelLibrary, canvas, {0, 0, width, height},
                           PinDrawSettingsOf(options_, nullptr));
  } else if (height > 20 && !parts.empty()) {
    view::DrawListRowName(canvas, parts.front().componentName, width, 0, height);
  }
}

// ---------------------------------------------------------------------------------------------
// The library buttons

TLibraryButtons::TLibraryButtons(QWidget* parent) : QWidget(parent) {
  setObjectName("LibraryButtons");
  auto* group = new QButtonGroup(this);
  // Checking one button releases the others, so the code elsewhere only ever checks buttons and
  // never unchecks them.
  group->setExclusive(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  SBLibLeft = new QToolButton(this);
  SBLibLeft->setObjectName("SBLibLeft");
  SBLibLeft->setArrowType(Qt::LeftArrow);
  SBLibLeft->setEnabled(false);
  row->addWidget(SBLibLeft);
  QFont bold = font();
  bold.setBold(true);
  for (int k = 0; k < common::kLibraryTabCount; ++k) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString("L_Button%1").arg(k + 1));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFont(bold);
    b->setStyleSheet("color: navy");
    b->hide();
    group->addButton(b);
    row->addWidget(b);
    L_Button[static_cast<std::size_t>(k)] = b;
  }
  // Stays hidden but belongs to the group: checking it is how the visible library buttons are all
  // released, since an exclusive group doesn't let its checked button simply be unchecked.
  SBLibUp = new QToolButton(this);
  SBLibUp->setObjectName("SBLibUp");
  SBLibUp->setCheckable(true);
  SBLibUp->hide();
  group->addButton(SBLibUp);
  SBLibRight = new QToolButton(this);
  SBLibRight->setObjectName("SBLibRight");
  SBLibRight->setArrowType(Qt::RightArrow);
  row->addWidget(SBLibRight);
  row->addStretch();
}

// Copies the tab state into the buttons. Hidden buttons get their text and hint as well, and the
// arrows follow the tabs' own flags.
void TLibraryButtons::Show(const common::TLibraryTabs& tabs, std::size_t connected) {
  for (int k = 0; k < common::kLibraryTabCount; ++k) {
    const common::TLibraryTab& tab = tabs.L_Button[static_cast<std::size_t>(k)];
    QToolButton* b = L_Button[static_cast<std::size_t>(k)];
    b->setText(platform::qt::AsWritten(tab.caption));
    b->setToolTip(QString::fromStdString(tab.hint));
    // Only a connected library has a button; with none connected the row shows none at all.
    // A library without a name keeps its button, or nothing would lead back to it.
    const bool library = tabs.LibraryTabOffset + k < static_cast<int>(connected);
    // Button k stands for library offset + k, counted from 0. With offset 5 and 7 libraries
    // connected, k = 0 and 1 may show, while k = 2 gives 7 < 7 and is hidden.
    b->setVisible(tab.visible && library);
    if (tab.down) b->setChecked(true);
  }
  if (tabs.SBLibUp) SBLibUp->setChecked(true);
  SBLibLeft->setEnabled(tabs.SBLibLeftEnabled);
  SBLibRight->setEnabled(tabs.SBLibRightEnabled);
}

// Puts the pressed mark back on the current library without touching texts or visibility. With
// current index 7 and offset 5 it is button 2; with index 3 the difference is -2, the library is
// scrolled out of the row, and the hidden button takes the mark.
void TLibraryButtons::PressShown(const common::TLibraryTabs& tabs) {
  const int shown = tabs.CurrentLibraryIndex - tabs.LibraryTabOffset;
  if (shown >= 0 && shown < common::kLibraryTabCount)
    L_Button[static_cast<std::size_t>(shown)]->setChecked(true);
  else
    SBLibUp->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// The component column

TComponentColumn::TComponentColumn(TComponentPanel& panel, const SchOptions& options,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName("ComponentColumn");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  DrawGrid1 = new TComponentGrid(panel, options, this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setToolTip(QString::fromUtf8("Выбор секции компонента"));
  ComboBox1->setEditable(false);  // chosen from the list only
  CheckBox1 = new QCheckBox(QString::fromUtf8("Авт. VCC и GND"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setEnabled(false);
  CheckBox2 = new QCheckBox(QString::fromUtf8("Все секции"), this);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setEnabled(false);
  // The section and its two choices sit between the library bar and the list they act on.
  column->addWidget(ComboBox1);
  column->addWidget(CheckBox1);
  column->addWidget(CheckBox2);
  // The stretch gives the list all the height the controls above it leave over.
  column->addWidget(DrawGrid1, 1);
  // Valid before any layout has run, because the grid fixed its own width in its constructor.
  setFixedWidth(DrawGrid1->width());
}

void TComponentColumn::ShowSections(const TComponentPanel& panel) {
  // Clearing and refilling the box changes its current index; unblocked, those changes would reach
  // the listeners as if the user had chosen a section.
  const QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  for (const std::string& item : panel.SectionItems) ComboBox1->addItem(QString::fromStdString(item));
  // A section text missing from the items gives -1, which leaves the box with nothing selected.
  ComboBox1->setCurrentIndex(ComboBox1->findText(QString::fromStdString(panel.SectionText)));
  CheckBox1->setEnabled(panel.AutoPowerEnabled);
  CheckBox2->setEnabled(panel.AllSectionsEnabled);
}

}  // namespace rozararez
