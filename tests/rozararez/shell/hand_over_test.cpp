// Handing the schematic to the layout program and starting the other programs and the help,
// with a process starter that only records.
#include "tests/rozararez/model/fixtures.h"
#include "rozararez/shell/hand_over.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/fieldio.h"
#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/import/import_schem.h"
#include "platform/process.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/nets.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

struct FakeStarter : platform::ProcessStarter {
  struct Start {
    fs::path program;
    std::vector<std::string> arguments;
  };
  bool StartProgram(const fs::path& program, const std::vector<std::string>& args) override {
    starts.push_back({program, args});
    return starts_;
  }
  bool OpenUrl(const std::string&) override { return false; }
  bool OpenFile(const fs::path& file) override {
    opened.push_back(file);
    return true;
  }
  std::vector<Start> starts;
  std::vector<fs::path> opened;
  bool starts_ = true;
};

struct QuietUi : SchemDocumentUi {
  void ShowMessage(int n) override { messages.push_back(n); }
  void ShowWriteError(const fs::path& f, const std::exception&) override { writeErrors.push_back(f); }
  void SetCaption(const fs::path&) override {}
  void AddRecentFile(const fs::path& p) override { recent.push_back(p); }
  void UpdateRecentMenu() override {}
  void SyncScaleControls() override {}
  void ReportRecoveryFailure(const fs::path&, const std::exception&) override {}
  std::vector<int> messages;
  std::vector<fs::path> writeErrors;
  std::vector<fs::path> recent;
};

fs::perms Perms(const fs::path& p) { return fs::status(p).permissions(); }

// The hand-over file read as the layout program reads its command-line file.
layout::TBoard ReadAsBoard(const fs::path& file) {
  layout::TBoard board;
  layout::BoardFileSide side;
  layout::BoardFileHooks hooks;
  hooks.importSchematic = [](layout::TBoard& b, common::TFileBuffer& image) {
    return layout::ImportRozararez(b, image, layout::NetDefaults{});
  };
  const layout::BoardReadResult r = layout::ReadBoardFile(board, side, file, hooks);
  EXPECT_EQ(r.status, layout::BoardReadStatus::Ok) << r.detail;
  EXPECT_TRUE(r.schematic);
  return board;
}

// A two-pin part with a 12 x 6 pattern of two pads bound to its pins, drawn at (x, y) of `sheet`.
void AddResistor(Schematic& m, const char* label, double x, double y, int sheet) {
  const int e = fixtures::AddElement(
      m, x, y, {fixtures::PinEndingAt(-20, 0, 0), fixtures::PinEndingAt(20, 0, 2)}, label, sheet);
  TElement& el = m.SchElements[e];
  el.type = el.pattern.name = "R0805";
  el.pattern.bodyWidth = 12.0;
  el.pattern.bodyHeight = 6.0;
  el.pattern.padWidth = el.pattern.padHeight = 2.0;
  el.pattern.pads.resize(4);
  for (int k = 1; k <= 2; ++k) {
    el.pattern.pads[k].number = k;
    el.pattern.pads[k].numberText = std::to_string(k);
    el.pattern.pads[k].x = k == 1 ? -5.0 : 5.0;
    el.pattern.pads[k].width = el.pattern.pads[k].height = 2.0;
    el.pins[k - 1].padIndex = k;
  }
}

// The component library shipped beside the programs.
void ReadShippedLibrary(common::TELibrary& lib) {
  common::InitELibrary(lib);
  ASSERT_EQ(common::ReadComponentLibrary(lib, fs::path(VQ_BIN_DIR) / "Lib" / "Основные.eli"),
            common::LibraryRead::Ok);
}

// Every section of every component of the shipped library placed, a column per component;
// their pins (element, pin) in order. Empty when the library cannot be read.
std::vector<std::pair<int, int>> PlaceEverySection(Schematic& m) {
  common::TELibrary lib;
  common::InitELibrary(lib);
  std::vector<std::pair<int, int>> pins;
  if (common::ReadComponentLibrary(lib, fs::path(VQ_BIN_DIR) / "Lib" / "Основные.eli") !=
      common::LibraryRead::Ok)
    return pins;
  SchOptions options;
  TSnapGrid grid;
  const TPlaceSettings place{0, false};
  for (std::size_t c = 0; c < lib.components.size(); ++c) {
    for (std::size_t part = 0; part < lib.components[c].size(); ++part) {
      const int e = NewElement(m, lib, static_cast<int>(c), static_cast<int>(part),
                               100.0 * static_cast<double>(c), 60.0 * static_cast<double>(part),
                               options, grid, place);
      if (e < 0) return {};
      for (std::size_t k = 0; k < m.SchElements[e].pins.size(); ++k)
        pins.emplace_back(e, static_cast<int>(k));
    }
  }
  return pins;
}

class HandOver : public ::testing::Test {
 protected:
  HandOver() {
    program_ = folder_.Path() / "bin";
    base_ = folder_.Path() / "run";
    fs::create_directories(program_);
    fs::create_directories(base_);
    doc_.ProgramFolder = program_;
    NewDocument(doc_, "Лист 1", ui_);
  }
  vqtest::TempFolder folder_;
  fs::path program_, base_;
  SchemDocument doc_;
  QuietUi ui_;
  FakeStarter starter_;
};

TEST_F(HandOver, LayoutProgramBesideThisOneGetsThePrivateFileWhichReadsAsABoard) {
  // R1 and C1 in parallel between VCC and GND, each pin bound to its pad.
  const fs::path source = folder_.Path() / "design.sxq";
  Schematic& m = doc_.Model;
  for (const char* label : {"R1", "C1"}) {
    const int e = fixtures::AddElement(
        m, label[0] == 'R' ? 0 : 60, 0,
        {fixtures::PinEndingAt(-20, 0, 0), fixtures::PinEndingAt(20, 0, 2)}, label);
    TElement& el = m.SchElements[e];
    el.type = el.pattern.name = label[0] == 'R' ? "R0805" : "C0603";
    el.pattern.padWidth = el.pattern.padHeight = 2.0;
    el.pattern.pads.resize(4);
    for (int k = 1; k <= 2; ++k) {
      el.pattern.pads[k].number = k;
      el.pattern.pads[k].numberText = std::to_string(k);
      el.pattern.pads[k].x = 3.0 * k;
      el.pattern.pads[k].width = el.pattern.pads[k].height = 2.0;
      el.pins[k - 1].padIndex = k;
    }
  }
  fixtures::AddNet(m, {{0, 0}, {1, 0}}, "VCC");
  fixtures::AddNet(m, {{0, 1}, {1, 1}}, "GND");
  ASSERT_TRUE(SaveDocument(doc_, source, ui_));
  ui_.recent.clear();

  EXPECT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  EXPECT_EQ(starter_.starts[0].program, program_ / "vantorel");
  ASSERT_EQ(starter_.starts[0].arguments.size(), 1u);
  const fs::path file = starter_.starts[0].arguments[0];
  EXPECT_TRUE(common::IsHandOverFileName(file)) << file;
  EXPECT_EQ(file.parent_path().parent_path(), base_);
  EXPECT_TRUE(fs::is_empty(program_));  // nothing in the shared program folder
  EXPECT_EQ(Perms(file.parent_path()) & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  // The document keeps its name and saved state, and the file stays off the recent files.
  EXPECT_EQ(doc_.DocumentFile, source);
  EXPECT_TRUE(doc_.DocumentSaved);
  EXPECT_TRUE(ui_.recent.empty());

  const layout::TBoard board = ReadAsBoard(file);
  std::vector<std::string> parts, nets;
  for (const layout::TComponent& c : board.components) parts.push_back(c.refDes);
  for (const auto& n : board.nets) nets.push_back(n.name);
  EXPECT_EQ(parts, (std::vector<std::string>{"R1", "C1"}));
  EXPECT_EQ(nets, (std::vector<std::string>{"VCC", "GND"}));
  ASSERT_EQ(board.components.size(), 2u);
  ASSERT_GE(board.components[0].pads.size(), 3u);
  EXPECT_EQ(board.components[0].pads[1].net, 0);
  EXPECT_EQ(board.components[0].pads[2].net, 1);

  // Twice before the layout program has read the first: a second file, the first left alone.
  EXPECT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 2u);
  const fs::path second = starter_.starts[1].arguments.at(0);
  EXPECT_NE(second, file);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(second.parent_path(), file.parent_path());

  // A layout program that does not start leaves no file behind.
  starter_.starts_ = false;
  EXPECT_TRUE(ConvertToBoard(doc_, ui_, starter_, program_, base_).has_value());
  ASSERT_EQ(starter_.starts.size(), 3u);
  EXPECT_FALSE(fs::exists(starter_.starts[2].arguments.at(0)));
}

// A new user's first board: every section of every component of the shipped library placed, the
// pins joined two by two, converted. Each package arrives with the pattern the library gives it
// and each of its pads on the net of its pin.
TEST_F(HandOver, EveryShippedComponentArrivesWithItsPatternAndEveryPinWithItsNet) {
  Schematic& m = doc_.Model;
  const std::vector<std::pair<int, int>> pins = PlaceEverySection(m);
  ASSERT_FALSE(pins.empty());
  ASSERT_EQ(pins.size() % 2, 0u);
  for (std::size_t i = 0; i < pins.size(); i += 2)
    fixtures::AddNet(m, {pins[i], pins[i + 1]}, "N" + std::to_string(i / 2));

  ASSERT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  const layout::TBoard board = ReadAsBoard(starter_.starts[0].arguments.at(0));

  std::vector<std::string> patterns;
  std::size_t boundPads = 0;
  for (const layout::TComponent& c : board.components) {
    patterns.push_back(c.patternName);
    for (std::size_t k = 0; k < c.pads.size(); ++k) {
      if (!common::IsLivePad(c.pads, k)) continue;
      EXPECT_GE(c.pads[k].net, 0) << c.refDes << " pad " << c.pads[k].numberText;
      ++boundPads;
    }
  }
  EXPECT_EQ(patterns, (std::vector<std::string>{"R0805", "C0805", "DO-35", "DIP14", "PLS-2",
                                                "PLS-4"}));
  EXPECT_EQ(boundPads, pins.size());
  EXPECT_EQ(board.nets.size(), pins.size() / 2);
}

// The board made of a schematic joins what the schematic joins, and nothing else: every section
// of the shipped library placed, the pins joined two by two across sections and packages,
// one net deleted in the middle (its slot left empty), converted, opened as the board program
// opens it and its ratsnest built. Each schematic net's pads form one group of the ratsnest.
TEST_F(HandOver, TheBoardsRatsnestJoinsWhatTheSchematicJoins) {
  Schematic& m = doc_.Model;
  const std::vector<std::pair<int, int>> pins = PlaceEverySection(m);
  ASSERT_FALSE(pins.empty());
  // Pins paired in a stride, so that nets run between packages and sections; one wire a pin, as
  // the editor allows.
  const std::size_t stride = pins.size() / 2;
  std::vector<int> nets;
  for (std::size_t i = 0; i < stride; ++i)
    nets.push_back(fixtures::AddNet(m, {pins[i], pins[i + stride]}, "N" + std::to_string(i)));
  ASSERT_GE(nets.size(), 3u);
  {  // the second net deleted: its pins lose it and its slot stays empty
    TNet& gone = m.SchNets[nets[1]];
    for (std::size_t k = 0; k < gone.pinElements.size(); ++k) {
      common::TECont& pin = m.SchElements[gone.pinElements[k]].pins[gone.pinPositions[k]];
      pin.net = -1;
      pin.connected = false;
    }
    gone.used = false;
  }

  ASSERT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  const fs::path file = starter_.starts[0].arguments.at(0);

  // What the schematic joins, as the schematic program reads the file it handed over: each
  // net's pads, named by RefDes and pad number. The sections of one package share its power
  // pads: two nets on one pad are one net on the board.
  TSchem schem;
  SchemFileSide schemSide;
  ASSERT_EQ(ReadSchemFile(file, schem, schemSide).status, SchemReadStatus::Ok);
  std::map<std::int32_t, std::string> nameOf;
  for (const TNet& n : schem.nets)
    if (n.used) nameOf[n.index] = n.name;
  std::map<std::string, std::string> netOfPad, sameNet;
  const auto netRoot = [&](std::string n) {
    while (sameNet.at(n) != n) n = sameNet.at(n);
    return n;
  };
  for (const auto& [index, name] : nameOf) sameNet.try_emplace(name, name);
  for (const TElement& e : schem.elements) {
    for (const common::TECont& pin : e.pins) {
      if (!pin.used || pin.net < 0 || pin.padIndex < 1) continue;
      ASSERT_TRUE(nameOf.count(pin.net)) << e.label;
      const std::string& net = nameOf.at(pin.net);
      const auto [it, first] = netOfPad.try_emplace(
          e.label + "/" + e.pattern.pads.at(static_cast<std::size_t>(pin.padIndex)).numberText, net);
      if (!first) sameNet[netRoot(it->second)] = netRoot(net);
    }
  }
  for (auto& [pad, net] : netOfPad) net = netRoot(net);
  ASSERT_GT(netOfPad.size(), stride);

  layout::TBoard board = ReadAsBoard(file);
  layout::Board model;
  layout::MergeContext merge;
  layout::LoadBoardIntoModel(model, board, merge);
  layout::TConnectivityContext ctx;
  layout::FinishRozararezLoad(model, board, ctx);

  // The ratsnest's groups of pads.
  std::map<std::string, std::string> parent;
  const auto find = [&](std::string k) {
    while (parent.at(k) != k) k = parent.at(k);
    return k;
  };
  const auto key = [&](int c, int pad) {
    const layout::TComponent& comp = model.BoardComponents.at(static_cast<std::size_t>(c));
    return comp.refDes + "/" + comp.pads.at(static_cast<std::size_t>(pad)).numberText;
  };
  for (std::size_t c = 0; c < model.BoardComponents.size(); ++c) {
    const layout::TComponent& comp = model.BoardComponents[c];
    if (!comp.alive) continue;
    for (std::size_t k = 0; k < comp.pads.size(); ++k)
      if (common::IsLivePad(comp.pads, k)) parent[key(static_cast<int>(c), static_cast<int>(k))] =
          key(static_cast<int>(c), static_cast<int>(k));
  }
  for (const layout::TConnection& k : model.BoardConnections) {
    if (!k.alive) continue;
    const std::string a = find(key(k.componentA, k.padA)), b = find(key(k.componentB, k.padB));
    parent[a] = b;
  }
  std::map<std::string, std::string> groupOfNet;
  std::map<std::string, std::string> netOfGroup;
  for (const auto& [pad, net] : netOfPad) {
    ASSERT_TRUE(parent.count(pad)) << pad;
    const std::string g = find(pad);
    const auto [it, first] = groupOfNet.try_emplace(net, g);
    EXPECT_EQ(it->second, g) << pad << " is not joined to the rest of " << net;
    const auto [jt, fresh] = netOfGroup.try_emplace(g, net);
    EXPECT_EQ(jt->second, net) << pad << " of " << net << " is joined to " << jt->second;
  }
  // A pad no schematic net holds is joined to nothing.
  for (const auto& [pad, p] : parent) {
    if (netOfPad.count(pad)) continue;
    EXPECT_EQ(netOfGroup.count(find(pad)), 0u) << pad << " is joined to a net";
  }
  // Each net of more than one pad keeps its name on the board (one pad joins nothing).
  std::map<std::string, int> padsOf;
  for (const auto& [pad, net] : netOfPad) ++padsOf[net];
  for (const auto& [net, count] : padsOf) {
    if (count < 2) continue;
    bool found = false;
    for (const layout::TNet& n : model.BoardNets) found |= n.alive && n.name == net;
    EXPECT_TRUE(found) << net;
  }
}

// A schematic of two sheets, each drawn from the same corner of its page, made into a board:
// each sheet's parts lie in an area of their own, the next sheet's to the right of the one
// before, and keep their places among themselves; no part lies on another.
TEST_F(HandOver, EachSheetsPartsGetAnAreaOfTheirOwnOnTheBoard) {
  Schematic& m = doc_.Model;
  m.SheetNames.push_back("Лист 2");
  m.SheetNames.push_back("Лист 3");
  struct Part {
    const char* label;
    double x, y;
    int sheet;
  };
  // Sheet 3 (index 2) holds a hidden power-and-ground part: it is drawn on that sheet too.
  const Part parts[] = {{"R1", 0, 0, 0},    {"C1", 60, 0, 0},   {"R2", 0, 0, 1},
                        {"C2", 60, 0, 1},   {"R3", 0, 30, 1},   {"R4", 0, 0, 2},
                        {"G1", 60, 0, PowerGndSheet(2)}};
  for (const Part& p : parts) AddResistor(m, p.label, p.x, p.y, p.sheet);
  ASSERT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  const layout::TBoard board = ReadAsBoard(starter_.starts[0].arguments.at(0));
  ASSERT_EQ(board.components.size(), std::size(parts));

  std::map<std::string, const layout::TComponent*> at;
  for (const layout::TComponent& c : board.components) at[c.refDes] = &c;
  const auto x = [&](const char* refDes) { return at.at(refDes)->x; };
  const auto y = [&](const char* refDes) { return at.at(refDes)->y; };
  // Among themselves, as drawn.
  EXPECT_DOUBLE_EQ(x("C1") - x("R1"), 60.0);
  EXPECT_DOUBLE_EQ(x("C2") - x("R2"), 60.0);
  EXPECT_DOUBLE_EQ(y("R3") - y("R2"), 30.0);
  EXPECT_DOUBLE_EQ(x("G1") - x("R4"), 60.0);
  // Sheet by sheet to the right, tops in line.
  EXPECT_DOUBLE_EQ(x("R1"), 0.0);
  EXPECT_GT(x("R2") - 6.0, x("C1") + 6.0);
  EXPECT_GT(x("R4") - 6.0, x("C2") + 6.0);
  EXPECT_DOUBLE_EQ(y("R2"), y("R1"));
  EXPECT_DOUBLE_EQ(y("R4"), y("R1"));
  for (const layout::TComponent& a : board.components)
    for (const layout::TComponent& b : board.components)
      if (&a != &b)
        EXPECT_FALSE(std::abs(a.x - b.x) < 12.0 && std::abs(a.y - b.y) < 6.0)
            << a.refDes << " on " << b.refDes;
}

// Sheets too large to lie side by side, and too many for their rows to stack within the
// board's reach: every part still lands within the reach (the board is one that can be saved),
// and the sheets that fit keep an area of their own.
TEST_F(HandOver, SheetAreasStayWithinTheBoardsReach) {
  Schematic& m = doc_.Model;
  constexpr int kSheets = 8;
  for (int s = 1; s < kSheets; ++s) m.SheetNames.push_back("Лист " + std::to_string(s + 1));
  // Each sheet 7000 wide and 3000 high: one sheet to a row, three rows within the reach.
  std::vector<std::string> labels;
  for (int s = 0; s < kSheets; ++s)
    for (const auto& [x, y] : {std::pair{-3500.0, -1500.0}, std::pair{3500.0, 1500.0}}) {
      labels.push_back("R" + std::to_string(labels.size() + 1));
      AddResistor(m, labels.back().c_str(), x, y, s);
    }
  ASSERT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  layout::TBoard board = ReadAsBoard(starter_.starts[0].arguments.at(0));
  ASSERT_EQ(board.components.size(), labels.size());
  for (const layout::TComponent& c : board.components) {
    EXPECT_TRUE(common::InReach(c.x + 6.0) && common::InReach(c.x - 6.0)) << c.refDes << " x " << c.x;
    EXPECT_TRUE(common::InReach(c.y + 3.0) && common::InReach(c.y - 3.0)) << c.refDes << " y " << c.y;
  }
  // The second and third sheets lie below the first, apart from it.
  std::map<std::string, const layout::TComponent*> at;
  for (const layout::TComponent& c : board.components) at[c.refDes] = &c;
  EXPECT_GT(at.at("R3")->y - 3.0, at.at("R2")->y + 3.0);
  EXPECT_GT(at.at("R5")->y - 3.0, at.at("R4")->y + 3.0);
  const fs::path saved = folder_.Path() / "converted.tvq";
  EXPECT_NO_THROW(layout::WriteBoardFile(board, saved, layout::BoardFileSide{}));
}

TEST_F(HandOver, AFolderOthersCouldReachOrAFailedWriteStartsNothing) {
  // A folder left open to others is narrowed to its owner.
  fs::create_directories(base_ / "vantorel-handover");
  fs::permissions(base_ / "vantorel-handover", fs::perms::all);
  ASSERT_TRUE(PrivateHandOverFolder(base_).has_value());
  EXPECT_EQ(Perms(base_ / "vantorel-handover"), fs::perms::owner_all);

  // A link in the folder's place is not followed.
  const fs::path other = folder_.Path() / "other";
  fs::create_directories(other / "elsewhere");
  fs::create_directory_symlink(other / "elsewhere", other / "vantorel-handover");
  EXPECT_FALSE(PrivateHandOverFolder(other).has_value());
  EXPECT_TRUE(ConvertToBoard(doc_, ui_, starter_, program_, other).has_value());
  EXPECT_TRUE(fs::is_empty(other / "elsewhere"));
  EXPECT_TRUE(PrivateHandOverFolder({}) == std::nullopt);

  // A write that fails (a sheet name the format cannot hold) is shown by the document; nothing
  // starts.
  doc_.Model.SheetNames[0] = std::string(300, 'x');
  EXPECT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  EXPECT_EQ(ui_.writeErrors.size(), 1u);
  EXPECT_TRUE(starter_.starts.empty());
}

TEST_F(HandOver, ProgramsLibraryExportAndHelpStartBesideTheProgramOrSayWhy) {
  EXPECT_EQ(StartSibling(starter_, program_, kPatternEditorProgram), std::nullopt);
  ASSERT_EQ(starter_.starts.size(), 1u);
  EXPECT_EQ(starter_.starts[0].program, program_ / "padrenn");
  EXPECT_TRUE(starter_.starts[0].arguments.empty());

  // No connected library: nothing starts, and the report says so.
  const auto none = ExportLibraryToEditor(starter_, program_, {}, 0);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->message, kMsgNoLibraryToExport);
  EXPECT_TRUE(ExportLibraryToEditor(starter_, program_, {"a.lib"}, 1).has_value());
  EXPECT_EQ(starter_.starts.size(), 1u);
  EXPECT_EQ(ExportLibraryToEditor(starter_, program_, {"/l/a.lib", "/l/b.lib"}, 1), std::nullopt);
  EXPECT_EQ(starter_.starts.back().program, program_ / "symbrant");
  EXPECT_EQ(starter_.starts.back().arguments, (std::vector<std::string>{"/l/b.lib"}));

  // A program that would not start is reported with its path.
  starter_.starts_ = false;
  const auto failed = StartSibling(starter_, program_, kLayoutProgram);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(*failed, (StartProblem{kMsgNotStarted, (program_ / "vantorel").string()}));

  // Help: a missing file is reported and nothing opened; a present one is opened.
  const auto missing = OpenHelp(starter_, program_);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, (StartProblem{kMsgNoHelpFile, (program_ / "rozararez.html").string()}));
  EXPECT_TRUE(starter_.opened.empty());
  std::ofstream(program_ / "rozararez.html") << "<html></html>";
  EXPECT_EQ(OpenHelp(starter_, program_), std::nullopt);
  EXPECT_EQ(starter_.opened, (std::vector<fs::path>{program_ / "rozararez.html"}));
}


// The board a schematic becomes joins exactly the pads the schematic joins. A package's pad is
// one node whichever section's pin names it; the schematic's nets join nodes, the board's
// ratsnest (pad nets and ties) joins components' pads. Two packages of gates with their power
// sections placed by the program, parts on two sheets, a net freed in the middle of the slots,
// two nets joined by name, power and ground hidden at the moment of conversion.
TEST_F(HandOver, TheBoardJoinsExactlyThePadsTheSchematicJoins) {
  common::TELibrary lib;
  ASSERT_NO_FATAL_FAILURE(ReadShippedLibrary(lib));
  Schematic& m = doc_.Model;
  m.SheetNames.push_back("Лист 2");
  SchOptions options;
  TSnapGrid grid;
  const TPlaceSettings place{0, true};
  constexpr int kResistor = 0, kCapacitor = 1, kGates = 3, kHeader4 = 5;
  const auto put = [&](int component, int part, double x, double y, int sheet) {
    m.CurSheet = sheet;
    const int e = NewElement(m, lib, component, part, x, y, options, grid, place);
    EXPECT_GE(e, 0);
    return e;
  };
  // Gates 1 to 4 of the first package on sheet 1, gate 1 of a second package on sheet 2.
  std::vector<int> gate;
  for (int g = 0; g < 4; ++g) gate.push_back(put(kGates, g, 40.0 * g, 0, 0));
  gate.push_back(put(kGates, 0, 0, 0, 1));
  const int r1 = put(kResistor, 0, 0, 80, 0);
  const int r2 = put(kResistor, 0, 0, 80, 1);
  const int c1 = put(kCapacitor, 0, 60, 80, 1);
  const int x1 = put(kHeader4, 0, 120, 80, 0);
  m.CurSheet = 0;
  std::vector<int> power;
  for (std::size_t i = 0; i < m.SchElements.size(); ++i)
    if (m.SchElements[i].used && m.SchElements[i].partType == 1)
      power.push_back(static_cast<int>(i));
  ASSERT_EQ(power.size(), 2u) << "one power section per package";

  const auto net = [&](std::vector<std::pair<int, int>> pins, const std::string& name) {
    // Drawn between the first two pins; the others joined as the net table joins them.
    const int n = fixtures::AddNet(m, {pins[0], pins[1]}, name,
                                   m.SchElements[pins[0].first].sheet);
    for (std::size_t i = 2; i < pins.size(); ++i)
      ConnectPinToNet(m, pins[i].first, pins[i].second, n, options, nullptr);
    return n;
  };
  net({{gate[0], 0}, {gate[1], 2}, {r1, 0}}, "A");
  const int doomed = net({{gate[2], 0}, {gate[3], 0}}, "B");
  net({{gate[2], 2}, {x1, 0}}, "C");
  net({{gate[4], 2}, {r2, 1}, {c1, 0}}, "D");
  // Two nets of one name, on two sheets, joined by name.
  const int e1 = net({{x1, 1}, {r1, 1}}, "E");
  const int e2 = net({{r2, 0}, {gate[4], 0}}, "E");
  m.SchNets[e1].mergeByName = m.SchNets[e2].mergeByName = true;
  // Power and ground of both packages.
  net({{power[0], 0}, {power[1], 0}, {x1, 2}}, "VCC");
  net({{power[0], 1}, {power[1], 1}, {c1, 1}, {x1, 3}}, "GND");
  ClearNet(m.SchNets[doomed]);
  UpdateConnectivity(m, options);
  SetPowerGndHidden(m, true);

  // The schematic's nodes: a package (its label) and a pad number; its nets join them.
  using Node = std::pair<std::string, std::string>;
  std::map<Node, Node> up;
  const std::function<Node(const Node&)> root = [&](const Node& a) {
    auto it = up.try_emplace(a, a).first;
    return it->second == a ? a : (it->second = root(it->second));
  };
  const auto join = [&](const Node& a, const Node& b) { up[root(a)] = root(b); };
  // The groups of nodes joined so far.
  const auto groups = [&] {
    std::map<Node, std::set<Node>> byRoot;
    for (const auto& [node, parent] : std::map<Node, Node>(up)) byRoot[root(node)].insert(node);
    std::set<std::set<Node>> out;
    for (const auto& [r, group] : byRoot) out.insert(group);
    return out;
  };
  for (const TNet& n : m.SchNets) {
    if (!n.used) continue;
    std::optional<Node> first;
    for (std::size_t k = 0; k < n.pinElements.size(); ++k) {
      const TElement& e = m.SchElements.at(static_cast<std::size_t>(n.pinElements[k]));
      const TECont& pin = e.pins.at(static_cast<std::size_t>(n.pinPositions[k]));
      ASSERT_TRUE(common::IsLivePad(e.pattern.pads, static_cast<std::size_t>(pin.padIndex)))
          << e.label << " pin " << pin.number;
      const Node node{e.label, e.pattern.pads[static_cast<std::size_t>(pin.padIndex)].numberText};
      root(node);
      if (first) join(node, *first);
      else first = node;
    }
  }
  const std::set<std::set<Node>> expected = groups();

  ASSERT_EQ(ConvertToBoard(doc_, ui_, starter_, program_, base_), std::nullopt);
  layout::TBoard file = ReadAsBoard(starter_.starts.at(0).arguments.at(0));
  layout::Board board;
  layout::LoadBoardIntoModel(board, file, layout::MergeContext{});
  layout::TConnectivityContext ctx;
  layout::FinishRozararezLoad(board, file, ctx);

  up.clear();
  for (const layout::TComponent& c : board.BoardComponents) {
    if (!c.alive) continue;
    for (std::size_t k = 0; k < c.pads.size(); ++k)
      if (common::IsLivePad(c.pads, k) && c.pads[k].net >= 0)
        root({c.refDes, c.pads[k].numberText});
  }
  const auto padNode = [&](int component, int pad) {
    const layout::TComponent& c = board.BoardComponents.at(static_cast<std::size_t>(component));
    return Node{c.refDes, c.pads.at(static_cast<std::size_t>(pad)).numberText};
  };
  for (const layout::TConnection& c : board.BoardConnections)
    if (c.alive) join(padNode(c.componentA, c.padA), padNode(c.componentB, c.padB));
  const std::set<std::set<Node>> got = groups();

  const auto show = [](const std::set<std::set<Node>>& sets) {
    std::string s;
    for (const auto& g : sets) {
      s += "{";
      for (const Node& n : g) s += " " + n.first + "." + n.second;
      s += " } ";
    }
    return s;
  };
  EXPECT_EQ(got, expected) << "board:     " << show(got) << "\nschematic: " << show(expected);
  EXPECT_EQ(expected.size(), 6u) << show(expected);  // A, C, D, E, VCC, GND
}

}  // namespace
}  // namespace rozararez
