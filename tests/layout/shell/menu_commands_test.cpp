/*
 * Runs the zoom, check-item, board and program-start commands on plain state objects and compares
 * the state they leave behind. The zoom tests give each case a fresh view, so no case inherits a
 * scale or a history. The board tests share a fixture and mostly follow one order: Layers() builds
 * a board whose bottom layer is referred to from several places, Start() makes it the undo base, a
 * command runs, and Undo() has to bring the earlier state back. The program-start tests mostly
 * hand the commands a starter that records each request and launches nothing.
 */
#include "layout/shell/menu_commands.h"

#include <gtest/gtest.h>

#include "layout/board/layers.h"
#include "layout/shell/texts.h"
#include "layout/view/zoom.h"
#include "platform/process.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using namespace layout::testing;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Zoom

// A 200 x 100 main view at scale 2 around the world origin, scroll bars -100 .. 100.
struct ZoomView {
  // Declared before `s`, so it is built first and destroyed last; the view in `s` is given its
  // address.
  platform::RecordingCanvas canvas{200, 100};
  TMainViewState s;
  ZoomView() {
    ViewCreate(s.MainView, &canvas, 200, 100);
    s.MainView.Scale = 2.0;
  }
};

TEST(ZoomInCommand, ThePointerPlaceDecidesWhetherTheCentreMoves) {
  // World (100, 40) lies under pixel (300, 130): 100 x 2 + 100, 40 x 2 + 50.
  ZoomView over;
  ZoomInCommand(over.s, true, 300, 130);
  // One step multiplies the scale by 1.25, 2 x 1.25 = 2.5. The origin goes a quarter of the way to
  // the world point under the pointer: 100 / 4 = 25 and 40 / 4 = 10.
  EXPECT_DOUBLE_EQ(over.s.MainView.Scale, 2.5);
  EXPECT_EQ(over.s.MainView.OriginX, 25);
  EXPECT_EQ(over.s.MainView.OriginY, 10);

  ZoomView away;
  // With false the same pixel is ignored: the scale still steps, the origin stays at 0.
  ZoomInCommand(away.s, false, 300, 130);
  EXPECT_DOUBLE_EQ(away.s.MainView.Scale, 2.5);
  EXPECT_EQ(away.s.MainView.OriginX, 0);
  EXPECT_EQ(away.s.MainView.OriginY, 0);
}

TEST(ZoomCommands, StepsStopAtTheLimits) {
  struct Case {
    double from;
    bool in;
    double to;
  };
  // The last step is cut short at the limit instead of being refused: 900 x 1.25 would be 1125 and
  // becomes 1000. A scale already at a limit stays there.
  for (const Case& c : {Case{900, true, 1000}, Case{1000, true, 1000},
                        Case{0.0011, false, 0.001}, Case{0.001, false, 0.001}}) {
    ZoomView v;
    v.s.MainView.Scale = c.from;
    if (c.in)
      ZoomInCommand(v.s, true, 0, 0);
    else
      ZoomOut(v.s);
    EXPECT_DOUBLE_EQ(v.s.MainView.Scale, c.to) << c.from;
  }
}

TEST(TypedZoom, PercentWithOrWithoutTheSignWithinTheLimits) {
  struct Case {
    const char* answer;
    char separator;
    double scale;  // < 0: unchanged
  };
  // A number outside the limits is clamped and still counts as applied, so "0" and "-50%" give
  // 0.001, and "1000000%", which is 10000, gives 1000. Text that is not one number with at most
  // one sign is refused, and so is "12.5" when the separator is a comma.
  const Case cases[] = {
      {"150%", '.', 1.5},     {"150", '.', 1.5},      {"12,5%", ',', 0.125},
      {"0", '.', 0.001},      {"-50%", '.', 0.001},   {"1000000%", '.', 1000.0},
      {"abc", '.', -1.0},     {"", '.', -1.0},        {"%", '.', -1.0},
      {"150%%", '.', -1.0},   {"12.5", ',', -1.0},
  };
  for (const Case& c : cases) {
    ZoomView v;
    const bool applied = TypedZoomCommand(v.s, c.answer, c.separator);
    EXPECT_EQ(applied, c.scale > 0) << c.answer;
    EXPECT_DOUBLE_EQ(v.s.MainView.Scale, c.scale > 0 ? c.scale : 2.0) << c.answer;
    // Refused or not, the answer puts the scale before it into the zoom history.
    EXPECT_TRUE(v.s.ZoomUndoEnabled) << c.answer;
    // Each view is new, so the single entry pushed by this command is the one found in slot 4.
    EXPECT_EQ(v.s.ZoomHistory[4].Scale, 2.0) << c.answer;
  }
  // The proposed answer is the current scale as a percentage, written with the separator the
  // parser will expect: 0.125 gives "12,5%", which the table above reads back as 0.125.
  EXPECT_EQ(TypedZoomDefault(2.0, '.'), "200%");
  EXPECT_EQ(TypedZoomDefault(0.125, ','), "12,5%");
}

// ---------------------------------------------------------------------------------------------
// Check items

TEST(MarkGroups, ChoosingAnItemUnchecksOnlyItsOwnGroup) {
  LayoutSettings s;
  ChooseMarkItem(s, MarkGroup::MainMode, 1);  // "Метки"
  EXPECT_FALSE(s.N_NoText);
  EXPECT_TRUE(s.N_LabelText);
  EXPECT_FALSE(s.N_ValueText);
  EXPECT_FALSE(s.N_NameText);
  EXPECT_TRUE(s.NA_NoText);  // the extra group is untouched
  EXPECT_TRUE(s.NF_Size);

  ChooseMarkItem(s, MarkGroup::MainMode, 1);  // again: stays checked
  EXPECT_TRUE(s.N_LabelText);

  for (MarkGroup g :
       {MarkGroup::MainMode, MarkGroup::MainAlign, MarkGroup::ExtraMode, MarkGroup::ExtraAlign}) {
    const auto items = MarkGroupItems(g);
    for (int chosen = 0; chosen < static_cast<int>(items.size()); ++chosen) {
      // Fresh settings for each choice, so a check left by the previous item cannot hide one that
      // the command failed to set.
      LayoutSettings t;
      ChooseMarkItem(t, g, chosen);
      int checked = 0;
      for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // `check` is a pointer to a bool member of LayoutSettings, so one loop can read the checks
        // of all four groups.
        const bool on = t.*(items[static_cast<std::size_t>(i)].check);
        checked += on;
        EXPECT_EQ(on, i == chosen) << items[static_cast<std::size_t>(i)].name;
      }
      EXPECT_EQ(checked, 1);
    }
  }
}

TEST(Units, OneCheckAndTheFactorFollows) {
  struct Case {
    int unit;
    const char* label;
    double factor;
  };
  // The factor is world units per display unit, with 3 to the millimetre: a mil is 0.0254 x 3 =
  // 0.0762 and an inch 25.4 x 3 = 76.2.
  for (const Case& c : {Case{0, "mm", 3.0}, Case{1, "mil", 0.0762}, Case{2, "in", 76.2}}) {
    LayoutSettings s;
    // All three start checked, a state the command has to clean up: it must clear the other two as
    // well as set its own.
    s.NM_mm = s.NM_Mil = s.NM_Inch = true;
    ChooseUnit(s, c.unit);
    EXPECT_EQ(s.UnitLabel, c.label);
    EXPECT_DOUBLE_EQ(s.UnitFactor, c.factor);
    EXPECT_EQ(s.NM_mm + s.NM_Mil + s.NM_Inch, 1);
  }
}

TEST(MarkFontItem, SizesWithoutAnItemCheckNone) {
  EXPECT_EQ(MarkFontItem(2), 0);
  EXPECT_EQ(MarkFontItem(5), 3);
  EXPECT_EQ(MarkFontItem(12), 7);
  // 7 lies between sizes that do have items, so the lookup is an exact match and does not round to
  // a neighbour.
  EXPECT_EQ(MarkFontItem(7), -1);
  EXPECT_EQ(MarkFontItem(0), -1);
}

TEST(ResetHoverState, NothingIsLeftUnderThePointer) {
  TEditorState e;
  e.Hover.HoverComponent = 3;
  e.Hover.HoverNet = 2;
  e.Hover.HoverShape = 1;
  // 0 is a valid index, so "nothing" has to be -1; a reset to 0 would still point at the first
  // table.
  e.Hover.HoverTable = 0;
  ResetHoverState(e);
  EXPECT_EQ(e.Hover.HoverComponent, -1);
  EXPECT_EQ(e.Hover.HoverNet, -1);
  EXPECT_EQ(e.Hover.HoverShape, -1);
  EXPECT_EQ(e.Hover.HoverTable, -1);
}

// ---------------------------------------------------------------------------------------------
// Board commands

class BoardCommands : public ::testing::Test {
 protected:
  BoardCommands() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = common::BuiltInLanguage(LanguageProgram());
    ResetToEmptyBoard(p_);
  }

  // The board as it stands becomes the first undo step, unmodified.
  void Start() {
    // Call this after the direct edits to p_.Model and before the command under test: the state
    // captured here is what undoing the first command returns to.
    RestartUndo(p_);
    p_.SetBoardModified(false);
  }

  // The member hides the free function of the same name, hence the qualified call. The context is
  // made anew from p_ each time.
  void Undo() { layout::Undo(p_.Undo, p_.Model, MakeUndoContext(p_)); }

  // `count` layers numbered by slot; on the bottom layer a trace point, a conductor and a pour.
  void Layers(int count) {
    // The chain starts on layer 0 and its other two points lie on the bottom, so with count 4
    // layers 0 and 3 are in use while 1 and 2 stay empty.
    Board b = MakeBoard(count, {MakeComponent(0, 0, 2, 0)},
                        {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(5, 0, count - 1), P(10, 0, count - 1)})});
    // Only the layers, components, nets, shapes and planes are replaced. A test may call Layers()
    // again midway, but the undo history stays until Start() restarts it.
    p_.Model.BoardLayers = b.BoardLayers;
    for (int l = 0; l < count; ++l) p_.Model.BoardLayers[static_cast<std::size_t>(l)].number = l;
    p_.Model.BoardComponents = b.BoardComponents;
    p_.Model.BoardComponents[0].id = 0;  // chains name components by the id the slot gives
    p_.Model.BoardNets = b.BoardNets;
    TPShape conductor;
    conductor.alive = true;
    conductor.layerKind = lkConductor;
    conductor.signalLayer = count - 1;
    p_.Model.BoardShapes = {conductor};
    TPlane pour;
    pour.alive = true;
    pour.layer = count - 1;
    p_.Model.BoardPlanes = {pour};
  }

  // Everything Layers() put on the bottom still names `bottom`.
  void ExpectBottomReferences(std::int32_t bottom) {
    // Point 1 is the first chain point on the bottom layer; point 0 stays on layer 0 whatever
    // happens to the bottom.
    EXPECT_EQ(p_.Model.BoardNets[0].chains[0].points[1].layer, bottom);
    EXPECT_EQ(p_.Model.BoardShapes[0].signalLayer, bottom);
    EXPECT_EQ(p_.Model.BoardPlanes[0].layer, bottom);
    EXPECT_EQ(p_.Model.BoardLayers[static_cast<std::size_t>(bottom)].number, bottom);
  }

  // Must stay before p_: the folder is then created before the program that is given its path, and
  // removed after it.
  vqtest::TempFolder folder_;
  LayoutProgram p_;
};

TEST_F(BoardCommands, AddLayerGoesAboveTheBottomAndIsUndone) {
  for (int count : {2, 4}) {
    Layers(count);
    p_.Layers.CurrentLayer = 0;
    Start();
    // A copy, because the command grows the layer list and a reference into it could dangle.
    const std::string bottomName = p_.Model.BoardLayers.back().name;
    // The proposed number is the slot the layer will take: with 2 layers "Слой 1", with 4 "Слой
    // 3".
    EXPECT_EQ(NewLayerDefaultName(p_), "Слой " + std::to_string(count - 1));
    EXPECT_EQ(AddLayerCommand(p_, "Новый"), count - 1);
    ASSERT_EQ(p_.Model.BoardLayers.size(), static_cast<std::size_t>(count + 1));
    EXPECT_EQ(p_.Model.BoardLayers[static_cast<std::size_t>(count - 1)].name, "Новый");
    EXPECT_EQ(p_.Model.BoardLayers.back().name, bottomName);
    // The insertion pushes the bottom down one slot, from 1 to 2 when count is 2, so each
    // reference to it has to move along.
    ExpectBottomReferences(count);
    EXPECT_EQ(p_.Layers.CurrentLayer, count - 1);
    EXPECT_TRUE(p_.BoardModified());

    Undo();
    ASSERT_EQ(p_.Model.BoardLayers.size(), static_cast<std::size_t>(count)) << count;
    ExpectBottomReferences(count - 1);
  }
}

TEST_F(BoardCommands, AddLayerFillsADeadInnerSlotFirst) {
  Layers(4);
  p_.Model.BoardLayers[2].alive = false;
  Start();
  EXPECT_EQ(NewLayerDefaultName(p_), "Слой 2");
  EXPECT_EQ(AddLayerCommand(p_, "Снова"), 2);
  // Reusing slot 2 leaves the list at four, so the bottom stays at 3 and no reference is
  // renumbered.
  EXPECT_EQ(p_.Model.BoardLayers.size(), 4u);
  ExpectBottomReferences(3);
}

TEST_F(BoardCommands, DeletingEmptyLayersIsOneUndoStepAndMarksTheBoard) {
  Layers(4);
  p_.Layers.CurrentLayer = 0;
  Start();
  int asked = 0;
  // Slots 1 and 2 go, which brings the bottom from 3 to 1. The callback counts its calls and would
  // agree; here it must not be called at all.
  EXPECT_EQ(DeleteEmptyLayersCommand(p_, [&] { return ++asked, true; }), 2);
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(p_.Model.BoardLayers.size(), 2u);
  ExpectBottomReferences(1);
  EXPECT_TRUE(p_.BoardModified());

  Undo();
  ASSERT_EQ(p_.Model.BoardLayers.size(), 4u);
  ExpectBottomReferences(3);

  // Nothing to delete: no step, the board stays unmodified.
  Layers(2);
  // Restarts the history; otherwise steps from the first half could make CanUndo true.
  Start();
  EXPECT_EQ(DeleteEmptyLayersCommand(p_, [] { return true; }), 0);
  EXPECT_FALSE(p_.BoardModified());
  EXPECT_FALSE(CanUndo(p_.Undo));
}

TEST_F(BoardCommands, AutomaticColoursSwitchOnColoursBlackLayersOnly) {
  Layers(3);
  p_.Model.BoardLayers[0].color = common::clBlack;
  p_.Model.BoardLayers[1].color = common::clBlack;
  p_.Model.BoardLayers[2].color = common::RGB(7, 8, 9);
  p_.Settings.LayAutoColor = false;
  Start();

  LayAutoColorCommand(p_);
  EXPECT_TRUE(p_.Settings.LayAutoColor);
  // Slot 0 is black before and after, so of the two black layers only slot 1 shows a change.
  EXPECT_EQ(p_.Model.BoardLayers[0].color, common::clBlack);
  EXPECT_EQ(p_.Model.BoardLayers[1].color, common::RGB(255, 0, 0));
  EXPECT_EQ(p_.Model.BoardLayers[2].color, common::RGB(7, 8, 9));
  EXPECT_TRUE(p_.BoardModified());
  Undo();
  EXPECT_EQ(p_.Model.BoardLayers[1].color, common::clBlack);

  // The check is a setting, not part of the board: undo leaves it on. Switching off changes
  // nothing else; a later layer gets its colour when created.
  EXPECT_TRUE(p_.Settings.LayAutoColor);
  LayAutoColorCommand(p_);
  EXPECT_FALSE(p_.Settings.LayAutoColor);
  EXPECT_EQ(p_.Model.BoardLayers[1].color, common::clBlack);
  p_.Settings.LayAutoColor = true;
  // This blackens the bottom layer in slot 2. The new layer then takes slot 2 and moves the bottom
  // to slot 3, so the green expected below belongs to the new layer.
  p_.Model.BoardLayers[2].color = common::clBlack;
  EXPECT_EQ(AddLayerCommand(p_, "x"), 2);
  EXPECT_EQ(p_.Model.BoardLayers[2].color, common::RGB(0, 255, 0));
}

TEST_F(BoardCommands, UnrouteSelectedOrAllNetsAndUndo) {
  Layers(2);
  // A second net with a chain of its own on pads of a second component.
  TComponent c = MakeComponent(0, 50, 2, 1);
  // The new chain names its component by this id, so it has to differ from the 0 given in
  // Layers().
  c.id = 1;
  p_.Model.BoardComponents.push_back(c);
  TNet second = p_.Model.BoardNets[0];
  second.number = 1;
  second.chains = {PadChain(1, 1, 1, 2, {P(0, 50, 0), P(10, 50, 0)})};
  p_.Model.BoardNets.push_back(second);
  p_.Model.BoardNets[1].selected = true;
  Start();

  // True limits the command to selected nets, here net 1; false below takes every net.
  UnrouteCommand(p_, true);
  EXPECT_FALSE(p_.Model.BoardNets[0].chains.empty());
  EXPECT_TRUE(p_.Model.BoardNets[1].chains.empty());
  EXPECT_TRUE(p_.BoardModified());

  UnrouteCommand(p_, false);
  EXPECT_TRUE(p_.Model.BoardNets[0].chains.empty());

  // The two commands are separate steps, undone newest first: this one returns net 0 only, the
  // next returns net 1.
  Undo();
  EXPECT_FALSE(p_.Model.BoardNets[0].chains.empty());
  EXPECT_TRUE(p_.Model.BoardNets[1].chains.empty());
  Undo();
  EXPECT_FALSE(p_.Model.BoardNets[1].chains.empty());
}

TEST_F(BoardCommands, DeletingTheOutlineIsUndone) {
  p_.Model.BoardOutline.present = true;
  p_.Model.BoardOutline.vertices = {{1, 2}, {30, 2}, {30, 40}};
  // The outline is set before this call, so that undoing the deletion has three vertices to return
  // to.
  Start();
  DeleteBoardOutlineCommand(p_);
  EXPECT_TRUE(p_.Model.BoardOutline.vertices.empty());
  EXPECT_TRUE(p_.BoardModified());
  Undo();
  EXPECT_EQ(p_.Model.BoardOutline.vertices.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Other programs and pages

struct RecordingStarter : platform::ProcessStarter {
  struct Call {
    std::string kind;
    std::string target;
    std::vector<std::string> arguments;
  };
  std::vector<Call> calls;
  bool succeed = true;
  // Records the request before answering, so a call made with `succeed` false is listed too.
  bool StartProgram(const fs::path& program, const std::vector<std::string>& arguments) override {
    calls.push_back({"program", program.string(), arguments});
    return succeed;
  }
  bool OpenUrl(const std::string& url) override {
    calls.push_back({"url", url, {}});
    return succeed;
  }
  bool OpenFile(const fs::path& file) override {
    calls.push_back({"file", file.string(), {}});
    return succeed;
  }
};

TEST(StartPrograms, SiblingsBesideTheProgramWithTheirArgumentsAsGiven) {
  RecordingStarter starter;
  const fs::path folder = "/opt/vq bin";
  // The commands return an error message or nothing, so EXPECT_FALSE here means that the start
  // succeeded.
  EXPECT_FALSE(StartSibling(starter, folder, kSchematicProgram));
  // A library path with blanks and quotes goes over as one argument, untouched.
  const std::vector<std::string> libraries = {"/a/one.lib", "/b/my \"best\" lib.lib"};
  EXPECT_FALSE(StartPatternEditorWithLibrary(starter, folder, libraries, 1));
  // With no libraries the index has nothing to select, and the editor is started without
  // arguments.
  EXPECT_FALSE(StartPatternEditorWithLibrary(starter, folder, {}, 0));
  EXPECT_FALSE(OpenHelp(starter, folder));
  EXPECT_FALSE(OpenPage(starter, kLibrariesPage));
  // Stops the test before the indexing below could run past the end of the list.
  ASSERT_EQ(starter.calls.size(), 5u);
  EXPECT_EQ(starter.calls[0].target, "/opt/vq bin/rozararez");
  EXPECT_TRUE(starter.calls[0].arguments.empty());
  EXPECT_EQ(starter.calls[1].target, "/opt/vq bin/padrenn");
  EXPECT_EQ(starter.calls[1].arguments, std::vector<std::string>{libraries[1]});
  EXPECT_TRUE(starter.calls[2].arguments.empty());
  EXPECT_EQ(starter.calls[3].kind, "file");
  EXPECT_EQ(starter.calls[3].target, "/opt/vq bin/vantorel.html");
  EXPECT_EQ(starter.calls[4].kind, "url");
  EXPECT_EQ(starter.calls[4].target, kLibrariesPage);
}

TEST(StartPrograms, AFailureIsReportedWithWhatFailed) {
  RecordingStarter starter;
  starter.succeed = false;
  const auto program = StartSibling(starter, "/p", kComponentEditorProgram);
  ASSERT_TRUE(program);
  // The message has to name the full path that was tried, not just the program.
  EXPECT_NE(program->find("/p/symbrant"), std::string::npos);
  const auto page = OpenPage(starter, kProductPage);
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(kProductPage), std::string::npos);
}

TEST(StartPrograms, TheDesktopStarterRefusesWhatIsNotThere) {
  vqtest::TempFolder folder;
  platform::DesktopProcessStarter starter;
  // The starter itself returns plain success, so here false is the refusal, the reverse of the
  // commands above. The temporary folder is new, so neither name exists in it.
  EXPECT_FALSE(starter.StartProgram(folder.Path() / "absent", {}));
  EXPECT_FALSE(starter.OpenFile(folder.Path() / "absent.html"));
}

}  // namespace
}  // namespace layout
