/*
 * Turns the texts of the page, sheet size and title-block dialogs into page and stamp values, and
 * back into text, without touching any widget. Typed text is parsed into local values first and
 * reaches the caller's data only when it has passed, otherwise an InputProblem names the message
 * to show. Lengths are kept in internal units and a unit factor converts them for display. The
 * title-block editing functions first fit the cell matrices to the column widths and row heights,
 * then change sizes, cells and border flags together. The template functions work on a list and a
 * selected index, and a bad index leaves the list alone.
 */
#include "sheets/ui/sheet_logic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "common/units.h"

namespace sheetsui {

namespace {

using sheets::kMaxZones;
using sheets::kMinSheetSide;
using sheets::kMinZones;
// Limits only a width typed into the box; KeepPageWithinBounds accepts zone widths down to 0.
constexpr double kMinZoneWidth = 12.0;

// `v` within [lo, hi]; a value that is no number takes `lo`. True when it changed.
bool KeepWithin(double& v, double lo, double hi) {
  // The comparison is written so that NaN fails it and takes the lower limit; std::clamp would
  // hand NaN back unchanged. NaN also differs from the kept value, so it is reported as a change.
  const double kept = v >= lo ? std::min(v, hi) : lo;
  if (kept == v) return false;
  v = kept;
  return true;
}

bool KeepWithin(std::int32_t& v, std::int32_t lo, std::int32_t hi) {
  const std::int32_t kept = std::clamp(v, lo, hi);
  if (kept == v) return false;
  v = kept;
  return true;
}

// A real in the display unit; a text that is no number is a problem naming it.
std::optional<InputProblem> ParseBoxLength(const std::string& text, double unitFactor,
                                           char separator, double& value) {
  try {
    value = common::ParseLength(text, unitFactor, separator);
  } catch (const common::ConversionError&) {
    return InputProblem{DialogText::kNotANumber, text};
  }
  // A value that is not finite has to stop here, because the std::clamp calls in ApplyPageBoxes
  // would let NaN through to the page.
  if (!std::isfinite(value)) return InputProblem{DialogText::kNotANumber, text};
  return std::nullopt;
}

// A whole number of digits; a longer run of digits than an int holds counts as very large.
std::optional<InputProblem> ParseCount(const std::string& text, long long& value) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  // Only spaces are trimmed. An inner space, a decimal part or a leading plus makes the text a
  // problem, since std::from_chars must consume it to the end.
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  if (first == last) return InputProblem{DialogText::kNotANumber, text};
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range && ptr == last) {
    // On overflow std::from_chars leaves the value unset, so a large number of the same sign is
    // put in. Twenty nines become 1000000, which CheckStampBoxes then refuses as too many and
    // ApplyPageBoxes limits.
    value = *first == '-' ? -1000000 : 1000000;
    return std::nullopt;
  }
  if (ec != std::errc() || ptr != last) return InputProblem{DialogText::kNotANumber, text};
  return std::nullopt;
}

// Compares the texts, not the numbers: a shown length may be rounded, and parsing it again would
// replace the exact value with the rounded one.
bool Untouched(const std::string& typed, const std::string& shown) { return typed == shown; }
// A lone minus is a number not yet finished, so it counts as no entry rather than as an error.
bool Blank(const std::string& t) { return t.empty() || t == "-"; }

}  // namespace

std::string DefaultDialogText(DialogText id) {
  switch (id) {
    case DialogText::kNone: return "Нет";
    case DialogText::kSheet: return "Лист";
    case DialogText::kNewTemplate: return "Новый";
    case DialogText::kNoPrinter: return "Не установлен принтер по умолчанию!";
    case DialogText::kZoneHint: return "Для активизации необходимо убрать разметку зон рамки";
    case DialogText::kNewStamp: return "Новый штамп";
    case DialogText::kStampsSaved: return "Новые штампы сохранены";
    case DialogText::kSizeMismatch:
      return "Установленные размеры страницы не соответствуют текущим установкам принтера. "
             "При печати или предварительном просмотре размеры будут изменены автоматически! "
             "Для изменения установок принтера выберите \"Настройки печати\".";
    case DialogText::kReinitialise: return "Реинициализировать";
    case DialogText::kColumnWidthCaption: return "Ширина столбца";
    case DialogText::kColumnWidthPrompt: return "Введите ширину столбца";
    case DialogText::kRowHeightCaption: return "Высота строки";
    case DialogText::kRowHeightPrompt: return "Введите высоту строки";
    // Ends with a colon because ProblemText appends the rejected text in quotes.
    case DialogText::kNotANumber: return "Не является числом:";
    case DialogText::kBadStampSize: return "Ширина и высота штампа должны быть больше нуля";
    case DialogText::kBadStampCount: return "Количество столбцов и строк штампа: от 1 до 100";
    case DialogText::kBadCellSize: return "Размер должен быть больше нуля";
    case DialogText::kStampTooLarge: return "Штамп не может быть больше 3900 мм";
    case DialogText::kWriteFailed: return "Не удалось записать файл";
    case DialogText::kBadFormat: return "Некорректный формат файла!";
    case DialogText::kKeptAs: return "Прежний файл сохранен как";
    case DialogText::kBadPrintScale: return "Масштаб печати должен быть больше нуля и не больше 10000%";
  }
  return {};
}

// Routes the sheet code's text ids through Message, so that they share one source of wording with
// the dialogs.
std::string SheetDialogHost::Text(sheets::SheetText id) const {
  switch (id) {
    case sheets::SheetText::kSheet: return Message(DialogText::kSheet);
    case sheets::SheetText::kNewTemplate: return Message(DialogText::kNewTemplate);
    case sheets::SheetText::kNone: return Message(DialogText::kNone);
  }
  return {};
}

// Gives an empty string for other kinds of exception and for an error number of 0, for which
// strerror would describe a success.
std::string SheetDialogHost::WriteFailureCause(const std::exception& error) const {
  const auto* io = dynamic_cast<const common::FileIoError*>(&error);
  return io != nullptr && io->Error() != 0 ? std::strerror(io->Error()) : std::string();
}

// With the default wording, the text 12a gives: Не является числом: "12a". Problems that carry no
// text, such as a bad stamp size, show the message alone.
std::string ProblemText(const SheetDialogHost& host, const InputProblem& p) {
  std::string t = host.Message(p.message);
  if (!p.text.empty()) t += " \"" + p.text + "\"";
  return t;
}

// ---- Page parameters ------------------------------------------------------------------------

std::string ShownLength(double value, double unitFactor, char separator) {
  return common::FormatLength(value, unitFactor, separator);
}

// Remembers the shown text beside the exact value, so that ReshowLengthBox can tell whether the
// user has typed since.
UnitLengthBox MillimetreBox(double millimetres, char separator) {
  UnitLengthBox b;
  b.value = millimetres * common::kUnitsPerMm;
  b.unitFactor = common::kUnitsPerMm;
  b.shown = ShownLength(b.value, b.unitFactor, separator);
  return b;
}

// Switches a box to another unit from its exact value, not from the rounded text, so going back
// and forth between units does not let the length drift. Only a text that differs from the one
// last shown is parsed, and that in the box's old unit.
std::string ReshowLengthBox(UnitLengthBox& box, const std::string& text, double unitFactor,
                            char separator) {
  if (text != box.shown) {
    try {
      box.value = common::ParseLength(text, box.unitFactor, separator);
    } catch (const common::ConversionError&) {
      // Text that is no number stays as typed, and the box keeps its last good value and its unit.
      return text;
    }
    box.shown = text;
  }
  // In the same unit the user's own spelling is returned, without reformatting it.
  if (unitFactor == box.unitFactor) return text;
  box.unitFactor = unitFactor;
  box.shown = ShownLength(box.value, unitFactor, separator);
  return box.shown;
}

// These texts are what ApplyPageBoxes compares the typed ones with, so they must be kept exactly
// as shown and used with the same unit factor and separator.
PageBoxes ShowPageBoxes(const TPageRec& page, double uf, char sep) {
  PageBoxes b;
  b.left = ShownLength(page.left, uf, sep);
  b.right = ShownLength(page.right, uf, sep);
  b.top = ShownLength(page.top, uf, sep);
  b.bottom = ShownLength(page.bottom, uf, sep);
  b.width = ShownLength(page.sheetWidth, uf, sep);
  b.height = ShownLength(page.sheetHeight, uf, sep);
  b.zoneCountX = std::to_string(page.zoneCountX);
  b.zoneCountY = std::to_string(page.zoneCountY);
  b.zoneWidthX = ShownLength(page.zoneWidthX, uf, sep);
  b.zoneWidthY = ShownLength(page.zoneWidthY, uf, sep);
  return b;
}

// Works on a copy of the page, so one bad box leaves the whole page as it was. Boxes whose text
// has not changed are skipped and keep their full precision. Numbers outside the limits are not
// errors here: they are moved to the nearest limit.
std::optional<InputProblem> ApplyPageBoxes(TPageRec& page, const PageBoxes& shown,
                                           const PageBoxes& typed, double uf, char sep) {
  TPageRec p = page;
  const auto margin = [&](const std::string& t, const std::string& s,
                          double& out) -> std::optional<InputProblem> {
    // Only an empty margin is passed over; a lone minus goes on to the parser, unlike in the boxes
    // below.
    if (Untouched(t, s) || t.empty()) return std::nullopt;
    double v = 0.0;
    if (auto bad = ParseBoxLength(t, uf, sep, v)) return bad;
    // A negative margin becomes 0.
    out = std::clamp(v, 0.0, kMaxPageLength);
    return std::nullopt;
  };
  const auto side = [&](const std::string& t, const std::string& s,
                        double& out) -> std::optional<InputProblem> {
    if (Untouched(t, s) || Blank(t)) return std::nullopt;
    double v = 0.0;
    if (auto bad = ParseBoxLength(t, uf, sep, v)) return bad;
    out = std::clamp(v, kMinSheetSide, kMaxPageLength);
    return std::nullopt;
  };
  const auto count = [&](const std::string& t, const std::string& s,
                         std::int32_t& out) -> std::optional<InputProblem> {
    if (Untouched(t, s) || Blank(t)) return std::nullopt;
    long long v = 0;
    if (auto bad = ParseCount(t, v)) return bad;
    // The limits are applied while the number is still a long long, so the narrowing cast cannot
    // overflow.
    out = static_cast<std::int32_t>(std::clamp<long long>(v, kMinZones, kMaxZones));
    return std::nullopt;
  };
  const auto zoneWidth = [&](const std::string& t, const std::string& s,
                             double& out) -> std::optional<InputProblem> {
    if (Untouched(t, s) || Blank(t)) return std::nullopt;
    double v = 0.0;
    if (auto bad = ParseBoxLength(t, uf, sep, v)) return bad;
    out = std::clamp(v, kMinZoneWidth, kMaxPageLength);
    return std::nullopt;
  };
  // The braced list is evaluated from left to right and in full before the loop starts, so each
  // box is parsed and the first bad one in this order is the one reported.
  for (auto problem :
       {margin(typed.left, shown.left, p.left), margin(typed.right, shown.right, p.right),
        margin(typed.top, shown.top, p.top), margin(typed.bottom, shown.bottom, p.bottom),
        side(typed.width, shown.width, p.sheetWidth),
        side(typed.height, shown.height, p.sheetHeight),
        count(typed.zoneCountX, shown.zoneCountX, p.zoneCountX),
        count(typed.zoneCountY, shown.zoneCountY, p.zoneCountY),
        zoneWidth(typed.zoneWidthX, shown.zoneWidthX, p.zoneWidthX),
        zoneWidth(typed.zoneWidthY, shown.zoneWidthY, p.zoneWidthY)})
    if (problem) return problem;
  page = std::move(p);
  return std::nullopt;
}

// Corrects the values in place and tells whether any of them moved. The calls are joined with |=
// because || would skip the remaining corrections after the first change.
bool KeepPageWithinBounds(sheets::TPageRec& page) {
  bool changed = false;
  for (double* margin : {&page.left, &page.right, &page.top, &page.bottom})
    changed |= KeepWithin(*margin, 0.0, kMaxPageLength);
  changed |= KeepWithin(page.sheetWidth, kMinSheetSide, kMaxPageLength);
  changed |= KeepWithin(page.sheetHeight, kMinSheetSide, kMaxPageLength);
  changed |= KeepWithin(page.zoneCountX, kMinZones, kMaxZones);
  changed |= KeepWithin(page.zoneCountY, kMinZones, kMaxZones);
  changed |= KeepWithin(page.zoneWidthX, 0.0, kMaxPageLength);
  changed |= KeepWithin(page.zoneWidthY, 0.0, kMaxPageLength);
  return changed;
}

// The zone border setting counts only while zones are marked; without marking it comes back as
// false whatever was passed.
ZoneControls UpdateZoneControls(bool zoneMarking, bool zoneBorders) {
  if (zoneMarking) return {true, zoneBorders, false};
  return {false, false, true};
}

// Slots are numbered from 1, so slot 1 is BottomRight, and 0 or a number past the last slot gives
// an empty name. The table must hold a name for each of the kStampSlots slots.
const char* SlotName(int slot) {
  static const char* const kNames[] = {"BottomRight", "BottomLeft", "TopRight",
                                       "TopLeft",     "ExtTopLeft", "ExtBottomLeft"};
  return slot >= 1 && slot <= sheets::kStampSlots ? kNames[slot - 1] : "";
}

// Item 0 or below empties the slot, and item n takes a copy of library entry n - 1. With three
// library blocks, item 3 copies library[2] and item 4 leaves the slot's block alone. The stored
// name is then taken from the block, so that the two agree.
void ChooseSlotStamp(TPageRec& page, int slot, const TStampLibrary& library, int item) {
  if (slot < 1 || slot > sheets::kStampSlots) return;
  const auto k = static_cast<std::size_t>(slot - 1);
  if (item >= 1 && static_cast<std::size_t>(item) <= library.size()) {
    page.stamps[k] = library[static_cast<std::size_t>(item - 1)];
  } else if (item <= 0) {
    sheets::ClearStamp(page.stamps[k]);
  }
  // An item past the library is the name of the sheet's own title block (from a file, not in
  // the library), which the box lists so that it can show it: choosing it keeps that block.
  page.stampNames[k] = page.stamps[k].name;
}

// Fills the slots by stored name. A name not found in the library leaves the slot's block with an
// empty name, which SlotBoxText shows as none, while the stored name in stampNames remains.
void RestoreSlotsFromLibrary(TPageRec& page, const TStampLibrary& library) {
  for (std::size_t k = 0; k < page.stamps.size(); ++k) {
    page.stamps[k].name.clear();
    // An empty stored name is a slot without a title block, not the name of a library block
    // whose name was cleared.
    if (page.stampNames[k].empty()) continue;
    for (const TStamp& s : library)
      if (s.name == page.stampNames[k]) {
        // The first block of that name wins when the library holds duplicates.
        page.stamps[k] = s;
        break;
      }
  }
}

std::string SlotBoxText(const TPageRec& page, int slot, const std::string& noneText) {
  if (slot < 1 || slot > sheets::kStampSlots) return noneText;
  const std::string& n = page.stamps[static_cast<std::size_t>(slot - 1)].name;
  return n.empty() ? noneText : n;
}

// Rounds the size to the decimals the box shows, so that the page holds the value the user reads.
// With a unit factor of 3 and one decimal, 630.5 is 210.1667, rounds to 210.2 and is stored as
// 630.6. The limits are applied after the rounding, so it cannot carry a side past them.
void KeepShownSheetSize(TPageRec& page, double width, double height, double uf, int decimals) {
  const double k = std::pow(10.0, decimals);
  const auto kept = [&](double v) {
    return std::clamp(common::RoundHalfEvenReal(v / uf * k) / k * uf, kMinSheetSide,
                      kMaxPageLength);
  };
  page.sheetWidth = kept(width);
  page.sheetHeight = kept(height);
}

// The page changes only when the printer answers and its facts yield a sheet size; on false it
// keeps its old size.
bool PrinterSizeToPage(TPageRec& page, platform::PrinterFactsSource& printer, double uf,
                       int decimals) {
  platform::PrinterFacts f;
  double w = 0.0, h = 0.0;
  if (!printer.Query(f) || !sheets::PrinterSheetSize(f, w, h)) return false;
  KeepShownSheetSize(page, w, h, uf, decimals);
  return true;
}

// ---- Sheet size ------------------------------------------------------------------------------

namespace {
// Long side first, at three units to the millimetre: 891 by 630 is 297 by 210 mm. Each next size
// takes the previous long side as its short one and doubles the previous short side. The row
// number is the item number PaperSize takes.
constexpr std::array<std::array<double, 2>, kPaperCount> kPapers{
    {{891.0, 630.0}, {1260.0, 891.0}, {1782.0, 1260.0}, {2520.0, 1782.0}, {3564.0, 2520.0}}};
}  // namespace

// The longer side is compared with the longer, so orientation does not matter, and whole
// millimetres absorb small rounding differences. A side of 891.6 is 297.2 mm and still matches
// 297. Gives -1 when no listed size fits.
int PaperItemOfSize(double width, double height) {
  const long long a = common::RoundInt(std::max(width, height) / 3.0);
  const long long b = common::RoundInt(std::min(width, height) / 3.0);
  for (int i = 0; i < kPaperCount; ++i)
    if (a == common::RoundInt(kPapers[i][0] / 3.0) && b == common::RoundInt(kPapers[i][1] / 3.0))
      return i;
  return -1;
}

// An item outside the table leaves both outputs alone; ApplyPaperSize relies on this by filling
// them with the current size first.
bool PaperSize(int item, double& width, double& height) {
  if (item < 0 || item >= kPaperCount) return false;
  width = kPapers[static_cast<std::size_t>(item)][0];
  height = kPapers[static_cast<std::size_t>(item)][1];
  return true;
}

bool ApplyPaperSize(TPageRec& page, int item, bool portrait, double compareFactor) {
  const double oldW = page.sheetWidth, oldH = page.sheetHeight;
  double w = oldW, h = oldH;
  PaperSize(item, w, h);
  // The table is landscape, so portrait turns 891 by 630 into 630 by 891.
  if (portrait) std::swap(w, h);
  page.sheetWidth = w;
  page.sheetHeight = h;
  // The result tells whether the size differs once rounded to whole compareFactor units. With a
  // factor of 3, going from 890.4 to 891 is 297 both times and does not count, though the page
  // still takes the new size.
  const auto whole = [compareFactor](double v) { return common::RoundInt(v / compareFactor); };
  return whole(w) != whole(oldW) || whole(h) != whole(oldH);
}

// ---- Title-block field -----------------------------------------------------------------------

std::string MemoText(const std::vector<std::string>& lines) {
  // Empty lines are dropped, so A, an empty line and B give A and B on adjoining lines.
  // FieldMemoLines skips empty lines too when it splits the text again.
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (i > 0) t += '\n';
    t += lines[i];
  }
  // Every file that holds a title block keeps at most 255 characters of a field's text; a
  // longer text would leave a sheet that cannot be saved, so the field keeps what fits.
  if (common::Cp1251Length(t) > common::kStringMax)
    t = common::Cp1251ToUtf8(common::Utf8ToCp1251(t).substr(0, common::kStringMax));
  return t;
}

std::vector<std::string> FieldMemoLines(const TSField& f, const std::string& contentWord) {
  // A field with other content than plain text shows just the word for that content, and its
  // stored text is not looked at.
  if (f.content != 0) return {contentWord};
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t lf = f.text.find('\n', from);
    // Without a further line break the npos passed as the length takes the rest of the text.
    const std::string line = f.text.substr(from, lf == std::string::npos ? lf : lf - from);
    if (!line.empty()) lines.push_back(line);
    if (lf == std::string::npos) break;
    from = lf + 1;
  }
  return lines;
}

// A field hovered on the sheet takes precedence over the one chosen in the library editor. The
// pointer leads into the page or the library itself, so it must not be kept across a change to the
// field list, the library or the slot's block.
TSField* EditedField(TPageRec& page, const sheets::TStampHover& hover, TStampLibrary& library,
                     int editedStamp, int editedField) {
  TStamp* s = nullptr;
  int field = editedField;
  if (hover.HoveredStampField >= 0) {
    if (hover.HoveredStampSlot < 1 || hover.HoveredStampSlot > sheets::kStampSlots)
      return nullptr;
    s = &page.stamps[static_cast<std::size_t>(hover.HoveredStampSlot - 1)];
    field = hover.HoveredStampField;
  } else if (editedStamp >= 0 && static_cast<std::size_t>(editedStamp) < library.size()) {
    s = &library[static_cast<std::size_t>(editedStamp)];
  }
  // An index that outlived a removal of fields ends here as null instead of reading past the list.
  if (s == nullptr || field < 0 || static_cast<std::size_t>(field) >= s->fields.size())
    return nullptr;
  return &s->fields[static_cast<std::size_t>(field)];
}

bool FindHoveredStampField(sheets::SheetHost& host, sheets::SheetView& v, double x, double y,
                           sheets::TStampHover& hover) {
  // Cleared first, so that a miss does not leave the previously hovered field in place. When
  // blocks overlap, the lowest slot number wins.
  hover = {};
  TPageRec& page = host.CurrentPage();
  for (int slot = 1; slot <= sheets::kStampSlots; ++slot) {
    const int f = sheets::FindStampFieldAt(host, page.stamps[static_cast<std::size_t>(slot - 1)],
                                           v, slot, x, y);
    if (f >= 0) {
      hover = {slot, f};
      return true;
    }
  }
  return false;
}

// ---- Title-block editor ----------------------------------------------------------------------

namespace {

using BoolMatrix = std::vector<std::vector<bool>>;

// Lets the resizing and deleting code treat the four border matrices alike. Each is indexed by
// column, then by row, as cellField is.
std::array<BoolMatrix*, 4> Flags(TStamp& s) {
  return {&s.topLine, &s.bottomLine, &s.leftLine, &s.rightLine};
}

// Every matrix sized to the grid, so that the editing below indexes without checks.
void Fit(TStamp& s) {
  // The widths and heights decide the grid size. Missing cells are added with no field (-1) and no
  // lines, and cells beyond the grid are dropped.
  const std::size_t cols = s.colWidths.size(), rows = s.rowHeights.size();
  s.cellField.resize(cols);
  for (auto& c : s.cellField) c.resize(rows, -1);
  for (BoolMatrix* m : Flags(s)) {
    m->resize(cols);
    for (auto& c : *m) c.resize(rows, false);
  }
}

int Cols(const TStamp& s) { return static_cast<int>(s.colWidths.size()); }
int Rows(const TStamp& s) { return static_cast<int>(s.rowHeights.size()); }

// The selection cut to the grid; false when nothing of it lies inside.
bool Clip(const TStamp& s, CellRange& r) {
  // The corners may come in either order, as from a selection dragged backwards, and have to be
  // sorted before they are cut to the grid. In an empty grid the right or bottom edge becomes -1,
  // and the result is false.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, Cols(s) - 1);
  r.bottom = std::min(r.bottom, Rows(s) - 1);
  return r.left <= r.right && r.top <= r.bottom;
}

}  // namespace

// The new column copies the last one's width, or takes 15 in an empty grid. It gets only its outer
// lines: right in each row, top in the first row and bottom in the last. Its left flag stays off,
// and the former last column keeps its own right line between the two.
void AppendStampColumn(TStamp& s) {
  Fit(s);
  const std::size_t rows = s.rowHeights.size();
  const double w = s.colWidths.empty() ? 15.0 : s.colWidths.back();
  s.colWidths.push_back(w);
  s.cellField.emplace_back(rows, -1);
  s.leftLine.emplace_back(rows, false);
  s.rightLine.emplace_back(rows, true);
  std::vector<bool> top(rows, false), bottom(rows, false);
  if (rows > 0) {
    top[0] = true;
    bottom[rows - 1] = true;
  }
  s.topLine.push_back(top);
  s.bottomLine.push_back(bottom);
  sheets::UpdateStampWidth(s);
}

void AppendStampRow(TStamp& s) {
  Fit(s);
  const double h = s.rowHeights.empty() ? 15.0 : s.rowHeights.back();
  s.rowHeights.push_back(h);
  const std::size_t cols = s.colWidths.size();
  for (std::size_t c = 0; c < cols; ++c) {
    s.cellField[c].push_back(-1);
    s.topLine[c].push_back(false);
    s.bottomLine[c].push_back(true);
    // The outer side lines belong to the first and last columns only; in a grid of one column the
    // same cell gets both.
    s.leftLine[c].push_back(c == 0);
    s.rightLine[c].push_back(c + 1 == cols);
  }
  sheets::UpdateStampHeight(s);
}

void DeleteStampColumns(TStamp& s, int from, int to) {
  Fit(s);
  if (from > to) std::swap(from, to);
  // Runs from the highest column down, so that an erase does not shift the ones still to go. In a
  // grid of five columns, 2 to 9 deletes 4, 3 and 2; a range wholly outside deletes nothing.
  for (int c = std::min(to, Cols(s) - 1); c >= std::max(from, 0); --c) {
    const auto at = static_cast<std::ptrdiff_t>(c);
    s.colWidths.erase(s.colWidths.begin() + at);
    s.cellField.erase(s.cellField.begin() + at);
    for (BoolMatrix* m : Flags(s)) m->erase(m->begin() + at);
  }
  sheets::UpdateStampWidth(s);
}

void DeleteStampRows(TStamp& s, int from, int to) {
  Fit(s);
  if (from > to) std::swap(from, to);
  // Also runs downwards. The row has to leave each column of cellField and of the four flag
  // matrices, or the cells below it would no longer line up with their heights.
  for (int r = std::min(to, Rows(s) - 1); r >= std::max(from, 0); --r) {
    const auto at = static_cast<std::ptrdiff_t>(r);
    s.rowHeights.erase(s.rowHeights.begin() + at);
    for (auto& col : s.cellField) col.erase(col.begin() + at);
    for (BoolMatrix* m : Flags(s))
      for (auto& col : *m) col.erase(col.begin() + at);
  }
  sheets::UpdateStampHeight(s);
}

// A line between two cells is stored twice, as the bottom of the upper cell and the top of the
// lower, and likewise for left and right. Both copies are set, since a line switched off in one
// would remain in the other. Clearing the top of rows 2 to 3 clears topLine in row 2 and
// bottomLine in row 1.
void SetSelectionBorder(TStamp& s, const CellRange& range, Side side, bool on) {
  Fit(s);
  CellRange r = range;
  if (!Clip(s, r)) return;
  const auto set = [](BoolMatrix& m, int c, int row, bool v) {
    m[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] = v;
  };
  switch (side) {
    case Side::Top:
      for (int c = r.left; c <= r.right; ++c) {
        set(s.topLine, c, r.top, on);
        if (r.top > 0) set(s.bottomLine, c, r.top - 1, on);
      }
      break;
    case Side::Bottom:
      for (int c = r.left; c <= r.right; ++c) {
        set(s.bottomLine, c, r.bottom, on);
        // At the edge of the grid there is no neighbour to keep in step.
        if (r.bottom + 1 < Rows(s)) set(s.topLine, c, r.bottom + 1, on);
      }
      break;
    case Side::Left:
      for (int row = r.top; row <= r.bottom; ++row) {
        set(s.leftLine, r.left, row, on);
        if (r.left > 0) set(s.rightLine, r.left - 1, row, on);
      }
      break;
    case Side::Right:
      for (int row = r.top; row <= r.bottom; ++row) {
        set(s.rightLine, r.right, row, on);
        if (r.right + 1 < Cols(s)) set(s.leftLine, r.right + 1, row, on);
      }
      break;
  }
}

// A selection wholly outside the grid returns before a field is added. Otherwise the new field is
// the last in the list and takes over the selected cells from whichever fields held them.
void NewFieldFromCells(TStamp& s, const CellRange& range) {
  Fit(s);
  CellRange r = range;
  if (!Clip(s, r)) return;
  sheets::AddStampField(s);
  const auto index = static_cast<std::int32_t>(s.fields.size() - 1);
  for (int c = r.left; c <= r.right; ++c)
    for (int row = r.top; row <= r.bottom; ++row)
      s.cellField[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] = index;
  // The purge has to follow the assignment: before it the new field owns no cells, and after it a
  // field whose cells were all taken has none.
  sheets::PurgeStampFields(s);
}

// The layout comes last, so that it works on the fields the purge has left.
void TidyStamp(TStamp& s) {
  Fit(s);
  sheets::MergeStampBorders(s);
  sheets::PurgeStampFields(s);
  sheets::LayoutStampFields(s);
}

// Refuses values out of range instead of limiting them as ApplyPageBoxes does. Unreadable text is
// reported before any range problem, and the four outputs are written only when everything has
// passed.
std::optional<InputProblem> CheckStampBoxes(const StampBoxes& b, double uf, char sep, int& cols,
                                            int& rows, double& width, double& height) {
  double w = 0.0, h = 0.0;
  if (auto bad = ParseBoxLength(b.width, uf, sep, w)) return bad;
  if (auto bad = ParseBoxLength(b.height, uf, sep, h)) return bad;
  long long c = 0, r = 0;
  if (auto bad = ParseCount(b.columns, c)) return bad;
  if (auto bad = ParseCount(b.rows, r)) return bad;
  if (!(w > 0.0) || !(h > 0.0)) return InputProblem{DialogText::kBadStampSize, {}};
  if (w > kMaxPageLength || h > kMaxPageLength)
    return InputProblem{DialogText::kStampTooLarge, {}};
  if (c < 1 || r < 1 || c > kMaxStampCells || r > kMaxStampCells)
    return InputProblem{DialogText::kBadStampCount, {}};
  cols = static_cast<int>(c);
  rows = static_cast<int>(r);
  width = w;
  height = h;
  return std::nullopt;
}

// Tests the block's stored width and height, not the sum of its columns and rows, so these totals
// must be up to date when it is called.
std::optional<DialogText> StampFileProblem(const TStamp& s) {
  if (s.colWidths.size() > static_cast<std::size_t>(kMaxStampCells) ||
      s.rowHeights.size() > static_cast<std::size_t>(kMaxStampCells))
    return DialogText::kBadStampCount;
  if (s.width > kMaxPageLength || s.height > kMaxPageLength) return DialogText::kStampTooLarge;
  return std::nullopt;
}

std::optional<InputProblem> ParseCellSize(const std::string& text, double uf, char sep,
                                          double& value) {
  double v = 0.0;
  if (auto bad = ParseBoxLength(text, uf, sep, v)) return bad;
  // Zero is refused along with negative sizes, and the typed text goes with the problem so that
  // the message can quote it.
  if (!(v > 0.0)) return InputProblem{DialogText::kBadCellSize, text};
  value = v;
  return std::nullopt;
}

// Each size gets its share of the available pixels, less a fixed amount, and at least 1. Sizes 30
// and 90 of a total of 120 in 400 pixels with less = 1 give 99 and 299. Without a usable total the
// shares are equal. Shares are rounded one by one, so their sum may miss the available width by a
// few pixels.
std::vector<int> ProportionalPixels(const std::vector<double>& sizes, double total,
                                    int available, int less) {
  std::vector<int> px;
  px.reserve(sizes.size());
  const bool usable = std::isfinite(total) && total > 0.0;
  for (double v : sizes) {
    const double share = usable ? available * v / total
                                : static_cast<double>(available) / static_cast<double>(sizes.size());
    // A share that is not finite counts as 0, and the clamp below keeps the conversion to int
    // within range.
    const double p = std::isfinite(share) ? share : 0.0;
    px.push_back(std::max(1, static_cast<int>(common::RoundInt(std::clamp(p, -1e6, 1e6))) - less));
  }
  return px;
}

// Returns the index to edit next, brought back to the last entry when it would lie past the end.
// Deleting entry 2 of three while it is edited gives 1, and emptying the library gives -1, which
// EditedField takes as no library block.
int DeleteLibraryEntry(TStampLibrary& library, int index, int edited) {
  if (index >= 0 && static_cast<std::size_t>(index) < library.size())
    library.erase(library.begin() + index);
  const int last = static_cast<int>(library.size()) - 1;
  return edited > last ? last : edited;
}

void AddLibraryEntry(TStampLibrary& library, const std::string& name) {
  TStamp s;
  s.name = name;
  sheets::InitStamp(s, 10, 5, 150.0, 60.0);
  library.push_back(std::move(s));
}

// ---- Sheet templates -------------------------------------------------------------------------

namespace {
bool Valid(const TSheetTemplates& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size();
}
}  // namespace

void AddTemplate(TSheetTemplates& list, const TPageRec& page, const std::string& name) {
  list.push_back(sheets::PageStandFromPage(page, name));
}

// The new template goes in front of the selected one, so the selected index then points to the new
// entry. An empty list has no valid selection and is refused.
bool InsertTemplate(TSheetTemplates& list, int selected, const TPageRec& page,
                    const std::string& name) {
  if (!Valid(list, selected)) return false;
  list.insert(list.begin() + selected, sheets::PageStandFromPage(page, name));
  return true;
}

// Returns the index where the moved template now stands, so that the selection can follow it; the
// first entry stays where it is.
int MoveTemplateUp(TSheetTemplates& list, int selected) {
  if (!Valid(list, selected) || selected == 0) return selected;
  std::swap(list[static_cast<std::size_t>(selected)], list[static_cast<std::size_t>(selected - 1)]);
  return selected - 1;
}

int MoveTemplateDown(TSheetTemplates& list, int selected) {
  // The second test holds the last entry in place: in a list of three, index 2 would need an entry
  // 3.
  if (!Valid(list, selected) || !Valid(list, selected + 1)) return selected;
  std::swap(list[static_cast<std::size_t>(selected)], list[static_cast<std::size_t>(selected + 1)]);
  return selected + 1;
}

// After the last template is deleted the same index lies past the end, so the caller has to choose
// a new selection.
bool DeleteTemplate(TSheetTemplates& list, int selected) {
  if (!Valid(list, selected)) return false;
  list.erase(list.begin() + selected);
  return true;
}

bool ApplyTemplate(TPageRec& page, const TSheetTemplates& list, int selected) {
  if (!Valid(list, selected)) return false;
  sheets::ApplyPageStand(page, list[static_cast<std::size_t>(selected)]);
  return true;
}

}  // namespace sheetsui
