#pragma once
#include <QIcon>
#include <string_view>

namespace layout {

// The picture of a tool-panel button, drawn at run time so that the program needs no image
// files; a null icon for a name it does not know.
QIcon ToolIcon(std::string_view buttonName);

}  // namespace layout
