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
  // BusNetName as it was and give false. `joining` is the net whose wires the name takes into
  // the bus (-1: a pin's new wire): a name of another member net joins the two, which message 41
  // asks first; No leaves the window open.
  bool Execute(const Schematic& doc, int bus, const std::string& preset, int joining = -1);

  // The list: the names of the bus's member nets in member order.
  void FormShow(const Schematic& doc, int bus);
  void ListBox1Click();
  void Button1Click();  // OK
  void Button2Click();  // Cancel

  // The last name accepted; kept while the program runs.
  std::string BusNetName;
  // Message 41, asked before a name joins two nets.
  std::string JoinQuestion =
      "Сеть с таким именем уже существует. Присвоить сети указанное имя и объединить по именам?";

  QLabel* StaticText1;
  QLineEdit* Edit1;
  QLabel* StaticText2;
  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  // Whether the name is that of a member net other than the joining one.
  bool JoinsAnotherNet(const std::string& name) const;

  const Schematic* doc_ = nullptr;
  int bus_ = -1;
  int joining_ = -1;
};

}  // namespace rozararez
