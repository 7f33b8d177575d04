#pragma once
// The schematic program's side of the sheet windows: many sheets, each with its own page, the
// program's texts, unit, printer and font dialog, and the undo step a page change makes.
#include "rozararez/files/document.h"

#include <functional>
#include <memory>
#include <string>

#include "common/langfile.h"
#include "common/langtables.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/shell/program_state.h"
#include "sheets/ui/program_printer.h"
#include "sheets/ui/sheet_windows.h"

namespace rozararez {

// The current sheet of the document as the sheet windows see it. The program state (settings,
// language, folder) and the paint state belong to the main window.
class RozararezSheetHost : public sheetsui::SheetDialogHost {
 public:
  RozararezSheetHost(RozararezProgram& program, TSchPaintState& paint);

  // What the main window does for the windows.
  std::function<void()> OnRepaint;           // RedrawNeeded
  std::function<void()> OnFieldDialogClosed;
  std::function<void()> OnFrameChecks;       // N_Stamp and N_PageBorder follow the settings
  std::function<void()> OnModified;          // an undo snapshot was pushed
  std::function<bool(std::string&, int&, common::TColor&)> FontDialog;
  sheetsui::SheetWindows* Windows = nullptr;
  SchemDocumentUi* DocumentUi = nullptr;     // the main window; none: only marked unsaved

  // The page window opened and closed: what its closing steps change beyond what it already
  // recorded is one more undo step.
  void PageDialogOpened();
  void PageDialogClosed();
  // The main window put other pages in place (another document, Undo, Redo): the window's
  // closing steps compare with these.
  void PagesReplaced();

  bool HasPage() const;
  sheets::TPageRec& CurrentPage() override;
  double FrameLineWidth() const override;
  std::string CurrentSheetName() const override;
  std::string DocumentFileName() const override;
  void ShowSheetSize(double width, double height) override;

  std::string Message(sheetsui::DialogText id) const override;
  std::string WriteFailureCause(const std::exception& error) const override;
  double UnitFactor() const override;
  std::string UnitLabel() const override;
  std::unique_ptr<sheets::SheetView> MakeView(platform::Canvas& canvas, int width,
                                              int height) override;
  bool ManySheets() const override { return true; }
  void ApplyToAllSheets() override;
  void MarkModified() override;
  void Repaint() override;
  void FieldDialogClosed() override;
  bool ShowFrame() const override;
  void SetShowFrame(bool on) override;
  bool ShowPageBorder() const override;
  void SetShowPageBorder(bool on) override;
  bool ChooseFont(std::string& name, int& size, common::TColor& color) override;
  platform::PrinterFactsSource& Printer() override;
  bool SetPrinterLandscape(bool landscape) override;
  bool PrinterLandscape(bool& landscape) override;
  sheetsui::PrinterSetupResult RunPrinterSetup() override;
  std::filesystem::path ProgramFolder() const override;

  // The program's printer, which the page dialog sets up and the print commands print on.
  QPrinter& PrinterDevice() { return printer_.Device(); }
  // The current sheet for the renderer, with the program's texts.
  SchematicSheetHost DrawingHost();

 private:
  RozararezProgram& program_;
  TSchPaintState& paint_;
  sheetsui::ProgramPrinter printer_;
  sheets::TPageRec noPage_;
  bool pageDialogOpen_ = false;
  sheets::SheetPages recordedPages_;  // the pages as the history last recorded them
};

// Which control of the sheet windows takes which record of the schematic program's tables 10,
// 19, 20, 27 and 28, and of the print preview's table 22.
const common::LangProgram& SheetWindowsLanguage();
void ApplySheetWindowTexts(sheetsui::SheetWindows& windows, const common::TLanguage& lang);
inline constexpr int kLangPreviewForm = 22;

// The sheet windows of the schematic program with their host, built once at start-up after the
// settings and the language are loaded. File menu "Параметры страницы..." (N_Page, SBPage):
// N_PageClick(); the editor's pointer tracking: TrackStampHover; its press on a hovered field:
// StampFieldPress.
class RozararezSheets {
 public:
  RozararezSheets(RozararezProgram& program, TSchPaintState& paint, QWidget* mainWindow = nullptr);

  void N_PageClick();
  bool TrackStampHover(const view::TSchematicView& mainView, double x, double y);
  bool StampFieldPress() { return Windows.PressOnHoveredField(); }

  RozararezSheetHost Host;
  sheetsui::SheetWindows Windows;
};

}  // namespace rozararez
