#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/filebuffer.h"
#include "common/pattern.h"

namespace common {

// A pattern library in memory (*.lib, also Data/comcont.dat and Data/comstand.dat).
struct TLibrary {
  std::int32_t count = 0;     // patterns in the file; -1 when cleared
  std::int32_t selected = 0;  // selected pattern; -1 when cleared
  std::string name;           // shown on the library button
  std::string comment;        // the button's hint, the library lists' second text
  std::vector<TComRecord> patterns;  // a pattern with a negative kind is an empty slot
};

inline constexpr std::string_view kPatternLibrarySignature = "QVCLIB1";

// How a full read went. Every failure leaves the library exactly as it was; the caller shows its
// program's bad-library message for both.
enum class LibraryRead {
  Ok,
  NotALibrary,  // the file does not begin with the signature
  Damaged,      // truncated, or a count the file cannot hold
};

// count 0, selected 0, no patterns, empty name and comment.
void InitPatternLibrary(TLibrary& lib);
// No patterns, count -1, selected -1; name and comment kept.
void ClearPatternLibrary(TLibrary& lib);

// Reads a whole library file. The selected index is kept. Throws FileIoError when the file
// cannot be opened.
LibraryRead ReadPatternLibrary(TLibrary& lib, const std::filesystem::path& path);
// The same on a loaded buffer (read from its current position).
LibraryRead ReadPatternLibrary(TLibrary& lib, TFileBuffer& buf);

// Reads count, name and comment from the first block only; the pattern array gets count empty
// records. A file of another format, or a header that does not fit, changes nothing and gives
// false. Throws FileIoError when the file cannot be opened.
bool ReadPatternLibraryHeader(TLibrary& lib, const std::filesystem::path& path);

// Trims the count to one past the last pattern of kind >= 0 (kept when there is none, but never
// beyond the pattern array or below 0), then writes the file, replacing it. A value the format
// cannot hold throws CodecError before the file is touched; a failed write throws FileIoError.
void WritePatternLibrary(TLibrary& lib, const std::filesystem::path& path);
// Trims the count and appends the whole file image to the buffer.
void PutPatternLibrary(TFileBuffer& buf, TLibrary& lib);

// What a pattern copy does with the layer lists.
enum class LayerCopy {
  KeepDestination,  // the layout program: the destination keeps its own layer lists
  Copy,             // the component editor: the source's lists are copied
  // The pattern editor: copied, and a copy without layers gets layer 0 listing every pad slot
  // 1 .. last - 1; layer 0 is alive afterwards.
  CopyWithLayer0,
};

// Deep copy of a pattern; the layer lists as `layers` says.
void CopyComRecord(TComRecord& dst, const TComRecord& src,
                   LayerCopy layers = LayerCopy::KeepDestination);

// count := one past the last pattern of kind >= 0; unchanged when there is none.
void UpdateLibraryCount(TLibrary& lib);

}  // namespace common
