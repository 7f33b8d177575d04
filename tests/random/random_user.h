#pragma once
// A user at random: a program's main window driven by a seeded random sequence of what the walks
// try one at a time from a fresh document (the commands of the menus, tool bars and tab bars, the
// objects' context menus, every tool's gesture from every place at every stage, the values of the
// windows a command opens, Undo and Redo, the library lists, the sheet or part tabs, Save, Open
// and New). After every step the document, its history, its modified mark and its picture are
// checked (see RandomUser::Step). The sequences are RapidCheck's stateful tests: a failing one is
// shortened, step by step dropped while it still fails, and printed with its seed as the steps of
// a plain test (RunSteps).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/ui/commands.h"
#include "tests/gestures/gesture_walk.h"
#include "tests/support/command_walk.h"

namespace vqtest {

// What one step of the user does.
enum class UserDo {
  Command,   // `id` from its menu or button; `a` the values typed into the windows it opens
  Context,   // a right press on place `a`, item `b` of the menu it pops up, values `c`
  Gesture,   // tool `id` (empty: the one chosen) from place `a`, stage `b`, ended the way `c`
  Undo,      // Ctrl+Z
  Redo,      // Ctrl+Y
  Save,      // File > Save
  Open,      // File > Open of the document's file
  New,       // File > New
  Row,       // a click on row `a` of the list at the left (the library, patterns or components)
  TabMenu,   // a right press on tab `a` of the tab bar (sheets, parts), item `b` of its menu
  RowMenu,   // a right press on row `a` of the list at the left, item `b` of its menu
  Tab,       // a click on tab `a` of the tab bar
  Button,    // a click on the button `id` beside the drawing (a library tab, a list's arrows)
};

struct UserStep {
  UserDo what = UserDo::Undo;
  std::string id;
  int a = 0, b = 0, c = 0;
};

inline const char* UserDoName(UserDo d) {
  switch (d) {
    case UserDo::Command: return "Command";
    case UserDo::Context: return "Context";
    case UserDo::Gesture: return "Gesture";
    case UserDo::Undo: return "Undo";
    case UserDo::Redo: return "Redo";
    case UserDo::Save: return "Save";
    case UserDo::Open: return "Open";
    case UserDo::New: return "New";
    case UserDo::Row: return "Row";
    case UserDo::TabMenu: return "TabMenu";
    case UserDo::RowMenu: return "RowMenu";
    case UserDo::Tab: return "Tab";
    case UserDo::Button: return "Button";
  }
  return "?";
}

// A step as a plain test writes it.
inline std::string StepCode(const UserStep& s) {
  return "{vqtest::UserDo::" + std::string(UserDoName(s.what)) + ", \"" + s.id + "\", " +
         std::to_string(s.a) + ", " + std::to_string(s.b) + ", " + std::to_string(s.c) + "}";
}
inline std::ostream& operator<<(std::ostream& os, const UserStep& s) { return os << StepCode(s) << ","; }

// What the program offers the user, found on its window as it starts.
struct UserChoices {
  std::vector<std::string> commands;  // the command table's, but those of another document
  std::vector<std::string> tools;     // tool buttons that stay pressed, and the menu's tools
  std::vector<std::string> buttons;   // buttons beside the drawing, not of the command table
  int places = 0;
};

// The commands given as steps of their own (Open, New, Save, Undo, Redo), or that take another
// program's document or end the program: not given as a plain command.
inline const std::set<std::string> kNotRandomCommands = {
    "N_New", "N_Open", "N_OpenEx", "N_Recovery", "N_Exit", "N_OpenStand", "PCADASCIIlia1",
    "N_Reopen", "NR_1", "NR_2", "NR_3", "NR_4", "NR_5", "N_Undo", "N_Redo", "N_Save"};

// The tool buttons that take another document (the File menu's New and Open).
inline const std::set<std::string> kOtherDocumentButtons = {"SBNew", "SBOpen"};

// View switches the file carries and the history keeps as it keeps the view (see the command
// walk): their change is no step.
inline const std::set<std::string> kSwitchesNoStepHolds = {
    "N_PowerGnd",
    "NF_NoText",  "NF_Labels",  "NF_Values", "NF_Names",  "NF_NamesOnly", "NF_Center",
    "NF_Top",     "NF_Bottom",  "NF_Left",   "NF_Right",  "NF_Corner",    "NF_Size",
    "NFA_NoText", "NFA_Labels", "NFA_Values", "NFA_Names", "NFA_NamesOnly", "NFA_Center",
    "NFA_Top",    "NFA_Bottom", "NFA_Left",  "NFA_Right", "NFA_Corner",   "NFA_Size"};

// The commands that write the document, by whichever menu item or button: a write tidies it (the
// library editors centre their items in the library) and no step holds what it tidied.
inline const std::set<std::string> kWrites = {"N_Save", "SBSave", "N_SaveAs", "SaveAs", "N_SaveStand"};
// What the library editors change of the library itself, not of the item in edit that their
// history holds: its name and comment, and its list (an item added, deleted, inserted, moved),
// by the menu or by the list's own menu. The modified mark still has to tell them.
inline const std::set<std::string> kLibraryChanges = {"N_LibProp", "N_Add", "N_DeleteComp",
                                                      "N_Insert", "N_Up", "N_Down"};
inline const std::set<std::string> kLibraryListMenu = {"N2",  "N3",  "N5",  "N7",
                                                       "N36", "N37", "N39", "N40"};

// The texts typed into a window's boxes: numbers within and past any box's limits, in any unit
// the window shows, and what is no number.
inline const std::vector<std::string> kTypedValues = {
    "0", "1", "-1", "0.001", "2.5", "99999", "-99999", "1e9", "abc", "", "1,5", "0.0001"};

// The user's hand in one control of a window before its OK: `value` picks the control and what
// it gets (a typed text, the next item of a list, a click).
inline void TypeIntoWindow(QWidget* w, int value) {
  if (value <= 0) return;
  const std::vector<QPointer<QWidget>> controls = [w] {
    std::vector<QPointer<QWidget>> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->window() != w || !c->isVisible() || !c->isEnabled()) continue;
      const bool inBox = qobject_cast<QAbstractSpinBox*>(c->parentWidget()) ||
                         qobject_cast<QComboBox*>(c->parentWidget());
      auto* line = qobject_cast<QLineEdit*>(c);
      if ((line != nullptr && !inBox && !line->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(c) ||
          qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c))
        out.emplace_back(c);
    }
    return out;
  }();
  if (controls.empty()) return;
  const auto k = static_cast<std::size_t>(value - 1);
  QWidget* c = controls[k % controls.size()];
  const std::string& text = kTypedValues[(k / controls.size()) % kTypedValues.size()];
  c->setFocus();
  if (auto* box = qobject_cast<QComboBox*>(c)) {
    if (box->count() > 0) box->setCurrentIndex(static_cast<int>(k % static_cast<std::size_t>(box->count())));
  } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
    QTest::mouseClick(check, Qt::LeftButton);
  } else {
    QLineEdit* line = qobject_cast<QLineEdit*>(c);
    if (line == nullptr) line = c->findChild<QLineEdit*>();
    if (line == nullptr) return;
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, QString::fromStdString(text));
    QTest::keyClick(line, Qt::Key_Tab);
  }
}

class RandomUser : public GestureWalk {
 public:
  // Every `costlyEvery` steps (and when asked), the costly checks: the document read again and
  // written, and the history undone as far as it reaches and redone.
  RandomUser(GestureProgram& p, int costlyEvery)
      : GestureWalk(p), costlyEvery_(costlyEvery), driver_(p.window) {
    tracking_ = false;
  }

  // The program's document opened as the user opens it, and what it offers found.
  UserChoices Begin() {
    Open();
    saved_ = p_.bytes();
    UserChoices out;
    for (const commonui::TCommand& row : p_.commands->Table()) {
      if (!row.run || kNotRandomCommands.count(row.id)) continue;
      out.commands.push_back(row.id);
      auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(row.id));
      if (b != nullptr && b->isVisibleTo(p_.window) && b->isCheckable()) out.tools.push_back(row.id);
    }
    for (const std::string& id : p_.menuTools) out.tools.push_back(id);
    std::set<std::string> ids(out.commands.begin(), out.commands.end());
    for (QAbstractButton* b : p_.window->findChildren<QAbstractButton*>()) {
      const std::string name = b->objectName().toStdString();
      if (name.empty() || ids.count(name) || !b->isVisibleTo(p_.window) || b->window() != p_.window)
        continue;
      if (qobject_cast<QToolButton*>(b) == nullptr && qobject_cast<QCheckBox*>(b) == nullptr) continue;
      out.buttons.push_back(name);
    }
    std::sort(out.buttons.begin(), out.buttons.end());
    out.buttons.erase(std::unique(out.buttons.begin(), out.buttons.end()), out.buttons.end());
    places_ = Places();
    out.places = static_cast<int>(places_.size());
    return out;
  }

  int Steps() const { return steps_; }

  // Findings known and not mended yet, by a text of theirs (of the step or of what was found;
  // '*' between texts found in turn), each with what they are: told at each step, not failed.
  std::vector<std::pair<std::string, std::string>> Known;

  // One step, then the checks; what they found, one line each (empty: sound).
  std::vector<std::string> Step(const UserStep& s) {
    Failures.clear();
    chosen_.clear();
    ++steps_;
    std::ostringstream named;
    named << "step " << steps_ << " " << StepCode(s);
    const std::string name = named.str();
    const int before = p_.position();
    const std::string beforeBytes = p_.bytes();
    const std::string scope = p_.scope ? p_.scope() : std::string();
    const bool modifiedBefore = p_.modified();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t startCpu = std::clock();
    // Every window the step opens is answered by its OK after the step's values were typed in,
    // a question by Yes, an input box by a new name.
    const int values = s.what == UserDo::Command ? s.a : s.what == UserDo::Context ? s.c : 0;
    driver_.BeforeOk = [values](QWidget* w) { TypeIntoWindow(w, values); };
    driver_.InputAnswer = "Новое имя";
    driver_.Run([this, &s] { Do(s); });
    driver_.BeforeOk = nullptr;
    driver_.InputAnswer.clear();
    p_.tick();
    // The step's time is the processor's time the program took: on a machine busy with other
    // work the clock's time tells that work too. A step that waited on the clock instead (a
    // timer, an event loop) is told by the clock, past several times the limit.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    const auto cpuMs = static_cast<long>((std::clock() - startCpu) * 1000 / CLOCKS_PER_SEC);
    if (cpuMs > StepLimitMs() || ms > kWaitFactor * StepLimitMs())
      Failures.push_back(name + ": took " + std::to_string(cpuMs) + " ms of the processor, " +
                         std::to_string(ms) + " ms in all");
    if (QWidget* modal = QApplication::activeModalWidget()) {
      Failures.push_back(name + ": the window \"" + modal->windowTitle().toStdString() +
                         "\" waits for an answer");
      ModalCloser::CloseAll();
    }
    Track();
    const int after = p_.position();
    const std::string now = p_.bytes();
    const bool otherDocument = s.what == UserDo::Open || s.what == UserDo::New ||
                               (s.what == UserDo::Command && kOtherDocumentButtons.count(s.id)) ||
                               (p_.scope && p_.scope() != scope);
    if (otherDocument) {
      Restart();
    } else {
      History(name, s, before, after, beforeBytes, now);
    }
    // VQ_RANDOM_TRACE=1 tells each step as it ran: the history's move, whether the document
    // changed, its modified mark.
    if (std::getenv("VQ_RANDOM_TRACE") != nullptr)
      std::cout << name << " history " << before << "->" << after
                << (now != beforeBytes ? " changed" : "") << (p_.modified() ? " modified" : "")
                << (UnderWay() != nullptr ? " under way" : "") << std::endl;
    Marked(name, s, modifiedBefore, now);
    // The caret of a text being typed blinks on its timer; on a busy machine its tick may come
    // between the picture shown and the fresh one. It keeps its phase while the two are taken.
    auto* caret = p_.window->findChild<QTimer*>("TextTimer");
    const bool blinking = caret != nullptr && caret->isActive();
    if (blinking) caret->stop();
    CheckPicture(name, true);
    if (blinking) caret->start();
    if (costlyEvery_ > 0 && steps_ % costlyEvery_ == 0) Costly(name);
    TellKnown();
    return Failures;
  }

  // The known findings taken out of the failures and told.
  void TellKnown() {
    std::vector<std::string> left;
    for (const std::string& f : Failures) {
      // A known text's parts, split at '*', are found in turn.
      const auto known = std::find_if(Known.begin(), Known.end(), [&f](const auto& k) {
        std::size_t at = 0;
        for (std::size_t from = 0; at != std::string::npos;) {
          const std::size_t star = std::min(k.first.find('*', from), k.first.size());
          at = f.find(k.first.substr(from, star - from), at);
          if (star == k.first.size()) break;
          from = star + 1;
        }
        return at != std::string::npos;
      });
      if (known == Known.end())
        left.push_back(f);
      else
        std::cout << "found, not mended yet: " << f << " [" << known->second << "]" << std::endl;
    }
    Failures = left;
  }

  // The costly checks, when no gesture is under way (the Undo would end it).
  void Costly(const std::string& name) {
    if (UnderWay() != nullptr || Busy()) return;
    const std::string now = p_.bytes();
    if (p_.reread) {
      const std::string again = p_.reread(now);
      if (again != now) ExpectSame(name, again, now, "saved, opened again and saved, the bytes differ");
    }
    // Back as far as the history reaches, each step's bytes as they were; forward again to the
    // last.
    const int top = p_.position();
    int undone = 0;
    while (undone < kHistoryReach && Runs("N_Undo")) {
      const int was = p_.position();
      Key(Qt::Key_Z, Qt::ControlModifier);
      const int pos = p_.position();
      if (pos != was - 1) {
        Failures.push_back(name + ": Undo moved the history by " + std::to_string(pos - was));
        break;
      }
      ++undone;
      if (const auto known = recorded_.find(pos); known != recorded_.end())
        ExpectSame(name, p_.bytes(), known->second,
                   "undone back to " + std::to_string(top - pos) + " steps before, not that step's bytes");
      if (!Failures.empty()) break;
    }
    for (int k = 0; k < undone; ++k) {
      if (!Runs("N_Redo")) {
        Failures.push_back(name + ": Redo stops " + std::to_string(undone - k) + " steps before the last");
        break;
      }
      Key(Qt::Key_Y, Qt::ControlModifier);
      if (const auto known = recorded_.find(p_.position()); known != recorded_.end())
        ExpectSame(name, p_.bytes(), known->second, "redone, not that step's bytes");
      if (!Failures.empty()) break;
    }
    if (Failures.empty()) {
      if (p_.position() != top) Failures.push_back(name + ": undone and redone, the history is elsewhere");
      ExpectSame(name, p_.bytes(), now, "undone and redone, not the last bytes");
    }
  }

 private:
  static constexpr int kHistoryReach = 60;

  static constexpr long kWaitFactor = 5;
  // A second a step; the sanitized debug build, which CI runs, takes three to five times the
  // optimised build's time for the same step (VQ_RANDOM_STEP_MS changes it).
  static long StepLimitMs() {
    const char* limit = std::getenv("VQ_RANDOM_STEP_MS");
#ifdef NDEBUG
    constexpr long kLimit = 1000;
#else
    constexpr long kLimit = 4000;
#endif
    return limit != nullptr ? std::strtol(limit, nullptr, 10) : kLimit;
  }

  // Every place a gesture starts from, and the walk's points on nothing.
  std::vector<QPoint> Places() const {
    std::vector<QPoint> out;
    for (const StartPlace& s : p_.starts) out.push_back(s.at);
    for (const StartPlace& s : p_.selectStarts) out.push_back(s.at);
    for (const auto& [tool, named] : p_.toolStarts)
      for (const StartPlace& s : named) out.push_back(s.at);
    for (const QPoint& q : {p_.b, p_.c, p_.d, p_.handle, p_.handleTo}) out.push_back(q);
    return out;
  }
  QPoint Place(int i) const {
    return places_[static_cast<std::size_t>(i) % places_.size()];
  }

  // The history after a step: a new step drops what was undone above it; a step that moved it by
  // more than one leaves the steps between unknown; a change no step holds is a finding (but the
  // switches the history keeps as it keeps the view, what a write of the library tidies and the
  // library's own properties).
  void History(const std::string& name, const UserStep& s, int before, int after,
               const std::string& beforeBytes, const std::string& now) {
    if (after == before) {
      if (now != beforeBytes) {
        const bool kept = (s.what == UserDo::Command &&
                           (kSwitchesNoStepHolds.count(s.id) || kWrites.count(s.id) ||
                            kLibraryChanges.count(s.id))) ||
                          (s.what == UserDo::RowMenu && kLibraryListMenu.count(chosen_)) ||
                          s.what == UserDo::Save;
        if (!kept) ExpectSame(name, now, beforeBytes, "the document changed and no step holds it");
        Restart(false);
      }
      return;
    }
    const bool history = s.what == UserDo::Undo || s.what == UserDo::Redo;
    if (s.what == UserDo::Undo && after == before - 1) {
      if (const auto known = recorded_.find(after); known != recorded_.end())
        ExpectSame(name, now, known->second, "Undo does not give the step before");
    } else if (s.what == UserDo::Redo && after == before + 1) {
      if (const auto known = recorded_.find(after); known != recorded_.end())
        ExpectSame(name, now, known->second, "Redo does not give the step undone");
    } else if (history) {
      Failures.push_back(name + ": the history moved by " + std::to_string(after - before));
    }
    if (!history) {
      // What was above the step before is gone, and what a step of several left between.
      for (auto i = recorded_.upper_bound(before); i != recorded_.end();)
        i = i->first == after ? std::next(i) : recorded_.erase(i);
    }
    recorded_[after] = now;
    lastPosition_ = after;
  }

  // The history restarted where it stands (another document, item or a change it cannot hold).
  void Restart(bool saved = true) {
    recorded_.clear();
    lastPosition_ = p_.position();
    recorded_[lastPosition_] = p_.bytes();
    if (saved && !p_.modified()) saved_ = recorded_[lastPosition_];
  }

  // The modified mark: set whenever the document differs from what its file holds. What the file
  // holds is what the program last saved or opened, as it says by clearing the mark.
  void Marked(const std::string& name, const UserStep& s, bool modifiedBefore,
              const std::string& now) {
    if (!p_.modified) return;
    const bool modified = p_.modified();
    // The standards written are the library's own file only when it was opened from there: the
    // write says so by clearing the mark.
    const bool saves = s.what == UserDo::Save || s.what == UserDo::Open || s.what == UserDo::New ||
                       (s.what == UserDo::Command &&
                        ((s.id.rfind("N_Save", 0) == 0 && s.id != "N_SaveStand") || s.id == "SaveAs" || s.id == "SBSave" ||
                         kOtherDocumentButtons.count(s.id) ||
                         (s.id == "N_SaveStand" && modifiedBefore)));
    if (saves && !modified) {
      saved_ = now;
      return;
    }
    if (now != saved_ && !modified)
      Failures.push_back(name + std::string(": the document differs from its file and is not marked "
                                            "modified") +
                         (modifiedBefore ? " (it was before the step)" : ""));
  }

  void Do(const UserStep& s) {
    switch (s.what) {
      case UserDo::Command: {
        QAction* a = p_.commands->Action(s.id);
        p_.commands->Update();
        if (a != nullptr) {
          for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) emit m->aboutToShow();
        }
        if (a != nullptr && a->isEnabled()) a->trigger();
        break;
      }
      case UserDo::Context: {
        const QPoint at = Place(s.a);
        MoveTo(at + QPoint(6, 6));
        MoveTo(at);
        ChooseFromMenu(p_.area, at, s.b);
        break;
      }
      case UserDo::Gesture: Gesture(s); break;
      case UserDo::Undo: Key(Qt::Key_Z, Qt::ControlModifier); break;
      case UserDo::Redo: Key(Qt::Key_Y, Qt::ControlModifier); break;
      case UserDo::Save: Give("N_Save"); break;
      case UserDo::Open:
        if (held_) Release(pointer_);
        if (p_.reopen) p_.reopen();
        break;
      case UserDo::New: Give("N_New"); break;
      case UserDo::Row:
        if (QWidget* grid = ListArea()) {
          const QPoint at = RowPoint(grid, s.a);
          QTest::mouseClick(grid, Qt::LeftButton, {}, at);
        }
        break;
      case UserDo::RowMenu:
        if (QWidget* grid = ListArea()) {
          const QPoint at = RowPoint(grid, s.a);
          QTest::mouseMove(grid, at);
          ChooseFromMenu(grid, at, s.b);
        }
        break;
      case UserDo::Tab:
      case UserDo::TabMenu:
        if (QTabBar* bar = Tabs(); bar != nullptr && bar->count() > 0) {
          const QPoint at = bar->tabRect(s.a % bar->count()).center();
          if (s.what == UserDo::Tab)
            QTest::mouseClick(bar, Qt::LeftButton, {}, at);
          else
            ChooseFromMenu(bar, at, s.b);
        }
        break;
      case UserDo::Button:
        if (auto* b = p_.window->findChild<QAbstractButton*>(QString::fromStdString(s.id));
            b != nullptr && b->isVisible() && b->isEnabled())
          QTest::mouseClick(b, Qt::LeftButton);
        break;
    }
    QCoreApplication::processEvents();
    Activate();
    p_.tick();
  }

  // A command given by its menu item.
  void Give(const char* id) {
    QAction* a = p_.commands->Action(id);
    p_.commands->Update();
    if (a != nullptr && a->isEnabled()) a->trigger();
  }

  // The menu a right press on `target` at `at` pops up (or, when the press pops none, the
  // context-menu request the window system sends after it), and its item `item`, its submenus'
  // counted, chosen.
  void ChooseFromMenu(QWidget* target, QPoint at, int item) {
    chosen_.clear();
    driver_.Caught = nullptr;
    driver_.Run([target, at] { QTest::mouseClick(target, Qt::RightButton, {}, at); });
    if (driver_.Caught.isNull())
      driver_.Run([target, at] {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
      });
    if (driver_.Caught.isNull()) return;
    std::vector<QPointer<QAction>> items;
    std::vector<QMenu*> menus = {driver_.Caught};
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu() != nullptr)
          menus.push_back(a->menu());
        else if (!kNotRandomCommands.count(a->objectName().toStdString()))
          items.emplace_back(a);
      }
    if (items.empty()) return;
    QPointer<QAction> a = items[static_cast<std::size_t>(item) % items.size()];
    chosen_ = a->objectName().toStdString();
    if (std::getenv("VQ_RANDOM_TRACE") != nullptr)
      std::cout << "  the menu's " << a->objectName().toStdString() << " \"" << a->text().toStdString()
                << "\"" << std::endl;
    if (a) a->trigger();
  }

  QTabBar* Tabs() const {
    auto* bar = p_.window->findChild<QTabBar*>("TabSet1");
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
  }
  QWidget* ListArea() const {
    auto* grid = p_.window->findChild<QAbstractScrollArea*>("DrawGrid1");
    return grid != nullptr && grid->isVisible() ? grid->viewport() : nullptr;
  }
  // Row `row` of a list of rows of the usual height, as far as the list shows.
  static QPoint RowPoint(QWidget* viewport, int row) {
    constexpr int kRow = 18;
    const int rows = std::max(1, viewport->height() / kRow);
    return {viewport->width() / 2, (row % rows) * kRow + kRow / 2};
  }

  // A gesture: the tool chosen, the press at the place, taken to the stage, ended the way asked
  // (or left under way, for the next step to meet).
  void Gesture(const UserStep& s) {
    if (!s.id.empty()) Button(s.id);
    const QPoint start = Place(s.a);
    const QPoint to = Place(s.a + 1 + s.b);
    Press(start);
    switch (s.b % 4) {
      case 0: Release(start); break;
      case 1:
        MoveTo((start + to) / 2);
        MoveTo(to);
        Release(to);
        break;
      case 2:
        MoveTo(to);
        Release(to);
        MoveTo(p_.c);
        Press(p_.c);
        Release(p_.c);
        MoveTo(p_.d);
        break;
      case 3:
        Release(start);
        Type("xq");
        break;
    }
    switch (s.c % 4) {
      case 0: break;
      case 1: Key(Qt::Key_Return); break;
      case 2: Key(Qt::Key_Escape); break;
      case 3:
        QTest::mousePress(p_.area, Qt::RightButton, {}, pointer_);
        QTest::mouseRelease(p_.area, Qt::RightButton, {}, pointer_);
        break;
    }
  }

  int costlyEvery_;
  AnsweringDriver driver_;
  std::vector<QPoint> places_;
  std::string saved_;
  std::string chosen_;  // the item a menu of the step chose
  int steps_ = 0;
};

// ---- RapidCheck's stateful testing -------------------------------------------------------------

// The model of the sequences: nothing is predicted, every state is checked as it is.
struct UserModel {};

struct UserCommand : rc::state::Command<UserModel, RandomUser> {
  UserStep step;
  explicit UserCommand(UserStep s) : step(std::move(s)) {}
  void run(const UserModel&, RandomUser& user) const override {
    const std::vector<std::string> found = user.Step(step);
    if (found.empty()) return;
    std::string said;
    for (const std::string& f : found) said += "\n  " + f;
    RC_FAIL(said);
  }
  void show(std::ostream& os) const override { os << step; }
};

// A step chosen at random among what the program offers.
inline rc::Gen<UserStep> UserSteps(const UserChoices& c) {
  const auto pick = [](const std::vector<std::string>& from) {
    return rc::gen::elementOf(from.empty() ? std::vector<std::string>{""} : from);
  };
  const int places = std::max(1, c.places);
  const auto n = [](int k) { return rc::gen::inRange(0, k); };
  const auto step = [](UserDo d) {
    return [d](std::string id, int a, int b, int cc) { return UserStep{d, std::move(id), a, b, cc}; };
  };
  std::vector<std::string> tools = c.tools;
  tools.push_back("");
  return rc::gen::weightedOneOf<UserStep>({
      {30, rc::gen::apply(step(UserDo::Command), pick(c.commands), n(40), n(1), n(1))},
      {10, rc::gen::apply(step(UserDo::Context), rc::gen::just(std::string()), n(places), n(30), n(40))},
      {30, rc::gen::apply(step(UserDo::Gesture), rc::gen::elementOf(tools), n(places), n(4), n(4))},
      {8, rc::gen::just(UserStep{UserDo::Undo, "", 0, 0, 0})},
      {5, rc::gen::just(UserStep{UserDo::Redo, "", 0, 0, 0})},
      {2, rc::gen::just(UserStep{UserDo::Save, "", 0, 0, 0})},
      {1, rc::gen::just(UserStep{UserDo::Open, "", 0, 0, 0})},
      {1, rc::gen::just(UserStep{UserDo::New, "", 0, 0, 0})},
      {3, rc::gen::apply(step(UserDo::Row), rc::gen::just(std::string()), n(6), n(1), n(1))},
      {2, rc::gen::apply(step(UserDo::RowMenu), rc::gen::just(std::string()), n(4), n(20), n(1))},
      {2, rc::gen::apply(step(UserDo::Tab), rc::gen::just(std::string()), n(4), n(1), n(1))},
      {3, rc::gen::apply(step(UserDo::TabMenu), rc::gen::just(std::string()), n(4), n(20), n(1))},
      {3, rc::gen::apply(step(UserDo::Button), pick(c.buttons), n(1), n(1), n(1))},
  });
}

// A program as the random user meets it: `run` builds the program (a fresh window each time)
// and hands it to the function it is given.
using ProgramRig = std::function<void(const std::function<void(GestureProgram&)>&)>;

inline std::uint64_t EnvNumber(const char* name, std::uint64_t otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::strtoull(v, nullptr, 10) : otherwise;
}

// What a failure found, whichever step found it: its line without the step's name and numbers
// (a step's time, a byte's place), so that a shorter sequence failing the same way is known.
inline std::string FailureKind(const std::string& line) {
  std::size_t from = line.find("}: ");
  if (from != std::string::npos)
    from += 3;
  else if ((from = line.find(": ")) != std::string::npos)
    from += 2;
  else
    from = 0;
  std::string kind;
  for (char ch : line.substr(from))
    if (ch < '0' || ch > '9') kind += ch;
  return kind;
}

// One replay of a sequence on a fresh window, checked as the random user checks it.
struct UserReplay {
  std::size_t failedAt = 0;           // the step that found it (the count: the sequence's end)
  std::vector<std::string> found;     // what it found, one line each (empty: sound)
};

inline UserReplay ReplaySteps(const ProgramRig& rig, const std::vector<UserStep>& steps, int costly,
                              const std::vector<std::pair<std::string, std::string>>& known) {
  UserReplay out;
  rig([&](GestureProgram& g) {
    RandomUser user(g, costly);
    user.Known = known;
    user.Begin();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      out.found = user.Step(steps[i]);
      if (!out.found.empty()) {
        out.failedAt = i;
        return;
      }
    }
    out.failedAt = steps.size();
    user.Failures.clear();
    user.Costly("the end");
    user.TellKnown();
    out.found = user.Failures;
  });
  return out;
}

// A failing sequence made shorter: cut after the step that found it, its last steps alone tried
// first, then chunks of it, halved in turn, left out while what is left still fails the same way;
// then each step's numbers tried at zero. Every try replays the sequence on a fresh window, so that the search is given `seconds`
// at most: it tells what it reached by then, a sequence that fails, if not the shortest.
inline std::vector<UserStep> ShortenSteps(const ProgramRig& rig, std::vector<UserStep> steps,
                                          const std::string& kind, int costly, double seconds,
                                          const std::vector<std::pair<std::string, std::string>>& known,
                                          int& tries, bool& timedOut) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  timedOut = false;
  tries = 0;
  // Whether the candidate fails the same way; if so, it becomes the sequence, cut after the step
  // that found it.
  const auto take = [&](const std::vector<UserStep>& candidate) {
    if (std::chrono::steady_clock::now() > until) {
      timedOut = true;
      return false;
    }
    ++tries;
    const UserReplay r = ReplaySteps(rig, candidate, costly, known);
    const bool same = std::any_of(r.found.begin(), r.found.end(),
                                  [&kind](const std::string& f) { return FailureKind(f) == kind; });
    if (!same) return false;
    steps.assign(candidate.begin(),
                 candidate.begin() + static_cast<std::ptrdiff_t>(std::min(candidate.size(), r.failedAt + 1)));
    return true;
  };
  // What a failure needs is mostly among its last steps: the last 1, 2, 4... alone, each try
  // short.
  for (std::size_t last = 1; last < steps.size() && !timedOut; last *= 2)
    if (take(std::vector<UserStep>(steps.end() - static_cast<std::ptrdiff_t>(last), steps.end()))) break;
  std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);
  while (!timedOut && !steps.empty()) {
    bool removed = false;
    for (std::size_t i = 0; i < steps.size() && !timedOut;) {
      std::vector<UserStep> candidate = steps;
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i),
                      candidate.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), i + chunk)));
      if (take(candidate))
        removed = true;
      else
        i += chunk;
    }
    if (chunk > 1)
      chunk = std::max<std::size_t>(1, chunk / 2);
    else if (!removed)
      break;
  }
  for (std::size_t i = 0; i < steps.size() && !timedOut; ++i)
    for (int UserStep::*number : {&UserStep::a, &UserStep::b, &UserStep::c}) {
      if (i >= steps.size() || steps[i].*number == 0) continue;
      std::vector<UserStep> candidate = steps;
      candidate[i].*number = 0;
      take(candidate);
    }
  return steps;
}

// The random user of one program: sequences of at most `longest` steps from `seed`, as many as
// make about `steps` steps (VQ_RANDOM_SEED and VQ_RANDOM_STEPS change the two; VQ_RANDOM_COSTLY
// how often the costly checks run). A failure is shortened for at most VQ_RANDOM_SHORTEN
// seconds (120 unless told) and told with its seed.
inline void RandomUserRuns(const std::string& program, const ProgramRig& rig, std::uint64_t seed,
                           int steps,
                           const std::vector<std::pair<std::string, std::string>>& known = {},
                           int longest = 200) {
  seed = EnvNumber("VQ_RANDOM_SEED", seed);
  steps = static_cast<int>(EnvNumber("VQ_RANDOM_STEPS", static_cast<std::uint64_t>(steps)));
  const int costly = static_cast<int>(EnvNumber("VQ_RANDOM_COSTLY", 10));
  const auto shortenFor = static_cast<double>(EnvNumber("VQ_RANDOM_SHORTEN", 120));
  // RapidCheck tells its configuration's seed once: the run's.
  ::setenv("RC_PARAMS", ("seed=" + std::to_string(seed)).c_str(), 1);
  UserChoices choices;
  rig([&](GestureProgram& g) { choices = RandomUser(g, 0).Begin(); });
  ASSERT_FALSE(choices.commands.empty());
  ASSERT_GT(choices.places, 0);
  long total = 0;
  int sequences = 0;
  // The first failing sequence as it ran, up to the step that found it, and what it found.
  std::vector<UserStep> failing;
  std::vector<std::string> found;
  const auto started = std::chrono::steady_clock::now();
  const auto property = [&] {
    // The steps asked for are run: the sequences left are none.
    if (total >= steps) return;
    // Every sequence of any length up to the longest, not growing from none as RapidCheck's size
    // grows over its cases.
    const auto commands = *rc::gen::resize(
        longest, rc::state::gen::commands(UserModel{}, [&](const UserModel&) {
          return rc::gen::map(UserSteps(choices),
                              [](UserStep s) -> std::shared_ptr<const UserCommand::CommandType> {
                                return std::make_shared<const UserCommand>(std::move(s));
                              });
        }));
    ++sequences;
    // VQ_RANDOM_TRACE=1: each sequence told as it starts.
    if (std::getenv("VQ_RANDOM_TRACE") != nullptr)
      std::cout << program << ": sequence " << sequences << ", " << commands.size() << " steps, "
                << total << " so far" << std::endl;
    std::vector<UserStep> run;
    for (const auto& c : commands)
      if (const auto* u = dynamic_cast<const UserCommand*>(c.get())) run.push_back(u->step);
    // VQ_RANDOM_JOURNAL=file: each sequence written there before it runs, so that one a sanitizer
    // ends the program in is known.
    if (const char* journal = std::getenv("VQ_RANDOM_JOURNAL")) {
      std::ofstream out(journal, std::ios::trunc);
      out << program << ", seed " << seed << ", sequence " << sequences << ":\n";
      for (const UserStep& s : run) out << "  " << s << "\n";
    }
    rig([&](GestureProgram& g) {
      RandomUser user(g, costly);
      user.Known = known;
      user.Begin();
      struct Count {
        RandomUser& user;
        long& total;
        ~Count() { total += user.Steps(); }
      } count{user, total};
      for (const UserStep& s : run) {
        const std::vector<std::string> now = user.Step(s);
        if (now.empty()) continue;
        failing.assign(run.begin(), run.begin() + user.Steps());
        found = now;
        RC_FAIL("found");
      }
      // The sequence's end is checked as costly.
      user.Failures.clear();
      user.Costly("the end");
      user.TellKnown();
      if (!user.Failures.empty()) {
        failing = run;
        found = user.Failures;
        RC_FAIL("found");
      }
    });
  };
  rc::detail::TestParams params;
  params.seed = seed;
  params.maxSize = longest;
  // RapidCheck's own shortening replays every candidate it makes, long ones too, without end in
  // sight: ShortenSteps does it within its time.
  params.disableShrinking = true;
  // Sequences until the steps asked for are run (on average half the longest each).
  params.maxSuccess = std::max(1, steps);
  rc::detail::TestMetadata metadata;
  metadata.id = program;
  metadata.description = program + ", seed " + std::to_string(seed);
  const auto result = rc::detail::checkTestable(property, metadata, params);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::steady_clock::now() - started).count();
  std::cout << program << ": " << sequences << " sequences, " << total << " steps in " << seconds
            << " s, seed " << seed << std::endl;
  if (result.template is<rc::detail::SuccessResult>()) return;
  if (failing.empty() || found.empty()) {
    std::ostringstream said;
    rc::detail::printResultMessage(result, said);
    ADD_FAILURE() << program << ", seed " << seed << ":\n" << said.str();
    return;
  }
  const std::string kind = FailureKind(found.front());
  int tries = 0;
  bool timedOut = false;
  const std::vector<UserStep> shortest =
      ShortenSteps(rig, failing, kind, costly, shortenFor, known, tries, timedOut);
  std::ostringstream said;
  said << program << ", seed " << seed << ", sequence " << sequences << " of " << failing.size()
       << " steps found:";
  for (const std::string& f : found) said << "\n  " << f;
  said << "\nThe shortest sequence that still fails so (" << tries << " tries"
       << (timedOut ? ", stopped at the time given to shortening" : "")
       << "), the steps of a plain test (RunSteps, the costly checks every " << costly
       << " steps):\n";
  for (const UserStep& s : shortest) said << "  " << s << "\n";
  ADD_FAILURE() << said.str();
}

// A plain test of a sequence the random user found: the steps in turn on a fresh window, every
// step and the end checked as the random user checks them, the costly checks every `costly`
// steps (the Undo and Redo of theirs repaint, so a sequence found between them is replayed so).
inline void RunSteps(const ProgramRig& rig, const std::vector<UserStep>& steps, int costly = 1) {
  rig([&](GestureProgram& g) {
    RandomUser user(g, costly);
    user.Begin();
    for (const UserStep& s : steps) {
      const std::vector<std::string> found = user.Step(s);
      for (const std::string& f : found) ADD_FAILURE() << f;
      if (!found.empty()) return;
    }
    user.Failures.clear();
    user.Costly("the end");
    for (const std::string& f : user.Failures) ADD_FAILURE() << f;
  });
}

}  // namespace vqtest
