/*
 * Runs the logic behind the pin dialogs without a window: box texts are filled from a document,
 * changed as a user would type them, applied, and the document is then inspected. Tests that need
 * a document build their own Bench, so no state passes between them. Lengths go through a
 * TDialogUnit, whose factor multiplies the typed number, and Y is typed upwards but stored
 * downwards, so its sign flips. Many checks pin down which boxes still count when another is
 * refused or unreadable, and how many undo snapshots an action leaves.
 */
#include "symbols/dialogs/pin_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numformat.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "tests/symbols/dialogs/dialog_bench.h"

namespace symbols {
namespace {

// One empty free part in the working copy; the pattern of the component has pads "1".."3".
struct Bench : testing::DialogBench {
  // The pads vector is indexed by pad number, so pad k sits in slot k and a pin's padIndex can be
  // compared directly with the number typed for it.
  Bench() {
    auto& pads = doc.current[0].pattern.pads;
    pads.resize(5);  // slots 0 and 4 hold no pad
    for (int k = 1; k <= 3; ++k) {
      pads[k].number = k;
      pads[k].numberText = std::to_string(k);
    }
  }
  // Makes a new layer for every pin and returns the pin's index in Part().pins. Tests keep that
  // index rather than a reference, because adding another pin may move the vector's storage.
  std::int32_t Pin(double x, double y) {
    NewLayer(doc, Part());
    return AddPin(doc, Part(), 0, 0, x, y);
  }
  // Deleted pins stay in the vector with used cleared, so counting pins means filtering. The
  // result holds copies: changing them does not touch the document.
  std::vector<TECont> Live() {
    std::vector<TECont> v;
    for (const TECont& p : Part().pins)
      if (p.used) v.push_back(p);
    return v;
  }
};

TEST(PlacementDefaultsDialog, AppliesInOrderAndKeepsEmptyOrDashBoxes) {
  Bench b;
  TDialogUnit in{76.2, ','};
  TPlacementBoxes box = PlacementBoxes(b.doc.defaults, in);
  // 7.62 / 76.2 = 0.1 and 11.43 / 76.2 = 0.15, written with the comma of the unit.
  EXPECT_EQ(box.pitchX, "0,1");
  EXPECT_EQ(box.length, "0,15");
  box.pitchX = "0,2";
  box.pitchY = "-";
  box.length = "";
  box.pinType = 13;
  box.align = true;
  box.showName = true;
  // False means that no pitch was refused: a box left empty or holding only a dash keeps its old
  // value and does not count as a refusal. The typed 0,2 becomes 0.2 * 76.2 = 15.24.
  EXPECT_FALSE(ApplyPlacementBoxes(b.doc.defaults, box, in));
  EXPECT_NEAR(b.doc.defaults.spacingX, 15.24, 1e-9);
  EXPECT_DOUBLE_EQ(b.doc.defaults.spacingY, 7.62);
  EXPECT_DOUBLE_EQ(b.doc.defaults.pinLength, 11.43);
  EXPECT_EQ(b.doc.defaults.pinType, 13);
  EXPECT_TRUE(b.doc.defaults.alignToConnection);
  EXPECT_TRUE(b.doc.defaults.showName);
}

TEST(PlacementDefaultsDialog, RefusesPitchNotAboveZeroAndStopsAtNoNumber) {
  // The wanted values are the spacings after applying; 7.62 is the default that survives a
  // refusal.
  struct Case {
    const char* x;
    const char* y;
    bool refused;
    double wantX, wantY;
  };
  // Each pitch is judged by itself. In the first case X = 0 is refused and stays 7.62 while Y = 5
  // is still taken, and the call reports true for the pair.
  for (const Case& c : {Case{"0", "5", true, 7.62, 5}, Case{"-2", "-0.5", true, 7.62, 7.62},
                        Case{"3", "0", true, 3, 7.62}}) {
    Bench b;
    TPlacementBoxes box = PlacementBoxes(b.doc.defaults, b.mm);
    box.pitchX = c.x;
    box.pitchY = c.y;
    EXPECT_EQ(ApplyPlacementBoxes(b.doc.defaults, box, b.mm), c.refused) << c.x;
    EXPECT_DOUBLE_EQ(b.doc.defaults.spacingX, c.wantX) << c.x;
    EXPECT_DOUBLE_EQ(b.doc.defaults.spacingY, c.wantY) << c.x;
  }
  // A box that is no number: the earlier boxes stand, the later ones do not.
  Bench b;
  TPlacementBoxes box = PlacementBoxes(b.doc.defaults, b.mm);
  box.pitchX = "2";
  box.pitchY = "abc";
  box.length = "9";
  box.showName = true;
  // Boxes are applied one after another with no rollback: pitch X is already 2 when "abc" throws,
  // while the length and the check box after it are never reached.
  EXPECT_THROW(ApplyPlacementBoxes(b.doc.defaults, box, b.mm), common::ConversionError);
  EXPECT_DOUBLE_EQ(b.doc.defaults.spacingX, 2);
  EXPECT_DOUBLE_EQ(b.doc.defaults.pinLength, 11.43);
  EXPECT_FALSE(b.doc.defaults.showName);
}

TEST(PinPlacementDialog, LineRunsSevenPitchesFromTheCorner) {
  Bench b;
  const std::size_t before = b.Snapshots();
  TPinPlacementBoxes box;
  FillPinPlacementBoxes(box, b.doc.defaults, b.mm);
  box.kind = PinGroupKind::Line;
  box.x = "10";
  box.y = "5";
  box.countX = "8";
  box.countY = "1";
  box.pitchX = "7.62";
  box.length = "3";
  // Eight pins have seven gaps, so the last one stands at 10 + 7 * 7.62 = 63.34. All eight
  // together cost one undo snapshot.
  const TPinPlacementResult r = PlacePinsByCoordinates(b.doc, box, b.mm);
  EXPECT_EQ(r.pinsAdded, 8);
  const auto pins = b.Live();
  ASSERT_EQ(pins.size(), 8u);
  EXPECT_NEAR(pins.front().x, 10, 1e-6);
  EXPECT_NEAR(pins.back().x, 10 + 7 * 7.62, 1e-6);
  for (const TECont& p : pins) {
    // Typed 5 upwards is stored as -5.
    EXPECT_NEAR(p.y, -5, 1e-6);
    EXPECT_DOUBLE_EQ(p.length, 3);  // the typed length for these pins only
  }
  EXPECT_DOUBLE_EQ(b.doc.defaults.pinLength, 11.43);
  EXPECT_DOUBLE_EQ(b.doc.defaults.spacingX, 7.62);
  EXPECT_EQ(b.Snapshots(), before + 1);
  EXPECT_FALSE(b.doc.saved);
}

// Boxes nobody typed into place the pins by the pitch and length they were filled with, not by
// their rounded texts: 2.5 mm shows as 0.098 in.
TEST(PinPlacementDialog, UntypedPitchAndLengthStayExact) {
  Bench b;
  b.doc.defaults.spacingX = 7.5;
  b.doc.defaults.pinLength = 7.5;
  const TDialogUnit inch{76.2, '.'};
  TPinPlacementBoxes box;
  FillPinPlacementBoxes(box, b.doc.defaults, inch);
  // Reading this text back would give 0.098 * 76.2 = 7.4676 instead of 7.5, which is the error the
  // exact comparisons below would catch.
  ASSERT_EQ(box.pitchX, "0.098");
  box.kind = PinGroupKind::Line;
  box.x = "0";
  box.y = "0";
  box.countX = "2";
  box.countY = "1";
  PlacePinsByCoordinates(b.doc, box, inch);
  const auto pins = b.Live();
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_DOUBLE_EQ(pins.back().x - pins.front().x, 7.5);
  EXPECT_DOUBLE_EQ(pins.back().length, 7.5);
}

TEST(PinPlacementDialog, SingleAtEnteredYUpwardsAndPitchRefused) {
  Bench b;
  TDialogUnit mil{0.0762, '.'};
  TPinPlacementBoxes box;
  FillPinPlacementBoxes(box, b.doc.defaults, mil);
  box.y = "10";
  box.pitchX = "0";
  // The kind is left as the boxes have it by default, which places a single pin. The refused pitch
  // is reported but does not stop the placing, nor does it reach the defaults.
  const TPinPlacementResult r = PlacePinsByCoordinates(b.doc, box, mil);
  EXPECT_TRUE(r.pitchRefused);
  ASSERT_EQ(b.Live().size(), 1u);
  EXPECT_DOUBLE_EQ(b.Live()[0].y, -10 * mil.factor);
  EXPECT_DOUBLE_EQ(b.Live()[0].x, 0);
  EXPECT_DOUBLE_EQ(b.doc.defaults.spacingX, 7.62);

  // A rectangle with pitch 0 uses the default pitch: 2 x 2 spacings, the corners left out.
  Bench r2;
  TPinPlacementBoxes rect;
  FillPinPlacementBoxes(rect, r2.doc.defaults, r2.mm);
  rect.kind = PinGroupKind::Rectangle;
  rect.pitchX = "0";
  rect.pitchY = "-1";
  EXPECT_TRUE(PlacePinsByCoordinates(r2.doc, rect, r2.mm).pitchRefused);
  // A side of two spacings has three positions, so the outline has 8, and dropping the 4 corners
  // leaves 4.
  EXPECT_EQ(r2.Live().size(), 4u);
}

TEST(PinPlacementDialog, BadCoordinateStopsReadingButPlaces) {
  Bench b;
  TPinPlacementBoxes box;
  FillPinPlacementBoxes(box, b.doc.defaults, b.mm);
  box.x = "4";
  box.y = "x";
  // Unlike ApplyPlacementBoxes, this call does not let the conversion error out: X = 4 was read
  // before the unreadable Y, which stays 0, and the pin is placed there.
  PlacePinsByCoordinates(b.doc, box, b.mm);
  ASSERT_EQ(b.Live().size(), 1u);
  EXPECT_DOUBLE_EQ(b.Live()[0].x, 4);
  EXPECT_DOUBLE_EQ(b.Live()[0].y, 0);
}

TEST(PinPropertiesDialog, NumberOfAnotherPinsPadSwapsPadsAndNumbers) {
  Bench b;
  const std::int32_t a = b.Pin(0, 0);  // pad 1, "1"
  const std::int32_t c = b.Pin(0, 10);
  // Binds the second pin to pad 2 by hand, so that the number typed below names a pad already
  // taken.
  b.Part().pins[c].padIndex = 2;
  b.Part().pins[c].number = "2";
  const std::size_t before = b.Snapshots();
  TPinPropertyBoxes box = PinPropertyBoxes(b.Part().pins[a], b.mm);
  // The blanks around the number must be ignored when the pad is looked up, and must not end up in
  // the stored number.
  box.number = " 2 ";
  box.name = "CLK";
  ASSERT_TRUE(ApplyPinProperties(b.doc, a, box, b.mm));
  EXPECT_EQ(b.Part().pins[a].padIndex, 2);
  EXPECT_EQ(b.Part().pins[a].number, "2");
  EXPECT_EQ(b.Part().pins[a].name, "CLK");
  EXPECT_EQ(b.Part().pins[c].padIndex, 1);
  EXPECT_EQ(b.Part().pins[c].number, "1");
  EXPECT_EQ(b.Snapshots(), before + 1);

  // A number naming no pad leaves the pin unbound and the other pin alone.
  box = PinPropertyBoxes(b.Part().pins[a], b.mm);
  box.number = "9";
  ApplyPinProperties(b.doc, a, box, b.mm);
  EXPECT_EQ(b.Part().pins[a].padIndex, -1);
  EXPECT_EQ(b.Part().pins[c].padIndex, 1);
  EXPECT_EQ(b.Part().pins[c].number, "1");
}

TEST(PinPropertiesDialog, TypeAndLengthForSelectedPinsPositionForEditedOnly) {
  Bench b;
  b.doc.defaults.alignToConnection = true;
  const std::int32_t a = b.Pin(0, 0);
  const std::int32_t c = b.Pin(20, 0);
  const std::int32_t d = b.Pin(40, 0);
  b.Part().pins[a].selected = b.Part().pins[c].selected = true;
  // Taken before the edit: with alignToConnection on, shortening the pin from 11.43 to 5 has to
  // move its origin so that this end stays put.
  const double endC = PinEnd(b.Part().pins[c]).x;
  TPinPropertyBoxes box = PinPropertyBoxes(b.Part().pins[a], b.mm);
  box.typeText = "Clock";
  box.typeChanged = true;
  box.length = "5";
  box.lengthChanged = true;
  box.x = "1";
  box.y = "2";
  // Pins a and c are selected, d is not. Type and length go to both selected pins, but X and Y
  // only to a, the pin being edited; otherwise c would land on top of it.
  ApplyPinProperties(b.doc, a, box, b.mm);
  EXPECT_EQ(b.Part().pins[a].pinType, 13);
  EXPECT_EQ(b.Part().pins[c].pinType, 13);
  EXPECT_EQ(b.Part().pins[d].pinType, 0);
  EXPECT_DOUBLE_EQ(b.Part().pins[c].length, 5);
  EXPECT_NEAR(PinEnd(b.Part().pins[c]).x, endC, 1e-9);  // the connection end stays
  EXPECT_DOUBLE_EQ(b.Part().pins[d].length, 11.43);
  EXPECT_DOUBLE_EQ(b.Part().pins[c].y, 0);
  EXPECT_DOUBLE_EQ(b.Part().pins[a].y, -2);

  // A bad X ends the changes there, the snapshot is still taken.
  const std::size_t before = b.Snapshots();
  box = PinPropertyBoxes(b.Part().pins[a], b.mm);
  box.x = "?";
  box.name = "N";
  box.number = "3";
  // The name is applied before X and the number after it, so "N" stays and "3" never arrives. The
  // snapshot is taken even though the call throws, so the partial change can be undone.
  EXPECT_THROW(ApplyPinProperties(b.doc, a, box, b.mm), common::ConversionError);
  EXPECT_EQ(b.Part().pins[a].name, "N");
  EXPECT_NE(b.Part().pins[a].number, "3");
  EXPECT_EQ(b.Snapshots(), before + 1);
}

TEST(PinTableDialog, RowsAddAndDelete) {
  Bench b;
  TPinTableTexts texts;
  auto rows = PinTableRows(b.Part(), b.mm, texts);
  ASSERT_EQ(rows.size(), 2u);  // header and an empty row
  EXPECT_EQ(rows[1], TPinTableRow{});
  const std::int32_t p0 = b.Pin(1, -2);
  b.Pin(3, 4);
  b.Part().pins[p0].number = "";
  rows = PinTableRows(b.Part(), b.mm, texts);
  ASSERT_EQ(rows.size(), 3u);
  // The cell shows the pin's own name "1" without brackets because its number was emptied; the
  // next pin shows both. The stored Y of -2 reads as 2.
  EXPECT_EQ(rows[1], (TPinTableRow{"1", "1", "2", "11.43", "None", "Нет"}));
  EXPECT_EQ(rows[2][0], "2 (2)");

  const std::int32_t added = TableAddPin(b.doc);
  rows = PinTableRows(b.Part(), b.mm, texts);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3][1], "0");
  EXPECT_EQ(rows[3][2], "0");
  EXPECT_EQ(rows[3][0], std::to_string(added + 1) + " (" + std::to_string(added + 1) + ")");

  // No selected row deletes nothing; rows 1..2 delete the first two pins.
  TableDeletePins(b.doc, PinsOfTableRows(b.Part(), 0, 0));
  EXPECT_EQ(b.Live().size(), 3u);
  TableDeletePins(b.doc, PinsOfTableRows(b.Part(), 1, 2));
  ASSERT_EQ(b.Live().size(), 1u);
  // Table rows count live pins only: after two deletions the added pin is in row 1 although its
  // index in the part is unchanged.
  EXPECT_EQ(PinOfTableRow(b.Part(), 1), added);
  // Deleting must also take the pin out of its layer, or the layer would go on naming a dead slot.
  for (const TELayer& l : b.Part().layers)
    for (std::int32_t i : l.pinIndexes) EXPECT_TRUE(b.Part().pins[i].used);
}

TEST(PinTableDialog, EditsKeepNumberWhenEmptiedAndReachTheGroup) {
  Bench b;
  const std::int32_t p = b.Pin(0, 0);
  b.doc.current.push_back(b.doc.current[0]);  // a second part of the same name
  // An empty number means no change here, so the pin keeps both its number and its pad.
  TableSetNameNumber(b.doc, p, "A", "");
  EXPECT_EQ(b.Part().pins[p].number, "1");
  EXPECT_EQ(b.Part().pins[p].padIndex, 1);
  EXPECT_EQ(PinTableNameCell(b.Part().pins[p]), "A (1)");
  TableSetNameNumber(b.doc, p, "A", "3");
  EXPECT_EQ(b.Part().pins[p].padIndex, 3);
  // The table setters answer unreadable text with false instead of an exception, and a lone dash
  // counts as unreadable.
  EXPECT_FALSE(TableSetX(b.doc, p, "-", b.mm));
  EXPECT_FALSE(TableSetX(b.doc, p, "1.2.3", b.mm));
  EXPECT_TRUE(TableSetY(b.doc, p, "4", b.mm));
  EXPECT_DOUBLE_EQ(b.Part().pins[p].y, -4);
  // Parts of the same name are edited together, matched by pin index.
  EXPECT_DOUBLE_EQ(b.doc.current[1].pins[p].y, -4);
  EXPECT_EQ(b.doc.current[1].pins[p].name, "A");
  TableSetType(b.doc, {p}, 5);
  TableSetShowName(b.doc, {p}, true);
  EXPECT_EQ(b.doc.current[1].pins[p].pinType, 5);
  EXPECT_TRUE(b.doc.current[1].pins[p].showName);
}

TEST(PinTableDialog, PartChoicesNumberSharedNames) {
  TRecAr c(3);
  c[0].partName = "A";
  c[1].partName = "B";
  c[2].partName = "A";
  // Only a repeated name gets a counter, running in part order; the single "B" stays bare.
  EXPECT_EQ(PartChoiceNames(c), (std::vector<std::string>{"A (1)", "B", "A (2)"}));
}

}  // namespace
}  // namespace symbols
