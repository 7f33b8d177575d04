/*
 * Checks how the editor's settings go into the registry and come back, and what a load does when
 * stored values are missing or of the wrong type. Most tests follow one path: a settings object is
 * filled, saved with SaveSettings, the registry is reopened, and LoadSettings reads into a new
 * object that is compared with the expected one. The load's report is checked as well, for its
 * messages, the values that failed and whether the settings were written back. The tests without
 * the registry call the unit and label helpers directly on a plain object.
 */
#include "layout/shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/registry.h"

#include "tests/support/registry_test.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using layout::LayoutSettings;
using platform::Registry;

namespace {

using layout::kDefaultKey;
using layout::kFilesKey;
using layout::kLibsKey;
using layout::kTracesKey;
// These stand at namespace scope because the case table below uses them in lambdas without
// captures, which is what lets those lambdas convert to plain function pointers.
const char* const kTraces = kTracesKey;
const char* const kDefault = kDefaultKey;
const char* const kLibs = kLibsKey;
const char* const kFiles = kFilesKey;

// Fixture for the tests that need a registry and a folder. Reopen() belongs between a save and the
// load that checks it, and a load should go into a Fresh() object, so that a value left in memory
// cannot pass for one that was read.
class SettingsTest : public vqtest::RegistryTest {
 protected:
  // Only the program folder is set, below the test's own folder, because LoadSettings makes a
  // Projects folder on disk. With no run-time folder given, that folder lands under "prog".
  LayoutSettings Fresh() const {
    LayoutSettings s;
    s.ProgramFolder = dir_ / "prog";
    return s;
  }
  // The first start, which writes the defaults; returns what it loaded.
  LayoutSettings FirstRun() {
    // Needs a registry with no settings yet, otherwise the load does not report a first run. The
    // expectation is not fatal, so a test goes on after it fails.
    LayoutSettings s = Fresh();
    const auto rep = layout::LoadSettings(s, *reg_);
    EXPECT_TRUE(rep.firstRun);
    Reopen();
    return s;
  }
  // A settings object with something other than the default in every kind of value.
  LayoutSettings Changed() const {
    // The defaults are set first, since a later call would overwrite the values chosen here. Each
    // call builds an equal object, which lets a test save one and use another as the expected
    // result.
    LayoutSettings s = Fresh();
    layout::SetTracesDefaults(s);
    layout::SetViewDefaults(s);
    layout::SetLibsDefaults(s);
    s.DefaultTraceWidth = 1.25;
    s.ktype = 4;
    s.kpstep = 0.125;
    s.pboard = 6.0;
    s.kselect = 7;
    s.tracer = "Grid Router";
    s.PlacePadPolygon = {{1.5, -2.0}, {3.0, 0.25}, {-1.0, 4.0}};
    s.mindrill = 1.5;
    s.GridStep = 1.905;
    s.TextColor = common::RGB(1, 2, 3);
    s.MarkFontName = "Arial Narrow";
    s.N_Comp = false;
    s.LayAutoColor = true;
    s.N_NoText = false;
    s.N_LabelText = true;
    // One mark of this group is on and the other off. If nf_corner is lost, both would be off, and
    // the load then ticks NF_Size; the case table below relies on that.
    s.NF_Size = false;
    s.NF_Corner = true;
    s.NA_ValueText = true;
    s.N_PlaceComp = false;
    s.N_Pads = false;  // written, not read back
    s.CPLeft = 40;
    s.LPTop = 99;
    s.stamprb = "Штамп 1";
    s.stampelb = "Внешний";
    s.pnumfname = "Courier New";
    s.ipwidth = 1260.0;
    s.MarkLineWidth = 0.5;
    s.OpenDir = "/home/user/Платы";
    // Differs from the default of 11.43 for this entry, so a fall back to the default grid steps
    // shows up in the comparison.
    s.GridStandards[5] = 12.5;
    s.NM_Inch = false;
    s.NM_mm = true;
    s.AutoScrollOff = true;
    s.ManualLibraryList = true;
    // The empty entry in the middle shows that gaps are kept: the third library must come back at
    // index 2 and not move up to 1.
    s.ConnectedLibraries = {"/lib/a.lib", "", "/lib/Резисторы.lib"};
    s.KnownLibraries = {"/lib/a.lib", "/lib/b.lib"};
    s.RecentFiles = {"/p/one.tvq", "/p/two.tvq", "", "", "", ""};
    return s;
  }
};

TEST_F(SettingsTest, ProjectsFolderIsMadeInTheRunTimeFolder) {
  LayoutSettings s = Fresh();
  // Has to be set before the load, which makes the Projects folder and derives the two dialog
  // folders from it. The library folder still follows the program folder.
  s.RunTimeFolder = dir_ / "user";
  layout::LoadSettings(s, *reg_);
  EXPECT_TRUE(fs::is_directory(dir_ / "user" / "Projects"));
  EXPECT_FALSE(fs::exists(dir_ / "prog" / "Projects"));
  EXPECT_EQ(s.LibraryFolder, (dir_ / "prog" / "Lib").string());
  // The file dialogs start in the folder made for them, not in a program folder that an
  // installed copy may not write.
  EXPECT_EQ(s.OpenDir, (dir_ / "user" / "Projects").string());
  EXPECT_EQ(s.SaveDir, (dir_ / "user" / "Projects").string());
}

TEST_F(SettingsTest, FirstRunWritesEveryValueButTheLayerColours) {
  const LayoutSettings s = FirstRun();
  EXPECT_EQ(s.tracer, "Grid Router");
  EXPECT_DOUBLE_EQ(s.DefaultViaDiameter, 3.048);
  EXPECT_DOUBLE_EQ(s.kstep, 0.99 / 2);
  EXPECT_EQ(s.LineColor, 8421504u);
  EXPECT_EQ(s.OpenDir, (dir_ / "prog" / "Projects").string());
  EXPECT_EQ(s.SaveDir, (dir_ / "prog" / "Projects").string());
  EXPECT_EQ(s.UnitLabel, "in");
  EXPECT_DOUBLE_EQ(s.UnitFactor, 76.2);
  EXPECT_TRUE(fs::is_directory(dir_ / "prog" / "Projects"));

  // Asks for the stored value itself, because a load would hide a missing one behind its default.
  auto has = [&](const char* key, const char* name) { return reg_->ValueExists(key, name); };
  for (const char* n : {"tracer", "kstep", "kpstep", "kpcpoint", "pboard", "mindrill", "portapply"})
    EXPECT_TRUE(has(kTraces, n)) << n;
  for (const char* n : {"genable", "n_pads", "n_vias", "n_board", "LPTop", "stampelb", "gridstand7",
                        "nm_inch", "dontscroll", "autodir"})
    EXPECT_TRUE(has(kDefault, n)) << n;
  // The colours are absent here because they are stored only by a save for two layers, which a
  // later test makes.
  EXPECT_FALSE(has(kDefault, "topcolor"));
  EXPECT_FALSE(has(kDefault, "bottomcolor"));
  EXPECT_TRUE(has(kLibs, "libmode"));
  // A count of -1 goes with a list that has no allib entries. It is also the lowest count
  // accepted: a case below stores -2 and gets a message.
  EXPECT_EQ(reg_->ReadInteger(kLibs, "allcount").value, -1);
  EXPECT_FALSE(has(kLibs, "allib0"));
  EXPECT_TRUE(has(kFiles, "file5"));

  // The second start reads it all back without a message.
  LayoutSettings again = Fresh();
  const auto rep = layout::LoadSettings(again, *reg_);
  EXPECT_FALSE(rep.firstRun);
  EXPECT_TRUE(rep.failedValues.empty());
  EXPECT_TRUE(rep.messages.empty());
  // Comparing whole objects also catches a value that was written under one name or type and read
  // under another.
  EXPECT_EQ(again, s);
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
  FirstRun();
  const LayoutSettings changed = Changed();
  layout::SaveSettings(changed, *reg_);
  Reopen();

  LayoutSettings s = Fresh();
  const auto rep = layout::LoadSettings(s, *reg_);
  EXPECT_TRUE(rep.messages.empty());
  // A load that met no failure must leave the registry as it found it.
  EXPECT_FALSE(rep.savedBack);

  LayoutSettings expected = changed;
  expected.N_Pads = true;  // never read back: keeps the window's state
  // Label and factor are worked out from the unit flags at load. Changed() ticks NM_mm and clears
  // NM_Inch, which gives "mm" and 3.0.
  expected.UnitLabel = "mm";
  expected.UnitFactor = 3.0;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(s.PlacePadPolygon.size(), 3u);
  EXPECT_EQ(s.ConnectedLibraries[2], "/lib/Резисторы.lib");
}

TEST_F(SettingsTest, LayerColoursAreWrittenOnlyWithTwoBoardLayers) {
  LayoutSettings s = Changed();
  s.TopLayerColor = common::RGB(255, 0, 0);
  s.BottomLayerColor = common::RGB(0, 0, 255);
  // The save for one layer must come first: after the save for two layers topcolor would exist,
  // and its absence could no longer be checked.
  layout::SaveSettings(s, *reg_, 1);
  EXPECT_FALSE(reg_->ValueExists(kDefault, "topcolor"));
  layout::SaveSettings(s, *reg_, 2);
  Reopen();
  LayoutSettings read = Fresh();
  layout::LoadSettings(read, *reg_);
  EXPECT_EQ(read.TopLayerColor, common::RGB(255, 0, 0));
  EXPECT_EQ(read.BottomLayerColor, common::RGB(0, 0, 255));
}

// Each case changes one stored value of a saved Changed() set and loads it again: the value
// itself gets its when-missing or fallback value, every other value keeps what was stored.
TEST_F(SettingsTest, MissingAndWrongTypeRulesTouchOnlyTheirOwnValue) {
  // One spoilt value and its outcome. `message` tells whether the load must report the failure,
  // and a null `expect` means that too much changes for a comparison of the whole object.
  struct Case {
    const char* what;
    void (*spoil)(Registry&);
    bool message;
    void (*check)(const LayoutSettings&);  // the spoilt value after loading
    void (*expect)(LayoutSettings&);        // what differs from the saved set
  };
  // An empty `expect` marks a value that Changed() leaves at its default, so falling back changes
  // nothing. Some losses reach further than one entry: without pcpointy1 the whole polygon goes,
  // and without nf_corner NF_Size is ticked in its place. A missing clibcount reads ten entries,
  // the three stored ones followed by seven empty ones. In the allib0 case `check` looks at the
  // neighbour, while `expect` covers the emptied entry.
  const Case cases[] = {
      {"kselect deleted: 1 without a message",
       [](Registry& r) { r.DeleteValue(kTraces, "kselect"); }, false,
       [](const LayoutSettings& s) { EXPECT_EQ(s.kselect, 1); },
       [](LayoutSettings& s) { s.kselect = 1; }},
      {"ktype deleted: message, default for ktype only",
       [](Registry& r) { r.DeleteValue(kTraces, "ktype"); }, true,
       [](const LayoutSettings& s) { EXPECT_EQ(s.ktype, 2); },
       [](LayoutSettings& s) { s.ktype = 2; }},
      {"tracer deleted: empty text",
       [](Registry& r) { r.DeleteValue(kTraces, "tracer"); }, false,
       [](const LayoutSettings& s) { EXPECT_EQ(s.tracer, ""); },
       [](LayoutSettings& s) { s.tracer = ""; }},
      {"pboard deleted: 3.048",
       [](Registry& r) { r.DeleteValue(kTraces, "pboard"); }, false,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.pboard, 3.048); },
       [](LayoutSettings& s) { s.pboard = 3.048; }},
      {"silkwidth deleted: 0.75",
       [](Registry& r) { r.DeleteValue(kDefault, "silkwidth"); }, false,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.MarkLineWidth, 0.75); },
       [](LayoutSettings& s) { s.MarkLineWidth = 0.75; }},
      {"nf_corner deleted: check mark unchanged",
       [](Registry& r) { r.DeleteValue(kDefault, "nf_corner"); }, false,
       [](const LayoutSettings& s) { EXPECT_FALSE(s.NF_Corner); },
       [](LayoutSettings& s) { s.NF_Corner = false; s.NF_Size = true; }},
      {"n_stamp deleted: message, check mark keeps its state",
       [](Registry& r) { r.DeleteValue(kDefault, "n_stamp"); }, true,
       [](const LayoutSettings& s) { EXPECT_FALSE(s.N_Stamp); }, [](LayoutSettings&) {}},
      {"tracesize stored as an integer",
       [](Registry& r) { r.WriteInteger(kTraces, "tracesize", 2); }, true,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.DefaultTraceWidth, 0.99); },
       [](LayoutSettings& s) { s.DefaultTraceWidth = 0.99; }},
      {"a real of four bytes",
       [](Registry& r) { r.WriteBinary(kTraces, "mindrill", {0, 0, 128, 63}); }, true,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.mindrill, 0.914); },
       [](LayoutSettings& s) { s.mindrill = 0.914; }},
      {"pmask (not required) stored as text",
       [](Registry& r) { r.WriteString(kTraces, "pmask", "0.5"); }, true,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.pmask, 0.3); }, [](LayoutSettings&) {}},
      {"fontsize stored as text",
       [](Registry& r) { r.WriteString(kDefault, "fontsize", "12"); }, true,
       [](const LayoutSettings& s) { EXPECT_EQ(s.TextFontSize, 10); }, [](LayoutSettings&) {}},
      {"a vertex of the pad polygon missing",
       [](Registry& r) { r.DeleteValue(kTraces, "pcpointy1"); }, true,
       [](const LayoutSettings& s) { EXPECT_TRUE(s.PlacePadPolygon.empty()); },
       [](LayoutSettings& s) { s.PlacePadPolygon.clear(); }},
      {"gridstand0 missing: the eight defaults",
       [](Registry& r) { r.DeleteValue(kDefault, "gridstand0"); }, false,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.GridStandards[5], 11.43); },
       [](LayoutSettings& s) { s.GridStandards[5] = 11.43; }},
      {"sixth grid step missing: message, the eight defaults",
       [](Registry& r) { r.DeleteValue(kDefault, "gridstand5"); }, true,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.GridStandards[5], 11.43); },
       [](LayoutSettings& s) { s.GridStandards[5] = 11.43; }},
      {"negative clibcount: message, list unchanged",
       [](Registry& r) { r.WriteInteger(kLibs, "clibcount", -1); }, true,
       [](const LayoutSettings& s) { EXPECT_TRUE(s.ConnectedLibraries.empty()); },
       [](LayoutSettings& s) { s.ConnectedLibraries.clear(); }},
      {"clibcount missing: ten entries",
       [](Registry& r) { r.DeleteValue(kLibs, "clibcount"); }, false,
       [](const LayoutSettings& s) { EXPECT_EQ(s.ConnectedLibraries.size(), 10u); },
       [](LayoutSettings& s) { s.ConnectedLibraries.resize(10); }},
      {"allcount below -1: message, empty list",
       [](Registry& r) { r.WriteInteger(kLibs, "allcount", -2); }, true,
       [](const LayoutSettings& s) { EXPECT_TRUE(s.KnownLibraries.empty()); },
       [](LayoutSettings& s) { s.KnownLibraries.clear(); }},
      {"a recent file stored as a number: that entry empty",
       [](Registry& r) { r.WriteInteger(kFiles, "file1", 5); }, true,
       [](const LayoutSettings& s) { EXPECT_EQ(s.RecentFiles[1], ""); },
       [](LayoutSettings& s) { s.RecentFiles[1].clear(); }},
      {"a known library stored as a number: that entry empty",
       [](Registry& r) { r.WriteInteger(kLibs, "allib0", 5); }, true,
       [](const LayoutSettings& s) { EXPECT_EQ(s.KnownLibraries[1], "/lib/b.lib"); },
       [](LayoutSettings& s) { s.KnownLibraries[0].clear(); }},
      {"no Traces key: its defaults, no message",
       [](Registry& r) { r.DeleteKey(kTraces); }, false,
       [](const LayoutSettings& s) { EXPECT_DOUBLE_EQ(s.DefaultTraceWidth, 0.99); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case anew, so that nothing the previous case spoilt or wrote back carries over.
    reg_->DeleteKey("Tvq");
    layout::SaveSettings(Changed(), *reg_);
    c.spoil(*reg_);
    Reopen();

    LayoutSettings s = Fresh();
    const auto rep = layout::LoadSettings(s, *reg_);
    c.check(s);
    if (c.message) {
      EXPECT_EQ(rep.messages, std::vector<int>{layout::kMsgRegistryReadError});
      // One failure is counted even where a whole group falls back, as with the polygon or the
      // grid steps.
      EXPECT_EQ(rep.failedValues.size(), 1u);
      EXPECT_TRUE(rep.savedBack);
    } else {
      EXPECT_TRUE(rep.messages.empty());
      EXPECT_TRUE(rep.failedValues.empty());
    }
    if (c.expect) {
      LayoutSettings expected = Changed();
      c.expect(expected);
      // These three differ from Changed() after every load, whatever was spoilt: N_Pads is not
      // read back, and the unit is derived from the flags.
      expected.N_Pads = true;
      expected.UnitLabel = "mm";
      expected.UnitFactor = 3.0;
      EXPECT_EQ(s, expected);  // everything else as stored: no wipe to the defaults
    } else {
      // With the whole Traces key gone, one value from the Files key and one from the Libs key
      // stand for the rest, showing that the loss stays within its key.
      EXPECT_EQ(s.RecentFiles[1], "/p/two.tvq");
      EXPECT_EQ(s.KnownLibraries.size(), 2u);
    }
    // After a failure the settings were written back whole: the next start is clean.
    Reopen();
    LayoutSettings next = Fresh();
    EXPECT_TRUE(layout::LoadSettings(next, *reg_).messages.empty());
    // The second load must give the same object as the first, so the fallback values hold from one
    // start to the next.
    EXPECT_EQ(next, s);
  }
}

// The old name also changes other values: ktype goes from the 4 set in Changed() to 3, and
// kcorrect from 50 to 20. The name is what triggers it for ktype, since the round trip above keeps
// 4 with "Grid Router".
TEST_F(SettingsTest, OldRouterNameIsReadAsTheGridRouter) {
  LayoutSettings s = Changed();
  s.tracer = "Simple Router";
  s.kcorrect = 50;
  layout::SaveSettings(s, *reg_);
  Reopen();
  LayoutSettings read = Fresh();
  layout::LoadSettings(read, *reg_);
  EXPECT_EQ(read.tracer, "Grid Router");
  EXPECT_EQ(read.kcorrect, 20);
  EXPECT_EQ(read.ktype, 3);
  // Saving what was loaded stores the new name, so the next load no longer meets the old one.
  layout::SaveSettings(read, *reg_);
  EXPECT_EQ(reg_->ReadString(kTraces, "tracer").value, "Grid Router");
}

TEST(SettingsUnits, UnitFlagsGiveLabelAndFactor) {
  struct Case {
    bool mm, mil, inch;
    const char* label;
    double factor;
  };
  // Where two flags are set, inch wins over mm and mil wins over mm; with none set the unit is
  // inch. The factors agree with each other: 25.4 mm to the inch times 3.0 is 76.2, and a
  // thousandth of that is 0.0762 for a mil.
  const Case cases[] = {
      {true, false, false, "mm", 3.0},    {false, true, false, "mil", 0.0762},
      {false, false, true, "in", 76.2},   {true, false, true, "in", 76.2},
      {true, true, false, "mil", 0.0762}, {false, false, false, "in", 76.2},
  };
  for (const Case& c : cases) {
    LayoutSettings s;
    s.NM_mm = c.mm;
    s.NM_Mil = c.mil;
    s.NM_Inch = c.inch;
    // Emptied so that the checks pass only if SetUnitFactor writes both; a default of "in" and
    // 76.2 could otherwise satisfy the inch cases.
    s.UnitLabel.clear();
    s.UnitFactor = 0.0;
    layout::SetUnitFactor(s);
    // Built from the case and not from `s`, whose flags the call may have changed. The case with
    // no flags gives an empty trace.
    SCOPED_TRACE(std::string(c.mm ? "mm " : "") + (c.mil ? "mil " : "") + (c.inch ? "in" : ""));
    EXPECT_EQ(s.UnitLabel, c.label);
    EXPECT_DOUBLE_EQ(s.UnitFactor, c.factor);
    EXPECT_TRUE(s.NM_mm || s.NM_Mil || s.NM_Inch);  // the menu shows the unit in use
  }
}

TEST_F(SettingsTest, StoredUnitFlagsDecideTheUnitAtStart) {
  LayoutSettings s = Changed();
  s.NM_mm = true;
  s.NM_Inch = true;
  layout::SaveSettings(s, *reg_);
  Reopen();
  LayoutSettings read = Fresh();
  layout::LoadSettings(read, *reg_);
  EXPECT_EQ(read.UnitLabel, "in");

  // Second round, with no unit stored at all: the load must fall back to inches.
  s.NM_mm = s.NM_Mil = s.NM_Inch = false;
  layout::SaveSettings(s, *reg_);
  Reopen();
  // Both rounds expect "in", so a new object is needed to keep the first result from standing in
  // for the second.
  read = Fresh();
  layout::LoadSettings(read, *reg_);
  EXPECT_EQ(read.UnitLabel, "in");
  EXPECT_DOUBLE_EQ(read.UnitFactor, 76.2);
}

TEST(SettingsLabels, EachAlignmentGroupEndsWithOneCheckedItem) {
  LayoutSettings s;
  // The two groups show the two outcomes: the NF marks have nothing ticked and fall back to
  // NF_Size, while the NFA marks already have NFA_Corner, which must stay the only choice.
  s.NF_Size = false;
  s.NFA_Size = false;
  s.NFA_Corner = true;
  layout::EnsureLabelAlignment(s);
  EXPECT_TRUE(s.NF_Size);
  EXPECT_TRUE(s.NFA_Corner);
  EXPECT_FALSE(s.NFA_Size);
}

}  // namespace
