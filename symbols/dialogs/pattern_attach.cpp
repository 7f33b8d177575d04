/*
 * Runs a working session that binds a component's pins to the pads of a pattern and touches the
 * document only on confirmation. OpenAttachSession copies the component and its pattern; choosing
 * a library, pattern or part, typing names and the mouse handlers then change only the session,
 * whose PinPadLinks holds each binding as pin, pad and part indexes. A changed pad count can leave
 * a link naming no pad, so links are checked before they are drawn or stored. Mouse moves set the
 * hovered pin or pad that presses and releases act on. ConfirmAttach finally turns the links into
 * pad indexes and pin numbers.
 */
#include "symbols/dialogs/pattern_attach.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/filebuffer.h"
#include "common/libedit/patterndraw.h"
#include "common/numformat.h"
#include "common/padgen.h"
#include "common/patternops.h"
#include "common/patternsearch.h"
#include "common/refdes.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"

namespace symbols {
namespace {

constexpr common::TColor kLinkColor = common::RGB(0, 0, 255);
constexpr common::TColor kHighlightColor = common::RGB(255, 0, 0);
// A pin is under the pointer within this many world units of its connection end.
constexpr double kPinReach = 4.0;

// An index in range is not enough: slots whose `used` flag is off stay in the list, so both tests
// are needed before a pin is shown, linked or changed.
bool LivePin(const TERecord& part, std::int32_t pin) {
  return pin >= 0 && static_cast<std::size_t>(pin) < part.pins.size() &&
         part.pins[static_cast<std::size_t>(pin)].used;
}

bool LivePad(const TComRecord& pattern, std::int32_t pad) {
  return pad >= 0 && common::IsLivePad(pattern.pads, static_cast<std::size_t>(pad));
}

// Null when the session holds no parts or currentPart is out of range; callers have to test for
// it.
TERecord* Part(TAttachSession& s) {
  return s.currentPart >= 0 && static_cast<std::size_t>(s.currentPart) < s.parts.size()
             ? &s.parts[static_cast<std::size_t>(s.currentPart)]
             : nullptr;
}

// With fewer than three pad entries the pattern preview is not drawn and ConfirmAttach reports no
// unbound pins.
bool HasPads(const TComRecord& pattern) { return pattern.pads.size() >= 3; }

// Pixel of a pin's connection end in the part view and of a pad's centre in the pattern view;
// an index naming nothing lies far off the image.
common::TDPoint PinPixel(TAttachSession& s, const TAttachViews& v, std::int32_t pin) {
  const TERecord* part = Part(s);
  if (part == nullptr || pin < 0 || static_cast<std::size_t>(pin) >= part->pins.size())
    return {-1000, -1000};
  const TDPoint end = PinEnd(part->pins[static_cast<std::size_t>(pin)]);
  return {static_cast<double>(libedit::ViewX(v.part, end.x)),
          static_cast<double>(libedit::ViewY(v.part, end.y))};
}

common::TDPoint PadPixel(const TAttachSession& s, const TAttachViews& v, std::int32_t pad) {
  if (pad < 0 || static_cast<std::size_t>(pad) >= s.workingPattern.pads.size())
    return {-1000, -1000};
  const common::TContact& p = s.workingPattern.pads[static_cast<std::size_t>(pad)];
  return {static_cast<double>(libedit::ViewX(v.pattern, p.x)),
          static_cast<double>(libedit::ViewY(v.pattern, p.y))};
}

// Both views draw on one canvas, so a line can run straight from a pin in one view to a pad in the
// other.
void PixelLine(platform::Canvas& c, common::TDPoint a, common::TDPoint b) {
  c.MoveTo(static_cast<int>(a.x), static_cast<int>(a.y));
  c.LineTo(static_cast<int>(b.x), static_cast<int>(b.y));
}

// The reach is a square, not a circle: for an end at (10, 10) a pointer at (13.9, 13.9) hits,
// while (14, 10) misses because the comparison is strict. Where ends overlap, the lowest pin index
// wins. Returns -1 when nothing is hit.
std::int32_t PinUnder(TAttachSession& s, const TAttachViews& v, int x, int y) {
  const TERecord* part = Part(s);
  if (part == nullptr) return -1;
  const double wx = view::ViewWorldX(v.part, x), wy = view::ViewWorldY(v.part, y);
  for (std::size_t j = 0; j < part->pins.size(); ++j) {
    if (!part->pins[j].used) continue;
    const TDPoint end = PinEnd(part->pins[j]);
    if (std::abs(end.x - wx) < kPinReach && std::abs(end.y - wy) < kPinReach)
      return static_cast<std::int32_t>(j);
  }
  return -1;
}

std::int32_t PadUnder(const TAttachSession& s, const TAttachViews& v, int x, int y) {
  return common::PadAtPoint(s.workingPattern, view::ViewWorldX(v.pattern, x),
                            view::ViewWorldY(v.pattern, y));
}

std::string PinName(TAttachSession& s, std::int32_t pin) {
  const TERecord* part = Part(s);
  return part != nullptr && LivePin(*part, pin) ? part->pins[static_cast<std::size_t>(pin)].name
                                                : std::string();
}

std::string PadName(const TAttachSession& s, std::int32_t pad) {
  return LivePad(s.workingPattern, pad)
             ? s.workingPattern.pads[static_cast<std::size_t>(pad)].numberText
             : std::string();
}

// The boxes and hint while a pin (`isPin`) or a pad is under the pointer: its own name and
// that of the counterpart of each of its bindings in the current part.
TAttachPointerShow ShowHovered(TAttachSession& s, bool isPin, std::int32_t index,
                               std::string_view word) {
  TAttachPointerShow show;
  (isPin ? show.pinText : show.padText) =
      std::string(word) + (isPin ? PinName(s, index) : PadName(s, index));
  // Each match overwrites the counterpart's text, so with several bindings the last in the list is
  // shown. Bindings to pads that are gone are passed over and do not set the hint.
  for (const TPinPadLink& l : s.PinPadLinks) {
    if (l.part != s.currentPart || (isPin ? l.pin : l.pad) != index) continue;
    if (!LivePad(s.workingPattern, l.pad)) continue;
    (isPin ? show.padText : show.pinText) =
        std::string(word) + (isPin ? PadName(s, l.pad) : PinName(s, l.pin));
    show.hint = true;
  }
  return show;
}

// The hover of a pointer position; `shown` keeps what the boxes hold when nothing changes.
void Hover(TAttachSession& s, const TAttachViews& v, int x, int y, std::string_view word,
           TAttachPointerShow& shown) {
  // Stored before any of the early returns, because DrawAttachPreviews ends the rubber line at
  // this point even when the hover itself does not change.
  s.pointerX = x;
  s.pointerY = y;
  if (x < kAttachPatternViewLeft) {
    // A gesture from a pin only pulls its rubber line here.
    if (s.dragPin >= 0) return;
    const std::int32_t pin = PinUnder(s, v, x, y);
    if (pin >= 0) {
      s.hoveredPin = pin;
      shown = ShowHovered(s, true, pin, word);
    } else if (s.hoveredPin >= 0) {
      // The boxes are emptied only on leaving a pin; over blank space with nothing hovered they
      // keep their last contents.
      s.hoveredPin = -1;
      shown = {};
    }
    return;
  }
  // The mirror case: a gesture from a pad does not hover other pads, while one from a pin still
  // does, which gives the release its target.
  if (s.dragPad >= 0) return;
  // The pads can be picked only while the pattern shown is a chosen one.
  if (s.selectedPattern < 0) return;
  const std::int32_t pad = PadUnder(s, v, x, y);
  if (pad >= 0) {
    s.hoveredPad = pad;
    shown = ShowHovered(s, false, pad, word);
  } else if (s.hoveredPad >= 0) {
    s.hoveredPad = -1;
    shown = {};
  }
}

// Strips outer spaces, then requires from_chars to consume everything that is left: " 8 " becomes
// "8" and passes, while "8a", "+8", "-1" and a blank text raise ConversionError. A number too
// large for 32 bits is caught by the error code, one above kMaxAttachCount by the range test.
std::int32_t ParseAttachCount(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  std::int32_t v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0 ||
      v > kMaxAttachCount)
    throw common::ConversionError(std::string(text));
  return v;
}

// Maps list rows to indexes in workingLibrary.patterns, leaving out entries of negative kind:
// kinds 0, -1, 2 give rows 0 and 2. The library's own count is held between 0 and the vector's
// size, so a wrong count cannot lead past the end. Must be run again whenever workingLibrary is
// refilled.
void ListPatterns(TAttachSession& s) {
  s.patternRows.clear();
  const common::TLibrary& lib = s.workingLibrary;
  const std::size_t n =
      std::min(lib.patterns.size(), static_cast<std::size_t>(std::max(lib.count, 0)));
  for (std::size_t i = 0; i < n; ++i)
    if (lib.patterns[i].kind >= 0) s.patternRows.push_back(static_cast<std::int32_t>(i));
}

}  // namespace

// The canvas has to outlive the views, since DrawAttachPreviews reaches it through the pointer
// kept in the part view.
TAttachViews CreateAttachViews(platform::Canvas& canvas) {
  TAttachViews v;
  libedit::ViewCreate(v.part, canvas, 120, 100);
  libedit::ViewCreate(v.pattern, canvas, 360, 100);
  v.part.Scale = 2.0;
  v.pattern.Scale = 2.0;
  return v;
}

// Follows currentPart, so it has to be called again after another part is chosen; ChooseAttachPart
// does not move the view. Without a part the view centres on the world origin.
void CentreAttachPartView(TAttachViews& v, TAttachSession& s) {
  const TERecord* part = Part(s);
  const TDPoint centre = part != nullptr ? PartCentre(*part) : TDPoint{0.0, 0.0};
  v.part.OriginX = centre.x;
  v.part.OriginY = centre.y;
}

// Resets the session apart from libraryPaths, which stays as the caller set it. Later edits work
// on the copies made here, so abandoning the session leaves the component as it was.
void OpenAttachSession(TAttachSession& s, const TRecAr& component, std::int32_t currentPart) {
  s.selectedLibrary = -1;
  s.patternRows.clear();
  // Zero rather than -1, although no row was chosen: the pattern shown is the component's own, and
  // Hover lets pads be picked only while this is not negative.
  s.selectedPattern = 0;
  s.hoveredPin = s.hoveredPad = s.dragPin = s.dragPad = s.selectedPin = -1;
  s.shown = {};
  s.PinPadLinks.clear();
  s.typedNumbers.clear();
  common::InitOnePatternLibrary(s.workingLibrary);
  s.parts = component;
  if (s.parts.empty()) {
    common::ClearComRecord(s.workingPattern);
  } else {
    // Part 0 carries the pattern for the whole component; ConfirmAttach writes it back to the same
    // place.
    common::CopyComRecord(s.workingPattern, s.parts[0].pattern, common::LayerCopy::Copy);
  }
  // The upper bound is kept at 0 for an empty component, because clamp needs its low bound not
  // above its high one. With 3 parts, an index of 5 becomes 2.
  s.currentPart = std::clamp<std::int32_t>(
      currentPart, 0, std::max<std::int32_t>(0, static_cast<std::int32_t>(s.parts.size()) - 1));
  AutoLinkPinsByName(s.parts, s.workingPattern, s.PinPadLinks);
}

// Name matching leaves its outcome in each pin's padIndex, and every used pin whose index names a
// live pad then yields one link. Links are appended, never replaced, so the list must be cleared
// first, as both callers do.
void AutoLinkPinsByName(TRecAr& parts, const TComRecord& pattern, std::vector<TPinPadLink>& links) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    LinkPinsToPadsByName(parts[i], pattern);
    for (std::size_t j = 0; j < parts[i].pins.size(); ++j) {
      const TECont& pin = parts[i].pins[j];
      if (pin.used && LivePad(pattern, pin.padIndex))
        links.push_back({static_cast<std::int32_t>(j), pin.padIndex, static_cast<std::int32_t>(i)});
    }
  }
}

// Makes the bindings of one part one to one, with the newest link winning. The walk runs from the
// end, so a link is dropped when a later one already took its pin or its pad: (1,5), (2,6), (1,6)
// as pin and pad leave only (1,6). Going backwards also keeps the indexes still to be visited
// valid after an erase. Links of other parts are left alone and may use the same pads.
void DedupePadLinks(std::vector<TPinPadLink>& links, std::int32_t part) {
  std::vector<std::int32_t> pins, pads;
  auto seen = [](const std::vector<std::int32_t>& v, std::int32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  };
  for (std::size_t i = links.size(); i-- > 0;) {
    const TPinPadLink l = links[i];
    if (l.part != part) continue;
    if (seen(pins, l.pin) || seen(pads, l.pad)) {
      links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    pins.push_back(l.pin);
    pads.push_back(l.pad);
  }
}

// Empty for an unbound pin and also while its bound pad is missing from the pattern, so the grid
// can show a blank although the link is still kept.
std::string BoundPadName(const TAttachSession& s, std::int32_t part, std::int32_t pin) {
  for (const TPinPadLink& l : s.PinPadLinks)
    if (l.part == part && l.pin == pin && LivePad(s.workingPattern, l.pad))
      return PadName(s, l.pad);
  return {};
}

// Builds the grid rows and, in step with them, rowPins, so that grid row r below the header
// belongs to pin rowPins[r - 1]. Unused slots get no row: with pin 1 unused, row 2 stands for pin
// 2.
std::vector<std::array<std::string, 2>> FillLinkGrid(TAttachSession& s, std::string_view pinHeader,
                                                     std::string_view padHeader) {
  std::vector<std::array<std::string, 2>> rows{{std::string(pinHeader), std::string(padHeader)}};
  s.rowPins.clear();
  if (const TERecord* part = Part(s)) {
    for (std::size_t j = 0; j < part->pins.size(); ++j) {
      if (!part->pins[j].used) continue;
      const auto pin = static_cast<std::int32_t>(j);
      rows.push_back({part->pins[j].name, BoundPadName(s, s.currentPart, pin)});
      s.rowPins.push_back(pin);
    }
  }
  // Keeps one blank row under the header when there are no pins. rowPins has no entry for it, so a
  // row must be checked against its size.
  if (rows.size() < 2) rows.push_back({});
  return rows;
}

bool AttachPatternHasPads(const TAttachSession& s) { return HasPads(s.workingPattern); }

// Pad state is left alone because the parts share one pattern: a gesture begun on a pad survives
// the change and can end on a pin of the new part.
void ChooseAttachPart(TAttachSession& s, std::int32_t part) {
  if (part < 0 || static_cast<std::size_t>(part) >= s.parts.size()) return;
  s.currentPart = part;
  // Pin indexes name pins of one part only.
  s.selectedPin = s.hoveredPin = s.dragPin = -1;
}

// Drops the links and typed numbers of all parts, not just the current one, since they share the
// pattern. When it returns false the session is unchanged.
bool ChooseAttachPattern(TAttachSession& s, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= s.patternRows.size()) return false;
  const std::int32_t index = s.patternRows[static_cast<std::size_t>(row)];
  if (index < 0 || static_cast<std::size_t>(index) >= s.workingLibrary.patterns.size())
    return false;
  s.selectedPattern = index;
  s.PinPadLinks.clear();
  s.typedNumbers.clear();
  common::CopyComRecord(s.workingPattern,
                        s.workingLibrary.patterns[static_cast<std::size_t>(index)],
                        common::LayerCopy::Copy);
  // The pads the pins were bound to belong to the other pattern: the new one binds by name.
  for (TERecord& part : s.parts)
    for (TECont& pin : part.pins) pin.padIndex = -1;
  s.hoveredPad = s.dragPad = -1;
  AutoLinkPinsByName(s.parts, s.workingPattern, s.PinPadLinks);
  return true;
}

AttachLibraryOpen OpenAttachLibrary(TAttachSession& s, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= s.libraryPaths.size())
    return AttachLibraryOpen::Missing;
  // Set before the file is opened, so it names the new row even when the file is missing; in that
  // case the earlier rows and chosen pattern stay.
  s.selectedLibrary = row;
  const AttachLibraryOpen r =
      common::OpenListedLibrary(s.workingLibrary, s.libraryPaths[static_cast<std::size_t>(row)]);
  if (r == AttachLibraryOpen::Missing) return r;
  ListPatterns(s);
  // A library is open but no pattern is chosen yet. The working pattern and its links remain, but
  // Hover picks no pads until ChooseAttachPattern sets an index.
  s.selectedPattern = -1;
  s.hoveredPad = s.dragPad = -1;
  return r;
}

// The hits go into workingLibrary itself, so ChooseAttachPattern serves search results and an
// opened library alike. selectedLibrary becomes -1 because the rows no longer belong to one listed
// file.
void SearchAttachLibraries(TAttachSession& s, std::string_view key,
                           std::vector<std::string>* unreadable) {
  common::SearchPatternNames(s.libraryPaths, key, s.workingLibrary, unreadable);
  ListPatterns(s);
  s.selectedLibrary = -1;
  s.selectedPattern = -1;
  s.hoveredPad = s.dragPad = -1;
}

// Handles text typed beside a pin of the current part. A text naming a pad redirects the pin's
// link or adds one; a text naming none removes the link and is remembered in typedNumbers, from
// which ConfirmAttach gives it to the pin as its number.
void TypePadName(TAttachSession& s, std::int32_t pin, std::string_view text) {
  const TERecord* part = Part(s);
  if (part == nullptr || !LivePin(*part, pin)) return;
  const bool blank = common::RemoveSpaces(text).empty();
  const std::int32_t pad = PadByName(s.workingPattern, text);
  bool had = false;
  std::vector<TPinPadLink>& links = s.PinPadLinks;
  // Runs backwards so that erasing a link does not make the loop skip the next one.
  for (std::size_t i = links.size(); i-- > 0;) {
    if (links[i].part != s.currentPart || links[i].pin != pin) continue;
    had = true;
    if (blank || pad < 0)
      links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
    else
      links[i].pad = pad;
  }
  if (!had && pad >= 0) links.push_back({pin, pad, s.currentPart});
  // A blank is no number: the pin keeps its own (a pin without one is numbered by its place).
  if (!blank && pad < 0)
    s.typedNumbers[{s.currentPart, pin}] = std::string(text);
  else
    s.typedNumbers.erase({s.currentPart, pin});
}

// The boxes hold count 1, count 2, spacing 1 and spacing 2, the order AttachParameterTexts
// produces. A box for which KeepsValue holds leaves its field alone. A false result means the
// pattern is as it was before the call.
bool ApplyAttachParameters(TAttachSession& s, const std::array<std::string, 4>& boxes,
                           const TDialogUnit& unit) {
  TComRecord& p = s.workingPattern;
  // Counts the generator cannot lay out are refused before any box is taken: stored, they
  // would stand beside the old pads the generator leaves.
  std::int32_t wanted[] = {p.count1, p.count2};
  // A trial pass that fills `wanted` and not the pattern, so a refusal below has nothing to undo.
  // A kept box leaves the present count in its place for the joint check.
  for (std::size_t i = 0; i < 2; ++i) {
    if (KeepsValue(boxes[i])) continue;
    try {
      wanted[i] = ParseAttachCount(boxes[i]);
    } catch (const common::ConversionError&) {
      break;  // raised below, in the boxes' order
    }
  }
  // A pattern of no generated kind lays out no pads, whatever its counts.
  if (p.kind != 0 && !common::ParametricCountsFit(p.kind, wanted[0], wanted[1])) return false;
  // Needed because reach can be judged only after the pads have been laid out, when the old ones
  // are already replaced.
  const TComRecord before = p;
  std::int32_t* counts[] = {&p.count1, &p.count2};
  double* spacings[] = {&p.spacing1, &p.spacing2};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (KeepsValue(boxes[i])) continue;
    if (i < 2)
      *counts[i] = ParseAttachCount(boxes[i]);
    else
      *spacings[i - 2] = ReadDialogLength(boxes[i], unit);
  }
  common::RebuildParametricPads(p, common::PadRingLayers::Untouched);
  // Pads laid out beyond a position's reach would leave a library no file can hold: refused
  // like counts the generator cannot number.
  if (!common::PatternWithinReach(p)) {
    p = before;
    return false;
  }
  // Every part keeps its bindings. Those of pads that are gone wait for them: a count typed key
  // by key passes through smaller ones, and the whole count brings the pads back.
  s.hoveredPad = s.dragPad = -1;
  return true;
}

std::array<std::string, 4> AttachParameterTexts(const TAttachSession& s, const TDialogUnit& unit) {
  const TComRecord& p = s.workingPattern;
  return {std::to_string(p.count1), std::to_string(p.count2),
          common::FormatLength(p.spacing1, unit.factor, unit.separator),
          common::FormatLength(p.spacing2, unit.factor, unit.separator)};
}

// The result is a copy of the session's boxes, so the linksChanged flag that the press and release
// handlers set on theirs does not stick in the session.
TAttachPointerShow AttachMouseMove(TAttachSession& s, const TAttachViews& v, int x, int y,
                                   std::string_view pinWord) {
  Hover(s, v, x, y, pinWord, s.shown);
  return s.shown;
}

TAttachPointerShow AttachMouseDown(TAttachSession& s, const TAttachViews& v, bool left, int x,
                                   int y, std::string_view pinWord) {
  // Hovering first makes the press act on what lies under this point rather than under the last
  // move.
  TAttachPointerShow shown = AttachMouseMove(s, v, x, y, pinWord);
  const bool partView = x < kAttachPatternViewLeft;
  if (left) {
    // A gesture starts only when none is pending from the other view. With a line already out from
    // a pad, pressing on a pin changes nothing here, and the release that follows completes the
    // link, so two clicks work as well as one drag.
    if (partView && s.hoveredPin >= 0 && s.dragPad < 0) {
      s.dragPin = s.hoveredPin;
      s.hoveredPin = -1;
    } else if (!partView && s.hoveredPad >= 0 && s.dragPin < 0) {
      s.dragPad = s.hoveredPad;
      s.hoveredPad = -1;
    }
    return shown;
  }
  // Without the left button the press first cancels a pending rubber line, then removes the first
  // live binding of the hovered pin or pad. linksChanged is reported even if there was nothing to
  // remove.
  s.dragPin = s.dragPad = -1;
  const std::int32_t target = partView ? s.hoveredPin : s.hoveredPad;
  if (target >= 0) {
    auto& links = s.PinPadLinks;
    const auto it = std::find_if(links.begin(), links.end(), [&](const TPinPadLink& l) {
      return l.part == s.currentPart && (partView ? l.pin : l.pad) == target &&
             LivePad(s.workingPattern, l.pad);
    });
    if (it != links.end()) {
      // Unbound by hand: the pin keeps the number it has.
      s.typedNumbers.erase({s.currentPart, it->pin});
      links.erase(it);
    }
  }
  shown.linksChanged = true;
  return shown;
}

TAttachPointerShow AttachMouseUp(TAttachSession& s, const TAttachViews& v, bool left, int x, int y,
                                 std::string_view pinWord) {
  TAttachPointerShow shown = AttachMouseMove(s, v, x, y, pinWord);
  if (!left) return shown;
  const bool partView = x < kAttachPatternViewLeft;
  // A link needs its two ends in different views: a line from a pad must end on a pin, and one
  // from a pin on a pad.
  if (partView && s.dragPad >= 0 && s.hoveredPin >= 0) {
    s.PinPadLinks.push_back({s.hoveredPin, s.dragPad, s.currentPart});
  } else if (!partView && s.dragPin >= 0 && s.hoveredPad >= 0) {
    s.PinPadLinks.push_back({s.dragPin, s.hoveredPad, s.currentPart});
  } else {
    // Released elsewhere: the rubber line keeps following the pointer.
    return shown;
  }
  // The link just added is at the back. Its pin now takes its number from the pad, so a number
  // typed earlier must not linger.
  s.typedNumbers.erase({s.currentPart, s.PinPadLinks.back().pin});
  s.dragPin = s.dragPad = s.hoveredPin = s.hoveredPad = -1;
  // The new link is the newest, so it displaces older bindings of both its ends: with pin 3 on pad
  // 7 and pin 4 on pad 9, dragging pin 3 to pad 9 leaves pin 4 unbound.
  DedupePadLinks(s.PinPadLinks, s.currentPart);
  shown.linksChanged = true;
  return shown;
}

// Paints in layers, later ones covering earlier: white ground, link lines, part and pattern, red
// highlights, rubber line. The views are copied because setting a colour needs a view that can be
// changed, while the canvas behind them is the shared one.
void DrawAttachPreviews(TAttachSession& s, const TAttachViews& views, const PartDrawOptions& o) {
  TAttachViews v = views;
  platform::Canvas& c = *v.part.Canvas;
  libedit::ViewSetColor(v.part, common::clWhite);
  c.FillRect(0, 0, c.Width(), c.Height());

  TERecord* part = Part(s);
  c.pen.width = 1;
  libedit::ViewSetColor(v.part, kLinkColor);
  for (const TPinPadLink& l : s.PinPadLinks)
    if (l.part == s.currentPart && LivePad(s.workingPattern, l.pad))
      PixelLine(c, PinPixel(s, v, l.pin), PadPixel(s, v, l.pad));
  if (part != nullptr) DrawPart(*part, v.part, o);
  if (HasPads(s.workingPattern)) libedit::DrawPatternPreview(s.workingPattern, v.pattern);

  // Draws the pin again over its normal image with the same number and font settings, so that only
  // the colour differs. An index naming no live pin is ignored.
  auto redPin = [&](std::int32_t pin) {
    if (part == nullptr || !LivePin(*part, pin)) return;
    libedit::ViewSetColor(v.part, kHighlightColor);
    c.pen.width = 1;
    DrawPin(part->pins[static_cast<std::size_t>(pin)], v.part, PartShowsNumbers(*part, o),
            o.numberFontSize);
  };
  auto redPads = [&](const std::vector<std::int32_t>& pads) {
    libedit::ViewSetColor(v.pattern, kHighlightColor);
    libedit::DrawPatternPads(s.workingPattern, v.pattern, pads);
  };
  auto padsOf = [&](std::int32_t pin) {
    std::vector<std::int32_t> pads;
    for (const TPinPadLink& l : s.PinPadLinks)
      if (l.part == s.currentPart && l.pin == pin && LivePad(s.workingPattern, l.pad))
        pads.push_back(l.pad);
    return pads;
  };
  // A hovered pin is marked by a small frame around its connection end, 4 world units wide,
  // together with its bound pads; the selected pin further down is redrawn whole.
  if (part != nullptr && LivePin(*part, s.hoveredPin)) {
    const TDPoint end = PinEnd(part->pins[static_cast<std::size_t>(s.hoveredPin)]);
    libedit::ViewSetColor(v.part, kHighlightColor);
    c.pen.width = 1;
    libedit::ViewFrameRect(v.part, end.x - 2, end.y - 2, end.x + 2, end.y + 2);
    redPads(padsOf(s.hoveredPin));
  }
  // The reverse direction: the pad and the pins of the current part bound to it turn red.
  if (LivePad(s.workingPattern, s.hoveredPad)) {
    redPads({s.hoveredPad});
    for (const TPinPadLink& l : s.PinPadLinks)
      if (l.part == s.currentPart && l.pad == s.hoveredPad) redPin(l.pin);
  }
  if (s.selectedPin >= 0) {
    redPin(s.selectedPin);
    redPads(padsOf(s.selectedPin));
  }
  if (s.dragPin >= 0 || s.dragPad >= 0) {
    c.pen.width = 1;
    libedit::ViewSetColor(v.part, kLinkColor);
    const common::TDPoint from =
        s.dragPin >= 0 ? PinPixel(s, v, s.dragPin) : PadPixel(s, v, s.dragPad);
    // The pointer is already in canvas pixels, unlike pins and pads, which go through their view
    // first.
    PixelLine(c, from, {static_cast<double>(s.pointerX), static_cast<double>(s.pointerY)});
  }
}

// Writes the session into the document. The result is a notice, not success or failure: true means
// some used pin has no pad, and the component is stored in that case too. False also covers an
// empty component, for which nothing is done.
bool ConfirmAttach(ComponentDocument& doc, TAttachSession& s) {
  TRecAr& component = doc.current;
  if (component.empty()) return false;
  // Copied before the links are applied, because each link is checked against these pads and takes
  // its number from them.
  common::CopyComRecord(component[0].pattern, s.workingPattern, common::LayerCopy::Copy);
  const std::vector<common::TContact>& pads = component[0].pattern.pads;
  // Old indexes refer to the former pattern's pads, so they are cleared in every part; pins
  // without a link then end up unbound.
  for (TERecord& part : component)
    for (TECont& pin : part.pins)
      if (pin.used) pin.padIndex = -1;
  for (const TPinPadLink& l : s.PinPadLinks) {
    if (l.part < 0 || static_cast<std::size_t>(l.part) >= component.size()) continue;
    TERecord& part = component[static_cast<std::size_t>(l.part)];
    // A binding whose pad the counts left out waited for it in vain.
    if (!LivePin(part, l.pin) || !LivePad(component[0].pattern, l.pad)) continue;
    TECont& pin = part.pins[static_cast<std::size_t>(l.pin)];
    // Index and number are set together, so a bound pin carries the name of its pad.
    pin.padIndex = l.pad;
    pin.number = pads[static_cast<std::size_t>(l.pad)].numberText;
  }
  // A pin left without a pad keeps the number typed for it: its old one would name a pad again.
  for (const auto& [where, text] : s.typedNumbers) {
    if (where.first < 0 || static_cast<std::size_t>(where.first) >= component.size()) continue;
    TERecord& part = component[static_cast<std::size_t>(where.first)];
    if (LivePin(part, where.second) && part.pins[static_cast<std::size_t>(where.second)].padIndex < 0)
      part.pins[static_cast<std::size_t>(where.second)].number = text;
  }
  // The session has to be opened again before another confirmation: with the links gone, a second
  // call would clear the pad indexes and bind nothing.
  s.typedNumbers.clear();
  s.PinPadLinks.clear();
  bool unbound = false;
  // Looks through all parts, not just the current one. Index 0 counts as unbound here, the same as
  // -1.
  if (HasPads(component[0].pattern)) {
    for (const TERecord& part : component)
      for (const TECont& pin : part.pins)
        if (pin.used && pin.padIndex < 1) unbound = true;
  }
  // The working copy was just selected perhaps: this edit is stored all the same.
  doc.skipCommit = false;
  CommitCurrentComponent(doc);
  // OK with nothing changed is no step and leaves the library as saved.
  PushEditSnapshot(doc);
  return unbound;
}

}  // namespace symbols
