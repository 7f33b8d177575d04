#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <string>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "platform/dialogs.h"
#include "common/ui/key_filter.h"
#include "platform/qt_helpers.h"

// Small builders of the schematic program's dialog windows: controls carry the names the
// language tables address them by.
namespace rozararez::windowparts {

using platform::qt::Q;

using platform::qt::Named;

// A caption label with its built-in text.
inline QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// A box chosen from its list only: typed characters are dropped.
inline QComboBox* ListBox(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(false);
  return box;
}

// A length box: real-number keys only, in the locale's separator.
inline QLineEdit* LengthBox(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  commonui::FilterFloatKeys(e, common::LocaleDecimalSeparator());
  return e;
}

// A box "OK" refused: its reason said (a text that is no number, with the conversion's own
// words; a number past what the box takes, with the range message), then focused with its text
// selected, so that the user sees what to correct;
// the window stays open and nothing was changed.
inline void FocusRefusedBox(QLineEdit* box) {
  if (box == nullptr) return;
  const std::string typed = box->text().trimmed().toStdString();
  try {
    common::ParseReal(typed, common::LocaleDecimalSeparator());
    platform::ShowMessage(common::OutOfReachText(typed));
  } catch (const common::ConversionError& e) {
    platform::ShowMessage(e.what());
  }
  box->setFocus();
  box->selectAll();
}

}  // namespace rozararez::windowparts
