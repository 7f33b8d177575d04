// Values beyond what the program itself keeps, read from a schematic file: each is refused with
// the damaged-file message or brought within its bound, never used as read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rozararez/files/document.h"
#include "rozararez/files/labels.h"
#include "rozararez/files/schemfile.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/support/bound_walk.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using common::TFileBuffer;

void PutSample(TFileBuffer& buf) {
  const Schematic doc = testdoc::EveryKind();
  TSchem schem;
  StoreSchem(schem, doc);
  schem.labelContent = 3;
  schem.labelPosition = 6;
  PutSchemFile(buf, schem, testdoc::SideOf(doc));
}

// Opened as the program opens a file: the damaged-file message, or the document it then holds.
vqtest::BoundWalkFormat SchematicFormat() {
  return {
      PutSample,
      [](const std::filesystem::path& path, TFileBuffer& back) {
        SchemDocument d;
        FakeUi ui;
        if (!OpenDocument(d, path, ui)) {
          EXPECT_EQ(ui.messages, std::vector<int>{kMsgBadFile});
          return false;
        }
        TSchem held;
        StoreSchem(held, d.Model);
        StoreLabelSettings(held, d.Labels);
        PutSchemFile(back, held, DocumentFileSide(d));
        return true;
      },
  };
}

TEST(SchemFileBounds, EveryBoundedFieldJustBeyondItsBoundIsRefusedOrBroughtWithin) {
  vqtest::TempFolder folder;
  const vqtest::BoundWalkResult walk = vqtest::WalkBounds(SchematicFormat(), folder / "s.sch");
  for (const char* name : {"view scale", "view centre", "table rotation", "pin type",
                           "symbol shape kind", "element label position", "pad shape",
                           "zone count", "sheet side", "sheet margin", "field alignment",
                           "net trace width", "net trace clearance"})
    EXPECT_TRUE(walk.walked.count(name)) << name;
  std::string faults;
  for (const std::string& f : walk.faults) faults += f + "\n";
  EXPECT_TRUE(walk.faults.empty()) << faults;
}

// A sheet's page settings far beyond the page window's limits open within them, so the window
// shows what the sheet draws.
TEST(SchemFileBounds, PageSettingsOpenWithinThePageWindowsLimits) {
  vqtest::TempFolder folder;
  const auto path = folder / "page.sch";
  Schematic doc = testdoc::EveryKind();
  sheets::TPageRec& page = doc.Pages.Pages[0];
  page.zoneCountX = 1;
  page.zoneCountY = 75;
  page.sheetWidth = 5.0;
  page.left = -4.0;
  TSchem schem;
  StoreSchem(schem, doc);
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutSchemFile(buf, schem, testdoc::SideOf(doc));
  common::SaveFileBuffer(buf, path);

  SchemDocument d;
  FakeUi ui;
  ASSERT_TRUE(OpenDocument(d, path, ui));
  const sheets::TPageRec& opened = d.Model.Pages.Pages[0];
  EXPECT_EQ(opened.zoneCountX, sheets::kMinZones);
  EXPECT_EQ(opened.zoneCountY, sheets::kMaxZones);
  EXPECT_DOUBLE_EQ(opened.sheetWidth, sheets::kMinSheetSide);
  EXPECT_DOUBLE_EQ(opened.left, 0.0);
  EXPECT_DOUBLE_EQ(opened.sheetHeight, doc.Pages.Pages[0].sheetHeight);
}

}  // namespace
}  // namespace rozararez
