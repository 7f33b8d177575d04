/*
 * Turns the library panel's Model into widgets: a row of library buttons and a grid of the current
 * library's patterns. StartUp connects the libraries and reads the first one. After that a button
 * click has the Model choose another library, and the scroll buttons move LibraryTabOffset, which
 * maps button positions to entries of settings_.ConnectedLibraries. The handlers change the Model
 * first and then refresh the widgets from it. A chosen pattern is passed on through the grid's
 * OnSelectCell callback when one is set.
 */
#include "layout/shell/library_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "common/langtables.h"
#include "layout/shell/program_state.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace layout {

namespace {
}  // namespace

// ---------------------------------------------------------------------------------------------
// DrawGrid1

TPatternGrid::TPatternGrid(common::TLibrary& library, QWidget* parent)
    : commonui::TRowGrid(kPatternRowHeight, parent), library_(library) {}

// Mirror is read through its pointer at each paint, so a changed switch shows at the next repaint;
// a null pointer counts as not mirrored.
void TPatternGrid::PaintRow(platform::Canvas& canvas, int row, int width, int height) {
  DrawPatternListRow(library_, canvas, row, 0, height, width, Polygon,
                     Mirror != nullptr && *Mirror);
}

// ---------------------------------------------------------------------------------------------
// The panel

TLibraryPanelWidget::TLibraryPanelWidget(LayoutSettings& settings, const common::TLanguage& lang,
                                         QWidget* parent)
    : QWidget(parent), settings_(settings), lang_(lang) {
  setObjectName("Libraries");
  auto* buttons = new QButtonGroup(this);
  buttons->setExclusive(true);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  SBLibLeft = new QToolButton(this);
  SBLibLeft->setObjectName("SBLibLeft");
  SBLibLeft->setArrowType(Qt::LeftArrow);
  row->addWidget(SBLibLeft);
  for (int k = 0; k < kLibraryTabCount; ++k) {
    QToolButton* b = new QToolButton(this);
    b->setObjectName(QString("L_Button%1").arg(k + 1));
    b->setCheckable(true);
    buttons->addButton(b);
    row->addWidget(b);
    L_Button[static_cast<std::size_t>(k)] = b;
    // The lambda takes k by value because the loop variable is gone by the time of a click; the
    // handler counts from 1, so L_Button[0] sends 1.
    connect(b, &QToolButton::clicked, this, platform::Guarded([this, k](bool) { L_ButtonClick(k + 1); }));
  }
  // An exclusive group keeps one button checked once one has been. This hidden member takes the
  // check when the current library has no button in view, which unchecks the visible ones.
  SBLibUp = new QToolButton(this);
  SBLibUp->setObjectName("SBLibUp");
  SBLibUp->setCheckable(true);
  SBLibUp->hide();
  buttons->addButton(SBLibUp);
  SBLibRight = new QToolButton(this);
  SBLibRight->setObjectName("SBLibRight");
  SBLibRight->setArrowType(Qt::RightArrow);
  row->addWidget(SBLibRight);
  row->addStretch();
  connect(SBLibLeft, &QToolButton::clicked, this, platform::Guarded([this](bool) { SBLibLeftClick(); }));
  connect(SBLibRight, &QToolButton::clicked, this,
          platform::Guarded([this](bool) { SBLibRightClick(); }));

  // The grid keeps a reference to this library object, so its rows show whatever the object holds
  // when they are painted.
  DrawGrid1 = new TPatternGrid(Model.CurrentLibrary, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The main window later moves the buttons and the grid into its own layouts; the handlers reach
  // them through the member pointers, so they work wherever the widgets sit.
  column->addLayout(row);
  column->addWidget(DrawGrid1, 1);
  common::InitPatternLibrary(Model.CurrentLibrary);
  ShowLibraryTabs();
}

void TLibraryPanelWidget::StartUp() {
  ConnectLibraries(Model, settings_.ConnectedLibraries, settings_.KnownLibraries,
                   ResolveLibraryFolder(settings_.ProgramFolder, settings_.LibraryFolder),
                   settings_.ManualLibraryList);
  const common::LibraryRead read = ReloadFirstLibrary(Model, settings_.ConnectedLibraries);
  AddConnectedToKnown(settings_.ConnectedLibraries, settings_.KnownLibraries);
  ShowLibraryTabs();
  PaintLibraryPanel();
  // The message waits until the buttons and the list are filled; front() needs the check for an
  // empty list.
  if (!settings_.ConnectedLibraries.empty()) ReadFailed(read, settings_.ConnectedLibraries.front());
  // The first library's chosen pattern is selected as a library button selects it: its row
  // tall with its picture, and it is the pattern to place.
  if (DrawGrid1->OnSelectCell) DrawGrid1->OnSelectCell(Model.CurrentLibrary.selected);
}

void TLibraryPanelWidget::ShowLibraryTabs() {
  for (int k = 0; k < kLibraryTabCount; ++k) {
    const TLibraryTab& tab = Model.L_Button[static_cast<std::size_t>(k)];
    QToolButton* b = L_Button[static_cast<std::size_t>(k)];
    // Only a connected library has a button: with none connected the row shows none at all.
    const bool library =
        Model.LibraryTabOffset + k < static_cast<int>(settings_.ConnectedLibraries.size());
    b->setVisible(tab.visible && library);
    b->setText(platform::qt::AsWritten(tab.caption));
    b->setToolTip(QString::fromStdString(tab.hint));
    // Only the pressed state is set: the exclusive group releases the other buttons by itself.
    if (tab.down) b->setChecked(true);
  }
  if (Model.SBLibUp) SBLibUp->setChecked(true);
  SBLibLeft->setEnabled(Model.SBLibLeftEnabled);
  SBLibRight->setEnabled(Model.SBLibRightEnabled);
}

void TLibraryPanelWidget::PaintLibraryPanel() {
  DrawGrid1->SetRowCount(PatternListRowCount(Model.CurrentLibrary));
}

void TLibraryPanelWidget::SelectRow(int row) {
  const int count = static_cast<int>(Model.CurrentLibrary.patterns.size());
  // A row outside the current library, including any row of an empty one, leaves the selection as
  // it was.
  if (row < 0 || row >= count) return;
  // The old row shrinks before the new one grows, so choosing the same row again still ends with
  // it tall.
  DrawGrid1->SetRowHeight(DrawGrid1->SelectedRow(), kPatternRowHeight);
  Model.CurrentLibrary.selected = row;
  DrawGrid1->SetSelectedRow(row);
  DrawGrid1->SetRowHeight(row, kSelectedPatternRowHeight);
}

// Callers pass each result on unchecked; Ok shows nothing.
void TLibraryPanelWidget::ReadFailed(common::LibraryRead read, const std::string& file) {
  if (read != common::LibraryRead::Ok)
    platform::ShowMessage(common::LangMessage(lang_, kMsgBadLibrary) + "\n" + file);
}

void TLibraryPanelWidget::L_ButtonClick(int k) {
  // The grid's selected row still belongs to the library shown so far, so its height is reset
  // before the list changes.
  DrawGrid1->SetRowHeight(DrawGrid1->SelectedRow(), kPatternRowHeight);
  // With an offset of 10, button 3 stands for the 13th library and needs at least 13 connected.
  if (k + Model.LibraryTabOffset > static_cast<int>(settings_.ConnectedLibraries.size())) return;
  const int before = Model.CurrentLibraryIndex;
  const int index = common::LibraryTabIndex(Model, settings_.ConnectedLibraries, k);
  const common::LibraryRead read = SelectLibraryTab(Model, settings_.ConnectedLibraries, k);
  if (Model.CurrentLibraryIndex == before) {
    // The tab did not change: the pressed button goes back to the current one.
    const int shown = before - Model.LibraryTabOffset;
    // With an offset of 10, current library 12 gives 2 and checks L_Button[2]; library 3 gives -7,
    // is scrolled out of view, and the hidden button takes the check.
    if (shown >= 0 && shown < kLibraryTabCount) L_Button[static_cast<std::size_t>(shown)]->setChecked(true);
    else SBLibUp->setChecked(true);
  }
  PaintLibraryPanel();
  if (index >= 0) ReadFailed(read, settings_.ConnectedLibraries[static_cast<std::size_t>(index)]);
  if (DrawGrid1->OnSelectCell) DrawGrid1->OnSelectCell(Model.CurrentLibrary.selected);
}

void TLibraryPanelWidget::SBLibLeftClick() {
  // Scrolling refreshes the buttons alone; the pattern list is not refilled here.
  ScrollLibraryTabs(Model, settings_.ConnectedLibraries, -1);
  ShowLibraryTabs();
}

void TLibraryPanelWidget::SBLibRightClick() {
  ScrollLibraryTabs(Model, settings_.ConnectedLibraries, +1);
  ShowLibraryTabs();
}

}  // namespace layout
