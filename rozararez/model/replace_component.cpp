#include "rozararez/model/replace_component.h"

#include "common/patternlib.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/wires.h"

namespace rozararez {

int UsedPinCount(const std::vector<TECont>& pins) {
  int n = 0;
  for (const TECont& p : pins) n += p.used ? 1 : 0;
  return n;
}

std::vector<std::int32_t> MapReplacementPins(const std::vector<TECont>& old,
                                             const std::vector<TECont>& fresh) {
  std::vector<std::int32_t> usedFresh;
  for (std::size_t i = 0; i < fresh.size(); ++i)
    if (fresh[i].used) usedFresh.push_back(static_cast<std::int32_t>(i));
  std::vector<std::int32_t> map(old.size(), -1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (!old[i].used) continue;
    if (k < usedFresh.size()) map[i] = usedFresh[k];
    ++k;
  }
  return map;
}

bool ReplaceElementSection(Schematic& doc, int element, const common::TERecord& section,
                           bool replacePattern, const SchOptions& opt) {
  if (element < 0 || element >= static_cast<int>(doc.SchElements.size()) ||
      !doc.SchElements[static_cast<std::size_t>(element)].used)
    return false;
  const std::vector<std::int32_t> map =
      MapReplacementPins(doc.SchElements[static_cast<std::size_t>(element)].pins, section.pins);
  const auto mappedAway = [&](std::int32_t kind, std::int32_t ref, std::int32_t sub) {
    return kind == ekPin && ref == element && sub >= 0 &&
           sub < static_cast<std::int32_t>(map.size()) && map[static_cast<std::size_t>(sub)] < 0;
  };
  // A pin index beyond the old list names no pin: the connectivity pass cuts such ends anyway.
  const int netCount = static_cast<int>(doc.SchNets.size());
  for (int n = 0; n < netCount; ++n) {
    if (!doc.SchNets[static_cast<std::size_t>(n)].used) continue;
    // A cut can hand its end to another wire, so the wires are swept until no such end is left.
    CutMatchingNetWireEnds(doc, n, [&](const TNLine& w, bool atEnd) {
      return atEnd ? mappedAway(w.endKind, w.endRef, w.endSub)
                   : mappedAway(w.startKind, w.startRef, w.startSub);
    });
  }
  const auto renumber = [&](std::int32_t kind, std::int32_t ref, std::int32_t& sub) {
    if (kind == ekPin && ref == element && sub >= 0 &&
        sub < static_cast<std::int32_t>(map.size()))
      sub = map[static_cast<std::size_t>(sub)];
  };
  for (TNet& net : doc.SchNets) {
    if (!net.used) continue;
    for (TNLine& w : net.wires) {
      renumber(w.startKind, w.startRef, w.startSub);
      renumber(w.endKind, w.endRef, w.endSub);
    }
  }

  TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  e.pins.clear();
  for (const TECont& pin : section.pins) {
    e.pins.emplace_back();
    common::CopyECont(e.pins.back(), pin);
    e.pins.back().net = -1;
  }
  e.shapes.clear();
  for (const TPShape& s : section.shapes) {
    e.shapes.emplace_back();
    common::CopyPShape(e.shapes.back(), s);
  }
  // Placing normalises a library symbol the same way; a replaced one must not draw otherwise.
  NormalizeSymbolElement(e);
  if (replacePattern) {
    common::TComRecord pattern;
    common::CopyComRecord(pattern, section.pattern, common::LayerCopy::Copy);
    e.pattern = std::move(pattern);
  }

  for (int n = 0; n < netCount; ++n) {
    if (!doc.SchNets[static_cast<std::size_t>(n)].used) continue;
    for (std::size_t i = 0; i < doc.SchNets[static_cast<std::size_t>(n)].wires.size(); ++i)
      UpdateNetWireEnds(doc, doc.SchNets[static_cast<std::size_t>(n)].wires[i]);
  }
  UpdateElementBounds(doc.SchElements[static_cast<std::size_t>(element)]);
  // Numbered from the pattern the part now has, as placing numbers a part and as every Undo,
  // Redo and reopen numbers it again: otherwise the library's texts show until the next of them.
  AssignPinNumbers(doc.SchElements[static_cast<std::size_t>(element)]);
  UpdateConnectivity(doc, opt);
  return true;
}

bool TakeComponentOf(Schematic& doc, int element, const common::TRecAr& component, int part) {
  if (element < 0 || element >= static_cast<int>(doc.SchElements.size()) ||
      !doc.SchElements[static_cast<std::size_t>(element)].used || part < 0 ||
      part >= static_cast<int>(component.size()))
    return false;
  const common::TERecord& first = component.front();
  const common::TERecord& src = component[static_cast<std::size_t>(part)];
  TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  // The part becomes one of the other component, and keeps the label and the type the user gave
  // it: a replacement renumbers nothing.
  if (e.component == first.componentName) return false;
  e.component = first.componentName;
  e.prefix = first.prefix;
  e.partName = src.partName;
  e.partType = src.partType;
  e.partKey = src.partKey;
  e.multiSection = component.size() != 1;
  return true;
}

}  // namespace rozararez
