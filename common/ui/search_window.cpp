/*
 * Searches component libraries by name, prefix, value and pattern, and lets the user open, place
 * or save what was found. FormShow lists the known libraries, Button1Click runs the search over
 * the paths from SearchLibPaths, and ListBox2Click makes a result row the current one for the
 * buttons and the preview. The search runs in the window's own thread and pumps events as it goes,
 * so searching_ keeps the other handlers from using half-made results. The surroundings are
 * reached through hooks_; Placing() decides whether the section, zoom and preview controls exist.
 */
#include "common/ui/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "common/complib.h"
#include "common/section_chooser.h"
#include "common/ui/key_filter.h"
#include "common/ui/preview_zoom.h"
#include "common/ui/radio_group.h"
#include "common/ui/choice_keys.h"
#include "common/ui/save_target.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Q;
std::string S(const QString& s) { return s.toStdString(); }
// Many hooks are optional; a text hook that is not set gives an empty text instead of a bad call.
std::string Text(const std::function<std::string()>& f) { return f ? f() : std::string(); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no file instead of throwing; a
  // folder does not count either.
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

// Thrown from the progress step when the window was closed during a search.
struct SearchClosed {};

}  // namespace

TSearchForm::TSearchForm(TComponentSearchHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), hooks_(std::move(hooks)) {
  setObjectName("TSearchForm");
  setWindowTitle(QString::fromUtf8("Поиск компонентов"));
  setModal(true);
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  auto button = [this, &named](const char* name, const char* text, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    named(b, name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    return b;
  };

  RadioGroup1 = new RadioGroup(this);
  named(RadioGroup1, "RadioGroup1");
  RadioGroup1->setTitle(QString::fromUtf8("Область поиска"));
  RadioGroup1->SetItems({QString::fromUtf8("Подключенные"), QString::fromUtf8("Выбранные"),
                         QString::fromUtf8("Все библиотеки")});
  RadioGroup1->SetItemIndex(Connected);

  auto* GroupBox1 = new QGroupBox(QString::fromUtf8("Выбор библиотек"), this);
  named(GroupBox1, "GroupBox1");
  ListBox1 = new QListWidget(GroupBox1);
  named(ListBox1, "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setToolTip(QString::fromUtf8("Для выбора нескольких используйте Ctrl"));
  // Matches the starting scope. SetItemIndex reports no click, so the handler connected below has
  // not run and the state is set by hand.
  ListBox1->setEnabled(false);
  (new QVBoxLayout(GroupBox1))->addWidget(ListBox1);
  connect(RadioGroup1->Buttons(), &QButtonGroup::idClicked, this,
          [this](int) { ListBox1->setEnabled(RadioGroup1->ItemIndex() == Chosen); });

  auto* GroupBox2 = new QGroupBox(QString::fromUtf8("Параметры поиска"), this);
  named(GroupBox2, "GroupBox2");
  auto* fields = new QGridLayout(GroupBox2);
  auto field = [&](int row, const char* label, const char* text, const char* edit) {
    auto* l = new QLabel(QString::fromUtf8(text), GroupBox2);
    named(l, label);
    auto* e = new QLineEdit(GroupBox2);
    named(e, edit);
    l->setBuddy(e);
    fields->addWidget(l, row, 0);
    fields->addWidget(e, row, 1);
    return e;
  };
  Edit5 = field(0, "StaticText7", "Название:", "Edit5");
  Edit1 = field(1, "StaticText1", "Метка:", "Edit1");
  Edit2 = field(2, "StaticText2", "Значение:", "Edit2");
  Edit3 = field(3, "StaticText3", "Корпус:", "Edit3");
  Button1 = button("Button1", "Поиск", [this] { Button1Click(); });
  fields->addWidget(Button1, 4, 1, Qt::AlignRight);
  for (QLineEdit* e : {Edit5, Edit1, Edit2, Edit3}) SearchOnEnter(e, Button1);

  auto* GroupBox3 = new QGroupBox(QString::fromUtf8("Результаты поиска"), this);
  named(GroupBox3, "GroupBox3");
  Label1 = new QLabel(GroupBox3);
  named(Label1, "Label1");
  ListBox2 = new QListWidget(GroupBox3);
  named(ListBox2, "ListBox2");
  Label2 = new QLabel(QString::fromUtf8("Библиотека: "), GroupBox3);
  named(Label2, "Label2");
  Button3 = button("Button3", "Открыть компонент", [this] { Button3Click(); });
  Button3->setToolTip(QString::fromUtf8("Открыть выбранный компонент"));
  SpeedButton1 = new QToolButton(GroupBox3);
  named(SpeedButton1, "SpeedButton1");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SpeedButton1->setToolTip(QString::fromUtf8("Сохранить результаты поиска в библиотеку"));
  SpeedButton1->setVisible(static_cast<bool>(hooks_.chooseResultsFile));
  connect(SpeedButton1, &QToolButton::clicked, this,
          platform::Guarded([this](auto&&...) { SpeedButton1Click(); }));
  auto* results = new QVBoxLayout(GroupBox3);
  auto* count = new QHBoxLayout;
  count->addWidget(Label1, 1);
  count->addWidget(SpeedButton1);
  results->addLayout(count);
  results->addWidget(ListBox2);
  results->addWidget(Label2);
  results->addWidget(Button3, 0, Qt::AlignRight);
  connect(ListBox2, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox2Click(row); }));
  connect(ListBox2, &QListWidget::itemDoubleClicked, this,
          platform::Guarded([this](auto&&...) { Button3Click(); }));
  // These controls are made only here, so code shared by both uses must test ComboBox2 and Image1
  // before touching them, as SetBusy and DrawSearchPreview do.
  if (Placing()) {
    Button3->setText("Place");
    Button3->setToolTip(QString::fromUtf8("Установить выбранный компонент"));
    auto* StaticText4 = new QLabel(QString::fromUtf8("Секция:"), GroupBox3);
    named(StaticText4, "StaticText4");
    ComboBox2 = new QComboBox(GroupBox3);
    named(ComboBox2, "ComboBox2");
    CheckBox1 = new QCheckBox(QString::fromUtf8("Авт. питание и земля"), GroupBox3);
    named(CheckBox1, "CheckBox1");
    CheckBox2 = new QCheckBox(QString::fromUtf8("Все секции"), GroupBox3);
    named(CheckBox2, "CheckBox2");
    // Both boxes stay disabled until ListBox2Click meets a result with a power section or several
    // parts.
    CheckBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
    ComboBox1 = new QComboBox(GroupBox3);
    named(ComboBox1, "ComboBox1");
    FillPreviewZoom(ComboBox1);
    Image1 = new QLabel(GroupBox3);
    named(Image1, "Image1");
    Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the frame Bevel16
    Image1->setFixedSize(240, 200);
    Preview = QImage(Image1->width() - 2, Image1->height() - 2, QImage::Format_RGB32);
    Preview.fill(Qt::white);
    Image1->setPixmap(QPixmap::fromImage(Preview));
    // The signal activated comes only from the user's choice, so refilling the box in
    // ListBox2Click does not run ComboBox2Change.
    connect(ComboBox2, &QComboBox::activated, this,
            platform::Guarded([this](int) { ComboBox2Change(); }));
    connect(ComboBox1, &QComboBox::activated, this,
            platform::Guarded([this](int) { ComboBox1Change(); }));
    auto* section = new QHBoxLayout;
    section->addWidget(StaticText4);
    section->addWidget(ComboBox2, 1);
    // The positions count on the earlier insertions: Label2 starts at 2 and is pushed to 5 by the
    // section row and the two check boxes, so at + 4 = 6 puts the zoom box right below it and at +
    // 5 = 7 the picture. Button3 stays last.
    const int at = results->indexOf(Label2);
    results->insertLayout(at, section);
    results->insertWidget(at + 1, CheckBox1);
    results->insertWidget(at + 2, CheckBox2);
    results->insertWidget(at + 4, ComboBox1);
    results->insertWidget(at + 5, Image1);
  }

  Button2 = button("Button2", "Закрыть", [this] { reject(); });

  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(GroupBox3, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(columns);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  v->addLayout(bottom);
  adjustSize();
  platform::CentreOnScreen(this);
}

void TSearchForm::FormShow() {
  // The rows are only read here: the scope "Выбранные" must name the library each row shows.
  const std::vector<std::string> selectedPaths = [this] {
    std::vector<std::string> out;
    for (int r = 0; r < ListBox1->count(); ++r)
      if (ListBox1->item(r)->isSelected() && static_cast<std::size_t>(r) < rowPaths_.size())
        out.push_back(rowPaths_[static_cast<std::size_t>(r)]);
    return out;
  }();
  // Clearing drops the selection, which is why the selected paths were collected first; they are
  // matched again by path, since row numbers may have moved.
  ListBox1->clear();
  rowPaths_.clear();
  for (const std::string& path : hooks_.knownLibs ? hooks_.knownLibs() : std::vector<std::string>{}) {
    if (!FileExists(path)) continue;
    common::TELibrary header;
    common::InitELibrary(header);
    // A damaged header still gets its row: the search reports the file when it meets it.
    try {
      common::ReadComponentLibraryHeader(header, std::filesystem::u8path(path));
    } catch (const std::exception&) {
    }
    auto* item = new QListWidgetItem(Q(header.name + " (" + header.description + ")"), ListBox1);
    for (const std::string& s : selectedPaths)
      if (s == path) item->setSelected(true);
    // Added only together with a row, so row r of ListBox1 shows rowPaths_[r]. A skipped path must
    // not get an entry here.
    rowPaths_.push_back(path);
  }
  // The save hooks may have been put in after the window was made.
  SpeedButton1->setVisible(static_cast<bool>(hooks_.chooseResultsFile));
}

std::vector<std::string> TSearchForm::SearchLibPaths() const {
  std::vector<std::string> paths;
  switch (RadioGroup1->ItemIndex()) {
    case Connected:
      // The conditional yields a temporary list, so adding to `paths` inside the loop does not
      // disturb the loop, even when the hook is not set.
      for (const std::string& p : hooks_.connectedLibs ? hooks_.connectedLibs() : paths)
        if (FileExists(p)) paths.push_back(p);
      break;
    case Chosen:
      for (int r = 0; r < ListBox1->count(); ++r)
        if (ListBox1->item(r)->isSelected() && static_cast<std::size_t>(r) < rowPaths_.size())
          paths.push_back(rowPaths_[static_cast<std::size_t>(r)]);
      break;
    case AllLibraries:
      // Taken as the hook gives it, without the file test that the connected libraries go through.
      if (hooks_.knownLibs) paths = hooks_.knownLibs();
      break;
    default:
      break;
  }
  return paths;
}

// Clears the old result, runs the search with the window kept alive, and then either shows the
// rest of the results or, when the window was closed meanwhile, drops them all. The caption shows
// the progress and is put back at the end.
void TSearchForm::Button1Click() {
  const common::TComponentQuery q{S(Edit5->text()), S(Edit1->text()), S(Edit2->text()),
                                  S(Edit3->text())};
  // One filled field is enough. With all four empty the message is shown and the results of the
  // last search stay as they were.
  if (q.name.empty() && q.prefix.empty() && q.value.empty() && q.pattern.empty()) {
    platform::ShowMessage(Text(hooks_.noCriterion));
    return;
  }
  const QString caption = windowTitle();
  const std::string counted = Text(hooks_.foundCount) + ": ";
  setWindowTitle(Q(Text(hooks_.searching)));
  {
    // Emptying the list would report a change of row and run ListBox2Click in the middle of the
    // reset; the selection is reset by hand below instead.
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
  }
  selected_ = -1;
  section_ = 0;
  if (Placing()) {
    ComboBox2->clear();
    // With selected_ at -1 there is no part to draw, so this removes the picture of the last
    // result.
    DrawSearchPreview();
  }
  Label1->setText(Q(counted + "0"));
  Label2->setText(Label2Caption());
  // Taken before any event runs: a window closed at the first chance stops the search as well.
  const bool wasVisible = isVisible();
  // Searching again, or choosing, placing, opening or saving a half-made result from inside the
  // event loop, is not offered.
  SetBusy(true);
  // Lets the new caption and the emptied list be painted before the first library is read. A close
  // handled here is noticed at the next progress step or after the search.
  QCoreApplication::processEvents();
  bool closed = false;
  std::size_t shown = 0;
  const auto listNewResults = [&] {
    // Adds only the rows that are new since the last call: with 3 shown and 5 found, components 3
    // and 4 are added and the count reads 5.
    while (shown < results_.found.components.size()) {
      const common::TRecAr& c = results_.found.components[shown++];
      // A component without parts still gets a row, a blank one, so row numbers keep matching the
      // indices in results_.
      ListBox2->addItem(Q(c.empty() ? std::string() : c.front().componentName));
    }
    Label1->setText(Q(counted + std::to_string(shown)));
  };
  try {
    common::SearchComponentLibraries(results_, SearchLibPaths(), q, [&] {
      listNewResults();
      QCoreApplication::processEvents();
      // A form that was not visible at the start is not taken as closed, so a search can also run
      // without the window being shown. The exception is the way out of the library loop.
      if (wasVisible && !isVisible()) throw SearchClosed{};
    });
  } catch (const SearchClosed&) {
    closed = true;
  }
  // Closed while no component was left to look at: as closed during the search.
  closed = closed || (wasVisible && !isVisible());
  SetBusy(false);
  setWindowTitle(caption);
  if (closed) {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    // What was found before the close is dropped, so the form does not come back with a partial
    // result that could be placed or saved.
    results_ = {};
    return;
  }
  // Picks up components that were found after the last progress step.
  listNewResults();
  // The message names only the first unreadable library, however many there were; the results from
  // the others stay usable.
  if (!results_.unreadable.empty())
    platform::ShowMessage(Text(hooks_.badLibrary) + "\n" + results_.unreadable.front());
}

void TSearchForm::SetBusy(bool busy) {
  // The handlers test this flag as well, so a call that does not come through a disabled control
  // is also turned away.
  searching_ = busy;
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button3, ListBox2, SpeedButton1,
                                                   ComboBox2})
    if (w) w->setEnabled(!busy);
}

// Gives a pointer into results_, good only until the next search changes it. Null covers no
// selection, a row out of range and a component without parts, so a caller that gets a pointer has
// at least one section.
const common::TRecAr* TSearchForm::ChosenResult() const {
  const auto& found = results_.found.components;
  if (selected_ < 0 || static_cast<std::size_t>(selected_) >= found.size() ||
      found[static_cast<std::size_t>(selected_)].empty())
    return nullptr;
  return &found[static_cast<std::size_t>(selected_)];
}

QString TSearchForm::Label2Caption() {
  // The label's text as the program's language set it (taken before the label is first
  // rewritten): the schematic program gives it a text of its own, the component editor none.
  if (!label2Caption_) label2Caption_ = Label2->text();
  return *label2Caption_;
}

void TSearchForm::ListBox2Click(int row) {
  // Row -1 arrives when the list loses its current row. Forgetting the selection here keeps
  // Button3Click from acting on an earlier one.
  if (searching_ || row < 0 || static_cast<std::size_t>(row) >= results_.hits.size()) {
    selected_ = -1;
    return;
  }
  selected_ = row;
  // Built from the stored caption and not from the label's present text, otherwise the library
  // names would pile up with each click.
  Label2->setText(Label2Caption() + " " +
                  Q(results_.hits[static_cast<std::size_t>(row)].libraryName));
  if (!Placing()) return;
  // FillSearchSectionChooser: the first section of the chosen result.
  section_ = 0;
  ComboBox2->clear();
  const common::TRecAr* parts = ChosenResult();
  // The groupParts setting shapes the rows; ComboBox2Change passes it again so that a row is read
  // back in the way it was made.
  const common::TSectionRows rows = parts ? common::SectionChooserRows(
                                                *parts, hooks_.groupParts && hooks_.groupParts())
                                          : common::TSectionRows{};
  for (const std::string& r : rows.rows) ComboBox2->addItem(Q(r));
  // Index -1 leaves the box without a choice when the result has no sections to offer.
  ComboBox2->setCurrentIndex(rows.rows.empty() ? -1 : 0);
  CheckBox1->setEnabled(rows.powerSection);
  CheckBox2->setEnabled(rows.severalParts);
  DrawSearchPreview();
}

void TSearchForm::DrawSearchPreview() {
  if (!Image1) return;
  const common::TRecAr* parts = ChosenResult();
  const common::TERecord* part =
      parts && section_ >= 0 && section_ < static_cast<int>(parts->size())
          ? &(*parts)[static_cast<std::size_t>(section_)]
          : nullptr;
  if (hooks_.drawPart) {
    // The hook is called with a null part too, when nothing is chosen, and has to deal with it.
    // Without a hook the picture is just white.
    hooks_.drawPart(Preview, part, PreviewScale);
  } else {
    Preview.fill(Qt::white);
  }
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

void TSearchForm::ComboBox2Change() {
  const common::TRecAr* parts = ChosenResult();
  if (!parts || searching_) return;
  // A row of the box need not be a section number, so the row's text and index are translated; the
  // present section goes in as well.
  section_ = common::SectionOfChooserRow(*parts, hooks_.groupParts && hooks_.groupParts(),
                                         S(ComboBox2->currentText()), ComboBox2->currentIndex(),
                                         section_);
  DrawSearchPreview();
}

void TSearchForm::ComboBox1Change() {
  const auto scale = PreviewZoomScale(ComboBox1->currentIndex());
  // With no zoom item chosen the last scale stays in force.
  if (!scale) return;
  PreviewScale = *scale;
  DrawSearchPreview();
}

void TSearchForm::Button3Click() {
  if (searching_) return;
  if (Placing()) {
    // Only a chosen result is placed, and only a section it has.
    const common::TRecAr* parts = ChosenResult();
    if (!parts || section_ < 0 || section_ >= static_cast<int>(parts->size())) return;
    // Read out before accept() and the hook run, so nothing they set off can change which part is
    // placed.
    const int chosen = selected_, section = section_;
    const bool allSections = CheckBox2->isChecked();
    // The window is hidden first, but a modal exec() returns only after this handler ends, so
    // placeFound runs before the caller of exec() goes on.
    accept();
    hooks_.placeFound(results_.found, chosen, section, allSections);
    return;
  }
  if (selected_ < 0 || static_cast<std::size_t>(selected_) >= results_.hits.size()) return;
  if (!hooks_.openFound) return;
  // The window closes only when the hook reports success; otherwise the user can pick another
  // result.
  if (hooks_.openFound(results_.hits[static_cast<std::size_t>(selected_)])) accept();
}

// Writes all the found components as one library and returns true only when the file was written.
// Leaving the dialog, refusing the overwrite or a failed write gives false and keeps the results
// for another try.
bool TSearchForm::SpeedButton1Click() {
  if (searching_ || !hooks_.chooseResultsFile) return false;
  // "No" to the question starts over with the name.
  const auto file = ChooseSaveTarget(
      [this]() -> std::optional<std::filesystem::path> {
        // Runs on each round, so after No to the overwrite question the naming step comes again
        // before the file dialog.
        if (hooks_.nameResults) hooks_.nameResults(results_.found);
        const std::filesystem::path folder =
            hooks_.libraryFolder ? hooks_.libraryFolder() : std::filesystem::path();
        auto chosen = hooks_.chooseResultsFile(Text(hooks_.libraryFilter) + " (*.eli)", folder);
        // Added before ChooseSaveTarget looks for the file, so the overwrite question is about the
        // name really written: "parts" becomes "parts.eli", while "parts.old" stays as typed.
        if (chosen && !chosen->empty() && !chosen->has_extension()) *chosen += ".eli";
        return chosen;
      },
      Text(hooks_.overwriteQuestion));
  if (!file) return false;
  // The writer replaces the file in one step: a failed write leaves the old file whole.
  try {
    common::WriteComponentLibrary(results_.found, *file);
  } catch (const std::exception& e) {
    platform::ShowMessage(hooks_.saveFailed ? hooks_.saveFailed(*file, e) : std::string(e.what()));
    return false;
  }
  return true;
}

}  // namespace commonui
