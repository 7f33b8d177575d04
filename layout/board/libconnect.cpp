/*
 * Fills the library panel from pattern files and draws its list of patterns. Connecting, tab
 * lookup and reading are done by the common routines; the code here decides when the current
 * library is emptied and when the current tab index moves. For drawing, the selected row gets a
 * preview scaled by PatternPreviewExtent, and its name is written afterwards.
 */
#include "layout/board/libconnect.h"

#include <algorithm>
#include <cmath>

#include "common/filebuffer.h"
#include "common/view/list_row.h"

namespace layout {

void ConnectLibraries(TLibraryPanel& panel, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const std::filesystem::path& folder,
                      bool manual) {
  // The current library is emptied only when the common routine returns true; otherwise it stays
  // as it is.
  if (common::ConnectLibraries(panel, connected, known, folder, manual, kPatternKind))
    common::InitPatternLibrary(panel.CurrentLibrary);
}

common::LibraryRead SelectLibraryTab(TLibraryPanel& panel,
                                     const std::vector<std::string>& connected, int k) {
  const int index = common::LibraryTabIndex(panel, connected, k);
  // An index that matches no tab returns before the current library is touched.
  if (index < 0) return common::LibraryRead::NotALibrary;
  common::InitPatternLibrary(panel.CurrentLibrary);
  // A file gone since the tabs were made leaves the library empty and the current tab as it
  // was, without a word: the tab must not name a library that is not there.
  common::LibraryRead read;
  try {
    read = common::ReadPatternLibrary(panel.CurrentLibrary, connected[static_cast<std::size_t>(index)]);
  } catch (const common::FileIoError&) {
    return common::LibraryRead::Ok;
  }
  // Reached whenever the read returns, even with a result other than Ok; only the exception above
  // leaves the old index.
  panel.CurrentLibraryIndex = index;
  return read;
}

common::LibraryRead ReloadFirstLibrary(TLibraryPanel& panel,
                                       const std::vector<std::string>& connected) {
  common::ClearPatternLibrary(panel.CurrentLibrary);
  common::InitPatternLibrary(panel.CurrentLibrary);
  common::LibraryRead read = common::LibraryRead::Ok;
  // With no first file, the library stays empty, the index is unchanged and the result is Ok. The
  // tabs are reset in either case.
  if (!connected.empty() && common::LibraryFileExists(connected.front())) {
    read = common::ReadPatternLibrary(panel.CurrentLibrary, connected.front());
    panel.CurrentLibraryIndex = 0;
  }
  common::ResetLibraryTabs(panel, static_cast<int>(connected.size()));
  return read;
}

// The result is the largest distance from the origin along either axis, so it is half the side of
// a square around the origin that holds the pattern.
double PatternPreviewExtent(const common::TComRecord& p) {
  double extent = std::abs(p.bodyWidth / 2);
  auto grow = [&extent](double v) { extent = std::max(extent, std::abs(v)); };
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    const common::TComShape& s = p.shapes[i];
    if (s.kind <= 0) continue;
    // Shape coordinates are fractions of the body size: x1 of 0.5 on a body 8 wide reaches 4. Pads
    // and holes below are used unscaled.
    grow(s.x1 * p.bodyWidth);
    grow(s.y1 * p.bodyHeight);
    grow(s.x2 * p.bodyWidth);
    grow(s.y2 * p.bodyHeight);
    if (s.kind == common::skArc3) {
      grow(s.x3 * p.bodyWidth);
      grow(s.y3 * p.bodyHeight);
    }
  }
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (!common::IsLivePad(p.pads, i)) continue;
    // Both sides are tried because the coordinate may be negative: a pad at -6 with padHole 2
    // gives 4 and 8, and 8 counts.
    for (double v : {p.pads[i].x, p.pads[i].y}) {
      grow(v + p.padHole);
      grow(v - p.padHole);
    }
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    const common::TComHole& h = p.holes[i];
    if (!h.live) continue;
    for (double v : {h.x, h.y}) {
      grow(v + h.outerDiameter / 2);
      grow(v - h.outerDiameter / 2);
    }
  }
  return extent;
}

}  // namespace layout

namespace layout {

int PatternListRowCount(const common::TLibrary& lib) {
  // An empty library still has one row, which DrawPatternListRow leaves blank because row 0 fails
  // its bounds check.
  return std::max(1, static_cast<int>(lib.patterns.size()));
}

void DrawSelectedPatternCell(common::TLibrary& lib, platform::Canvas& canvas, int columnWidth,
                             int rowTop, TPolygonSource polygon, bool mirror) {
  if (lib.selected < 0 || static_cast<std::size_t>(lib.selected) >= lib.patterns.size()) return;
  common::TComRecord& pattern = lib.patterns[static_cast<std::size_t>(lib.selected)];
  // The mirror of the view alone: otherwise the picture is drawn as on the screen.
  view::TViewOptions options;
  options.Mirror = mirror;
  // The height puts the middle of the view 35 below the row's top: rowTop 100 gives 270, with its
  // middle at 135.
  TView preview(&canvas, columnWidth, 2 * rowTop + 70, &options);
  // The pattern reaches about 25 units from the origin: an extent of 12.5 gives scale 2. The small
  // addend prevents division by zero for a pattern with no extent.
  preview.Scale = 25.0 / (PatternPreviewExtent(pattern) + 0.000001);
  DrawPatternPreview(pattern, preview, polygon);
}

void DrawPatternListRow(common::TLibrary& lib, platform::Canvas& canvas, int row, int rowTop,
                        int rowHeight, int columnWidth, TPolygonSource polygon, bool mirror) {
  // Rows of height 20 or less are skipped entirely, name included.
  if (row < 0 || static_cast<std::size_t>(row) >= lib.patterns.size() || rowHeight <= 20) return;
  const common::TComRecord& pattern = lib.patterns[static_cast<std::size_t>(row)];
  if (pattern.kind < 0) return;
  if (row == lib.selected)
    DrawSelectedPatternCell(lib, canvas, columnWidth, rowTop, polygon, mirror);
  view::DrawListRowName(canvas, pattern.name, columnWidth, rowTop, rowHeight);
}

}  // namespace layout
