/*
 * Shows lengths in a line edit and reads them back without loss from rounding. ShowLength stores
 * the exact length, its text and the unit factor as dynamic properties of the box; the other
 * functions compare the box with these properties to tell an untouched text from an edited one.
 */
#include "common/ui/length_box.h"

#include <QVariant>
#include <string>

#include "common/dialog_unit.h"
#include "common/numformat.h"

namespace commonui {
namespace {

// Where a box keeps what it was filled with: on itself, so that it goes with the box.
constexpr const char* kFilledLength = "vqFilledLength";
constexpr const char* kFilledText = "vqFilledText";
constexpr const char* kFilledUnit = "vqFilledUnit";

common::TDialogUnit Unit(double unitFactor) {
  return {unitFactor, common::LocaleDecimalSeparator()};
}

}  // namespace

void ShowLength(QLineEdit* box, double length, double unitFactor) {
  const std::string text = Unit(unitFactor).Len(length);
  // The three properties describe one filling and must change together with the text.
  box->setProperty(kFilledLength, length);
  box->setProperty(kFilledText, QString::fromStdString(text));
  box->setProperty(kFilledUnit, unitFactor);
  box->setText(QString::fromStdString(text));
}

double BoxLength(const QLineEdit* box, double unitFactor, std::optional<double> fallback) {
  const std::string text = box->text().trimmed().toStdString();
  // The fallback comes first, so for an empty text it wins even over a remembered length.
  if (fallback && common::KeepsValue(text)) return *fallback;
  const QVariant filled = box->property(kFilledLength);
  const common::TDialogUnit unit = Unit(unitFactor);
  // A box never filled, or filled in another unit, has no length to give back for this factor, so
  // its text is parsed. The factors are compared exactly, which works when callers pass the same
  // stored value.
  if (!filled.isValid() || box->property(kFilledUnit).toDouble() != unitFactor) return unit.Read(text);
  return unit.ReadBack(text, filled.toDouble(),
                       box->property(kFilledText).toString().toStdString());
}

bool ShowsFilledLength(const QLineEdit* box, double unitFactor) {
  const QVariant written = box->property(kFilledText);
  return written.isValid() && box->property(kFilledUnit).toDouble() == unitFactor &&
         box->text().trimmed() == written.toString();
}

void KeepLengthInUnit(QLineEdit* box, double unitFactor) {
  const QVariant filledIn = box->property(kFilledUnit);
  if (!filledIn.isValid() || filledIn.toDouble() == unitFactor) return;
  try {
    // BoxLength runs before ShowLength changes anything, so an exception leaves text and
    // properties as they were. A box showing 10 at factor 1 is refilled at factor 25.4 as 10 /
    // 25.4, shown as 0.394.
    ShowLength(box, BoxLength(box, filledIn.toDouble()), unitFactor);
  } catch (const common::ConversionError&) {
    // The user's own text stays for him to mend.
  }
}

}  // namespace commonui
