// Sheet templates give a sheet their settings: a template file's values beyond the page window's
// limits are brought within them (and a title-block field's kinds beyond theirs are refused),
// never handed on to a sheet as read.
#include <gtest/gtest.h>

#include <string>

#include "sheets/page_stand.h"
#include "tests/support/bound_walk.h"
#include "tests/support/temp_folder.h"

namespace sheets {
namespace {

TSheetTemplates SampleTemplates() {
  TPageRec page = FactoryPageRec();
  page.stamps[0].name = "Основная надпись";
  InitStamp(page.stamps[0], 2, 2, 150.0, 20.0);
  AddStampField(page.stamps[0]);
  page.stamps[0].cellField[1][1] = 0;
  return {PageStandFromPage(page, "A4")};
}

TEST(SheetTemplateBounds, EveryBoundedFieldJustBeyondItsBoundIsRefusedOrBroughtWithin) {
  vqtest::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Data");
  const vqtest::BoundWalkFormat format{
      [](common::TFileBuffer& buf) { PutSheetTemplates(buf, SampleTemplates()); },
      [&](const std::filesystem::path&, common::TFileBuffer& back) {
        TSheetTemplates list;
        if (!LoadSheetTemplates(list, folder.Path())) return false;
        PutSheetTemplates(back, list);
        return true;
      },
  };
  const vqtest::BoundWalkResult walk = vqtest::WalkBounds(format, folder / kPageStandFile);
  for (const char* name : {"sheet side", "sheet margin", "zone count", "zone standard",
                           "zone width", "field content", "field alignment", "title-block size",
                           "title-block cell count", "title-block cell size"})
    EXPECT_TRUE(walk.walked.count(name)) << name;
  std::string faults;
  for (const std::string& f : walk.faults) faults += f + "\n";
  EXPECT_TRUE(walk.faults.empty()) << faults;
}

}  // namespace
}  // namespace sheets
