#include "common/ui/key_filter.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace commonui {
namespace {

// What a box holds after the text is typed into it, key by key.
QString Typed(QLineEdit& edit, const QString& keys) {
  edit.clear();
  for (QChar k : keys) edit.insert(QString(k));
  return edit.text();
}

TEST(FloatKeyFilter, EitherSeparatorBecomesTheLocalesAndOnlyNumberKeysPass) {
  struct Case {
    char separator;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {',', "0.5", "0,5"},  {',', "0,5", "0,5"},  {'.', "0,5", "0.5"},
      {'.', "-1.25", "-1.25"}, {'.', "1e3", "13"}, {'.', "+2 x", "2"},
      {',', "--1..", "--1,,"},  // the filter passes keys; the number parser judges the text
  };
  for (const Case& c : cases) {
    QLineEdit edit;
    FilterFloatKeys(&edit, c.separator);
    EXPECT_EQ(Typed(edit, QString::fromUtf8(c.keys)), QString::fromUtf8(c.text))
        << c.separator << " " << c.keys;
  }
}

TEST(DigitKeyFilter, OnlyDigitsPass) {
  QLineEdit edit;
  FilterDigitKeys(&edit);
  EXPECT_EQ(Typed(edit, QString::fromUtf8("1-2.3a٣4")), QString("1234"));
}

}  // namespace
}  // namespace commonui
