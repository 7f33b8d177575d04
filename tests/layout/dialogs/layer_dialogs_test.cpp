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

TEST(LayerNames, EmptyOrTakenNamesAreRefused) {
  Board b = FourLayers();
  b.BoardLayers[2].alive = false;  // a dead slot's name is free again
  struct Case {
    const char* name;
    int message;  // 0: accepted
  } const cases[] = {
      {"", kMsgEmptyName},
      {"Низ", kMsgLayerNameTaken},
      {"Сигнал", 0},  // its own name
      {"Земля", 0},
      {"Питание", 0},
  };
  for (const Case& c : cases) {
    const auto e = CheckLayerName(b, 1, c.name);
    EXPECT_EQ(e ? e->message : 0, c.message) << c.name;
    const std::string before = b.BoardLayers[1].name;
    const bool renamed = RenameLayer(b, 1, c.name);
    EXPECT_EQ(renamed, c.message == 0 && before != c.name) << c.name;
    if (c.message != 0) {
      EXPECT_EQ(b.BoardLayers[1].name, before) << c.name;
    }
    b.BoardLayers[1].name = "Сигнал";
  }
}

TEST(LayerPick, ListsTheOtherLiveLayersAndPicksBySlot) {
  Board b = FourLayers();
  b.BoardLayers[2].name = "Верх";  // a duplicate name from an old file still picks its own slot
  const std::vector<int> slots = PickableLayers(b, 1);
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(PickedLayer(slots, 1, 1), 2);
  EXPECT_EQ(PickedLayer(slots, -1, 1), 1);  // OK without a choice: the current layer
  b.BoardLayers[3].alive = false;
  EXPECT_EQ(PickableLayers(b, 1), (std::vector<int>{0, 2}));
}

TEST(LineWidths, OkReadsEveryBoxFirst) {
  const TLineWidths start{0.75, 0.75, 0.75};
  struct Case {
    const char* what;
    TLineWidthBoxes boxes;
    std::optional<std::string> refused;
    TLineWidths after;
  } const cases[] = {
      {"all valid", {"1", "2", "0.5"}, std::nullopt, {3.0, 6.0, 1.5}},
      {"empty box keeps its width", {"1", "", "0.5"}, std::nullopt, {3.0, 0.75, 1.5}},
      {"one box not a number", {"1", "x", "0.5"}, "Edit2", start},
      {"a lone minus", {"-", "2", "0.5"}, "Edit1", start},
      {"negative width", {"1", "2", "-1"}, "Edit3", start},
  };
  for (const Case& c : cases) {
    TLineWidths w = start;
    const auto e = ApplyLineWidths(c.boxes, kMm, w);
    EXPECT_EQ(e ? std::optional<std::string>(e->box) : std::nullopt, c.refused) << c.what;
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
