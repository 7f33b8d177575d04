// The File menu's page, preview, print and conversion commands, the Programs menu, the library's
// export to the component editor and the Help menu.
// First: the undo ring's member `slots` must be read before Qt defines its keyword.
#include "rozararez/shell/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QToolButton>

#include "common/ui/help_window.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/splash.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/process.h"
#include "rozararez/editor/selection.h"
#include "rozararez/shell/hand_over.h"
#include "rozararez/shell/print_commands.h"
#include "rozararez/shell/print_device.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/print_preview.h"

namespace rozararez {

// The preview's view of the program: the document's sheets, the print view, the printing.
class TForm1::PreviewHostImpl : public sheetsui::PreviewHost {
 public:
  // The host is held by the window's own previewHost_ and works through this reference, so it
  // keeps no copies of document data that could go stale.
  explicit PreviewHostImpl(TForm1& w) : w_(w) {}

  sheetsui::SheetDialogHost& Sheets() override { return w_.Sheets().Host; }
  sheets::SheetPages& Pages() override { return w_.document_.Model.Pages; }
  std::vector<std::string> SheetNames() const override { return w_.document_.Model.SheetNames; }
  int CurrentSheet() const override { return w_.document_.Model.CurSheet; }
  void SetCurrentSheet(int sheet) override {
    // An index outside the sheet list is ignored, leaving the current sheet as it is.
    if (sheet < 0 || sheet >= static_cast<int>(w_.document_.Model.SheetNames.size())) return;
    // The change goes through the editor's own tab handler rather than by writing CurSheet, and
    // only then do the tab bar and the drawing follow.
    TEditorContext ctx = w_.EditorContext();
    rozararez::TabSet1Change(ctx, sheet);
    w_.SyncSheetTabs();
    w_.RequestRedraw();
  }

  void DrawPreview(platform::Canvas& canvas, int width, int height,
                   const sheets::TPreviewState& state) override {
    // PrintSheets uses this same PrintView for its job, so the canvas, size, centre, scale and
    // origin are all set again at each preview paint instead of being relied on from the last one.
    view::TSchematicView& v = w_.views_.PrintView;
    v.Canvas = &canvas;
    v.Width = width;
    v.Height = height;
    // The view's centre is the middle of the window: 800 by 600 pixels give 400 and 300. The
    // preview's centre in drawing coordinates is placed there by the origin below.
    v.CentreX = width / 2;
    v.CentreY = height / 2;
    v.Scale = state.Zoom;
    v.OriginX = state.CentreX;
    v.OriginY = state.CentreY;
    const sheets::TPageRec& page = Sheets().CurrentPage();
    // The white sheet with its grey edge is painted first, because the schematic is drawn over it.
    canvas.pen.mode = platform::PenMode::Copy;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.pen.color = common::RGB(128, 128, 128);
    canvas.pen.width = 1;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = common::clWhite;
    // The page lies centred on the coordinate origin, hence the halves: a sheet 200 wide runs from
    // -100 to 100.
    canvas.Rectangle(view::ViewPixelX(v, -page.sheetWidth / 2), view::ViewPixelY(v, -page.sheetHeight / 2),
                     view::ViewPixelX(v, page.sheetWidth / 2), view::ViewPixelY(v, page.sheetHeight / 2));
    SchematicSheetHost host = w_.Sheets().Host.DrawingHost();
    PrintRozararez(w_.document_.Model, v, w_.document_.Options, w_.paint_, Layout(state), &host);
  }

  void PrintAll(const sheets::TPreviewState& state) override {
    // -1 selects all sheets, where PrintCurrent passes the index of one.
    w_.PrintSheets(-1, Layout(state));
  }
  void PrintCurrent(const sheets::TPreviewState& state) override {
    w_.PrintSheets(w_.document_.Model.CurSheet, Layout(state));
  }
  // A reference to the window's own flag, so the preview reads and changes the same variable as
  // the window does.
  bool& RepaintAllowed() override { return w_.views_.Flags.RepaintDue; }
  std::string ScaleCaption() const override { return w_.program_->Message(30); }
  std::string ScalePrompt() const override { return w_.program_->Message(31); }
  void Repaint() override { w_.RequestRedraw(); }

  // Static so that N_PrintClick can turn the preview's state into a layout without a host at hand;
  // preview and paper thus get their settings by the same route.
  static TSchPrintLayout Layout(const sheets::TPreviewState& s) {
    return TSchPrintLayout{s.PrintScale, s.PrintOffsetX, s.PrintOffsetY, s.ScaleTables};
  }

 private:
  TForm1& w_;
};

RozararezSheets& TForm1::Sheets() {
  // Made on the first call. The callbacks below capture the window and lead back to it: a repaint
  // or a closed field dialog redraws, a modification refreshes the menu state, and a changed frame
  // setting also updates the menu checks.
  if (!sheets_) {
    sheets_ = std::make_shared<RozararezSheets>(*program_, paint_, this);
    RozararezSheetHost& host = sheets_->Host;
    host.DocumentUi = this;
    host.OnRepaint = [this] { RequestRedraw(); };
    host.OnFieldDialogClosed = [this] { RequestRedraw(); };
    host.OnModified = [this] { UpdateMenuState(); };
    host.OnFrameChecks = [this] {
      SyncMenuChecks();
      RequestRedraw();
    };
  }
  return *sheets_;
}

sheetsui::TForm23& TForm1::Preview() {
  if (Form23 == nullptr) {
    // The host must exist before the form, whose constructor takes it by reference.
    previewHost_ = std::make_shared<PreviewHostImpl>(*this);
    Form23 = new sheetsui::TForm23(*previewHost_, this);
    commonui::ApplyLanguageForm(Form23, program_->Lang, SheetWindowsLanguage(), kLangPreviewForm);
  }
  return *Form23;
}

void TForm1::N_PageClick() { Sheets().N_PageClick(); }

void TForm1::N_PreviewClick() {
  sheetsui::TForm23& preview = Preview();
  commonui::ShowMaximised(preview);  // takes the screen also where no window manager maximises
  preview.raise();
  preview.activateWindow();
}

void TForm1::N_PrintClick() {
  // The preview's scale and offsets count only while it is on screen; with the preview hidden or
  // never opened, the default layout is printed.
  PrintSheets(-1, Form23 != nullptr && Form23->isVisible()
                      ? PreviewHostImpl::Layout(Form23->State())
                      : TSchPrintLayout{});
}

void TForm1::PrintSheets(int onlySheet, const TSchPrintLayout& layout) {
  RozararezProgram& p = *program_;
  const bool previewDrawing = Form23 != nullptr && Form23->State().Drawing;
  // The fit is checked only for a print of all sheets, and not while the preview has its Drawing
  // state on. When the check returns false, printing ends here, before the printer is touched.
  if (onlySheet < 0 && !previewDrawing &&
      !CheckFitsPage(document_.Model, p.Lang, [](const std::string& q) {
        return platform::MessageYesNo(q) == platform::MsgResult::Yes;
      }))
    return;
  RozararezSheetHost& host = Sheets().Host;
  QPrinter& printer = host.PrinterDevice();
  // A name is filled in only for PDF output that has none, so a name already set is kept. The base
  // name runs up to the last dot: a schematic amp.v2.sch gives amp.v2.pdf in the same folder.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
    // A file beside the schematic, named after it; an unnamed one goes to the home folder.
    const QString doc = QString::fromStdString(document_.DocumentFile.string());
    const QFileInfo info(doc);
    printer.setOutputFileName(doc.isEmpty() ? QDir::home().filePath("Rozararez.pdf")
                                            : info.dir().filePath(info.completeBaseName() + ".pdf"));
  }
  // The page setup goes to the printer before the dialog, so that the dialog starts from the
  // sheet's page.
  PreparePrinterForPage(printer, host.CurrentPage());
  // A PrintDialog function, when set, answers in place of the Qt dialog; otherwise the lambda is
  // run on the spot for its result.
  const bool ok = PrintDialog ? PrintDialog(printer) : [&] {
    // Printing from the preview, which stays on top: the dialog must come up over it.
    QWidget* from = Form23 != nullptr && Form23->isVisible() ? static_cast<QWidget*>(Form23) : this;
    QPrintDialog dialog(&printer, platform::DialogParent(from));
    dialog.setObjectName("PrintDialog1");
    return dialog.exec() == QDialog::Accepted;
  }();
  if (!ok) return;
  // The job below only points at this device, the host and the view, so these locals must last
  // until PrintAllSheets has returned.
  QtSheetPrinter device(printer);
  SchematicSheetHost drawing = host.DrawingHost();
  TPrintAllSheets job;
  job.Doc = &document_.Model;
  job.Page = &host;
  job.PrintView = &views_.PrintView;
  job.Printer = &device;
  job.OnlySheet = onlySheet;
  // Called for the sheets being printed, with the layout fixed at the start of this method. It
  // captures by reference, which holds because the job is finished before the method ends.
  job.DrawSheet = [&](view::TSchematicView& v) {
    PrintRozararez(document_.Model, v, document_.Options, paint_, layout, &drawing);
  };
  // The flag is up only for the run of the job, so code that consults it can tell printing from
  // drawing on screen.
  p.Flags.IsPrinting = true;
  const PrintOutcome outcome = PrintAllSheets(job);
  p.Flags.IsPrinting = false;
  // The job works on the live document, so the tabs and the drawing are brought back in line with
  // it afterwards.
  SyncSheetTabs();
  RequestRedraw();
  if (outcome == PrintOutcome::Failed) {
    // A failed file name means that output to a file went wrong, and the message names it; an
    // empty one is reported as having no printer.
    const std::string file = device.FailedFile();
    platform::ShowMessage(file.empty() ? sheetsui::DefaultDialogText(sheetsui::DialogText::kNoPrinter)
                                       : p.Message(kSaveFailureMessages.failed) + ": " + file);
  }
}

void TForm1::ReportStart(const std::optional<std::string>& failure) {
  // An empty value stands for a successful start and shows nothing, so callers can pass their
  // result on unchecked.
  if (failure) platform::ShowMessage(*failure);
}

std::optional<std::string> TForm1::StartText(const StartFailure& failure) const {
  // No failure becomes no text, which is what ReportStart and the help window expect. Otherwise
  // the detail, if there is one, follows the message after a space.
  if (!failure) return std::nullopt;
  std::string text = program_->Message(failure->message);
  if (!failure->detail.empty()) text += " " + failure->detail;
  return text;
}

// The test's starter when one is set, else the desktop's, made on first use.
platform::ProcessStarter& TForm1::StarterInUse() {
  if (Starter != nullptr) return *Starter;
  if (!desktopStarter_) desktopStarter_ = std::make_shared<platform::DesktopProcessStarter>();
  return *desktopStarter_;
}

void TForm1::N_ExportClick() {
  platform::ProcessStarter& starter = StarterInUse();
  // A folder set in PrivateFolderBase takes precedence; the user's run-time location is asked for
  // only when it is empty.
  std::filesystem::path base = PrivateFolderBase;
  if (base.empty()) base = platform::UserRunTimeLocation();
  ReportStart(ConvertToBoard(document_, *this, starter, program_->ProgramFolder, base));
}

void TForm1::StartProgramClick(const char* programName) {
  platform::ProcessStarter& starter = StarterInUse();
  ReportStart(StartSibling(starter, program_->ProgramFolder, programName));
}

void TForm1::N_LibExportClick() {
  platform::ProcessStarter& starter = StarterInUse();
  // The library the panel shows.
  ReportStart(ExportLibraryToEditor(starter, program_->ProgramFolder,
                                    program_->Settings.ConnectedLibraries,
                                    libraryPanel_.CurrentLibraryIndex));
}

// OpenHelp is tried first, and its failure, turned into text, is handed to ShowHelpInOwnWindow.
// What that returns is reported in the same way as a failed program start.
void TForm1::N_HelpClick() {
  platform::ProcessStarter& starter = StarterInUse();
  // Without a viewer on the desktop the page shows in the program's own window.
  ReportStart(commonui::ShowHelpInOwnWindow(
      StartText(OpenHelp(starter, program_->ProgramFolder)), program_->ProgramFolder / kHelpFile, this,
      [this](QWidget& w) {
        commonui::ApplyLanguageForm(&w, program_->Lang, LanguageProgram(), kLangHelpWindow);
      }));
}

void TForm1::N_AboutClick() {
  // The window lives on the stack, which works because exec returns only after it is closed.
  commonui::TForm29 about(QStringLiteral("Rozararez"), this);
  about.exec();
}

}  // namespace rozararez
