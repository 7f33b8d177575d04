#include "layout/import/import_schem.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>

#include "common/fieldio.h"
#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/board/extents.h"
#include "rozararez/files/schem.h"
#include "rozararez/model/arrays.h"
#include "rozararez/files/schemfile.h"

namespace layout {
namespace {

// The component of one schematic part: placed where the symbol stands, unturned, with the
// pattern the schematic attached. Pads start without a net.
TComponent ComponentOfPart(const rozararez::TElement& e, std::int32_t slot) {
  const TComRecord& pattern = e.pattern;
  TComponent c;
  c.alive = true;
  c.id = slot;
  c.group = -1;
  c.x = e.x;
  c.y = e.y;
  c.type = e.type;
  c.refDes = e.label;
  c.value = e.value;
  TakePatternParameters(c, pattern);
  c.pads = pattern.pads;
  for (TContact& pad : c.pads) pad.net = -1;
  c.shapes = pattern.shapes;
  c.holes = pattern.holes;
  ComputeComponentExtents(c);
  return c;
}

std::string QuotedList(const std::vector<std::string>& names) {
  std::string s = "\"";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += ", ";
    s += names[i];
  }
  return s + "\"";
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// Every sheet of a schematic starts at the same origin, so its parts' places overlap those of
// the other sheets: laid down as drawn, sheet 2's parts would land on sheet 1's. Each sheet's
// parts keep their places among themselves and go to an area of their own, to the right of the
// previous sheet's with a gap between, tops in line; a row that would leave the board's reach
// goes on below the rows so far, and a sheet for which the reach has no room left stays as drawn.
void GiveEachSheetItsArea(std::vector<TComponent>& components,
                          const std::vector<std::int32_t>& sheetOf) {
  struct Box {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  };
  std::map<std::int32_t, Box> sheets;  // in sheet order
  for (std::size_t i = 0; i < components.size(); ++i) {
    const TComponent& c = components[i];
    if (!c.alive) continue;
    const double hx = ComponentExtentX(c) / 2, hy = ComponentExtentY(c) / 2;
    Box& b = sheets[sheetOf[i]];
    b.left = std::min(b.left, c.x - hx);
    b.right = std::max(b.right, c.x + hx);
    b.top = std::min(b.top, c.y - hy);
    b.bottom = std::max(b.bottom, c.y + hy);
  }
  if (sheets.size() < 2) return;
  constexpr double kGap = 30.0;  // 10 mm
  const Box& first = sheets.begin()->second;
  double rowLeft = first.left, rowTop = first.top, nextLeft = first.right + kGap,
         rowsBottom = first.bottom;
  std::map<std::int32_t, TDPoint> shift;
  for (auto it = std::next(sheets.begin()); it != sheets.end(); ++it) {
    const Box& b = it->second;
    const double width = b.right - b.left, height = b.bottom - b.top;
    double left = nextLeft, top = rowTop;
    if (left + width > common::kCoordLimit && nextLeft > rowLeft) {
      top = rowsBottom + kGap;
      left = rowLeft;
    }
    // No room left within the board's reach: the sheet's parts stay where they were drawn,
    // which is within it. Parts beyond it would make a board that no file can hold.
    if (left + width > common::kCoordLimit || top + height > common::kCoordLimit) continue;
    rowTop = top;
    shift[it->first] = {left - b.left, rowTop - b.top};
    nextLeft = left + width + kGap;
    rowsBottom = std::max(rowsBottom, rowTop + height);
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    const auto it = shift.find(sheetOf[i]);
    if (it == shift.end() || !components[i].alive) continue;
    components[i].x += it->second.x;
    components[i].y += it->second.y;
  }
}

}  // namespace

RozararezImportReport ImportRozararez(TBoard& board, const rozararez::TSchem& schem, int version,
                                      const NetDefaults& nets) {
  RozararezImportReport report;
  const std::size_t count = schem.elements.size();

  // Pins name their nets by slot number, which has gaps once a net was deleted; the board's
  // nets are the file's in file order.
  std::unordered_map<std::int32_t, std::int32_t> netAt;
  std::vector<TNet> boardNets(schem.nets.size());
  for (std::size_t i = 0; i < schem.nets.size(); ++i) {
    const rozararez::TNet& sn = schem.nets[i];
    const auto position = static_cast<std::int32_t>(i);
    netAt.try_emplace(sn.index, position);
    TNet& n = boardNets[i];
    InitNet(n, sn.name, position, nets);
    // The schematic keeps "none" as a value not above 0, the board as -1.
    n.width = sn.traceWidth > 0.0 ? sn.traceWidth : -1.0;
    n.clearance = sn.traceClearance > 0.0 ? sn.traceClearance : -1.0;
  }
  const auto boardNet = [&netAt](std::int32_t slot) {
    const auto it = slot < 0 ? netAt.end() : netAt.find(slot);
    return it == netAt.end() ? -1 : it->second;
  };

  std::vector<TComponent> components(count);
  for (std::size_t i = 0; i < count; ++i)
    components[i] = ComponentOfPart(schem.elements[i], static_cast<std::int32_t>(i));

  // The sections of one package share its RefDes (files of version 4 on): all of them go onto
  // the component of the first.
  std::vector<std::size_t> owner(count);
  for (std::size_t i = 0; i < count; ++i) owner[i] = i;
  if (version >= 4) {
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < count; ++i) {
      const auto [it, isFirst] = first.try_emplace(schem.elements[i].label, i);
      if (isFirst) continue;
      owner[i] = it->second;
      components[i].alive = false;
    }
  }

  std::vector<TNetTie> ties;
  for (std::size_t i = 0; i < count; ++i) {
    TComponent& c = components[owner[i]];
    for (const common::TECont& pin : schem.elements[i].pins) {
      const std::int32_t p = pin.padIndex;
      if (!pin.used || p < 1 || static_cast<std::size_t>(p) + 1 >= c.pads.size()) continue;
      TContact& pad = c.pads[static_cast<std::size_t>(p)];
      const std::int32_t net = boardNet(pin.net);
      pad.comment = pin.name;
      if (net < 0) continue;  // a pin without a net takes no net away from its pad
      // Two pins of different nets on one pad: the pad joins both, which only a tie can say.
      if (pad.net >= 0 && pad.net != net) ties.push_back({pad.net, net});
      pad.net = net;
    }
  }

  for (TComponent& c : components) {
    if (!c.alive || c.pads.size() >= 3) continue;
    c.alive = false;
    report.withoutPads.push_back(c.refDes);
  }

  for (std::size_t i = 0; i < count; ++i) {
    const TComponent& c = components[owner[i]];
    if (!c.alive) continue;
    for (const common::TECont& pin : schem.elements[i].pins) {
      if (!pin.used || boardNet(pin.net) < 0) continue;
      if (!common::IsLivePad(c.pads, static_cast<std::size_t>(std::max(pin.padIndex, 0)))) {
        AddOnce(report.unboundPins, schem.elements[i].label);
        break;
      }
    }
  }

  std::vector<std::int32_t> sheetOf(count);
  // The sheet a part is drawn on, a hidden power-and-ground part's too.
  for (std::size_t i = 0; i < count; ++i)
    sheetOf[i] = rozararez::HomeSheet(schem.elements[i].sheet);
  GiveEachSheetItsArea(components, sheetOf);

  std::erase_if(components, [](const TComponent& c) { return !c.alive; });
  InitBoard(board);
  board.components = std::move(components);
  board.nets = std::move(boardNets);
  board.netTies = std::move(ties);
  return report;
}

RozararezImportReport ImportRozararez(TBoard& board, common::TFileBuffer& buf,
                                      const NetDefaults& nets) {
  buf.position = -1;
  rozararez::TSchem schem;
  rozararez::SchemFileSide side;
  const rozararez::SchemReadResult read = rozararez::ReadSchemBuffer(buf, {}, schem, side);
  if (read.status != rozararez::SchemReadStatus::Ok) {
    throw common::CodecError("schematic refused: " +
                             (read.detail.empty() ? std::string("bad format") : read.detail));
  }
  return ImportRozararez(board, schem, read.version, nets);
}

std::vector<std::string> RozararezImportMessages(const RozararezImportReport& report,
                                                 std::string_view components,
                                                 std::string_view withoutPads,
                                                 std::string_view unboundPins) {
  std::vector<std::string> messages;
  const auto add = [&](const std::vector<std::string>& names, std::string_view tail) {
    if (names.empty()) return;
    messages.push_back(std::string(components) + " " + QuotedList(names) + " " +
                       std::string(tail));
  };
  add(report.withoutPads, withoutPads);
  add(report.unboundPins, unboundPins);
  return messages;
}

void FinishRozararezLoad(Board& model, const TBoard& loaded, TConnectivityContext& context) {
  const auto slot = [&loaded](std::int32_t position) {
    return position >= 0 && static_cast<std::size_t>(position) < loaded.nets.size()
               ? loaded.nets[static_cast<std::size_t>(position)].number
               : -1;
  };
  model.NetTies.clear();
  for (const TNetTie& tie : loaded.netTies) {
    const TNetTie t{slot(tie.net1), slot(tie.net2)};
    if (t.net1 >= 0 && t.net2 >= 0 && t.net1 != t.net2) model.NetTies.push_back(t);
  }
  BuildRatsnest(model, context);
}

}  // namespace layout
