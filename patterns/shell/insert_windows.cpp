/*
 * Runs the two modal windows that insert a pattern from a pattern library or from a component
 * library. One shared form holds the widgets and the flow from library list to entry list to
 * preview; a constant record of texts and paths and a set of virtual calls fit it to its kind of
 * library. Each form keeps a state with its library list, loaded library and chosen row, and the
 * lists and the preview are filled from that state. FormShow has to run before exec, as it reads
 * the list file that FormClose writes back.
 */
#include "patterns/shell/insert_windows.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/choice_keys.h"
#include "common/langtables.h"
#include "common/libedit/patterndraw.h"
#include "common/ui/preview_zoom.h"
#include "patterns/dialogs/insert_dialogs.h"
#include "common/libedit/ui/dialog_set.h"
#include "patterns/shell/dialog_window.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/qt_canvas.h"

namespace patterns {
namespace {

constexpr int kMsgPatternLibraries = 9;
constexpr int kMsgEnterPattern = 30;
constexpr int kMsgSearching = 31;
constexpr int kMsgComponentLibraries = 32;
constexpr int kMsgEnterComponent = 33;
constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 200;

// What tells the two windows apart.
struct TInsertKind {
  const char* name;
  const char* caption;
  const char* itemsLabel;
  int captionTable;  // the language table whose record 0 is the caption
  int filterMessage;
  // Joined straight onto the text of filterMessage, hence the leading space: the chooser gets
  // "<text> (*.lib)|*.lib", the shown words before the bar and the mask after it.
  const char* filterMask;
  int enterKeyMessage;
  common::LibraryProbe probe;
  // The list file below a folder; below none, its place relative to either data folder.
  std::filesystem::path (*listFile)(const std::filesystem::path&);
};

// Filled by position, so a field added to the struct needs its value at the same place in both
// records.
constexpr TInsertKind kPatternKind{"TForm13", "Вставка корпуса", "Корпуса:", kLangInsertPattern,
                                   kMsgPatternLibraries, " (*.lib)|*.lib", kMsgEnterPattern,
                                   common::LibraryProbe::Pattern, PatternLibraryListPath};
constexpr TInsertKind kComponentKind{"TForm14", "Вставка компонента", "Компоненты:",
                                     kLangComponentPattern, kMsgComponentLibraries,
                                     " (*.eli)|*.eli", kMsgEnterComponent,
                                     common::LibraryProbe::Component, ComponentLibraryListPath};

// The frame both windows share; each names its library's browsing, search and insertion.
class TInsertForm : public TDialogWindow {
 public:
  // Only builds and connects the widgets. The list and the state belong to the derived class,
  // which does not exist yet here, so no handler that reaches a pure virtual call may run before
  // the constructor ends; the first filling is left to FormShow.
  TInsertForm(PadrennProgram& p, const TDialogHooks& h, const TInsertKind& kind,
              const TInsertWindows::ChooseFile& choose,
              const std::function<const common::TPolygonStyle*()>& style, QWidget* parent)
      : TDialogWindow(p, h, kind.name, kind.caption, parent), kind_(kind), choose_(choose),
        style_(style) {
    setModal(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setMouseTracking(true);
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    Edit1 = TextBox("Edit1");
    Image1 = Label("Image1", "");
    Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the frame Bevel3
    Image1->setFixedSize(kPreviewWidth + 2, kPreviewHeight + 2);
    ComboBox1 = ListBox("ComboBox1", {});
    // Filled before currentIndexChanged is connected below: otherwise the change of index would
    // run DrawPreview, and with it the pure virtual Preview(), during construction.
    commonui::FillPreviewZoom(ComboBox1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label("StaticText1", "Библиотеки:"));
    v->addWidget(ListBox1);
    v->addLayout(Buttons(Button("Button1", "Добавить", [this] { Button1Click(); }),
                         Button("Button2", "Удалить", [this] { Button2Click(); })));
    v->addWidget(Label("StaticText2", kind.itemsLabel));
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
    commonui::SearchOnEnter(Edit1, find);
    v->addLayout(search);
    v->addLayout(Buttons(Button("Button4", "OK", [this] { Button4Click(); }),
                         Button("Button3", "Отмена", [this] { reject(); })));
    commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));
    commonui::OnRowChosen(ListBox2, platform::Guarded([this] { ListBox2Click(ListBox2->currentRow()); }));
    // A double click counts as OK. The item passed in is ignored; what gets inserted is the entry
    // the state holds as chosen.
    connect(ListBox2, &QListWidget::itemDoubleClicked, this,
            platform::Guarded([this](auto&&...) { Button4Click(); }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { DrawPreview(); });
    platform::CentreOnScreen(this);
  }

  void FormShow() {
    const std::filesystem::path file = common::DataFileToRead(DataFoldersOf(p_), kind_.listFile({}));
    LoadInsertList(List(), file, kind_.probe);
    RefillLibraries();
    // The window keeps its library and its choice from one showing to the next, whatever way it
    // was closed: the entry OK inserts is the row shown chosen.
    RefillItems();
    // The chosen row is checked against the refilled list before it is shown. With the list's
    // signals blocked, restoring the row is not taken for a new choice, which would overwrite the
    // search text.
    if (const int row = ChosenRow(); row >= 0 && row < ListBox2->count()) {
      const QSignalBlocker block(ListBox2);
      ListBox2->setCurrentRow(row);
    }
  }
  // Ended by OK, Cancel or the frame: the list goes back to its file.
  void FormClose(int /*result*/) override {
    // The file to write is looked up separately from the one FormShow read, so the two may differ.
    // A failure comes back as text and is only shown; it does not keep the window open.
    const std::string failure = SaveInsertList(
        List(), common::DataFileToWrite(DataFoldersOf(p_), kind_.listFile({})),
        [this](const std::filesystem::path& file, const std::exception& e) {
          return WriteFailureText(p_.Lang, file, e);
        },
        p_.Message(kMsgLanguageKeptAs), kind_.probe);
    if (!failure.empty()) platform::ShowMessage(failure);
  }
  void Button1Click() {
    if (!choose_) return;
    const auto file = choose_(p_.Message(kind_.filterMessage) + kind_.filterMask,
                              p_.ProgramFolder / "Lib");
    // No file means the choice was cancelled. An added library changes only the list in memory
    // until FormClose saves it.
    if (!file) return;
    common::AddLibraryToList(List(), file->string(), kind_.probe);
    RefillLibraries();
  }
  void Button2Click() {
    const int row = ListBox1->currentRow();
    // A list widget can have a current row that is not selected, so both are checked: only a row
    // the user sees highlighted is removed.
    if (row < 0 || !ListBox1->item(row)->isSelected()) return;
    common::RemoveLibraryFromList(List(), row);
    RefillLibraries();
  }
  void ListBox1Click() {
    const int row = ListBox1->currentRow();
    const BrowseResult r = Browse(row);
    // Only None stops here. After a refusal the entries are refilled too, so the lower list and
    // the preview agree with the state Browse left.
    if (r == BrowseResult::None) return;
    // Reported here: the editor's own library, its file and its caption stay as they are.
    if (r == BrowseResult::Refused)
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" +
                            List().paths[static_cast<std::size_t>(row)]);
    RefillItems();
  }
  void ListBox2Click(int row) {
    // Choose runs first and updates the state that Chosen() then reads. An entry with an empty
    // name thus clears the search box, while a row naming none leaves the typed text alone.
    if (const std::string name = Choose(row); !name.empty() || Chosen()) Edit1->setText(Q(name));
    DrawPreview();
  }
  void Button5Click() {
    if (Edit1->text().isEmpty()) {
      platform::ShowMessage(p_.Message(kind_.enterKeyMessage));
      return;
    }
    // The search runs within this call, so the caption says so until it returns; the usual caption
    // is then taken from the language table again.
    setWindowTitle(Q(p_.Message(kMsgSearching)));
    Search(S(Edit1->text()), [this](const std::string& path) {
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + path);
    });
    RefillItems();
    setWindowTitle(Q(common::LangRecordText(p_.Lang, kind_.captionTable, 0, kind_.caption)));
  }
  void Button4Click() {
    // accept() hides the window but does not leave this method, so the insertion and the redraw
    // happen with the window out of the way. The main window's hooks run only when Insert reports
    // true.
    accept();
    if (Insert()) Changed();
  }

  QListWidget *ListBox1, *ListBox2;
  QLineEdit* Edit1;
  QLabel* Image1;
  QComboBox* ComboBox1;

 protected:
  // Returned by reference, since adding, removing and loading change the derived form's list in
  // place.
  virtual common::TLibraryList& List() = 0;
  virtual BrowseResult Browse(int row) = 0;
  virtual std::vector<std::string> Names() const = 0;
  // The entry's name; empty and nothing chosen for a row naming none.
  virtual std::string Choose(int row) = 0;
  // Negative while nothing is chosen.
  virtual int ChosenRow() const = 0;
  bool Chosen() const { return ChosenRow() >= 0; }
  // Null gives a blank white preview.
  virtual const TComRecord* Preview() const = 0;
  virtual void Search(const std::string& key, const std::function<void(const std::string&)>& bad) = 0;
  virtual bool Insert() = 0;

  // Signals are blocked so that clearing and filling do not count as choices; the preview is
  // therefore redrawn explicitly.
  void RefillItems() {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    for (const std::string& n : Names()) ListBox2->addItem(Q(n));
    DrawPreview();
  }

 private:

  // Adds one row per path in list order, so a row number serves directly as an index into
  // List().paths when browsing, removing or reporting.
  void RefillLibraries() {
    ListBox1->clear();
    for (int i = 0; i < static_cast<int>(List().paths.size()); ++i) {
      const QString row = Q(common::LibraryListRow(List(), i));
      auto* item = new QListWidgetItem(row, ListBox1);
      item->setToolTip(row);
    }
  }
  void DrawPreview() {
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    // A zoom entry that gives no scale is drawn at 1.0, and without a style source the drawing
    // gets a null default style.
    DrawPatternImage(image, Preview(),
                     commonui::PreviewZoomScale(ComboBox1->currentIndex()).value_or(1.0),
                     style_ ? style_() : nullptr);
    Image1->setPixmap(QPixmap::fromImage(image));
  }

  const TInsertKind& kind_;
  // This and style_ refer to members of Impl, not to copies, so Impl's callbacks must stay in
  // place as long as the form is used.
  const TInsertWindows::ChooseFile& choose_;
  const std::function<const common::TPolygonStyle*()>& style_;
};

class TForm13 : public TInsertForm {
 public:
  using TInsertForm::TInsertForm;
  TPatternInsertState state;

 protected:
  common::TLibraryList& List() override { return state.list; }
  BrowseResult Browse(int row) override { return BrowsePatternLibrary(state, row); }
  std::vector<std::string> Names() const override { return PatternNames(state); }
  std::string Choose(int row) override {
    // No pattern and a pattern without a name both give an empty string; the caller tells them
    // apart by ChosenRow().
    const TComRecord* p = ChoosePattern(state, row);
    return p ? p->name : std::string();
  }
  int ChosenRow() const override { return state.chosen; }
  const TComRecord* Preview() const override {
    // The sign is tested before the cast, and the upper bound guards the index into the loaded
    // library. The returned pointer goes into that library and holds only until its patterns
    // change.
    if (state.chosen < 0 || static_cast<std::size_t>(state.chosen) >= state.lib.patterns.size())
      return nullptr;
    return &state.lib.patterns[static_cast<std::size_t>(state.chosen)];
  }
  void Search(const std::string& key, const std::function<void(const std::string&)>& bad) override {
    SearchPatterns(state, key, bad);
  }
  bool Insert() override { return InsertChosenPattern(Edit(), state); }
};

class TForm14 : public TInsertForm {
 public:
  using TInsertForm::TInsertForm;
  TComponentInsertState state;

 protected:
  common::TLibraryList& List() override { return state.list; }
  BrowseResult Browse(int row) override { return BrowseComponentLibrary(state, row); }
  std::vector<std::string> Names() const override { return ComponentNames(state); }
  std::string Choose(int row) override {
    // The row indexes a freshly built list of names, which relies on ChooseComponent accepting
    // only rows that list has.
    return ChooseComponent(state, row) ? ComponentNames(state)[static_cast<std::size_t>(row)]
                                       : std::string();
  }
  int ChosenRow() const override { return state.chosen; }
  const TComRecord* Preview() const override {
    // A component is itself a list, and its first element supplies the pattern shown. The order of
    // the tests matters: the index must be known good before empty() is asked, and the list not
    // empty before front().
    if (state.chosen < 0 || static_cast<std::size_t>(state.chosen) >= state.lib.components.size() ||
        state.lib.components[static_cast<std::size_t>(state.chosen)].empty())
      return nullptr;
    return &state.lib.components[static_cast<std::size_t>(state.chosen)].front().pattern;
  }
  void Search(const std::string& key, const std::function<void(const std::string&)>& bad) override {
    SearchComponents(state, key, bad);
  }
  bool Insert() override { return InsertChosenComponent(Edit(), state); }
};

}  // namespace

// Fills the image white first, so a null pattern still leaves a defined picture. The view is set
// up at the middle of the image: 120, 100 for the 240 by 200 preview.
void DrawPatternImage(QImage& image, const common::TComRecord* pattern, double scale,
                      const common::TPolygonStyle* style) {
  image.fill(Qt::white);
  if (!pattern) return;
  platform::QtCanvas canvas(image);
  libedit::TView v;
  libedit::ViewCreate(v, canvas, image.width() / 2, image.height() / 2);
  v.Scale = scale;
  TComRecord copy = *pattern;  // the preview may give polygon pads their vertices
  libedit::PatternDrawOptions o;
  o.defaultPolygon = style;
  libedit::DrawPatternPreview(copy, v, o);
}

struct TInsertWindows::Impl : libedit::TProgramDialogSet<PadrennProgram, TDialogHooks> {
  using TProgramDialogSet::TProgramDialogSet;
  ChooseFile choose;
  std::function<const common::TPolygonStyle*()> style;
  TForm13* form13 = nullptr;
  TForm14* form14 = nullptr;
};

TInsertWindows::TInsertWindows(PadrennProgram& p, TDialogHooks hooks, ChooseFile choose,
                               std::function<const common::TPolygonStyle*()> polygonStyle,
                               QWidget* parent)
    : d_(std::make_unique<Impl>(p, std::move(hooks))) {
  // Both callbacks move into Impl before the forms are made, because the forms bind references to
  // them; the constructor's own parameters are gone once it returns.
  d_->choose = std::move(choose);
  d_->style = std::move(polygonStyle);
  d_->form13 = d_->Make<TForm13>(kPatternKind, d_->choose, d_->style, parent);
  d_->form14 = d_->Make<TForm14>(kComponentKind, d_->choose, d_->style, parent);
}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to destroy it.
TInsertWindows::~TInsertWindows() = default;

QWidget* TInsertWindows::Window(std::string_view name) const { return d_->Window(name); }

// The form is reused between calls, so FormShow brings it up to date before exec, which blocks
// until the window is closed.
void TInsertWindows::ShowInsertPattern() {
  d_->form13->FormShow();
  d_->form13->exec();
}

void TInsertWindows::ShowInsertComponent() {
  d_->form14->FormShow();
  d_->form14->exec();
}

}  // namespace patterns
