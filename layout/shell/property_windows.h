#pragma once
// The property windows of the board: one class per window, controls under their
// object names, handlers thin over layout/dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/patternlib.h"
#include "common/tracestand.h"
#include "common/ui/closing_dialog.h"
#include "common/ui/radio_group.h"
#include "layout/dialogs/component_dialog.h"
#include "layout/dialogs/hole_via_dialogs.h"
#include "layout/dialogs/layer_dialogs.h"
#include "layout/dialogs/outline_editor.h"
#include "layout/dialogs/net_dialogs.h"
#include "layout/dialogs/pad_dialogs.h"
#include "layout/dialogs/pour_dialogs.h"
#include "layout/dialogs/shape_dialog.h"
#include "layout/dialogs/table_dialogs.h"
#include "sheets/ui/table_windows.h"

namespace layout {

struct LayoutProgram;

// Texts between the controls and the model.
inline QString QText(const std::string& s) { return QString::fromStdString(s); }
inline std::string StdText(const QString& s) { return s.toStdString(); }

// Positions of the property windows' tables among the window texts.
inline constexpr int kFormOutline = 3;
inline constexpr int kFormPadProperties = 7;
inline constexpr int kFormPadParameters = 8;
inline constexpr int kFormCreateTable = 9;
inline constexpr int kFormHole = 19;
inline constexpr int kFormLayers = 21;
inline constexpr int kFormLineWidths = 22;
inline constexpr int kFormNetVias = 25;
inline constexpr int kFormNetProperties = 26;
inline constexpr int kFormNetTable = 27;
inline constexpr int kFormPlacement = 30;
inline constexpr int kFormPolygonVertices = 31;
inline constexpr int kFormComponent = 33;
inline constexpr int kFormPickLayer = 39;
inline constexpr int kFormPickNet = 40;
inline constexpr int kFormViaDefaults = 41;
inline constexpr int kFormWidthPick = 42;
inline constexpr int kFormShape = 43;
inline constexpr int kFormCell = 47;
inline constexpr int kFormTable = 48;
inline constexpr int kFormNewPour = 50;
inline constexpr int kFormPour = 51;

// Messages the property windows show.
inline constexpr int kMsgPin = 21;           // "Вывод"
inline constexpr int kMsgNetName = 49;       // "Имя сети"
inline constexpr int kMsgEnterNet = 50;      // "Введите имя сети"
inline constexpr int kMsgNetVias = 79;       // "переходы"
inline constexpr int kMsgNone = 80;          // "Нет"
inline constexpr int kMsgComponent = 81;     // "Компонент"
inline constexpr int kMsgRefDesTaken = 89;
inline constexpr int kMsgHoleCaption = 132;  // "Свойства отверстия"
inline constexpr int kMsgPadCaption = 133;   // "Свойства вывода"

// What every property window shares: the program, the display unit, the texts, and saying
// which box OK refused.
class TPropertyWindow : public commonui::TClosingDialog {
 public:
  TPropertyWindow(LayoutProgram& p, const char* objectName, const char* caption, QWidget* parent);
  LayoutProgram& Program() { return p_; }
  TLengthUnit Unit() const;
  QString Message(int n) const;
  // The box's message, the caption of its label, and the focus on it.
  void ShowBoxError(const TBoxError& e);
  // The unit labels show the current display unit.
  void ApplyUnitLabels();
  // The window table `form`'s texts (also at creation).
  void ApplyTexts(int form);
  // One undo snapshot and a redraw, after an OK that changed the board.
  void CommitBoardEdit();
  // A slot of a board array that holds a live record.
  template <class T>
  static bool IsLiveSlot(const std::vector<T>& records, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < records.size() &&
           records[static_cast<std::size_t>(slot)].alive;
  }
  // The last message a refused OK showed (for the window's tests).
  QString LastError;

 protected:
  // A row of a grid: the label (the box's buddy, whose caption names the box in a message), the
  // box and its unit label.
  static void Row(QGridLayout* g, int row, QLabel* label, QWidget* box, QLabel* unit = nullptr);
  static QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);
  QLabel* NamedLabel(const char* name, const char* text);
  QLineEdit* LengthBox(const char* name);
  QLabel* UnitLabel(const char* name);
  QPushButton* Button(const char* name, const char* text);
  QComboBox* Choice(const char* name, std::initializer_list<const char*> items);

  LayoutProgram& p_;
  std::vector<QLabel*> unitLabels_;
};

// ---- "Свойства слоев" ----
class TLayerForm : public TPropertyWindow {
 public:
  TLayerForm(LayoutProgram& p, QWidget* parent);
  void ShowLayerProperties();  // fills the window for the current layer
  void ComboBox2Change(int index);
  void Edit1Change();
  void SetChosenColor(common::TColor color);
  void Button3Click();  // OK
  bool Changed() const;

  QLabel* StaticText1;
  QLabel* Label1;  // the count
  QGroupBox* GroupBox1;
  QLabel* StaticText2;
  QComboBox* ComboBox2;
  QLabel* StaticText3;
  QLineEdit* Edit1;
  QLabel* StaticText4;
  QPushButton* Shape1;
  QPushButton* Button3;

 protected:
  void FormClose(int result) override;

 private:
  int chosen_ = 0;
  bool filling_ = false;
  std::vector<TLayer> before_;
  bool committed_ = false;
};

// ---- "Слой" ----
class TForm5 : public TPropertyWindow {
 public:
  TForm5(LayoutProgram& p, QWidget* parent);
  void FormShow();
  void Button1Click();
  int PickedLayer = -1;

  QLabel* StaticText1;
  QComboBox* ComboBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  std::vector<int> slots_;
};

// ---- "Ширина линий" ----
class TForm41 : public TPropertyWindow {
 public:
  TForm41(LayoutProgram& p, QWidget* parent);
  void FormShow();
  void Button1Click();
  bool Changed = false;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* Button1;
  QPushButton* Button2;
};

// ---- "Границы платы" (modeless) ----
class TForm17 : public TPropertyWindow {
 public:
  TForm17(LayoutProgram& p, QWidget* parent);
  void FormShow();
  void FillOutlineVertices();
  void ListBox1Click();
  void EditXYChange(bool x);
  void Button3Click();  // "Добавить"
  void Button4Click();  // "Вставить"
  void Button5Click();  // "Удалить"
  void CheckBox1Click();
  void Button1Click();  // OK
  void Button2Click();  // "Отмена"
  // The display unit changed while the window is open: its labels, list and boxes show the
  // new unit, the boxes' numbers converted so that they stand for the same lengths.
  void DisplayUnitChanged();
  TOutlineEditor Editor;

  QGroupBox* GroupBox1;
  QListWidget* ListBox1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QCheckBox* CB_Relative;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  QCheckBox* CheckBox1;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  // Any end but OK (Cancel, Escape, the title bar) is Cancel: the outline goes back.
  void FormClose(int result) override;

 private:
  void EnableControls();
  // After an edit of the live outline: the board is changed, the list written again.
  void OutlineEdited();
  // The four boxes rewritten in the display unit from the one they show (`fromFactor`), each
  // keeping its length; the rectangle's sizes remember the lengths they were written from.
  void ConvertBoxes(double fromFactor);
  bool applying_ = false;
  double shownFactor_ = 0.0;  // the unit the boxes were typed and shown in
  // The board as the window found it: saved or not, and where the undo ring stood. Cancel with
  // nothing else done meanwhile gives a saved board back saved.
  struct {
    bool saved = false;
    std::uint64_t generation = 0;
    std::int32_t current = -1, oldest = -1, newest = -1;
  } atShow_;
};

// ---- "Свойства компонента" ----
class TForm3 : public TPropertyWindow {
 public:
  TForm3(LayoutProgram& p, QWidget* parent);
  bool Open(int component);
  TComponentBoxes Boxes() const;
  void PatternBoxChange(int box);
  void UpDownClick(int box, int delta);
  void ComboBox1Change(int index);
  void DrawPreview();
  void BitBtn1Click();  // OK
  bool Changed = false;
  TComponentEdit Edit;
  const QImage& Preview() const { return preview_; }

  QLabel* Image1;
  QComboBox* ComboBox1;
  QTabBar* TabControl1;
  QWidget* Panel1;
  QWidget* Panel2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QPushButton* UpDown1Up;
  QPushButton* UpDown1Down;
  QPushButton* UpDown2Up;
  QPushButton* UpDown2Down;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QComboBox* ComboBox3;
  QComboBox* ComboBox2;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QComboBox* ComboBox4;
  QComboBox* ComboBox5;
  QLineEdit* Edit11;
  QLineEdit* Edit10;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void FormClose(int result) override;

 private:
  bool filling_ = false;
  bool open_ = false;
  double previewScale_ = 2.0;
  QImage preview_;
};

// The shape, size and mounting controls shared by TForm19, TForm25 and TForm32, and the working
// vertex list that their vertex button edits through TPPForm.
struct TPadControls {
  QComboBox* shape = nullptr;
  QComboBox* mounting = nullptr;
  QLineEdit* width = nullptr;
  QLineEdit* height = nullptr;
  QLineEdit* hole = nullptr;
  QPushButton* vertices = nullptr;
  std::vector<TDPoint> polygon;
  // The exact sizes of a standard (or default pad) shown in the boxes instead of the object's
  // own; none after Open.
  std::optional<TPadValues> filled;
  TPadBoxes Boxes() const;
  void Show(const TPadBoxes& b);
  void EnableVertexButton();
  // TPPForm over `owner` on the working list; the list changes only when it is closed with OK,
  // the count and alignment the window shows are the program's, however it is closed.
  void EditVertices(TPropertyWindow& owner);
};

// ---- "Параметры выводов" ----
class TForm19 : public TPropertyWindow {
 public:
  TForm19(LayoutProgram& p, QWidget* parent);
  bool Open(int component);
  void ComboBox3Change(int index);  // a standard
  void Button1Click();
  bool Changed = false;
  common::TLibrary Standards;
  TPadControls Pad;

  QComboBox* ComboBox3;
  QComboBox* ComboBox2;
  QPushButton* Button3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int component_ = -1;
};

// ---- one pad's properties ----
class TForm25 : public TPropertyWindow {
 public:
  TForm25(LayoutProgram& p, QWidget* parent);
  bool Open(int component, int pad);
  void CheckBox1Click();
  void ComboBox3Change(int index);
  void Button2Click();
  bool Changed = false;
  common::TLibrary Standards;
  TPadControls Pad;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QComboBox* ComboBox3;
  QComboBox* ComboBox2;
  QPushButton* Button1;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QComboBox* ComboBox4;
  QPushButton* Button2;
  QPushButton* Button3;

 private:
  void EnableOwnControls();
  int component_ = -1;
  int pad_ = -1;
};

// ---- "Параметры установки" ----
class TForm32 : public TPropertyWindow {
 public:
  TForm32(LayoutProgram& p, QWidget* parent);
  void FormShow();
  void Button1Click();
  bool Changed = false;
  TPadControls Pad;

  QGroupBox* GroupBox1;
  QComboBox* ComboBox1;
  QPushButton* Button3;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QComboBox* ComboBox2;
  QGroupBox* GroupBox2;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QPushButton* Button1;
  QPushButton* Button2;
};

// ---- "Свойства отверстия" ----
class TForm33 : public TPropertyWindow {
 public:
  TForm33(LayoutProgram& p, QWidget* parent);
  bool Open(int component);
  void Button1Click();
  bool Changed = false;

  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int component_ = -1;
};

// The type, diameter and hole rows with a radio group, shared by TForm18 and TForm8.
class TViaWindow : public TPropertyWindow {
 public:
  TViaWindow(LayoutProgram& p, const char* objectName, const char* caption, const char* group,
             std::initializer_list<const char*> items, const char* const labels[5],
             QWidget* parent);
  TViaBoxes Boxes() const;
  void ShowBoxes(const TViaBoxes& b);
  bool Changed = false;

  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  commonui::RadioGroup* RadioGroup1;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  QVBoxLayout* top_;
};

// ---- the vias of a net ----
class TForm18 : public TViaWindow {
 public:
  TForm18(LayoutProgram& p, QWidget* parent);
  bool Open(int net);
  void Button1Click();

  QCheckBox* CheckBox1;

 private:
  int net_ = -1;
};

// ---- "Межслойные переходы" ----
class TForm8 : public TViaWindow {
 public:
  TForm8(LayoutProgram& p, QWidget* parent);
  void ShowViaDefaults();
  void Button1Click();
};

// ---- "Свойства сети" ----
class TForm13 : public TPropertyWindow {
 public:
  TForm13(LayoutProgram& p, QWidget* parent);
  bool Open(int net);
  void ComboBox3Change(int index);  // a trace standard
  void Button1Click();
  bool Changed = false;
  common::TraceStandardList Standards;

  QComboBox* ComboBox1;
  QLabel* Label3;  // the net's own width
  QLabel* Label4;  // the net's own clearance
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QComboBox* ComboBox3;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int net_ = -1;
  bool filling_ = false;
  bool modeChanged_ = false;
  bool sizesChanged_ = false;
  // The sizes of the trace standard last chosen (none before a choice).
  std::optional<double> standardWidth_;
  std::optional<double> standardClearance_;
};

// ---- "Таблица связей" ----
class TForm10 : public TPropertyWindow {
 public:
  TForm10(LayoutProgram& p, QWidget* parent);
  void FormShow(int net);
  void FillNets();
  void FillGrid();
  void FillComponents();
  void FillPads();
  void ComboBox1Change(int index);
  void ComboBox2Change(int index);
  void Button3Click();  // "Удалить"
  void Button1Click();  // "Добавить"
  void Button4Click();  // "Добавить новую"
  int NetTableNet = -1;
  bool Changed = false;

  QComboBox* ComboBox1;
  QPushButton* Button4;
  QTableWidget* StringGrid1;
  QPushButton* Button3;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void FormClose(int result) override;

 private:
  std::vector<int> nets_;
  std::vector<int> components_;
  std::vector<int> pads_;
};

// ---- "Сеть" ----
class TForm9 : public TPropertyWindow {
 public:
  TForm9(LayoutProgram& p, QWidget* parent);
  void FormShow();
  void Button1Click();
  int PickedNet = -1;

  QComboBox* ComboBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  std::vector<int> nets_;
};

// ---- "Выбор ширины" ----
class TForm12 : public TPropertyWindow {
 public:
  TForm12(LayoutProgram& p, QWidget* parent);
  // `routeWidth`: the width of the trace being laid, shown and set by the window (the routing
  // menu's choice); null: the net's.
  bool Open(int net, double* routeWidth = nullptr);
  void ComboBox1Change(int index);
  void Button1Click();
  bool Changed = false;
  WidthPickMode Mode = WidthPickMode::Net;
  common::TraceStandardList Standards;

  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int net_ = -1;
  double* routeWidth_ = nullptr;
  std::optional<double> standardWidth_;
  std::optional<double> standardClearance_;
};

// ---- The table windows, on the board's tables ----
class BoardTableHost : public sheetsui::TableWindowHost {
 public:
  explicit BoardTableHost(LayoutProgram& p) : p_(p) {}
  sheets::TTableUnit Unit() const override;
  std::string UnitLabel() const override;
  std::string ProblemText(sheets::TableBoxProblem problem) const override;
  void ApplyTexts(QWidget* window, sheetsui::TableWindow which) override;
  std::vector<std::string> LayerNames() const override;
  sheets::TableFont NewTableFont() const override { return {"Arial", 8, common::clBlack}; }
  sheets::TTable* Table(int table) override;
  int TableLayer(int table) const override;
  bool SetTableLayer(int table, int layer) override;
  void AddTable(const sheets::TNewTable& t, const sheets::TableFont& font, double x,
                double y) override;
  void Commit() override;
  void Redraw() override;

 private:
  LayoutProgram& p_;
};

// Builds the host before the window that refers to it.
struct BoardTableHostHolder {
  explicit BoardTableHostHolder(LayoutProgram& p) : tableHost(p) {}
  BoardTableHost tableHost;
};

class TForm36 : private BoardTableHostHolder, public sheetsui::TForm36 {
 public:
  TForm36(LayoutProgram& p, QWidget* parent)
      : BoardTableHostHolder(p), sheetsui::TForm36(tableHost, parent) {}
};

class TForm37 : private BoardTableHostHolder, public sheetsui::TForm37 {
 public:
  TForm37(LayoutProgram& p, QWidget* parent)
      : BoardTableHostHolder(p), sheetsui::TForm37(tableHost, parent) {}
};

class TForm39 : private BoardTableHostHolder, public sheetsui::TForm39 {
 public:
  TForm39(LayoutProgram& p, QWidget* parent)
      : BoardTableHostHolder(p), sheetsui::TForm39(tableHost, parent) {}
};

// ---- "Свойства фигуры" ----
class TForm14 : public TPropertyWindow {
 public:
  TForm14(LayoutProgram& p, QWidget* parent);
  bool Open(int shape);
  void Enable();
  void FillPoints();
  void ListBox1Click();
  void EditPointChange(bool x);
  void SetColour(bool fill, common::TColor colour);
  void Button1Click();
  bool Changed = false;
  TShapeEdit Edit;

  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QCheckBox* CheckBox1;
  QListWidget* ListBox1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit1;
  QPushButton* Image1;
  QPushButton* Image2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  bool filling_ = false;
  common::TColor line_ = 0;
  common::TColor fill_ = 0;
};

// ---- "Создание заливки" and "Свойства заливки" ----
class TPourWindow : public TPropertyWindow {
 public:
  TPourWindow(LayoutProgram& p, const char* objectName, const char* caption, bool properties,
              QWidget* parent);
  TPourBoxes Boxes() const;
  void ShowBoxes(const TPourBoxes& b);
  bool Changed = false;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void FillNets();
};

class TForm40 : public TPourWindow {
 public:
  TForm40(LayoutProgram& p, QWidget* parent);
  void FormShow(const std::vector<TDPoint>& outline);
  void Button1Click();

 private:
  std::vector<TDPoint> outline_;
};

class TForm47 : public TPourWindow {
 public:
  TForm47(LayoutProgram& p, QWidget* parent);
  bool Open(int plane);
  void Button1Click();

 private:
  int plane_ = -1;
};

}  // namespace layout
