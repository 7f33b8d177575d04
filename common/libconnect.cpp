#include "layout/board/libconnect.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/cp1251.h"
#include "common/filebuffer.h"

namespace layout {
namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool HasLibExtension(const fs::path& file) {
  return common::LowerCaseCp1251(file.extension().string()) == ".lib";
}

int ConnectedCount(const std::vector<std::string>& connected) {
  return static_cast<int>(connected.size());
}

}  // namespace

fs::path ResolveLibraryFolder(const fs::path& programFolder, const std::string& libraryFolder) {
  const fs::path folder(libraryFolder);
  return folder.is_absolute() ? folder : programFolder / folder;
}

std::vector<std::string> ListLibraryFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && HasLibExtension(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<std::string> paths;
  for (const fs::path& f : files) paths.push_back(f.string());
  return paths;
}

void ConnectLibraries(TLibraryPanel& panel, std::vector<std::string>& connected,
                      std::vector<std::string>& known, const fs::path& folder, bool manual) {
  panel.LibraryTabOffset = 0;
  if (manual) {
    RemoveMissingLibraries(connected);
  } else {
    connected.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    connected = ListLibraryFiles(folder);
    for (const std::string& path : connected)
      if (!IsKnownLibrary(known, path)) AddKnownLibrary(known, path);
  }
  LoadLibraryTabs(panel, connected);
  common::InitPatternLibrary(panel.CurrentLibrary);
}

void LoadLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected) {
  bool anyDown = false;
  for (int k = 0; k < kLibraryTabCount; ++k) {
    const int i = panel.LibraryTabOffset + k;
    if (i >= ConnectedCount(connected) || !FileExists(connected[static_cast<std::size_t>(i)]))
      continue;
    common::TLibrary header;
    common::InitPatternLibrary(header);
    common::ReadPatternLibraryHeader(header, connected[static_cast<std::size_t>(i)]);
    TLibraryTab& tab = panel.L_Button[static_cast<std::size_t>(k)];
    tab.visible = true;
    tab.caption = header.name;
    tab.hint = header.comment;
    tab.down = i == panel.CurrentLibraryIndex;
    anyDown = anyDown || tab.down;
  }
  if (anyDown) {
    panel.SBLibUp = false;
  } else {
    // One button of the group is always down: the hidden one, so that no library shows pressed.
    for (TLibraryTab& tab : panel.L_Button) tab.down = false;
    panel.SBLibUp = true;
  }
}

void UpdateLibraryTabButtons(TLibraryPanel& panel, int connectedCount) {
  if (connectedCount == 0) {
    panel.L_Button[0].caption.clear();
    panel.L_Button[0].hint.clear();
  }
  for (int k = 2; k <= kLibraryTabCount; ++k)
    if (connectedCount < k) panel.L_Button[static_cast<std::size_t>(k - 1)].visible = false;
  panel.SBLibRightEnabled = connectedCount - panel.LibraryTabOffset > kLibraryTabCount;
  panel.SBLibLeftEnabled = panel.LibraryTabOffset > 0;
}

void ScrollLibraryTabs(TLibraryPanel& panel, const std::vector<std::string>& connected,
                       int step) {
  const int last = std::max(0, ConnectedCount(connected) - kLibraryTabCount);
  panel.LibraryTabOffset = std::clamp(panel.LibraryTabOffset + step, 0, last);
  LoadLibraryTabs(panel, connected);
  panel.SBLibRightEnabled = ConnectedCount(connected) - panel.LibraryTabOffset > kLibraryTabCount;
  panel.SBLibLeftEnabled = panel.LibraryTabOffset > 0;
}

common::LibraryRead SelectLibraryTab(TLibraryPanel& panel,
                                     const std::vector<std::string>& connected, int k) {
  const int index = panel.LibraryTabOffset + k - 1;
  if (k < 1 || k > kLibraryTabCount || index >= ConnectedCount(connected))
    return common::LibraryRead::NotALibrary;
  common::InitPatternLibrary(panel.CurrentLibrary);
  panel.CurrentLibraryIndex = index;
  return common::ReadPatternLibrary(panel.CurrentLibrary, connected[static_cast<std::size_t>(index)]);
}

common::LibraryRead ReloadFirstLibrary(TLibraryPanel& panel,
                                       const std::vector<std::string>& connected) {
  common::ClearPatternLibrary(panel.CurrentLibrary);
  common::InitPatternLibrary(panel.CurrentLibrary);
  common::LibraryRead read = common::LibraryRead::Ok;
  if (!connected.empty() && FileExists(connected.front())) {
    read = common::ReadPatternLibrary(panel.CurrentLibrary, connected.front());
    panel.CurrentLibraryIndex = 0;
  }
  UpdateLibraryTabButtons(panel, ConnectedCount(connected));
  for (TLibraryTab& tab : panel.L_Button) tab.down = false;
  panel.L_Button[0].down = true;
  panel.SBLibUp = false;
  return read;
}

void RemoveMissingLibraries(std::vector<std::string>& connected) {
  std::erase_if(connected, [](const std::string& p) { return !FileExists(p); });
}

void AddConnectedToKnown(const std::vector<std::string>& connected,
                         std::vector<std::string>& known) {
  for (const std::string& path : connected)
    if (!path.empty() && !IsKnownLibrary(known, path)) AddKnownLibrary(known, path);
}

bool IsKnownLibrary(const std::vector<std::string>& known, const std::string& path) {
  const std::string lowered = common::LowerCaseCp1251(path);
  return std::any_of(known.begin(), known.end(), [&](const std::string& k) {
    return common::LowerCaseCp1251(k) == lowered;
  });
}

void AddKnownLibrary(std::vector<std::string>& known, const std::string& path) {
  known.push_back(path);
}

bool IsPatternLibraryFile(const fs::path& path) {
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  common::PeekFileBuffer(buf, path);
  try {
    return common::GetString(buf) == common::kPatternLibrarySignature;
  } catch (const common::CodecError&) {
    return false;
  }
}

std::string LibraryListText(const std::string& path, const std::string& missingText) {
  if (!FileExists(path)) return missingText;
  common::TLibrary header;
  common::InitPatternLibrary(header);
  try {
    common::ReadPatternLibraryHeader(header, path);
  } catch (const common::FileIoError&) {
    // Listed as a library without a name: the list shows what it can.
  }
  return header.name + " (" + header.comment + ")";
}

bool MoveConnectedLibrary(std::vector<std::string>& connected, int index, bool up) {
  const int other = up ? index - 1 : index + 1;
  if (index < 0 || other < 0 || index >= ConnectedCount(connected) ||
      other >= ConnectedCount(connected))
    return false;
  std::swap(connected[static_cast<std::size_t>(index)], connected[static_cast<std::size_t>(other)]);
  return true;
}

void RemoveLibraryEntries(std::vector<std::string>& list, std::vector<int> indices) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(list.size()))
      list.erase(list.begin() + *it);
}

double PatternPreviewExtent(const common::TComRecord& p) {
  double extent = std::abs(p.bodyWidth / 2);
  auto grow = [&extent](double v) { extent = std::max(extent, std::abs(v)); };
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    const common::TComShape& s = p.shapes[i];
    if (s.kind <= 0) continue;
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
  return std::max(1, static_cast<int>(lib.patterns.size()));
}

void DrawSelectedPatternCell(common::TLibrary& lib, platform::Canvas& canvas, int columnWidth,
                             int rowTop, TPolygonSource polygon) {
  if (lib.selected < 0 || static_cast<std::size_t>(lib.selected) >= lib.patterns.size()) return;
  common::TComRecord& pattern = lib.patterns[static_cast<std::size_t>(lib.selected)];
  TView preview(&canvas, columnWidth, 2 * rowTop + 70);
  preview.Scale = 25.0 / (PatternPreviewExtent(pattern) + 0.000001);
  DrawPatternPreview(pattern, preview, polygon);
}

void DrawPatternListRow(common::TLibrary& lib, platform::Canvas& canvas, int row, int rowTop,
                        int rowHeight, int columnWidth, TPolygonSource polygon) {
  if (row < 0 || static_cast<std::size_t>(row) >= lib.patterns.size() || rowHeight <= 20) return;
  const common::TComRecord& pattern = lib.patterns[static_cast<std::size_t>(row)];
  if (pattern.kind < 0) return;
  if (row == lib.selected) DrawSelectedPatternCell(lib, canvas, columnWidth, rowTop, polygon);
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.style = 0;
  canvas.font.escapement = 0;
  canvas.font.color = common::clBlack;
  canvas.brush.color = common::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  const int width = canvas.TextWidth(pattern.name);
  canvas.TextOut(columnWidth / 2 - width / 2, rowTop + rowHeight - 20, pattern.name);
}

}  // namespace layout
