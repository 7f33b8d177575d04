#pragma once
#include <array>
#include <string>

#include "rozararez/files/labels.h"
#include "rozararez/model/options.h"

// The View menu's label modes and grid captions as plain values: the main window checks its
// items from these.
namespace rozararez {

// The four radio groups of the component labels, items by code (the order a file stores).
enum class LabelGroup { Content, Position, ExtraContent, ExtraPosition };
inline constexpr std::array<const char*, 5> kContentItems = {"NF_NoText", "NF_Names", "NF_Labels",
                                                             "NF_Values", "NF_NamesOnly"};
inline constexpr std::array<const char*, 7> kPositionItems = {
    "NF_Center", "NF_Top", "NF_Right", "NF_Size", "NF_Left", "NF_Bottom", "NF_Corner"};
inline constexpr std::array<const char*, 5> kExtraContentItems = {
    "NFA_NoText", "NFA_Names", "NFA_Labels", "NFA_Values", "NFA_NamesOnly"};
inline constexpr std::array<const char*, 7> kExtraPositionItems = {
    "NFA_Center", "NFA_Top", "NFA_Right", "NFA_Size", "NFA_Left", "NFA_Bottom", "NFA_Corner"};

// The chosen code checked and the others of its group unchecked; a code outside the group
// changes nothing. The drawing options follow.
void ChooseLabelItem(SchLabelMenu& menu, SchOptions& o, LabelGroup group, int code);
// The drawing's label flags from the menu's checks.
void LabelMenuToOptions(const SchLabelMenu& menu, SchOptions& o);

// A length in the display unit, rounded to 0.01 ("mm", "mil") or 0.001 ("in"), a blank and the
// unit: 3.81 gives "1.27 mm", "50 mil", "0.05 in".
std::string GridLengthText(double value, const std::string& unitLabel, double unitFactor);

// What UpdateGridCaptions shows: NG_1..NG_8 and CBGrid's items, CBGrid's text, and the checked
// preset (the first within 0.01 world units of the step; -1: NG_Other).
struct TGridCaptions {
  std::array<std::string, 8> presets;
  std::string text;
  int checkedPreset = -1;
};
TGridCaptions GridCaptionsOf(const std::array<double, 8>& presets, double step,
                             const std::string& unitLabel, double unitFactor);

// The font size items: N2pt1..N12pt1 (labels), NB2pt..NB8pt (bus entries), NP2pt..NP8pt (pin
// numbers). The item of a size, or -1 when it has none (every item unchecked).
inline constexpr std::array<int, 8> kLabelFontSizes = {2, 3, 4, 5, 6, 8, 10, 12};
inline constexpr std::array<const char*, 8> kLabelFontItems = {
    "N2pt1", "N3pt1", "N4pt1", "N5pt1", "N6pt1", "N8pt1", "N10pt1", "N12pt1"};
inline constexpr std::array<const char*, 7> kBusFontItems = {"NB2pt", "NB3pt", "NB4pt", "NB5pt",
                                                             "NB6pt", "NB7pt", "NB8pt"};
inline constexpr std::array<const char*, 7> kPinFontItems = {"NP2pt", "NP3pt", "NP4pt", "NP5pt",
                                                             "NP6pt", "NP7pt", "NP8pt"};
int LabelFontItem(int size);
int SmallFontItem(int size);  // 2..8

}  // namespace rozararez
