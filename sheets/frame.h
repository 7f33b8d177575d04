#pragma once
#include "sheets/host.h"

namespace sheets {

// The zone ticks, the column numbers and row letters along the frame of the host's current
// sheet and, with zone borders on, the outer border of the zone strips. Draws with the pen the
// caller set and sets only the canvas font; the caller calls it only while zone marking is on.
// A zone count below 1 (only a damaged file can hold one) leaves that direction unmarked.
void DrawFrameZones(SheetHost& host, SheetView& v);

// What the page shows besides the drawing, as the main window's menu items say.
struct PageDrawOptions {
  bool pageBorder = false;  // N_PageBorder, "Показывать лист": the sheet outline (screen only)
  bool stamp = false;       // N_Stamp, "Показывать рамку и штамп": frame, zones, title blocks
};

// The page of the host's current sheet, drawn after the sheet's objects in this order: the
// sheet outline in silver, then the frame at the margins in black, the zones while zone
// marking is on and the title blocks of slots 1 to 6. Frame and title blocks are never
// mirrored.
void DrawSheetPage(SheetHost& host, SheetView& v, const PageDrawOptions& o);

}  // namespace sheets
