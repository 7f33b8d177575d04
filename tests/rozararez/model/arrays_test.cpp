#include "rozararez/model/arrays.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddBusWithPort;
using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;
using fixtures::PinSpec;

// --- the slot rule -----------------------------------------------------------------------------

template <class Record>
void CheckSlotRule(const char* what) {
  SCOPED_TRACE(what);
  std::vector<Record> slots(4);
  for (Record& r : slots) r.used = true;
  // None free: the old length, one zeroed record more.
  EXPECT_EQ(TakeSlot(slots), 4);
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[4], ZeroedRecord<Record>());
  slots[4].used = true;
  // Slot 2 freed is taken next, whatever the length.
  slots[2].used = false;
  EXPECT_EQ(TakeSlot(slots), 2);
  EXPECT_EQ(slots.size(), 5u);
  // The lowest free slot wins.
  slots[0].used = false;
  EXPECT_EQ(TakeSlot(slots), 0);
}

TEST(SlotRule, FirstFreeSlotElseOneZeroedRecordMore) {
  CheckSlotRule<TElement>("elements");
  CheckSlotRule<TNet>("nets");
  CheckSlotRule<TBus>("buses");
  CheckSlotRule<TVia>("ports");
  CheckSlotRule<TPShape>("shapes");
  CheckSlotRule<TSchGroup>("groups");
  CheckSlotRule<TPTable>("tables");
}

TEST(SlotRule, NewSlotIsAllZero) {
  std::vector<TPShape> shapes;
  TakeSlot(shapes);
  EXPECT_EQ(shapes[0].group, 0);  // not the library record's -1
  EXPECT_EQ(shapes[0].kind, 0);
  EXPECT_TRUE(shapes[0].text.empty());
  std::vector<TElement> els;
  TakeSlot(els);
  EXPECT_EQ(els[0].group, 0);
  EXPECT_TRUE(els[0].pins.empty());
}

TEST(SlotRule, ReusedSlotKeepsItsOldFields) {
  Schematic doc;
  AddElement(doc, 0, 0, {});
  AddElement(doc, 5, 6, {{1, 2, 0}}, "R7");
  doc.SchElements[1].used = false;
  doc.SchTables.resize(3);
  doc.SchTables[0].used = doc.SchTables[2].used = true;
  doc.SchTables[1].name = "old";
  doc.SchTables[1].cells = {{sheets::TSField{}}};

  EXPECT_EQ(TakeSlot(doc.SchElements), 1);
  const TElement& e = doc.SchElements[1];
  EXPECT_FALSE(e.used);  // the constructor sets it, not the rule
  EXPECT_EQ(e.label, "R7");
  EXPECT_EQ(e.x, 5.0);
  EXPECT_EQ(e.pins.size(), 1u);

  EXPECT_EQ(NewTable(doc), 1);
  EXPECT_EQ(doc.SchTables.size(), 3u);
  EXPECT_EQ(doc.SchTables[1].name, "old");
  EXPECT_EQ(doc.SchTables[1].cells.size(), 1u);
  doc.SchTables[1].used = true;
  EXPECT_EQ(NewTable(doc), 3);
  EXPECT_EQ(doc.SchTables.size(), 4u);
}

// --- image slots -------------------------------------------------------------------------------

TPShape ImageShape(int slot, bool used) {
  TPShape s;
  s.used = used;
  s.kind = 11;
  s.imageSlot = slot;
  return s;
}

TEST(NewImage, NeverReturnsASlotThatAUsedImageShapeShows) {
  Schematic doc;
  doc.SchImages.resize(4);
  auto bitmap = std::make_shared<const platform::Bitmap>();
  for (auto& img : doc.SchImages) img.bitmap = bitmap;  // every slot still holds a picture
  doc.SchShapes = {ImageShape(0, true), ImageShape(1, false), ImageShape(2, true)};
  TPShape text;
  text.used = true;
  text.kind = 10;
  text.imageSlot = 1;  // not an image: names nothing
  doc.SchShapes.push_back(text);

  // Slot 1's shape was deleted: it is free although its bitmap is still there.
  EXPECT_EQ(NewImage(doc), 1);
  EXPECT_TRUE(doc.SchImages[0].used);
  EXPECT_FALSE(doc.SchImages[1].used);
  EXPECT_EQ(doc.SchImages[1].bitmap, bitmap);  // returned unfilled

  // All shown: a new zeroed slot.
  doc.SchShapes[1].used = true;
  doc.SchShapes.push_back(ImageShape(3, true));
  EXPECT_EQ(NewImage(doc), 4);
  ASSERT_EQ(doc.SchImages.size(), 5u);
  EXPECT_EQ(doc.SchImages[4].bitmap, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(doc.SchImages[i].used) << i;

  // The scan stops at the first free slot: later flags are not recomputed.
  doc.SchShapes[0].used = false;
  doc.SchImages[3].used = false;
  EXPECT_EQ(NewImage(doc), 0);
  EXPECT_FALSE(doc.SchImages[3].used);
}

// --- pin ends ----------------------------------------------------------------------------------

TEST(ElementPin, ConnectionEndAtEachOrientation) {
  struct Case {
    int orientation;
    double x, y;
  };
  // Element at (100, 200), pin base (3, 4), length 10.
  const Case cases[] = {{0, 93, 204}, {1, 103, 194}, {2, 113, 204}, {3, 103, 214}};
  for (const Case& c : cases) {
    Schematic doc;
    const int e = AddElement(doc, 100, 200, {{3, 4, c.orientation, 10}});
    EXPECT_EQ(ElementPinX(doc, e, 0), c.x) << c.orientation;
    EXPECT_EQ(ElementPinY(doc, e, 0), c.y) << c.orientation;
  }
}

TEST(ElementPin, MissingPinsAndPinZero) {
  Schematic doc;
  const int bare = AddElement(doc, 7, 8, {});
  EXPECT_EQ(ElementPinX(doc, bare, 0), 7.0);  // pin 0 of an element without pins: its origin
  EXPECT_EQ(ElementPinY(doc, bare, 0), 8.0);
  EXPECT_EQ(ElementPinX(doc, bare, 1), kMissingPin);

  PinSpec unused{0, 0, 2, 10};
  unused.used = false;
  const int e = AddElement(doc, 0, 0, {unused, {1, 1, 2, 5}, unused});
  EXPECT_EQ(ElementPinX(doc, e, 0), 6.0);  // pin 0 stands for the first used pin
  EXPECT_EQ(ElementPinY(doc, e, 0), 1.0);
  EXPECT_EQ(ElementPinX(doc, e, 1), 6.0);
  EXPECT_EQ(ElementPinX(doc, e, 2), kMissingPin);  // unused
  EXPECT_EQ(ElementPinY(doc, e, 2), kMissingPin);
  EXPECT_EQ(ElementPinX(doc, e, 3), kMissingPin);  // past the list
  EXPECT_EQ(ElementPinX(doc, e, -1), kMissingPin);

  // Every pin unused: pin 0 is the origin again.
  const int none = AddElement(doc, 3, 4, {unused});
  EXPECT_EQ(ElementPinX(doc, none, 0), 3.0);

  // An element index out of range or a free slot names no pin.
  EXPECT_EQ(ElementPinX(doc, 99, 0), kMissingPin);
  EXPECT_EQ(ElementPinY(doc, -1, 0), kMissingPin);
  doc.SchElements[bare].used = false;
  EXPECT_EQ(ElementPinX(doc, bare, 0), kMissingPin);
}

// --- hidden power and ground --------------------------------------------------------------------

TEST(PowerGnd, SheetMapIsItsOwnInverse) {
  EXPECT_EQ(PowerGndSheet(0), -10);
  EXPECT_EQ(PowerGndSheet(3), -13);
  EXPECT_EQ(PowerGndSheet(-13), 3);
  for (int s : {0, 1, 7, -10, -17}) EXPECT_EQ(PowerGndSheet(PowerGndSheet(s)), s);
}

TEST(PowerGnd, MapMovesPowerPartsAndPowerWiresOnly) {
  Schematic doc;
  const int power = AddElement(doc, 0, 0, {PinEndingAt(0, 0, 3)}, "U1", 3);
  const int plain = AddElement(doc, 0, 0, {PinEndingAt(20, 0, 3)}, "U2", 3);
  doc.SchElements[power].partType = 1;
  const int net = AddNet(doc, {{power, 0}, {plain, 0}}, "", 3);
  doc.SchNets[net].wires[0].power = true;
  TNLine other = doc.SchNets[net].wires[0];
  other.power = false;
  doc.SchNets[net].wires.push_back(other);
  const int freeNet = AddNet(doc, {});
  doc.SchNets[freeNet].wires.push_back(doc.SchNets[net].wires[0]);
  doc.SchNets[freeNet].used = false;

  MapPowerGndSheets(doc);
  EXPECT_EQ(doc.SchElements[power].sheet, -13);
  EXPECT_EQ(doc.SchElements[plain].sheet, 3);
  EXPECT_EQ(doc.SchNets[net].wires[0].sheet, -13);
  EXPECT_EQ(doc.SchNets[net].wires[1].sheet, 3);
  EXPECT_EQ(doc.SchNets[freeNet].wires[0].sheet, 3);  // a free net is left alone
  MapPowerGndSheets(doc);
  EXPECT_EQ(doc.SchElements[power].sheet, 3);
  EXPECT_EQ(doc.SchNets[net].wires[0].sheet, 3);
}

// --- bus members -------------------------------------------------------------------------------

TEST(BusMembers, AddOnceDeleteAtAndRemove) {
  Schematic doc;
  const int bus = AddBusWithPort(doc, 0, 0, 50, 0, "D").bus;
  AddBusMember(doc, bus, 4);
  AddBusMember(doc, bus, 4);  // twice: one entry
  AddBusMember(doc, bus, 7);
  AddBusMember(doc, bus, 9);
  EXPECT_EQ(doc.SchBuses[bus].memberNets, (std::vector<std::int32_t>{4, 7, 9}));
  EXPECT_EQ(doc.SchBuses[bus].memberMarks.size(), 3u);

  DeleteBusMemberAt(doc, bus, 1);
  EXPECT_EQ(doc.SchBuses[bus].memberNets, (std::vector<std::int32_t>{4, 9}));
  DeleteBusMemberAt(doc, bus, 2);  // out of range: nothing
  DeleteBusMemberAt(doc, bus, -1);
  RemoveBusMember(doc, bus, 5);  // not a member: nothing
  EXPECT_EQ(doc.SchBuses[bus].memberNets.size(), 2u);
  RemoveBusMember(doc, bus, 4);
  EXPECT_EQ(doc.SchBuses[bus].memberNets, (std::vector<std::int32_t>{9}));
  EXPECT_EQ(doc.SchBuses[bus].memberMarks.size(), 1u);

  // A bus index out of range or a free bus is left alone.
  AddBusMember(doc, 5, 1);
  doc.SchBuses[bus].used = false;
  AddBusMember(doc, bus, 1);
  EXPECT_EQ(doc.SchBuses[bus].memberNets, (std::vector<std::int32_t>{9}));
}

// --- the fixtures themselves ---------------------------------------------------------------------

TEST(Fixtures, NetWiresRunBetweenPinEnds) {
  Schematic doc;
  const int a = AddElement(doc, 0, 0, {PinEndingAt(10, 0, 2)}, "R1");
  const int b = AddElement(doc, 100, 50, {PinEndingAt(-10, 0, 0)}, "R2");
  const int n = AddNet(doc, {{a, 0}, {b, 0}});
  const TNLine& w = doc.SchNets[n].wires[0];
  ASSERT_EQ(w.points.size(), 3u);
  EXPECT_EQ(w.points.front().x, 10.0);
  EXPECT_EQ(w.points.back().x, 90.0);
  EXPECT_EQ(w.points.back().y, 50.0);
  EXPECT_EQ(w.points.back().flags & 1, 1);
  EXPECT_EQ(doc.SchElements[b].pins[0].net, n);
  EXPECT_EQ(doc.SchNets[n].name, "Сеть 0");

  const auto bp = AddBusWithPort(doc, 0, 100, 60, 100, "A");
  EXPECT_EQ(doc.SchBuses[bp.bus].wires[0].endKind, ekPort);
  EXPECT_EQ(doc.SchBuses[bp.bus].wires[0].endRef, bp.port);
  EXPECT_EQ(doc.SchPorts[bp.port].x, 60.0);
}

}  // namespace
}  // namespace rozararez
