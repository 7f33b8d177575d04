/*
 * Places, draws, turns, mirrors and deletes the part symbols of a schematic, and works out where
 * their two labels stand. NewElement takes a slot and CreateElement fills it from a library part:
 * section, fields, label, pattern, pins, then turn, snap, bounds and pin numbers, where later
 * steps read what earlier ones set. Pins and shapes are stored relative to the element's x and y,
 * with y growing downwards. The label functions build on each other from text to places to box.
 * DeleteElement takes the pins out of the nets and then empties the slot, leaving other slot
 * numbers as they are.
 */
#include "rozararez/model/elements.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/patternlib.h"
#include "common/patternops.h"
#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/shapes.h"

namespace rozararez {

namespace {

// Tests the range only: a slot that passes may still be unused, so callers that need a live
// element look at `used` as well.
bool ElementOk(const Schematic& doc, int element) {
  return element >= 0 && element < static_cast<int>(doc.SchElements.size());
}

bool PartOk(const TELibrary& lib, int component, int part) {
  if (component < 0 || component >= static_cast<int>(lib.components.size())) return false;
  return part >= 0 && part < static_cast<int>(lib.components[component].size());
}

// Step 1 of the placement: among the interchangeable parts (same part name) the one whose
// part key the fewest multi-section elements carry, the first of equal counts.
int ChooseSection(const Schematic& doc, const common::TRecAr& parts, int part,
                  const SchOptions& opt) {
  // With grouping off, or for a part whose group position is below 1, the section the caller asked
  // for is taken unchanged.
  if (!opt.N_GroupParts || parts[part].groupPosition < 1) return part;
  struct Candidate {
    std::string key;
    int count = 0;
  };
  std::vector<Candidate> candidates;
  for (const common::TERecord& r : parts)
    if (r.partName == parts[part].partName) candidates.push_back({r.partKey, 0});
  // The count runs over the whole document by part key, whatever label the elements bear. With
  // keys A, B and C carried 2, 1 and 1 times, B is chosen, because the comparison below is strict
  // and keeps the earlier of equals.
  for (const TElement& e : doc.SchElements) {
    if (!e.used || !e.multiSection) continue;
    for (Candidate& c : candidates) {
      if (c.key != e.partKey) continue;
      ++c.count;
      break;
    }
  }
  int best = 10000;
  const Candidate* chosen = nullptr;
  for (const Candidate& c : candidates) {
    if (c.count < best) {
      best = c.count;
      chosen = &c;
    }
  }
  if (chosen == nullptr) return part;
  // The winner is known by its key only, so it is looked up again to get an index into the
  // component's parts.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].partKey == chosen->key) return static_cast<int>(i);
  return part;
}

// Finds the prefix for a new label in three steps: the element's own prefix, else that of another
// placed element of the same component, searched from the highest slot down, else "U". Emptied
// slots, without pins and shapes, are passed over, and so is a label whose prefix is blank.
std::string SectionLabel(const Schematic& doc, int slot, const TElement& e) {
  if (!e.prefix.empty())
    return NextSectionRefDes(doc, e.prefix, -1, e.partKey, e.multiSection, e.component);
  for (int i = static_cast<int>(doc.SchElements.size()) - 1; i >= 0; --i) {
    const TElement& o = doc.SchElements[i];
    if (i == slot || !o.used || (o.pins.empty() && o.shapes.empty())) continue;
    if (o.component != e.component || RemoveSpaces(RefDesPrefix(o.label)).empty()) continue;
    return NextSectionRefDes(doc, RefDesPrefix(o.label), e.index, e.partKey, e.multiSection,
                             o.type);
  }
  return NextSectionRefDes(doc, "U", -1, e.partKey, e.multiSection, e.component);
}

}  // namespace

// Sets label, type and section suffix of the slot. The element's prefix, component, partKey,
// multiSection and partType must already be filled in, since the label and the suffix are derived
// from them.
void GiveSectionLabel(Schematic& doc, int slot) {
  if (slot < 0 || slot >= static_cast<int>(doc.SchElements.size())) return;
  const std::string label = RemoveSpaces(SectionLabel(doc, slot, doc.SchElements[slot]));
  doc.SchElements[slot].label = label;
  // An element that joins an existing label takes over the type of the first one bearing it, so
  // that the sections of one package show the same type even where it differs from the library's
  // name.
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& o = doc.SchElements[i];
    if (static_cast<int>(i) == slot || !o.used || o.label != label) continue;
    doc.SchElements[slot].type = o.type;
    break;
  }
  TElement& e = doc.SchElements[slot];
  // A power section (partType 1) gets no suffix. For the others the slot already bears the new
  // label when the free section is looked for.
  e.sectionSuffix = e.partType != 1 ? NextFreeSection(doc, label) : std::string();
}

// Returns the slot number, or -1 for a component or part out of range, which is checked before a
// slot is taken so that a failure leaves the document as it was. A negative component asks for a
// bare slot: it is returned without being filled. The slot number also becomes the element's
// index.
int NewElement(Schematic& doc, const TELibrary& lib, int component, int part, double x,
               double y, const SchOptions& opt, TSnapGrid& grid, const TPlaceSettings& place) {
  if (component >= 0 && !PartOk(lib, component, part)) return -1;
  const int slot = TakeSlot(doc.SchElements);
  if (component < 0) return slot;
  CreateElement(doc, slot, lib, component, part, slot, x, y, opt, grid, place);
  return slot;
}

// Fills a slot that already exists and returns false, with nothing changed, when the slot or the
// part is out of range. What belongs to the whole package (type, prefix, pattern) comes from the
// component's first part; what belongs to the section comes from the part ChooseSection picks,
// which may differ from the one passed in.
bool CreateElement(Schematic& doc, int slot, const TELibrary& lib, int component, int part,
                   std::int32_t index, double x, double y, const SchOptions& opt,
                   TSnapGrid& grid, const TPlaceSettings& place) {
  if (!ElementOk(doc, slot) || !PartOk(lib, component, part)) return false;
  const common::TRecAr& parts = lib.components[component];
  const int p = ChooseSection(doc, parts, part, opt);
  const common::TERecord& src = parts[p];
  const common::TERecord& first = parts[0];

  {
    TElement& e = doc.SchElements[slot];
    e.reserved = 0;
    e.x = x;
    e.y = y;
    e.group = -1;
    e.mainLabelPosition = e.mainLabelContent = 0;
    e.extraLabelPosition = e.extraLabelContent = 0;
    e.mainLabelDx = e.mainLabelDy = e.extraLabelDx = e.extraLabelDy = 0.0;
    e.selected = false;
    e.sheet = doc.CurSheet;
    e.index = index;
    e.symbolType = src.symbolKind;
    e.pinsLeft = src.pinsLeft;
    e.pinsRight = src.pinsRight;
    e.type = e.component = first.componentName;
    e.prefix = first.prefix;
    e.pinNumberMode = src.pinNumberMode;
    e.used = true;
    e.partKey = src.partKey;
    e.multiSection = parts.size() != 1;
    // The slot's earlier content must not count as a section of the new label.
    e.pins.clear();
    e.shapes.clear();
    e.label.clear();
    e.sectionSuffix.clear();
  }
  {
    TElement& e = doc.SchElements[slot];
    e.value = src.value;
    e.partName = src.partName;
    e.partType = src.partType;
  }
  // Must follow the fields above, partType included, and precede the pattern search below, which
  // looks for other elements by this label.
  GiveSectionLabel(doc, slot);
  const std::string label = doc.SchElements[slot].label;
  // While power and ground are hidden, a new power section goes straight to the sheet number
  // PowerGndSheet gives, as if it had been there when they were hidden.
  if (src.partType == 1 && opt.N_PowerGnd)
    doc.SchElements[slot].sheet = PowerGndSheet(doc.SchElements[slot].sheet);
  // Sections of one package share a pattern: the first placed element with the same label and with
  // pins supplies it, so a pattern changed after placing is kept. Only when there is none does the
  // library's pattern serve.
  const TComRecord* pattern = &first.pattern;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& o = doc.SchElements[i];
    if (static_cast<int>(i) == slot || !o.used || o.pins.empty() || o.label != label) continue;
    pattern = &o.pattern;
    break;
  }
  TComRecord shared;
  common::CopyComRecord(shared, *pattern, common::LayerCopy::Copy);

  TElement& e = doc.SchElements[slot];
  e.pattern = std::move(shared);
  e.pins.clear();
  for (const TECont& pin : src.pins) {
    e.pins.emplace_back();
    common::CopyECont(e.pins.back(), pin);
  }
  e.shapes.clear();
  for (const TPShape& s : src.shapes) {
    e.shapes.emplace_back();
    common::CopyPShape(e.shapes.back(), s);
  }
  NormalizeSymbolElement(e);
  // The pins are copies of library records and belong to no net of this document yet.
  for (TECont& pin : e.pins) pin.net = -1;
  // Turned before the first pin is snapped: a part drawn on another grid than the sheet's would
  // otherwise leave its turned pin off the grid, away from where its ghost showed it.
  if (opt.N_PlaceComp)
    for (int t = 0; t < (place.PlaceRotation & 3); ++t) RotateElement(e, e.x, e.y);
  // Only the first used pin is snapped, and the whole element moves with it: if GridSnap puts a
  // pin at x 103 on 100, e.x goes down by 3. The other pins keep their distances to it and lie on
  // the grid only if those distances fit.
  for (std::size_t i = 0; i < e.pins.size(); ++i) {
    if (!e.pins[i].used) continue;
    if (grid.Enabled) {
      const double px = ElementPinX(e, static_cast<int>(i));
      const double py = ElementPinY(e, static_cast<int>(i));
      e.x += GridSnap(grid, px) - px;
      e.y += GridSnap(grid, py) - py;
    }
    break;
  }
  // Bounds and numbers come last because they read the final pins, shapes and pattern; the height
  // is needed just below for placing the power section.
  UpdateElementBounds(e);
  AssignPinNumbers(e);

  if (!place.AutoPowerGround) return true;
  const double height = e.height;
  // The new element counts here too, so placing a power section itself brings no second one.
  const bool hasPower = std::any_of(
      doc.SchElements.begin(), doc.SchElements.end(), [&](const TElement& o) {
        return o.used && o.label == label && o.partType == 1;
      });
  if (hasPower) return true;
  // The first power section of the component goes below the new element, 25 units clear of it:
  // with heights 60 and 40 its y is 30 + 20 + 25 = 75 below the requested point. That point is the
  // caller's x and y, not the snapped position.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].partType != 1) continue;
    // The section of the same package comes unturned and brings no further section.
    const TPlaceSettings nested{0, false};
    NewElement(doc, lib, component, static_cast<int>(i), x,
               y + height / 2.0 + parts[i].height / 2.0 + 25.0, opt, grid, nested);
    break;
  }
  return true;
}

// Draws in the caller's pen colour, with black standing for "no special colour": only then do the
// shapes turn dark blue and the selection marks take the handle colour. Neither `used` nor the
// sheet is tested here, so the caller must choose which elements to draw.
void DrawElement(const Schematic& doc, int element, TView& v, const SchOptions& opt,
                 const SchMarkState& state) {
  if (!ElementOk(doc, element)) return;
  const TElement& e = doc.SchElements[element];
  platform::Canvas& c = *v.Canvas;
  ViewScaledPenWidth(v);
  const TColor entry = c.pen.color;
  const bool black = entry == common::clBlack;
  if (black) ViewSetRGB(v, 0, 0, 150);
  for (const TPShape& s : e.shapes) {
    if (!s.used || s.kind != skText) continue;
    // The text is replaced in a copy, because the element is const and its shape must keep its own
    // text; a source other than 1 to 4 shows that text as it is.
    TPShape shown = s;
    switch (s.textSource) {
      case 1: shown.text = e.type; break;
      case 2: shown.text = e.label; break;
      case 3: shown.text = e.value; break;
      case 4: shown.text = e.partName; break;
      default: break;
    }
    DrawShapeOffset(shown, v, e.x, e.y);
  }
  for (const TPShape& s : e.shapes)
    if (s.used && s.kind != skText) DrawShapeOffset(s, v, e.x, e.y);
  if (black) ViewSetColor(v, common::clBlack);
  // The element's own mode goes before the option: 1 shows the numbers, 0 follows NP_Show, and
  // other values hide them.
  const bool numbers = e.pinNumberMode == 1 || (e.pinNumberMode == 0 && opt.NP_Show);
  const PinDrawSettings settings = PinDrawSettingsOf(opt, &doc.SchNets);
  for (const TECont& pin : e.pins)
    if (pin.used) DrawPinOffset(pin, v, numbers, settings, e.x, e.y);
  if (!e.selected || !SchMarksAllowed(v, state)) return;
  ViewSetColor(v, black ? kSchHandleColor : entry);
  c.pen.width = 2;
  // The constant part is in sheet units and 4 / Scale is four pixels, so the marks stay visible
  // when zoomed out: at scale 2 a side is 3.2 units. The squares lie outside the corners of the
  // width by height box centred on the element.
  const double side = 1.2 + 4.0 / v.Scale;
  const double l = e.x - e.width / 2.0, t = e.y - e.height / 2.0;
  const double r = e.x + e.width / 2.0, b = e.y + e.height / 2.0;
  ViewRect(v, l - side, t - side, l, t);
  ViewRect(v, r, t - side, r + side, t);
  ViewRect(v, l - side, b, l, b + side);
  ViewRect(v, r, b, r + side, b + side);
  ViewSetColor(v, entry);
}

// An element on another sheet is left alone, which also keeps hidden power sections in place while
// the current sheet's content is moved.
void MoveElement(TElement& e, std::int32_t curSheet, double dx, double dy) {
  if (e.sheet != curSheet) return;
  e.x += dx;
  e.y += dy;
}

// A quarter turn counter-clockwise on the screen about (cx, cy): a pin at (10, 0) pointing right
// goes to (0, -10) and points up, orientation 2 becoming 1. Adding 3 instead of subtracting 1
// keeps the remainder from going negative. Turned about its own origin, the element keeps its x
// and y.
void RotateElement(TElement& e, double cx, double cy) {
  for (TPShape& s : e.shapes) RotateShape(s, 0.0, 0.0);
  std::swap(e.width, e.height);
  for (TECont& pin : e.pins) {
    pin.orientation = (pin.orientation + 3) % 4;
    const double x = pin.x;
    pin.x = pin.y;
    pin.y = -x;
  }
  if (cx != e.x || cy != e.y) {
    const double x = e.x;
    e.x = cx - cy + e.y;
    e.y = cx + cy - x;
  }
}

// Mirrors left and right about the element's own origin, so x, y, width and height stay as they
// are. Left and right pins swap orientation, while those pointing up or down keep theirs.
void MirrorElementX(TElement& e) {
  for (TECont& pin : e.pins) {
    pin.x = -pin.x;
    if (pin.orientation == 0) pin.orientation = 2;
    else if (pin.orientation == 2) pin.orientation = 0;
  }
  for (TPShape& s : e.shapes) {
    for (TDPoint& p : s.points) p.x = -p.x;
    // Negating reverses the order of a shape's coordinates, 2 and 8 becoming -2 and -8, so each
    // shape is normalized after its points have changed.
    NormalizeShape(s);
  }
}

void MirrorElementY(TElement& e) {
  for (TECont& pin : e.pins) {
    pin.y = -pin.y;
    if (pin.orientation == 1) pin.orientation = 3;
    else if (pin.orientation == 3) pin.orientation = 1;
  }
  for (TPShape& s : e.shapes) {
    for (TDPoint& p : s.points) p.y = -p.y;
    NormalizeShape(s);
  }
}

void UpdateElementBounds(TElement& e) {
  // Starting from zero makes the origin part of the box: pins at x 5 and 20 give a width of 20,
  // not 15. The minimum of 9 keeps an element with few or no pins large enough to have an area.
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  auto extend = [&](double x, double y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  };
  for (const TECont& pin : e.pins)
    if (pin.used) extend(pin.x, pin.y);
  for (const TPShape& s : e.shapes)
    if (s.used)
      for (const TDPoint& p : s.points) extend(p.x, p.y);
  e.width = std::max(x1 - x0, 9.0);
  e.height = std::max(y1 - y0, 9.0);
}

// A live pad's text replaces whatever number the pin had. Without such a pad an existing number
// stays, and an empty one becomes the pad index or, if that is below 1, the pin's place counted
// from 1: the third pin with pad index 0 gets "3". Testing k >= 1 first keeps a negative index
// from turning into a huge unsigned one.
void AssignPinNumbers(TElement& e) {
  const std::vector<common::TContact>& pads = e.pattern.pads;
  for (std::size_t i = 0; i < e.pins.size(); ++i) {
    TECont& pin = e.pins[i];
    if (!pin.used) continue;
    const std::int32_t k = pin.padIndex;
    if (k >= 1 && common::IsLivePad(pads, static_cast<std::size_t>(k))) {
      pin.number = pads[k].numberText;
    } else if (pin.number.empty()) {
      pin.number = std::to_string(k >= 1 ? static_cast<long long>(k)
                                          : static_cast<long long>(i) + 1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Labels

namespace {

// Position codes.
enum : std::int32_t {
  // 0 leaves the position to the checked menu items. 7 is no place itself: LabelPlaces resolves it
  // to a side that depends on the pins or on the other label.
  lpNone = 0,
  lpCenter = 1,
  lpTop = 2,
  lpBottom = 3,
  lpLeft = 4,
  lpRight = 5,
  lpCorner = 6,
  lpSize = 7,
};

// The menu items of one label, in the content and position code order.
struct LabelMenu {
  bool noText, names, labels, values, namesOnly;
  bool center, top, bottom, left, right, corner, size;
};

// Both lists are positional, so their order must match the fields of LabelMenu exactly; two items
// swapped would still compile, as they are all bools.
LabelMenu MenuOf(const SchOptions& o, int kind) {
  if (kind == 1)
    return {o.NF_NoText, o.NF_Names,  o.NF_Labels, o.NF_Values, o.NF_NamesOnly,
            o.NF_Center, o.NF_Top,    o.NF_Bottom, o.NF_Left,   o.NF_Right,
            o.NF_Corner, o.NF_Size};
  return {o.NFA_NoText, o.NFA_Names,  o.NFA_Labels, o.NFA_Values, o.NFA_NamesOnly,
          o.NFA_Center, o.NFA_Top,    o.NFA_Bottom, o.NFA_Left,   o.NFA_Right,
          o.NFA_Corner, o.NFA_Size};
}

// Codes 0 and 1 give an empty text, which callers take as "no label". For a multi-section element,
// type 7400 with part name GATE reads "7400 (GATE)", and label U3 with suffix B reads "U3.B".
std::string ContentText(const TElement& e, std::int32_t code) {
  switch (code) {
    case 2: return e.multiSection ? e.type + " (" + e.partName + ")" : e.type;
    case 3: {
      if (e.multiSection && !RemoveSpaces(e.sectionSuffix).empty())
        return e.label + "." + e.sectionSuffix;
      return e.label;
    }
    case 4: return e.value;
    case 5: return e.type;
    default: return {};
  }
}

struct Metrics {
  double tw = 0.0, th = 0.0;  // pixels
};

Metrics Measure(TView& v, const SchOptions& opt, const std::string& text) {
  platform::Canvas& c = *v.Canvas;
  const platform::Font saved = c.font;
  c.font.name = opt.LabelFontName;
  // The font follows the zoom: a label size of 12 at scale 2 is measured at 12 * 2 / 1.2 = 20. The
  // result is in pixels, and BoxAt divides by the scale to get sheet units.
  c.font.size = std::max(1, common::RoundInt(opt.LabelFontSize * v.Scale / 1.2));
  Metrics m{static_cast<double>(c.TextWidth(text)), static_cast<double>(c.TextHeight(text))};
  c.font = saved;
  return m;
}

// Returns the box with its side: 0 and 1 for level text, 2 and 3 for turned text, whose box has
// the text height as its width. For the four sides, dx shifts along the text and dy away from the
// element, so a left label with dy 5 stands 5 further left. MoveElementLabel relies on these
// signs, so the two must change together.
TLabelBox BoxAt(const TElement& e, std::int32_t position, const Metrics& m, double s, double dx,
                double dy) {
  const double x = e.x, y = e.y, W = e.width, H = e.height;
  const double tw = m.tw / s, th = m.th / s;
  TLabelBox b;
  switch (position) {
    case lpCenter:
      // The side follows the text's direction, so that a dragged label follows the mouse.
      if (H > W) b = {x - th / 2 - dy, y - tw / 2 - dx, x + th / 2 - dy, y + tw / 2 - dx, 2};
      else b = {x - tw / 2 + dx, y - th / 2 - dy, x + tw / 2 + dx, y + th / 2 - dy, 0};
      break;
    case lpTop:
      b = {x - tw / 2 + dx, y - H / 2 - th - dy, x + tw / 2 + dx, y - H / 2 - dy, 0};
      break;
    case lpBottom:
      b = {x - tw / 2 + dx, y + H / 2 + dy, x + tw / 2 + dx, y + H / 2 + th + dy, 1};
      break;
    case lpLeft:
      b = {x - W / 2 - th - dy, y - tw / 2 - dx, x - W / 2 - dy, y + tw / 2 - dx, 2};
      break;
    case lpRight:
      b = {x + W / 2 + dy, y - tw / 2 - dx, x + W / 2 + th + dy, y + tw / 2 - dx, 3};
      break;
    default:  // corner
      b = {x + W / 2 + dx, y - H / 2 - th - 2 - dy, x + W / 2 + tw + dx, y - H / 2 - 2 - dy, 0};
      break;
  }
  return b;
}

}  // namespace

std::string ElementLabelText(const TElement& e, int kind, const SchOptions& opt) {
  const std::int32_t code = kind == 1 ? e.mainLabelContent : e.extraLabelContent;
  if (code != 0) return ContentText(e, code);
  const LabelMenu m = MenuOf(opt, kind);
  if (m.noText) return {};
  std::int32_t c = 0;
  // Several items may be checked, and the last test that holds wins: names only, then names,
  // values, labels. With none checked the code stays 0 and the text is empty.
  if (m.labels) c = 3;
  if (m.values) c = 4;
  if (m.names) c = 2;
  if (m.namesOnly) c = 5;
  return ContentText(e, c);
}

// Lists the places where the label is shown, empty when there is none. The additional label may
// depend on the main one, so the main label's place is worked out first for both kinds. The order
// of the list matters, as ElementLabelBox uses its first entry.
std::vector<std::int32_t> LabelPlaces(const TElement& e, int kind, const SchOptions& opt,
                                      bool mainUpright) {
  const auto noLabel = [](std::int32_t content, const LabelMenu& m) {
    return content == 1 || (content == 0 && m.noText);
  };
  // The places of one label whose position resolves to r (0: each side its menu checks).
  const auto places = [](std::int32_t code, std::int32_t r, const LabelMenu& m) {
    std::vector<std::int32_t> at;
    if (code == lpCenter || (code == 0 && m.center)) at.push_back(lpCenter);
    const std::pair<bool, std::int32_t> sides[] = {
        {m.top, lpTop}, {m.left, lpLeft}, {m.bottom, lpBottom}, {m.right, lpRight},
        {m.corner, lpCorner}};
    for (const auto& [item, side] : sides)
      if ((item && r == 0) || r == side) at.push_back(side);
    return at;
  };
  const LabelMenu main = MenuOf(opt, 1);
  // Where the main label went; a part without one has it on top.
  std::int32_t r = lpTop;
  if (!noLabel(e.mainLabelContent, main)) {
    const std::int32_t code = e.mainLabelPosition;
    r = code == lpSize || (code == 0 && main.size)
            ? FreeLabelSide(e, mainUpright ? lpRight : lpTop)
            : code;
    if (kind == 1) return places(code, r, main);
  } else if (kind == 1) {
    return {};
  }
  const LabelMenu extra = MenuOf(opt, 2);
  if (noLabel(e.extraLabelContent, extra)) return {};
  const std::int32_t code = e.extraLabelPosition;
  // r still holds the main label's place here, and lpTop for a part without a main label, which
  // puts the additional one at the bottom.
  if (code == lpSize || (code == 0 && extra.size)) {
    // Across from the main label; a centred one keeps the additional label off the sides.
    switch (r) {
      case 0:
        // The main label follows its menu and may stand on several sides; the last checked one in
        // this order decides. With none checked, r stays 0 and the additional label's own menu
        // chooses the sides.
        r = 0;
        if (main.top) r = lpBottom;
        if (main.bottom) r = lpTop;
        if (main.left) r = lpRight;
        if (main.right) r = lpLeft;
        if (main.corner) r = lpBottom;
        break;
      case lpTop: case lpCorner: r = lpBottom; break;
      case lpBottom: r = lpTop; break;
      case lpLeft: r = lpRight; break;
      case lpRight: r = lpLeft; break;
      default: break;
    }
  } else {
    r = code;
  }
  return places(code, r, extra);
}

bool ElementLabelBox(const Schematic& doc, int element, int kind, TView& v,
                     const SchOptions& opt, TLabelBox& box) {
  if (!ElementOk(doc, element) || (kind != 1 && kind != 2)) return false;
  const TElement& e = doc.SchElements[element];
  if (!e.used || e.sheet != doc.CurSheet) return false;
  const std::string text = ElementLabelText(e, kind, opt);
  if (text.empty()) return false;
  const double s = v.Scale;
  // The main text is measured for both kinds, because its width decides whether a tall element has
  // its main label on the right, and the additional label's place can hang on that.
  const Metrics main = Measure(v, opt, ElementLabelText(e, 1, opt));
  const std::vector<std::int32_t> at =
      LabelPlaces(e, kind, opt, e.height > e.width && main.tw / s > e.width);
  if (at.empty()) return false;
  const Metrics m = kind == 1 ? main : Measure(v, opt, text);
  box = kind == 1 ? BoxAt(e, at.front(), m, s, e.mainLabelDx, e.mainLabelDy)
                  : BoxAt(e, at.front(), m, s, e.extraLabelDx, e.extraLabelDy);
  return true;
}

// The main label is tried first and wins where the boxes overlap; a point exactly on an edge does
// not hit. On a miss `hover` is left unchanged. It receives the element's index, which
// OutlineElementLabel uses as a slot, so the two must stay equal, as NewElement makes them.
bool ElementLabelHitTest(const Schematic& doc, int element, TView& v, const SchOptions& opt,
                         double x, double y, TLabelHover& hover) {
  for (int kind = 1; kind <= 2; ++kind) {
    TLabelBox b;
    if (!ElementLabelBox(doc, element, kind, v, opt, b)) continue;
    const double l = std::min(b.left, b.right), r = std::max(b.left, b.right);
    const double t = std::min(b.top, b.bottom), bo = std::max(b.top, b.bottom);
    if (!(x > l && x < r && y > t && y < bo)) continue;
    hover.HoverLabelElement = doc.SchElements[element].index;
    hover.HoverLabelKind = kind;
    hover.HoverLabelSide = b.side;
    return true;
  }
  return false;
}

void OutlineElementLabel(const Schematic& doc, const TLabelHover& hover, TView& v,
                         const SchOptions& opt) {
  TLabelBox b;
  // The box is worked out afresh, so nothing is drawn when the hovered element is no longer in
  // use, is on another sheet or has lost its label.
  if (!ElementLabelBox(doc, hover.HoverLabelElement, hover.HoverLabelKind, v, opt, b)) return;
  platform::Canvas& c = *v.Canvas;
  const platform::Pen pen = c.pen;
  const platform::Brush brush = c.brush;
  ViewSetRGB(v, 0, 0, 255);
  c.pen.width = v.Scale >= 3.0 ? 2 : 1;
  ViewFrameRect(v, b.left, b.top, b.right, b.bottom);
  c.pen = pen;
  c.brush = brush;
}

void MoveElementLabel(TElement& e, const TLabelHover& hover, double dx, double dy) {
  double* ox = nullptr;
  double* oy = nullptr;
  if (hover.HoverLabelKind == 1) {
    ox = &e.mainLabelDx;
    oy = &e.mainLabelDy;
  } else if (hover.HoverLabelKind == 2) {
    ox = &e.extraLabelDx;
    oy = &e.extraLabelDy;
  } else {
    return;
  }
  // The inverse of BoxAt's shifts, so that the box follows the mouse. On side 2 a move of (3, 4)
  // takes 4 from the x offset and 3 from the y offset, and BoxAt, subtracting both, moves the box
  // by 3 in x and 4 in y.
  switch (hover.HoverLabelSide) {
    case 0: *ox += dx; *oy -= dy; break;
    case 1: *ox += dx; *oy += dy; break;
    case 2: *ox -= dy; *oy -= dx; break;
    case 3: *ox -= dy; *oy += dx; break;
    default: break;
  }
}

// Keeps the preferred side if no used pin points that way, else takes the first free of top,
// right, left and bottom, and the corner when pins point in all four directions. With pins left
// and right, a preferred right becomes top. The result is a position code, while `dir` is a pin
// orientation; bottom and down are both 3 and need no conversion.
std::int32_t FreeLabelSide(const TElement& e, std::int32_t preferred) {
  std::array<bool, 4> pins{};  // by orientation: 0 left, 1 up, 2 right, 3 down
  for (const TECont& p : e.pins)
    if (p.used && p.orientation >= 0 && p.orientation < 4) pins[p.orientation] = true;
  std::int32_t dir = preferred;
  if (preferred == lpTop) dir = 1;
  else if (preferred == lpLeft) dir = 0;
  else if (preferred == lpRight) dir = 2;
  if (dir < 0 || dir > 3 || !pins[dir]) return preferred;
  if (!pins[1]) return lpTop;
  if (!pins[2]) return lpRight;
  if (!pins[0]) return lpLeft;
  if (!pins[3]) return lpBottom;
  return lpCorner;
}

bool CheckPinPadMap(const TElement& e) {
  const std::vector<common::TContact>& pads = e.pattern.pads;
  // Pad indices count from 1, so up to two entries mean at most one pad a pin could name; such
  // patterns pass unchecked.
  if (pads.size() <= 2) return true;
  for (const TECont& p : e.pins) {
    if (!p.used) continue;
    if (p.padIndex < 1 || !common::IsLivePad(pads, static_cast<std::size_t>(p.padIndex)))
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------

void DeleteElement(Schematic& doc, int element) {
  if (!ElementOk(doc, element)) return;
  doc.SchElements[element].used = false;
  const std::int32_t index = element;
  std::vector<std::int32_t> touched;
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    // The stretches to the element's pins at wire starts go first, then those at wire ends; a
    // cut can hand such an end to another wire, so both are swept until none is left.
    bool cut = false;
    for (bool again = true; again;) {
      again = false;
      for (const bool ends : {false, true}) {
        // The call stands left of the ||, so the sweep over the wire ends runs even when the one
        // over the starts has already cut something.
        again = CutMatchingNetWireEnds(doc, n, [&](const TNLine& w, bool atEnd) {
                  return atEnd == ends && (atEnd ? w.endKind : w.startKind) == ekPin &&
                         (atEnd ? w.endRef : w.startRef) == index;
                }) || again;
      }
      // The last round leaves `again` false, so `cut` remembers whether an earlier one cut
      // anything.
      cut = cut || again;
    }
    if (cut) touched.push_back(n);
    // A pin joined without a wire of its own leaves the list as well.
    TNet& net = doc.SchNets[n];
    // Runs downwards so that removing an entry does not shift those still to be looked at.
    for (int k = static_cast<int>(net.pinElements.size()) - 1; k >= 0; --k)
      if (net.pinElements[k] == index) RemoveNetPin(doc, n, index, net.pinPositions[k]);
  }
  // A net whose bus entries went with the cut stretches leaves those buses.
  for (int b = 0; b < static_cast<int>(doc.SchBuses.size()); ++b) {
    const TBus& bus = doc.SchBuses[b];
    if (!bus.used) continue;
    // Only buses that have a net with a cut wire among their members are pruned.
    if (std::any_of(bus.memberNets.begin(), bus.memberNets.end(), [&](std::int32_t m) {
          return std::find(touched.begin(), touched.end(), m) != touched.end();
        }))
      PruneBusMembers(doc, b);
  }
  TElement& e = doc.SchElements[element];
  // The slot is emptied but stays in the array, since nets and wires refer to elements by slot
  // number.
  e.pins.clear();
  e.shapes.clear();
  e.label.clear();
  e.type.clear();
  common::ClearComRecord(e.pattern);
}

}  // namespace rozararez
