// The sheet tabs' menu and the port, net, bus and pin menus: fixture schematics with the commands
// called directly, the questions answered from a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "rozararez/editor/net_commands.h"
#include "rozararez/editor/sheet_commands.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/tables.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

// Answers the boxes in order; a box with no answer left fails the test.
struct ScriptedPrompts : TPopupPrompts {
  std::deque<std::string> inputs;
  std::deque<bool> confirms;
  std::vector<std::string> asked;  // every box's text, in order
  std::vector<std::string> informed;
  // The four messages that the tests tell apart get a text of their own. Any other number comes
  // back as "msg" and the number, so message 114 is checked as "msg114".
  std::string Text(int message) override {
    static const std::vector<std::pair<int, const char*>> texts = {
        {34, "Лист"}, {35, "не пустой"}, {41, "объединить"}, {46, "уже существует"}};
    for (const auto& [n, t] : texts)
      if (n == message) return t;
    return "msg" + std::to_string(message);
  }
  // Only the prompt is recorded, not the title. With no answer left the failure is noted without
  // stopping the test, and the value passed in goes back unchanged.
  std::string Input(const std::string&, const std::string& prompt, const std::string& value) override {
    asked.push_back(prompt);
    if (inputs.empty()) {
      ADD_FAILURE() << "unexpected input box " << prompt;
      return value;
    }
    std::string s = inputs.front();
    inputs.pop_front();
    return s;
  }
  // A question nobody expected is answered No, so that the command under test does not go on with
  // its change. Tests also look at whether confirms is empty afterwards: that proves the question
  // was really asked.
  bool Confirm(const std::string& text) override {
    asked.push_back(text);
    if (confirms.empty()) {
      ADD_FAILURE() << "unexpected question " << text;
      return false;
    }
    const bool yes = confirms.front();
    confirms.pop_front();
    return yes;
  }
  // A notice needs no answer, so it is kept apart from the questions in asked.
  void Inform(const std::string& text) override { informed.push_back(text); }
};

// Answers the net and pin commands' dialogs from its fields. As they stand at first they mean
// Cancel, no name and net -1, so a test sets only the answer it needs before calling the command.
struct ScriptedDialogs : TNetDialogs {
  std::optional<std::string> busNetName;
  int net = -1;
  bool withoutWire = false;
  std::optional<std::string> ChooseBusNetName(const Schematic&, int, int,
                                              const std::string&) override {
    return busNetName;
  }
  // The second result, whether to connect without a wire, goes out through w and is filled in even
  // when the net is -1.
  int ChooseNet(const Schematic&, bool& w) override {
    w = withoutWire;
    return net;
  }
};

// Every end of every wire names something alive: a used pin, a wire of its owner with the
// segment, a bus wire with the segment, a used port.
void ExpectWireEndsAlive(const Schematic& doc) {
  // ref is the position of a wire in its owner's list, and sub the index of the point where the
  // segment ends: segment 1 runs from point 0 to point 1. So sub starts at 1, and a wire of two
  // points has no segment but 1.
  auto segmentOk = [](const std::vector<TNLine>& wires, int ref, int sub) {
    return ref >= 0 && ref < Count(wires) && sub >= 1 && sub < Count(wires[ref].points);
  };
  for (int n = 0; n < Count(doc.SchNets); ++n) {
    const TNet& net = doc.SchNets[n];
    if (!net.used) continue;
    for (const TNLine& w : net.wires) {
      for (const auto& [kind, ref, sub, bus] :
           {std::tuple{w.startKind, w.startRef, w.startSub, w.startBus},
            std::tuple{w.endKind, w.endRef, w.endSub, w.endBus}}) {
        SCOPED_TRACE("net " + std::to_string(n) + " wire " + std::to_string(w.index));
        if (kind == ekPin) {
          // This is an assertion because the next line indexes with ref. When it fails it leaves
          // this function, but not the test that called it.
          ASSERT_TRUE(ref >= 0 && ref < Count(doc.SchElements) && doc.SchElements[ref].used);
          ASSERT_TRUE(sub >= 0 && sub < Count(doc.SchElements[ref].pins));
        } else if (kind == ekNetWire) {
          EXPECT_TRUE(segmentOk(net.wires, ref, sub));
        } else if (kind == ekBusEntry) {
          ASSERT_TRUE(bus >= 0 && bus < Count(doc.SchBuses) && doc.SchBuses[bus].used);
          EXPECT_TRUE(segmentOk(doc.SchBuses[bus].wires, ref, sub));
        }
      }
    }
  }
  for (const TBus& b : doc.SchBuses) {
    if (!b.used) continue;
    // Ends of other kinds, free ones among them, have nothing to refer to here and pass unchecked.
    for (const TNLine& w : b.wires)
      for (const auto& [kind, ref, sub] : {std::tuple{w.startKind, w.startRef, w.startSub},
                                           std::tuple{w.endKind, w.endRef, w.endSub}}) {
        if (kind == ekBusWire) {
          EXPECT_TRUE(segmentOk(b.wires, ref, sub));
        }
        if (kind == ekPort) {
          EXPECT_TRUE(ref >= 0 && ref < Count(doc.SchPorts) && doc.SchPorts[ref].used);
        }
      }
  }
}

// Both ends are free, and -1 stands for no bus and no set. The owner and the index are left to the
// caller, since they depend on the net or bus that takes the wire.
TNLine FreeWire(std::vector<TWirePoint> points, int sheet = 0) {
  TNLine w;
  w.startKind = w.endKind = ekFree;
  w.startBus = w.endBus = -1;
  w.set = -1;
  w.sheet = sheet;
  w.points = std::move(points);
  return w;
}

// Makes the wires agree with the slot the bus gets: owner is the slot, and index the wire's
// position in the list. Wires that join each other do so by that position, so callers have to fill
// in startRef and endRef for the order in which they pass them.
int AddBus(Schematic& m, const std::string& name, std::vector<TNLine> wires) {
  const int slot = TakeSlot(m.SchBuses);
  TBus b;
  b.used = true;
  b.index = slot;
  b.group = -1;
  b.name = name;
  for (TNLine& w : wires) {
    w.owner = slot;
    w.index = Count(b.wires);
    b.wires.push_back(std::move(w));
  }
  m.SchBuses[slot] = std::move(b);
  return slot;
}

// A net of one wire from a pin straight down to a bus's wire 0 at (x, 0).
int AddNetIntoBus(Schematic& m, int bus, double x, const std::string& name) {
  // The part stands at (x, 30) and its pin ends at (x, 20), where the wire starts. The wire enters
  // segment 1 of the bus's wire 0 at (x, 0), so that segment has to pass there; nothing here
  // checks it.
  const int e = fixtures::AddElement(m, x, 30, {fixtures::PinEndingAt(0, -10, 3)}, name);
  const int n = fixtures::AddNet(m, {{e, 0}}, name);
  TNLine w = FreeWire({{x, 20, 0}, {x, 0, 1}});
  w.startKind = ekPin;
  w.startRef = e;
  w.startSub = 0;
  w.endKind = ekBusEntry;
  w.endRef = 0;
  w.endSub = 1;
  w.endBus = bus;
  w.owner = n;
  m.SchNets[n].wires.push_back(w);
  // The connection is kept on both sides: the wire's end names the bus, and the bus lists the net
  // as a member. Built by hand, both have to be written.
  m.SchBuses[bus].memberNets.push_back(n);
  return n;
}

class PopupCommands : public ::testing::Test {
 public:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }
  // Sheets with the captions, one element on each, the page settings told apart by width.
  void MakeSheets(const std::vector<std::string>& captions) {
    Schematic& m = d_.Model;
    m.SheetNames = captions;
    sheets::SetSheetCount(m.Pages, Count(captions));
    for (int s = 0; s < Count(captions); ++s) {
      m.Pages.Pages[s].sheetWidth = 100 + s;
      elements_.push_back(fixtures::AddElement(m, 0, 0, {}, "R" + std::to_string(s), s));
    }
    // The sheets become the newest state in the undo buffer, so an undo of the command under test
    // would come back to them.
    PushDocumentUndo(d_, ui_);
  }
  TPopupContext Context() { return TPopupContext{d_, state_, ui_, ask_, &editor_}; }
  // The place in the undo buffer, which already holds steps from setting up. Tests therefore
  // compare it before and after a command and not with a fixed number.
  int Steps() const { return d_.UndoBuffer.current; }
  std::int32_t SheetOf(int element) const { return d_.Model.SchElements[element].sheet; }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  TEditorState state_;
  TSchViewState views_;
  TEditorHost host_;
  TPointerHost pointer_;
  // The editor is built on the document's model and options and on the members above, so it has to
  // be declared after them. The document is filled anew in place, which keeps the editor on the
  // right model.
  TEditor editor_{d_.Model, views_, state_, d_.Options, host_, pointer_};
  ScriptedPrompts ask_;
  std::vector<int> elements_;
};

// Captions made of the standard word and a number follow the position, while a caption of the
// user's own stays. The new sheet takes place 1, "Питание" moves to 2 unchanged, and "Лист 3"
// moves to 3 and becomes "Лист 4". CurSheet stays 1, which is now the new sheet.
TEST_F(PopupCommands, InsertBeforeTheSelectedTabRenumbersCaptionsAndObjects) {
  MakeSheets({"Лист 1", "Питание", "Лист 3"});
  d_.Model.CurSheet = 1;
  const int steps = Steps();
  auto c = Context();
  NP_AddClick(c);
  const Schematic& m = d_.Model;
  EXPECT_EQ(m.SheetNames, (std::vector<std::string>{"Лист 1", "Лист 2", "Питание", "Лист 4"}));
  EXPECT_EQ(m.CurSheet, 1);
  EXPECT_EQ(SheetOf(elements_[0]), 0);
  EXPECT_EQ(SheetOf(elements_[1]), 2);
  EXPECT_EQ(SheetOf(elements_[2]), 3);
  // The new sheet takes the settings of the sheet before it; the others move with their sheet.
  std::vector<double> widths;
  for (const auto& p : m.Pages.Pages) widths.push_back(p.sheetWidth);
  EXPECT_EQ(widths, (std::vector<double>{100, 100, 101, 102}));
  EXPECT_EQ(Steps(), steps + 1);
}

// There is no sheet before the first to take settings from, so the new sheet gets those of the
// sheet it pushes aside. Widths 100, 101 become 100, 100, 101: the old first sheet keeps its 100
// at its new place.
TEST_F(PopupCommands, InsertBeforeTheFirstSheetKeepsItsSettings) {
  MakeSheets({"Лист 1", "Лист 2"});
  d_.Model.CurSheet = 0;
  auto c = Context();
  NP_AddClick(c);
  const Schematic& m = d_.Model;
  EXPECT_EQ(m.SheetNames, (std::vector<std::string>{"Лист 1", "Лист 2", "Лист 3"}));
  ASSERT_EQ(m.Pages.Pages.size(), 3u);
  EXPECT_EQ(m.Pages.Pages[0].sheetWidth, 100);
  EXPECT_EQ(m.Pages.Pages[1].sheetWidth, 100);
  EXPECT_EQ(m.Pages.Pages[2].sheetWidth, 101);
  EXPECT_EQ(SheetOf(elements_[0]), 1);
  EXPECT_EQ(SheetOf(elements_[1]), 2);
}

TEST_F(PopupCommands, DeleteTheSecondOfThreeMovesTheThirdDown) {
  MakeSheets({"Лист 1", "Питание", "Лист 3"});
  d_.Model.CurSheet = 1;
  ask_.confirms = {true};
  const int steps = Steps();
  auto c = Context();
  EXPECT_TRUE(NP_DeleteClick(c));
  const Schematic& m = d_.Model;
  EXPECT_EQ(m.SheetNames, (std::vector<std::string>{"Лист 1", "Лист 2"}));
  // The deleted sheet's element is only marked unused. Its slot stays, so the indexes kept in
  // elements_ still name the same parts.
  EXPECT_FALSE(m.SchElements[elements_[1]].used);
  EXPECT_EQ(SheetOf(elements_[2]), 1);
  EXPECT_EQ(m.Pages.Pages.size(), 2u);
  // 102 is the width given to the third sheet, so its page settings came down with it and did not
  // stay behind with the deleted sheet's 101.
  EXPECT_EQ(m.Pages.Pages[1].sheetWidth, 102);
  EXPECT_EQ(m.CurSheet, 1);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PopupCommands, DeletingTheShownLastSheetShowsTheOneBefore) {
  MakeSheets({"Лист 1", "Лист 2", "Лист 3"});
  d_.Model.CurSheet = 2;
  ask_.confirms = {true};
  auto c = Context();
  EXPECT_TRUE(NP_DeleteClick(c));
  EXPECT_EQ(d_.Model.CurSheet, 1);
  EXPECT_EQ(d_.Model.SheetNames.size(), 2u);
}

TEST_F(PopupCommands, DeleteAsksFirstAndRefusesTheOnlySheet) {
  MakeSheets({"Лист 1", "Лист 2", "Лист 3"});
  Schematic& m = d_.Model;
  // The second sheet holds only a table.
  m.SchElements[elements_[1]].used = false;
  m.SchTables.emplace_back();
  m.SchTables[0].used = true;
  m.SchTables[0].sheet = 1;
  m.CurSheet = 1;
  ask_.confirms = {false};
  const Schematic before = m;
  const int steps = Steps();
  auto c = Context();
  EXPECT_FALSE(NP_DeleteClick(c));
  EXPECT_EQ(ask_.asked, (std::vector<std::string>{"не пустой"}));
  EXPECT_EQ(m.SheetNames, before.SheetNames);
  EXPECT_EQ(m.SchTables, before.SchTables);
  EXPECT_EQ(Steps(), steps);

  // An empty sheet goes without a question; the last one stays.
  m.SchTables[0].used = false;
  EXPECT_TRUE(NP_DeleteClick(c));
  // Two sheets are left, the first and the former third, and both are emptied. The first can then
  // go without a question, and the last delete is refused because of the count, not the contents.
  m.SchElements[elements_[2]].used = false;
  m.SchElements[elements_[0]].used = false;
  m.CurSheet = 0;
  EXPECT_TRUE(NP_DeleteClick(c));
  EXPECT_FALSE(NP_DeleteClick(c));
  EXPECT_EQ(m.SheetNames.size(), 1u);
}

TEST_F(PopupCommands, HiddenPowerAndGroundFollowTheirSheet) {
  MakeSheets({"Лист 1", "Лист 2", "Лист 3"});
  Schematic& m = d_.Model;
  // A power part on each sheet, hidden.
  std::vector<int> power;
  for (int s = 0; s < 3; ++s) {
    power.push_back(fixtures::AddElement(m, 0, 0, {}, "P" + std::to_string(s), s));
    // Part type 1 makes it a power part, the kind that SetPowerGndHidden moves to a sheet number
    // of its own.
    m.SchElements[power.back()].partType = 1;
  }
  d_.Options.N_PowerGnd = true;
  SetPowerGndHidden(m, true);
  // A hidden part still remembers its sheet: PowerGndSheet turns the sheet's number into the one
  // that the hidden part carries. Inserting or deleting a sheet has to renumber these values along
  // with the plain ones.
  ASSERT_EQ(SheetOf(power[2]), PowerGndSheet(2));

  m.CurSheet = 1;
  auto c = Context();
  NP_AddClick(c);
  // The insertion at place 1 leaves sheet 0 alone and moves 1 to 2 and 2 to 3, for the hidden
  // parts just as for the visible one checked last.
  EXPECT_EQ(SheetOf(power[0]), PowerGndSheet(0));
  EXPECT_EQ(SheetOf(power[1]), PowerGndSheet(2));
  EXPECT_EQ(SheetOf(power[2]), PowerGndSheet(3));
  EXPECT_EQ(SheetOf(elements_[1]), 2);

  // Deleting the sheet that was second takes its hidden part along.
  m.CurSheet = 2;
  ask_.confirms = {true};
  EXPECT_TRUE(NP_DeleteClick(c));
  EXPECT_FALSE(m.SchElements[power[1]].used);
  EXPECT_EQ(SheetOf(power[0]), PowerGndSheet(0));
  EXPECT_EQ(SheetOf(power[2]), PowerGndSheet(2));
  EXPECT_EQ(SheetOf(elements_[2]), 2);
}

TEST_F(PopupCommands, DeletingASheetRemovesItsWiresAndKeepsBusEntriesRight) {
  MakeSheets({"Лист 1", "Лист 2"});
  Schematic& m = d_.Model;
  // Bus wires 0 and 2 on sheet 0, wire 2 leaving wire 0 downwards, wire 1 on sheet 1; the
  // net enters bus wire 2.
  TNLine down = FreeWire({{50, 0, 0}, {50, 200, 1}});
  down.startKind = ekBusWire;
  down.startRef = 0;
  down.startSub = 1;
  const int bus = AddBus(m, "D", {FreeWire({{0, 0, 0}, {100, 0, 0}}),
                                  FreeWire({{0, 50, 0}, {90, 50, 0}}, 1), down});
  const int net = AddNetIntoBus(m, bus, 40, "A");
  // The helper aims the net at bus wire 0. Here its wire is laid anew from (80, 150) to (50, 150),
  // onto the downward bus wire 2, and the part and its pin are moved to match.
  m.SchNets[net].wires[0].points = {{80, 150, 0}, {50, 150, 0}};
  m.SchNets[net].wires[0].endRef = 2;
  m.SchElements[m.SchNets[net].pinElements[0]].x = 90;
  m.SchElements[m.SchNets[net].pinElements[0]].y = 150;
  m.SchElements[m.SchNets[net].pinElements[0]].pins[0].x = 0;
  m.SchElements[m.SchNets[net].pinElements[0]].pins[0].y = 0;
  m.SchElements[m.SchNets[net].pinElements[0]].pins[0].orientation = 0;
  // Two consecutive wires of the net on sheet 1.
  for (double y : {60.0, 70.0}) {
    TNLine w = FreeWire({{0, y, 0}, {20, y, 0}}, 1);
    w.owner = net;
    w.index = Count(m.SchNets[net].wires);
    m.SchNets[net].wires.push_back(w);
  }
  m.CurSheet = 1;
  ask_.confirms = {true};
  auto c = Context();
  ASSERT_TRUE(NP_DeleteClick(c));
  // Unused nets are looked at as well, so no wire of the deleted sheet may be left even in a freed
  // slot.
  for (const TNet& n : m.SchNets) {
    for (const TNLine& w : n.wires) {
      EXPECT_EQ(w.sheet, 0);
    }
  }
  const TBus& b = m.SchBuses[bus];
  ASSERT_EQ(b.wires.size(), 2u);
  bool entry = false;
  for (const TNet& n : m.SchNets) {
    if (!n.used) continue;
    for (const TNLine& w : n.wires) {
      if (w.endKind != ekBusEntry) continue;
      entry = true;
      // Without bus wire 1 the downward wire moves from place 2 to place 1, and the net's entry
      // has to follow. Its end at y = 200 proves that it is the same wire and not merely a valid
      // index.
      ASSERT_EQ(w.endRef, 1);
      EXPECT_EQ(b.wires[w.endRef].points[1].y, 200);
    }
  }
  EXPECT_TRUE(entry);
  ExpectWireEndsAlive(m);
}

// A free horizontal wire 0 from (0, 0) to (10, 0) with wires joined at x = 2 and x = 7.
class SplitLine : public PopupCommands {
 public:
  void StepAtTheClickAndJointsOnTheirSide(bool bus);
};

// Does the same for a net and for a bus: wires 1 and 2 end on segment 1 of wire 0, at x = 2 and x
// = 7, and the click at x = 4 falls between them. First the step is tried on a copy, then the menu
// command is run on the document itself.
void SplitLine::StepAtTheClickAndJointsOnTheirSide(bool bus) {
  Schematic& m = d_.Model;
  std::vector<TNLine> wires = {FreeWire({{0, 0, 0}, {10, 0, 0}})};
  for (double x : {2.0, 7.0}) {
    TNLine w = FreeWire({{x, -10, 0}, {x, 0, 1}});
    w.endKind = bus ? ekBusWire : ekNetWire;
    w.endRef = 0;
    w.endSub = 1;
    wires.push_back(w);
  }
  int owner = -1;
  if (bus) {
    owner = AddBus(m, "D", wires);
    // Bus entries of a member net at the same two places.
    AddNetIntoBus(m, owner, 2, "N0");
    AddNetIntoBus(m, owner, 7, "N1");
    // The command reads the clicked segment from the current wire and point, and the owner from
    // the popup field; both are set here as a right click would leave them.
    m.SchBuses[owner].currentWire = 0;
    m.SchBuses[owner].currentPoint = 1;
    state_.PopupBus = owner;
  } else {
    owner = fixtures::AddNet(m, {}, "N");
    for (TNLine& w : wires) {
      w.owner = owner;
      w.index = Count(m.SchNets[owner].wires);
      m.SchNets[owner].wires.push_back(w);
    }
    m.SchNets[owner].currentWire = 0;
    m.SchNets[owner].currentPoint = 1;
    state_.PopupNet = owner;
  }
  state_.PopupX = 4;
  state_.PopupY = 0;
  // The step itself, before the ends are re-attached.
  Schematic stepped = m;
  ASSERT_TRUE(bus ? StepBusLine(stepped, owner, 4, 0) : StepNetLine(stepped, owner, 4, 0));
  const TNLine& w0 = bus ? stepped.SchBuses[owner].wires[0] : stepped.SchNets[owner].wires[0];
  std::vector<std::pair<double, double>> points;
  for (const TWirePoint& p : w0.points) points.emplace_back(p.x, p.y);
  // The click puts in two points, (4, 0) and (4, 2), so the one segment becomes three: 0 to 4, the
  // step, and from there on to x = 10.
  EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 2}, {10, 0}}));

  const int steps = Steps();
  auto c = Context();
  if (bus) {
    NB_CreateLineClick(c);
  } else {
    NN_CreateLineClick(c);
  }
  const std::vector<TNLine>& out = bus ? m.SchBuses[owner].wires : m.SchNets[owner].wires;
  EXPECT_EQ(out[0].points.size(), 4u);
  // The joint at x = 2 lies before the click and stays on segment 1. The one at x = 7 lies behind
  // it and goes to segment 3, past the step.
  EXPECT_EQ(out[1].endSub, 1);
  EXPECT_EQ(out[2].endSub, 3);
  if (bus) {
    for (const TNet& n : m.SchNets) {
      if (!n.used || n.wires.empty()) continue;
      // The nets' bus entries follow the same rule: N0 enters at x = 2 and N1 at x = 7.
      EXPECT_EQ(n.wires[0].endSub, n.name == "N0" ? 1 : 3) << n.name;
    }
  }
  EXPECT_EQ(state_.PopupNet, -1);
  EXPECT_EQ(state_.PopupBus, -1);
  EXPECT_EQ(Steps(), steps + 1);
  ExpectWireEndsAlive(m);
}

TEST_F(SplitLine, ANetSegment) { StepAtTheClickAndJointsOnTheirSide(false); }
TEST_F(SplitLine, ABusSegmentWithItsEntries) { StepAtTheClickAndJointsOnTheirSide(true); }

TEST_F(PopupCommands, RenameNetToAUsedNameMergesOnlyWhenEveryAnswerIsYes) {
  Schematic& m = d_.Model;
  auto pair = [&](double y, const std::string& name) {
    const int a = fixtures::AddElement(m, 0, y, {fixtures::PinEndingAt(10, 0, 2)});
    const int b = fixtures::AddElement(m, 60, y, {fixtures::PinEndingAt(50, 0, 0)});
    return fixtures::AddNet(m, {{a, 0}, {b, 0}}, name);
  };
  const int low = pair(0, "X");
  const int other = pair(100, "X");
  const int renamed = pair(200, "Y");
  PushDocumentUndo(d_, ui_);
  const Schematic before = m;
  const int steps = Steps();

  // Two nets bear the name: a No to the second question changes nothing.
  state_.PopupNet = renamed;
  ask_.inputs = {"X"};
  // One question is asked for each net that bears the name. The Yes to the first must not be acted
  // on before the second is answered, or the No would leave a half-made change.
  ask_.confirms = {true, false};
  auto c = Context();
  NN_NameClick(c);
  EXPECT_EQ(m.SchNets, before.SchNets);
  EXPECT_EQ(Steps(), steps);

  // With one, Yes flags both and the pass merges them into the lower slot.
  m.SchNets[other].name = "Z";
  ask_.inputs = {"X"};
  ask_.confirms = {true};
  NN_NameClick(c);
  EXPECT_TRUE(ask_.confirms.empty());
  EXPECT_TRUE(m.SchNets[low].used);
  EXPECT_FALSE(m.SchNets[renamed].used);
  EXPECT_TRUE(m.SchNets[low].mergeByName);
  // Two pins of each net: the merged net holds all four, in the slot that was lower.
  EXPECT_EQ(m.SchNets[low].pinElements.size(), 4u);
  EXPECT_EQ(state_.PopupNet, -1);
  EXPECT_EQ(Steps(), steps + 1);
  ExpectWireEndsAlive(m);
}

// Nets that merge by name (the properties window's check box) are joined by the pass as soon as
// they share a name: naming one after the other through the net menu asks first, as it does for
// nets without the flag, and a No leaves both as they were.
TEST_F(PopupCommands, RenamingANetThatMergesByNameAsksBeforeJoining) {
  Schematic& m = d_.Model;
  auto pair = [&](double y, const std::string& name) {
    const int a = fixtures::AddElement(m, 0, y, {fixtures::PinEndingAt(10, 0, 2)});
    const int b = fixtures::AddElement(m, 60, y, {fixtures::PinEndingAt(50, 0, 0)});
    const int n = fixtures::AddNet(m, {{a, 0}, {b, 0}}, name);
    m.SchNets[n].mergeByName = true;
    return n;
  };
  const int vcc = pair(0, "VCC");
  const int gnd = pair(100, "GND");
  PushDocumentUndo(d_, ui_);
  const Schematic before = m;
  const int steps = Steps();
  auto c = Context();

  state_.PopupNet = gnd;
  ask_.inputs = {"VCC"};
  ask_.confirms = {false};
  NN_NameClick(c);
  // The scripted No has been used up, which shows that the question came before the pass could
  // join the nets.
  EXPECT_TRUE(ask_.confirms.empty()) << "not asked";
  EXPECT_EQ(m.SchNets, before.SchNets);
  EXPECT_EQ(Steps(), steps);

  state_.PopupNet = gnd;
  ask_.inputs = {"VCC"};
  ask_.confirms = {true};
  NN_NameClick(c);
  EXPECT_TRUE(ask_.confirms.empty());
  EXPECT_FALSE(m.SchNets[gnd].used);
  EXPECT_EQ(m.SchNets[vcc].pinElements.size(), 4u);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PopupCommands, RenamesThatChangeANameAreOneUndoStepThatRedoKeeps) {
  MakeSheets({"Лист 1"});
  Schematic& m = d_.Model;
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)});
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)});
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "N");
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(m, 0, 100, 50, 100, "D");
  PushDocumentUndo(d_, ui_);
  // A command sets its own popup target each time, because it is called twice and a command that
  // succeeds may clear the target. The name is read from the model by index at each call, so it is
  // right after an undo or redo as well.
  struct Case {
    const char* what;
    std::function<void(TPopupContext&)> command;
    std::function<std::string()> name;
  };
  const std::vector<Case> cases = {
      {"sheet", [](TPopupContext& c) { NP_RenameClick(c); }, [&] { return m.SheetNames[0]; }},
      {"port", [&](TPopupContext& c) { state_.HoverPort = bp.port; NV_NameClick(c); },
       [&] { return m.SchPorts[bp.port].name; }},
      {"bus", [&](TPopupContext& c) { state_.PopupBus = bp.bus; NB_NameClick(c); },
       [&] { return m.SchBuses[bp.bus].name; }},
      {"pin", [&](TPopupContext& c) { state_.PopupElement = a; state_.PopupPin = 0; NC_NameClick(c); },
       [&] { return m.SchElements[a].pins[0].name; }},
      {"pin net", [&](TPopupContext& c) { state_.PopupElement = a; state_.PopupPin = 0; NC_NetNameClick(c); },
       [&] { return m.SchNets[net].name; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto c = Context();
    // The old name again: only marked modified.
    const std::string old = k.name();
    // Set by hand so that the change to false is seen: giving the old name again marks the
    // document as modified but records no step.
    d_.DocumentSaved = true;
    const int steps = Steps();
    ask_.inputs = {old};
    k.command(c);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(d_.DocumentSaved);
    // A new name: one step, undone and redone.
    ask_.inputs = {std::string("новое ") + k.what};
    k.command(c);
    EXPECT_EQ(Steps(), steps + 1);
    UndoDocument(d_, ui_);
    EXPECT_EQ(k.name(), old);
    RedoDocument(d_, ui_);
    EXPECT_EQ(k.name(), std::string("новое ") + k.what);
  }
}

TEST_F(PopupCommands, NamesInUseAreRefusedForABusAndAPinsNet) {
  Schematic& m = d_.Model;
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)});
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)});
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "N");
  // A net without pins or wires still holds its name, so "M" cannot be given to another net here.
  fixtures::AddNet(m, {}, "M");
  const fixtures::BusWithPort d0 = fixtures::AddBusWithPort(m, 0, 100, 50, 100, "D");
  fixtures::AddBusWithPort(m, 0, 200, 50, 200, "E");
  PushDocumentUndo(d_, ui_);
  const Schematic before = m;
  const int steps = Steps();
  auto c = Context();
  state_.PopupBus = d0.bus;
  ask_.inputs = {"E"};
  NB_NameClick(c);
  state_.PopupElement = a;
  state_.PopupPin = 0;
  ask_.inputs = {"M"};
  NC_NetNameClick(c);
  // The bus is refused with message 114 and the pin's net with message 46. Unlike a rename through
  // the net menu, neither offers to merge, so no question is scripted.
  EXPECT_EQ(ask_.informed, (std::vector<std::string>{"msg114", "уже существует"}));
  EXPECT_EQ(m.SchBuses, before.SchBuses);
  EXPECT_EQ(m.SchNets[net].name, "N");
  EXPECT_EQ(Steps(), steps);
}

class BusConnect : public PopupCommands {
 public:
  void SetUp() override {
    PopupCommands::SetUp();
    Schematic& m = d_.Model;
    bus_ = AddBus(m, "D", {FreeWire({{0, 0, 0}, {100, 0, 0}})});
    d0_ = AddNetIntoBus(m, bus_, 10, "D0");
    d1_ = AddNetIntoBus(m, bus_, 30, "D1");
    // The connections are worked out once before the tests, and the net must come through that
    // pass; its first segment is then set as the one clicked.
    UpdateConnectivity(m, d_.Options);
    ASSERT_TRUE(m.SchNets[d0_].used);
    m.SchNets[d0_].currentWire = 0;
    m.SchNets[d0_].currentPoint = 1;
    state_.PopupNet = d0_;
    PushDocumentUndo(d_, ui_);
  }
  int bus_ = -1, d0_ = -1, d1_ = -1;
  ScriptedDialogs dialogs_;
};

TEST_F(BusConnect, WithAMembersNameMovesThePieceIntoIt) {
  const int steps = Steps();
  dialogs_.busNetName = "D1";
  auto c = Context();
  NN_BusConnectClick(c, dialogs_);
  const Schematic& m = d_.Model;
  // The piece takes its wire and its pin along into D1, so nothing is left of D0: its slot is
  // freed, and the bus must not list it any more.
  EXPECT_FALSE(m.SchNets[d0_].used);
  EXPECT_EQ(m.SchNets[d1_].wires.size(), 2u);
  EXPECT_EQ(m.SchNets[d1_].pinElements.size(), 2u);
  EXPECT_EQ(m.SchBuses[bus_].memberNets, (std::vector<std::int32_t>{d1_}));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(state_.PopupNet, -1);
  ExpectWireEndsAlive(m);
}

TEST_F(BusConnect, WithANewNameMakesANetOfTheBus) {
  dialogs_.busNetName = "D7";
  auto c = Context();
  NN_BusConnectClick(c, dialogs_);
  const Schematic& m = d_.Model;
  // The piece is looked up by its new name, since the test does not rely on the slot it gets. D0
  // had just this one wire, so no net of that name is left.
  const int d7 = ChosenNetNamed(m, "D7");
  ASSERT_GE(d7, 0);
  EXPECT_EQ(m.SchNets[d7].wires.size(), 1u);
  const auto& members = m.SchBuses[bus_].memberNets;
  EXPECT_NE(std::find(members.begin(), members.end(), d7), members.end());
  EXPECT_EQ(ChosenNetNamed(m, "D0"), -1);
  ExpectWireEndsAlive(m);
}

TEST_F(BusConnect, CancelledChangesNothing) {
  const Schematic before = d_.Model;
  const int steps = Steps();
  auto c = Context();
  // The dialog's name was never set, which means Cancel. The last check makes sure that no line
  // was begun in the editor either.
  NN_BusConnectClick(c, dialogs_);
  EXPECT_EQ(d_.Model.SchNets, before.SchNets);
  EXPECT_EQ(Steps(), steps);
  EXPECT_FALSE(Drawing(editor_));
}

TEST_F(BusConnect, BusNetListDeletesAMemberWithItsEntries) {
  Schematic& m = d_.Model;
  EXPECT_EQ(BusMemberNames(m, bus_), (std::vector<std::string>{"D0", "D1"}));
  EXPECT_EQ(UsedBusNames(m), (std::vector<std::string>{"D"}));
  EXPECT_EQ(UsedBusAtRank(m, 0), bus_);
  EXPECT_EQ(UsedBusAtRank(m, 1), -1);
  const int steps = Steps();
  auto c = Context();
  // Members are given by their place in the list of names, not by net slot: 0 is D0.
  DeleteBusMembersClick(c, bus_, {0});
  for (const TNet& n : m.SchNets) {
    // A net named D0 may go on existing without the bus. What must be gone are its entries into
    // the bus.
    if (!n.used || n.name != "D0") continue;
    for (const TNLine& w : n.wires) EXPECT_NE(w.endKind, ekBusEntry);
  }
  EXPECT_EQ(BusMemberNames(m, bus_), (std::vector<std::string>{"D1"}));
  EXPECT_EQ(Steps(), steps + 1);
  ExpectWireEndsAlive(m);
  // With nothing chosen no step is recorded.
  DeleteBusMembersClick(c, bus_, {});
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PopupCommands, ChoosingANetTakesTheFirstOfEqualNames) {
  Schematic& m = d_.Model;
  fixtures::AddNet(m, {}, "A");
  const int first = fixtures::AddNet(m, {}, "X");
  fixtures::AddNet(m, {}, "X");
  // Equal names are listed as often as they occur, but a choice comes back as a name only. So the
  // first net that bears it is taken, and upper and lower case count as different.
  EXPECT_EQ(UsedNetNames(m), (std::vector<std::string>{"A", "X", "X"}));
  EXPECT_EQ(ChosenNetNamed(m, "X"), first);
  EXPECT_EQ(ChosenNetNamed(m, "x"), -1);
}

class PinCommands : public PopupCommands {
 public:
  void SetUp() override {
    PopupCommands::SetUp();
    Schematic& m = d_.Model;
    // Parts a_ and b_ are joined by one wire of net N, while the pin of free_ belongs to no net.
    // The tests build on this one wire at index 0.
    a_ = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)});
    b_ = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)});
    net_ = fixtures::AddNet(m, {{a_, 0}, {b_, 0}}, "N");
    free_ = fixtures::AddElement(m, 0, 40, {fixtures::PinEndingAt(10, 40, 2)});
    UpdateConnectivity(m, d_.Options);
    PushDocumentUndo(d_, ui_);
  }
  int a_ = -1, b_ = -1, net_ = -1, free_ = -1;
  ScriptedDialogs dialogs_;
};

TEST_F(PinCommands, AddToNetWithoutAWireIsAHiddenConnection) {
  Schematic& m = d_.Model;
  state_.PopupElement = free_;
  state_.PopupPin = 0;
  dialogs_.net = net_;
  dialogs_.withoutWire = true;
  const int steps = Steps();
  auto c = Context();
  NC_AddToNetClick(c, dialogs_);
  ASSERT_EQ(m.SchNets[net_].wires.size(), 2u);
  const TNLine& w = m.SchNets[net_].wires[1];
  // Sheet -1 keeps the connection off all the sheets. It is still a wire in the net's list, from
  // the pin to another wire of the net, so the pin counts as joined.
  EXPECT_EQ(w.sheet, -1);
  EXPECT_EQ(w.startKind, ekPin);
  EXPECT_EQ(w.startRef, free_);
  EXPECT_EQ(w.endKind, ekNetWire);
  EXPECT_EQ(m.SchElements[free_].pins[0].net, net_);
  EXPECT_EQ(state_.PopupElement, -1);
  EXPECT_EQ(Steps(), steps + 1);
  ExpectWireEndsAlive(m);

  // Cancelled, and a net without wires: nothing.
  const Schematic before = m;
  dialogs_.net = -1;
  NC_AddToNetClick(c, dialogs_);
  // The connection has to end on a wire of the net. This net has none, so there is nothing to hang
  // the pin on.
  const int empty = fixtures::AddNet(m, {}, "E");
  dialogs_.net = empty;
  state_.PopupElement = free_;
  NC_AddToNetClick(c, dialogs_);
  EXPECT_EQ(m.SchNets[net_], before.SchNets[net_]);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PinCommands, DeleteFromNetCutsTheWireToThePin) {
  Schematic& m = d_.Model;
  state_.PopupElement = a_;
  state_.PopupPin = 0;
  const int steps = Steps();
  auto c = Context();
  NC_DeleteFromNetClick(c);
  EXPECT_EQ(m.SchElements[a_].pins[0].net, -1);
  for (const TNet& n : m.SchNets) {
    if (!n.used) continue;
    for (const TNLine& w : n.wires) {
      EXPECT_FALSE(w.startKind == ekPin && w.startRef == a_);
    }
  }
  EXPECT_EQ(Steps(), steps + 1);
  ExpectWireEndsAlive(m);
}

TEST_F(PinCommands, DeleteFromNetOfAPinWithoutAWireCutsNothing) {
  Schematic& m = d_.Model;
  // A third pin in the net's list that no wire ends on; the net's current wire is its only one.
  const int c3 = fixtures::AddElement(m, 0, 80, {fixtures::PinEndingAt(10, 80, 2)});
  AddNetPin(m, net_, c3, 0);
  m.SchElements[c3].pins[0].net = net_;
  // The current wire is set to the one between a_ and b_ on purpose: a command that cut the
  // current wire when it finds none at the pin would break a connection that has nothing to do
  // with c3.
  m.SchNets[net_].currentWire = 0;
  m.SchNets[net_].currentPoint = 1;
  const std::vector<TNLine> wires = m.SchNets[net_].wires;
  state_.PopupElement = c3;
  state_.PopupPin = 0;
  auto c = Context();
  NC_DeleteFromNetClick(c);
  EXPECT_EQ(m.SchNets[net_].wires, wires);
  EXPECT_EQ(m.SchElements[c3].pins[0].net, -1);
  EXPECT_EQ(m.SchElements[a_].pins[0].net, net_);
  EXPECT_EQ(m.SchElements[b_].pins[0].net, net_);
  // Only c3 leaves the list; the two pins that the wire joins stay.
  EXPECT_EQ(m.SchNets[net_].pinElements.size(), 2u);
}

// A pin joined to the net without a wire hangs on the net's first wire through a connection
// drawn nowhere, its end at the origin. Cutting a drawn wire never hands a stretch to it: the
// stretch to a pin with no junction on it goes, with its pin, and the pin joined without a wire
// stays in the net with the rest. Cut on the only wire, and on either side of a branch (a wire from
// D's pin onto the middle of A-B).
TEST_F(PinCommands, CropLineHandsNoStretchToAConnectionDrawnNowhere) {
  struct Case {
    const char* name;
    bool branch;
    double cutX;
    bool aStays, bStays;
  } cases[] = {
      {"only wire", false, 30, false, false},
      {"beside a branch, cut between A and it", true, 20, false, true},
      {"beside a branch, cut between it and B", true, 40, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The fixture is set up once for the whole test, so each case clears the editing state and
    // builds its document itself.
    state_ = TEditorState{};
    SetUp();  // a new document for each case
    Schematic& m = d_.Model;
    int d = -1;
    if (k.branch) {
      d = fixtures::AddElement(m, 30, 40, {fixtures::PinEndingAt(30, 40, 1)});
      // A wire made from D's pin to itself gives a valid start at the pin. Its end is then turned
      // into a joint on segment 1 of wire 0, at (30, 0).
      TNLine br = fixtures::PinToPinWire(m, d, 0, d, 0);
      br.endKind = ekNetWire;
      br.endRef = 0;
      br.endSub = 1;
      br.points = {{30, 40, 0}, {30, 0, 1}};
      AddWireToNet(m, net_, br);
      UpdateConnectivity(m, d_.Options);
    }
    state_.PopupElement = free_;
    state_.PopupPin = 0;
    dialogs_.net = net_;
    dialogs_.withoutWire = true;
    auto c = Context();
    NC_AddToNetClick(c, dialogs_);
    ASSERT_EQ(m.SchElements[free_].pins[0].net, net_);

    // Wire 0 is the drawn one between A and B, and the hidden connection comes later in the list.
    // The cut has to act on the wire named here.
    m.SchNets[net_].currentWire = 0;
    m.SchNets[net_].currentPoint = 1;
    state_.PopupNet = net_;
    state_.PopupX = k.cutX;
    state_.PopupY = 0;
    NN_CropLineClick(c);
    ExpectWireEndsAlive(m);
    EXPECT_EQ(m.SchElements[a_].pins[0].net >= 0, k.aStays);
    EXPECT_EQ(m.SchElements[b_].pins[0].net >= 0, k.bStays);
    for (const TNet& n : m.SchNets) {
      if (!n.used) continue;
      for (const TNLine& w : n.wires) {
        // A hidden connection that was handed a drawn stretch would show here by more points or by
        // points away from the origin.
        if (w.sheet != -1) continue;
        EXPECT_EQ(w.points.size(), 2u);
        for (const TWirePoint& q : w.points) EXPECT_TRUE(q.x == 0 && q.y == 0);
      }
    }
    if (k.branch) {
      // One net still holds D, the pin joined without a wire and the pin that kept its wire.
      const int dn = m.SchElements[d].pins[0].net;
      EXPECT_GE(dn, 0);
      EXPECT_EQ(m.SchElements[free_].pins[0].net, dn);
      EXPECT_EQ(m.SchElements[k.aStays ? a_ : b_].pins[0].net, dn);
    }
    // What the cut leaves is saved and opens again with the same pins in the same nets.
    ASSERT_TRUE(SaveDocument(d_, folder_.Path() / "cut.sxq", ui_));
    SchemDocument opened;
    opened.ProgramFolder = folder_.Path();
    ASSERT_TRUE(OpenDocument(opened, folder_.Path() / "cut.sxq", ui_));
    // Nets are compared by name and not by slot, so that the check does not depend on the slots
    // being the same after loading. Elements are looked up by their old indexes.
    for (const int e : {a_, b_, free_}) {
      const int before = m.SchElements[e].pins[0].net;
      const int after = opened.Model.SchElements[e].pins[0].net;
      EXPECT_EQ(after >= 0, before >= 0);
      if (before >= 0 && after >= 0)
        EXPECT_EQ(opened.Model.SchNets[after].name, m.SchNets[before].name);
    }
  }
}

TEST_F(PinCommands, CropLineIsOneUndoStep) {
  Schematic& m = d_.Model;
  m.SchNets[net_].currentWire = 0;
  m.SchNets[net_].currentPoint = 1;
  state_.PopupNet = net_;
  state_.PopupX = 30;
  state_.PopupY = 0;
  const int steps = Steps();
  auto c = Context();
  NN_CropLineClick(c);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(state_.PopupNet, -1);
  // The cut at x = 30 leaves A's stretch without any junction, so the pin drops out of the net as
  // well.
  EXPECT_EQ(m.SchElements[a_].pins[0].net, -1);
  ExpectWireEndsAlive(m);
}

}  // namespace
}  // namespace rozararez
