#pragma once

// The key codes the board and schematic editors test (the virtual key codes of the keyboard);
// the windows turn their keys into these with commonui::VirtualKey.
namespace common {

enum TVirtualKey : int {
  vkBack = 8,
  vkReturn = 13,
  vkShift = 16,
  vkControl = 17,
  vkEscape = 27,
  vkSpace = 32,
  vkR = 82,
  vkAdd = 107,       // "+" of the numeric pad
  vkSubtract = 109,  // "-" of the numeric pad
  vkOemPlus = 187,   // "=" / "+" of the main keyboard
  vkOemMinus = 189,  // "-" of the main keyboard
};

}  // namespace common
