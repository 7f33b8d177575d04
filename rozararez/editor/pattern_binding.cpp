#include "rozararez/editor/pattern_binding.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "common/filebuffer.h"
#include "common/libedit/patterndraw.h"
#include "common/numformat.h"
#include "common/padgen.h"
#include "common/pattern_lib_list.h"
#include "common/patternops.h"
#include "common/patternsearch.h"
#include "common/refdes.h"
#include "rozararez/model/elements.h"

namespace rozararez {
namespace {

constexpr common::TColor kBoundPadColor = common::RGB(255, 0, 0);

bool IsLiveElement(const Schematic& doc, int i) {
  return i >= 0 && i < static_cast<int>(doc.SchElements.size()) && doc.SchElements[i].used;
}

bool LivePin(const TElement& e, int pin) {
  return pin >= 0 && pin < static_cast<int>(e.pins.size()) && e.pins[pin].used;
}

// A box the change handler passes over: the user is still typing its sign or cleared it.
bool KeepsValue(std::string_view text) { return text.empty() || text == "-"; }

std::optional<std::int32_t> ReadCount(std::string_view text) {
  std::int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > kMaxBindCount)
    return std::nullopt;
  return v;
}

void ListLibraryPatterns(TBindSession& s) {
  s.BindPatternIndex = -1;
  s.BindHoverPad = -1;
}

}  // namespace

std::filesystem::path PatternLibListFile(const SchemDocument& d) {
  return d.ProgramFolder / common::kRozararezPatternLibList;
}

std::vector<int> CollectLabelSections(const Schematic& doc, int element) {
  std::vector<int> sections;
  if (!IsLiveElement(doc, element)) return sections;
  const std::string& label = doc.SchElements[element].label;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i)
    if (doc.SchElements[i].used && doc.SchElements[i].label == label)
      sections.push_back(static_cast<int>(i));
  std::stable_sort(sections.begin(), sections.end(), [&doc](int a, int b) {
    return doc.SchElements[a].sectionOrder < doc.SchElements[b].sectionOrder;
  });
  return sections;
}

std::string SectionCaption(const TElement& e) {
  if (e.multiSection && !common::RemoveSpaces(e.sectionSuffix).empty())
    return e.label + "." + e.sectionSuffix;
  return e.label;
}

bool OpenPatternBinding(TBindSession& s, SchemDocument& d, int element, SchemDocumentUi& ui) {
  if (!IsLiveElement(d.Model, element)) return false;
  s = TBindSession{};
  s.BindSections = CollectLabelSections(d.Model, element);
  s.BindSection = static_cast<int>(
      std::find(s.BindSections.begin(), s.BindSections.end(), element) - s.BindSections.begin());
  common::CopyComRecord(s.BindPattern, d.Model.SchElements[element].pattern,
                        common::LayerCopy::Copy);
  s.PatternLibFiles = common::ReadPatternLibList(PatternLibListFile(d));
  s.PatternLibListShown.Shown(s.PatternLibFiles, {PatternLibListFile(d)});
  common::InitPatternLibrary(s.BindLibrary);
  s.savedAtOpen = d.DocumentSaved;
  s.atOpen = UndoSnapshot(d.Model);
  PushDocumentUndo(d, ui);
  return true;
}

TElement* BoundSection(TBindSession& s, Schematic& doc) {
  if (s.BindSection < 0 || s.BindSection >= static_cast<int>(s.BindSections.size()))
    return nullptr;
  const int e = s.BindSections[static_cast<std::size_t>(s.BindSection)];
  return IsLiveElement(doc, e) ? &doc.SchElements[e] : nullptr;
}

std::vector<std::array<std::string, 2>> FillPinGrid(TBindSession& s, const Schematic& doc) {
  std::vector<std::array<std::string, 2>> rows;
  s.BindPinRows.clear();
  s.BindPin = s.BindRow = -1;
  const TElement* e = BoundSection(s, const_cast<Schematic&>(doc));
  if (e == nullptr) return rows;
  for (std::size_t k = 0; k < e->pins.size(); ++k) {
    if (!e->pins[k].used) continue;
    rows.push_back({e->pins[k].name, e->pins[k].number});
    s.BindPinRows.push_back(static_cast<int>(k));
  }
  return rows;
}

void ChooseBindSection(TBindSession& s, int row) {
  if (row >= 0 && row < static_cast<int>(s.BindSections.size())) s.BindSection = row;
}

std::string SelectPinRow(TBindSession& s, const Schematic& doc, int row) {
  const TElement* e = BoundSection(s, const_cast<Schematic&>(doc));
  if (e == nullptr || row < 1 || row > static_cast<int>(s.BindPinRows.size())) {
    s.BindPin = s.BindRow = -1;
    return {};
  }
  s.BindRow = row;
  s.BindPin = s.BindPinRows[static_cast<std::size_t>(row - 1)];
  return e->pins[static_cast<std::size_t>(s.BindPin)].number;
}

bool TypePinNumber(TBindSession& s, Schematic& doc, std::string_view text) {
  TElement* e = BoundSection(s, doc);
  if (e == nullptr || !LivePin(*e, s.BindPin)) return false;
  TECont& pin = e->pins[static_cast<std::size_t>(s.BindPin)];
  pin.number = std::string(text);
  pin.padIndex = -1;
  // A dead slot keeps its old name text: only a live pad may take the pin.
  if (s.BindPattern.pads.size() > 2) pin.padIndex = common::PadByName(s.BindPattern, text);
  return true;
}

namespace {

// Each used pin takes the live pad its number names. A pin whose number names none is bound to
// no pad: the index it had named a pad of the pattern it was bound to before, and kept it would
// put the pin's net on whatever pad stands at that place in this one.
void ResolveElementPins(const common::TComRecord& pattern, TElement& e) {
  // A pattern without pads binds nothing, and the check passes it: the pins stay as they are.
  if (pattern.pads.size() <= 2) return;
  for (TECont& pin : e.pins)
    if (pin.used) pin.padIndex = common::PadByName(pattern, pin.number);
}

}  // namespace

void ResolvePinPads(const TBindSession& s, Schematic& doc) {
  for (int i : s.BindSections)
    if (IsLiveElement(doc, i)) ResolveElementPins(s.BindPattern, doc.SchElements[i]);
}

void DrawBindPreview(TBindSession& s, const Schematic& doc, libedit::TView v) {
  libedit::ViewClear(v);
  libedit::DrawPatternPreview(s.BindPattern, v);
  const TElement* e = BoundSection(s, const_cast<Schematic&>(doc));
  if (e == nullptr || !LivePin(*e, s.BindPin)) return;
  const std::int32_t pad = e->pins[static_cast<std::size_t>(s.BindPin)].padIndex;
  libedit::ViewSetColor(v, kBoundPadColor);
  libedit::DrawPatternPads(s.BindPattern, v, {pad});
}

bool HoverPad(TBindSession& s, double x, double y) {
  const int pad = common::PadAtPoint(s.BindPattern, x, y);
  if (pad == s.BindHoverPad) return false;
  s.BindHoverPad = pad;
  return true;
}

void DrawHoveredPad(TBindSession& s, libedit::TView v) {
  if (s.BindHoverPad < 1) return;
  libedit::ViewSetColor(v, kBoundPadColor);
  libedit::DrawPatternPads(s.BindPattern, v, {s.BindHoverPad});
}

std::string HoveredPadName(const TBindSession& s) {
  if (!common::IsLivePad(s.BindPattern.pads, static_cast<std::size_t>(std::max(0, s.BindHoverPad))))
    return {};
  return s.BindPattern.pads[static_cast<std::size_t>(s.BindHoverPad)].numberText;
}

BindLibraryOpen OpenBindLibrary(TBindSession& s, int row) {
  if (row < 0 || row >= static_cast<int>(s.PatternLibFiles.size()))
    return BindLibraryOpen::Missing;
  const BindLibraryOpen r =
      common::OpenListedLibrary(s.BindLibrary, s.PatternLibFiles[static_cast<std::size_t>(row)]);
  if (r == BindLibraryOpen::Missing) return r;
  s.BindLibIndex = row;
  ListLibraryPatterns(s);
  return r;
}

void SearchBindLibraries(TBindSession& s, std::string_view key,
                         std::vector<std::string>* unreadable) {
  common::SearchPatternNames(s.PatternLibFiles, key, s.BindLibrary, unreadable);
  s.BindLibIndex = kBindSearchIndex;
  ListLibraryPatterns(s);
}

bool ChooseBindPattern(TBindSession& s, Schematic& doc, int row) {
  if (row < 0 || row >= static_cast<int>(s.BindLibrary.patterns.size())) return false;
  s.BindPatternIndex = row;
  common::CopyComRecord(s.BindPattern, s.BindLibrary.patterns[static_cast<std::size_t>(row)],
                        common::LayerCopy::Copy);
  s.BindHoverPad = -1;
  ResolvePinPads(s, doc);
  return true;
}

void ClearBindPattern(TBindSession& s) {
  common::ClearComRecord(s.BindPattern);
  s.BindHoverPad = -1;
}

std::array<std::string, 4> BindParameterTexts(const TBindSession& s, double unitFactor,
                                              char separator) {
  const common::TComRecord& p = s.BindPattern;
  return {std::to_string(p.count1), std::to_string(p.count2),
          common::FormatLength(p.spacing1, unitFactor, separator),
          common::FormatLength(p.spacing2, unitFactor, separator)};
}

BindParameters ApplyBindParameters(TBindSession& s, const std::array<std::string, 4>& boxes,
                                   double unitFactor, char separator) {
  common::TComRecord& p = s.BindPattern;
  std::int32_t counts[] = {p.count1, p.count2};
  double spacings[] = {p.spacing1, p.spacing2};
  for (std::size_t i = 0; i < 2; ++i) {
    if (KeepsValue(boxes[i])) continue;
    const auto v = ReadCount(boxes[i]);
    if (!v) return BindParameters::NotANumber;
    counts[i] = *v;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (KeepsValue(boxes[i + 2])) continue;
    try {
      spacings[i] = common::ParseLength(boxes[i + 2], unitFactor, separator);
    } catch (const common::ConversionError&) {
      return BindParameters::NotANumber;
    }
  }
  // Counts the generator cannot number are refused before anything is laid out.
  if (!common::ParametricCountsFit(p.kind, counts[0], counts[1]))
    return BindParameters::DoesNotFit;
  common::TComRecord laid = p;
  laid.count1 = counts[0];
  laid.count2 = counts[1];
  laid.spacing1 = spacings[0];
  laid.spacing2 = spacings[1];
  common::RebuildParametricPads(laid, common::PadRingLayers::Untouched);
  // Pads laid out beyond a position's reach would leave a schematic no file can hold: refused
  // like counts the generator cannot number.
  if (!common::PatternWithinReach(laid)) return BindParameters::DoesNotFit;
  p = std::move(laid);
  s.BindHoverPad = -1;
  return BindParameters::Rebuilt;
}

bool ApplyPatternBinding(TBindSession& s, SchemDocument& d, bool sameType) {
  auto& els = d.Model.SchElements;
  for (TElement& e : els)
    if (e.used) e.mark = false;
  std::string type;
  for (int i : s.BindSections) {
    if (!IsLiveElement(d.Model, i)) continue;
    common::CopyComRecord(els[i].pattern, s.BindPattern, common::LayerCopy::Copy);
    els[i].mark = true;
    type = els[i].type;
  }
  // Every part that takes the pattern, the sections' and those of their type.
  std::vector<int> bound = s.BindSections;
  if (sameType && !type.empty()) {
    for (std::size_t i = 0; i < els.size(); ++i) {
      TElement& e = els[i];
      if (!e.used || e.mark || e.type != type) continue;
      common::CopyComRecord(e.pattern, s.BindPattern, common::LayerCopy::Copy);
      bound.push_back(static_cast<int>(i));
    }
    for (int i : s.BindSections) {
      if (!IsLiveElement(d.Model, i)) continue;
      const TElement& src = els[i];
      for (TElement& e : els) {
        if (!e.used || e.mark || e.type != type || e.partName != src.partName ||
            e.sectionSuffix != src.sectionSuffix || e.pins.size() != src.pins.size())
          continue;
        for (std::size_t k = 0; k < e.pins.size(); ++k) {
          if (!e.pins[k].used) continue;
          e.pins[k].padIndex = src.pins[k].padIndex;
          e.pins[k].number = src.pins[k].number;
        }
      }
    }
    // A part that took the pattern but no section's numbers (another pin count, another
    // section) keeps its numbers: its pins go to the pads those name in the new pattern, not
    // to whatever pad stands at their old pad's place.
    for (TElement& e : els)
      if (e.used && !e.mark && e.type == type) ResolveElementPins(s.BindPattern, e);
  }
  ResolvePinPads(s, d.Model);
  for (TElement& e : els) e.mark = false;
  if (UndoSnapshot(d.Model) == s.atOpen) {
    // Nothing was bound anew: the entry of the opening goes, as for Cancel, and is no step.
    TUndoRedo& u = d.UndoBuffer;
    u.current = u.current > 0 ? u.current - 1 : static_cast<std::int32_t>(u.entries.size()) - 1;
    u.newest = u.current;
    d.DocumentSaved = s.savedAtOpen;
  } else {
    ReplaceDocumentUndo(d);
  }
  s.BindApplied = true;
  bool unbound = false;
  for (int i : bound)
    if (IsLiveElement(d.Model, i) && !CheckPinPadMap(els[i])) unbound = true;
  return unbound;
}

void CancelPatternBinding(TBindSession& s, SchemDocument& d, SchemDocumentUi& ui) {
  UndoDocument(d, ui);
  // The entry of the opening would otherwise come back as a redo step of nothing.
  d.UndoBuffer.newest = d.UndoBuffer.current;
  d.DocumentSaved = s.savedAtOpen;
  ui.UpdateRecentMenu();
  s.BindApplied = false;
}

}  // namespace rozararez
