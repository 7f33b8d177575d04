#pragma once
// The schematic program's print preview TForm23: one sheet at the printer's paper size with the
// schematic as it will print, the print scale, the drawing's place on the sheet and the printing
// of the current sheet or of all. The arithmetic is sheets/print_preview.h's; the drawing and
// the printing are the program's, through PreviewHost.
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "sheets/print_preview.h"
#include "sheets/ui/dialog_host.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace platform {
class DrawingArea;
class QtCanvas;
}  // namespace platform

namespace sheetsui {

// A box without typing shows a value that is none of its items (a stepped print scale) as its
// placeholder; both programs' previews show their scales so.
void ShowBoxText(QComboBox* box, const std::string& text);
// Room in a print scale box for the largest scale, which it shows as its placeholder once a
// scale button or a typed scale reaches it: its items alone size it for "400%" and cut "10000%".
void RoomForLargestPrintScale(QComboBox* box);

// What the preview asks of the program that shows it.
class PreviewHost {
 public:
  virtual ~PreviewHost() = default;
  // The page code's host: the current sheet's page, the printer and its orientation.
  virtual SheetDialogHost& Sheets() = 0;
  virtual sheets::SheetPages& Pages() = 0;
  virtual std::vector<std::string> SheetNames() const = 0;
  virtual int CurrentSheet() const = 0;
  virtual void SetCurrentSheet(int sheet) = 0;
  // Draws the current sheet onto the canvas as the preview shows it: the white page with its
  // grey outline, then the printout at the state's zoom, centre, print scale and shift.
  virtual void DrawPreview(platform::Canvas& canvas, int width, int height,
                           const sheets::TPreviewState& state) = 0;
  // The main window's print command for every sheet (Button1), and the current sheet alone
  // (Button3), with the preview's print scale, shift and table setting.
  virtual void PrintAll(const sheets::TPreviewState& state) = 0;
  virtual void PrintCurrent(const sheets::TPreviewState& state) = 0;
  // The drawing timer's RepaintAllowed; the preview clears it when it draws a drag.
  virtual bool& RepaintAllowed() = 0;
  // The input box of Button4: caption and prompt.
  virtual std::string ScaleCaption() const = 0;
  virtual std::string ScalePrompt() const = 0;
  virtual void Repaint() {}
};

class TForm23 : public QWidget {
 public:
  TForm23(PreviewHost& host, QWidget* parent = nullptr);
  ~TForm23() override;

  const sheets::TPreviewState& State() const { return state_; }
  sheets::TPreviewState& State() { return state_; }

  // The first tick of V_Timer: lay the window out and show the current sheet.
  void V_TimerTimer();
  // Showing the sheet: the printer turned as the sheet, the sheet sized to its paper, the whole
  // page fitted into the image, drawn.
  void ShowSheet();
  void DrawPreview();

  void ComboBox1Change(int index);
  void ComboBox2Change(int index);
  void ComboBox3Change(int index);
  void Button4Click();
  void SBUpClick();
  void SBDownClick();
  void SBMoveClick();
  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();

  QLabel *StaticText1, *StaticText2, *StaticText3;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
  QPushButton *Button4, *Button1, *Button3, *Button2;
  QToolButton *SBUp, *SBDown, *SBMove, *SBPan;
  QCheckBox* CB_ScaleTables;
  QFrame* Bevel4;
  platform::DrawingArea* Image1;
  QTimer* V_Timer;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FormShow();
  void FormClose();
  void PlaceImage();
  void ShowPrintScale();
  void ShowZoom();
  void PanMode();

  PreviewHost& host_;
  sheets::TPreviewState state_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  QButtonGroup* moveGroup_ = nullptr;
  QWidget* panel_ = nullptr;
  bool open_ = false;
};

}  // namespace sheetsui
