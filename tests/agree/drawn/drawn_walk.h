#pragma once
// Two walks of results reached two ways that must agree, over a program's main window as the
// gesture walk drives it (vqtest::GestureProgram):
//
// Direction: each gesture that takes two corners or two ends, made from each of its corners or
// ends, leaves the same picture, the same handles when it is selected and the same object after a
// handle of it is dragged. The programs keep a frame's corners, and a line's ends, in the order
// they were drawn (a program that puts a frame's corners in order does so at a handle's move): the
// document is compared after the drag, where its program orders them, and the pictures always. A
// figure whose direction is its meaning (an arrow, a row of pins numbered from its start) is only
// made from either end.
//
// The picture: after each pointer path over each kind of object (onto it, across to the next,
// off it; the object selected or not) and after each command, what the drawing area shows equals
// what a fresh repaint of the same state shows: the same document opened afresh, brought to the
// same state without the path, and drawn whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <iostream>
#include <string>
#include <vector>

#include "tests/gestures/gesture_walk.h"
#include "tests/support/seeded_sample.h"

namespace vqtest {

// The pointer, keys and pictures of one program's drawing area.
class DrawnHand {
 public:
  explicit DrawnHand(GestureProgram& p) : p_(p) {}

  void Activate() {
    QApplication::setActiveWindow(p_.window);
    p_.area->setFocus();
    QCoreApplication::processEvents();
  }
  // Far from every object of the walk documents, away from the edge where a drag scrolls.
  QPoint Rest() const { return {p_.area->width() - 40, p_.area->height() - 40}; }
  // In steps, as a hand comes: the programs find what is under the pointer as it moves.
  void MoveTo(QPoint at) {
    p_.tick();
    QTest::mouseMove(p_.area, (pointer_ + at) / 2);
    QTest::mouseMove(p_.area, at);
    pointer_ = at;
    QCoreApplication::processEvents();
  }
  // Straight there, in one move, as a pointer that comes from outside the window.
  void JumpTo(QPoint at) {
    p_.tick();
    QTest::mouseMove(p_.area, at);
    pointer_ = at;
    QCoreApplication::processEvents();
  }
  void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    if (at != pointer_) MoveTo(at);
    QTest::mousePress(p_.area, b, {}, at);
    QCoreApplication::processEvents();
  }
  void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(p_.area, b, {}, at);
    QCoreApplication::processEvents();
    CloseMenus();
  }
  void Click(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    Press(at, b);
    Release(at, b);
  }
  // A drag in steps, as a hand drags.
  void Drag(QPoint from, QPoint to) {
    Press(from);
    MoveTo(from + (to - from) / 3);
    MoveTo(from + (to - from) * 2 / 3);
    MoveTo(to);
    Release(to);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f != nullptr ? f : p_.window, key, m);
    QCoreApplication::processEvents();
    CloseMenus();
  }
  static void CloseMenus() {
    QCoreApplication::processEvents();
    while (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      QCoreApplication::processEvents();
    }
  }
  // The tool's button clicked, or, for a tool chosen from a menu alone, its item.
  void Choose(const std::string& id) {
    if (auto* b = p_.window->findChild<QToolButton*>(QString::fromStdString(id))) {
      QTest::mouseClick(b, Qt::LeftButton);
    } else if (QAction* a = p_.commands->Action(id)) {
      p_.commands->Update();
      if (a->isEnabled()) a->trigger();
    }
    QCoreApplication::processEvents();
    Activate();
  }
  // The walk's document as it opens, selecting chosen (a right click on nothing chooses it in
  // every program), nothing selected, the pointer at rest.
  void Open() {
    p_.open();
    Activate();
    pointer_ = Rest();
    QTest::mouseMove(p_.area, p_.d);
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(p_.area, Qt::RightButton, {}, p_.d);
      CloseMenus();
    }
    pointer_ = p_.d;
    MoveTo(Rest());
    p_.tick();
  }
  // Selecting again, whatever tool is chosen: the hand leaves the object it is on.
  void Selecting() {
    QTest::mouseClick(p_.area, Qt::RightButton, {}, p_.d);
    CloseMenus();
    pointer_ = p_.d;
  }
  bool UnderWay() const {
    for (const edit::TTool* t : p_.tools().FindAll<edit::TTool>())
      if (t->Gesture() != edit::TGestureKind::None) return true;
    return false;
  }
  QImage Picture() const { return p_.area->Image().convertToFormat(QImage::Format_RGB32); }
  // The picture with the pointer come to rest, after the drawing timer's ticks.
  QImage Shown() {
    MoveTo(Rest());
    MoveTo(Rest() + QPoint(1, 0));
    p_.tick();
    p_.tick();
    return Picture();
  }

  struct Difference {
    int pixels = 0;
    QPoint first;
  };
  static Difference Differ(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) return {1, {}};
    for (int y = 0; y < a.height(); ++y) {
      const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      if (std::memcmp(la, lb, static_cast<std::size_t>(a.width()) * sizeof(QRgb)) == 0) continue;
      for (int x = 0; x < a.width(); ++x)
        if (la[x] != lb[x] && d.pixels++ == 0) d.first = QPoint(x, y);
    }
    return d;
  }
  static std::string Told(const Difference& d) {
    return std::to_string(d.pixels) + " pixels, the first at (" + std::to_string(d.first.x()) +
           "," + std::to_string(d.first.y()) + ")";
  }
  // A failure of `at` when `now` differs from `want`, both pictures kept.
  static void Compare(std::vector<std::string>& failures, const std::string& at, const std::string& what,
                      const QImage& now, const QImage& want) {
    if (now.isNull() && want.isNull()) return;
    const Difference d = Differ(now, want);
    if (d.pixels == 0) return;
    Dump(at + " " + what + " now", now);
    Dump(at + " " + what + " want", want);
    failures.push_back(at + ": " + what + " differs in " + Told(d));
  }
  // VQ_DRAWN_DUMP=folder keeps the pictures a failing check compared.
  static void Dump(const std::string& name, const QImage& picture) {
    if (const char* folder = std::getenv("VQ_DRAWN_DUMP")) {
      std::string file = name;
      for (char& c : file)
        if (c == ' ' || c == ',' || c == '/' || c == '(' || c == ')' || c == '\'') c = '_';
      picture.save(QString::fromUtf8(folder) + "/" + QString::fromStdString(file) + ".png");
    }
  }

 private:
  GestureProgram& p_;
  QPoint pointer_;
};

// ---- Direction --------------------------------------------------------------------------------

// How a two-point gesture's result is compared across the orders it is made in.
enum class TwoPoint {
  Box,       // a frame of two corners: the same pictures from each of four corners
  Line,      // two ends kept in the order drawn: the same pictures from either end
  Directed,  // two ends whose order is its meaning: each order makes one object
  View,      // the zoom area: the same view and picture from each of four corners
  Band,      // the selecting band: the same objects selected (and deleted) from each corner
  Ring,      // a closed outline of four corners entered vertex by vertex: the same pictures
             // from each corner, turning either way (its vertices are kept in the order entered)
};

struct TwoPointCase {
  std::string tool;  // the command id of its button or menu item; empty: selecting
  std::string what;  // the figure, as the user knows it
  TwoPoint kind;
  QPoint a, b;       // two opposite corners, or the two ends
  // How the gesture ends once the drag reached the second point: nothing more, a click there
  // (a trace or a wire ended on a pad or a pin), or a right click there (a figure of vertices).
  // A ring is closed by a click on its first corner.
  enum class End { Drag, Click, RightClick } end = End::Drag;
  // Corners a line passes on its way from a to b (a trace's bends), each fixed by a click, in
  // the reverse order when it is made from b.
  std::vector<QPoint> via = {};
  // The button that answers the window the gesture's end asks in (a pour's settings), by its
  // object name; none: the window is closed unanswered.
  std::string ok = {};
  // The program puts the frame's corners in order when a handle is moved: after the drag the
  // document is the same too.
  bool ordered = false;
  // The picture file the picture window is answered with (a picture's frame).
  std::string picture = {};
};

// Closes every window a gesture opens, unanswered, but the picture window, which is given the
// case's picture file.
class DrawnCloser : public QObject {
 public:
  DrawnCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
          files != nullptr && !Picture.empty()) {
        files->selectFile(QString::fromStdString(Picture));
        static_cast<QDialog*>(files)->accept();
        return;
      }
      if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !Ok.empty()) {
        if (auto* ok = modal->findChild<QPushButton*>(QString::fromStdString(Ok))) {
          ok->click();
          return;
        }
      }
      ModalCloser::CloseAll();
    });
    timer_.start();
  }
  std::string Picture;
  std::string Ok;

 private:
  QTimer timer_;
};

inline std::string TwoPointName(const std::string& program, const TwoPointCase& c) {
  return program + ", " + (c.tool.empty() ? std::string("selecting") : c.tool) + " (" + c.what + ")";
}

class DirectionWalk {
 public:
  DirectionWalk(GestureProgram& p, DrawnCloser& closer) : p_(p), hand_(p), closer_(closer) {}

  std::vector<std::string> Failures;
  int Orders = 0;

  void Run(const TwoPointCase& c) {
    struct Made {
      std::string from;
      std::string bytes, afterDrag, view;
      QImage picture, selected, dragged;
    };
    std::vector<Made> made;
    const std::string name = TwoPointName(p_.name, c);
    for (const std::vector<QPoint>& order : Orders_(c)) {
      ++Orders;
      Made m;
      m.from = From(c, order);
      const std::string at = name + ", " + m.from;
      hand_.Open();
      const std::string opened = p_.bytes();
      const int position = p_.position();
      closer_.Picture = c.picture;
      closer_.Ok = c.ok;
      if (!c.tool.empty()) hand_.Choose(c.tool);
      // The drag to the second point, each further point clicked; a ring closed on its first.
      hand_.Drag(order[0], order[1]);
      if (c.kind == TwoPoint::Ring) {
        for (std::size_t k = 2; k < order.size(); ++k) hand_.Click(order[k]);
        hand_.Click(order[0]);
      } else if (c.end == TwoPointCase::End::Click) {
        for (std::size_t k = 1; k < order.size(); ++k) hand_.Click(order[k]);
      }
      if (c.end == TwoPointCase::End::RightClick) hand_.Click(order.back(), Qt::RightButton);
      if (hand_.UnderWay()) {
        Failures.push_back(at + ": the gesture did not end");
        hand_.Key(Qt::Key_Escape);
      }
      m.view = p_.view();
      const bool changes = c.kind != TwoPoint::View && c.kind != TwoPoint::Band;
      if (changes && p_.position() != position + 1) {
        Failures.push_back(at + ": made " + std::to_string(p_.position() - position) +
                           " steps, not one");
        continue;
      }
      if (!changes && p_.bytes() != opened) Failures.push_back(at + ": the document changed");
      m.bytes = p_.bytes();
      m.picture = hand_.Shown();
      if (c.kind == TwoPoint::Band) {
        // What the band selected, deleted.
        hand_.Key(Qt::Key_Delete);
        m.afterDrag = p_.bytes();
        if (m.afterDrag == opened) Failures.push_back(at + ": the band selected nothing to delete");
        m.dragged = hand_.Shown();
      } else if (c.kind != TwoPoint::View) {
        // Selected by a click on its edge, then its first corner or end dragged.
        hand_.Selecting();
        hand_.Click(Grab(c));
        m.selected = hand_.Shown();
        const QPoint handle = Handle(c);
        hand_.Drag(handle, handle + QPoint(-14, -10));
        m.afterDrag = p_.bytes();
        m.dragged = hand_.Shown();
      }
      made.push_back(std::move(m));
    }
    if (made.size() < 2) return;
    const Made& first = made.front();
    for (std::size_t i = 1; i < made.size(); ++i) {
      const Made& m = made[i];
      const std::string at = name + ", " + m.from + " against " + first.from;
      if (c.kind == TwoPoint::Directed) continue;
      if (c.kind == TwoPoint::View && m.view != first.view) Failures.push_back(at + ": another view is shown");
      if (c.kind == TwoPoint::Band && m.afterDrag != first.afterDrag)
        Failures.push_back(at + ": other objects are selected");
      if (c.kind == TwoPoint::Box && c.ordered && m.afterDrag != first.afterDrag)
        Failures.push_back(at + ": the same handle dragged makes another object");
      Compare(at, "the picture", m.picture, first.picture);
      Compare(at, "the picture of it selected (its handles)", m.selected, first.selected);
      Compare(at, c.kind == TwoPoint::Band ? "the picture after Delete"
                                           : "the picture after its first handle is dragged",
              m.dragged, first.dragged);
    }
  }

 private:
  void Compare(const std::string& at, const char* what, const QImage& now, const QImage& want) {
    DrawnHand::Compare(Failures, at, what, now, want);
  }
  static QPoint TopLeft(const TwoPointCase& c) {
    return {std::min(c.a.x(), c.b.x()), std::min(c.a.y(), c.b.y())};
  }
  static QPoint BottomRight(const TwoPointCase& c) {
    return {std::max(c.a.x(), c.b.x()), std::max(c.a.y(), c.b.y())};
  }
  // The orders a case is made in, as the points the hand goes through: from each corner to the
  // opposite one, from either end (through its bends), or round a ring from each corner either
  // way.
  static std::vector<std::vector<QPoint>> Orders_(const TwoPointCase& c) {
    if (c.kind == TwoPoint::Line || c.kind == TwoPoint::Directed) {
      std::vector<QPoint> there = {c.a};
      there.insert(there.end(), c.via.begin(), c.via.end());
      there.push_back(c.b);
      return {there, {there.rbegin(), there.rend()}};
    }
    const QPoint tl = TopLeft(c), br = BottomRight(c);
    const QPoint tr(br.x(), tl.y()), bl(tl.x(), br.y());
    if (c.kind != TwoPoint::Ring) return {{tl, br}, {br, tl}, {tr, bl}, {bl, tr}};
    const std::vector<QPoint> round = {tl, tr, br, bl};  // clockwise on the screen
    std::vector<std::vector<QPoint>> out;
    for (const bool clockwise : {true, false})
      for (std::size_t first = 0; first < round.size(); ++first) {
        std::vector<QPoint> order;
        for (std::size_t k = 0; k < round.size(); ++k)
          order.push_back(round[(first + (clockwise ? k : round.size() - k)) % round.size()]);
        out.push_back(order);
      }
    return out;
  }
  static std::string Corner(const TwoPointCase& c, QPoint at) {
    if (c.kind == TwoPoint::Line || c.kind == TwoPoint::Directed) return at == c.a ? "its first end" : "its second end";
    const QPoint tl = TopLeft(c);
    return std::string(at.y() == tl.y() ? "top " : "bottom ") + (at.x() == tl.x() ? "left" : "right");
  }
  static std::string From(const TwoPointCase& c, const std::vector<QPoint>& order) {
    if (c.kind != TwoPoint::Ring) return "from " + Corner(c, order.front()) + " to " + Corner(c, order.back());
    const QPoint turn = order[1] - order[0], next = order[2] - order[1];
    const bool clockwise = turn.x() * next.y() - turn.y() * next.x() > 0;
    return "from " + Corner(c, order.front()) + (clockwise ? " clockwise" : " anticlockwise");
  }
  // Where a click selects what was made: a line's middle, a frame's or ring's top edge at its
  // middle.
  static QPoint Grab(const TwoPointCase& c) {
    if (c.kind == TwoPoint::Box || c.kind == TwoPoint::Ring) return {(c.a.x() + c.b.x()) / 2, TopLeft(c).y()};
    if (c.via.empty()) return (c.a + c.b) / 2;
    // The middle of its middle leg.
    std::vector<QPoint> path = {c.a};
    path.insert(path.end(), c.via.begin(), c.via.end());
    path.push_back(c.b);
    const std::size_t k = path.size() / 2;
    return (path[k - 1] + path[k]) / 2;
  }
  // The handle dragged: a frame's top left corner, a line's first end.
  static QPoint Handle(const TwoPointCase& c) {
    return c.kind == TwoPoint::Box || c.kind == TwoPoint::Ring ? TopLeft(c) : c.a;
  }

  GestureProgram& p_;
  DrawnHand hand_;
  DrawnCloser& closer_;
};

// Walks the cases of one program (a seeded sample of `sample` of them; all with VQ_WALK_FULL=1)
// and reports them.
// `departures`: what a program draws otherwise from another corner on purpose, by a text of the
// failure, each with the reason: told at each run, not failed.
inline void WalkEveryDirection(GestureProgram& p, const std::vector<TwoPointCase>& all, std::size_t sample,
                               const std::vector<std::pair<std::string, std::string>>& departures = {}) {
  DrawnCloser closer;
  const std::vector<TwoPointCase> cases = SeededSample(
      p.name + ": two-point gestures made from each corner or end", all, sample,
      [&p](const TwoPointCase& c) { return TwoPointName(p.name, c); });
  DirectionWalk walk(p, closer);
  for (const TwoPointCase& c : cases) walk.Run(c);
  std::string failed;
  std::erase_if(walk.Failures, [&departures](const std::string& f) {
    for (const auto& [text, why] : departures)
      if (f.find(text) != std::string::npos) {
        std::cout << "drawn otherwise on purpose: " << f << " [" << why << "]\n";
        return true;
      }
    return false;
  });
  for (const std::string& f : walk.Failures) failed += "\n  " + f;
  EXPECT_TRUE(walk.Failures.empty()) << walk.Failures.size() << " failures in " << walk.Orders
                                     << " gestures:" << failed;
  EXPECT_GT(walk.Orders, 0);
}

// ---- A frame's handles ------------------------------------------------------------------------

// A frame made as the user makes it (a text's box, a rectangle), then each of its corner handles
// dragged across the opposite corner in steps, as a hand drags: the handle goes on with the
// corner under the pointer at each step, whatever the program does to the corners' order
// meanwhile, so that the frame ends between the corner held still and the point let go, as the
// same handle brought there in one move leaves it. A text's size is fitted to its box again at
// each step, rounded, so that a drag in steps may leave another size than one move: a text's
// box is only to begin where one move's begins.
struct FrameCase {
  std::string tool;  // the command id of the tool that makes it
  std::string what;
  // Makes it, from the corner `from` (0 top left, 1 top right, 2 bottom right, 3 bottom left).
  std::function<void(DrawnHand&, int from)> make;
  // How many corners it is made from: a text is placed by its press alone.
  int corners = 4;
  // Its frame as it is, the top left and bottom right corners in pixels of the drawing area.
  std::function<std::pair<QPoint, QPoint>()> frame;
  // Its size follows its box at each step (a text).
  bool fits = false;
};

inline std::string FrameName(const std::string& program, const FrameCase& c, int from) {
  static const char* const kCorners[] = {"top left", "top right", "bottom right", "bottom left"};
  return program + ", " + c.tool + " (" + c.what + ")" +
         (c.corners > 1 ? std::string(" drawn from its ") + kCorners[from] : std::string());
}

class FrameHandleWalk {
 public:
  explicit FrameHandleWalk(GestureProgram& p) : p_(p), hand_(p) {}

  std::vector<std::string> Failures;
  int Drags = 0;

  void Run(const FrameCase& c, int from) {
    static const char* const kCorners[] = {"top left", "top right", "bottom right", "bottom left"};
    const std::string name = FrameName(p_.name, c, from);
    for (int handle = 0; handle < 4; ++handle) {
      ++Drags;
      const std::string at = name + ", its " + kCorners[handle] + " handle dragged across";
      std::string stepped, once;
      QImage steppedPicture, oncePicture;
      QPoint steppedBegins, onceBegins;
      for (const bool inSteps : {true, false}) {
        hand_.Open();
        c.make(hand_, from);
        if (hand_.UnderWay()) {
          Failures.push_back(at + ": the making did not end");
          return;
        }
        hand_.Selecting();
        const auto [tl, br] = c.frame();
        hand_.Click({(tl.x() + br.x()) / 2, tl.y()});
        const QPoint corners[] = {tl, {br.x(), tl.y()}, br, {tl.x(), br.y()}};
        const QPoint grabbed = corners[handle], opposite = corners[(handle + 2) % 4];
        // As far past the opposite corner as the corner lies before it: two of the three steps
        // lie past it.
        const QPoint to = opposite + (opposite - grabbed);
        if (inSteps) {
          hand_.Drag(grabbed, to);
        } else {
          hand_.Press(grabbed);
          hand_.JumpTo(to);
          hand_.Release(to);
        }
        (inSteps ? steppedBegins : onceBegins) = c.frame().first;
        (inSteps ? stepped : once) = p_.bytes();
        (inSteps ? steppedPicture : oncePicture) = hand_.Shown();
      }
      const QPoint off = steppedBegins - onceBegins;
      if (c.fits && (std::abs(off.x()) > 1 || std::abs(off.y()) > 1))
        Failures.push_back(at + ": in steps it begins at (" + std::to_string(steppedBegins.x()) + "," +
                           std::to_string(steppedBegins.y()) + "), in one move at (" +
                           std::to_string(onceBegins.x()) + "," + std::to_string(onceBegins.y()) + ")");
      if (c.fits) continue;
      if (stepped != once) Failures.push_back(at + ": in steps it makes another object than in one move");
      DrawnHand::Compare(Failures, at, "the picture in steps (against one move's)", steppedPicture,
                         oncePicture);
    }
  }

 private:
  GestureProgram& p_;
  DrawnHand hand_;
};

// Walks each frame from each of its corners (a seeded sample of `sample` of them, none at all
// leaving them to the whole walk; all with VQ_WALK_FULL=1), each handle dragged across.
inline void WalkEveryFrameHandle(GestureProgram& p, const std::vector<FrameCase>& all, std::size_t sample) {
  DrawnCloser closer;
  std::vector<std::pair<FrameCase, int>> each;
  for (const FrameCase& c : all)
    for (int from = 0; from < c.corners; ++from) each.push_back({c, from});
  const auto cases = SeededSample(p.name + ": each frame's handles dragged across", each, sample,
                                  [&p](const std::pair<FrameCase, int>& c) { return FrameName(p.name, c.first, c.second); });
  FrameHandleWalk walk(p);
  for (const auto& [c, from] : cases) walk.Run(c, from);
  std::string failed;
  for (const std::string& f : walk.Failures) failed += "\n  " + f;
  EXPECT_TRUE(walk.Failures.empty()) << walk.Failures.size() << " failures in " << walk.Drags
                                     << " drags:" << failed;
  if (!cases.empty()) EXPECT_GT(walk.Drags, 0);
}

// ---- The picture ------------------------------------------------------------------------------

// One case of the picture walk: a state reached by a path (or a command), and the same state
// reached without it. A program marks what the pointer comes onto as it moves (a hover's mark is
// drawn over the picture, and a whole repaint leaves it out): the fresh picture is the document
// drawn whole, then the pointer's last move alone.
struct PictureCase {
  std::string name;
  std::function<void(DrawnHand&)> prepare;  // what both ways start from (the object selected)
  std::function<void(DrawnHand&)> path;     // the state reached as the user reaches it
  std::function<void(DrawnHand&)> direct;   // the pointer's last move alone; none: a command's
                                            // state, drawn whole with the pointer at rest
};

// The pointer's paths over the objects: onto each, across to the next, off it, each also with
// the object selected first (its handles shown).
inline std::vector<PictureCase> PointerPaths(const GestureProgram& p) {
  std::vector<PictureCase> out;
  const std::vector<StartPlace>& o = p.objects;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const StartPlace here = o[i];
    const StartPlace next = o[(i + 1) % o.size()];
    for (const bool selected : {false, true}) {
      const std::string state = selected ? " (selected)" : "";
      const auto select = [here, selected](DrawnHand& h) {
        if (!selected) return;
        h.Click(here.at);
        h.MoveTo(h.Rest());
      };
      out.push_back({"onto " + here.what + state, select,
                     [here](DrawnHand& h) { h.MoveTo(here.at); },
                     [here](DrawnHand& h) { h.JumpTo(here.at); }});
      out.push_back({"from " + here.what + state + " across to " + next.what, select,
                     [here, next](DrawnHand& h) {
                       h.MoveTo(here.at);
                       h.MoveTo(next.at);
                     },
                     [next](DrawnHand& h) { h.JumpTo(next.at); }});
      out.push_back({"off " + here.what + state, select,
                     [here](DrawnHand& h) {
                       h.MoveTo(here.at);
                       h.MoveTo(h.Rest());
                     },
                     [](DrawnHand& h) { h.JumpTo(h.Rest() + QPoint(1, 0)); }});
    }
  }
  return out;
}

// Every command of the table, given from its menu item with the first object selected; the
// windows it opens closed unanswered. The fresh state: the document the command left, drawn
// whole again.
inline std::vector<PictureCase> EveryCommand(GestureProgram& p, const std::set<std::string>& skip) {
  std::vector<PictureCase> out;
  for (const commonui::TCommand& row : p.commands->Table()) {
    if (!row.run || skip.count(row.id) > 0) continue;
    const std::string id = row.id;
    const QPoint first = p.objects.empty() ? p.d : p.objects.front().at;
    out.push_back({"command " + id, {}, [&p, id, first](DrawnHand& h) {
                     h.Click(first);
                     QAction* a = p.commands->Action(id);
                     p.commands->Update();
                     if (a != nullptr && a->isEnabled()) a->trigger();
                     QCoreApplication::processEvents();
                     ModalCloser::CloseAll();
                     h.Activate();
                     if (h.UnderWay()) h.Key(Qt::Key_Escape);
                   },
                   {}});
  }
  return out;
}

class PictureWalk {
 public:
  explicit PictureWalk(GestureProgram& p) : p_(p), hand_(p) {}

  std::vector<std::string> Failures;
  // Cases whose object a click does not select but starts a gesture on (a pad's or a pin's
  // connection follows the hand): what it draws is the gesture's, walked by the gesture walk.
  std::vector<std::string> NoSelection;
  int Cases = 0;

  void Run(const PictureCase& c) {
    ++Cases;
    const std::string name = p_.name + ", " + c.name;
    hand_.Open();
    if (c.prepare) c.prepare(hand_);
    if (hand_.UnderWay()) {
      NoSelection.push_back(name);
      return;
    }
    c.path(hand_);
    QImage shown;
    if (!c.direct) shown = hand_.Shown();
    p_.tick();
    p_.tick();
    if (c.direct) shown = hand_.Picture();
    const std::string bytes = p_.bytes();
    // The same state afresh: opened again, drawn whole, and the pointer's last move alone (or,
    // for a command, the state it left drawn whole).
    if (c.direct) {
      hand_.Open();
      if (c.prepare) c.prepare(hand_);
      if (p_.bytes() != bytes) {
        Failures.push_back(name + ": the state reached at once is another document (the walk's fault)");
        return;
      }
    }
    p_.repaint();
    if (c.direct) c.direct(hand_);
    p_.tick();
    p_.tick();
    const QImage fresh = hand_.Picture();
    const DrawnHand::Difference d = DrawnHand::Differ(shown, fresh);
    if (d.pixels == 0) return;
    DrawnHand::Dump(name + " shown", shown);
    DrawnHand::Dump(name + " fresh", fresh);
    Failures.push_back(name + ": the picture differs from a fresh repaint in " + DrawnHand::Told(d));
  }

 private:
  GestureProgram& p_;
  DrawnHand hand_;
};

// `notMended`: the names of cases found and not mended yet, told at each run, not failed.
inline void WalkEveryPicture(GestureProgram& p, std::vector<PictureCase> all, std::size_t sample,
                             const std::string& walkName,
                             const std::vector<std::string>& notMended = {}) {
  ModalCloser closer;
  const std::vector<PictureCase> cases =
      SeededSample(p.name + ": " + walkName, std::move(all), sample,
                   [&p](const PictureCase& c) { return p.name + ", " + c.name; });
  PictureWalk walk(p);
  for (const PictureCase& c : cases) walk.Run(c);
  for (const std::string& n : walk.NoSelection) std::cout << "a click starts a gesture, no selection: " << n << "\n";
  std::string failed;
  std::size_t failures = 0;
  for (const std::string& f : walk.Failures) {
    const bool known = std::any_of(notMended.begin(), notMended.end(), [&f](const std::string& n) {
      return f.rfind(n + ":", 0) == 0;
    });
    if (known) {
      std::cout << "found, not mended yet: " << f << "\n";
      continue;
    }
    failed += "\n  " + f;
    ++failures;
  }
  EXPECT_EQ(failures, 0u) << failures << " of " << walk.Cases << " cases failed:" << failed;
  EXPECT_GT(walk.Cases, 0);
}

}  // namespace vqtest
