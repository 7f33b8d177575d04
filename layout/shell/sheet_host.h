#pragma once
// The layout program's side of the sheet windows: its view under the sheet code, its texts and
// message numbers, its unit, printer and font dialog, and the one page of the board.
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/langfile.h"
#include "common/langtables.h"
#include "layout/shell/settings.h"
#include "layout/view/view.h"
#include "sheets/ui/program_printer.h"
#include "sheets/ui/sheet_windows.h"

namespace layout {

// The board's one page as the sheet code and windows see it. The page record, the settings (unit,
// N_Stamp, N_PageBorder, title-block line width) and the language belong to the main window.
class LayoutSheetHost : public sheetsui::SheetDialogHost {
 public:
  LayoutSheetHost(sheets::TPageRec& page, LayoutSettings& settings, const common::TLanguage& lang,
                  std::filesystem::path programFolder);

  // What the main window does for the windows.
  std::function<void()> OnModified;        // DocumentSaved := false, recent menu
  std::function<void()> OnRepaint;         // ClearView, RedrawAll
  std::function<void()> OnFieldDialogClosed;  // StampDialogClosed := 1, RedrawNeeded
  // The frame and page-border switches changed from the page window: what draws the page and
  // finds its title-block fields takes them, as it does from the View menu's items.
  std::function<void()> OnFrameChecks;
  // The main window's font dialog; without one a plain font dialog keeps the colour.
  std::function<bool(std::string&, int&, common::TColor&)> FontDialog;
  std::string FileName;  // the board's file, empty while unnamed
  // The windows whose page dialog shows a size read from the printer.
  sheetsui::SheetWindows* Windows = nullptr;

  sheets::TPageRec& CurrentPage() override { return page_; }
  double FrameLineWidth() const override { return settings_.StampLineWidth; }
  std::string DocumentFileName() const override { return FileName; }
  bool HoverOutlineUsesFrameWidth() const override { return false; }
  void ShowSheetSize(double width, double height) override;

  std::string Message(sheetsui::DialogText id) const override;
  std::string WriteFailureCause(const std::exception& error) const override;
  double UnitFactor() const override { return settings_.UnitFactor; }
  std::string UnitLabel() const override { return settings_.UnitLabel; }
  int PrinterSizeDecimals() const override { return 2; }
  bool CompareSizeInDisplayUnit() const override { return true; }
  std::unique_ptr<sheets::SheetView> MakeView(platform::Canvas& canvas, int width,
                                              int height) override;
  void MarkModified() override;
  void Repaint() override;
  void FieldDialogClosed() override;
  bool ShowFrame() const override { return settings_.N_Stamp; }
  void SetShowFrame(bool on) override;
  bool ShowPageBorder() const override { return settings_.N_PageBorder; }
  void SetShowPageBorder(bool on) override;
  bool ChooseFont(std::string& name, int& size, common::TColor& color) override;
  platform::PrinterFactsSource& Printer() override;
  bool SetPrinterLandscape(bool landscape) override;
  bool PrinterLandscape(bool& landscape) override;
  sheetsui::PrinterSetupResult RunPrinterSetup() override;
  std::filesystem::path ProgramFolder() const override { return programFolder_; }
  // The program's printer, which the page dialog sets up and the print command prints on.
  QPrinter& PrinterDevice() { return printer_.Device(); }

 private:
  sheets::TPageRec& page_;
  LayoutSettings& settings_;
  const common::TLanguage& lang_;
  std::filesystem::path programFolder_;
  sheetsui::ProgramPrinter printer_;
};

// The page settings that the layout program keeps in its settings store, as a page record
// (title blocks empty, named by the stored names) and back.
sheets::TPageRec PageFromSettings(const LayoutSettings& s);
void PageToSettings(const sheets::TPageRec& page, LayoutSettings& s);

// Which control of the sheet windows takes which record of the layout program's tables 12, 28,
// 29, 44 and 45.
const common::LangProgram& SheetWindowsLanguage();
// Puts the texts of those tables into the windows.
void ApplySheetWindowTexts(sheetsui::SheetWindows& windows, const common::TLanguage& lang);

// The sheet windows of the layout program with their host, built once at start-up after the
// settings and the language are loaded:
//   LayoutSheets sheets(page, settings, lang, programFolder, mainWindow);
// File menu "Параметры страницы..." (N_Page, SBPage): sheets.N_PageClick();
// pointer tracking with the select tool: sheets.TrackStampHover(MainView, x, y) for the hovered
// field;
// a left press of the select tool with a hovered field and nothing else hovered:
//   sheets.StampFieldPress().
class LayoutSheets {
 public:
  LayoutSheets(sheets::TPageRec& page, LayoutSettings& settings, const common::TLanguage& lang,
               const std::filesystem::path& programFolder, QWidget* mainWindow = nullptr);

  void N_PageClick() { Windows.ShowPageParameters(); }
  // The hover test of slots 1..6 on the main view; the field found is outlined in green.
  bool TrackStampHover(const TView& mainView, double x, double y);
  bool StampFieldPress() { return Windows.PressOnHoveredField(); }

  LayoutSheetHost Host;
  sheetsui::SheetWindows Windows;
};

}  // namespace layout
