#pragma once
#include <cstdint>

#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

namespace rozararez {

// Takes a slot by the slot rule and builds a group there, its id the slot; returns the slot.
int NewGroup(Schematic& doc);
void CreateGroup(TSchGroup& group, std::int32_t index);
// Recomputes the group's reference point from its members on the current sheet (their box
// grown by 3, centred; (0, 0) when none is there) and draws the frame corners and the centre
// cross, in the caller's pen colour, when a member was found.
void DrawGroupFrame(Schematic& doc, int group, TView& v);
// The selected flag of the group and of all its used members; nothing for index -1.
void SelectGroup(Schematic& doc, std::int32_t group, bool value);
// Every member leaves the group and the slot is freed.
void DissolveGroup(Schematic& doc, int group);
// Dissolves every used group without a used member.
void PurgeEmptyGroups(Schematic& doc);

}  // namespace rozararez
