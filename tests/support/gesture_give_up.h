#pragma once
// How the two library editors give a gesture up, checked alike: a drag of an object given up by
// Escape or by the right button puts the object back with no undo step, and leaves the step
// before it on the stack; an Undo gives the drag up and then takes that step back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/geom/point.h"
#include "common/libedit/library_editor.h"

namespace vqtest {

// One editor over a fresh item, as a suite builds it.
struct TGestureSubject {
  libedit::TLibraryEditor* editor = nullptr;
  std::function<void()> place;               // one finished edit: the object placed, selecting after
  std::function<bool()> exists;              // the object is there
  std::function<common::TDPoint()> where;    // its position
  std::function<int()> undoStep;             // the undo stack's current index
  common::TDPoint grab;                      // a point on the placed object
  std::shared_ptr<void> owner;               // keeps the editor and its item alive
};

inline void ExpectGesturesGivenUpAlike(const std::function<TGestureSubject()>& fresh) {
  using common::TDPoint;
  using common::TMouseButton;
  struct Case {
    const char* name;
    std::function<void(libedit::TLibraryEditor&, TDPoint at)> giveUp;
    bool undone;  // the step before the drag is taken back as well (an undo)
  };
  const Case cases[] = {
      {"Escape",
       [](libedit::TLibraryEditor& e, TDPoint) {
         if (e.ReadsKey(libedit::TKey::Escape)) e.KeyDown(libedit::TKey::Escape, "");
       },
       false},
      {"the right button",
       [](libedit::TLibraryEditor& e, TDPoint at) {
         e.MouseDown(TMouseButton::Right, false, at);
         e.MouseUp(TMouseButton::Right, at);
       },
       false},
      {"Undo", [](libedit::TLibraryEditor& e, TDPoint) { e.Undo(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGestureSubject s = fresh();
    libedit::TLibraryEditor& e = *s.editor;
    s.place();
    ASSERT_TRUE(s.exists());
    const TDPoint placed = s.where();
    const int step = s.undoStep();
    const TDPoint to{s.grab.x + 20.0, s.grab.y + 10.0};
    e.MouseMove(s.grab);
    e.MouseDown(TMouseButton::Left, false, s.grab);
    e.MouseMove(to);
    ASSERT_NE(s.where(), placed) << "the drag moves the object";
    c.giveUp(e, to);
    e.MouseUp(TMouseButton::Left, to);
    if (c.undone) {
      // The drag given up, then the step before it taken back: a redo brings the object back
      // where it was placed, not where it was dragged.
      EXPECT_FALSE(s.exists()) << "the step before is undone";
      EXPECT_EQ(s.undoStep(), step - 1);
      e.Redo();
      ASSERT_TRUE(s.exists());
      EXPECT_EQ(s.where(), placed);
      EXPECT_EQ(s.undoStep(), step);
      continue;
    }
    EXPECT_EQ(s.where(), placed) << "the object goes back";
    EXPECT_TRUE(s.exists()) << "the step before stays";
    EXPECT_EQ(s.undoStep(), step) << "no undo step";
    e.Undo();
    EXPECT_FALSE(s.exists()) << "the step before is the next undone";
  }
}

}  // namespace vqtest
