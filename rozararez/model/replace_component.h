#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// Giving a placed element the symbol and pins of another library section while it stays the
// same element (slot, value, position, label settings, group; its label and type while the
// section is of its own component). The caller pushes the undo snapshot, so that the whole
// change is one step.
namespace rozararez {

// Pins whose used flag is set.
int UsedPinCount(const std::vector<TECont>& pins);

// Old pins to new pins by order: the k-th used pin of `old` takes the k-th used pin of `fresh`
// (slot indices of `fresh`). One entry per slot of `old`, -1 where there is no partner (an
// unused slot, or more used pins than `fresh` has).
std::vector<std::int32_t> MapReplacementPins(const std::vector<TECont>& old,
                                             const std::vector<TECont>& fresh);

// Replaces the element's pins and symbol shapes by copies of the section's (and its pattern
// when `replacePattern`). Wire stretches that end on a pin without a partner are cut; the
// other wire ends are renumbered to the new pins and moved onto them; then the bounds and the
// connectivity are brought up to date. False, and nothing changed, for a slot that holds no
// live element.
bool ReplaceElementSection(Schematic& doc, int element, const common::TERecord& section,
                           bool replacePattern, const SchOptions& opt);

// After a replacement by part `part` of another component (`component`, by its name): the
// element becomes one of that component, with its prefix and the part's name, kind and key; its
// label, type and value stay. A section of the element's own component keeps everything. False
// when nothing changed.
bool TakeComponentOf(Schematic& doc, int element, const common::TRecAr& component, int part);

}  // namespace rozararez
