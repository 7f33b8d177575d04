#pragma once
// The undo ring's member `slots` must be read before Qt defines its keyword of that name.
#include "rozararez/files/document.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

#include "common/view/view.h"

class QScrollBar;
class QTabBar;

namespace platform {
class DrawingArea;
class QtCanvas;
}  // namespace platform

namespace rozararez {

// The main window of the schematic program: the drawing area with its two scroll bars and the
// sheet tabs below. It draws the document it is given; the program state around it owns that.
class TForm1 : public QMainWindow {
 public:
  explicit TForm1(SchemDocument& document, QWidget* parent = nullptr);
  ~TForm1() override;

  SchemDocument& Document() { return document_; }
  view::TSchematicView& MainView() { return view_; }

  // The command-line file: opened through the document, then shown from its first sheet.
  bool OpenCommandLineFile(const std::filesystem::path& file, SchemDocumentUi& ui);

  // After the document was replaced (new, opened, undone): tabs, scroll bars and picture follow.
  void DocumentReplaced();
  // The tabs show Schematic::SheetNames, CurSheet the active one.
  void SyncSheetTabs();
  void ShowScrollBars();
  void Redraw();

  // Handlers.
  void ScrollBar1Change(int position);
  void ScrollBar2Change(int position);
  void TabSet1Change(int index);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildControls();
  void ArrangeMainControls();
  void ImageResized(int width, int height);

  SchemDocument& document_;
  view::TViewOptions viewOptions_;
  view::TSchematicView view_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  bool syncing_ = false;  // tabs and bars being set from the model: no change handlers

  platform::DrawingArea* Image1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;  // horizontal
  QScrollBar* ScrollBar2 = nullptr;  // vertical
  QTabBar* TabSet1 = nullptr;        // the sheet tabs
};

}  // namespace rozararez
