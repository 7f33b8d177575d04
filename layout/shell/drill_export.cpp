/*
 * Runs the modal dialog that exports the board's holes as an N/C drill file, and the preview
 * window that goes with it. The holes and tools live in d_: FormShow and the three content check
 * boxes rebuild them from the board, the tool number box and the auto-number button change the
 * numbers, and Button4Click writes an ordered copy. The other choices stay in the widgets and are
 * read afresh through Options(), by the preview as well. The constructor fills neither d_ nor the
 * lists, so FormShow has to run before each exec(), as ShowDrillExport does. The origin goes back
 * to the settings in FormClose.
 */
#include "layout/shell/drill_export.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <filesystem>

#include "common/ui/length_box.h"
#include "common/langtables.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"

namespace layout {

namespace {

// Both numbers are passed to ApplyLanguageForm to pick the texts of the dialog and of the preview,
// so they have to agree with the language data.
constexpr int kDrillForm = 24;
constexpr int kDrillPreview = 11;

}  // namespace

// Widgets come first, then the preview, then the signal connections, and the language last,
// because the translation needs the named widgets and preview_ to exist. With no language the
// Russian captions written here stay. ctx_ is a copy of the context but holds pointers, so the
// settings and the board must outlive the dialog.
TDrillForm::TDrillForm(QWidget* parent, const TGerberContext& context)
    : TClosingDialog(parent), ctx_(context) {
  setObjectName("DrillForm");
  setWindowTitle(QStringLiteral("Экспорт N/C Drill"));
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(Named(new QLabel(QStringLiteral("Слои:"), this), "StaticText1"));
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  left->addWidget(ListBox1);
  left->addWidget(Named(new QLabel(QStringLiteral("Инструменты:"), this), "StaticText2"));
  StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
  StringGrid1->setColumnCount(2);
  StringGrid1->setColumnWidth(0, 160);
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are read-only: a tool's number is changed through Edit1, which checks it against the
  // other tools first.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  left->addWidget(StringGrid1);
  auto* number = new QHBoxLayout;
  Button1 = Named(new QPushButton(QStringLiteral("Авто"), this), "Button1");
  number->addWidget(Button1);
  number->addWidget(Named(new QLabel(QStringLiteral("Номер: T"), this), "StaticText3"));
  Edit1 = Named(new QLineEdit(this), "Edit1");
  commonui::FilterDigitKeys(Edit1);
  number->addWidget(Edit1);
  left->addLayout(number);
  grid->addLayout(left, 0, 0, 2, 1);

  auto* right = new QVBoxLayout;
  auto check = [&](const char* name, const char* text, bool on) {
    return AddExportCheck(this, right, name, text, on);
  };
  CB_Pads = check("CB_Pads", "Выводы", true);
  CB_Vias = check("CB_Vias", "Переходы", true);
  CB_MtHoles = check("CB_MtHoles", "Тех. отверстия", true);
  RG_HoleTypes = Named(new commonui::RadioGroup(this), "RG_HoleTypes");
  RG_HoleTypes->SetItems({QStringLiteral("Все отверстия"), QStringLiteral("Металл."),
                          QStringLiteral("Не металл.")});
  RG_HoleTypes->SetItemIndex(0);
  right->addWidget(RG_HoleTypes);
  RG_Metric = Named(new commonui::RadioGroup(this), "RG_Metric");
  RG_Metric->SetItems({QStringLiteral("Дюймы"), QStringLiteral("Миллиметры")});
  RG_Metric->SetItemIndex(0);
  right->addWidget(RG_Metric);
  CB_Mirror = check("CB_Mirror", "Зеркало", false);
  right->addWidget(Named(new QLabel(QStringLiteral("Смещение начала координат:"), this), "StaticText4"));
  auto* offsets = new QGridLayout;
  const std::string unit = ctx_.settings->UnitLabel;
  auto offset = [&](int row, const char* axis, const char* edit, const char* label) {
    offsets->addWidget(new QLabel(QString::fromUtf8(axis), this), row, 0);
    // The "10" stands only until FormShow puts the stored origin into the box.
    auto* e = Named(new QLineEdit(QStringLiteral("10"), this), edit);
    // An offset is a length like any other: it may be fractional, and negative to put the
    // origin inside the design.
    commonui::FilterFloatKeys(e, common::LocaleDecimalSeparator());
    offsets->addWidget(e, row, 1);
    auto* l = Named(new QLabel(ExportText(unit), this), label);
    offsets->addWidget(l, row, 2);
    return std::make_pair(e, l);
  };
  std::tie(Edit3, Label1) = offset(0, "X", "Edit3", "Label1");
  std::tie(Edit4, Label2) = offset(1, "Y", "Edit4", "Label2");
  right->addLayout(offsets);
  right->addStretch(1);
  grid->addLayout(right, 0, 1);
  auto* buttons = new QHBoxLayout;
  Button2 = Named(new QPushButton(QStringLiteral("Предпросмотр"), this), "Button2");
  Button4 = Named(new QPushButton(QStringLiteral("Экспорт"), this), "Button4");
  Button3 = Named(new QPushButton(QStringLiteral("Закрыть"), this), "Button3");
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  buttons->addWidget(Button3);
  grid->addLayout(buttons, 1, 1);

  preview_ = new TDShowForm(this);
  preview_->DrawTick = ctx_.drawTick;
  preview_->NotANumber = Message(kMsgNotANumber);
  // An empty result means the user cancelled. Qt's own overwrite question is switched off, so what
  // happens with an existing file is up to the code that receives the name.
  SaveDialog1 = [this] {
    return QFileDialog::getSaveFileName(this, QString(), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };

  // Only the new row matters here. It is -1 when the grid has no current cell, which
  // StringGrid1SelectCell takes as no tool.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int r, int, int, int) { StringGrid1SelectCell(r); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  // The clicked signal comes from the user's action and not from setChecked, so setting a box in
  // code does not rebuild the tools.
  for (QCheckBox* c : {CB_Pads, CB_Vias, CB_MtHoles})
    connect(c, &QCheckBox::clicked, this, [this] { CB_PadsClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { close(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  // Enter in a box exports, once the tool number typed there is taken.
  // The origin boxes hold what a length box holds: past it the holes leave the file's digits.
  const auto origin = [this](QLineEdit* box, double LayoutSettings::*setting) {
    // The returned check outlives the constructor, so it holds box and setting by value. The unit
    // factor and the stored origin are read when the check runs, which keeps it right after a
    // change of display unit.
    return [this, box, setting] {
      const LayoutSettings& s = *ctx_.settings;
      return ExportLengthBoxExit(box, s.UnitFactor, s.*setting);
    };
  };
  ConfirmAfterBoxChecks(this, Button4,
                        {{Edit1, [this] { return Edit1Exit(); }},
                         {Edit3, origin(Edit3, &LayoutSettings::drilldx)},
                         {Edit4, origin(Edit4, &LayoutSettings::drilldy)}});
  if (ctx_.language != nullptr) {
    commonui::ApplyLanguageForm(this, *ctx_.language, LanguageProgram(), kDrillForm);
    commonui::ApplyLanguageForm(preview_, *ctx_.language, LanguageProgram(), kDrillPreview);
  }
}

// Gives an empty text when there is no language table; callers pass it on without testing for
// that.
std::string TDrillForm::Message(int n) const {
  return ctx_.language != nullptr ? common::LangMessage(*ctx_.language, n) : std::string();
}

TDrillOptions TDrillForm::Options() const {
  const double uf = ctx_.settings->UnitFactor;
  TDrillOptions o;
  o.CB_Pads = CB_Pads->isChecked();
  o.CB_Vias = CB_Vias->isChecked();
  o.CB_MtHoles = CB_MtHoles->isChecked();
  // A radio group with nothing chosen reports a negative index; it counts as the first item, 0.
  o.RG_HoleTypes = std::max(0, RG_HoleTypes->ItemIndex());
  o.RG_Metric = std::max(0, RG_Metric->ItemIndex());
  o.CB_Mirror = CB_Mirror->isChecked();
  o.OriginX = HeldExportLength(commonui::BoxLength(Edit3, uf, 30.0), Edit3);
  o.OriginY = HeldExportLength(commonui::BoxLength(Edit4, uf, 30.0), Edit4);
  // One flag for each list row, in the order of BoardLayers, since FillDrillLayerList adds the
  // rows that way. With three layers and only the second selected, the flags are false, true,
  // false.
  for (int i = 0; i < ListBox1->count(); ++i) o.SelectedLayers.push_back(ListBox1->item(i)->isSelected());
  return o;
}

// Runs at every showing, because the board, the origin or the display unit may have changed since
// the last one. The layer list is emptied and refilled, so a layer selection does not carry over.
void TDrillForm::FormShow() {
  editedTool_ = -1;
  writeBack_ = true;
  const LayoutSettings& s = *ctx_.settings;
  Label1->setText(ExportText(s.UnitLabel));
  Label2->setText(ExportText(s.UnitLabel));
  // CollectDrillTools gets nothing but d_, so the holes have to be collected into it first.
  CollectDrillUnits(d_, *ctx_.board, Options());
  CollectDrillTools(d_);
  FillToolGrid();
  // The window lives for the whole run: the row its grid still shows chosen from the last
  // showing is the tool "Номер: T" edits now, and shows.
  StringGrid1SelectCell(StringGrid1->currentRow());
  FillDrillLayerList();
  commonui::ShowLength(Edit3, s.drilldx, s.UnitFactor);
  commonui::ShowLength(Edit4, s.drilldy, s.UnitFactor);
}

// Rewrites every cell from d_ but leaves Edit1 alone. Signals are blocked because a shrinking row
// count can move the current cell, and StringGrid1SelectCell would then replace the text being
// typed. Callers that change numbers by other means than Edit1 therefore call
// StringGrid1SelectCell themselves afterwards.
void TDrillForm::FillToolGrid() {
  const LayoutSettings& s = *ctx_.settings;
  const auto rows = ToolGridRows(d_, s.UnitFactor, s.UnitLabel, common::LocaleDecimalSeparator(),
                                 [this](int n) { return Message(n); });
  // The earlier value is put back instead of a plain true, so a call made while the flag is off
  // does not switch it on.
  const bool keep = writeBack_;
  writeBack_ = false;
  StringGrid1->blockSignals(true);
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // The table takes ownership of the new item and deletes the one it replaces.
    StringGrid1->setItem(i, 0, new QTableWidgetItem(ExportText(rows[static_cast<std::size_t>(i)].first)));
    StringGrid1->setItem(i, 1, new QTableWidgetItem(ExportText(rows[static_cast<std::size_t>(i)].second)));
  }
  StringGrid1->blockSignals(false);
  writeBack_ = keep;
}

void TDrillForm::FillDrillLayerList() {
  ListBox1->clear();
  for (const TLayer& l : ctx_.board->BoardLayers) ListBox1->addItem(ExportText(l.name));
}

// Row 0 is no tool, so row r stands for DrillTools[r - 1]: row 3 edits index 2. Row 0 gives -1 and
// a missing current row gives -2, and both mean that no tool is edited. A number below 1 is shown
// as an empty box.
void TDrillForm::StringGrid1SelectCell(int row) {
  editedTool_ = row - 1;
  // setText fires Edit1Change at once. With the flag off TypedToolNumber returns nothing, so a
  // number that is merely being shown is not written back as if typed.
  writeBack_ = false;
  const auto& tools = d_.DrillTools;
  if (editedTool_ >= 0 && editedTool_ < static_cast<int>(tools.size()) &&
      tools[static_cast<std::size_t>(editedTool_)].number >= 1)
    Edit1->setText(QString::number(tools[static_cast<std::size_t>(editedTool_)].number));
  else
    Edit1->clear();
  writeBack_ = true;
}

// An empty box, a lone "-" and digits too large for an int all give nothing, while "12" gives 12.
// Only the lower end of editedTool_ is tested here; Edit1Exit tests the upper end itself.
std::optional<int> TDrillForm::TypedToolNumber() const {
  const QString t = Edit1->text().trimmed();
  if (!writeBack_ || editedTool_ < 0 || t.isEmpty() || t == "-") return std::nullopt;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

// Runs on each change of the text. After a refusal the tool keeps its old number while the box
// shows another, and Edit1Exit finds the refusal by that difference.
void TDrillForm::Edit1Change() {
  const std::optional<int> n = TypedToolNumber();
  // A number another tool has would drill two diameters with one bit: it is not taken. It may
  // be the start of a longer one (the 1 of 12), so it is refused aloud only once typed whole.
  if (!n || !SetToolNumber(d_, editedTool_, *n)) return;
  FillToolGrid();
}

bool TDrillForm::Edit1Exit() {
  const std::optional<int> n = TypedToolNumber();
  if (!n || static_cast<std::size_t>(editedTool_) >= d_.DrillTools.size()) return true;
  // If the tool has 4 and the box says 7 because another tool owns 7, the two differ and the
  // message appears. A typed 0 or negative number is compared as 1.
  if (d_.DrillTools[static_cast<std::size_t>(editedTool_)].number == std::max(*n, 1)) return true;
  platform::ShowMessage(Message(kMsgToolNumberTaken));
  return false;
}

void TDrillForm::CB_PadsClick() {
  // Options() is evaluated before CollectDrillUnits starts, so a box text that is not a number
  // leaves d_ and the grid as they were.
  GuardNumbers(Message(kMsgNotANumber), [&] {
    CollectDrillUnits(d_, *ctx_.board, Options());
    CollectDrillTools(d_);
    FillToolGrid();
    // The row the grid still shows chosen is the tool "Номер: T" edits now, with the number
    // the rebuild left it (none).
    StringGrid1SelectCell(StringGrid1->currentRow());
  });
}

void TDrillForm::Button1Click() {
  AutoNumberTools(d_);
  FillToolGrid();
  StringGrid1SelectCell(StringGrid1->currentRow());  // "Номер: T" shows the new number
}

void TDrillForm::Button2Click() {
  preview_->showMaximized();
  preview_->FormShow();
}

void TDrillForm::Button4Click() {
  GuardNumbers(Message(kMsgNotANumber), [&] {
    // A negative number marks a tool that has none yet. Any answer but Yes ends the export with
    // the tools untouched; after Yes the new numbers stay in d_ even if the file dialog is then
    // cancelled.
    const bool unassigned = std::any_of(d_.DrillTools.begin(), d_.DrillTools.end(),
                                        [](const TDrillTool& t) { return t.number < 0; });
    if (unassigned) {
      if (platform::MessageYesNo(Message(78)) != platform::MsgResult::Yes) return;
      AutoNumberTools(d_);
      FillToolGrid();
      StringGrid1SelectCell(StringGrid1->currentRow());
    }
    // Read before the file is asked for, so a bad origin text stops the export before the user
    // picks a name. The dialog stays open after an export, whether it worked or failed.
    const TDrillOptions o = Options();
    const auto path = AskExportFile(SaveDialog1, Message(41));
    if (!path) return;
    // The order is the file's: a hole near two tools joins both groups, so ordering the
    // dialog's own list would add it again at every further export of this showing.
    TDrillExport ordered = d_;
    OrderDrillUnits(ordered);
    try {
      WriteDrillFile(ordered, *ctx_.board, o, *path);
    } catch (const std::exception& e) {
      platform::ShowMessage(ExportFailureText(ctx_, *path, e));
    }
  });
}

// The stored origin is the fallback given to BoxLength, and the conversion error is caught here so
// that closing goes on. The preview is hidden, not destroyed, since the next showing uses it
// again.
void TDrillForm::FormClose(int /*result*/) {
  LayoutSettings& s = *ctx_.settings;
  try {
    s.drilldx = HeldExportLength(commonui::BoxLength(Edit3, s.UnitFactor, s.drilldx), Edit3);
    s.drilldy = HeldExportLength(commonui::BoxLength(Edit4, s.UnitFactor, s.drilldy), Edit4);
  } catch (const common::ConversionError& err) {
    // The stored origin stays; the user learns why the typed one was not taken.
    ReportNotANumber(err, Message(kMsgNotANumber));
  }
  preview_->hide();
}

void ShowDrillExport(TDrillForm& form) {
  form.FormShow();
  platform::CentreOnScreen(&form);
  form.exec();
}

// ---------------------------------------------------------------------------------------------
// TDShowForm

TDShowForm::TDShowForm(TDrillForm* owner)
    : TExportPreview(owner, QStringLiteral("N/C Drill - Предпросмотр")), owner_(owner) {}

// The view is worked out by a callback from the board and the dialog's present options, so it
// follows the choices made since the preview was last opened.
void TDShowForm::FormShow() {
  ShowView([this](const TView& v) {
    return DrillExportView(*owner_->Context().board, owner_->Options(), v);
  });
}

// Nothing is copied from the dialog: its live hole list and options are read at each drawing, so a
// rebuild or a new choice shows at the next repaint.
void TDShowForm::DrawOn(TExportView& view) {
  DrawDrillPreview(owner_->Export(), owner_->Options(), view);
}

}  // namespace layout
