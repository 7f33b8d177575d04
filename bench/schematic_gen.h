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

  // Dense sheets. Components of more than four pins are chips with their pins in two rows, the
  // counts stepping through minPins..maxPins (even).
  int minPins = 4;
  int maxPins = 4;
  int perRow = 10;       // components per row of the grid
  double pitchY = 0.0;   // row pitch; 0: pitch
  double originX = 100.0;  // the first component
  double originY = 100.0;
  // Above 0: this many nets, every other one of two pins joined by one three-segment wire, the
  // others of three with a branch, their pins spread over the sheet; 0: wires / 5 nets of six.
  int nets = 0;
  int busesPerSheet = 1;  // down the left of the grid, each to a port of its own name
  // Above 0: every sheet gets a page of this size (world units) with a title block in slot 1.
  double sheetWidth = 0.0;
  double sheetHeight = 0.0;
};

// The schematic the settings above describe; wires and components that do not fit (a sheet
// with too few pins for another net) are left out.
rozararez::Schematic MakeSyntheticSchematic(const TSchematicSpec& spec);

// One A2 sheet (594 x 420 mm): 400 chips of 14 to 64 pins on a 25 x 16 grid, 800 nets of two
// and three pins across the sheet (about 3,200 wire segments), 20 buses with ports, the frame
// with zones and a title block. The sheet the schematic editor's benchmarks draw and point at.
rozararez::Schematic DenseA2Sheet();

}  // namespace bench
