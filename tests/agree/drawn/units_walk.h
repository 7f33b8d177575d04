#pragma once
// Units: every length box of the windows a program opens on its objects (a double click on each)
// and from its commands, in every display unit the program has. A length typed in one unit is
// stored as the same length typed in another; a length past every limit, and one below zero, are
// met alike in every unit (taken alike, or refused alike); and what the window says while the
// length is typed and at OK agrees in every unit.
//
// A box is taken for a length box when the same number typed in millimetres and in mils is
// stored otherwise; the lengths typed are whole in every unit (2.54 mm, 100 mil, 0.1 in), so that
// the file's thousandths of the internal unit hold each alike.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "tests/agree/drawn/drawn_walk.h"

namespace vqtest {

// What opens a window: a double click on an object, or a command.
struct UnitsOpener {
  std::string name;
  std::function<void(DrawnHand&)> open;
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

class UnitsWalk {
 public:
  explicit UnitsWalk(GestureProgram& p) : p_(p), hand_(p) {}

  std::vector<std::string> Failures;
  std::vector<std::string> Walked;  // the boxes walked, each by its window
  int Runs = 0;

  // What one opening did with a text typed into a box.
  struct Outcome {
    bool opened = false;     // a window with the box came up
    std::string bytes;       // the document after
    std::string shown;       // the window's number boxes opened again in millimetres
    bool saidTyping = false; // a message came while the text was typed
    bool saidAtOk = false;   // a message came at OK
    bool stayed = false;     // the window stayed open after OK
  };

  // The number boxes of the window the opener opens, in the order they lie.
  int Boxes(const UnitsOpener& o) {
    int count = -1;
    Open("NM_mm");
    Modal(o, [&count](QDialog* w) {
      count = static_cast<int>(NumberBoxes(w).size());
      w->reject();
    });
    return count;
  }

  void Walk(const UnitsOpener& o, int box) {
    const std::string name = p_.name + ", " + o.name + ", box " + std::to_string(box + 1);
    // A whole number typed in millimetres and in mils, stored alike: a count or an angle, no
    // length (a count box takes no point, so the number is whole).
    const Outcome mmSame = Type(o, box, "NM_mm", kWhole);
    const Outcome milSame = Type(o, box, "NM_mil", kWhole);
    if (!mmSame.opened) {
      Failures.push_back(name + ": the window or its box did not come");
      return;
    }
    if (mmSame.bytes == milSame.bytes && mmSame.shown == milSame.shown) return;
    const Outcome mm = Type(o, box, "NM_mm", kLength.mm);
    Walked.push_back(name);
    for (const TypedLength& l : {kLength, kPastLimit, kBelowZero}) {
      const Outcome in[3] = {l.mm == kLength.mm ? mm : Type(o, box, "NM_mm", l.mm),
                             Type(o, box, "NM_mil", l.mil), Type(o, box, "NM_inch", l.in)};
      const char* texts[3] = {l.mm, l.mil, l.in};
      for (int u = 1; u < 3; ++u) {
        const std::string at = name + ", " + l.what + " typed as " + texts[u] + " in " + kUnits[u] +
                               " against " + texts[0] + " in NM_mm";
        if (in[u].bytes != in[0].bytes) Failures.push_back(at + ": the document holds another length");
        // What a refused length leaves in the box is what the box held before, whatever that was.
        const bool taken = !in[u].stayed && !in[0].stayed && !in[u].saidAtOk && !in[0].saidAtOk;
        if (taken && in[u].shown != in[0].shown)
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

 private:
  // The document as it opens, in the unit.
  void Open(const char* unit) {
    hand_.Open();
    Unit(unit);
  }

  static std::vector<QLineEdit*> NumberBoxes(QWidget* w) {
    std::vector<QLineEdit*> out;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
      if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      if (qobject_cast<QComboBox*>(e->parentWidget()) != nullptr ||
          qobject_cast<QAbstractSpinBox*>(e->parentWidget()) != nullptr)
        continue;
      QString t = e->text().trimmed();
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      bool number = false;
      t.toDouble(&number);
      if (number) out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [w](QLineEdit* a, QLineEdit* b) {
      const QPoint pa = a->mapTo(w, QPoint()), pb = b->mapTo(w, QPoint());
      return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
    });
    return out;
  }

  static QPushButton* OkOf(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) return b;
    return nullptr;
  }

  // Runs the opener; the first window of the program's that comes up (modal, or beside the
  // editor) is handed to `act`, and whatever is still up after is closed unanswered.
  void Modal(const UnitsOpener& o, const std::function<void(QDialog*)>& act) {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.insert(w);
    bool done = false;
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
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
      QObject::connect(&nested, &QTimer::timeout, [d] {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr || m == d) return;
        if (auto* inner = qobject_cast<QDialog*>(m))
          inner->reject();
        else
          m->close();
      });
      nested.start();
      act(d);
      if (d->isVisible()) d->reject();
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
      act(d);
      if (d->isVisible()) d->close();
    }
    hand_.Activate();
  }
  static void Trace(QDialog* d) {
    if (std::getenv("VQ_UNITS_TRACE") != nullptr)
      std::cout << "  window " << d->metaObject()->className() << " \"" << d->windowTitle().toStdString()
                << "\", " << NumberBoxes(d).size() << " number boxes\n";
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

  // The text typed into the box and OK pressed; `out` (may be null) gets what came of it.
  void Enter(const UnitsOpener& o, int box, const char* text, Outcome* out) {
    bool typing = false;
    Outcome ignored;
    Outcome& to = out != nullptr ? *out : ignored;
    platform::ScopedDialogHook said([&](const platform::DialogRequest& r) {
      (typing ? to.saidTyping : to.saidAtOk) = true;
      return platform::DialogAnswer{platform::MsgResult::Ok, r.value};
    });
    Modal(o, [&](QDialog* w) {
      const std::vector<QLineEdit*> boxes = NumberBoxes(w);
      if (box >= static_cast<int>(boxes.size())) return;
      to.opened = true;
      QLineEdit* e = boxes[static_cast<std::size_t>(box)];
      e->setFocus();
      e->selectAll();
      typing = true;
      QTest::keyClicks(e, QString::fromUtf8(text));
      typing = false;
      if (QPushButton* ok = OkOf(w)) {
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
      } else {
        QTest::keyClick(e, Qt::Key_Return);
      }
      to.stayed = w->isVisible();
    });
  }

  // What the window shows when opened again in millimetres (a window of settings stores its
  // lengths in no document).
  std::string Shown(const UnitsOpener& o) {
    std::string out;
    Unit("NM_mm");
    Modal(o, [&out](QDialog* w) {
      for (QLineEdit* e : NumberBoxes(w)) out += "|" + e->text().toStdString();
      w->reject();
    });
    return out;
  }

  Outcome Type(const UnitsOpener& o, int box, const char* unit, const char* text) {
    ++Runs;
    Outcome out;
    // The box first holds a length of its own (typed in millimetres): what is stored after is
    // what this typing stored, not what the case before left in the program's settings.
    Open("NM_mm");
    Enter(o, box, kBaseline, nullptr);
    Open(unit);
    Enter(o, box, text, &out);
    out.bytes = p_.bytes();
    out.shown = Shown(o);
    if (std::getenv("VQ_UNITS_TRACE") != nullptr)
      std::cout << "  " << text << " in " << unit << ": shown again in mm as " << out.shown
                << (out.saidTyping ? ", said while typing" : "") << (out.saidAtOk ? ", said at OK" : "")
                << (out.stayed ? ", stayed" : "") << "\n";
    return out;
  }

  GestureProgram& p_;
  DrawnHand hand_;
};

// The items of the context menu a right click on the object opens whose text says they open a
// window ("..."), submenus' included.
inline std::vector<QAction*> WindowItemsAt(GestureProgram& p, DrawnHand& h, QPoint at) {
  h.MoveTo(at);
  QTest::mouseClick(p.area, Qt::RightButton, {}, at);
  QCoreApplication::processEvents();
  std::vector<QAction*> out;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return out;
  std::vector<QMenu*> menus = {menu};
  for (std::size_t i = 0; i < menus.size(); ++i)
    for (QAction* a : menus[i]->actions()) {
      if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
      if (a->menu() != nullptr)
        menus.push_back(a->menu());
      else if (a->text().endsWith(QLatin1String("...")))
        out.push_back(a);
    }
  return out;
}

// The openers of a program: a double click on each object, each item of its context menu that
// opens a window, and each command of its table (those that open no window with number boxes are
// passed over when walked).
inline std::vector<UnitsOpener> UnitsOpeners(GestureProgram& p, const std::set<std::string>& skip) {
  std::vector<UnitsOpener> out;
  {
    DrawnHand h(p);
    for (const StartPlace& o : p.objects) {
      h.Open();
      std::vector<QString> items;
      for (QAction* a : WindowItemsAt(p, h, o.at)) items.push_back(a->text());
      DrawnHand::CloseMenus();
      const QPoint at = o.at;
      for (const QString& item : items)
        out.push_back({"the window of " + o.what + "'s menu item \"" + item.toStdString() + "\"",
                       [&p, at, item](DrawnHand& hand) {
                         for (QAction* a : WindowItemsAt(p, hand, at))
                           if (a->text() == item) {
                             a->trigger();
                             break;
                           }
                         DrawnHand::CloseMenus();
                       }});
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
    out.push_back({"the window of command " + id, [&p, id, first](DrawnHand& h) {
                     h.Click(first);
                     QAction* a = p.commands->Action(id);
                     p.commands->Update();
                     if (a != nullptr && a->isEnabled()) a->trigger();
                     QCoreApplication::processEvents();
                   }});
  }
  return out;
}

// Walks a seeded sample of `sample` openers of the program (all with VQ_WALK_FULL=1): every
// length box of each window that comes up.
// `known`: findings not mended yet, by a text of theirs, each with what they are: told at each
// run, not failed.
inline void WalkEveryLengthBox(GestureProgram& p, const std::set<std::string>& skip, std::size_t sample,
                               const std::vector<std::pair<std::string, std::string>>& known = {}) {
  const std::vector<UnitsOpener> openers =
      SeededSample(p.name + ": windows whose length boxes are typed in every unit",
                   UnitsOpeners(p, skip), sample, [&p](const UnitsOpener& o) { return p.name + ", " + o.name; });
  UnitsWalk walk(p);
  for (const UnitsOpener& o : openers) {
    const int boxes = walk.Boxes(o);
    for (int box = 0; box < boxes; ++box) walk.Walk(o, box);
  }
  std::cout << p.name << ": " << walk.Walked.size() << " length boxes walked in " << walk.Runs
            << " openings:\n";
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
