// The main window's File menu commands for printing: N_PrintClick and N_PreviewClick.
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include "common/ui/language_applier.h"
#include "layout/shell/main_window.h"
#include "layout/shell/print_commands.h"
#include "layout/shell/print_preview.h"
#include "layout/shell/sheet_host.h"
#include "platform/dialogs.h"

namespace layout {

TForm23* TForm1::PrintPreview() {
  if (Form23 == nullptr && sheets_) {
    TPreviewHost host;
    host.Program = &program_;
    host.Page = &sheets_->Host;
    host.Printer = &sheets_->Host.Printer();
    host.PreparePrinter = [this] {
      QPrinter& printer = sheets_->Host.PrinterDevice();
      if (!printer.isValid()) return false;
      PreparePrinterForPage(printer, sheets_->Host.CurrentPage());
      return true;
    };
    host.Print = [this] { N_PrintClick(); };
    // The preview changes the View menu's options and the layer while it is open and puts them
    // back when it closes; the layer box and the editor follow each change.
    host.OptionsChanged = [this] { FillLayerCombo(); };
    Form23 = new TForm23(std::move(host), this);
    commonui::ApplyLanguageForm(Form23, program_.Lang, PrintPreviewLanguage(), kLangPrintPreview);
  }
  return Form23;
}

void TForm1::N_PreviewClick() {
  TForm23* form = PrintPreview();
  if (form == nullptr) return;
  // Without a window manager "maximised" means nothing: the window takes the screen itself.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form->setGeometry(screen->availableGeometry());
  form->showMaximized();
  form->raise();
  form->activateWindow();
}

void TForm1::N_PrintClick() {
  if (!sheets_) return;
  const bool fromPreview = Form23 != nullptr && Form23->isVisible();
  TPrintCommand command;
  command.Program = &program_;
  command.Page = &sheets_->Host;
  command.Printer = &sheets_->Host.PrinterDevice();
  if (fromPreview) {
    command.PrintView = Form23->PrintView();
    command.Layout = Form23->Layout();
  }
  // The preview stays on top; the dialog must come up over it.
  QWidget* parent = fromPreview ? static_cast<QWidget*>(Form23) : this;
  command.PrintDialog = [parent](QPrinter& printer) { return ShowPrintDialog(printer, parent); };
  command.AskYesNo = [](const std::string& text) {
    return platform::MessageYesNo(text) == platform::MsgResult::Yes;
  };
  command.ShowMessage = [](const std::string& text) { platform::ShowMessage(text); };
  PrintBoardCommand(command);
}

}  // namespace layout
