#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "common/tracestand.h"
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
  bool userStep = true;  // the correction step is the user's (not worked out for the type)
};
// The values read from the fields, all or none.
struct TRouterValues {
  double dviak = 0, ptrace1 = 0, ptrace2 = 0, kstep = 0, dretracek = 0;
  int laycount = 0, kretrace = 0, kcorrect = 0, kpcorrect = 0, kselect = 0, koptimize = 0;
};
// The most variants a run tries per grid offset: each is a whole routing of the board, kept
// until the best is chosen (the richest preset tries four).
inline constexpr int kMaxRouteVariants = 100;
// The most rip-ups per connection, correction cycles and optimisation passes a run makes: each
// is a pass over the whole board, and the presets and defaults make at most five.
inline constexpr int kMaxRoutePasses = 100;
// The longest via passability and correction step a run takes: a via dearer than a metre of
// trace is never laid anyway, and a correction step longer than the widest trace jumps traces
// over whatever they are corrected against.
inline constexpr double kMaxRouterLength = 3000.0;
// Reads every field (lengths times unitFactor). A field that is not a number, a layer count or
// variant count outside 1 .. its most, a count of passes above its most, a via passability
// below 0 or a user's correction step not above 0, either past kMaxRouterLength (`beyond` then
// set),
// gives nullopt and the field's place in reading order in badField; an empty variant or
// optimisation field keeps the settings' value.
std::optional<TRouterValues> ReadRouterFields(const TRouterFields& f, const LayoutSettings& s,
                                              char decimalSeparator, int& badField,
                                              bool* beyond = nullptr);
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
  // The layer count the run uses with every layer of the board.
  int LayersUsed() const;
  TRouterFields Fields() const;
  void SetFields(const TRouterFields& f);

  QTabBar* TabControl1;
  QWidget* Panel1;
  QWidget* Panel2;
  QComboBox* ComboBox5;  // presets
  QPushButton* Button3;
  QComboBox* ComboBox1;  // angles
  QLineEdit* Edit2;      // layers
  QSpinBox* UpDown1;     // its arrows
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
  QGroupBox* GroupBox1;  // "Коррекция трасс"
  QComboBox* ComboBox3;
  QLineEdit* Edit9;
  QLineEdit* Edit7;
  QLineEdit* Edit11;
  QComboBox* ComboBox2;  // hidden
  QLineEdit* Edit8;      // hidden
  QCheckBox* CheckBox1;  // hidden
  QPushButton* Button1;
  QPushButton* Button2;
  // Units beside dviak, kstep and dretracek.
  QLabel* Label1;
  QLabel* Label3;
  QLabel* StaticText16;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  LayoutProgram& p_;
  char separator_;
  double shownStep_ = 0.0;  // the correction step shown, worked out for the type chosen
  std::map<const QLineEdit*, QString> shownTexts_;  // the length boxes as the window filled them
};

// The four lengths of the trace parameters window, read all or none (text x unitFactor), each
// kept within 0.03 to 3000: a shorter one is raised to 0.03, a longer one cut down to 3000.
// badField names the first field that is not a number.
inline constexpr double kMinTraceLength = 0.03;
inline constexpr double kMaxTraceLength = 3000.0;
struct TTraceValues {
  double tracesize = 0, spacesize = 0, pcont = 0, pboard = 0;
};
std::optional<TTraceValues> ReadTraceFields(const std::array<std::string, 4>& texts,
                                            double unitFactor, char decimalSeparator,
                                            int& badField);

// "Параметры трассировки": the router, the default trace width and clearance (optionally from a
// trace standard), the clearances to pads and to the board edge, and two switches.
class TForm4 : public QDialog {
 public:
  TForm4(LayoutProgram& program, QWidget* parent = nullptr);
  void FormShow();
  void Button1Click();  // "OK"
  void Button2Click();  // "...": the grid router's settings
  void ComboBox3Change();

  QComboBox* ComboBox1;  // the router
  QPushButton* Button2;
  QCheckBox* CheckBox2;
  QComboBox* ComboBox3;  // trace standards
  QLineEdit* Edit2;      // tracesize
  QLineEdit* Edit3;      // spacesize
  QLineEdit* Edit1;      // pcont
  QLineEdit* Edit4;      // pboard
  QCheckBox* CheckBox1;
  QPushButton* Button1;
  QPushButton* Button3;
  // Units beside Edit2, Edit3, Edit1, Edit4.
  QLabel* Label1;
  QLabel* Label2;
  QLabel* StaticText5;
  QLabel* StaticText7;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  LayoutProgram& p_;
  char separator_;
  common::TraceStandardList standards_;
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

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// While a run processes messages the main window takes no command: its input, its menu and
// tool-bar commands and its closing are swallowed; other windows (the progress window with its
// STOP button, a question of the run) stay live. Stands for the run's length.
class TRouteRunGate : public QObject {
 public:
  explicit TRouteRunGate(QWidget* window);
  ~TRouteRunGate() override;
  TRouteRunGate(const TRouteRunGate&) = delete;
  TRouteRunGate& operator=(const TRouteRunGate&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  QWidget* window_;
};

// The Trace menu's "Запуск": writes the recovery file, routes the board with the progress
// window (the main window takes no other command meanwhile), and checks the design rules
// afterwards when asked to.
void RunAutoRouteCommand(LayoutProgram& p, QWidget* window);
void ShowRouterSettings(LayoutProgram& p, QWidget* parent);
void ShowTraceSettings(LayoutProgram& p, QWidget* parent);

}  // namespace layout
