#pragma once
#include <string>

#include "common/color.h"

class QWidget;

namespace platform {

// The font dialog with the font's colour (a colour button among its effects, as the classic
// font dialog has), preset with name, size and colour: true and the three chosen on OK, false
// and all three unchanged on cancel.
bool ChooseFontAndColor(std::string& name, int& size, common::TColor& color, QWidget* from = nullptr);

}  // namespace platform
