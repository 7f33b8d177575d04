#include "common/ui/trace_standards_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "platform/handler_guard.h"
#include "platform/dialogs.h"
#include "platform/window_rules.h"

namespace commonui {

common::StandardsRead ReadTraceStandardsNamingDamage(common::TraceStandardList& standards,
                                                     const std::filesystem::path& programFolder,
                                                     const std::string& badFormat) {
  const common::StandardsRead read = common::ReadTraceStandards(standards, programFolder);
  const std::filesystem::path file = common::TraceStandardsPath(programFolder);
  if (read == common::StandardsRead::Damaged && common::FirstMeetingOfDamage(file))
    platform::ShowMessage(badFormat + "\n" + file.string());
  return read;
}

namespace {

// What an added standard gets for a width or clearance that is not a number: 0.5 mm.
constexpr double kFallbackLength = 1.5;

}  // namespace

TForm11::TForm11(common::TraceStandardList& standards, std::filesystem::path programFolder,
                 QWidget* parent)
    : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      standards_(standards),
      programFolder_(std::move(programFolder)),
      separator_(common::LocaleDecimalSeparator()) {
  setObjectName("Form11");
  setWindowTitle(QString::fromUtf8("Стандарты дорожек"));

  StringGrid1 = new QTableWidget(2, 3, this);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setColumnWidth(0, 121);
  StringGrid1->setColumnWidth(1, 50);
  StringGrid1->setColumnWidth(2, 52);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  StaticText1 = new QLabel(QString::fromUtf8("Ширина дорожки:"), this);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Label1 = new QLabel(this);
  StaticText2 = new QLabel(QString::fromUtf8("Между дорожками:"), this);
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName("Edit3");
  Label2 = new QLabel(this);
  for (QLineEdit* e : {Edit2, Edit3}) FilterFloatKeys(e, separator_);
  Button2 = new QPushButton(QString::fromUtf8("Добавить"), this);
  Button2->setToolTip(QString::fromUtf8("Добавить параметры как новый стандарт"));
  Button4 = new QPushButton(QString::fromUtf8("Удалить"), this);
  Button3 = new QPushButton(QString::fromUtf8("Закрыть"), this);
  // The names the programs' window texts address the controls by.
  StringGrid1->setObjectName("StringGrid1");
  Edit1->setObjectName("Edit1");
  StaticText1->setObjectName("StaticText1");
  Edit2->setObjectName("Edit2");
  Label1->setObjectName("Label1");
  StaticText2->setObjectName("StaticText2");
  Edit3->setObjectName("Edit3");
  Label2->setObjectName("Label2");
  Button2->setObjectName("Button2");
  Button4->setObjectName("Button4");
  Button3->setObjectName("Button3");

  auto* edits = new QGridLayout;
  edits->addWidget(Edit1, 0, 0, 1, 3);
  edits->addWidget(StaticText1, 1, 0);
  edits->addWidget(Edit2, 1, 1);
  edits->addWidget(Label1, 1, 2);
  edits->addWidget(StaticText2, 2, 0);
  edits->addWidget(Edit3, 2, 1);
  edits->addWidget(Label2, 2, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button2);
  buttons->addWidget(Button4);
  buttons->addStretch();
  buttons->addWidget(Button3);
  auto* top = new QVBoxLayout(this);
  top->addWidget(StringGrid1);
  top->addLayout(edits);
  top->addLayout(buttons);

  SetDisplayUnit(common::DisplayUnit::Mm);

  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          platform::Guarded([this](int row, int column, int, int) { StringGrid1SelectCell(column, row); }));
  for (QLineEdit* e : {Edit1, Edit2, Edit3})
    connect(e, &QLineEdit::textChanged, this,
            platform::Guarded([this, e](const QString&) { Button1Click(e); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  // The window is modal, so Del is its own: it deletes the chosen rows as "Удалить" does (the
  // edit boxes keep Del for their text).
  connect(new QShortcut(QKeySequence::Delete, this), &QShortcut::activated, this,
          platform::Guarded([this] { Button4Click(); }));

  // FormCreate.
  resize(260, 320);
  platform::CentreOnScreen(this);
  read_ = common::ReadTraceStandards(standards_, programFolder_);
  onDisk_.Shown(standards_, {common::TraceStandardsPath(programFolder_)});
  chosen_ = -1;
  filling_ = false;
}

void TForm11::SetDisplayUnit(common::DisplayUnit unit) {
  unitFactor_ = common::UnitFactorOf(unit);
  const std::string_view name = common::UnitName(unit);
  Label1->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  Label2->setText(Label1->text());
}

QString TForm11::Shown(double value) const {
  // This grid divides by the unit before scaling to thousandths, unlike the length boxes of the
  // other dialogs; the two differ on values that lie near a half thousandth.
  const double shown = common::RoundHalfEvenReal(value / unitFactor_ * 1000.0) / 1000.0;
  return QString::fromStdString(common::FormatReal(shown, separator_));
}

double TForm11::TypedOr(const QLineEdit* edit, double fallback) const {
  try {
    return common::ParseLength(edit->text().toStdString(), unitFactor_, separator_);
  } catch (const common::ConversionError&) {
    return fallback;
  }
}

bool TForm11::Taken(const QLineEdit* edit, double value) const {
  return edit == Edit2 ? common::TraceWidthTaken(value) : common::TraceClearanceTaken(value);
}

bool TForm11::Refused(const QLineEdit* edit, double value) {
  if (Taken(edit, value)) return false;
  QString label = (edit == Edit2 ? StaticText1 : StaticText2)->text();
  while (label.endsWith(':')) label.chop(1);
  platform::ShowMessage((SizeRefusedText + QStringLiteral(": \"") + label + QStringLiteral("\""))
                            .toStdString());
  return true;
}

void TForm11::RefreshStandardsGrid() {
  // Rebuilding moves the grid's current cell; that is not the user choosing a row.
  const QSignalBlocker block(StringGrid1);
  StringGrid1->clearContents();
  StringGrid1->setRowCount(2);
  const auto set = [this](int row, int col, const QString& text) {
    StringGrid1->setItem(row, col, new QTableWidgetItem(text));
  };
  set(0, 0, NameHeader);
  set(0, 1, WidthHeader);
  set(0, 2, ClearanceHeader);
  for (int c = 0; c < 3; ++c) StringGrid1->item(0, c)->setFlags(Qt::ItemIsEnabled);
  for (std::size_t i = 0; i < standards_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    StringGrid1->setRowCount(row + 2);
    set(row, 0, QString::fromStdString(standards_[i].name));
    set(row, 1, Shown(standards_[i].width));
    set(row, 2, Shown(standards_[i].clearance));
  }
  if (StringGrid1->rowCount() > 2) StringGrid1->setRowCount(StringGrid1->rowCount() - 1);
  // The chosen row must still name a standard before the change handler writes to it, and the
  // grid shows as current the row that the boxes edit.
  if (chosen_ >= static_cast<int>(standards_.size())) chosen_ = -1;
  if (chosen_ >= 0)
    StringGrid1->setCurrentCell(chosen_ + 1, 0);
  else
    StringGrid1->setCurrentIndex(QModelIndex());
}

void TForm11::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

void TForm11::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormHide(); })();
}

void TForm11::FormShow() {
  const std::filesystem::path file = common::TraceStandardsPath(programFolder_);
  if (read_ == common::StandardsRead::Damaged && common::FirstMeetingOfDamage(file))
    platform::ShowMessage(BadFormatText.toStdString() + "\n" + file.string());
  RefreshStandardsGrid();
  // The window is kept between showings, and the unit may have changed since: the boxes show the
  // chosen standard again in the unit of this showing, or the next key typed into the name box
  // would store the old unit's figures in the new unit.
  if (chosen_ >= 0) StringGrid1SelectCell(0, chosen_ + 1);
  if (UpdateEditMenuState) UpdateEditMenuState();
}

void TForm11::FormClose(int /*result*/) {
  if (UpdateEditMenuState) UpdateEditMenuState();
}

void TForm11::FormHide() {
  // Every closing saves a list the user changed; what the file did not take must be told, or
  // those standards are gone with the next start without a word.
  if (!onDisk_.WriteBack(standards_)) return;
  // Another copy of the program may have written the file since this window read it: what it
  // wrote stays beside what was changed here.
  common::TraceStandardList disk;
  if (common::ReadTraceStandards(disk, programFolder_) == common::StandardsRead::Ok) {
    common::TraceStandardList merged = onDisk_.Merged(standards_, disk);
    if (merged != standards_) {
      standards_ = std::move(merged);
      chosen_ = -1;
    }
  }
  const auto cause = [this](const std::exception& e) {
    return SaveFailureCause ? SaveFailureCause(e) : std::string();
  };
  std::string report;
  bool failed = false;
  try {
    // What a damaged file held is the user's too: it is kept beside it before the write.
    const std::filesystem::path file = common::TraceStandardsPath(programFolder_);
    std::error_code ec;
    if (read_ == common::StandardsRead::Damaged && std::filesystem::is_regular_file(file, ec)) {
      const std::filesystem::path aside = common::KeepAside(file);
      if (aside.empty()) throw common::FileIoError("cannot keep the file aside", file, 0);
      platform::ShowMessage(KeptAsText.toStdString() + " " + aside.string());
    }
    read_ = common::StandardsRead::Ok;
    for (const common::StandardLeftOut& s :
         common::WriteTraceStandards(standards_, programFolder_)) {
      const std::string why = cause(s.error);
      report += "\n\"" + standards_[s.index].name + "\"" + (why.empty() ? "" : ": " + why);
      failed = true;
    }
  } catch (const std::runtime_error& e) {
    // Nothing was written: the file or its folder, or a list longer than the file can count.
    const std::string why = cause(e);
    report = why.empty() ? why : "\n" + why;
    failed = true;
  }
  if (!failed) {
    onDisk_.Shown(standards_, {common::TraceStandardsPath(programFolder_)});
    return;
  }
  const std::string path = common::TraceStandardsPath(programFolder_).string();
  platform::ShowMessage(WriteErrorText.toStdString() + " " + path + report);
}

void TForm11::StringGrid1SelectCell(int /*column*/, int row) {
  chosen_ = row - 1;
  // Any row below the headers fills the boxes, the empty row of an empty list too; the change
  // handler then still finds no standard to write to.
  if (row < 1 || row >= StringGrid1->rowCount()) return;
  filling_ = true;
  const auto cell = [this, row](int col) {
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item ? item->text() : QString();
  };
  Edit1->setText(cell(0));
  Edit2->setText(cell(1));
  Edit3->setText(cell(2));
  filling_ = false;
}

void TForm11::Button1Click(const QLineEdit* changed) {
  if (filling_ || chosen_ < 0 || chosen_ >= static_cast<int>(standards_.size())) return;
  common::TStandart& s = standards_[static_cast<std::size_t>(chosen_)];
  const int row = chosen_ + 1;
  const QSignalBlocker block(StringGrid1);
  s.name = Edit1->text().toStdString();
  StringGrid1->setItem(row, 0, new QTableWidgetItem(Edit1->text()));
  // A length box shows its value rounded to thousandths of the unit: read back after a key typed
  // into another box it would replace the stored length by the rounded one.
  // A size no net takes is not stored: the standard keeps the one it had. While a size is being
  // typed it passes through such values ("0" on the way to "0.25", the emptied box), so a key
  // says nothing of them; Add, which takes the boxes as they stand, tells.
  const auto take = [&](QLineEdit* edit, double& size, int column) {
    if (changed != nullptr && changed != edit) return;
    const double typed = common::ParseLength(edit->text().toStdString(), unitFactor_, separator_);
    if (changed != nullptr ? !Taken(edit, typed) : Refused(edit, typed)) return;
    size = typed;
    StringGrid1->setItem(row, column, new QTableWidgetItem(edit->text()));
  };
  take(Edit2, s.width, 1);
  take(Edit3, s.clearance, 2);
}

void TForm11::Button2Click() {
  common::TStandart s;
  s.name = Edit1->text().isEmpty() ? std::string("New") : Edit1->text().toStdString();
  s.width = TypedOr(Edit2, kFallbackLength);
  s.clearance = TypedOr(Edit3, kFallbackLength);
  if (Refused(Edit2, s.width) || Refused(Edit3, s.clearance)) return;
  standards_.push_back(std::move(s));
  RefreshStandardsGrid();
}

void TForm11::Button4Click() {
  const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
  if (!ranges.isEmpty()) {
    // The grid selects one block of rows; row 0 holds the headers.
    const int first = std::max(ranges.front().topRow() - 1, 0);
    const int last = std::min(ranges.front().bottomRow() - 1,
                              static_cast<int>(standards_.size()) - 1);
    if (first <= last)
      standards_.erase(standards_.begin() + first, standards_.begin() + last + 1);
  }
  // The chosen index now names another standard or none.
  chosen_ = -1;
  RefreshStandardsGrid();
}

void TForm11::Button3Click() { close(); }

}  // namespace commonui
