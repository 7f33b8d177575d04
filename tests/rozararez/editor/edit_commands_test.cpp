// Cut and Delete of the Edit menu on a whole document: one undo step each, none for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rozararez/editor/edit_commands.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

class EditCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
    // Two joined elements and a free one on sheet 0, one element on sheet 1.
    Schematic& m = d_.Model;
    m.SheetNames = {"Лист 1", "Лист 2"};
    m.Pages.Pages.resize(2);
    a_ = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
    b_ = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "R2");
    net_ = fixtures::AddNet(m, {{a_, 0}, {b_, 0}}, "N");
    far_ = fixtures::AddElement(m, 0, 0, {}, "R3", 1);
    PushDocumentUndo(d_, ui_);
  }

  int UsedElements() const {
    int n = 0;
    for (const TElement& e : d_.Model.SchElements) n += e.used ? 1 : 0;
    return n;
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  TEditorState state_;
  int a_ = -1, b_ = -1, net_ = -1, far_ = -1;
};

TEST_F(EditCommands, NothingSelectedOnTheSheetIsNoEditAndNoUndoStep) {
  d_.Model.SchElements[far_].selected = true;  // on the other sheet
  d_.DocumentSaved = true;
  const std::int32_t current = d_.UndoBuffer.current;
  DeleteDocumentSelection(d_, state_, ui_);
  CutDocumentSelection(d_, state_, ui_);
  EXPECT_EQ(d_.UndoBuffer.current, current);
  EXPECT_TRUE(d_.DocumentSaved);
  EXPECT_EQ(UsedElements(), 3);
  EXPECT_TRUE(d_.ClipSchem.elements.empty());
}

TEST_F(EditCommands, DeleteIsOneUndoStep) {
  d_.Model.SchElements[a_].selected = true;
  d_.Model.SchNets[net_].selected = true;
  const std::int32_t current = d_.UndoBuffer.current;
  DeleteDocumentSelection(d_, state_, ui_);
  EXPECT_EQ(UsedElements(), 2);
  EXPECT_FALSE(d_.Model.SchNets[net_].used);
  EXPECT_NE(d_.UndoBuffer.current, current);
  EXPECT_FALSE(d_.DocumentSaved);
  UndoDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
  bool net = false;
  for (const TNet& n : d_.Model.SchNets) net = net || (n.used && n.wires.size() == 1);
  EXPECT_TRUE(net);
}

TEST_F(EditCommands, CutThenPasteGivesTheObjectsBack) {
  d_.Model.SchElements[a_].selected = true;
  d_.Model.SchElements[b_].selected = true;
  d_.Model.SchNets[net_].selected = true;
  CutDocumentSelection(d_, state_, ui_);
  EXPECT_EQ(UsedElements(), 1);
  EXPECT_EQ(d_.ClipSchem.elements.size(), 2u);
  PasteDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
  int joined = 0;
  for (const TNet& n : d_.Model.SchNets)
    if (n.used && n.wires.size() == 1 && n.pinElements.size() == 2) ++joined;
  EXPECT_EQ(joined, 1);
  std::vector<std::string> labels;
  for (const TElement& e : d_.Model.SchElements)
    if (e.used && e.sheet == 0) labels.push_back(e.label);
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"R1", "R2"}));
  // Cut, then paste: two steps back is the document before the cut.
  UndoDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 1);
  UndoDocument(d_, ui_);
  EXPECT_EQ(UsedElements(), 3);
}

}  // namespace
}  // namespace rozararez
