#pragma once
// Printing the schematic: the page-fit check and the loop over the sheets, a page per sheet in
// one job with each page turned as its sheet is. The printer is an interface, so that the loop
// runs against a made-up printer in tests; the Qt printer is main_window_print.cpp's.
#include <functional>
#include <string>

#include "common/langfile.h"
#include "common/view/view.h"
#include "platform/canvas.h"
#include "platform/printer_facts.h"
#include "rozararez/model/schematic.h"
#include "sheets/host.h"
#include "sheets/page_settings.h"

namespace rozararez {

inline constexpr int kMsgOffPage = 92;  // "Схема выходит за границы области печати..."

// Whether everything of the sheet that the check takes in lies on a page of that size centred
// on the world origin: each element's box, every point of the net and bus wires and shapes on
// the sheet, each port and both corners of each table. An empty sheet fits any page.
bool SheetFitsPage(const Schematic& doc, int sheet, double pageWidth, double pageHeight);

// True when printing may go on: every sheet fits its own page, or the user answers Yes to
// message 92.
bool CheckFitsPage(const Schematic& doc, const common::TLanguage& lang,
                   const std::function<bool(const std::string&)>& askYesNo);

// The printer as the print loop sees it. Each page is made ready for its sheet before it starts
// (turned landscape when the sheet is wider than high; a printer writing a file, which has no
// paper of its own, takes the sheet's size); the facts describe the page as it is now.
class TSheetPrinter {
 public:
  virtual ~TSheetPrinter() = default;
  virtual bool PreparePage(const sheets::TPageRec& page) = 0;
  virtual platform::PrinterFactsSource& Facts() = 0;
  // Starts the next page (the first one starts the job) and gives its canvas; nullptr when the
  // printer or the file cannot take it.
  virtual platform::Canvas* BeginPage() = 0;
  // Ends the job; false when it failed.
  virtual bool Finish() = 0;
};

// What printing every sheet works with. The print view belongs to the preview; the loop puts it
// on the printer and gives it back as it was.
struct TPrintAllSheets {
  Schematic* Doc = nullptr;
  sheets::SheetHost* Page = nullptr;   // answers for Doc's current sheet (the page dialog shows
                                       // the size read from the printer)
  view::TSchematicView* PrintView = nullptr;
  TSheetPrinter* Printer = nullptr;
  // The printout of the current sheet into the view (PrintRozararez with the preview's layout).
  std::function<void(view::TSchematicView&)> DrawSheet;
  int OnlySheet = -1;  // the preview's "Печатать текущий лист": that sheet alone
};

enum class PrintOutcome { Printed, Failed };

// Every sheet, one page each: CurSheet := n, the page turned landscape when the sheet is wider
// than high, the sheet sized to the printer's paper, the view on the paper with the world origin
// at its centre, the sheet drawn. CurSheet, the print view and its printing flag are given back
// however it ends.
PrintOutcome PrintAllSheets(TPrintAllSheets& job);

}  // namespace rozararez
