// The Objects menu's bill of materials: the shared dialog over this window's schematic.
// First: the undo ring's member `slots` must be read before Qt defines its keyword.
#include "rozararez/shell/main_window.h"

#include "common/ui/language_applier.h"
#include "platform/drawing_area.h"
#include "rozararez/editor/bom_place.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/bom_dialog.h"

namespace rozararez {

namespace {

constexpr int kLangBomForm = 3;     // TForm25's window table
constexpr int kMsgSheetWord = 34;   // "Лист"

}  // namespace

// The dialog, made once so that its font and choices stay from one opening to the next, and
// the way its builds reach this window: undo steps, sheet tabs and the pointer of Image1.
class TForm1::BomWindow : public TEditorHost {
 public:
  explicit BomWindow(TForm1& w)
      : w_(w),
        host_(TEditorContext{w.document_.Model, w.views_, w.editor_, w.document_.Options, *this},
              w.program_->Message(kMsgSheetWord),
              [&w](int n) { return w.program_->Message(n); }),
        // The main window owns the dialog as its child.
        form_(new sheetsui::TForm25(w.Sheets().Host, host_, &w)) {
    commonui::ApplyLanguageForm(form_, w.program_->Lang, LanguageProgram(), kLangBomForm);
  }

  void SetCursor(TCursor c) override {
    w_.Image1->setCursor(c == TCursor::crCross  ? Qt::CrossCursor
                         : c == TCursor::crDrag ? Qt::DragMoveCursor
                                                : Qt::ArrowCursor);
  }
  void PushUndo() override {
    PushDocumentUndo(w_.document_, w_);
    w_.UpdateMenuState();
  }
  void SheetsChanged() override { w_.SyncSheetTabs(); }

  sheetsui::TForm25& Form() { return *form_; }

 private:
  TForm1& w_;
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
