#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <vector>

#include "common/fieldio.h"
#include "platform/printer_facts.h"
#include "sheets/stamp.h"

namespace sheets {

// Number of title-block slots on a sheet. Index i of every array of six holds slot i + 1:
// 1 bottom right, 2 bottom left, 3 top right, 4 top left (inside the frame), 5 external top
// left and 6 external bottom left (outside the frame's left line, turned 90 degrees).
inline constexpr int kStampSlots = 6;

// Zone standards: numbering and lettering direction of the zone marks.
inline constexpr std::int32_t kZoneAnsi = 0;
inline constexpr std::int32_t kZoneIso = 1;

// One sheet's page settings. Lengths are in world units (1/3 mm), margins measured inwards from
// the sheet edges. The field order is the record's own and must be kept. A value-initialised
// record is all zero, as a sheet added to an empty document starts; FactoryPageRec() gives the
// values the settings store applies to the first sheet when nothing was saved.
struct TPageRec {
  double left = 0.0;         // left margin
  double right = 0.0;        // right margin
  double top = 0.0;          // top margin
  double bottom = 0.0;       // bottom margin
  double sheetWidth = 0.0;
  double sheetHeight = 0.0;
  double zoneWidthX = 0.0;   // depth of the top and bottom zone strips (column numbers)
  double zoneWidthY = 0.0;   // width of the left and right zone strips (row letters)
  std::array<std::string, kStampSlots> stampNames;  // library names chosen for the slots
  std::string zoneFontName;
  std::array<TStamp, kStampSlots> stamps;  // an empty title block: nothing in that slot
  bool zoneMarking = false;
  bool zoneBorders = false;
  std::int32_t zoneCountX = 0;
  std::int32_t zoneCountY = 0;
  std::int32_t zoneStandard = 0;  // kZoneAnsi or kZoneIso (any other value draws as ISO)
  std::int32_t zoneFontSize = 0;  // points

  bool operator==(const TPageRec&) const = default;
};

// The factory defaults: A4 landscape, margins 20/5/5/5 mm, 5 mm zone strips, 4 x 4 ANSI zones
// marked in Arial 10 but switched off, no title blocks.
inline TPageRec FactoryPageRec() {
  TPageRec p;
  p.left = 60.0;
  p.right = 15.0;
  p.top = 15.0;
  p.bottom = 15.0;
  p.sheetWidth = 891.0;
  p.sheetHeight = 630.0;
  p.zoneWidthX = 15.0;
  p.zoneWidthY = 15.0;
  p.zoneFontName = "Arial";
  p.zoneMarking = false;
  p.zoneBorders = false;
  p.zoneCountX = 4;
  p.zoneCountY = 4;
  p.zoneStandard = kZoneAnsi;
  p.zoneFontSize = 10;
  return p;
}

// The page window's limits, which every page read from a file is brought within (a page is
// better shown within them than a whole document refused): sheet sides from the smallest the
// window takes, margins and zone strips from 0, every length up to kMaxPageLength (3900 mm, above
// A0; the files' reals hold about 11777 units only), 2 to 50 zones, the two zone standards.
inline constexpr double kMinSheetSide = 10.0;
inline constexpr double kMaxPageLength = 11700.0;
inline constexpr std::int32_t kMinZones = 2;
inline constexpr std::int32_t kMaxZones = 50;
inline constexpr common::FieldBound kSheetSideBound{"sheet side", kMinSheetSide, kMaxPageLength,
                                                    common::BeyondBound::Keep};
inline constexpr common::FieldBound kMarginBound{"sheet margin", 0.0, kMaxPageLength,
                                                 common::BeyondBound::Keep};
inline constexpr common::FieldBound kZoneCountBound{"zone count", kMinZones, kMaxZones,
                                                    common::BeyondBound::Keep};
inline constexpr common::FieldBound kZoneWidthBound{"zone width", 0.0, kMaxPageLength,
                                                    common::BeyondBound::Keep};
inline constexpr common::FieldBound kZoneStandardBound{"zone standard", kZoneAnsi, kZoneIso,
                                                       common::BeyondBound::Keep};
// The zones' font size is the font window's: any size it gives.
inline constexpr common::FieldBound kZoneFontSizeBound = common::AnyInt("zone font size");

// Sheet size and margins, as the board and the schematic file store them before the title
// blocks; the zone settings follow the title blocks (GetPageZones).
template <class IO> void PageHeadFields(IO& io, common::FieldRef<IO, TPageRec> p) {
  io.Bounded(kSheetSideBound, p.sheetWidth, p.sheetHeight);
  io.Bounded(kMarginBound, p.left, p.top, p.right, p.bottom);
}

// Line width of frames and title blocks in world units, until the settings say otherwise.
inline constexpr double kFactoryFrameLineWidth = 1.0;

// The schematic program's page settings, one record per sheet; the number of sheets is their
// count. (The layout program has one sheet and keeps one TPageRec.) Sheet numbers outside the
// sheets are ignored by every operation.
struct SheetPages {
  std::vector<TPageRec> Pages;
};

int SheetCount(const SheetPages& sp);
// Resizes to n sheets. Sheets beyond n are dropped; new sheets start zeroed when there were no
// sheets before, and otherwise take over every setting of the first sheet.
void SetSheetCount(SheetPages& sp, int n);
// Every setting of the source sheet onto the destination, title blocks deep.
void CopySheetPage(SheetPages& sp, int dst, int src);
void StorePageRec(const SheetPages& sp, TPageRec& out, int sheet);
void RestorePageRec(SheetPages& sp, const TPageRec& in, int sheet);
// The page dialog's scope "Все листы": every other sheet gets the current sheet's settings.
void ApplyToAllSheets(SheetPages& sp, int current);

class SheetHost;

// The physical paper of the printer in world units: HORZSIZE x 3 x PHYSICALWIDTH / HORZRES and
// the same down the page, the product in whole numbers before the division.
// False (and nothing changed) when the printer cannot be asked or gives no usable figures.
bool PrinterSheetSize(const platform::PrinterFacts& f, double& width, double& height);
// Sets the host's current sheet to the printer's paper size and shows it in the page dialog.
// A printer that cannot be asked leaves the sheet as it was, silently.
bool SheetSizeFromPrinter(SheetHost& host, platform::PrinterFactsSource& printer);

// The zone settings of a page as board and schematic files store them, one after the other.
void PutPageZones(common::TFileBuffer& buf, const TPageRec& p);
void GetPageZones(common::TFileBuffer& buf, TPageRec& p);

}  // namespace sheets
