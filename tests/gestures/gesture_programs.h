#pragma once
// The four programs as the gesture walks drive them: each program's main window on the walk's
// document, opened from its file as the user opens one, with what the walks ask of it (its
// bytes, its history's position, its tools, the places its gestures start). A fixture's `walk_`
// is what is walked over the program once it is built.
#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>
#include "common/complib.h"
#include "common/filebuffer.h"
#include "common/libedit/ui/library_grid.h"
#include "common/libedit/ui/pointer.h"
#include "common/patternlib.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/editor/selection.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "rozararez/editor/selection.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "symbols/model/component.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"
#include "patterns/model/clipboard.h"
#include "patterns/model/model.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/gestures/gesture_walk.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/screen_environment.h"
#include "tests/support/quiet_starter.h"
#include "tests/windows/walk_documents.h"

namespace gesturewalk {

inline std::string Bytes(const common::TFileBuffer& buf) {
  return std::string(buf.bytes.begin(), buf.bytes.end());
}

// The walk's file as it was written: each opening starts from it, whatever a save wrote since.
class PristineFile {
 public:
  explicit PristineFile(std::filesystem::path file) : file_(std::move(file)) { Keep(); }
  void Keep() {
    std::ifstream in(file_, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Restore() const { std::ofstream(file_, std::ios::binary) << bytes_; }

 private:
  std::filesystem::path file_;
  std::string bytes_;
};

// A file's bytes as the readers take them.
inline common::TFileBuffer Buffer(const std::string& bytes) {
  common::TFileBuffer buf;
  buf.bytes.assign(bytes.begin(), bytes.end());
  return buf;
}

// A library file's bytes as its reader takes them and its writer writes them again ("refused"
// when they do not read): a component library or a pattern library by its record type.
template <class Library>
std::string RereadLibrary(const std::string& bytes) {
  constexpr bool components = std::is_same_v<Library, common::TELibrary>;
  common::TFileBuffer in = Buffer(bytes);
  Library l;
  common::LibraryRead read;
  if constexpr (components) read = common::ReadComponentLibrary(l, in);
  else read = common::ReadPatternLibrary(l, in);
  if (read != common::LibraryRead::Ok) return "refused";
  common::TFileBuffer out;
  if constexpr (components) common::PutComponentLibrary(out, l);
  else common::PutPatternLibrary(out, l);
  return Bytes(out);
}

// A position of a ring of `capacity` slots, counted from `base` either way.
inline int RingSteps(int current, int base, int capacity) {
  int d = ((current - base) % capacity + capacity) % capacity;
  if (d > capacity / 2) d -= capacity;
  return d;
}

// A view's scale and centre.
template <class View>
inline std::string ViewOf(const View& v) {
  return std::to_string(v.Scale) + " " + std::to_string(v.OriginX) + " " + std::to_string(v.OriginY);
}

inline void Trigger(commonui::TCommandSet& commands, const char* id) {
  QAction* a = commands.Action(id);
  ASSERT_NE(a, nullptr) << id;
  commands.Update();
  a->trigger();
  QCoreApplication::processEvents();
}

// The pixel lies on the drawing area itself, not on a panel laid over it.
inline void ExpectBare(QWidget* area, QPoint at) {
  EXPECT_EQ(QApplication::widgetAt(area->mapToGlobal(at)), area)
      << at.x() << "," << at.y() << " is not on the drawing area";
}

// The window wide enough that no tool bar hides a button for want of room.
inline void Widen(QWidget* window) {
  window->resize(1900, 700);
  QCoreApplication::processEvents();
}

inline void ExpectAllBare(const vqtest::GestureProgram& g) {
  for (const vqtest::StartPlace& s : g.starts) ExpectBare(g.area, s.at);
  for (const vqtest::StartPlace& s : g.selectStarts) ExpectBare(g.area, s.at);
  for (const auto& [tool, places] : g.toolStarts)
    for (const vqtest::StartPlace& s : places) ExpectBare(g.area, s.at);
  for (const QPoint& q : {g.b, g.c, g.d, g.handle, g.handleTo, g.handleTo2}) ExpectBare(g.area, q);
}

// ---- Vantorel -----------------------------------------------------------------------------

class BoardGestures : public layout::testing::EditorWindow {
 protected:
  int base_ = 0;
  // What is walked over the program (the gestures interrupted, or the commands at their stages).
  std::function<void(vqtest::GestureProgram&)> walk_ = vqtest::WalkEveryGesture;
  void WalkBoard();
};

inline void BoardGestures::WalkBoard() {
  using namespace layout;
  Widen(form_.get());
  vqtest::WalkBoard board = vqtest::MakeWalkBoard();
  const std::filesystem::path file = folder_ / "walk.tvq";
  WriteBoardFile(board.board, file, board.side);
  form_->FileUi().chooseOpenFile = [file](const std::string&) {
    return std::optional<std::filesystem::path>(file);
  };
  vqtest::GestureProgram g;
  g.name = "Vantorel";
  g.window = form_.get();
  g.area = image_;
  g.commands = &form_->Commands();
  g.tick = [this] { Tick(); };
  g.repaint = [this] {
    P().View.Flags.RedrawNeeded = true;
    Tick();
  };
  PristineFile pristine(file);
  g.open = [this, &g, &pristine] {
    pristine.Restore();
    P().SetBoardModified(false);
    Trigger(*g.commands, "N_Open");
    Tick();
    base_ = P().Undo.current;
  };
  g.save = [&g] { Trigger(*g.commands, "N_Save"); };
  g.bytes = [this] {
    Board b = B();
    DeselectAll(b);
    TBoard t;
    InitBoard(t);
    SnapshotBoard(t, b);
    // Nor is the point of a trace a click last chose, which the file keeps.
    for (auto& n : t.nets) n.selectedPoint = n.selectedChain = 0;
    common::TFileBuffer buf;
    PutBoardFile(buf, t, BoardFileSide{});
    return Bytes(buf);
  };
  g.position = [this] { return RingSteps(P().Undo.current, base_, P().Undo.capacity); };
  for (const vqtest::WalkPoint& o : board.objects) g.objects.push_back({o.name, Px(o.x, o.y)});
  g.modified = [this] { return P().BoardModified(); };
  g.reread = [](const std::string& bytes) {
    common::TFileBuffer in = Buffer(bytes);
    TBoard t;
    InitBoard(t);
    BoardFileSide side;
    const BoardReadResult read = GetBoardFile(in, t, side);
    if (read.status != BoardReadStatus::Ok) return "refused: " + read.detail;
    common::TFileBuffer out;
    PutBoardFile(out, t, side);
    return Bytes(out);
  };
  g.view = [this] { return ViewOf(P().View.MainView); };
  g.tools = [this]() -> const edit::TToolRunner& { return form_->Editor().Tools(); };
  g.other = [this, &g] {
    P().SetBoardModified(false);
    Trigger(*g.commands, "N_New");
    Tick();
  };
  g.open();
  // The board as the program has drawn it once: drawing lays out what the file leaves to be
  // laid out (a table's cells), which the first step then records.
  g.repaint();
  {
    TBoard drawn;
    InitBoard(drawn);
    SnapshotBoard(drawn, B());
    WriteBoardFile(drawn, file, board.side);
  }
  pristine.Keep();
  g.other();
  const std::string fresh = g.bytes();
  g.otherBytes = [fresh] { return fresh; };
  g.open();
  g.starts = {{"nothing", Px(190, 130)}, {"a part", Px(40, 27)},   {"a pad", Px(30, 30)},
              {"a trace", Px(75, 30)},    {"a line", Px(20, 70)},   {"a polyline", Px(15, 105)}};
  g.b = Px(215, 150);
  g.c = Px(200, 166);
  g.d = Px(226, 136);
  g.handle = Px(160, 27);
  g.handleTo = Px(160, 42);
  g.handleTo2 = Px(170, 48);
  g.outcomes = vqtest::BoardOutcomes();
  g.selectStarts = {{"nothing (the band)", Px(190, 130)}, {"a part", Px(40, 27)},
                    {"a pad", Px(30, 30)},      {"a trace's segment", Px(75, 30)},
                    {"a trace's corner", Px(100, 30)}, {"a line", Px(20, 70)},
                    {"the outline's corner", Px(240, 180)}};
  // Labels are put in place by a tool of their own, chosen from the menu (selecting passes over
  // them): from the first component's label.
  g.menuTools = {"NF_ChangePosition"};
  g.toolStarts["NF_ChangePosition"] = {{"a component's label", Px(board.label.x, board.label.y)}};
  g.reopen = [this, &g] {
    P().SetBoardModified(false);
    Trigger(*g.commands, "N_Open");
    Tick();
  };
  ExpectAllBare(g);
  walk_(g);
}

// ---- Rozararez ----------------------------------------------------------------------------

class SchematicGestures : public rozararez::PointerWindow {
 protected:
  // What is walked over the program (the gestures interrupted, or the commands at their stages).
  std::function<void(vqtest::GestureProgram&)> walk_ = vqtest::WalkEveryGesture;
  void WalkMain();
  // The walk over the schematic of the window walk, opened from its file (with `more` built in
  // first), from the starts and the select tool's starts given in world points.
  void Walk(const std::vector<std::pair<const char*, common::TDPoint>>& starts,
            const std::vector<std::pair<const char*, common::TDPoint>>& selectStarts,
            const std::function<void(rozararez::Schematic&)>& more = {}) {
    using namespace rozararez;
    Widen(form_.get());
    const std::vector<vqtest::WalkPoint> objects = vqtest::BuildWalkSchematic(M());
    if (more) more(M());
    AddSheet(M(), "Лист");
    UpdateConnectivity(M(), Doc().Options);
    const std::filesystem::path file = folder_.Path() / "walk.sxq";
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    form_->FileUi().chooseOpenFile = [file](const std::string&) {
      return std::optional<std::filesystem::path>(file);
    };
    auto* tabs = form_->findChild<QTabBar*>("TabSet1");
    ASSERT_NE(tabs, nullptr);
    vqtest::GestureProgram g;
    g.name = "Rozararez";
    g.window = form_.get();
    g.area = image_;
    g.commands = form_->Commands();
    g.tick = [this] { Tick(); };
    g.repaint = [this] {
      form_->RequestRedraw();
      Tick();
    };
    g.save = [&g] { Trigger(*g.commands, "N_Save"); };
    PristineFile pristine(file);
    int base = 0;
    g.open = [this, &g, &base, &pristine] {
      pristine.Restore();
      Doc().DocumentSaved = true;
      Trigger(*g.commands, "N_Open");
      Tick();
      base = Doc().UndoBuffer.current;
    };
    g.bytes = [this] {
      Schematic m = M();
      DeselectAll(m);
      // Nor is the segment of a net or bus the pointer last went over, which the file keeps.
      for (TNet& n : m.SchNets) n.currentWire = n.currentPoint = 0;
      for (TBus& b : m.SchBuses) b.currentWire = b.currentPoint = 0;
      TSchem s;
      StoreSchem(s, m);
      // The sheet shown is the view's, as the scroll is: choosing a tab changes no document.
      s.currentSheet = 0;
      SchemFileSide side = DocumentFileSide(Doc());
      side.viewScale = 1.0;
      side.scrollX = side.scrollY = 0;
      common::TFileBuffer buf;
      PutSchemFile(buf, s, side);
      return Bytes(buf);
    };
    g.position = [this, &base] {
      return RingSteps(Doc().UndoBuffer.current, base, Doc().UndoBuffer.capacity);
    };
    g.tools = [this]() -> const edit::TToolRunner& { return E().Stack(); };
    for (const vqtest::WalkPoint& o : objects) g.objects.push_back({o.name, Px(o.x, o.y)});
    g.modified = [this] { return !Doc().DocumentSaved; };
    g.reread = [](const std::string& bytes) {
      common::TFileBuffer in = Buffer(bytes);
      TSchem s;
      SchemFileSide side;
      const SchemReadResult read = ReadSchemBuffer(in, {}, s, side);
      if (read.status != SchemReadStatus::Ok) return "refused: " + read.detail;
      common::TFileBuffer out;
      PutSchemFile(out, s, side);
      return Bytes(out);
    };
    g.view = [this] { return ViewOf(form_->Views().MainView); };
    g.other = [tabs] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); };
    g.back = [tabs] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center()); };
    g.open();
    ASSERT_EQ(tabs->count(), 2);
    for (const auto& [what, w] : starts) g.starts.push_back({what, Px(w.x, w.y)});
    for (const auto& [what, w] : selectStarts) g.selectStarts.push_back({what, Px(w.x, w.y)});
    g.outcomes = vqtest::SchematicOutcomes();
    // Labels are put in place by a tool of their own, chosen from the menu (selecting passes
    // over them): from the first part's label.
    g.menuTools = {"NF_ChangePosition"};
    g.toolStarts["NF_ChangePosition"] = {{"a part's label", Px(0, -8.5)}};
    g.b = Px(-80, -15);
    g.c = Px(-96, -8);
    g.d = Px(-70, -36);
    g.handle = Px(82, 1);
    g.handleTo = Px(82, 18);
    g.handleTo2 = Px(90, 26);
    g.reopen = [this, &g] {
      Doc().DocumentSaved = true;
      Trigger(*g.commands, "N_Open");
      Tick();
    };
    ExpectAllBare(g);
    walk_(g);
  }
};

inline void SchematicGestures::WalkMain() {
  Walk({{"nothing", {-110, -30}},
        {"a part", {2, 1}},
        {"a pin", {-20, 0}},
        {"a wire", {40, 0}},
        {"a bus", {30, 100}},
        {"a port", {62, 100}},
        {"a line", {-140, 40}}},
       {{"nothing (the band)", {-110, -30}},
        {"a part", {2, 1}},
        {"a pin (a wire from it)", {-20, 0}},
        {"a wire's segment", {40, 0}},
        {"a bus's segment", {30, 100}},
        {"a port's name", {58, 93}},
        {"a line", {-140, 40}}});
}

// A start the walk above leaves (each tool takes nothing and the first object at which its press
// opens a gesture): a bent wire's corner.
// ---- The library editors ------------------------------------------------------------------

// The list's rows: the selected first row is taller than the others.
template <class Form>
inline void ClickRow(Form& form, int row) {
  auto* grid = form.template findChild<libedit::TLibraryGrid*>("DrawGrid1");
  int y = 0;
  for (int r = 0; r < row; ++r) y += grid->RowHeight(r);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, y + grid->RowHeight(row) / 2));
  QCoreApplication::processEvents();
}

template <class Form>
inline void LibraryProgram(vqtest::GestureProgram& g, Form& form, const char* name) {
  g.name = name;
  g.window = &form;
  g.area = form.template findChild<platform::DrawingArea*>("Image1");
  g.commands = &form.Commands();
  g.tick = [&form] { form.Frame().DrawTimerTimer(); };
  g.repaint = [&form] {
    form.Program().View.RedrawNeeded = true;
    form.Frame().DrawTimerTimer();
  };
  g.tools = [&form]() -> const edit::TToolRunner& { return form.Ed().Tools; };
  g.save = [&g] { Trigger(*g.commands, "N_Save"); };
  g.view = [&form] { return ViewOf(form.Program().View.View); };
  g.other = [&form] { ClickRow(form, 1); };
  g.back = [&form] { ClickRow(form, 0); };
}

// Where a library editor's walk starts and leads its gestures, in world units of the open item.
struct LibraryPlaces {
  // Added to every place below (the item moved since they were named).
  common::TDPoint shift;
  std::vector<std::pair<const char*, common::TDPoint>> starts;
  std::vector<std::pair<const char*, common::TDPoint>> selectStarts;
  common::TDPoint b, c, d, handle, handleTo, handleTo2;
  std::vector<vqtest::WalkPoint> objects;
};

// The walk over the library the program opened, its places as the view now shows them.
template <class Program>
inline void WalkLibrary(vqtest::GestureProgram& g, const Program& p, const LibraryPlaces& at,
                 const std::function<void(vqtest::GestureProgram&)>& walk) {
  const auto px = [&p, &at](common::TDPoint w) {
    return libedit::testing::LibraryPixel(p, w.x + at.shift.x, w.y + at.shift.y);
  };
  g.starts.clear();
  for (const auto& [what, w] : at.starts) g.starts.push_back({what, px(w)});
  g.selectStarts.clear();
  for (const auto& [what, w] : at.selectStarts) g.selectStarts.push_back({what, px(w)});
  g.b = px(at.b);
  g.c = px(at.c);
  g.d = px(at.d);
  g.handle = px(at.handle);
  g.handleTo = px(at.handleTo);
  g.handleTo2 = px(at.handleTo2);
  g.objects.clear();
  for (const vqtest::WalkPoint& o : at.objects) g.objects.push_back({o.name, px({o.x, o.y})});
  ExpectAllBare(g);
  walk(g);
}

template <class Form>
class LibraryGestures : public libedit::testing::LibraryEditorWindow<Form, vqtest::QuietStarter> {
 protected:
  // What is walked over the program (the gestures interrupted, or the commands at their stages).
  std::function<void(vqtest::GestureProgram&)> walk_ = vqtest::WalkEveryGesture;
};

class SymbolsGestures : public LibraryGestures<symbols::TForm1> {
 protected:
  void WalkSymbols();
};

inline void SymbolsGestures::WalkSymbols() {
  Start();
  Widen(form_.get());
  symbols::ComponentDocument& doc = P().Doc;
  const std::vector<vqtest::WalkPoint> objects = vqtest::BuildWalkSymbol(*symbols::CurrentPart(doc));
  // The first pin's name shown, for the tool that puts pins' texts in place.
  symbols::CurrentPart(doc)->pins.front().showName = true;
  common::TELibrary lib = doc.library;
  lib.components = {doc.current, doc.current};
  lib.components[1].front().componentName = "Second";
  const std::filesystem::path file = folder_ / "Lib" / "walk.eli";
  // Centred and sized as a save leaves it (the editor shows what a save wrote): a save between
  // the walk's steps then moves nothing from under the pointer.
  const auto part = static_cast<std::size_t>(doc.currentPart);
  const common::TDPoint built{lib.components[0][part].pins.front().x,
                              lib.components[0][part].pins.front().y};
  symbols::WriteLibraryFile(lib, file);
  const common::TDPoint centring{lib.components[0][part].pins.front().x - built.x,
                                 lib.components[0][part].pins.front().y - built.y};
  vqtest::GestureProgram g;
  LibraryProgram(g, *form_, "Symbrant");
  g.outcomes = vqtest::SymbolsOutcomes();
  // The current layer moved (its tool button is the layers panel's), and the pins' texts put in
  // place by a tool of their own, chosen from the menu alone: from the first pin's name.
  g.menuTools = {"N_Repos", "N_MoveText"};
  PristineFile pristine(file);
  g.open = [this, file, &pristine] {
    pristine.Restore();
    OpenLibrary(file);
  };
  g.reopen = [this, file] { OpenLibrary(file); };
  g.bytes = [this] {
    common::TELibrary l = P().Doc.library;
    const int i = l.currentComponent;
    if (i >= 0 && static_cast<std::size_t>(i) < l.components.size())
      l.components[static_cast<std::size_t>(i)] = P().Doc.current;
    for (common::TRecAr& c : l.components)
      for (common::TERecord& part : c) symbols::ClearPartSelection(part);
    common::TFileBuffer buf;
    common::PutComponentLibrary(buf, l);
    return Bytes(buf);
  };
  g.position = [this] { return P().Doc.undo.current; };
  g.modified = [this] { return !P().Doc.saved; };
  g.reread = RereadLibrary<common::TELibrary>;
  g.scope = [this] {
    // Which row, and which component is there (a deleted one's row takes another).
    const common::TELibrary& l = P().Doc.library;
    std::string scope = std::to_string(l.currentComponent);
    for (const common::TRecAr& c : l.components)
      scope += "/" + (c.empty() ? std::string() : c.front().componentName);
    return scope;
  };
  g.open();
  {
    const symbols::PinTextPlace name =
        symbols::PlacePinText(symbols::CurrentPart(P().Doc)->pins.front(), P().View.View, 0, 4);
    g.toolStarts["N_MoveText"] = {
        {"a pin's name", libedit::testing::LibraryPixel(P(), name.x + name.width / 2,
                                                        name.y + name.height / 2)}};
  }
  WalkLibrary(g, P(), {.shift = centring,
                       .starts = {{"nothing", {-60, -30}}, {"a pin", {-25, 0}}, {"a line", {-140, 40}}},
                       .selectStarts = {{"nothing (the band)", {-60, -30}},
                                        {"a pin", {-25, 0}},
                                        {"a line", {-140, 40}},
                                        {"a line's end (its handle)", {-130, 40}}},
                       .b = {-36, -16},
                       .c = {-52, -10},
                       .d = {-30, -36},
                       .handle = {25, 0},
                       .handleTo = {25, 10},
                       .handleTo2 = {30, 18},
                       .objects = objects},
              walk_);
}

class PatternsGestures : public LibraryGestures<patterns::TForm1> {
 protected:
  void WalkPatterns();
};

inline void PatternsGestures::WalkPatterns() {
  Start();
  Widen(form_.get());
  patterns::PatternDocument& doc = P().Doc;
  common::TComRecord first = doc.current;
  const std::vector<vqtest::WalkPoint> objects = vqtest::BuildWalkPattern(first);
  // Centred as a save centres it, but for the second pad a unit to the right: a save then moves
  // the pattern half a unit, not so far that what lay under the pointer is no longer there.
  const common::TDPoint built{first.pads[1].x, first.pads[1].y};
  patterns::CenterPatternOnOrigin(first);
  const common::TDPoint centring{first.pads[1].x - built.x, first.pads[1].y - built.y};
  first.pads[2].x += 1;
  common::TComRecord second = first;
  second.name = "Second";
  common::TLibrary lib = doc.library;
  lib.patterns = {first, second};
  lib.count = 2;
  lib.selected = 0;
  const std::filesystem::path file = folder_ / "Lib" / "walk.lib";
  common::WritePatternLibrary(lib, file);
  vqtest::GestureProgram g;
  LibraryProgram(g, *form_, "Padrenn");
  g.outcomes = vqtest::PatternsOutcomes();
  // The current layer moved (its tool button is the layers panel's).
  g.menuTools = {"N6"};
  PristineFile pristine(file);
  g.open = [this, file, &pristine] {
    pristine.Restore();
    OpenLibrary(file);
  };
  g.reopen = [this, file] { OpenLibrary(file); };
  g.bytes = [this] {
    common::TLibrary l = P().Doc.library;
    const int i = l.selected;
    patterns::PatternDocument unselected;
    unselected.current = P().Doc.current;
    patterns::ClearPatternSelection(unselected);
    if (i >= 0 && static_cast<std::size_t>(i) < l.patterns.size())
      l.patterns[static_cast<std::size_t>(i)] = unselected.current;
    common::TFileBuffer buf;
    common::PutPatternLibrary(buf, l);
    return Bytes(buf);
  };
  g.position = [this] { return P().Undo.current; };
  g.modified = [this] { return !P().Doc.saved; };
  g.reread = RereadLibrary<common::TLibrary>;
  g.scope = [this] {
    const common::TLibrary& l = P().Doc.library;
    return std::to_string(l.selected) + "/" + std::to_string(l.patterns.size());
  };
  g.open();
  WalkLibrary(g, P(), {.shift = centring,
                       .starts = {{"nothing", {-70, 20}}, {"a pad", {-30, 0}}, {"a mounting hole", {1, 30}}},
                       .selectStarts = {{"nothing (the band)", {-70, 20}},
                                        {"a pad", {-30, 0}},
                                        {"a mounting hole", {1, 30}},
                                        {"a line's end (its handle)", {-88, -40}}},
                       .b = {-46, 36},
                       .c = {-62, 44},
                       .d = {-40, 14},
                       .handle = {-26, -45},
                       .handleTo = {-26, -35},
                       .handleTo2 = {-20, -30},
                       .objects = objects},
              walk_);
}

}  // namespace gesturewalk
