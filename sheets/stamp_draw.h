#pragma once
#include <optional>

#include "sheets/host.h"
#include "sheets/page_settings.h"
#include "sheets/stamp.h"

namespace sheets {

// Where a title block sits on a sheet: its top-left corner in sheet coordinates and whether its
// axes are turned (slots 5 and 6: the block's u axis runs up the sheet, its v axis to the right,
// so that block point (u, v) lies at (x0 + v, y0 - u)).
struct StampPlacement {
  double x0 = 0.0;
  double y0 = 0.0;
  bool turned = false;
};

// The placement of slots 1 to 6 on the page; nothing for any other slot number.
std::optional<StampPlacement> SlotPlacement(const TPageRec& page, const TStamp& s, int slot);

// The title-block field under the mouse, -1 when none; the editors of both programs keep one.
struct TStampHover {
  int HoveredStampSlot = -1;
  int HoveredStampField = -1;
};

// Strictly inside the box (corners in any order) grown on every side by 1 world unit plus 2
// pixels of a view of the given scale.
bool PointNearBox(double x1, double y1, double x2, double y2, double px, double py, double scale);

// Draws the title block in a slot of the host's current sheet: texts, then cell borders. Slot 0
// (or any number outside 1..6) fits the block into the whole view for a preview; the view's
// scale is restored afterwards. The turned slots draw nothing while zone marking is on.
void DrawStamp(SheetHost& host, const TStamp& s, SheetView& v, int slot);
// The index of the field under the world point, -1 when none; outlines the field found in
// green.
int FindStampFieldAt(SheetHost& host, const TStamp& s, SheetView& v, int slot, double x,
                     double y);
// Overdraws the outline of a field in white with the pen width in force.
void EraseStampFieldMark(SheetHost& host, const TStamp& s, SheetView& v, int slot, int field);

}  // namespace sheets
