#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>

#include "common/ui/closing_dialog.h"
#include "common/ui/radio_group.h"
#include "layout/output/dxf.h"
#include "layout/shell/gerber_export.h"

// The DXF export window. The main window makes one TDxfForm on first use and shows it from the
// File menu with ShowDxfExport.
namespace layout {

// "Экспорт DXF".
class TDxfForm : public commonui::TClosingDialog {
 public:
  TDxfForm(QWidget* parent, const TGerberContext& context);

  void FormShow();
  // The dialog's switches and fields as the model takes them; throws common::ConversionError
  // naming the field whose text is not a number.
  TDxfOptions Options() const;
  TDxfExport& Export() { return x_; }
  std::string Message(int n) const;

  // Handlers.
  void Button1Click();
  void Button3Click();
  void EditChange(QLineEdit* edit);  // Edit1Change, Edit2Change, Edit6Change

  QListWidget* ListBox1;
  QCheckBox *CB_Pads, *CB_Vias, *CB_Holes, *CB_MtHoles, *CB_Text, *CB_Tables, *CB_Pictures;
  commonui::RadioGroup* RG_Holes;
  QCheckBox *CB_Mirror, *CB_FlipText;
  QLineEdit *Edit1, *Edit2, *Edit6, *Edit3, *Edit4;
  QLabel *Label2, *Label3, *Label4, *Label5, *Label6;  // the display unit
  QGroupBox* RG_Offset;
  QPushButton *Button1, *Button2, *Button3;
  // The save dialog: the chosen file, empty when cancelled (tests answer in place of the user).
  std::function<QString()> SaveDialog1;

 protected:
  // "Отмена", Esc and the close box: what was typed is stored as it is typed, and given back.
  void reject() override;

 private:
  TGerberContext ctx_;
  TDxfExport x_;
  // The settings the fields store, as the window was opened; kept by an export.
  double shownMask_ = 0.0, shownPaste_ = 0.0, shownOutline_ = 0.0;
  bool exported_ = false;
};

// The File menu's "DXF" command: shows the export dialog modally.
void ShowDxfExport(TDxfForm& form);

}  // namespace layout
