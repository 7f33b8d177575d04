#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rozararez/files/document.h"

// The logic of the shape properties window (TForm9) and the line widths window (TForm17).
// Lengths are shown in the display unit rounded to 0.001 and read back times the unit factor;
// Y is shown negated, so that it grows upwards.
namespace rozararez {

// ---- TForm9 ----

struct TShapeDialog {
  int shape = -1;                       // EditedShapeIndex
  std::vector<TDPoint> points;          // ShapePointsCopy
  int chosen = -1;                      // the chosen line of the list
  std::string Edit3;                    // line width
  TColor lineColor = common::clBlack;   // Image1
  TColor fillColor = common::clBlack;   // Image2
  bool attributesChanged = false;       // ShapeAttributesChanged
  // X and Y last typed beyond the sheet's reach, which no file holds: not taken, and OK refuses.
  std::array<bool, 2> beyondReach{};
};
// On opening: the shape's points, width and colours; no point chosen.
TShapeDialog OpenShapeDialog(const Schematic& doc, int shape, double unitFactor, char sep);
// The list: "i - (X;  Y)" from 1.
std::vector<std::string> ShapePointLines(const TShapeDialog& s, double unitFactor, char sep);

struct TPointBoxes {
  std::string Edit1;  // X
  std::string Edit2;  // Y, negated
};
// A line chosen: its point's boxes. Putting them in counts as typing them, so the working copy
// takes the point rounded to what the boxes show.
TPointBoxes ChooseShapePoint(TShapeDialog& s, int index, double unitFactor, char sep);
// Typing in X (Y): an empty text or a lone "-" changes nothing; a text that is no number raises
// common::ConversionError and leaves the point, and so does a number beyond the sheet's reach
// (which "OK" then refuses). True when the point changed.
bool TypeShapePointX(TShapeDialog& s, std::string_view text, double unitFactor, char sep);
bool TypeShapePointY(TShapeDialog& s, std::string_view text, double unitFactor, char sep);
// The box "OK" refuses: X or Y typed beyond the sheet's reach; the width, when the attributes
// were touched and it is no number or wider than the largest sheet (as the line widths window
// refuses it); empty when every box can be read.
std::string BadShapeDialogBox(const TShapeDialog& s, char sep, double unitFactor);
// "OK": the points back into the shape; with the attributes touched, the width and both colours
// to every used, selected shape. False, and nothing changed, when a box is refused.
bool ApplyShapeDialog(Schematic& doc, const TShapeDialog& s, double unitFactor, char sep);
// The same as one undo step (none when nothing changed).
bool ApplyShapeDialogCommand(SchemDocument& d, const TShapeDialog& s, double unitFactor,
                             char sep, SchemDocumentUi& ui);

// ---- TForm17 ----

// Wire, bus, table, frame and title block, junction diameter: the order of Edit1..Edit5.
using TLineWidths = std::array<double, 5>;
std::array<std::string, 5> LineWidthTexts(const TLineWidths& w, double unitFactor, char sep);
// The first box that is no number or wider than the largest sheet (0 for Edit1 .. 4 for Edit5),
// -1 when every one can be read.
int BadLineWidthBox(const std::array<std::string, 5>& texts, char sep, double unitFactor = 1.0);
// "OK": every box becomes its width, a negative one 0. False, and nothing changed, when a box is
// refused.
bool ApplyLineWidths(TLineWidths& w, const std::array<std::string, 5>& texts, double unitFactor,
                     char sep);

}  // namespace rozararez
