/*
 * Checks two ways of working with component libraries: listing and searching library files on
 * disk, and putting a chosen component in place of the one being edited. The first test writes
 * real files to a temporary folder and compares the listed rows. The second works in memory on a
 * new document, following its saved flag, library list and undo.
 */
#include "symbols/dialogs/insert_component.h"

#include <gtest/gtest.h>

#include <fstream>

#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/dialogs/dialog_bench.h"

namespace symbols {
namespace {

namespace fs = std::filesystem;

std::string Write(const fs::path& f, std::vector<TRecAr> components) {
  TELibrary lib;
  common::InitELibrary(lib);
  lib.name = f.stem().string();
  lib.components = std::move(components);
  common::WriteComponentLibrary(lib, f);
  return f.string();
}

TEST(InsertComponent, RowsSearchAcrossLibrariesInListOrder) {
  vqtest::TempFolder tmp;
  const std::string a = Write(tmp / "a.eli", {testing::NamedComponent("Кл155", 1), testing::NamedComponent("Resistor", 3)});
  const std::string b = Write(tmp / "b.eli", {testing::NamedComponent("КЛ2", 1), testing::NamedComponent("Plug", 1)});
  const std::string bad = (tmp / "bad.eli").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // anything reads the file.
  std::ofstream(bad) << "not a library";

  TELibrary browsed;
  ASSERT_TRUE(BrowseLibrary(browsed, a));
  EXPECT_EQ(ComponentListRows(browsed), (std::vector<std::string>{"Кл155", "Resistor (3)"}));
  EXPECT_FALSE(BrowseLibrary(browsed, (tmp / "none.eli").string()));
  EXPECT_FALSE(BrowseLibrary(browsed, bad));

  TELibrary found;
  std::vector<std::string> unreadable;
  // Library b is passed first, so its "КЛ2" precedes "Кл155" from a; "кЛ" matches both because
  // case is ignored for Cyrillic too. The absent file is skipped without being reported, while the
  // malformed one is.
  SearchLibraries(found, {b, (tmp / "none.eli").string(), bad, a}, "кЛ", &unreadable);
  EXPECT_EQ(ComponentListRows(found), (std::vector<std::string>{"КЛ2", "Кл155"}));
  EXPECT_EQ(unreadable, std::vector<std::string>{bad});
  // Reusing found shows that a search replaces earlier results: one component remains, not three.
  SearchLibraries(found, {a}, "RESIST");
  ASSERT_EQ(found.components.size(), 1u);
  EXPECT_EQ(found.components[0].size(), 3u);  // the whole component
}

TEST(InsertComponent, ReplacesTheEditedComponentAsOneUndoStep) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  doc.library.currentComponent = -1;
  SelectComponent(doc, 0, true);
  const TRecAr before = doc.current;
  // Starting from a saved state lets the refused empty insert and the accepted one be told apart
  // by the flag.
  MarkLibrarySaved(doc);
  EXPECT_FALSE(InsertComponentCopy(doc, {}));
  EXPECT_TRUE(doc.saved);
  doc.currentPart = 0;
  ASSERT_TRUE(InsertComponentCopy(doc, testing::NamedComponent("Resistor", 3)));
  EXPECT_EQ(doc.current.size(), 3u);
  EXPECT_EQ(doc.currentPart, 0);
  EXPECT_FALSE(doc.saved);
  EXPECT_EQ(doc.library.components.size(), 1u);  // the list is not touched
  ASSERT_TRUE(UndoItemSnapshot(doc));
  EXPECT_EQ(doc.current.size(), before.size());
}

}  // namespace
}  // namespace symbols
