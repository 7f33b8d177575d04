/*
 * Backs two property windows with plain functions that hold no state of their own. For a shape,
 * opening copies its points, width text and colours into a working TShapeDialog; choosing and
 * typing change only that copy, and OK writes it into the document. Typing can leave a
 * beyond-reach mark in the copy, which the later check reads. The line widths go from numbers to
 * texts and back in one step. In both windows the check of the boxes comes before the first write,
 * so a refusal leaves the target as it was.
 */
#include "rozararez/dialogs/shape_dialogs.h"

#include <algorithm>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "rozararez/dialogs/number_boxes.h"
#include "sheets/page_settings.h"

namespace rozararez {
namespace {

// Null for a slot out of range or no longer used, so callers cope with a shape that is gone. The
// sign is tested before the cast, which would turn -1 into a huge index.
const TPShape* LiveShape(const Schematic& doc, int shape) {
  if (shape < 0 || static_cast<std::size_t>(shape) >= doc.SchShapes.size()) return nullptr;
  const TPShape& s = doc.SchShapes[static_cast<std::size_t>(shape)];
  return s.used ? &s : nullptr;
}

// A lone "-" is the start of a negative number still being typed; it is held back from the parser,
// which would throw on it.
bool Typed(std::string_view text) { return !text.empty() && text != "-"; }

TDPoint* Chosen(TShapeDialog& s) {
  if (s.chosen < 0 || static_cast<std::size_t>(s.chosen) >= s.points.size()) return nullptr;
  return &s.points[static_cast<std::size_t>(s.chosen)];
}

}  // namespace

TShapeDialog OpenShapeDialog(const Schematic& doc, int shape, double unitFactor, char sep) {
  TShapeDialog s;
  s.shape = shape;
  const TPShape* p = LiveShape(doc, shape);
  // For a dead slot the points and Edit3 stay empty; attributesChanged is false, so the empty
  // width is not checked on OK.
  if (p == nullptr) return s;
  s.points = p->points;
  s.Edit3 = common::FormatLength(p->width, unitFactor, sep);
  s.lineColor = p->lineColor;
  s.fillColor = p->fillColor;
  return s;
}

std::vector<std::string> ShapePointLines(const TShapeDialog& s, double unitFactor, char sep) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < s.points.size(); ++i)
    lines.push_back(std::to_string(i + 1) + " - (" +
                    common::FormatLength(s.points[i].x, unitFactor, sep) + ";  " +
                    common::FormatLengthY(s.points[i].y, unitFactor, sep) + ")");
  return lines;
}

TPointBoxes ChooseShapePoint(TShapeDialog& s, int index, double unitFactor, char sep) {
  s.chosen = index;
  // The marks belong to the boxes of the point chosen before; kept, they would make OK refuse
  // numbers no longer shown.
  s.beyondReach = {};
  TDPoint* p = Chosen(s);
  if (p == nullptr) return {};
  TPointBoxes b{common::FormatLength(p->x, unitFactor, sep),
                common::FormatLengthY(p->y, unitFactor, sep)};
  // With a unit factor of 1, an x of 1.23456 is shown as 1.235, and 1.235 then replaces it in the
  // copy.
  TypeShapePointX(s, b.Edit1, unitFactor, sep);
  TypeShapePointY(s, b.Edit2, unitFactor, sep);
  return b;
}

namespace {

bool TypePoint(TShapeDialog& s, std::string_view text, double unitFactor, char sep, bool isY) {
  TDPoint* p = Chosen(s);
  bool& beyond = s.beyondReach[isY ? 1 : 0];
  // Cleared before the parse, so emptying the box or typing a good number lifts an earlier
  // refusal.
  beyond = false;
  if (p == nullptr || !Typed(text)) return false;
  // The Y parser undoes the negation of the display: with a unit factor of 1, a typed 5 is stored
  // as -5.
  const double v = isY ? common::ParseLengthY(text, unitFactor, sep)
                       : common::ParseLength(text, unitFactor, sep);
  if (!common::InReach(v)) {
    beyond = true;
    return false;
  }
  double& coordinate = isY ? p->y : p->x;
  if (v == coordinate) return false;
  coordinate = v;
  return true;
}

}  // namespace

bool TypeShapePointX(TShapeDialog& s, std::string_view text, double unitFactor, char sep) {
  return TypePoint(s, text, unitFactor, sep, false);
}

bool TypeShapePointY(TShapeDialog& s, std::string_view text, double unitFactor, char sep) {
  return TypePoint(s, text, unitFactor, sep, true);
}

namespace {

// A line width box: a number no wider than the largest sheet (a wider line would cover the whole
// drawing, and no file holds one past its limit).
bool LineWidthTaken(const std::string& text, char sep, double unitFactor) {
  // The number test must come first, since ParseLength throws on other text. Negative widths pass
  // here and become 0 when applied.
  return IsNumberText(text, sep) &&
         common::ParseLength(text, unitFactor, sep) <= sheets::kMaxPageLength;
}

}  // namespace

std::string BadShapeDialogBox(const TShapeDialog& s, char sep, double unitFactor) {
  if (s.beyondReach[0]) return "Edit1";
  if (s.beyondReach[1]) return "Edit2";
  return s.attributesChanged && !LineWidthTaken(s.Edit3, sep, unitFactor) ? "Edit3" : "";
}

bool ApplyShapeDialog(Schematic& doc, const TShapeDialog& s, double unitFactor, char sep) {
  if (!BadShapeDialogBox(s, sep, unitFactor).empty()) return false;
  if (LiveShape(doc, s.shape) != nullptr) {
    TPShape& shape = doc.SchShapes[static_cast<std::size_t>(s.shape)];
    // The shorter count bounds the copy if the shape's points no longer match the working copy in
    // number; surplus points of the shape stay as they are.
    const std::size_t n = std::min(shape.points.size(), s.points.size());
    std::copy_n(s.points.begin(), n, shape.points.begin());
  }
  if (!s.attributesChanged) return true;
  // The box was filled from the edited shape: a colour changed alone keeps its width exactly.
  const TPShape* edited = LiveShape(doc, s.shape);
  // A negative width is none, as in the line widths window.
  const double width = std::max(
      edited != nullptr ? common::ParseLengthShown(s.Edit3, edited->width, unitFactor, sep)
                        : common::ParseLength(s.Edit3, unitFactor, sep),
      0.0);
  for (TPShape& shape : doc.SchShapes) {
    // Width and colours follow the selection, so the edited shape gets them only if it is selected
    // too.
    if (!shape.used || !shape.selected) continue;
    shape.width = width;
    shape.lineColor = s.lineColor;
    shape.fillColor = s.fillColor;
  }
  return true;
}

bool ApplyShapeDialogCommand(SchemDocument& d, const TShapeDialog& s, double unitFactor,
                             char sep, SchemDocumentUi& ui) {
  // Taken before the change, as the undo step is decided by comparing the model with it.
  const TSchem before = UndoSnapshot(d.Model);
  if (!ApplyShapeDialog(d.Model, s, unitFactor, sep)) return false;
  PushDocumentUndoIfChanged(d, before, ui);
  ui.RequestRedraw();
  return true;
}

std::array<std::string, 5> LineWidthTexts(const TLineWidths& w, double unitFactor, char sep) {
  std::array<std::string, 5> t;
  for (std::size_t i = 0; i < w.size(); ++i) t[i] = common::FormatLength(w[i], unitFactor, sep);
  return t;
}

int BadLineWidthBox(const std::array<std::string, 5>& texts, char sep, double unitFactor) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!LineWidthTaken(texts[i], sep, unitFactor)) return static_cast<int>(i);
  return -1;
}

bool ApplyLineWidths(TLineWidths& w, const std::array<std::string, 5>& texts, double unitFactor,
                     char sep) {
  // With all texts checked first, no parse in the loop can throw halfway and leave some widths
  // changed. A text of "-2" passes and is stored as 0.
  if (BadLineWidthBox(texts, sep, unitFactor) >= 0) return false;
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = std::max(common::ParseLength(texts[i], unitFactor, sep), 0.0);
  return true;
}

}  // namespace rozararez
