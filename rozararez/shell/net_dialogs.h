#pragma once
#include <QDialog>

#include <functional>
#include <vector>

#include "rozararez/model/schematic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The two small dialogs of the net commands: the nets of a bus (TForm6) and choosing a net
// (TForm7). Both sit at the bottom right of the screen and offer their names only as choices.
namespace rozararez {

inline constexpr int kLangBusNets = 4;    // TForm6
inline constexpr int kLangChooseNet = 16;  // TForm7

// "Сети": the member nets of a bus; "Удалить" takes the selected ones out of the bus.
class TForm6 : public QDialog {
 public:
  explicit TForm6(QWidget* parent = nullptr);
  // FormShow: the used buses listed, the popup bus (else the first) shown with its nets.
  void FormShow(const Schematic& doc, int popupBus);
  void ComboBox1Change(int index);
  void Button1Click();
  void FillBusNetList();

  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  int BusTableBus = -1;
  // Takes the members at the positions out of the bus (an undo step); the list is refilled.
  std::function<void(int bus, const std::vector<int>& positions)> DeleteMembers;

 private:
  const Schematic* doc_ = nullptr;
};

// "Сеть": one of the used nets, and whether to join it without a wire.
class TForm7 : public QDialog {
 public:
  explicit TForm7(QWidget* parent = nullptr);
  void FormShow(const Schematic& doc);
  void Button1Click();
  void Button2Click();

  QLabel* StaticText1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  int ChosenNet = -1;
  bool ConnectWithoutWire = false;

 private:
  const Schematic* doc_ = nullptr;
};

}  // namespace rozararez
