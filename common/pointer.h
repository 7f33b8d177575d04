#pragma once

// The pointer as every editor's machine takes it: the buttons of a press and the shapes the
// drawing area's cursor can take. The Qt mapping lives once, in common/ui.
namespace common {

enum class TMouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TCursor {
  crDefault,
  crDrag,
  crCross,
  crHandPoint,
  crSizeAll,
  crSizeNS,
  crSizeWE,
  crSizeNESW,
  crSizeNWSE,
};

}  // namespace common
