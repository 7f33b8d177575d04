#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/units.h"
#include "common/view/zoom.h"
#include "layout/shell/program_state.h"

namespace platform {
class ProcessStarter;
}

// The commands of the View, Objects, Library, Trace, Layer, Programs and Help menus that do not
// need a widget: the main window's handlers read their items and call these.
namespace layout {

// Message numbers of these menus.
inline constexpr int kMsgLayerWord = 11;           // "Слой"
inline constexpr int kMsgPositionMode = 67;        // "Режим позиционирования надписей корпусов"
inline constexpr int kMsgZoomCaption = 68;         // "Масштаб"
inline constexpr int kMsgZoomPrompt = 69;          // "Введите нужный масштаб в процентах"
inline constexpr int kMsgGridCaption = 70;         // "Шаг сетки"
inline constexpr int kMsgGridPrompt = 71;          // "Введите шаг сетки"
inline constexpr int kMsgNewLayerCaption = 74;     // "Создание слоя"
inline constexpr int kMsgNewLayerPrompt = 75;      // "Введите имя нового слоя"
inline constexpr int kMsgDeleteCurrentLayer = 76;  // "Один из удаляемых слоев является активным..."
inline constexpr int kMsgPlaceFound = 108;         // "Установите выбранный корпус"

// ---------------------------------------------------------------------------------------------
// Zoom

// The world point under a pixel of the main view, in the same (unmirrored) space as the view
// centre, which is what zooming towards the pointer needs.
double WorldOfPixelX(const TView& view, int pixelX);
double WorldOfPixelY(const TView& view, int pixelY);

// Zoom in (x 1.25, at most 1000). With the pointer's last place over the image (pixels of the
// main view) the centre moves a quarter of the way towards the world point under it.
void ZoomInCommand(TMainViewState& s, bool pointerOverImage, int pixelX, int pixelY);

// The typed zoom's starting text: the scale in percent and "%".
std::string TypedZoomDefault(double scale, char decimalSeparator);
// The typed answer without one trailing "%", as a percentage (the zoom core of common/view).
using view::ParseZoomPercent;
// Applies a typed answer (ZoomToPercent keeps it within 0.001 to 1000). Every answer puts the
// scale before it into the zoom history; one that is not a number changes nothing else and
// returns false.
bool TypedZoomCommand(TMainViewState& s, std::string_view answer, char decimalSeparator);

// ---------------------------------------------------------------------------------------------
// Check items of the View menu

// The four radio groups of the component marking, each in menu order: modes "Нет", "Метки",
// "Значения", "Тип"; alignments "По центру", "Сверху", "Снизу", "Слева", "Справа", "По углу",
// and "По размерам" (main) or "По основной" (extra).
enum class MarkGroup { MainMode, MainAlign, ExtraMode, ExtraAlign };
struct MarkItem {
  const char* name;
  bool LayoutSettings::*check;
};
std::vector<MarkItem> MarkGroupItems(MarkGroup group);
// Checks the chosen item of the group and unchecks the others; choosing the checked item keeps
// it checked. The other groups stay as they are.
void ChooseMarkItem(LayoutSettings& s, MarkGroup group, int item);

// Units "mm", "mil", "inch" (0, 1, 2): one check, then UnitLabel and UnitFactor follow.
void ChooseUnit(LayoutSettings& s, int unit);
// The unit the settings show lengths in, for the windows that format lengths themselves.
common::DisplayUnit DisplayUnitOf(const LayoutSettings& s);

// The drawing-layer box of the drawing panel: the layer kind of new shapes, by item.
inline constexpr std::array<const char*, 5> kDrawingLayerItems = {
    "В. Графика", "В. Маркир.", "Сигнальный", "Н. Маркир.", "Н. Графика"};
// The side box of the objects panel: item 1 places new components on the bottom side.
inline constexpr std::array<const char*, 2> kSideItems = {"Верх", "Низ"};

// The current-layer box's items: every live layer, by its slot, whatever its name (a layer
// renamed to nothing, or to another layer's name, is still one to choose). CurrentLayer is
// first clamped to the last slot.
struct LayerComboItem {
  std::int32_t slot;
  std::string name;
};
std::vector<LayerComboItem> LayerComboItems(LayoutProgram& p);
// The current layer becomes the live layer of that slot; false (and unchanged) when there is
// none.
bool ChooseLayer(LayoutProgram& p, std::int32_t slot);

// The preset zoom items of the View menu's scale submenu and the zoom combo's items; the last
// name is the typed zoom.
inline constexpr std::array<const char*, 9> kScaleNames = {
    "N251", "N501", "N751", "N1001", "N1501", "N2001", "N3001", "N4001", "N33"};
inline constexpr std::array<const char*, 8> kScaleTexts = {"25%",  "50%",  "75%",  "100%",
                                                           "150%", "200%", "300%", "400%"};

// The standard grid step items of the View menu's grid submenu (the last, NG_Other, a typed
// step).
inline constexpr std::array<const char*, 8> kGridStepItems = {"NG_1", "NG_2", "NG_3", "NG_4",
                                                              "NG_5", "NG_6", "NG_7", "NG_8"};

// The marking font sizes of the "Шрифт" submenu, in menu order.
inline constexpr std::array<int, 8> kMarkFontSizes = {2, 3, 4, 5, 6, 8, 10, 12};
inline constexpr std::array<const char*, 8> kMarkFontItems = {
    "N2pt1", "N3pt1", "N4pt1", "N5pt1", "N6pt1", "N8pt1", "N10pt1", "N12pt1"};
// The item of a size; -1 for a size without one (then no item is checked).
int MarkFontItem(int size);

// The picture switches of the View menu: the item, the value it flips and whether flipping it
// repaints at once (the others leave the repaint to the drawing timer).
struct ShowSwitch {
  const char* name;
  bool* value;
  bool repaintNow;
};
std::vector<ShowSwitch> ShowSwitches(LayoutProgram& p);

// The View menu's pads, vias and holes into the objects' own drawing options.
void ApplyObjectSwitches(const LayoutProgram& p, TComponentDrawOptions& components,
                         TNetDrawOptions& nets);

class TEditor;

// The marking positioning mode (F10): off goes back to the idle tool; on starts positioning.
// Returns whether the mode is now on.
bool TogglePositionMode(TEditor& editor);

// Nothing under the pointer and no trace entry start: the slots they named may be gone after a
// new board, a load, the recovery file or an undo step.
void ResetHoverState(TEditorState& editor);

// Layer show modes "Активный", "Все слои", "Контраст".
inline constexpr std::array<const char*, 3> kLayerShowItems = {"NShowL1", "NShowL2", "NShowL3"};

// ---------------------------------------------------------------------------------------------
// Board commands

// The number the next added layer gets: the first dead inner slot, else the bottom's slot.
std::int32_t NewLayerNumber(const Board& board);
// The name the input box offers for it: message 11, a blank, the number.
std::string NewLayerDefaultName(const LayoutProgram& p);
// Adds the layer (AddLayer), makes it current, refills the layer combo and pushes undo.
std::int32_t AddLayerCommand(LayoutProgram& p, const std::string& name);
// Deletes the empty inner layers (asking through confirmCurrent for an empty current one);
// a change pushes undo, which marks the board modified. Returns the slots removed.
int DeleteEmptyLayersCommand(LayoutProgram& p, const std::function<bool()>& confirmCurrent);
// "Цвет автоматически": flips the check; switching it on colours the black layers, and a
// changed colour is a board change (undo, modified).
void LayAutoColorCommand(LayoutProgram& p);
// Unroutes every live net, or only the selected ones; connectivity, undo, repaint.
void UnrouteCommand(LayoutProgram& p, bool selectedOnly);
// Removes the board outline; undo, repaint.
void DeleteBoardOutlineCommand(LayoutProgram& p);

// ---------------------------------------------------------------------------------------------
// Other programs and pages

// File names of the suite's programs in the program folder.
inline constexpr const char* kSchematicProgram = "rozararez";
inline constexpr const char* kPatternEditorProgram = "padrenn";
inline constexpr const char* kComponentEditorProgram = "symbrant";
// The help pages beside the program.
inline constexpr const char* kHelpFile = "vantorel.html";
// The maker's pages.
inline constexpr const char* kMakerHomePage = "https://www.quorsen.example/";
inline constexpr const char* kProductPage = "https://www.quorsen.example/vantorel/";
inline constexpr const char* kLibrariesPage = "https://www.quorsen.example/rus/libraries.php";

// A program or page that would not start is reported as what failed (the program's path, the
// file or the address); the window tells it after its message table's "Не удалось запустить:",
// which a language file reaches.

// Starts a sibling program from the program folder with the arguments. Returns what failed, or
// nothing when it started.
std::optional<std::string> StartSibling(platform::ProcessStarter& starter,
                                        const std::filesystem::path& programFolder,
                                        std::string_view program,
                                        const std::vector<std::string>& arguments = {});
// "Экспорт в редактор": the pattern editor with the current library (the connected library at
// currentIndex) as its one argument; with no such library it starts without one.
std::optional<std::string> StartPatternEditorWithLibrary(
    platform::ProcessStarter& starter, const std::filesystem::path& programFolder,
    const std::vector<std::string>& connectedLibraries, int currentIndex);
std::optional<std::string> OpenHelp(platform::ProcessStarter& starter,
                                    const std::filesystem::path& programFolder);
std::optional<std::string> OpenPage(platform::ProcessStarter& starter, const std::string& url);

}  // namespace layout
