/*
 * Builds the stand-alone pattern of a component: it copies the first part's pattern, writes pin or
 * component names into the comments of pads bound to pins of any part, then renames the copy.
 */
#include "common/component_pattern.h"

namespace common {

void CommentBoundPads(TComRecord& pattern, const TRecAr& component, BoundPadComment comment) {
  if (component.empty()) return;
  // The bound is the first part's pattern, which the copy was made from.
  const std::size_t last = component[0].pattern.pads.size();
  for (const TERecord& part : component) {
    for (const TECont& pin : part.pins) {
      if (!pin.used || pin.padIndex < 1) continue;
      const auto p = static_cast<std::size_t>(pin.padIndex);
      // The second test protects the pattern passed in, which may hold fewer pads than the first
      // part's.
      if (p + 1 >= last || p >= pattern.pads.size()) continue;
      pattern.pads[p].comment =
          comment == BoundPadComment::PinName ? pin.name : component[0].componentName;
    }
  }
}

std::optional<TComRecord> ComponentPattern(const TRecAr& component, BoundPadComment comment,
                                           LayerCopy layers) {
  if (component.empty()) return std::nullopt;
  TComRecord pattern;
  CopyComRecord(pattern, component[0].pattern, layers);
  CommentBoundPads(pattern, component, comment);
  // Set after the copy, so the component's name stands whatever name the pattern carried.
  pattern.name = component[0].componentName;
  return pattern;
}

}  // namespace common
