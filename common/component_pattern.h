#pragma once
#include <optional>

#include "common/complib.h"
#include "common/patternlib.h"

namespace common {

// What a pad bound to a pin is commented with when a component's pattern is taken on its own:
// the board shows the pin's name, the pattern editor the component's name.
enum class BoundPadComment { PinName, ComponentName };

// For every part in order and every live pin bound to a pad slot 1 .. last - 1 of the first
// part's pattern, that pad's comment (later parts overwrite earlier ones).
void CommentBoundPads(TComRecord& pattern, const TRecAr& component, BoundPadComment comment);

// The pattern a component stands for: its first part's pattern, named after the component, its
// bound pads commented. The changeable marks are kept (the caller clears them when it places
// the pattern from a loaded library). An empty component gives nothing.
std::optional<TComRecord> ComponentPattern(const TRecAr& component, BoundPadComment comment,
                                           LayerCopy layers = LayerCopy::KeepDestination);

}  // namespace common
