/*
 * Finds the lowest free number for element labels, section suffixes and default net and bus names,
 * and settles clashes between elements already placed. The searches share one pattern: build a
 * candidate text, ask whether a slot of the schematic holds it, and go on to the next number. They
 * only read the document, so a caller must store a result, or for a paste list it in
 * `givenLabels`, before asking again; otherwise the same text can come out twice. The last three
 * routines edit the elements in place.
 */
#include "rozararez/model/refdes.h"

#include <algorithm>
#include <limits>

#include "common/patternlib.h"

namespace rozararez {
namespace {

// An element with neither pins nor shapes does not hold on to its label or suffix in
// NextFreeSection and PasteRefDes; the other searches go by the used flag alone.
bool HasContent(const TElement& e) { return e.used && (!e.pins.empty() || !e.shapes.empty()); }

std::string Numbered(std::string_view prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// The stem, a blank and the number.
std::string DefaultName(std::string_view stem, long long n) {
  std::string s(stem);
  s += ' ';
  s += std::to_string(n);
  return s;
}

template <class Record>
bool NameUsed(const std::vector<Record>& slots, std::string_view name) {
  return std::any_of(slots.begin(), slots.end(),
                     [&](const Record& r) { return r.used && r.name == name; });
}

// With stem "N", first 0 and the names "A" and "N 0" in use, a request for "A" gives "N 1".
template <class Record>
std::string UniqueName(const std::vector<Record>& slots, std::string_view name,
                       std::string_view stem, long long first) {
  if (!NameUsed(slots, name)) return std::string(name);
  for (long long n = first;; ++n) {
    std::string candidate = DefaultName(stem, n);
    if (!NameUsed(slots, candidate)) return candidate;
  }
}

// The first N = 1, 2, ... whose candidate prefix + N is not taken. The search ends: at most one
// number per element can be taken.
template <class Taken>
std::string FirstFree(std::string_view prefix, Taken taken) {
  for (long long n = 1;; ++n) {
    std::string candidate = Numbered(prefix, n);
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace

std::int32_t RefDesNumber(std::string_view label) {
  long long n = 0;
  for (char d : common::RefDesDigits(label)) {
    n = n * 10 + (d - '0');
    // Checked after each digit, so n stays within ten times the int32 maximum plus nine, which a
    // long long holds however many digits the label has.
    if (n > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(n);
}

std::string NextFreeRefDes(const Schematic& doc, std::string_view prefix, int skip) {
  const auto& els = doc.SchElements;
  return FirstFree(prefix, [&](const std::string& candidate) {
    for (std::size_t i = 0; i < els.size(); ++i) {
      // Leaving out `skip` keeps an element that is being relabelled from blocking its own number;
      // a negative `skip` leaves out no slot.
      if (static_cast<int>(i) != skip && els[i].used && els[i].label == candidate) return true;
    }
    return false;
  });
}

std::string NextSectionRefDes(const Schematic& doc, std::string_view prefix, int skip,
                              std::string_view partKey, bool multiSection,
                              std::string_view type) {
  const auto& els = doc.SchElements;
  return FirstFree(prefix, [&](const std::string& candidate) {
    for (std::size_t i = 0; i < els.size(); ++i) {
      const TElement& e = els[i];
      if (static_cast<int>(i) == skip || !e.used || e.label != candidate) continue;
      // If a multi-section element with key A holds "U1", a section of the same type with key B
      // may share "U1", while a second one with key A goes on to "U2".
      if (e.partKey == partKey || !e.multiSection || !multiSection || e.type != type) {
        return true;
      }
    }
    return false;
  });
}

std::string NextFreeSection(const Schematic& doc, std::string_view label) {
  for (long long n = 1;; ++n) {
    const std::string suffix = std::to_string(n);
    const bool taken = std::any_of(
        doc.SchElements.begin(), doc.SchElements.end(), [&](const TElement& e) {
          // The suffixes are compared as text, so " 2" takes the number 2 but "02" does not.
          return HasContent(e) && e.label == label && RemoveSpaces(e.sectionSuffix) == suffix;
        });
    if (!taken) return suffix;
  }
}

std::string PasteRefDes(const Schematic& doc, std::string_view label,
                        const std::vector<std::string>& givenLabels) {
  return FirstFree(RefDesPrefix(label), [&](const std::string& candidate) {
    if (std::find(givenLabels.begin(), givenLabels.end(), candidate) != givenLabels.end()) {
      return true;
    }
    return std::any_of(doc.SchElements.begin(), doc.SchElements.end(), [&](const TElement& e) {
      return HasContent(e) && e.label == candidate;
    });
  });
}

std::string UniqueNetName(const Schematic& doc, std::string_view name, const SchOptions& opt) {
  return UniqueName(doc.SchNets, name, opt.NetWord, 0);
}

std::string UniqueBusName(const Schematic& doc, std::string_view name, const SchOptions& opt) {
  return UniqueName(doc.SchBuses, name, opt.BusWord, 1);
}

void CopyPinMapToSameName(Schematic& doc, std::string_view label) {
  const std::string key = RemoveSpaces(label);
  auto carries = [&](const TElement& e) { return e.used && RemoveSpaces(e.label) == key; };
  const auto src = std::find_if(doc.SchElements.begin(), doc.SchElements.end(),
                                [&](const TElement& e) {
                                  return carries(e) && !RemoveSpaces(e.pattern.name).empty();
                                });
  if (src == doc.SchElements.end()) return;
  // The source element is itself one of those overwritten in the loop below, so its pattern is
  // copied out first and no element is copied onto itself.
  TComRecord pattern;
  common::CopyComRecord(pattern, src->pattern, common::LayerCopy::Copy);

  for (TElement& e : doc.SchElements) {
    if (!carries(e)) continue;
    common::CopyComRecord(e.pattern, pattern, common::LayerCopy::Copy);
    const auto& pads = e.pattern.pads;
    for (TECont& pin : e.pins) {
      if (!pin.used) continue;
      const std::string number = RemoveSpaces(pin.number);
      // The first and last pad entries are not candidates. The bound is written k + 1 < size
      // because size - 1 would wrap around for an empty pad list.
      for (std::size_t k = 1; k + 1 < pads.size(); ++k) {
        if (common::IsLivePad(pads, k) && RemoveSpaces(pads[k].numberText) == number) {
          pin.padIndex = static_cast<std::int32_t>(k);
          break;
        }
      }
    }
  }
}

void ShiftSectionNumbers(Schematic& doc, int element) {
  auto& els = doc.SchElements;
  if (element < 0 || element >= static_cast<int>(els.size()) || !els[element].used) return;
  // The element itself is marked, so that only the others move away from its suffix.
  for (std::size_t i = 0; i < els.size(); ++i) els[i].mark = static_cast<int>(i) == element;
  const std::string label = RemoveSpaces(els[element].label);
  std::size_t current = static_cast<std::size_t>(element);
  // Each move can collide with the next section, so `current` follows the element moved last. With
  // suffixes 1, 1, 2 in slots 0 to 2 and element 0, slot 1 becomes 2, then slot 2 becomes 3.
  // Passes repeat because the next collision may sit in a lower slot; they end because each move
  // marks one more element.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < els.size(); ++i) {
      TElement& e = els[i];
      if (!e.used || e.mark || RemoveSpaces(e.label) != label) continue;
      // The current element is marked and so is never `e`; writing e's suffix below cannot change
      // the text behind this reference.
      const std::string& suffix = els[current].sectionSuffix;
      if (RemoveSpaces(e.sectionSuffix) != RemoveSpaces(suffix)) continue;
      // Widened, so that the largest number moves on to one more rather than wrapping.
      const long long next = static_cast<long long>(RefDesNumber(suffix)) + 1;
      e.sectionSuffix = Numbered(RefDesPrefix(e.sectionSuffix), next);
      e.mark = true;
      current = i;
      changed = true;
    }
  }
}

void FixDuplicateLabels(Schematic& doc) {
  auto& els = doc.SchElements;
  for (std::size_t i = 0; i < els.size(); ++i) {
    // Sections of a multi-section part may share a label, so they are not renamed, yet they still
    // count as a clash for a single-section element.
    if (!els[i].used || els[i].multiSection) continue;
    const std::string key = RemoveSpaces(els[i].label);
    bool clash = false;
    for (std::size_t j = 0; j < els.size() && !clash; ++j) {
      clash = j != i && els[j].used && RemoveSpaces(els[j].label) == key;
    }
    if (clash) {
      // Stored at once, so later slots are compared with the new label: with "R1" in slots 0 and 1
      // and "R2" free, slot 0 becomes "R2" and slot 1 no longer clashes.
      els[i].label = NextFreeRefDes(doc, RefDesPrefix(els[i].label), static_cast<int>(i));
    }
  }
}

}  // namespace rozararez
