// Every box of every window and panel of the four programs takes only the characters its key
// filter lets through, typed as the keyboard sends them and pasted (Ctrl+V, and Paste of the
// box's context menu). Which box has which filter is the table below, written from what each
// window is to take, not read from the programs; a box the walk meets that the table lacks, a
// box of the table the walk never meets, or one it meets only disabled whatever it chooses,
// fails it too. The walk is long: a run checks a sample
// of the table's boxes and gestures drawn by a seed (tests/support/seeded_sample.h); the windows
// are reached whole at every run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/numformat.h"
#include "tests/support/seeded_sample.h"
#include "tests/support/typed_keys.h"
#include "tests/windows/every_window.h"

// Named apart: the window tests are built together in one unit.
namespace typed_characters_walk {
namespace {

// What a box lets through.
enum class Filter {
  Real,         // digits, "-" and the decimal separator ("." and "," both become it)
  RealNoMinus,  // as Real, "-" dropped
  Whole,        // digits
  WholeList,    // digits, "-" and ";"
  RealList,     // as Real, and ";"
  Text,         // every character
  Nothing,      // a box shown to be read: no typed character
};

const char* FilterName(Filter f) {
  switch (f) {
    case Filter::Real: return "a real number";
    case Filter::RealNoMinus: return "a real number without '-'";
    case Filter::Whole: return "digits";
    case Filter::WholeList: return "digits, '-' and ';'";
    case Filter::RealList: return "a real number and ';'";
    case Filter::Text: return "any text";
    case Filter::Nothing: return "nothing";
  }
  return "";
}

// One box: its program, its window and the box, by their object names, and its filter.
struct Box {
  const char* program;
  const char* window;
  const char* box;
  Filter filter;
};

constexpr auto R = Filter::Real;
constexpr auto RN = Filter::RealNoMinus;
constexpr auto W = Filter::Whole;
constexpr auto WL = Filter::WholeList;
constexpr auto RL = Filter::RealList;
constexpr auto T = Filter::Text;
constexpr auto N = Filter::Nothing;

// The boxes of each program, by window, with the filter each window is to have on them.
// Numbers of a window's own are real numbers (lengths, coordinates, sizes) or digits (counts,
// numbers of a list); names, comments and texts take any text; a box shown only to be read
// takes no typing, nor do the up-down arrows beside a count (the count is typed into its box). Where a window is to give a box no filter of its own while it reads a number
// from it as its sibling boxes do, the box keeps the filter of its siblings (each said below):
// a letter there would end the window's OK half done.
const std::vector<Box> kBoxes = {
    // ---- Vantorel -----------------------------------------------------------------------------
    // Gerber export, its drill symbols and aperture list; N/C drill; DXF.
    {"Vantorel", "ExpForm", "Edit1", R}, {"Vantorel", "ExpForm", "Edit2", R},
    {"Vantorel", "ExpForm", "Edit3", R}, {"Vantorel", "ExpForm", "Edit4", R},
    {"Vantorel", "ExpForm", "Edit5", R}, {"Vantorel", "ExpForm", "Edit6", R},
    {"Vantorel", "HolesForm", "Edit1", R}, {"Vantorel", "HolesForm", "Edit2", R},
    {"Vantorel", "G_Apertures", "Edit1", W},
    {"Vantorel", "DrillForm", "Edit1", W},
    // The drill origin offsets are digits in the window as first built; the program takes a
    // fractional and a negative offset there as in the Gerber window (the export walk holds it).
    {"Vantorel", "DrillForm", "Edit3", R}, {"Vantorel", "DrillForm", "Edit4", R},
    {"Vantorel", "DxfForm", "Edit1", R}, {"Vantorel", "DxfForm", "Edit2", R},
    {"Vantorel", "DxfForm", "Edit3", R}, {"Vantorel", "DxfForm", "Edit4", R},
    {"Vantorel", "DxfForm", "Edit6", R},
    // Trace standards: the name, the width and the clearance.
    {"Vantorel", "Form11", "Edit1", T}, {"Vantorel", "Form11", "Edit2", R}, {"Vantorel", "Form11", "Edit3", R},
    // Net width choice, net properties, shape properties.
    {"Vantorel", "Form12", "Edit1", R}, {"Vantorel", "Form12", "Edit2", R},
    {"Vantorel", "Form13", "Edit1", R}, {"Vantorel", "Form13", "Edit2", R},
    {"Vantorel", "Form14", "Edit1", R}, {"Vantorel", "Form14", "Edit2", R}, {"Vantorel", "Form14", "Edit3", R},
    // Array paste: columns and rows (with their up-downs), the two spacings.
    {"Vantorel", "Form16", "Edit1", W}, {"Vantorel", "Form16", "Edit2", W},
    {"Vantorel", "Form16", "UpDown1", N}, {"Vantorel", "Form16", "UpDown2", N},
    {"Vantorel", "Form16", "Edit3", R}, {"Vantorel", "Form16", "Edit4", R},
    // Board outline: a vertex's X and Y, a rectangle's width and height.
    {"Vantorel", "Form17", "Edit1", R}, {"Vantorel", "Form17", "Edit2", R},
    {"Vantorel", "Form17", "Edit3", R}, {"Vantorel", "Form17", "Edit4", R},
    // Vias of a net.
    {"Vantorel", "Form18", "Edit1", R}, {"Vantorel", "Form18", "Edit2", R},
    // Pad parameters of a pattern's pads and of one pad (the one pad's lengths: see above).
    {"Vantorel", "Form19", "Edit1", R}, {"Vantorel", "Form19", "Edit2", R}, {"Vantorel", "Form19", "Edit3", R},
    {"Vantorel", "Form25", "Edit1", T}, {"Vantorel", "Form25", "Edit2", T},
    {"Vantorel", "Form25", "Edit3", R}, {"Vantorel", "Form25", "Edit4", R}, {"Vantorel", "Form25", "Edit5", R},
    {"Vantorel", "Form32", "Edit3", R}, {"Vantorel", "Form32", "Edit4", R}, {"Vantorel", "Form32", "Edit5", R},
    {"Vantorel", "Form32", "Edit6", R}, {"Vantorel", "Form32", "Edit7", R},
    // Library lists: the folder.
    {"Vantorel", "Form2", "Edit11", T},
    // Component properties: counts, spacings, label offsets; type, label, value.
    {"Vantorel", "Form3", "Edit1", W}, {"Vantorel", "Form3", "Edit2", W},
    {"Vantorel", "Form3", "Edit3", R}, {"Vantorel", "Form3", "Edit4", R},
    {"Vantorel", "Form3", "Edit5", T}, {"Vantorel", "Form3", "Edit6", T}, {"Vantorel", "Form3", "Edit7", T},
    {"Vantorel", "Form3", "Edit8", R}, {"Vantorel", "Form3", "Edit9", R},
    {"Vantorel", "Form3", "Edit10", R}, {"Vantorel", "Form3", "Edit11", R},
    // Routing parameters and the grid router's settings.
    {"Vantorel", "Form4", "Edit1", R}, {"Vantorel", "Form4", "Edit2", R},
    {"Vantorel", "Form4", "Edit3", R}, {"Vantorel", "Form4", "Edit4", R},
    {"Vantorel", "Form28", "Edit1", R}, {"Vantorel", "Form28", "Edit2", W}, {"Vantorel", "Form28", "UpDown1", N},
    {"Vantorel", "Form28", "Edit4", R}, {"Vantorel", "Form28", "Edit5", R}, {"Vantorel", "Form28", "Edit6", W},
    {"Vantorel", "Form28", "Edit7", W}, {"Vantorel", "Form28", "Edit9", R}, {"Vantorel", "Form28", "Edit11", W},
    {"Vantorel", "Form28", "Edit12", W}, {"Vantorel", "Form28", "Edit13", W},
    // Insert component, replace pattern: the search texts.
    {"Vantorel", "Form27", "Edit1", T}, {"Vantorel", "Form42", "Edit1", T},
    // Tables: new table, cell, table properties; the length entry; the grid steps.
    {"Vantorel", "Form36", "Edit1", T}, {"Vantorel", "Form36", "Edit2", W}, {"Vantorel", "Form36", "Edit3", W},
    {"Vantorel", "Form36", "Edit4", R}, {"Vantorel", "Form36", "Edit5", R},
    {"Vantorel", "Form37", "Edit1", R}, {"Vantorel", "Form37", "Edit2", R},
    {"Vantorel", "Form39", "Edit1", T}, {"Vantorel", "Form39", "Edit4", R}, {"Vantorel", "Form39", "Edit5", R},
    {"Vantorel", "Form38", "Edit1", R}, {"Vantorel", "Form43", "Edit1", R},
    // Copper pours: new and properties.
    {"Vantorel", "Form40", "Edit1", R}, {"Vantorel", "Form40", "Edit2", R}, {"Vantorel", "Form40", "Edit3", R},
    {"Vantorel", "Form47", "Edit1", R}, {"Vantorel", "Form47", "Edit2", R}, {"Vantorel", "Form47", "Edit3", R},
    // Line widths, layer properties (the name), via defaults, design rules.
    {"Vantorel", "Form41", "Edit1", R}, {"Vantorel", "Form41", "Edit2", R}, {"Vantorel", "Form41", "Edit3", R},
    {"Vantorel", "LayerForm", "Edit1", T}, {"Vantorel", "Form8", "Edit1", R}, {"Vantorel", "Form8", "Edit2", R},
    {"Vantorel", "Form50", "Edit1", R}, {"Vantorel", "Form50", "Edit2", R}, {"Vantorel", "Form50", "Edit3", R},
    {"Vantorel", "Form50", "Edit4", R}, {"Vantorel", "Form50", "Edit5", R}, {"Vantorel", "Form50", "Edit6", R},
    {"Vantorel", "Form50", "Edit7", R}, {"Vantorel", "Form50", "Edit8", R}, {"Vantorel", "Form50", "Edit9", R},
    // Pattern search: counts and sizes as lists of ranges, the name.
    {"Vantorel", "Form6", "Edit1", WL}, {"Vantorel", "Form6", "Edit2", WL},
    {"Vantorel", "Form6", "Edit3", RL}, {"Vantorel", "Form6", "Edit4", RL}, {"Vantorel", "Form6", "Edit5", T},
    // Polygon pad vertices: the side count, a vertex's X and Y.
    {"Vantorel", "PPForm", "Edit1", W}, {"Vantorel", "PPForm", "Edit2", R}, {"Vantorel", "PPForm", "Edit3", R},
    // Page parameters: margins, zone counts, sheet size, zone widths; title-block editor; templates.
    {"Vantorel", "Form20", "Edit1", R}, {"Vantorel", "Form20", "Edit2", R}, {"Vantorel", "Form20", "Edit3", R},
    {"Vantorel", "Form20", "Edit4", R}, {"Vantorel", "Form20", "Edit5", W}, {"Vantorel", "Form20", "Edit6", W},
    {"Vantorel", "Form20", "Edit7", R}, {"Vantorel", "Form20", "Edit8", R}, {"Vantorel", "Form20", "Edit9", R},
    {"Vantorel", "Form20", "Edit10", R},
    {"Vantorel", "Form21", "Edit1", R}, {"Vantorel", "Form21", "Edit2", R}, {"Vantorel", "Form21", "Edit3", W},
    {"Vantorel", "Form21", "Edit4", W}, {"Vantorel", "Form21", "Edit5", T},
    {"Vantorel", "Form26", "Edit1", T},
    // ---- Rozararez ----------------------------------------------------------------------------
    {"Rozararez", "Form20", "Edit1", R}, {"Rozararez", "Form20", "Edit2", R}, {"Rozararez", "Form20", "Edit3", R},
    {"Rozararez", "Form20", "Edit4", R}, {"Rozararez", "Form20", "Edit5", W}, {"Rozararez", "Form20", "Edit6", W},
    {"Rozararez", "Form20", "Edit7", R}, {"Rozararez", "Form20", "Edit8", R}, {"Rozararez", "Form20", "Edit9", R},
    {"Rozararez", "Form20", "Edit10", R},
    {"Rozararez", "Form21", "Edit1", R}, {"Rozararez", "Form21", "Edit2", R}, {"Rozararez", "Form21", "Edit3", W},
    {"Rozararez", "Form21", "Edit4", W}, {"Rozararez", "Form21", "Edit5", T},
    {"Rozararez", "Form26", "Edit1", T},
    {"Rozararez", "Form37", "Edit1", R}, {"Rozararez", "Form37", "Edit2", R},
    {"Rozararez", "Form39", "Edit1", T}, {"Rozararez", "Form39", "Edit4", R}, {"Rozararez", "Form39", "Edit5", R},
    {"Rozararez", "Form38", "Edit1", R}, {"Rozararez", "Form43", "Edit1", R},
    // Net properties: the name, the width and (as the width) the clearance.
    {"Rozararez", "TForm10", "Edit1", T}, {"Rozararez", "TForm10", "Edit2", R}, {"Rozararez", "TForm10", "Edit3", R},
    // Array paste.
    {"Rozararez", "TForm12", "Edit1", W}, {"Rozararez", "TForm12", "Edit2", W},
    {"Rozararez", "TForm12", "UpDown1", N}, {"Rozararez", "TForm12", "UpDown2", N},
    {"Rozararez", "TForm12", "Edit3", R}, {"Rozararez", "TForm12", "Edit4", R},
    // Component search, insert, replace, library lists: texts.
    {"Rozararez", "TForm13", "Edit1", T}, {"Rozararez", "TForm13", "Edit2", T},
    {"Rozararez", "TForm13", "Edit3", T}, {"Rozararez", "TForm13", "Edit5", T},
    {"Rozararez", "TForm16", "Edit1", T}, {"Rozararez", "TForm19", "Edit1", T}, {"Rozararez", "TForm2", "Edit11", T},
    // Line widths.
    {"Rozararez", "TForm17", "Edit1", R}, {"Rozararez", "TForm17", "Edit2", R}, {"Rozararez", "TForm17", "Edit3", R},
    {"Rozararez", "TForm17", "Edit4", R}, {"Rozararez", "TForm17", "Edit5", R},
    // Pattern binding: the pin's number, the pattern, the pad under the pointer (read only), the
    // parametric counts and spacings.
    {"Rozararez", "TForm18", "Edit1", T}, {"Rozararez", "TForm18", "Edit2", T}, {"Rozararez", "TForm18", "Edit3", N},
    {"Rozararez", "TForm18", "Edit4", W}, {"Rozararez", "TForm18", "Edit5", W},
    {"Rozararez", "TForm18", "UpDown1", N}, {"Rozararez", "TForm18", "UpDown2", N},
    {"Rozararez", "TForm18", "Edit6", R}, {"Rozararez", "TForm18", "Edit7", R},
    // Bill of materials: column width, row height.
    {"Rozararez", "TForm25", "Edit1", R}, {"Rozararez", "TForm25", "Edit2", R},
    // Component properties: type, label, value, section texts; the label offsets.
    {"Rozararez", "TForm8", "Edit1", T}, {"Rozararez", "TForm8", "Edit2", T}, {"Rozararez", "TForm8", "Edit3", T},
    {"Rozararez", "TForm8", "Edit4", T}, {"Rozararez", "TForm8", "Edit10", T},
    {"Rozararez", "TForm8", "Edit6", R}, {"Rozararez", "TForm8", "Edit7", R},
    {"Rozararez", "TForm8", "Edit8", R}, {"Rozararez", "TForm8", "Edit9", R},
    // Shape properties: a point's X and Y, the line width.
    {"Rozararez", "TForm9", "Edit1", R}, {"Rozararez", "TForm9", "Edit2", R}, {"Rozararez", "TForm9", "Edit3", R},
    // ---- Symbrant -----------------------------------------------------------------------------
    // The properties panel: width and spacing without '-', pin counts; name, label, value, section.
    {"Symbrant", "TForm1", "Edit1", RN}, {"Symbrant", "TForm1", "Edit2", RN},
    {"Symbrant", "TForm1", "Edit3", W}, {"Symbrant", "TForm1", "Edit4", W},
    {"Symbrant", "TForm1", "Edit5", T}, {"Symbrant", "TForm1", "Edit6", T},
    {"Symbrant", "TForm1", "Edit7", T}, {"Symbrant", "TForm1", "Edit8", T},
    // Library name and comment.
    {"Symbrant", "TForm10", "Edit1", T}, {"Symbrant", "TForm10", "Edit2", T},
    // Pattern attachment: the search key, the pin and pad shown (read only), the parametric counts
    // and sizes, the pad number typed for a pin.
    {"Symbrant", "TForm11", "Edit1", T}, {"Symbrant", "TForm11", "Edit2", N}, {"Symbrant", "TForm11", "Edit3", N},
    {"Symbrant", "TForm11", "Edit4", W}, {"Symbrant", "TForm11", "Edit5", W},
    {"Symbrant", "TForm11", "UpDown1", N}, {"Symbrant", "TForm11", "UpDown2", N},
    {"Symbrant", "TForm11", "Edit6", R}, {"Symbrant", "TForm11", "Edit7", R}, {"Symbrant", "TForm11", "Edit8", T},
    // Placement defaults: pitches and pin length.
    {"Symbrant", "TForm2", "Edit1", R}, {"Symbrant", "TForm2", "Edit2", R}, {"Symbrant", "TForm2", "Edit3", R},
    // Layer objects: coordinates.
    {"Symbrant", "TForm3", "Edit1", R}, {"Symbrant", "TForm3", "Edit2", R}, {"Symbrant", "TForm3", "Edit3", R},
    {"Symbrant", "TForm3", "Edit4", R}, {"Symbrant", "TForm3", "Edit5", R}, {"Symbrant", "TForm3", "Edit6", R},
    // A shape's points.
    {"Symbrant", "TForm4", "Edit1", R}, {"Symbrant", "TForm4", "Edit2", R},
    // Placing pins: pitches, the first pin's X and Y, the counts, the pin length.
    {"Symbrant", "TForm5", "Edit1", R}, {"Symbrant", "TForm5", "Edit2", R}, {"Symbrant", "TForm5", "Edit3", R},
    {"Symbrant", "TForm5", "Edit4", R}, {"Symbrant", "TForm5", "Edit5", W}, {"Symbrant", "TForm5", "Edit6", W},
    {"Symbrant", "TForm5", "Edit7", R},
    // Placing a shape: its points.
    {"Symbrant", "TForm6", "Edit1", R}, {"Symbrant", "TForm6", "Edit2", R}, {"Symbrant", "TForm6", "Edit3", R},
    {"Symbrant", "TForm6", "Edit4", R}, {"Symbrant", "TForm6", "Edit5", R}, {"Symbrant", "TForm6", "Edit6", R},
    // Pin properties: X, Y, the number, the length, the name.
    {"Symbrant", "TForm8", "Edit1", R}, {"Symbrant", "TForm8", "Edit2", R}, {"Symbrant", "TForm8", "Edit3", T},
    {"Symbrant", "TForm8", "Edit4", R}, {"Symbrant", "TForm8", "Edit5", T},
    // Pin table: X, Y, the name, the number, the size.
    {"Symbrant", "TForm9", "Edit1", R}, {"Symbrant", "TForm9", "Edit2", R}, {"Symbrant", "TForm9", "Edit3", T},
    {"Symbrant", "TForm9", "Edit4", T}, {"Symbrant", "TForm9", "Edit5", R},
    // Insert component: the search text.
    {"Symbrant", "TForm14", "Edit1", T},
    {"Symbrant", "TForm38", "Edit1", R}, {"Symbrant", "TForm43", "Edit1", R},
    // Component search: texts.
    {"Symbrant", "TSearchForm", "Edit1", T}, {"Symbrant", "TSearchForm", "Edit2", T},
    {"Symbrant", "TSearchForm", "Edit3", T}, {"Symbrant", "TSearchForm", "Edit5", T},
    // ---- Padrenn ------------------------------------------------------------------------------
    // The parametric panel: the counts and the sizes without '-'; the pattern's name.
    {"Padrenn", "TForm1", "Edit1", W}, {"Padrenn", "TForm1", "Edit2", W},
    {"Padrenn", "TForm1", "Edit3", RN}, {"Padrenn", "TForm1", "Edit4", RN}, {"Padrenn", "TForm1", "Edit7", T},
    // Layer objects: coordinates and diameters.
    {"Padrenn", "TForm10", "Edit1", R}, {"Padrenn", "TForm10", "Edit2", R}, {"Padrenn", "TForm10", "Edit3", R},
    {"Padrenn", "TForm10", "Edit4", R}, {"Padrenn", "TForm10", "Edit5", R}, {"Padrenn", "TForm10", "Edit6", R},
    // Library name and comment.
    {"Padrenn", "TForm11", "Edit1", T}, {"Padrenn", "TForm11", "Edit2", T},
    // One pad: X, Y, width, height, hole; number and comment.
    {"Padrenn", "TForm12", "Edit1", R}, {"Padrenn", "TForm12", "Edit2", R}, {"Padrenn", "TForm12", "Edit3", R},
    {"Padrenn", "TForm12", "Edit4", R}, {"Padrenn", "TForm12", "Edit5", R},
    {"Padrenn", "TForm12", "Edit6", T}, {"Padrenn", "TForm12", "Edit7", T},
    // Insert pattern, pattern of a component: the search texts.
    {"Padrenn", "TForm13", "Edit1", T}, {"Padrenn", "TForm14", "Edit1", T},
    // Polygon pad vertices.
    {"Padrenn", "TForm15", "Edit1", W}, {"Padrenn", "TForm15", "Edit2", R}, {"Padrenn", "TForm15", "Edit3", R},
    // Mounting hole properties.
    {"Padrenn", "TForm16", "Edit1", R}, {"Padrenn", "TForm16", "Edit2", R},
    // A shape's points: only the first carries a filter.
    {"Padrenn", "TForm17", "Edit1", R}, {"Padrenn", "TForm17", "Edit2", T}, {"Padrenn", "TForm17", "Edit3", T},
    {"Padrenn", "TForm17", "Edit4", T}, {"Padrenn", "TForm17", "Edit5", T}, {"Padrenn", "TForm17", "Edit6", T},
    // Adding a shape: its points.
    {"Padrenn", "TForm2", "Edit1", R}, {"Padrenn", "TForm2", "Edit2", R}, {"Padrenn", "TForm2", "Edit3", R},
    {"Padrenn", "TForm2", "Edit4", R}, {"Padrenn", "TForm2", "Edit5", R}, {"Padrenn", "TForm2", "Edit6", R},
    // Pad parameters: width, height, hole.
    {"Padrenn", "TForm3", "Edit1", R}, {"Padrenn", "TForm3", "Edit2", R}, {"Padrenn", "TForm3", "Edit4", R},
    // Placement defaults: spacings, pad sizes, hole diameters.
    {"Padrenn", "TForm4", "Edit1", R}, {"Padrenn", "TForm4", "Edit2", R}, {"Padrenn", "TForm4", "Edit3", R},
    {"Padrenn", "TForm4", "Edit4", R}, {"Padrenn", "TForm4", "Edit5", R}, {"Padrenn", "TForm4", "Edit6", R},
    {"Padrenn", "TForm4", "Edit7", R},
    // Placing pads: spacings, the first pad's X and Y, the counts.
    {"Padrenn", "TForm5", "Edit1", R}, {"Padrenn", "TForm5", "Edit2", R}, {"Padrenn", "TForm5", "Edit3", R},
    {"Padrenn", "TForm5", "Edit4", R}, {"Padrenn", "TForm5", "Edit5", W}, {"Padrenn", "TForm5", "Edit6", W},
    // Placing a mounting hole: X, Y, the diameters.
    {"Padrenn", "TForm6", "Edit1", R}, {"Padrenn", "TForm6", "Edit2", R}, {"Padrenn", "TForm6", "Edit3", R},
    {"Padrenn", "TForm6", "Edit4", R},
    // Pad standards: the name.
    {"Padrenn", "TForm7", "Edit1", T},
    {"Padrenn", "TForm38", "Edit1", R}, {"Padrenn", "TForm43", "Edit1", R},
    // Pattern search.
    {"Padrenn", "TSearchForm", "Edit1", WL}, {"Padrenn", "TSearchForm", "Edit2", WL},
    {"Padrenn", "TSearchForm", "Edit3", RL}, {"Padrenn", "TSearchForm", "Edit4", RL},
    {"Padrenn", "TSearchForm", "Edit5", T},
};

enum class Gesture { Typed, CtrlV, MenuPaste };
const char* GestureName(Gesture g) {
  switch (g) {
    case Gesture::Typed: return "typed";
    case Gesture::CtrlV: return "pasted by Ctrl+V";
    case Gesture::MenuPaste: return "pasted by the context menu's Paste";
  }
  return "";
}

struct Case {
  Box box;
  Gesture gesture;
  std::string Name() const {
    return std::string(box.program) + " | " + box.window + " | " + box.box + " | " + GestureName(gesture);
  }
};

// The characters tried: a digit, the signs a number may hold, a letter of each alphabet, a blank.
// The digit is a nought: a box that holds its value within limits as it is typed (a hole no wider
// than its pad) leaves it as typed.
const QString kProbes = QString::fromUtf8("0-.,;aЖ +e");

// What typing `c` puts into an empty box of the filter: the character, the separator it becomes,
// or nothing.
std::optional<QChar> Let(Filter f, QChar c, QChar separator) {
  if (f == Filter::Text) return c;
  if (f == Filter::Nothing) return std::nullopt;
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c;
  const bool real = f == Filter::Real || f == Filter::RealNoMinus || f == Filter::RealList;
  const bool list = f == Filter::WholeList || f == Filter::RealList;
  if (real && (c == QLatin1Char('.') || c == QLatin1Char(','))) return separator;
  if (c == QLatin1Char('-') && (f == Filter::Real || list)) return c;
  if (c == QLatin1Char(';') && list) return c;
  return std::nullopt;
}

// A text of the filter's own, pasted whole, and what the box then holds.
std::pair<QString, QString> Fitting(Filter f, QChar separator) {
  const QString sep(separator);
  switch (f) {
    case Filter::Real: return {QStringLiteral("-1,5"), QStringLiteral("-1") + sep + QStringLiteral("5")};
    case Filter::RealNoMinus: return {QStringLiteral("1,5"), QStringLiteral("1") + sep + QStringLiteral("5")};
    case Filter::Whole: return {QStringLiteral("12"), QStringLiteral("12")};
    case Filter::WholeList: return {QStringLiteral("1-3;5"), QStringLiteral("1-3;5")};
    case Filter::RealList: return {QStringLiteral("1,5;2"), QStringLiteral("1") + sep + QStringLiteral("5;2")};
    case Filter::Text: return {QString::fromUtf8("Жa 1-,"), QString::fromUtf8("Жa 1-,")};
    case Filter::Nothing: return {QStringLiteral("1"), QString()};  // and the box holds what it held
  }
  return {};
}

// The boxes of a window the user types into: each line, with the widget that takes its keys (a
// spin box's line through its box).
struct Typed {
  QPointer<QWidget> target;
  QPointer<QLineEdit> line;
  std::string name;
};
std::vector<Typed> TypedBoxes(QWidget* w) {
  std::vector<Typed> out;
  for (QLineEdit* line : w->findChildren<QLineEdit*>()) {
    if (line->window() != w) continue;
    QWidget* target = line;
    // The count arrows show no text of their own, yet take the keys they are given.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(line->parentWidget())) target = spin;
    if (!target->isVisible()) continue;
    // A fixed list's line is no box; an editable list's is.
    if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget())) {
      if (!combo->isEditable()) continue;
      target = combo;
    }
    out.push_back({target, line, target->objectName().toStdString()});
  }
  return out;
}

// Paste of the box's context menu, as the user gives it: a right click on the box, and the
// menu's Paste. False when the menu has no Paste.
bool PasteFromMenu(QWidget* target, QLineEdit* line) {
  bool found = false;
  QTimer::singleShot(0, [&found] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;

    // The menu's texts are in the program's language: Paste is the entry of its key.
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
      if (a->text().section(QLatin1Char('\t'), 1) == keys) {
        found = true;
        a->trigger();
      }
    menu->close();
  });
  QWidget* receiver = qobject_cast<QAbstractSpinBox*>(target) ? target : line;
  const QPoint at = receiver->rect().center();
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
  QApplication::sendEvent(receiver, &e);
  QCoreApplication::processEvents();
  return found;
}

// An item of a list of the box's group, or a row of one of the window's lists, that enables it.
std::optional<vqtest::WindowWalker::Choice> EnableByRows(QWidget* w, QLineEdit* box) {
  using Choice = vqtest::WindowWalker::Choice;
  const auto chooseAs = [](QComboBox* combo, int item) {
    combo->setCurrentIndex(item);
    emit combo->activated(item);
    QCoreApplication::processEvents();
  };
  for (QPointer<QComboBox> combo : box->parentWidget()->findChildren<QComboBox*>()) {
    if (combo->window() != w || !combo->isVisible() || !combo->isEnabled()) continue;
    const int own = combo->currentIndex();
    for (int i = 0; i < combo->count() && !combo.isNull() && !box->isEnabled(); ++i) chooseAs(combo, i);
    if (box->isEnabled())
      return Choice{combo->objectName().toStdString(), [combo, own] {
                      if (!combo.isNull() && own >= 0) {
                        combo->setCurrentIndex(own);
                        emit combo->activated(own);
                      }
                    }};
    if (!combo.isNull() && own >= 0) chooseAs(combo, own);
  }
  for (QPointer<QAbstractItemView> list : w->findChildren<QAbstractItemView*>()) {
    if (list->window() != w || !list->isVisible() || !list->isEnabled() || list->model() == nullptr ||
        qobject_cast<QComboBox*>(list->parentWidget()))
      continue;
    for (int row = 0; row < std::min(list->model()->rowCount(), 4) && !box->isEnabled(); ++row) {
      const QRect at = list->visualRect(list->model()->index(row, 0));
      if (!at.isValid()) continue;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
      QCoreApplication::processEvents();
      if (list.isNull()) break;
    }
    if (box->isEnabled()) return Choice{"a row", [] {}};
  }
  return std::nullopt;
}

// What the user does first where no choice of the window itself enables a box: a button of the
// window that gives its list a row to choose. It returns how it is put back.
struct Preparation {
  const char* program;
  const char* window;
  std::function<std::function<void()>(QWidget* w)> make;
};

void ClickButton(QWidget* w, const char* name) {
  if (auto* b = w->findChild<QAbstractButton*>(name)) QTest::mouseClick(b, Qt::LeftButton);
  QCoreApplication::processEvents();
}

// The sheet templates: "+" keeps the sheet's page as a template, whose row then names it; "X"
// takes it away again (the last row chosen first).
std::function<void()> AddTemplate(QWidget* w) {
  ClickButton(w, "BitBtn1");
  QPointer<QWidget> window = w;
  return [window] {
    if (window.isNull()) return;
    auto* list = window->findChild<QListWidget*>("ListBox1");
    if (list == nullptr || list->count() == 0) return;
    const QRect at = list->visualItemRect(list->item(list->count() - 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    ClickButton(window, "BitBtn5");
  };
}

const std::vector<Preparation> kPreparations = {
    {"Vantorel", "Form26", AddTemplate},
    {"Rozararez", "Form26", AddTemplate},
};

// A choice of the window that enables the box: one of its fixed lists, marks or options
// (WindowWalker::EnablingChoice); else an item of a list of the box's group chosen as the user
// chooses it, or a row of one of the window's lists clicked (a point, a row of a table), after
// the window's preparation where it has one. How it is put back; nothing when no choice enables
// the box.
std::optional<vqtest::WindowWalker::Choice> Enable(const char* program, QWidget* w, QLineEdit* box) {
  using Choice = vqtest::WindowWalker::Choice;
  if (std::optional<Choice> c = vqtest::WindowWalker::EnablingChoice(w, box)) return c;
  std::function<void()> unprepare = [] {};
  for (const Preparation& p : kPreparations)
    if (std::string(p.program) == program && w->objectName() == p.window) unprepare = p.make(w);
  std::optional<Choice> c = EnableByRows(w, box);
  if (!c) {
    unprepare();
    return c;
  }
  return Choice{c->what, [back = c->putBack, unprepare] {
                  back();
                  unprepare();
                }};
}

class Walk {
 public:
  Walk(const char* program, const std::vector<Case>& sample) : program_(program) {
    for (const Case& c : sample) sampled_.insert({c.box.window, c.box.box, c.gesture});
    for (const Box& b : kBoxes)
      if (std::string(b.program) == program) table_[{b.window, b.box}] = b.filter;
  }

  std::vector<std::string> Findings;
  int Checked = 0;
  // The table's boxes met only disabled, no choice of their window enabling them.
  std::set<std::string> Unchecked;

  void Visit(QWidget* w) {
    const std::string window = w->objectName().toStdString();
    for (const Typed& t : TypedBoxes(w)) {
      met_.insert({window, t.name});
      const auto entry = table_.find({window, t.name});
      if (std::getenv("VQ_WALK_LIST") != nullptr)
        std::cout << "BOX " << program_ << " | " << window << " \"" << w->windowTitle().toStdString()
                  << "\" | " << t.name << " | " << t.target->metaObject()->className()
                  << (t.line->validator() ? " validator" : "") << (t.line->isEnabled() ? "" : " disabled")
                  << "\n";
      if (entry == table_.end()) {
        Found(window, t.name, "a box the table does not have");
        continue;
      }
      // A box read only takes nothing, whatever its filter.
      if (t.line->isReadOnly() && entry->second != Filter::Nothing) continue;
      for (Gesture g : {Gesture::Typed, Gesture::CtrlV, Gesture::MenuPaste}) {
        if (sampled_.count({window, t.name, g}) == 0 || done_.count({window, t.name, g}) != 0) continue;
        // A box a choice of the window enables is checked with that choice made.
        std::optional<vqtest::WindowWalker::Choice> chose;
        if (!t.line->isEnabled()) chose = Enable(program_, w, t.line);
        if (t.line.isNull() || !t.line->isEnabled()) {
          Unchecked.insert(window + " | " + t.name);
          continue;
        }
        Unchecked.erase(window + " | " + t.name);
        done_.insert({window, t.name, g});
        ++Checked;
        Check(window, t, entry->second, g);
        if (t.line.isNull()) return;
        if (chose) chose->putBack();
      }
    }
  }

  // The table's boxes of the program the walk never met.
  void Unmet() {
    for (const auto& [key, filter] : table_)
      if (met_.count(key) == 0) Found(key.first, key.second, "never met by the walk");
  }

 private:
  void Found(const std::string& window, const std::string& box, const std::string& what) {
    Findings.push_back(std::string(program_) + " | " + window + " | " + box + ": " + what);
  }

  void Check(const std::string& window, const Typed& t, Filter f, Gesture g) {
    const QChar sep = QLatin1Char(common::LocaleDecimalSeparator());
    QLineEdit* line = t.line;
    const QString before = line->text();
    const std::string takes = std::string(" (it is to take ") + FilterName(f) + ")";
    const auto put = [&](const QString& text) {
      if (t.line.isNull() || t.target.isNull()) return;
      t.target->setFocus();
      line->selectAll();
      if (g == Gesture::Typed) {
        vqtest::TypeKeys(t.target, text);
        return;
      }
      QApplication::clipboard()->setText(text);
      if (g == Gesture::CtrlV)
        QTest::keyClick(t.target, Qt::Key_V, Qt::ControlModifier);
      else if (!PasteFromMenu(t.target, line) && f != Filter::Nothing)
        Found(window, t.name, "its context menu has no Paste");
      QCoreApplication::processEvents();
    };
    if (g == Gesture::Typed) {
      for (QChar c : kProbes) {
        const QString was = line->text();
        put(QString(c));
        if (t.line.isNull()) return;
        const std::optional<QChar> let = Let(f, c, sep);
        const QString want = let ? QString(*let) : was;
        if (line->text() != want)
          Found(window, t.name,
                "\"" + QString(c).toStdString() + "\" typed over \"" + was.toStdString() + "\" left \"" +
                    line->text().toStdString() + "\", not \"" + want.toStdString() + "\"" + takes);
      }
    } else {
      // Every probe at once: the box holds no character its filter refuses.
      const QString was = line->text();
      put(kProbes);
      if (t.line.isNull()) return;
      bool refused = f == Filter::Nothing && line->text() != was;
      for (QChar c : line->text()) {
        const std::optional<QChar> let = Let(f, c, sep);
        refused = refused || !let || *let != c;
      }
      if (refused && !(f == Filter::Nothing && line->text() == was))
        Found(window, t.name, "\"" + kProbes.toStdString() + "\" " + GestureName(g) + " over \"" +
                                  was.toStdString() + "\" left \"" + line->text().toStdString() + "\"" + takes);
      // A text the filter takes whole is taken whole.
      const auto [text, fits] = Fitting(f, sep);
      const QString want = f == Filter::Nothing ? line->text() : fits;
      put(text);
      if (t.line.isNull()) return;
      if (line->text() != want)
        Found(window, t.name, "\"" + text.toStdString() + "\" " + GestureName(g) + " left \"" +
                                  line->text().toStdString() + "\", not \"" + want.toStdString() + "\"" + takes);
    }
    if (!t.line.isNull() && line->text() != before) line->setText(before);
  }

  const char* program_;
  std::map<std::pair<std::string, std::string>, Filter> table_;
  std::set<std::tuple<std::string, std::string, Gesture>> sampled_;
  std::set<std::tuple<std::string, std::string, Gesture>> done_;
  std::set<std::pair<std::string, std::string>> met_;
};

std::vector<Case> Sample(const char* program, std::size_t size) {
  std::vector<Case> all;
  for (const Box& b : kBoxes)
    if (std::string(b.program) == program)
      for (Gesture g : {Gesture::Typed, Gesture::CtrlV, Gesture::MenuPaste}) all.push_back({b, g});
  return vqtest::SeededSample(std::string("typed characters walk, ") + program, all, size,
                              [](const Case& c) { return c.Name(); });
}

// The walk of one program: its main window's own boxes and panels, then every window reached.
template <class Fixture>
void WalkProgram(Fixture& f, const char* program, std::size_t sample) {
  // A parametric pattern and a layer of the pattern editor's pattern enable boxes nothing else
  // does.
  f.Extras = {.parametric = true, .layers = true};
  Walk typed(program, Sample(program, sample));
  vqtest::WindowWalker walk(f.Main(), vqtest::kKeepRunning);
  walk.Visit = [&typed](QPointer<QWidget> w) { typed.Visit(w); };
  f.WalkWindows(walk, [&] { typed.Visit(f.Main()); });
  typed.Unmet();
  std::cout << program << ": " << typed.Checked << " box gestures checked\n";
  // A box no choice enables takes no typing at all: the window gives the user no way to it.
  for (const std::string& box : typed.Unchecked)
    typed.Findings.push_back(std::string(program) + " | " + box +
                             ": met only disabled, no choice of its window enabling it");
  std::string all;
  for (const std::string& s : typed.Findings) all += "\n  " + s;
  EXPECT_TRUE(typed.Findings.empty()) << typed.Findings.size() << " findings:" << all;
}

}  // namespace
}  // namespace typed_characters_walk

namespace {
using typed_characters_walk::WalkProgram;

class LayoutTypedCharactersWalk : public vqtest::LayoutWindows {};
class SchematicTypedCharactersWalk : public vqtest::SchematicWindows {};
class SymbolsTypedCharactersWalk : public vqtest::SymbolsWindows {};
class PatternsTypedCharactersWalk : public vqtest::PatternsWindows {};

TEST_F(LayoutTypedCharactersWalk, EveryBoxTakesOnlyWhatItsFilterLetsThrough) { WalkProgram(*this, "Vantorel", 60); }
TEST_F(SchematicTypedCharactersWalk, EveryBoxTakesOnlyWhatItsFilterLetsThrough) { WalkProgram(*this, "Rozararez", 60); }
TEST_F(SymbolsTypedCharactersWalk, EveryBoxTakesOnlyWhatItsFilterLetsThrough) { WalkProgram(*this, "Symbrant", 60); }
TEST_F(PatternsTypedCharactersWalk, EveryBoxTakesOnlyWhatItsFilterLetsThrough) { WalkProgram(*this, "Padrenn", 60); }

}  // namespace
