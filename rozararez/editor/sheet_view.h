#pragma once
#include <string>

#include "common/view/view.h"
#include "rozararez/model/schematic.h"
#include "sheets/host.h"

namespace rozararez {

// The sheet code's view over a schematic view: its device centre, text sizes and printing rule
// are the view's own, so that the frame and the title blocks line up with the sheet.
class SchematicSheetView : public sheets::SheetView {
 public:
  explicit SchematicSheetView(view::TView& view) : view_(view) {}

  platform::Canvas& Canvas() override { return *view_.Canvas; }
  double Scale() const override { return view_.Scale; }
  void SetScale(double scale) override { view_.Scale = scale; }
  double DeviceCentreX() const override { return view_.CentreX; }
  double DeviceCentreY() const override { return view_.CentreY; }
  bool IsPrinting() const override {
    return view_.Options != nullptr && view_.Options->IsPrinting;
  }

  void Line(double x1, double y1, double x2, double y2) override;
  void FrameRect(double x1, double y1, double x2, double y2) override;
  void Text(int angle, std::string_view text, double x, double y, double size) override;

 private:
  view::TView& view_;
};

// The texts the sheet code asks the schematic program for (messages it keeps under its own
// numbers; the language file may replace them).
struct TSheetTexts {
  std::string Sheet = "Лист";
  std::string NewTemplate = "Новый";
  std::string None = "Нет";
};

// The current sheet of a schematic as the sheet code sees it: its page record, its tab's caption
// and the document's file. A document whose pages do not reach the current sheet has no page to
// draw (HasPage); its CurrentPage is then an empty record of the host's own, never one beyond the
// pages.
class SchematicSheetHost : public sheets::SheetHost {
 public:
  SchematicSheetHost(Schematic& doc, double frameLineWidth, std::string fileName = {},
                     TSheetTexts texts = {})
      : doc_(doc), frameLineWidth_(frameLineWidth), fileName_(std::move(fileName)),
        texts_(std::move(texts)) {}

  bool HasPage() const;
  sheets::TPageRec& CurrentPage() override;
  double FrameLineWidth() const override { return frameLineWidth_; }
  std::string Text(sheets::SheetText id) const override;
  std::string CurrentSheetName() const override;
  std::string DocumentFileName() const override { return fileName_; }

 private:
  Schematic& doc_;
  double frameLineWidth_;
  std::string fileName_;
  TSheetTexts texts_;
  sheets::TPageRec noPage_;
};

}  // namespace rozararez
