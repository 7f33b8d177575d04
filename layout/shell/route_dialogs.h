#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "layout/route/autoroute.h"
#include "layout/shell/program_state.h"
#include "layout/shell/settings.h"

namespace layout {

// The run's own copy of the router settings; the user's are never written by a run.
TAutoRouteSettings AutoRouteSettingsOf(const LayoutSettings& s);

// The texts of the grid router window's number fields, in reading order.
struct TRouterFields {
  std::string dviak, laycount, ptrace1, ptrace2, kretrace, kcorrect, kstep, kpcorrect,
      dretracek, kselect, koptimize;
  bool matrixchange = false;
};
// The values read from the fields, all or none.
struct TRouterValues {
  double dviak = 0, ptrace1 = 0, ptrace2 = 0, kstep = 0, dretracek = 0;
  int laycount = 0, kretrace = 0, kcorrect = 0, kpcorrect = 0, kselect = 0, koptimize = 0;
};
// Reads every field (lengths times unitFactor). A field that is not a number, or a layer or
// variant count below 1, gives nullopt and the field's place in reading order in badField; an
// empty variant or optimisation field keeps the settings' value.
std::optional<TRouterValues> ReadRouterFields(const TRouterFields& f, const LayoutSettings& s,
                                              char decimalSeparator, int& badField);
// "Быстрая", "Нормальная", "Хорошая", "Качественная" (items 0..3): fills the fields only.
void ApplyRouterPreset(int item, TRouterFields& f);
// "По умолчанию": written into the settings at once.
void SetRouterDefaults(LayoutSettings& s);

// "Настройки Grid Router".
class TForm28 : public QDialog {
 public:
  TForm28(LayoutProgram& program, QWidget* parent = nullptr);
  void FormShow();
  void Button1Click();  // "OK"
  void Button3Click();  // "По умолчанию"
  void ComboBox3Change();
  void ComboBox5Change();
  void UpdateLayerDependence();
  TRouterFields Fields() const;
  void SetFields(const TRouterFields& f);

  QTabBar* TabControl1;
  QWidget* Panel1;
  QWidget* Panel2;
  QComboBox* ComboBox5;  // presets
  QPushButton* Button3;
  QComboBox* ComboBox1;  // angles
  QLineEdit* Edit2;      // layers
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox5;
  QLineEdit* Edit12;
  QLineEdit* Edit13;
  QLineEdit* Edit1;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QCheckBox* CheckBox2;
  QComboBox* ComboBox3;
  QLineEdit* Edit9;
  QLineEdit* Edit7;
  QLineEdit* Edit11;
  QComboBox* ComboBox2;  // hidden
  QLineEdit* Edit8;      // hidden
  QCheckBox* CheckBox1;  // hidden
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  LayoutProgram& p_;
  char separator_;
};

// The progress window of a run: phase and variant captions, a bar and "СТОП".
class TForm31 : public QWidget {
 public:
  TForm31();
  void SetRoutePhase(const std::string& text);
  void SetRouteVariant(const std::string& text);
  void SetRouteProgress(double fraction);
  bool RouteStopRequested = false;

  QLabel* StaticText1;
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* ProgressBar1;
  QPushButton* Button1;
};

// The Trace menu's "Запуск": writes the recovery file, routes the board with the progress
// window (the main window takes no other command meanwhile), and checks the design rules
// afterwards when asked to.
void RunAutoRouteCommand(LayoutProgram& p, QWidget* window);
void ShowRouterSettings(LayoutProgram& p, QWidget* parent);
// Enables and connects N_RunTrace, N_AutoRouteProp and the buttons SBAutoRoute, SBRouteProp.
void ConnectRouteCommands(QWidget* window, LayoutProgram& p);

}  // namespace layout
