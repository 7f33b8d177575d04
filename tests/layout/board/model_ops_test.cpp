/*
 * Exercises the free functions that change a Board's record arrays: reserving slots, creating and
 * naming nets, committing a routed chain, parsing and choosing designators, pruning groups,
 * marking the board modified, and moving label settings to and from menu checks. Each test builds
 * its Board in memory, calls one of these functions and reads the records back. The slot index is
 * a record's identity, so a deleted record stays in its array with alive false until its slot is
 * reused. Many tests therefore plant stale values in dead slots to pin down what reuse resets and
 * what it leaves. Tables of cases run one check over many inputs, with a fresh Board wherever the
 * call changes it.
 */
#include "layout/board/model_ops.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace layout {
namespace {

// Initialised by position. The net tests read these back as via diameter 3.0, via ring 0.75,
// through vias on, and the word that default net names start with.
const NetDefaults kOpsDefaults{3.0, 0.75, true, "Сеть"};

// A component that blocks RefDes numbers: live, with a pad list.
TComponent Part(const std::string& refDes, bool alive = true) {
  TComponent c;
  c.alive = alive;
  c.refDes = refDes;
  // NextFreeRefDes passes over a component that has neither pads nor shapes, so without this list
  // no Part would block a number.
  c.pads.resize(3);
  return c;
}

TNet LiveNet(const std::string& name) {
  TNet n;
  n.alive = true;
  n.name = name;
  return n;
}

// --- slot allocation ---------------------------------------------------------------------------

struct SlotCase {
  std::vector<bool> alive;  // existing slots
  int slot;                 // expected result
  std::size_t size;         // expected array size afterwards
};

// The lowest dead slot wins and the size stays: {true, false, true} gives slot 1 and size 3. With
// no dead slot the array grows by one: three live records give slot 3 and size 4.
const SlotCase kSlotCases[] = {
    {{}, 0, 1},
    {{true, false, true}, 1, 3},
    {{true, true, true}, 3, 4},
    {{false, false}, 0, 2},
    {{true, true, false}, 2, 3},
};

// The array arrives as a pointer to member, so one table of cases serves every record type that
// has an alive flag. Each case gets its own Board because the call may grow the array.
template <class Record>
void CheckAllocator(std::vector<Record> Board::*array, int (*allocate)(Board&),
                    const char* what) {
  for (const SlotCase& c : kSlotCases) {
    Board b;
    for (bool a : c.alive) {
      Record r;
      r.alive = a;
      (b.*array).push_back(r);
    }
    EXPECT_EQ(allocate(b), c.slot) << what;
    EXPECT_EQ((b.*array).size(), c.size) << what;
  }
}

TEST(SlotAllocation, FirstDeadSlotElseGrowByOne) {
  CheckAllocator(&Board::BoardComponents, NewComponentSlot, "components");
  CheckAllocator(&Board::BoardConnections, NewConnectionSlot, "connections");
  CheckAllocator(&Board::BoardShapes, NewShapeSlot, "shapes");
  CheckAllocator(&Board::BoardTables, NewTable, "tables");
  CheckAllocator(&Board::BoardPlanes, NewPlaneSlot, "pours");
}

// The allocator only hands back an index. The text "R7" survives in slot 1, so a caller that sets
// just some of the fields would inherit the rest from the deleted component.
TEST(SlotAllocation, ReusedSlotIsLeftForTheCallerToConstruct) {
  Board b;
  b.BoardComponents.resize(2);
  b.BoardComponents[0].alive = true;
  b.BoardComponents[1].refDes = "R7";  // dead leftover
  ASSERT_EQ(NewComponentSlot(b), 1);
  EXPECT_EQ(b.BoardComponents[1].refDes, "R7");
}

// Unlike the plain slot allocators, NewGroup revives the record itself: it sets alive, drops the
// stale marks and makes id equal to the slot index.
TEST(SlotAllocation, NewGroupReusesAndConstructs) {
  Board b;
  b.BoardGroups.resize(3);
  b.BoardGroups[0].alive = true;
  b.BoardGroups[2].alive = true;
  b.BoardGroups[1].selected = true;  // dead leftovers
  b.BoardGroups[1].visited = true;
  b.BoardGroups[1].id = 7;
  ASSERT_EQ(NewGroup(b), 1);
  const TGroup& g = b.BoardGroups[1];
  EXPECT_TRUE(g.alive);
  EXPECT_FALSE(g.selected);
  EXPECT_FALSE(g.visited);
  EXPECT_EQ(g.id, 1);
  // The previous call left slot 1 alive, so slots 0 to 2 are all taken and the array grows.
  EXPECT_EQ(NewGroup(b), 3);
  EXPECT_EQ(b.BoardGroups[3].id, 3);
}

// The test never sets the used flags: NewPictureSlot works them out from the live stPicture
// shapes. Pictures 0 and 2 are shown, so slot 1 is returned, still with used false.
TEST(SlotAllocation, PictureSlotIsFreeOnceNoLivePictureShapeShowsIt) {
  Board b;
  b.BoardPictures.resize(3);
  auto shape = [](bool alive, std::int32_t type, std::int32_t picture) {
    TPShape s;
    s.alive = alive;
    s.type = type;
    s.picture = picture;
    return s;
  };
  b.BoardShapes = {shape(true, stPicture, 0),
                   shape(false, stPicture, 1),  // deleted picture shape
                   shape(true, stRect, 2),      // not a picture: its picture field means nothing
                   shape(true, stPicture, 2)};
  EXPECT_EQ(NewPictureSlot(b), 1);
  EXPECT_EQ(b.BoardPictures.size(), 3u);
  EXPECT_TRUE(b.BoardPictures[0].used);
  EXPECT_FALSE(b.BoardPictures[1].used);

  // With pictures 0, 1 and 2 all shown, the call appends slot 3 and sets its index field to match.
  b.BoardShapes[1].alive = true;  // slot 1 shown again: every slot taken
  EXPECT_EQ(NewPictureSlot(b), 3);
  ASSERT_EQ(b.BoardPictures.size(), 4u);
  EXPECT_EQ(b.BoardPictures[3].index, 3);
  EXPECT_TRUE(b.BoardPictures[2].used);
}

// --- nets --------------------------------------------------------------------------------------

TEST(NewNet, ConstructsTheNetInTheFirstDeadSlot) {
  Board b;
  b.BoardNets = {LiveNet("A"), TNet{}, LiveNet("B")};
  // Leftovers of a deleted net, each different from the value expected below, so a field that
  // NewNet failed to reset would show up.
  b.BoardNets[1].name = "old";
  b.BoardNets[1].chains.resize(2);
  b.BoardNets[1].pins.resize(2);
  b.BoardNets[1].width = 5;
  b.BoardNets[1].group = 4;
  b.BoardNets[1].routingMode = 3;

  ASSERT_EQ(NewNet(b, kOpsDefaults), 1);
  const TNet& n = b.BoardNets[1];
  EXPECT_TRUE(n.alive);
  EXPECT_FALSE(n.selected);
  EXPECT_EQ(n.number, 1);
  EXPECT_EQ(n.name, "Сеть 1");
  EXPECT_TRUE(n.chains.empty());
  EXPECT_TRUE(n.pins.empty());
  // A width of -1 means the net sets none of its own; CommitEditedChain applies a net's width only
  // when it is positive.
  EXPECT_EQ(n.width, -1.0);
  EXPECT_EQ(n.clearance, -1.0);
  EXPECT_EQ(n.group, -1);
  EXPECT_EQ(n.routingMode, 0);
  EXPECT_EQ(n.viaDiameter, 3.0);
  EXPECT_EQ(n.viaRing, 0.75);
  EXPECT_TRUE(n.throughVias);
}

// The slot index is tried as the number first, which is why an empty board gives 0. If a live net
// has that name, the search restarts from 1: with "Сеть 2" and "Сеть 1" live the new slot is 2,
// its name is taken, 1 and 2 are passed over and 3 is used.
TEST(NewNet, DefaultNames) {
  struct Case {
    std::vector<std::string> liveNames;  // nets in slots 0..n-1, all alive
    std::vector<std::string> deadNames;  // then these dead slots
    std::string expected;
  };
  const Case cases[] = {
      {{}, {}, "Сеть 0"},
      {{"A"}, {}, "Сеть 1"},
      {{"Сеть 2", "Сеть 1"}, {}, "Сеть 3"},             // 2 taken: first free N from 1
      {{"Сеть 1", "Сеть 3", "Сеть 2", "x"}, {}, "Сеть 4"},
      {{"A"}, {"Сеть 1"}, "Сеть 1"},                     // the reused slot's old name is free
      {{"сеть 1"}, {}, "Сеть 1"},                         // case-sensitive
  };
  for (const Case& c : cases) {
    Board b;
    for (const auto& name : c.liveNames) b.BoardNets.push_back(LiveNet(name));
    // Dead nets go in after the live ones, so the first reusable slot is the number of live nets.
    for (const auto& name : c.deadNames) {
      TNet n;
      n.name = name;
      b.BoardNets.push_back(n);
    }
    const int slot = NewNet(b, kOpsDefaults);
    EXPECT_EQ(b.BoardNets[slot].name, c.expected) << "live nets: " << c.liveNames.size();
  }
}

TEST(NewNet, EmptyBoardAndClashingDefaultName) {
  Board b;
  EXPECT_EQ(NewNet(b, kOpsDefaults), 0);
  EXPECT_EQ(b.BoardNets[0].name, "Сеть 0");

  // Slot 0 would be named "Сеть 0", but the live net in slot 1 already has that name, so the
  // search from 1 yields "Сеть 1". The number in a name therefore need not match the slot.
  Board clash;
  clash.BoardNets = {TNet{}};  // dead slot 0
  clash.BoardNets.push_back(LiveNet("Сеть 0"));
  ASSERT_EQ(NewNet(clash, kOpsDefaults), 0);
  EXPECT_EQ(clash.BoardNets[0].name, "Сеть 1");
}

TEST(UniqueNetName, KeepsAFreeNameElseFirstFreeNumber) {
  Board b;
  b.BoardNets = {LiveNet("GND"), LiveNet("Сеть 1"), LiveNet("VCC")};
  // The record keeps its name but is now dead, which frees "VCC" for use.
  b.BoardNets[2].alive = false;
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"GND", "Сеть 2"},  // the user's text is not kept
      {"gnd", "gnd"},
      {"VCC", "VCC"},     // only live nets count
      {"Сеть 1", "Сеть 2"},
      {"", ""},
  };
  // All rows share one board because the function only proposes a name and does not reserve it:
  // "Сеть 2" comes out twice.
  for (const Case& c : cases) EXPECT_EQ(UniqueNetName(b, c.in, "Сеть"), c.out) << c.in;
  // The stem comes from the message table.
  EXPECT_EQ(UniqueNetName(b, "GND", "Net"), "Net 1");
}

TEST(NewNetFromTrace, TakesTheChainAndBothPadsThenTidiesAndClearsTheEntry) {
  Board b;
  b.BoardNets = {LiveNet("A"), TNet{}};
  TNLine entry;
  entry.startJoined = true;  // cleared with the entry afterwards
  entry.startOwner = 4;
  entry.startPad = 1;
  entry.endOwner = 6;
  entry.endPad = 2;
  entry.points.resize(3);
  // A segment's width is stored with the point where it ends, so the widths start at point 1.
  entry.points[1].width = 1.5;
  entry.points[2].width = 2.5;

  // The callback has to run exactly once, with the new net's index, and after the chain was
  // appended. The flag is taken inside the callback because a check after the return could not
  // tell the order.
  std::vector<int> tidied;
  bool chainPresentWhenTidied = false;
  const int slot = NewNetFromTrace(b, kOpsDefaults, entry, 4, 1, 6, 2, [&](Board& bb, int net) {
    tidied.push_back(net);
    chainPresentWhenTidied = bb.BoardNets[net].chains.size() == 1;
  });

  ASSERT_EQ(slot, 1);
  EXPECT_EQ(tidied, std::vector<int>{1});
  EXPECT_TRUE(chainPresentWhenTidied);
  const TNet& n = b.BoardNets[1];
  EXPECT_EQ(n.name, "Сеть 1");
  ASSERT_EQ(n.pins.size(), 2u);
  EXPECT_EQ(n.pins[0].component, 4);  // the pad the trace started from comes first
  EXPECT_EQ(n.pins[0].pad, 1);
  EXPECT_EQ(n.pins[1].component, 6);
  EXPECT_EQ(n.pins[1].pad, 2);
  ASSERT_EQ(n.chains.size(), 1u);
  const TNLine& c = n.chains[0];
  EXPECT_EQ(c.endOwner, 6);
  ASSERT_EQ(c.points.size(), 3u);
  // A new net has no width of its own (-1), so the entered widths stay; via data come from it.
  EXPECT_EQ(c.points[1].width, 1.5);
  EXPECT_EQ(c.points[2].width, 2.5);
  for (const TTracePoint& p : c.points) {
    EXPECT_EQ(p.viaDiameter, 3.0);
    EXPECT_EQ(p.viaRing, 0.75);
    EXPECT_TRUE(p.through);
  }
  // The net holds its own copy of the chain, so emptying the entry leaves the three points checked
  // above in place.
  EXPECT_TRUE(entry.points.empty());
  EXPECT_FALSE(entry.startJoined);
}

// Zero counts as unset just like -1: the entered width 1.0 survives both, and only 2.0 replaces
// it.
TEST(CommitEditedChain, NetWidthAppliesOnlyWhenPositive) {
  for (double width : {-1.0, 0.0, 2.0}) {
    TNet net;
    net.width = width;
    TNLine entry;
    entry.points.resize(2);
    entry.points[1].width = 1.0;
    CommitEditedChain(net, entry);
    EXPECT_EQ(net.chains.at(0).points[1].width, width > 0 ? width : 1.0) << width;
  }
}

// The entry is not used up here, whereas NewNetFromTrace empties it, so a caller that goes on to
// reuse the entry has to clear it.
TEST(CommitEditedChain, TheAppendedCopyIsNotFixedButKeepsItsOtherMarks) {
  TNet net;
  TNLine entry;
  entry.points.resize(2);
  entry.fixed = true;
  entry.kept = true;
  CommitEditedChain(net, entry);
  EXPECT_FALSE(net.chains.at(0).fixed);
  EXPECT_TRUE(net.chains.at(0).kept);
  EXPECT_TRUE(entry.fixed);  // the entered chain itself is untouched
}

// --- reference designators ---------------------------------------------------------------------

TEST(RefDes, PrefixAndNumber) {
  // Only the digits at the end form the number, so "R1A2" splits into "R1A" and 2. Blanks around
  // the prefix are dropped, a designator without trailing digits gives 0, and a number too large
  // for int stops at INT_MAX instead of wrapping. Leading zeros are lost: "VD007" gives 7, so
  // prefix plus number does not always rebuild the text.
  struct Case {
    std::string refDes, prefix;
    int number;
  };
  const Case cases[] = {
      {"R12", "R", 12},
      {"U 1", "U", 1},
      {"R1A2", "R1A", 2},
      {"12", "", 12},
      {"C 12 ", "C", 12},
      {"R1 2", "R", 12},     // blanks inside the trailing number are skipped
      {"R", "R", 0},
      {"", "", 0},
      {"  ", "", 0},
      {"VD007", "VD", 7},
      {"Д15", "Д", 15},      // the prefix may be any UTF-8 text
      {"R99999999999999999999", "R", INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefDesPrefix(c.refDes), c.prefix) << '"' << c.refDes << '"';
    EXPECT_EQ(RefDesNumber(c.refDes), c.number) << '"' << c.refDes << '"';
  }
}

TEST(RefDes, NextFreeNumber) {
  TComponent bare;  // neither pads nor graphics
  bare.alive = true;
  bare.refDes = "R1";
  TComponent drawnOnly = bare;
  drawnOnly.shapes.resize(3);

  // The own field is the slot of the component being named, whose present designator must not
  // block itself; -1 excludes no slot.
  struct Case {
    const char* what;
    std::vector<TComponent> comps;
    std::string prefix;
    int own;
    std::string expected;
  };
  // The lowest unblocked number from 1 upwards is taken, so R1 and R3 give R2. Prefixes are
  // compared whole: R1 does not count against "RV", where only RV1 does.
  const Case cases[] = {
      {"gap", {Part("R1"), Part("R3")}, "R", -1, "R2"},
      {"empty board", {}, "U", -1, "U1"},
      {"own slot ignored", {Part("R1"), Part("R2")}, "R", 0, "R1"},
      {"dead blocks nothing", {Part("R1", false)}, "R", -1, "R1"},
      {"bare blocks nothing", {bare}, "R", -1, "R1"},
      {"graphics block", {drawnOnly}, "R", -1, "R2"},
      {"case-sensitive", {Part("r1")}, "R", -1, "R1"},
      {"other prefix", {Part("RV1"), Part("R1")}, "RV", -1, "RV2"},
      {"empty prefix", {Part("1")}, "", -1, "2"},
  };
  for (const Case& c : cases) {
    Board b;
    b.BoardComponents = c.comps;
    EXPECT_EQ(NextFreeRefDes(b, c.prefix, c.own), c.expected) << c.what;
  }
}

// This check is stricter than NextFreeRefDes: a live component with neither pads nor shapes counts
// as a user of its name here but blocks no number there. A designator proposed by NextFreeRefDes
// can thus still be reported as used.
TEST(RefDes, IsUsed) {
  Board b;
  TComponent bare;
  bare.alive = true;
  bare.refDes = "C1";
  b.BoardComponents = {Part("R1"), Part("R2", false), bare};
  EXPECT_TRUE(IsRefDesUsed(b, "R1", -1));
  EXPECT_FALSE(IsRefDesUsed(b, "R1", 0));  // its own slot
  EXPECT_FALSE(IsRefDesUsed(b, "R2", -1)); // dead
  EXPECT_TRUE(IsRefDesUsed(b, "C1", -1));  // no pads needed here
  EXPECT_FALSE(IsRefDesUsed(b, "r1", -1));
}

// --- groups ------------------------------------------------------------------------------------

TEST(PruneGroups, KeepsGroupsWithTwoMembers) {
  // Members are counted across all five arrays together, so one component and one net are enough
  // to keep a group.
  struct Case {
    const char* what;
    int components, nets, shapes, tables, pours;  // members of group 0
    bool deadMember;                              // one more, a dead component of group 0
    bool survives;
  };
  const Case cases[] = {
      {"one component", 1, 0, 0, 0, 0, false, false},
      {"no member", 0, 0, 0, 0, 0, false, false},
      {"component and net", 1, 1, 0, 0, 0, false, true},
      {"shape and table", 0, 0, 1, 1, 0, false, true},
      {"two pours", 0, 0, 0, 0, 2, false, true},
      {"a dead member counts", 1, 0, 0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    Board b;
    b.BoardGroups.resize(1);
    b.BoardGroups[0].alive = true;
    b.BoardGroups[0].id = 0;
    // Generic over the array type: it needs only the alive and group fields that these records
    // share.
    auto add = [](auto& slots, int n, bool alive) {
      for (int i = 0; i < n; ++i) {
        slots.emplace_back();
        slots.back().alive = alive;
        slots.back().group = 0;
      }
    };
    add(b.BoardComponents, c.components, true);
    add(b.BoardNets, c.nets, true);
    add(b.BoardShapes, c.shapes, true);
    add(b.BoardTables, c.tables, true);
    add(b.BoardPlanes, c.pours, true);
    // One live and one dead component make two members. The count looks at the group field and not
    // at alive, so a deleted record that keeps its group number still holds the group up.
    add(b.BoardComponents, c.deadMember ? 1 : 0, false);
    PruneGroups(b);
    EXPECT_EQ(b.BoardGroups[0].alive, c.survives) << c.what;
  }
}

TEST(PruneGroups, ALoneMemberLeavesTheDeletedGroupSoAReusedSlotDoesNotAdoptIt) {
  Board b;
  b.BoardGroups.resize(2);
  for (int g = 0; g < 2; ++g) {
    b.BoardGroups[g].alive = true;
    b.BoardGroups[g].id = g;
  }
  b.BoardComponents = {Part("R1"), Part("R2"), Part("R3")};
  b.BoardComponents[0].group = 0;  // ungrouping R2 left R1 alone in group 0
  b.BoardComponents[1].group = 1;
  b.BoardComponents[2].group = 1;
  PruneGroups(b);
  EXPECT_FALSE(b.BoardGroups[0].alive);
  // A deleted group has id -1; NewGroup sets the id back to the slot index when it reuses the
  // slot.
  EXPECT_EQ(b.BoardGroups[0].id, -1);
  EXPECT_EQ(b.BoardComponents[0].group, -1);
  EXPECT_TRUE(b.BoardGroups[1].alive);
  EXPECT_EQ(b.BoardComponents[1].group, 1);

  // Grouping two other objects now takes slot 0 without pulling R1 in.
  ASSERT_EQ(NewGroup(b), 0);
  // Had R1 kept group 0, it would now belong to the new group, because membership is nothing more
  // than this index.
  EXPECT_EQ(b.BoardComponents[0].group, -1);
}

// --- saved flag and label settings ---------------------------------------------------------------

struct CountingOpsUi : BoardUi {
  int refreshes = 0;
  // Starts as true, so the test also fails if the refresh never happens.
  bool savedSeen = true;
  Board* board = nullptr;
  // Reads the flag at the moment of the call, which shows whether it was cleared before the
  // refresh. The board pointer must be set before then.
  void UpdateRecentMenu() override {
    ++refreshes;
    savedSeen = board->BoardSaved;
  }
};

TEST(MarkModified, ClearsSavedFlagBeforeTheMenusRefresh) {
  Board b;
  CountingOpsUi ui;
  ui.board = &b;
  b.ui = &ui;
  // A new Board counts as saved; without that the check after MarkModified would prove nothing.
  ASSERT_TRUE(b.BoardSaved);
  MarkModified(b);
  EXPECT_FALSE(b.BoardSaved);
  EXPECT_EQ(ui.refreshes, 1);
  EXPECT_FALSE(ui.savedSeen);

  // No ui is attached, so MarkModified has to clear the flag without a menu to refresh.
  Board headless;  // no program around it
  MarkModified(headless);
  EXPECT_FALSE(headless.BoardSaved);
}

TEST(LabelSettings, StoreAndApplyRoundTripEveryValue) {
  for (int content = 0; content < 4; ++content) {
    for (int placement = 0; placement < 7; ++placement) {
      TBoard in;
      in.mainLabelContent = content;
      in.mainLabelPlacement = placement;
      // The additional label gets mirrored values so that mixing up the two labels is noticed:
      // content and 3 - content are never equal, and the placements coincide only at 3.
      in.addLabelContent = 3 - content;
      in.addLabelPlacement = 6 - placement;
      LabelMenuChecks menu;
      ApplyLabelSettings(in, menu);
      TBoard out;
      // A value outside both ranges, so a field that StoreLabelSettings failed to write could not
      // pass for a stored one.
      out.mainLabelContent = out.mainLabelPlacement = -5;
      StoreLabelSettings(menu, out);
      EXPECT_EQ(out.mainLabelContent, content);
      EXPECT_EQ(out.mainLabelPlacement, placement);
      EXPECT_EQ(out.addLabelContent, 3 - content);
      EXPECT_EQ(out.addLabelPlacement, 6 - placement);
    }
  }
}

// The round trip would still pass if two items were swapped in both directions, so this test ties
// specific numbers to specific menu items. It also shows that applying a value unchecks the other
// items of its group.
TEST(LabelSettings, ValuesMapToTheirMenuItems) {
  TBoard in;
  in.mainLabelContent = 2;    // RefDes
  in.mainLabelPlacement = 5;  // corner
  in.addLabelContent = 1;     // type
  in.addLabelPlacement = 6;   // by the main label
  LabelMenuChecks menu;
  menu.N_NoText = menu.NF_Center = menu.NA_ValueText = menu.NFA_Top = true;  // stale marks
  ApplyLabelSettings(in, menu);
  EXPECT_TRUE(menu.N_LabelText);
  EXPECT_FALSE(menu.N_NoText);
  EXPECT_TRUE(menu.NF_Corner);
  EXPECT_FALSE(menu.NF_Center);
  EXPECT_TRUE(menu.NA_NameText);
  EXPECT_FALSE(menu.NA_ValueText);
  EXPECT_TRUE(menu.NFA_Size);
  EXPECT_FALSE(menu.NFA_Top);
}

// Contents run from 0 to 3 and placements from 0 to 6, so 4, -1 and 7 are all outside, while the
// additional content 0 is valid and checks its item. Stale marks are cleared even where nothing
// gets checked.
TEST(LabelSettings, OutOfRangeLeavesItsGroupUncheckedAndAnEmptyGroupStoresZero) {
  TBoard in;
  in.mainLabelContent = 4;
  in.mainLabelPlacement = -1;
  in.addLabelContent = 0;
  in.addLabelPlacement = 7;
  LabelMenuChecks menu;
  menu.N_ValueText = menu.NF_Size = menu.NFA_Center = true;
  ApplyLabelSettings(in, menu);
  EXPECT_FALSE(menu.N_NoText || menu.N_NameText || menu.N_LabelText || menu.N_ValueText);
  EXPECT_FALSE(menu.NF_Center || menu.NF_Top || menu.NF_Bottom || menu.NF_Left ||
               menu.NF_Right || menu.NF_Corner || menu.NF_Size);
  EXPECT_TRUE(menu.NA_NoText);
  EXPECT_FALSE(menu.NFA_Center || menu.NFA_Size);

  TBoard out;
  // Preset to 9 so that the zeros below must come from StoreLabelSettings. An invalid setting does
  // not survive the trip through the menu: content 4 leaves its group empty and comes back as 0.
  out.mainLabelContent = out.mainLabelPlacement = out.addLabelPlacement = 9;
  StoreLabelSettings(menu, out);
  EXPECT_EQ(out.mainLabelContent, 0);
  EXPECT_EQ(out.mainLabelPlacement, 0);
  EXPECT_EQ(out.addLabelContent, 0);
  EXPECT_EQ(out.addLabelPlacement, 0);
}

}  // namespace
}  // namespace layout
