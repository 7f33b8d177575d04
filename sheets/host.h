#pragma once
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "sheets/page_settings.h"

namespace sheets {

// The view that the sheet code draws through: the schematic program's view and the layout
// program's view place points and size texts by their own rules, so each program hands the
// sheet code an adapter over its own view. Coordinates are world units, Y down.
class SheetView {
 public:
  virtual ~SheetView() = default;

  virtual platform::Canvas& Canvas() = 0;
  // Pixels per world unit.
  virtual double Scale() const = 0;
  virtual void SetScale(double scale) = 0;
  // The device centre in pixels: half the drawing's pixel width and height.
  virtual double DeviceCentreX() const = 0;
  virtual double DeviceCentreY() const = 0;
  // Sizes are in points while printing and follow the scale on the screen.
  virtual bool IsPrinting() const = 0;
  // The layout program's view can be mirrored; frames and title blocks never are. Sets the
  // mirror and returns the previous state. A view without a mirror ignores it.
  virtual bool SetMirror(bool /*on*/) { return false; }

  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  // The outline of the rectangle as four lines; nothing is filled.
  virtual void FrameRect(double x1, double y1, double x2, double y2) = 0;
  // Text with the top-left corner of the unrotated text at (x, y), transparent, in the canvas
  // font's name and colour; angle 0 or 90 degrees; size in points, scaled by the view's rule.
  virtual void Text(int angle, std::string_view text, double x, double y, double size) = 0;

  // Pen and brush colour together, as both programs' views set them.
  void SetColor(common::TColor c) {
    Canvas().pen.color = c;
    Canvas().brush.color = c;
  }
};

// Texts that the two programs keep under different message numbers.
enum class SheetText {
  kSheet,        // "Лист": the layout program's one sheet is named by it followed by " 1"
  kNewTemplate,  // "Новый": name of a template made from a sheet
  kNone,         // "Нет": a slot without a title block
};

// What the sheet code asks of the program it runs in. The schematic program hosts many sheets,
// the layout program one; both answer for the sheet being shown.
class SheetHost {
 public:
  virtual ~SheetHost() = default;

  // Page settings of the sheet being shown and edited.
  virtual TPageRec& CurrentPage() = 0;
  // Line width of frames and title blocks, world units.
  virtual double FrameLineWidth() const = 0;
  // What a title-block field of content 1 shows: the name of the sheet being shown.
  virtual std::string CurrentSheetName() const = 0;
  // The document's file path; empty while the document has none.
  virtual std::string DocumentFileName() const = 0;
  virtual std::string Text(SheetText id) const = 0;
  // The schematic program outlines a hovered field with the frame line width; the layout
  // program keeps the pen width in force.
  virtual bool HoverOutlineUsesFrameWidth() const { return true; }
  // Shows a sheet size read from the printer in the page dialog (world units; the schematic
  // program shows 3 decimals of the display unit, the layout program 2).
  virtual void ShowSheetSize(double /*width*/, double /*height*/) {}
};

// Switches a view's mirror off for the lifetime of the guard.
class MirrorOff {
 public:
  explicit MirrorOff(SheetView& v) : view_(v), was_(v.SetMirror(false)) {}
  ~MirrorOff() { view_.SetMirror(was_); }
  MirrorOff(const MirrorOff&) = delete;
  MirrorOff& operator=(const MirrorOff&) = delete;

 private:
  SheetView& view_;
  bool was_;
};

}  // namespace sheets
