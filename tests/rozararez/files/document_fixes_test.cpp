// What a document carries from one command to the next: elements read as they are placed,
// clipboard pictures that outlive the document they were copied from, and a failed command
// undone to the last snapshot.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <memory>

#include "common/filebuffer.h"
#include "rozararez/files/document.h"
#include "rozararez/files/labels.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/files/old_files.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const platform::Bitmap> Picture(int size, common::TColor colour) {
  auto b = std::make_shared<platform::Bitmap>();
  b->width = b->height = size;
  b->pixels.assign(static_cast<std::size_t>(size * size), colour);
  return b;
}

// A picture shape in slot `slot` showing `bitmap`.
void AddPicture(Schematic& m, int slot, std::shared_ptr<const platform::Bitmap> bitmap) {
  if (m.SchImages.size() <= static_cast<std::size_t>(slot)) m.SchImages.resize(slot + 1);
  m.SchImages[slot].index = slot;
  m.SchImages[slot].bitmap = std::move(bitmap);
  TPShape sh;
  sh.used = true;
  sh.kind = skImage;
  sh.imageSlot = slot;
  sh.points = {{0, 0}, {30, 30}};
  m.SchShapes.push_back(sh);
}

class DocumentFixesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = tmp_.Path();
    NewDocument(d_, "Лист 1", ui_);
  }
  vqtest::TempFolder tmp_;
  FakeUi ui_;
  SchemDocument d_;
};

TEST_F(DocumentFixesTest, AnElementReadFromAFileKeepsTheValuesAPlacedOneGets) {
  const int e = fixtures::AddElement(d_.Model, 0, 0, {{0, 0, 0, 0.5}, {10, 0, 2, 20.0}}, "DD1");
  TPShape line;
  line.used = true;
  line.kind = 1;
  line.width = 0.05;
  line.points = {{0, 0}, {10, 0}};
  d_.Model.SchElements[e].shapes.push_back(line);
  const fs::path file = tmp_.Path() / "short_pins.sxq";
  ASSERT_TRUE(SaveDocument(d_, file, ui_));

  ASSERT_TRUE(OpenDocument(d_, file, ui_));
  const TElement& read = d_.Model.SchElements.at(0);
  EXPECT_DOUBLE_EQ(read.pins.at(0).length, kDefaultPinLength);
  EXPECT_DOUBLE_EQ(read.pins.at(1).length, 20.0);  // a real length stays
  EXPECT_DOUBLE_EQ(read.shapes.at(0).width, 0.75);
  // The undo ring starts from the same values, so undoing never brings the raw ones back.
  EXPECT_DOUBLE_EQ(d_.UndoBuffer.entries.at(0).elements.at(0).pins.at(0).length, kDefaultPinLength);
}

TEST_F(DocumentFixesTest, PastedPictureShowsWhatWasCopiedAfterOpenAndNew) {
  // The file to open holds a picture of its own in slot 0.
  const auto red = Picture(2, 0x0000FF);
  AddPicture(d_.Model, 0, red);
  const fs::path file = tmp_.Path() / "with_picture.sxq";
  ASSERT_TRUE(SaveDocument(d_, file, ui_));

  NewDocument(d_, "Лист 1", ui_);
  d_.Model.SchImages.clear();
  const auto green = Picture(3, 0x00FF00);
  AddPicture(d_.Model, 0, green);
  d_.Model.SchShapes[0].selected = true;
  CopyDocumentSelection(d_);

  ASSERT_TRUE(OpenDocument(d_, file, ui_));
  ASSERT_EQ(d_.Model.SchImages.at(0).bitmap->width, 2);  // the file's own picture
  PasteDocument(d_, ui_);
  ASSERT_EQ(d_.Model.SchShapes.size(), 2u);
  const TPShape& pasted = d_.Model.SchShapes[1];
  ASSERT_EQ(pasted.kind, skImage);
  EXPECT_NE(pasted.imageSlot, 0);
  EXPECT_EQ(d_.Model.SchImages.at(pasted.imageSlot).bitmap, green);
  EXPECT_EQ(d_.Model.SchImages.at(0).bitmap->width, 2);

  // New keeps the picture too, and a second paste into the same document shares the slot.
  NewDocument(d_, "Лист 1", ui_);
  PasteDocument(d_, ui_);
  PasteDocument(d_, ui_);
  ASSERT_EQ(d_.Model.SchShapes.size(), 2u);
  EXPECT_EQ(d_.Model.SchShapes[0].imageSlot, d_.Model.SchShapes[1].imageSlot);
  EXPECT_EQ(d_.Model.SchImages.at(d_.Model.SchShapes[0].imageSlot).bitmap, green);
}

TEST_F(DocumentFixesTest, RestoringTheCurrentSnapshotUndoesAHalfDoneChange) {
  fixtures::AddElement(d_.Model, 10, 10, {}, "R1");
  PushDocumentUndo(d_, ui_);
  const std::int32_t current = d_.UndoBuffer.current;
  d_.Model.SchElements[0].x = 99;
  d_.Model.SheetNames.push_back("Лист 2");
  ASSERT_TRUE(RestoreCurrentUndo(d_.UndoBuffer, d_.Model, d_.Options));
  EXPECT_EQ(d_.Model.SchElements.at(0).x, 10);
  EXPECT_EQ(d_.Model.SheetNames.size(), 1u);
  EXPECT_EQ(d_.UndoBuffer.current, current);

  // Nothing changed since: the document keeps its slots.
  EXPECT_FALSE(RestoreCurrentUndo(d_.UndoBuffer, d_.Model, d_.Options));
  TUndoRedo empty;
  EXPECT_FALSE(RestoreCurrentUndo(empty, d_.Model, d_.Options));
}

// The label items of the View menu are stored from the fourth layout on. Opening an older file,
// with or without its tables, leaves them as a new document does; a newer file brings its own.
TEST_F(DocumentFixesTest, AnOldFileLeavesTheLabelMenuAsANewDocumentDoes) {
  SchLabelMenu shown;
  shown.content[2] = true;   // labels
  shown.position[2] = true;  // right
  shown.extraContent[3] = true;
  shown.extraPosition[5] = true;
  for (int v = 1; v <= 7; ++v) {
    for (bool tables : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "version " << v << (tables ? " with" : " without")
                                        << " tables");
      const fs::path file = tmp_.Path() / "old.sxq";
      common::TFileBuffer buf;
      buf.bytes = testdoc::OldFile(v, 0, 1, !tables);
      common::SaveFileBuffer(buf, file);
      d_.Labels = shown;
      ASSERT_TRUE(OpenDocument(d_, file, ui_));
      const SchLabelCodes codes = LabelCodes(d_.Labels);
      if (v >= 4 && tables) {
        EXPECT_EQ(codes, (SchLabelCodes{3, 1, 0, 0}));  // what the file holds
      } else {
        EXPECT_EQ(codes, LabelCodes(shown));
      }
    }
  }
}

// The title blocks chosen for new sheets are the user's, not the file's (no file holds them):
// opening a schematic of one sheet or of three keeps them, and a sheet the file adds takes the
// first sheet's, as a sheet added by hand does.
TEST_F(DocumentFixesTest, OpeningAFileKeepsTheTitleBlocksChosenForSheets) {
  const fs::path one = tmp_.Path() / "one.sxq", three = tmp_.Path() / "three.sxq";
  ASSERT_TRUE(SaveDocument(d_, one, ui_));
  d_.Model.SheetNames = {"Лист 1", "Лист 2", "Лист 3"};
  sheets::SetSheetCount(d_.Model.Pages, 3);
  ASSERT_TRUE(SaveDocument(d_, three, ui_));
  NewDocument(d_, "Лист 1", ui_);

  std::array<std::string, sheets::kStampSlots> chosen;
  chosen[0] = "Основная надпись";
  chosen[4] = "Дополнительная графа";
  d_.Model.Pages.Pages.at(0).stampNames = chosen;
  for (const fs::path& file : {one, three, one}) {
    SCOPED_TRACE(file.filename().string());
    ASSERT_TRUE(OpenDocument(d_, file, ui_));
    for (const sheets::TPageRec& p : d_.Model.Pages.Pages) EXPECT_EQ(p.stampNames, chosen);
  }
}

// Zone strips narrower than the page window holds (it widens a width typed there to 12 units)
// are the file's: opened and saved with no edit, the schematic is the file it was, whatever the
// widths (0 too, as templates of the first version bring them).
TEST_F(DocumentFixesTest, OpenAndSaveKeepAFilesZoneWidths) {
  const struct {
    double x, y;
  } widths[] = {{9.0, 9.0}, {5.0, 0.0}, {20.0, 12.5}};
  for (const auto& w : widths) {
    SCOPED_TRACE(testing::Message() << w.x << " x " << w.y);
    sheets::TPageRec& page = d_.Model.Pages.Pages.at(0);
    page.zoneWidthX = w.x;
    page.zoneWidthY = w.y;
    const fs::path first = tmp_.Path() / "zones.sxq", again = tmp_.Path() / "zones_again.sxq";
    ASSERT_TRUE(SaveDocument(d_, first, ui_));
    ASSERT_TRUE(OpenDocument(d_, first, ui_));
    EXPECT_DOUBLE_EQ(d_.Model.Pages.Pages.at(0).zoneWidthX, w.x);
    EXPECT_DOUBLE_EQ(d_.Model.Pages.Pages.at(0).zoneWidthY, w.y);
    ASSERT_TRUE(SaveDocument(d_, again, ui_));
    EXPECT_EQ(vqtest::ReadBytes(again), vqtest::ReadBytes(first));
  }
}

// A port's taken flag says whether a bus ends on it: a file that says otherwise (an older
// program saved it stale after the bus was deleted) is opened with the flag the drawing gives,
// so that a bus can be drawn to the port again.
TEST_F(DocumentFixesTest, APortsTakenFlagIsTheDrawingsAfterOpening) {
  const int free = NewPort(d_.Model, 0, 40, 40);
  d_.Model.SchPorts[static_cast<std::size_t>(free)].busAttached = true;  // stale
  const fixtures::BusWithPort taken = fixtures::AddBusWithPort(d_.Model, 0, 100, 60, 100, "DATA");
  const fs::path file = tmp_.Path() / "stale_port.sxq";
  ASSERT_TRUE(SaveDocument(d_, file, ui_));
  ASSERT_TRUE(OpenDocument(d_, file, ui_));
  EXPECT_FALSE(d_.Model.SchPorts.at(static_cast<std::size_t>(free)).busAttached);
  EXPECT_TRUE(d_.Model.SchPorts.at(static_cast<std::size_t>(taken.port)).busAttached);
}

}  // namespace
}  // namespace rozararez
