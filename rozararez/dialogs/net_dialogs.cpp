/*
 * Turns the net table and the net properties dialog into plain values and applies the user's
 * choices to the schematic, touching no widget. Nets, elements and pins are passed as indices into
 * the document's vectors, where unused slots stay in place, so indices are tested before the
 * document is changed through them. The table path runs from opening a choice, through picking an
 * element, to adding or removing pins. The properties path fills the boxes from a net, checks the
 * typed sizes, and then applies everything as one undoable command.
 */
#include "rozararez/dialogs/net_dialogs.h"

#include <algorithm>

#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/refdes.h"
#include "common/view/view.h"
#include "rozararez/dialogs/number_boxes.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"

namespace rozararez {
namespace {

// Gives null for a negative index, one past the end, or an unused slot. The pointer goes into the
// vector itself, so it holds only while no net is added or erased.
TNet* LiveNet(Schematic& doc, int net) {
  if (net < 0 || static_cast<std::size_t>(net) >= doc.SchNets.size()) return nullptr;
  TNet& n = doc.SchNets[static_cast<std::size_t>(net)];
  return n.used ? &n : nullptr;
}

// A pin is free when its net index is negative. Null covers a bad element or pin index, an unused
// slot and a pin already on a net.
const TECont* FreePin(const Schematic& doc, int element, int pin) {
  if (element < 0 || static_cast<std::size_t>(element) >= doc.SchElements.size()) return nullptr;
  const TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  if (!e.used || pin < 0 || static_cast<std::size_t>(pin) >= e.pins.size()) return nullptr;
  const TECont& p = e.pins[static_cast<std::size_t>(pin)];
  return p.used && p.net < 0 ? &p : nullptr;
}

// A length box: empty for "not set" (0 or less).
std::string LengthBox(double value, double unitFactor, char sep) {
  return value > 0.0 ? common::FormatLength(value, unitFactor, sep) : std::string();
}

// A box that is empty or no number leaves the value. A number not above 0 is "none" in any
// unit: it is no length to convert (-1 in inches would become -76.2, which the file brings back
// to -1), so a value that was none stays as it was, and a set one becomes the net's own "none".
void ReadLength(const std::string& text, double unitFactor, char sep, double& value) {
  if (text.empty()) return;
  try {
    const double typed = common::ParseLengthShown(text, value, unitFactor, sep);
    if (typed > 0.0)
      value = typed;
    else if (value > 0.0)
      value = kNoTraceSize;
  } catch (const common::ConversionError&) {
  }
}

}  // namespace

// Label "DD1" with section suffix "2" gives "DD1.2". A suffix made only of spaces counts as none,
// so no trailing dot appears.
std::string ElementDisplay(const TElement& e) {
  std::string s = e.label;
  if (e.multiSection && !common::RemoveSpaces(e.sectionSuffix).empty())
    s += "." + e.sectionSuffix;
  return s;
}

// A pin named "A" with number "3" reads "A(3)".
std::string PinDisplay(const TECont& pin) {
  return view::RemoveTildes(pin.name) + "(" + pin.number + ")";
}

std::vector<int> UsedNets(const Schematic& doc) {
  std::vector<int> r;
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) r.push_back(static_cast<int>(i));
  return r;
}

std::vector<int> UsedElements(const Schematic& doc) {
  std::vector<int> r;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i)
    if (doc.SchElements[i].used) r.push_back(static_cast<int>(i));
  return r;
}

// Pins come in element order, then pin order. The table's rows and the removal of rows both rely
// on this one order to match a row to its pin.
std::vector<TNetTablePin> NetTablePins(const Schematic& doc, int net) {
  std::vector<TNetTablePin> r;
  // Unconnected pins hold a negative net too, so a negative index could match them as if they
  // formed a net.
  if (net < 0) return r;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    if (!e.used) continue;
    for (std::size_t k = 0; k < e.pins.size(); ++k)
      if (e.pins[k].used && e.pins[k].net == net)
        r.push_back({static_cast<int>(i), static_cast<int>(k)});
  }
  return r;
}

std::vector<std::pair<std::string, std::string>> NetTableRows(const Schematic& doc, int net) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TNetTablePin& p : NetTablePins(doc, net)) {
    const TElement& e = doc.SchElements[static_cast<std::size_t>(p.element)];
    rows.emplace_back(ElementDisplay(e), PinDisplay(e.pins[static_cast<std::size_t>(p.pin)]));
  }
  // A net without pins still gives one blank row. No pin stands behind it, and RemoveNetTableRows
  // passes it over because it counts pins, not rows.
  if (rows.empty()) rows.emplace_back();
  return rows;
}

std::vector<int> FreePins(const Schematic& doc, int element) {
  std::vector<int> r;
  if (element < 0 || static_cast<std::size_t>(element) >= doc.SchElements.size()) return r;
  const TElement& e = doc.SchElements[static_cast<std::size_t>(element)];
  for (std::size_t k = 0; k < e.pins.size(); ++k)
    if (FreePin(doc, element, static_cast<int>(k)) != nullptr) r.push_back(static_cast<int>(k));
  return r;
}

TNetTableChoice OpenNetTable(const Schematic& doc, int editedNet) {
  TNetTableChoice c;
  const std::vector<int> nets = UsedNets(doc);
  if (!nets.empty()) c.net = nets.front();
  // The edited net wins only if it is in use; otherwise the first used net chosen above stays.
  if (std::find(nets.begin(), nets.end(), editedNet) != nets.end()) c.net = editedNet;
  const std::vector<int> elements = UsedElements(doc);
  if (!elements.empty()) ChooseNetTableElement(doc, c, elements.front());
  return c;
}

// With no free pin the choice becomes -1, which AddNetTablePin then refuses.
void ChooseNetTableElement(const Schematic& doc, TNetTableChoice& c, int element) {
  c.element = element;
  const std::vector<int> pins = FreePins(doc, element);
  // A pin chosen for another element must never be added to the net.
  c.pin = pins.empty() ? -1 : pins.front();
}

bool RemoveNetTableRows(Schematic& doc, int net, int top, int bottom, const SchOptions& opt) {
  if (LiveNet(doc, net) == nullptr) return false;
  // The list is taken once, before the first disconnection: read again inside the loop, it would
  // shrink and the later rows would point at other pins.
  const std::vector<TNetTablePin> pins = NetTablePins(doc, net);
  bool any = false;
  // Row 0 holds no pin and row 1 is the first one. With five pins, top 0 and bottom 2 disconnect
  // pins[0] and pins[1]; rows past the last pin are ignored.
  for (int row = std::max(top, 1); row <= bottom && row <= static_cast<int>(pins.size()); ++row) {
    const TNetTablePin& p = pins[static_cast<std::size_t>(row - 1)];
    DisconnectPinFromNet(doc, p.element, p.pin, opt);
    any = true;
  }
  return any;
}

bool AddNetTablePin(Schematic& doc, TNetTableChoice& c, const SchOptions& opt,
                    WirePathFinder* finder) {
  if (LiveNet(doc, c.net) == nullptr || FreePin(doc, c.element, c.pin) == nullptr) return false;
  ConnectPinToNet(doc, c.element, c.pin, c.net, opt, finder);
  const TECont& pin =
      doc.SchElements[static_cast<std::size_t>(c.element)].pins[static_cast<std::size_t>(c.pin)];
  // Success is judged by the pin itself after the call. Only then does the choice move to the
  // element's first pin still free, so repeated adds walk through its pins on the same net.
  if (pin.net != c.net) return false;
  ChooseNetTableElement(doc, c, c.element);
  return true;
}

int AddNamedNet(Schematic& doc, const std::string& name, const SchOptions& opt) {
  const int net = NewNet(doc, opt);
  // An empty name keeps whatever name NewNet gave.
  if (!name.empty()) doc.SchNets[static_cast<std::size_t>(net)].name = name;
  return net;
}

TNetPropertyBoxes NetPropertyBoxesOf(const Schematic& doc, int net, double unitFactor,
                                     char decimalSeparator) {
  TNetPropertyBoxes b;
  if (net < 0 || static_cast<std::size_t>(net) >= doc.SchNets.size()) return b;
  const TNet& n = doc.SchNets[static_cast<std::size_t>(net)];
  b.Edit1 = n.name;
  b.CheckBox1 = n.mergeByName;
  b.CheckBox3 = n.connectPinsByName;
  b.Edit2 = LengthBox(n.traceWidth, unitFactor, decimalSeparator);
  b.Edit3 = LengthBox(n.traceClearance, unitFactor, decimalSeparator);
  // The power box shows the current wire's flag; with no valid current wire it keeps its default.
  if (n.currentWire >= 0 && static_cast<std::size_t>(n.currentWire) < n.wires.size())
    b.CheckBox2 = n.wires[static_cast<std::size_t>(n.currentWire)].power;
  return b;
}

void ChooseTraceStandard(TNetPropertyBoxes& b, const common::TStandart& s, double unitFactor,
                         char decimalSeparator) {
  b.Edit2 = common::FormatLength(s.width, unitFactor, decimalSeparator);
  b.Edit3 = common::FormatLength(s.clearance, unitFactor, decimalSeparator);
  // ApplyNetProperties reads the size boxes only when this is set, so without it the chosen
  // standard would be dropped.
  b.sizesChanged = true;
}

// An empty result means either that the net is not in use or that all went through. A message
// means only the name was refused: the other changes are still made.
std::optional<int> ApplyNetProperties(Schematic& doc, int net, const TNetPropertyBoxes& b,
                                      double unitFactor, char decimalSeparator,
                                      const SchOptions& opt) {
  TNet* e = LiveNet(doc, net);
  if (e == nullptr) return std::nullopt;
  // The edited net counts as selected: the dialog was opened on it.
  auto targets = [&](auto&& f) {
    for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
      TNet& n = doc.SchNets[i];
      if (n.used && (n.selected || static_cast<int>(i) == net)) f(n);
    }
  };
  // The flags go first, because the naming below depends on the merge flag as it will be, not as
  // it was.
  if (b.mergeChanged) targets([&](TNet& n) { n.mergeByName = b.CheckBox1; });
  if (b.connectChanged) targets([&](TNet& n) { n.connectPinsByName = b.CheckBox3; });

  std::optional<int> message;
  if (e->mergeByName) {
    // With nets 2 and 5 selected, both merging, and "GND" typed, both become "GND". A selected net
    // that does not merge keeps its name.
    targets([&](TNet& n) {
      if (n.mergeByName) n.name = b.Edit1;
    });
  } else {
    // A net that does not merge needs a name no other used net bears. The edited net is left out
    // of the search, so keeping its own name is not refused.
    const bool taken = std::any_of(doc.SchNets.begin(), doc.SchNets.end(), [&](const TNet& n) {
      return n.used && &n != e && n.name == b.Edit1;
    });
    if (taken)
      message = kMsgNetNameTaken;
    else
      e->name = b.Edit1;
  }
  // Nets outside the selection that already bear the name start merging too, so all used nets of
  // that name agree on the flag.
  if (e->mergeByName)
    for (TNet& n : doc.SchNets)
      if (n.used && n.name == e->name) n.mergeByName = true;

  if (b.sizesChanged) {
    // Sizes go to the edited net alone, even when others are selected.
    ReadLength(b.Edit2, unitFactor, decimalSeparator, e->traceWidth);
    ReadLength(b.Edit3, unitFactor, decimalSeparator, e->traceClearance);
  }
  if (b.hidingChanged) {
    // Hidden wires are off their sheets; they come back for the change and go again after it.
    const ShownPowerGnd shown(doc, opt);
    // One choice sets every wire of all the targeted nets; the other passes on just the edited
    // net.
    if (b.RadioButton2)
      targets([&](TNet& n) {
        for (TNLine& w : n.wires) w.power = b.CheckBox2;
      });
    else
      SetConnectedWiresPower(doc, net, b.CheckBox2);
  }
  // This comes after the names and flags are settled, and connectivity is updated last, over the
  // final state.
  if (b.connectChanged) ConnectPinsByName(doc);
  UpdateConnectivity(doc, opt);
  return message;
}

// Foretells, without changing the document, whether ApplyNetProperties would bring several nets
// under one name. Its tests mirror that function's steps, so a change to either must be made in
// both.
bool NetPropertiesJoinNets(const Schematic& doc, int net, const TNetPropertyBoxes& b) {
  if (net < 0 || static_cast<std::size_t>(net) >= doc.SchNets.size() || !doc.SchNets[net].used)
    return false;
  const auto targeted = [&](std::size_t i) {
    return doc.SchNets[i].used && (doc.SchNets[i].selected || static_cast<int>(i) == net);
  };
  const auto mergesAfter = [&](std::size_t i) {
    return b.mergeChanged && targeted(i) ? b.CheckBox1 : doc.SchNets[i].mergeByName;
  };
  if (!mergesAfter(static_cast<std::size_t>(net))) return false;  // the name is refused instead
  // The nets that bear the name afterwards: the renamed ones and those that bear it already.
  int bearers = 0;
  bool changed = false;
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    const TNet& n = doc.SchNets[i];
    if (!n.used) continue;
    const bool renamed = targeted(i) && mergesAfter(i);
    if (!renamed && n.name != b.Edit1) continue;
    ++bearers;
    // Edited net "A" renamed to "GND" beside another "GND" gives two bearers and a change, so
    // true. If both were already merging as "GND", nothing changes and the answer is false.
    if (n.name != b.Edit1 || !n.mergeByName) changed = true;
  }
  return bearers > 1 && changed;
}

// Returns the name of the first box that cannot be accepted, or an empty string when both can.
std::string BadNetPropertyBox(const TNetPropertyBoxes& b, char decimalSeparator,
                              double unitFactor) {
  if (!b.sizesChanged) return {};
  // A width or clearance goes into the file's real: one past it would leave a schematic that
  // neither saves nor writes its recovery file.
  for (const auto& [text, box] : {std::pair{&b.Edit2, "Edit2"}, std::pair{&b.Edit3, "Edit3"}}) {
    if (text->empty()) continue;
    // This test precedes ParseLength because no conversion error is caught here, unlike in
    // ReadLength.
    if (!IsNumberText(*text, decimalSeparator)) return box;
    const double v = common::ParseLength(*text, unitFactor, decimalSeparator);
    // The value is tested with both signs, so a large negative number is refused as well.
    if (!common::Within(common::kLengthBound, v) || !common::Within(common::kLengthBound, -v)) return box;
  }
  return {};
}

bool ApplyNetPropertiesCommand(SchemDocument& d, int net, const TNetPropertyBoxes& b,
                               double unitFactor, char decimalSeparator, SchemDocumentUi& ui) {
  if (LiveNet(d.Model, net) == nullptr || !BadNetPropertyBox(b, decimalSeparator, unitFactor).empty())
    return false;
  // The snapshot must precede the call below, which writes straight into the model. True is
  // returned even if the name was refused, since the other settings were applied.
  const TSchem before = UndoSnapshot(d.Model);
  const std::optional<int> message =
      ApplyNetProperties(d.Model, net, b, unitFactor, decimalSeparator, d.Options);
  if (message) ui.ShowMessage(*message);
  PushDocumentUndoIfChanged(d, before, ui);
  ui.RequestRedraw();
  return true;
}

}  // namespace rozararez
