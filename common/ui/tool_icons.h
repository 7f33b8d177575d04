#pragma once
#include <QIcon>
#include <string_view>

class QWidget;

namespace commonui {

// The picture of a tool button, drawn at run time so that the programs need no image files; a
// null icon for a name it does not know. One painter for the four programs: a button of the same
// name shows the same picture in each.
QIcon ToolIcon(std::string_view buttonName);
// Every tool button inside `container` whose name has a picture shows the picture alone; its hint
// names it.
void SetToolIcons(QWidget* container);

}  // namespace commonui
