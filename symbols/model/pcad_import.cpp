/*
 * Turns a library text of nested keyword lists into components with symbols, pins, patterns and
 * pad bindings. A scanner reports lists as they open and close to one reader: opening mostly
 * creates the object, closing fills it in, so inner lists act before the list around them. Symbols
 * and patterns are stored as they are read and copied into a component when its attached lists
 * name them, so a definition has to precede its use. After the scan come the clean-up steps, in an
 * order that matters: pin numbering, shape, pin and hole fixes, filters, and a trial of the file
 * writer. All this runs on a scratch library that replaces the caller's at the very end, so a
 * failed import leaves the caller's library as it was.
 */
#include "symbols/model/pcad_import.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "common/complib.h"
#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/pcad_lia.h"
#include "symbols/model/parts.h"

namespace symbols {
namespace {

using common::LiaKeyword;
using common::LiaList;
using common::LiaStack;

// The length a pin starts with, the length of the power part's pins, and the cap FinishPcadImport
// puts on longer pins.
constexpr double kPinLength = 11.43;
constexpr double kPitch = 7.62;

// One row of a component's pin table. AddPart finds the row for a symbol's pin by symbolPin and
// part together; the defaults of 0 stay where the text gives no value.
struct PinRow {
  std::string name;
  std::string number;
  std::int32_t symbolPin = 0;
  // Rows of part 0 belong to no numbered part: AttachPattern gathers them into the power part.
  std::int32_t part = 0;
};

// Coordinates arrive here converted and centred, so equal places may differ by rounding; a
// difference of about 0.01 still counts as equal.
bool Near(double a, double b) { return std::fabs(a - b) <= 0.01; }

// The component name without trailing characters below '0' (blanks, punctuation).
std::string TrimComponentName(std::string name) {
  while (!name.empty() && static_cast<unsigned char>(name.back()) < '0') name.pop_back();
  // "AB12 -" comes out as "AB12". The unsigned cast above keeps bytes from 0x80 up, which a signed
  // char would rank below '0'; a name made up of low characters alone ends up empty.
  return name;
}

// Replaces whatever layers the part had: pins go on layer 0, shapes on layer 1. It lists the slots
// present at the moment of the call, so it has to run after the last pin or shape is added.
void GiveTwoLayers(TERecord& part) {
  part.layers.assign(2, TELayer{});
  InitELayer(part.layers[0], 0);
  InitELayer(part.layers[1], 1);
  for (std::size_t i = 0; i < part.pins.size(); ++i)
    part.layers[0].pinIndexes.push_back(static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < part.shapes.size(); ++i)
    part.layers[1].shapeIndexes.push_back(static_cast<std::int32_t>(i));
}

// The anchor code's box corners around (ax, ay).
std::pair<TDPoint, TDPoint> TextBox(int code, double ax, double ay, double w, double h) {
  // Codes 0 to 7 walk clockwise round the box from its upper left corner, with y growing
  // downwards; anything else is the centre. Code 4 is the lower right corner: an anchor at (100,
  // 50) with size 20 by 10 gives (80, 40) to (100, 50).
  switch (code) {
    case 0: return {{ax, ay}, {ax + w, ay + h}};
    case 1: return {{ax - w / 2, ay}, {ax + w / 2, ay + h}};
    case 2: return {{ax - w, ay}, {ax, ay + h}};
    case 3: return {{ax - w, ay - h / 2}, {ax, ay + h / 2}};
    case 4: return {{ax - w, ay - h}, {ax, ay}};
    case 5: return {{ax - w / 2, ay - h}, {ax + w / 2, ay}};
    case 6: return {{ax, ay - h}, {ax + w, ay}};
    case 7: return {{ax, ay - h / 2}, {ax + w, ay + h / 2}};
    default: return {{ax - w / 2, ay - h / 2}, {ax + w / 2, ay + h / 2}};
  }
}

// True for "1, 2-4", false for "A1". An empty text passes as well, so FinishPcadImport clears
// empty labels along with the numeric ones.
bool OnlyNumberText(const std::string& text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '-')) return false;
  return true;
}

// Receives the scanner's events and builds components in the library it was given. The object
// being read is the last one in its list (symbol, pin, shape, row), so values from inner lists go
// to the most recently opened one. The members below carry values between sibling lists, which
// makes the order of those lists in the text significant.
class ComponentReader {
 public:
  ComponentReader(TELibrary& lib, const PcadImportOptions& options)
      : lib_(lib), options_(options) {}

  bool Open(const LiaStack& stack, bool mayAct);
  void Close(const LiaStack& stack);

  // Sees each event before this class does; an event it takes is not handled here. Its pattern
  // list also receives the patterns of the loaded libraries.
  common::LiaPatternReader patterns{common::LiaReaderKind::Components};
  // Pattern names that could not be attached, each once, in the order they were first met.
  std::vector<std::string> missing;

 private:
  // This pointer and those from the two helpers below last only until the list they point into
  // grows, so they are fetched anew for each event.
  TERecord* LastSymbol() { return symbols_.empty() ? nullptr : &symbols_.back(); }
  TPShape* LastShape() {
    TERecord* s = LastSymbol();
    return s && !s->shapes.empty() ? &s->shapes.back() : nullptr;
  }
  TECont* LastPin() {
    TERecord* s = LastSymbol();
    return s && !s->pins.empty() ? &s->pins.back() : nullptr;
  }
  // Null before the first component. The component is held by index because appending to the
  // library may move its elements.
  TRecAr* Current() {
    return current_ && *current_ < lib_.components.size() ? &lib_.components[*current_] : nullptr;
  }
  void ResetPowerTemplate();
  void CloseSymbolList(const LiaStack& stack);
  void FinishPin();
  void AddPart(const std::string& symbolName);
  std::int64_t FindPattern(const std::string& name) const;
  void AttachPattern(const std::string& name);
  void BindPin(const std::string& pinNumber);
  void Alias(const LiaList& list);

  TELibrary& lib_;
  const PcadImportOptions& options_;
  // Kept for the whole scan, since several components may name the same symbol.
  std::vector<TERecord> symbols_;
  // Each symbol's pins' own numbers ("pinNum"), by pin; 0 where the file gives none.
  std::vector<std::vector<std::int32_t>> pinNumbers_;
  std::vector<PinRow> rows_;
  // A template filled from the rows of part 0 and then copied into the component as its power
  // part.
  TERecord power_;
  bool firstComponentSeen_ = false;
  std::optional<std::size_t> current_;
  std::string componentName_;
  // Whether the symbol named by the attached symbol list is to be added. It has to be settled
  // before the symbol name closes.
  bool alternate_ = false;
  std::int32_t partNumber_ = 0;
  // The pad named last in the pad map, held until the pin reference that goes with it closes.
  std::string padNumberText_;
  int justify_ = 0;
  bool flipped_ = false;
  int pinRotation_ = 0;  // of the pin being read, whole degrees
  // The value -10000 means not read yet; a line tells its first point from its second by it.
  double x1_ = -10000, y1_ = -10000, x2_ = -10000, y2_ = -10000, radius_ = -10000,
         start_ = -10000;
};

// AttachPattern indexes shape 0 and layer 0 without a check, so the template must have both from
// the start.
void ComponentReader::ResetPowerTemplate() {
  power_ = TERecord{};
  power_.shapes.resize(1);
  power_.layers.assign(2, TELayer{});
}

// Creates the object a list describes and resets the values its inner lists will set. The parent
// keyword is checked where the same word can occur elsewhere, such as a pin or a line outside a
// symbol.
bool ComponentReader::Open(const LiaStack& stack, bool mayAct) {
  bool acted = false;
  if (patterns.Open(stack, mayAct, acted)) return acted;
  const LiaList& top = stack.back();
  const std::string& k = top.keyword;
  const std::string& parent = LiaKeyword(stack, 1);
  if (!mayAct) return false;
  if (k == "symboldef") {
    TERecord s;
    s.present = true;
    s.componentName = top.Token(1);
    s.symbolKind = kKindFree;
    s.pinNumberMode = 0;
    symbols_.push_back(std::move(s));
    pinNumbers_.emplace_back();
    return true;
  }
  if (k == "pin" && parent == "symboldef") {
    if (TERecord* s = LastSymbol()) {
      TECont pin;
      pin.used = true;
      pin.orientation = 2;
      pin.length = kPinLength;
      pin.padIndex = -1;
      s->pins.push_back(pin);
      // Grows in step with the pins, so one index serves both lists; 0 makes AddPart fall back to
      // the pin's place.
      pinNumbers_.back().push_back(0);
    }
    pinRotation_ = 0;
    return true;
  }
  // Arcs, lines and texts are marked used in CloseSymbolList, once enough of them has been read to
  // give them points. A polygon has no such completing value, so it is marked here and its points
  // are simply appended.
  if ((k == "arc" || k == "line" || k == "text" || k == "poly") && parent == "symboldef") {
    flipped_ = false;
    justify_ = 0;
    x1_ = y1_ = x2_ = y2_ = radius_ = start_ = -10000;
    if (TERecord* s = LastSymbol()) {
      s->shapes.emplace_back();
      if (k == "poly") {
        s->shapes.back().used = true;
        s->shapes.back().kind = kShapePolygon;
      }
    }
    return true;
  }
  if (k == "compdef") {
    // Loaded patterns are added once, behind those the text has defined so far. FindPattern
    // searches from the front, so between equal names the text's own pattern wins.
    if (!firstComponentSeen_) {
      firstComponentSeen_ = true;
      if (options_.loadedLibraries) {
        for (const common::TLibrary& l : *options_.loadedLibraries)
          for (const TComRecord& p : l.patterns)
            if (!common::LiaNameBeginsWith(p.name, "PGA")) patterns.patterns.push_back(p);
      }
    }
    lib_.components.emplace_back();
    current_ = lib_.components.size() - 1;
    componentName_ = top.Token(1);
    rows_.clear();
    // Every component starts from an empty power part: pins of the one before must not leak in.
    ResetPowerTemplate();
    return true;
  }
  if (k == "comppin" && parent == "compdef") {
    rows_.emplace_back();
    rows_.back().number = top.Token(1);
    return true;
  }
  if (k == "attachedsymbol" && parent == "compdef") {
    // A list that gives no type counts as the normal one.
    alternate_ = true;
    return true;
  }
  return false;
}

// Runs when the pin closes, because it needs both the length and the rotation. A rotation other
// than 90, 180 or 270 is handled as 0.
void ComponentReader::FinishPin() {
  // In the file a pin starts at its point, where wires attach, and runs by its rotation (degrees
  // counter-clockwise, y up) and length towards the body. The editor keeps the body point and
  // the direction from it to the connection end, so the pin is turned round: read the other way
  // it sat backwards, connected at the body edge.
  TECont* pin = LastPin();
  if (!pin) return;
  double dx = 1.0, dy = 0.0;  // towards the body, editor's y down
  pin->orientation = 0;       // towards the connection end
  if (pinRotation_ == 180) dx = -1.0, pin->orientation = 2;
  else if (pinRotation_ == 90) dx = 0.0, dy = -1.0, pin->orientation = 3;
  else if (pinRotation_ == 270) dx = 0.0, dy = 1.0, pin->orientation = 1;
  // With the connection end at (0, 0), length 11.43 and rotation 90, the body point becomes (0,
  // -11.43) and the orientation 3, pointing down to the connection.
  pin->x += dx * pin->length;
  pin->y += dy * pin->length;
}

void ComponentReader::CloseSymbolList(const LiaStack& stack) {
  const LiaList& top = stack.back();
  const std::string& k = top.keyword;
  const std::string& parent = LiaKeyword(stack, 1);
  if (parent == "pin") {
    TECont* pin = LastPin();
    if (!pin) return;
    if (k == "pt") {
      // The file's point is the connection end; the body point follows when the pin closes.
      const TDPoint p = common::LiaPoint(top, patterns.Units());
      // The text's y grows upwards and the editor's downwards, so the sign is turned here and for
      // the symbol's other points below.
      pin->x = p.x, pin->y = -p.y;
      // Stands until a length list follows the point and replaces it.
      pin->length = 22.86;
    } else if (k == "pinlength") {
      pin->length = common::LiaLength(top, patterns.Units());
    } else if (k == "rotation") {
      // Rounded to whole degrees so that FinishPin can compare exactly: 89.9999 counts as 90.
      pinRotation_ = static_cast<int>(std::nearbyint(common::LiaPlain(top)));
    } else if (k == "outsideedgestyle" && common::LowerCaseCp1251(top.Token(1)) == "dot") {
      pin->pinType = 1;
    } else if (k == "pinnum" && !pinNumbers_.empty() && !pinNumbers_.back().empty()) {
      try {
        pinNumbers_.back().back() = common::LiaInteger(top);
      } catch (const common::LiaFault&) {
        // A number the table cannot name: the pin is named by its place, as without one.
      }
    }
    return;
  }
  TPShape* s = LastShape();
  if (!s) return;
  if (parent == "arc") {
    if (k == "pt") {
      const TDPoint p = common::LiaPoint(top, patterns.Units());
      x1_ = p.x, y1_ = -p.y;
    } else if (k == "radius") {
      radius_ = common::LiaLength(top, patterns.Units());
    } else if (k == "startangle") {
      start_ = common::LiaPlain(top) * std::numbers::pi / 180.0;
    } else if (k == "sweepangle") {
      // The sweep completes the arc, so its centre, radius and start angle have to be read before
      // it. The width is independent and may come at any time.
      const common::LiaArc arc =
          common::LiaArcPoints(x1_, y1_, radius_, start_, common::LiaPlain(top) * std::numbers::pi / 180.0);
      s->used = true;
      s->kind = arc.fullCircle ? 6 : kShapeArc;
      s->points = arc.fullCircle ? std::vector<TDPoint>{arc.p1, arc.p2}
                                 : std::vector<TDPoint>{arc.p1, arc.p2, arc.p3};
    } else if (k == "width") {
      s->width = common::LiaLength(top, patterns.Units());
    }
  } else if (parent == "line" && k == "pt") {
    const TDPoint p = common::LiaPoint(top, patterns.Units());
    // The first point is only remembered; the next one makes the line.
    if (x1_ == -10000) {
      x1_ = p.x, y1_ = -p.y;
    } else {
      s->used = true;
      s->kind = 1;
      s->points = {{x1_, y1_}, {p.x, -p.y}};
    }
  } else if (parent == "poly" && k == "pt") {
    const TDPoint p = common::LiaPoint(top, patterns.Units());
    s->points.push_back({p.x, -p.y});
  } else if (parent == "text") {
    if (k == "pt") {
      const TDPoint p = common::LiaPoint(top, patterns.Units());
      x1_ = p.x, y1_ = -p.y;
      // Lower left is the anchor unless a justify list follows. Since the point resets both anchor
      // and rotation, lists that change them count only after it.
      justify_ = 6;
      s->rotation = 0;
    } else if (k == "rotation") {
      const double r = common::LiaPlain(top);
      if (r == 90) s->rotation = 1;
      else if (r == 180) s->rotation = 2;
      else if (r == 270) s->rotation = 3;
    } else if (k == "justify") {
      // A name's index is its TextBox code, so the order here must match that function. An unknown
      // name leaves the anchor as it was.
      static const char* const kNames[] = {"upperleft", "uppercenter", "upperright",
                                           "right",     "lowerright",  "lowercenter",
                                           "lowerleft", "left",        "center"};
      const std::string j = common::LowerCaseCp1251(top.Token(1));
      for (int i = 0; i < 9; ++i)
        if (j == kNames[i]) justify_ = i;
    } else if (k == "isflipped" && common::LowerCaseCp1251(top.Token(1)) == "true") {
      flipped_ = true;
    } else if (k == "extent") {
      // Placed about the start value, the text would lie where no library file can hold it.
      if (x1_ == common::kLiaUnset) throw common::LiaFault("текст без точки привязки");
      const TDPoint size = common::LiaPoint(top, patterns.Units());
      // A quarter turn counter-clockwise moves an edge anchor two codes back. Upper left, 0,
      // turned once gives -2, wrapped to 6, lower left; lower left, 6, gives 4, lower right.
      const int r = s->rotation & 3;
      int code = justify_ - 2 * r;
      if (code < 0) code += 8;
      if (flipped_) {
        // Mirrors left and right: 0 swaps with 2, 3 with 7 and 4 with 6, while 1, 5 and 8 lie on
        // the middle axis and stay.
        static const int kSwap[9] = {2, 1, 0, 7, 6, 5, 4, 3, 8};
        code = kSwap[code];
      }
      const auto [a, b] = TextBox(code, x1_, y1_, size.x, size.y);
      s->used = true;
      s->kind = kShapeText;
      s->points = {a, b};
      // The box already accounts for the full turn, so what remains is whether the text runs
      // sideways: 180 degrees becomes 0 and 270 becomes 1.
      s->rotation = (r & 1) ? 1 : 0;
      // The string belongs to the enclosing text list, which is still open one level up the stack.
      s->text = stack[stack.size() - 2].Token(1);
      s->fontSize = 30;
      s->fontName = "Arial";
      s->textColor = 0x800000;  // RGB (0, 0, 128)
      // Without a canvas the box stays exactly as the extent gave it.
      if (options_.canvas) MoveShapeHandle(*s, 5, b.x, b.y, *options_.canvas, options_.scale);
    }
  }
}

// Runs when a symbol name closes, so the pin table and the part number must have been read by
// then. A name that matches no symbol adds no part. The symbol is copied, leaving the stored one
// ready for other components.
void ComponentReader::AddPart(const std::string& symbolName) {
  TRecAr* component = Current();
  if (!component) return;
  const std::int64_t found = common::LiaFindByName(
      symbols_, symbolName, [](const TERecord& s) -> const std::string& { return s.componentName; });
  if (found < 0) return;
  TERecord part;
  common::CopyERecord(part, symbols_[static_cast<std::size_t>(found)]);
  const std::vector<std::int32_t>& numbers = pinNumbers_[static_cast<std::size_t>(found)];
  for (std::size_t i = 0; i < part.pins.size(); ++i) {
    // The table names a symbol's pin by its "pinNum", which is its place in the symbol as
    // exporters write it; a symbol whose pins come in another order keeps each row with the
    // pin the file numbers so (by its place alone the row would name another pin).
    const std::int32_t number =
        i < numbers.size() && numbers[i] > 0 ? numbers[i] : static_cast<std::int32_t>(i + 1);
    // The first row that matches both numbers wins. A pin without a row keeps what the symbol gave
    // it, and a row whose symbolPin is 0 matches nothing, as the numbers sought start at 1.
    for (const PinRow& row : rows_) {
      if (row.symbolPin == number && row.part == partNumber_) {
        part.pins[i].used = true;
        part.pins[i].name = row.name;
        part.pins[i].number = row.number;
        break;
      }
    }
  }
  part.partType = kPartNormal;
  part.partName = "Part " + std::to_string(partNumber_);
  CenterPart(part);
  UpdatePartSize(part);
  part.componentName = TrimComponentName(componentName_);
  GiveTwoLayers(part);
  // The first part added becomes part 0, which AttachPattern and BindPin use as the carrier of the
  // component's pattern.
  component->push_back(std::move(part));
}

// Tries the exact name over the whole list before the original names, so a pattern that really
// bears the name is preferred to one derived from it. The shared name search comes last; a
// negative result means not found.
std::int64_t ComponentReader::FindPattern(const std::string& name) const {
  const std::vector<TComRecord>& all = patterns.patterns;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<std::int64_t>(i);
  // A pattern written under a name of its own answers to the one it was derived from.
  for (std::size_t i = 0; i < all.size() && !name.empty(); ++i)
    if (patterns.OriginalName(i) == name) return static_cast<std::int64_t>(i);
  return common::LiaFindByName(all, name,
                               [](const TComRecord& p) -> const std::string& { return p.name; });
}

// Gives part 0 its pattern, then builds the power part from the rows of part 0. It needs at least
// one part, so the attached symbols have to come before the attached pattern.
void ComponentReader::AttachPattern(const std::string& name) {
  TRecAr* component = Current();
  auto noteMissing = [&] {
    for (const std::string& m : missing)
      if (m == name) return;
    missing.push_back(name);
  };
  if (!component || component->empty()) return;  // no part to carry the pattern
  TComRecord& target = (*component)[0].pattern;
  // The first and last pad slots are placeholders, so more than two means a pattern is already in
  // place. It is kept, and the new name is noted as missing.
  const std::int64_t found = target.pads.size() > 2 ? -1 : FindPattern(name);
  if (found < 0) {
    noteMissing();
    return;
  }
  common::CopyComRecord(target, patterns.patterns[static_cast<std::size_t>(found)],
                        common::LayerCopy::Copy);
  target.bodyWidth = target.bodyHeight = 1.0;
  common::CenterPattern(target, common::PadReach::Centre);
  // The copied layers are replaced by two: pads on the first, shapes on the second. The loops
  // leave out the placeholder slots at both ends, so of 10 pads the indexes 1 to 8 are listed.
  // Writing the test as i + 1 < size also keeps an empty list from wrapping below zero.
  target.layers.assign(2, common::TComLayer{});
  for (int l = 0; l < 2; ++l) {
    target.layers[l].alive = true;
    target.layers[l].number = l;
  }
  for (std::size_t i = 1; i + 1 < target.pads.size(); ++i)
    target.layers[0].padIndexes.push_back(static_cast<std::int32_t>(i));
  for (std::size_t i = 1; i + 1 < target.shapes.size(); ++i)
    target.layers[1].shapeIndexes.push_back(static_cast<std::int32_t>(i));

  std::int32_t n = 0;
  for (const PinRow& row : rows_) {
    if (row.part != 0) continue;
    TECont pin;
    pin.used = true;
    pin.showName = true;
    pin.name = row.name;
    pin.number = row.number;
    pin.orientation = 0;
    pin.length = kPinLength;
    pin.padIndex = -1;
    pin.x = 0.0;
    // Pins stack downwards at 0, 7.62, 15.24 and so on, by their count in the power part and not
    // by their row.
    pin.y = n * kPitch;
    power_.layers[0].pinIndexes.push_back(static_cast<std::int32_t>(power_.pins.size()));
    power_.pins.push_back(pin);
    ++n;
  }
  if (n == 0) return;
  TPShape& box = power_.shapes[0];
  box = TPShape{};
  box.used = true;
  box.kind = kShapeRectOutline;
  // Half a pitch of margin above the first pin and below the last: three pins give a box from
  // -3.81 to 19.05.
  box.points = {{0.0, -3.81}, {22.0, (n - 1) * kPitch + 3.81}};
  TERecord part;
  common::CopyERecord(part, power_);
  part.present = true;
  part.partType = kPartPower;
  part.partName = "VCC & GND";
  CenterPart(part);
  UpdatePartSize(part);
  part.componentName = TrimComponentName(componentName_);
  GiveTwoLayers(part);
  // This may move the component's parts, which leaves the reference target dangling; it must not
  // be used after this point.
  component->push_back(std::move(part));
}

// Joins one pair of the pad map: the pad is found by its comment, its numberText takes the pin
// number, and the pins take its index. Pad indexes refer to the pattern in part 0, whichever part
// the pin is in.
void ComponentReader::BindPin(const std::string& pinNumber) {
  TRecAr* component = Current();
  if (!component || component->empty() || padNumberText_.empty()) return;
  std::vector<common::TContact>& pads = (*component)[0].pattern.pads;
  std::int32_t pad = -1;
  for (std::size_t k = 1; k + 1 < pads.size(); ++k) {
    if (pads[k].comment == padNumberText_) {
      pad = static_cast<std::int32_t>(k);
      break;
    }
  }
  if (pad < 0) return;
  // The map names the pad even when no pin of the parts answers to it.
  pads[static_cast<std::size_t>(pad)].numberText = pinNumber;
  // The break ends the search in one part only, so a pin number that occurs in several parts is
  // bound in each of them, at its first match.
  for (TERecord& part : *component) {
    for (TECont& pin : part.pins) {
      if (pin.number != pinNumber) continue;
      pin.padIndex = pad;
      pin.number = pinNumber;
      break;
    }
  }
}

// Adds a full copy of an existing component under a second name. The last token names the source,
// compared without regard to case, and the first value is the new name. The source has to be in
// the library already; without a match nothing is added.
void ComponentReader::Alias(const LiaList& list) {
  const std::string wanted = common::LowerCaseCp1251(list.Last());
  for (std::size_t c = 0; c < lib_.components.size(); ++c) {
    const TRecAr& source = lib_.components[c];
    if (source.empty() || common::LowerCaseCp1251(source[0].componentName) != wanted) continue;
    TRecAr copy;
    common::CopyRecAr(copy, source);
    for (TERecord& part : copy) part.componentName = list.Token(1);
    lib_.components.push_back(std::move(copy));
    return;
  }
}

// Stores a finished list's value by its keyword and the lists around it, because words such as
// partnum occur under different parents with different meanings. Inner lists have already closed,
// so a closing pin has its point and length.
void ComponentReader::Close(const LiaStack& stack) {
  if (patterns.Close(stack)) return;
  const LiaList& top = stack.back();
  const std::string& k = top.keyword;
  const std::string& parent = LiaKeyword(stack, 1);
  const std::string& grand = LiaKeyword(stack, 2);
  if (k == "pin" && parent == "symboldef") {
    FinishPin();
    return;
  }
  if (grand == "symboldef" || (parent == "pin" && grand == "symboldef")) {
    CloseSymbolList(stack);
    return;
  }
  if (k == "disppinname" && parent == "pindisplay") {
    if (common::LowerCaseCp1251(top.Last()) == "true")
      if (TECont* pin = LastPin()) pin->showName = true;
    return;
  }
  if (parent == "comppin" && grand == "compdef" && !rows_.empty()) {
    // Unlike a symbol pin's own number, a table number that cannot be read is not caught here,
    // because the table cannot be matched without it.
    if (k == "pinname") rows_.back().name = top.Last();
    else if (k == "partnum") rows_.back().part = common::LiaInteger(top);
    else if (k == "sympinnum") rows_.back().symbolPin = common::LiaInteger(top);
    return;
  }
  if (parent == "attachedsymbol" && grand == "compdef") {
    // Type and part number take effect only if they close before the symbol name, which adds the
    // part at once.
    if (k == "alttype") alternate_ = common::LowerCaseCp1251(top.Token(1)) == "normal";
    else if (k == "partnum") partNumber_ = common::LiaInteger(top);
    else if (k == "symbolname" && alternate_) AddPart(top.Last());
    return;
  }
  if (k == "patternname" && parent == "attachedpattern" && grand == "compdef") {
    AttachPattern(top.Last());
    return;
  }
  if (parent == "padpinmap" && grand == "attachedpattern" && LiaKeyword(stack, 3) == "compdef") {
    if (k == "padnum") padNumberText_ = top.Token(1);
    else if (k == "comppinref") BindPin(top.Token(1));
    return;
  }
  if (k == "compalias") Alias(top);
}

// Works from the end so that erasing does not shift the characters still to be looked at.
// "~~RST~~" becomes "RST", and a run of three tildes leaves one.
void RemoveTildePairs(std::string& name) {
  for (std::size_t i = name.size(); i >= 2;) {
    if (name[i - 1] == '~' && name[i - 2] == '~') {
      name.erase(i - 2, 2);
      i -= 2;
    } else {
      --i;
    }
  }
}

// Looks at part 0 alone, where the pattern is kept, and passes over the placeholder pads at both
// ends.
bool HasPatternPads(const TRecAr& c) {
  if (c.empty()) return false;
  const auto& pads = c[0].pattern.pads;
  for (std::size_t i = 1; i + 1 < pads.size(); ++i)
    if (common::IsLivePad(pads, i)) return true;
  return false;
}

// The hidden filters, on the new components only.
void ApplyFilters(TELibrary& lib, std::size_t first, const PcadImportOptions& o) {
  // With neither filter on, everything stays. With both on no new component passes, since one asks
  // for pads and the other for none.
  if (!o.keepWithPatterns && !o.keepWithoutPatterns) return;
  // Components from before the import are carried over without being tested.
  std::vector<TRecAr> kept(std::make_move_iterator(lib.components.begin()),
                           std::make_move_iterator(lib.components.begin() +
                                                   static_cast<std::ptrdiff_t>(first)));
  for (std::size_t c = first; c < lib.components.size(); ++c) {
    TRecAr& comp = lib.components[c];
    const bool pads = HasPatternPads(comp);
    if (o.keepWithPatterns &&
        !(pads && !common::LiaNameBeginsWith(comp[0].pattern.name, "BGA")))
      continue;
    if (o.keepWithoutPatterns && pads) continue;
    kept.push_back(std::move(comp));
  }
  lib.components = std::move(kept);
}

// The refusal of a library the file writer does not take (what the import read may hold a name
// longer than the file's strings, or a value past its reals once the parts are centred and the
// holes made): it names the library, or the first new component the writer refuses; empty when
// everything fits.
bool Fits(const TELibrary& lib) {
  // A trial run of the real writer into a buffer, so the limits tested are the writer's own.
  return common::LiaWriterTakes([&lib](common::TFileBuffer& b) { common::PutComponentLibrary(b, lib); });
}

// The library's name and description are tried first without components. Each new component is
// then tried alone with that header, so a refusal at that stage is due to the component named. Its
// front part exists because empty components were removed earlier.
std::string WhatTheFileCannotHold(const TELibrary& lib, std::size_t first) {
  TELibrary one;
  one.name = lib.name;
  one.description = lib.description;
  if (!Fits(one)) return "Библиотека \"" + lib.name + "\": " + common::kLiaDoesNotFit;
  for (std::size_t c = first; c < lib.components.size(); ++c) {
    one.components = {lib.components[c]};
    if (!Fits(one))
      return "Компонент \"" + lib.components[c].front().componentName + "\": " +
             common::kLiaDoesNotFit;
  }
  return {};
}

}  // namespace

void FinishPcadImport(TELibrary& lib, std::size_t first) {
  for (std::size_t c = first; c < lib.components.size(); ++c) {
    TRecAr& component = lib.components[c];
    for (TERecord& part : component) {
      for (TPShape& s : part.shapes) {
        if (s.kind == kShapePolygon) {
          s.kind = kShapePolyline;
          // A polyline does not close itself, so the first point is repeated: a triangle ends up
          // with four points.
          if (!s.points.empty()) s.points.push_back(s.points.front());
        } else if (s.kind == kShapeText && OnlyNumberText(s.text)) {
          // The slot remains in the list, so the shape indexes held by the layers stay valid.
          ClearShape(s);
        }
      }
      // Going from the back, a pin is dropped when an earlier one has the same place and
      // direction. If pins 0, 3 and 5 coincide, 5 and then 3 are dropped and 0 stays.
      for (std::size_t i = part.pins.size(); i-- > 0;) {
        TECont& pin = part.pins[i];
        if (!pin.used) continue;
        // Shortened at the body end's side: the pin stays on the body, and only the end where
        // wires attach comes in.
        if (pin.length > kPinLength) pin.length = kPinLength;
        // Parts with 70 pin slots or more have their pins shortened but not compared with each
        // other.
        if (part.pins.size() >= 70) continue;
        for (std::size_t j = 0; j < i; ++j) {
          const TECont& e = part.pins[j];
          if (e.used && Near(e.x, pin.x) && Near(e.y, pin.y) && e.orientation == pin.orientation) {
            DeletePin(pin);
            break;
          }
        }
      }
      TComRecord& pattern = part.pattern;
      for (std::size_t k = 1; k + 1 < pattern.pads.size(); ++k) {
        common::TContact& pad = pattern.pads[k];
        if (!common::IsLivePad(pattern.pads, k)) continue;
        if (!common::LiaPadIsMountingHole(pad)) continue;
        // The hole below is built from this pad, so its position and width must still be readable
        // after the call.
        common::LiaDropMountingHolePad(pattern, pad);
        // Holes, like pads, have a placeholder at each end. The new hole goes before the last one:
        // the first hole makes the list three long and has index 1, which is size minus 2.
        if (pattern.holes.size() < 2) pattern.holes.resize(2);
        common::TComHole hole;
        hole.live = true;
        hole.x = pad.x;
        hole.y = pad.y;
        hole.outerDiameter = pad.width + 2.0;
        hole.holeDiameter = pad.width;
        pattern.holes.insert(pattern.holes.end() - 1, hole);
        if (pattern.layers.size() > 1)
          pattern.layers[1].holeIndexes.push_back(static_cast<std::int32_t>(pattern.holes.size() - 2));
      }
    }
    // After the pads above became holes: a pin bound to one of them is bound anew by name, or
    // not at all.
    if (!component.empty())
      for (TERecord& part : component) LinkPinsToPadsByName(part, component[0].pattern);
  }
}

// Each name brings its own leading blank, so two names read "No Patterns:  A B", with two blanks
// after the colon.
std::string MissingPatternsMessage(const std::vector<std::string>& names) {
  std::string m = "No Patterns: ";
  for (const std::string& n : names) m += " " + n;
  return m;
}

PcadImportResult ImportPcadText(TELibrary& lib, std::string_view text,
                                const PcadImportOptions& options) {
  PcadImportResult result;
  TELibrary scratch;
  // Appending starts from a full copy of the caller's library; otherwise a new untitled one is
  // used with its components removed. Either way, index first separates old components from new
  // ones, and the later steps rely on it.
  if (options.append) {
    scratch = lib;
  } else {
    ComponentDocument fresh;
    NewUntitledELibrary(fresh);
    scratch = std::move(fresh.library);
    scratch.components.clear();
  }
  const std::size_t first = scratch.components.size();
  try {
    ComponentReader reader(scratch, options);
    common::LiaEvents events;
    events.open = [&](const LiaStack& s, bool mayAct) { return reader.Open(s, mayAct); };
    events.close = [&](const LiaStack& s) { reader.Close(s); };
    events.progress = options.progress;
    common::ScanLia(text, events);
    // A name given in the text replaces the library's name when appending too.
    if (reader.patterns.libraryNamed) scratch.name = reader.patterns.libraryName;
    result.missingPatterns = reader.missing;
  } catch (const std::exception& e) {
    // Whatever was read before the fault is discarded with the scratch library.
    result.error = e.what();
    return result;
  }
  // A definition that attached no symbol has no part to build a component from (a footprint-only
  // library has only such): it is left out rather than added as a blank, nameless component.
  scratch.components.erase(
      std::remove_if(scratch.components.begin() + static_cast<std::ptrdiff_t>(first),
                     scratch.components.end(), [](const TRecAr& c) { return c.empty(); }),
      scratch.components.end());
  if (scratch.components.size() == first) {
    // An empty library shown as the result would pass for a file that was read.
    result.missingPatterns.clear();
    result.error = common::kLiaNoComponents;
    return result;
  }
  for (std::size_t c = first; c < scratch.components.size(); ++c)
    for (TERecord& part : scratch.components[c])
      for (TECont& pin : part.pins) RemoveTildePairs(pin.name);
  {
    // Numbers only for the components of this import.
    TELibrary added;
    added.components.assign(std::make_move_iterator(scratch.components.begin() +
                                                    static_cast<std::ptrdiff_t>(first)),
                            std::make_move_iterator(scratch.components.end()));
    FillPinPadNumbers(added);
    // Moving the components out left their slots in place, so they return to the same positions.
    // This relies on the numbering keeping their count and order.
    std::move(added.components.begin(), added.components.end(),
              scratch.components.begin() + static_cast<std::ptrdiff_t>(first));
  }
  FinishPcadImport(scratch, first);
  // Filtering follows the hole conversion, so pads that became mounting holes no longer count as
  // pads. It precedes the writer trial, so a component that is filtered out cannot cause a
  // refusal.
  ApplyFilters(scratch, first, options);
  if (std::string refusal = WhatTheFileCannotHold(scratch, first); !refusal.empty()) {
    result.missingPatterns.clear();
    result.error = std::move(refusal);
    return result;
  }
  // The one place where the caller's library changes.
  lib = std::move(scratch);
  result.ok = true;
  return result;
}

// A file that cannot be loaded is reported through the result's error, like a fault in the text,
// and the library is not touched.
PcadImportResult ImportPcadLibrary(TELibrary& lib, const std::filesystem::path& path,
                                   const PcadImportOptions& options) {
  std::string text;
  try {
    text = common::LoadLiaFile(path);
  } catch (const std::exception& e) {
    PcadImportResult r;
    r.error = e.what();
    return r;
  }
  return ImportPcadText(lib, text, options);
}

}  // namespace symbols
