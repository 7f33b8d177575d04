/*
 * Builds a pattern's pads from a kind, two counts and two sizes, and serves the panel where these
 * are chosen and typed. BuildParametricPattern does the work for both ways in: ChooseKind passes
 * it the preset values of a kind, ParameterChanged the pattern's own values with one replaced by
 * the typed text. Typed values are checked and laid out on a copy first, so a refusal, which is
 * thrown, leaves the working copy as it was. Each build goes through InitLayer and so sets
 * doc.currentLayer to 0.
 */
#include "patterns/model/parametric.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "common/fieldio.h"
#include "common/key_filters.h"
#include "common/numformat.h"
#include "common/padgen.h"
#include "common/rounding.h"

namespace patterns {
namespace {

// Clamped before the cast, since a value beyond 32 bits would otherwise turn into some unrelated
// count.
std::int32_t NearestCount(double v) {
  const std::int64_t r = common::RoundHalfEven(v);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      r, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A whole number as the count fields take it: blanks around it, an optional sign, digits.
std::int32_t ParseCount(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  bool negative = false;
  // One sign at most: a second sign, or a blank after the first, fails the digit test below.
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // Catches text of blanks only and a sign standing alone.
  if (t.empty()) throw common::ConversionError(std::string(text));
  std::int64_t v = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) throw common::ConversionError(std::string(text));
    v = v * 10 + (c - '0');
    // Tested at each digit, so v cannot overflow however long the text is. One more than the
    // maximum passes here because -2147483648 is a valid count; without the minus, 2147483648 is
    // refused after the loop.
    if (v > std::numeric_limits<std::int32_t>::max() + std::int64_t{1}) {
      throw common::ConversionError(std::string(text));
    }
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) throw common::ConversionError(std::string(text));
  return static_cast<std::int32_t>(v);
}

}  // namespace

void GeneratePadRing(TComRecord& pattern) {
  common::GeneratePadRing(pattern, common::PadRingLayers::FillLayer0);
}

void BuildParametricPattern(PatternDocument& doc, TComRecord& pattern, std::int32_t kind,
                            double count1, double count2, double size1, double size2) {
  if (pattern.layers.empty()) pattern.layers.emplace_back();
  InitLayer(doc, pattern.layers[0], 0);
  // The pads are about to be rebuilt into layer 0, so the other layers give up their pad lists. A
  // layer that still lists a live graphic item or mounting hole survives.
  for (std::size_t i = 1; i < pattern.layers.size(); ++i) {
    pattern.layers[i].padIndexes.clear();
    ClearLayerIfEmpty(pattern, pattern.layers[i]);
  }

  pattern.kind = kind;
  pattern.count1 = NearestCount(count1);
  pattern.count2 = NearestCount(count2);
  pattern.spacing1 = size1;
  pattern.spacing2 = size2;

  // A default pad the pattern already has is kept through every rebuild; the placement defaults
  // step in only when it has none. The negated test also catches NaN.
  if (!(pattern.padWidth > 0.0)) {
    const PlacementDefaults& d = doc.defaults;
    pattern.padWidth = d.padWidth;
    pattern.padHeight = d.padHeight;
    pattern.padShape = d.padShape;
    pattern.surface = d.padSurface;
    pattern.padHole = d.padHole;
    pattern.padPolygon = VerticesOfShape(d.padShape, d.padVertices);
  }

  // The parameters and the default pad must be set before this call, which lays out the pads from
  // the record.
  common::RebuildParametricPads(pattern, common::PadRingLayers::FillLayer0);

  // Fewer than three entries leave no slot between entry 0 and the end mark, so the list is reset
  // to just those two. A longer list is kept, so drawn items outlast a change of kind.
  if (pattern.shapes.size() < 3) {
    pattern.shapes.resize(2);
    pattern.shapes[1].kind = -1;
  }
  if (pattern.holes.size() < 3) {
    pattern.holes.resize(2);
    pattern.holes[1].live = false;
  }
  if (pattern.name.empty()) pattern.name = "Untitled";
}

ParameterPanel ChooseKind(PatternDocument& doc, std::int32_t index, bool panelFilling,
                          double unitFactor, char decimalSeparator) {
  ParameterPanel panel;
  if (index >= 0 && static_cast<std::size_t>(index) < kParametricKinds.size()) {
    const ParametricKind& k = kParametricKinds[static_cast<std::size_t>(index)];
    panel.enabled = k.enabled;
    // While the panel is being filled from a pattern, a rebuild would overwrite that pattern's
    // counts and sizes with the presets.
    if (!panelFilling) {
      BuildParametricPattern(doc, doc.current, index, k.count1, k.count2, k.size1, k.size2);
    }
  }
  // Read after the build, so the texts show what the pattern now holds. An index outside the table
  // builds nothing and still gets the texts.
  const TComRecord& p = doc.current;
  panel.texts[0] = std::to_string(p.count1);
  panel.texts[1] = std::to_string(p.count2);
  panel.texts[2] = common::FormatLength(p.spacing1, unitFactor, decimalSeparator);
  panel.texts[3] = common::FormatLength(p.spacing2, unitFactor, decimalSeparator);
  return panel;
}

bool ParameterChanged(PatternDocument& doc, int field, std::string_view text, bool panelFilling,
                      double unitFactor, char decimalSeparator) {
  // An empty box or a lone minus is an entry still being typed: ignored, not refused.
  if (text.empty() || text == "-" || panelFilling || field < 0 || field > 3) return false;
  const TComRecord& p = doc.current;
  double c1 = p.count1, c2 = p.count2, a = p.spacing1, b = p.spacing2;
  switch (field) {
    case 0:
      c1 = ParseCount(text);
      break;
    case 1:
      c2 = ParseCount(text);
      break;
    case 2:
      a = common::ParseLength(text, unitFactor, decimalSeparator);
      break;
    default:
      b = common::ParseLength(text, unitFactor, decimalSeparator);
      break;
  }
  // Checked before any layout, so that an excessive count never gets as far as making pads.
  if (!PatternCountsFit(doc.current.kind, NearestCount(c1), NearestCount(c2))) {
    throw CountsRefused(doc.current.kind, NearestCount(c1), NearestCount(c2));
  }
  // Laid out first on a copy: a spacing that puts pads beyond reach would leave a library no
  // file can hold, and is refused with the number typed.
  TComRecord laid = doc.current;
  // The trial build sets the current layer to 0 although it works on a copy; it is put back so
  // that a refusal does not change it.
  const auto layer = doc.currentLayer;
  BuildParametricPattern(doc, laid, doc.current.kind, c1, c2, a, b);
  doc.currentLayer = layer;
  if (!common::PatternWithinReach(laid)) throw CountsRefused(common::OutOfReachText(text));
  BuildParametricPattern(doc, doc.current, doc.current.kind, c1, c2, a, b);
  return true;
}

bool PatternCountsFit(std::int32_t kind, std::int32_t count1, std::int32_t count2) {
  // Negative counts are taken as 0. The 64-bit type keeps the product for kind 7 exact: 100000 by
  // 100000 would not fit in 32 bits.
  const std::int64_t c1 = std::max(count1, 0), c2 = std::max(count2, 0);
  switch (kind) {
    case 4:
      return c1 <= kMaxParametricCountPads;
    case 5:
      // Rows of equal length only: otherwise the rows would hold another count of pads than
      // the one typed (8 pads in 3 rows were laid out as 9), as the other programs refuse too.
      return c1 == 0 || (c2 % c1 == 0 && c2 <= kMaxParametricCountPads);
    case 6:
      return c1 <= kMaxParametricCountPads && common::SquareSidesFit(c1);
    case 7:
      return c1 * c2 <= kMaxParametricCountPads;
    default:
      return true;
  }
}

// Expects counts that PatternCountsFit has refused, and finds the rule they broke by elimination.
// Kind 5 with 3 and 8 is within the limit, so the remainder was at fault and the text names 8 and
// 3; a total above the limit falls through to the last line.
std::string CountsRefusedText(std::int32_t kind, std::int32_t count1, std::int32_t count2,
                              const CountsRefusedWords& w) {
  const std::int64_t c1 = std::max(count1, 0), c2 = std::max(count2, 0);
  const std::int64_t pads = kind == 7 ? c1 * c2 : c1;
  if (kind == 5 && c1 > 0 && c2 <= kMaxParametricCountPads) {
    return "\"" + w.kindName + "\": " + w.padCount + " " + std::to_string(c2) + " " + w.notPerRow +
           " " + std::to_string(c1);
  }
  if (kind == 6 && pads <= kMaxParametricCountPads) {
    // The sides' number ranges would leave a number out or take one twice.
    return "\"" + w.kindName + "\": " + w.padCount + " " + std::to_string(c1) + " " + w.notFourSides;
  }
  return w.noMoreThan + " " + std::to_string(kMaxParametricCountPads) + " " + w.pads;
}

void FilterParameterKey(int field, char32_t& key, char decimalSeparator) {
  // A key of 0 drops the minus in the count and the length fields alike. ParseCount still accepts
  // a sign, so the counts must not be assumed non-negative because of this filter.
  if (key == U'-') {
    key = 0;
    return;
  }
  if (field < 2) {
    common::FilterDigitKey(key);
  } else {
    common::FilterFloatKey(key, decimalSeparator);
  }
}

}  // namespace patterns
