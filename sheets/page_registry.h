#pragma once
// The registry values of the zone marking and the sheet size, stored alike by the board and the
// schematic program under their "Default" keys. Only the programs' settings tables include this
// (it names the platform's table rows); the sheets library itself stays free of the registry.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings_table.h"
#include "sheets/page_settings.h"

namespace sheets {

// Where a program's settings object keeps each of these values.
template <class S>
struct PageZoneMembers {
  bool S::*marking;             // pnumenabled
  std::int32_t S::*countX;      // pwidthnum
  std::int32_t S::*countY;      // pheightnum
  std::int32_t S::*standard;    // pnumstand
  std::string S::*fontName;     // pnumfname
  std::int32_t S::*fontSize;    // pnumfsize
  bool S::*borders;             // pborder
  double S::*widthX;            // pborderwidth
  double S::*widthY;            // pborderheight
  double S::*sheetWidth;        // ipwidth
  double S::*sheetHeight;       // ipheight
};

// The page window's limits, which a page read from the settings is brought within as a page read
// from a file is.
inline constexpr platform::settings::Range kMarginRange{kMarginBound.lo, kMarginBound.hi, true};
inline constexpr platform::settings::Range kSheetSideRange{kSheetSideBound.lo, kSheetSideBound.hi,
                                                           true};

// The rows of a settings table for these values, in the order both programs read them; a
// missing value takes its factory default.
template <class S>
std::array<platform::settings::Setting<S>, 11> PageZoneSettings(std::string_view key,
                                                                const PageZoneMembers<S>& m) {
  constexpr auto D = platform::settings::Missing::Default;
  using platform::settings::Text;
  constexpr platform::settings::Range fonts = platform::settings::kFontSizes;
  constexpr platform::settings::Range zones{kMinZones, kMaxZones, true};
  constexpr platform::settings::Range widths{kZoneWidthBound.lo, kZoneWidthBound.hi, true};
  return {{
      {key, "pnumenabled", m.marking, false, D},
      {key, "pwidthnum", m.countX, 4, D, zones},
      {key, "pheightnum", m.countY, 4, D, zones},
      {key, "pnumstand", m.standard, kZoneAnsi, D, {kZoneAnsi, kZoneIso, true}},
      {key, "pnumfname", m.fontName, Text{"Arial"}, D},
      {key, "pnumfsize", m.fontSize, 10, D, {fonts.lo, fonts.hi, true}},
      {key, "pborder", m.borders, false, D},
      {key, "pborderwidth", m.widthX, 15.0, D, widths},
      {key, "pborderheight", m.widthY, 15.0, D, widths},
      {key, "ipwidth", m.sheetWidth, 891.0, D, kSheetSideRange},
      {key, "ipheight", m.sheetHeight, 630.0, D, kSheetSideRange},
  }};
}

}  // namespace sheets
