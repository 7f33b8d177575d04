#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/ui/closing_dialog.h"
#include "common/ui/radio_group.h"
#include "layout/output/drill.h"
#include "layout/shell/export_window.h"
#include "layout/shell/gerber_export.h"

// The windows of the N/C drill export: the export dialog and its preview. The main window makes
// one TDrillForm on first use and shows it from the File menu with ShowDrillExport.
namespace layout {

class TDShowForm;

// "Экспорт N/C Drill".
class TDrillForm : public commonui::TClosingDialog {
 public:
  TDrillForm(QWidget* parent, const TGerberContext& context);

  void FormShow();
  // The dialog's switches and fields as the model takes them; throws common::ConversionError
  // naming the field whose text is not a number.
  TDrillOptions Options() const;
  TDrillExport& Export() { return d_; }
  const TGerberContext& Context() const { return ctx_; }
  std::string Message(int n) const;
  TDShowForm* Preview() { return preview_; }

  // Handlers.
  void FillToolGrid();
  void FillDrillLayerList();
  void StringGrid1SelectCell(int row);
  void Edit1Change();
  // "Номер: T" left or Enter pressed: a number another tool has is refused (false).
  bool Edit1Exit();
  void CB_PadsClick();
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void FormClose(int result = Rejected) override;

  QListWidget* ListBox1;
  QTableWidget* StringGrid1;
  QLineEdit *Edit1, *Edit3, *Edit4;
  QCheckBox *CB_Pads, *CB_Vias, *CB_MtHoles, *CB_Mirror;
  commonui::RadioGroup *RG_HoleTypes, *RG_Metric;
  QLabel *Label1, *Label2;  // the display unit beside the offsets
  QPushButton *Button1, *Button2, *Button3, *Button4;
  // The save dialog: the chosen file, empty when cancelled (tests answer in place of the user).
  std::function<QString()> SaveDialog1;

 private:
  // The number "Номер: T" holds for the edited tool; nothing while no tool is edited, the
  // window fills the box itself, or the box holds no number.
  std::optional<int> TypedToolNumber() const;
  TGerberContext ctx_;
  TDrillExport d_;
  int editedTool_ = -1;
  bool writeBack_ = true;
  TDShowForm* preview_;
};

// "N/C Drill - Предпросмотр": the holes the export takes.
class TDShowForm : public TExportPreview {
 public:
  explicit TDShowForm(TDrillForm* owner);
  void FormShow();

 protected:
  void DrawOn(TExportView& view) override;

 private:
  TDrillForm* owner_;
};

// The File menu's "N/C Drill" command: shows the export dialog modally.
void ShowDrillExport(TDrillForm& form);

}  // namespace layout
