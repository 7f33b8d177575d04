// Every state the editor can reach is a document its writer writes and its reader reads back:
// saved, reopened and saved again it gives the same bytes, an undo followed by a redo gives the
// same bytes, and the recovery and hand-over files are written as well. The states come from
// the editor's own gestures and commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/net_commands.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/editor/press.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/gestures.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/sheet_commands.h"
#include "rozararez/editor/table_commands.h"
#include "rozararez/editor/tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wirepath.h"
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

// Which records of two files differ, for a readable failure.
std::string RecordDifference(const fs::path& a, const fs::path& b) {
  TSchem x, y;
  SchemFileSide sx, sy;
  if (ReadSchemFile(a, x, sx).status != SchemReadStatus::Ok ||
      ReadSchemFile(b, y, sy).status != SchemReadStatus::Ok)
    return "unreadable";
  std::string d;
  auto check = [&](bool same, const std::string& what) {
    if (!same) d += what + "; ";
  };
  check(x.elements == y.elements, "elements");
  check(x.ports == y.ports, "ports");
  check(x.shapes == y.shapes, "shapes");
  check(x.tables == y.tables, "tables");
  check(x.buses == y.buses, "buses");
  check(x.groups == y.groups, "groups");
  check(x.sheetNames == y.sheetNames && x.currentSheet == y.currentSheet, "sheets");
  check(x.nets.size() == y.nets.size(), "net count");
  for (std::size_t i = 0; i < x.nets.size() && i < y.nets.size(); ++i) {
    const TNet &m = x.nets[i], &n = y.nets[i];
    check(m.currentWire == n.currentWire && m.currentPoint == n.currentPoint,
          "net " + std::to_string(i) + " current wire");
    check(m.pinElements == n.pinElements && m.pinPositions == n.pinPositions,
          "net " + std::to_string(i) + " pins");
    check(m.wires == n.wires, "net " + std::to_string(i) + " wires");
    check(m == n, "net " + std::to_string(i));
  }
  return d;
}

// What the pointer leaves behind without an edit or an undo step: the selection, and the
// current wire and point of a net or bus that a hover's hit test sets.
void ForgetPointerMarks(Schematic& m) {
  DeselectAll(m);
  for (TNet& n : m.SchNets) n.currentWire = n.currentPoint = 0;
  for (TBus& b : m.SchBuses) b.currentWire = b.currentPoint = 0;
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
// ending at x -/+ 15, y -/+ 3) and a ground symbol (part type 1, one pin "GND" ending 10 above).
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
  x.pins = {LibPin(-10, -3, 0, "A"), LibPin(-10, 3, 0, "B"), LibPin(10, -3, 2, "C"),
            LibPin(10, 3, 2, "D")};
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
  const TPointerSettings* settings = nullptr;
  TPointerSettings Settings() const override { return *settings; }
};

class SavedStates : public ::testing::Test, public PointerGestures<SavedStates> {
  friend class PointerGestures<SavedStates>;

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
    host_.d = &d_;
    host_.ui = &ui_;
    pointer_.d = &d_;
    settings_.PanelLibrary = &lib_;
    pointer_.settings = &settings_;
  }

  TPointerContext Ctx() { return editor_.Context(); }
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
    TPlacementState part;
    part.PlacePart = lib_.components[static_cast<std::size_t>(component)][0];
    BeginPlacement(editor_, part);
    Press(x, y);
    Release(x, y);
    editor_.ChooseTool(ctSelect);
  }
  // A wire from the free end of one pin to another's, by two clicks in the select tool.
  void Wire(double x0, double y0, double x1, double y1) {
    Click(x0, y0);
    Click(x1, y1);
    if (Drawing(editor_)) Click(x1, y1, TMouseButton::Right);
    editor_.ChooseTool(ctSelect);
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
        << step << ": saved, reopened, saved: " << RecordDifference(a, b) << "\n"
        << DumpNets(d_.Model) << "reopened:\n"
        << DumpNets(e.Model);
    const fs::path handOver = WriteHandOverFile(d_, ui_, folder_.Path());
    EXPECT_FALSE(handOver.empty()) << step << ": hand-over file";
    if (!handOver.empty()) fs::remove(handOver);
    CloseDocument(d_, ui_);
    EXPECT_EQ(ui_.recoveryFailures, 0) << step << ": recovery file";
    EXPECT_TRUE(ui_.writeErrors.empty()) << step << ": " << ui_.writeErrors[0];
    return bytes;
  }

  // An undo followed by a redo leaves the same file. The pointer's marks and the sheet shown
  // are no edits and no undo steps, so the snapshots keep those of the time they were taken:
  // they are cleared and set back here.
  void CheckUndoRedo(const std::string& step, const std::vector<char>& bytes) {
    if (!CanUndo(d_.UndoBuffer)) return;
    const std::int32_t sheet = d_.Model.CurSheet;
    const std::string before = DumpNets(d_.Model);
    fs::copy_file(folder_.Path() / "a.sxq", folder_.Path() / "before.sxq",
                  fs::copy_options::overwrite_existing);
    UndoDocument(d_, ui_);
    CheckSaved(step + ", undone");
    RedoDocument(d_, ui_);
    ForgetPointerMarks(d_.Model);
    d_.Model.CurSheet = sheet;
    EXPECT_EQ(FirstDifference(bytes, CheckSaved(step + ", redone")), "")
        << step << ": undo and redo: "
        << RecordDifference(folder_.Path() / "before.sxq", folder_.Path() / "a.sxq") << "\n"
        << before << "redone:\n"
        << DumpNets(d_.Model);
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
  TEditor editor_{d_.Model, views_, state_, d_.Options, host_, pointer_};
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

  ForgetPointerMarks(d_.Model);
  std::vector<char> bytes = CheckSaved("joined by name");
  CheckUndoRedo("joined by name", bytes);
  for (const char* step : {"hidden", "shown", "hidden again"}) {
    TogglePowerGndHidden(d_, ui_);
    ASSERT_TRUE(d_.Model.SchNets[0].wires[1].power) << "marked when hiding starts";
    ForgetPointerMarks(d_.Model);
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

// The answers a user gives the menus' questions: a name from the list, always Yes.
struct RandomEditPrompts : TPopupPrompts {
  std::string answer;
  std::string Text(int) override { return {}; }
  std::string Input(const std::string&, const std::string&, const std::string&) override {
    return answer;
  }
  bool Confirm(const std::string&) override { return true; }
  void Inform(const std::string&) override {}
};

// The net chooser picks a given net, with or without a wire; the router is the program's.
struct ScriptedNetDialogs : TNetDialogs {
  int net = -1;
  bool withoutWire = false;
  std::optional<std::string> ChooseBusNetName(const Schematic&, int, int,
                                              const std::string& name) override {
    return name;
  }
  int ChooseNet(const Schematic&, bool& without) override {
    without = withoutWire;
    return net;
  }
  WirePathFinder* Finder() override { return &finder; }
  TWirePathFinder finder;
};

class RandomEdits : public SavedStates {
 protected:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(std::max(n, 1))); }
  double GridPoint() { return views_.SchGrid.Step * (Pick(40) + 2); }

  // A used element of the current sheet and one of its pins; false when there is none.
  bool AnyPin(int& element, int& pin) {
    std::vector<std::pair<int, int>> pins;
    const Schematic& m = d_.Model;
    for (int e = 0; e < static_cast<int>(m.SchElements.size()); ++e) {
      const TElement& el = m.SchElements[static_cast<std::size_t>(e)];
      if (!el.used || el.sheet != m.CurSheet) continue;
      for (int p = 0; p < static_cast<int>(el.pins.size()); ++p)
        if (el.pins[static_cast<std::size_t>(p)].used) pins.emplace_back(e, p);
    }
    if (pins.empty()) return false;
    const auto chosen = pins[static_cast<std::size_t>(Pick(static_cast<int>(pins.size())))];
    element = chosen.first;
    pin = chosen.second;
    return true;
  }
  int AnyUsedNet() {
    std::vector<int> nets;
    for (int n = 0; n < static_cast<int>(d_.Model.SchNets.size()); ++n)
      if (d_.Model.SchNets[static_cast<std::size_t>(n)].used) nets.push_back(n);
    return nets.empty() ? -1 : nets[static_cast<std::size_t>(Pick(static_cast<int>(nets.size())))];
  }
  void SelectOne() {
    DeselectAll(d_.Model);
    int e = -1, p = -1;
    if (AnyPin(e, p)) d_.Model.SchElements[static_cast<std::size_t>(e)].selected = true;
  }
  TPopupContext Popup() { return TPopupContext{d_, state_, ui_, prompts_}; }

  // One random edit through the editor; its name.
  std::string Edit() {
    Schematic& m = d_.Model;
    int e = -1, p = -1, e2 = -1, p2 = -1;
    switch (Pick(17)) {
      case 0:
      case 1: {
        const int component = Pick(3);
        Place(component, GridPoint(), GridPoint());
        return "place " + std::to_string(component);
      }
      case 2:
      case 3:
        if (!AnyPin(e, p) || !AnyPin(e2, p2)) return "no wire";
        Wire(ElementPinX(m, e, p), ElementPinY(m, e, p), ElementPinX(m, e2, p2),
             ElementPinY(m, e2, p2));
        return "wire " + std::to_string(e) + "/" + std::to_string(p) + " to " +
               std::to_string(e2) + "/" + std::to_string(p2);
      case 4: {
        editor_.ChooseTool(ctBus);
        const double x = GridPoint(), y = GridPoint();
        Click(x, y);
        Click(x + 40, y);
        Click(x + 40, y, TMouseButton::Right);
        editor_.ChooseTool(ctSelect);
        return "bus";
      }
      case 5: {
        editor_.ChooseTool(ctPort);
        const double x = GridPoint(), y = GridPoint();
        Press(x, y);
        Release(x, y);
        editor_.ChooseTool(ctSelect);
        return "port";
      }
      case 6: {
        const int net = AnyUsedNet();
        if (net < 0) return "no net to name";
        state_.PopupNet = net;
        prompts_.answer = Pick(2) == 0 ? "GND" : "N" + std::to_string(Pick(3));
        TPopupContext c = Popup();
        NN_NameClick(c);
        m.SchNets[static_cast<std::size_t>(net)].connectPinsByName = true;
        ConnectPinsByName(m);
        UpdateConnectivity(m, d_.Options);
        PushDocumentUndo(d_, ui_);
        return "name net " + std::to_string(net) + " " + prompts_.answer + ", pins by name";
      }
      case 7: {
        const int net = AnyUsedNet();
        if (net < 0 || !AnyPin(e, p)) return "no pin to add";
        state_.PopupElement = e;
        state_.PopupPin = p;
        dialogs_.net = net;
        dialogs_.withoutWire = Pick(2) == 0;
        TPopupContext c = Popup();
        NC_AddToNetClick(c, dialogs_);
        return "add pin " + std::to_string(e) + "/" + std::to_string(p) + " to net " +
               std::to_string(net) + (dialogs_.withoutWire ? " without a wire" : "");
      }
      case 8: {
        if (!AnyPin(e, p)) return "no pin to take out";
        state_.PopupElement = e;
        state_.PopupPin = p;
        TPopupContext c = Popup();
        NC_DeleteFromNetClick(c);
        return "take pin " + std::to_string(e) + "/" + std::to_string(p) + " out";
      }
      case 9:
        TogglePowerGndHidden(d_, ui_);
        return d_.Options.N_PowerGnd ? "hide power" : "show power";
      case 10:
        SelectOne();
        DeleteDocumentSelection(d_, &editor_, ui_);
        return "delete";
      case 11:
        SelectOne();
        RotateDocumentSelection(d_, ui_, views_.MainView);
        return "rotate";
      case 12:
        SelectOne();
        MirrorCommand(d_, Pick(2) == 0, views_.SchGrid.Step, ui_);
        return "mirror";
      case 13: {
        if (!AnyPin(e, p)) return "nothing to drag";
        const TElement& el = m.SchElements[static_cast<std::size_t>(e)];
        const double dx = views_.SchGrid.Step * (Pick(9) - 4);
        const double dy = views_.SchGrid.Step * (Pick(9) - 4);
        DeselectAll(m);
        Drag(el.x, el.y, el.x + dx, el.y + dy);
        return "drag " + std::to_string(e);
      }
      case 14:
        if (Pick(2) == 0 || m.SheetNames.size() > 2) {
          m.CurSheet = Pick(static_cast<int>(m.SheetNames.size()));
          return "sheet " + std::to_string(m.CurSheet);
        } else {
          TPopupContext c = Popup();
          NP_AddClick(c);
          return "add sheet";
        }
      case 15:
        UndoDocument(d_, ui_);
        return "undo";
      default:
        RedoDocument(d_, ui_);
        return "redo";
    }
  }

  std::mt19937 rng_;
  RandomEditPrompts prompts_;
  ScriptedNetDialogs dialogs_;
};

TEST_F(RandomEdits, EveryStateSavesReopensAndUndoesToTheSameBytes) {
  views_.SchGrid.Enabled = true;
  for (const unsigned seed : {23u, 41u, 67u, 79u, 97u}) {
    rng_.seed(seed);
    NewDocument(d_, "Лист 1", ui_);
    d_.Options.N_PowerGnd = d_.Labels.N_PowerGnd = false;
    std::string steps = "seed " + std::to_string(seed);
    for (int i = 0; i < 36 && !HasFailure(); ++i) {
      steps += "; " + Edit();
      SCOPED_TRACE(steps);
      ForgetPointerMarks(d_.Model);
      const std::vector<char> bytes = CheckSaved("step " + std::to_string(i));
      CheckUndoRedo("step " + std::to_string(i), bytes);
    }
  }
}

// Shapes, tables and buses through the editor's own gestures and commands: every state they
// reach saves, reopens to the same bytes, and an undo and a redo over it give those bytes back.
TEST_F(RandomEdits, ShapesTablesAndBusesSaveReopenAndUndoToTheSameBytes) {
  std::vector<std::pair<std::string, std::function<void()>>> steps;
  auto tool = [&](const char* button) {
    TCursor c;
    ApplyToolButton(editor_, views_.Flags, *FindToolButton(button), c);
  };
  auto lastShape = [&]() -> int {
    for (int i = static_cast<int>(d_.Model.SchShapes.size()) - 1; i >= 0; --i)
      if (d_.Model.SchShapes[static_cast<std::size_t>(i)].used) return i;
    return -1;
  };
  steps.emplace_back("rectangle drawn from its bottom-right corner", [&] {
    tool("SBRect");
    Drag(60, 40, 20, 10);
    editor_.ChooseTool(ctSelect);
  });
  steps.emplace_back("polygon", [&] {
    tool("SBPolygon");
    Drag(100, 0, 140, 0);
    Drag(140, 0, 140, 30);
    Press(150, 50, TMouseButton::Right);
    Release(150, 50, TMouseButton::Right);
    editor_.ChooseTool(ctSelect);
  });
  steps.emplace_back("rectangle turned", [&] {
    DeselectAll(d_.Model);
    d_.Model.SchShapes[0].selected = true;
    RotateDocumentSelection(d_, ui_, views_.MainView);
  });
  steps.emplace_back("rectangle's corner dragged past the other side", [&] {
    DeselectAll(d_.Model);
    TPShape& r = d_.Model.SchShapes[0];
    r.selected = true;
    Drag(r.points[1].x, r.points[0].y, r.points[0].x - 30, r.points[0].y - 7);
  });
  steps.emplace_back("text", [&] {
    tool("SBText");
    Press(20, 120);
    Release(20, 120);
    for (const char* k : {"A", "B", "C"}) {
      TPointerContext c = Ctx();
      FormKeyPress(c, k);
    }
    TPointerContext c = Ctx();
    FormKeyPress(c, "\r");
    editor_.ChooseTool(ctSelect);
  });
  steps.emplace_back("text turned", [&] {
    DeselectAll(d_.Model);
    d_.Model.SchShapes[static_cast<std::size_t>(lastShape())].selected = true;
    RotateDocumentSelection(d_, ui_, views_.MainView);
  });
  steps.emplace_back("text's corner dragged out", [&] {
    DeselectAll(d_.Model);
    TPShape& t = d_.Model.SchShapes[static_cast<std::size_t>(lastShape())];
    t.selected = true;
    Drag(t.points[1].x, t.points[1].y, t.points[1].x + 40, t.points[1].y + 25);
  });
  steps.emplace_back("polygon moved", [&] {
    DeselectAll(d_.Model);
    const TPShape& p = d_.Model.SchShapes[1];
    Drag((p.points[0].x + p.points[1].x) / 2, p.points[0].y,
         (p.points[0].x + p.points[1].x) / 2 + 10, p.points[0].y + 20);
  });
  steps.emplace_back("table", [&] {
    Schematic& m = d_.Model;
    const int slot = NewTable(m);
    platform::Font f;
    f.name = "Arial";
    f.size = 9;
    CreateTable(m.SchTables[static_cast<std::size_t>(slot)], m.CurSheet, "T", f, 0, 1, 3, 2, 1.0,
                8.0, 200, 100);
    m.SchTables[static_cast<std::size_t>(slot)].cells[1][0].text = "a\nb\n";
    PushDocumentUndo(d_, ui_);
  });
  steps.emplace_back("table row added", [&] {
    state_.PopupTable = 0;
    d_.Model.SchTables[0].selectedColumn = d_.Model.SchTables[0].selectedRow = -1;
    TableEditCommand(d_, state_, TTableEdit::AddRow, ui_);
  });
  steps.emplace_back("table row height", [&] {
    state_.PopupTable = 0;
    d_.Model.SchTables[0].selectedColumn = 1;
    d_.Model.SchTables[0].selectedRow = 2;
    RowHeightCommand(d_, state_, 12.5, ui_);
  });
  steps.emplace_back("table turned", [&] {
    DeselectAll(d_.Model);
    d_.Model.SchTables[0].selected = true;
    RotateDocumentSelection(d_, ui_, views_.MainView);
  });
  steps.emplace_back("bus with a branch", [&] {
    editor_.ChooseTool(ctBus);
    Click(0, 200);
    Click(80, 200);
    Click(80, 200, TMouseButton::Right);
    Click(40, 200);
    Click(40, 240);
    Click(40, 240, TMouseButton::Right);
    editor_.ChooseTool(ctSelect);
  });
  steps.emplace_back("port on the bus's free end", [&] {
    editor_.ChooseTool(ctPort);
    Press(80, 200);
    Release(80, 200);
    editor_.ChooseTool(ctSelect);
  });
  steps.emplace_back("resistor wired into the bus", [&] {
    Place(0, 20, 260);
    Wire(5, 260, 5, 200);
  });
  steps.emplace_back("bus branch segment dragged", [&] {
    DeselectAll(d_.Model);
    Drag(40, 230, 45, 230);
  });
  steps.emplace_back("bus stretch deleted", [&] {
    Move(70, 200);
    state_.PopupBus = 0;
    state_.PopupX = 70;
    state_.PopupY = 200;
    TPopupContext c = Popup();
    NB_CroplineClick(c);
  });
  steps.emplace_back("bus split into a line", [&] {
    Move(20, 200);
    state_.PopupBus = 0;
    state_.PopupX = 20;
    state_.PopupY = 200;
    TPopupContext c = Popup();
    NB_CreateLineClick(c);
  });
  steps.emplace_back("everything deleted but the resistor", [&] {
    SelectAllObjects(d_.Model);
    for (TElement& e : d_.Model.SchElements) e.selected = false;
    DeleteDocumentSelection(d_, &editor_, ui_);
  });
  views_.SchGrid.Enabled = false;
  NewDocument(d_, "Лист 1", ui_);
  std::string done;
  std::vector<char> last;
  for (auto& [name, edit] : steps) {
    if (HasFailure()) break;
    done += "; " + name;
    SCOPED_TRACE(done);
    edit();
    ForgetPointerMarks(d_.Model);
    const std::vector<char> bytes = CheckSaved(name);
    EXPECT_NE(bytes, last) << name << " changed nothing";
    last = bytes;
    CheckUndoRedo(name, bytes);
  }
}

// Where the wires of a moved or mirrored part run: never through a body, never along another
// net's wire nor less than a grid step beside it (drawn, the two would read as one wire).
class DisplacedWires : public SavedStates {
 protected:
  // Whether a segment of a net's wire on the sheet enters the inside of an element's body.
  std::string ThroughBodies() const {
    std::string found;
    const Schematic& m = d_.Model;
    for (const TNet& n : m.SchNets)
      for (const TNLine& w : n.wires)
        for (std::size_t k = 1; n.used && w.sheet >= 0 && k < w.points.size(); ++k)
          for (const TElement& e : m.SchElements) {
            const TWirePoint &p = w.points[k - 1], &q = w.points[k];
            if (e.used && e.sheet == w.sheet && std::max(p.x, q.x) > e.x - e.width / 2 + 0.5 &&
                std::min(p.x, q.x) < e.x + e.width / 2 - 0.5 &&
                std::max(p.y, q.y) > e.y - e.height / 2 + 0.5 &&
                std::min(p.y, q.y) < e.y + e.height / 2 - 0.5)
              found += n.name + " through " + e.label + "; ";
          }
    return found;
  }
  // Whether two nets' wires run side by side, sharing a stretch along, less than a grid step
  // apart across (on one line included).
  std::string AlongOtherNets() const {
    std::string found;
    const auto& nets = d_.Model.SchNets;
    const double step = views_.SchGrid.Step;
    auto overlap = [](double a1, double a2, double b1, double b2) {
      return std::min(std::max(a1, a2), std::max(b1, b2)) -
                 std::max(std::min(a1, a2), std::min(b1, b2)) > 1e-6;
    };
    for (std::size_t i = 0; i < nets.size(); ++i)
      for (std::size_t j = i + 1; j < nets.size(); ++j)
        for (const TNLine& v : nets[i].wires)
          for (const TNLine& w : nets[j].wires)
            for (std::size_t a = 1; nets[i].used && nets[j].used && a < v.points.size(); ++a)
              for (std::size_t b = 1; b < w.points.size(); ++b) {
                const TWirePoint &p = v.points[a - 1], &q = v.points[a];
                const TWirePoint &r = w.points[b - 1], &t = w.points[b];
                const bool horizontal = p.y == q.y && r.y == t.y && p.x != q.x && r.x != t.x &&
                                        std::fabs(p.y - r.y) < step - 1e-6 &&
                                        overlap(p.x, q.x, r.x, t.x);
                const bool vertical = p.x == q.x && r.x == t.x && p.y != q.y && r.y != t.y &&
                                      std::fabs(p.x - r.x) < step - 1e-6 &&
                                      overlap(p.y, q.y, r.y, t.y);
                if (v.sheet == w.sheet && v.sheet >= 0 && (horizontal || vertical))
                  found += nets[i].name + " along " + nets[j].name + "; ";
              }
    return found;
  }
  // Each pin's net by name, element by element.
  std::string PinNets() const {
    std::string out;
    const Schematic& m = d_.Model;
    for (const TElement& e : m.SchElements) {
      out += e.label + ":";
      for (const TECont& p : e.pins)
        out += " " + (p.net >= 0 ? m.SchNets[static_cast<std::size_t>(p.net)].name : "-");
      out += "\n";
    }
    return out;
  }
  // Whether every end of a wire on another wire or on a bus lies on the segment it names.
  std::string JointsOffTheirSegments() const {
    std::string found;
    const Schematic& m = d_.Model;
    for (const TNet& n : m.SchNets)
      for (const TNLine& w : n.wires)
        for (const bool atEnd : {false, true}) {
          const TNLine* t = n.used && w.sheet >= 0 ? JoinedWire(m, w, atEnd) : nullptr;
          if (t == nullptr) continue;
          const std::size_t k = static_cast<std::size_t>(atEnd ? w.endSub : w.startSub);
          const TWirePoint &a = t->points[k - 1], &b = t->points[k];
          const TWirePoint& e = atEnd ? w.points.back() : w.points.front();
          const bool on = e.x >= std::min(a.x, b.x) - 1e-6 && e.x <= std::max(a.x, b.x) + 1e-6 &&
                          e.y >= std::min(a.y, b.y) - 1e-6 && e.y <= std::max(a.y, b.y) + 1e-6;
          if (!on) found += n.name + (atEnd ? " end" : " start") + " off its segment; ";
        }
    return found;
  }
};

// Parts whose pin ends lie on the default grid: a resistor (pins ending 3 steps left and right
// of its origin), a four-pin connector (pins ending 3 steps left and right, 1 step above and
// below), a ground symbol (part type 1, its pin ending 2 steps above) and a capacitor standing
// upright (pins ending 2 steps above and below).
common::TELibrary GridLibrary(double g) {
  common::TELibrary lib;
  lib.name = "grid";
  auto part = [g](const char* name, const char* prefix, double w, double h) {
    common::TERecord r;
    r.present = true;
    r.componentName = name;
    r.prefix = prefix;
    r.width = w * g;
    r.height = h * g;
    return r;
  };
  auto pin = [g](double x, double y, int orientation, const char* name) {
    common::TECont p = LibPin(x * g, y * g, orientation, name);
    p.length = g;
    return p;
  };
  common::TERecord r = part("RES", "R", 4, 2);
  r.pins = {pin(-2, 0, 0, "1"), pin(2, 0, 2, "2")};
  common::TERecord x = part("CONN", "X", 4, 6);
  x.pins = {pin(-2, -1, 0, "A"), pin(-2, 1, 0, "B"), pin(2, -1, 2, "C"), pin(2, 1, 2, "D")};
  common::TERecord gnd = part("GND", "GND", 2, 2);
  gnd.partType = 1;
  gnd.pins = {pin(0, -1, 1, "GND")};
  common::TERecord c = part("CAP", "C", 2, 2);
  c.pins = {pin(0, -1, 1, "1"), pin(0, 1, 3, "2")};
  lib.components = {{r}, {x}, {gnd}, {c}};
  lib.currentComponent = 0;
  return lib;
}

TEST_F(DisplacedWires, AMirroredConnectorsWiresGoAroundItsBody) {
  views_.SchGrid.Enabled = false;
  Place(1, 100, 100);  // X1: pins ending at (85, 97), (85, 103), (115, 97), (115, 103)
  Place(0, 40, 97);    // R1, its pin 2 ending at (55, 97)
  Place(0, 40, 127);   // R2, its pin 2 ending at (55, 127)
  Place(0, 160, 97);   // R3, its pin 1 ending at (145, 97)
  Place(0, 160, 127);  // R4
  const TElement& x = d_.Model.SchElements[0];
  ASSERT_EQ(x.label, "X1");
  ASSERT_DOUBLE_EQ(ElementPinY(d_.Model, 0, 0), 97);
  Wire(55, 97, ElementPinX(d_.Model, 0, 0), ElementPinY(d_.Model, 0, 0));
  Wire(55, 127, ElementPinX(d_.Model, 0, 1), ElementPinY(d_.Model, 0, 1));
  Wire(145, 97, ElementPinX(d_.Model, 0, 2), ElementPinY(d_.Model, 0, 2));
  Wire(145, 127, ElementPinX(d_.Model, 0, 3), ElementPinY(d_.Model, 0, 3));
  ASSERT_EQ(d_.Model.SchNets.size(), 4u);
  ASSERT_EQ(ThroughBodies(), "");
  for (const bool horizontal : {true, false}) {
    DeselectAll(d_.Model);
    d_.Model.SchElements[0].selected = true;
    MirrorCommand(d_, horizontal, views_.SchGrid.Step, ui_);
    EXPECT_EQ(ThroughBodies(), "") << (horizontal ? "left-right" : "top-bottom");
    EXPECT_EQ(AlongOtherNets(), "") << (horizontal ? "left-right" : "top-bottom") << DumpNets(d_.Model);
  }
}

TEST_F(DisplacedWires, AWireFollowingAMovedPartNeverRunsAlongAnotherNet) {
  views_.SchGrid.Enabled = false;
  Place(0, 40, 100);   // R1, pin 2 ending at (55, 100)
  Place(0, 120, 100);  // R2, pin 1 ending at (105, 100)
  Place(0, 40, 60);    // R3, pin 2 ending at (55, 60)
  Place(0, 120, 60);   // R4, pin 1 ending at (105, 60)
  Wire(55, 100, 105, 100);  // GND along y = 100
  Wire(55, 60, 105, 60);    // IN_B along y = 60
  ASSERT_EQ(d_.Model.SchNets.size(), 2u);
  d_.Model.SchNets[0].name = "GND";
  d_.Model.SchNets[1].name = "IN_B";
  ASSERT_EQ(AlongOtherNets(), "");
  // R4 taken down by 40 and right by 40: IN_B's one straight wire would follow its pin onto
  // y = 100, over GND.
  DeselectAll(d_.Model);
  Drag(126, 62, 166, 102);
  ASSERT_DOUBLE_EQ(d_.Model.SchElements[3].y, 100);
  EXPECT_EQ(AlongOtherNets(), "");
  EXPECT_EQ(ThroughBodies(), "");
  CheckSaved("moved");
}

// A two-point wire whose pins came out of line takes a Z whose middle leg lies halfway between
// them: with the grid on, half a step off the grid, where it can run beside another net's wire
// on the grid. R2 is taken down 3 steps and along by 0 and 1 steps: its wire's middle leg would
// lie on N1's wire, or half a step beside it.
TEST_F(DisplacedWires, AWireFollowingAMovedPartKeepsAGridStepFromAnotherNet) {
  const double g = views_.SchGrid.Step;
  for (const int along : {0, 1}) {
    SCOPED_TRACE(along);
    NewDocument(d_, "Лист 1", ui_);
    lib_ = GridLibrary(g);
    views_.SchGrid.Enabled = true;
    Place(3, 15 * g, 10 * g);  // C1, its pin 2 ending at (15, 12) steps
    Place(3, 15 * g, 30 * g);  // C2, its pin 1 ending at (15, 28)
    Place(0, 5 * g, 18 * g);   // R1, its pin 2 ending at (8, 18)
    Place(0, 25 * g, 18 * g);  // R2, its pin 1 ending at (22, 18)
    Wire(15 * g, 12 * g, 15 * g, 28 * g);
    Wire(8 * g, 18 * g, 22 * g, 18 * g);
    ASSERT_EQ(d_.Model.SchNets.size(), 2u) << DumpNets(d_.Model);
    d_.Model.SchNets[0].name = "N1";
    d_.Model.SchNets[1].name = "N2";
    ASSERT_EQ(AlongOtherNets(), "") << DumpNets(d_.Model);
    const std::string nets = PinNets();
    DeselectAll(d_.Model);
    Drag(25 * g, 18 * g, (25 + along) * g, 21 * g);
    ASSERT_NEAR(ElementPinX(d_.Model, 3, 0), (22 + along) * g, 1e-9);
    EXPECT_EQ(AlongOtherNets(), "") << DumpNets(d_.Model);
    EXPECT_EQ(ThroughBodies(), "") << DumpNets(d_.Model);
    EXPECT_EQ(PinNets(), nets);
    CheckSaved("moved");
  }
}

// A connector mirrored left to right takes the ends of every wire on its pins across its body.
// Each is laid anew around it, whatever else it holds: a plain wire to a resistor, a bus entry,
// a wire that another wire of its net joins and a ground wire joined to another ground by name
// (a hidden connection on it, to a ground symbol elsewhere). The joining wire follows the new run; every net keeps its
// pins.
TEST_F(DisplacedWires, AMirroredConnectorsWiresGoAroundItsBodyWhateverTheyHold) {
  const double g = views_.SchGrid.Step;
  lib_ = GridLibrary(g);
  views_.SchGrid.Enabled = true;
  Place(1, 20 * g, 20 * g);  // X1: pins ending at (17, 19), (17, 21), (23, 19), (23, 21) steps
  Place(0, 8 * g, 19 * g);   // R1, its pin 2 ending at (11, 19)
  Place(0, 32 * g, 19 * g);  // R3, its pin 1 ending at (29, 19)
  Place(3, 26 * g, 14 * g);  // C1, its pin 2 ending at (26, 16)
  Place(0, 36 * g, 21 * g);  // R4, its pin 1 ending at (33, 21)
  ASSERT_EQ(d_.Model.SchElements[0].label, "X1");
  Wire(11 * g, 19 * g, 17 * g, 19 * g);  // A to R1
  editor_.ChooseTool(ctBus);                // a bus down x = 13 steps
  Click(13 * g, 20 * g);
  Click(13 * g, 30 * g);
  Click(13 * g, 30 * g, TMouseButton::Right);
  editor_.ChooseTool(ctSelect);
  Wire(17 * g, 21 * g, 13 * g, 21 * g);  // B into the bus
  Wire(23 * g, 19 * g, 29 * g, 19 * g);  // C to R3
  Wire(26 * g, 16 * g, 26 * g, 19 * g);  // C1 joins C's wire
  Wire(23 * g, 21 * g, 33 * g, 21 * g);  // D to R4
  ASSERT_EQ(d_.Model.SchNets.size(), 4u) << DumpNets(d_.Model);
  const std::array<const char*, 4> names = {"A", "B", "C", "GND"};
  for (std::size_t n = 0; n < names.size(); ++n) d_.Model.SchNets[n].name = names[n];
  ASSERT_EQ(d_.Model.SchNets[1].wires[0].endKind, ekBusEntry) << DumpNets(d_.Model);
  ASSERT_EQ(d_.Model.SchNets[2].wires.size(), 2u) << DumpNets(d_.Model);
  ASSERT_EQ(d_.Model.SchNets[2].wires[1].endKind, ekNetWire) << DumpNets(d_.Model);
  d_.Model.SchNets[3].connectPinsByName = true;
  PushDocumentUndo(d_, ui_);
  Place(2, 40 * g, 40 * g);  // a ground symbol, joined to GND by name
  ASSERT_EQ(d_.Model.SchNets[3].wires.size(), 2u) << DumpNets(d_.Model);
  ASSERT_EQ(d_.Model.SchNets[3].wires[1].sheet, kHiddenLinkSheet);
  ASSERT_EQ(ThroughBodies(), "") << DumpNets(d_.Model);
  ASSERT_EQ(AlongOtherNets(), "") << DumpNets(d_.Model);
  const std::string nets = PinNets();

  DeselectAll(d_.Model);
  d_.Model.SchElements[0].selected = true;
  MirrorCommand(d_, true, g, ui_);
  EXPECT_EQ(ThroughBodies(), "") << DumpNets(d_.Model);
  EXPECT_EQ(AlongOtherNets(), "") << DumpNets(d_.Model);
  EXPECT_EQ(JointsOffTheirSegments(), "") << DumpNets(d_.Model);
  EXPECT_EQ(d_.Model.SchNets[1].wires[0].endKind, ekBusEntry);
  EXPECT_EQ(d_.Model.SchNets[2].wires[1].endKind, ekNetWire);
  EXPECT_EQ(PinNets(), nets);
  ForgetPointerMarks(d_.Model);
  const std::vector<char> bytes = CheckSaved("mirrored");
  CheckUndoRedo("mirrored", bytes);
}

}  // namespace
}  // namespace rozararez

