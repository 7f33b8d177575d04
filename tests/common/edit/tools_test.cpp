#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/move.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"
#include "platform/recording_canvas.h"
#include "tests/support/canvas_state.h"

namespace edit {
namespace {

// A small document of figures and texts, and a host whose undo stack holds whole copies of it:
// every commit is one snapshot, a revert copies the last one back.
struct Figure {
  TFigureKind kind;
  std::vector<TDPoint> points;
  friend bool operator==(const Figure&, const Figure&) = default;
};
struct Doc {
  std::vector<Figure> figures;
  std::vector<std::pair<TDPoint, std::string>> texts;
  std::vector<std::pair<TDPoint, TDPoint>> zooms, bands;
  friend bool operator==(const Doc&, const Doc&) = default;
};

struct FakeHost : TToolHost, TZoomTarget, TBandTarget, TFigureTarget, TTextTarget {
  Doc doc;
  std::vector<Doc> snapshots{Doc{}};
  int repaints = 0, repaintsNow = 0, caretStarts = 0, caretStops = 0, previews = 0;
  std::vector<TTool*> ended;
  std::vector<std::string> failures;
  bool failPush = false;        // the next snapshot cannot be taken
  bool makesNothing = false;    // the targets make no figure and no text (a picture not chosen)
  bool overlayRepaints = true;  // a retained host redraws for an overlay's change

  void PushSnapshot() override {
    if (failPush) throw std::runtime_error("no room for the snapshot");
    snapshots.push_back(doc);
    if (onPush) onPush();
  }
  std::function<void()> onPush;
  void RestoreSnapshot() override { doc = snapshots.back(); }
  void Repaint() override { ++repaints; }
  void RepaintNow() override { ++repaintsNow; }
  void ToolEnded(TTool& t) override {
    ended.push_back(&t);
    if (onEnded) onEnded(t);
  }
  std::function<void(TTool&)> onEnded;
  void ToolChosen(TTool& t) override { chosen.push_back(&t); }
  std::vector<TTool*> chosen;
  void OverlayChanged() override {
    if (overlayRepaints) Repaint();
  }
  void ToolFailed(const std::exception& e) override { failures.emplace_back(e.what()); }
  // The host holds a choice back while this says so; a chosen tool that fails comes back as
  // this makes it.
  std::function<bool(const TTool&)> holds;
  bool HoldsChoice(const TTool& next) const override { return holds && holds(next); }
  std::function<std::unique_ptr<TTool>(const TTool&)> keepChosen;
  std::unique_ptr<TTool> ChosenAfterFailure(const TTool& failed) override {
    return keepChosen ? keepChosen(failed) : nullptr;
  }
  void ZoomToRect(TDPoint a, TDPoint b) override { doc.zooms.emplace_back(a, b); }
  void SelectInRect(TDPoint a, TDPoint b) override { doc.bands.emplace_back(a, b); }
  void BandMoved(TDPoint at) override { bandMoves.push_back(at); }
  std::vector<TDPoint> bandMoves;
  bool MakeFigure(TFigureKind k, const std::vector<TDPoint>& p) override {
    if (makesNothing) return false;
    doc.figures.push_back({k, p});
    return true;
  }
  void DrawFigurePreview(platform::Canvas& c, const TViewMapping&, const TFigurePreview&) override {
    ++previews;
    c.pen.width = 7;  // the tool must give the canvas back as it found it
  }
  bool MakeText(TDPoint at, const std::string& t) override {
    if (makesNothing) return false;
    doc.texts.emplace_back(at, t);
    return true;
  }
  void StartCaret() override { ++caretStarts; }
  void StopCaret() override { ++caretStops; }
  int Commits() const { return static_cast<int>(snapshots.size()) - 1; }
};

struct Pixels : TViewMapping {
  int PixelX(double x) const override { return static_cast<int>(x * 2); }
  int PixelY(double y) const override { return static_cast<int>(y * 2); }
  double Scale() const override { return 2.0; }
};

// One event of a gesture script; Esc and RightPress are those interruptions (the runner's
// Interrupt), the key Escape is a key to the tools.
struct Ev {
  enum Op { P, M, R, Cancel, Esc, RightPress, EscKey } op;
  TDPoint at{};
  TMouseButton b = TMouseButton::Left;
};
constexpr auto L = TMouseButton::Left;
constexpr auto Rt = TMouseButton::Right;
constexpr auto Mid = TMouseButton::Middle;

// Runs a script through a runner holding only `tool`; the answers, in order.
std::vector<TToolAnswer> Play(FakeHost& h, TToolRunner& r, const std::vector<Ev>& script) {
  std::vector<TToolAnswer> out;
  for (const Ev& e : script) {
    switch (e.op) {
      case Ev::P: out.push_back(r.Press(h, e.b, e.at, {})); break;
      case Ev::M: out.push_back(r.Move(h, e.at)); break;
      case Ev::R: out.push_back(r.Release(h, e.b, e.at)); break;
      case Ev::Cancel: out.push_back(r.Cancel(h)); break;
      case Ev::Esc:
        r.Interrupt(h, TInterruption::Escape);
        out.push_back(TToolAnswer::None);
        break;
      case Ev::RightPress:
        r.Interrupt(h, TInterruption::RightPress);
        out.push_back(TToolAnswer::None);
        break;
      case Ev::EscKey: out.push_back(r.Key(h, TKey::Escape, "")); break;
    }
  }
  return out;
}

// The runner's only tool, started; the tool itself, for the test to read.
template <typename T>
T* StartOnly(FakeHost& h, TToolRunner& r, std::unique_ptr<T> tool) {
  T* t = tool.get();
  r.Start(h, std::move(tool));
  return t;
}

// ---- The runner -------------------------------------------------------------------------------

// A tool that answers from a list, one answer per event.
struct Scripted : TTool {
  std::vector<TToolAnswer> answers;
  TToolAnswer cancel = TToolAnswer::End;
  std::size_t next = 0;
  TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return answers.at(next++); }
  TToolAnswer Cancel() override { return cancel; }
};

TEST(ToolRunner, EachAnswerIsOneUndoActionInOnePlace) {
  struct Case {
    const char* name;
    std::vector<TToolAnswer> answers;
    int commits;
    bool restored;
    bool ended;
  };
  using A = TToolAnswer;
  const Case cases[] = {
      {"nothing", {A::None, A::None}, 0, false, false},
      {"one commit, one snapshot", {A::None, A::Commit}, 1, false, false},
      {"two commits, two snapshots", {A::Commit, A::Commit}, 2, false, false},
      {"revert copies the last snapshot back", {A::Revert}, 0, true, false},
      {"end records nothing and leaves", {A::End}, 0, false, true},
      {"a gesture's commit and end: one snapshot, and it leaves", {A::None, A::CommitEnd}, 1,
       false, true},
      {"a gesture's revert and end", {A::RevertEnd}, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    h.doc.figures.push_back({TFigureKind::Line, {}});  // a change not yet recorded
    TToolRunner r;
    Scripted* t = StartOnly(h, r, std::make_unique<Scripted>());
    t->answers = c.answers;
    for (std::size_t i = 0; i < c.answers.size(); ++i) r.Press(h, L, {}, {});
    EXPECT_EQ(h.Commits(), c.commits);
    EXPECT_EQ(h.doc.figures.empty(), c.restored);
    EXPECT_EQ(r.Top() == nullptr, c.ended);
    EXPECT_EQ(h.ended == std::vector<TTool*>{t}, c.ended);
  }
}

// A gesture over the chosen tool that has its part of a press and hands the press on: the
// gesture's own part is applied first (and it leaves when done), then the tool below has the
// press, and its answer is applied in turn.
TEST(ToolRunner, AnAnswerThatPassesHandsTheEventToTheToolBelowAfterItsOwnPart) {
  struct Case {
    const char* name;
    TToolAnswer top;
    TToolAnswer below;      // the chosen tool's answer, should it have the press
    bool belowHears;        // the chosen tool had the press
    int commits;
    bool restored;          // the change not yet recorded was put back
    bool topStays;
    TToolAnswer returned;
  };
  using A = TToolAnswer;
  const Case cases[] = {
      {"no pass: the chosen tool never hears it", A::None, A::Commit, false, 0, false, true,
       A::None},
      {"pass: the gesture stays and the chosen tool records its step", A::Pass, A::Commit, true, 1,
       false, true, A::Commit},
      {"end and pass: the gesture leaves first", A::EndPass, A::None, true, 0, false, false,
       A::None},
      {"commit, end and pass: two steps, the gesture's first", A::CommitEndPass, A::Commit, true,
       2, false, false, A::Commit},
      {"revert, end and pass: the change goes back, then the chosen tool goes on", A::RevertEndPass,
       A::Commit, true, 1, true, false, A::Commit},
      {"the chosen tool may pass too: there is no one below, nothing more", A::Pass, A::Pass, true,
       0, false, true, A::Pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    h.doc.figures.push_back({TFigureKind::Line, {}});  // a change not yet recorded
    TToolRunner r;
    Scripted* chosen = StartOnly(h, r, std::make_unique<Scripted>());
    chosen->answers = {c.below};
    auto gesture = std::make_unique<Scripted>();
    Scripted* top = gesture.get();
    top->answers = {c.top};
    r.Push(std::move(gesture));
    EXPECT_EQ(r.Press(h, L, {}, {}), c.returned);
    EXPECT_EQ(chosen->next, c.belowHears ? 1u : 0u);
    EXPECT_EQ(h.Commits(), c.commits);
    if (c.commits == 2) EXPECT_EQ(h.snapshots[1], h.snapshots[2]) << "both of the one document";
    EXPECT_EQ(h.doc.figures.empty(), c.restored);
    EXPECT_EQ(r.Top() == top, c.topStays);
    EXPECT_EQ(r.Current(), chosen);
  }

  // The chosen tool that throws when the event reaches it is dropped as the top one would be;
  // the gesture over it stays.
  FakeHost h;
  TToolRunner r;
  struct Throws : TTool {
    TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override {
      throw std::runtime_error("the chosen tool broke");
    }
  };
  r.Start(h, std::make_unique<Throws>());
  auto gesture = std::make_unique<Scripted>();
  Scripted* top = gesture.get();
  top->answers = {TToolAnswer::Pass};
  r.Push(std::move(gesture));
  h.doc.figures.push_back({TFigureKind::Line, {}});
  EXPECT_EQ(r.Press(h, L, {}, {}), TToolAnswer::Revert);
  EXPECT_TRUE(h.doc.figures.empty());
  EXPECT_EQ(h.failures, std::vector<std::string>{"the chosen tool broke"});
  EXPECT_EQ(r.Top(), top);
  EXPECT_EQ(r.Current(), top);
}

TEST(ToolRunner, ATemporaryToolTakesThePointerUntilItEndsThenTheCurrentOneGoesOn) {
  FakeHost h;
  TToolRunner r;
  auto chosen = std::make_unique<Scripted>();
  chosen->answers = {TToolAnswer::Commit};
  chosen->cancel = TToolAnswer::Commit;  // keeps what was entered when dropped
  Scripted* base = chosen.get();
  r.Start(h, std::move(chosen));
  auto zoom = std::make_unique<TZoomAreaTool>(h, h);
  TZoomAreaTool* z = zoom.get();
  r.Push(std::move(zoom));
  EXPECT_EQ(r.Top(), z);
  EXPECT_EQ(r.Current(), base);
  EXPECT_EQ(r.Find<TZoomAreaTool>(), z);
  Play(h, r, {{Ev::P, {0, 0}}, {Ev::M, {40, 20}}, {Ev::R, {40, 20}}});
  EXPECT_EQ(h.doc.zooms.size(), 1u);
  EXPECT_EQ(r.Top(), base) << "the zoom ended, the chosen tool is on top again";
  EXPECT_EQ(r.Find<TZoomAreaTool>(), nullptr);
  EXPECT_EQ(base->next, 0u) << "the chosen tool saw none of the zoom's events";
  r.Press(h, L, {}, {});
  EXPECT_EQ(h.Commits(), 1);

  // A gesture over the chosen tool dropped: its change reverted, and it goes whatever it answers.
  auto drag = std::make_unique<Scripted>();
  drag->cancel = TToolAnswer::Revert;
  r.Push(std::move(drag));
  h.doc.figures.push_back({TFigureKind::Rect, {}});
  r.Drop(h);
  EXPECT_EQ(h.doc, h.snapshots.back()) << "the dropped gesture's change is undone";
  EXPECT_EQ(r.Top(), base);
  EXPECT_EQ(h.Commits(), 1);

  // Clearing cancels every tool; what one keeps on the way out is still one snapshot.
  r.Clear(h);
  EXPECT_EQ(r.Top(), nullptr);
  EXPECT_EQ(h.Commits(), 2);
  EXPECT_EQ(h.ended.back(), base);
}

// Another tool chosen while a zoom area is armed and a band is open over the old one: the zoom
// stays armed over the new tool; a tool under others can be dropped on its own.
TEST(ToolRunner, ReplacingTheCurrentToolKeepsTheTemporaryOnesAndOneCanBeDroppedFromBelow) {
  FakeHost h;
  TToolRunner r;
  auto first = std::make_unique<Scripted>();
  first->cancel = TToolAnswer::Commit;  // keeps what was entered when replaced
  Scripted* old = first.get();
  r.Start(h, std::move(first));
  auto band = std::make_unique<TBandTool>(h, h);
  TBandTool* b = band.get();
  r.Push(std::move(band));
  auto zoom = std::make_unique<TZoomAreaTool>(h, h);
  TZoomAreaTool* z = zoom.get();
  r.Push(std::move(zoom));

  auto second = std::make_unique<Scripted>();
  Scripted* chosen = second.get();
  r.Replace(h, std::move(second));
  EXPECT_EQ(r.Current(), chosen);
  EXPECT_EQ(r.Top(), z);
  EXPECT_EQ(r.Find<TBandTool>(), b);
  EXPECT_EQ(r.FindAll<TTool>(), (std::vector<TTool*>{z, b, chosen})) << "the topmost first";
  EXPECT_EQ(r.FindAll<TBandTool>(), std::vector<TBandTool*>{b});
  EXPECT_EQ(h.Commits(), 1) << "the replaced tool's kept entry is one snapshot";
  EXPECT_EQ(h.ended, std::vector<TTool*>{old});

  r.Drop(h, *b);
  EXPECT_EQ(r.Find<TBandTool>(), nullptr);
  EXPECT_TRUE(r.FindAll<TBandTool>().empty());
  EXPECT_EQ(r.Top(), z) << "the zoom over the band is untouched";
  EXPECT_EQ(r.Current(), chosen);
  EXPECT_EQ(h.ended.back(), b);
  EXPECT_EQ(h.Commits(), 1);

  Scripted stranger;
  r.Drop(h, stranger);  // not in the stack: nothing happens
  EXPECT_EQ(h.ended.size(), 2u);
}

// A tool whose move and press choose the tools they are given; the press does what `during`
// does (a call back into the runner) first.
struct Chooser : TTool {
  std::unique_ptr<TTool> onMove, onPress;
  std::function<void()> during;
  TToolAnswer answer = TToolAnswer::None;
  bool throws = false;
  TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override {
    if (during) during();
    if (onPress) Choose(std::move(onPress));
    if (throws) throw std::runtime_error("broke after choosing");
    return answer;
  }
  TToolAnswer Move(TDPoint) override {
    if (onMove) Choose(std::move(onMove));
    return TToolAnswer::None;
  }
};

// A choice made in a call back into the runner waits for the outermost call: the inner call
// neither puts it in place nor tells the host, and the latest choice of the event wins. Only
// the chosen tool at the bottom is replaced; the gesture over it stays.
TEST(ToolRunner, AChoiceIsPutInPlaceOnceWhenTheOutermostCallEnds) {
  FakeHost h;
  TToolRunner r;
  auto chooser = std::make_unique<Chooser>();
  Chooser* old = chooser.get();
  chooser->onMove = std::make_unique<Scripted>();
  auto last = std::make_unique<Scripted>();
  Scripted* latest = last.get();
  chooser->onPress = std::move(last);
  TTool* currentDuring = nullptr;
  chooser->during = [&] {
    r.Move(h, {2, 2});  // the chooser chooses in this inner call
    currentDuring = r.Current();
  };
  chooser->answer = TToolAnswer::Commit;
  r.Start(h, std::move(chooser));
  // A gesture over the chosen tool that hands it every event.
  struct Over : TTool {
    TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return TToolAnswer::Pass; }
    TToolAnswer Move(TDPoint) override { return TToolAnswer::Pass; }
  };
  auto over = std::make_unique<Over>();
  Over* gesture = over.get();
  r.Push(std::move(over));

  EXPECT_EQ(r.Press(h, L, {1, 1}, {}), TToolAnswer::Commit);
  EXPECT_EQ(currentDuring, old) << "nothing swapped while the press still runs";
  EXPECT_EQ(r.Current(), latest) << "the later choice wins";
  EXPECT_EQ(r.Top(), gesture);
  EXPECT_EQ(h.chosen, std::vector<TTool*>{latest}) << "the host hears of it once";
  EXPECT_EQ(h.ended, std::vector<TTool*>{old});
  EXPECT_EQ(h.Commits(), 1) << "the press's own answer is applied as ever";
}

// A choice goes with the step that made it when that step fails, and with the stack when the
// host clears the runner or starts it anew before the event ends (here as the step's edit is
// recorded); a tool replaced by hand meanwhile does not take it back (the choice is put in
// place at the end).
TEST(ToolRunner, AChoiceIsDroppedWithAFailedStepOrAStackClearedOrStartedAnew) {
  struct Case {
    const char* what;
    std::function<void(Chooser&, FakeHost&, TToolRunner&)> arrange;
    bool placed;
  };
  const Case cases[] = {
      {"the step fails", [](Chooser& c, FakeHost&, TToolRunner&) { c.throws = true; }, false},
      {"the runner cleared",
       [](Chooser&, FakeHost& h, TToolRunner& r) { h.onPush = [&] { r.Clear(h); }; }, false},
      {"the runner started anew",
       [](Chooser&, FakeHost& h, TToolRunner& r) {
         h.onPush = [&] { r.Start(h, std::make_unique<Scripted>()); };
       },
       false},
      {"the chosen tool replaced by hand meanwhile",
       [](Chooser&, FakeHost& h, TToolRunner& r) {
         h.onPush = [&] { r.Replace(h, std::make_unique<Scripted>()); };
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost h;
    TToolRunner r;
    auto chooser = std::make_unique<Chooser>();
    Chooser* tool = chooser.get();
    chooser->answer = TToolAnswer::Commit;
    auto pick = std::make_unique<Scripted>();
    TTool* picked = pick.get();
    chooser->onPress = std::move(pick);
    r.Start(h, std::move(chooser));
    c.arrange(*tool, h, r);
    r.Press(h, L, {1, 1}, {});
    EXPECT_EQ(r.Current() == picked, c.placed);
    EXPECT_EQ(h.chosen, c.placed ? std::vector<TTool*>{picked} : std::vector<TTool*>{});
  }
}

// The host's own choices (a tool button, a key) go the way a tool's do: at once outside a call,
// after the outermost call inside one, seen as pending meanwhile; null takes a pending one back.
TEST(ToolRunner, AHostsChoiceIsPendingUntilTheOutermostCallEndsAndCanBeTakenBack) {
  struct Case {
    const char* what;
    bool inEvent;    // chosen in a tool's press, rather than between events
    bool takenBack;  // and taken back before the press ends
  };
  const Case cases[] = {
      {"between events", false, false},
      {"in an event", true, false},
      {"in an event, then taken back", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost h;
    TToolRunner r;
    auto chooser = std::make_unique<Chooser>();
    Chooser* old = chooser.get();
    r.Start(h, std::move(chooser));
    auto next = std::make_unique<Scripted>();
    TTool* picked = next.get();
    const TTool* seen = nullptr;
    TTool* currentDuring = nullptr;
    if (c.inEvent) {
      old->during = [&] {
        r.Choose(h, std::move(next));
        seen = r.Pending();
        currentDuring = r.Current();
        if (c.takenBack) r.Choose(h, nullptr);
      };
      r.Press(h, L, {}, {});
      EXPECT_EQ(seen, picked) << "the choice is seen while the event runs";
      EXPECT_EQ(currentDuring, old) << "nothing swapped under the press";
    } else {
      r.Choose(h, std::move(next));
    }
    EXPECT_EQ(r.Pending(), nullptr);
    EXPECT_EQ(r.Current() == picked, !c.takenBack);
    EXPECT_EQ(h.chosen, c.takenBack ? std::vector<TTool*>{} : std::vector<TTool*>{picked});
    EXPECT_EQ(h.ended, c.takenBack ? std::vector<TTool*>{} : std::vector<TTool*>{old});
  }
}

// A host holds a choice back (an event of its own still in hand, the old tool's picture still
// shown): it stays pending past the runner's calls and a failed step, and is put in place once,
// when the host lets it go and says so.
TEST(ToolRunner, AChoiceTheHostHoldsWaitsForItAndOutlivesAFailedStep) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the step fails" : "the step ends well");
    FakeHost h;
    bool holding = true;
    h.holds = [&](const TTool&) { return holding; };
    TToolRunner r;
    auto chosen = std::make_unique<Scripted>();
    r.Start(h, std::move(chosen));
    auto chooser = std::make_unique<Chooser>();
    chooser->throws = fails;
    auto pick = std::make_unique<Scripted>();
    TTool* picked = pick.get();
    chooser->during = [&] { r.Choose(h, std::move(pick)); };
    r.Push(std::move(chooser));

    r.Press(h, L, {}, {});
    EXPECT_EQ(h.failures.size(), fails ? 1u : 0u);
    EXPECT_EQ(r.Pending(), picked);
    r.ApplyChoice(h);
    EXPECT_EQ(r.Pending(), picked) << "still held";
    EXPECT_TRUE(h.chosen.empty());

    holding = false;
    r.ApplyChoice(h);
    EXPECT_EQ(r.Current(), picked);
    EXPECT_EQ(r.Pending(), nullptr);
    EXPECT_EQ(h.chosen, std::vector<TTool*>{picked});
  }
}

// A tool held in a role: its press answers as told, a key breaks it, and it has a drag under
// way for an interruption to give up.
struct Held : TTool {
  TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return TToolAnswer::End; }
  TToolAnswer Key(TKey, std::string_view) override { throw std::runtime_error("broke"); }
  TGestureKind Gesture() const override { return TGestureKind::Drag; }
};

// The roles an editor keeps name their tools until the tools leave, by whatever way: the host
// still hears which role left (ToolEnded), and the role is empty after it.
TEST(ToolRole, IsClearedOnEveryWayItsToolLeavesTheStack) {
  struct Case {
    const char* way;
    bool chosen;  // the role's tool is the chosen one at the bottom, not a gesture over it
    std::function<void(FakeHost&, TToolRunner&, TTool&)> leave;
  };
  const Case cases[] = {
      {"its event ends it", false,
       [](FakeHost& h, TToolRunner& r, TTool&) { r.Press(h, L, {}, {}); }},
      {"its event fails", false,
       [](FakeHost& h, TToolRunner& r, TTool&) { r.Key(h, TKey::Rotate, "r"); }},
      {"the topmost dropped", false, [](FakeHost& h, TToolRunner& r, TTool&) { r.Drop(h); }},
      {"dropped where it sits", true,
       [](FakeHost& h, TToolRunner& r, TTool& t) { r.Drop(h, t); }},
      {"given up by an interruption", false,
       [](FakeHost& h, TToolRunner& r, TTool&) { r.Interrupt(h, TInterruption::Escape); }},
      {"the stack cleared", true, [](FakeHost& h, TToolRunner& r, TTool&) { r.Clear(h); }},
      {"the stack started anew", true,
       [](FakeHost& h, TToolRunner& r, TTool&) { r.Start(h, std::make_unique<Scripted>()); }},
      {"replaced", true,
       [](FakeHost& h, TToolRunner& r, TTool&) { r.Replace(h, std::make_unique<Scripted>()); }},
      {"put out by a choice", true,
       [](FakeHost& h, TToolRunner& r, TTool&) {
         auto chooser = std::make_unique<Chooser>();
         chooser->onPress = std::make_unique<Scripted>();
         r.Push(std::move(chooser));
         r.Press(h, L, {}, {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    FakeHost h;
    TToolRunner r;
    TKeptTool<Held> role{r};
    if (c.chosen) {
      role.Start(r, h, std::make_unique<Held>());
    } else {
      r.Start(h, std::make_unique<Scripted>());
      role.Put(r, std::make_unique<Held>());
    }
    Held* held = role.Get();
    ASSERT_NE(held, nullptr);
    bool namedWhenEnded = false;
    h.onEnded = [&](TTool& t) {
      if (&t == held) namedWhenEnded = role.Is(t);
    };
    c.leave(h, r, *held);
    EXPECT_EQ(role.Get(), nullptr);
    EXPECT_TRUE(namedWhenEnded) << "the host still heard which role left";
  }
}

// A role and its runner may go in either order, and a runner made afresh in place of the old
// one clears the roles yet keeps them.
TEST(ToolRole, OutlivesItsRunnerOrGoesFirstAndStaysWithARunnerMadeAfresh) {
  FakeHost h;
  auto r = std::make_unique<TToolRunner>();
  {
    TKeptTool<Held> gone{*r};
    gone.Put(*r, std::make_unique<Held>());
  }
  r->Clear(h);  // the role that went is not written to
  TKeptTool<Held> role{*r};
  role.Put(*r, std::make_unique<Held>());
  *r = TToolRunner{};
  EXPECT_EQ(role.Get(), nullptr);
  EXPECT_TRUE(h.ended.size() == 1u) << "a runner made afresh tells no host";
  role.Put(*r, std::make_unique<Held>());
  r->Drop(h);
  EXPECT_EQ(role.Get(), nullptr) << "still registered after the fresh runner came";
  role.Put(*r, std::make_unique<Held>());
  r.reset();
  EXPECT_EQ(role.Get(), nullptr);
}

// A tool whose event throws after it changed the document: the change goes, the tool goes, the
// host hears why, and the tool below goes on.
struct Thrower : TTool {
  FakeHost* host = nullptr;
  const char* on = "";  // the event that throws
  TToolAnswer Fail(const char* event) {
    host->doc.figures.push_back({TFigureKind::Line, {}});  // half an edit
    if (std::string(event) == on) throw std::runtime_error(std::string("broke on ") + on);
    return TToolAnswer::None;
  }
  TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return Fail("press"); }
  TToolAnswer Move(TDPoint) override { return Fail("move"); }
  TToolAnswer Release(TMouseButton, TDPoint) override { return Fail("release"); }
  TToolAnswer Key(TKey, std::string_view) override { return Fail("key"); }
  TToolAnswer Cancel() override {
    Fail("cancel");
    return TToolAnswer::End;
  }
};

// A thrower that breaks its host's document on `on`.
std::unique_ptr<Thrower> ThrowerOn(FakeHost& h, const char* on) {
  auto thrower = std::make_unique<Thrower>();
  thrower->host = &h;
  thrower->on = on;
  return thrower;
}

TEST(ToolRunner, AToolThatThrowsLeavesTheDocumentAsTheLastSnapshotAndIsDropped) {
  struct Case {
    const char* on;
    std::function<TToolAnswer(FakeHost&, TToolRunner&)> event;
  };
  const Case cases[] = {
      {"press", [](FakeHost& h, TToolRunner& r) { return r.Press(h, L, {1, 1}, {}); }},
      {"move", [](FakeHost& h, TToolRunner& r) { return r.Move(h, {1, 1}); }},
      {"release", [](FakeHost& h, TToolRunner& r) { return r.Release(h, L, {1, 1}); }},
      {"key", [](FakeHost& h, TToolRunner& r) { return r.Key(h, TKey::Rotate, "r"); }},
      {"cancel", [](FakeHost& h, TToolRunner& r) { return r.Cancel(h); }},
      {"cancel of a dropped gesture",
       [](FakeHost& h, TToolRunner& r) {
         r.Drop(h);
         return TToolAnswer::Revert;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    FakeHost h;
    h.doc.texts.push_back({{0, 0}, "kept"});
    h.PushSnapshot();
    TToolRunner r;
    auto chosen = std::make_unique<Scripted>();
    chosen->answers = {TToolAnswer::Commit};
    Scripted* base = chosen.get();
    r.Start(h, std::move(chosen));
    auto thrower = std::make_unique<Thrower>();
    thrower->host = &h;
    thrower->on = std::string(c.on) == "cancel of a dropped gesture" ? "cancel" : c.on;
    Thrower* t = thrower.get();
    const std::string why = std::string("broke on ") + thrower->on;
    r.Push(std::move(thrower));
    const int repaintsBefore = h.repaints;

    EXPECT_EQ(c.event(h, r), TToolAnswer::Revert);
    EXPECT_EQ(h.doc, h.snapshots.back()) << "the half edit is gone";
    EXPECT_EQ(h.doc.texts.size(), 1u) << "what was recorded stays";
    EXPECT_EQ(h.Commits(), 1);
    EXPECT_EQ(h.ended, std::vector<TTool*>{t});
    EXPECT_EQ(h.failures, std::vector<std::string>{why});
    EXPECT_GT(h.repaints, repaintsBefore) << "the view shows the document put back";
    EXPECT_EQ(r.Top(), base) << "the tool below goes on";
    r.Press(h, L, {}, {});
    EXPECT_EQ(h.Commits(), 2);
  }
}

// The chosen tool replaced by another, and its cancel throws: the new tool is chosen all the same.
TEST(ToolRunner, AReplacedToolThatThrowsOnItsWayOutLeavesTheNewOneChosen) {
  FakeHost h;
  TToolRunner r;
  Thrower* old = StartOnly(h, r, ThrowerOn(h, "cancel"));
  auto zoom = std::make_unique<TZoomAreaTool>(h, h);
  TZoomAreaTool* z = zoom.get();
  r.Push(std::move(zoom));
  auto next = std::make_unique<Scripted>();
  Scripted* chosen = next.get();
  r.Replace(h, std::move(next));
  EXPECT_EQ(h.doc, h.snapshots.back());
  EXPECT_EQ(h.ended, std::vector<TTool*>{old});
  EXPECT_EQ(h.failures, std::vector<std::string>{"broke on cancel"});
  EXPECT_EQ(r.Current(), chosen);
  EXPECT_EQ(r.Top(), z) << "the zoom over it stays";
}

// The rule for a chosen tool whose step fails is that it goes and nothing takes its place; a
// host that keeps its tool chosen gets its copy back at the bottom, under the gesture that
// stood over the one that failed, and hears of it as chosen.
TEST(ToolRunner, AFailedChosenToolIsDroppedOrComesBackAsTheHostKeepsIt) {
  for (const bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "the host keeps its chosen tool" : "the rule");
    FakeHost h;
    TTool* copy = nullptr;
    if (keeps) {
      h.keepChosen = [&](const TTool&) {
        auto made = std::make_unique<Scripted>();
        copy = made.get();
        return made;
      };
    }
    TToolRunner r;
    Thrower* failed = StartOnly(h, r, ThrowerOn(h, "press"));
    struct Over : TTool {
      TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return TToolAnswer::Pass; }
    };
    auto over = std::make_unique<Over>();
    Over* gesture = over.get();
    r.Push(std::move(over));

    EXPECT_EQ(r.Press(h, L, {}, {}), TToolAnswer::Revert);
    EXPECT_EQ(h.doc, h.snapshots.back()) << "the half edit is gone either way";
    EXPECT_EQ(h.ended, std::vector<TTool*>{failed});
    EXPECT_EQ(r.Top(), gesture) << "the gesture over it stays";
    EXPECT_EQ(r.Current(), keeps ? copy : gesture);
    EXPECT_EQ(h.chosen, keeps ? std::vector<TTool*>{copy} : std::vector<TTool*>{});
    EXPECT_EQ(h.failures.size(), 1u);
  }
}

TEST(ToolRunner, ACommitWhoseSnapshotFailsPutsTheDocumentBack) {
  FakeHost h;
  TToolRunner r;
  auto figure = std::make_unique<TFigureTool>(h, h, TFigureKind::Line);
  r.Start(h, std::move(figure));
  h.failPush = true;
  Play(h, r, {{Ev::P, {0, 0}}, {Ev::R, {5, 5}}});
  EXPECT_TRUE(h.doc.figures.empty());
  EXPECT_EQ(h.failures.size(), 1u);
  EXPECT_EQ(r.Top(), nullptr) << "the figure tool is dropped with its failed edit";
}

// The pixel point reaches the tool before the event it goes with; the plain events leave it.
TEST(ToolRunner, ThePointersPixelPointComesBeforeItsEvent) {
  struct Pixeled : TTool {
    std::vector<std::string> heard;
    void PointerPixel(TPixelPoint p) override {
      heard.push_back("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override {
      heard.push_back("press");
      return TToolAnswer::None;
    }
    TToolAnswer Move(TDPoint) override {
      heard.push_back("move");
      return TToolAnswer::None;
    }
    TToolAnswer Release(TMouseButton, TDPoint) override {
      heard.push_back("release");
      return TToolAnswer::None;
    }
  };
  FakeHost h;
  TToolRunner r;
  Pixeled* t = StartOnly(h, r, std::make_unique<Pixeled>());
  r.Press(h, L, {}, {}, {3, 4});
  r.Move(h, {}, {5, 6});
  r.Move(h, {});
  r.Release(h, L, {}, {7, 8});
  EXPECT_EQ(t->heard, (std::vector<std::string>{"pixel 3,4", "press", "pixel 5,6", "move", "move",
                                                "pixel 7,8", "release"}));
}

// The incremental overlay: what the live canvas shows is what was inverted an odd number of times
// since the last fresh picture.
std::multiset<std::vector<int>> ShownLines(const platform::RecordingCanvas& c) {
  std::map<std::vector<int>, int> times;
  for (const auto& call : c.CallsOf("Line")) {
    EXPECT_EQ(call.pen.mode, platform::PenMode::Not) << "a live overlay inverts";
    ++times[call.args];
  }
  std::multiset<std::vector<int>> shown;
  for (const auto& [args, n] : times)
    if (n % 2 == 1) shown.insert(args);
  return shown;
}

// A line from the press to the pointer, inverted; a release commits it (or, by its flag, gives
// the gesture up after it changed the document).
struct Rubber : TTool {
  FakeHost* host = nullptr;
  bool on = false;
  TDPoint from, to;
  TToolAnswer Press(TMouseButton, TDPoint at, TModifiers) override {
    on = true;
    from = to = at;
    host->OverlayChanged();
    return TToolAnswer::None;
  }
  TToolAnswer Move(TDPoint at) override {
    to = at;
    host->OverlayChanged();
    return TToolAnswer::None;
  }
  TToolAnswer Release(TMouseButton b, TDPoint at) override {
    on = false;
    host->doc.figures.push_back({TFigureKind::Line, {from, at}});
    return b == L ? TToolAnswer::Commit : TToolAnswer::Revert;
  }
  void DrawOverlay(platform::Canvas& c, const TViewMapping& v) override {
    if (!on) return;
    const platform::CanvasStateGuard keep(c);
    c.pen.mode = platform::PenMode::Not;
    c.MoveTo(v.PixelX(from.x), v.PixelY(from.y));
    c.LineTo(v.PixelX(to.x), v.PixelY(to.y));
  }
};

TEST(ToolRunner, IncrementallyTheOverlayIsInvertedOnTheLiveCanvasAndOnlyAnEditRepaints) {
  using Lines = std::multiset<std::vector<int>>;
  struct Case {
    const char* name;
    TMouseButton release;
    int commits;
  };
  for (const Case& c : {Case{"committed", L, 1}, Case{"given up", Rt, 0}}) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    h.overlayRepaints = false;  // the runner draws the overlay
    TToolRunner r;
    platform::RecordingCanvas live;
    const Pixels pixels;
    r.SetLiveCanvas(&live, &pixels);
    EXPECT_TRUE(r.Incremental());
    auto tool = std::make_unique<Rubber>();
    tool->host = &h;
    r.Start(h, std::move(tool));
    EXPECT_EQ(ShownLines(live), Lines{});

    r.Press(h, L, {1, 1}, {});
    r.Move(h, {5, 1});
    EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 2}}));
    r.Move(h, {5, 7});
    EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 14}})) << "the old line inverted away";
    EXPECT_EQ(h.repaints, 0) << "no repaint while only the overlay changes";

    // The view drawn afresh (a scroll): the overlay goes on the new picture.
    live.Clear();
    r.Repainted();
    EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 14}}));
    // A caret's tick or the like, outside the runner's calls.
    r.HideOverlay();
    EXPECT_EQ(ShownLines(live), Lines{});
    r.ShowOverlay();
    r.ShowOverlay();  // shown once however often asked
    EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 14}}));

    r.Release(h, c.release, {5, 7});
    EXPECT_EQ(ShownLines(live), Lines{}) << "the overlay went before the edit";
    EXPECT_EQ(h.repaints, 1) << "the document changed: one repaint";
    EXPECT_EQ(h.Commits(), c.commits);
    live.Clear();
    r.Repainted();
    EXPECT_TRUE(live.calls.empty()) << "nothing in progress, nothing drawn";

    r.SetLiveCanvas(nullptr, nullptr);
    r.Press(h, L, {1, 1}, {});
    EXPECT_TRUE(live.calls.empty()) << "retained again: the host draws the overlay";
  }
}

// Incrementally, a gesture over another shows both overlays; when it ends inside its event, its
// overlay goes and the one below stays, drawn once.
TEST(ToolRunner, IncrementallyAGestureThatEndsTakesOnlyItsOwnOverlayAway) {
  using Lines = std::multiset<std::vector<int>>;
  FakeHost h;
  h.overlayRepaints = false;
  TToolRunner r;
  platform::RecordingCanvas live;
  const Pixels pixels;
  r.SetLiveCanvas(&live, &pixels);
  auto rubber = std::make_unique<Rubber>();
  rubber->host = &h;
  r.Start(h, std::move(rubber));
  r.Press(h, L, {1, 1}, {});
  r.Move(h, {5, 1});
  r.Push(std::make_unique<TZoomAreaTool>(h, h));
  r.Press(h, L, {0, 0}, {});
  r.Move(h, {20, 30});
  EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 2}, {0, 0, 40, 0}, {40, 0, 40, 60},
                                     {40, 60, 0, 60}, {0, 60, 0, 0}}));
  r.Release(h, L, {20, 30});
  EXPECT_EQ(h.doc.zooms.size(), 1u);
  EXPECT_EQ(ShownLines(live), (Lines{{2, 2, 10, 2}}));
  EXPECT_EQ(h.repaints, 0);
}

// ---- Zoom area --------------------------------------------------------------------------------

TEST(ZoomAreaTool, ZoomsOnlyPastTheSmallRectangleAndNeverRecordsAStep) {
  struct Case {
    const char* name;
    TZoomAreaRules rules;
    std::vector<Ev> script;
    std::vector<std::pair<TDPoint, TDPoint>> zooms;
    bool ended;
    TZoomAreaTool::TStage stage;  // while it goes on
  };
  const Case cases[] = {
      {"a small release goes on, a far one zooms to the release point",
       {},
       {{Ev::P, {0, 0}}, {Ev::M, {9, 9}}, {Ev::R, {9, 9}}, {Ev::M, {40, 20}}, {Ev::R, {41, 21}}},
       {{{0, 0}, {41, 21}}},
       true,
       TZoomAreaTool::Done},
      {"ten units exactly are still too small",
       {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, -10}}},
       {},
       false,
       TZoomAreaTool::Dragging},
      {"one axis past the size is enough", {}, {{Ev::P, {0, 0}}, {Ev::R, {0, 10.5}}},
       {{{0, 0}, {0, 10.5}}}, true, TZoomAreaTool::Done},
      {"a release while armed does nothing", {}, {{Ev::R, {50, 50}}}, {}, false,
       TZoomAreaTool::Armed},
      {"a right press while armed gives it up", {}, {{Ev::P, {0, 0}, Rt}}, {}, true,
       TZoomAreaTool::Done},
      {"a right press while dragging gives it up", {},
       {{Ev::P, {0, 0}}, {Ev::M, {50, 50}}, {Ev::P, {50, 50}, Rt}}, {}, true, TZoomAreaTool::Done},
      {"a second left press changes nothing", {},
       {{Ev::P, {0, 0}}, {Ev::P, {30, 30}}, {Ev::R, {50, 50}}}, {{{0, 0}, {50, 50}}}, true,
       TZoomAreaTool::Done},
      {"a right release gives it up however far", {}, {{Ev::P, {0, 0}}, {Ev::R, {50, 50}, Rt}},
       {}, true, TZoomAreaTool::Done},
      {"a middle release gives it up by default", {}, {{Ev::P, {0, 0}}, {Ev::R, {50, 50}, Mid}},
       {}, true, TZoomAreaTool::Done},
      {"or zooms like the left one", {10.0, true}, {{Ev::P, {0, 0}}, {Ev::R, {50, 50}, Mid}},
       {{{0, 0}, {50, 50}}}, true, TZoomAreaTool::Done},
      {"a smaller rule", {2.0, false}, {{Ev::P, {0, 0}}, {Ev::R, {3, 0}}}, {{{0, 0}, {3, 0}}},
       true, TZoomAreaTool::Done},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    TToolRunner r;
    TZoomAreaTool* z = StartOnly(h, r, std::make_unique<TZoomAreaTool>(h, h, c.rules));
    Play(h, r, c.script);
    EXPECT_EQ(h.doc.zooms, c.zooms);
    EXPECT_EQ(r.Top() == nullptr, c.ended);
    if (!c.ended) {
      EXPECT_EQ(z->Stage(), c.stage);
    }
    EXPECT_EQ(h.Commits(), 0) << "zooming is no edit";
    const bool endedByRelease = c.ended && c.script.back().op == Ev::R;
    EXPECT_EQ(h.repaintsNow, endedByRelease ? 1 : 0)
        << "a release that ends it repaints at once, a right press only asks for a repaint";
  }
}

// ---- Band -------------------------------------------------------------------------------------

TEST(BandTool, TheReleaseHandsTheRectangleToTheDocumentAndRecordsNothing) {
  const TBandRules passing{true};
  struct Case {
    const char* name;
    std::vector<Ev> script;
    std::vector<std::pair<TDPoint, TDPoint>> bands;
    bool ended;
    std::vector<TDPoint> moved = {};  // where the target heard the moving corner go
    TBandRules rules = {};
    std::optional<TDPoint> begun = {};  // started by the tool below before the script
  };
  const Case cases[] = {
      {"press, moves, release: fixed corner and the release point",
       {{Ev::P, {1, 2}}, {Ev::M, {5, 5}}, {Ev::M, {8, 9}}, {Ev::R, {8, 10}}},
       {{{1, 2}, {8, 10}}},
       true,
       {{5, 5}, {8, 9}}},
      {"a click selects in the empty rectangle", {{Ev::P, {1, 2}}, {Ev::R, {1, 2}}},
       {{{1, 2}, {1, 2}}}, true},
      {"a right press starts nothing", {{Ev::P, {1, 2}, Rt}, {Ev::M, {3, 3}}, {Ev::R, {5, 5}, Rt}},
       {}, false},
      {"a second press keeps the fixed corner", {{Ev::P, {1, 2}}, {Ev::P, {4, 4}}, {Ev::R, {6, 6}}},
       {{{1, 2}, {6, 6}}}, true},
      {"any button's release ends it", {{Ev::P, {1, 2}}, {Ev::R, {6, 6}, Rt}}, {{{1, 2}, {6, 6}}},
       true},
      {"cancelled, nothing is selected", {{Ev::P, {1, 2}}, {Ev::M, {6, 6}}, {Ev::Cancel}}, {}, true,
       {{6, 6}}},
      {"presses passed on: begun below, it goes on over them",
       {{Ev::P, {4, 4}}, {Ev::M, {6, 6}}, {Ev::P, {7, 7}, Rt}, {Ev::R, {8, 8}}},
       {{{1, 2}, {8, 8}}},
       true,
       {{6, 6}},
       passing,
       TDPoint{1, 2}},
      {"presses passed on: a press starts nothing", {{Ev::P, {1, 2}}, {Ev::R, {5, 5}}}, {}, false,
       {}, passing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    TToolRunner r;
    auto band = std::make_unique<TBandTool>(h, h, c.rules);
    if (c.begun) band->Begin(*c.begun);
    r.Start(h, std::move(band));
    const std::vector<TToolAnswer> answers = Play(h, r, c.script);
    EXPECT_EQ(h.doc.bands, c.bands);
    EXPECT_EQ(h.bandMoves, c.moved);
    EXPECT_EQ(r.Top() == nullptr, c.ended);
    EXPECT_EQ(h.Commits(), 0) << "selecting is no edit";
    for (std::size_t i = 0; i < c.script.size(); ++i) {
      if (c.script[i].op == Ev::P)
        EXPECT_EQ(answers[i] == TToolAnswer::Pass, c.rules.passPresses) << "press " << i;
    }
  }
}

// ---- Figure entry -----------------------------------------------------------------------------

TEST(FigureTool, StepsVerticesAndClosingMakeOneFigureAndOneSnapshotEach) {
  using K = TFigureKind;
  struct Case {
    const char* name;
    K kind;
    TFigureRules rules;
    std::vector<Ev> script;
    std::vector<Figure> made;
    bool busy;  // a figure left in progress
  };
  const TFigureRules inclusive{1.0, true, 4.0};
  TFigureRules arcFromFirst, closeOnPress, closeOnRelease, rightPress;
  arcFromFirst.arcThirdFromFirstEnd = true;
  closeOnPress.closeOn = TFigureClose::Press;
  TFigureRules closeOnPressEuclid = closeOnPress;
  closeOnPressEuclid.closeMeasure = TDistanceRule::Euclidean;
  closeOnPressEuclid.closingDistance = 3.0;
  closeOnRelease.closeOn = TFigureClose::Release;
  rightPress.endOnRightPress = true;
  TFigureRules rightDrops, rightEndsOrDrops, firstStepCloses;
  firstStepCloses.firstStepCloses = true;
  rightDrops.dropOnRightPress = true;
  rightEndsOrDrops.dropOnRightPress = rightEndsOrDrops.endOnRightPress = true;
  const Case cases[] = {
      {"a release within one unit leaves the line open, the next one ends it",
       K::Line,
       {},
       {{Ev::P, {2, 2}}, {Ev::M, {2.5, 2.5}}, {Ev::R, {2.5, 2.5}}, {Ev::M, {6, 2}}, {Ev::R, {6, 2}}},
       {{K::Line, {{2, 2}, {6, 2}}}},
       false},
      {"one unit exactly is not enough", K::Rect, {}, {{Ev::P, {0, 0}}, {Ev::R, {1, 1}}}, {}, true},
      {"unless the rule takes it", K::Rect, inclusive, {{Ev::P, {0, 0}}, {Ev::R, {1, 0}}},
       {{K::Rect, {{0, 0}, {1, 0}}}}, false},
      {"presses while a figure is open are ignored", K::FillEllipse, {},
       {{Ev::P, {0, 0}}, {Ev::P, {3, 3}}, {Ev::R, {5, 5}}}, {{K::FillEllipse, {{0, 0}, {5, 5}}}},
       false},
      {"a right release ends no box", K::Rect, {}, {{Ev::P, {0, 0}}, {Ev::R, {5, 5}, Rt}}, {}, true},
      {"the arc: the drag gives its ends, the next release its third point",
       K::Arc,
       {},
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::M, {0, -1}}, {Ev::R, {0, -1}}},
       {{K::Arc, {{-4, -4}, {4, -4}, {0, -1}}}},
       false},
      {"the arc's third point counts from its second end", K::Arc, {},
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::R, {4.5, -4}}}, {}, true},
      {"a polyline ended near its first vertex repeats it",
       K::Polyline,
       {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {3, 3}}},
       {{K::Polyline, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}}},
       false},
      {"a polygon ended there is closed by its kind",
       K::Polygon,
       {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {-3, 3}}},
       {{K::Polygon, {{0, 0}, {10, 0}, {10, 10}}}},
       false},
      {"the closing distance is a rule", K::Polygon, {1.0, false, 2.0},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {3, 3}}}, {}, true},
      {"four units away closes nothing", K::Polygon, {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {4, 0}}}, {}, true},
      {"the first vertex closes nothing", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {2, 0}}}, {}, true},
      {"a right release ends a polyline of its vertices",
       K::Polyline,
       {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {20, 20}, Rt}},
       {{K::Polyline, {{0, 0}, {10, 0}, {10, 10}}}},
       false},
      {"before its first vertex a right release ends nothing", K::Polygon, {},
       {{Ev::P, {0, 0}}, {Ev::R, {20, 20}, Rt}}, {}, true},
      {"cancelled mid-arc, nothing is made", K::Arc, {},
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::Cancel}}, {}, false},
      {"and the next press starts afresh", K::Arc, {},
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::Cancel}, {Ev::P, {0, 0}}, {Ev::R, {5, 0}},
        {Ev::R, {2, 3}}},
       {{K::Arc, {{0, 0}, {5, 0}, {2, 3}}}}, false},
      {"or by the rules from its first end", K::Arc, arcFromFirst,
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::R, {4.5, -4}}},
       {{K::Arc, {{-4, -4}, {4, -4}, {4.5, -4}}}}, false},
      {"a press near the first vertex closes by the rules; the release after it is nothing",
       K::Polygon, closeOnPress,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::P, {2, 3}}, {Ev::R, {2, 3}}},
       {{K::Polygon, {{0, 0}, {10, 0}, {10, 10}}}}, false},
      {"then a release there is just a vertex", K::Polygon, closeOnPress,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::R, {2, 3}}}, {}, true},
      {"and a press near the first one before any vertex closes nothing", K::Polygon,
       closeOnPress, {{Ev::P, {0, 0}}, {Ev::P, {1, 1}}}, {}, true},
      {"measured in a straight line, a corner within the box is too far", K::Polygon,
       closeOnPressEuclid,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::P, {2.5, 2.5}}}, {}, true},
      {"and nearer it closes", K::Polygon, closeOnPressEuclid,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::P, {2, 2}}},
       {{K::Polygon, {{0, 0}, {10, 0}, {10, 10}}}}, false},
      {"a release near the last vertex is no step, and closes nothing by default", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {3, 0}}, {Ev::R, {3.5, 0}}}, {}, true},
      {"but closes when any release may close", K::Polyline, closeOnRelease,
       {{Ev::P, {0, 0}}, {Ev::R, {3, 0}}, {Ev::R, {3.5, 0}}},
       {{K::Polyline, {{0, 0}, {3, 0}, {0, 0}}}}, false},
      {"the right press ends a polyline by the rules, its release is nothing", K::Polyline,
       rightPress,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::R, {10, 10}}, {Ev::P, {20, 20}, Rt},
        {Ev::R, {20, 20}, Rt}},
       {{K::Polyline, {{0, 0}, {10, 0}, {10, 10}}}}, false},
      {"before its first vertex the right press ends nothing", K::Polyline, rightPress,
       {{Ev::P, {0, 0}}, {Ev::P, {20, 20}, Rt}, {Ev::R, {20, 20}, Rt}}, {}, true},
      {"the key Escape is nothing to a figure", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::EscKey}}, {}, true},
      {"Escape as an interruption gives a polyline up", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::Esc}}, {}, false},
      {"a right press keeps it of its vertices", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::RightPress}}, {{K::Polyline, {{0, 0}, {10, 0}}}},
       false},
      {"and gives a box in progress up", K::Rect, {},
       {{Ev::P, {0, 0}}, {Ev::M, {10, 0}}, {Ev::RightPress}, {Ev::R, {10, 10}}}, {}, false},
      {"a picture is a box from corner to corner", K::Image, {},
       {{Ev::P, {0, 0}}, {Ev::M, {6, 4}}, {Ev::R, {6, 4}}}, {{K::Image, {{0, 0}, {6, 4}}}}, false},
      {"a right press is nothing to a box by default", K::Rect, {},
       {{Ev::P, {0, 0}}, {Ev::P, {5, 5}, Rt}, {Ev::R, {5, 5}, Rt}, {Ev::R, {6, 6}}},
       {{K::Rect, {{0, 0}, {6, 6}}}}, false},
      {"or drops it by the rules", K::Rect, rightDrops,
       {{Ev::P, {0, 0}}, {Ev::P, {5, 5}, Rt}, {Ev::R, {5, 5}, Rt}, {Ev::R, {6, 6}}}, {}, false},
      {"the arc waiting for its third point too", K::Arc, rightDrops,
       {{Ev::P, {-4, -4}}, {Ev::R, {4, -4}}, {Ev::P, {0, 0}, Rt}, {Ev::R, {0, -1}}}, {}, false},
      {"and a polyline, its vertices with it", K::Polyline, rightDrops,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::P, {20, 20}, Rt}, {Ev::R, {20, 20}, Rt}}, {},
       false},
      {"unless the right press ends it", K::Polyline, rightEndsOrDrops,
       {{Ev::P, {0, 0}}, {Ev::R, {10, 0}}, {Ev::P, {20, 20}, Rt}},
       {{K::Polyline, {{0, 0}, {10, 0}}}}, false},
      {"which it cannot before the first vertex: then it drops it", K::Polygon, rightEndsOrDrops,
       {{Ev::P, {0, 0}}, {Ev::P, {20, 20}, Rt}, {Ev::R, {20, 20}, Rt}}, {}, false},
      {"a first step near the press is a first vertex by default", K::Polyline, {},
       {{Ev::P, {0, 0}}, {Ev::R, {3, 0}}, {Ev::R, {3, 10}}, {Ev::R, {40, 10}, Rt}},
       {{K::Polyline, {{0, 0}, {3, 0}, {3, 10}}}}, false},
      {"or closes the figure of nothing by the rules", K::Polyline, firstStepCloses,
       {{Ev::P, {0, 0}}, {Ev::R, {3, 0}}, {Ev::R, {3, 10}}, {Ev::R, {40, 10}, Rt}}, {}, false},
      {"a first step past the closing distance is a vertex all the same", K::Polygon,
       firstStepCloses, {{Ev::P, {0, 0}}, {Ev::R, {5, 0}}}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    TToolRunner r;
    TFigureTool* f = StartOnly(h, r, std::make_unique<TFigureTool>(h, h, c.kind, c.rules));
    Play(h, r, c.script);
    EXPECT_EQ(h.doc.figures, c.made);
    EXPECT_EQ(h.Commits(), static_cast<int>(c.made.size())) << "one snapshot per figure";
    ASSERT_EQ(r.Top(), f) << "the figure tool stays chosen";
    EXPECT_EQ(f->Busy(), c.busy);

    // A target that makes nothing of the same steps (its picture not chosen): no snapshot, and
    // the figure is over all the same.
    FakeHost none;
    none.makesNothing = true;
    TToolRunner r2;
    TFigureTool* f2 = StartOnly(none, r2, std::make_unique<TFigureTool>(none, none, c.kind, c.rules));
    Play(none, r2, c.script);
    EXPECT_EQ(none.Commits(), 0);
    EXPECT_EQ(f2->Busy(), c.busy);
  }
}

TEST(FigureTool, ThePreviewFollowsTheSteps) {
  FakeHost h;
  TFigureTool arc(h, h, TFigureKind::Arc);
  arc.Press(L, {-4, -4}, {});
  arc.Move({1, 1});
  EXPECT_EQ(arc.Preview().fixed, (std::vector<TDPoint>{{-4, -4}}));
  EXPECT_FALSE(arc.ArcThirdPoint());
  arc.Release(L, {4, -4});
  arc.Move({0, -1});
  EXPECT_TRUE(arc.ArcThirdPoint());
  EXPECT_EQ(arc.Preview().fixed, (std::vector<TDPoint>{{-4, -4}, {4, -4}}));
  EXPECT_EQ(arc.Preview().current, (TDPoint{0, -1}));

  TFigureTool poly(h, h, TFigureKind::Polyline);
  poly.Press(L, {0, 0}, {});
  poly.Release(L, {10, 0});
  poly.Release(L, {10, 10});
  poly.Move({20, 10});
  EXPECT_EQ(poly.Preview().fixed, (std::vector<TDPoint>{{0, 0}, {10, 0}, {10, 10}}));
}

// What the tool draws itself, by its picture rule: inverted, 1 pixel, the canvas left as found.
TEST(FigureTool, ThePicturesItDrawsItself) {
  using P = TFigurePicture;
  using Calls = std::vector<std::pair<std::string, std::vector<int>>>;
  struct Case {
    const char* name;
    P picture;
    std::vector<TDPoint> fixed;
    TDPoint current;
    Calls calls;
  };
  const Case cases[] = {
      {"the target draws", P::Target, {{1, 1}}, {5, 3}, {}},
      {"a line from the last fixed point", P::Line, {{1, 1}, {5, 5}}, {9, 1},
       {{"Line", {10, 10, 18, 2}}}},
      {"a frame", P::Frame, {{1, 1}}, {5, 3},
       {{"Line", {2, 2, 10, 2}}, {"Line", {10, 2, 10, 6}}, {"Line", {10, 6, 2, 6}},
        {"Line", {2, 6, 2, 2}}}},
      {"an ellipse: one arc round", P::Ellipse, {{1, 1}}, {5, 3},
       {{"Arc", {2, 2, 10, 6, 2, 2, 2, 2}}}},
      {"the arc's chord first", P::Arc, {{1, 1}}, {5, 3}, {{"Line", {2, 2, 10, 6}}}},
      {"then the arc, counter-clockwise as seen", P::Arc, {{5, 0}, {0, -5}}, {-5, 0},
       {{"Arc", {-10, -10, 10, 10, 10, 0, -10, 0}}}},
      {"turning the other way it starts from the pointer", P::Arc, {{-5, 0}, {0, -5}}, {5, 0},
       {{"Arc", {-10, -10, 10, 10, 10, 0, -10, 0}}}},
      {"three points in a line: the chords", P::Arc, {{0, 0}, {2, 0}}, {4, 0},
       {{"Line", {0, 0, 4, 0}}, {"Line", {4, 0, 8, 0}}}},
      {"a polyline and its rubber", P::Polyline, {{0, 0}, {5, 0}}, {5, 5},
       {{"Line", {0, 0, 10, 0}}, {"Line", {10, 0, 10, 10}}}},
      {"a polygon back to its first vertex", P::Polygon, {{0, 0}, {5, 0}}, {5, 5},
       {{"Line", {0, 0, 10, 0}}, {"Line", {10, 0, 10, 10}}, {"Line", {10, 10, 0, 0}}}},
      {"not before its second", P::Polygon, {{0, 0}}, {5, 5}, {{"Line", {0, 0, 10, 10}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RecordingCanvas canvas;
    canvas.pen.width = 3;
    const vqtest::CanvasState was = vqtest::StateOf(canvas);
    TFigurePreview preview;
    preview.fixed = c.fixed;
    preview.current = c.current;
    DrawFigurePicture(canvas, Pixels{}, c.picture, preview);
    vqtest::ExpectStateKept(canvas, was, c.name);
    Calls calls;
    for (const auto& call : canvas.calls) {
      calls.emplace_back(call.op, call.args);
      EXPECT_EQ(call.pen.mode, platform::PenMode::Not);
      EXPECT_EQ(call.pen.width, 1);
    }
    EXPECT_EQ(calls, c.calls);
    canvas.Clear();
    DrawFigurePicture(canvas, Pixels{}, c.picture, preview, 3);
    for (const auto& call : canvas.calls) EXPECT_EQ(call.pen.width, 3) << "a wider pen asked for";
    vqtest::ExpectStateKept(canvas, was, c.name);
  }
}

// ---- Typed text -------------------------------------------------------------------------------

TEST(TextTool, TypingEndsInOneTextAndOneSnapshotOrInNothing) {
  struct Key {
    TKey key;
    std::string text;
  };
  struct Case {
    const char* name;
    TTextRules rules;
    std::vector<Key> keys;
    std::vector<std::pair<TDPoint, std::string>> made;
    bool typing;
  };
  const TKey O = TKey::Other;
  const Case cases[] = {
      {"Enter keeps the text at the press point", {}, {{O, "a"}, {O, "b"}, {TKey::Enter, ""}},
       {{{5, 6}, "ab"}}, false},
      {"Backspace takes one character, however many bytes",
       {},
       {{O, "a"}, {O, "ж"}, {TKey::Backspace, ""}, {O, "c"}, {TKey::Enter, ""}},
       {{{5, 6}, "ac"}},
       false},
      {"Backspace on nothing is harmless", {}, {{TKey::Backspace, ""}, {O, "x"}, {TKey::Enter, ""}},
       {{{5, 6}, "x"}}, false},
      {"nothing typed, nothing made", {}, {{TKey::Enter, ""}}, {}, false},
      {"or an empty text by the rules", {.emptyMakes = true}, {{TKey::Enter, ""}},
       {{{5, 6}, ""}}, false},
      {"the key Escape is no key of the text's (it is an interruption)", {},
       {{O, "a"}, {TKey::Escape, ""}}, {}, true},
      {"control characters and modifiers are not typed", {},
       {{O, "\t"}, {O, ""}, {TKey::Plus, ""}, {TKey::Shift, "S"}}, {}, true},
      {"Delete (its character 0x7F) is not typed", {},
       {{O, "a"}, {O, "\x7f"}, {TKey::Enter, ""}}, {{{5, 6}, "a"}}, false},
      {"the turn key types its letter", {}, {{TKey::Rotate, "r"}, {TKey::Enter, ""}},
       {{{5, 6}, "r"}}, false},
      {"the zoom keys type their characters", {},
       {{TKey::Plus, "+"}, {TKey::Minus, "-"}, {TKey::Enter, ""}}, {{{5, 6}, "+-"}}, false},
      // The files could not hold it: the text could never be saved.
      {"a character the files' code page lacks is not typed", {},
       {{O, "Q"}, {O, "✓"}, {O, "中"}, {O, "1"}, {TKey::Enter, ""}}, {{{5, 6}, "Q1"}}, false},
  };
  // Each case again with a target that makes nothing of the text: no snapshot then.
  for (const Case& c : cases) for (const bool makesNothing : {false, true}) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(makesNothing ? "the target makes nothing" : "the target makes the text");
    FakeHost h;
    h.makesNothing = makesNothing;
    TToolRunner r;
    TTextTool* t = StartOnly(h, r, std::make_unique<TTextTool>(h, h, c.rules));
    r.Press(h, L, {5, 6}, {});
    EXPECT_EQ(h.caretStarts, 1);
    for (const Key& k : c.keys) {
      const bool taken = t->TakesKey(k.key, k.text);
      const bool caret = t->CaretShown();
      r.Key(h, k.key, k.text);
      if (taken && t->Typing()) {
        EXPECT_NE(t->CaretShown(), caret) << "a typed key shows the caret";
      }
    }
    const std::size_t made = makesNothing ? 0 : c.made.size();
    EXPECT_EQ(h.doc.texts.size(), made);
    if (!makesNothing) EXPECT_EQ(h.doc.texts, c.made);
    EXPECT_EQ(h.Commits(), static_cast<int>(made));
    EXPECT_EQ(t->Typing(), c.typing);
    EXPECT_EQ(h.caretStops, c.typing ? 0 : 1);
    EXPECT_EQ(r.Top(), t) << "the text tool stays chosen";
  }
}

TEST(TextTool, APressOrAnotherToolEndsTheTypingKeepingTheText) {
  enum class Then { Press, AnotherTool, MoveAndRelease, GiveUp };
  struct Case {
    const char* name;
    TTextRules rules;
    Then then;
    bool kept;    // the text "q" made, one snapshot
    bool typing;  // the typing goes on
    int heard;    // the pointer's events the chosen tool under it heard
  };
  const TTextRules over{true, true};
  const Case cases[] = {
      {"a press", {}, Then::Press, true, false, 0},
      {"another tool", {}, Then::AnotherTool, true, false, 0},
      {"over the chosen tool, a press is the chosen tool's and the typing goes on", over,
       Then::Press, false, true, 1},
      {"over the chosen tool, moves and releases are the chosen tool's too", over,
       Then::MoveAndRelease, false, true, 2},
      {"over the chosen tool, given up it drops the text and leaves", over, Then::GiveUp, false,
       false, 0},
  };
  struct Hearing : TTool {
    TToolAnswer Press(TMouseButton, TDPoint, TModifiers) override { return Heard(); }
    TToolAnswer Move(TDPoint) override { return Heard(); }
    TToolAnswer Release(TMouseButton, TDPoint) override { return Heard(); }
    TToolAnswer Heard() {
      ++heard;
      return TToolAnswer::None;
    }
    int heard = 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    TToolRunner r;
    auto chosen = std::make_unique<Hearing>();
    Hearing* below = chosen.get();
    auto made = std::make_unique<TTextTool>(h, h, c.rules);
    TTextTool* t = made.get();
    if (c.rules.overChosen) {
      r.Start(h, std::move(chosen));
      r.Push(std::move(made));
      t->Start({1, 1});
    } else {
      r.Start(h, std::move(made));
      r.Press(h, L, {1, 1}, {});
    }
    r.Key(h, TKey::Other, "q");
    switch (c.then) {
      case Then::Press:
        EXPECT_EQ(r.Press(h, Rt, {9, 9}, {}), c.kept ? TToolAnswer::Commit : TToolAnswer::None);
        ASSERT_NE(r.Top(), nullptr);
        EXPECT_EQ(r.Top()->Busy(), c.typing) << "the press was used up by the ending, or not";
        break;
      case Then::AnotherTool:
        r.Interrupt(h, TInterruption::OtherTool);
        r.Start(h, std::make_unique<TBandTool>(h, h));
        break;
      case Then::MoveAndRelease:
        r.Move(h, {9, 9});
        r.Release(h, L, {9, 9});
        break;
      case Then::GiveUp:
        r.Drop(h);
        EXPECT_EQ(r.Top(), below) << "it left";
        EXPECT_EQ(h.caretStops, 1);
        break;
    }
    if (c.kept) {
      EXPECT_EQ(h.doc.texts, (std::vector<std::pair<TDPoint, std::string>>{{{1, 1}, "q"}}));
    } else {
      EXPECT_TRUE(h.doc.texts.empty());
    }
    EXPECT_EQ(h.Commits(), c.kept ? 1 : 0);
    if (c.rules.overChosen) {
      EXPECT_EQ(below->heard, c.heard);
      if (c.typing) EXPECT_EQ(t->Text(), "q");
      if (c.typing) EXPECT_EQ(t->At(), (TDPoint{1, 1}));
    }
  }
}

// Given up, the text is made of nothing, not even of an empty text where one counts.
TEST(TextTool, GivenUpTheTypingMakesNoText) {
  for (const TTextRules rules : {TTextRules{}, TTextRules{.emptyMakes = true}}) {
    SCOPED_TRACE(rules.emptyMakes);
    FakeHost h;
    TToolRunner r;
    r.Start(h, std::make_unique<TTextTool>(h, h, rules));
    r.Press(h, L, {1, 1}, {});
    r.Key(h, TKey::Other, "q");
    auto* t = dynamic_cast<TTextTool*>(r.Top());
    ASSERT_NE(t, nullptr);
    t->GiveUp();
    EXPECT_FALSE(t->Typing());
    EXPECT_EQ(h.caretStops, 1);
    EXPECT_EQ(t->Cancel(), TToolAnswer::None) << "nothing left to end";
    EXPECT_TRUE(h.doc.texts.empty());
    EXPECT_EQ(h.Commits(), 0);
  }
}

// Over the chosen tool the text tool is there only while the typing goes on: Enter, handed to it
// through the runner like any key, ends the typing and takes the tool off the stack with it,
// leaving the chosen tool on top, whatever was typed.
TEST(TextTool, EnterOverTheChosenToolLeavesWithTheText) {
  struct Case {
    const char* typed;
    TTextRules rules;
    int commits;
  };
  const Case cases[] = {{"ab", {.overChosen = true}, 1},
                        {"", {.overChosen = true}, 0},
                        {"", {.overChosen = true, .emptyMakes = true}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    FakeHost h;
    TToolRunner r;
    r.Start(h, std::make_unique<TTool>());
    TTool* chosen = r.Top();
    auto text = std::make_unique<TTextTool>(h, h, c.rules);
    TTextTool& t = *text;
    r.Push(std::move(text));
    t.Start({5, 6});
    for (const char ch : std::string(c.typed)) r.Key(h, TKey::Other, std::string(1, ch));
    EXPECT_NE(r.Key(h, TKey::Enter, ""), TToolAnswer::Pass) << "the text took Enter";
    EXPECT_EQ(r.Top(), chosen) << "the text tool left the stack";
    EXPECT_EQ(h.Commits(), c.commits);
    EXPECT_EQ(h.caretStops, 1);
  }
}

// The runner is the one way a key reaches a tool: a tool over the text being typed (the zoom area
// armed, a band drawn) hands the keys down to it, and a key no tool takes comes back as Pass, the
// window's to use.
TEST(TextTool, KeysReachTheTextThroughTheToolsOverIt) {
  enum Over { kNothing, kZoomArea, kBand };
  for (const Over over : {kNothing, kZoomArea, kBand}) {
    SCOPED_TRACE(over);
    FakeHost h;
    TToolRunner r;
    r.Start(h, std::make_unique<TTextTool>(h, h));
    r.Press(h, L, {5, 6}, {});
    if (over == kZoomArea) r.Push(std::make_unique<TZoomAreaTool>(h, h));
    if (over == kBand) {
      r.Push(std::make_unique<TBandTool>(h, h));
      r.Press(h, L, {40, 40}, {});
    }
    EXPECT_TRUE(r.TakesKey(TKey::Other, "a"));
    EXPECT_NE(r.Key(h, TKey::Other, "a"), TToolAnswer::Pass) << "the text took it";
    EXPECT_FALSE(r.TakesKey(TKey::Control, ""));
    EXPECT_EQ(r.Key(h, TKey::Control, ""), TToolAnswer::Pass) << "no tool took it";
    r.Key(h, TKey::Enter, "");
    EXPECT_EQ(h.doc.texts, (decltype(h.doc.texts){{{5, 6}, "a"}}));
  }
  FakeHost h;
  TToolRunner r;
  EXPECT_EQ(r.Key(h, TKey::Other, "a"), TToolAnswer::Pass) << "no tool at all";
}

// ---- Interruptions ----------------------------------------------------------------------------

// The one rule, as the runner applies it to the shared tools: each way of interrupting meets a
// drag that moved the recorded figure, a box half entered, a polyline of two vertices, a text
// typed and the zoom area drawing its rectangle. Given up (G), nothing is made and what moved goes
// back; kept (K), what was entered is made, one step; going on (O), nothing changes.
TEST(Interrupt, EachWayMeetsEachKindOfGestureAsTheOneRuleSays) {
  enum Gesture { kDrag, kEntry, kVertices, kTyping, kZoomArea, kGestures };
  struct Way {
    TInterruption way;
    const char* name;
    const char* outcomes;  // per gesture, in the order above
  };
  const Way ways[] = {
      {TInterruption::Escape, "Escape", "GGGKG"},
      {TInterruption::Undo, "Undo", "GGGGO"},
      {TInterruption::Redo, "Redo", "GGGGO"},
      {TInterruption::RightPress, "a right press", "GGKKG"},
      {TInterruption::OtherTool, "another tool", "GGGKO"},
      {TInterruption::OtherDocument, "another document", "GGGKO"},
      {TInterruption::Zoom, "a zoom", "OOOOO"},
      {TInterruption::Scroll, "a scroll", "OOOOO"},
      {TInterruption::FocusLost, "the focus lost", "GOOOO"},
      {TInterruption::ZoomAreaArmed, "the zoom area armed", "GOOOO"},
      {TInterruption::ReleaseLost, "a press finding a button held", "GOOOO"},
  };
  const TGestureKind kinds[] = {TGestureKind::Drag, TGestureKind::Entry, TGestureKind::Vertices,
                                TGestureKind::Typing, TGestureKind::ViewArea};
  // The drag moves the recorded figure.
  struct Mover : TMoveTarget {
    explicit Mover(Doc& d) : doc(d) {}
    bool MoveSelectionBy(TDPoint step) override {
      for (TDPoint& p : doc.figures.front().points) p = p + step;
      return true;
    }
    Doc& doc;
  };
  const Figure recorded{TFigureKind::Line, {{0, 0}, {10, 0}}};
  for (const Way& w : ways) {
    for (int g = 0; g < kGestures; ++g) {
      SCOPED_TRACE(std::string(w.name) + ", gesture " + std::to_string(g));
      FakeHost h;
      h.doc.figures = {recorded};
      h.snapshots = {h.doc};
      Mover mover(h.doc);
      TToolRunner r;
      const auto idle = [&] { r.Start(h, std::make_unique<TTool>()); };
      switch (g) {
        case kDrag:
          idle();
          r.Push(std::make_unique<TMoveTool>(h, mover, TDPoint{0, 0}));
          r.Move(h, {5, 5});
          break;
        case kEntry:
          r.Start(h, std::make_unique<TFigureTool>(h, h, TFigureKind::Rect));
          r.Press(h, L, {20, 20}, {});
          r.Move(h, {30, 30});
          break;
        case kVertices:
          r.Start(h, std::make_unique<TFigureTool>(h, h, TFigureKind::Polyline));
          r.Press(h, L, {20, 20}, {});
          r.Release(h, L, {30, 20});
          r.Move(h, {30, 30});
          break;
        case kTyping:
          r.Start(h, std::make_unique<TTextTool>(h, h));
          r.Press(h, L, {20, 20}, {});
          r.Key(h, TKey::Other, "q");
          break;
        case kZoomArea:
          idle();
          r.Push(std::make_unique<TZoomAreaTool>(h, h));
          r.Press(h, L, {20, 20}, {});
          r.Move(h, {40, 40});
          break;
      }
      ASSERT_TRUE(r.GestureUnderWay() || g == kZoomArea);
      const Doc during = h.doc;
      const int repaints = h.repaints;
      const TMet met = r.Interrupt(h, w.way);
      const char outcome = w.outcomes[g];
      EXPECT_EQ(met.Any(), outcome != 'O');
      EXPECT_EQ(met.kind, outcome == 'O' ? TGestureKind::None : kinds[g]) << "what it met";
      EXPECT_EQ(met.outcome, outcome == 'K'   ? TOutcome::Kept
                             : outcome == 'G' ? TOutcome::GivenUp
                                              : TOutcome::GoesOn)
          << "what became of it";
      if (outcome == 'O') {
        EXPECT_EQ(h.doc, during) << "going on, it changed nothing";
        EXPECT_EQ(h.Commits(), 0);
        EXPECT_EQ(r.TopGesture() != TGestureKind::None, true) << "it goes on";
        continue;
      }
      EXPECT_EQ(r.TopGesture(), TGestureKind::None) << "it is over";
      EXPECT_GT(h.repaints, repaints) << "the view is drawn afresh";
      Doc want;
      want.figures = {recorded};
      if (outcome == 'K' && g == kVertices)
        want.figures.push_back({TFigureKind::Polyline, {{20, 20}, {30, 20}}});
      if (outcome == 'K' && g == kTyping) want.texts = {{{20, 20}, "q"}};
      EXPECT_EQ(h.doc, want);
      EXPECT_EQ(h.Commits(), outcome == 'K' ? 1 : 0) << "a kept gesture is one step, a given up none";
    }
  }
}

// ---- Overlays ---------------------------------------------------------------------------------

// Mid-gesture, every tool draws what it shows and gives the canvas back as it found it; the band
// and the zoom area draw one inverting frame.
TEST(ToolOverlays, DrawTheGestureAndLeaveTheCanvasAsFound) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TTool>(FakeHost&)> make;
    std::vector<Ev> script;
    int frameLines;  // lines of an inverted frame
    int previews;
  };
  const Case cases[] = {
      {"zoom area", [](FakeHost& h) { return std::make_unique<TZoomAreaTool>(h, h); },
       {{Ev::P, {1, 1}}, {Ev::M, {20, 30}}}, 4, 0},
      {"armed zoom area", [](FakeHost& h) { return std::make_unique<TZoomAreaTool>(h, h); }, {}, 0,
       0},
      {"band", [](FakeHost& h) { return std::make_unique<TBandTool>(h, h); },
       {{Ev::P, {1, 1}}, {Ev::M, {20, 30}}}, 4, 0},
      {"figure",
       [](FakeHost& h) { return std::make_unique<TFigureTool>(h, h, TFigureKind::Polygon); },
       {{Ev::P, {1, 1}}, {Ev::R, {20, 30}}}, 0, 1},
      {"figure with a picture of its own",
       [](FakeHost& h) {
         TFigureRules rules;
         rules.picture = TFigurePicture::Frame;
         return std::make_unique<TFigureTool>(h, h, TFigureKind::Rect, rules);
       },
       {{Ev::P, {1, 1}}, {Ev::M, {20, 30}}}, 4, 0},
      {"idle figure",
       [](FakeHost& h) { return std::make_unique<TFigureTool>(h, h, TFigureKind::Line); }, {}, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    TToolRunner r;
    r.Start(h, c.make(h));
    Play(h, r, c.script);
    platform::RecordingCanvas canvas;
    canvas.pen.width = 3;
    canvas.pen.color = common::RGB(10, 20, 30);
    const vqtest::CanvasState was = vqtest::StateOf(canvas);
    r.DrawOverlay(canvas, Pixels{});
    vqtest::ExpectStateKept(canvas, was, c.name);
    const auto lines = canvas.CallsOf("Line");
    EXPECT_EQ(static_cast<int>(lines.size()), c.frameLines);
    for (const auto& l : lines) EXPECT_EQ(l.pen.mode, platform::PenMode::Not);
    if (c.frameLines > 0) {
      EXPECT_EQ(lines[0].args, (std::vector<int>{2, 2, 40, 2}));
    }
    EXPECT_EQ(h.previews, c.previews);
  }
}

}  // namespace
}  // namespace edit
