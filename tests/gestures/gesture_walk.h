#pragma once
// The walk over every gesture of the four editors: every tool of a program's command table (each
// tool button that chooses or arms a tool, checkable or not, and selecting, where the program
// starts), from each place its gesture starts, at each stage of its gesture, met by each way a
// user interrupts one. What becomes of the gesture is checked against the program's table of
// outcomes (gesture_outcomes.h), looked up by the command the tool was chosen by, the place its
// gesture started from and its stage, never by what the tool says of itself; after it, the
// document and its history against what the history holds, and the picture against a fresh
// repaint.
//
// A program's cases are its GestureProgram: its places (where the select tool's gestures start,
// where the other tools' do) and its table, which also lists the tools in which no gesture
// starts, each with the reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <typeinfo>
#include <utility>
#include <string>
#include <vector>

#include "common/edit/tool.h"
#include "common/ui/commands.h"
#include "platform/drawing_area.h"
#include "tests/gestures/gesture_outcomes.h"
#include "tests/support/wheel.h"

namespace vqtest {

// A place the select tool's gestures start from, named as the user knows it.
struct StartPlace {
  std::string what;  // "a part", "a trace's corner", "the band (nothing)"
  QPoint at;
};

// A program as the walk drives it. Every member is required unless it says otherwise.
struct GestureProgram {
  std::string name;
  QWidget* window = nullptr;
  platform::DrawingArea* area = nullptr;
  commonui::TCommandSet* commands = nullptr;
  std::function<void()> tick;     // the drawing timer's tick
  std::function<void()> repaint;  // the whole document drawn afresh, as the program draws it
  std::function<void()> open;     // the walk's document opened, as the program opens one
  // The document as the program writes it, with nothing selected (selecting is no edit) and the
  // view's scale and scroll left out.
  std::function<std::string()> bytes;
  // Where the view stands (its scale and centre), in any form that changes when it moves.
  std::function<std::string()> view;
  // The history's position: steps recorded since the document was opened, less those undone.
  std::function<int()> position;
  // The editor's tools, asked whether a gesture is under way.
  std::function<const edit::TToolRunner&()> tools;
  // Another document, sheet, component or pattern shown; `back` shows the walk's one again (none:
  // the other is a new document, whose bytes `otherBytes` gives).
  std::function<void()> other;
  std::function<void()> back;
  std::function<std::string()> otherBytes;
  // Where a gesture may start: the first on nothing, then on the objects of the document. Each
  // tool but selecting is walked from the first of them at which a press opens a gesture, and,
  // when that one is on nothing, also from the first object at which one opens.
  std::vector<StartPlace> starts;
  // Every place the select tool starts a gesture of its own: each must start one.
  std::vector<StartPlace> selectStarts;
  // What each way does to each tool's gesture, and the tools (command ids) in which no gesture
  // starts, each with the reason: any other tool in which none starts fails the walk, and so
  // does one listed there that starts one, a case no row holds, and a row no case met.
  OutcomeTable outcomes;
  // The commands that choose a tool from a menu alone, with no button (a check item); each must
  // choose one. Optional.
  std::vector<std::string> menuTools;
  // Further places where a tool's gestures start, by command id; each must start one. Optional.
  std::map<std::string, std::vector<StartPlace>> toolStarts;
  // The document saved as the user saves it (the Save command, to the file it was opened from).
  std::function<void()> save;
  // Further points on nothing, one after another.
  QPoint b, c, d;
  // An object the history's edits drag, and the two places it is dragged to.
  QPoint handle, handleTo, handleTo2;
  // The document's file opened again as it is now (a save's bytes, not the walk's first ones), as
  // the user opens a file. Optional: the walk of commands at each stage then saves nothing.
  std::function<void()> reopen;
  // Every kind of object the document holds, where the pointer finds it, named as the user
  // knows it (the walks of results reached two ways go over them). Optional.
  std::vector<StartPlace> objects;
  // Findings of the walk of commands known and not mended yet, by a text of theirs, each with
  // what they are: told at each run, not failed. Optional.
  std::vector<std::pair<std::string, std::string>> knownFindings;
  // Whether the document is marked modified (what closing and New ask by). Optional.
  std::function<bool()> modified;
  // Where the history reaches, in any form that changes when it is restarted (the library
  // editors' reaches the item being edited alone). Optional: the whole document.
  std::function<std::string()> scope;
  // The document's bytes read by the program's reader and written again by its writer, as a
  // file saved and opened again is saved again; a file it refuses gives "refused: " and why.
  // Optional.
  std::function<std::string(const std::string&)> reread;
};

// One case of the walk of commands: the command given by its menu item while the tool's gesture,
// started from the place, stands at the stage.
struct CommandCase {
  std::string tool;
  StartPlace from;
  Stage stage;
  std::string command;
};

// Closes every menu and window that a tool opens while the walk runs (a table's window, a
// picture's file dialog, a routing menu): nothing is chosen in them.
class ModalCloser : public QObject {
 public:
  ModalCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [] { CloseAll(); });
    timer_.start();
  }
  static void CloseAll() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++Closed();
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
  }
  // Windows closed unanswered so far: a gesture whose end asks in a window (a pour's settings)
  // makes nothing when the window is cancelled.
  static int& Closed() {
    static int closed = 0;
    return closed;
  }

 private:
  QTimer timer_;
};

class GestureWalk {
 public:
  explicit GestureWalk(GestureProgram& p) : p_(p) {}

  // What the walk found: one line per failed check, and the tools in which no gesture starts.
  std::vector<std::string> Failures;
  std::vector<std::string> NoGesture;
  int Cases = 0;
  std::size_t Total = 0;  // the walk of commands: its cases before the sample was taken

  // `sample`: the share in fifths of each start's stage-and-way cases walked (5: all of them).
  // Each way is met at `sample` of the five stages and each stage by as many ways, which stages
  // chosen by `seed` per tool and start; the table's rows are checked met only by the whole walk.
  void Run(int sample = 5, unsigned seed = 0) {
    ModalCloser closer;
    Activate();
    Open();
    selecting_ = StackClasses();
    tools_ = FindTools();
    for (const std::string& tool : tools_) {
      const std::vector<StartPlace> starts = tool.empty() ? SelectStarts() : Starts(tool);
      const auto listed = p_.outcomes.noGesture.find(tool);
      if (starts.empty()) {
        const std::string named = p_.name + ": " + ToolName(tool);
        if (listed == p_.outcomes.noGesture.end())
          Failures.push_back(named + ": no gesture starts in it, and it is not listed as such");
        else
          NoGesture.push_back(named + " (" + listed->second + ")");
        continue;
      }
      if (listed != p_.outcomes.noGesture.end())
        Failures.push_back(p_.name + ": " + ToolName(tool) +
                           " is listed as starting no gesture, but one starts in it");
      for (const StartPlace& s : starts) {
        const unsigned turn =
            static_cast<unsigned>(std::hash<std::string>{}(tool + "|" + s.what) ^ seed) % 5u;
        unsigned si = 0;
        for (Stage stage : kStages) {
          unsigned wi = 0;
          for (Way way : kWays)
            if ((si + wi++ + turn) % 5u < static_cast<unsigned>(sample)) Case(tool, s, stage, way);
          ++si;
        }
      }
    }
    Open();
    if (sample >= 5) RowsMet();
  }

  // The walk of commands: every command of the program's table (a menu's, a context menu's or a
  // tool bar's, each given by its menu item), save those in `skip`, given at every stage of every
  // tool's gesture from each of its starts. Nothing is expected of what the command does to the
  // gesture; only what the history and the file make of it: each step it left is one Undo takes
  // back and Redo gives again, none a step of nothing; what the history does not hold did not
  // change; a text being typed is not lost; and the document is saved and opened again as it
  // stands. `sample` cases, chosen by
  // `seed`, when it is less than all of them (0: all); `listed` gets every case walked.
  void RunCommands(std::size_t sample, unsigned seed, const std::set<std::string>& skip,
                   std::vector<std::string>& listed) {
    ModalCloser closer;
    Activate();
    Open();
    selecting_ = StackClasses();
    tools_ = FindTools();
    // Where each tool's gestures start, found before any command has changed a setting of the
    // program (a command may change how the pointer picks).
    std::vector<std::pair<std::string, StartPlace>> starts;
    for (const std::string& tool : tools_)
      for (const StartPlace& from : tool.empty() ? SelectStarts() : Starts(tool))
        starts.push_back({tool, from});
    std::vector<std::string> commands;
    for (const commonui::TCommand& row : p_.commands->Table())
      if (row.run && !skip.count(row.id) && !LeavesNoStep(row.id)) commands.push_back(row.id);
    std::vector<CommandCase> cases;
    const char* only = std::getenv("VQ_GESTURE_ONLY");
    for (const auto& [tool, from] : starts)
      for (Stage stage : kStages) {
        if (stage == Stage::SavedMoved && !p_.save) continue;
        for (const std::string& command : commands) {
          const CommandCase c{tool, from, stage, command};
          // VQ_GESTURE_ONLY=text walks only the cases whose name holds the text.
          if (only == nullptr || CommandCaseName(c).find(only) != std::string::npos) cases.push_back(c);
        }
      }
    Total = cases.size();
    if (sample > 0 && sample < cases.size()) {
      std::mt19937 pick(seed);
      std::shuffle(cases.begin(), cases.end(), pick);
      cases.resize(sample);
    }
    for (const CommandCase& c : cases) {
      listed.push_back(CommandCaseName(c));
      CommandAt(c);
    }
    Open();
  }

  // The tools walked: selecting (none chosen), and every tool button of the command table that
  // the window shows and that chooses or arms a tool (Run finds them).
  const std::vector<std::string>& Tools() const { return tools_; }

  static std::string ToolName(const std::string& tool) {
    return tool.empty() ? std::string("selecting") : tool;
  }

 protected:
  // ---- The walk of commands ------------------------------------------------------------

  std::string CommandCaseName(const CommandCase& c) const {
    return p_.name + ", " + ToolName(c.tool) + " from " + c.from.what + ", " + StageName(c.stage) +
           ", command " + c.command;
  }

  // A command that changes the document without a step of its own when given alone on the
  // opened document (a view switch the file carries): what it does is the command walk's, and
  // the history's checks here would take it for a change no step holds.
  // Which check items of the table are checked: the program's switches, which it keeps from
  // one document to the next.
  std::map<std::string, bool> Checks() const {
    std::map<std::string, bool> out;
    p_.commands->Update();
    for (const commonui::TCommand& row : p_.commands->Table())
      if (row.checked && row.run && (row.flags & commonui::kCmdCheck) != 0) out[row.id] = row.checked();
    return out;
  }
  // The switches a case changed set back as they were (a mirrored view takes no presses, a
  // hidden layer no clicks): the next case starts as the first did. An item checked before is
  // given again first (the one of its group), then one still checked that was not.
  void RestoreChecks(const std::map<std::string, bool>& before) {
    for (int round = 0; round < 2; ++round)
      for (const auto& [id, now] : Checks()) {
        const auto was = before.find(id);
        if (was == before.end() || was->second == now || now == (round == 0)) continue;
        if (QAction* a = p_.commands->Action(id); a != nullptr && a->isEnabled()) a->trigger();
        QCoreApplication::processEvents();
        ModalCloser::CloseAll();
      }
  }

  bool LeavesNoStep(const std::string& id) {
    // VQ_GESTURE_LIST=1 tells each command as it is tried alone.
    if (std::getenv("VQ_GESTURE_LIST") != nullptr) std::cout << p_.name << ": alone, " << id << std::endl;
    Open();
    const std::map<std::string, bool> checks = Checks();
    const std::string before = p_.bytes();
    const int position = p_.position();
    QAction* a = p_.commands->Action(id);
    p_.commands->Update();
    if (a != nullptr && a->isEnabled()) a->trigger();
    QCoreApplication::processEvents();
    ModalCloser::CloseAll();
    Activate();
    Key(Qt::Key_Escape);
    const bool noStep = p_.position() == position && p_.bytes() != before;
    RestoreChecks(checks);
    // The right click on nothing that opens every case chooses selecting again, whatever tool
    // the command chose.
    Open();
    if (StackClasses() != selecting_)
      Failures.push_back(p_.name + ": after " + id + ", a right click on nothing leaves " +
                         StackClasses() + "chosen");
    return noStep;
  }

  void CommandAt(const CommandCase& c) {
    const std::string name = CommandCaseName(c);
    ++Cases;
    struct Restore {
      GestureWalk& walk;
      std::map<std::string, bool> checks;
      ~Restore() { walk.RestoreChecks(checks); }
    } restore{*this, Checks()};
    Prepare(name, c.tool, c.stage, false, false, false);
    GoTo(c.stage, c.from.at);
    p_.tick();
    const int before = p_.position();
    // What the table has under way at the stage: an entry that makes its figure or text.
    Under under = Under::Nothing;
    if (RowsHolding(p_.outcomes, c.tool, c.from.what, c.stage) == 1)
      under = vqtest::Expect(p_.outcomes, c.tool, c.from.what, c.stage, Way::Escape).under;
    QAction* a = p_.commands->Action(c.command);
    p_.commands->Update();
    const bool given = a != nullptr && a->isEnabled();
    if (given) a->trigger();
    QCoreApplication::processEvents();
    Activate();
    Track();
    // The hand lets go, Enter ends what may still be typed, and a right press what may still be
    // entered (it keeps the points in), Escape anything else.
    if (held_) Release(pointer_);
    Key(Qt::Key_Return);
    if (UnderWay() != nullptr) {
      QTest::mousePress(p_.area, Qt::RightButton, {}, pointer_);
      QTest::mouseRelease(p_.area, Qt::RightButton, {}, pointer_);
      Track();
    }
    if (UnderWay() != nullptr) Key(Qt::Key_Escape);
    p_.tick();
    p_.tick();
    const int after = p_.position();
    const std::string now = p_.bytes();
    if (after < before) {
      Failures.push_back(name + ": the history went back by " + Steps(after - before));
      return;
    }
    if (after == before) {
      ExpectSame(name, now, recorded_[before], "the document changed and no step holds it");
      // The characters of a text being typed, which the program keeps when another tool or
      // document takes its place, are not lost to a command: the document changed in some step.
      if (under == Under::Typing)
        Failures.push_back(name + ": what was entered (" + UnderName(under) + ") is lost" +
                           (given ? "" : " (the command was disabled)"));
    } else {
      // Each step, undone one at a time, changes the document: no step of nothing. All undone,
      // the document is as before the gesture; all redone, as it was.
      std::string last = now;
      for (int k = after; k > before; --k) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        const std::string b = p_.bytes();
        // A text begun and ended with nothing typed is a step of its own in the programs
        // (their text tools are told so), though it makes nothing.
        if (b == last && under != Under::Caret)
          Failures.push_back(name + ": step " + std::to_string(k - before) + " of its " +
                             std::to_string(after - before) + " changes nothing");
        last = b;
      }
      ExpectSame(name, last, recorded_[before], "undone, its steps do not give the document before");
      for (int k = before; k < after; ++k) Key(Qt::Key_Y, Qt::ControlModifier);
      ExpectSame(name, p_.bytes(), now, "undone and redone, its steps do not give the document after");
    }
    if (!p_.save || !p_.reopen) return;
    p_.save();
    Activate();
    const std::string saved = p_.bytes();
    p_.reopen();
    Activate();
    ExpectSame(name, p_.bytes(), saved, "saved and opened again, the document is not as it was");
  }

  // ---- The user's hand -------------------------------------------------------------------

  void Activate() {
    QApplication::setActiveWindow(p_.window);
    p_.area->setFocus();
    QCoreApplication::processEvents();
  }
  QWidget* KeyTarget() const {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr ? f : p_.window;
  }
  void MoveTo(QPoint at) {
    p_.tick();
    // Two steps, as a hand comes: the programs find what is under the pointer as it moves.
    QTest::mouseMove(p_.area, (pointer_ + at) / 2);
    QTest::mouseMove(p_.area, at);
    pointer_ = at;
    Track();
  }
  void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    if (at != pointer_) MoveTo(at);
    QTest::mousePress(p_.area, b, {}, at);
    if (b == Qt::LeftButton) held_ = true;
    Track();
  }
  void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(p_.area, b, {}, at);
    if (b == Qt::LeftButton) held_ = false;
    Track();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(KeyTarget(), key, m);
    Track();
  }
  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      QTest::keyClick(KeyTarget(), *c);
      Track();
    }
  }
  // The tool's button clicked, or, for a tool chosen from a menu alone, its item.
  void Button(const std::string& id) {
    auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(id));
    if (b != nullptr) {
      QTest::mouseClick(b, Qt::LeftButton);
    } else if (QAction* a = p_.commands->Action(id)) {
      p_.commands->Update();
      if (a->isEnabled()) a->trigger();
      QCoreApplication::processEvents();
    }
    Activate();
    Track();
  }
  // The drawing area's picture as it stands. The area paints on while a copy is held, so each
  // picture is a copy; the copies go into pictures no longer held, since a fresh one of that
  // size for every look was most of the walk's time.
  QImage Picture() const {
    const QImage& now = p_.area->Image();
    if (now.format() != QImage::Format_RGB32) return now.convertToFormat(QImage::Format_RGB32);
    for (QImage& kept : pictures_)
      if (kept.isDetached() && kept.size() == now.size() &&
          kept.bytesPerLine() == now.bytesPerLine()) {
        std::memcpy(kept.bits(), now.constBits(), static_cast<std::size_t>(now.sizeInBytes()));
        return kept;
      }
    pictures_.push_back(now.copy());
    return pictures_.back();
  }

  // ---- The document and its history -------------------------------------------------------

  // The bytes of the document at each position of the history, as the walk saw them recorded.
  // A window that a step opened and the walk closed gave the focus back to the main window, as
  // the window system gives it back to the user's.
  void Track() {
    if (!p_.window->isActiveWindow()) Activate();
    if (!tracking_) return;
    const int now = p_.position();
    if (now != lastPosition_) {
      recorded_[now] = p_.bytes();
      lastPosition_ = now;
    }
  }
  // `shown`: the other document is shown once and back, so that what showing one first does to
  // it is done before the walk's steps are recorded.
  void Open(bool shown = false) {
    if (held_) Release(pointer_);
    p_.open();
    if (shown && p_.back) {
      p_.other();
      p_.back();
    }
    Activate();
    pointer_ = p_.d;
    // A right click on nothing chooses selecting in every program. A zoom area that a case
    // before left armed over its tool (opening a document keeps both) takes the first click for
    // itself: the second then ends the tool, which would otherwise still be chosen, and a tool
    // chosen from a menu item that checks and unchecks it would be let go by the next case.
    QTest::mouseMove(p_.area, p_.d);
    const bool over = p_.tools().FindAll<edit::TTool>().size() > 1;
    for (int click = 0; click < (over ? 2 : 1); ++click) {
      QTest::mouseClick(p_.area, Qt::RightButton, {}, p_.d);
      QCoreApplication::processEvents();
    }
    p_.tick();
    recorded_.clear();
    lastPosition_ = p_.position();
    recorded_[lastPosition_] = p_.bytes();
  }
  bool Runs(const char* id) const {
    QAction* a = p_.commands->Action(id);
    p_.commands->Update();
    return a != nullptr && a->isEnabled();
  }
  bool Busy() const {
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      if (t->Busy()) return true;
    return false;
  }
  // The history's edits: a drag of the handle, one step.
  void Edit(QPoint to) {
    Press(p_.handle);
    MoveTo((p_.handle + to) / 2);
    MoveTo(to);
    Release(to);
  }

  // ---- The walk ---------------------------------------------------------------------------

  // The tools of the stack, topmost first, by class: what a button changed in it.
  std::string StackClasses() const {
    std::string out;
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      out += std::string(typeid(*t).name()) + " ";
    return out;
  }

  // Selecting, every checkable tool button the window shows, and every other one whose press
  // changes the tools and leaves the document and its history as they were (a zoom area armed by
  // a plain button; not a command that opens or makes another document, even the same file
  // again: it is pressed over an edit of the history, which an opening drops).
  std::vector<std::string> FindTools() {
    std::vector<std::string> out = {""};
    for (const commonui::TCommand& row : p_.commands->Table()) {
      auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(row.id));
      if (b == nullptr || !b->isVisibleTo(p_.window)) continue;
      if (b->isCheckable()) {
        out.push_back(row.id);
        continue;
      }
      Open();
      Edit(p_.handleTo);
      Press(p_.d);
      Release(p_.d);
      const std::string selecting = StackClasses();
      const std::string edited = p_.bytes();
      const int position = p_.position();
      if (!b->isEnabled()) continue;
      Button(row.id);
      if (StackClasses() != selecting && p_.bytes() == edited && p_.position() == position)
        out.push_back(row.id);
    }
    for (const std::string& id : p_.menuTools) {
      Open();
      const std::string selecting = StackClasses();
      Button(id);
      if (StackClasses() == selecting)
        Failures.push_back(p_.name + ": " + id + " is listed as choosing a tool, but chooses none");
      else
        out.push_back(id);
    }
    Open();
    return out;
  }

  // The class of the gesture a press at the point opens with the tool chosen; empty when none.
  std::string GestureAt(const std::string& tool, QPoint at) {
    Open();
    Choose(tool);
    Press(at);
    std::string opened;
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      if (t->Busy()) {
        opened = typeid(*t).name();
        break;
      }
    Release(at);
    return opened;
  }
  bool StartsAt(const std::string& tool, QPoint at) { return !GestureAt(tool, at).empty(); }

  // Where a gesture of the tool starts: the first start at which a press opens one, and, when
  // that one is on nothing, also the first object at which one opens.
  std::vector<StartPlace> Starts(const std::string& tool) {
    std::vector<StartPlace> out;
    for (std::size_t i = 0; i < p_.starts.size(); ++i) {
      if (!StartsAt(tool, p_.starts[i].at)) continue;
      out.push_back(p_.starts[i]);
      if (i > 0) break;
    }
    // And the places named for it, each of which must start one.
    if (const auto named = p_.toolStarts.find(tool); named != p_.toolStarts.end())
      for (const StartPlace& place : named->second) {
        if (StartsAt(tool, place.at))
          out.push_back(place);
        else
          Failures.push_back(p_.name + ": " + ToolName(tool) + ", a press on " + place.what +
                             " starts no gesture");
      }
    return out;
  }

  // The select tool's: every place the program names, each of which must start a gesture, and
  // each after the first (nothing: the band) another than the band (a program that names none is
  // walked as any other tool).
  std::vector<StartPlace> SelectStarts() {
    if (p_.selectStarts.empty()) return Starts("");
    std::vector<StartPlace> out;
    std::string band;
    for (const StartPlace& place : p_.selectStarts) {
      const std::string opened = GestureAt("", place.at);
      const bool first = &place == &p_.selectStarts.front();
      if (first) band = opened;
      if (opened.empty())
        Failures.push_back(p_.name + ": selecting, a press on " + place.what +
                           " starts no gesture");
      else if (!first && opened == band)
        Failures.push_back(p_.name + ": selecting, a press on " + place.what +
                           " starts only the band, as on nothing");
      else
        out.push_back(place);
    }
    return out;
  }

  // The topmost tool with a gesture under way; null when none is. Only whether one is: what
  // becomes of it is the table's word, never the tool's.
  const edit::TTool* UnderWay() const {
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      if (t->Gesture() != edit::TGestureKind::None) return t;
    return nullptr;
  }
  // The tool is in the stack with its gesture still under way (another over it, such as the
  // zoom area armed, may have become the topmost).
  bool StillUnderWay(const edit::TTool* tool) const {
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      if (t == tool) return t->Gesture() != edit::TGestureKind::None;
    return false;
  }

  // What the table says of the case; a case no row holds, or more than one, is a fault of the
  // table, and so is a row that says nothing is under way where something is, or the reverse.
  Expectation Expected(const std::string& name, const std::string& tool, const StartPlace& from,
                       Stage stage, Way way) {
    const int rows = RowsHolding(p_.outcomes, tool, from.what, stage);
    if (rows != 1) {
      Failures.push_back(name + ": " + std::to_string(rows) +
                         " rows of the table hold the case (one must)");
      return {};
    }
    Expectation e = vqtest::Expect(p_.outcomes, tool, from.what, stage, way);
    met_.insert(e.row);
    const bool under = UnderWay() != nullptr;
    if (under != (e.under != Under::Nothing))
      Failures.push_back(name + ": the table has " + UnderName(e.under) + " under way, but " +
                         (under ? "a gesture is" : "none is"));
    return e;
  }

  // Every row of the table from a place this walk has was met by a case: a row none met names
  // a gesture the program does not start there.
  void RowsMet() {
    if (std::getenv("VQ_GESTURE_ONLY") != nullptr) return;
    std::set<std::string> places;
    for (const StartPlace& s : p_.starts) places.insert(s.what);
    for (const StartPlace& s : p_.selectStarts) places.insert(s.what);
    for (const auto& [tool, named] : p_.toolStarts)
      for (const StartPlace& s : named) places.insert(s.what);
    std::set<std::pair<std::string, std::string>> told;
    for (const OutcomeRow& row : p_.outcomes.rows)
      if (met_.count(&row) == 0 && places.count(row.from) > 0 &&
          told.insert({row.tool, row.from}).second)
        Failures.push_back(p_.name + ": the table's row for " + ToolName(row.tool) + " from " +
                           row.from + " was met by no case");
  }

  // Right after the interruption, before the hand lets go of anything: the gesture went as the
  // table says. Given up, the document is the history's last step; kept, what was entered is one
  // step over it (a text of nothing typed may make none); going on, it is still under way, no
  // step was recorded, and it is shown as it was. Undo and Redo take their step at once and
  // another document shows another: the history's checks that follow are theirs.
  void CheckRule(const std::string& name, Way way, const Expectation& rule,
                 const edit::TTool* gesture, int before, int closedBefore, const QImage& during,
                 const std::string& duringView) {
    if (rule.under == Under::Nothing) return;
    if (way == Way::Undo || way == Way::Redo || way == Way::OtherDocument) return;
    // The zoom area's own button again arms it afresh or lets it go, as the program has it.
    if (way == Way::ZoomArea && rule.under == Under::ZoomArea) return;
    const std::string said = std::string(" (the table: ") + UnderName(rule.under) + ", " +
                             BecomesName(rule.becomes) +
                             (rule.why.empty() ? std::string() : ": " + rule.why) + ")";
    const int now = p_.position();
    switch (rule.becomes) {
      case Becomes::GivenUp:
        Expect(name, now == before, "the history moved by " + Steps(now - before) + said);
        if (now == before)
          ExpectSame(name, p_.bytes(), recorded_[before], "the document is not as before" + said);
        break;
      case Becomes::Kept: {
        const bool entered = rule.under == Under::Vertices || rule.under == Under::Typing;
        const bool cancelled = ModalCloser::Closed() != closedBefore;
        Expect(name, now == before + 1 || ((!entered || cancelled) && now == before),
               "the history moved by " + Steps(now - before) + said);
        break;
      }
      case Becomes::GoesOn: {
        Expect(name, StillUnderWay(gesture), "the gesture ended" + said);
        Expect(name, now == before, "the history moved by " + Steps(now - before) + said);
        if (way == Way::Zoom || way == Way::Scroll || p_.view() != duringView) break;
        p_.tick();
        const Difference d = Differ(during, Picture(), QRect());
        // A caret's blink (its timer runs as the hand goes) is one narrow column.
        if (d.pixels > 0 && d.box.width() > kCaretWidth) {
          Dump("during", during);
          Dump("after", Picture());
          Failures.push_back(name + ": what goes on is not shown as it was, " +
                             std::to_string(d.pixels) + " pixels differ, the first at (" +
                             std::to_string(d.first.x()) + "," + std::to_string(d.first.y()) +
                             ")" + said);
        }
        break;
      }
    }
  }

  void Choose(const std::string& tool) {
    if (!tool.empty()) Button(tool);
  }

  // A case's start: the document opened, with a step to undo (`undoable`; for Redo one more,
  // undone) or, for the saved stage, a step the save then writes; the tool chosen, the document
  // saved where the stage says so, the hand on nothing.
  void Prepare(const std::string& name, const std::string& tool, Stage stage, bool undoable,
               bool redoable, bool shown) {
    Open(shown);
    // Each case starts from selecting, whatever the case before left chosen.
    if (StackClasses() != selecting_)
      Failures.push_back(name + ": the document opened with another tool than selecting (" +
                         StackClasses() + ")");
    if (undoable || stage == Stage::SavedMoved) {
      Edit(p_.handleTo);
      if (redoable) {
        Edit(p_.handleTo2);
        Key(Qt::Key_Z, Qt::ControlModifier);
      }
      // Nothing stays selected from them.
      Press(p_.d);
      Release(p_.d);
    }
    Choose(tool);
    if (stage == Stage::SavedMoved) {
      p_.save();
      Activate();
      Track();
      // The save is no step: the position holds the document as it was saved.
      recorded_[p_.position()] = p_.bytes();
    }
    MoveTo(p_.d);
  }

  // The gesture taken from `start` to the stage; the points it went through.
  std::vector<QPoint> GoTo(Stage stage, QPoint start) {
    Press(start);
    std::vector<QPoint> path = {start};
    if (stage == Stage::Moved || stage == Stage::Points || stage == Stage::SavedMoved) {
      MoveTo((start + p_.b) / 2);
      MoveTo(p_.b);
      path.push_back(p_.b);
    }
    if (stage == Stage::Points) {
      Release(p_.b);
      MoveTo(p_.c);
      Press(p_.c);
      Release(p_.c);
      MoveTo(p_.d);
      path.push_back(p_.c);
      path.push_back(p_.d);
    }
    if (stage == Stage::Characters) {
      Release(start);
      Type("xq");
    }
    return path;
  }

  void Case(const std::string& tool, const StartPlace& from, Stage stage, Way way) {
    const QPoint start = from.at;
    const std::string name = p_.name + ", " + ToolName(tool) + " from " + from.what + ", " +
                             StageName(stage) + ", " + WayName(way);
    if (stage == Stage::SavedMoved && !p_.save) return;
    // VQ_GESTURE_ONLY=text walks only the cases whose name holds the text.
    if (const char* only = std::getenv("VQ_GESTURE_ONLY");
        only != nullptr && name.find(only) == std::string::npos)
      return;
    ++Cases;
    Prepare(name, tool, stage, way == Way::Undo || way == Way::Redo, way == Way::Redo,
            way == Way::OtherDocument);
    p_.tick();
    const QImage idle = Picture();
    const std::string idleView = p_.view();
    const int startPosition = p_.position();
    const std::vector<QPoint> path = GoTo(stage, start);
    p_.tick();
    // During the gesture, the picture is the document's as it was, but where the gesture draws:
    // nothing else vanishes or moves while nothing was recorded, the view stayed and the gesture
    // began on nothing.
    if (start == p_.starts.front().at && p_.position() == startPosition &&
        p_.view() == idleView && p_.bytes() == recorded_[startPosition]) {
      // Drawn afresh, as any repaint may draw it while the gesture goes on.
      p_.repaint();
      CheckOutside(name, idle, Picture(), path);
    }
    // The interruption.
    const int before = p_.position();
    const bool canUndo = Runs("N_Undo"), canRedo = Runs("N_Redo");
    const bool redoKnown = recorded_.count(before + 1) > 0;
    const Expectation rule = Expected(name, tool, from, stage, way);
    const edit::TTool* gesture = UnderWay();
    const QImage during = Picture();
    const std::string duringView = p_.view();
    const int closedBefore = ModalCloser::Closed();
    Interrupt(way, tool);
    CheckRule(name, way, rule, gesture, before, closedBefore, during, duringView);
    // A gesture that goes on through Undo or Redo: the step was taken at once, and what the
    // gesture makes when it ends is one step over it.
    const bool historyGoesOn = (way == Way::Undo || way == Way::Redo) &&
                               rule.under != Under::Nothing && rule.becomes == Becomes::GoesOn;
    const int stepped = p_.position();
    const std::string steppedBytes = p_.bytes();
    if (historyGoesOn) {
      const std::string said = std::string(" (the table: ") + UnderName(rule.under) + ", goes on: " +
                               rule.why + ")";
      Expect(name, StillUnderWay(gesture), "the gesture ended" + said);
      const int step = way == Way::Undo ? -1 : 1;
      if ((way == Way::Undo && canUndo) || (way == Way::Redo && canRedo && redoKnown)) {
        Expect(name, stepped == before + step, "the history moved by " + Steps(stepped - before) + said);
        if (recorded_.count(before + step) > 0)
          ExpectSame(name, steppedBytes, recorded_[before + step], "the step taken is not the one recorded");
      }
    }
    // The hand lets go of what it holds, and Enter ends what may still be typed: a gesture that
    // went on shows here what it does to the history.
    if (held_) Release(pointer_);
    Key(Qt::Key_Return);
    p_.tick();
    p_.tick();
    CheckPicture(name, p_.view() != idleView);
    if (historyGoesOn) {
      const int ended = p_.position();
      if (ended == stepped + 1) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        ExpectSame(name, p_.bytes(), steppedBytes, "what the gesture made is not one step over the step taken");
      } else {
        Expect(name, ended == stepped, "the gesture's end moved the history by " + Steps(ended - stepped));
        ExpectSame(name, p_.bytes(), steppedBytes, "the gesture's end changed what no step holds");
      }
      return;
    }
    if (way == Way::OtherDocument) {
      if (p_.back) {
        p_.back();
        Track();
        p_.tick();
        // A text being typed may be kept where it was typed.
        if (rule.becomes != Becomes::Kept)
          ExpectSame(name, p_.bytes(), recorded_[before],
                     "the document back is not the one the history held before");
      } else if (rule.becomes != Becomes::Kept) {
        ExpectSame(name, p_.bytes(), p_.otherBytes(), "the other document is not as it opens");
      }
      return;
    }
    const int after = p_.position();
    const std::string now = p_.bytes();
    if (way == Way::Undo && canUndo) {
      Expect(name, after == before - 1, "Undo left the history at " + Steps(after - before));
      if (recorded_.count(before - 1) > 0)
        ExpectSame(name, now, recorded_[before - 1], "Undo did not give the step before");
      Key(Qt::Key_Y, Qt::ControlModifier);
      ExpectSame(name, p_.bytes(), recorded_[before], "Redo after it did not give back the same bytes");
      return;
    }
    if (way == Way::Redo && canRedo && redoKnown) {
      Expect(name, after == before + 1, "Redo left the history at " + Steps(after - before));
      ExpectSame(name, now, recorded_[before + 1], "Redo did not give the step undone");
      Key(Qt::Key_Z, Qt::ControlModifier);
      ExpectSame(name, p_.bytes(), recorded_[before], "Undo after it did not give back the same bytes");
      return;
    }
    // Any other way: nothing changed that the history does not hold. The document is the last
    // step recorded, or one new step over it.
    if (after == before) {
      ExpectSame(name, now, recorded_[before], "the document changed and no step holds it");
    } else if (after == before + 1) {
      Key(Qt::Key_Z, Qt::ControlModifier);
      ExpectSame(name, p_.bytes(), recorded_[before], "the new step is not one step over the last");
      Key(Qt::Key_Y, Qt::ControlModifier);
      ExpectSame(name, p_.bytes(), now, "Undo then Redo did not give back the same bytes");
    } else {
      Failures.push_back(name + ": the history moved by " + Steps(after - before));
    }
  }

  void Interrupt(Way way, const std::string& tool) {
    switch (way) {
      case Way::Escape: Key(Qt::Key_Escape); break;
      case Way::Undo: Key(Qt::Key_Z, Qt::ControlModifier); break;
      case Way::Redo: Key(Qt::Key_Y, Qt::ControlModifier); break;
      case Way::RightPress:
        QTest::mousePress(p_.area, Qt::RightButton, {}, pointer_);
        Track();
        QTest::mouseRelease(p_.area, Qt::RightButton, {}, pointer_);
        Track();
        break;
      case Way::OtherTool: {
        // The zoom area is a way of its own: it is armed over the tool in use.
        const std::vector<std::string> tools = Tools();
        for (const std::string& t : tools)
          if (!t.empty() && t != tool && t != kZoomAreaButton) {
            Button(t);
            break;
          }
        break;
      }
      case Way::OtherDocument:
        p_.other();
        Activate();
        Track();
        break;
      case Way::Zoom:
        Wheel(p_.area, pointer_, 120, Qt::ControlModifier);
        Track();
        break;
      case Way::Scroll:
        Wheel(p_.area, pointer_, 120);
        Track();
        break;
      case Way::ZoomArea: Button(kZoomAreaButton); break;
      case Way::FocusLost: {
        QWidget other;
        other.resize(100, 100);
        other.show();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        other.hide();
        Activate();
        Track();
        break;
      }
    }
    QCoreApplication::processEvents();
  }

  // ---- The checks -------------------------------------------------------------------------

  void Expect(const std::string& name, bool ok, const std::string& what) {
    if (!ok) Failures.push_back(name + ": " + what);
  }
  // VQ_GESTURE_DUMP=folder: what a failing check compared is written there, the pictures as
  // PNG files, the documents as they would be saved.
  static void Dump(const char* name, const QImage& picture) {
    if (const char* folder = std::getenv("VQ_GESTURE_DUMP"))
      picture.save(QString::fromUtf8(folder) + "/" + name + ".png");
  }
  static void Dump(const char* name, const std::string& bytes) {
    if (const char* folder = std::getenv("VQ_GESTURE_DUMP"))
      std::ofstream(std::string(folder) + "/" + name + ".bin", std::ios::binary) << bytes;
  }

  // Two documents' bytes equal; where they differ, the first byte that does.
  void ExpectSame(const std::string& name, const std::string& now, const std::string& want,
                  const std::string& what) {
    if (now == want) return;
    Dump("now", now);
    Dump("want", want);
    std::size_t i = 0;
    while (i < now.size() && i < want.size() && now[i] == want[i]) ++i;
    Failures.push_back(name + ": " + what + " (byte " + std::to_string(i) + " of " +
                       std::to_string(now.size()) + "/" + std::to_string(want.size()) + ")");
  }
  static std::string Steps(int n) { return (n >= 0 ? "+" : "") + std::to_string(n) + " steps"; }

  // The picture equals a fresh repaint of the document (with whatever gesture still goes on).
  // The hand goes to nothing first, the drawing area's far corner (away from the edge where a
  // drag scrolls): what a program marks on the object under a pointer that rested there is no
  // gesture's, and a fresh repaint leaves it out. A view that moved (zoomed to an area, scrolled)
  // may have brought an object under that corner: the program marks what is under the pointer,
  // and the fresh picture is taken with the pointer come to rest there again, so that it shows
  // that mark and nothing a move elsewhere left behind.
  void CheckPicture(const std::string& name, bool viewMoved) {
    const QPoint rest(p_.area->width() - kRestInset, p_.area->height() - kRestInset);
    MoveTo(rest);
    MoveTo(rest + QPoint(1, 0));
    p_.tick();
    const QImage shown = Picture();
    p_.repaint();
    if (viewMoved) {
      MoveTo(rest);
      MoveTo(rest + QPoint(1, 0));
      p_.tick();
    }
    const QImage fresh = Picture();
    const Difference d = Differ(shown, fresh, QRect());
    if (d.pixels > 0) {
      Dump("shown", shown);
      Dump("fresh", fresh);
    }
    if (d.pixels > 0)
      Failures.push_back(name + ": the picture differs from a fresh repaint in " +
                         std::to_string(d.pixels) + " pixels, the first at (" +
                         std::to_string(d.first.x()) + "," + std::to_string(d.first.y()) + ")");
  }

  // Every pixel that differs from the picture before the gesture lies near the gesture's points.
  void CheckOutside(const std::string& name, const QImage& idle, const QImage& now,
                    const std::vector<QPoint>& path) {
    QRect near;
    for (const QPoint& q : path) near |= QRect(q, q);
    near.adjust(-kNear, -kNear, kNear, kNear);
    const Difference d = Differ(idle, now, near);
    if (d.pixels > 0) {
      Dump("idle", idle);
      Dump("during", now);
    }
    if (d.pixels > 0)
      Failures.push_back(name + ": during the gesture " + std::to_string(d.pixels) +
                         " pixels away from it changed, the first at (" +
                         std::to_string(d.first.x()) + "," + std::to_string(d.first.y()) + ")");
  }

  struct Difference {
    int pixels = 0;
    QPoint first;
    QRect box;  // around every pixel that differs
  };
  // The pixels where two pictures of one size differ, those inside `skip` left out.
  static Difference Differ(const QImage& a, const QImage& b, const QRect& skip) {
    Difference d;
    if (a.size() != b.size() || a.format() != b.format()) {
      d.pixels = 1;
      d.box = a.rect();
      return d;
    }
    const int bytes = static_cast<int>(a.bytesPerLine());
    for (int y = 0; y < a.height(); ++y) {
      const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      if (std::memcmp(la, lb, static_cast<std::size_t>(bytes)) == 0) continue;
      for (int x = 0; x < a.width(); ++x)
        if (la[x] != lb[x] && !skip.contains(x, y)) {
          if (d.pixels++ == 0) d.first = QPoint(x, y);
          d.box |= QRect(x, y, 1, 1);
        }
    }
    return d;
  }

  static constexpr int kNear = 40;
  static constexpr int kCaretWidth = 3;
  static constexpr const char* kZoomAreaButton = "SBZoomArea";
  static constexpr int kRestInset = 40;

  GestureProgram& p_;
  std::vector<std::string> tools_;
  std::set<const OutcomeRow*> met_;  // the table's rows some case met
  std::string selecting_;  // the tools' classes while selecting
  QPoint pointer_;
  bool held_ = false;
  std::map<int, std::string> recorded_;
  mutable std::vector<QImage> pictures_;  // see Picture
  int lastPosition_ = 0;
  // Whether the hand's every event records the history's new position (a walk that records it
  // itself, after whole steps, turns it off).
  bool tracking_ = true;
};

// Runs the walk over one program and reports it; VQ_GESTURE_LIST=1 lists the tools walked and
// those in which no gesture starts.
// CI walks two fifths of each start's cases, the seed VQ_AGREE_SEED or a fixed one; VQ_AGREE_ALL=1
// (scripts/agree_walks.sh) walks them all.
inline void WalkEveryGesture(GestureProgram& p) {
  GestureWalk walk(p);
  const bool all = std::getenv("VQ_AGREE_ALL") != nullptr || std::getenv("VQ_GESTURE_ONLY") != nullptr;
  const char* seedText = std::getenv("VQ_AGREE_SEED");
  const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                            : 20261218u;
  walk.Run(all ? 5 : 2, seed);
  std::cout << p.name << ": gestures interrupted, " << walk.Cases << " cases"
            << (all ? " (all)" : ", two fifths, seed " + std::to_string(seed)) << std::endl;
  std::string tools;
  for (const std::string& t : walk.Tools()) tools += " " + GestureWalk::ToolName(t);
  std::string none;
  for (const std::string& n : walk.NoGesture) none += "\n  " + n;
  if (std::getenv("VQ_GESTURE_LIST") != nullptr)
    std::cout << p.name << ": " << walk.Cases << " cases; tools:" << tools
              << "\nno gesture starts in:" << none << "\n";
  std::string failed;
  for (const std::string& f : walk.Failures) failed += "\n  " + f;
  EXPECT_TRUE(walk.Failures.empty()) << walk.Failures.size() << " of " << walk.Cases
                                     << " cases failed:" << failed;
  EXPECT_GT(walk.Cases, 0);
}

// The commands that take another document in place of the open one, or end the program: given
// at a stage of a gesture they are the way "another document" of the walk above. Undo and Redo
// are ways of it too.
inline const std::set<std::string> kNotAtStages = {
    "N_New", "N_Open", "N_OpenEx", "N_Recovery", "N_Exit", "N_OpenStand", "PCADASCIIlia1", "N_Reopen",
    "NR_1",  "NR_2",   "NR_3",     "NR_4",       "NR_5",   "N_Undo",      "N_Redo"};

// Runs the walk of commands at the stages of the gestures over one program and reports it: a
// sample of `sample` cases (VQ_AGREE_SEED chooses which; the seed of the run is told), all of
// them with VQ_AGREE_ALL=1. The cases walked are listed at every run.
inline void WalkCommandsAtStages(GestureProgram& p, std::size_t sample) {
  GestureWalk walk(p);
  const char* all = std::getenv("VQ_AGREE_ALL");
  const char* seedText = std::getenv("VQ_AGREE_SEED");
  const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                            : 20261218u;
  std::vector<std::string> listed;
  walk.RunCommands(all != nullptr ? 0 : sample, seed, kNotAtStages, listed);
  std::cout << p.name << ": commands at the stages of gestures, " << listed.size() << " of "
            << walk.Total << " cases" << (all != nullptr ? "" : ", seed " + std::to_string(seed))
            << ":\n";
  for (const std::string& c : listed) std::cout << "  " << c << "\n";
  std::string failed;
  std::size_t failures = 0;
  for (const std::string& f : walk.Failures) {
    const auto known = std::find_if(p.knownFindings.begin(), p.knownFindings.end(),
                                    [&f](const auto& k) { return f.find(k.first) != std::string::npos; });
    if (known != p.knownFindings.end()) {
      std::cout << "found, not mended yet: " << f << " [" << known->second << "]\n";
      continue;
    }
    failed += "\n  " + f;
    ++failures;
  }
  EXPECT_EQ(failures, 0u) << failures << " of " << walk.Cases << " cases failed:" << failed;
  EXPECT_GT(walk.Cases, 0);
}

}  // namespace vqtest
