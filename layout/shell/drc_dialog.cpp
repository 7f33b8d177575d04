/*
 * Lets the user edit the design rules in a dialog, and runs the check or clears its errors.
 * FormShow writes the settings into nine boxes in the current unit; Button1Click reads them back
 * through ReadDrcFields and stores them only when all nine are usable. Boxes, texts, values and
 * kDrcRuleSettings are matched by position alone, so their orders must change together. OK only
 * stores the rules: RunDesignRuleCheck takes them from the settings when it is called.
 */
#include "layout/shell/drc_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"

namespace layout {

namespace {

constexpr int kLangDrcRules = 53;  // TForm50's window table
// Also the key by which ShowDrcRulesWindow finds the dialog it made earlier, so the constructor
// has to set exactly this object name.
constexpr const char* kFormName = "Form50";

QLabel* Label(const char* name, const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  return l;
}

// A colour sample: a filled rectangle one pixel inside its frame.
QLabel* Sample(QFrame*& bevel, const char* bevelName, const char* name, QColor colour,
               QWidget* parent) {
  bevel = new QFrame(parent);
  bevel->setObjectName(bevelName);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFixedSize(18, 18);
  auto* image = new QLabel(bevel);
  image->setObjectName(name);
  // The sizes depend on each other: a frame of 18 less one pixel on either side leaves 16 for the
  // image and its pixmap.
  image->setGeometry(1, 1, 16, 16);
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  image->setPixmap(pixmap);
  return image;
}

}  // namespace

// Copies ten values, while the dialog has nine boxes. A rule added to TDrcRules has to be copied
// here as well, or the check does not see its setting.
TDrcRules DrcRulesOf(const LayoutSettings& s) {
  TDrcRules r;
  r.tracktotrack = s.tracktotrack;
  r.tracktopad = s.tracktopad;
  r.tracktovia = s.tracktovia;
  r.padtopad = s.padtopad;
  r.padtovia = s.padtovia;
  r.viatovia = s.viatovia;
  r.boardgap = s.boardgap;
  r.mintrack = s.mintrack;
  r.mindrill = s.mindrill;
  r.pboard = s.pboard;
  return r;
}

// Stops at the first unusable text, puts its index in badField and returns nothing. On success
// badField is -1 and beyond is left as it was, so a caller that reads beyond has to set it
// beforehand.
std::optional<std::array<double, 9>> ReadDrcFields(const std::array<std::string, 9>& texts,
                                                   double unitFactor, char decimalSeparator,
                                                   int& badField, bool* beyond) {
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    bool number = true;
    // Only a failed conversion is turned into a refusal of the field; an exception of another type
    // goes on to the caller.
    try {
      values[i] = common::ParseLength(texts[i], unitFactor, decimalSeparator);
    } catch (const common::ConversionError&) {
      number = false;
    }
    // A distance below zero checks nothing, and one no board file holds measures nothing a
    // board has.
    const bool usable = number && values[i] >= 0.0 && values[i] <= common::kLengthBound.hi;
    if (!usable) {
      badField = static_cast<int>(i);
      // Tells the two refusals apart: true for a number below 0 or above the length bound, false
      // for text that is no number.
      if (beyond != nullptr) *beyond = number;
      return std::nullopt;
    }
  }
  badField = -1;
  return values;
}

// The decimal separator is read once and then used for the key filter, the formatting and the
// parsing, so the three agree for as long as the dialog lives. The settings are held by reference
// and must outlive it.
TForm50::TForm50(LayoutSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), separator_(common::LocaleDecimalSeparator()) {
  setObjectName(kFormName);
  setWindowTitle(QString::fromUtf8("Параметры DRC"));
  StaticText1 = Label("StaticText1", "Расстояния", this);
  Image1 = Sample(Bevel5, "Bevel5", "Image1", QColor(255, 0, 0), this);
  StaticText2 = Label("StaticText2", "Между трассами:", this);
  StaticText4 = Label("StaticText4", "Трасса - вывод:", this);
  StaticText6 = Label("StaticText6", "Трасса - переход:", this);
  StaticText8 = Label("StaticText8", "Между выводами:", this);
  StaticText9 = Label("StaticText9", "Вывод - переход:", this);
  StaticText12 = Label("StaticText12", "Между переходами:", this);
  StaticText15 = Label("StaticText15", "До границ платы:", this);
  StaticText16 = Label("StaticText16", "Минимальные размеры", this);
  Image2 = Sample(Bevel6, "Bevel6", "Image2", QColor(0, 0, 255), this);
  StaticText17 = Label("StaticText17", "Трасса:", this);
  StaticText18 = Label("StaticText18", "Отверстие:", this);
  const char* unitNames[9] = {"StaticText3",  "StaticText5",  "StaticText7",
                              "StaticText10", "StaticText11", "StaticText13",
                              "StaticText14", "StaticText19", "StaticText20"};
  // Pointers to the members let the loop below create them by row. The label numbers do not follow
  // the rows: index 3 makes StaticText10 beside Edit4.
  QLabel** units[9] = {&StaticText3,  &StaticText5,  &StaticText7,  &StaticText10, &StaticText11,
                       &StaticText13, &StaticText14, &StaticText19, &StaticText20};
  QLineEdit** edits[9] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
  for (int i = 0; i < 9; ++i) {
    *units[i] = Label(unitNames[i], "mm", this);
    *edits[i] = new QLineEdit(this);
    (*edits[i])->setObjectName(QString("Edit%1").arg(i + 1));
    commonui::FilterFloatKeys(*edits[i], separator_);
  }
  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton(QString::fromUtf8("Отмена"), this);
  Button2->setObjectName("Button2");

  auto* grid = new QGridLayout;
  int row = 0;
  // Puts a heading across all three columns and moves on to the next row, so it must be called
  // just before the rows it heads.
  const auto header = [&](QLabel* text, QFrame* bevel) {
    auto* line = new QHBoxLayout;
    line->addWidget(bevel);
    line->addWidget(text);
    line->addStretch();
    grid->addLayout(line, row++, 0, 1, 3);
  };
  QLabel* captions[9] = {StaticText2,  StaticText4,  StaticText6,  StaticText8, StaticText9,
                         StaticText12, StaticText15, StaticText17, StaticText18};
  header(StaticText1, Bevel5);
  for (int i = 0; i < 9; ++i) {
    // The second heading comes before the eighth box and takes a row itself: the first heading is
    // in row 0, boxes 0 to 6 in rows 1 to 7, this heading in row 8 and the last two boxes in rows
    // 9 and 10.
    if (i == 7) header(StaticText16, Bevel6);
    grid->addWidget(captions[i], row, 0);
    grid->addWidget(*edits[i], row, 1);
    grid->addWidget(*units[i], row, 2);
    ++row;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
}

void TForm50::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system also sends show events, as when a minimised window returns; filling the
  // boxes then would throw away what was typed. A show by the program does refill them, so a
  // reused dialog does not bring back cancelled entries.
  if (!event->spontaneous()) FormShow();
}

void TForm50::ApplyUnitLabels(const std::string& unitLabel) {
  for (QLabel* l : UnitLabels()) l->setText(QString::fromStdString(unitLabel));
}

void TForm50::FormShow() {
  const auto edits = Edits();
  for (std::size_t i = 0; i < edits.size(); ++i)
    edits[i]->setText(QString::fromStdString(
        common::FormatLength(settings_.*kDrcRuleSettings[i], settings_.UnitFactor, separator_)));
  ApplyUnitLabels(settings_.UnitLabel);
}

// The unit factor and separator must be the ones FormShow formatted with. An untouched box is
// known by its text matching the formatted rule, so a difference in formatting would make it look
// edited and store the rounded value.
void TForm50::Button1Click() {
  std::array<std::string, 9> texts;
  const auto edits = Edits();
  for (std::size_t i = 0; i < edits.size(); ++i) texts[i] = edits[i]->text().toStdString();
  int bad = -1;
  bool beyond = false;
  const auto values = ReadDrcFields(texts, settings_.UnitFactor, separator_, bad, &beyond);
  if (!values) {
    // Half a set of rules would be applied silently otherwise: nothing changes until every
    // field reads.
    RefuseField(edits[static_cast<std::size_t>(bad)], beyond);
    // The dialog stays open with the refused field selected, and no setting has been written yet.
    return;
  }
  // A box nobody typed into keeps its rule exactly: it shows the rule rounded to the unit.
  for (std::size_t i = 0; i < values->size(); ++i)
    if (texts[i] != common::FormatLength(settings_.*kDrcRuleSettings[i], settings_.UnitFactor, separator_))
      settings_.*kDrcRuleSettings[i] = (*values)[i];
  accept();
}

void TForm50::Button2Click() { reject(); }

void RunDesignRuleCheck(LayoutProgram& p) {
  // Replaces the errors of the previous run as a whole, so errors that have been put right since
  // do not linger.
  p.DrcErrors = CheckDesignRules(p.Model, DrcRulesOf(p.Settings));
  p.View.Flags.RedrawNeeded = true;
}

void HideDesignRuleErrors(LayoutProgram& p) {
  // Drops only the errors found; the rules stay, and the next run lists again what still breaks
  // them.
  p.DrcErrors.clear();
  p.View.Flags.RedrawNeeded = true;
}

void ShowDrcRulesWindow(LayoutProgram& p, QWidget* parent) {
  // With a parent the dialog is made once, stays the parent's child and is found again here, so
  // the language is applied only on its making.
  auto* form = parent != nullptr ? parent->findChild<TForm50*>(kFormName) : nullptr;
  if (form == nullptr) {
    form = new TForm50(p.Settings, parent);
    commonui::ApplyLanguageForm(form, p.Lang, LanguageProgram(), kLangDrcRules);
  }
  form->exec();
  // Without a parent nothing else owns the dialog, and no later call could find it. The deletion
  // is in order here because exec returns only after the dialog has closed.
  if (parent == nullptr) delete form;
}

// For callers that do not tell a number out of range from text that is no number.
void RefuseField(QLineEdit* field) { RefuseField(field, false); }

void RefuseField(QLineEdit* field, bool beyond) {
  const std::string text = field->text().toStdString();
  platform::ShowMessage(beyond ? common::OutOfReachText(field->text().trimmed().toStdString())
                               : "Неверное число: \"" + text + "\"");
  // Comes after the message, which takes the focus while it is open. With the text selected, the
  // next key typed replaces the refused entry.
  field->setFocus();
  field->selectAll();
}

}  // namespace layout
