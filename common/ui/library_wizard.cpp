/*
 * Edits the connected and known library lists in place, together with the choice between a library
 * folder and a manual list. Row i of ListBox2 stands for entry i of lists_.connected, and row i of
 * ListBox1 for entry i of lists_.known, so each handler that changes a list changes the widget to
 * match. The constructor leaves both lists empty: the owner sets Texts and the hooks, then calls
 * FillLibraryLists. The folder typed in Edit11 reaches the settings through StoreTypedFolder,
 * which the Closing hook is meant to call.
 */
#include "common/ui/library_wizard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

#include "common/ui/choice_keys.h"
#include "common/filebuffer.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace fs = std::filesystem;

namespace {

using platform::qt::Q;

// Asks only whether a regular file is there, not whether it is a library;
// TLibraryWizard::IsLibrary judges the content. With the error code, a path that can't be examined
// gives false instead of an exception.
bool IsLibraryFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

// selectedItems promises no row order, so the rows are sorted. The delete handlers rely on
// ascending rows.
std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The row a one-library button acts on: the focused row while it is chosen. A row clicked again
// with Ctrl keeps the focus frame though nothing is chosen any more; -1 then.
int ChosenRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

TLibraryFileFilter LibraryFileFilter(common::LibraryKind kind) {
  if (kind == common::LibraryKind::Component)
    return {QString::fromUtf8("Библиотеки компонентов (*.eli)"), "eli"};
  return {"*.lib", "lib"};
}

// lists_ holds references, so copying the struct still leaves it bound to the caller's settings,
// which must outlive the wizard.
TLibraryWizard::TLibraryWizard(common::LibraryKind kind, TLibraryWizardLists lists,
                               QWidget* parent)
    : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), kind_(kind), lists_(lists) {
  auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Enter in the folder edit would
    // click one of them.
    b->setAutoDefault(false);
    return b;
  };
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  CheckBox1 = new QCheckBox(GroupBox1);
  CheckBox1->setObjectName("CheckBox1");
  Edit11 = new QLineEdit(GroupBox1);
  Edit11->setObjectName("Edit11");
  Button1 = button("Button1");
  ListBox2 = new QListWidget(GroupBox1);
  ListBox2->setObjectName("ListBox2");
  ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Move1 = button("Move1");
  Load1 = button("Load1");
  Up = button("Up");
  Up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  Down = button("Down");
  Down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  Del = button("Del");
  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  ListBox1 = new QListWidget(GroupBox2);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddALib = button("AddALib");
  DelLib = button("DelLib");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  for (QLabel* l : {Label1, Label2}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  B_Close = button("B_Close");

  // The buttons were made as children of the dialog; adding them to this layout moves them into
  // GroupBox1.
  auto* connectedBox = new QGridLayout(GroupBox1);
  connectedBox->addWidget(CheckBox1, 0, 0, 1, 3);
  connectedBox->addWidget(Edit11, 1, 0, 1, 2);
  connectedBox->addWidget(Button1, 1, 2);
  // The list spans rows 2 to 6, beside the five buttons that act on it.
  connectedBox->addWidget(ListBox2, 2, 0, 5, 2);
  connectedBox->addWidget(Move1, 2, 2);
  connectedBox->addWidget(Load1, 3, 2);
  connectedBox->addWidget(Up, 4, 2);
  connectedBox->addWidget(Down, 5, 2);
  connectedBox->addWidget(Del, 6, 2);
  auto* knownBox = new QVBoxLayout(GroupBox2);
  knownBox->addWidget(ListBox1);
  auto* knownButtons = new QHBoxLayout;
  knownButtons->addWidget(AddALib);
  knownButtons->addWidget(DelLib);
  knownBox->addLayout(knownButtons);
  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(groups);
  all->addWidget(Label1);
  all->addWidget(Label2);
  all->addWidget(B_Close, 0, Qt::AlignRight);

  // Both choosers are set here as defaults and can be replaced after construction, which is why
  // the handlers call them through the members.
  ChooseDirectory = [this](const std::string& start) -> std::optional<std::string> {
    TDirForm chooser(this);
    return chooser.ChooseDirectory(start).string();  // the start folder when cancelled
  };
  ChooseLibraryFile = [this]() -> std::optional<std::string> {
    const TLibraryFileFilter f = LibraryFileFilter(kind_);
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(f.defaultSuffix);
    dialog.setNameFilter(f.filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };

  // Binds a click to a member function and drops the checked flag. Guarded wraps the call, since
  // an exception must not pass through Qt's signal delivery.
  auto on = [this](QAbstractButton* b, void (TLibraryWizard::*handler)()) {
    connect(b, &QAbstractButton::clicked, this,
            platform::Guarded([this, handler](bool) { (this->*handler)(); }));
  };
  on(CheckBox1, &TLibraryWizard::CheckBox1Click);
  on(Button1, &TLibraryWizard::Button1Click);
  on(Load1, &TLibraryWizard::Load1Click);
  on(Move1, &TLibraryWizard::Move1Click);
  on(Up, &TLibraryWizard::UpClick);
  on(Down, &TLibraryWizard::DownClick);
  on(Del, &TLibraryWizard::DelClick);
  on(AddALib, &TLibraryWizard::AddALibClick);
  on(DelLib, &TLibraryWizard::DelLibClick);
  connect(B_Close, &QPushButton::clicked, this, &QDialog::close);
  OnRowChosen(ListBox2, platform::Guarded([this] { ListBox2Click(); }));
  OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));

  // A ticked box means the folder mode, the opposite of manual. setChecked emits no clicked
  // signal, so CheckBox1Click does not run and the controls have to be set separately.
  CheckBox1->setChecked(!lists_.manual);
  EnableLibraryModeControls(lists_.manual);
}

std::string TLibraryWizard::RowText(const std::string& path) const {
  return common::LibraryListText(path, Texts.missingFile, kind_, Texts.badFormat);
}

// Reading the file can fail, for instance when it has gone since it was listed; that counts as no
// library, so callers need no handling of their own.
bool TLibraryWizard::IsLibrary(const std::string& path) const {
  try {
    return common::IsLibraryFile(path, kind_);
  } catch (const common::FileIoError&) {
    return false;
  }
}

void TLibraryWizard::FillLibraryLists() {
  // Dropping the missing entries first, in the settings themselves, keeps the rows added below in
  // step with the list.
  common::RemoveMissingLibraries(lists_.connected);
  Edit11->setText(Q(lists_.folder));
  ListBox2->clear();
  for (const std::string& path : lists_.connected) ListBox2->addItem(Q(RowText(path)));
  ListBox1->clear();
  for (const std::string& path : lists_.known) ListBox1->addItem(Q(RowText(path)));
}

// The folder controls and the manual list's controls are enabled in turn. CheckBox1 is in neither
// set, so the mode can be switched back.
void TLibraryWizard::EnableLibraryModeControls(bool manual) {
  Edit11->setEnabled(!manual);
  Button1->setEnabled(!manual);
  for (QWidget* w : std::initializer_list<QWidget*>{ListBox2, Load1, Move1, Up, Down, Del})
    w->setEnabled(manual);
}

void TLibraryWizard::CheckBox1Click() {
  lists_.manual = !CheckBox1->isChecked();
  EnableLibraryModeControls(lists_.manual);
}

void TLibraryWizard::Button1Click() {
  // An empty result leaves the edit alone, but the reconnecting and refilling below still take
  // place.
  if (const auto folder = ChooseDirectory(Edit11->text().toStdString())) Edit11->setText(Q(*folder));
  // The stored folder is reconnected; the chosen one is stored when the wizard closes.
  if (Reconnect) Reconnect();
  // A file that is no library keeps its row, hidden: row i stands for entry i of the
  // connected list, which the manual list's buttons edit by row.
  ListBox2->clear();
  // The rows are rebuilt after Reconnect because the hook may have changed lists_.connected.
  for (const std::string& path : lists_.connected) {
    ListBox2->addItem(Q(RowText(path)));
    ListBox2->item(ListBox2->count() - 1)->setHidden(!IsLibrary(path));
  }
}

void TLibraryWizard::Load1Click() {
  const auto file = ChooseLibraryFile();
  if (!file) return;
  // The check comes before either list is touched, so a refused file leaves no row and no entry.
  if (!IsLibrary(*file)) {
    platform::ShowMessage(Texts.badFormat + "\n" + *file);
    return;
  }
  lists_.connected.push_back(*file);
  ListBox2->addItem(Q(RowText(*file)));
}

void TLibraryWizard::Move1Click() {
  const int row = ChosenRow(ListBox1);
  // Covers both -1, when nothing is chosen, and a row beyond the list, before the cast to an
  // unsigned index.
  if (row < 0 || row >= static_cast<int>(lists_.known.size())) return;
  const std::string path = lists_.known[static_cast<std::size_t>(row)];
  // A known library may have been deleted since it was listed. It stays in the known list, but is
  // not connected.
  if (!IsLibraryFile(path)) return;
  lists_.connected.push_back(path);
  ListBox2->addItem(Q(RowText(path)));
}

void TLibraryWizard::UpClick() {
  const int row = ChosenRow(ListBox2);
  // The entry moves first, and the row follows only if that succeeded. ChosenRow may give -1,
  // which is passed on for MoveConnectedLibrary to refuse.
  if (!common::MoveConnectedLibrary(lists_.connected, row, true)) return;
  ListBox2->insertItem(row - 1, ListBox2->takeItem(row));
  // Selecting the moved row lets repeated clicks carry the same library further.
  ListBox2->setCurrentRow(row - 1);
}

void TLibraryWizard::DownClick() {
  const int row = ChosenRow(ListBox2);
  if (!common::MoveConnectedLibrary(lists_.connected, row, false)) return;
  // The row is taken out before it is inserted, so row + 1 counts in the shortened list: moving B
  // down in A, B, C takes it from A, C and puts it at 2, giving A, C, B.
  ListBox2->insertItem(row + 1, ListBox2->takeItem(row));
  ListBox2->setCurrentRow(row + 1);
}

void TLibraryWizard::DelClick() {
  const std::vector<int> rows = SelectedRows(ListBox2);
  // Rows go from the bottom up so that the remaining numbers stay valid: with rows 1 and 3,
  // removing 1 first would turn 3 into 2. takeItem gives up ownership, hence the delete.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete ListBox2->takeItem(*it);
  common::RemoveLibraryEntries(lists_.connected, rows);
}

void TLibraryWizard::ShowClickedLibrary(const QListWidget* list,
                                        const std::vector<std::string>& paths) {
  // This is the focused row, which may differ from the selected rows that the delete buttons use.
  const int row = list->currentRow();
  if (row < 0 || row >= static_cast<int>(paths.size())) return;
  const std::string& path = paths[static_cast<std::size_t>(row)];
  Label1->setText(Q(RowText(path)));
  Label2->setText(Q(path));
}

void TLibraryWizard::ListBox2Click() { ShowClickedLibrary(ListBox2, lists_.connected); }

void TLibraryWizard::AddALibClick() {
  const auto file = ChooseLibraryFile();
  if (!file) return;
  if (!IsLibrary(*file)) {
    platform::ShowMessage(Texts.badFormat + "\n" + *file);
  } else if (common::IsKnownLibrary(lists_.known, *file)) {
    // A known path is only reported, since a second entry would give one library two rows.
    platform::ShowMessage(Texts.alreadyKnown);
  } else {
    common::AddKnownLibrary(lists_.known, *file);
    ListBox1->addItem(Q(RowText(*file)));
  }
}

void TLibraryWizard::ListBox1Click() { ShowClickedLibrary(ListBox1, lists_.known); }

void TLibraryWizard::DelLibClick() {
  const std::vector<int> rows = SelectedRows(ListBox1);
  // One existing file among the chosen rows is enough to ask, and the question is asked once for
  // the whole selection. Entries whose files are all missing go without a question.
  const bool existing = std::any_of(rows.begin(), rows.end(), [this](int row) {
    return row < static_cast<int>(lists_.known.size()) &&
           IsLibraryFile(lists_.known[static_cast<std::size_t>(row)]);
  });
  if (existing && platform::MessageYesNo(Texts.deleteExisting) != platform::MsgResult::Yes) return;
  // Bottom up, as in DelClick. The entries are removed after the rows, using the same row numbers.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete ListBox1->takeItem(*it);
  common::RemoveLibraryEntries(lists_.known, rows);
}

void TLibraryWizard::StoreTypedFolder() { lists_.folder = Edit11->text().toStdString(); }

void TLibraryWizard::FormClose(int /*result*/) {
  // The hook is optional. Guarded only returns a callable, so the trailing parentheses are needed
  // to run it.
  if (Closing) platform::Guarded([this] { Closing(); })();
}

}  // namespace commonui
