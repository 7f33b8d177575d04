#pragma once
#include <QDialog>

#include <vector>

#include "common/tracestand.h"
#include "common/ui/closing_dialog.h"
#include "rozararez/dialogs/net_dialogs.h"
#include "rozararez/shell/program_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The net connection table "Таблица связей" (TForm5) and the net properties "Свойства сети"
// (TForm10): thin windows over rozararez/dialogs/net_dialogs.h. Both are modal and stay on top;
// their texts come from the program's window tables 18 and 17.
namespace rozararez {

inline constexpr int kLangNetProperties = 17;  // TForm10
inline constexpr int kLangNetTable = 18;       // TForm5

class TForm5 : public commonui::TClosingDialog {
 public:
  TForm5(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent);
  // FormShow on EditedNetIndex (-1: none chosen).
  void Open(int editedNet);

  void ComboBox1Change(int item);
  void ComboBox2Change(int item);
  void ComboBox3Change(int item);
  void Button1Click();  // "Добавить"
  void Button3Click();  // "Удалить"
  void Button4Click();  // "Добавить новую"
  void Button2Click();  // "Закрыть"
  // Closing by any way: the connectivity pass and a repaint.
  void FormClose(int result) override;

  TNetTableChoice Choice;  // NetTableNet, NetTableElement, NetTablePin

  QComboBox* ComboBox1;
  QPushButton* Button4;
  QTableWidget* StringGrid1;
  QPushButton* Button3;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void FillNets();
  void FillGrid();
  void FillElements();
  void FillPins();

  RozararezProgram& p_;
  SchemDocumentUi& ui_;
  int editedNet_ = -1;
};

class TForm10 : public QDialog {
 public:
  TForm10(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent);
  // FormShow on net `net` (EditedNetIndex).
  void Open(int net);

  void ComboBox1Change(int item);
  void Button1Click();  // "OK"
  void Button2Click();  // "Отмена"

  TNetPropertyBoxes Boxes() const;

  QLineEdit* Edit1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QComboBox* ComboBox1;
  QLineEdit* Edit2;
  QLabel* Label1;
  QLineEdit* Edit3;
  QLabel* Label2;
  QCheckBox* CheckBox2;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  RozararezProgram& p_;
  SchemDocumentUi& ui_;
  int net_ = -1;
  common::TraceStandardList standards_;
  TNetPropertyBoxes flags_;  // only the four changed flags are kept here
  bool filling_ = false;
};

}  // namespace rozararez
