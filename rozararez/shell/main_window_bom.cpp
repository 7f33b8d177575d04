// The Objects menu's bill of materials: the shared dialog over this window's schematic.
// First: the undo ring's member `slots` must be read before Qt defines its keyword.
#include "rozararez/shell/main_window.h"

#include "common/ui/language_applier.h"
#include "rozararez/editor/bom_place.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/bom_dialog.h"

namespace rozararez {

namespace {

constexpr int kLangBomForm = 3;     // TForm25's window table

}  // namespace

// The dialog, made once so that its font and choices stay from one opening to the next, over
// the window's editor, which takes its undo steps, sheet tabs and pointer shapes.
class TForm1::BomWindow {
 public:
  explicit BomWindow(TForm1& w)
      : host_(w.EditorContext(), w.program_->Message(kMsgSheetWord)),
        // The main window owns the dialog as its child.
        form_(new sheetsui::TForm25(w.Sheets().Host, host_, &w)) {
    commonui::ApplyLanguageForm(form_, w.program_->Lang, LanguageProgram(), kLangBomForm);
  }

  sheetsui::TForm25& Form() { return *form_; }

 private:
  SchematicBomHost host_;
  sheetsui::TForm25* form_;
};

sheetsui::TForm25& TForm1::BomDialog() {
  if (!bomWindow_) bomWindow_ = std::make_shared<BomWindow>(*this);
  return bomWindow_->Form();
}

void TForm1::N_BomListClick() {
  BomDialog().exec();
  RequestRedraw();
}

}  // namespace rozararez
