#pragma once
// The print preview window: the page at the printer's paper size with the board as it will be
// printed, its print scale and position on the page, and the objects and layers to print.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/langtables.h"
#include "layout/editor/print_renderer.h"
#include "layout/shell/program_state.h"
#include "sheets/host.h"
#include "sheets/print_preview.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTimer;
class QToolButton;

namespace platform {
class DrawingArea;
class QtCanvas;
class PrinterFactsSource;
}  // namespace platform

namespace layout {

inline constexpr int kLangPrintPreview = 32;    // TForm23's window table
inline constexpr int kMsgScaleCaption = 68;     // "Масштаб"
inline constexpr int kMsgScalePrompt = 69;      // "Введите нужный масштаб в процентах"
inline constexpr int kMsgActiveLayer = 87;      // "Активный"
inline constexpr int kMsgBadPrintScale = 123;   // a print scale of 0 or below, or past the most

// The zoom and print-scale lists and their texts are the sheet code's, shared with the
// schematic program's preview.
using sheets::DraggedOffset;
using sheets::kPreviewZooms;
using sheets::kPrintScales;
using sheets::ParsePrintScale;
using sheets::PercentText;
using sheets::PrintScaleText;

// Which control of TForm23 takes which record of its window table.
const common::LangProgram& PrintPreviewLanguage();

// What the preview needs of the main window.
struct TPreviewHost {
  LayoutProgram* Program = nullptr;
  sheets::SheetHost* Page = nullptr;
  platform::PrinterFactsSource* Printer = nullptr;   // the program's printer
  // Orients the printer by the page (and sizes a PDF printer to it); false: no usable printer.
  std::function<bool()> PreparePrinter;
  std::function<void()> Print;                       // TForm1.N_PrintClick
  // The layer, the layer display mode or the View options changed (and were put back at closing):
  // the main window's layer box and editor follow.
  std::function<void()> OptionsChanged;
};

class TForm23 : public QWidget {
 public:
  TForm23(TPreviewHost host, QWidget* parent = nullptr);
  ~TForm23() override;

  // The preview's part of the print: scale, position, table scaling.
  TPrintLayout Layout() const { return layout_; }
  // The view on the page image, which the print command borrows and gives back.
  TView* PrintView() { return &printView_; }
  bool Ready() const { return ready_; }

  // Set-up, as the first tick of V_Timer runs it once the window has its size.
  void SetUpPage();
  // Redraws the page image when ready.
  void DrawPage();
  // Paints over whatever the drawing put outside the page.
  void ClipToPage(common::TColor background);

  // Handlers.
  void CheckBoxClick(QCheckBox* box);
  void ComboBox1Change(int index);
  void ComboBox2Change(int index);
  void ComboBox3Change(int index);
  void ComboBox5Change(int index);
  void SBScaleUpClick();
  void SBScaleDownClick();
  void Button3Click();
  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();

  QCheckBox *C_Pads, *C_Vias, *C_Holes, *C_Nets, *C_Traces, *C_Board, *C_Components, *C_Shapes,
      *C_Tables, *C_Invert, *C_TableMs;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox5;
  QToolButton *SBScaleUp, *SBScaleDown, *SBMove, *SpeedButton4;
  QPushButton *Button3, *Button1, *Button2;
  QFrame* Bevel4;
  platform::DrawingArea* Image1;
  QTimer *V_Timer, *Timer1;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The main window closing first gives its settings back, before it stores them.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Saved {
    TBoardShowOptions show;
    bool N_Board = true, N_Pads = true, N_Vias = true, N_Invert = false, N_Holes = true;
    bool N_LabelText = false, N_ValueText = false, N_NameText = false, N_NoText = true;
    int LayerShowMode = 0;
    int CurrentLayer = 0;
  };
  void FormShow();
  void FormClose();
  void V_TimerTimer();
  void ShowPrintScale();
  void FillLayerBox();
  void PlaceImage();
  void ReleaseCanvas();
  LayoutProgram& P() { return *host_.Program; }

  TPreviewHost host_;
  TPrintLayout layout_;
  TView printView_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  Saved saved_;
  // The printer's paper, on which the preview shows the page (sheets::PrinterPaper).
  std::pair<double, double> paper_;
  bool ready_ = false;
  bool open_ = false;
  bool dragging_ = false;
  int pressX_ = 0, pressY_ = 0;
  int startX_ = 0, startY_ = 0;
  QButtonGroup* moveGroup_ = nullptr;
};

}  // namespace layout
