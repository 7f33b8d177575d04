/*
 * Connects the shared sheet code to the schematic: drawing calls are forwarded to the wrapped
 * view, and questions about the page, caption and texts are answered from the document's current
 * sheet.
 */
#include "rozararez/editor/sheet_view.h"

namespace rozararez {

void SchematicSheetView::Line(double x1, double y1, double x2, double y2) {
  view::ViewLine(view_, x1, y1, x2, y2);
}

void SchematicSheetView::FrameRect(double x1, double y1, double x2, double y2) {
  view::ViewFrameRect(view_, x1, y1, x2, y2);
}

void SchematicSheetView::Text(int angle, std::string_view text, double x, double y,
                              double size) {
  view::ViewText(view_, angle, text, x, y, size);
}

bool SchematicSheetHost::HasPage() const {
  return doc_.CurSheet >= 0 && doc_.CurSheet < static_cast<int>(doc_.Pages.Pages.size());
}

sheets::TPageRec& SchematicSheetHost::CurrentPage() {
  if (!HasPage()) {
    // Emptied on each call, so that values a caller wrote through the reference do not turn up the
    // next time.
    noPage_ = sheets::TPageRec{};
    return noPage_;
  }
  return doc_.Pages.Pages[static_cast<std::size_t>(doc_.CurSheet)];
}

std::string SchematicSheetHost::Text(sheets::SheetText id) const {
  switch (id) {
    case sheets::SheetText::kSheet: return texts_.Sheet;
    case sheets::SheetText::kNewTemplate: return texts_.NewTemplate;
    default: return texts_.None;
  }
}

std::string SchematicSheetHost::CurrentSheetName() const {
  // Checked against SheetNames and not through HasPage, as the two lists may differ in length; out
  // of range gives an empty caption.
  if (doc_.CurSheet < 0 || doc_.CurSheet >= static_cast<int>(doc_.SheetNames.size())) return {};
  return doc_.SheetNames[static_cast<std::size_t>(doc_.CurSheet)];
}

}  // namespace rozararez
