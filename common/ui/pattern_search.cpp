/*
 * Searches pattern libraries by name, kind, counts and sizes, and lets the user preview, save or
 * act on what was found. Button1Click gathers the input and runs the search, whose hooks fill
 * ListBox2 while it is going on. Row i of that list stands for pattern i of state_.SearchResults,
 * and the chosen row is kept in its selected field, from which the preview and Button3Click work.
 * The search lets events through, so searching_ holds off a second search, saving and the action.
 * Drawing, the file dialog and the action are optional hooks set by the program.
 */
#include "common/ui/pattern_search.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>
#include <utility>

#include "common/ui/choice_keys.h"
#include "common/langtables.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/preview_zoom.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Named;

}  // namespace

TPatternSearchForm::TPatternSearchForm(std::filesystem::path programFolder,
                                       const common::TLanguage& lang, TPatternSearchState& state,
                                       const TPatternSearchTexts& texts, QWidget* parent)
    : QDialog(parent),
      state_(state),
      programFolder_(std::move(programFolder)),
      lang_(lang),
      texts_(texts) {
  setWindowTitle(QString::fromUtf8("Поиск корпусов"));
  RadioGroup1 = Named(new RadioGroup(this), "RadioGroup1");
  RadioGroup1->setTitle(QString::fromUtf8("Область поиска"));
  RadioGroup1->SetItems({QString::fromUtf8("Подключенные"), QString::fromUtf8("Выбранные"),
                         QString::fromUtf8("Все библиотеки")});
  RadioGroup1->SetItemIndex(0);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Matches the first radio item, chosen just above; RadioGroup1Click enables the list for the
  // "selected libraries" scope.
  ListBox1->setEnabled(false);
  Edit5 = Named(new QLineEdit(this), "Edit5");
  CheckBox13 = Named(new QCheckBox(QString::fromUtf8("Выбрать все"), this), "CheckBox13");
  CheckBox13->setChecked(true);
  const char* kinds[] = {"Пустой", "Угол правый", "Угол левый", "Перпендикуляр",
                         "Окружность", "Линии", "Квадрат", "Матрица"};
  for (int i = 0; i < 8; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kinds[i]), this);
    box->setObjectName(QString("CheckBox%1").arg(i + 1));
    box->setChecked(true);
    // CheckBox13 starts ticked, meaning every kind, so the single kinds start ticked and locked,
    // the same state that CheckBox13Click sets.
    box->setEnabled(false);
    // The position in TypeBoxes is the index into the search's kinds array, so the order of the
    // captions above matters.
    TypeBoxes[static_cast<std::size_t>(i)] = box;
  }
  const char* ranges[] = {"Количество 1:", "Количество 2:", "Размер 1:", "Размер 2:"};
  auto* rangeGrid = new QGridLayout;
  const char sep = common::LocaleDecimalSeparator();
  for (int i = 0; i < 4; ++i) {
    auto* edit = new QLineEdit(this);
    // Row i gives the names Edit1 to Edit4 and, below, CheckBox9 to CheckBox12. The first two rows
    // are counts and take whole-number lists; the last two are sizes and accept the decimal
    // separator.
    edit->setObjectName(QString("Edit%1").arg(i + 1));
    if (i < 2)
      FilterIntListKeys(edit);
    else
      FilterFloatListKeys(edit, sep);
    auto* fixed = new QCheckBox(this);
    fixed->setObjectName(QString("CheckBox%1").arg(i + 9));
    RangeEdits[static_cast<std::size_t>(i)] = edit;
    FixedBoxes[static_cast<std::size_t>(i)] = fixed;
    auto* label = new QLabel(QString::fromUtf8(ranges[i]), this);
    label->setObjectName(QString("StaticText%1").arg(i + 1));
    rangeGrid->addWidget(label, i, 0);
    rangeGrid->addWidget(edit, i, 1);
    rangeGrid->addWidget(fixed, i, 3);
  }
  Label2 = Named(new QLabel("mm", this), "Label2");
  Label3 = Named(new QLabel("mm", this), "Label3");
  // The unit labels go into column 2 of rows 2 and 3, the two size rows; the counts leave that
  // column empty.
  rangeGrid->addWidget(Label2, 2, 2);
  rangeGrid->addWidget(Label3, 3, 2);
  ListBox2 = Named(new QListWidget(this), "ListBox2");
  Label1 = Named(new QLabel(this), "Label1");
  Label4 = Named(new QLabel(this), "Label4");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  // A speed button shows its glyph; its words are its hint, which the language gives.
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // Filled before currentIndexChanged is connected further down, so filling does not call
  // ComboBox1Change while the window is half built.
  FillPreviewZoom(ComboBox1);
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the frame Bevel16
  Image1->setFixedSize(240, 200);
  Button3 = Named(new QPushButton(this), "Button3");
  // The action button's text comes from the window table; a file that left it empty keeps the
  // built-in word rather than a blank button.
  const QString action = FormText(texts_.actionRecord, texts_.actionFallback);
  Button3->setText(action.isEmpty() ? QString::fromUtf8(texts_.actionFallback) : action);
  Button1 = Named(new QPushButton(QString::fromUtf8("Поиск"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button2");

  // The groups and captions of the window's table: each is there for a language file to reach,
  // and the fixed-value boxes are captioned over their column, not only in their tool tips.
  auto* libraries = Named(new QGroupBox(QString::fromUtf8("Выбор библиотек"), this), "GroupBox1");
  (new QVBoxLayout(libraries))->addWidget(ListBox1);
  auto* parameters = Named(new QGroupBox(QString::fromUtf8("Параметры поиска"), this), "GroupBox2");
  auto* params = new QVBoxLayout(parameters);
  auto* name = new QHBoxLayout;
  name->addWidget(Named(new QLabel(QString::fromUtf8("Имя:"), this), "StaticText7"));
  name->addWidget(Edit5);
  params->addLayout(name);
  params->addWidget(Named(new QLabel(QString::fromUtf8("Тип корпуса"), this), "StaticText5"));
  params->addWidget(CheckBox13);
  auto* types = new QGridLayout;
  // Fills two columns of four, going down first: box 5 has 5 % 4 = 1 and 5 / 4 = 1, so it lands in
  // the second row of the second column.
  for (int i = 0; i < 8; ++i) types->addWidget(TypeBoxes[static_cast<std::size_t>(i)], i % 4, i / 4);
  params->addLayout(types);
  auto* fixedCaption = Named(new QLabel(QString::fromUtf8("Только с фиксированными ^"), this), "StaticText6");
  fixedCaption->setAlignment(Qt::AlignRight);
  params->addWidget(fixedCaption);
  params->addLayout(rangeGrid);
  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(libraries);
  left->addWidget(parameters);
  auto* results = Named(new QGroupBox(QString::fromUtf8("Результаты поиска"), this), "GroupBox3");
  auto* middle = new QVBoxLayout(results);
  middle->addWidget(ListBox2);
  middle->addWidget(Label1);
  auto* save = new QHBoxLayout;
  save->addWidget(Label4, 1);
  save->addWidget(SpeedButton1);
  middle->addLayout(save);
  auto* right = new QVBoxLayout;
  right->addWidget(Image1);
  right->addWidget(ComboBox1);
  right->addStretch();
  right->addWidget(Button3);
  right->addWidget(Button1);
  right->addWidget(Button2);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addWidget(results, 1);
  top->addLayout(right);
  // Made after the window's own controls: a language file's texts find those first by name
  // (the name window has labels of the same names).
  Form7 = new TNameCommentForm(texts_.nameWindow, this);

  using platform::Guarded;
  connect(Button1, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
  // Enter in the name edit or in a range edit stands for the search button.
  SearchOnEnter(Edit5, Button1);
  for (QLineEdit* e : RangeEdits) SearchOnEnter(e, Button1);
  connect(Button2, &QPushButton::clicked, this, Guarded([this](bool) { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this, Guarded([this](bool) { Button3Click(); }));
  connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton1Click(); }));
  OnRowChosen(ListBox2, Guarded([this] { ListBox2Click(); }));
  // The item passed in is ignored: Button3Click works from the stored selection, which
  // ListBox2Click sets.
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, Guarded([this](QListWidgetItem*) {
            if (ActionOnDoubleClick) Button3Click();
          }));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ComboBox1Change(); }));
  connect(CheckBox13, &QCheckBox::clicked, this, Guarded([this](bool) { CheckBox13Click(); }));
  connect(RadioGroup1->Buttons(), &QButtonGroup::idClicked, this, Guarded([this](int) { RadioGroup1Click(); }));

  // The default asks through Form7 and writes straight into the results, so the name and comment
  // are in place when the library is saved. Being a member, the hook can be replaced.
  AskNameAndComment = [this] {
    return Form7->Ask(state_.SearchResults.name, state_.SearchResults.comment);
  };
  resize(760, 460);
  platform::CentreOnScreen(this);
  // The image is 238 by 198, two pixels less each way than the label. It is white from the start,
  // so DrawPreview has a valid image to paint on.
  Preview = QImage(Image1->width() - 2, Image1->height() - 2, QImage::Format_RGB32);
  Preview.fill(Qt::white);
}

QString TPatternSearchForm::Message(int index) const {
  return QString::fromStdString(common::LangMessage(lang_, index));
}

QString TPatternSearchForm::Text(int index, const char* fallback) const {
  // A negative index means that the program has no such message in its language file; the built-in
  // word is used then.
  return index < 0 ? QString::fromUtf8(fallback) : Message(index);
}

QString TPatternSearchForm::FormText(int record, const char* fallback) const {
  return QString::fromStdString(common::LangRecordText(lang_, texts_.table, record, fallback));
}

void TPatternSearchForm::RestoreCaption() {
  // Record 0 of the window's table is the caption. The search replaces the title for a while, so
  // this also serves to bring it back.
  setWindowTitle(FormText(0, "Поиск корпусов"));
}

void TPatternSearchForm::FillSearchLibraryList(std::vector<std::string> connected,
                                   std::vector<std::string> known) {
  // The connected paths are not shown in a list; they are kept for the search scope that uses
  // them.
  connected_ = std::move(connected);
  listed_.clear();
  ListBox1->clear();
  for (const std::string& path : known) {
    std::string row;
    // A path that gives no row is left out of listed_ too. The two must stay in step, because
    // Button1Click passes selected row numbers as indices into listed_.
    if (!common::SearchLibraryRow(path, row)) continue;
    listed_.push_back(path);
    ListBox1->addItem(QString::fromStdString(row));
  }
  // Every row shows whole: the list takes the width of its widest row, within half the screen.
  const int widest = ListBox1->sizeHintForColumn(0) + 2 * ListBox1->frameWidth() +
                     ListBox1->verticalScrollBar()->sizeHint().width();
  const QScreen* screen = this->screen();
  // A list wanting 900 pixels on a screen 1600 wide gets 800. Without a screen the limit is the
  // wanted width itself.
  const int most = screen != nullptr ? screen->availableGeometry().width() / 2 : widest;
  ListBox1->setMinimumWidth(std::min(widest, most));
}

void TPatternSearchForm::SetBusy(bool busy) {
  // The flag is needed besides the disabled buttons: Enter or a double click can reach the
  // handlers by other ways.
  searching_ = busy;
  // The loop lets the window system run: a second search, saving or placing from a list that
  // is still growing must wait.
  Button1->setEnabled(!busy);
  Button3->setEnabled(!busy);
  SpeedButton1->setEnabled(!busy);
}

void TPatternSearchForm::ShowFoundCount(int found) {
  Label1->setText(Text(texts_.msgFound, "Найдено корпусов") + ": " + QString::number(found));
}

void TPatternSearchForm::Button1Click() {
  // This must come before the Restore object is made. Otherwise a call arriving during the search
  // would, on returning, clear the busy state of the search still running.
  if (searching_) return;
  // Whatever ends the search (a conversion error in an edit included), the caption and the
  // buttons come back.
  struct Restore {
    TPatternSearchForm* form;
    ~Restore() {
      form->SetBusy(false);
      form->RestoreCaption();
    }
  } restore{this};
  SetBusy(true);
  setWindowTitle(Message(texts_.msgSearching));
  ListBox2->clear();
  // Lets the new title and the emptied list be painted before the work starts.
  QCoreApplication::processEvents();

  std::vector<int> rows;
  // Goes through the items in order, so the row numbers come out ascending.
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) rows.push_back(i);
  // The radio items must stand in the order of SearchScope, as the index is cast directly. An
  // index of -1, with no item chosen, becomes the first scope.
  const auto scope = static_cast<common::SearchScope>(std::max(0, RadioGroup1->ItemIndex()));
  const std::vector<std::string> paths =
      common::CollectSearchLibraries(scope, connected_, listed_, rows);

  common::TSearchInput in;
  // The range texts are passed on as typed; BuildPatternFilters parses them, using the unit factor
  // for the sizes.
  in.name = Edit5->text().toStdString();
  for (std::size_t i = 0; i < 8; ++i) in.kinds[i] = TypeBoxes[i]->isChecked();
  in.count1 = RangeEdits[0]->text().toStdString();
  in.count2 = RangeEdits[1]->text().toStdString();
  in.size1 = RangeEdits[2]->text().toStdString();
  in.size2 = RangeEdits[3]->text().toStdString();
  for (std::size_t i = 0; i < 4; ++i) in.fixed[i] = FixedBoxes[i]->isChecked();
  const common::TSearchFilters filters = common::BuildPatternFilters(
      in, UnitFactor, common::LocaleDecimalSeparator(),
      [this] { platform::ShowMessage(Text(texts_.msgMalformedRange, "Ошибка в записи").toStdString()); });

  // Results and their source libraries are reset together, because they are read by the same row
  // number.
  common::InitPatternLibrary(state_.SearchResults);
  state_.SearchResultLibraries.clear();
  ShowFoundCount(0);
  Label4->setText(FormText(texts_.sourceLabelRecord, "Библиотека:"));
  // With no kind ticked or no library to look in, the search ends here with an empty list and a
  // count of 0.
  if (!common::AnyKindChecked(in.kinds) || paths.empty()) return;

  common::TSearchHooks hooks;
  // Called by the search to let the window react. Once the user has closed the window it is no
  // longer visible, and the false result asks the search to stop.
  hooks.yield = [this] {
    QCoreApplication::processEvents();
    return isVisible();
  };
  // A library that can't be used is reported by its path; the reason passed along is not shown.
  hooks.skipped = [this](const std::string& path, common::SearchSkip) {
    platform::ShowMessage(Message(texts_.msgBadLibrary).toStdString() + "\n" + path);
  };
  hooks.found = [this](int found) {
    // The newest match is the last pattern, so adding one row per call keeps the list in the order
    // of the results.
    const auto& p = state_.SearchResults.patterns.back();
    ListBox2->addItem(QString::fromStdString(p.name));
    ShowFoundCount(found);
  };
  // A stopped search leaves no partial list on show.
  if (common::SearchPatternLibraries(paths, filters, state_.SearchResults,
                                     state_.SearchResultLibraries, hooks) ==
      common::SearchEnd::Stopped)
    ListBox2->clear();
}

void TPatternSearchForm::ListBox2Click() {
  const int row = ListBox2->currentRow();
  // The current row becomes -1 when the list is cleared; the stored selection is then left as it
  // is.
  if (row < 0 || row >= static_cast<int>(state_.SearchResults.patterns.size())) return;
  state_.SearchResults.selected = row;
  QString source;
  // The source is looked up with its own bound, so a result without a recorded library shows the
  // label with an empty name.
  if (row < static_cast<int>(state_.SearchResultLibraries.size()))
    source = QString::fromStdString(state_.SearchResultLibraries[static_cast<std::size_t>(row)].name);
  Label4->setText(FormText(texts_.sourceLabelRecord, "Библиотека:") + " " + source);
  DrawPreview();
}

const common::TComRecord* TPatternSearchForm::Selected() const {
  const common::TLibrary& r = state_.SearchResults;
  // The index is checked on each call because a new search replaces the patterns while the window
  // stays open. The pointer returned is good only until the results change.
  if (r.selected < 0 || r.selected >= static_cast<int>(r.patterns.size())) return nullptr;
  return &r.patterns[static_cast<std::size_t>(r.selected)];
}

void TPatternSearchForm::DrawPreview() {
  // Wiping the image first removes the previous pattern; without a drawing hook the preview is
  // simply white.
  Preview.fill(Qt::white);
  if (DrawPatternImage) DrawPatternImage(Preview, Selected(), PreviewScale);
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

void TPatternSearchForm::ComboBox1Change() {
  const auto scale = PreviewZoomScale(ComboBox1->currentIndex());
  // An entry that stands for no scale keeps the previous one.
  if (!scale) return;
  PreviewScale = *scale;
  // With nothing selected the new scale is just remembered for the next drawing.
  if (Selected()) DrawPreview();
}

void TPatternSearchForm::SpeedButton1Click() {
  if (searching_ || !SaveLibraryFile) return;
  // The loop repeats only after a "No" to overwriting, which asks for the name, the comment and
  // the file again. Every other way through leaves it.
  while (true) {
    if (AskNameAndComment) AskNameAndComment();
    const QString filter = Message(texts_.msgLibraries) + " (*.lib)";
    auto file = SaveLibraryFile(filter, programFolder_ / "Lib");
    if (!file) return;
    std::filesystem::path path(*file);
    // The suffix is added before the test for an existing file, so the question concerns the name
    // really written: "found" is tested as "found.lib". A name with another extension keeps it.
    if (!path.has_extension()) path += ".lib";
    std::error_code ec;
    // With the error code, a failed query counts as "not there" and the write goes ahead, to
    // report its own error.
    if (std::filesystem::exists(path, ec)) {
      const platform::MsgResult answer =
          platform::MessageYesNoCancel(Message(texts_.msgFileExists).toStdString());
      if (answer == platform::MsgResult::No) continue;
      if (answer != platform::MsgResult::Yes) return;
    }
    try {
      common::WritePatternLibrary(state_.SearchResults, path);
    } catch (const std::exception& e) {
      // The program can word the failure through SaveFailed; otherwise the exception's own text is
      // shown. Either way the window stays open and the results are kept.
      platform::ShowMessage(SaveFailed ? SaveFailed(path, e) : std::string(e.what()));
    }
    return;
  }
}

void TPatternSearchForm::Button3Click() {
  if (searching_) return;
  const common::TComRecord* chosen = Selected();
  if (!chosen) return;
  // Taken before the hook runs, as are the source and the pattern copy, so nothing below reads the
  // results again.
  const std::size_t row = static_cast<std::size_t>(state_.SearchResults.selected);
  const common::TSearchSource source = row < state_.SearchResultLibraries.size()
                                           ? state_.SearchResultLibraries[row]
                                           : common::TSearchSource{};
  // The hook may change the results (the layout program hands its pattern over through them).
  const common::TComRecord pattern = *chosen;
  // With CloseBeforeAction the window closes first and the hook's answer no longer matters.
  // Otherwise the hook decides by returning true; without a hook the window stays open.
  if (CloseBeforeAction) accept();
  const bool close = OpenFound && OpenFound(pattern, source);
  if (!CloseBeforeAction && close) accept();
}

void TPatternSearchForm::CheckBox13Click() {
  const bool all = CheckBox13->isChecked();
  for (QCheckBox* box : TypeBoxes) {
    // Unticking CheckBox13 clears every kind as well as unlocking it, so the user must tick at
    // least one before a search can find anything.
    box->setChecked(all);
    box->setEnabled(!all);
  }
}

void TPatternSearchForm::RadioGroup1Click() {
  // Rows selected earlier stay selected while the list is disabled; the scope passed to the search
  // tells which paths are wanted.
  ListBox1->setEnabled(RadioGroup1->ItemIndex() == static_cast<int>(common::SearchScope::Selected));
}

void TPatternSearchForm::Button2Click() { reject(); }

}  // namespace commonui
