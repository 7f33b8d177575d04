/*
 * Turns the hover left by the last move into the target of a context menu and answers which menu
 * to show. Except for a port, the hovered record is selected and the sheet redrawn, then its index
 * moves from the hover field to the popup field.
 */
#include "rozararez/editor/completion.h"

#include <cmath>

#include "rozararez/editor/chosen_tools.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

PopupMenuKind PrepareContextMenu(TPointerContext& ctx, double x, double y) {
  TEditorState& s = ctx.Ed.State;
  Schematic& doc = ctx.Ed.Model;
  // The hovered object and its group selected, the sheet drawn with them; the menu's target
  // takes the object from the hover.
  auto target = [&](auto& records, std::int32_t& hover, std::int32_t& popup, TCursor cursor) {
    auto& r = records[static_cast<std::size_t>(hover)];
    r.selected = true;
    SelectGroup(doc, r.group, true);
    ctx.Ed.View.Flags.RepaintDue = true;
    RedrawAllNow(ctx);
    ctx.Ed.View.Flags.RedrawFlag = true;
    // Both are references into the editor state, so the index is handed over after the redraw: a
    // hover of 4 leaves popup 4 and hover -1.
    popup = hover;
    hover = -1;
    ctx.Ed.Host.SetCursor(cursor);
  };
  // The chosen tool decides the cursor left behind: the wire tool keeps the cross over nets and
  // buses, the bus tool over buses alone.
  const TPointerRules rules = ctx.Editor->Chosen().Rules();
  const bool wiring = rules.netsCross;
  const bool busing = rules.busesCross;
  // A port comes before every other hover and keeps its index in HoverPort; nothing is selected or
  // redrawn for it here.
  if (s.HoverPort >= 0) return PopupMenuKind::Port;
  if (ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    target(doc.SchShapes, s.HoverShape, s.PopupShape, TCursor::crDefault);
    return PopupMenuKind::Shape;
  }
  if (ValidIndex(doc.SchTables.size(), s.HoverTable)) {
    target(doc.SchTables, s.HoverTable, s.PopupTable, TCursor::crDefault);
    return PopupMenuKind::Table;
  }
  // Net, bus and element menus act at the point clicked.
  if (ValidIndex(doc.SchNets.size(), s.HoverNet) || ValidIndex(doc.SchBuses.size(), s.HoverBus) ||
      ValidIndex(doc.SchElements.size(), s.HoverElement)) {
    s.PopupX = x;
    s.PopupY = y;
  }
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) {
    target(doc.SchNets, s.HoverNet, s.PopupNet, wiring ? TCursor::crCross : TCursor::crDefault);
    return PopupMenuKind::Net;
  }
  if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) {
    target(doc.SchBuses, s.HoverBus, s.PopupBus, busing ? TCursor::crCross : TCursor::crDefault);
    return PopupMenuKind::Bus;
  }
  if (ValidIndex(doc.SchElements.size(), s.HoverElement)) {
    // The pin is taken over before the element's redraw. Its index then picks the menu: 0 or more
    // opens the pin's, -1 the element's.
    s.PopupPin = s.HoverPin;
    s.HoverPin = -1;
    target(doc.SchElements, s.HoverElement, s.PopupElement, TCursor::crDefault);
    return s.PopupPin >= 0 ? PopupMenuKind::Pin : PopupMenuKind::Element;
  }
  return PopupMenuKind::None;
}

}  // namespace rozararez
