#include "common/pcad_lia.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/patternops.h"

namespace common {
namespace {

const std::string kEmpty;

std::string LineFault(int line, const std::string& fault) {
  if (line <= 0) return fault;
  return "Строка " + std::to_string(line) + ": " + fault;
}

double InRealRange(double v, std::string_view token) {
  if (v < kRealMin || v > kRealMax)
    throw LiaFault("число \"" + std::string(token) + "\" вне допустимого диапазона");
  return v;
}

std::int32_t ToInteger(double v, std::string_view token) {
  const double r = std::nearbyint(v);
  if (r < kIntMin || r > kIntMax)
    throw LiaFault("число \"" + std::string(token) + "\" вне допустимого диапазона");
  return static_cast<std::int32_t>(r);
}

bool IsNumber(std::string_view s, double& v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

struct LiaUnitName {
  std::string_view name;
  LiaUnit unit;
};
// Longer names first: "30mils" is 30 mils, not "30mil" and an "s".
constexpr LiaUnitName kUnitNames[] = {
    {"mils", LiaUnit::Mil}, {"mil", LiaUnit::Mil}, {"mm", LiaUnit::Mm}, {"in", LiaUnit::Inch}};

double InUnit(double v, LiaUnit unit, std::string_view token) {
  switch (unit) {
    case LiaUnit::Mm: return InRealRange(v * 3.0, token);
    case LiaUnit::Inch: return InRealRange(v * 76.2, token);
    case LiaUnit::Mil: break;
  }
  return InRealRange(v * 0.0762, token);
}

// A number followed by a separate unit token: the number itself carries no unit.
double NumberInUnit(std::string_view number, LiaUnit unit) {
  return InUnit(ParseLiaNumber(number), unit, number);
}

// A token of a point with the comma that may follow it.
std::string_view WithoutComma(std::string_view token) {
  if (!token.empty() && token.back() == ',') token.remove_suffix(1);
  return token;
}

bool IsPatternBody(const std::string& keyword) {
  return keyword == "patterngraphicsdef" || keyword == "patterndef" ||
         keyword == "patterndefextended";
}

// Whether the list `up` levels above the innermost one is the nearest pattern body above it:
// pads and graphics sit in a "patternGraphicsDef" or, without one, right in "patternDef".
bool BodyAt(const LiaStack& stack, std::size_t up) {
  if (up >= stack.size() || !IsPatternBody(LiaKeyword(stack, up))) return false;
  for (std::size_t i = 1; i < up; ++i)
    if (IsPatternBody(LiaKeyword(stack, i))) return false;
  return true;
}

double Degrees(const LiaList& list) { return LiaPlain(list) * std::numbers::pi / 180.0; }

}  // namespace

LiaError::LiaError(int line, const std::string& fault)
    : std::runtime_error(LineFault(line, fault)), line_(line), fault_(fault) {}

const std::string& LiaList::Token(std::size_t i) const {
  return i < tokens.size() ? tokens[i] : kEmpty;
}

const std::string& LiaList::Last() const { return tokens.empty() ? kEmpty : tokens.back(); }

const std::string& LiaKeyword(const LiaStack& stack, std::size_t up) {
  return up < stack.size() ? stack[stack.size() - 1 - up].keyword : kEmpty;
}

std::string LoadLiaFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw FileIoError("Не удалось открыть файл " + path.string(), path, ec.value());
  if (size > kLiaFileSizeMax) throw LiaError(0, "файл больше 64 МБ");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileIoError("Не удалось открыть файл " + path.string(), path, errno);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw FileIoError("Не удалось прочитать файл " + path.string(), path, errno);
  // The file is in the Cyrillic code page, memory holds UTF-8; the scanner's characters are all
  // ASCII, so the lists come out the same.
  return Cp1251ToUtf8(bytes);
}

void ScanLia(std::string_view text, const LiaEvents& events) {
  LiaStack stack;
  bool inQuote = false;
  bool lineEnded = false;
  int quoteLine = 0;
  std::size_t actionDepth = 0;
  int lines = 0;
  try {
    for (const char c : text) {
      if (c == '\n') {
        ++lines;
        if (lines % 100 == 0 && events.progress) events.progress(lines);
        // A token after a line end is a token of its own: glued, a list broken over lines,
        // "(pt 100" and "200)", would make one number of both. A closing parenthesis on the
        // next line leaves no empty token behind.
        if (!inQuote) lineEnded = true;
        continue;
      }
      if (c == '\r') continue;
      const bool afterLineEnd = lineEnded;
      lineEnded = false;
      if (afterLineEnd && c != '(' && c != ')' && c != ' ' && c != '\t' && !stack.empty() &&
          !stack.back().tokens.back().empty())
        stack.back().tokens.emplace_back();
      if (c == '"') {
        inQuote = !inQuote;
        quoteLine = lines + 1;
        continue;
      }
      if (!inQuote && c == '(') {
        if (!stack.empty()) {
          LiaList& top = stack.back();
          top.keyword = LowerCaseCp1251(top.Token(0));
          const std::size_t depth = stack.size();
          if (events.open && events.open(stack, actionDepth < depth)) actionDepth = depth;
        }
        if (stack.size() >= kLiaDepthMax)
          throw LiaFault("вложенность списков больше " + std::to_string(kLiaDepthMax));
        stack.emplace_back();
        stack.back().tokens.emplace_back();
        stack.back().line = lines + 1;
        continue;
      }
      if (!inQuote && c == ')') {
        if (stack.empty()) throw LiaFault("лишняя закрывающая скобка");
        stack.back().keyword = LowerCaseCp1251(stack.back().Token(0));
        if (events.close) events.close(stack);
        stack.pop_back();
        actionDepth = stack.size();
        continue;
      }
      if (stack.empty()) continue;  // before the first list
      std::vector<std::string>& tokens = stack.back().tokens;
      if (!inQuote && (c == ' ' || c == '\t')) {
        if (!tokens.back().empty()) tokens.emplace_back();
        continue;
      }
      tokens.back() += c;
    }
    if (inQuote) throw LiaError(quoteLine, "кавычка не закрыта до конца файла");
    if (!stack.empty()) {
      // The file ends here: its last line is named, and where the open list began.
      const bool endsWithLine = !text.empty() && text.back() == '\n';
      throw LiaError(std::max(1, endsWithLine ? lines : lines + 1),
                     "файл обрывается: не закрыт список \"" + stack.back().Token(0) +
                         "\" из строки " + std::to_string(stack.back().line));
    }
  } catch (const LiaFault& f) {
    throw LiaError(lines + 1, f.what());
  }
}

double ParseLiaNumber(std::string_view token) {
  double v = 0.0;
  if (!IsNumber(token, v)) throw LiaFault("\"" + std::string(token) + "\" не является числом");
  return v;
}

std::optional<LiaUnit> LiaUnitOf(std::string_view token) {
  const std::string lower = LowerCaseCp1251(token);
  for (const LiaUnitName& u : kUnitNames)
    if (lower == u.name) return u.unit;
  return std::nullopt;
}

double LiaLengthToken(std::string_view token, LiaUnit unit) {
  double v = 0.0;
  if (IsNumber(token, v)) return InUnit(v, unit, token);
  const std::string lower = LowerCaseCp1251(token);
  for (const LiaUnitName& u : kUnitNames) {
    if (!std::string_view(lower).ends_with(u.name)) continue;
    if (IsNumber(token.substr(0, token.size() - u.name.size()), v)) return InUnit(v, u.unit, token);
  }
  throw LiaFault("\"" + std::string(token) + "\" не является числом");
}

double LiaLength(const LiaList& list, LiaUnit bare) {
  const std::size_t n = list.tokens.size();
  if (n < 2) throw LiaFault("список \"" + list.Token(0) + "\" без значения");
  if (const std::optional<LiaUnit> unit = LiaUnitOf(list.tokens.back())) {
    if (n < 3) throw LiaFault("список \"" + list.Token(0) + "\" без значения");
    return NumberInUnit(list.tokens[n - 2], *unit);
  }
  return LiaLengthToken(list.tokens.back(), bare);
}

TDPoint LiaPoint(const LiaList& list, LiaUnit bare) {
  if (list.tokens.size() < 3) throw LiaFault("точка без координат");
  const std::optional<LiaUnit> xUnit = LiaUnitOf(WithoutComma(list.tokens[2]));
  const std::string_view xToken = WithoutComma(list.tokens[1]);
  const double x = xUnit ? NumberInUnit(xToken, *xUnit) : LiaLengthToken(xToken, bare);
  return {x, LiaLength(list, bare)};
}

double LiaPlain(const LiaList& list) {
  if (list.tokens.size() < 2) throw LiaFault("список \"" + list.Token(0) + "\" без значения");
  return InRealRange(ParseLiaNumber(list.tokens.back()), list.tokens.back());
}

std::int32_t LiaInteger(const LiaList& list) {
  if (list.tokens.size() < 2) throw LiaFault("список \"" + list.Token(0) + "\" без значения");
  return ToInteger(ParseLiaNumber(list.tokens.back()), list.tokens.back());
}

std::int32_t LiaIntegerToken(const LiaList& list, std::size_t i) {
  return ToInteger(ParseLiaNumber(list.Token(i)), list.Token(i));
}

LiaArc LiaArcPoints(double cx, double cy, double r, double start, double sweep) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  if (cx == kLiaUnset || cy == kLiaUnset || r == kLiaUnset)
    throw LiaFault("дуга без центра или радиуса");
  LiaArc arc;
  // Exporters write a whole turn as a sweep of 0 as well as of 360 degrees: an arc from a point
  // back to itself would draw nothing.
  if (std::fabs(sweep - kTwoPi) <= 0.001 || std::fabs(sweep) <= 0.001) {
    arc.fullCircle = true;
    arc.p1 = {cx - r, cy - r};
    arc.p2 = {cx + r, cy + r};
    return arc;
  }
  auto at = [&](double a) { return TDPoint{cx + r * std::cos(a), cy + r * std::sin(a)}; };
  arc.p1 = at(kTwoPi - start);
  arc.p2 = at(kTwoPi - start - sweep / 2.0);
  arc.p3 = at(kTwoPi - start - sweep);
  arc.p3.x += 0.001;
  return arc;
}

bool LiaNameBeginsWith(std::string_view name, std::string_view three) {
  return name.starts_with(three);
}

bool LiaPadIsMountingHole(const TContact& pad) {
  if (pad.shape == kLiaMountingHoleShape) return true;
  return pad.hole > 0.0 && std::fabs(pad.hole - pad.width) <= 0.01;
}

void LiaDropMountingHolePad(TComRecord& pattern, TContact& pad) {
  pad.number = -1;
  if (pad.shape == kLiaMountingHoleShape) pad.shape = psEllipse;
  if (pattern.padShape == kLiaMountingHoleShape) pattern.padShape = psEllipse;
}

// ---- The pattern half ---------------------------------------------------------------------

const std::string& LiaPatternReader::OriginalName(std::size_t pattern) const {
  return pattern < originalNames_.size() ? originalNames_[pattern] : kEmpty;
}

TComRecord* LiaPatternReader::LastPattern() { return patterns.empty() ? nullptr : &patterns.back(); }

TContact* LiaPatternReader::NewPad() {
  TComRecord* p = LastPattern();
  return p && p->pads.size() >= 3 ? &p->pads[p->pads.size() - 2] : nullptr;
}

TComShape* LiaPatternReader::NewShape() {
  TComRecord* p = LastPattern();
  return p && p->shapes.size() >= 3 ? &p->shapes[p->shapes.size() - 2] : nullptr;
}

TComShape* LiaPatternReader::AddShape() {
  TComRecord* p = LastPattern();
  if (!p) return nullptr;
  if (p->shapes.size() < 2) p->shapes.resize(2);
  p->shapes.insert(p->shapes.end() - 1, TComShape{});
  return &p->shapes[p->shapes.size() - 2];
}

const TContact* LiaPatternReader::FindPadStyle(const std::string& name) const {
  const std::int64_t i =
      LiaFindByName(padStyles, name, [](const TContact& s) -> const std::string& { return s.numberText; });
  return i < 0 ? nullptr : &padStyles[static_cast<std::size_t>(i)];
}

void LiaPatternReader::ApplyShapeEntry(TContact& style, const ShapeEntry& e) {
  switch (e.what) {
    case ShapeEntry::Type: style.shape = e.shape; break;
    case ShapeEntry::Width: style.width = e.value; break;
    case ShapeEntry::Height: style.height = e.value; break;
    case ShapeEntry::Diameter: style.width = style.height = e.value; break;
    case ShapeEntry::Point:
      style.shape = psPolygon;
      style.polygon.push_back(e.point);
      PadSizeFromVertices(style);
      break;
  }
}

void LiaPatternReader::TurnPolygonPad(TContact& pad, double degrees) {
  // The orientation byte turns a pad a quarter one way only: right for every symmetric shape,
  // whose 270 degrees look as its 90, but a polygon turned 180 or 270 degrees would point the
  // wrong way. Its vertices take the whole turn instead (counter-clockwise with the file's Y
  // up, so clockwise in the numbers here, whose Y points down).
  if (pad.shape != psPolygon || pad.polygon.empty()) return;
  const double a = degrees * std::numbers::pi / 180.0;
  double c = std::cos(a), s = std::sin(a);
  // Whole quarter turns exactly, so that a square stays square to the last digit.
  const double quarters = degrees / 90.0;
  if (quarters == std::nearbyint(quarters)) {
    const auto q = ((static_cast<long long>(std::nearbyint(quarters)) % 4) + 4) % 4;
    c = q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0;
    s = q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0;
  }
  for (TDPoint& v : pad.polygon) v = {v.x * c + v.y * s, -v.x * s + v.y * c};
  pad.orientation = false;
  PadSizeFromVertices(pad);
}

void LiaPatternReader::ResetRegisters() {
  x1_ = y1_ = x2_ = y2_ = radius_ = start_ = -10000;
}

void LiaPatternReader::AddLine(TDPoint a, TDPoint b) {
  if (TComShape* s = AddShape()) {
    s->kind = skLine;
    s->x1 = a.x, s->y1 = a.y, s->x2 = b.x, s->y2 = b.y;
  }
}

bool LiaPatternReader::InAlternativeGraphics(const LiaStack& stack) const {
  if (graphics_ < 2) return false;
  for (const LiaList& list : stack)
    if (list.keyword == "patterngraphicsdef") return true;
  return false;
}

bool LiaPatternReader::Open(const LiaStack& stack, bool mayAct, bool& acted) {
  const LiaList& top = stack.back();
  const std::string& k = top.keyword;
  if (k == "patterngraphicsdef") {
    if (mayAct) {
      ++graphics_;
      acted = true;
    }
    return true;
  }
  // A pattern is its first graphics; the others are skipped whole.
  if (InAlternativeGraphics(stack)) return true;
  const bool underGraphics = BodyAt(stack, 2);
  if (k == "library") {
    libraryName = top.Token(1);
    libraryNamed = true;
    return true;
  }
  if (k == "padstyledef") {
    if (mayAct) {
      padStyles.emplace_back();
      padStyles.back().numberText = top.Token(1);
      topLayer_ = false;
      shapeEntries_.clear();
      acted = true;
    }
    return true;
  }
  if (k == "patterndefextended" || k == "patterndef") {
    if (mayAct) {
      TComRecord p;
      p.name = top.Token(1);
      p.bodyWidth = p.bodyHeight = 1.0;
      p.pads.resize(2);
      p.shapes.resize(2);
      p.holes.resize(2);
      patterns.push_back(std::move(p));
      originalNames_.resize(patterns.size());
      graphics_ = 0;
      acted = true;
    }
    return true;
  }
  if (k == "pad" && underGraphics) {
    if (mayAct) {
      padTurn_ = 0.0;
      if (TComRecord* p = LastPattern()) {
        if (p->pads.size() < 2) p->pads.resize(2);  // a loaded library's pattern may lack them
        p->pads.insert(p->pads.end() - 1, TContact{});
      }
      acted = true;
    }
    return true;
  }
  if ((k == "arc" || k == "line") && underGraphics) {
    if (mayAct) {
      AddShape();
      ResetRegisters();
      acted = true;
    }
    return true;
  }
  if (k == "pcbpoly" &&
      (underGraphics ||
       (kind_ == LiaReaderKind::Components && BodyAt(stack, 3)))) {
    if (mayAct) {
      points_.clear();
      acted = true;
    }
    return true;
  }
  return false;
}

bool LiaPatternReader::Close(const LiaStack& stack) {
  if (InAlternativeGraphics(stack)) return true;
  const LiaList& top = stack.back();
  const std::string& k = top.keyword;
  const std::string& parent = LiaKeyword(stack, 1);
  const std::string& grand = LiaKeyword(stack, 2);
  const bool styleOpen = !padStyles.empty();
  TContact* style = styleOpen ? &padStyles.back() : nullptr;

  if (k == "fileunits" && parent == "asciiheader") {
    // Another unit name leaves the numbers in mils, as a header without one does.
    if (const std::optional<LiaUnit> u = LiaUnitOf(top.Last())) units_ = *u;
    return true;
  }
  if (k == "originalname" && (parent == "patterndef" || parent == "patterndefextended")) {
    if (!patterns.empty()) {
      originalNames_.resize(patterns.size());
      originalNames_.back() = top.Last();
    }
    return true;
  }

  // Pad styles.
  if (parent == "padstyledef") {
    if (k == "holediam" && style) {
      style->hole = LiaLength(top, units_);
      return true;
    }
    if (k == "isholeplated" && style) {
      style->surface = LowerCaseCp1251(top.Last()) == "false";
      return true;
    }
  }
  if (k == "padstyledef") {
    // A pad without a hole is a surface pad, whether the file says the hole is plated or not.
    if (style && style->hole == 0.0) style->surface = true;
    // A mounting hole has no copper, and files write its shape with no size: it is the hole.
    if (style && style->shape == kLiaMountingHoleShape && style->width <= 0.0 &&
        style->height <= 0.0)
      style->width = style->height = style->hole;
    return true;
  }
  // The entries of a pad shape, in any order: they count once the shape closes.
  if (parent == "padshape") {
    if (k == "layernumref") {
      if (top.Token(1) == "1") topLayer_ = true;
      return true;
    }
    if (k == "padshapetype") {
      const std::string t = LowerCaseCp1251(top.Last());
      std::int32_t shape = -1;
      if (t == "rect" || t == "rndrect") shape = psRectangle;
      else if (t == "ellipse") shape = psEllipse;
      else if (t == "oval") shape = psObround;
      else if (t == "mthole") shape = kLiaMountingHoleShape;
      else if (t == "polygon" && kind_ == LiaReaderKind::Patterns) shape = psPolygon;
      if (shape >= 0) shapeEntries_.push_back({ShapeEntry::Type, shape, 0.0, {}});
      return true;
    }
    if (k == "shapewidth" || k == "shapeheight" || k == "outsidediam") {
      const ShapeEntry::What what = k == "shapewidth"    ? ShapeEntry::Width
                                    : k == "shapeheight" ? ShapeEntry::Height
                                                         : ShapeEntry::Diameter;
      shapeEntries_.push_back({what, 0, LiaLength(top, units_), {}});
      return true;
    }
  }
  if (k == "pt" && parent == "shapeoutline" && grand == "padshape") {
    // The outline's Y points up like every other point of the file: taken as it stands, a pad
    // of this style would be the mirror image of the same outline written as a polygon pad.
    const TDPoint p = LiaPoint(top, units_);
    shapeEntries_.push_back({ShapeEntry::Point, 0, 0.0, {p.x, -p.y}});
    return true;
  }
  if (k == "padshape") {
    // Only the shape of layer 1 gives the style its shape and size; outline points of every
    // layer go into the style's polygon.
    if (style)
      for (const ShapeEntry& e : shapeEntries_)
        if (topLayer_ || e.what == ShapeEntry::Point) ApplyShapeEntry(*style, e);
    shapeEntries_.clear();
    topLayer_ = false;
    return true;
  }

  // Pads: (body X (pad (...))).
  if (parent == "pad" && BodyAt(stack, 3)) {
    TContact* pad = NewPad();
    if (!pad) return true;  // a pad before any pattern is skipped
    TComRecord& pattern = patterns.back();
    if (k == "padnum") {
      pad->number = static_cast<std::int32_t>(pattern.pads.size() - 2);
      pad->comment = top.Last();
      // The pad's own number names it unless the file gives it a name of its own.
      if (pad->numberText.empty()) pad->numberText = top.Last();
    } else if (k == "defaultpindes") {
      if (!top.Last().empty()) pad->numberText = top.Last();
    } else if (k == "padstyleref") {
      if (const TContact* s = FindPadStyle(top.Token(1))) {
        pad->shape = s->shape;
        pad->surface = s->surface;
        pad->width = s->width;
        pad->height = s->height;
        pad->hole = s->hole;
        pad->polygon = s->polygon;
        pad->followsDefaults = false;
        if (pad->number == 1) {
          pattern.padHole = s->hole;
          pattern.padWidth = s->width;
          pattern.padHeight = s->height;
          pattern.surface = s->surface;
          pattern.padShape = s->shape;
          pattern.padPolygon = s->polygon;
        }
      }
    } else if (k == "pt") {
      const TDPoint p = LiaPoint(top, units_);
      pad->x = p.x;
      pad->y = -p.y;
    } else if (k == "rotation") {
      const double r = std::nearbyint(LiaPlain(top));
      if (r == 90 || r == 270) pad->orientation = true;
      padTurn_ = LiaPlain(top);
    }
    return true;
  }
  if (k == "pad" && BodyAt(stack, 2)) {
    if (TContact* pad = NewPad()) TurnPolygonPad(*pad, padTurn_);
    return true;
  }

  // Arcs and lines: (body X (arc (...))).
  if ((parent == "arc" || parent == "line") && BodyAt(stack, 3)) {
    TComShape* s = NewShape();
    if (!s) return true;
    if (parent == "arc") {
      if (k == "pt") {
        const TDPoint p = LiaPoint(top, units_);
        x1_ = p.x, y1_ = -p.y;
      } else if (k == "radius") {
        radius_ = LiaLength(top, units_);
      } else if (k == "startangle") {
        start_ = Degrees(top);
      } else if (k == "sweepangle") {
        const LiaArc arc = LiaArcPoints(x1_, y1_, radius_, start_, Degrees(top));
        s->kind = arc.fullCircle ? skFrameEllipse : skArc3;
        s->x1 = arc.p1.x, s->y1 = arc.p1.y, s->x2 = arc.p2.x, s->y2 = arc.p2.y;
        s->x3 = arc.fullCircle ? 0.0 : arc.p3.x;
        s->y3 = arc.fullCircle ? 0.0 : arc.p3.y;
      }
    } else if (k == "pt") {
      const TDPoint p = LiaPoint(top, units_);
      if (x1_ == -10000) {
        x1_ = p.x, y1_ = -p.y;
      } else {
        x2_ = p.x, y2_ = -p.y;
        s->kind = skLine;
        s->x1 = x1_, s->y1 = y1_, s->x2 = x2_, s->y2 = y2_;
      }
    }
    return true;
  }

  // Outlines (two levels below the graphics) and polygon pads (three levels below).
  const bool outline = BodyAt(stack, 2);
  const bool outlineParent = BodyAt(stack, 3);
  const bool padPoly = BodyAt(stack, 3);
  const bool padPolyParent = BodyAt(stack, 4);
  if (k == "pt" && parent == "pcbpoly" && (outlineParent || padPolyParent)) {
    const TDPoint p = LiaPoint(top, units_);
    const TDPoint q{p.x, -p.y};
    if (outlineParent && !points_.empty()) AddLine(points_.back(), q);
    points_.push_back(q);
    return true;
  }
  if (k == "pcbpoly" && outline) {
    if (points_.size() >= 2) AddLine(points_.back(), points_.front());
    points_.clear();
    return true;
  }
  if (k == "pcbpoly" && padPoly) {
    TComRecord* pattern = LastPattern();
    if (points_.size() >= 2 && pattern) {
      if (pattern->pads.size() < 2) pattern->pads.resize(2);
      double minX = points_[0].x, maxX = minX, minY = points_[0].y, maxY = minY, sx = 0, sy = 0;
      for (const TDPoint& p : points_) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        sx += p.x, sy += p.y;
      }
      TContact pad;
      pad.shape = psPolygon;
      pad.surface = true;
      pad.numberText = "Bar";
      pad.x = sx / static_cast<double>(points_.size());
      pad.y = sy / static_cast<double>(points_.size());
      pad.width = maxX - minX;
      pad.height = maxY - minY;
      for (const TDPoint& p : points_) pad.polygon.push_back({p.x - pad.x, p.y - pad.y});
      pad.number = static_cast<std::int32_t>(pattern->pads.size() - 1);
      pattern->pads.insert(pattern->pads.end() - 1, std::move(pad));
    }
    points_.clear();
    return true;
  }
  return false;
}

}  // namespace common
