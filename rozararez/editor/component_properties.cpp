/*
 * Fills the property boxes from an element, checks their lengths, and writes them back as one
 * edit. Applying runs the check before it touches the document, then writes the single fields and
 * the changed groups, settles the label and its conflicts, and ends with the undo entry and a
 * redraw. The edited element is given by index; the groups go to the selected elements.
 */
#include "rozararez/editor/component_properties.h"

#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/refdes.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/model/refdes.h"

namespace rozararez {
namespace {

// Records stay in the vector with used cleared, so an index in range is not enough to edit one.
bool LiveElement(const Schematic& doc, int i) {
  return i >= 0 && i < static_cast<int>(doc.SchElements.size()) && doc.SchElements[i].used;
}

double ReadLength(const std::string& text, double unitFactor, char separator) {
  return common::ParseLength(text, unitFactor, separator);
}

}  // namespace

// The four changed flags stay false, so these boxes applied as they are write no group, only the
// edited element's own fields and label.
TPropertyBoxes PropertyBoxes(const TElement& e, double unitFactor, char separator) {
  TPropertyBoxes b;
  b.Edit1 = e.type;
  b.Edit2 = e.label;
  b.Edit3 = e.value;
  b.CheckBox1 = e.multiSection;
  b.Edit10 = e.sectionSuffix;
  b.Edit4 = e.partName;
  b.ComboBox5 = e.pinNumberMode;
  b.ComboBox2 = e.mainLabelContent;
  b.ComboBox1 = e.mainLabelPosition;
  b.Edit6 = common::FormatLength(e.mainLabelDy, unitFactor, separator);
  b.Edit7 = common::FormatLength(e.mainLabelDx, unitFactor, separator);
  b.ComboBox4 = e.extraLabelContent;
  b.ComboBox3 = e.extraLabelPosition;
  b.Edit8 = common::FormatLength(e.extraLabelDy, unitFactor, separator);
  b.Edit9 = common::FormatLength(e.extraLabelDx, unitFactor, separator);
  return b;
}

std::optional<TPropertyError> CheckPropertyBoxes(const TPropertyBoxes& b, double unitFactor,
                                                 char separator) {
  // The text is held by reference into the caller's boxes, not copied.
  struct Box {
    bool read;
    const char* name;
    const std::string& text;
  };
  // The order here decides which box is reported when several are wrong. A group whose flag is
  // false is skipped, even if its text is no number.
  const Box boxes[] = {{b.mainLabelChanged, "Edit6", b.Edit6},
                       {b.mainLabelChanged, "Edit7", b.Edit7},
                       {b.extraLabelChanged, "Edit8", b.Edit8},
                       {b.extraLabelChanged, "Edit9", b.Edit9}};
  for (const Box& box : boxes) {
    if (!box.read) continue;
    try {
      // An offset beyond the sheet's reach would leave a schematic no file can hold.
      if (!common::InReach(ReadLength(box.text, unitFactor, separator)))
        return TPropertyError{box.name, common::OutOfReachText(box.text)};
    } catch (const common::ConversionError& e) {
      return TPropertyError{box.name, e.what()};
    }
  }
  return std::nullopt;
}

std::optional<std::string> PropertyLabelConflict(const Schematic& doc, int element,
                                                 const std::string& label) {
  // An element that is gone has no conflict, the same answer as a free label.
  if (!LiveElement(doc, element)) return std::nullopt;
  const auto& els = doc.SchElements;
  const TElement& me = els[element];
  const std::string key = RemoveSpaces(label);
  for (std::size_t i = 0; i < els.size(); ++i) {
    const TElement& e = els[i];
    // Only the edited element's multiSection is asked for the exemption below, and a missing
    // pattern name on either side counts as the same package.
    if (static_cast<int>(i) == element || !e.used) continue;
    // Sections of one package may share a label.
    if (me.multiSection && (e.pattern.name == me.pattern.name || e.pattern.name.empty() ||
                            me.pattern.name.empty()))
      continue;
    if (RemoveSpaces(e.label) == key) return NextFreeRefDes(doc, RefDesPrefix(key), element);
  }
  return std::nullopt;
}

std::optional<TPropertyError> ApplyComponentProperties(SchemDocument& d, int element,
                                                       const TPropertyBoxes& b, double unitFactor,
                                                       char separator, const TAskShift& ask,
                                                       SchemDocumentUi& ui) {
  Schematic& doc = d.Model;
  // A dead element changes nothing and returns the same empty result as a successful OK.
  if (!LiveElement(doc, element)) return std::nullopt;
  // Must stay ahead of the first write: a bad length then returns with the document untouched.
  if (auto error = CheckPropertyBoxes(b, unitFactor, separator)) return error;
  // Taken before any field changes, as the state the undo step at the end is compared with.
  const TSchem before = UndoSnapshot(doc);
  auto& els = doc.SchElements;
  TElement& me = els[element];
  // The boxes of a group left alone are not read (they may hold anything); a box left showing
  // the part's own offset keeps it exactly, as a label drag left it.
  const auto offset = [&](bool read, const std::string& text, double own) {
    return read ? common::ParseLengthShown(text, own, unitFactor, separator) : own;
  };
  // All four offsets are worked out before the loop, while the element still holds its old ones.
  // If only Edit6 was edited, the group still carries Edit7: with the element's dx at 5 and
  // another selected part's at 8, both end at 5.
  const double mainDy = offset(b.mainLabelChanged, b.Edit6, me.mainLabelDy);
  const double mainDx = offset(b.mainLabelChanged, b.Edit7, me.mainLabelDx);
  const double extraDy = offset(b.extraLabelChanged, b.Edit8, me.extraLabelDy);
  const double extraDx = offset(b.extraLabelChanged, b.Edit9, me.extraLabelDx);
  // Part name and suffix have no changed flag and go to the edited element alone, selected or not.
  me.partName = b.Edit4;
  me.sectionSuffix = b.Edit10;
  for (TElement& e : els) {
    // The edited element gets the group settings only if it is selected itself. The sheet is not
    // tested, so selected parts on other sheets are written too.
    if (!e.used || !e.selected) continue;
    if (b.sectionsChanged) e.multiSection = b.CheckBox1;
    if (b.mainLabelChanged) {
      e.mainLabelContent = b.ComboBox2;
      e.mainLabelPosition = b.ComboBox1;
      e.mainLabelDy = mainDy;
      e.mainLabelDx = mainDx;
    }
    if (b.extraLabelChanged) {
      e.extraLabelContent = b.ComboBox4;
      e.extraLabelPosition = b.ComboBox3;
      e.extraLabelDy = extraDy;
      e.extraLabelDx = extraDx;
    }
    if (b.pinNumbersChanged) e.pinNumberMode = b.ComboBox5;
  }
  me.value = b.Edit3;

  me.type = b.Edit1;
  // An emptied label box keeps the label, as renaming with an empty answer does: a part without
  // a label has no name on the sheet, in the parts list or on the board made from the schematic.
  std::string label = RemoveSpaces(b.Edit2);
  if (label.empty()) label = RemoveSpaces(me.label);
  bool shifting = false;
  // Asked after the loop, so a multi-section box just changed on a selected element already counts
  // in the test.
  if (const auto proposed = PropertyLabelConflict(doc, element, label)) {
    // Without a question to ask, the answer is no and the proposed free label is taken.
    shifting = ask ? ask(*proposed) : false;
    if (!shifting) label = *proposed;
  }
  RelabelElement(doc, element, label, shifting);
  // Runs on the label as the renaming left it, so the type spreads to the parts that share the new
  // label, not the old one.
  for (TElement& e : els)
    if (e.used && e.label == me.label) e.type = me.type;
  FixDuplicateLabels(doc);
  ShiftSectionNumbers(doc, element);
  PushDocumentUndoIfChanged(d, before, ui);
  ui.RequestRedraw();
  return std::nullopt;
}

}  // namespace rozararez
