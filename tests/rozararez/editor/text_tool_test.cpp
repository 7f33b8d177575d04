// Text entry with the text tool on a small sheet: the press that places the text, the keys, what
// ends it, and the one undo step of a text made (none for an empty one).
#include <gtest/gtest.h>

#include <functional>

#include "tests/rozararez/editor/pointer_fixture.h"

namespace rozararez {
namespace {

class TextTool : public Pointer {
 protected:
  // The text tool pressed at 20, 30, where the texts of these tests stand.
  void StartText() {
    Tool("SBText");
    Press(20, 30);
    Release(20, 30);
  }
  // `shapes` texts made (none or one), one undo step each, the last reading `text` at 20, 30.
  void ExpectMade(int shapes, const char* text) {
    ASSERT_EQ(LiveShapes(), shapes);
    EXPECT_EQ(host_.undoSteps, shapes);
    if (shapes == 0) return;
    EXPECT_EQ(LastShape().kind, skText);
    EXPECT_EQ(LastShape().text, text);
    EXPECT_DOUBLE_EQ(LastShape().points[0].x, 20);
    EXPECT_DOUBLE_EQ(LastShape().points[0].y, 30);
  }
};

TEST_F(TextTool, TypedTextBecomesOneShapeAtItsPressPoint) {
  struct Case {
    const char* name;
    const char* keys;              // typed after the press
    std::function<void()> finish;  // what ends the entry
    int shapes;
    const char* text;
  };
  const Case cases[] = {
      {"Enter", "ab", [&] { Type("\r"); }, 1, "ab"},
      {"Esc keeps the text", "ab", [&] { Key(vkEscape); }, 1, "ab"},
      {"a right press keeps it", "ab", [&] { Click(70, 70, TMouseButton::Right); }, 1, "ab"},
      {"the next press of the tool ends it there", "xy", [&] { Press(70, 70); }, 1, "xy"},
      {"Backspace takes the last letter", "aбc\b\b", [&] { Type("\r"); }, 1, "a"},
      {"nothing typed: no shape", "", [&] { Type("\r"); }, 0, ""},
      {"all typed taken back: no shape", "a\b", [&] { Type("\r"); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSheet();
    StartText();
    ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Typing);
    EXPECT_TRUE(pointer_.TextTimerEnabled());
    for (const char* k = c.keys; *k != '\0';) {
      // One character a key, a Cyrillic letter with both its bytes.
      const int n = (static_cast<unsigned char>(*k) & 0xE0) == 0xC0 ? 2 : 1;
      Type(std::string(k, static_cast<std::size_t>(n)));
      k += n;
    }
    c.finish();
    EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None) << "the entry is over";
    EXPECT_FALSE(pointer_.TextTimerEnabled());
    ExpectMade(c.shapes, c.text);
  }
}

TEST_F(TextTool, AZoomAreaUsedWhileTypingLeavesTheTextsPlace) {
  Tool("SBText");
  Press(20, 30);
  Release(20, 30);
  Type("a");
  editor_.ArmZoomArea();
  Press(0, 0);
  Move(60, 60);
  Release(60, 60);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Typing);
  Type("\r");
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_DOUBLE_EQ(LastShape().points[0].x, 20);
  EXPECT_EQ(host_.undoSteps, 1);
}

// A text being typed is no edit yet: an undo gives it up (so that the step it takes back is the
// last edit, and no text made afterwards takes the redo away), and so does a fresh editing state
// (another document); no key left over makes a text somewhere else.
TEST_F(TextTool, TypingEndsWithAnUndoAndWithAFreshState) {
  struct Case {
    const char* name;
    std::function<void()> between;
    int shapes;  // after "c" and Enter are typed
    const char* text;
  };
  const Case cases[] = {
      {"an undo: the typing is given up",
       [&] { editor_.Interrupt(edit::TInterruption::Undo); }, 0, ""},
      {"a fresh editing state: the typing is over", [&] { editor_.FreshState(); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSheet();
    StartText();
    Type("a");
    Type("b");
    c.between();
    Type("c");
    Type("\r");
    EXPECT_FALSE(pointer_.TextTimerEnabled());
    ExpectMade(c.shapes, c.text);
  }
}

// A failed event while a text is typed (a rectangle drawn meanwhile whose step cannot be
// recorded) leaves the one text as it was, still typed.
TEST_F(TextTool, AFailedEventWhileTypingKeepsTheOneText) {
  StartText();
  Type("a");
  Tool("SBRect");
  Move(0, 0);
  Press(0, 0);
  Move(30, 20);
  host_.failUndo = true;
  Release(30, 20);
  host_.failUndo = false;
  ASSERT_EQ(pointer_.failures.size(), 1u);
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Typing);
  EXPECT_TRUE(pointer_.TextTimerEnabled());
  Type("b");
  Type("\r");
  // One Enter ends all the typing there was: no second text is left behind.
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None);
  EXPECT_FALSE(pointer_.TextTimerEnabled());
  EXPECT_EQ(LastShape().kind, skText);
  EXPECT_EQ(LastShape().text, "ab");
  EXPECT_DOUBLE_EQ(LastShape().points[0].x, 20);
}

}  // namespace
}  // namespace rozararez
