#pragma once
// The sheet windows: page parameters (TForm20) with its sheet size dialog (TForm24), the
// title-block field dialog (TForm22), the title-block editor (TForm21) and the sheet templates
// (TForm26). They are built once at start-up by SheetWindows and work on the host's current
// page, the title-block library and the templates that SheetWindows keeps.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "common/shown_file.h"
#include "common/ui/closing_dialog.h"
#include "platform/handler_guard.h"
#include "common/ui/radio_group.h"
#include "sheets/ui/sheet_logic.h"

namespace sheetsui {

class SheetWindows;

// The sheet size dialog "Размер".
class TForm24 : public QDialog {
 public:
  TForm24(SheetWindows& w, QWidget* parent);
  void FormShow();
  void Button1Click();  // OK
  void Button2Click();  // "Отмена"

  QLabel* StaticText1;
  QComboBox* ComboBox1;
  commonui::RadioGroup* RadioGroup1;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  SheetWindows& w_;
};

// The page parameters window "Параметры страницы"; not modal, on top of the main window.
class TForm20 : public commonui::TClosingDialog {
 public:
  TForm20(SheetWindows& w, QWidget* parent);

  void FormShow();
  // Reads every number box and stores them all, or none with a message; false on a problem.
  // Lengths are read in the unit the boxes were filled in.
  bool ApplyBoxes();
  // The display unit changed while the window is open: what was typed is kept in the unit it was
  // typed in, then the unit labels and the boxes show the new unit.
  void DisplayUnitChanged();
  // The main window put another page in place of the one shown (another document, Undo, Redo,
  // another sheet): the window shows it, and its closing steps act on it alone.
  void PageReplaced();
  // Fills the controls from the current page (the boxes, check boxes, slot boxes, preview).
  void ShowPage();
  void ShowSlotPreview(int slot);
  void FillSlotLists();
  void FillTemplateList();
  // The template box lists the templates in memory and shows template `index`.
  void ShowTemplateChoice(int index);
  void UpdateZoneControlsState();
  // The sheet size boxes after the printer or the size dialog changed the size.
  void ShowSheetSize();
  // The document is told (marked modified) when the page differs from when it was last told.
  void PageTouched();

  void ComboBox5Change();
  void Button6Click();
  void TabControl1Change(int tab);
  void UpDownClick(QLineEdit* edit, bool up);
  void Button1Click();  // printer setup
  void Button2Click();  // title-block editor
  void Button4Click();  // sheet size
  void Button5Click();  // zone font
  void CheckBox3Click();
  void CheckBox4Click();
  void ComboBox6Change();
  void SlotBoxChange(int slot);
  void CheckBox1Click();
  void CheckBox2Click();
  void Button3Click();  // "Закрыть"

  QLabel* StaticText13;
  QComboBox* ComboBox5;
  QPushButton* Button6;
  QTabBar* TabControl1;
  QWidget* Panel1;
  QWidget* Panel2;
  QLabel* GroupBox1;
  QLabel* StaticText1;  // "Левое:"
  QLabel* StaticText2;  // "Правое:"
  QLabel* StaticText3;  // "Верхнее:"
  QLabel* StaticText4;  // "Нижнее:"
  QLineEdit* Edit1;     // left
  QLineEdit* Edit2;     // right
  QLineEdit* Edit4;     // top
  QLineEdit* Edit3;     // bottom
  std::array<QToolButton*, 8> UpDowns{};  // UpDown1..4, up and down arrows each
  std::array<QLabel*, 8> UnitLabels{};    // Label2..Label9
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  QLabel* StaticText21;  // "Ширина:"
  QLabel* StaticText22;  // "Высота:"
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QCheckBox* CheckBox3;
  QLabel* StaticText5;  // "Стандарт зон:"
  QComboBox* ComboBox6;
  QLabel* StaticText6;  // "Количество зон:"
  QLabel* StaticText8;  // "X:" of the zone counts
  QLabel* StaticText9;  // "Y:"
  QLabel* StaticText10; // "X:" of the zone widths
  QLabel* StaticText11; // "Y:"
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QPushButton* Button5;
  QCheckBox* CheckBox4;
  QLabel* StaticText7;  // "Ширина зон:"
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLabel* GroupBox3;
  QLabel* GroupBox4;
  std::array<QComboBox*, 6> SlotBoxes{};  // ComboBox1..4, ComboBox7, ComboBox8
  QLabel* Image1;
  QLabel* Label1;
  QLabel* StaticText29;
  QComboBox* ComboBox9;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* Button3;

  QImage PreviewImage;
  bool TemplateFilling = false;  // the template box's handler does nothing meanwhile

 protected:
  void showEvent(QShowEvent* e) override;
  bool CanClose(int result) override;
  void FormClose(int result) override;

 private:
  PageBoxes Typed() const;
  void ShowBoxes();
  // A control's handler. The window acts on the page at once, so the document is marked
  // modified as soon as the page differs: a close of the program or a New while the window is
  // open asks before the change is lost.
  template <class F>
  auto Acting(F handler) {
    return platform::Guarded([this, handler = std::move(handler)](auto&&... args) {
      handler(std::forward<decltype(args)>(args)...);
      PageTouched();
    });
  }
  SheetWindows& w_;
  sheets::TPageRec marked_;  // the page as the document was last told of it
  PageBoxes shown_;
  double shownFactor_ = 0.0;  // the unit factor the boxes were filled in
  bool applying_ = false;
};

// The title-block field dialog "Свойства поля" (modal).
class TForm22 : public QDialog {
 public:
  TForm22(SheetWindows& w, QWidget* parent);
  void FormShow();
  void ComboBox1Change();
  void Memo1Change();
  void ComboBox2Change();
  void Button1Click();  // font
  void Button2Click();  // OK

  QLabel* StaticText1;
  QComboBox* ComboBox1;
  QLabel* StaticText2;
  QPlainTextEdit* Memo1;
  QLabel* StaticText3;
  QComboBox* ComboBox2;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  TSField* Field();
  SheetWindows& w_;
};

// The title-block editor "Редактор штампов" (modal).
class TForm21 : public commonui::TClosingDialog {
 public:
  TForm21(SheetWindows& w, QWidget* parent);
  void FormShow();
  void FillStampList();
  void ShowEditedStamp();
  CellRange Selection() const;

  void ListBox1Click(int row);
  void Button2Click();  // add
  void Button3Click();  // delete
  void Edit5Change();
  void Button1Click();  // rebuild
  // A header border moved: taken once the button that drags it is up (a border moved without
  // a drag is taken at once), from how far the header's section then differs from the grid's.
  void ColumnResized(int column, int oldPx, int newPx);
  void RowResized(int row, int oldPx, int newPx);
  // The first column (row) whose header width (height) differs from the cell grid's takes the
  // real size its new pixels give at the grid's scale; false when none differs.
  bool TakeDraggedColumn();
  bool TakeDraggedRow();
  void StringGrid1Click(int column);
  void StringGrid2Click(int row);
  void DrawGrid1DblClick();
  void SBAddStateClick();
  void SB_AddColClick();
  void SB_AddRowClick();
  void SB_DeleteColClick();
  void SB_DeleteRowClick();
  void BorderClick(Side side, bool on);
  void Button5Click();  // save
  void Button4Click();  // close
  // Keeps the edited title block when it still fits the files, else puts `before` back and
  // says so; false then.
  bool KeepIfWritable(TStamp& s, const TStamp& before);

  QListWidget* ListBox1;
  QPushButton* Button2;
  QPushButton* Button3;
  QLabel* StaticText1;  // "Название:"
  QLineEdit* Edit5;
  QLabel* StaticText2;  // "Ширина:"
  QLineEdit* Edit1;
  QLabel* Label1;
  QLabel* StaticText3;  // "Высота:"
  QLineEdit* Edit2;
  QLabel* Label2;
  QLabel* StaticText4;  // "Столбцов:"
  QLineEdit* Edit3;
  QLabel* StaticText5;  // "Строк:"
  QLineEdit* Edit4;
  QPushButton* Button1;
  QTableWidget* StringGrid1;
  QTableWidget* StringGrid2;
  QTableWidget* DrawGrid1;
  QToolButton* SBAddState;
  QToolButton* SB_AddCol;
  QToolButton* SB_AddRow;
  QToolButton* SB_DeleteCol;
  QToolButton* SB_DeleteRow;
  QToolButton* SBTopLine;
  QToolButton* SBBottomLine;
  QToolButton* SBLeftLine;
  QToolButton* SBRightLine;
  QToolButton* SBTopSpace;
  QToolButton* SBBottomSpace;
  QToolButton* SBLeftSpace;
  QToolButton* SBRightSpace;
  QPushButton* Button5;
  QPushButton* Button4;

 protected:
  void showEvent(QShowEvent* e) override;
  void FormClose(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TStamp* Edited();
  bool Save();  // false and a message when a file cannot be written
  SheetWindows& w_;
  // The library as the editor was shown: an editor closed untouched leaves the files as they are.
  common::ShownFile<TStampLibrary> shown_;
  bool refreshing_ = false;
  // A header border is being dragged: its section follows the mouse, the title block waits
  // for the release.
  bool headerDrag_ = false;
  // The size boxes for "Создать", 185 x 55 mm at first, in the unit shown.
  UnitLengthBox width_, height_;
};

// The sheet templates window "Шаблоны листов"; not modal, beside the page dialog.
class TForm26 : public QDialog {
 public:
  TForm26(SheetWindows& w, QWidget* parent);
  void FormShow();
  void FormHide();
  void FillList();
  void ListBox1Click(int row);
  void ListBox1DblClick();
  void Edit1Change();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();

  QListWidget* ListBox1;
  QLabel* StaticText1;  // "Имя:"
  QLineEdit* Edit1;
  QToolButton* BitBtn1;
  QToolButton* BitBtn2;
  QToolButton* BitBtn3;
  QToolButton* BitBtn4;
  QToolButton* BitBtn5;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  SheetWindows& w_;
  // The list as the window was shown: left untouched, it leaves the file as it is.
  common::ShownFile<TSheetTemplates> shown_;
};

// The five windows and what they share. Built at start-up, after the settings filled the
// host's page: loads the title-block library, puts the slots' title blocks back by their
// stored names and sets the printer's orientation.
class SheetWindows {
 public:
  SheetWindows(SheetDialogHost& host, bool printerLandscape, QWidget* parent = nullptr);
  ~SheetWindows();
  SheetWindows(const SheetWindows&) = delete;
  SheetWindows& operator=(const SheetWindows&) = delete;

  // The File menu's "Параметры страницы...": shows the page dialog without blocking.
  void ShowPageParameters();
  // The document's page was replaced under the windows (see TForm20::PageReplaced).
  void PageReplaced();
  // The program's display unit changed: the page dialog, which may be open, follows it.
  void DisplayUnitChanged();
  // A press on a title-block field of the sheet: with a field hovered, the field dialog in
  // sheet mode, then a repaint. False when no field is hovered.
  bool PressOnHoveredField();

  SheetDialogHost& Host() { return host_; }
  TStampLibrary StampLibrary;
  sheets::TSheetTemplates SheetTemplates;
  sheets::TStampHover Hover;   // set by the editor's hover logic
  int EditedStampIndex = -1;   // the title-block editor's entry
  int EditedFieldIndex = -1;   // the field the field dialog edits in library mode
  // The field dialog edits the library entry (opened from the title-block editor) rather than
  // the hovered field of the sheet.
  bool FieldLibraryMode = false;
  int SelectedTemplateIndex = -1;
  // Reads Data/pagestand.dat into SheetTemplates (which a file that does not read leaves as it
  // was) and names such a file.
  void ReadTemplates();
  // Writes SheetTemplates; a file that did not read at the last reading is kept aside first, and
  // the user told where. Failures are reported.
  void WriteTemplates();

  // Shows a modal window; tests replace it to look at the window instead of blocking.
  std::function<void(QDialog&)> RunModal = [](QDialog& d) { d.exec(); };

  // Reports a refused input or failed write in a message box.
  void Report(const InputProblem& p);
  // The file named is the one the failure names (the second of the library's two files, say),
  // else `file`; the cause follows on a line of its own.
  void ReportWriteFailure(const std::filesystem::path& file, const std::exception& error);
  char Separator() const { return separator_; }

  std::unique_ptr<TForm20> Form20;
  std::unique_ptr<TForm24> Form24;
  std::unique_ptr<TForm22> Form22;
  std::unique_ptr<TForm21> Form21;
  std::unique_ptr<TForm26> Form26;

 private:
  SheetDialogHost& host_;
  char separator_;
  bool templatesUnread_ = false;  // Data/pagestand.dat was there and did not read
};

}  // namespace sheetsui
