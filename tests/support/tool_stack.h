#pragma once
#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/text_entry.h"
#include "common/edit/tool.h"
#include "common/edit/zoom_area.h"

// What an editor's tool stack holds, as tests ask it: each answer comes from the tool that owns
// the gesture.
namespace vqtest {

inline bool Typing(const edit::TToolRunner& tools) {
  const auto* t = tools.Find<edit::TTextTool>();
  return t != nullptr && t->Typing();
}

inline bool BandActive(const edit::TToolRunner& tools) {
  const auto* t = tools.Find<edit::TBandTool>();
  return t != nullptr && t->Busy();
}

// 0 no zoom area, 1 armed, 2 its first corner placed.
inline int ZoomAreaStage(const edit::TToolRunner& tools) {
  const auto* t = tools.Find<edit::TZoomAreaTool>();
  return t != nullptr ? t->Stage() : 0;
}

inline bool FigureInProgress(const edit::TToolRunner& tools) {
  const auto* t = tools.Find<edit::TFigureTool>();
  return t != nullptr && t->Busy();
}

}  // namespace vqtest
