#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "sheets/page_settings.h"
#include "sheets/stamp.h"

namespace sheets {

// A sheet template: a named, stored set of one sheet's page settings. It has no slot names of
// its own; applying it names the slots after its title blocks.
struct TPageStand {
  std::string name;
  std::string zoneFontName;
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  double sheetWidth = 0.0;
  double sheetHeight = 0.0;
  double zoneWidthX = 0.0;
  double zoneWidthY = 0.0;
  std::array<TStamp, kStampSlots> stamps;  // slots 1 to 6
  std::int32_t zoneFontSize = 0;
  std::int32_t zoneCountX = 0;
  std::int32_t zoneCountY = 0;
  std::int32_t zoneStandard = 0;
  bool zoneMarking = false;
  bool zoneBorders = false;

  bool operator==(const TPageStand&) const = default;
};

using TSheetTemplates = std::vector<TPageStand>;

inline constexpr const char* kPageStandSignature = "QWSTAND2";
inline constexpr const char* kPageStandSignatureV1 = "QWSTAND1";  // no zone borders and widths
inline const std::filesystem::path kPageStandFile = std::filesystem::path("Data") / "pagestand.dat";

// A template holding the page's settings and deep copies of its title blocks.
TPageStand PageStandFromPage(const TPageRec& page, const std::string& name);
// The template's settings onto a page; each slot is named after its new title block.
void ApplyPageStand(TPageRec& page, const TPageStand& t);

// The file image: signature "QWSTAND2", count, templates. Throws common::CodecError for a value
// the format cannot hold.
void PutSheetTemplates(common::TFileBuffer& buf, const TSheetTemplates& list);
// Reads a file image of version 1 or 2 into `list`. False, `list` untouched, for another
// signature or damaged data.
bool GetSheetTemplates(common::TFileBuffer& buf, TSheetTemplates& list);

// Data/pagestand.dat of the program folder. A missing file, another format or damaged data
// leave the list as it was; the result says whether it was replaced.
bool LoadSheetTemplates(TSheetTemplates& list, const std::filesystem::path& programFolder);
// Writes the whole list. Throws common::CodecError or common::FileIoError; nothing is written
// when a value cannot be encoded.
void SaveSheetTemplates(const TSheetTemplates& list, const std::filesystem::path& programFolder);

}  // namespace sheets
