// Cut and Delete of the Edit menu on a whole document: one undo step each, none for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/recording_canvas.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/tables.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

// A document with a small known content and its first undo snapshot. Tests select objects by the
// stored indexes, run a command and compare the undo position and the number of used elements.
class EditCommands : public ::testing::Test {
 public:
  // Also called by hand in the middle of a test to start over, so it has to build everything again
  // from NewDocument on.
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
    // Two joined elements and a free one on sheet 0, one element on sheet 1.
    Schematic& m = d_.Model;
    // The names and the page list are kept at the same length, two, so that R3 can be put on sheet
    // 1.
    m.SheetNames = {"Лист 1", "Лист 2"};
    m.Pages.Pages.resize(2);
    a_ = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
    b_ = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "R2");
    net_ = fixtures::AddNet(m, {{a_, 0}, {b_, 0}}, "N");
    far_ = fixtures::AddElement(m, 0, 0, {}, "R3", 1);
    // Records the finished content. One undo after a single edit comes back to these three
    // elements, not to the empty document.
    PushDocumentUndo(d_, ui_);
  }

  // Counts over both sheets. A deleted object can keep its slot with `used` cleared, so the
  // vector's size would not tell.
  int UsedElements() const {
    int n = 0;
    for (const TElement& e : d_.Model.SchElements) n += e.used ? 1 : 0;
    return n;
  }

  // Declared before the document, so it is destroyed after it and the folder outlives its user.
  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  platform::RecordingCanvas canvas_;
  // Holds a pointer to canvas_, which must stay declared above it so that it is constructed first.
  TView view_ = [this] {
    TView v;
    v.Canvas = &canvas_;
    return v;
  }();
  int a_ = -1, b_ = -1, net_ = -1, far_ = -1;
};

TEST_F(EditCommands, NothingSelectedOnTheSheetIsNoEditAndNoUndoStep) {
  d_.Model.SchElements[far_].selected = true;  // on the other sheet
  // Set by hand so that a command wrongly marking the document as changed would show.
  d_.DocumentSaved = true;
  const std::int32_t current = d_.UndoBuffer.current;
  DeleteDocumentSelection(d_, nullptr, ui_);
  CutDocumentSelection(d_, nullptr, ui_);
  EXPECT_EQ(d_.UndoBuffer.current, current);
  EXPECT_TRUE(d_.DocumentSaved);
  EXPECT_EQ(UsedElements(), 3);
  // A cut with nothing to take must not put anything on the clipboard either.
  EXPECT_TRUE(d_.ClipSchem.elements.empty());
}

TEST_F(EditCommands, DeleteIsOneUndoStep) {
  d_.Model.SchElements[a_].selected = true;
  d_.Model.SchNets[net_].selected = true;
  const std::int32_t current = d_.UndoBuffer.current;
  DeleteDocumentSelection(d_, nullptr, ui_);
  // Three elements less R1; R2 stays although the net that joined it is deleted.
  EXPECT_EQ(UsedElements(), 2);
  EXPECT_FALSE(d_.Model.SchNets[net_].used);
  EXPECT_NE(d_.UndoBuffer.current, current);
  EXPECT_FALSE(d_.DocumentSaved);
  UndoDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
  bool net = false;
  // Looks through all nets instead of reading index net_, so the check does not depend on the slot
  // the net comes back in.
  for (const TNet& n : d_.Model.SchNets) net = net || (n.used && n.wires.size() == 1);
  EXPECT_TRUE(net);
}

TEST_F(EditCommands, CutThenPasteGivesTheObjectsBack) {
  d_.Model.SchElements[a_].selected = true;
  d_.Model.SchElements[b_].selected = true;
  d_.Model.SchNets[net_].selected = true;
  CutDocumentSelection(d_, nullptr, ui_);
  // What is left is R3 on the other sheet.
  EXPECT_EQ(UsedElements(), 1);
  EXPECT_EQ(d_.ClipSchem.elements.size(), 2u);
  PasteDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
  // Counts nets that again hold one wire and two pins: the paste has to rebuild the connection,
  // not just the two parts.
  int joined = 0;
  for (const TNet& n : d_.Model.SchNets)
    if (n.used && n.wires.size() == 1 && n.pinElements.size() == 2) ++joined;
  EXPECT_EQ(joined, 1);
  std::vector<std::string> labels;
  for (const TElement& e : d_.Model.SchElements)
    if (e.used && e.sheet == 0) labels.push_back(e.label);
  // Sorted because the pasted parts may take the free slots in either order. The cut freed both
  // labels, so R1 and R2 come back without new numbers.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"R1", "R2"}));
  // Cut, then paste: two steps back is the document before the cut.
  UndoDocument(d_, ui_);
  // The first undo takes back the paste and leaves the cut in force; the second brings the two
  // parts back.
  EXPECT_EQ(UsedElements(), 1);
  UndoDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
}


TEST(QuarterTurn, AboutAPoint) {
  // The point lies 10 to the right of the centre (10, 0); the turn takes the offset (10, 0) to (0,
  // -10), which gives (10, -10).
  const TDPoint p = QuarterTurn(10, 0, 20, 0);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, -10);
}

TEST_F(EditCommands, RotationFollowsEachKindsRule) {
  Schematic& m = d_.Model;
  // A port outside a group stays; one in a group turns about the centre of the group's frame,
  // not about a point stored before (a file's, a reused slot's).
  const int free = TakeSlot(m.SchPorts);
  // A slot taken may have held another port, so it is cleared before its fields are set.
  m.SchPorts[free] = TVia{};
  m.SchPorts[free].used = m.SchPorts[free].selected = true;
  m.SchPorts[free].x = 30;
  // -1 means the port belongs to no group.
  m.SchPorts[free].group = -1;
  const int g = NewGroup(m);
  m.SchGroups[g].used = true;
  // A stored centre that must be ignored: a turn about it would take the grouped port to (10,
  // -10).
  m.SchGroups[g].x = 10;
  m.SchGroups[g].y = 0;
  const int grouped = TakeSlot(m.SchPorts);
  m.SchPorts[grouped] = TVia{};
  m.SchPorts[grouped].used = m.SchPorts[grouped].selected = true;
  m.SchPorts[grouped].x = 20;
  m.SchPorts[grouped].group = g;
  // A table of its own, turned four times.
  const int t = TakeSlot(m.SchTables);
  TPTable& table = m.SchTables[t];
  table = TPTable{};
  sheets::CreateTable(table, 2, 1, 20, 20, 0, 0, 0, {}, "T");
  table.used = table.selected = true;
  // The centre below is read from the frame, so the frame is brought up to date first.
  UpdateTableFrame(table);
  const double cx = (table.x1 + table.x2) / 2, cy = (table.y1 + table.y2) / 2;
  TGroupFrame frame;
  ASSERT_TRUE(GroupFrameOf(m, g, view_, frame));
  // If the frame's centre happened to be 10 as well, the test could not tell which of the two the
  // command used.
  ASSERT_NE(frame.x, 10.0);
  // Worked out before the command runs, while the port is still at (20, 0).
  const TDPoint turned = QuarterTurn(frame.x, frame.y, 20, 0);
  const std::int32_t undoBefore = d_.UndoBuffer.current;
  RotateDocumentSelection(d_, ui_, view_);
  // A port and a table turn in one command, and both go into the same step.
  EXPECT_EQ(d_.UndoBuffer.current, undoBefore + 1);
  EXPECT_DOUBLE_EQ(m.SchPorts[free].x, 30);
  EXPECT_DOUBLE_EQ(m.SchPorts[grouped].x, turned.x);
  EXPECT_DOUBLE_EQ(m.SchPorts[grouped].y, turned.y);
  EXPECT_EQ(m.SchTables[t].rotation, 1);
  // Three more turns on the model alone, with no undo step; with the first they make four, so
  // `rotation` runs 1, 2, 3, 0.
  for (int i = 0; i < 3; ++i) RotateSelection(m);
  EXPECT_EQ(m.SchTables[t].rotation, 0);
  // The table turns about its own centre, so four turns must not let it drift.
  EXPECT_DOUBLE_EQ((m.SchTables[t].x1 + m.SchTables[t].x2) / 2, cx);
  EXPECT_DOUBLE_EQ((m.SchTables[t].y1 + m.SchTables[t].y2) / 2, cy);
}

TEST_F(EditCommands, PowerGroundTwiceRestoresEverySheet) {
  Schematic& m = d_.Model;
  // Part type 1 on R1 and R3 marks them for hiding; R2 is left as it is and must stay on its
  // sheet.
  m.SchElements[a_].partType = 1;
  m.SchElements[far_].partType = 1;
  m.SchNets[net_].wires[0].power = true;
  std::vector<std::int32_t> before;
  for (const TElement& e : m.SchElements) before.push_back(e.sheet);
  TogglePowerGndHidden(d_, ui_);
  EXPECT_TRUE(d_.Options.N_PowerGnd);
  EXPECT_TRUE(d_.Labels.N_PowerGnd);
  // A hidden part's sheet becomes -10 - sheet: 0 gives -10 and 1 gives -11. The original can be
  // worked out again, which is how the second toggle brings each part back to its own sheet.
  EXPECT_EQ(m.SchElements[a_].sheet, -10);
  EXPECT_EQ(m.SchElements[far_].sheet, -11);
  EXPECT_EQ(m.SchElements[b_].sheet, 0);
  TogglePowerGndHidden(d_, ui_);
  EXPECT_FALSE(d_.Options.N_PowerGnd);
  std::vector<std::int32_t> after;
  for (const TElement& e : m.SchElements) after.push_back(e.sheet);
  EXPECT_EQ(after, before);
  EXPECT_EQ(m.SchNets[net_].wires[0].sheet, 0);
}

// How many undo steps each Edit command pushes, with and without something to work on.
TEST_F(EditCommands, EachEditIsOneUndoStepOrNone) {
  struct Case {
    const char* name;
    bool select;
    // Gets the fixture as an argument, so the table's lambdas need no captures.
    std::function<void(EditCommands&)> run;
    int steps;
  };
  // One step per command, however much it makes: "matrix" pastes at two offsets and still records
  // one. Copy and select all change no content and record none.
  const std::vector<Case> cases = {
      {"cut nothing", false, [](EditCommands& f) { CutDocumentSelection(f.d_, nullptr, f.ui_); }, 0},
      {"cut", true, [](EditCommands& f) { CutDocumentSelection(f.d_, nullptr, f.ui_); }, 1},
      {"delete nothing", false,
       [](EditCommands& f) { DeleteDocumentSelection(f.d_, nullptr, f.ui_); }, 0},
      {"delete", true, [](EditCommands& f) { DeleteDocumentSelection(f.d_, nullptr, f.ui_); }, 1},
      {"rotate nothing", false,
       [](EditCommands& f) { RotateDocumentSelection(f.d_, f.ui_, f.view_); }, 0},
      {"rotate", true, [](EditCommands& f) { RotateDocumentSelection(f.d_, f.ui_, f.view_); }, 1},
      {"group nothing", false, [](EditCommands& f) { GroupDocumentSelection(f.d_, f.ui_); }, 0},
      {"group", true, [](EditCommands& f) { GroupDocumentSelection(f.d_, f.ui_); }, 1},
      {"ungroup without group", true,
       [](EditCommands& f) { UngroupDocumentSelection(f.d_, f.ui_); }, 0},
      {"matrix nothing", false,
       [](EditCommands& f) { ArrayPasteDocumentSelection(f.d_, {{30, 0}, {60, 0}}, f.ui_); },
       0},
      {"matrix", true,
       [](EditCommands& f) { ArrayPasteDocumentSelection(f.d_, {{30, 0}, {60, 0}}, f.ui_); },
       1},
      {"paste empty clipboard", false, [](EditCommands& f) { PasteDocument(f.d_, f.ui_); }, 0},
      {"copy", true, [](EditCommands& f) { CopyDocumentSelection(f.d_); }, 0},
      {"add sheet", false, [](EditCommands& f) { AddDocumentSheet(f.d_, "Лист", f.ui_); }, 1},
      {"select all", false, [](EditCommands& f) { SelectAllObjects(f.d_.Model); }, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Without this the parts taken by an earlier "cut" would still be there, and "paste empty
    // clipboard" would paste them and record a step.
    d_.ClipSchem = TSchem{};  // the document starts anew, the clipboard stays
    if (c.select) {
      d_.Model.SchElements[a_].selected = true;
      d_.Model.SchElements[b_].selected = true;
    }
    const std::int32_t before = d_.UndoBuffer.current;
    c.run(*this);
    // A difference, since SetUp has already pushed a snapshot of its own.
    EXPECT_EQ(d_.UndoBuffer.current - before, c.steps) << c.name;
  }
}

TEST_F(EditCommands, SelectAllReachesOtherSheetsAndTheMenuFollows) {
  // Before anything is selected or copied, the menu offers select all but neither the selection's
  // commands nor paste.
  EXPECT_FALSE(EditMenuStateOf(d_).selection);
  EXPECT_TRUE(EditMenuStateOf(d_).selectAll);
  EXPECT_FALSE(EditMenuStateOf(d_).paste);
  SelectAllObjects(d_.Model);
  EXPECT_TRUE(d_.Model.SchElements[far_].selected);
  // The state is a value worked out at the call, so it is asked for again after each change.
  const TEditMenuState s = EditMenuStateOf(d_);
  EXPECT_TRUE(s.selection);
  EXPECT_TRUE(s.properties);
  EXPECT_TRUE(s.group);
  CopyDocumentSelection(d_);
  EXPECT_TRUE(EditMenuStateOf(d_).paste);
}

}  // namespace
}  // namespace rozararez
