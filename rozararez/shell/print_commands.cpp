/*
 * Checks the sheets of a schematic against their pages and prints them as one job. The check
 * gathers the extents of what lies on a sheet and asks the user when they go beyond its page. The
 * print loop works on the document's own current sheet and on a borrowed view, which a scope guard
 * puts back at every return. Both loops stop at the smaller of the name count and the page count,
 * so a sheet index is valid in either list.
 */
#include "rozararez/shell/print_commands.h"

#include <algorithm>
#include <optional>

#include "common/langtables.h"
#include "sheets/page_settings.h"
#include "sheets/print_preview.h"

namespace rozararez {
namespace {

// The sheet is tested wire by wire, because one net or bus may have wires on several sheets.
void AddWires(sheets::TPageExtent& e, const std::vector<TNLine>& wires, int sheet) {
  for (const TNLine& w : wires)
    if (w.sheet == sheet)
      for (const TWirePoint& p : w.points) e.Add(p.x, p.y);
}

// Puts CurSheet, the print view and the printing flag back, whatever way the loop ends.
class PrintStateKeeper {
 public:
  // Options is reached through a pointer, so the saved view shares the options object with the
  // live one; the printing flag has to be remembered separately.
  PrintStateKeeper(Schematic& doc, view::TSchematicView& v)
      : doc_(doc), view_(v), saved_(v), sheet_(doc.CurSheet),
        printing_(v.Options != nullptr && v.Options->IsPrinting) {}
  ~PrintStateKeeper() {
    doc_.CurSheet = sheet_;
    view_ = saved_;
    // Comes after the view is restored, so the flag goes back into the same options object it was
    // read from.
    if (view_.Options != nullptr) view_.Options->IsPrinting = printing_;
  }
  PrintStateKeeper(const PrintStateKeeper&) = delete;
  PrintStateKeeper& operator=(const PrintStateKeeper&) = delete;

 private:
  Schematic& doc_;
  view::TSchematicView& view_;
  view::TSchematicView saved_;
  std::int32_t sheet_;
  bool printing_;
};

}  // namespace

bool SheetFitsPage(const Schematic& doc, int sheet, double w, double h) {
  sheets::TPageExtent e;
  for (const TElement& el : doc.SchElements)
    if (el.used && el.sheet == sheet) {
      // The element's position is the middle of its box: x = 100 with width 40 adds 80 and 120.
      e.Add(el.x - el.width / 2, el.y - el.height / 2);
      e.Add(el.x + el.width / 2, el.y + el.height / 2);
    }
  for (const TNet& n : doc.SchNets)
    if (n.used) AddWires(e, n.wires, sheet);
  for (const TBus& b : doc.SchBuses)
    if (b.used) AddWires(e, b.wires, sheet);
  for (const common::TPShape& s : doc.SchShapes)
    if (s.used && s.sheet == sheet)
      for (const common::TDPoint& p : s.points) e.Add(p.x, p.y);
  for (const TVia& p : doc.SchPorts)
    if (p.used && p.sheet == sheet) e.Add(p.x, p.y);
  for (const TPTable& t : doc.SchTables)
    if (t.used && t.sheet == sheet) {
      e.Add(t.x1, t.y1);
      e.Add(t.x2, t.y2);
    }
  return e.FitsCentredPage(w, h);
}

bool CheckFitsPage(const Schematic& doc, const common::TLanguage& lang,
                   const std::function<bool(const std::string&)>& askYesNo) {
  // Every sheet is printed, so each is measured against its own page: an object off the page of
  // a sheet that is not the one shown would otherwise be cut off in print without a word.
  const int count = std::min<int>(static_cast<int>(doc.SheetNames.size()),
                                  sheets::SheetCount(doc.Pages));
  for (int sheet = 0; sheet < count; ++sheet) {
    const sheets::TPageRec& page = doc.Pages.Pages[static_cast<std::size_t>(sheet)];
    // The first sheet that does not fit settles the result, so the user is asked at most once.
    // Without a callback the answer counts as No.
    if (!SheetFitsPage(doc, sheet, page.sheetWidth, page.sheetHeight))
      return askYesNo && askYesNo(common::LangMessage(lang, kMsgOffPage));
  }
  return true;
}

PrintOutcome PrintAllSheets(TPrintAllSheets& job) {
  Schematic& doc = *job.Doc;
  view::TSchematicView& v = *job.PrintView;
  PrintStateKeeper keeper(doc, v);
  const int count = std::min<int>(static_cast<int>(doc.SheetNames.size()),
                                  sheets::SheetCount(doc.Pages));
  for (int n = 0; n < count; ++n) {
    if (job.OnlySheet >= 0 && n != job.OnlySheet) continue;
    // Set before the sheet is sized, since job.Page answers for the current sheet.
    doc.CurSheet = n;
    // A reference, not a copy: the width used for the paper view below is read after the sheet has
    // been sized from the printer.
    sheets::TPageRec& page = doc.Pages.Pages[static_cast<std::size_t>(n)];
    if (!job.Printer->PreparePage(page)) return PrintOutcome::Failed;
    sheets::SheetSizeFromPrinter(*job.Page, job.Printer->Facts());
    platform::PrinterFacts facts;
    if (!job.Printer->Facts().Query(facts)) return PrintOutcome::Failed;
    const std::optional<sheets::TPrinterPageView> paper =
        sheets::PrinterPageView(facts, page.sheetWidth);
    if (!paper) return PrintOutcome::Failed;
    platform::Canvas* canvas = job.Printer->BeginPage();
    if (canvas == nullptr) return PrintOutcome::Failed;
    if (v.Options != nullptr) v.Options->IsPrinting = true;
    v.Canvas = canvas;
    v.Width = paper->Width;
    v.Height = paper->Height;
    // Half the paper on each axis: a width of 4000 puts the world origin at 2000.
    v.CentreX = paper->Width / 2;
    v.CentreY = paper->Height / 2;
    v.Scale = paper->Scale;
    v.OriginX = paper->OriginX;
    v.OriginY = paper->OriginY;
    if (job.DrawSheet) job.DrawSheet(v);
  }
  return job.Printer->Finish() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace rozararez
