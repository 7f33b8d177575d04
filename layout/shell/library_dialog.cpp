#include "layout/shell/library_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

#include "common/langtables.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"

namespace layout {
namespace fs = std::filesystem;

namespace {

constexpr int kLangForm2 = 6;
constexpr int kMsgBadFormat = 12;      // "Некорректный формат"
constexpr int kMsgMissingFile = 16;    // "N/A (Файл библиотеки отсутствует)"
constexpr int kMsgAlreadyKnown = 19;   // "Такая библиотека уже известна"
constexpr int kMsgDeleteExisting = 20; // "Одна или несколько удаляемых ссылок ..."

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

}  // namespace

TForm2::TForm2(LayoutSettings& settings, TLibraryPanelWidget& panel,
               const common::TLanguage& lang, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      settings_(settings),
      panel_(panel),
      lang_(lang) {
  setObjectName("Form2");
  auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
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

  auto* connectedBox = new QGridLayout(GroupBox1);
  connectedBox->addWidget(CheckBox1, 0, 0, 1, 3);
  connectedBox->addWidget(Edit11, 1, 0, 1, 2);
  connectedBox->addWidget(Button1, 1, 2);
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

  // The built-in or translated texts of the window, in the order of its table.
  const auto& texts = lang.LangForms.size() > kLangForm2 ? lang.LangForms[kLangForm2]
                                                         : common::TFormLang{};
  auto text = [&texts](std::size_t record) -> const common::TLangRec* {
    return record < texts.size() ? &texts[record] : nullptr;
  };
  if (const auto* r = text(0)) setWindowTitle(Q(r->Text));
  if (const auto* r = text(1)) GroupBox1->setTitle(Q(r->Text));
  if (const auto* r = text(2)) CheckBox1->setText(Q(r->Text));
  const std::pair<std::size_t, QPushButton*> buttons[] = {{3, Button1}, {4, Move1}, {5, Load1},
                                                          {6, Up},      {7, Down},  {8, Del},
                                                          {10, AddALib}, {11, DelLib},
                                                          {12, B_Close}};
  for (const auto& [record, b] : buttons)
    if (const auto* r = text(record)) {
      b->setText(Q(r->Text));
      b->setToolTip(Q(r->Hint));
    }
  if (const auto* r = text(9)) GroupBox2->setTitle(Q(r->Text));

  ChooseDirectory = [this](const std::string& start) -> std::optional<std::string> {
    commonui::TDirForm chooser(this);
    return chooser.ChooseDirectory(start).string();  // the start folder when cancelled
  };
  ChooseLibraryFile = [this]() -> std::optional<std::string> {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("lib");
    dialog.setNameFilter("*.lib");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };

  auto on = [this](QAbstractButton* b, void (TForm2::*handler)()) {
    connect(b, &QAbstractButton::clicked, this,
            platform::Guarded([this, handler](bool) { (this->*handler)(); }));
  };
  on(CheckBox1, &TForm2::CheckBox1Click);
  on(Button1, &TForm2::Button1Click);
  on(Load1, &TForm2::Load1Click);
  on(Move1, &TForm2::Move1Click);
  on(Up, &TForm2::UpClick);
  on(Down, &TForm2::DownClick);
  on(Del, &TForm2::DelClick);
  on(AddALib, &TForm2::AddALibClick);
  on(DelLib, &TForm2::DelLibClick);
  connect(B_Close, &QPushButton::clicked, this, &QDialog::close);
  connect(ListBox2, &QListWidget::itemClicked, this,
          platform::Guarded([this](QListWidgetItem*) { ListBox2Click(); }));
  connect(ListBox1, &QListWidget::itemClicked, this,
          platform::Guarded([this](QListWidgetItem*) { ListBox1Click(); }));

  // The library folder exists from the start, so that the automatic mode has a place to look.
  std::error_code ec;
  fs::create_directories(ResolveLibraryFolder(settings_.ProgramFolder, settings_.LibraryFolder),
                         ec);
  CheckBox1->setChecked(!settings_.ManualLibraryList);
  EnableLibraryModeControls(settings_.ManualLibraryList);
}

std::string TForm2::Message(int n) const { return common::LangMessage(lang_, n); }

std::vector<int> TForm2::SelectedRows(const QListWidget* list) const {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TForm2::FillLibraryLists() {
  RemoveMissingLibraries(settings_.ConnectedLibraries);
  Edit11->setText(Q(settings_.LibraryFolder));
  ListBox2->clear();
  for (const std::string& path : settings_.ConnectedLibraries)
    ListBox2->addItem(Q(LibraryListText(path, Message(kMsgMissingFile))));
  ListBox1->clear();
  for (const std::string& path : settings_.KnownLibraries)
    ListBox1->addItem(Q(LibraryListText(path, Message(kMsgMissingFile))));
}

void TForm2::EnableLibraryModeControls(bool manual) {
  Edit11->setEnabled(!manual);
  Button1->setEnabled(!manual);
  for (QWidget* w : std::initializer_list<QWidget*>{ListBox2, Load1, Move1, Up, Down, Del})
    w->setEnabled(manual);
}

void TForm2::CheckBox1Click() {
  settings_.ManualLibraryList = !CheckBox1->isChecked();
  EnableLibraryModeControls(settings_.ManualLibraryList);
}

void TForm2::Button1Click() {
  if (const auto folder = ChooseDirectory(Edit11->text().toStdString())) Edit11->setText(Q(*folder));
  // The stored folder is reconnected; the chosen one is stored when the dialog closes.
  ConnectLibraries(panel_.Model, settings_.ConnectedLibraries, settings_.KnownLibraries,
                   ResolveLibraryFolder(settings_.ProgramFolder, settings_.LibraryFolder),
                   settings_.ManualLibraryList);
  ListBox2->clear();
  for (const std::string& path : settings_.ConnectedLibraries)
    if (IsPatternLibraryFile(path))
      ListBox2->addItem(Q(LibraryListText(path, Message(kMsgMissingFile))));
}

void TForm2::Load1Click() {
  const auto file = ChooseLibraryFile();
  if (!file) return;
  if (!IsPatternLibraryFile(*file)) {
    platform::ShowMessage(Message(kMsgBadFormat));
    return;
  }
  settings_.ConnectedLibraries.push_back(*file);
  ListBox2->addItem(Q(LibraryListText(*file, Message(kMsgMissingFile))));
}

void TForm2::Move1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(settings_.KnownLibraries.size())) return;
  const std::string& path = settings_.KnownLibraries[static_cast<std::size_t>(row)];
  if (!FileExists(path)) return;
  settings_.ConnectedLibraries.push_back(path);
  ListBox2->addItem(Q(LibraryListText(path, Message(kMsgMissingFile))));
}

void TForm2::UpClick() {
  const int row = ListBox2->currentRow();
  if (!MoveConnectedLibrary(settings_.ConnectedLibraries, row, true)) return;
  ListBox2->insertItem(row - 1, ListBox2->takeItem(row));
  ListBox2->setCurrentRow(row - 1);
}

void TForm2::DownClick() {
  const int row = ListBox2->currentRow();
  if (!MoveConnectedLibrary(settings_.ConnectedLibraries, row, false)) return;
  ListBox2->insertItem(row + 1, ListBox2->takeItem(row));
  ListBox2->setCurrentRow(row + 1);
}

void TForm2::DelClick() {
  const std::vector<int> rows = SelectedRows(ListBox2);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete ListBox2->takeItem(*it);
  RemoveLibraryEntries(settings_.ConnectedLibraries, rows);
}

void TForm2::ShowClickedLibrary(const QListWidget* list, const std::vector<std::string>& paths) {
  const int row = list->currentRow();
  if (row < 0 || row >= static_cast<int>(paths.size())) return;
  const std::string& path = paths[static_cast<std::size_t>(row)];
  Label1->setText(Q(LibraryListText(path, Message(kMsgMissingFile))));
  Label2->setText(Q(path));
}

void TForm2::ListBox2Click() { ShowClickedLibrary(ListBox2, settings_.ConnectedLibraries); }

void TForm2::AddALibClick() {
  const auto file = ChooseLibraryFile();
  if (!file) return;
  if (!IsPatternLibraryFile(*file)) {
    platform::ShowMessage(Message(kMsgBadFormat));
  } else if (IsKnownLibrary(settings_.KnownLibraries, *file)) {
    platform::ShowMessage(Message(kMsgAlreadyKnown));
  } else {
    AddKnownLibrary(settings_.KnownLibraries, *file);
    ListBox1->addItem(Q(LibraryListText(*file, Message(kMsgMissingFile))));
  }
}

void TForm2::ListBox1Click() { ShowClickedLibrary(ListBox1, settings_.KnownLibraries); }

void TForm2::DelLibClick() {
  const std::vector<int> rows = SelectedRows(ListBox1);
  const bool existing = std::any_of(rows.begin(), rows.end(), [this](int row) {
    return row < static_cast<int>(settings_.KnownLibraries.size()) &&
           FileExists(settings_.KnownLibraries[static_cast<std::size_t>(row)]);
  });
  if (existing && platform::MessageYesNo(Message(kMsgDeleteExisting)) != platform::MsgResult::Yes)
    return;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete ListBox1->takeItem(*it);
  RemoveLibraryEntries(settings_.KnownLibraries, rows);
}

void TForm2::FormClose() {
  settings_.LibraryFolder = Edit11->text().toStdString();
  TPatternGrid& grid = *panel_.DrawGrid1;
  grid.SetRowHeight(grid.SelectedRow(), kPatternRowHeight);
  panel_.StartUp();
  panel_.SelectRow(panel_.Model.CurrentLibrary.selected);
  if (grid.OnSelectCell) grid.OnSelectCell(panel_.Model.CurrentLibrary.selected);
}

void TForm2::done(int result) {
  platform::Guarded([this] { FormClose(); })();
  QDialog::done(result);
}

}  // namespace layout
