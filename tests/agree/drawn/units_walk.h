#pragma once
// Units: every length box of the windows a program opens on its objects (a double click on each,
// each item of its context menu that opens a window) and from its commands, and of the panels
// of its main window, in every display unit the program has. A length typed in one unit is
// stored as the same length typed in another; a length past every limit, and one below zero, are
// met alike in every unit (taken alike, or refused alike); and what the window says while the
// length is typed and at OK agrees in every unit.
//
// A box is known by its window's name and its own (a box with no name by its place among its
// parent's children), so that each opening finds the same box whatever the window shows at it;
// a box on a page of a window with tabs is typed with that page chosen. A box is taken for a
// length box when the same number typed in millimetres and in mils is stored otherwise; the
// lengths typed are whole in every unit (2.54 mm, 100 mil, 0.1 in), so that the file's
// thousandths of the internal unit hold each alike.
//
// Each case (one box of one window) has a time bound: a case past it fails by its name, and the
// windows still up are closed; one whose program takes no events at all stops the run, named.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs.h"
#include "tests/agree/drawn/drawn_walk.h"

namespace vqtest {

// What opens a window: a double click on an object, an item of its context menu, or a command.
// None: the main window itself, whose panels hold boxes of their own.
struct UnitsOpener {
  std::string name;
  std::function<void(DrawnHand&)> open;
  // Its item says it opens a window ("..."): the test run's sample is drawn from these.
  bool window = true;
};

// A length, as typed in each of the three units (millimetres, mils, inches).
struct TypedLength {
  const char* what;
  const char* mm;
  const char* mil;
  const char* in;
};
inline constexpr TypedLength kLength{"a length (2.54 mm)", "2.54", "100", "0.1"};
inline constexpr TypedLength kPastLimit{"a length past every limit (1000 in)", "25400", "1000000", "1000"};
inline constexpr TypedLength kBelowZero{"a length below zero (-2.54 mm)", "-2.54", "-100", "-0.1"};
inline constexpr const char* kUnits[] = {"NM_mm", "NM_mil", "NM_inch"};
// What a box holds before each typing, and the whole number that tells a length box.
inline constexpr const char* kBaseline = "1";
inline constexpr const char* kWhole = "3";

// One box of one window, as each opening finds it again.
struct UnitsBox {
  std::string window;    // the window's name (its object name, else its class) and title
  std::string box;       // the box's object name, or its place among its parent's children
  std::vector<int> tabs; // the page each tab bar of the window shows the box on
};

// One case of the walk: a box of the window an opener opens.
struct UnitsCase {
  UnitsOpener opener;
  UnitsBox box;
};

inline std::string UnitsCaseName(const std::string& program, const UnitsCase& c) {
  return program + ", " + c.opener.name + ", " + c.box.window + ", box " + c.box.box;
}

// Stops the run, named, when a case takes no events for far past its bound (the program loops
// without a window): the bound's timer could not fire to give the case up.
class UnitsWatchdog {
 public:
  explicit UnitsWatchdog(int seconds) : seconds_(seconds), thread_([this] { Watch(); }) {}
  ~UnitsWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }
  void Start(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    name_ = name;
    started_ = std::chrono::steady_clock::now();
    running_ = true;
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      woken_.wait_for(lock, std::chrono::seconds(1));
      if (running_ && std::chrono::steady_clock::now() - started_ > std::chrono::seconds(seconds_)) {
        std::fprintf(stderr, "units walk: %s took past %d s without giving up; the run is stopped\n",
                     name_.c_str(), seconds_);
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  const int seconds_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stop_ = false, running_ = false;
  std::string name_;
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;
};

class UnitsWalk {
 public:
  // `bound`: the seconds one case may take.
  UnitsWalk(GestureProgram& p, int bound)
      : p_(p), hand_(p), bound_(bound), watchdog_(bound * 4),
        // The program's own boxes (a message, a question) answered as a user pressing OK on
        // them wherever the walk is: none waits for an answer.
        answered_([this](const platform::DialogRequest& r) { return Said(r); }) {}

  std::vector<std::string> Failures;
  std::vector<std::string> Walked;    // the length boxes walked, each by its window
  std::vector<std::string> NotLength; // the boxes taken for counts, angles or texts
  int Runs = 0;

  // The boxes of the window an opener opens, on each page of it, each as the first opening
  // in millimetres on the document as it opens finds it (none: no window with a box came).
  std::vector<UnitsBox> Boxes(const UnitsOpener& o) {
    std::vector<UnitsBox> out;
    Begin(p_.name + ", " + o.name + ", its boxes counted");
    if (std::getenv("VQ_UNITS_TRACE") != nullptr) std::cout << name_ << std::endl;
    Open("NM_mm");
    Modal(o, [this, &out](QWidget* w) {
      const std::vector<QTabBar*> bars = TabBars(w);
      std::vector<int> tabs;
      for (QTabBar* b : bars) tabs.push_back(b->currentIndex());
      std::set<std::string> seen;
      const auto collect = [&] {
        for (QLineEdit* e : EditableBoxes(w)) {
          if (!e->isVisible() || !e->isEnabled()) continue;
          const std::string key = BoxKey(w, e);
          if (!seen.insert(key).second) continue;
          out.push_back({WindowKey(w), key, tabs});
        }
      };
      collect();
      for (std::size_t b = 0; b < bars.size(); ++b)
        for (int i = 0; i < bars[b]->count(); ++i) {
          if (!bars[b]->isTabEnabled(i)) continue;
          bars[b]->setCurrentIndex(i);
          QCoreApplication::processEvents();
          for (std::size_t k = 0; k < bars.size(); ++k) tabs[k] = bars[k]->currentIndex();
          collect();
        }
      Close(w);
    });
    End();
    return out;
  }

  void Walk(const UnitsCase& c) {
    Begin(UnitsCaseName(p_.name, c));
    WalkBox(c.opener, c.box);
    End();
  }

 private:
  // A case begun, and its bound with it; and ended.
  void Begin(const std::string& name) {
    name_ = name;
    aborted_ = false;
    clock_.start();
    watchdog_.Start(name_);
  }
  void End() {
    watchdog_.Stop();
    name_.clear();
  }

  void WalkBox(const UnitsOpener& o, const UnitsBox& box) {
    // A whole number typed in millimetres and in mils, stored alike: a count or an angle, no
    // length (a count box takes no point, so the number is whole).
    const Outcome mmSame = Type(o, box, "NM_mm", kWhole);
    if (aborted_) return;
    if (!mmSame.opened) {
      Failures.push_back(name_ + ": the window or its box did not come (" + mmSame.missing + ")");
      return;
    }
    const Outcome milSame = Type(o, box, "NM_mil", kWhole);
    if (aborted_) return;
    if (mmSame.bytes == milSame.bytes && mmSame.shown == milSame.shown) {
      NotLength.push_back(name_);
      return;
    }
    Walked.push_back(name_);
    for (const TypedLength& l : {kLength, kPastLimit, kBelowZero}) {
      const char* texts[3] = {l.mm, l.mil, l.in};
      Outcome in[3];
      for (int u = 0; u < 3; ++u) {
        in[u] = Type(o, box, kUnits[u], texts[u]);
        if (aborted_) return;
        if (!in[u].opened) {
          Failures.push_back(name_ + ", " + l.what + " in " + kUnits[u] +
                             ": the window or its box did not come (" + in[u].missing + ")");
          return;
        }
      }
      for (int u = 1; u < 3; ++u) {
        const std::string at = name_ + ", " + l.what + " typed as " + texts[u] + " in " + kUnits[u] +
                               " against " + texts[0] + " in NM_mm";
        if (in[u].bytes != in[0].bytes)
          Failures.push_back(at + ": the document holds another length (" + Apart(in[u].bytes, in[0].bytes) + ")");
        // Taken or refused, the box held the same length before (typed in millimetres): what the
        // window shows after is the same length in every unit.
        if (in[u].shown != in[0].shown)
          Failures.push_back(at + ": opened again in millimetres, the window shows " + in[u].shown +
                             ", not " + in[0].shown);
        if (in[u].saidTyping != in[0].saidTyping)
          Failures.push_back(at + std::string(": a message while typing ") +
                             (in[u].saidTyping ? "comes" : "does not come"));
        if (in[u].saidAtOk != in[0].saidAtOk || in[u].stayed != in[0].stayed)
          Failures.push_back(at + std::string(": OK ") + (in[u].stayed ? "is refused" : "is taken") +
                             (in[u].saidAtOk ? " with a message" : "") + ", in millimetres " +
                             (in[0].stayed ? "refused" : "taken") + (in[0].saidAtOk ? " with a message" : ""));
      }
    }
  }

  // What one opening did with a text typed into a box.
  struct Outcome {
    bool opened = false;     // a window with the box came up
    std::string missing;     // else what came instead
    std::string bytes;       // the document after
    std::string shown;       // the window's boxes opened again in millimetres
    bool saidTyping = false; // a message came while the text was typed
    bool saidAtOk = false;   // a message came at OK
    bool stayed = false;     // the window stayed open after OK
  };

  // Where two documents part: the bytes from a little before the first that differs, each
  // unprintable one as an escape.
  static std::string Apart(const std::string& now, const std::string& want) {
    std::size_t at = 0;
    while (at < now.size() && at < want.size() && now[at] == want[at]) ++at;
    const auto excerpt = [at](const std::string& s) {
      std::string out;
      for (std::size_t i = at > 12 ? at - 12 : 0; i < s.size() && i < at + 16; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 127) {
          out += static_cast<char>(c);
        } else {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        }
      }
      return out;
    };
    return "at byte " + std::to_string(at) + ": \"" + excerpt(now) + "\", not \"" + excerpt(want) + "\"";
  }

  platform::DialogAnswer Said(const platform::DialogRequest& r) {
    if (said_ != nullptr) *said_ = true;
    return {platform::MsgResult::Ok, r.value};
  }

  // Whether the case has run past its bound: then it is given up, by its name, once.
  bool Late() {
    if (aborted_) return true;
    if (name_.empty() || clock_.elapsed() < bound_ * 1000) return false;
    aborted_ = true;
    std::string up;
    if (QWidget* m = QApplication::activeModalWidget())
      up = std::string(", ") + m->metaObject()->className() + " \"" + m->windowTitle().toStdString() +
           "\" waits for an answer";
    Failures.push_back(name_ + ": took past " + std::to_string(bound_) + " s, given up" + up);
    return true;
  }

  // The document as it opens, in the unit.
  void Open(const char* unit) {
    hand_.Open();
    Unit(unit);
  }

  static std::string WindowKey(QWidget* w) {
    const std::string name = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                        : w->objectName().toStdString();
    return name + " \"" + w->windowTitle().toStdString() + "\"";
  }
  static std::string BoxKey(QWidget* w, QLineEdit* e) {
    if (!e->objectName().isEmpty()) return e->objectName().toStdString();
    std::string key;
    for (QWidget* at = e; at != nullptr && at != w; at = at->parentWidget()) {
      std::string part = at->objectName().toStdString();
      if (part.empty() && at->parentWidget() != nullptr) {
        const QList<QWidget*> kin = at->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        part = std::string(at->metaObject()->className()) + "#" + std::to_string(kin.indexOf(at));
      }
      key = part + (key.empty() ? "" : "/" + key);
    }
    return key;
  }
  // The boxes a user types into, whatever they show now: no spin box's or list box's own.
  static std::vector<QLineEdit*> EditableBoxes(QWidget* w) {
    std::vector<QLineEdit*> out;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
      if (e->isReadOnly()) continue;
      if (qobject_cast<QComboBox*>(e->parentWidget()) != nullptr ||
          qobject_cast<QAbstractSpinBox*>(e->parentWidget()) != nullptr)
        continue;
      // A window the main window holds is not its panel.
      if (e->window() != w) continue;
      out.push_back(e);
    }
    return out;
  }
  static std::vector<QTabBar*> TabBars(QWidget* w) {
    std::vector<QTabBar*> out;
    for (QTabBar* b : w->findChildren<QTabBar*>())
      if (b->window() == w && b->isVisible()) out.push_back(b);
    return out;
  }
  // The box in the window, on the page it lies on: what a user chooses, then types into.
  static QLineEdit* Find(QWidget* w, const UnitsBox& box) {
    const std::vector<QTabBar*> bars = TabBars(w);
    for (std::size_t b = 0; b < bars.size() && b < box.tabs.size(); ++b)
      if (bars[b]->currentIndex() != box.tabs[b]) bars[b]->setCurrentIndex(box.tabs[b]);
    QCoreApplication::processEvents();
    for (QLineEdit* e : EditableBoxes(w))
      if (BoxKey(w, e) == box.box && e->isVisible() && e->isEnabled()) return e;
    return nullptr;
  }

  static QPushButton* OkOf(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isVisible() && b->window() == w && b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
        return b;
    return nullptr;
  }

  // Closes the walked window as its title bar's button does (a panel stays).
  void Close(QWidget* w) {
    if (w == p_.window || !w->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }

  // Runs the opener; the first window of the program's that comes up (modal, or beside the
  // editor; the main window for its panels) is handed to `act`, and whatever is still up after
  // is closed unanswered.
  void Modal(const UnitsOpener& o, const std::function<void(QWidget*)>& act) {
    if (Late()) return;
    if (!o.open) {
      act(p_.window);
      hand_.Activate();
      return;
    }
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.insert(w);
    bool done = false;
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
      if (Late()) {
        ModalCloser::CloseAll();
        return;
      }
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr) return;
      auto* d = qobject_cast<QDialog*>(w);
      // A file's window holds no length: given up.
      if (done || d == nullptr || qobject_cast<QFileDialog*>(w) != nullptr) {
        ModalCloser::CloseAll();
        return;
      }
      done = true;
      Trace(d);
      // A window the walked one opens in turn (a file's, a colour's) is given up: this timer
      // does not fire again while its handler runs.
      QTimer nested;
      nested.setInterval(10);
      QObject::connect(&nested, &QTimer::timeout, [this, d] {
        QWidget* m = QApplication::activeModalWidget();
        if (Late()) {
          ModalCloser::CloseAll();
          return;
        }
        if (m == nullptr || m == d) return;
        if (auto* inner = qobject_cast<QDialog*>(m))
          inner->reject();
        else
          m->close();
      });
      nested.start();
      act(d);
      Close(d);
    });
    t.start();
    o.open(hand_);
    QCoreApplication::processEvents();
    t.stop();
    ModalCloser::CloseAll();
    // A window beside the editor: it came up and stays.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(w);
      if (done || d == nullptr || !d->isVisible() || shown.count(w) > 0) continue;
      done = true;
      Trace(d);
      if (!Late()) act(d);
      Close(d);
    }
    hand_.Activate();
  }
  static void Trace(QWidget* d) {
    if (std::getenv("VQ_UNITS_TRACE") != nullptr)
      std::cout << "  window " << WindowKey(d) << ", " << EditableBoxes(d).size() << " boxes" << std::endl;
  }

  // Switches the display unit as the user does, from its menu item.
  void Unit(const char* unit) {
    // The programs spell the ids apart ("NM_Mil", "NM_mil").
    QAction* a = nullptr;
    for (const commonui::TCommand& row : p_.commands->Table())
      if (QString::fromStdString(row.id).compare(QLatin1String(unit), Qt::CaseInsensitive) == 0)
        a = p_.commands->Action(row.id);
    if (a == nullptr) {
      Failures.push_back(p_.name + ": no unit command " + unit);
      return;
    }
    p_.commands->Update();
    if (!a->isChecked()) a->trigger();
    QCoreApplication::processEvents();
    hand_.Activate();
  }

  // The text typed into the box and OK pressed (in a panel, Enter); `out` (may be null) gets
  // what came of it.
  void Enter(const UnitsOpener& o, const UnitsBox& box, const char* text, Outcome* out) {
    Outcome ignored;
    Outcome& to = out != nullptr ? *out : ignored;
    Modal(o, [&](QWidget* w) {
      if (WindowKey(w) != box.window) {
        to.missing = "another window came: " + WindowKey(w);
        return;
      }
      QLineEdit* e = Find(w, box);
      if (e == nullptr) {
        to.missing = "the window came without the box";
        return;
      }
      to.opened = true;
      e->setFocus();
      e->selectAll();
      said_ = &to.saidTyping;
      QTest::keyClicks(e, QString::fromUtf8(text));
      said_ = &to.saidAtOk;
      if (QPushButton* ok = w != p_.window ? OkOf(w) : nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
      } else {
        QTest::keyClick(e, Qt::Key_Return);
      }
      said_ = nullptr;
      to.stayed = w != p_.window && w->isVisible();
    });
    if (to.missing.empty() && !to.opened) to.missing = "no window came";
  }

  // What the window's boxes show when it is opened again in millimetres (a window of settings
  // stores its lengths in no document).
  std::string Shown(const UnitsOpener& o, const UnitsBox& box) {
    std::string out;
    Unit("NM_mm");
    Modal(o, [&out, &box](QWidget* w) {
      if (QLineEdit* e = Find(w, box)) out = e->text().toStdString();
      for (QLineEdit* e : EditableBoxes(w))
        if (e->isVisible()) out += "|" + e->text().toStdString();
    });
    return out;
  }

  Outcome Type(const UnitsOpener& o, const UnitsBox& box, const char* unit, const char* text) {
    ++Runs;
    Outcome out;
    // The box first holds a length of its own (typed in millimetres): what is stored after is
    // what this typing stored, not what the case before left in the program's settings.
    Open("NM_mm");
    Enter(o, box, kBaseline, nullptr);
    Open(unit);
    Enter(o, box, text, &out);
    out.bytes = p_.bytes();
    out.shown = Shown(o, box);
    if (std::getenv("VQ_UNITS_TRACE") != nullptr)
      std::cout << "  " << text << " in " << unit << (out.opened ? "" : ", not opened: " + out.missing)
                << ": shown again in mm as " << out.shown << (out.saidTyping ? ", said while typing" : "")
                << (out.saidAtOk ? ", said at OK" : "") << (out.stayed ? ", stayed" : "") << std::endl;
    return out;
  }

  GestureProgram& p_;
  DrawnHand hand_;
  const int bound_;
  UnitsWatchdog watchdog_;
  platform::ScopedDialogHook answered_;
  bool* said_ = nullptr;  // where a message the program shows now is told
  std::string name_;      // the case being walked
  bool aborted_ = false;
  QElapsedTimer clock_;
};

// The items of the context menu a right click on the object opens, submenus' included; `item`,
// when given, chosen from it. A program may show
// the menu in a loop of its own (the click returns when the menu closes) or beside the editor:
// it is caught while it shows either way.
inline std::vector<QString> MenuItemsAt(GestureProgram& p, DrawnHand& h, QPoint at,
                                          const QString* item = nullptr) {
  std::vector<QString> out;
  QPointer<QAction> chosen;
  bool caught = false;
  const auto take = [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || caught) return;
    caught = true;
    std::vector<QMenu*> menus = {menu};
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu() != nullptr) {
          menus.push_back(a->menu());
        } else {
          out.push_back(a->text());
          if (item != nullptr && chosen.isNull() && a->text() == *item) chosen = a;
        }
      }
    DrawnHand::CloseMenus();
  };
  QTimer t;
  t.setInterval(5);
  QObject::connect(&t, &QTimer::timeout, take);
  t.start();
  // A right click that follows a menu closed without a choice may only end that menu, as it does
  // for the user, and the program finds what is under the pointer at its drawing timer's tick:
  // the next right click, the pointer brought there again, opens the object's menu.
  for (int attempt = 0; attempt < 3 && !caught; ++attempt) {
    if (attempt > 0) h.MoveTo(at + QPoint(3, 3));
    h.MoveTo(at);
    p.tick();
    QTest::mouseClick(p.area, Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
    take();
  }
  t.stop();
  DrawnHand::CloseMenus();
  if (!chosen.isNull()) chosen->trigger();
  return out;
}

// Whether a menu item's text says it opens a window.
inline bool SaysWindow(const QString& text) {
  return text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026));
}

// The openers of a program: the main window's panels, each item of each object's context menu,
// a double click on each object, and each command of its table (those that open no window with
// boxes are passed over).
inline std::vector<UnitsOpener> UnitsOpeners(GestureProgram& p, const std::set<std::string>& skip) {
  std::vector<UnitsOpener> out;
  out.push_back({"the main window's panels", {}});
  {
    DrawnHand h(p);
    for (const StartPlace& o : p.objects) {
      h.Open();
      const std::vector<QString> items = MenuItemsAt(p, h, o.at);
      const QPoint at = o.at;
      for (const QString& item : items)
        out.push_back({"the window of " + o.what + "'s menu item \"" + item.toStdString() + "\"",
                       [&p, at, item](DrawnHand& hand) { MenuItemsAt(p, hand, at, &item); },
                       SaysWindow(item)});
    }
  }
  for (const StartPlace& o : p.objects) {
    const QPoint at = o.at;
    out.push_back({"the window of " + o.what + " (a double click)", [&p, at](DrawnHand& h) {
                     h.MoveTo(at);
                     QTest::mousePress(p.area, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(p.area, Qt::LeftButton, {}, at);
                     QTest::mouseDClick(p.area, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(p.area, Qt::LeftButton, {}, at);
                     QCoreApplication::processEvents();
                   }});
  }
  for (const commonui::TCommand& row : p.commands->Table()) {
    if (!row.run || skip.count(row.id) > 0 || (row.flags & commonui::kCmdCheck) != 0) continue;
    const std::string id = row.id;
    const QPoint first = p.objects.empty() ? p.d : p.objects.front().at;
    QAction* item = p.commands->Action(id);
    const bool window = item != nullptr && SaysWindow(item->text());
    out.push_back({"command " + id,
                   [&p, id, first](DrawnHand& h) {
                     h.Click(first);
                     QAction* a = p.commands->Action(id);
                     p.commands->Update();
                     if (a != nullptr && a->isEnabled()) a->trigger();
                     QCoreApplication::processEvents();
                   },
                   window});
  }
  return out;
}

// Walks the length boxes of a seeded sample of `openers` of the program's openers whose item
// says they open a window, at most `boxes` of each window's (all of every opener's with
// VQ_WALK_FULL=1): each box of each window once, by the first opener that opens it, each case
// within `bound` seconds. Each opener's boxes are walked as soon as they are counted, so that
// what the openers before left in the program's settings is the same at the count and at the
// walk.
// `known`: findings not mended yet, by a text of theirs, each with what they are: told at each
// run, not failed.
inline void WalkEveryLengthBox(GestureProgram& p, const std::set<std::string>& skip, std::size_t openers,
                               std::size_t boxes, int bound,
                               const std::vector<std::pair<std::string, std::string>>& known = {}) {
  UnitsWalk walk(p, bound);
  std::vector<UnitsOpener> all = UnitsOpeners(p, skip);
  if (std::getenv("VQ_WALK_FULL") == nullptr)
    std::erase_if(all, [](const UnitsOpener& o) { return !o.window; });
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> windows;
  for (const UnitsOpener& o : SeededSample(p.name + ": openers of windows with boxes", std::move(all), openers,
                                           [&p](const UnitsOpener& o) { return p.name + ", " + o.name; })) {
    std::vector<UnitsCase> cases;
    for (const UnitsBox& b : walk.Boxes(o))
      if (seen.insert({b.window, b.box}).second) cases.push_back({o, b});
    if (cases.empty()) continue;
    windows.push_back(o.name + ": " + cases.front().box.window);
    for (const UnitsCase& c : SeededSample(p.name + ", " + o.name + ": boxes typed in every unit",
                                           std::move(cases), boxes,
                                           [&p](const UnitsCase& c) { return UnitsCaseName(p.name, c); }))
      walk.Walk(c);
  }
  std::cout << p.name << ": " << windows.size() << " windows with boxes:\n";
  for (const std::string& w : windows) std::cout << "  " << w << "\n";
  std::cout << p.name << ": " << walk.Walked.size() << " length boxes walked in " << walk.Runs
            << " openings, " << walk.NotLength.size() << " boxes found no length box:\n";
  for (const std::string& w : walk.Walked) std::cout << "  " << w << "\n";
  std::erase_if(walk.Failures, [&known](const std::string& f) {
    for (const auto& [text, what] : known)
      if (f.find(text) != std::string::npos) {
        std::cout << "found, not mended yet: " << f << " [" << what << "]\n";
        return true;
      }
    return false;
  });
  std::string failed;
  for (const std::string& f : walk.Failures) failed += "\n  " + f;
  EXPECT_TRUE(walk.Failures.empty()) << walk.Failures.size() << " failures:" << failed;
}

}  // namespace vqtest
