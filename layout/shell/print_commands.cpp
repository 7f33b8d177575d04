#include "layout/shell/print_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "common/langtables.h"
#include "layout/shell/menu_commands.h"
#include "platform/dialogs.h"
#include "platform/qt_canvas.h"
#include "platform/qt_printer_facts.h"
#include "sheets/page_settings.h"
#include "sheets/print_preview.h"
#include "sheets/ui/program_printer.h"

namespace layout {
namespace {

// Gives the print view back to the preview, whatever way the command ends.
class PrintViewKeeper {
 public:
  PrintViewKeeper(TView* view, LayoutProgram& p) : view_(view), program_(p) {
    if (view_ != nullptr) saved_ = *view_;
  }
  ~PrintViewKeeper() {
    if (view_ != nullptr) {
      // The preview may have made its page image anew while the print dialog was up (its window
      // was resized): the view stays on the image the preview has now, whose old one is gone;
      // only the scale, origin and size come back.
      platform::Canvas* canvas = view_->Canvas;
      *view_ = saved_;
      view_->Canvas = canvas;
    }
    program_.View.Options.IsPrinting = false;
    program_.View.Options.PrintFactorActive = false;
    program_.View.Flags.RedrawNeeded = true;
  }
  PrintViewKeeper(const PrintViewKeeper&) = delete;
  PrintViewKeeper& operator=(const PrintViewKeeper&) = delete;

 private:
  TView* view_;
  TView saved_;
  LayoutProgram& program_;
};

bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat;
}

std::string WriteErrorText(const LayoutProgram& p, const std::string& file) {
  return p.Message(kMsgWriteError) + ": " + file;
}

}  // namespace

bool BoardFitsPage(const Board& board, double pageWidth, double pageHeight) {
  sheets::TPageExtent e;
  for (const TComponent& c : board.BoardComponents)
    if (c.alive) {
      e.Add(c.x - c.bodyWidth / 2, c.y - c.bodyHeight / 2);
      e.Add(c.x + c.bodyWidth / 2, c.y + c.bodyHeight / 2);
    }
  for (const TNet& net : board.BoardNets)
    if (net.alive)
      for (const TNLine& chain : net.chains)
        for (const TTracePoint& pt : chain.points) e.Add(pt.x, pt.y);
  for (const TPShape& s : board.BoardShapes)
    if (s.alive)
      for (const TDPoint& pt : s.points) e.Add(pt.x, pt.y);
  for (const TPTable& t : board.BoardTables)
    if (t.alive) {
      e.Add(t.x1, t.y1);
      e.Add(t.x2, t.y2);
    }
  return e.FitsCentredPage(pageWidth, pageHeight);
}

bool CheckFitsPage(const Board& board, const sheets::TPageRec& page, const common::TLanguage& lang,
                   const std::function<bool(const std::string&)>& askYesNo) {
  if (BoardFitsPage(board, page.sheetWidth, page.sheetHeight)) return true;
  return askYesNo && askYesNo(common::LangMessage(lang, kMsgBoardOffPage));
}

TBoardPaintContext PrintPaintContext(LayoutProgram& p, sheets::SheetHost* page) {
  TBoardPaintContext context;
  ApplyObjectSwitches(p, context.Components, context.Nets);
  if (p.Settings.MarkLineWidth > 0.0)
    context.Components.MarkLineWidth = context.Nets.MarkLineWidth = p.Settings.MarkLineWidth;
  context.TableLineWidth = p.Settings.TableLineWidth;
  context.Page = page;
  return context;
}

void PreparePrinterForPage(QPrinter& printer, const sheets::TPageRec& page) {
  const bool landscape = page.sheetWidth > page.sheetHeight;
  // The whole paper is the device, so that the figures of the printer facts describe the paper
  // and the world origin lands at its centre without rounding the printable area's offset.
  printer.setFullPage(true);
  if (PrintsToFile(printer) && page.sheetWidth > 0.0 && page.sheetHeight > 0.0) {
    // A file has no paper: it takes the page itself, 3 world units to the millimetre.
    const QSizeF mm(std::min(page.sheetWidth, page.sheetHeight) / 3.0,
                    std::max(page.sheetWidth, page.sheetHeight) / 3.0);
    printer.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  }
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrintOutcome PrintBoardCommand(TPrintCommand& cmd) {
  LayoutProgram& p = *cmd.Program;
  sheets::TPageRec& page = cmd.Page->CurrentPage();
  if (!p.View.Options.PreviewDrawing &&
      !CheckFitsPage(p.Model, page, p.Lang, cmd.AskYesNo))
    return PrintOutcome::NotFitting;

  PrintViewKeeper keeper(cmd.PrintView, p);
  auto fail = [&](const std::string& text) {
    if (cmd.ShowMessage) cmd.ShowMessage(text);
    return PrintOutcome::Failed;
  };
  QPrinter& printer = *cmd.Printer;
  if (PrintsToFile(printer) && printer.outputFileName().isEmpty()) {
    // A file beside the board, named after it; an unnamed board prints into the home folder.
    const QString board = QString::fromStdString(p.DocumentFile.string());
    const QFileInfo info(board);
    printer.setOutputFileName(board.isEmpty() ? QDir::home().filePath("Vantorel.pdf")
                                              : info.dir().filePath(info.completeBaseName() +
                                                                    ".pdf"));
  }
  PreparePrinterForPage(printer, page);
  if (cmd.PrintDialog && !cmd.PrintDialog(printer)) return PrintOutcome::Cancelled;
  printer.setFullPage(true);  // the dialog may have put it back

  platform::QtPrinterFacts factsSource(&printer);
  sheets::SheetSizeFromPrinter(*cmd.Page, factsSource);
  platform::PrinterFacts facts;
  const std::optional<TPrinterPageView> paper =
      factsSource.Query(facts) ? PrinterPageView(facts, page.sheetWidth) : std::nullopt;
  if (!paper) return fail(p.Message(kMsgPrinterInitError));

  // A file that cannot be written is found before the job starts drawing into nothing; the
  // user's earlier file stays until the printout is whole.
  sheetsui::FilePrintJob file(printer);
  const auto failed = [&] {
    return fail(PrintsToFile(printer) ? WriteErrorText(p, file.File())
                                      : p.Message(kMsgPrinterInitError));
  };
  if (!file.Started()) return failed();
  platform::QtCanvas canvas(printer);
  p.View.Options.IsPrinting = true;
  TView v(&canvas, paper->Width, paper->Height, &p.View.Options);
  ViewCreate(v, &canvas, paper->Width, paper->Height);  // starts the job: a white page
  if (printer.printerState() != QPrinter::Active) return failed();
  v.Scale = paper->Scale;
  v.OriginX = paper->OriginX;
  v.OriginY = paper->OriginY;

  const TBoardPaintState state = MakePaintState(p);
  TBoardPaintContext context = PrintPaintContext(p, cmd.Page);
  PrintBoard(p.Model, v, state, BoardPainters(p.Model, state, context), cmd.Layout);
  p.View.Options.IsPrinting = false;
  canvas.End();
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted ||
      !file.Finish())
    return failed();
  return PrintOutcome::Printed;
}

bool ShowPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, platform::DialogParent(parent));
  dialog.setObjectName("PrintDialog1");
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace layout
