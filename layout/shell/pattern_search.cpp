#include "layout/shell/pattern_search.h"

#include <utility>

#include "layout/shell/insert_component.h"
#include "layout/shell/texts.h"

namespace layout {
namespace {

constexpr commonui::TPatternSearchTexts kTexts{
    kLangPatternSearch,
    31,  // "Библиотека:"
    26,  // the place button
    "Установить",
    8,    // searching
    10,   // not a library
    41,   // the file exists
    105,  // found
    106,  // a malformed range
    107,  // the libraries' filter
    "TForm7",
};

}  // namespace

TForm6::TForm6(std::filesystem::path programFolder, const common::TLanguage& lang,
               TSearchState& state, QWidget* parent)
    : commonui::TPatternSearchForm(std::move(programFolder), lang, state, kTexts, parent) {
  setObjectName("Form6");
  DrawPatternImage = [this](QImage& image, const common::TComRecord* pattern, double scale) {
    DrawPreviewImage(image, pattern, scale, PolygonStyle, Mirror != nullptr && *Mirror);
  };
  OpenFound = [this](const common::TComRecord& pattern, const common::TSearchSource&) {
    state_.PlaceFromSearch = true;
    if (PlacePattern) PlacePattern(pattern);
    return true;
  };
}

}  // namespace layout
