#pragma once
#include <cstdint>
#include <string>

#include "common/complib.h"
#include "rozararez/model/drawstate.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/grid.h"
#include "rozararez/view/view.h"

// Placed component sections: building one from a library part, drawing, turning, mirroring,
// the two labels and deleting. Routines that take an element by its slot do nothing for a slot
// out of range.
namespace rozararez {

using common::TELibrary;

// What placing reads of the editing state and the main view besides the options: the quarter
// turns of the part being placed and whether the power-and-ground section comes with it.
struct TPlaceSettings {
  std::int32_t PlaceRotation = 0;
  bool AutoPowerGround = true;
};

// Takes a slot by the slot rule and builds the element there from part `part` of component
// `component`; returns the slot. A negative component only takes the slot (left unfilled, its
// used flag as it was). A component or part that the library does not have gives -1 and
// changes nothing: a dialog may hand over an index that is no longer valid.
int NewElement(Schematic& doc, const TELibrary& lib, int component, int part, double x,
               double y, const SchOptions& opt, TSnapGrid& grid, const TPlaceSettings& place);
// Fills slot `slot` as a new element (see NewElement); false, and nothing changed, for a
// component or part the library lacks. The section among interchangeable parts, the label and
// suffix, the shared type and pattern of the package, the first pin on the grid, the turn and
// the automatic power-and-ground section are chosen here.
bool CreateElement(Schematic& doc, int slot, const TELibrary& lib, int component, int part,
                   std::int32_t index, double x, double y, const SchOptions& opt,
                   TSnapGrid& grid, const TPlaceSettings& place);

// The label a new section of the element's component takes in `slot` (its prefix, part key,
// multi-section flag and component set, its own label and suffix cleared), the type shared
// with the other sections of that label, and, but for a power-and-ground section, a free
// section suffix.
void GiveSectionLabel(Schematic& doc, int slot);

// Symbol shapes (texts first, filled from the element), pins and the selection marks.
void DrawElement(const Schematic& doc, int element, TView& v, const SchOptions& opt,
                 const SchMarkState& state);

// Only an element of the current sheet moves.
void MoveElement(TElement& e, std::int32_t curSheet, double dx, double dy);
// A quarter turn (counter-clockwise on the screen) about (cx, cy).
void RotateElement(TElement& e, double cx, double cy);
// Mirror the symbol about the element's origin, left-right or top-bottom.
void MirrorElementX(TElement& e);
void MirrorElementY(TElement& e);
// Width and height from the pins' bases and the shapes' points, the origin included; 9 at least.
void UpdateElementBounds(TElement& e);
// Pin numbers from the bound pads; an unbound pin without a number gets its pad or position.
void AssignPinNumbers(TElement& e);

// The label the mouse is over, as the label tool keeps it between a hit and a move.
struct TLabelHover {
  std::int32_t HoverLabelElement = -1;
  std::int32_t HoverLabelKind = -1;  // 1 main label, 2 additional label, -1 none
  std::int32_t HoverLabelSide = 0;   // how a move turns: 0 top, 1 bottom, 2 left, 3 right
};

// A label's box in world units with the side code its moves turn by.
struct TLabelBox {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  std::int32_t side = 0;
};

// The label's text by the element's content code (or the menu's while the code is 0); empty
// when there is none. kind 1 main, 2 additional.
std::string ElementLabelText(const TElement& e, int kind, const SchOptions& opt);
// Where the sheet draws label `kind`: the places 1 (centre) to 6 (corner), in drawing order, by
// the element's content and position codes and the label menus; none for a label whose content
// is "no label". A main label placed by size stands beside the part, upright when
// `mainUpright` (its text is wider than an upright part). The additional label placed by size
// follows the main one to the opposite side, whether or not the main one shows a text.
std::vector<std::int32_t> LabelPlaces(const TElement& e, int kind, const SchOptions& opt,
                                      bool mainUpright);
// The box of label `kind` as drawn on the view, measured in the label font; false when the
// element is not on the current sheet or the label is not shown. The canvas font is restored.
bool ElementLabelBox(const Schematic& doc, int element, int kind, TView& v,
                     const SchOptions& opt, TLabelBox& box);
// Whether (x, y) lies strictly inside the main label, else the additional one; a hit is recorded
// in `hover`. Draws nothing: the caller outlines the hit with OutlineElementLabel.
bool ElementLabelHitTest(const Schematic& doc, int element, TView& v, const SchOptions& opt,
                         double x, double y, TLabelHover& hover);
// The blue frame round the hovered label; the view's colours and pen width are kept.
void OutlineElementLabel(const Schematic& doc, const TLabelHover& hover, TView& v,
                         const SchOptions& opt);
// Moves the hovered label of the element by a world displacement, turned by its side.
void MoveElementLabel(TElement& e, const TLabelHover& hover, double dx, double dy);

// A position code for a label (2 top, 3 bottom, 4 left, 5 right, 6 corner) on a side without
// pins, the preferred one when it is free.
std::int32_t FreeLabelSide(const TElement& e, std::int32_t preferred);
// Whether every used pin is bound to a live pad of the pattern; true for a pattern with two pad
// entries or fewer (no pads at all).
bool CheckPinPadMap(const TElement& e);

// Cuts every wire stretch that ends on the element's pins, drops the element from every pin
// list and from the buses its nets no longer enter, and frees the slot.
void DeleteElement(Schematic& doc, int element);

}  // namespace rozararez
