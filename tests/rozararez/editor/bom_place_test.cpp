// The schematic's side of the bill of materials: its sections as parts, and the tables of the
// dialog placed by one click in tool 9 or onto new sheets.
#include "rozararez/editor/bom_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fieldio.h"
#include "rozararez/editor/place_tools.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

// The window around the editor: its undo step is the document's.
class UndoHost : public TEditorHost {
 public:
  UndoHost(SchemDocument& d, FakeUi& ui) : d_(d), ui_(ui) {}
  void SetCursor(TCursor c) override { cursor = c; }
  void PushUndo() override {
    // The count lets a test tell one undo step from several, while the snapshot itself goes to the
    // document's real undo buffer, so UndoDocument can take a placement back.
    ++pushes;
    PushDocumentUndo(d_, ui_);
  }
  TCursor cursor = TCursor::crDefault;
  int pushes = 0;

 private:
  SchemDocument& d_;
  FakeUi& ui_;
};

// Fixture document with three sheets: R1 (type RES, value 10k, two pins) on sheet 0, nothing on
// sheet 1, and R2 with one pin on sheet 2. The empty middle sheet lets the tests tell a table per
// sheet from one list of all parts.
class BomPlace : public ::testing::Test {
 public:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
    Schematic& m = d_.Model;
    // Names and pages are parallel per-sheet lists, so both are brought to three entries before
    // elements are put on sheet 2.
    m.SheetNames = {"Лист 1", "Лист 2", "Лист 3"};
    m.Pages.Pages.resize(3);
    const int r1 = fixtures::AddElement(m, 0, 0, {{}, {}}, "R1", 0);
    m.SchElements[r1].type = "RES";
    m.SchElements[r1].value = "10k";
    fixtures::AddElement(m, 0, 0, {{}}, "R2", 2);
    // Records the state with both parts and no tables, so that a single Undo after a placement
    // returns to it and not to the empty new document.
    PushDocumentUndo(d_, ui_);
    // Two columns, 60 and 45 wide, so a table made from this request is 105 wide. Tests that need
    // another layout replace the list before building.
    request_.columns = {{sheets::bkLabel, 0, 60.0}, {sheets::bkValue, 2, 45.0}};
    request_.kindTexts = {"Метка", "Значение", "", "", "", "", ""};
  }

  // The context is made over the fixture's own model, view and state and carries the editor, so
  // starting a placement acts on the same editor that Click drives.
  TEditorContext Ctx() { return {d_.Model, view_, state_, d_.Options, host_, &editor_}; }
  // A click of the left button on the drawing area at a world point, the pointer brought there.
  void Click(double x, double y) {
    editor_.Move({x, y});
    editor_.Press(TMouseButton::Left, {x, y});
    editor_.Release(TMouseButton::Left, {x, y});
  }
  // The pointers lead into SchTables and hold only until that vector changes, so call this again
  // after each step that may add or remove tables.
  std::vector<const TPTable*> Tables() const {
    std::vector<const TPTable*> out;
    for (const TPTable& t : d_.Model.SchTables)
      if (t.used) out.push_back(&t);
    return out;
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  UndoHost host_{d_, ui_};
  TSchViewState view_;
  TEditorState state_;
  TPointerHost pointer_;
  // Declared after the view, state, host and pointer it is given, because members are built in
  // declaration order and destroyed in reverse: what the editor refers to outlives it.
  TEditor editor_{d_.Model, view_, state_, d_.Options, host_, pointer_};
  sheets::BomRequest request_;
};

TEST_F(BomPlace, PartsCarryWhatTheBuilderReads) {
  Schematic& m = d_.Model;
  const int dd = fixtures::AddElement(m, 0, 0, {{}, {}, {}}, "DD12", 1);
  TElement& e = m.SchElements[dd];
  // One of the three pins goes out of use, so the part must report 2 live pins and not the size of
  // the pin list.
  e.pins[1].used = false;
  e.multiSection = true;
  e.sectionSuffix = "3";
  e.partType = 1;
  e.partName = "PWR";
  e.pattern.name = "DIP14";
  // An element out of use keeps its slot in SchElements but must give no part. The result is R1,
  // R2 and DD12, which puts DD12 at index 2.
  const int gone = fixtures::AddElement(m, 0, 0, {}, "X1");
  m.SchElements[gone].used = false;

  const std::vector<sheets::BomPart> parts = BomPartsOf(m);
  ASSERT_EQ(parts.size(), 3u);
  const sheets::BomPart& p = parts[2];
  EXPECT_EQ(p.label, "DD12");
  EXPECT_EQ(p.labelNumber, 12);
  EXPECT_EQ(p.sectionSuffix, "3");
  EXPECT_TRUE(p.multiSection);
  EXPECT_TRUE(p.powerSection);
  EXPECT_EQ(p.sheet, 1);
  EXPECT_EQ(p.sectionName, "PWR");
  EXPECT_EQ(p.patternName, "DIP14");
  EXPECT_EQ(p.livePins, 2);
  EXPECT_EQ(parts[0].value, "10k");
  // R1's partType was never set, unlike the 1 given to DD12, so it must not count as a power
  // section.
  EXPECT_FALSE(parts[0].powerSection);
}

TEST_F(BomPlace, ModeTwoPlacesTableNOnSheetNInOneUndoStep) {
  request_.target = sheets::btBySheet;
  Click(-10, 0);  // a wire started at the end of R1's first pin
  editor_.Move({-30, 20});
  // Makes sure that a wire really is under way; without this the later checks that starting the
  // placement drops it would prove nothing.
  ASSERT_TRUE(Drawing(editor_));
  ASSERT_FALSE(EnteredPoints(editor_).empty());
  TEditorContext ctx = Ctx();
  StartBomPlacement(ctx, sheets::BuildPreparedBomTables(request_, BomPartsOf(d_.Model), 3),
                    kBomPlacePerSheet);
  // Starting only arms the tool: it switches the tool and cursor and abandons the unfinished wire,
  // but no table enters the model until the click.
  EXPECT_EQ(editor_.Tool(), ctBomTables);
  EXPECT_EQ(host_.cursor, TCursor::crCross);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_TRUE(EnteredPoints(editor_).empty());
  EXPECT_TRUE(Tables().empty());

  // Taken after the placement has started, so the difference below counts the click alone.
  const int pushes = host_.pushes;
  Click(30.0, -12.0);
  const std::vector<const TPTable*> tables = Tables();
  ASSERT_EQ(tables.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    const TPTable& t = *tables[static_cast<std::size_t>(n)];
    EXPECT_EQ(t.sheet, n);
    EXPECT_EQ(t.rotation, 0);
    EXPECT_DOUBLE_EQ(t.x1, 30.0);
    EXPECT_DOUBLE_EQ(t.y1, -12.0);
    EXPECT_DOUBLE_EQ(t.x2, 30.0 + 105.0);  // the frame from the column widths
    EXPECT_EQ(t.cells[0][0].text, "Метка");
  }
  // Cells are indexed by column, then row, and row 0 holds the column titles. So [1][1] is the
  // value of the first part, R1, and [0][1] on the last sheet is the label of its first part, R2.
  EXPECT_EQ(tables[0]->cells[1][1].text, "10k");
  EXPECT_EQ(tables[1]->rowHeights.size(), 1u);  // no parts on the middle sheet
  EXPECT_EQ(tables[2]->cells[0][1].text, "R2");
  // Three tables on three sheets still make one undo step, which is why the single Undo at the end
  // removes them all.
  EXPECT_EQ(host_.pushes, pushes + 1);
  EXPECT_EQ(editor_.Tool(), ctSelect);
  EXPECT_EQ(host_.cursor, TCursor::crDefault);
  EXPECT_TRUE(view_.Flags.RedrawFlag);
  // The tables are used up: another click places none.
  Click(30.0, -12.0);
  EXPECT_EQ(Tables().size(), 3u);
  EXPECT_EQ(host_.pushes, pushes + 1);

  UndoDocument(d_, ui_);
  EXPECT_TRUE(Tables().empty());
}

TEST_F(BomPlace, ModeOnePlacesTheWholeListOnTheCurrentSheet) {
  // The current sheet has no parts of its own, so a full list here shows that the parts come from
  // the whole schematic and only the table's place follows CurSheet.
  d_.Model.CurSheet = 1;
  TEditorContext ctx = Ctx();
  StartBomPlacement(ctx, sheets::BuildPreparedBomTables(request_, BomPartsOf(d_.Model), 3),
                    kBomPlaceOne);
  Click(0.0, 0.0);
  const std::vector<const TPTable*> tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->sheet, 1);
  // The title row, R1 and R2, though the two parts sit on different sheets.
  EXPECT_EQ(tables[0]->rowHeights.size(), 3u);

  // Another tool's press is not this one's.
  EXPECT_EQ(editor_.Tool(), ctSelect);
  Click(0.0, 0.0);
  EXPECT_EQ(Tables().size(), 1u);
}

// A click near the edge of a position's reach puts the table where all of it stays within
// reach, so that the schematic can still be saved.
TEST_F(BomPlace, ATablePutNearTheEdgeOfReachStaysWithinIt) {
  request_.columns = {{sheets::bkLabel, 0, 3000.0}};
  TEditorContext ctx = Ctx();
  StartBomPlacement(ctx, sheets::BuildPreparedBomTables(request_, BomPartsOf(d_.Model), 3),
                    kBomPlaceOne);
  // Placed from the clicked point as it stands, the table would reach x = 9000 + 3000 = 12000 and
  // y = 9990 + 45 = 10035. It is moved back as a whole until its far corner lies on the limit, so
  // its width and height stay the same.
  Click(9000.0, 9990.0);
  const std::vector<const TPTable*> tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  const TPTable& t = *tables[0];
  EXPECT_DOUBLE_EQ(t.x2, common::kCoordLimit);
  EXPECT_DOUBLE_EQ(t.x2 - t.x1, 3000.0);
  EXPECT_DOUBLE_EQ(t.y2, common::kCoordLimit);
  // Three rows of 15: the titles, R1 and R2.
  EXPECT_DOUBLE_EQ(t.y2 - t.y1, 3 * 15.0);
  const std::filesystem::path file = folder_.Path() / "edge.sxq";
  EXPECT_TRUE(SaveDocument(d_, file, ui_));
}

TEST_F(BomPlace, NewSheetsAreNamedAndTakeTheirTables) {
  request_.target = sheets::btNewSheets;
  SchematicBomSheets host(d_.Model, "Лист");
  const sheets::BomNewSheetsResult r =
      sheets::BuildBomOnNewSheets(request_, BomPartsOf(d_.Model), {}, host);
  EXPECT_EQ(r.sheetsAdded, 1);
  // The new sheet's name is the given word followed by its number, here 4 after the three existing
  // sheets. The current sheet does not move to it.
  EXPECT_EQ(d_.Model.SheetNames.back(), "Лист 4");
  EXPECT_EQ(d_.Model.CurSheet, 0);
  const std::vector<const TPTable*> tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->sheet, 3);
  EXPECT_DOUBLE_EQ(tables[0]->x1, -255.0);
  // The page list has grown along with the names; index 3 is the sheet just added.
  EXPECT_DOUBLE_EQ(d_.Model.Pages.Pages[3].sheetHeight, 891.0);
}

TEST_F(BomPlace, TheDialogHostSpeaksWithTheMessageTableAndTellsTheWindowOfNewSheets) {
  int sheetsChanged = 0;
  // The inherited constructor leaves `changed` null, and SheetsChanged writes through it, so it
  // has to be set before anything can report new sheets.
  struct Host : UndoHost {
    using UndoHost::UndoHost;
    void SheetsChanged() override { ++*changed; }
    // Answers each number but 0 with a text that shows the number, so the checks below can see
    // which message was asked for; an empty answer stands for a text the host lacks.
    std::string Message(int n) override { return n == 0 ? std::string() : "m" + std::to_string(n); }
    int* changed = nullptr;
  } host(d_, ui_);
  host.changed = &sheetsChanged;
  SchematicBomHost bom(TEditorContext{d_.Model, view_, state_, d_.Options, host}, "Лист");
  EXPECT_EQ(bom.Message(sheets::BomText::kLeft), "Слева");  // a host without the text
  EXPECT_EQ(bom.Message(sheets::BomText::kCentre), "m1");
  EXPECT_EQ(bom.Message(sheets::BomText::kWidth), "m3");
  EXPECT_EQ(bom.Message(sheets::BomText::kTableName), "m6");
  // This host has a text for any number but 0, so getting the default back shows that this text is
  // not taken from such a number.
  EXPECT_EQ(bom.Message(sheets::BomText::kRowsLeftOut),
            sheets::DefaultBomText(sheets::BomText::kRowsLeftOut));
  EXPECT_EQ(bom.SheetCount(), 3);
  EXPECT_EQ(bom.Parts().size(), 2u);
  // Reports sheets that are already built: it takes one undo step and tells the window once,
  // without adding anything to the model here.
  bom.NewSheetsBuilt();
  EXPECT_EQ(host.pushes, 1);
  EXPECT_EQ(sheetsChanged, 1);
}

}  // namespace
}  // namespace rozararez
