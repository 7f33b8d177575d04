#pragma once
// Synthetic schematics for the benchmarks: four-pin components on a grid of each sheet, nets of
// pins joined by a wire and branches off it, some of them entering the sheet's bus, and one bus
// per sheet ending at a port of one shared name, so that the sheets' buses are one. Filled
// straight into the records and settled by one connectivity pass, so that every benchmark
// measures only the operation it names.
#include <cstdint>

#include "rozararez/model/schematic.h"

namespace bench {

struct TSchematicSpec {
  int sheets = 20;
  int components = 1000;  // dealt to the sheets in turn
  int wires = 3000;       // net wires, five per net of six pins
  int busEntryEvery = 5;  // every n-th net has its last branch end on the bus instead of a pin
  double pitch = 60.0;
};

// The schematic the settings above describe; wires and components that do not fit (a sheet
// with too few pins for another net) are left out.
rozararez::Schematic MakeSyntheticSchematic(const TSchematicSpec& spec);

}  // namespace bench
