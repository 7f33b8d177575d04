#pragma once
#include <array>
#include <string_view>

#include "layout/editor/editor_context.h"

// The tool buttons of the three tool panels and the tool each one chooses.
namespace layout {

// The three tool panels. Each has a hidden button in its exclusive group whose pressing shows no
// tool of the panel pressed.
enum class TToolGroup { Routing, Drawing, Objects };

struct TToolButton {
  const char* Name;    // object name of the speed button
  const char* Hint;    // the button's hint
  TToolGroup Group;    // its own panel; the other two panels are released when it is pressed
  TChosenTool Tool;
  std::int32_t Kind;   // the tool's kind it sets; -1 leaves it
  TCursor Cursor;
};

inline constexpr std::array<TToolButton, 20> kToolButtons{{
    {"SBHandTrace", "Установка трассы вручную", TToolGroup::Routing, ctRoute, -1,
     TCursor::crCross},
    {"SBAutoTrace", "Установка полуавтоматической трассы", TToolGroup::Routing, ctRoute, -1,
     TCursor::crCross},
    {"SBEditLine", "Редактирование трассы в соответствии с углами", TToolGroup::Routing,
     ctEditTrace, -1, TCursor::crDefault},
    {"SBEditPoint", "Свободное редактирование трассы", TToolGroup::Routing, ctEditPoint, -1,
     TCursor::crDefault},
    {"SBSize", "Измеритель расстояний", TToolGroup::Routing, ctMeasure, -1,
     TCursor::crCross},
    {"SBRouteRegion", "Определение границ платы (области трассировки)", TToolGroup::Routing,
     ctPolygon, kPolygonOutline, TCursor::crCross},
    {"SBLine", "Линия", TToolGroup::Drawing, ctFigure, 0, TCursor::crCross},
    {"SBArc", "Дуга", TToolGroup::Drawing, ctFigure, 1, TCursor::crCross},
    {"SBRect", "Прямоугольник", TToolGroup::Drawing, ctFigure, 2, TCursor::crCross},
    {"SBFillRect", "Залитый прямоугольник", TToolGroup::Drawing, ctFigure, 3,
     TCursor::crCross},
    {"SBEllipse", "Эллипс", TToolGroup::Drawing, ctFigure, 4, TCursor::crCross},
    {"SBFillEllipse", "Залитый эллипс", TToolGroup::Drawing, ctFigure, 5,
     TCursor::crCross},
    {"SBText", "Текст", TToolGroup::Drawing, ctFigure, 6, TCursor::crCross},
    {"SBImage", "Изображение", TToolGroup::Drawing, ctFigure, 7, TCursor::crCross},
    {"SBPolyline", "Полилиния", TToolGroup::Drawing, ctFigure, 8, TCursor::crCross},
    {"SBPolygon", "Залитый многоугольник", TToolGroup::Drawing, ctFigure, 9,
     TCursor::crCross},
    {"SBPad", "Контактная площадка", TToolGroup::Objects, ctObject, 1,
     TCursor::crCross},
    {"SBHole", "Технологическое отверстие", TToolGroup::Objects, ctObject, 2,
     TCursor::crCross},
    {"SBTable", "Таблица", TToolGroup::Objects, ctObject, 3, TCursor::crCross},
    {"SBPlane", "Заливка пустых областей", TToolGroup::Objects, ctPolygon, kPolygonPour,
     TCursor::crCross},
}};

const TToolButton* FindToolButton(std::string_view name);

// Releases the tool panels named (their entries dropped as the selection code's resets do) and
// ends a polygon under way with them: its points are gone, so the next press starts a fresh one
// instead of reading a first point that no longer exists.
void ReleaseToolPanels(TEditorState& s, TRepaintFlags& flags, bool routing, bool drawing,
                       bool objects);

// The button down: the first that stands for the editor's chosen tool (and its kind, where the
// button sets one); null for the select tool.
const TToolButton* DownToolButton(const TBoardToolHost& e);

// A tool button was clicked: the other two panels are released, then the button's tool is
// chosen with its kind. Returns the cursor the image takes.
TCursor ApplyToolButton(TBoardToolHost& e, TRepaintFlags& flags, const TToolButton& b);

}  // namespace layout
