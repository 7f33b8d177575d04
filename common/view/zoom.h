#pragma once
#include <array>
#include <optional>
#include <string_view>

// The zoom arithmetic of the main views, free of any view: the zoom history, the fit of a world
// rectangle, the scroll bars that carry the view centre and the typed percentage. The board
// editor and the two library editors keep their scale and centre in their own records and call
// these.
namespace view {

// The scale limits of every zoom command that is not a fit to a rectangle.
constexpr double kMinViewScale = 0.001;
constexpr double kMaxViewScale = 1000.0;
// A fit to a rectangle never zooms in further than this.
constexpr double kMaxFitScale = 25.0;
// The zoom a document opens at, whatever its file says: from the zoom list's smallest entry,
// where a board is still more than a dot, to the fit's limit, beyond which the view shows the
// inside of one pad. A file's zoom beyond them is brought within.
constexpr double kMinOpenScale = 0.25;
constexpr double kMaxOpenScale = kMaxFitScale;

// One scroll bar of a main window as the view sees it; the window mirrors it in its widget.
struct TScrollBar {
  int Min = -100;
  int Max = 100;
  int Position = 0;
};

// One slot of the zoom history; a negative scale marks an empty slot.
struct TZoomSlot {
  double Scale = -1.0;
  int CentreX = 0;
  int CentreY = 0;
};
// Five slots, oldest first.
using TZoomHistory = std::array<TZoomSlot, 5>;

// The scale within the limits; NaN gives the lower limit.
double ClampViewScale(double scale);

// Drops the oldest slot and stores the given state as the newest.
void PushZoomSlot(TZoomHistory& h, double scale, int centreX, int centreY);
// Takes the newest slot and shifts the older ones up, the oldest place becoming empty. Nothing,
// and nothing changes, when the newest slot is empty.
std::optional<TZoomSlot> PopZoomSlot(TZoomHistory& h);
// Whether the newest slot holds a state (SBZoomUndo is enabled exactly then).
bool ZoomHistoryHasSteps(const TZoomHistory& h);

// The fit of the world rectangle (x1, y1)-(x2, y2) into an image of width x height pixels: the
// side that fills more of the image decides, at most kMaxFitScale. A rectangle without extent or
// an image without pixels gives kMaxFitScale rather than a division by zero.
double FitRectScale(double x1, double y1, double x2, double y2, int width, int height);

// A view centre coordinate clamped to the bar's range x 10 (the range times ten may leave the
// int range, hence the wider arithmetic).
int ClampToBar(const TScrollBar& bar, long long centre);
// The bar's position for a centre coordinate: round(centre / 10).
int BarPositionOf(double centre);
// The centre coordinate a bar position stands for, within the int range.
int CentreOfBarPosition(int position);

// The mouse wheel over a main view, the same in the four programs: each notch (120 units of the
// wheel's angle; a finer wheel's small steps add up until they make one) scrolls the view by one
// position of its scroll bar, across with Shift; with Ctrl it zooms in (turned away from the
// user) or out about the pointer, by the steps of the zoom keys.
struct TWheelTurn {
  bool Zoom = false;    // Ctrl held
  bool Across = false;  // Shift held: the horizontal bar
  int Notches = 0;      // positive away from the user
};
class TWheelNotches {
 public:
  TWheelTurn Take(int angleDelta, bool ctrl, bool shift);

 private:
  int rest_ = 0;
};
// The scale after `notches` steps of the zoom keys (x 1.25 in, x 0.8 out), within the limits.
double WheelZoomScale(double scale, int notches);
// The view centre coordinate that keeps the world coordinate `point` at its pixel when the scale
// changes from `before` to `after`.
double CentreKeepingPoint(double centre, double point, double before, double after);

// The scale input's answer as a percentage: one trailing "%" dropped, the rest read with the
// locale's separator. Nothing for a text that is no number.
std::optional<double> ParseZoomPercent(std::string_view answer, char decimalSeparator);

}  // namespace view
