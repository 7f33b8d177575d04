/*
 * Puts per-character key filters behind Qt validators, so that a line edit refuses or rewrites
 * characters as its text changes. Each Filter...Keys function creates a validator and sets it on
 * the edit, which is also its parent and so deletes it. The validate methods all go through
 * FilterText, which hands the filter one character at a time.
 */
#include "common/ui/key_filter.h"

#include <QLineEdit>

#include "common/key_filters.h"

namespace commonui {
namespace {

// Runs every character of the edited text through the key filter, as if it had been typed:
// pasted text meets the same rule as keys.
template <class Filter>
QValidator::State FilterText(QString& input, Filter filter) {
  // An empty text skips the loop and is Acceptable, so a box can be cleared. The filter sees a
  // character without its place, so the order of the characters is not checked here.
  for (QChar& c : input) {
    char32_t key = c.unicode();
    filter(key);
    // A filter refuses by setting the key to 0. One refused character rejects the whole edit:
    // "12a" pasted into a digit box does not go in as "12".
    if (key == 0) return QValidator::Invalid;
    c = QChar(static_cast<char16_t>(key));
  }
  return QValidator::Acceptable;
}

}  // namespace

FloatKeyValidator::FloatKeyValidator(char decimalSeparator, QObject* parent)
    : QValidator(parent), separator_(decimalSeparator) {}

QValidator::State FloatKeyValidator::validate(QString& input, int& /*pos*/) const {
  const char sep = separator_;
  return FilterText(input, [sep](char32_t& k) { common::FilterFloatKey(k, sep); });
}

DigitKeyValidator::DigitKeyValidator(QObject* parent) : QValidator(parent) {}

QValidator::State DigitKeyValidator::validate(QString& input, int& /*pos*/) const {
  return FilterText(input, [](char32_t& k) { common::FilterDigitKey(k); });
}

namespace {

// A validator made of one key filter.
template <class Filter>
class KeyFilterValidator : public QValidator {
 public:
  KeyFilterValidator(Filter filter, QObject* parent) : QValidator(parent), filter_(filter) {}
  State validate(QString& input, int& /*pos*/) const override { return FilterText(input, filter_); }

 private:
  Filter filter_;
};

template <class Filter>
void SetKeyFilter(QLineEdit* edit, Filter filter) {
  edit->setValidator(new KeyFilterValidator<Filter>(filter, edit));
}

}  // namespace

void FilterIntListKeys(QLineEdit* edit) {
  SetKeyFilter(edit, [](char32_t& k) { common::FilterIntListKey(k); });
}

void FilterFloatListKeys(QLineEdit* edit, char decimalSeparator) {
  SetKeyFilter(edit, [decimalSeparator](char32_t& k) {
    common::FilterFloatListKey(k, decimalSeparator);
  });
}

void FilterFloatKeys(QLineEdit* edit, char decimalSeparator) {
  edit->setValidator(new FloatKeyValidator(decimalSeparator, edit));
}

void FilterSizeKeys(QLineEdit* edit, char decimalSeparator) {
  SetKeyFilter(edit, [decimalSeparator](char32_t& k) {
    // The minus is refused here because FilterFloatKey would let it pass.
    if (k == U'-') k = 0;
    else common::FilterFloatKey(k, decimalSeparator);
  });
}

void FilterDigitKeys(QLineEdit* edit) { edit->setValidator(new DigitKeyValidator(edit)); }

}  // namespace commonui
