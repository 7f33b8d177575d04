#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/tracestand.h"
#include "rozararez/files/document.h"
#include "rozararez/model/connectivity.h"

// The logic of the net windows of the schematic program: the net connection table (TForm5) and
// the net properties (TForm10). Objects are chosen by slot; the lists give the slots in the
// order the boxes show them.
namespace rozararez {

inline constexpr int kMsgNoStandard = 59;      // "Нет"
inline constexpr int kMsgNetNameTaken = 60;    // "Сеть с таким именем уже существует. ..."
inline constexpr int kMsgGridComponent = 61;   // "Компонент"
inline constexpr int kMsgGridPin = 62;         // "Вывод"

// An element as the boxes and the grid show it: its label, and "." and its section suffix for
// one section of a multi-section component whose suffix is not blank.
std::string ElementDisplay(const TElement& e);
// A pin: its name without '~', then its number in brackets.
std::string PinDisplay(const TECont& pin);

// ---- TForm5 ----

struct TNetTablePin {
  int element = -1;
  int pin = -1;
};
std::vector<int> UsedNets(const Schematic& doc);
std::vector<int> UsedElements(const Schematic& doc);
// The pins of the net in the grid's order (elements and pins in slot order).
std::vector<TNetTablePin> NetTablePins(const Schematic& doc, int net);
// The grid's rows below the header: one per pin, or one empty row when there is none.
std::vector<std::pair<std::string, std::string>> NetTableRows(const Schematic& doc, int net);
// The pins of the element that exist and are in no net: the pin box's list.
std::vector<int> FreePins(const Schematic& doc, int element);

// What the window chose: the net of the grid, the element and free pin of the boxes.
struct TNetTableChoice {
  int net = -1;
  int element = -1;
  int pin = -1;
};
// On opening: the edited net when it is a used one, else the first used net; the first used
// element and its first free pin.
TNetTableChoice OpenNetTable(const Schematic& doc, int editedNet);
// The element box chose an element (or its pin box is refilled): its first free pin, or none,
// so that a pin chosen from another list is never added.
void ChooseNetTableElement(const Schematic& doc, TNetTableChoice& c, int element);

// "Удалить": the pins of grid rows top..bottom (1 = the first pin) leave the net. True when
// any did (an undo step is due).
bool RemoveNetTableRows(Schematic& doc, int net, int top, int bottom, const SchOptions& opt);
// "Добавить": the chosen free pin joins the net. Nothing without a net, an element and a pin
// of that element that is still free; afterwards the pin is chosen again from the refilled pin
// box (none when it is empty). The pin is joined by a wire `finder` routes, else by a hidden
// connection. True when the pin joined; a net with neither wires nor pins takes none.
bool AddNetTablePin(Schematic& doc, TNetTableChoice& c, const SchOptions& opt,
                    WirePathFinder* finder = nullptr);
// "Добавить новую": a new net under `name` (its default name when empty); its slot.
int AddNamedNet(Schematic& doc, const std::string& name, const SchOptions& opt);

// ---- TForm10 ----

struct TNetPropertyBoxes {
  std::string Edit1;     // name
  bool CheckBox1 = false;  // merge by name
  bool CheckBox3 = false;  // connect to pins by name
  std::string Edit2;     // width in the display unit, empty: not set
  std::string Edit3;     // clearance
  bool CheckBox2 = false;  // hide as power or ground
  bool RadioButton2 = false;  // scope "Вся сеть"; off: "Сопряженные связи"
  // NetPropsChanged.
  bool sizesChanged = false;
  bool mergeChanged = false;
  bool hidingChanged = false;
  bool connectChanged = false;
};
TNetPropertyBoxes NetPropertyBoxesOf(const Schematic& doc, int net, double unitFactor,
                                     char decimalSeparator);
// A standard chosen: its width and clearance into the two boxes (marks the sizes changed).
void ChooseTraceStandard(TNetPropertyBoxes& b, const common::TStandart& s, double unitFactor,
                         char decimalSeparator);
// The box "OK" refuses: with the sizes changed, a width or clearance box that is neither empty
// (not set) nor a number; empty when every box can be read.
std::string BadNetPropertyBox(const TNetPropertyBoxes& b, char decimalSeparator,
                              double unitFactor = 1.0);
// "OK" on net `net`, its boxes read. Returns message 60 when the name was refused (the other
// changes are made all the same). The document's hide setting is lifted around the change of
// the power flags.
std::optional<int> ApplyNetProperties(Schematic& doc, int net, const TNetPropertyBoxes& b,
                                      double unitFactor, char decimalSeparator,
                                      const SchOptions& opt);
// Whether "OK" would join nets: the name given to the net (and to every selected net) merging
// by name with another net, which the connectivity pass then makes one net. A net that already
// bears the name and merges by name asks nothing.
bool NetPropertiesJoinNets(const Schematic& doc, int net, const TNetPropertyBoxes& b);
// The same as one undo step of the document (none when nothing changed), message 60 shown
// through `ui`. False, and nothing changed, when a box is refused or the net is gone.
bool ApplyNetPropertiesCommand(SchemDocument& d, int net, const TNetPropertyBoxes& b,
                               double unitFactor, char decimalSeparator, SchemDocumentUi& ui);

}  // namespace rozararez
