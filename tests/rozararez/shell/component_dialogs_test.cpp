/*
 * Tests searching and browsing listed libraries, choosing a component and its section, arming a
 * placement with the choice, and replacing an element inside a document. The browser tests share
 * one TComponentBrowser, and each step works on what the last one left in it: a library is
 * searched or browsed first, then a component is chosen, then a section, and only then is the part
 * placed. The replacement test works on a document of two wired elements and checks the outcome by
 * undoing it.
 */
#include "rozararez/shell/component_dialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/componentsearch.h"

#include "rozararez/model/arrays.h"
#include "tests/rozararez/editor/bare_editor.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/component_library_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::LibComponent;
using fixtures::WriteLibrary;

// Lists three paths, of which gone.eli is never written. The rows are therefore 0 for Passive, 1
// for the missing file and 2 for Misc, and the tests use these numbers as list indexes.
class ComponentBrowser : public ::testing::Test {
 protected:
  ComponentBrowser() {
    a = WriteLibrary(tmp / "a.eli", "Passive",
                     {LibComponent("RES10K"), LibComponent("CAP"),
                      LibComponent("K155LA3", {{"A"}, {"A"}, {"B"}})});
    b = WriteLibrary(tmp / "b.eli", "Misc", {LibComponent("Resistor"), LibComponent("Рез-1")});
    for (const std::string& p : {a, (tmp / "gone.eli").string(), b})
      common::AddLibraryToList(br.List, p, common::LibraryProbe::Component);
  }
  vqtest::TempFolder tmp;
  std::string a, b;
  TComponentBrowser br;
};

TEST_F(ComponentBrowser, SearchFindsEveryListedLibraryInListOrderInAnyCase) {
  EXPECT_EQ(br.List.names, (std::vector<std::string>{"Passive", "N/A", "Misc"}));
  // The returned paths are the libraries that could not be read. The missing gone.eli is passed
  // over without being reported, so the result is empty.
  EXPECT_TRUE(SearchListedLibraries(br, "res").empty());
  ASSERT_EQ(br.Lib.components.size(), 2u);
  EXPECT_EQ(br.Lib.components[0][0].componentName, "RES10K");
  EXPECT_EQ(br.Lib.components[1][0].componentName, "Resistor");
  // A search leaves its first find chosen, with no separate call to choose it.
  EXPECT_EQ(ChosenComponent(br), &br.Lib.components[0]);
  // Cyrillic capitals fold as well.
  SearchListedLibraries(br, "РЕЗ");
  ASSERT_EQ(br.Lib.components.size(), 1u);
  EXPECT_EQ(br.Lib.components[0][0].componentName, "Рез-1");
}

TEST_F(ComponentBrowser, ADamagedLibraryIsReportedAndTheOthersSearched) {
  const std::string bad = (tmp / "bad.eli").string();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // library is added to the list below.
  std::ofstream(bad) << "QVELIB4 and then nothing";
  common::AddLibraryToList(br.List, bad, common::LibraryProbe::Component);
  EXPECT_EQ(SearchListedLibraries(br, "r"), std::vector<std::string>{bad});
  // The finds are RES10K and Resistor. "Рез-1" begins with a Cyrillic letter that only looks like
  // the Latin one, so it does not match.
  EXPECT_EQ(br.Lib.components.size(), 2u);
  common::LibraryRead read = common::LibraryRead::Ok;
  // Row 3 is the damaged file, added after the fixture's three. Browsing returns true because the
  // file exists; the failure comes back in read, and the finds of the search above are cleared.
  ASSERT_TRUE(BrowseListedLibrary(br, 3, read));
  EXPECT_NE(read, common::LibraryRead::Ok);
  EXPECT_TRUE(br.Lib.components.empty());
  EXPECT_EQ(ChosenComponent(br), nullptr);
}

TEST_F(ComponentBrowser, BrowsingAndChoosingStayWithinTheLibrary) {
  common::LibraryRead read = common::LibraryRead::Ok;
  EXPECT_FALSE(BrowseListedLibrary(br, 1, read));  // missing file: nothing changes
  EXPECT_FALSE(BrowseListedLibrary(br, 9, read));
  ASSERT_TRUE(BrowseListedLibrary(br, 0, read));
  EXPECT_EQ(read, common::LibraryRead::Ok);
  EXPECT_EQ(common::ComponentListRows(br.Lib),
            (std::vector<std::string>{"RES10K", "CAP", "K155LA3 (3)"}));
  ASSERT_NE(ChooseBrowsedComponent(br, 2), nullptr);
  const common::TSectionRows rows = FillBrowserSections(br, true);
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"A (2)", "B"}));
  // With equal parts grouped, the row differs from the section: parts A, A, B give the rows "A
  // (2)" and "B", so row 1 stands for section 2.
  ChooseBrowserSection(br, true, "B", 1);
  EXPECT_EQ(br.Section, 2);
  EXPECT_EQ(ChooseBrowsedComponent(br, 3), nullptr);
  EXPECT_EQ(ChooseBrowsedComponent(br, -1), nullptr);
  // The two refused indexes leave the earlier choice in place.
  EXPECT_EQ(br.Lib.currentComponent, 2);
  // Another library: section 2 of the last choice does not carry over to its one-part parts.
  ASSERT_TRUE(BrowseListedLibrary(br, 2, read));
  EXPECT_EQ(br.Section, 0);
  ASSERT_NE(ChosenSection(br), nullptr);
  EXPECT_EQ(ChosenSection(br)->componentName, "Resistor");
  br.Section = 5;  // however it got there, no part beyond the component is handed out
  EXPECT_EQ(ChosenSectionIndex(br), 0);
}

TEST_F(ComponentBrowser, PlacingFillsThePlacementStateAndArmsToolOne) {
  common::LibraryRead read = common::LibraryRead::Ok;
  ASSERT_TRUE(BrowseListedLibrary(br, 0, read));
  ChooseBrowsedComponent(br, 2);
  FillBrowserSections(br, false);
  ChooseBrowserSection(br, false, "B", 2);
  TBareEditor bare;
  TEditor& editor = bare.editor;
  // A part was being placed before, turned, its ghost still on the screen.
  TPlacementTool& before = BeginPlacement(editor, {});
  before.Follow({});
  // Three turns leave the old placement rotated, so the zero rotation checked below shows that
  // arming starts afresh.
  for (int turn = 0; turn < 3; ++turn) before.Key(edit::TKey::Rotate, {});
  editor.ChooseTool(ctWire);
  bool ghost = false;
  // ghost comes back true because the earlier part's ghost was still showing; the later call, with
  // no ghost drawn in between, gives false.
  ASSERT_TRUE(PlaceChosenComponent(br, true, editor, ghost));
  EXPECT_TRUE(ghost);
  EXPECT_FALSE(GhostShown(editor));
  EXPECT_EQ(editor.Tool(), ctPlaceComponent);
  EXPECT_EQ(PlaceRotation(editor), 0);
  const TPlacementState& p = PlacementOf(editor);
  EXPECT_TRUE(p.PlaceFromDialog);
  ASSERT_EQ(p.PlaceLibrary.components.size(), 1u);
  // Only the chosen component is handed over, so its index becomes 0 although it was 2 in the
  // browsed library.
  EXPECT_EQ(p.PlaceLibrary.currentComponent, 0);
  EXPECT_EQ(p.PlaceLibrary.components[0].size(), 3u);
  EXPECT_EQ(p.PlacePartIndex, 2);
  EXPECT_EQ(p.PlacePart.partName, "B");
  EXPECT_EQ(p.PlaceSections.size(), 3u);
  // Without all sections nothing but the part; without a chosen component nothing at all.
  ASSERT_TRUE(PlaceChosenComponent(br, false, editor, ghost));
  EXPECT_FALSE(ghost);
  EXPECT_TRUE(PlacementOf(editor).PlaceSections.empty());
  TComponentBrowser empty;
  // Leaves the placing tool first, so that a refused call which armed it anyway would be noticed.
  editor.ChooseTool(ctSelect);
  EXPECT_FALSE(PlaceChosenComponent(empty, false, editor, ghost));
  EXPECT_EQ(editor.Tool(), ctSelect);
  common::TELibrary results;
  common::InitELibrary(results);
  EXPECT_FALSE(ArmDialogPlacement(results, 0, 0, false, editor, ghost));
  EXPECT_EQ(editor.Tool(), ctSelect);
}

// Element 0 with `pins` pins wired to element 1, one net each, in a new document.
class ReplaceInDocument : public ::testing::Test {
 protected:
  // Expects AddElement to number the two elements 0 and 1, as the nets refer to them so. Pin k of
  // one is wired to pin k of the other, and the final push records the wired state that undo
  // returns to.
  void Build(int pins) {
    d.ProgramFolder = tmp.Path();
    NewDocument(d, "Лист 1", ui);
    std::vector<fixtures::PinSpec> left, right;
    for (int k = 0; k < pins; ++k) {
      // Half a pitch off the library's pins, so that a replaced symbol shows.
      left.push_back(fixtures::PinEndingAt(-10.0, 10.0 * k + 5.0, 0));
      right.push_back(fixtures::PinEndingAt(30.0, 10.0 * k + 5.0, 2));
    }
    fixtures::AddElement(d.Model, 100.0, 100.0, left, "DD1");
    fixtures::AddElement(d.Model, 0.0, 100.0, right, "DD2");
    for (int k = 0; k < pins; ++k) fixtures::AddNet(d.Model, {{0, k}, {1, k}});
    PushDocumentUndo(d, ui);
  }
  vqtest::TempFolder tmp;
  FakeUi ui;
  SchemDocument d;
};

TEST_F(ReplaceInDocument, OneUndoStepAndTheQuestionOnlyWhenPinCountsDiffer) {
  Build(4);
  const Schematic before = d.Model;
  const common::TRecAr four = LibComponent("NEW", {{"NEW", 4}});
  // Where the element's pins lie: what the replacement changes and undo brings back.
  const auto pinBases = [](const TElement& e) {
    std::vector<std::pair<double, double>> out;
    for (const TECont& p : e.pins) out.emplace_back(p.x, p.y);
    return out;
  };
  int asked = 0;
  // Makes a callback that counts how often the question is put. The count is captured by
  // reference, but yes by value, because the callback outlives the call that made it.
  const auto answer = [&](bool yes) {
    return [&asked, yes] {
      ++asked;
      return yes;
    };
  };
  // Four pins replace four, so the replacement goes through even with a callback that would
  // refuse.
  ASSERT_TRUE(ReplaceDocumentElement(d, ui, 0, four, 0, false, answer(false)));
  EXPECT_EQ(asked, 0);
  EXPECT_NE(pinBases(d.Model.SchElements[0]), pinBases(before.SchElements[0]));
  EXPECT_FALSE(d.DocumentSaved);
  UndoDocument(d, ui);
  EXPECT_EQ(pinBases(d.Model.SchElements[0]), pinBases(before.SchElements[0]));
  EXPECT_EQ(d.Model.SchNets.size(), before.SchNets.size());

  const common::TRecAr three = LibComponent("NEW", {{"NEW", 3}});
  // Three pins against four raise the question, and a refusal leaves the element as it was.
  EXPECT_FALSE(ReplaceDocumentElement(d, ui, 0, three, 0, false, answer(false)));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pinBases(d.Model.SchElements[0]), pinBases(before.SchElements[0]));
  ASSERT_TRUE(ReplaceDocumentElement(d, ui, 0, three, 0, false, answer(true)));
  EXPECT_EQ(d.Model.SchElements[0].pins.size(), 3u);
  UndoDocument(d, ui);
  EXPECT_EQ(d.Model.SchElements[0].pins.size(), 4u);
  // The document holds only elements 0 and 1, so index 5 is refused even when the answer would be
  // yes.
  EXPECT_FALSE(ReplaceDocumentElement(d, ui, 5, four, 0, false, answer(true)));
}

}  // namespace
}  // namespace rozararez
