// Every state the editor can reach is a document its writer writes and its reader reads back:
// saved, reopened and saved again it gives the same bytes, an undo followed by a redo gives the
// same bytes, and the recovery and hand-over files are written as well. The states come from
// the editor's own gestures and commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

std::vector<char> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Where two files part: "" when they are the same.
std::string FirstDifference(const std::vector<char>& a, const std::vector<char>& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return {};
  return "first difference at byte " + std::to_string(ia - a.begin()) + " of " +
         std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// The nets and the elements' pin nets, for a readable failure.
std::string DumpNets(const Schematic& m) {
  std::string out;
  for (const TNet& n : m.SchNets) {
    out += "net " + n.name + (n.used ? "" : " (free)") + " pins";
    for (std::size_t k = 0; k < n.pinElements.size(); ++k)
      out += " " + std::to_string(n.pinElements[k]) + "/" + std::to_string(n.pinPositions[k]);
    out += "\n";
    for (const TNLine& w : n.wires) {
      out += "  wire sheet " + std::to_string(w.sheet) + " power " + std::to_string(w.power) +
             " start " + std::to_string(w.startKind) + ":" + std::to_string(w.startRef) + "/" +
             std::to_string(w.startSub) + " end " + std::to_string(w.endKind) + ":" +
             std::to_string(w.endRef) + "/" + std::to_string(w.endSub) + " pts";
      for (const TWirePoint& p : w.points)
        out += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
      out += "\n";
    }
  }
  for (const TElement& e : m.SchElements) {
    out += "el " + e.label + " type " + std::to_string(e.partType) + " sheet " + std::to_string(e.sheet) + " nets";
    for (const TECont& p : e.pins) out += " " + std::to_string(p.net);
    out += "\n";
  }
  return out;
}

// A pin of a library part: base point, direction towards its free end, length 5.
common::TECont LibPin(double x, double y, int orientation, const std::string& name) {
  common::TECont p;
  p.used = true;
  p.x = x;
  p.y = y;
  p.orientation = orientation;
  p.length = 5;
  p.name = name;
  return p;
}

// A two-pin resistor (pins ending at x -/+ 15), a four-pin connector (two pins each side,
// ending at x -/+ 15, y -/+ 5) and a ground symbol (part type 1, one pin "GND" ending 10 above).
common::TELibrary StatesLibrary() {
  common::TELibrary lib;
  lib.name = "lib";
  auto part = [](const char* name, const char* prefix, double w, double h) {
    common::TERecord r;
    r.present = true;
    r.componentName = name;
    r.prefix = prefix;
    r.width = w;
    r.height = h;
    return r;
  };
  common::TERecord r = part("RES", "R", 20, 10);
  r.pins = {LibPin(-10, 0, 0, "1"), LibPin(10, 0, 2, "2")};
  common::TERecord x = part("CONN", "X", 20, 20);
  x.pins = {LibPin(-10, -5, 0, "A"), LibPin(-10, 5, 0, "B"), LibPin(10, -5, 2, "C"),
            LibPin(10, 5, 2, "D")};
  common::TERecord g = part("GND", "GND", 10, 10);
  g.partType = 1;
  g.pins = {LibPin(0, -5, 1, "GND")};
  lib.components = {{r}, {x}, {g}};
  lib.currentComponent = 0;
  return lib;
}

struct StatesHost : TEditorHost {
  SchemDocument* d = nullptr;
  FakeUi* ui = nullptr;
  void PushUndo() override { PushDocumentUndo(*d, *ui); }
};

struct StatesPointer : TPointerHost {
  SchemDocument* d = nullptr;
  std::vector<std::string> failures;
  void ReportFailure(const std::string& text) override { failures.push_back(text); }
  void RestoreLastSnapshot() override { RestoreCurrentUndo(d->UndoBuffer, d->Model, d->Options); }
  void RotateSelection() override { ::rozararez::RotateSelection(d->Model); }
};

class SavedStates : public ::testing::Test {
 protected:
  SavedStates() {
    std::setlocale(LC_NUMERIC, "C");
    d_.ProgramFolder = folder_.Path();
    NewDocument(d_, "Лист 1", ui_);
    views_.MainView.Canvas = &canvas_;
    views_.MainView.CentreX = 400;
    views_.MainView.CentreY = 300;
    views_.MainView.Width = 800;
    views_.MainView.Height = 600;
    views_.Flags.StartingUp = false;
    state_.WireInProgress.startKind = state_.WireInProgress.endKind = ekFree;
    host_.d = &d_;
    host_.ui = &ui_;
    pointer_.d = &d_;
    settings_.PanelLibrary = &lib_;
  }

  TPointerContext Ctx() {
    return TPointerContext{TEditorContext{d_.Model, views_, state_, d_.Options, host_}, pointer_,
                           settings_, nullptr};
  }
  void Move(double x, double y) {
    TPointerContext c = Ctx();
    HandleMouseMove(c, x, y);
  }
  void Press(double x, double y, TMouseButton b = TMouseButton::Left) {
    TPointerContext c = Ctx();
    HandleMouseDown(c, b, x, y);
  }
  void Release(double x, double y, TMouseButton b = TMouseButton::Left) {
    TPointerContext c = Ctx();
    HandleMouseUp(c, b, x, y);
  }
  void Click(double x, double y, TMouseButton b = TMouseButton::Left) {
    Move(x, y);
    Press(x, y, b);
    Release(x, y, b);
  }
  void Drag(double x0, double y0, double x1, double y1) {
    Move(x0, y0);
    Press(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    Move(x1, y1);
    Release(x1, y1);
  }
  void Key(int key) {
    TPointerContext c = Ctx();
    FormKeyDown(c, key);
    FormKeyUp(state_, key);
  }
  // Component `component` of the library placed with its origin at (x, y).
  void Place(int component, double x, double y) {
    lib_.currentComponent = component;
    state_.ToolState = tsPlaceComponent;
    state_.Place.PlacePartIndex = 0;
    state_.Place.PlacePart = lib_.components[static_cast<std::size_t>(component)][0];
    Press(x, y);
    Release(x, y);
    state_.ToolState = tsSelect;
  }
  // A wire from the free end of one pin to another's, by two clicks in the select tool.
  void Wire(double x0, double y0, double x1, double y1) {
    Click(x0, y0);
    Click(x1, y1);
    if (state_.OpInProgress) Click(x1, y1, TMouseButton::Right);
  }

  // The document's file now; the state is checked: it saves, the file reopens and saves to the
  // same bytes, and the recovery and hand-over files are written.
  std::vector<char> CheckSaved(const std::string& step) {
    ui_.writeErrors.clear();
    ui_.messages.clear();
    const fs::path a = folder_.Path() / "a.sxq", b = folder_.Path() / "b.sxq";
    const bool saved = SaveDocument(d_, a, ui_);
    EXPECT_TRUE(saved) << step << ": " << (ui_.writeErrors.empty() ? "" : ui_.writeErrors[0]);
    if (!saved) return {};
    const std::vector<char> bytes = FileBytes(a);
    SchemDocument e;
    e.ProgramFolder = folder_.Path();
    FakeUi ui;
    EXPECT_TRUE(OpenDocument(e, a, ui)) << step;
    EXPECT_TRUE(SaveDocument(e, b, ui)) << step;
    EXPECT_EQ(FirstDifference(bytes, FileBytes(b)), "")
        << step << ": saved, reopened, saved\n" << DumpNets(d_.Model) << "reopened:\n" << DumpNets(e.Model);
    const fs::path handOver = WriteHandOverFile(d_, ui_, folder_.Path());
    EXPECT_FALSE(handOver.empty()) << step << ": hand-over file";
    if (!handOver.empty()) fs::remove(handOver);
    CloseDocument(d_, ui_);
    EXPECT_EQ(ui_.recoveryFailures, 0) << step << ": recovery file";
    EXPECT_TRUE(ui_.writeErrors.empty()) << step << ": " << ui_.writeErrors[0];
    return bytes;
  }

  // An undo followed by a redo leaves the same file.
  void CheckUndoRedo(const std::string& step, const std::vector<char>& bytes) {
    if (!CanUndo(d_.UndoBuffer)) return;
    UndoDocument(d_, ui_);
    CheckSaved(step + ", undone");
    RedoDocument(d_, ui_);
    EXPECT_EQ(FirstDifference(bytes, CheckSaved(step + ", redone")), "")
        << step << ": undo and redo";
  }

  vqtest::TempFolder folder_;
  SchemDocument d_;
  FakeUi ui_;
  common::TELibrary lib_ = StatesLibrary();
  TSchViewState views_;
  TEditorState state_;
  StatesHost host_;
  StatesPointer pointer_;
  TPointerSettings settings_;
  platform::RecordingCanvas canvas_;
};

// A ground symbol joined to its net by name only gets a hidden connection flagged as power. It
// saves and reopens whether power and ground are hidden or shown, toggled in any order, and
// through undo and redo.
TEST_F(SavedStates, PowerLinksByNameSaveWithHidingOnAndOff) {
  Place(0, 0, 0);
  Place(0, 60, 0);
  Wire(15, 0, 45, 0);
  ASSERT_EQ(d_.Model.SchNets.size(), 1u);
  TNet& net = d_.Model.SchNets[0];
  net.name = "GND";
  net.connectPinsByName = true;
  PushDocumentUndo(d_, ui_);
  Place(2, 30, 40);
  ASSERT_EQ(d_.Model.SchNets[0].wires.size(), 2u);
  ASSERT_EQ(d_.Model.SchNets[0].wires[1].sheet, kHiddenLinkSheet);

  std::vector<char> bytes = CheckSaved("joined by name");
  CheckUndoRedo("joined by name", bytes);
  for (const char* step : {"hidden", "shown", "hidden again"}) {
    TogglePowerGndHidden(d_, ui_);
    ASSERT_TRUE(d_.Model.SchNets[0].wires[1].power) << "marked when hiding starts";
    bytes = CheckSaved(step);
    CheckUndoRedo(step, bytes);
    CheckSaved(std::string(step) + ", after undo and redo");
  }
  SchemDocument e;
  e.ProgramFolder = folder_.Path();
  ASSERT_TRUE(OpenDocument(e, folder_.Path() / "a.sxq", ui_));
  EXPECT_TRUE(e.Options.N_PowerGnd);
  EXPECT_EQ(e.Model.SchNets[0].wires[1].sheet, kHiddenLinkSheet) << "on no sheet either way";
  EXPECT_EQ(e.Model.SchElements[2].sheet, PowerGndSheet(0));
}

}  // namespace
}  // namespace rozararez
