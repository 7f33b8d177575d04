#pragma once
// The walk over every gesture of the four editors: every tool of a program's tool bars (the
// checkable buttons its command table makes, and selecting, where the program starts), at each
// stage of its gesture, met by each way a user interrupts one. After each, the document and its
// history are checked against what the history holds, and the picture against a fresh repaint.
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
#include <set>
#include <string>
#include <vector>

#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/ui/commands.h"
#include "platform/drawing_area.h"
#include "tests/support/wheel.h"

namespace vqtest {

// The ways a user interrupts a gesture under way.
enum class Way { Escape, Undo, Redo, RightPress, OtherTool, OtherDocument, Zoom, Scroll, FocusLost };

inline const char* WayName(Way w) {
  switch (w) {
    case Way::Escape: return "Escape";
    case Way::Undo: return "Undo";
    case Way::Redo: return "Redo";
    case Way::RightPress: return "right press";
    case Way::OtherTool: return "another tool";
    case Way::OtherDocument: return "another document";
    case Way::Zoom: return "zoom";
    case Way::Scroll: return "scroll";
    case Way::FocusLost: return "focus lost";
  }
  return "?";
}

inline constexpr Way kWays[] = {Way::Escape,    Way::Undo,          Way::Redo,
                                Way::RightPress, Way::OtherTool,     Way::OtherDocument,
                                Way::Zoom,      Way::Scroll,        Way::FocusLost};

// The stages of a gesture: just pressed; moved with the button held; several points in (a
// drag released, then a click further on); several characters in (a click, then typing).
enum class Stage { Pressed, Moved, Points, Characters };
inline const char* StageName(Stage s) {
  switch (s) {
    case Stage::Pressed: return "pressed";
    case Stage::Moved: return "moved";
    case Stage::Points: return "several points in";
    case Stage::Characters: return "several characters in";
  }
  return "?";
}
inline constexpr Stage kStages[] = {Stage::Pressed, Stage::Moved, Stage::Points,
                                    Stage::Characters};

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
  // Where a gesture may start: the first on nothing, then on the objects of the document.
  std::vector<QPoint> starts;
  // Further points on nothing, one after another.
  QPoint b, c, d;
  // An object the history's edits drag, and the two places it is dragged to.
  QPoint handle, handleTo, handleTo2;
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
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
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

  void Run() {
    ModalCloser closer;
    Activate();
    const std::vector<std::string> tools = Tools();
    for (const std::string& tool : tools) {
      const std::vector<QPoint> starts = Starts(tool);
      if (starts.empty()) {
        NoGesture.push_back(p_.name + ": " + (tool.empty() ? "selecting" : tool));
        continue;
      }
      for (const QPoint& s : starts)
        for (Stage stage : kStages)
          for (Way way : kWays) Case(tool, s, stage, way);
    }
    Open();
  }

  // The tools: selecting (none chosen), and every checkable tool button of the command table
  // that the window shows.
  std::vector<std::string> Tools() const {
    std::vector<std::string> out = {""};
    for (const commonui::TCommand& row : p_.commands->Table()) {
      auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(row.id));
      if (b != nullptr && b->isCheckable() && b->isVisibleTo(p_.window)) out.push_back(row.id);
    }
    return out;
  }

 private:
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
  void Button(const std::string& id) {
    auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(id));
    if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
    Activate();
    Track();
  }
  QImage Picture() const { return p_.area->Image().convertToFormat(QImage::Format_RGB32); }

  // ---- The document and its history -------------------------------------------------------

  // The bytes of the document at each position of the history, as the walk saw them recorded.
  // A window that a step opened and the walk closed gave the focus back to the main window, as
  // the window system gives it back to the user's.
  void Track() {
    if (!p_.window->isActiveWindow()) Activate();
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
    // A right click on nothing chooses selecting in every program.
    QTest::mouseMove(p_.area, p_.d);
    QTest::mouseClick(p_.area, Qt::RightButton, {}, p_.d);
    QCoreApplication::processEvents();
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

  // Where a gesture of the tool starts: the first start at which a press opens one, and, when
  // that one is on nothing, also the first object at which one opens.
  std::vector<QPoint> Starts(const std::string& tool) {
    std::vector<QPoint> out;
    for (std::size_t i = 0; i < p_.starts.size(); ++i) {
      Open();
      Choose(tool);
      Press(p_.starts[i]);
      const bool busy = Busy();
      Release(p_.starts[i]);
      if (!busy) continue;
      out.push_back(p_.starts[i]);
      if (i > 0) break;
    }
    return out;
  }

  void Choose(const std::string& tool) {
    if (!tool.empty()) Button(tool);
  }

  void Case(const std::string& tool, QPoint start, Stage stage, Way way) {
    const std::string name = p_.name + ", " + (tool.empty() ? "selecting" : tool) + " from (" +
                             std::to_string(start.x()) + "," + std::to_string(start.y()) + "), " +
                             StageName(stage) + ", " + WayName(way);
    // VQ_GESTURE_ONLY=text walks only the cases whose name holds the text.
    if (const char* only = std::getenv("VQ_GESTURE_ONLY");
        only != nullptr && name.find(only) == std::string::npos)
      return;
    ++Cases;
    Open(way == Way::OtherDocument);
    // The history: a step to undo, and for Redo one to redo.
    if (way == Way::Undo || way == Way::Redo) {
      Edit(p_.handleTo);
      if (way == Way::Redo) {
        Edit(p_.handleTo2);
        Key(Qt::Key_Z, Qt::ControlModifier);
      }
      // Nothing stays selected from them.
      Press(p_.d);
      Release(p_.d);
    }
    Choose(tool);
    MoveTo(p_.d);
    p_.tick();
    const QImage idle = Picture();
    const std::string idleView = p_.view();
    const int startPosition = p_.position();
    // The stage.
    Press(start);
    std::vector<QPoint> path = {start};
    if (stage == Stage::Moved || stage == Stage::Points) {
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
    p_.tick();
    // During the gesture, the picture is the document's as it was, but where the gesture draws:
    // nothing else vanishes or moves while nothing was recorded, the view stayed and the gesture
    // began on nothing.
    if (start == p_.starts.front() && p_.position() == startPosition &&
        p_.view() == idleView && p_.bytes() == recorded_[startPosition]) {
      // Drawn afresh, as any repaint may draw it while the gesture goes on.
      p_.repaint();
      CheckOutside(name, idle, Picture(), path);
    }
    // The interruption.
    const int before = p_.position();
    const bool canUndo = Runs("N_Undo"), canRedo = Runs("N_Redo");
    const bool redoKnown = recorded_.count(before + 1) > 0;
    const auto* text = p_.tools().Find<edit::TTextTool>();
    const bool typing = text != nullptr && text->Typing();
    Interrupt(way, tool);
    // The hand lets go of what it holds, and Enter ends what may still be typed: a gesture that
    // went on shows here what it does to the history.
    if (held_) Release(pointer_);
    Key(Qt::Key_Return);
    p_.tick();
    p_.tick();
    CheckPicture(name);
    if (way == Way::OtherDocument) {
      if (p_.back) {
        p_.back();
        Track();
        p_.tick();
        // A text being typed may be kept where it was typed.
        if (!typing)
          ExpectSame(name, p_.bytes(), recorded_[before],
                     "the document back is not the one the history held before");
      } else if (!typing) {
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
        const std::vector<std::string> tools = Tools();
        for (const std::string& t : tools)
          if (!t.empty() && t != tool) {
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
  // gesture's, and a fresh repaint leaves it out.
  void CheckPicture(const std::string& name) {
    const QPoint rest(p_.area->width() - kRestInset, p_.area->height() - kRestInset);
    MoveTo(rest);
    MoveTo(rest + QPoint(1, 0));
    p_.tick();
    const QImage shown = Picture();
    p_.repaint();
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
  };
  // The pixels where two pictures of one size differ, those inside `skip` left out.
  static Difference Differ(const QImage& a, const QImage& b, const QRect& skip) {
    Difference d;
    if (a.size() != b.size() || a.format() != b.format()) {
      d.pixels = 1;
      return d;
    }
    const int bytes = static_cast<int>(a.bytesPerLine());
    for (int y = 0; y < a.height(); ++y) {
      const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      if (std::memcmp(la, lb, static_cast<std::size_t>(bytes)) == 0) continue;
      for (int x = 0; x < a.width(); ++x)
        if (la[x] != lb[x] && !skip.contains(x, y) && d.pixels++ == 0) d.first = QPoint(x, y);
    }
    return d;
  }

  static constexpr int kNear = 40;
  static constexpr int kRestInset = 40;

  GestureProgram& p_;
  QPoint pointer_;
  bool held_ = false;
  std::map<int, std::string> recorded_;
  int lastPosition_ = 0;
};

// Runs the walk over one program and reports it; VQ_GESTURE_LIST=1 lists the tools walked and
// those in which no gesture starts.
inline void WalkEveryGesture(GestureProgram& p) {
  GestureWalk walk(p);
  walk.Run();
  std::string tools;
  for (const std::string& t : walk.Tools()) tools += " " + (t.empty() ? std::string("selecting") : t);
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

}  // namespace vqtest
