/*
 * Turns a component's parts into chooser rows, and a chosen row back into a part index. Grouped
 * rows are built from the same name-and-size text in both directions, so a row made here is found
 * again by comparing texts.
 */
#include "common/section_chooser.h"

#include <algorithm>

namespace common {
namespace {

std::string WithCount(const std::string& name, int n) {
  return name + " (" + std::to_string(n) + ")";
}

// A part's row text with grouping: the first of a group carries the group's size.
std::string GroupedLabel(const TERecord& p) {
  return p.groupPosition == 1 ? WithCount(p.partName, p.groupSize) : p.partName;
}

}  // namespace

TSectionRows SectionChooserRows(const TRecAr& parts, bool grouped) {
  TSectionRows out;
  for (const TERecord& p : parts) {
    if (grouped) {
      // Later members of a run add no row: positions 1, 2, -1 with a run of two named A, then B,
      // give "A (2)" and "B".
      if (p.groupPosition == -1) {
        out.rows.push_back(p.partName);
        out.powerSection = out.powerSection || p.partType == 1;
      } else if (p.groupPosition == 1) {
        out.rows.push_back(WithCount(p.partName, p.groupSize));
      }
    } else if (p.groupPosition > 0) {
      out.rows.push_back(WithCount(p.partName, p.groupPosition));
    } else {
      out.rows.push_back(p.partName);
      out.powerSection = out.powerSection || p.partType == 1;
    }
  }
  out.severalParts = parts.size() >= 2;
  return out;
}

int SectionOfChooserRow(const TRecAr& parts, bool grouped, const std::string& text, int row,
                        int current) {
  const int count = static_cast<int>(parts.size());
  if (grouped) {
    for (int i = 0; i < count; ++i)
      if (GroupedLabel(parts[static_cast<std::size_t>(i)]) == text) return i;
  } else if (row >= 0 && row < count) {
    return row;
  }
  // std::clamp needs its low bound not above its high one, so no parts is answered first.
  return count == 0 ? 0 : std::clamp(current, 0, count - 1);
}

}  // namespace common
