#pragma once
#include <array>
#include <string_view>

#include "layout/editor/editor_context.h"

// The tool buttons of the three tool panels and what each one does to the editor's state.
namespace layout {

// The three tool panels. Each has a hidden button in its exclusive group whose pressing shows no
// tool of the panel pressed.
enum class TToolGroup { Routing, Drawing, Objects };

struct TToolButton {
  const char* Name;    // object name of the speed button
  const char* Hint;    // the button's hint
  TToolGroup Group;    // its own panel; the other two panels are released when it is pressed
  TToolState State;
  std::int32_t Kind;   // ToolKind it sets; -1 leaves it
  TCursor Cursor;
};

inline constexpr std::array<TToolButton, 20> kToolButtons{{
    {"SBHandTrace", "Установка трассы вручную", TToolGroup::Routing, tsRoute, -1,
     TCursor::crCross},
    {"SBAutoTrace", "Установка полуавтоматической трассы", TToolGroup::Routing, tsRoute, -1,
     TCursor::crCross},
    {"SBEditLine", "Редактирование трассы в соответствии с углами", TToolGroup::Routing,
     tsEditTrace, -1, TCursor::crDefault},
    {"SBEditPoint", "Свободное редактирование трассы", TToolGroup::Routing, tsEditPoint, -1,
     TCursor::crDefault},
    {"SBSize", "Измеритель расстояний", TToolGroup::Routing, tsMeasure, -1,
     TCursor::crCross},
    {"SBRouteRegion", "Определение границ платы (области трассировки)", TToolGroup::Routing,
     tsPolygon, kPolygonOutline, TCursor::crCross},
    {"SBLine", "Линия", TToolGroup::Drawing, tsFigure, 0, TCursor::crCross},
    {"SBArc", "Дуга", TToolGroup::Drawing, tsFigure, 1, TCursor::crCross},
    {"SBRect", "Прямоугольник", TToolGroup::Drawing, tsFigure, 2, TCursor::crCross},
    {"SBFillRect", "Залитый прямоугольник", TToolGroup::Drawing, tsFigure, 3,
     TCursor::crCross},
    {"SBEllipse", "Эллипс", TToolGroup::Drawing, tsFigure, 4, TCursor::crCross},
    {"SBFillEllipse", "Залитый эллипс", TToolGroup::Drawing, tsFigure, 5,
     TCursor::crCross},
    {"SBText", "Текст", TToolGroup::Drawing, tsFigure, 6, TCursor::crCross},
    {"SBImage", "Изображение", TToolGroup::Drawing, tsFigure, 7, TCursor::crCross},
    {"SBPolyline", "Полилиния", TToolGroup::Drawing, tsFigure, 8, TCursor::crCross},
    {"SBPolygon", "Залитый многоугольник", TToolGroup::Drawing, tsFigure, 9,
     TCursor::crCross},
    {"SBPad", "Контактная площадка", TToolGroup::Objects, tsObject, 1,
     TCursor::crCross},
    {"SBHole", "Технологическое отверстие", TToolGroup::Objects, tsObject, 2,
     TCursor::crCross},
    {"SBTable", "Таблица", TToolGroup::Objects, tsObject, 3, TCursor::crCross},
    {"SBPlane", "Заливка пустых областей", TToolGroup::Objects, tsPolygon, kPolygonPour,
     TCursor::crCross},
}};

const TToolButton* FindToolButton(std::string_view name);

// Releases the tool panels named (their entries dropped as the selection code's resets do) and
// ends a polygon under way with them: its points are gone, so the next press starts a fresh one
// instead of reading a first point that no longer exists.
void ReleaseToolPanels(TEditorState& s, TRepaintFlags& flags, bool routing, bool drawing,
                       bool objects);

// A tool button was clicked: the other two panels are released, then the state, kind and pour
// flag of the button are set. Returns the cursor the image takes.
TCursor ApplyToolButton(TEditorState& s, TRepaintFlags& flags, const TToolButton& b);

}  // namespace layout
