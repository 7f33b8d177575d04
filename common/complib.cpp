#include "common/complib.h"

#include <algorithm>
#include <utility>

#include "common/patternparts.h"

namespace common {
namespace {

// The fewest bytes one stored entry can take in the oldest version: a count whose entries cannot
// fit in what is left of the file is refused before anything is allocated for it.
constexpr std::size_t kMinPadBytes = 26;
constexpr std::size_t kMinPatternBytes = 44;
constexpr std::size_t kMinPinBytes = 17;
constexpr std::size_t kMinShapeBytes = 16;
constexpr std::size_t kMinELayerBytes = 7;
constexpr std::size_t kMinPartBytes = 1 + 3 * 2 + 2 * 3 + 3 + kMinPatternBytes + 3 * 2;
// A component of versions 3 and 4 may be an empty part count.
constexpr std::size_t kMinComponentBytes = 2;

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
  p.kind = GetInt(buf);
  for (bool& f : p.flags) f = GetBool(buf);
  p.count1 = GetInt(buf);
  p.count2 = GetInt(buf);
  p.spacing1 = GetReal(buf);
  p.spacing2 = GetReal(buf);
  p.bodyWidth = GetReal(buf);
  p.bodyHeight = GetReal(buf);
  p.padWidth = GetReal(buf);
  p.padHeight = GetReal(buf);
  p.padShape = GetInt(buf);
  p.surface = GetBool(buf);
  p.padHole = GetReal(buf);
  if (withName) p.name = GetString(buf);
  p.padPolygon = GetPoints(buf);

  p.pads.resize(GetCount(buf, kMinPadBytes));
  for (TContact& c : p.pads) {
    c.orientation = GetBool(buf);
    c.number = GetInt(buf);
    c.x = GetReal(buf);
    c.y = GetReal(buf);
    GetPadBody(buf, c);
  }

  p.shapes = GetComShapes(buf);
  p.holes = GetComHoles(buf);
  if (withLayers) {
    p.layers = GetComLayers(buf);
  } else {
    p.layers.clear();
  }
}

void PutPartPattern(TFileBuffer& buf, const TComRecord& p, bool withLayers) {
  PutInt(buf, p.kind);
  for (bool f : p.flags) PutBool(buf, f);
  PutInt(buf, p.count1);
  PutInt(buf, p.count2);
  PutReal(buf, p.spacing1);
  PutReal(buf, p.spacing2);
  PutReal(buf, p.bodyWidth);
  PutReal(buf, p.bodyHeight);
  PutReal(buf, p.padWidth);
  PutReal(buf, p.padHeight);
  PutInt(buf, p.padShape);
  PutBool(buf, p.surface);
  PutReal(buf, p.padHole);
  PutString(buf, p.name);
  PutPoints(buf, p.padPolygon);

  PutCount(buf, p.pads.size());
  for (const TContact& c : p.pads) {
    PutBool(buf, c.orientation);
    PutInt(buf, c.number);
    PutReal(buf, c.x);
    PutReal(buf, c.y);
    PutPadBody(buf, c);
  }

  PutComShapes(buf, p.shapes);
  PutComHoles(buf, p.holes);
  if (withLayers) PutComLayers(buf, p.layers);
}

namespace {

void GetPin(TFileBuffer& buf, TECont& pin, int version) {
  pin.used = GetBool(buf);
  pin.pinType = GetInt(buf);
  pin.orientation = GetInt(buf);
  pin.padIndex = GetInt(buf);
  pin.x = GetReal(buf);
  pin.y = GetReal(buf);
  pin.length = GetReal(buf);
  pin.name = GetString(buf);
  if (version >= 3) pin.number = GetString(buf);
  if (version >= 4) {
    pin.showName = GetBool(buf);
    pin.numberDx = GetReal(buf);
    pin.numberDy = GetReal(buf);
    pin.nameDx = GetReal(buf);
    pin.nameDy = GetReal(buf);
  } else {
    pin.showName = pin.pinType == kOldShowNamePinType;
    if (pin.showName) pin.pinType = 0;
  }
}

void PutPin(TFileBuffer& buf, const TECont& pin) {
  PutBool(buf, pin.used);
  PutInt(buf, pin.pinType);
  PutInt(buf, pin.orientation);
  PutInt(buf, pin.padIndex);
  PutReal(buf, pin.x);
  PutReal(buf, pin.y);
  PutReal(buf, pin.length);
  PutString(buf, pin.name);
  PutString(buf, pin.number);
  PutBool(buf, pin.showName);
  PutReal(buf, pin.numberDx);
  PutReal(buf, pin.numberDy);
  PutReal(buf, pin.nameDx);
  PutReal(buf, pin.nameDy);
}

}  // namespace

void GetSymbolShape(TFileBuffer& buf, TPShape& s, bool withWidth) {
  s.used = GetBool(buf);
  s.rotation = GetInt(buf);
  s.kind = GetInt(buf);
  s.fontSize = GetInt(buf);
  s.textColor = GetColor(buf);
  s.textSource = GetInt(buf);
  s.fontName = GetString(buf);
  s.text = GetString(buf);
  if (withWidth) s.width = GetReal(buf);
  s.points = GetPoints(buf);
}

void PutSymbolShape(TFileBuffer& buf, const TPShape& s) {
  PutBool(buf, s.used);
  PutInt(buf, s.rotation);
  PutInt(buf, s.kind);
  PutInt(buf, s.fontSize);
  PutColor(buf, s.textColor);
  PutInt(buf, s.textSource);
  PutString(buf, s.fontName);
  PutString(buf, s.text);
  PutReal(buf, s.width);
  PutPoints(buf, s.points);
}

namespace {

void GetPart(TFileBuffer& buf, TERecord& part, int version) {
  part.present = GetBool(buf);
  if (version >= 3) {
    part.partType = GetInt(buf);
    part.partName = GetString(buf);
  } else {
    part.partType = 0;
    part.partName = "Part 1";
  }
  part.pinNumberMode = version >= 4 ? GetInt(buf) : 0;
  part.symbolKind = GetInt(buf);
  part.pinsLeft = GetInt(buf);
  part.pinsRight = GetInt(buf);
  part.width = GetReal(buf);
  part.height = GetReal(buf);
  part.componentName = GetString(buf);
  part.prefix = GetString(buf);
  part.value = GetString(buf);
  GetPartPattern(buf, part.pattern, version >= 3, true);

  part.pins.resize(GetCount(buf, kMinPinBytes));
  for (TECont& pin : part.pins) GetPin(buf, pin, version);
  part.shapes.resize(GetCount(buf, kMinShapeBytes));
  for (TPShape& s : part.shapes) GetSymbolShape(buf, s, version >= 2);
  part.layers.resize(GetCount(buf, kMinELayerBytes));
  for (TELayer& l : part.layers) {
    l.flag = GetBool(buf);
    l.number = GetInt(buf);
    l.pinIndexes = GetIndexes(buf);
    l.shapeIndexes = GetIndexes(buf);
  }
}

void PutPart(TFileBuffer& buf, const TERecord& part) {
  PutBool(buf, part.present);
  PutInt(buf, part.partType);
  PutString(buf, part.partName);
  PutInt(buf, part.pinNumberMode);
  PutInt(buf, part.symbolKind);
  PutInt(buf, part.pinsLeft);
  PutInt(buf, part.pinsRight);
  PutReal(buf, part.width);
  PutReal(buf, part.height);
  PutString(buf, part.componentName);
  PutString(buf, part.prefix);
  PutString(buf, part.value);
  PutPartPattern(buf, part.pattern, true);

  PutCount(buf, part.pins.size());
  for (const TECont& pin : part.pins) PutPin(buf, pin);
  PutCount(buf, part.shapes.size());
  for (const TPShape& s : part.shapes) PutSymbolShape(buf, s);
  PutCount(buf, part.layers.size());
  for (const TELayer& l : part.layers) {
    PutBool(buf, l.flag);
    PutInt(buf, l.number);
    PutIndexes(buf, l.pinIndexes);
    PutIndexes(buf, l.shapeIndexes);
  }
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
    read.components.resize(
        GetCount(buf, version >= 3 ? kMinComponentBytes : kMinPartBytes));
    for (TRecAr& parts : read.components) {
      parts.resize(version >= 3 ? GetCount(buf, kMinPartBytes) : 1);
      for (TERecord& part : parts) GetPart(buf, part, version);
    }
  } catch (const CodecError&) {
    return LibraryRead::Damaged;
  }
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
    PutCount(buf, parts.size());
    for (const TERecord& part : parts) PutPart(buf, part);
  }
}

void WriteComponentLibrary(const TELibrary& lib, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutComponentLibrary(buf, lib);
  SaveFileBuffer(buf, path);
  ReleaseFileBuffer(buf);
}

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
        part.groupPosition = parts[k - 1].groupPosition + 1;
        part.groupSize = parts[k - 1].groupSize;
      }
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      parts[k].partKey = lib.name + parts[0].componentName + std::to_string(k);
    }
  }
}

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
  for (std::size_t i = 0; i < src.pins.size(); ++i) CopyECont(dst.pins[i], src.pins[i]);
  dst.shapes.resize(src.shapes.size());
  for (std::size_t i = 0; i < src.shapes.size(); ++i) CopyPShape(dst.shapes[i], src.shapes[i]);
  dst.layers = src.layers;
}

void CopyRecAr(TRecAr& dst, const TRecAr& src) {
  dst.resize(src.size());
  for (std::size_t i = 0; i < src.size(); ++i) CopyERecord(dst[i], src[i]);
}

}  // namespace common
