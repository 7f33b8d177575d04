/*
 * Checks the functions behind the layer rename, layer pick and line width windows without opening
 * a window: each test builds its input, calls them and compares what they return or store. Layers
 * are addressed by slot, their index in BoardLayers, and not by name, which is why empty and
 * duplicate names can be accepted. Width boxes hold text in kMm, so a typed 0.5 is stored as 1.5
 * world units.
 */
#include "layout/dialogs/layer_dialogs.h"

#include <gtest/gtest.h>

#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;
using testing::MakeLayer;

Board FourLayers() {
  Board b;
  b.BoardLayers = {MakeLayer("Верх", 1), MakeLayer("Сигнал", 2), MakeLayer("Земля", 3),
                   MakeLayer("Низ", 4)};
  return b;
}

TEST(LayerNames, EveryTypedNameIsGivenEmptyAndTakenOnesToo) {
  Board b = FourLayers();
  for (const char* name : {"", "Н", "Низ", "Питание"}) {
    // The result of RenameLayer tells whether the name changed, not whether it is unique: "Низ"
    // already belongs to slot 3 and still goes into slot 1.
    const std::string before = b.BoardLayers[1].name;
    EXPECT_EQ(RenameLayer(b, 1, name), before != name) << name;
    EXPECT_EQ(b.BoardLayers[1].name, name);
  }
  EXPECT_FALSE(RenameLayer(b, 1, "Питание")) << "the same name again changes nothing";
  EXPECT_FALSE(RenameLayer(b, 4, "Лишний")) << "no such slot";
  EXPECT_EQ(b.BoardLayers[3].name, "Низ");
}

TEST(LayerPick, ListsTheOtherLiveLayersAndPicksBySlot) {
  Board b = FourLayers();
  b.BoardLayers[2].name = "Верх";  // a duplicate name from an old file still picks its own slot
  const std::vector<int> slots = PickableLayers(b, 1);
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 3}));
  // The second argument is an index into the filtered list, not a slot: with slot 1 left out,
  // index 1 gives slot 2.
  EXPECT_EQ(PickedLayer(slots, 1, 1), 2);
  EXPECT_EQ(PickedLayer(slots, -1, 1), 1);  // OK without a choice: the current layer
  b.BoardLayers[3].alive = false;
  EXPECT_EQ(PickableLayers(b, 1), (std::vector<int>{0, 2}));
}

TEST(LineWidths, EachBoxSetsItsOwnWidthOrKeepsIt) {
  const TLineWidths start{0.75, 0.75, 0.75};
  struct Case {
    const char* what;
    TLineWidthBoxes boxes;
    TLineWidths after;
  } const cases[] = {
      {"all valid", {"1", "2", "0.5"}, {3.0, 6.0, 1.5}},
      {"empty box keeps its width", {"1", "", "0.5"}, {3.0, 0.75, 1.5}},
      {"one box not a number", {"1", "x", "0.5"}, {3.0, 0.75, 1.5}},
      {"a lone minus", {"-", "2", "0.5"}, {0.75, 6.0, 1.5}},
      {"negative width", {"1", "2", "-1"}, {3.0, 6.0, 0.75}},
      {"zero", {"0", "2", "0.5"}, {0.0, 6.0, 1.5}},
  };
  for (const Case& c : cases) {
    TLineWidths w = start;
    ApplyLineWidths(c.boxes, kMm, w);
    EXPECT_EQ(w, c.after) << c.what;
  }
}

TEST(LineWidths, BoxesShowTheWidthsInTheUnit) {
  const TLineWidthBoxes b = LineWidthBoxes({3.0, 0.75, 1.5}, kMm);
  EXPECT_EQ(b.Edit1, "1");
  EXPECT_EQ(b.Edit2, "0.25");
  EXPECT_EQ(b.Edit3, "0.5");
}

}  // namespace
}  // namespace layout
