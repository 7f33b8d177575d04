#pragma once
#include <cstdint>
#include <string>

#include "common/color.h"

namespace rozararez {

// What the schematic model reads of the program's settings and menu check marks, as one plain
// value. The defaults are the values the program has before its settings are loaded; the main
// window fills it from its settings and menus, and the model never looks at a widget.
struct SchOptions {
  // Line widths and sizes, world units.
  double NetLineWidth = 0.75;
  double JunctionDiameter = 3.0;
  double BusLineWidth = 2.0;
  double TableLineWidth = 1.0;
  double StampLineWidth = 1.0;

  // Fonts and colours.
  std::int32_t BusLabelFontSize = 4;
  std::int32_t TextFontSize = 10;
  std::string TextFontName = "Arial";
  common::TColor TextColor = common::clBlack;
  common::TColor LineColor = common::RGB(128, 128, 128);
  common::TColor BrushColor = common::RGB(192, 192, 192);
  std::string LabelFontName = "Arial Black";
  std::int32_t LabelFontSize = 5;
  std::int32_t PinNumberFontSize = 4;

  // Placement.
  bool AutoPowerGround = true;
  bool PlaceAllSections = false;
  bool N_GroupParts = true;
  bool N_PlaceComp = true;
  bool N_PowerGnd = false;  // power and ground hidden

  // Pin numbers and bus entries.
  bool NP_Show = false;
  bool NB_NetName = true;
  bool NB_NetNumber = false;

  // Main label content and position: the codes an element with its own code 0 follows.
  bool NF_NoText = false, NF_Labels = true, NF_Values = false, NF_Names = false,
       NF_NamesOnly = false;
  bool NF_Center = false, NF_Top = false, NF_Bottom = false, NF_Left = false, NF_Right = false,
       NF_Corner = false, NF_Size = true;
  // Additional label.
  bool NFA_NoText = true, NFA_Labels = false, NFA_Values = false, NFA_Names = false,
       NFA_NamesOnly = false;
  bool NFA_Center = false, NFA_Top = false, NFA_Bottom = false, NFA_Left = false,
       NFA_Right = false, NFA_Corner = false, NFA_Size = true;

  // Stems of default names (messages 12 and 13; the language file may replace them).
  std::string NetWord = "Сеть";
  std::string BusWord = "Шина";
};

}  // namespace rozararez
