#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "layout/route/drc.h"
#include "layout/shell/program_state.h"
#include "layout/shell/settings.h"

class QAction;

namespace layout {

// The rules as the settings hold them.
TDrcRules DrcRulesOf(const LayoutSettings& s);

// The nine rules in the order of the fields Edit1 to Edit9.
inline constexpr std::array<double LayoutSettings::*, 9> kDrcRuleSettings{
    &LayoutSettings::tracktotrack, &LayoutSettings::tracktopad, &LayoutSettings::tracktovia,
    &LayoutSettings::padtopad,     &LayoutSettings::padtovia,   &LayoutSettings::viatovia,
    &LayoutSettings::boardgap,     &LayoutSettings::mintrack,   &LayoutSettings::mindrill};

// The nine field texts read as lengths (text x unitFactor), all or none: the index of the first
// text that is not a number, or whose rule lies below zero or beyond what a board file holds
// (`beyond` then set), is given back in badField.
std::optional<std::array<double, 9>> ReadDrcFields(const std::array<std::string, 9>& texts,
                                                   double unitFactor, char decimalSeparator,
                                                   int& badField, bool* beyond = nullptr);

// "Параметры DRC": the nine rules in the display unit. OK applies them only when every field
// holds a number; otherwise it names the field's text and the window stays open.
class TForm50 : public QDialog {
 public:
  explicit TForm50(LayoutSettings& settings, QWidget* parent = nullptr);

  void FormShow();      // fields from the rules, unit labels from the display unit
  void Button1Click();  // "OK"
  void Button2Click();  // "Отмена"
  void ApplyUnitLabels(const std::string& unitLabel);

  std::array<QLineEdit*, 9> Edits() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
  }
  std::array<QLabel*, 9> UnitLabels() const {
    return {StaticText3, StaticText5, StaticText7, StaticText10, StaticText11,
            StaticText13, StaticText14, StaticText19, StaticText20};
  }

  QLabel* StaticText1;   // "Расстояния"
  QFrame* Bevel5;
  QLabel* Image1;        // red sample
  QLabel* StaticText2;   // "Между трассами:"
  QLineEdit* Edit1;
  QLabel* StaticText3;
  QLabel* StaticText4;   // "Трасса - вывод:"
  QLineEdit* Edit2;
  QLabel* StaticText5;
  QLabel* StaticText6;   // "Трасса - переход:"
  QLineEdit* Edit3;
  QLabel* StaticText7;
  QLabel* StaticText8;   // "Между выводами:"
  QLineEdit* Edit4;
  QLabel* StaticText10;
  QLabel* StaticText9;   // "Вывод - переход:"
  QLineEdit* Edit5;
  QLabel* StaticText11;
  QLabel* StaticText12;  // "Между переходами:"
  QLineEdit* Edit6;
  QLabel* StaticText13;
  QLabel* StaticText15;  // "До границ платы:"
  QLineEdit* Edit7;
  QLabel* StaticText14;
  QLabel* StaticText16;  // "Минимальные размеры"
  QFrame* Bevel6;
  QLabel* Image2;        // blue sample
  QLabel* StaticText17;  // "Трасса:"
  QLineEdit* Edit8;
  QLabel* StaticText19;
  QLabel* StaticText18;  // "Отверстие:"
  QLineEdit* Edit9;
  QLabel* StaticText20;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  LayoutSettings& settings_;
  char separator_;
};

// Names the field whose text is not a number and puts the cursor on it: a settings window's OK
// stores nothing until every field reads, so the user must see which one to mend.
void RefuseField(QLineEdit* field);
// The same for a number beyond what the board can use, with the message every window's length
// boxes give for one ("Число ... вне допустимого диапазона"); `beyond` false: RefuseField.
void RefuseField(QLineEdit* field, bool beyond);

// The design-rule commands of the Trace menu and the tool bar.
// The check of the live board; its markers replace the old ones and a repaint is asked for.
void RunDesignRuleCheck(LayoutProgram& p);
// "Скрыть ошибки трассировки".
void HideDesignRuleErrors(LayoutProgram& p);
// Opens the rules window over `parent`, building it on first use with the program's texts.
void ShowDrcRulesWindow(LayoutProgram& p, QWidget* parent);

}  // namespace layout
