#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "common/polygon.h"
#include "common/ui/pattern_search.h"

namespace layout {

// Its own type, so that the main window can name it ahead. The insertion window hands its one
// pattern to the placing tool here, beside the search window's finds rather than in their place:
// the finds stay what that window shows, so that a row chosen there later, or a save, takes
// the row shown.
struct TSearchState : commonui::TPatternSearchState {
  std::optional<common::TComRecord> Inserted;
};

// "Поиск корпусов" (TForm6): the shared pattern search with this program's texts, its board
// preview and the placing tool as what a found pattern is for.
class TForm6 : public commonui::TPatternSearchForm {
 public:
  TForm6(std::filesystem::path programFolder, const common::TLanguage& lang, TSearchState& state,
         QWidget* parent = nullptr);

  // The pad vertex generator's settings for previewing polygon pads (may stay nullptr).
  const common::TPolygonStyle* PolygonStyle = nullptr;
  // The main window's mirror switch, which the preview follows as every view does.
  const bool* Mirror = nullptr;
  // Starts the placing tool with the selected result (ghost, mirrored on the bottom side, the
  // status hint); PlaceFromSearch is already set.
  std::function<void(const common::TComRecord& pattern)> PlacePattern;
};

}  // namespace layout
