#pragma once
// What the sheet windows do, as plain functions on the page record, the title blocks and the
// templates, so that it is tested without widgets. No Qt here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sheets/page_settings.h"
#include "sheets/page_stand.h"
#include "sheets/stamp.h"
#include "sheets/stamp_draw.h"
#include "sheets/stamp_library.h"
#include "sheets/ui/dialog_host.h"

namespace sheetsui {

using sheets::TPageRec;
using sheets::TPageStand;
using sheets::TSField;
using sheets::TStamp;
using sheets::TStampLibrary;

// A refused input: the message and the text it names (empty when it names none).
struct InputProblem {
  DialogText message;
  std::string text;
  friend bool operator==(const InputProblem&, const InputProblem&) = default;
};

// The message box text of a problem.
std::string ProblemText(const SheetDialogHost& host, const InputProblem& p);

// ---- Page parameters ------------------------------------------------------------------------

// The number boxes of the page dialog, as texts.
struct PageBoxes {
  std::string left, right, top, bottom;  // Edit1, Edit2, Edit4, Edit3
  std::string width, height;             // Edit7, Edit8
  std::string zoneCountX, zoneCountY;    // Edit5, Edit6
  std::string zoneWidthX, zoneWidthY;    // Edit9, Edit10
  friend bool operator==(const PageBoxes&, const PageBoxes&) = default;
};

// A length as the boxes show it: round(v x 1000 / unitFactor) / 1000.
std::string ShownLength(double value, double unitFactor, char separator);

// A length box whose first value is given in millimetres, kept in the display unit: when the
// unit changes, the box shows its length again in the new one. A text still as it was shown
// keeps its exact length (no drift to the shown decimals); a text the user typed counts in the
// unit it was typed in; a text that is no number stays as it is.
struct UnitLengthBox {
  double value = 0.0;       // world units
  double unitFactor = 3.0;  // the unit `shown` is in
  std::string shown;        // the text the box was last given
};
UnitLengthBox MillimetreBox(double millimetres, char separator);
// The text the box gets in the unit `unitFactor`, given the text it holds now.
std::string ReshowLengthBox(UnitLengthBox& box, const std::string& text, double unitFactor,
                            char separator);
PageBoxes ShowPageBoxes(const TPageRec& page, double unitFactor, char separator);

// Stores what the user changed: a box whose text is still the one last shown keeps its value
// exactly (no drift to the shown decimals). Every box is read and the result checked before
// anything is stored; on a problem the page is left as it was. The rules of the boxes: an empty
// box, or a lone "-" in the size, count and width boxes, changes nothing; a negative margin
// becomes 0; a sheet side below 10 becomes 10; a zone count is kept in 2..50; a zone width below
// 12 becomes 12; no length goes past what the files hold. A text that is no number is refused.
std::optional<InputProblem> ApplyPageBoxes(TPageRec& page, const PageBoxes& shown,
                                           const PageBoxes& typed, double unitFactor,
                                           char separator);

// The enabled state of the zone controls.
struct ZoneControls {
  bool zoneControls = false;  // ComboBox6, Edit5, Edit6, Button5, CheckBox4
  bool zoneWidths = false;    // Edit9, Edit10
  bool externalSlots = false; // ComboBox7, ComboBox8
  friend bool operator==(const ZoneControls&, const ZoneControls&) = default;
};
ZoneControls UpdateZoneControls(bool zoneMarking, bool zoneBorders);

// The slot names "BottomRight" ... "ExtBottomLeft" of slots 1..6.
const char* SlotName(int slot);

// A slot box's choice: item 0 empties the slot, item i takes a copy of library entry i - 1, and
// an item past the library (the sheet's own title block shown by name) keeps the slot as it is.
// The slot's name then follows its title block. `slot` is 1..6; other values do nothing.
void ChooseSlotStamp(TPageRec& page, int slot, const TStampLibrary& library, int item);
// At start-up: each slot takes a copy of the first library entry of its stored name (exact);
// a name the library lacks leaves the slot empty.
void RestoreSlotsFromLibrary(TPageRec& page, const TStampLibrary& library);
// The item a slot box shows: the slot's title-block name, or the "none" text when it has none.
std::string SlotBoxText(const TPageRec& page, int slot, const std::string& noneText);

// The printer's paper as the current sheet size, kept as the page dialog shows it (rounded to
// `decimals` of the display unit, at least 10). False, nothing changed, when the printer cannot
// be asked.
// The sheet size as the page dialog shows it: each side rounded to `decimals` of the display
// unit, at least 10.
void KeepShownSheetSize(TPageRec& page, double width, double height, double unitFactor,
                        int decimals);
bool PrinterSizeToPage(TPageRec& page, platform::PrinterFactsSource& printer, double unitFactor,
                       int decimals);

// ---- Sheet size ------------------------------------------------------------------------------

inline constexpr int kPaperCount = 5;  // A4 .. A0
// The item of a size (either orientation) in whole millimetres, or -1 for another size.
int PaperItemOfSize(double width, double height);
// The landscape size of paper item 0..4 in world units; false for another item.
bool PaperSize(int item, double& width, double& height);
// The sheet size dialog's OK: the paper and orientation onto the page. Returns whether the
// size changed as the comparison sees it: both sides divided by `compareFactor` (3 for whole
// millimetres, the unit factor for whole display units) and rounded. An unknown item leaves
// the size.
bool ApplyPaperSize(TPageRec& page, int item, bool portrait, double compareFactor);

// ---- Title-block field -----------------------------------------------------------------------

// The memo's lines joined as the field's text: the non-empty lines, each but the memo's first
// line preceded by a line feed.
std::string MemoText(const std::vector<std::string>& lines);
// The lines the memo shows for a field: its text cut at the line feeds without the empty
// lines, or the word of its content kind when it shows the sheet or the file name.
std::vector<std::string> FieldMemoLines(const TSField& f, const std::string& contentWord);

// The field the field dialog edits: in sheet mode (a hovered field) the sheet's own copy, in
// library mode the library entry's field. nullptr when the index leads nowhere.
TSField* EditedField(TPageRec& page, const sheets::TStampHover& hover, TStampLibrary& library,
                     int editedStamp, int editedField);

// Tries the title blocks of slots 1 to 6 in order at the world point and keeps the first hit
// in `hover` (both -1 without one); the field found is outlined.
bool FindHoveredStampField(sheets::SheetHost& host, sheets::SheetView& v, double x, double y,
                           sheets::TStampHover& hover);

// ---- Title-block editor ----------------------------------------------------------------------

// A selection of cells, inclusive.
struct CellRange {
  int left = 0, top = 0, right = 0, bottom = 0;
};

void AppendStampColumn(TStamp& s);
void AppendStampRow(TStamp& s);
void DeleteStampColumns(TStamp& s, int from, int to);
void DeleteStampRows(TStamp& s, int from, int to);
enum class Side { Top, Bottom, Left, Right };
// Sets or clears the line on one side of the selection, on both cells of each edge.
void SetSelectionBorder(TStamp& s, const CellRange& r, Side side, bool on);
// A new field covering the selection; fields left without cells are removed.
void NewFieldFromCells(TStamp& s, const CellRange& r);
// The refresh's tidying: shared edges agree, orphan fields go, field rectangles follow cells.
void TidyStamp(TStamp& s);

// The boxes of "Создать": every box is checked before the title block is rebuilt; nothing
// changes on a problem.
struct StampBoxes {
  std::string width, height, columns, rows;  // Edit1, Edit2, Edit3, Edit4
};
std::optional<InputProblem> CheckStampBoxes(const StampBoxes& b, double unitFactor,
                                            char separator, int& cols, int& rows, double& width,
                                            double& height);
// The largest sheet side, zone width or title-block side kept (3900 mm, above A0): every file
// that stores page settings or title blocks holds lengths up to about 11777 units only.
inline constexpr double kMaxPageLength = sheets::kMaxPageLength;
// A page read from the settings (which a damaged or hand-edited file may hold anything in) kept
// within the bounds of the page window: zone counts as it holds them, sheet sides from its
// smallest side, margins and zone widths from 0, every length up to kMaxPageLength; a length that
// is no number takes the lower bound. True when anything changed.
bool KeepPageWithinBounds(sheets::TPageRec& page);
// Why the files could not hold the title block: more than kMaxStampCells columns or rows, or a
// width or height beyond kMaxPageLength; nothing when they can.
std::optional<DialogText> StampFileProblem(const TStamp& s);

// A column width or row height typed in the display unit; refused unless above 0.
std::optional<InputProblem> ParseCellSize(const std::string& text, double unitFactor,
                                          char separator, double& value);

// Pixel sizes of columns or rows shown proportionally in `available` pixels, each less `less`
// pixels; a block without area gives every cell the same share.
std::vector<int> ProportionalPixels(const std::vector<double>& sizes, double total,
                                    int available, int less);

// Deletes library entry `index`; returns the edited index afterwards (lowered to the last
// entry, -1 for an empty library).
int DeleteLibraryEntry(TStampLibrary& library, int index, int edited);
// Appends a 10 x 5 block of 150 x 60 named `name`.
void AddLibraryEntry(TStampLibrary& library, const std::string& name);

// ---- Sheet templates -------------------------------------------------------------------------

using sheets::TSheetTemplates;
void AddTemplate(TSheetTemplates& list, const TPageRec& page, const std::string& name);
// Inserts at `selected`; false without a selection.
bool InsertTemplate(TSheetTemplates& list, int selected, const TPageRec& page,
                    const std::string& name);
// Moves the selected template; returns the new selection (unchanged when it cannot move).
int MoveTemplateUp(TSheetTemplates& list, int selected);
int MoveTemplateDown(TSheetTemplates& list, int selected);
bool DeleteTemplate(TSheetTemplates& list, int selected);
bool ApplyTemplate(TPageRec& page, const TSheetTemplates& list, int selected);

}  // namespace sheetsui
