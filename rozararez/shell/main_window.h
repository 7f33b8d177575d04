#pragma once
// The undo ring's member `slots` must be read before Qt defines its keyword of that name.
#include "rozararez/files/document.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

#include "rozararez/editor/editor_context.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/editor/view_state.h"

class QScrollBar;
class QTabBar;
class QTimer;

namespace platform {
class DrawingArea;
class QtCanvas;
}  // namespace platform

namespace rozararez {

// The main window of the schematic program: the drawing area with its two scroll bars and the
// sheet tabs below. It draws the document it is given into its main view on the 20 ms drawing
// timer; the program state around it owns the document.
class TForm1 : public QMainWindow, public TRepaintHooks {
 public:
  explicit TForm1(SchemDocument& document, QWidget* parent = nullptr);
  ~TForm1() override;

  SchemDocument& Document() { return document_; }
  TSchViewState& Views() { return views_; }
  TEditorState& Editor() { return editor_; }
  TSchPaintState& PaintState() { return paint_; }
  TEditorContext EditorContext();

  // The command-line file: opened through the document, then shown from its first sheet.
  bool OpenCommandLineFile(const std::filesystem::path& file, SchemDocumentUi& ui);

  // After the document was replaced (new, opened, undone): view, tabs, scroll bars and picture
  // follow it.
  void DocumentReplaced();
  // The tabs show Schematic::SheetNames, CurSheet the active one.
  void SyncSheetTabs();
  // Ranges and positions of the bars into the widgets, without their change handlers.
  void ShowScrollBars();
  // The next tick of the drawing timer repaints.
  void RequestRedraw() { views_.Flags.RedrawFlag = true; }
  // Clears the bitmap and draws the current sheet at once.
  void Redraw();
  // TRepaintHooks: the current sheet into the main view.
  void DrawSchematic() override;

  // Handlers.
  void ScrollBar1Change(int position);
  void ScrollBar2Change(int position);
  void TabSet1Change(int index);
  void DrawTimerTimer();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  class EditorHost;
  void BuildControls();
  void ArrangeMainControls();
  void ImageResized(int width, int height);
  // The bars' range covers the current sheet, their positions the view's scroll.
  void SetScrollRanges();

  SchemDocument& document_;
  TSchViewState views_;
  TEditorState editor_;
  TSchPaintState paint_;
  std::unique_ptr<EditorHost> editorHost_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  bool syncing_ = false;  // tabs and bars being set from the model: no change handlers

  platform::DrawingArea* Image1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;  // horizontal
  QScrollBar* ScrollBar2 = nullptr;  // vertical
  QTabBar* TabSet1 = nullptr;        // the sheet tabs
  QTimer* DrawTimer = nullptr;
};

}  // namespace rozararez
