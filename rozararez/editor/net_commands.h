#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rozararez/editor/popup_prompts.h"
#include "rozararez/files/document.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// The commands of the port, net, bus and pin menus and of the small dialogs that list a bus's
// nets and choose a net. The model routines do the work; the menu commands add the questions,
// the targets and the undo steps.
namespace rozararez {

inline constexpr int kMsgPortNameCaption = 37;
inline constexpr int kMsgPortNamePrompt = 38;
inline constexpr int kMsgMergeNetByName = 41;
inline constexpr int kMsgBusNameCaption = 42;
inline constexpr int kMsgBusNamePrompt = 43;
inline constexpr int kMsgPinNameCaption = 44;
inline constexpr int kMsgPinNamePrompt = 45;
inline constexpr int kMsgNetNameUsed = 46;
// No message of the table says it; the bus rename refuses a name in use with this.
inline constexpr int kMsgBusNameUsed = 114;  // "Шина с таким именем уже существует!"

// ---- The model's side.

// Whether a used net other than `except` is named exactly `name`.
bool OtherNetNamed(const Schematic& doc, int except, const std::string& name);
bool OtherBusNamed(const Schematic& doc, int except, const std::string& name);

// A step of 2 units into the current segment of the current wire of the net or bus at the
// point (x, y); joints on the segment before the point stay on its first part. False when the
// owner has no current segment.
bool SplitNetLine(Schematic& doc, int net, double x, double y);
bool SplitBusLine(Schematic& doc, int bus, double x, double y);
// The same before the owner's wire ends are re-attached.
bool StepNetLine(Schematic& doc, int net, double x, double y);
bool StepBusLine(Schematic& doc, int bus, double x, double y);

// The piece of the net joined to its current wire (which ends on a bus) moves to the member of
// that bus named `name`, or to a new net of that name added to the bus. The old net leaves the
// bus when none of its other wires enters it. False when the current wire does not end on a bus.
bool ConnectNetPieceToBus(Schematic& doc, int net, const std::string& name, const SchOptions& opt);

// Takes the pin out of its net: the wire stretch to it is cut, or, when no wire of the net ends
// on the pin, only the pin leaves the net. Power and ground are shown for the time of the cut.
void RemovePinFromNet(Schematic& doc, int element, int pin, const SchOptions& opt);

// Joins the pin to the net, by a hidden connection to the net's first wire (nothing when the
// net has no wire), or by the routed wire or fallback of ConnectPinToNet.
bool AddPinToNet(Schematic& doc, int element, int pin, int net, bool withoutWire,
                 const SchOptions& opt, WirePathFinder* finder);

// The names of the used buses in slot order, and the bus of a rank among them (-1 none).
std::vector<std::string> UsedBusNames(const Schematic& doc);
int UsedBusAtRank(const Schematic& doc, int rank);
// The names of the bus's member nets in member order.
std::vector<std::string> BusMemberNames(const Schematic& doc, int bus);
// Every listed member (positions in the member list) leaves the bus with all its entries on it
// cut; connectivity is rebuilt. False when nothing was listed.
bool DeleteBusMembers(Schematic& doc, int bus, std::vector<int> positions, const SchOptions& opt);
// The names of the used nets in slot order; the first used net named exactly `name`, or -1.
std::vector<std::string> UsedNetNames(const Schematic& doc);
int ChosenNetNamed(const Schematic& doc, const std::string& name);

// ---- The menu commands over the popup targets.

struct TNetDialogs {
  virtual ~TNetDialogs() = default;
  // The name net `net` is to carry into the bus, its own name offered; empty when cancelled.
  virtual std::optional<std::string> ChooseBusNetName(const Schematic& doc, int bus, int net,
                                                      const std::string& netName) = 0;
  // A net chosen (-1 cancelled) and whether to join it without a wire.
  virtual int ChooseNet(const Schematic& doc, bool& withoutWire) = 0;
  // The router that lays a wire from a pin to a net; nullptr: a hidden connection.
  virtual WirePathFinder* Finder() { return nullptr; }
};

void NV_NameClick(TPopupContext& c);
void NN_NameClick(TPopupContext& c);
void NN_CreateLineClick(TPopupContext& c);
void NN_BusConnectClick(TPopupContext& c, TNetDialogs& dialogs);
void NN_CropLineClick(TPopupContext& c);
void NB_NameClick(TPopupContext& c);
void NB_CreateLineClick(TPopupContext& c);
void NB_CroplineClick(TPopupContext& c);
void NC_NameClick(TPopupContext& c);
void NC_NetNameClick(TPopupContext& c);
void NC_AddToNetClick(TPopupContext& c, TNetDialogs& dialogs);
void NC_DeleteFromNetClick(TPopupContext& c);
// The bus list dialog's delete: the members at the positions leave the bus; an undo step.
void DeleteBusMembersClick(TPopupContext& c, int bus, const std::vector<int>& positions);

// Whether the net's current wire ends on a bus (the bus connect item shows then).
bool NetCurrentWireOnBus(const Schematic& doc, int net);
// The pin of the pin menu, when it exists.
const TECont* PopupPinRecord(const Schematic& doc, const TEditorState& s);

}  // namespace rozararez
