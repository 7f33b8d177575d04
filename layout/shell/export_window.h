#pragma once
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/numformat.h"
#include "layout/view/view.h"
#include "platform/window_rules.h"

// What the manufacturing export windows share: reading their length fields and the preview
// window that zooms and drags the export view.
namespace layout {

// Tells the user which text is not a number: `notANumber` (the program's text) and the text in
// double quotes.
void ReportNotANumber(const common::ConversionError& e, const std::string& notANumber);
// Runs a handler; a field that is not a number is reported instead of ending it silently.
template <class F>
void GuardNumbers(const std::string& notANumber, F f) {
  try {
    f();
  } catch (const common::ConversionError& e) {
    ReportNotANumber(e, notANumber);
  }
}
// The file an export writes: asks with dialog (empty: cancelled) until the user picks a file that
// does not exist or answers overwriteQuestion with Yes; No asks for another file. A name without
// an extension gets defaultExtension (".dxf"; empty leaves it). Nothing when cancelled.
std::optional<std::filesystem::path> AskExportFile(const std::function<QString()>& dialog,
                                                   const std::string& overwriteQuestion,
                                                   std::string_view defaultExtension = {});

inline QString ExportText(const std::string& s) { return QString::fromStdString(s); }
// The control under the name the window texts address it by.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromUtf8(name));
  return w;
}

// Makes `button` the window's confirming button, so that Enter in a box presses it, while a box's
// own check comes first: `check` runs as the box is left or Enter is pressed in it (true: the
// text is taken; false: refused, and it says why), and Enter in a box whose check refused ends
// there, the button not pressed. With keepTyping the window keeps what was typed however it
// closes (its boxes are settings it stores as it closes); without, it follows the rule of every
// window with an OK.
void ConfirmAfterBoxChecks(QDialog* window, QPushButton* button,
                           const std::vector<std::pair<QLineEdit*, std::function<bool()>>>& checks,
                           bool keepTyping = true);

// Whether a length (world units) is within what every length box holds: a swell, margin, border
// width or raster step past it sizes an aperture or outline no film has room for.
bool ExportLengthWithinBound(double length);
// The least size a drill symbol and its line are drawn with: what the files' last digit still
// shows (an inch file's 0.0001 in, 0.00762 units, which a millimetre file says as 0.003 mm).
// Less is written as a dot or a line of no width, which no reader draws.
inline constexpr double kLeastExportSize = 0.0075;
// Whether a size (world units) is one a drawing can be made with: from kLeastExportSize to what a
// length box holds.
bool ExportSizeWithinBound(double size);
// A length read from an export box past its bound (a box set without being left, a stored
// setting): refused as the box refuses it, with the length boxes' message.
class ExportOutOfReach : public common::ConversionError {
 public:
  using common::ConversionError::ConversionError;
};
// `length`, read from `box`, when it is within what a length box holds (`size`: a size, from
// kLeastExportSize); otherwise ExportOutOfReach.
double HeldExportLength(double length, const QLineEdit* box, bool size = false);
// A length box of an export window left or Enter pressed in it: true when its text is within the
// bound; otherwise the length boxes' message, and the box shows the setting in force again
// (commonui::ShowLength), ready to be typed over.
bool ExportLengthBoxExit(QLineEdit* box, double unitFactor, double setting);
// The same for a size box, whose refused text gives way to `taken`, the last text it took.
bool ExportSizeBoxExit(QLineEdit* box, double unitFactor, QString& taken);

// A named check box added to the layout.
QCheckBox* AddExportCheck(QWidget* parent, QBoxLayout* layout, const char* name, const char* text,
                          bool checked);

// The boxes of what a Gerber or DXF file holds, all ticked, in the windows' order: pads, vias,
// holes, mounting holes, texts, tables, pictures.
std::tuple<QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*>
AddExportContents(QWidget* parent, QBoxLayout* layout);

// A preview of an export: the picture of the export view, zoomed by ComboBox1 ("25%" .. "600%")
// and dragged with the mouse. Not modal.
class TExportPreview : public QDialog {
 public:
  TExportPreview(QWidget* parent, const QString& caption);
  // A picture of the image's size, the view that make builds for a view of that size, 200 %,
  // and the drawing. A field that is not a number is reported and nothing is shown.
  void ShowView(const std::function<TExportView(const TView&)>& make);
  void Draw();
  // How many times the picture was drawn (a drag draws only when the view has moved).
  int DrawCount() const { return drawCount_; }
  bool eventFilter(QObject* o, QEvent* e) override;
  const QImage& Picture() const { return image_; }
  // The main window's drawing tick: a drag draws at most once per tick and takes the tick;
  // moves between ticks only add up. nullptr: every move that shifts the view draws.
  bool* DrawTick = nullptr;
  // The program's text for a field that is not a number (ReportNotANumber).
  std::string NotANumber;
  QComboBox* ComboBox1;
  QLabel* Image1;

 protected:
  // Draws the export on the view's canvas (white already).
  virtual void DrawOn(TExportView& view) = 0;

 private:
  TExportView view_;
  QImage image_;
  bool dragging_ = false;
  int lastX_ = 0, lastY_ = 0;
  double centreX_ = 0.0, centreY_ = 0.0;
  int drawCount_ = 0;
};

}  // namespace layout
