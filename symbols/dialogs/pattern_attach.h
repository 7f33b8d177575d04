#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/patternops.h"
#include "platform/canvas.h"
#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/model/component.h"
#include "symbols/model/pindraw.h"

// "Привязка к корпусу" (TForm11): a pattern attached to the component being edited and each pin
// of each part bound to one of its pads, as plain functions on the window's state. Nothing
// reaches the component before OK.
namespace symbols {

// One binding made in the window: a pin of a part to a pad of the working pattern.
struct TPinPadLink {
  std::int32_t pin = -1;   // in its part's pin array
  std::int32_t pad = -1;   // in the working pattern's pad array
  std::int32_t part = -1;  // in the component
  friend bool operator==(const TPinPadLink&, const TPinPadLink&) = default;
};

// The part view's pixel centre; pointer events at X 240 and beyond belong to the pattern view.
inline constexpr int kAttachImageWidth = 479;
inline constexpr int kAttachImageHeight = 199;
inline constexpr int kAttachPatternViewLeft = 240;

// What the window shows after a pointer event: the pin and pad boxes and whether the hint
// "remove with the right button" is up.
struct TAttachPointerShow {
  std::string pinText, padText;
  bool hint = false;
  bool linksChanged = false;  // the pin table is to be refilled
};
// The window's state from its opening to OK or Cancel.
struct TAttachSession {
  std::vector<std::string> libraryPaths;  // Data/schemlist.dat
  common::TLibrary workingLibrary;        // the library opened from the list, or the search result
  std::vector<std::int32_t> patternRows;  // the pattern list's rows: indexes in workingLibrary
  std::int32_t selectedLibrary = -1;
  // 0 at opening (the component's own pattern), -1 after a library was opened or a search run,
  // else the working library's pattern last chosen.
  std::int32_t selectedPattern = 0;
  TComRecord workingPattern;
  // A copy of the component: its pins' stored pad indexes are the bindings it had.
  TRecAr parts;
  std::vector<TPinPadLink> PinPadLinks;
  // Pad names typed for pins that no pad has, by part and pin: a pin that OK leaves
  // without a pad keeps the number typed for it, not the one it had, which would bind it again
  // by name at the next opening while the file says it has no pad.
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> typedNumbers;
  std::int32_t currentPart = 0;
  std::vector<std::int32_t> rowPins;  // pin table row r (from 1) shows pin rowPins[r - 1]
  // The pointer: hovered pin of the current part and pad of the working pattern, the pin or
  // pad a binding gesture started from, and the pointer's pixel for the rubber line.
  std::int32_t hoveredPin = -1, hoveredPad = -1;
  std::int32_t dragPin = -1, dragPad = -1;
  int pointerX = 0, pointerY = 0;
  TAttachPointerShow shown;  // what the pin and pad boxes hold, kept until an event changes it
  // The pin chosen in the pin table, drawn in red with its pads.
  std::int32_t selectedPin = -1;
};

// The two previews on the window's image: part at the left, pattern at the right.
struct TAttachViews {
  TView part, pattern;
};
// Both views on the canvas, centres (120, 100) and (360, 100), world centre (0, 0), scale 2.
TAttachViews CreateAttachViews(platform::Canvas& canvas);
// The part's view is centred on the middle of the current part's drawing, the point that saving
// the library moves to (0, 0) (CenterPart): a part not yet saved shows whole wherever it was
// drawn, and a saved one as before.
void CentreAttachPartView(TAttachViews& v, TAttachSession& s);

// The window opens on `component`: no library chosen, the pattern of part 0 as the working
// pattern, the pins bound by name (AutoLinkPinsByName). The library list stays.
void OpenAttachSession(TAttachSession& s, const TRecAr& component, std::int32_t currentPart);

// Binds the pins of every part to the pattern's pads (LinkPinsToPadsByName on each part: a pin
// keeps a live pad it is bound to, else takes the first live pad whose name is its number text,
// blanks ignored) and records each bound pin as a binding.
void AutoLinkPinsByName(TRecAr& parts, const TComRecord& pattern, std::vector<TPinPadLink>& links);

// From the last binding to the first, among those of `part`: a binding whose pin or pad was met
// already goes. So the latest wins; other parts may bind the same pad.
void DedupePadLinks(std::vector<TPinPadLink>& links, std::int32_t part);

using common::PadByName;

// The name of the pad of the pin's first binding in the part whose pad is live; empty if none.
std::string BoundPadName(const TAttachSession& s, std::int32_t part, std::int32_t pin);

// The pin table: a header row (`pinHeader`, `padHeader`) and a row per live pin of the current
// part, its name and its pad's; at least one row under the header. Sets s.rowPins.
std::vector<std::array<std::string, 2>> FillLinkGrid(TAttachSession& s, std::string_view pinHeader,
                                                     std::string_view padHeader);

// Whether the working pattern, the one OK attaches, has pads ("Корпус:" names it then).
bool AttachPatternHasPads(const TAttachSession& s);

// The part chooser: another current part; the table's chosen pin is dropped.
void ChooseAttachPart(TAttachSession& s, std::int32_t part);

// A pattern chosen in the pattern list (a row of s.patternRows) becomes the working pattern:
// every binding of the window is dropped and the pins are bound by name to the new pads. False
// for a row naming no pattern.
bool ChooseAttachPattern(TAttachSession& s, int row);

// A library of the list opened: its patterns are listed and none is chosen. A file that is
// missing changes nothing else; one that does not read empties the pattern list.
using AttachLibraryOpen = common::ListedLibraryOpen;
AttachLibraryOpen OpenAttachLibrary(TAttachSession& s, int row);

// The search over every listed library that exists: copies of the patterns whose name holds the
// key in any case, in list and library order. Files that are no pattern library are skipped and
// named in `unreadable`.
void SearchAttachLibraries(TAttachSession& s, std::string_view key,
                           std::vector<std::string>* unreadable = nullptr);

// The pad name typed for the chosen pin of the current part: every binding of that pin moves to
// the pad of that name, or goes when there is none (the text is then kept for OK, see
// typedNumbers) or the text is blank; a pin without a binding gets one when a pad matches.
void TypePadName(TAttachSession& s, std::int32_t pin, std::string_view text);

// The largest count the parameter boxes take: a typed count beyond it is no count, as the
// boxes' up-down control tops out there, and would lay out more pads than memory holds.
inline constexpr std::int32_t kMaxAttachCount = 1000;

// The four parameter boxes (count 1, count 2, spacing 1, spacing 2 in the display unit). Each
// box that is neither empty nor "-" is written into the working pattern in that order; a text
// that is no number (or a count outside 0..kMaxAttachCount) raises common::ConversionError and
// stops there, the pads not regenerated. Otherwise the pads are laid out anew by the pad
// generator and every binding, of every part, to a pad that is no longer live is dropped.
// Counts the generator cannot lay out are refused: false, and nothing is stored.
bool ApplyAttachParameters(TAttachSession& s, const std::array<std::string, 4>& boxes,
                           const TDialogUnit& unit);
// What the parameter boxes show for the working pattern, and which of them are enabled.
std::array<std::string, 4> AttachParameterTexts(const TAttachSession& s, const TDialogUnit& unit);

// ---- The pointer ---------------------------------------------------------------------------

// Pixels of the image; `pinWord` precedes the names ("Вывод ").
TAttachPointerShow AttachMouseMove(TAttachSession& s, const TAttachViews& v, int x, int y,
                                   std::string_view pinWord);
// Left button: a gesture starts from a hovered pin or pad, or one running ends over its
// counterpart with a binding. Right button: the gesture is dropped and the hovered pin's or
// pad's first binding in the current part removed.
TAttachPointerShow AttachMouseDown(TAttachSession& s, const TAttachViews& v, bool left, int x,
                                   int y, std::string_view pinWord);
TAttachPointerShow AttachMouseUp(TAttachSession& s, const TAttachViews& v, bool left, int x, int y,
                                 std::string_view pinWord);

// Everything the image shows: white, a blue line per binding of the current part from pin to
// pad, the current part, the pattern when it has pads, then the hovered or chosen pin and pad
// and their counterparts in red and the rubber line of a running gesture.
void DrawAttachPreviews(TAttachSession& s, const TAttachViews& v, const PartDrawOptions& o);

// ---- OK ------------------------------------------------------------------------------------

// OK: part 0 takes the working pattern, every pin of every part loses its pad and then each
// binding gives its pin the pad's index and name; a pin left without a pad whose number was typed
// in the window takes that text. One undo step when that changed anything. True when the pattern
// has pads and some live pin is left without one (the caller warns once).
bool ConfirmAttach(ComponentDocument& doc, TAttachSession& s);

}  // namespace symbols
