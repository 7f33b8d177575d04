#pragma once
#include <filesystem>
#include <exception>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <string>

#include "common/langfile.h"
#include "common/ui/closing_dialog.h"
#include "layout/board/board.h"
#include "layout/board/model_ops.h"
#include "layout/output/gerber.h"
#include "layout/shell/export_window.h"
#include "layout/shell/settings.h"

// The windows of the Gerber export: the export dialog, its aperture list, the drill symbols and
// the preview. The main window makes one TExpForm at start-up and shows it from the File menu
// with ShowGerberExport.
namespace layout {

// What the export windows read of the program.
struct TGerberContext {
  Board* board = nullptr;                   // the live board (read only)
  LayoutSettings* settings = nullptr;       // export settings are written back
  const common::TLanguage* language = nullptr;  // LangMessages
  const LabelMenuChecks* labels = nullptr;  // the marking label check marks
  bool* drawTick = nullptr;  // the main window's drawing tick, which the previews' drags take
  // The main view, whose zoom decides a marking label placed "by size" on screen; the export
  // places it alike. nullptr: measured at the raster step.
  TView* mainView = nullptr;
};

// The message of an output file that could not be written, in the program's texts.
std::string ExportFailureText(const TGerberContext& ctx, const std::filesystem::path& file,
                              const std::exception& error);

class TGShowForm;
class THolesForm;
class TG_Apertures;

// "Экспорт Gerber RS-274X".
class TExpForm : public commonui::TClosingDialog {
 public:
  TExpForm(QWidget* parent, const TGerberContext& context);
  ~TExpForm() override;

  void FormShow();
  // The dialog's switches and fields as the model takes them; throws common::ConversionError
  // naming the field whose text is not a number.
  TGerberOptions Options() const;
  TGerberExport& Export() { return g_; }
  TGShowForm* Preview() { return preview_; }
  const TGerberContext& Context() const { return ctx_; }
  std::string Message(int n) const;

  // Handlers.
  void ListBox2Click();
  void CB_HolesClick();
  void CB_DrillsClick();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void FieldChanged();
  // A length box (raster step, swell, paste margin, border width) left or Enter pressed in it;
  // false: its length is past the limit and refused, the box shows the setting again.
  bool LengthBoxExit(QLineEdit* box, const double& setting);
  void FormClose(int result = Rejected) override;

  QListWidget* ListBox2;
  QCheckBox *CB_Pads, *CB_Vias, *CB_Holes, *CB_MtHoles, *CB_Text, *CB_Tables, *CB_Pictures;
  QRadioButton *RG_Inch, *RG_Mm;
  QCheckBox *G54Aperture, *CB_Mirror, *CB_FlipText, *CB_Drills;
  QRadioButton *RG_All, *RG_Plated, *RG_NotPlated;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
  // The display unit beside the lengths: LabelN beside EditN.
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
  // The save dialog: the chosen file, empty when cancelled.
  std::function<QString()> SaveDialog1;

 private:
  TGerberContext ctx_;
  TGerberExport g_;
  bool filling_ = false;
  TG_Apertures* apertures_;
  THolesForm* holes_;
  TGShowForm* preview_;
};

// "Список апертур".
class TG_Apertures : public commonui::TClosingDialog {
 public:
  explicit TG_Apertures(TExpForm* owner);
  void FormShow();
  void FillApertureGrid();
  QTableWidget* StringGrid1;
  QLabel* Label1;
  QLineEdit* Edit1;
  // Leaving the code box: a code another aperture has is refused and the code typed over comes
  // back.
  void Edit1Exit();

 private:
  void ShowCode();  // the selected row's name, as the aperture has it
  // Grid row r becomes the aperture the code box edits, showing its shape and code.
  void StringGrid1SelectCell(int r);
  TExpForm* owner_;
  int selected_ = -1;
  bool editing_ = true;
  int keptCode_ = 0;  // the selected aperture's code and name before the typing
  std::string keptName_;
};

// "Символы отверстий".
class THolesForm : public QDialog {
 public:
  explicit THolesForm(TExpForm* owner);
  void FormShow();
  void FillSymbolList();
  void FillHoleGrid();
  void ListBox1Click();
  double SymbolSize() const;
  double SymbolLineWidth() const;
  // The size boxes show their lengths in the display unit of this showing (the export reads
  // them, shown or not).
  void KeepLengths();
  QListWidget* ListBox1;
  QTableWidget* StringGrid1;
  QLabel* Image1;
  QLineEdit *Edit1, *Edit2;
  QLabel *Label1, *Label2;  // the display unit beside the edits

 private:
  TExpForm* owner_;
  QString takenSize_, takenWidth_;  // the last texts the size boxes took
};

// "Gerber - Предпросмотр": the picked layers drawn over one another, not modal.
class TGShowForm : public TExportPreview {
 public:
  explicit TGShowForm(TExpForm* owner);
  void FormShow();

 protected:
  void DrawOn(TExportView& view) override;

 private:
  TExpForm* owner_;
};

// The File menu's "Gerber" command: shows the export dialog modally.
void ShowGerberExport(TExpForm& form);

}  // namespace layout
