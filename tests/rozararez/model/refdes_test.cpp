/*
 * Checks the rules for element labels, section suffixes, default net and bus names, and the
 * copying of pin-to-pad bindings between elements with one label. Most rules are rows of one
 * table: a row builds a small Schematic with the helpers, calls the function under test and
 * returns its result as text for comparison. Functions that change the document are judged by
 * joining the labels or suffixes of its slots. The pin map has a separate test, since it compares
 * patterns and pad indices.
 */
#include "rozararez/model/refdes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

// One element of a case: used with content (one pin) unless told otherwise.
struct El {
  // The helpers below fill these fields by position, so a change of their order must be carried
  // into each braced list.
  std::string label;
  std::string suffix;
  bool multi = false;
  std::string key;
  std::string type;
  bool used = true;
  bool content = true;
};

El L(const std::string& label) { return {label, "", false, "", ""}; }
// Sections of one package share label and type; the key tells which part of the package an element
// is.
El Multi(const std::string& label, const std::string& key, const std::string& type) {
  return {label, "", true, key, type};
}
// The label stays in the slot although the slot is free, which lets cases check that such labels
// are ignored.
El Freed(const std::string& label) { return {label, "", false, "", "", false}; }
// In use but without pins. Some rules count such an element and others pass over it.
El Empty(const std::string& label) { return {label, "", false, "", "", true, false}; }
// The key stays empty here, because the suffix cases tell sections apart by suffix alone.
El Section(const std::string& label, const std::string& suffix) {
  return {label, suffix, true, "", "7400"};
}

// Cases that pass a slot number rely on elements being stored in list order.
Schematic Doc(const std::vector<El>& els) {
  Schematic doc;
  for (const El& s : els) {
    const int i = fixtures::AddElement(doc, 0, 0, {}, s.label);
    TElement& e = doc.SchElements[i];
    if (s.content) e.pins.resize(1);
    // Cleared only after the element has been added, so the freed slot keeps its label and other
    // data.
    e.used = s.used;
    e.multiSection = s.multi;
    e.partKey = s.key;
    e.type = s.type;
    e.sectionSuffix = s.suffix;
  }
  return doc;
}

// Freed slots are listed too, so an expected text has one entry for each labelled slot.
std::string Labels(const Schematic& doc) {
  std::string out;
  for (const TElement& e : doc.SchElements) out += (out.empty() ? "" : ",") + e.label;
  return out;
}

std::string Suffixes(const Schematic& doc) {
  std::string out;
  for (const TElement& e : doc.SchElements) out += (out.empty() ? "" : ",") + e.sectionSuffix;
  return out;
}

// Packs the used flag into the first character: "+A" is a net or bus in use, "-A" a freed one.
// NetsAndBuses unpacks it.
std::string Net(const std::string& name, bool used = true) { return (used ? "+" : "-") + name; }

Schematic NetsAndBuses(const std::vector<std::string>& nets,
                       const std::vector<std::string>& buses) {
  Schematic doc;
  for (const std::string& n : nets) {
    doc.SchNets.emplace_back();
    // Reads the first character unconditionally, so names must come from Net, which makes them at
    // least one character long.
    doc.SchNets.back().used = n[0] == '+';
    doc.SchNets.back().name = n.substr(1);
  }
  for (const std::string& b : buses) {
    doc.SchBuses.emplace_back();
    doc.SchBuses.back().used = b[0] == '+';
    doc.SchBuses.back().name = b.substr(1);
  }
  return doc;
}

// The result is text for all functions, so numbers pass through std::to_string before they are
// compared.
struct Case {
  const char* what;
  std::function<std::string()> run;
  std::string expected;
};

// Kept at namespace scope so that the lambdas in the table can use it without a capture.
const SchOptions kOpt;

TEST(RefDes, Cases) {
  const std::vector<Case> cases = {
      // Splitting labels.
      {"prefix U12", [] { return RefDesPrefix("U12"); }, "U"},
      {"prefix R 5", [] { return RefDesPrefix("R 5"); }, "R"},
      {"prefix A1B2", [] { return RefDesPrefix("A1B2"); }, "A1B"},
      {"prefix 123", [] { return RefDesPrefix("123"); }, ""},
      {"number U12", [] { return std::to_string(RefDesNumber("U12")); }, "12"},
      {"number R 5", [] { return std::to_string(RefDesNumber("R 5")); }, "5"},
      {"number U1 2", [] { return std::to_string(RefDesNumber("U1 2")); }, "12"},
      {"number A1B2", [] { return std::to_string(RefDesNumber("A1B2")); }, "2"},
      {"number 123", [] { return std::to_string(RefDesNumber("123")); }, "123"},
      {"number U", [] { return std::to_string(RefDesNumber("U")); }, "0"},
      {"number largest", [] { return std::to_string(RefDesNumber("R2147483647")); },
       "2147483647"},
      {"number leading zeros", [] { return std::to_string(RefDesNumber("R0000000000012")); },
       "12"},
      // Over-long numbers are no number rather than an overflow.
      {"number one past int32", [] { return std::to_string(RefDesNumber("R2147483648")); }, "0"},
      {"number too long", [] { return std::to_string(RefDesNumber("R99999999999")); }, "0"},

      // The next free number.
      {"free number ignores a freed slot holding its label",
       [] { return NextFreeRefDes(Doc({L("R1"), L("R2"), Freed("R3"), L("R4")}), "R", -1); },
       "R3"},
      {"free number counts an element without content",
       [] { return NextFreeRefDes(Doc({L("R1"), Empty("R2")}), "R", -1); }, "R3"},
      {"free number skipping the element itself",
       [] { return NextFreeRefDes(Doc({L("R1"), L("R2")}), "R", 0); }, "R1"},
      {"digits-only label renumbers to bare numbers",
       [] { return NextFreeRefDes(Doc({L("1"), L("3")}), RefDesPrefix("123"), -1); }, "2"},

      // Section labels.
      {"second part of a two-part type shares U1",
       [] {
         // Key k1 is not yet present under U1 and the type matches, so the label can be shared.
         return NextSectionRefDes(Doc({Multi("U1", "k0", "7400")}), "U", -1, "k1", true,
                                  "7400");
       },
       "U1"},
      {"the same part again takes U2",
       [] {
         // Key k0 is already present under U1, so a second k0 needs a new package.
         return NextSectionRefDes(Doc({Multi("U1", "k0", "7400")}), "U", -1, "k0", true,
                                  "7400");
       },
       "U2"},
      {"a part of another type takes U2",
       [] {
         return NextSectionRefDes(Doc({Multi("U1", "k0", "7400")}), "U", -1, "k1", true,
                                  "7402");
       },
       "U2"},
      {"a single-section part never shares",
       [] {
         // The request itself is not multi-section, so a free key and a matching type do not help.
         return NextSectionRefDes(Doc({Multi("U1", "k0", "7400")}), "U", -1, "k1", false,
                                  "7400");
       },
       "U2"},
      {"a single-section holder never shares",
       [] { return NextSectionRefDes(Doc({L("U1")}), "U", -1, "k1", true, ""); }, "U2"},
      {"the skipped slot does not refuse",
       [] {
         // Slot 0 holds both U1 and k0, but it is the slot being labelled and must not block
         // itself.
         return NextSectionRefDes(Doc({Multi("U1", "k0", "7400")}), "U", 0, "k0", true,
                                  "7400");
       },
       "U1"},

      // Section suffixes.
      {"first free suffix",
       [] { return NextFreeSection(Doc({Section("U1", "1"), Section("U1", "3")}), "U1"); },
       "2"},
      {"a suffix with a blank counts",
       [] { return NextFreeSection(Doc({Section("U1", "1"), Section("U1", " 2")}), "U1"); },
       "3"},
      {"suffixes of other labels and of empty elements do not count",
       [] {
         // Suffix 1 occurs twice, once without pins and once under U2, so it is still free for U1.
         El empty = Section("U1", "1");
         empty.content = false;
         return NextFreeSection(Doc({empty, Section("U2", "1")}), "U1");
       },
       "1"},

      // Pasted labels.
      {"paste skips labels given earlier in the paste",
       [] { return PasteRefDes(Doc({L("C1"), L("C2"), L("C3")}), "C7", {"C4"}); }, "C5"},
      {"paste ignores elements without content",
       [] { return PasteRefDes(Doc({L("C1"), Empty("C2")}), "C9", {}); }, "C2"},

      // Default names.
      {"free net name unchanged",
       [] { return UniqueNetName(NetsAndBuses({Net("A")}, {}), "B", kOpt); }, "B"},
      {"name of a freed net unchanged",
       [] { return UniqueNetName(NetsAndBuses({Net("A", false)}, {}), "A", kOpt); }, "A"},
      {"taken net name falls back to Сеть 0",
       [] { return UniqueNetName(NetsAndBuses({Net("A")}, {}), "A", kOpt); }, "Сеть 0"},
      {"Сеть 0 taken too",
       [] { return UniqueNetName(NetsAndBuses({Net("Сеть 0")}, {}), "Сеть 0", kOpt); },
       "Сеть 1"},
      {"taken bus name never uses 0",
       [] { return UniqueBusName(NetsAndBuses({}, {Net("D")}), "D", kOpt); }, "Шина 1"},
      {"free bus name unchanged",
       [] { return UniqueBusName(NetsAndBuses({}, {Net("D")}), "E", kOpt); }, "E"},

      // Duplicate labels.
      {"duplicate single-section labels: the lower slot is renamed",
       [] {
         // Slot 2 keeps C5. Slot 0 gets the lowest free number, which is 2 because C1 is taken.
         Schematic doc = Doc({L("C5"), L("C1"), L("C5")});
         FixDuplicateLabels(doc);
         return Labels(doc);
       },
       "C2,C1,C5"},
      {"labels equal once blanks are removed clash",
       [] {
         Schematic doc = Doc({L("C 5"), L("C5")});
         FixDuplicateLabels(doc);
         return Labels(doc);
       },
       "C1,C5"},
      {"sections of a package keep their shared label",
       [] {
         // Keys a and b differ within one type, so this is no clash. The freed third slot is
         // neither counted nor renamed.
         Schematic doc = Doc({Multi("U1", "a", "7400"), Multi("U1", "b", "7400"), Freed("U1")});
         FixDuplicateLabels(doc);
         return Labels(doc);
       },
       "U1,U1,U1"},

      // Shifting section numbers.
      {"sections sharing the suffix move up one by one",
       [] {
         // Slot 2 keeps its 3. The other U1 section with 3 moves to 4, which pushes 4 to 5 and 5
         // to 6. The gap at 6 ends the chain, so 7 stays, and U2 is not touched.
         Schematic doc = Doc({Section("U1", "3"), Section("U1", "4"), Section("U1", "3"),
                              Section("U2", "3"), Section("U1", "5"), Section("U1", "7")});
         ShiftSectionNumbers(doc, 2);
         return Suffixes(doc);
       },
       "4,5,3,3,6,7"},
      {"an element index out of range changes nothing",
       [] {
         Schematic doc = Doc({Section("U1", "1"), Section("U1", "1")});
         // With two elements the valid slots are 0 and 1, so 5 and -1 miss on either side.
         ShiftSectionNumbers(doc, 5);
         ShiftSectionNumbers(doc, -1);
         return Suffixes(doc);
       },
       "1,1"},
      {"shifting past the largest number does not wrap",
       [] {
         // Both suffixes are the largest int32. Slot 0 keeps its number, and the other must become
         // 2147483648 instead of turning negative.
         Schematic doc = Doc({Section("U1", "2147483647"), Section("U1", "2147483647")});
         ShiftSectionNumbers(doc, 0);
         return Suffixes(doc);
       },
       "2147483647,2147483648"},
  };
  // EXPECT_EQ lets the remaining cases run after a failure, and the case text names the one that
  // failed.
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A pattern whose live pads 1 and 2 are named "A" and "K".
TComRecord DiodePattern() {
  TComRecord p;
  p.name = "SOD 80";
  p.pads.resize(4);
  p.pads[1].number = 1;
  p.pads[1].numberText = "A";
  p.pads[2].number = 2;
  // The leading blank checks that pad names are compared with blanks removed.
  p.pads[2].numberText = " K";
  p.pads[3].number = -1;
  return p;
}

TEST(RefDes, CopyPinMapToSameName) {
  Schematic doc;
  using fixtures::PinSpec;
  // Slot 0: same label, no pattern name yet; slot 1 gives the pattern; slot 3 another label.
  fixtures::AddElement(doc, 0, 0, {PinSpec(0, 0, 0, 10, "K"), PinSpec(0, 0, 0, 10, "X")}, "D 1");
  fixtures::AddElement(doc, 0, 0, {PinSpec(0, 0, 0, 10, "A")}, "D1");
  fixtures::AddElement(doc, 0, 0, {PinSpec(0, 0, 0, 10, "A")}, "D1");
  fixtures::AddElement(doc, 0, 0, {PinSpec(0, 0, 0, 10, "A")}, "D2");
  // A name made only of a blank counts as no name, so slot 0 receives the pattern instead of
  // giving it.
  doc.SchElements[0].pattern.name = " ";
  // An index that DiodePattern has no pad for, so any rewriting of this pin would show.
  doc.SchElements[0].pins[1].padIndex = 7;
  doc.SchElements[1].pattern = DiodePattern();
  doc.SchElements[2].used = false;

  CopyPinMapToSameName(doc, "D1");
  EXPECT_EQ(doc.SchElements[0].pattern, DiodePattern());
  EXPECT_EQ(doc.SchElements[0].pins[0].padIndex, 2);  // " K" matches "K"
  EXPECT_EQ(doc.SchElements[0].pins[1].padIndex, 7);  // no pad "X": kept
  // The element that gives the pattern has its own pins bound as well: "A" is the name of pad 1.
  EXPECT_EQ(doc.SchElements[1].pins[0].padIndex, 1);
  EXPECT_TRUE(doc.SchElements[2].pattern.name.empty());  // free slot
  EXPECT_TRUE(doc.SchElements[3].pattern.name.empty());  // other label

  // A dead pad slot is not bound, and without a named pattern nothing happens.
  doc.SchElements[1].pattern.pads[1].number = 0;
  // Undoes the earlier binding; otherwise the 1 left from the first call would hide whether the
  // dead pad was bound.
  doc.SchElements[1].pins[0].padIndex = 0;
  // Slot 0 still holds a copy in which pad "A" is live. Without its name it cannot be the source,
  // which leaves slot 1.
  doc.SchElements[0].pattern.name.clear();
  CopyPinMapToSameName(doc, "D1");
  EXPECT_EQ(doc.SchElements[1].pins[0].padIndex, 0);
  Schematic none = doc;
  for (TElement& e : none.SchElements) e.pattern.name.clear();
  // Taken after the names are cleared, so the comparison shows only what the call itself changes.
  const Schematic before = none;
  CopyPinMapToSameName(none, "D1");
  EXPECT_EQ(none.SchElements, before.SchElements);
}

}  // namespace
}  // namespace rozararez
