#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/refdes.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// Reference designators of placed sections, section suffixes and default names of nets and
// buses. Labels are compared exactly (case-sensitive) unless a routine says blanks are removed.
namespace rozararez {

using common::RefDesPrefix;
using common::RemoveSpaces;

// The trailing number of a label, blanks in it skipped: "U12" -> 12, "U1 2" -> 12, "U" -> 0. A
// number too large for an int32 counts as no number (0): such a label never names a real
// section, and a sum with it must not overflow.
std::int32_t RefDesNumber(std::string_view label);

// prefix + the first N = 1, 2, ... that no used element other than slot `skip` carries exactly.
std::string NextFreeRefDes(const Schematic& doc, std::string_view prefix, int skip);

// prefix + the first N under which a section with this part key, multi-section flag and type
// may be placed: every used element other than `skip` carrying the candidate must be
// multi-section, of the same type and of another part key, and the new section multi-section.
std::string NextSectionRefDes(const Schematic& doc, std::string_view prefix, int skip,
                              std::string_view partKey, bool multiSection,
                              std::string_view type);

// The first section suffix, as decimal text, that no element with content carrying exactly the
// label has (suffixes compared with blanks removed).
std::string NextFreeSection(const Schematic& doc, std::string_view label);

// A label for a pasted element: the label's prefix and the first number that neither an
// element with content carries nor the paste has given or keeps already (`givenLabels`).
std::string PasteRefDes(const Schematic& doc, std::string_view label,
                        const std::vector<std::string>& givenLabels);

// The name itself when no used net has it, else "Сеть N" for the first free N = 0, 1, ...
std::string UniqueNetName(const Schematic& doc, std::string_view name, const SchOptions& opt);
// The name itself when no used bus has it, else "Шина N" for the first free N = 1, 2, ...
std::string UniqueBusName(const Schematic& doc, std::string_view name, const SchOptions& opt);

// Every used element carrying the label (blanks removed) gets a copy of the pattern of the first
// such element whose pattern has a name, and each of its used pins is bound to the first live
// pad whose name is the pin's number (blanks removed); a pin without one keeps its pad index.
void CopyPinMapToSameName(Schematic& doc, std::string_view label);

// Moves the suffixes of the other sections that share the element's label and suffix up one by
// one, so that the element keeps its suffix alone. Uses the elements' marks.
void ShiftSectionNumbers(Schematic& doc, int element);

// Every used single-section element whose label another used element carries (blanks removed)
// gets a fresh label, in slot order, so of two equal labels the lower slot is renamed.
void FixDuplicateLabels(Schematic& doc);

}  // namespace rozararez
