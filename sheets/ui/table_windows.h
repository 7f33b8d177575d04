#pragma once
// The table windows of both programs: "Создание таблицы" (TForm36), "Свойства ячейки" (TForm37)
// and "Свойства таблицы" (TForm39). They read and write the shared table record; the program
// gives them its unit, texts, tables and undo through TableWindowHost.
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "common/ui/dialog_frame.h"
#include "sheets/table_dialogs.h"

namespace sheetsui {

enum class TableWindow { Create, Cell, Properties };

class TableWindowHost {
 public:
  virtual ~TableWindowHost() = default;
  virtual sheets::TTableUnit Unit() const = 0;
  virtual std::string UnitLabel() const = 0;
  // The message of a refused box, before the quoted caption of its label; the default gives the
  // built-in Russian one.
  virtual std::string ProblemText(sheets::TableBoxProblem problem) const;
  // The program's language rows of the window.
  virtual void ApplyTexts(QWidget* window, TableWindow which) = 0;
  // The layer names of the layer box; none hides it (a schematic table has no layer).
  virtual std::vector<std::string> LayerNames() const { return {}; }
  // The create-table window's default sizes.
  virtual sheets::TableDefaults Defaults() const { return sheets::TableDefaults::Board; }
  // The font dialog, then the colour dialog; false when the font dialog was cancelled.
  virtual bool ChooseFont(QWidget* parent, sheets::TableFont& font);
  // The font of the first new table.
  virtual sheets::TableFont NewTableFont() const = 0;
  // The live table in a slot, nullptr for a slot that holds none.
  virtual sheets::TTable* Table(int table) = 0;
  virtual int TableLayer(int /*table*/) const { return 0; }
  // True when the layer changed.
  virtual bool SetTableLayer(int /*table*/, int /*layer*/) { return false; }
  // A new table at (x, y).
  virtual void AddTable(const sheets::TNewTable& t, const sheets::TableFont& font, double x,
                        double y) = 0;
  // One undo step and a redraw, after an OK that changed the document.
  virtual void Commit() = 0;
  virtual void Redraw() {}
};

// The shared frame: host, unit labels, and saying which box OK refused.
class TTableWindowBase : public commonui::TDialogFrame {
 public:
  TTableWindowBase(TableWindowHost& host, const char* objectName, const char* caption,
                   QWidget* parent);
  sheets::TTableUnit Unit() const { return host_.Unit(); }
  void ShowBoxError(const sheets::TTableBoxError& e);
  void ApplyUnitLabels();
  // The last message a refused OK showed (for the window's tests).
  QString LastError;

 protected:
  static void Row(QGridLayout* g, int row, QLabel* label, QWidget* box, QLabel* unit = nullptr);
  QLabel* NamedLabel(const char* name, const char* text) { return Label(name, text); }
  // The table's name and, where the program has layers, its layer: rows 0 and 1 of g.
  void NameAndLayerRows(QGridLayout* g, QLineEdit* name, QComboBox* layer,
                        const std::vector<std::string>& layers);
  QLabel* UnitLabel(const char* name);
  QPushButton* Button(const char* name, const char* text);
  QComboBox* Choice(const char* name, const std::vector<std::string>& items);
  QComboBox* AlignmentChoice(const char* name);
  void ChooseFont(sheets::TableFont& font) { host_.ChooseFont(this, font); }
  // The font, OK and Cancel buttons connected, the program's texts put in, the window centred.
  void Finish(QPushButton* fontButton, sheets::TableFont& font, QPushButton* ok,
              std::function<void()> onOk, QPushButton* cancel, TableWindow which);

  TableWindowHost& host_;
};

// ---- "Создание таблицы" ----
class TForm36 : public TTableWindowBase {
 public:
  TForm36(TableWindowHost& host, QWidget* parent);
  void Prepare(double x, double y);
  void Button1Click();  // "Создать"
  bool Created = false;
  sheets::TableFont Font;  // kept from one table to the next

  QLineEdit* Edit1;
  QComboBox* ComboBox2;  // layer, hidden without layers
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QComboBox* ComboBox1;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void FormClose(int result) override;

 private:
  double x_ = 0.0;
  double y_ = 0.0;
  double defaultsFactor_ = 0.0;  // the unit the default sizes were last written for
  sheets::TableFont shownFont_;  // the font the window was shown with
};

// ---- "Свойства ячейки" ----
class TForm37 : public TTableWindowBase {
 public:
  TForm37(TableWindowHost& host, QWidget* parent);
  // Fills the window with the table's selected cell; false when there is none.
  bool Open(int table);
  void Button2Click();  // OK
  bool Changed = false;
  sheets::TableFont Font;

  QPlainTextEdit* Memo1;
  QComboBox* ComboBox2;
  QPushButton* Button1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* Button2;
  QPushButton* Button3;

 private:
  int table_ = -1;
};

// ---- "Свойства таблицы" ----
class TForm39 : public TTableWindowBase {
 public:
  TForm39(TableWindowHost& host, QWidget* parent);
  bool Open(int table);
  void Button1Click();
  bool Changed = false;
  sheets::TableFont Font;

  QLineEdit* Edit1;
  QComboBox* ComboBox2;  // layer, hidden without layers
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QComboBox* ComboBox1;
  QPushButton* Button3;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  int table_ = -1;
};

}  // namespace sheetsui
