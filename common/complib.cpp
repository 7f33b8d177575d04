/*
 * Reads, writes, groups and copies component libraries. One set of field templates serves both
 * directions: a FieldReader fills the record and a FieldWriter stores it, so the order of their
 * calls is the file format. Reading takes the version from the signature, then goes through
 * components, parts and their pins, shapes and layers into a scratch library, which is grouped and
 * only then moved into the caller's. Writing uses the current version alone, so an older library
 * is upgraded when it is saved again. The copy functions work from part lists down to pins and
 * shapes and keep a few fields of the destination.
 */
#include "common/complib.h"

#include <algorithm>
#include <utility>

#include "common/patternparts.h"

namespace common {
namespace {

// The fewest bytes one stored entry can take in the oldest version: a count whose entries cannot
// fit in what is left of the file is refused before anything is allocated for it.
constexpr std::size_t kMinPartPatternBytes = 44;
constexpr std::size_t kMinPinBytes = 17;
constexpr std::size_t kMinShapeBytes = 16;
constexpr std::size_t kMinELayerBytes = 7;
constexpr std::size_t kMinPartBytes = 1 + 3 * 2 + 2 * 3 + 3 + kMinPartPatternBytes + 3 * 2;
// A component of versions 3 and 4 may be an empty part count.
constexpr std::size_t kMinComponentBytes = 2;

// PutComponentLibrary passes this to PartFields but takes its signature from a separate constant,
// so the two must change together.
constexpr int kCurrentVersion = 4;
// Older files knew no show-name flag: this pin type stood for "type 0, name shown".
constexpr std::int32_t kOldShowNamePinType = 15;

// 1..4 for an accepted signature, 0 for anything else (a file too short to hold a string too).
int ReadVersion(TFileBuffer& buf) {
  std::string sig;
  try {
    sig = GetString(buf);
  } catch (const CodecError&) {
    return 0;
  }
  for (int v = 1; v <= kCurrentVersion; ++v) {
    if (sig == "QVELIB" + std::to_string(v)) return v;
  }
  return 0;
}


}  // namespace

void GetPartPattern(TFileBuffer& buf, TComRecord& p, bool withName, bool withLayers) {
  FieldReader io(buf);
  PartPatternFields(io, p, withName, withLayers);
}

void PutPartPattern(TFileBuffer& buf, const TComRecord& p, bool withLayers) {
  FieldWriter io(buf);
  PartPatternFields(io, p, true, withLayers);
}

namespace {

// The version tests must match what each older version stored: one field read too many or too few
// shifts everything after it.
template <class IO> void PinFields(IO& io, FieldRef<IO, TECont> pin, int version) {
  io.Bool(pin.used);
  io.Bounded(version >= 4 ? kPinTypeBound : kOldPinTypeBound, pin.pinType);
  io.Bounded(kPinOrientationBound, pin.orientation);
  io.Bounded(kPinPadBound, pin.padIndex);
  io.Bounded(kPadPositionBound, pin.x, pin.y);
  io.Bounded(kPinLengthBound, pin.length);
  io.String(pin.name);
  if (version >= 3) io.String(pin.number);
  if (version >= 4) {
    io.Bool(pin.showName);
    io.Bounded(kPinTextOffsetBound, pin.numberDx, pin.numberDy, pin.nameDx, pin.nameDy);
  } else if constexpr (IO::kReading) {
    // Compiled for reading only, as the writer's pin is const. A stored 15 becomes type 0 with the
    // name shown; a stored 7 stays 7 with the name hidden.
    pin.showName = pin.pinType == kOldShowNamePinType;
    if (pin.showName) pin.pinType = 0;
  }
}

}  // namespace

void GetSymbolShape(TFileBuffer& buf, TPShape& s, bool withWidth) {
  FieldReader io(buf);
  SymbolShapeFields(io, s, withWidth);
}

void PutSymbolShape(TFileBuffer& buf, const TPShape& s) {
  FieldWriter io(buf);
  SymbolShapeFields(io, s, true);
}

namespace {

template <class IO> void PartFields(IO& io, FieldRef<IO, TERecord> part, int version) {
  io.Bool(part.present);
  if (version >= 3) {
    io.Bounded(kPartTypeBound, part.partType);
    io.String(part.partName);
  } else if constexpr (IO::kReading) {
    // Versions 1 and 2 store neither field, so the part gets the normal type and a fixed name.
    part.partType = 0;
    part.partName = "Part 1";
  }
  if (version >= 4) {
    io.Bounded(kPinNumberModeBound, part.pinNumberMode);
  } else if constexpr (IO::kReading) {
    part.pinNumberMode = 0;
  }
  io.Bounded(kSymbolKindBound, part.symbolKind);
  io.Bounded(kSidePinsBound, part.pinsLeft, part.pinsRight);
  io.Bounded(kSymbolSizeBound, part.width, part.height);
  io.String(part.componentName, part.prefix, part.value);
  PartPatternFields(io, part.pattern, version >= 3, true);
  io.List(part.pins, kMinPinBytes, [version](auto& f, auto& pin) { PinFields(f, pin, version); });
  io.List(part.shapes, kMinShapeBytes,
          [version](auto& f, auto& s) { SymbolShapeFields(f, s, version >= 2); });
  io.List(part.layers, kMinELayerBytes, [](auto& f, auto& l) {
    f.Bool(l.flag);
    f.Bounded(kPatternLayerNumberBound, l.number);
    IndexesFields(f, l.pinIndexes);
    IndexesFields(f, l.shapeIndexes);
  });
}

}  // namespace

void InitELibrary(TELibrary& lib) {
  lib.components.clear();
  lib.currentComponent = 0;
  lib.currentPart = 0;
  lib.name.clear();
  lib.description.clear();
}

void ClearELibrary(TELibrary& lib) {
  lib.components.clear();
  lib.currentComponent = -1;
  lib.name.clear();
  lib.description.clear();
}

LibraryRead ReadComponentLibrary(TELibrary& lib, TFileBuffer& buf) {
  const int version = ReadVersion(buf);
  if (version == 0) return LibraryRead::NotALibrary;
  // Everything goes into a scratch library first, so that a damaged file leaves the caller's
  // library as it was.
  TELibrary read;
  try {
    read.name = GetString(buf);
    read.description = GetString(buf);
    // From version 3 on, a component is a part count that may be zero, so only its own small
    // minimum can be demanded. Before that it is exactly one part with no count in front, so the
    // full part minimum of 66 bytes applies.
    read.components.resize(
        GetCount(buf, version >= 3 ? kMinComponentBytes : kMinPartBytes));
    for (TRecAr& parts : read.components) {
      parts.resize(version >= 3 ? GetCount(buf, kMinPartBytes) : 1);
      for (TERecord& part : parts) {
        FieldReader io(buf);
        PartFields(io, part, version);
      }
    }
  } catch (const CodecError&) {
    return LibraryRead::Damaged;
  }
  // Must run before the moves, since it builds the part keys from the scratch library's name and
  // components. No decoding is left to fail after this point, so the caller's library changes only
  // after a complete read.
  GroupPartSections(read);
  lib.name = std::move(read.name);
  lib.description = std::move(read.description);
  lib.components = std::move(read.components);
  return LibraryRead::Ok;
}

LibraryRead ReadComponentLibrary(TELibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  try {
    LoadFileBuffer(buf, path);
  } catch (const FileIoError&) {
    // A file that cannot be read is refused like a damaged one, with the same message.
    return LibraryRead::Damaged;
  }
  const LibraryRead result = ReadComponentLibrary(lib, buf);
  ReleaseFileBuffer(buf);
  return result;
}

bool ReadComponentLibraryHeader(TELibrary& header, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PeekFileBuffer(buf, path);
  if (ReadVersion(buf) == 0) return false;
  try {
    // Both strings are decoded into locals first, so a failure in the second cannot leave the
    // header with a new name and an old description.
    std::string name = GetString(buf);
    std::string description = GetString(buf);
    header.name = std::move(name);
    header.description = std::move(description);
  } catch (const CodecError&) {
    return false;
  }
  return true;
}

void PutComponentLibrary(TFileBuffer& buf, const TELibrary& lib) {
  PutString(buf, kComponentLibrarySignature);
  PutString(buf, lib.name);
  PutString(buf, lib.description);
  PutCount(buf, lib.components.size());
  for (const TRecAr& parts : lib.components) {
    // An empty component has no first part, so front() must not be called on it and its entry gets
    // an empty name.
    PutNamedEntry(parts.empty() ? std::string_view() : parts.front().componentName, [&] {
      PutCount(buf, parts.size());
      for (const TERecord& part : parts) {
        FieldWriter io(buf);
        PartFields(io, part, kCurrentVersion);
      }
    });
  }
}

void WriteComponentLibrary(const TELibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  // The image is complete in memory before the path is touched, so a value that cannot be encoded
  // throws while the old file is still intact.
  PutComponentLibrary(buf, lib);
  SaveFileBuffer(buf, path);
  ReleaseFileBuffer(buf);
}

// Finds the names that occur on neighbouring parts, then numbers each run of them. Parts named A,
// A, B, A get positions 1, 2, -1, 1 and sizes 3, 3, -1, 3: the last A starts a new run but shares
// the total.
void GroupPartSections(TELibrary& lib) {
  for (TRecAr& parts : lib.components) {
    // Names that stand next to an equal name somewhere, each once, in the order found.
    std::vector<std::string> grouped;
    for (std::size_t k = 1; k < parts.size(); ++k) {
      const std::string& n = parts[k].partName;
      if (n == parts[k - 1].partName &&
          std::find(grouped.begin(), grouped.end(), n) == grouped.end()) {
        grouped.push_back(n);
      }
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      TERecord& part = parts[k];
      if (std::find(grouped.begin(), grouped.end(), part.partName) == grouped.end()) {
        part.groupPosition = -1;
        part.groupSize = -1;
      } else if (k == 0 || part.partName != parts[k - 1].partName) {
        // Every part of that name counts, neighbours or not.
        part.groupPosition = 1;
        part.groupSize = static_cast<std::int32_t>(
            std::count_if(parts.begin(), parts.end(),
                          [&](const TERecord& r) { return r.partName == part.partName; }));
      } else {
        // Continues the run from the part before, whose values this loop has already set, so the
        // parts must be visited in ascending order.
        part.groupPosition = parts[k - 1].groupPosition + 1;
        part.groupSize = parts[k - 1].groupSize;
      }
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Library L, component C and the third part give the key LC2. Renaming the library or the
      // component, or reordering parts, leaves the keys stale until this pass runs again. With no
      // parts the body never runs, so parts[0] is not touched.
      parts[k].partKey = lib.name + parts[0].componentName + std::to_string(k);
    }
  }
}

// Copies the whole struct and then puts the one kept field back, so a field added to TECont is
// copied without a change here.
void CopyECont(TECont& dst, const TECont& src) {
  const bool connected = dst.connected;
  dst = src;
  dst.connected = connected;
}

void CopyPShape(TPShape& dst, const TPShape& src) {
  const bool mark = dst.mark;
  dst = src;
  dst.mark = mark;
}

// Goes field by field, so a field added to TERecord is not copied until it is listed here.
void CopyERecord(TERecord& dst, const TERecord& src) {
  dst.present = src.present;
  dst.symbolKind = src.symbolKind;
  dst.pinsLeft = src.pinsLeft;
  dst.pinsRight = src.pinsRight;
  dst.partType = src.partType;
  dst.groupPosition = src.groupPosition;
  dst.groupSize = src.groupSize;
  dst.pinNumberMode = src.pinNumberMode;
  dst.width = src.width;
  dst.height = src.height;
  dst.componentName = src.componentName;
  dst.prefix = src.prefix;
  dst.value = src.value;
  dst.partName = src.partName;
  dst.partKey = src.partKey;
  CopyComRecord(dst.pattern, src.pattern, LayerCopy::Copy);
  dst.pins.resize(src.pins.size());
  // Pins are copied one at a time instead of assigning the vector, because a destination slot that
  // survives the resize keeps its own connected flag. Slots the resize adds start with false.
  for (std::size_t i = 0; i < src.pins.size(); ++i) CopyECont(dst.pins[i], src.pins[i]);
  dst.shapes.resize(src.shapes.size());
  for (std::size_t i = 0; i < src.shapes.size(); ++i) CopyPShape(dst.shapes[i], src.shapes[i]);
  // Layer entries have no field to preserve, so plain assignment is enough.
  dst.layers = src.layers;
}

void CopyRecAr(TRecAr& dst, const TRecAr& src) {
  // Parts that survive the resize keep their measured extent by index, even when a different part
  // is copied in; added ones start at zero.
  dst.resize(src.size());
  for (std::size_t i = 0; i < src.size(); ++i) CopyERecord(dst[i], src[i]);
}

}  // namespace common
