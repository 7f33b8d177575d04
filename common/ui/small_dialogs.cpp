/*
 * Small modal windows built on Qt widgets: entry of one length, choice of a folder, the list of
 * grid steps, the font of package marks, the counts and spacings of an array paste, and the about
 * picture. The length and folder dialogs work as Prepare, exec, Result: accepted_ is cleared first
 * and set by OK alone, so Result can tell OK from a closed window. The grid and font dialogs
 * reload their widgets when shown. Parsing, formatting and limits are left to the common
 * functions; code here moves texts between them and the widgets and decides whether OK may close
 * the window.
 */
#include "common/ui/small_dialogs.h"

#include <QBitmap>
#include <QDir>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/small_dialogs.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// Takes the caption as UTF-8 because the literals passed in are Cyrillic as well as plain ASCII.
// The parent owns the button.
QPushButton* NamedButton(const char* name, const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  return b;
}

using platform::qt::Named;

// A null cancel gives a row with OK alone, as the grid step dialog needs. The row has no parent
// until the caller adds it to a layout, which then owns it.
QHBoxLayout* OkCancelRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  if (cancel) row->addWidget(cancel);
  return row;
}

}  // namespace

// Tests the length and its negative, so the sign makes no difference: 5 and -5 get the same
// answer.
bool LengthTextWithinBound(const QLineEdit* box, double unitFactor) {
  const std::string text = box->text().trimmed().toStdString();
  double v = 0.0;
  try {
    v = common::ParseLength(text, unitFactor, common::LocaleDecimalSeparator());
  } catch (const common::ConversionError&) {
    // Text that is no length counts as within the bound: this check refuses only lengths that are
    // too large and leaves unreadable text to the caller.
    return true;
  }
  return common::Within(common::kLengthBound, v) && common::Within(common::kLengthBound, -v);
}

// The check with its consequences for the user: on a refusal it shows the message, then puts the
// focus back with the whole text selected, so that typing replaces it. False means the caller must
// keep its window open.
bool LengthWithinBound(QLineEdit* box, double unitFactor) {
  if (LengthTextWithinBound(box, unitFactor)) return true;
  const std::string text = box->text().trimmed().toStdString();
  platform::ShowMessage(common::OutOfReachText(text));
  box->setFocus();
  box->selectAll();
  return false;
}

// ---- TForm38 ----

TForm38::TForm38(QWidget* parent)
    : QDialog(parent), separator_(common::LocaleDecimalSeparator()) {
  setObjectName("Form38");
  Label1 = Named(new QLabel(this), "Label1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Label2 = Named(new QLabel(this), "Label2");
  // The same separator_ serves the key filter, the text Prepare writes and the reading in Result,
  // so a text the dialog wrote itself is read back by the same rule.
  FilterFloatKeys(Edit1, separator_);
  Button1 = NamedButton("Button1", "OK", this);
  Button2 = NamedButton("Button2", "Отмена", this);
  Button1->setDefault(true);

  auto* edit = new QHBoxLayout;
  edit->addWidget(Edit1);
  edit->addWidget(Label2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(edit);
  top->addLayout(OkCancelRow(Button1, Button2));

  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  // Enter in the box presses OK, the window's default button (once: a refusal is told once).
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  resize(240, 110);
  platform::CentreOnScreen(this);
}

// Changes the factor and the label but not a text already in the box. Call it before Prepare,
// which formats the value with this factor; called afterwards, the old number would be read in the
// new unit.
void TForm38::SetUnit(double unitFactor, const QString& unitLabel) {
  unitFactor_ = unitFactor;
  Label2->setText(unitLabel);
}

void TForm38::Prepare(const QString& caption, const QString& label, double value, LengthUse use,
                      Fits fits) {
  use_ = use;
  fits_ = std::move(fits);
  setWindowTitle(caption);
  Label1->setText(label);
  Edit1->setText(FromStd(common::FormatLength(value, unitFactor_, separator_)));
  Edit1->setFocus();
  Edit1->selectAll();
  // The dialog object can be used again, so an OK from an earlier use must not count for this one.
  accepted_ = false;
}

// Reads the box as it stands now, so it has to be called before another Prepare overwrites the
// text. The starting value goes along for the case where the entry gives no new length.
double TForm38::Result(double value) const {
  return common::LengthEntryResult(accepted_, Edit1->text().toStdString(), value, unitFactor_,
                                   separator_);
}

// The return value of exec is not needed: accepted_ already holds the outcome for Result.
double TForm38::InputLength(const QString& caption, const QString& label, double value,
                            LengthUse use, Fits fits) {
  Prepare(caption, label, value, use, std::move(fits));
  exec();
  return Result(value);
}

void TForm38::Button1Click() {
  // A length no file holds (a table column, a line width) would leave a document that cannot be
  // saved: refused here, in the box it was typed in.
  if (use_ == LengthUse::Stored && !LengthWithinBound(Edit1, unitFactor_)) return;
  if (fits_) {
    const std::string text = Edit1->text().trimmed().toStdString();
    // NaN stands in for the old value here, so a NaN coming back means that the text gave no
    // length of its own. Such a text is not put to fits_, which sees real lengths only.
    const double length = common::LengthEntryResult(true, text, std::nan(""), unitFactor_,
                                                    separator_);
    if (!std::isnan(length) && !fits_(length)) {
      platform::ShowMessage(common::OutOfReachText(text));
      Edit1->setFocus();
      Edit1->selectAll();
      return;
    }
  }
  // Set only after both checks have passed. A refusal returns earlier and leaves the dialog open
  // with accepted_ still false, so cancelling after it keeps the old value.
  accepted_ = true;
  accept();
}

// ---- TDirForm ----

TDirForm::TDirForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DirForm");
  setWindowTitle(QString::fromUtf8("Выбор директории"));
  DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
  for (const std::filesystem::path& root : common::DirectoryChooserRoots())
    DriveComboBox1->addItem(FromStd(root.string()));
  model_ = new QFileSystemModel(this);
  // Directories alone are listed, without the "." and ".." entries.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath("/");
  DirectoryListBox1 = Named(new QTreeView(this), "DirectoryListBox1");
  DirectoryListBox1->setModel(model_);
  // Column 0 holds the folder name; the model's further columns, such as size and date, are
  // hidden.
  for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->header()->hide();
  Button1 = NamedButton("Button1", "OK", this);
  Button2 = NamedButton("Button2", "Отмена", this);

  auto* top = new QVBoxLayout(this);
  top->addWidget(DriveComboBox1);
  top->addWidget(DirectoryListBox1);
  top->addLayout(OkCancelRow(Button1, Button2));

  // Connected after the box was filled: the first item added to an empty combo box becomes current
  // and signals it, which would run the handler during construction.
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this,
          platform::Guarded([this](int) { DriveComboBox1Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  resize(300, 360);
  platform::CentreOnScreen(this);
}

// With nothing current in the tree the answer is the root shown in the combo box, so the result is
// a folder even when the start folder could not be found.
std::filesystem::path TDirForm::CurrentFolder() const {
  const QModelIndex i = DirectoryListBox1->currentIndex();
  if (i.isValid()) return model_->filePath(i).toStdString();
  return DriveComboBox1->currentText().toStdString();
}

// A folder the model does not know gives an invalid index. Setting that clears the current row,
// and CurrentFolder then falls back to the chosen root.
void TDirForm::SetCurrentFolder(const std::filesystem::path& folder) {
  const QModelIndex i = model_->index(FromStd(folder.string()));
  DirectoryListBox1->setCurrentIndex(i);
  if (i.isValid()) DirectoryListBox1->scrollTo(i);
}

// The new root also becomes the current folder; otherwise OK could return a folder from the tree
// shown before.
void TDirForm::DriveComboBox1Change() {
  const QString root = DriveComboBox1->currentText();
  DirectoryListBox1->setRootIndex(model_->index(root));
  SetCurrentFolder(root.toStdString());
}

void TDirForm::Prepare(const std::filesystem::path& path) {
  accepted_ = false;
  const std::filesystem::path start = common::DirectoryChooserStart(path);
  // The tree shows the home folder when the start lies in it, else the whole file system.
  int root = 0;
  const std::string s = start.string();
  // Goes from the last root down to 1; entry 0 is not tested, being the fallback. The added "/"
  // makes whole folder names match: with a root /home/a, the start /home/a/lib lies in it, while
  // /home/ab does not.
  for (int i = DriveComboBox1->count() - 1; i > 0; --i) {
    const std::string r = DriveComboBox1->itemText(i).toStdString();
    if (s == r || s.rfind(r + "/", 0) == 0) {
      root = i;
      break;
    }
  }
  {
    // The change handler would make the root itself the current folder. It is kept quiet, and the
    // tree's root is set by hand below, which also covers the case where the index does not change
    // and no signal would come.
    const QSignalBlocker block(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(root);
  }
  DirectoryListBox1->setRootIndex(model_->index(DriveComboBox1->currentText()));
  SetCurrentFolder(start);
}

// Without OK the caller gets back exactly the path it passed in, not the start folder derived from
// it.
std::filesystem::path TDirForm::Result(const std::filesystem::path& path) const {
  return accepted_ ? CurrentFolder() : path;
}

std::filesystem::path TDirForm::ChooseDirectory(const std::filesystem::path& path) {
  Prepare(path);
  exec();
  return Result(path);
}

void TDirForm::Button1Click() {
  accepted_ = true;
  accept();
}

// ---- TForm43 ----

TForm43::TForm43(std::span<double> gridStandards, QWidget* parent)
    : QDialog(parent), steps_(gridStandards), separator_(common::LocaleDecimalSeparator()) {
  setObjectName("Form43");
  setWindowTitle(QString::fromUtf8("Стандартный шаг сетки"));
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Label1 = Named(new QLabel(unitLabel_, this), "Label1");
  FilterFloatKeys(Edit1, separator_);
  Button1 = NamedButton("Button1", "OK", this);

  auto* edit = new QHBoxLayout;
  edit->addWidget(Edit1);
  edit->addWidget(Label1);
  auto* top = new QVBoxLayout(this);
  top->addWidget(ListBox1);
  top->addLayout(edit);
  top->addLayout(OkCancelRow(Button1, nullptr));

  // The row signal fills the edit box and the edit box's signal writes the step, so choosing a row
  // runs both handlers, one inside the other.
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox1Click(row); }));
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { Edit1Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  resize(200, 260);
  platform::CentreOnScreen(this);
}

void TForm43::SetUnit(double unitFactor, const QString& unitLabel) {
  unitFactor_ = unitFactor;
  unitLabel_ = unitLabel;
  Label1->setText(unitLabel);
}

QString TForm43::Row(double step) const {
  return FromStd(common::GridStepRow(step, unitFactor_, unitLabel_.toStdString(), separator_));
}

void TForm43::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. Reloading then would drop the row being edited.
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

void TForm43::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Runs however the dialog was closed, since the steps are changed while typing and there is no
  // Cancel to take them back. Minimising is a spontaneous hide and does not count.
  if (!event->spontaneous() && UpdateGridCaptions) platform::Guarded([this] { UpdateGridCaptions(); })();
}

// Signals of the list are blocked because clearing and refilling it can move the current row. The
// dialog opens with no row chosen, and the edit box stays disabled until ListBox1Click has a step
// for it.
void TForm43::FormShow() {
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (double step : steps_) ListBox1->addItem(Row(step));
  ListBox1->setCurrentRow(-1);
  selected_ = -1;
  Edit1->setEnabled(false);
}

void TForm43::ListBox1Click(int row) {
  if (row < 0 || row >= static_cast<int>(steps_.size())) return;
  // Must come before the setText below: that fires Edit1Change, which stores into
  // steps_[selected_]. Going from row 0 to row 2 with the old index still set would write the step
  // of row 2 into row 0.
  selected_ = row;
  // Writing the text is itself a change: the entry is stored back rounded to what is shown.
  Edit1->setText(FromStd(common::FormatLength(steps_[static_cast<std::size_t>(row)], unitFactor_,
                                              separator_)));
  Edit1->setEnabled(true);
}

// Stores the step on each change of the text, straight into the caller's values, and rewrites the
// matching row. A text that gives no step, such as one half typed, leaves the last good step in
// place.
void TForm43::Edit1Change() {
  if (selected_ < 0 || selected_ >= static_cast<int>(steps_.size())) return;
  const auto step = common::GridStepFromText(Edit1->text().toStdString(), unitFactor_, separator_);
  if (!step) return;
  steps_[static_cast<std::size_t>(selected_)] = *step;
  if (QListWidgetItem* item = ListBox1->item(selected_)) item->setText(Row(*step));
}

// Nothing is left to store here; Edit1Change has done it already.
void TForm43::Button1Click() { accept(); }

// ---- TForm35 ----

void DrawFontSample(platform::Canvas& canvas, const std::string& fontName) {
  // The pen is white like the brush, so the rectangle clears the canvas without leaving an
  // outline.
  canvas.pen.color = common::clWhite;
  canvas.brush.color = common::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  canvas.font.color = common::RGB(128, 128, 128);
  canvas.font.size = 14;
  canvas.font.name = fontName;
  // The name is written in its own font, centred by its measured size, so the font must be set
  // before measuring. On a canvas 248 wide, a name 100 wide starts at 124 - 50 = 74.
  canvas.TextOut(canvas.Width() / 2 - canvas.TextWidth(fontName) / 2,
                 canvas.Height() / 2 - canvas.TextHeight(fontName) / 2, fontName);
}

TForm35::TForm35(std::string& markFontName, QWidget* parent)
    : QDialog(parent), fontName_(markFontName) {
  setObjectName("Form35");
  setWindowTitle(QString::fromUtf8("Надписи корпусов"));
  StaticText1 = Named(new QLabel(this), "StaticText1");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems(QFontDatabase::families());
  // Only names from the list can be chosen: the box takes no typed text.
  ComboBox1->setEditable(false);
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Image1->setFixedSize(250, 60);
  Button1 = NamedButton("Button1", "OK", this);
  Button2 = NamedButton("Button2", "Отмена", this);

  auto* top = new QVBoxLayout(this);
  top->addWidget(StaticText1);
  top->addWidget(ComboBox1);
  top->addWidget(Image1);
  top->addLayout(OkCancelRow(Button1, Button2));

  // Connected after addItems, so filling the list does not run the handler.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          platform::Guarded([this](int) { ComboBox1Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  adjustSize();
  platform::CentreOnScreen(this);
  DrawSample(FromStd(fontName_));
}

void TForm35::DrawSample(const QString& name) {
  // One pixel inside the frame on every side.
  Sample = QImage(Image1->width() - 2, Image1->height() - 2, QImage::Format_RGB32);
  {
    // The inner block ends the canvas before the image is copied to the label, so the drawing is
    // finished by then. With the label fixed at 250 x 60 the image is 248 x 58.
    platform::QtCanvas canvas(Sample);
    DrawFontSample(canvas, name.toStdString());
  }
  Image1->setPixmap(QPixmap::fromImage(Sample));
}

void TForm35::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// Starts again from the setting on each showing, so a choice left from a cancelled one is gone. If
// the font is not in the list, findText gives -1 and the box shows nothing; the sample is still
// drawn with the stored name because it does not go through the box.
void TForm35::FormShow() {
  StaticText1->setVisible(!StaticText1->text().isEmpty());
  const QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(ComboBox1->findText(FromStd(fontName_)));
  DrawSample(FromStd(fontName_));
}

void TForm35::ComboBox1Change() { DrawSample(ComboBox1->currentText()); }

void TForm35::Button1Click() {
  // A name the screen does not have (the box then shows none) leaves the setting alone.
  if (ComboBox1->currentIndex() >= 0) {
    fontName_ = ComboBox1->currentText().toStdString();
    // The hook runs while the dialog is still open and is skipped when no listed font is chosen.
    // Choosing the same font again still calls it.
    if (FontChosen) FontChosen(fontName_);
  }
  accept();
}

// ---- TForm16 ----

TForm16::TForm16(QWidget* parent) : QDialog(parent), separator_(common::LocaleDecimalSeparator()) {
  setObjectName("Form16");
  setWindowTitle(QString::fromUtf8("Матрица"));
  Label1 = Named(new QLabel(QString::fromUtf8("Столбцы:"), this), "Label1");
  // Both counts start at 1, which is also the starting value of the spin boxes below, so boxes and
  // arrows agree before any signal has passed between them.
  Edit1 = Named(new QLineEdit("1", this), "Edit1");
  Label2 = Named(new QLabel(QString::fromUtf8("Строки:"), this), "Label2");
  Edit2 = Named(new QLineEdit("1", this), "Edit2");
  Label3 = Named(new QLabel(QString::fromUtf8("Шаг по X:"), this), "Label3");
  Edit3 = Named(new QLineEdit("10", this), "Edit3");
  Label5 = Named(new QLabel(this), "Label5");
  Label4 = Named(new QLabel(QString::fromUtf8("Шаг по Y:"), this), "Label4");
  Edit4 = Named(new QLineEdit("10", this), "Edit4");
  Label6 = Named(new QLabel(this), "Label6");
  FilterDigitKeys(Edit1);
  FilterDigitKeys(Edit2);
  FilterFloatKeys(Edit3, separator_);
  FilterFloatKeys(Edit4, separator_);
  // The spin buttons step the count the boxes show, typed or not, never below 1.
  UpDown1 = CountUpDown(this, "UpDown1", Edit1, 32767, 1);
  UpDown2 = CountUpDown(this, "UpDown2", Edit2, 32767, 1);
  Button1 = NamedButton("Button1", "OK", this);
  Button2 = NamedButton("Button2", "Отмена", this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(UpDown1, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(UpDown2, 1, 2);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Edit3, 2, 1);
  grid->addWidget(Label5, 2, 2);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(Edit4, 3, 1);
  grid->addWidget(Label6, 3, 2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(OkCancelRow(Button1, Button2));
  // Serves to fill the two unit labels; the flag is cleared right after it so that the next call
  // takes the defaults as they stand, without converting them.
  SetUnit(unitFactor_, "mm");
  unitSet_ = false;  // the defaults are in the unit of the first use, whichever it is

  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  adjustSize();
  platform::CentreOnScreen(this);
}

void TForm16::SetUnit(double unitFactor, const QString& unitLabel) {
  // The spacings stay from one use to the next: after a change of the display unit each keeps
  // its length, or 10 mm would come back as 10 in. A box still showing the length it was given
  // at the last change keeps that length exactly, so that going back reads as typed.
  if (unitSet_ && unitFactor != unitFactor_) {
    QLineEdit* const boxes[2] = {Edit3, Edit4};
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string text = boxes[i]->text().trimmed().toStdString();
      try {
        // The shown text is compared in the old unit, so unitFactor_ may be replaced only after
        // this loop. Say 10 mm became 0.394 in: going back, the text still matches the kept length
        // and gives 10 mm, where reading it anew would give 0.394 x 25.4 = 10.0076 mm.
        const double length =
            kept_[i] && text == common::FormatLength(*kept_[i], unitFactor_, separator_)
                ? *kept_[i]
                : common::ParseLength(text, unitFactor_, separator_);
        boxes[i]->setText(QString::fromStdString(common::FormatLength(length, unitFactor, separator_)));
        kept_[i] = length;
      } catch (const common::ConversionError&) {
        // Text that is no length stays in the box unconverted, and the length kept for it is
        // forgotten so that it cannot be taken up later.
        kept_[i].reset();
      }
    }
  }
  unitSet_ = true;
  unitFactor_ = unitFactor;
  Label5->setText(unitLabel);
  Label6->setText(unitLabel);
}

void TForm16::Button1Click() {
  // A spacing kept over a change of the unit, still shown as it was converted, is that length.
  const auto kept = [this](std::size_t i, const QLineEdit* box) -> std::optional<double> {
    // Editing the box breaks this match, and the typed text counts again.
    if (kept_[i] && box->text().trimmed().toStdString() ==
                        common::FormatLength(*kept_[i], unitFactor_, separator_))
      return kept_[i];
    return std::nullopt;
  };
  // The texts go over unparsed along with the kept lengths; an empty result means that some entry
  // was refused.
  const auto offsets = common::ArrayPasteOffsets(
      {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
       Edit4->text().toStdString(), kept(0, Edit3), kept(1, Edit4)},
      unitFactor_, separator_);
  if (!offsets) {
    // The clipboard and the board stay as they were, and the user is told why.
    const bool spacing = common::ArrayPasteOffsets({"1", "1", Edit3->text().toStdString(),
                                                    Edit4->text().toStdString()},
                                                   unitFactor_, separator_)
                             .has_value();
    // The trial above uses counts of 1 and 1, so its outcome depends on the spacings alone. If it
    // succeeds, the counts are to blame; if it fails, the spacings are named, even when the counts
    // are wrong too.
    platform::ShowMessage(spacing ? "Столбцы и строки - целые числа, копий не больше " +
                                        std::to_string(common::kMaxArrayCopies)
                                  : std::string("Шаг по X и шаг по Y - числа"));
    return;
  }
  if (Refusal) {
    // The program may refuse offsets that are well formed. A non-empty reason is shown and the
    // dialog stays open with its entries; an empty one lets the paste go on.
    if (const std::string why = Refusal(*offsets); !why.empty()) {
      platform::ShowMessage(why);
      return;
    }
  }
  // Closes the dialog before the paste begins, so PasteArray runs with this window already hidden.
  // The offsets are held locally and do not depend on the widgets any more.
  accept();
  if (PasteArray) PasteArray(*offsets);
}

// ---- TForm29 ----

namespace {

// The about picture, drawn by the program itself.
QImage AboutPicture(const QString& programName) {
  QImage image(480, 270, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 270);
  sky.setColorAt(0.0, QColor(18, 60, 40));
  sky.setColorAt(1.0, QColor(6, 24, 16));
  // The fill must cover the whole image, because a new QImage starts with undefined pixels.
  p.fillRect(image.rect(), sky);
  // A few copper traces and pads.
  p.setRenderHint(QPainter::Antialiasing);
  QPen trace(QColor(200, 140, 60), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(trace);
  p.drawPolyline(QPolygon({{30, 220}, {120, 220}, {160, 180}, {300, 180}}));
  p.drawPolyline(QPolygon({{30, 240}, {140, 240}, {180, 200}, {450, 200}}));
  // Pads are drawn after the traces and without an outline, so they cover the trace ends. They are
  // circles of radius 9 centred on the end points used above, so the two sets of coordinates must
  // be changed together.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 170, 80));
  for (QPoint c : {QPoint(300, 180), QPoint(450, 200), QPoint(30, 220), QPoint(30, 240)})
    p.drawEllipse(c, 9, 9);
  p.setPen(QColor(235, 235, 220));
  QFont title("Liberation Sans", 36, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(0, 40, 480, 70), Qt::AlignCenter, programName);
  p.setFont(QFont("Liberation Sans", 12));
  p.drawText(QRect(0, 110, 480, 30), Qt::AlignCenter, QString::fromUtf8("Проектирование печатных плат"));
  return image;
}

}  // namespace

TForm29::TForm29(const QString& programName, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog),
      Picture(AboutPicture(programName)) {
  setObjectName("Form29");
  Image1 = Named(new QLabel(this), "Image1");
  // The label, the window, the mask below and the picture share the size 480 x 270; changing one
  // alone would cut the picture or leave a bare strip.
  Image1->setGeometry(0, 0, 480, 270);
  setFixedSize(480, 270);
  platform::CentreOnScreen(this);
  // A rounded rectangle over the whole window, with corners of 5 x 5 pixels.
  QPainterPath path;
  // The arguments are radii: 2.5 each way makes a corner 5 pixels across.
  path.addRoundedRect(QRectF(0, 0, 480, 270), 2.5, 2.5);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TForm29::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The picture is handed to the label on showing, not on construction, so a Picture replaced in
  // between is the one seen.
  Image1->setPixmap(QPixmap::fromImage(Picture));
}

// The window has no frame and no buttons, so a click closes it. A plain label does not take mouse
// presses, so a click on the picture arrives here as well.
void TForm29::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  accept();
}

// Makes a pair of arrows tied to a separate edit box in both directions. The parent owns the spin
// box, and the box must exist first because its height is used and both connections need it.
QSpinBox* CountUpDown(QWidget* parent, const char* name, QLineEdit* box, int maximum,
                      int minimum) {
  auto* u = new QSpinBox(parent);
  u->setObjectName(name);
  u->setRange(minimum, maximum);
  u->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  // Only the arrows show, as tall as the box: the spin box's own frame and text, squeezed to their
  // width, showed as a cut-off sliver of another box.
  u->setFrame(false);
  u->setFixedSize(18, box->sizeHint().height());
  if (auto* text = u->findChild<QLineEdit*>()) text->hide();
  u->setFocusPolicy(Qt::NoFocus);
  // Only its arrows step it: the count is typed into the box beside it, whose filter takes
  // digits alone ("+" or a blank typed or pasted here would be a text of the spin box's own).
  if (auto* line = u->findChild<QLineEdit*>()) line->setReadOnly(true);
  // Steps are written only into an enabled box, and only when the text differs. The text change
  // this causes comes back below with the same value and signals blocked, so the two do not call
  // each other endlessly.
  QObject::connect(u, &QSpinBox::valueChanged, box, [box](int value) {
    if (box->isEnabled() && box->text() != QString::number(value))
      box->setText(QString::number(value));
  });
  QObject::connect(box, &QLineEdit::textChanged, u, [u](const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Without the block, typing "007" would set 7, and the handler above would rewrite the box as
    // "7" under the cursor.
    const QSignalBlocker block(u);
    // Empty or out-of-range text leaves the last good value, so the next arrow press steps from
    // there: with 5 typed and then deleted, the up arrow writes 6.
    if (ok && value >= u->minimum() && value <= u->maximum()) u->setValue(value);
  });
  return u;
}

}  // namespace commonui
