#pragma once
// The bill-of-materials dialog "Создание спецификации" of the schematic program: the columns of
// the list, how its rows are formed and where its tables go.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "sheets/bom.h"
#include "sheets/ui/dialog_host.h"
#include "sheets/ui/sheet_logic.h"

namespace sheetsui {

class TForm25 : public QDialog {
 public:
  TForm25(SheetDialogHost& host, sheets::BomDialogHost& bom, QWidget* parent = nullptr);

  void FormShow();
  void ApplyUnitLabels();
  // The list shows one row per column; rows beyond the columns are removed.
  void RedrawList();
  // What the controls ask for; the row height is the caller's.
  sheets::BomRequest Request(double rowHeight) const;

  void ComboBox1Change();
  void ComboBox3Change();
  void ListBox1Click(int row);
  void ComboBox2Change();
  void ComboBox5Change();
  void Edit2Change();
  void Button3Click();  // "Добавить"
  void Button2Click();  // "Вставить"
  void Button1Click();  // "Удалить"
  void Button6Click();  // font
  void Button4Click();  // OK
  void Button5Click();  // "Отмена"

  QLabel* StaticText1;   // "Строки таблицы:"
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;  // "Секции питания"
  QLabel* StaticText9;   // "Столбцы:"
  QListWidget* ListBox1;
  QPushButton* Button3;
  QPushButton* Button2;
  QPushButton* Button1;
  QLabel* StaticText4;   // "Показывать:"
  QComboBox* ComboBox2;
  QLabel* StaticText10;  // "Выравнивание:"
  QComboBox* ComboBox5;
  QLabel* StaticText2;   // "Ширина:"
  QLineEdit* Edit2;
  QLabel* Label1;
  QLabel* StaticText5;   // "Высота строк:"
  QLineEdit* Edit1;
  QLabel* Label2;
  QCheckBox* CheckBox2;  // "Вставка наименований столбцов"
  QPushButton* Button6;
  QLabel* StaticText7;   // "Область создания:"
  QComboBox* ComboBox3;
  QLabel* StaticText8;   // "Шаблон страницы:"
  QComboBox* ComboBox4;
  QCheckBox* CheckBox3;  // "Автовыравнивание по ширине"
  QPushButton* Button4;
  QPushButton* Button5;

  std::vector<sheets::BomColumn> BomColumns;
  int SelectedBomColumn = -1;
  sheets::TableFont BomFont{"Arial", 8, common::clBlack};
  sheets::TSheetTemplates SheetTemplates;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The column width and row height boxes, 20 and 5 mm at first, in the unit shown.
  UnitLengthBox width_, rowHeight_;
  sheets::BomColumn ColumnFromControls() const;
  std::array<std::string, sheets::kBomKindCount> KindTexts() const;
  SheetDialogHost& host_;
  sheets::BomDialogHost& bom_;
  char separator_;
};

}  // namespace sheetsui
