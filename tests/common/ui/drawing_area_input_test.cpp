/*
 * Checks how Qt input is turned into what the editor works with. A table of keys is run through
 * VirtualKey, and a DrawingArea's mouse signals are wired by ConnectMouse to handlers that write
 * each call into one shared list of strings. Comparing that list once covers the order of the
 * calls, the buttons, the modifiers and the coordinates.
 */
#include "common/ui/drawing_area_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/virtual_keys.h"
#include "platform/drawing_area.h"

namespace commonui {
namespace {

TEST(DrawingAreaKeys, QtKeysBecomeTheEditorsKeyCodes) {
  using enum common::TVirtualKey;
  struct Case {
    int key;
    bool keypad;
    int code;
  };
  // The modifier decides between codes for one Qt key: Key_Plus gives vkOemPlus alone but vkAdd
  // with KeypadModifier. The last two rows expect 0, the result for a key that has no code here.
  const Case cases[] = {
      {Qt::Key_Shift, false, vkShift},      {Qt::Key_Control, false, vkControl},
      {Qt::Key_Space, false, vkSpace},      {Qt::Key_R, false, vkR},
      {Qt::Key_Plus, false, vkOemPlus},     {Qt::Key_Equal, false, vkOemPlus},
      {Qt::Key_Plus, true, vkAdd},          {Qt::Key_Equal, true, vkAdd},
      {Qt::Key_Minus, false, vkOemMinus},   {Qt::Key_Minus, true, vkSubtract},
      {Qt::Key_Backspace, false, vkBack},   {Qt::Key_Return, false, vkReturn},
      {Qt::Key_Enter, true, vkReturn},      {Qt::Key_Escape, false, vkEscape},
      {Qt::Key_A, false, 0},                {Qt::Key_Delete, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKey(c.key, c.keypad ? Qt::KeypadModifier : Qt::NoModifier), c.code)
        << c.key << (c.keypad ? " on the pad" : "");
}

// Each signal reaches its own handler with its values; a handler that throws ends there, and
// nothing arrives once the receiving window is gone.
TEST(DrawingAreaMouse, EachSignalReachesItsHandlerWhileTheWindowLives) {
  platform::DrawingArea area;
  // Held by pointer so that the test can destroy the receiver while the area goes on emitting.
  auto context = std::make_unique<QObject>();
  std::vector<std::string> calls;
  const auto note = [&calls](const char* what, int buttons, Qt::KeyboardModifiers m, int x,
                             int y) {
    calls.push_back(std::string(what) + " " + std::to_string(buttons) + " " +
                    std::to_string(m.toInt()) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  };
  ConnectMouse(&area, context.get(),
               {[&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                  note("down", b, m, x, y);
                },
                [&](Qt::MouseButtons b, Qt::KeyboardModifiers m, int x, int y) {
                  note("move", b.toInt(), m, x, y);
                  // Thrown after the note, so the call is still recorded. If the exception left
                  // the emit, the test would end before MouseUp and MouseDoubleClick.
                  throw std::runtime_error("a failing handler");
                },
                [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                  note("up", b, m, x, y);
                },
                [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                  note("double", b, m, x, y);
                }});
  emit area.MouseDown(Qt::LeftButton, Qt::ShiftModifier, 1, 2);
  emit area.MouseMove(Qt::RightButton, Qt::NoModifier, 3, 4);
  emit area.MouseUp(Qt::LeftButton, Qt::ControlModifier, 5, 6);
  emit area.MouseDoubleClick(Qt::LeftButton, Qt::NoModifier, 7, 8);
  const std::vector<std::string> expected{
      "down 1 " + std::to_string(static_cast<int>(Qt::ShiftModifier)) + " 1,2",
      "move 2 0 3,4",
      "up 1 " + std::to_string(static_cast<int>(Qt::ControlModifier)) + " 5,6",
      "double 1 0 7,8",
  };
  EXPECT_EQ(calls, expected);

  // The area outlives its receiver here: the next emit must leave the list at four entries.
  context.reset();
  emit area.MouseDown(Qt::LeftButton, Qt::NoModifier, 9, 9);
  EXPECT_EQ(calls.size(), expected.size());
}

}  // namespace
}  // namespace commonui
