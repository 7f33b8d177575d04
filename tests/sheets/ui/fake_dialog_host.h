/*
 * Lets the sheet windows run in tests without a main window, a real printer or a font dialog. A
 * test sets the public fields of FakeDialogHost before it opens a window; the window reads and
 * changes them through the host interface, and the test then checks the page, the switches and the
 * call counters. MakeView wraps a canvas in a CanvasView for drawing, and SampleStamp supplies a
 * title block with known cells and fields.
 */
#pragma once
// A host for the sheet windows with a made-up printer and font dialog, and a view that draws
// on whatever canvas it is given by the schematic view's rule.
#include <filesystem>
#include <memory>
#include <string>

#include "common/rounding.h"
#include "sheets/ui/dialog_host.h"

namespace sheetsui::test {

// Puts the drawing origin at the middle of the canvas. At width 200 and scale 2, x = 10 lands on
// pixel 10 * 2 + 100 = 120.
class CanvasView : public sheets::SheetView {
 public:
  CanvasView(platform::Canvas& c, int w, int h) : c_(c), w_(w), h_(h) {}
  platform::Canvas& Canvas() override { return c_; }
  double Scale() const override { return scale_; }
  void SetScale(double s) override { scale_ = s; }
  double DeviceCentreX() const override { return w_ / 2.0; }
  double DeviceCentreY() const override { return h_ / 2.0; }
  bool IsPrinting() const override { return false; }
  void Line(double x1, double y1, double x2, double y2) override {
    c_.MoveTo(X(x1), Y(y1));
    c_.LineTo(X(x2), Y(y2));
  }
  void FrameRect(double x1, double y1, double x2, double y2) override {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
  }
  // Only the position is scaled. The unnamed arguments are ignored, so they cannot affect the
  // output.
  void Text(int, std::string_view text, double x, double y, double) override {
    c_.TextOut(X(x), Y(y), text);
  }

 private:
  int X(double x) const { return common::RoundInt(x * scale_) + w_ / 2; }
  int Y(double y) const { return common::RoundInt(y * scale_) + h_ / 2; }
  // Borrowed, not owned: the canvas must outlive the view.
  platform::Canvas& c_;
  int w_, h_;
  double scale_ = 1.0;
};

class FakePrinter : public platform::PrinterFactsSource {
 public:
  bool present = true;
  // The tests expect a sheet 297.08 mm wide from these facts, which agrees with 3508 * 287 / 3389
  // = 297.077 rounded to two decimals; new numbers here need new expectations there.
  platform::PrinterFacts facts{287, 200, 3389, 2362, 3508, 2480};
  // On failure the output is left untouched.
  bool Query(platform::PrinterFacts& out) override {
    if (!present) return false;
    out = facts;
    return true;
  }
};

class FakeDialogHost : public SheetDialogHost {
 public:
  sheets::TPageRec page = sheets::FactoryPageRec();
  std::filesystem::path folder;
  // Drawing units per shown unit. UnitLabel stays "mm" whatever is set here, so tests in other
  // units should compare numbers, not labels.
  double unitFactor = 3.0;
  bool many = false;
  int modified = 0, repaints = 0, appliedToAll = 0, fieldClosed = 0;
  bool frame = true, border = false;
  // Set to false to act as a cancelled font dialog: ChooseFont then leaves the caller's values
  // alone.
  bool fontOk = true;
  std::string fontName = "Courier New";
  int fontSize = 14;
  common::TColor fontColor = common::RGB(255, 0, 0);
  FakePrinter printer;
  bool landscape = true;
  PrinterSetupResult setup = PrinterSetupResult::Confirmed;

  sheets::TPageRec& CurrentPage() override { return page; }
  double FrameLineWidth() const override { return 1.0; }
  std::string DocumentFileName() const override { return {}; }
  double UnitFactor() const override { return unitFactor; }
  std::string UnitLabel() const override { return "mm"; }
  std::unique_ptr<sheets::SheetView> MakeView(platform::Canvas& c, int w, int h) override {
    return std::make_unique<CanvasView>(c, w, h);
  }
  bool ManySheets() const override { return many; }
  // Only counts the call; no other sheet is changed.
  void ApplyToAllSheets() override { ++appliedToAll; }
  void MarkModified() override { ++modified; }
  void Repaint() override { ++repaints; }
  void FieldDialogClosed() override { ++fieldClosed; }
  bool ShowFrame() const override { return frame; }
  void SetShowFrame(bool on) override { frame = on; }
  bool ShowPageBorder() const override { return border; }
  void SetShowPageBorder(bool on) override { border = on; }
  bool ChooseFont(std::string& n, int& s, common::TColor& c) override {
    if (!fontOk) return false;
    n = fontName;
    s = fontSize;
    c = fontColor;
    return true;
  }
  platform::PrinterFactsSource& Printer() override { return printer; }
  bool SetPrinterLandscape(bool l) override {
    if (!printer.present) return false;
    landscape = l;
    return true;
  }
  bool PrinterLandscape(bool& l) override {
    if (!printer.present) return false;
    l = landscape;
    return true;
  }
  PrinterSetupResult RunPrinterSetup() override {
    // The prepared answer counts only while a printer is present.
    return printer.present ? setup : PrinterSetupResult::NoPrinter;
  }
  std::filesystem::path ProgramFolder() const override { return folder; }
};

// A title block of 3 x 2 cells, 150 x 30: field 0 over the whole first row, field 1 in cell
// (2, 1), the rest without a field.
inline sheets::TStamp SampleStamp(const std::string& name) {
  sheets::TStamp s;
  s.name = name;
  sheets::InitStamp(s, 3, 2, 150.0, 30.0);
  // Both fields must exist before the cells refer to them by index and their texts are set below.
  sheets::AddStampField(s);
  sheets::AddStampField(s);
  for (int c = 0; c < 3; ++c) s.cellField[static_cast<std::size_t>(c)][0] = 0;
  s.cellField[2][1] = 1;
  s.fields[0].text = "Изделие";
  s.fields[1].text = "Лист";
  s.fields[1].content = 1;
  // Comes last because the field rectangles follow from the cells assigned above: field 0 covers
  // three cells of 50 x 15, so it is 150 x 15.
  sheets::LayoutStampFields(s);
  return s;
}

}  // namespace sheetsui::test
