// The Edit menu's clipboard commands and the power switch, each followed by Save: every state
// they leave opens again unchanged, and Undo then Redo comes back to the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/schematic_gen.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/files/document.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ClipboardReopen : public ::testing::Test {
 protected:
  // Opens `name` into a fresh document and saves it as `as`: that file's bytes.
  std::vector<char> OpenAndSave(const std::string& name, const std::string& as) {
    SchemDocument o;
    EXPECT_TRUE(OpenDocument(o, dir_ / name, ui_)) << name;
    EXPECT_TRUE(ui_.messages.empty()) << name;
    EXPECT_TRUE(SaveDocument(o, dir_ / as, ui_)) << as;
    return Bytes(dir_ / as);
  }

  vqtest::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
  FakeUi ui_;
};

TEST_F(ClipboardReopen, EditedStatesOpenAsSavedAndUndoRedoGivesTheSameFile) {
  bench::TSchematicSpec spec;
  spec.sheets = 2;
  spec.components = 8;
  spec.wires = 10;
  spec.busEntryEvery = 1;
  SchemDocument d;
  d.Model = bench::MakeSyntheticSchematic(spec);
  for (TElement& e : d.Model.SchElements)
    if (e.used && e.sheet == 0) {
      e.partType = 1;  // a power part among the copied ones
      break;
    }
  ASSERT_TRUE(SaveDocument(d, dir_ / "start.sxq", ui_));
  d = SchemDocument{};
  d.ProgramFolder = dir_;
  ASSERT_TRUE(OpenDocument(d, dir_ / "start.sxq", ui_));

  int step = 0;
  auto check = [&](const std::string& what) {
    SCOPED_TRACE(what);
    const std::string name = "step" + std::to_string(++step);
    ASSERT_TRUE(SaveDocument(d, dir_ / (name + ".sxq"), ui_));
    EXPECT_TRUE(ui_.messages.empty());
    const std::vector<char> saved = OpenAndSave(name + ".sxq", name + "a.sxq");
    EXPECT_TRUE(OpenAndSave(name + "a.sxq", name + "b.sxq") == saved);
    UndoDocument(d, ui_);
    RedoDocument(d, ui_);
    ASSERT_TRUE(SaveDocument(d, dir_ / (name + "r.sxq"), ui_));
    EXPECT_TRUE(Bytes(dir_ / (name + "r.sxq")) == Bytes(dir_ / (name + ".sxq")));
    EXPECT_TRUE(OpenAndSave(name + "r.sxq", name + "ra.sxq") == saved);
  };

  auto elementsOn = [&d](std::int32_t sheet) {
    return std::count_if(d.Model.SchElements.begin(), d.Model.SchElements.end(),
                         [sheet](const TElement& e) { return e.used && e.sheet == sheet; });
  };
  // Parts and nets without their bus: on the bus's own sheet the entries stay on it, on the
  // other sheet they lose their last stretch.
  for (TElement& e : d.Model.SchElements) e.selected = e.used;
  for (TNet& n : d.Model.SchNets) n.selected = n.used;
  CopyDocumentSelection(d);
  ASSERT_FALSE(d.ClipSchem.nets.empty());
  const auto before = elementsOn(0);
  PasteDocument(d, ui_);
  EXPECT_GT(elementsOn(0), before);
  check("paste beside the bus");
  d.Model.CurSheet = 1;
  PasteDocument(d, ui_);
  check("paste away from the bus");

  // A group that spans both sheets travels with the part of it that is copied.
  d.Model.CurSheet = 0;
  SelectAllObjects(d.Model);
  GroupDocumentSelection(d, ui_);
  check("group over both sheets");
  SelectAllObjects(d.Model);
  CopyDocumentSelection(d);
  ASSERT_FALSE(d.ClipSchem.groups.empty());
  d.Model.CurSheet = 1;
  PasteDocument(d, ui_);
  check("paste on the other sheet");
  PasteDocument(d, ui_);
  check("second paste");
  TogglePowerGndHidden(d, ui_);
  check("power hidden");
  CutDocumentSelection(d, nullptr, ui_);
  check("cut of the pasted objects");
  PasteDocument(d, ui_);
  check("paste with power hidden");
  d.Model.CurSheet = 0;
  SelectAllObjects(d.Model);
  ArrayPasteDocumentSelection(d, {{200.0, 0.0}, {400.0, 0.0}}, ui_);
  check("array paste");
  TogglePowerGndHidden(d, ui_);
  check("power shown again");

  // Closed unsaved, the work comes back from the recovery file as it was.
  PasteDocument(d, ui_);
  ASSERT_TRUE(SaveDocument(d, dir_ / "last.sxq", ui_));
  const std::vector<char> last = OpenAndSave("last.sxq", "lasta.sxq");
  d.DocumentSaved = false;
  CloseDocument(d, ui_);
  SchemDocument recovered;
  recovered.ProgramFolder = dir_;
  ASSERT_TRUE(RecoverDocument(recovered, RecoveryFileOf(d), ui_));
  ASSERT_TRUE(SaveDocument(recovered, dir_ / "recovered.sxq", ui_));
  EXPECT_TRUE(OpenAndSave("recovered.sxq", "recovereda.sxq") == last);
}

}  // namespace
}  // namespace rozararez
