// The title blocks and sheet templates the build puts into Data/ beside the programs, read back
// as the page dialog reads them: a new A4 or A3 sheet can carry the main title block and the
// additional column at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheets/page_stand.h"
#include "sheets/stamp_library.h"

namespace {

const std::filesystem::path kProgram = VQ_BIN_DIR;
constexpr double kMm = 3.0;

std::vector<std::string> Texts(const sheets::TStamp& s) {
  std::vector<std::string> t;
  for (const sheets::TSField& f : s.fields)
    if (!f.text.empty()) t.push_back(f.text);
  return t;
}

TEST(ShippedTemplates, MainTitleBlockAndAdditionalColumn) {
  sheets::TStampLibrary lib;
  ASSERT_TRUE(sheets::LoadStampLibrary(lib, kProgram));
  ASSERT_EQ(lib.size(), 2u);
  const sheets::TStamp& main = lib[0];
  EXPECT_EQ(main.name, "Основная надпись");
  EXPECT_DOUBLE_EQ(main.width, 185 * kMm);
  EXPECT_DOUBLE_EQ(main.height, 55 * kMm);
  const std::vector<std::string> labels = Texts(main);
  for (const char* label : {"Разраб.", "Пров.", "Лист", "Листов", "Масштаб", "Масса"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
  // Beside the labels: designation, name, material, organisation, developer, checker, sheet,
  // sheets, scale, mass and the three letters, empty for the designer to fill.
  std::size_t toFill = 0;
  for (const sheets::TSField& f : main.fields) {
    toFill += f.text.empty() ? 1 : 0;
    // Every field was laid out inside the block.
    EXPECT_GE(f.left, 0.0);
    EXPECT_GE(f.top, 0.0);
    EXPECT_LE(f.right, main.width + 1e-9);
    EXPECT_LE(f.bottom, main.height + 1e-9);
  }
  EXPECT_EQ(toFill, 13u);

  const sheets::TStamp& column = lib[1];
  EXPECT_EQ(column.name, "Дополнительная графа");
  EXPECT_DOUBLE_EQ(column.width, 145 * kMm);
  EXPECT_DOUBLE_EQ(column.height, 12 * kMm);
  EXPECT_EQ(Texts(column).size(), 5u);
}

TEST(ShippedTemplates, A4AndA3SheetsCarryBothBlocksInsideTheirMargins) {
  sheets::TStampLibrary lib;
  ASSERT_TRUE(sheets::LoadStampLibrary(lib, kProgram));
  sheets::TSheetTemplates templates;
  ASSERT_TRUE(sheets::LoadSheetTemplates(templates, kProgram));
  ASSERT_EQ(templates.size(), 2u);
  const struct {
    double width, height;
  } sizes[] = {{210, 297}, {420, 297}};
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const sheets::TPageStand& t = templates[i];
    SCOPED_TRACE(t.name);
    EXPECT_DOUBLE_EQ(t.sheetWidth, sizes[i].width * kMm);
    EXPECT_DOUBLE_EQ(t.sheetHeight, sizes[i].height * kMm);
    EXPECT_EQ(t.stamps[0], lib[0]);  // bottom right
    EXPECT_EQ(t.stamps[5], lib[1]);  // outside the frame, bottom left
    EXPECT_LE(t.stamps[0].width, t.sheetWidth - t.left - t.right + 1e-9);
    EXPECT_LE(t.stamps[5].height, t.left);
    EXPECT_LE(t.stamps[5].width, t.sheetHeight - t.top - t.bottom);
    // Applied to a sheet, the slots are named after the blocks.
    sheets::TPageRec page;
    sheets::ApplyPageStand(page, t);
    EXPECT_EQ(page.stampNames[0], "Основная надпись");
    EXPECT_EQ(page.stampNames[5], "Дополнительная графа");
  }
}

}  // namespace
