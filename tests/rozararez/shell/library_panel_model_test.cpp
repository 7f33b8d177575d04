// The schematic program's connected component libraries and its library panel: the set of
// libraries, the buttons, the component list and the section chooser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rozararez/shell/library_panel_model.h"
#include "tests/rozararez/editor/bare_editor.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

// The type defaults to 0, an ordinary part; MakeLibrary passes 1 for a power and ground part.
// Height and width are fixed, since these tests look at names, types and counts.
common::TERecord Part(const std::string& component, const std::string& partName, int type = 0) {
  common::TERecord p;
  p.present = true;
  p.componentName = component;
  p.partName = partName;
  p.partType = type;
  p.height = 20;
  p.width = 10;
  return p;
}

// A component library file with the components, each a list of part names (a name starting
// with "~" is a power and ground part).
std::string MakeLibrary(const fs::path& folder, const std::string& file, const std::string& name,
                        const std::vector<std::vector<std::string>>& components = {{"A"}}) {
  common::TELibrary lib;
  common::InitELibrary(lib);
  lib.name = name;
  lib.description = name + " d";
  for (std::size_t c = 0; c < components.size(); ++c) {
    common::TRecAr parts;
    for (const std::string& n : components[c]) {
      // The "~" is a mark for this helper and is cut off before the part is stored, so "~P"
      // becomes a part named "P" of type 1.
      const bool power = !n.empty() && n[0] == '~';
      // The parts of one component share a component name, made of the library's name and the
      // component's position: library "P" holds P0, P1 and so on.
      parts.push_back(Part(name + std::to_string(c), power ? n.substr(1) : n, power ? 1 : 0));
    }
    lib.components.push_back(parts);
  }
  const fs::path path = folder / file;
  common::WriteComponentLibrary(lib, path);
  return path.string();
}

// The panel, the connected list and the known list are separate objects that the tested functions
// take side by side, so a test has to pass the same three throughout. GoogleTest builds the
// fixture anew for each test, so no files or lists carry over.
class ComponentLibraries : public ::testing::Test {
 protected:
  vqtest::TempFolder tmp;
  TComponentPanel panel;
  std::vector<std::string> connected;
  std::vector<std::string> known;
  TBareEditor bare;
  // Refers into bare, which therefore has to be declared before it.
  TEditor& editor = bare.editor;
  SchOptions options;
};

// With the last argument false the folder is searched. Of its four files three are connected: the
// extension matches in either case, pattern.lib is passed over, and a.ELI comes first although
// b.eli was written earlier.
TEST_F(ComponentLibraries, AutomaticModeConnectsTheComponentLibrariesOfTheFolder) {
  const std::string b = MakeLibrary(tmp.Path(), "b.eli", "B");
  const std::string a = MakeLibrary(tmp.Path(), "a.ELI", "A");
  { std::ofstream(tmp.Path() / "pattern.lib") << "x"; }
  { std::ofstream(tmp.Path() / "bad.eli") << "not a library"; }
  known = {a};
  ConnectComponentLibraries(panel, connected, known, tmp.Path(), false);
  ASSERT_EQ(connected.size(), 3u);  // a bad signature is connected too
  EXPECT_EQ(fs::path(connected[0]).filename(), "a.ELI");
  // One path was known beforehand and three are afterwards, so a.ELI was not entered a second
  // time.
  EXPECT_EQ(known.size(), 3u);
  EXPECT_EQ(panel.L_Button[0].caption, "A");
  EXPECT_EQ(panel.L_Button[0].hint, "A d");
  EXPECT_TRUE(common::IsLibraryFile(a, kComponentKind));
  // Connecting bad.eli went by its file name, while this check fails it for what it contains.
  EXPECT_FALSE(common::IsLibraryFile(tmp.Path() / "bad.eli", kComponentKind));
  EXPECT_FALSE(common::IsLibraryFile(a, common::LibraryKind::Pattern));
}

TEST_F(ComponentLibraries, AutomaticModeWithAMissingFolderChangesNothingShown) {
  const std::string a = MakeLibrary(tmp.Path(), "a.eli", "A", {{"X"}, {"Y"}});
  connected = {a};
  ReloadFirstComponentLibrary(panel, connected, known);
  ASSERT_EQ(panel.PanelLibrary.components.size(), 2u);
  // A copy, not a reference, so the comparison below still has the caption from before the second
  // connect.
  const common::TLibraryTab before = panel.L_Button[0];
  ConnectComponentLibraries(panel, connected, known, tmp.Path() / "none", false);
  // The connected list is emptied, yet the library already loaded and its button stay as they
  // were.
  EXPECT_TRUE(connected.empty());
  EXPECT_EQ(panel.PanelLibrary.components.size(), 2u);
  EXPECT_EQ(panel.L_Button[0].caption, before.caption);
}

TEST_F(ComponentLibraries, ButtonsForZeroTenAndElevenLibraries) {
  std::vector<std::string> files;
  // Adding 10 gives the file names l10 to l21, all with two digits, so their alphabetical order is
  // also their numeric order.
  for (int i = 0; i < 12; ++i)
    files.push_back(MakeLibrary(tmp.Path(), "l" + std::to_string(i + 10) + ".eli",
                                "L" + std::to_string(i)));
  struct Case {
    // With no libraries one button still shows, with an empty caption; with eleven the count stops
    // at ten and the right arrow takes over.
    int count;
    bool rightEnabled;
    int visible;
  };
  for (const Case c : {Case{0, false, 1}, Case{10, false, 10}, Case{11, true, 10}}) {
    TComponentPanel p;
    std::vector<std::string> list(files.begin(), files.begin() + c.count);
    // With the last argument true the given list is used as it stands, so no folder is needed.
    ConnectComponentLibraries(p, list, known, {}, true);
    ReloadFirstComponentLibrary(p, list, known);
    int visible = 0;
    for (const common::TLibraryTab& t : p.L_Button) visible += t.visible ? 1 : 0;
    EXPECT_EQ(visible, c.visible) << c.count;
    EXPECT_EQ(p.SBLibRightEnabled, c.rightEnabled) << c.count;
    EXPECT_FALSE(p.SBLibLeftEnabled) << c.count;
    if (c.count == 0) EXPECT_EQ(p.L_Button[0].caption, "");
  }
  // Twelve: right can be pressed twice, then it is disabled and left enabled.
  std::vector<std::string> twelve = files;
  ConnectComponentLibraries(panel, twelve, known, {}, true);
  ReloadFirstComponentLibrary(panel, twelve, known);
  common::ScrollLibraryTabs(panel, twelve, +1, kComponentKind);
  EXPECT_TRUE(panel.SBLibRightEnabled);
  common::ScrollLibraryTabs(panel, twelve, +1, kComponentKind);
  EXPECT_FALSE(panel.SBLibRightEnabled);
  EXPECT_TRUE(panel.SBLibLeftEnabled);
  // Twelve libraries on ten buttons leave two steps of scrolling: the first button goes from L0 to
  // L1 to L2, and the last then shows L11.
  EXPECT_EQ(panel.L_Button[0].caption, "L2");
  EXPECT_TRUE(panel.SBLibUp);  // the current library lies outside the ten shown
}

TEST_F(ComponentLibraries, AnUnreadableOrMissingLibraryCountsAsMissing) {
  const std::string a = MakeLibrary(tmp.Path(), "a.eli", "A");
  // The text is the library's name with its description in brackets; MakeLibrary describes "A" as
  // "A d".
  EXPECT_EQ(common::LibraryListText(a, "N/A", kComponentKind, "?"), "A (A d)");
  EXPECT_EQ(common::LibraryListText((tmp.Path() / "gone.eli").string(), "N/A", kComponentKind, "?"),
            "N/A");
  // A folder under a library's name cannot be read as a file.
  fs::create_directory(tmp.Path() / "dir.eli");
  EXPECT_EQ(common::LibraryListText((tmp.Path() / "dir.eli").string(), "N/A", kComponentKind, "?"),
            "N/A");
  EXPECT_FALSE(common::LibraryFileExists((tmp.Path() / "dir.eli").string()));
}

TEST_F(ComponentLibraries, AButtonOfAMissingOrBadFileKeepsTheShownLibrary) {
  const std::string a = MakeLibrary(tmp.Path(), "a.eli", "A", {{"X"}, {"Y"}});
  const std::string b = MakeLibrary(tmp.Path(), "b.eli", "B", {{"Z"}});
  { std::ofstream(tmp.Path() / "bad.eli") << "QVELIB4 but then nothing"; }
  connected = {a, b, (tmp.Path() / "bad.eli").string()};
  ReloadFirstComponentLibrary(panel, connected, known);
  // Buttons are counted from 1 and CurrentLibraryIndex from 0, so button 2 selects index 1.
  EXPECT_EQ(L_ButtonSelect(panel, connected, 2), common::LibraryRead::Ok);
  EXPECT_EQ(panel.CurrentLibraryIndex, 1);
  EXPECT_EQ(panel.PanelLibrary.components.size(), 1u);
  fs::remove(a);
  // A file that has gone is not reported as an error: the result is Ok, and the index shows that
  // library B stayed.
  EXPECT_EQ(L_ButtonSelect(panel, connected, 1), common::LibraryRead::Ok);
  EXPECT_EQ(panel.CurrentLibraryIndex, 1);
  EXPECT_NE(L_ButtonSelect(panel, connected, 3), common::LibraryRead::Ok);
  EXPECT_EQ(panel.PanelLibrary.name, "B");
  // Three libraries are connected, so button 4 has none behind it.
  EXPECT_EQ(L_ButtonSelect(panel, connected, 4), common::LibraryRead::NotALibrary);
}

class Panel : public ComponentLibraries {
 protected:
  // Fills the connected list directly, with one library named "P". The tests then choose a
  // component by its row with DrawGrid1SelectCell.
  void Load(const std::vector<std::vector<std::string>>& components) {
    connected = {MakeLibrary(tmp.Path(), "p.eli", "P", components)};
    ReloadFirstComponentLibrary(panel, connected, known);
  }
};

TEST_F(Panel, SectionChooserGroupedAndUngrouped) {
  Load({{"A", "A", "B"}});
  options.N_GroupParts = true;
  ASSERT_TRUE(DrawGrid1SelectCell(panel, editor, options, 0));
  // Grouped, the number in brackets is how many parts share the name; ungrouped, it is the part's
  // place among them. "A (2)" thus means two different things in the two lists.
  EXPECT_EQ(panel.SectionItems, (std::vector<std::string>{"A (2)", "B"}));
  EXPECT_EQ(panel.SectionText, "A (2)");
  FillSectionChooser(panel, false);
  EXPECT_EQ(panel.SectionItems, (std::vector<std::string>{"A (1)", "A (2)", "B"}));
  // Ungrouped, the second A is chosen; grouping moves back to the first of the group.
  ComboBox1Change(panel, editor, false, "A (2)", 1);
  EXPECT_EQ(panel.CurrentPartIndex, 1);
  EXPECT_EQ(panel.Prepared.PlacePartIndex, 1);
  FillSectionChooser(panel, true);
  EXPECT_EQ(panel.CurrentPartIndex, 0);
  ComboBox1Change(panel, editor, true, "B", -1);
  // B is the second item of the grouped list but the third part of the component, so the choice
  // has to be turned into a part index, here 2.
  EXPECT_EQ(panel.CurrentPartIndex, 2);
  EXPECT_EQ(panel.Prepared.PlacePart.partName, "B");
  ComboBox1Change(panel, editor, true, "nothing", -1);  // no match: the part stays
  EXPECT_EQ(panel.CurrentPartIndex, 2);
}

TEST_F(Panel, CheckBoxesFollowTheComponent) {
  Load({{"A"}, {"A", "B", "~P"}});
  ASSERT_TRUE(DrawGrid1SelectCell(panel, editor, options, 0));
  EXPECT_FALSE(panel.AllSectionsEnabled);
  EXPECT_FALSE(panel.AutoPowerEnabled);
  ASSERT_TRUE(DrawGrid1SelectCell(panel, editor, options, 1));
  EXPECT_TRUE(panel.AllSectionsEnabled);
  EXPECT_TRUE(panel.AutoPowerEnabled);
  EXPECT_FALSE(DrawGrid1SelectCell(panel, editor, options, 2));  // no such component
  // The refused row leaves the earlier selection in place.
  EXPECT_EQ(panel.SelectedComponentRow, 1);
}

TEST_F(Panel, AShorterComponentStartsAtItsFirstPart) {
  Load({{"A", "B", "C"}, {"X"}});
  DrawGrid1SelectCell(panel, editor, options, 0);
  ComboBox1Change(panel, editor, true, "C", -1);
  // Index 2 would lie past the end of the next component, which has a single part, so selecting
  // that one must reset the index in both the panel and its library.
  ASSERT_EQ(panel.CurrentPartIndex, 2);
  DrawGrid1SelectCell(panel, editor, options, 1);
  EXPECT_EQ(panel.CurrentPartIndex, 0);
  EXPECT_EQ(panel.PanelLibrary.currentPart, 0);
  EXPECT_EQ(panel.Prepared.PlacePart.partName, "X");
}

TEST_F(Panel, AClickOnTheListPlacesItsRowAfterADialogsPlacementOrATurn) {
  Load({{"A", "B"}});
  ASSERT_TRUE(DrawGrid1SelectCell(panel, editor, options, 0));
  ASSERT_TRUE(DrawGrid1Click(panel, editor));
  // A search or insert dialog's component placed, then the placing given up.
  TPlacementState dialog;
  dialog.PlacePart = Part("X", "X");
  dialog.PlaceFromDialog = true;
  TPlacementTool& turned = BeginPlacement(editor, dialog);
  turned.Follow({});
  // Two turns leave a rotation that would show up below if the next placement took it over.
  turned.Key(edit::TKey::Rotate, {});
  turned.Key(edit::TKey::Rotate, {});
  editor.ChooseTool(ctSelect);
  FollowPlacement(editor);
  // The panel's row is still the selected one: a click on it places its part, unturned.
  ASSERT_TRUE(DrawGrid1Click(panel, editor));
  EXPECT_EQ(editor.Tool(), ctPlaceComponent);
  EXPECT_FALSE(PlacementOf(editor).PlaceFromDialog);
  EXPECT_EQ(PlacementOf(editor).PlacePart.partName, "A");
  EXPECT_EQ(PlaceRotation(editor), 0);
  // Already placing, a click leaves the placement as it is.
  Placement(editor)->Follow({});
  Placement(editor)->Key(edit::TKey::Rotate, {});
  ASSERT_TRUE(DrawGrid1Click(panel, editor));
  // The one turn made just before survives the click, whereas the click made from the select tool
  // started at 0.
  EXPECT_EQ(PlaceRotation(editor), 1);
}

TEST_F(Panel, AllSectionsAndPlacing) {
  Load({{"A", "B", "C"}});
  // Set before the row is selected, because selecting is what fills Prepared with the sections.
  options.PlaceAllSections = true;
  DrawGrid1SelectCell(panel, editor, options, 0);
  EXPECT_EQ(panel.Prepared.PlaceSections.size(), 3u);
  EXPECT_TRUE(DrawGrid1Click(panel, editor));
  EXPECT_EQ(editor.Tool(), ctPlaceComponent);
  // The switch acts on the placement already under way: its sections go from three to none and
  // back to three.
  AllSectionsChanged(panel, editor, false);
  EXPECT_TRUE(PlacementOf(editor).PlaceSections.empty());
  AllSectionsChanged(panel, editor, true);
  EXPECT_EQ(PlacementOf(editor).PlaceSections.size(), 3u);
  TComponentPanel empty;
  // A second editor is needed because the fixture's own is already placing, and the check is that
  // the tool stays ctSelect.
  TBareEditor idle;
  EXPECT_FALSE(DrawGrid1Click(empty, idle.editor));
  EXPECT_EQ(idle.editor.Tool(), ctSelect);
  // The grid keeps one row even when there are no components to list.
  EXPECT_EQ(SetLibraryGridRows(empty), 1);
}

}  // namespace
}  // namespace rozararez
