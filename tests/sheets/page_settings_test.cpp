/*
 * Checks the list of per-sheet page settings and the sheet size worked out from a printer's
 * figures. The tests grow, shrink, copy, store and restore SheetPages and compare whole TPageRec
 * values, so a setting that is lost or shared between sheets shows up. Sheet indexes count from 0,
 * and the first sheet is the model for sheets added later. The printer tests feed made-up driver
 * figures through a fake source and look at the host's current page.
 */
#include "sheets/page_settings.h"

#include <gtest/gtest.h>

#include "tests/sheets/sheet_fakes.h"

namespace sheets {
namespace {

using test::FakeHost;

// Builds a page that can be told from the factory one by its margin, its third title block and a
// zone count of 7 instead of 4. InitStamp comes after the name is set and leaves it in place,
// which later checks rely on.
TPageRec Marked(double left, const std::string& stamp) {
  TPageRec p = FactoryPageRec();
  p.left = left;
  p.stampNames[2] = stamp;
  p.stamps[2].name = stamp;
  InitStamp(p.stamps[2], 2, 2, 20.0, 10.0);
  p.zoneCountX = 7;
  return p;
}

TEST(TPageRec, FactoryDefaults) {
  const TPageRec p = FactoryPageRec();
  EXPECT_EQ(p.left, 60.0);
  EXPECT_EQ(p.right, 15.0);
  EXPECT_EQ(p.top, 15.0);
  EXPECT_EQ(p.bottom, 15.0);
  EXPECT_EQ(p.sheetWidth, 891.0);
  EXPECT_EQ(p.sheetHeight, 630.0);
  EXPECT_EQ(p.zoneWidthX, 15.0);
  EXPECT_EQ(p.zoneWidthY, 15.0);
  for (const std::string& n : p.stampNames) EXPECT_EQ(n, "");
  EXPECT_EQ(p.zoneFontName, "Arial");
  for (const TStamp& s : p.stamps) EXPECT_TRUE(StampIsEmpty(s));
  EXPECT_FALSE(p.zoneMarking);
  EXPECT_FALSE(p.zoneBorders);
  EXPECT_EQ(p.zoneCountX, 4);
  EXPECT_EQ(p.zoneCountY, 4);
  EXPECT_EQ(p.zoneStandard, kZoneAnsi);
  EXPECT_EQ(p.zoneFontSize, 10);
  // A plain TPageRec{} is all zeros and empty names, not the factory page: its sheet width is 0,
  // not 891.
  EXPECT_TRUE(TPageRec{} == TPageRec{});
  EXPECT_EQ(TPageRec{}.sheetWidth, 0.0);
}

TEST(SetSheetCount, FirstSheetStartsZeroedAndLaterSheetsCopyTheFirst) {
  SheetPages sp;
  SetSheetCount(sp, 1);
  ASSERT_EQ(SheetCount(sp), 1);
  EXPECT_TRUE(sp.Pages[0] == TPageRec{});

  sp.Pages[0] = Marked(30.0, "Форма 1");
  SetSheetCount(sp, 2);
  sp.Pages[1] = Marked(45.0, "Форма 2");
  // A third sheet added while the second is current takes the first sheet's settings.
  SetSheetCount(sp, 3);
  ASSERT_EQ(SheetCount(sp), 3);
  // The new sheet has the margin of 30 from sheet 0, not the 45 of the sheet before it.
  EXPECT_TRUE(sp.Pages[2] == sp.Pages[0]);
  EXPECT_EQ(sp.Pages[1].left, 45.0);

  // The copies are deep: changing a copied title block leaves the first sheet's alone.
  sp.Pages[2].stamps[2].cellField[0][0] = 5;
  sp.Pages[2].stamps[2].name = "changed";
  EXPECT_EQ(sp.Pages[0].stamps[2].cellField[0][0], -1);
  EXPECT_EQ(sp.Pages[0].stamps[2].name, "Форма 1");

  // Shrinking drops sheets from the end and leaves the remaining ones as they were.
  SetSheetCount(sp, 2);
  ASSERT_EQ(SheetCount(sp), 2);
  EXPECT_EQ(sp.Pages[0].left, 30.0);
  EXPECT_EQ(sp.Pages[1].left, 45.0);

  SetSheetCount(sp, 0);
  EXPECT_EQ(SheetCount(sp), 0);
  // A negative count is treated as 0.
  SetSheetCount(sp, -2);
  EXPECT_EQ(SheetCount(sp), 0);
  SetSheetCount(sp, 2);
  EXPECT_TRUE(sp.Pages[1] == TPageRec{});  // grown from none: zeroed
}

TEST(SheetPages, CopyStoreRestoreAndApplyToAll) {
  SheetPages sp;
  SetSheetCount(sp, 1);
  sp.Pages[0] = Marked(10.0, "a");
  SetSheetCount(sp, 3);
  sp.Pages[1] = Marked(20.0, "b");
  sp.Pages[2] = Marked(30.0, "c");

  TPageRec rec;
  StorePageRec(sp, rec, 1);
  EXPECT_TRUE(rec == sp.Pages[1]);
  // Changing the stored record must not reach back into the sheet, so its list of fields has to be
  // a copy.
  rec.stamps[2].fields.resize(1);
  EXPECT_TRUE(sp.Pages[1].stamps[2].fields.empty());
  RestorePageRec(sp, rec, 2);
  EXPECT_TRUE(sp.Pages[2] == rec);

  // Inserting a sheet before sheet 1 shifts the later ones up, last first.
  SetSheetCount(sp, 4);
  // The arguments are target, then source. Going down from 3, a sheet is copied upwards before it
  // is overwritten; going up would spread sheet 1 over all the later ones.
  for (int s = 3; s > 1; --s) CopySheetPage(sp, s, s - 1);
  EXPECT_EQ(sp.Pages[2].left, 20.0);
  EXPECT_EQ(sp.Pages[3].left, 20.0);
  CopySheetPage(sp, 1, 1);
  CopySheetPage(sp, 9, 0);  // outside the sheets: ignored
  StorePageRec(sp, rec, -1);
  // With four sheets the last index is 3, so 4 is just outside and the call is ignored.
  RestorePageRec(sp, Marked(99.0, "x"), 4);
  EXPECT_EQ(SheetCount(sp), 4);

  sp.Pages[2].right = 77.0;
  ApplyToAllSheets(sp, 2);
  for (const TPageRec& p : sp.Pages) EXPECT_TRUE(p == sp.Pages[2]);
}

TEST(SheetSizeFromPrinter, PaperSizeFromTheDriversFigures) {
  platform::PrinterFacts f;
  f.horzSizeMm = 287;
  f.horzRes = 3389;
  f.physicalWidth = 3508;
  f.vertSizeMm = 200;
  f.vertRes = 4725;
  f.physicalHeight = 4961;
  double w = 0, h = 0;
  ASSERT_TRUE(PrinterSheetSize(f, w, h));
  EXPECT_NEAR(w, 891.23, 0.005);
  // Three units make a millimetre, and the printable size is scaled up to the whole paper by
  // physical over printable pixels.
  EXPECT_DOUBLE_EQ(w, 287.0 * 3 * 3508 / 3389);
  EXPECT_DOUBLE_EQ(h, 200.0 * 3 * 4961 / 4725);

  // Large figures do not overflow the whole-number product.
  f.horzSizeMm = 30000;
  // 30000 x 3 x 100000 is 9,000,000,000, beyond a 32-bit integer; divided by 100000 it must still
  // give 90000.
  f.physicalWidth = 100000;
  f.horzRes = 100000;
  ASSERT_TRUE(PrinterSheetSize(f, w, h));
  EXPECT_DOUBLE_EQ(w, 90000.0);
}

class FakePrinter : public platform::PrinterFactsSource {
 public:
  bool available = true;
  platform::PrinterFacts facts;
  // On failure the caller's record stays untouched and only the return value tells.
  bool Query(platform::PrinterFacts& out) override {
    if (available) out = facts;
    return available;
  }
};

TEST(SheetSizeFromPrinter, SetsTheCurrentSheetOrLeavesItSilently) {
  FakeHost host;
  FakePrinter printer;
  printer.facts.horzSizeMm = 100;
  printer.facts.horzRes = 1000;
  printer.facts.physicalWidth = 1100;
  printer.facts.vertSizeMm = 50;
  printer.facts.vertRes = 500;
  printer.facts.physicalHeight = 600;
  EXPECT_TRUE(SheetSizeFromPrinter(host, printer));
  // 100 x 3 x 1100 / 1000 = 330 wide, and 50 x 3 x 600 / 500 = 180 high.
  EXPECT_DOUBLE_EQ(host.page.sheetWidth, 330.0);
  EXPECT_DOUBLE_EQ(host.page.sheetHeight, 180.0);
  ASSERT_EQ(host.shownSizes.size(), 1u);
  EXPECT_DOUBLE_EQ(host.shownSizes[0].first, 330.0);

  FakeHost other;
  printer.available = false;
  EXPECT_FALSE(SheetSizeFromPrinter(other, printer));
  printer.available = true;
  // One zero resolution is enough to refuse the answer: the width figures are still usable, yet
  // neither side of the sheet changes.
  printer.facts.vertRes = 0;  // a driver that answers nothing usable
  EXPECT_FALSE(SheetSizeFromPrinter(other, printer));
  EXPECT_EQ(other.page.sheetWidth, 891.0);
  EXPECT_EQ(other.page.sheetHeight, 630.0);
  EXPECT_TRUE(other.shownSizes.empty());
}

}  // namespace
}  // namespace sheets
