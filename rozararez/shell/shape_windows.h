#pragma once
#include <QDialog>

#include <array>
#include <functional>

#include "rozararez/dialogs/shape_dialogs.h"
#include "rozararez/shell/program_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The shape properties "Свойства фигуры" (TForm9) and the line widths "Ширина линий" (TForm17):
// thin windows over rozararez/dialogs/shape_dialogs.h, modal and centred; their texts come from
// the program's window tables 31 and 14.
namespace rozararez {

inline constexpr int kLangLineWidths = 14;       // TForm17
inline constexpr int kLangShapeProperties = 31;  // TForm9

class TForm9 : public QDialog {
 public:
  TForm9(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent);
  // FormShow on EditedShapeIndex.
  void Open(int shape);

  void ListBox1Click(int row);
  void Edit1Change();
  void Edit2Change();
  void Image1Click();
  void Image2Click();
  void Button1Click();  // "OK"
  void Button2Click();  // "Отмена"

  // The colour dialog of the main window: true and the colour on OK.
  std::function<bool(common::TColor&)> ChooseColor;
  TShapeDialog State;

  QListWidget* ListBox1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Image1;
  QLabel* Image2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void FillList();
  void PaintSwatches();
  bool eventFilter(QObject* watched, QEvent* event) override;

  RozararezProgram& p_;
  SchemDocumentUi& ui_;
  bool filling_ = false;
};

class TForm17 : public QDialog {
 public:
  TForm17(RozararezProgram& p, QWidget* parent);
  // FormShow: the five widths of the settings in the display unit.
  void Open();
  void Button1Click();  // "OK": the widths into the settings and the drawing options
  void Button2Click();

  std::array<QLineEdit*, 5> Edits{};   // Edit1..Edit5
  std::array<QLabel*, 5> Labels{};     // Label1..Label5: the unit
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  RozararezProgram& p_;
};

}  // namespace rozararez
