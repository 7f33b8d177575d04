#pragma once
#include <QDialog>
#include <string>

#include "common/langfile.h"
#include "rozararez/model/schematic.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The add-to-bus window: the name under which a net wire enters a bus, typed or taken from the
// bus's member nets. The wire tool asks it when a wire ends on a bus that carries nets, the net
// menu when a net's bus entry moves to another net.
namespace rozararez {

// The window's table in the language tables.
inline constexpr int kLangAddToBus = 2;

class TForm4 : public QDialog {
 public:
  explicit TForm4(QWidget* parent = nullptr);

  // The window's texts from the language tables.
  void ApplyLanguage(const common::TLanguage& lang);
  // Shown modally with `preset` in the name field and the member nets of `bus` (-1 none) in the
  // list. True when OK took the name into BusNetName; Cancel, Escape and the close box leave
  // BusNetName as it was and give false.
  bool Execute(const Schematic& doc, int bus, const std::string& preset);

  // The list: the names of the bus's member nets in member order.
  void FormShow(const Schematic& doc, int bus);
  void ListBox1Click();
  void Button1Click();  // OK
  void Button2Click();  // Cancel

  // The last name accepted; kept while the program runs.
  std::string BusNetName;

  QLabel* StaticText1;
  QLineEdit* Edit1;
  QLabel* StaticText2;
  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace rozararez
