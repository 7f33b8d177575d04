#pragma once
#include <QChar>
#include <QObject>
#include <QValidator>

class QLineEdit;

namespace commonui {

// The key filter of the real-number boxes: digits, "-" and the decimal separator pass, a "." or
// "," becomes the separator, anything else is refused. A typed "." must not turn into a text that
// the number parser of a ","-locale refuses.
class FloatKeyValidator : public QValidator {
 public:
  FloatKeyValidator(char decimalSeparator, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  char separator_;
};

// The key filter of the count boxes: digits only.
class DigitKeyValidator : public QValidator {
 public:
  explicit DigitKeyValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;
};

void FilterFloatKeys(QLineEdit* edit, char decimalSeparator);
// A size's boxes (a library editor panel's widths and spacings): a length's keys, but no '-'.
void FilterSizeKeys(QLineEdit* edit, char decimalSeparator);
void FilterDigitKeys(QLineEdit* edit);
// The range-list boxes: numbers joined by "-" and ";".
void FilterIntListKeys(QLineEdit* edit);
void FilterFloatListKeys(QLineEdit* edit, char decimalSeparator);

}  // namespace commonui
