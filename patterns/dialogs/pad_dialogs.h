#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialog_unit.h"
#include "patterns/model/clipboard.h"
#include "patterns/model/model.h"

// The pad windows of the pattern editor: what their boxes show and what their buttons do to the
// working pattern and the placement defaults. Length boxes are in the display unit, Y boxes
// upwards; a box that holds no number raises common::ConversionError, which the window's handler
// absorbs, unless a function says it ignores it.
namespace patterns {

using common::TDialogUnit;

using common::KeepsValue;

// The working pattern, its undo stack and the window's undo hooks: what a dialog that ends with
// a snapshot works on.
struct TPatternEdit {
  PatternDocument& doc;
  PatternUndo& undo;
  const PatternUndoHooks& hooks;
  void Snapshot() const;
};

// Pad shapes by number, and the mounting choices; the first mounting item means through pads.
inline constexpr std::array<const char*, 4> kPadShapeNames{"Эллипс", "Овал", "Прямоугольник",
                                                           "Многоугольник"};
inline constexpr std::array<const char*, 2> kPadMounting{"Сквозной", "Поверхностный"};
inline constexpr std::array<const char*, 2> kPadsMounting{"Сквозные", "Поверхностные"};
inline constexpr std::array<const char*, 2> kPadOrientations{"Вертикальная", "Горизонтальная"};
// The shape of the list item equal to the text; -1 for none.
std::int32_t PadShapeOfText(std::string_view text);
// The item of a shape; empty outside the list.
std::string PadShapeText(std::int32_t shape);

// ---- TForm12: one pad's properties ----------------------------------------------------------

struct TPadBoxes {
  std::string numberText;  // Edit6
  std::string comment;     // Edit7
  std::string x, y;        // Edit1, Edit2
  std::string orientation; // ComboBox1
  bool followsDefaults = false;  // CheckBox1
  std::string shape;       // ComboBox2
  std::string mounting;    // ComboBox4
  std::string width, height, hole;  // Edit3 .. Edit5
  std::vector<common::TDPoint> vertices;  // the temporary list
  // The exact sizes Edit3 .. Edit5 were filled with (the pad's, or a standard's): a box still
  // showing one gives it back exactly, not rounded to what the box shows.
  double shownWidth = 0.0, shownHeight = 0.0, shownHole = 0.0;
};
TPadBoxes PadPropertyBoxes(const TContact& pad, const TDialogUnit& unit);
// A pad standard picked in ComboBox3: its shape, mounting, sizes and vertices into the boxes.
void LoadStandardIntoPadBoxes(TPadBoxes& b, const TComRecord& standard, const TDialogUnit& unit);
// OK: number text, comment and position of the pad; only with `shapeChanged` every selected live
// pad takes orientation, follows-defaults, sizes, vertices, shape and mounting; then the pads
// that follow the defaults take them, the pattern is written back and one snapshot pushed. A box
// that is no number raises before anything is written. False for an index naming no live pad.
bool ApplyPadProperties(const TPatternEdit& e, std::int32_t pad, const TPadBoxes& b,
                        bool shapeChanged, const TDialogUnit& unit);

// ---- TForm3: the pattern's default pad, on a working copy -----------------------------------

// The working copy: a deep copy of the current pattern, made on opening.
void OpenPadParameters(TComRecord& work, const TComRecord& current);
// Edit1 / Edit2 changed: the default width or height, unless the box keeps its value.
void SetDefaultPadWidth(TComRecord& work, std::string_view text, const TDialogUnit& unit);
void SetDefaultPadHeight(TComRecord& work, std::string_view text, const TDialogUnit& unit);
// Edit4 changed: the default hole, limited to the width and then to the height; a text that is
// no number is ignored. The box's new text when the hole was limited, else empty.
std::string SetDefaultPadHole(TComRecord& work, std::string_view text, const TDialogUnit& unit);
// A standard picked (ComboBox5) or double-clicked in the standards window.
void LoadStandardIntoWork(TComRecord& work, const TComRecord& standard);
// OK: the default-pad fields that differ between the working copy and `opened` (the working copy
// as the window showed it on opening) go into the pattern current now, and nothing else; the
// working copy is cleared, the pads following the defaults take them, the placement defaults take
// the pattern's default pad, one snapshot.
void AcceptPadParameters(const TPatternEdit& e, TComRecord& work, const TComRecord& opened);

// ---- TForm4: the placement defaults ---------------------------------------------------------

struct TPlacementBoxes {
  std::string spacingX, spacingY;  // Edit1, Edit2
  std::string shape;               // ComboBox1
  std::string mounting;            // ComboBox2
  std::string width, height, hole; // Edit3 .. Edit5
  std::string outer, holeDiameter; // Edit6, Edit7: the mounting hole
  std::vector<common::TDPoint> vertices;
};
TPlacementBoxes PlacementBoxes(const PlacementDefaults& d, const TDialogUnit& unit);
// OK, in the window's order. A spacing of 0 or below is refused and keeps the old one (true when
// one was); the pad hole is limited to the width, then the height. A box that holds no number
// raises with the defaults unchanged.
bool ApplyPlacementBoxes(PlacementDefaults& d, const TPlacementBoxes& b, const TDialogUnit& unit);

// ---- TForm5: pads at typed coordinates ------------------------------------------------------

enum class PadGroupKind { Single = 0, Line = 1, Rectangle = 2, Circle = 3 };
inline constexpr std::array<const char*, 4> kPadGroupNames{"Одиночный", "Линия", "Прямоугольник",
                                                           "Окружность"};

struct TPadPlacementBoxes {
  std::string spacingX, spacingY;  // Edit1, Edit2
  std::string kind;                // ComboBox1's text; not in the list counts as Single
  std::string x = "0", y = "0";    // Edit3, Edit4
  std::string countX = "1", countY = "1";  // Edit5, Edit6
};
// The far corner of an array from (x1, y1): counts - 1 spacings on, one spacing beyond x1 / y1
// when that would fall before it, and a rectangle two spacings further each way.
common::TDPoint PadArrayFarCorner(PadGroupKind kind, double x1, double y1, std::int64_t countX,
                                  std::int64_t countY, double spacingX, double spacingY);
struct TPadPlacementResult {
  std::size_t padsAdded = 0;
  bool spacingRefused = false;
  // The count box whose count makes an array of more pads than one takes, or one the pattern's
  // file cannot hold however it is centred: nothing was placed or changed.
  enum class Count { None, X, Y } countRefused = Count::None;
};
// OK: the spacings into the defaults (refusing 0 or below), the pad or the array placed with the
// placement defaults, the pattern written back, one snapshot. A box that holds no number raises
// before anything changes.
TPadPlacementResult PlacePadsByCoordinates(const TPatternEdit& e, const TPadPlacementBoxes& b,
                                           const TDialogUnit& unit);

}  // namespace patterns
