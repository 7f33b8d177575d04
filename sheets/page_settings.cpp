/*
 * Keeps one page record for each schematic sheet, takes paper sizes from the printer and stores
 * the zone part of a page in files. Operations on a sheet number check it against the current
 * count first, so a wrong number changes nothing. Printer figures pass from the query through the
 * conversion to the host's current page, which is written once both steps have succeeded.
 */
#include "sheets/page_settings.h"

#include "common/filebuffer.h"

#include <cstdint>

#include "sheets/host.h"

namespace sheets {

namespace {

bool ValidSheet(const SheetPages& sp, int sheet) {
  return sheet >= 0 && static_cast<std::size_t>(sheet) < sp.Pages.size();
}

}  // namespace

int SheetCount(const SheetPages& sp) { return static_cast<int>(sp.Pages.size()); }

void SetSheetCount(SheetPages& sp, int n) {
  const std::size_t old = sp.Pages.size();
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  sp.Pages.resize(count);
  // Runs after the resize and by index, as resizing may move the records. Growing from 2 sheets to
  // 4 fills sheets 2 and 3 from sheet 0.
  if (old > 0)
    for (std::size_t s = old; s < count; ++s) sp.Pages[s] = sp.Pages[0];
}

void CopySheetPage(SheetPages& sp, int dst, int src) {
  if (!ValidSheet(sp, dst) || !ValidSheet(sp, src) || dst == src) return;
  sp.Pages[static_cast<std::size_t>(dst)] = sp.Pages[static_cast<std::size_t>(src)];
}

void StorePageRec(const SheetPages& sp, TPageRec& out, int sheet) {
  if (ValidSheet(sp, sheet)) out = sp.Pages[static_cast<std::size_t>(sheet)];
}

void RestorePageRec(SheetPages& sp, const TPageRec& in, int sheet) {
  if (ValidSheet(sp, sheet)) sp.Pages[static_cast<std::size_t>(sheet)] = in;
}

void ApplyToAllSheets(SheetPages& sp, int current) {
  if (!ValidSheet(sp, current)) return;
  for (int s = 0; s < SheetCount(sp); ++s) CopySheetPage(sp, s, current);
}

bool PrinterSheetSize(const platform::PrinterFacts& f, double& width, double& height) {
  // A driver answering 0 pixels would divide by zero; such a printer is treated as unusable.
  if (f.horzRes <= 0 || f.vertRes <= 0) return false;
  // The printable millimetres over the printable pixels give the size of one pixel, applied to the
  // whole sheet: 200 mm over 4000 pixels with 4200 physical gives 200 * 3 * 4200 / 4000 = 630
  // units. Widening the first factor makes the product 64-bit.
  const std::int64_t w = std::int64_t{f.horzSizeMm} * 3 * f.physicalWidth;
  const std::int64_t h = std::int64_t{f.vertSizeMm} * 3 * f.physicalHeight;
  width = static_cast<double>(w) / f.horzRes;
  height = static_cast<double>(h) / f.vertRes;
  return true;
}

bool SheetSizeFromPrinter(SheetHost& host, platform::PrinterFactsSource& printer) {
  platform::PrinterFacts f;
  double w = 0.0, h = 0.0;
  if (!printer.Query(f) || !PrinterSheetSize(f, w, h)) return false;
  TPageRec& page = host.CurrentPage();
  page.sheetWidth = w;
  page.sheetHeight = h;
  host.ShowSheetSize(w, h);
  return true;
}

void PutPageZones(common::TFileBuffer& buf, const TPageRec& p) {
  common::PutBool(buf, p.zoneMarking);
  common::PutBounded(buf, kZoneCountBound, p.zoneCountX);
  common::PutBounded(buf, kZoneCountBound, p.zoneCountY);
  common::PutBounded(buf, kZoneStandardBound, p.zoneStandard);
  common::PutString(buf, p.zoneFontName);
  common::PutBounded(buf, kZoneFontSizeBound, p.zoneFontSize);
  common::PutBool(buf, p.zoneBorders);
  common::PutBounded(buf, kZoneWidthBound, p.zoneWidthX);
  common::PutBounded(buf, kZoneWidthBound, p.zoneWidthY);
}

// Reads in the order PutPageZones writes; a change to one needs the same change in the other.
void GetPageZones(common::TFileBuffer& buf, TPageRec& p) {
  p.zoneMarking = common::GetBool(buf);
  common::GetBounded(buf, kZoneCountBound, p.zoneCountX);
  common::GetBounded(buf, kZoneCountBound, p.zoneCountY);
  common::GetBounded(buf, kZoneStandardBound, p.zoneStandard);
  p.zoneFontName = common::GetString(buf);
  common::GetBounded(buf, kZoneFontSizeBound, p.zoneFontSize);
  p.zoneBorders = common::GetBool(buf);
  common::GetBounded(buf, kZoneWidthBound, p.zoneWidthX);
  common::GetBounded(buf, kZoneWidthBound, p.zoneWidthY);
}

}  // namespace sheets
