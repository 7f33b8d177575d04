/*
 * Exercises loading, saving and defaulting of the program's settings against a registry file,
 * including files with missing, wrongly typed or out-of-range values. A typical test saves a
 * changed set, damages stored values through reg_, reopens, loads, and compares the outcome with
 * an expected set built in memory. The load report carries the other half of the verdict: whether
 * this was a first start, which messages were raised, and whether the settings were written back.
 * Page values travel in a separate SheetPages object, although they are stored under the same
 * "Default" key, so tests compare them separately from the settings.
 */
#include "rozararez/shell/settings.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstring>
#include <functional>

#include "platform/registry.h"
#include "rozararez/shell/texts.h"
#include "tests/support/registry_test.h"

namespace fs = std::filesystem;
using platform::Registry;
using rozararez::kDefaultKey;
using rozararez::kFilesKey;
using rozararez::kLibsKey;
using rozararez::RozararezSettings;
using sheets::SheetPages;

namespace {

class RozararezSettingsTest : public vqtest::RegistryTest {
 protected:
  // ProgramFolder has to be set before defaults are taken or settings loaded, because the default
  // library folder is built from it, as is the projects folder when RunTimeFolder is not set.
  RozararezSettings Fresh() const {
    RozararezSettings s;
    s.ProgramFolder = dir_ / "prog";
    return s;
  }
  // The state a program start ends with: what LoadSettings leaves.
  struct Loaded {
    RozararezSettings s;
    SheetPages pages;
    rozararez::SettingsLoadReport report;
  };
  // One sheet is set up before loading, so the page values have a Pages[0] to go to. The load may
  // itself write to the registry, on a first start for example, and the closing Reopen() comes
  // after that write.
  Loaded Load() {
    Loaded l{Fresh(), {}, {}};
    sheets::SetSheetCount(l.pages, 1);
    l.report = rozararez::LoadSettings(l.s, l.pages, *reg_);
    Reopen();
    return l;
  }
  // Something other than the default in every kind of value, saved.
  Loaded SaveChanged() {
    Loaded l{Fresh(), {}, {}};
    // Must come before the changes below, which it would otherwise overwrite. It also creates the
    // first sheet in the empty page list, without which Pages[0] further down would not exist.
    rozararez::SetDefaultSettings(l.s, l.pages);
    RozararezSettings& s = l.s;
    s.TextFontSize = 12;
    s.TextFontName = "Times New Roman";
    s.TextColor = common::RGB(1, 2, 3);
    s.GridStep = 1.905;
    s.MarkFontName = "Arial Narrow";
    s.BusFontSize = 6;
    s.PinFontSize = 7;
    s.AutoPowerParts = false;
    s.AllSections = true;
    s.PrinterLandscape = false;
    s.WireLineWidth = 0.5;
    s.JunctionSize = 4.5;
    s.OpenDir = "/home/u/Схемы";
    s.LibraryFolder = "/home/u/Lib";
    // The last of the eight entries, 22.86 by default. It is the one entry changed here, so a test
    // can tell from it alone whether the whole row fell back.
    s.GridStandards[7] = 30.48;
    s.N_Grid = false;
    s.N_Stamp = true;
    s.NF_Labels = false;
    s.NF_Values = true;
    s.NFA_Corner = true;
    s.NB_NetNumber = true;
    s.NP_Show = true;
    s.N_GroupParts = false;
    // These two flags switch the unit from inches to mm. UnitLabel and UnitFactor follow from them
    // through SetUnitFactor.
    s.NM_inch = false;
    s.NM_mm = true;
    s.COTop = 2;
    s.CLLeft = 300;
    // The blank third entry lies between used ones, so a round trip also shows that gaps keep
    // their place.
    s.RecentFiles = {"/a/1.sxq", "/a/2.sxq", "", "/a/4.sxq", "", ""};
    s.LibraryListMode = true;
    s.ConnectedLibraries = {"/lib/a.eli", "/lib/b.eli", "/lib/c.eli"};
    s.KnownLibraries = {"/lib/a.eli", "/lib/z.eli"};
    sheets::TPageRec& p = l.pages.Pages[0];
    p.left = 30.0;
    p.sheetWidth = 1260.0;
    p.stampNames = {"Основная", "", "Доп", "", "Внешний", ""};
    p.zoneMarking = true;
    p.zoneCountX = 8;
    p.zoneStandard = sheets::kZoneIso;
    p.zoneFontName = "Courier New";
    p.zoneWidthY = 12.5;
    rozararez::SaveSettings(l.s, l.pages, *reg_);
    Reopen();
    // Brings the derived unit fields to "mm" and 3.0, as a load does; without this the returned
    // set would not equal a loaded one.
    rozararez::SetUnitFactor(l.s);
    return l;
  }
};

// An installed copy nobody may write: the user's documents default to the user's own folder,
// the libraries stay with the program.
TEST_F(RozararezSettingsTest, ProjectsFollowTheRunTimeFolder) {
  RozararezSettings s = Fresh();
  s.RunTimeFolder = dir_ / "user";
  SheetPages pages;
  sheets::SetSheetCount(pages, 1);
  rozararez::SetDefaultSettings(s, pages);
  EXPECT_EQ(s.OpenDir, (dir_ / "user" / "Projects").string());
  EXPECT_EQ(s.SaveDir, (dir_ / "user" / "Projects").string());
  EXPECT_EQ(s.LibraryFolder, (dir_ / "prog" / "Lib").string());
}

TEST_F(RozararezSettingsTest, FirstStartWritesTheDefaults) {
  const Loaded l = Load();
  EXPECT_TRUE(l.report.firstRun);
  EXPECT_TRUE(l.report.savedBack);
  EXPECT_TRUE(l.report.messages.empty());
  for (const char* key : {kDefaultKey, kFilesKey, kLibsKey})
    EXPECT_TRUE(reg_->KeyExists(key)) << key;

  const RozararezSettings& s = l.s;
  EXPECT_EQ(s.UnitLabel, "in");
  // 76.2 is 25.4 times 3.0, the factor that goes with mm.
  EXPECT_EQ(s.UnitFactor, 76.2);
  EXPECT_EQ(s.GridStep, 3.81);
  EXPECT_FALSE(s.N_Stamp);
  EXPECT_TRUE(s.N_Grid);
  EXPECT_FALSE(s.LibraryListMode);
  EXPECT_EQ(s.TextFontName, "Arial");
  EXPECT_EQ(s.MarkFontName, "Arial Black");
  EXPECT_EQ(s.LineColor, 8421504u);
  EXPECT_EQ(s.FillColor, 12632256u);
  EXPECT_EQ(s.WireLineWidth, 0.75);
  EXPECT_EQ(s.FrameLineWidth, 1.0);
  EXPECT_EQ(s.LibraryFolder, (dir_ / "prog" / "Lib").string());
  EXPECT_EQ(s.SaveDir, (dir_ / "prog" / "Projects").string());
  EXPECT_EQ(s.GridStandards[0], 0.507);
  EXPECT_EQ(s.GridStandards[7], 22.86);
  ASSERT_EQ(l.pages.Pages.size(), 1u);
  EXPECT_EQ(l.pages.Pages[0], sheets::FactoryPageRec());

  // As stored: reals as 8 raw bytes, booleans as 0 or 1, the page values of the first sheet.
  const auto gsize = reg_->ReadBinary(kDefaultKey, "gsize");
  ASSERT_TRUE(gsize.ok());
  // Has to stop the test on failure, since the memcpy below reads exactly 8 bytes.
  ASSERT_EQ(gsize.value.size(), 8u);
  double d = 0.0;
  std::memcpy(&d, gsize.value.data(), 8);
  EXPECT_EQ(d, 3.81);
  EXPECT_EQ(reg_->ReadInteger(kDefaultKey, "N_Stamp").value, 0);
  EXPECT_EQ(reg_->ReadReal(kDefaultKey, "fleft").value, 60.0);
  EXPECT_EQ(reg_->ReadReal(kDefaultKey, "ipheight").value, 630.0);
  EXPECT_FALSE(reg_->ReadBool(kLibsKey, "libmode").value);
  EXPECT_EQ(reg_->ReadInteger(kLibsKey, "allcount").value, -1);  // no known library
  // An empty connected list is stored as count 0, unlike the known list, whose empty state is -1.
  EXPECT_EQ(reg_->ReadInteger(kLibsKey, "clibcount").value, 0);

  // The next start reads what the first wrote, silently.
  const Loaded again = Load();
  EXPECT_FALSE(again.report.firstRun);
  EXPECT_FALSE(again.report.savedBack);
  EXPECT_TRUE(again.report.failedValues.empty());
  EXPECT_EQ(again.s, s);
  EXPECT_EQ(again.pages.Pages[0], l.pages.Pages[0]);
  EXPECT_TRUE(again.s.KnownLibraries.empty());
}

TEST_F(RozararezSettingsTest, LoadSaveRoundTripKeepsEveryValue) {
  const Loaded saved = SaveChanged();
  const Loaded l = Load();
  // The streamed front() is evaluated only when the expectation fails, which is when the list has
  // an element.
  EXPECT_TRUE(l.report.failedValues.empty()) << l.report.failedValues.front();
  EXPECT_FALSE(l.report.savedBack);
  EXPECT_EQ(l.s, saved.s);
  EXPECT_EQ(l.pages.Pages[0], saved.pages.Pages[0]);
  // Both sides of the comparison above got their unit fields by calculation, so literal values pin
  // the result itself.
  EXPECT_EQ(l.s.UnitLabel, "mm");
  EXPECT_EQ(l.s.UnitFactor, 3.0);
}

// One row of the damage table: which stored value is spoiled, in what way, and what the next load
// must make of it.
struct Damage {
  const char* key;
  const char* name;
  // AsText and AsInteger store a 5 of the wrong type. The type decides, not the content: a font
  // size stored as the text "5" is refused rather than converted.
  enum { Deleted, AsText, AsInteger } how;
  // True when message 85 is expected, and with it the default set as the basis of the comparison.
  bool message;
  // The value's own fallback (for a list entry, or an optional value, the only change).
  std::function<void(RozararezSettings&, sheets::TPageRec&)> expect;
};

// A value that cannot be used brings message 85, which says the default set comes back: every
// value of "Default" (the first sheet's page values among them) and the library mode take their
// defaults. The recent files and library lists, which the default set does not name, stay as
// read. An optional value that is missing falls back alone, without a word.
TEST_F(RozararezSettingsTest, AnUnusableValueBringsBackTheDefaultSetAndListsAreKept) {
  // Two rows side by side: without "fontsize" the message comes and the whole set returns to
  // defaults, while without "busfsize" BusFontSize alone goes from 6 to 4. An optional value's own
  // fallback can differ from its default: a missing "fontname" gives an empty name, not "Arial".
  // Stored library names count from 1, so "clib2" is ConnectedLibraries[1].
  const Damage cases[] = {
      {kDefaultKey, "fontsize", Damage::Deleted, true, [](auto& s, auto&) { s.TextFontSize = 10; }},
      {kDefaultKey, "fontsize", Damage::AsText, true, [](auto& s, auto&) { s.TextFontSize = 10; }},
      {kDefaultKey, "gsize", Damage::AsText, true, [](auto& s, auto&) { s.GridStep = 3.81; }},
      {kDefaultKey, "busfsize", Damage::Deleted, false, [](auto& s, auto&) { s.BusFontSize = 4; }},
      {kDefaultKey, "fontname", Damage::Deleted, false,
       [](auto& s, auto&) { s.TextFontName.clear(); }},
      {kDefaultKey, "N_Stamp", Damage::Deleted, true, [](auto& s, auto&) { s.N_Stamp = false; }},
      {kDefaultKey, "NFA_Corner", Damage::Deleted, false,
       [](auto& s, auto&) { s.NFA_Corner = false; }},
      {kDefaultKey, "fleft", Damage::Deleted, true, [](auto&, auto& p) { p.left = 60.0; }},
      {kDefaultKey, "stamprb", Damage::Deleted, false,
       [](auto&, auto& p) { p.stampNames[0].clear(); }},
      {kDefaultKey, "stampelt", Damage::AsInteger, true,
       [](auto&, auto& p) { p.stampNames[4].clear(); }},
      {kDefaultKey, "pnumstand", Damage::Deleted, false,
       [](auto&, auto& p) { p.zoneStandard = 0; }},
      {kDefaultKey, "gridstand3", Damage::Deleted, true,
       [](auto& s, auto&) { s.GridStandards[7] = 22.86; }},
      {kDefaultKey, "gridstand0", Damage::Deleted, false,  // then all eight are the defaults
       [](auto& s, auto&) { s.GridStandards[7] = 22.86; }},
      {kLibsKey, "libmode", Damage::Deleted, true,
       [](auto& s, auto&) { s.LibraryListMode = false; }},
      {kLibsKey, "clib2", Damage::AsInteger, true,
       [](auto& s, auto&) { s.ConnectedLibraries[1].clear(); }},
      {kFilesKey, "file1", Damage::Deleted, false,
       [](auto& s, auto&) { s.RecentFiles[1].clear(); }},
  };
  for (const Damage& c : cases) {
    // Clears what the previous row damaged or had written back, so rows do not depend on their
    // order.
    reg_->DeleteKey(rozararez::kSettingsKey);
    const Loaded saved = SaveChanged();
    if (c.how == Damage::AsText)
      reg_->WriteString(c.key, c.name, "5");
    else if (c.how == Damage::AsInteger)
      reg_->WriteInteger(c.key, c.name, 5);
    else
      reg_->DeleteValue(c.key, c.name);
    Reopen();
    const Loaded l = Load();
    // Starts from the saved set because SetDefaultSettings leaves the lists alone. For "clib2" the
    // font size thus goes from 12 to 10, while the connected libraries become a, blank, c.
    Loaded want = saved;
    if (c.message) {
      rozararez::SetDefaultSettings(want.s, want.pages);
      // The saved copy still carries the mm unit fields, whereas the default unit is inches.
      rozararez::SetUnitFactor(want.s);
    }
    c.expect(want.s, want.pages.Pages[0]);
    EXPECT_EQ(l.s, want.s) << c.name;
    EXPECT_EQ(l.pages.Pages[0], want.pages.Pages[0]) << c.name;
    if (c.message) {
      EXPECT_EQ(l.report.messages, std::vector<int>{rozararez::kMsgRegistryReadError}) << c.name;
      EXPECT_TRUE(l.report.savedBack);
      // Written back whole, the lists as read: the next start is clean and keeps them.
      const Loaded next = Load();
      EXPECT_TRUE(next.report.messages.empty()) << c.name;
      EXPECT_EQ(next.s, want.s) << c.name;
      // Comparing with the saved lists is valid because no row that brings the message damages
      // either of these two.
      EXPECT_EQ(next.s.KnownLibraries, saved.s.KnownLibraries);
      EXPECT_EQ(next.s.RecentFiles, saved.s.RecentFiles);
    } else {
      EXPECT_TRUE(l.report.messages.empty()) << c.name;
      EXPECT_FALSE(l.report.savedBack) << c.name;
    }
  }
}

// Needs no fixture, as SetDefaultSettings works purely in memory. The library mode is reset even
// though the lists it accompanies are kept.
TEST(RozararezDefaultSettings, LeaveTheRecentFilesAndLibraryListsAlone) {
  RozararezSettings s;
  s.RecentFiles[0] = "/a/1.sxq";
  s.ConnectedLibraries = {"/lib/a.eli"};
  s.KnownLibraries = {"/lib/a.eli", "/lib/b.eli"};
  s.LibraryListMode = true;
  s.TextFontSize = 99;
  SheetPages pages;
  rozararez::SetDefaultSettings(s, pages);
  EXPECT_EQ(s.TextFontSize, 10);
  EXPECT_FALSE(s.LibraryListMode);
  EXPECT_EQ(s.RecentFiles[0], "/a/1.sxq");
  EXPECT_EQ(s.ConnectedLibraries.size(), 1u);
  EXPECT_EQ(s.KnownLibraries.size(), 2u);
  ASSERT_EQ(pages.Pages.size(), 1u);  // the first sheet's page values need a first sheet
  EXPECT_EQ(pages.Pages[0], sheets::FactoryPageRec());
}

TEST_F(RozararezSettingsTest, MissingConnectedCountReadsTenEntries) {
  SaveChanged();
  reg_->DeleteValue(kLibsKey, "clibcount");
  // A missing entry inside the ten reads as blank and raises no message, unlike one of the wrong
  // type. The result is a, b and eight blanks.
  reg_->DeleteValue(kLibsKey, "clib3");
  Reopen();
  const Loaded l = Load();
  EXPECT_TRUE(l.report.messages.empty());
  ASSERT_EQ(l.s.ConnectedLibraries.size(), 10u);
  EXPECT_EQ(l.s.ConnectedLibraries[0], "/lib/a.eli");
  EXPECT_EQ(l.s.ConnectedLibraries[1], "/lib/b.eli");
  for (std::size_t i = 2; i < 10; ++i) EXPECT_TRUE(l.s.ConnectedLibraries[i].empty()) << i;
}

TEST_F(RozararezSettingsTest, MissingDefaultKeyBehavesLikeAFirstStart) {
  SaveChanged();
  reg_->DeleteKey(kDefaultKey);
  Reopen();
  const Loaded l = Load();
  EXPECT_FALSE(l.report.firstRun);
  EXPECT_TRUE(l.report.messages.empty());
  EXPECT_TRUE(l.report.savedBack);
  RozararezSettings want = Fresh();
  SheetPages pages;
  rozararez::SetDefaultSettings(want, pages);
  rozararez::SetUnitFactor(want);
  // "Files" and "Libs" were still read.
  want.RecentFiles = l.s.RecentFiles;
  want.ConnectedLibraries = {"/lib/a.eli", "/lib/b.eli", "/lib/c.eli"};
  want.KnownLibraries = {"/lib/a.eli", "/lib/z.eli"};
  // Set after SetDefaultSettings, which would turn it off. A missing "Default" key leaves the
  // library mode as read, whereas an unusable value resets it.
  want.LibraryListMode = true;
  EXPECT_EQ(l.s, want);
  // The expected set took its recent files from the loaded one, so the comparison above says
  // nothing about them; this line does.
  EXPECT_EQ(l.s.RecentFiles[0], "/a/1.sxq");
  EXPECT_EQ(l.pages.Pages[0], sheets::FactoryPageRec());
  EXPECT_TRUE(reg_->KeyExists(kDefaultKey));
}

// A settings file that cannot be read is no first start: the message, the defaults written back.
TEST_F(RozararezSettingsTest, ASettingsFileThatCannotBeReadIsNamed) {
  SaveChanged();
  ReplaceFile(vqtest::kNoSettingsFile);
  const Loaded l = Load();
  EXPECT_FALSE(l.report.firstRun);
  // Exactly one message, however many values could not be read.
  EXPECT_EQ(l.report.messages, std::vector<int>{rozararez::kMsgRegistryReadError});
  EXPECT_TRUE(l.report.savedBack);
  EXPECT_EQ(l.s.TextFontSize, 10);  // the default, not the 12 saved before
}

// Page settings of a hand-edited or damaged file start within the bounds the page window keeps.
TEST_F(RozararezSettingsTest, PageSettingsBeyondTheirBoundsStartWithinThem) {
  SaveChanged();
  // The types are right and just the numbers are out of range, so each is moved to its nearest
  // bound without a message: 2000000000 becomes 50, -7 becomes 2, width 0.0 becomes 10.0 and
  // margin -1e9 becomes 0.0.
  reg_->WriteInteger(kDefaultKey, "pwidthnum", 2000000000);
  reg_->WriteInteger(kDefaultKey, "pheightnum", -7);
  reg_->WriteReal(kDefaultKey, "ipwidth", 0.0);
  reg_->WriteReal(kDefaultKey, "fleft", -1e9);
  Reopen();
  const Loaded l = Load();
  const sheets::TPageRec& page = l.pages.Pages.at(0);
  EXPECT_EQ(page.zoneCountX, 50);
  EXPECT_EQ(page.zoneCountY, 2);
  EXPECT_DOUBLE_EQ(page.sheetWidth, 10.0);
  EXPECT_DOUBLE_EQ(page.left, 0.0);
  EXPECT_TRUE(l.report.messages.empty());
}

TEST_F(RozararezSettingsTest, TheLayoutProgramsKeysInTheSameFileAreLeftAlone) {
  reg_->WriteInteger("Tvq/Default", "fontsize", 77);
  reg_->WriteReal("Tvq/Default", "gsize", 1.27);
  reg_->WriteInteger("Tvq/Libs", "allcount", 0);
  reg_->WriteString("Tvq/Libs", "allib0", "/lib/p.lib");
  reg_->WriteString("Tvq/Files", "file0", "/b/board.tvq");
  Reopen();
  const Loaded first = Load();
  EXPECT_TRUE(first.report.firstRun);  // the other program's key is not this one's
  // Covers the second way of writing: the load above stored the defaults of a first start, this
  // stores a full changed set.
  SaveChanged();
  EXPECT_EQ(reg_->ReadInteger("Tvq/Default", "fontsize").value, 77);
  EXPECT_EQ(reg_->ReadReal("Tvq/Default", "gsize").value, 1.27);
  EXPECT_EQ(reg_->ReadInteger("Tvq/Libs", "allcount").value, 0);
  EXPECT_EQ(reg_->ReadString("Tvq/Libs", "allib0").value, "/lib/p.lib");
  EXPECT_EQ(reg_->ReadString("Tvq/Files", "file0").value, "/b/board.tvq");
  EXPECT_EQ(reg_->ReadInteger(kDefaultKey, "fontsize").value, 12);
  // Still just "fontsize" and "gsize", so nothing was added under the other program's key either.
  EXPECT_EQ(reg_->ValueNames("Tvq/Default").size(), 2u);
}

}  // namespace
