#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rozararez/files/document.h"

// "Свойства компонента" (TForm8): what the window shows of a placed section and what its OK
// writes, as plain functions on the document.
namespace rozararez {

// The controls' contents. Combo boxes hold their row index, the length boxes display units.
struct TPropertyBoxes {
  std::string Edit1;   // type
  std::string Edit2;   // label
  std::string Edit3;   // value
  bool CheckBox1 = false;  // multi-section
  std::string Edit10;  // section suffix
  std::string Edit4;   // part name
  std::int32_t ComboBox5 = 0;  // pin numbers
  std::int32_t ComboBox2 = 0;  // main label content
  std::int32_t ComboBox1 = 0;  // main label position
  std::string Edit6;   // main label dy
  std::string Edit7;   // main label dx
  std::int32_t ComboBox4 = 0;  // additional label content
  std::int32_t ComboBox3 = 0;  // additional label position
  std::string Edit8;   // additional label dy
  std::string Edit9;   // additional label dx
  // Set by the controls of each group; only a changed group is written.
  bool mainLabelChanged = false;
  bool extraLabelChanged = false;
  bool sectionsChanged = false;
  bool pinNumbersChanged = false;
};

inline constexpr int kMsgLabelTaken = 20;  // followed by a blank and the proposed label quoted

TPropertyBoxes PropertyBoxes(const TElement& e, double unitFactor, char separator);

// The first box of a changed group whose text is not a number or an offset beyond the sheet's
// reach, and the text that says so.
struct TPropertyError {
  std::string box;
  std::string text;
};
std::optional<TPropertyError> CheckPropertyBoxes(const TPropertyBoxes& b, double unitFactor,
                                                 char separator);

// The label another component already carries: nothing when the new label is free, else the
// label the element would take instead (the first free one of its prefix).
std::optional<std::string> PropertyLabelConflict(const Schematic& doc, int element,
                                                 const std::string& label);

// The user's answer to a label conflict: true shifts the numbers, false takes `proposed`.
using TAskShift = std::function<bool(const std::string& proposed)>;

// OK on the element: every box checked first (an error changes nothing and is returned), then
// the groups applied to every live selected element as their flags say, the label renamed
// through the conflict question, and one undo entry pushed when anything changed.
std::optional<TPropertyError> ApplyComponentProperties(SchemDocument& d, int element,
                                                       const TPropertyBoxes& b, double unitFactor,
                                                       char separator, const TAskShift& ask,
                                                       SchemDocumentUi& ui);

}  // namespace rozararez
