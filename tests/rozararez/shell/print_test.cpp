// Printing the schematic without a printer: the page check and the loop over the sheets against
// a made-up printer.
#include "tests/rozararez/model/fixtures.h"
#include "rozararez/shell/print_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "platform/recording_canvas.h"
#include "rozararez/editor/sheet_view.h"
#include "rozararez/shell/texts.h"
#include "sheets/page_settings.h"

namespace rozararez {
namespace {

// A4 paper at 300 dpi; turned landscape, its figures swap.
class FakePrinter : public TSheetPrinter, public platform::PrinterFactsSource {
 public:
  // Only the orientation is taken from the sheet, so a 1782 x 1260 sheet still lands on A4,
  // turned. A square sheet counts as upright.
  bool PreparePage(const sheets::TPageRec& page) override {
    landscape_ = page.sheetWidth > page.sheetHeight;
    return true;
  }
  platform::PrinterFactsSource& Facts() override { return *this; }
  bool Query(platform::PrinterFacts& f) override {
    // The facts are filled afresh on each call, so asking twice can't swap the figures back. 210
    // mm at 300 dpi is 210 / 25.4 * 300, about 2480 dots. The resolution equals the physical size,
    // so the whole paper is printable.
    f = platform::PrinterFacts{210, 297, 2480, 3508, 2480, 3508, 0, 0, 300, 300};
    if (landscape_) {
      std::swap(f.horzSizeMm, f.vertSizeMm);
      std::swap(f.horzRes, f.vertRes);
      std::swap(f.physicalWidth, f.physicalHeight);
    }
    return true;
  }
  platform::Canvas* BeginPage() override {
    // The count of pages already begun is the index of the next one: with 1, the first page
    // succeeds and the second gets null before anything is recorded. The default -1 matches no
    // count.
    if (failPage_ == static_cast<int>(pages.size())) return nullptr;
    pages.push_back(landscape_);
    // Each canvas is held by its own pointer, so the address returned stays valid when the vector
    // grows for later pages.
    canvases.push_back(std::make_unique<platform::RecordingCanvas>());
    return canvases.back().get();
  }
  bool Finish() override {
    finished = true;
    return true;
  }

  std::vector<bool> pages;  // landscape, per page
  std::vector<std::unique_ptr<platform::RecordingCanvas>> canvases;
  bool finished = false;
  int failPage_ = -1;

 private:
  bool landscape_ = false;
};

// Three sheets, the second wider than high.
Schematic ThreeSheets() {
  Schematic doc;
  doc.SheetNames = {"Лист 1", "Лист 2", "Лист 3"};
  sheets::SetSheetCount(doc.Pages, 3);
  // Sheets are measured in thirds of a millimetre: 630 x 891 is 210 x 297 mm, upright A4.
  for (sheets::TPageRec& p : doc.Pages.Pages) p.sheetWidth = 630, p.sheetHeight = 891;
  doc.Pages.Pages[1].sheetWidth = 1782;
  doc.Pages.Pages[1].sheetHeight = 1260;
  doc.CurSheet = 2;
  return doc;
}

// One print job with everything it touches. The view holds pointers to this object's own image and
// options, so the object must stay where it was constructed.
struct PrintRun {
  Schematic doc = ThreeSheets();
  view::TViewOptions options;
  view::TSchematicView printView;
  platform::RecordingCanvas previewImage;
  FakePrinter printer;
  std::vector<int> drawnSheets;
  std::vector<bool> printingWhileDrawn;

  PrintRun() {
    printView.Canvas = &previewImage;
    printView.Options = &options;
    // Arbitrary values unlike those a print would set, so that the tests can tell whether the view
    // was given back.
    printView.Scale = 0.37;
    printView.OriginX = 12;
    printView.CentreX = 200;
  }
  PrintOutcome Print(int onlySheet = -1) {
    SchematicSheetHost page(doc, 1.0);
    TPrintAllSheets job;
    job.Doc = &doc;
    job.Page = &page;
    job.PrintView = &printView;
    job.Printer = &printer;
    job.OnlySheet = onlySheet;
    // Runs in the middle of the job, the only time the printing state can be seen: by the time
    // Print returns, the canvas, scale and flag are back to their old values.
    job.DrawSheet = [this](view::TSchematicView& v) {
      drawnSheets.push_back(doc.CurSheet);
      printingWhileDrawn.push_back(v.Options->IsPrinting);
      // The view must already draw on the canvas of the page just begun, not on the preview image.
      EXPECT_EQ(v.Canvas, printer.canvases.back().get());
      // The world origin at the middle of the paper.
      EXPECT_EQ(v.CentreX, v.Width / 2);
      EXPECT_DOUBLE_EQ(v.Scale, v.Width / doc.Pages.Pages[doc.CurSheet].sheetWidth);
    };
    return PrintAllSheets(job);
  }
};

TEST(PrintAllSheets, APagePerSheetTurnedAsItsSheetThenEverythingGivenBack) {
  PrintRun run;
  EXPECT_EQ(run.Print(), PrintOutcome::Printed);
  EXPECT_EQ(run.printer.pages, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(run.drawnSheets, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(run.printingWhileDrawn, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(run.printer.finished);
  EXPECT_EQ(run.doc.CurSheet, 2);
  EXPECT_EQ(run.printView.Canvas, &run.previewImage);
  EXPECT_DOUBLE_EQ(run.printView.Scale, 0.37);
  EXPECT_EQ(run.printView.OriginX, 12);
  EXPECT_EQ(run.printView.CentreX, 200);
  EXPECT_FALSE(run.options.IsPrinting);
  // Each printed sheet now has the printer's paper: 210 x 297 mm, turned for the wide one.
  EXPECT_DOUBLE_EQ(run.doc.Pages.Pages[0].sheetWidth, 630);
  EXPECT_DOUBLE_EQ(run.doc.Pages.Pages[0].sheetHeight, 891);
  // The 1782 x 1260 sheet shrinks to the paper it was printed on: 297 * 3 = 891 by 210 * 3 = 630.
  EXPECT_DOUBLE_EQ(run.doc.Pages.Pages[1].sheetWidth, 891);
  EXPECT_DOUBLE_EQ(run.doc.Pages.Pages[1].sheetHeight, 630);
}

TEST(PrintAllSheets, TheCurrentSheetAloneAndAFailedPageStillGiveEverythingBack) {
  PrintRun one;
  EXPECT_EQ(one.Print(1), PrintOutcome::Printed);
  EXPECT_EQ(one.drawnSheets, (std::vector<int>{1}));
  EXPECT_EQ(one.printer.pages, (std::vector<bool>{true}));

  PrintRun failing;
  // The first sheet is drawn, then the second page can't begin. The loop stops short of sheet
  // index 2, so finding CurSheet at 2 shows that it was restored and not merely left there by the
  // last page.
  failing.printer.failPage_ = 1;
  EXPECT_EQ(failing.Print(), PrintOutcome::Failed);
  EXPECT_EQ(failing.drawnSheets, (std::vector<int>{0}));
  EXPECT_EQ(failing.doc.CurSheet, 2);
  EXPECT_EQ(failing.printView.Canvas, &failing.previewImage);
  EXPECT_FALSE(failing.options.IsPrinting);
}

TEST(CheckFitsPage, ObjectsOffTheSheetAskMessage92AndOnlyYesPrints) {
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  Schematic doc = ThreeSheets();
  doc.CurSheet = 0;  // 630 x 891: x within +-315, y within +-445.5
  std::vector<std::string> asked;
  // Builds a reply that logs each question. A check that passes with answer(false) therefore
  // passed without asking, since a No would have refused it.
  auto answer = [&asked](bool yes) {
    return [&asked, yes](const std::string& q) {
      asked.push_back(q);
      return yes;
    };
  };
  EXPECT_TRUE(CheckFitsPage(doc, lang, answer(false)));  // an empty sheet fits
  const int e = fixtures::AddElement(doc, 300, 0, {});
  // Width spreads to both sides of x, so half of it counts: 300 + 20 / 2 = 310 is within 315,
  // while 300 + 40 / 2 = 320 is past it.
  doc.SchElements[e].width = 20;  // reaches 310
  EXPECT_TRUE(CheckFitsPage(doc, lang, answer(false)));
  doc.SchElements[e].width = 40;  // reaches 320
  EXPECT_FALSE(CheckFitsPage(doc, lang, answer(false)));
  EXPECT_TRUE(CheckFitsPage(doc, lang, answer(true)));
  // Only the two checks at 320 asked; the empty sheet and the element reaching 310 did not.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], common::LangMessage(lang, kMsgOffPage));
  EXPECT_NE(asked[0].find("Печатать как есть?"), std::string::npos);
  // Every sheet is printed: each object is measured against the page of its own sheet,
  // whichever sheet is shown (sheet 2 is wider, sheet 3 as narrow as sheet 1).
  doc.SchElements[e].sheet = 1;
  // Sheet index 1 reaches 1782 / 2 = 891 to each side, so 320 fits there although the sheet shown
  // is narrower.
  EXPECT_TRUE(CheckFitsPage(doc, lang, answer(false)));
  doc.SchElements[e].sheet = 2;
  EXPECT_FALSE(CheckFitsPage(doc, lang, answer(false)));
  EXPECT_EQ(asked.size(), 3u);
}

TEST(CheckFitsPage, EveryKindOfObjectCountsOnItsOwnSheet) {
  struct Case {
    const char* what;
    std::function<void(Schematic&, int sheet)> add;
  };
  // Each object crosses one limit of a 630 x 891 page, +-315 across or +-445.5 down, and the cases
  // cover both signs. The port at 316 and the table ending at 446 are only just over.
  const Case cases[] = {
      {"net wire", [](Schematic& d, int s) {
         TNet n; n.used = true;
         TNLine w; w.sheet = s; w.points = {{0, 0}, {0, 500}};
         n.wires.push_back(w);
         d.SchNets.push_back(n);
       }},
      {"bus wire", [](Schematic& d, int s) {
         TBus b; b.used = true;
         TNLine w; w.sheet = s; w.points = {{-400, 0}, {0, 0}};
         b.wires.push_back(w);
         d.SchBuses.push_back(b);
       }},
      {"shape", [](Schematic& d, int s) {
         common::TPShape sh; sh.used = true; sh.sheet = s; sh.points = {{0, -500}};
         d.SchShapes.push_back(sh);
       }},
      {"port", [](Schematic& d, int s) {
         TVia p; p.used = true; p.sheet = s; p.x = 316;
         d.SchPorts.push_back(p);
       }},
      {"table", [](Schematic& d, int s) {
         TPTable t; t.used = true; t.sheet = s; t.x1 = -10; t.y1 = -10; t.x2 = 10; t.y2 = 446;
         d.SchTables.push_back(t);
       }},
  };
  for (const Case& c : cases) {
    Schematic doc = ThreeSheets();
    doc.CurSheet = 0;
    // The same object goes first on the other sheet, where page 0 must ignore it, and then on
    // sheet 0, where it must fail. The document is new for each kind, so no earlier object can
    // cause the failure.
    c.add(doc, 1);
    EXPECT_TRUE(SheetFitsPage(doc, 0, 630, 891)) << c.what;
    c.add(doc, 0);
    EXPECT_FALSE(SheetFitsPage(doc, 0, 630, 891)) << c.what;
  }
}

}  // namespace
}  // namespace rozararez
