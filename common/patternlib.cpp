#include "common/patternlib.h"

#include <algorithm>
#include <utility>

#include "common/patternparts.h"

namespace common {
namespace {

// The fewest bytes one stored entry can take: a count whose entries cannot fit in what is left
// of the file is refused before anything is allocated for it.
constexpr std::size_t kMinPatternBytes = 45;


template <class IO> void ComRecordFields(IO& io, FieldRef<IO, TComRecord> p) {
  for (auto& f : p.flags) io.Bool(f);
  io.Bounded(kBodySizeBound, p.bodyWidth, p.bodyHeight);
  io.Bounded(kRowSpacingBound, p.spacing1, p.spacing2);
  io.Bounded(kParametricCountBound, p.count1, p.count2);
  io.Bounded(kPatternKindBound, p.kind);
  io.Bounded(kPadSizeBound, p.padWidth, p.padHeight);
  io.Bounded(kPadShapeBound, p.padShape);
  io.Bool(p.surface);
  io.Bounded(kHoleSizeBound, p.padHole);
  PointsFields(io, p.padPolygon);
  io.List(p.pads, kMinComPadBytes, [](auto& f, auto& c) {
    f.Bounded(kPadNumberBound, c.number);
    f.Bounded(kPadPositionBound, c.x, c.y);
    f.Bool(c.orientation);
    PadBodyFields(f, c);
  });
  ComShapesFields(io, p.shapes);
  ComHolesFields(io, p.holes);
  io.String(p.name);
  ComLayersFields(io, p.layers);
}

bool SignatureMatches(TFileBuffer& buf) {
  try {
    return GetString(buf) == kPatternLibrarySignature;
  } catch (const CodecError&) {
    return false;  // too short to hold any signature: another kind of file
  }
}

}  // namespace

void InitPatternLibrary(TLibrary& lib) {
  lib.count = 0;
  lib.selected = 0;
  lib.patterns.clear();
  lib.name.clear();
  lib.comment.clear();
}

void ClearPatternLibrary(TLibrary& lib) {
  lib.patterns.clear();
  lib.count = -1;
  lib.selected = -1;
}

LibraryRead ReadPatternLibrary(TLibrary& lib, TFileBuffer& buf) {
  if (!SignatureMatches(buf)) return LibraryRead::NotALibrary;
  // Everything goes into a scratch library first, so that a damaged file leaves the caller's
  // library as it was.
  TLibrary read;
  try {
    read.patterns.resize(GetCount(buf, kMinPatternBytes));
    read.count = static_cast<std::int32_t>(read.patterns.size());
    read.name = GetString(buf);
    read.comment = GetString(buf);
    FieldReader io(buf);
    for (TComRecord& p : read.patterns) ComRecordFields(io, p);
  } catch (const CodecError&) {
    return LibraryRead::Damaged;
  }
  lib.count = read.count;
  lib.name = std::move(read.name);
  lib.comment = std::move(read.comment);
  lib.patterns = std::move(read.patterns);
  return LibraryRead::Ok;
}

LibraryRead ReadPatternLibrary(TLibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  LoadFileBuffer(buf, path);
  const LibraryRead result = ReadPatternLibrary(lib, buf);
  ReleaseFileBuffer(buf);
  return result;
}

bool ReadPatternLibraryHeader(TLibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PeekFileBuffer(buf, path);
  if (!SignatureMatches(buf)) return false;
  try {
    const int count = GetInt(buf);
    // Only the first block is here, so the count cannot be checked against the file; the codec
    // keeps it below 32768 empty records.
    if (count < 0) return false;
    std::string name = GetString(buf);
    std::string comment = GetString(buf);
    lib.count = count;
    lib.patterns.assign(static_cast<std::size_t>(count), TComRecord{});
    lib.name = std::move(name);
    lib.comment = std::move(comment);
  } catch (const CodecError&) {
    return false;
  }
  return true;
}

void UpdateLibraryCount(TLibrary& lib) {
  for (std::size_t i = lib.patterns.size(); i-- > 0;) {
    if (lib.patterns[i].kind >= 0) {
      lib.count = static_cast<std::int32_t>(i + 1);
      return;
    }
  }
}

void PutPatternLibrary(TFileBuffer& buf, TLibrary& lib) {
  UpdateLibraryCount(lib);
  // A count outside the pattern array (a cleared library, or one shrunk behind its count) would
  // write records that are not there.
  lib.count = std::clamp<std::int32_t>(lib.count, 0, static_cast<std::int32_t>(lib.patterns.size()));
  PutString(buf, kPatternLibrarySignature);
  PutCount(buf, static_cast<std::size_t>(lib.count));
  PutString(buf, lib.name);
  PutString(buf, lib.comment);
  FieldWriter io(buf);
  for (std::int32_t i = 0; i < lib.count; ++i) {
    TComRecord& pattern = lib.patterns[static_cast<std::size_t>(i)];
    PutNamedEntry(pattern.name, [&] { ComRecordFields(io, pattern); });
  }
}

void WritePatternLibrary(TLibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutPatternLibrary(buf, lib);
  SaveFileBuffer(buf, path);
  ReleaseFileBuffer(buf);
}

void CopyComRecord(TComRecord& dst, const TComRecord& src, LayerCopy layers) {
  if (layers == LayerCopy::KeepDestination) {
    std::vector<TComLayer> own = std::move(dst.layers);
    dst = src;
    dst.layers = std::move(own);
    return;
  }
  dst = src;
  if (layers != LayerCopy::CopyWithLayer0) return;
  if (dst.layers.empty()) {
    dst.layers.resize(1);
    dst.layers[0].number = 0;
    for (std::size_t i = 1; i + 1 < dst.pads.size(); ++i) {
      dst.layers[0].padIndexes.push_back(static_cast<std::int32_t>(i));
    }
  }
  dst.layers[0].alive = true;
}

}  // namespace common
