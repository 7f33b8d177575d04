#pragma once
#include <cstdint>

#include "rozararez/model/schematic.h"

namespace rozararez {

// A bus's own operations. Every routine takes the bus by its slot and does nothing for a slot
// out of range.

// Drops the members that have no wire ending on this bus (or whose net is free).
void PruneBusMembers(Schematic& doc, int bus);

}  // namespace rozararez
