/*
 * Lets the user pick a component from a list of library files and puts a copy of it into the
 * edited document. A chosen library is read into browsed_, and a search over all listed libraries
 * puts its hits into the same place, so the component list, the preview and OK work alike for
 * both. selected_ ties them together as an index into browsed_.components and is reset whenever
 * that library is replaced. The form outlives each showing: Show reloads the library list before
 * running it, and FormClose writes the list back.
 */
#include "symbols/shell/insert_window.h"

#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <system_error>

#include "common/ui/choice_keys.h"
#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/liblist.h"
#include "common/view/view.h"
#include "platform/dialogs.h"
#include "platform/qt_canvas.h"
#include "symbols/dialogs/insert_component.h"
#include "symbols/model/pindraw.h"
#include "symbols/shell/dialog_window.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgNoInsertKey = 62;
constexpr int kPreviewSize = 240;
// The schematic program's list of component libraries, which this window shows and rewrites.
const std::filesystem::path kListFile = std::filesystem::path("Data") / "selist.dat";

class TForm14 : public TDialogWindow {
 public:
  TForm14(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm14", "Вставка компонента", parent) {
    setModal(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(kPreviewSize, kPreviewSize);
    ComboBox1 = ListBox("ComboBox1", {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"});
    // Index 3 is 100%. It is set before the signals are connected further down, so no preview is
    // drawn while the form is still being built.
    ComboBox1->setCurrentIndex(3);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label("StaticText1", "Библиотеки:"));
    v->addWidget(ListBox1);
    v->addLayout(Buttons(Button("Button1", "Добавить", [this] { Button1Click(); }),
                         Button("Button2", "Удалить", [this] { Button2Click(); })));
    v->addWidget(Label("StaticText2", "Компоненты:"));
    auto* row = new QHBoxLayout;
    row->addWidget(ListBox2);
    auto* right = new QVBoxLayout;
    right->addWidget(Image1);
    right->addWidget(ComboBox1);
    row->addLayout(right);
    v->addLayout(row);
    auto* search = new QHBoxLayout;
    search->addWidget(Edit1);
    QPushButton* find = Button("Button5", "Поиск", [this] { Button5Click(); });
    search->addWidget(find);
    // Enter in the search box is tied to the search button, so that it starts a search and not the
    // dialog's OK.
    commonui::SearchOnEnter(Edit1, find);
    v->addLayout(search);
    v->addLayout(Buttons(Button("Button4", "OK", [this] { Button4Click(); }),
                         Button("Button3", "Отмена", [this] { reject(); })));
    commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));
    connect(ListBox2, &QListWidget::currentRowChanged, this, platform::Guarded([this](int r) { ListBox2Click(r); }));
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, platform::Guarded([this](auto&&...) { Button4Click(); }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
    common::InitELibrary(browsed_);
    platform::CentreOnScreen(this);
  }

  void FormShow() {
    const std::filesystem::path file = common::DataFileToRead(DataFoldersOf(p_), kListFile);
    // Read anew at each showing, since other programs write this file too. Only the list of
    // libraries is renewed here; browsed_ is not reset.
    common::LoadLibraryList(list_, file, common::LibraryProbe::Component);
    // A list file that did not read shows no list: the user is told why (once for the same
    // damage, whichever window of the programs sharing the file meets it).
    if (list_.keepFile && common::FirstMeetingOfDamage(file))
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + file.string());
    RefillLibraries();
  }
  // Ended by OK, Cancel or the frame: the list goes back to its file, one that did not read kept
  // beside it first.
  void FormClose(int /*result*/) override {
    SaveWindowListFile(p_, kListFile, [this](const auto& f) {
      // Shared with the schematic editor and the other copies: what they added since stays.
      const std::filesystem::path aside =
          common::SaveLibraryList(list_, f, common::LibraryProbe::Component);
      if (!aside.empty()) platform::ShowMessage(p_.Message(kMsgLanguageKeptAs) + " " + aside.string());
    });
  }
  void Button1Click() {
    // A chooser that is not set counts as a cancelled dialog: the path stays empty and the list is
    // left alone.
    const std::string path = chooseLibrary ? chooseLibrary() : std::string();
    if (path.empty()) return;
    common::AddLibraryToList(list_, path, common::LibraryProbe::Component);
    RefillLibraries();
  }
  void Button2Click() {
    // Without a selected row there is nothing to remove.
    const int row = ListBox1->currentRow();
    // A Qt list can have a current row that is not selected, so the row number alone does not
    // prove a choice.
    if (row < 0 || !ListBox1->item(row)->isSelected()) return;
    common::RemoveLibraryFromList(list_, row);
    RefillLibraries();
  }
  void ListBox1Click() {
    const int row = ListBox1->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= list_.paths.size()) return;
    const std::string& path = list_.paths[static_cast<std::size_t>(row)];
    std::error_code ec;
    // The error_code form gives false for a path that cannot be reached, where the other form
    // would throw. The return comes before browsed_ is touched.
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), ec)) return;
    if (!BrowseLibrary(browsed_, path)) {
      // Reported here; the editor's own library, its file name and caption stay as they are.
      common::ClearELibrary(browsed_);
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + path);
    }
    RefillComponents();
  }
  void ListBox2Click(int row) {
    selected_ = row;
    // A component may have no parts, and front() on an empty one is undefined; the search box then
    // keeps its text.
    if (row >= 0 && static_cast<std::size_t>(row) < browsed_.components.size() &&
        !browsed_.components[static_cast<std::size_t>(row)].empty())
      Edit1->setText(Q(browsed_.components[static_cast<std::size_t>(row)].front().componentName));
    DrawPreview();
  }
  void Button5Click() {
    if (Edit1->text().isEmpty()) {
      platform::ShowMessage(p_.Message(kMsgNoInsertKey));
      return;
    }
    const QString caption = windowTitle();
    setWindowTitle(Q(p_.Message(kMsgSearching)));
    std::vector<std::string> unreadable;
    // The hits replace the library browsed before, so rows and selected_ now count hits. Files
    // that could not be read are collected on the way, and the first of them is named once the
    // caption is back.
    SearchLibraries(browsed_, list_.paths, S(Edit1->text()), &unreadable);
    RefillComponents();
    setWindowTitle(caption);
    if (!unreadable.empty()) platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + unreadable.front());
  }
  void Button4Click() {
    // With no component selected OK does nothing and the window stays open.
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= browsed_.components.size()) return;
    // The window is closed first, then the component is replaced and the main window refreshed
    // through the hooks. browsed_ can still be read here, because closing only hides the form.
    accept();
    if (InsertComponentCopy(p_.Doc, browsed_.components[static_cast<std::size_t>(selected_)]))
      Changed();
  }

  std::function<std::string()> chooseLibrary;
  QListWidget *ListBox1, *ListBox2;
  QLineEdit* Edit1;
  QLabel* Image1;
  QComboBox* ComboBox1;

 private:
  void RefillLibraries() {
    ListBox1->clear();
    for (int i = 0; i < static_cast<int>(list_.paths.size()); ++i) {
      const QString row = Q(common::LibraryListRow(list_, i));
      auto* item = new QListWidgetItem(row, ListBox1);
      item->setToolTip(row);
    }
  }
  void RefillComponents() {
    // Clearing and filling can move the current row. Unblocked, that would run ListBox2Click,
    // which sets selected_ and writes a component's name over the search text just typed.
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    for (const std::string& r : ComponentListRows(browsed_)) ListBox2->addItem(Q(r));
    selected_ = -1;
    DrawPreview();
  }
  void DrawPreview() {
    QImage image(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (selected_ >= 0 && static_cast<std::size_t>(selected_) < browsed_.components.size() &&
        !browsed_.components[static_cast<std::size_t>(selected_)].empty()) {
      // In the order of the items of ComboBox1, so the two lists must change together: index 4 is
      // "150%" and gives 1.5. An index outside 0 to 7 falls back to 1.0.
      static const double kScales[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
      platform::QtCanvas canvas(image);
      TView v;
      // The view's origin goes to the middle of the picture, at 120, 120.
      view::ViewCreate(v, canvas, kPreviewSize / 2, kPreviewSize / 2);
      const int zoom = ComboBox1->currentIndex();
      v.Scale = zoom >= 0 && zoom < 8 ? kScales[zoom] : 1.0;
      // Only the first part is previewed.
      TERecord part = browsed_.components[static_cast<std::size_t>(selected_)].front();
      // Drawn from a copy, so that nothing done to the part while drawing reaches browsed_, from
      // which OK takes the component.
      DrawPart(part, v);
    }
    Image1->setPixmap(QPixmap::fromImage(image));
  }

  common::TLibraryList list_;
  TELibrary browsed_;
  // Row of ListBox2 and index into browsed_.components at once, which holds while
  // ComponentListRows gives one row per component in the same order; -1 means none.
  int selected_ = -1;
};

}  // namespace

struct TInsertWindow::Impl {
  TDialogHooks hooks;
  TForm14* form = nullptr;
};

TInsertWindow::TInsertWindow(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(Impl{std::move(hooks)})) {
  // The stored hooks are passed on, as the parameter was already moved from in the initializer.
  d_->form = new TForm14(p, d_->hooks, parent);
  // Looked up at each click, because the main window sets chooseLibrary only after this
  // constructor has run. The captured this is also why the class must not be copied or moved.
  d_->form->chooseLibrary = [this] { return chooseLibrary ? chooseLibrary() : std::string(); };
}

// Defined here, where Impl is complete, as the unique_ptr needs for deleting it.
TInsertWindow::~TInsertWindow() = default;

QWidget* TInsertWindow::Window() const { return d_->form; }

void TInsertWindow::Show() {
  d_->form->FormShow();
  d_->form->exec();
}

}  // namespace symbols
