#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "common/pattern.h"
#include "common/patternlib.h"
#include "common/patternparts.h"

namespace common {

// One pin of a symbol: of a library part, and of a component placed on a schematic sheet.
struct TECont {
  bool used = false;
  bool connected = false;  // schematic only: in a net's pin list; recomputed, never stored or copied
  bool attached = false;   // schematic only: joined to its net other than by a wire on its sheet
  bool selected = false;   // component editor's selection; not stored
  bool showName = false;
  std::int32_t pinType = 0;      // 0..14 (mark drawn at the pin)
  std::int32_t orientation = 0;  // towards the connection end: 0 -x, 1 -y, 2 +x, 3 +y
  std::int32_t padIndex = 0;     // pad of the attached pattern; below 1: none
  std::int32_t net = -1;         // schematic only; not stored in a library
  double x = 0.0;                // base point, relative to the part origin
  double y = 0.0;
  double length = 0.0;
  double numberDx = 0.0;
  double numberDy = 0.0;
  double nameDx = 0.0;
  double nameDy = 0.0;
  std::string name;    // '~' toggles an overbar
  std::string number;  // pin number text
  friend bool operator==(const TECont&, const TECont&) = default;
};

// One drawing shape: a symbol's shape or text, and a shape on a schematic sheet.
struct TPShape {
  bool used = false;
  bool mark = false;  // transient copy mark
  std::string text;
  std::string fontName;
  bool selected = false;
  TColor textColor = clBlack;
  TColor lineColor = clBlack;  // not stored in a library
  TColor fillColor = clBlack;  // not stored in a library
  double width = 0.0;          // line width
  std::int32_t kind = 0;       // 1 line .. 10 text, 11 image; 0 cleared
  std::int32_t fontSize = 0;
  std::int32_t textSource = 0;  // 0 own text, 1 type/name, 2 label, 3 value, 4 part name
  std::int32_t imageSlot = 0;   // schematic image shapes
  std::int32_t sheet = 0;
  std::int32_t group = -1;
  // Text direction; the component editor uses bit 0 as its vertical flag. The same stored int.
  std::int32_t rotation = 0;
  std::vector<TDPoint> points;
  friend bool operator==(const TPShape&, const TPShape&) = default;
};

// One layer entry of a part, kept for the component editor.
struct TELayer {
  bool flag = false;
  std::int32_t number = 0;
  std::vector<std::int32_t> pinIndexes;
  std::vector<std::int32_t> shapeIndexes;
  friend bool operator==(const TELayer&, const TELayer&) = default;
};

// One part (section) of a library component.
struct TERecord {
  bool present = false;
  std::int32_t symbolKind = 0;  // 0 free-form, 1 rectangle, 2 chip
  std::int32_t pinsLeft = 0;
  std::int32_t pinsRight = 0;
  std::int32_t partType = 0;       // 0 normal, 1 power and ground
  std::int32_t groupPosition = -1;  // derived after reading, never stored
  std::int32_t groupSize = -1;      // derived after reading, never stored
  std::int32_t pinNumberMode = 0;  // 0 follow the program, 1 show, 2 hide
  double width = 0.0;
  double height = 0.0;
  double measuredWidth = 0.0;   // preview extent; not stored, not copied
  double measuredHeight = 0.0;
  std::string componentName;  // part 0's names the component
  std::string prefix;         // RefDes prefix
  std::string value;
  std::string partName;
  std::string partKey;  // derived: library name + component name + part index
  TComRecord pattern;
  std::vector<TPShape> shapes;
  std::vector<TECont> pins;
  std::vector<TELayer> layers;
  friend bool operator==(const TERecord&, const TERecord&) = default;
};

// The parts of one component, part 0 first.
using TRecAr = std::vector<TERecord>;

// A component library in memory (*.eli, also Data/elstand.dat).
struct TELibrary {
  std::string name;
  std::string description;
  std::int32_t currentComponent = -1;
  std::int32_t currentPart = 0;
  std::vector<TRecAr> components;
};

inline constexpr std::string_view kComponentLibrarySignature = "QVELIB4";

// No components, current component and part 0, empty name and description.
void InitELibrary(TELibrary& lib);
// No components, current component -1, empty name and description; the current part stays.
void ClearELibrary(TELibrary& lib);

// Reads a whole library of version 1 to 4 into name, description and components and runs the
// grouping pass; the current component and part are the caller's. Any failure (another format,
// a damaged or truncated file, a file that cannot be read) leaves the library exactly as it was;
// the caller shows its program's bad-library message.
LibraryRead ReadComponentLibrary(TELibrary& lib, const std::filesystem::path& path);
// The same on a loaded buffer, from its current position.
LibraryRead ReadComponentLibrary(TELibrary& lib, TFileBuffer& buf);

// Name and description from the first block only. Another format, or a header that does not fit
// in the block, changes nothing and gives false. Throws FileIoError when the file cannot be opened.
bool ReadComponentLibraryHeader(TELibrary& header, const std::filesystem::path& path);

// Appends the whole version-4 image; every value is taken from memory unchanged. Throws CodecError
// for a value the format cannot hold.
void PutComponentLibrary(TFileBuffer& buf, const TELibrary& lib);
// Writes the file anew. A value the format cannot hold throws CodecError before the file is
// touched; a failed write throws FileIoError.
void WriteComponentLibrary(const TELibrary& lib, const std::filesystem::path& path);

// The bounds of the symbol fields the component library and the schematic store: pin marks 0..14
// (older files mark a shown name with 15, which the reader turns into the flag), pin directions
// and text directions 0..3, shape kinds 0..11 (0 a cleared slot), text sources 0..4, symbol kinds
// 0..2, part types 0..1, pin number modes 0..2.
inline constexpr FieldBound kPinTypeBound{"pin type", 0, 14};
inline constexpr FieldBound kOldPinTypeBound{"pin type", 0, 15};
inline constexpr FieldBound kPinOrientationBound{"pin orientation", 0, 3};
inline constexpr FieldBound kSymbolShapeRotationBound{"symbol shape rotation", 0, 3};
inline constexpr FieldBound kSymbolShapeKindBound{"symbol shape kind", 0, 11};
inline constexpr FieldBound kTextSourceBound{"text source", 0, 4};
inline constexpr FieldBound kSymbolKindBound{"symbol kind", 0, 2};
inline constexpr FieldBound kPartTypeBound{"part type", 0, 1};
inline constexpr FieldBound kPinNumberModeBound{"pin number mode", 0, 2};
inline constexpr FieldBound kPinPadBound = AnyInt("pin pad");  // a pad slot of the pattern
inline constexpr FieldBound kPinLengthBound = AnyReal("pin length");
inline constexpr FieldBound kPinTextOffsetBound = AnyReal("pin text offset");
inline constexpr FieldBound kSidePinsBound = AnyInt("pins on a side");
inline constexpr FieldBound kSymbolSizeBound = AnyReal("symbol body size");

// The blocks a schematic file shares with this format: a part's attached pattern (the schematic
// keeps no layer lists; older files lack the name) and a symbol shape (older files lack the width).
// Writers always write the name and the width.
template <class IO>
void PartPatternFields(IO& io, FieldRef<IO, TComRecord> p, bool withName, bool withLayers) {
  io.Bounded(kPatternKindBound, p.kind);
  for (auto& f : p.flags) io.Bool(f);
  io.Bounded(kParametricCountBound, p.count1, p.count2);
  io.Bounded(kRowSpacingBound, p.spacing1, p.spacing2);
  io.Bounded(kBodySizeBound, p.bodyWidth, p.bodyHeight);
  io.Bounded(kPadSizeBound, p.padWidth, p.padHeight);
  io.Bounded(kPadShapeBound, p.padShape);
  io.Bool(p.surface);
  io.Bounded(kHoleSizeBound, p.padHole);
  if (withName) io.String(p.name);
  PointsFields(io, p.padPolygon);
  io.List(p.pads, kMinComPadBytes, [](auto& f, auto& c) {
    f.Bool(c.orientation);
    f.Bounded(kPadNumberBound, c.number);
    f.Coord(c.x, c.y);
    PadBodyFields(f, c);
  });
  ComShapesFields(io, p.shapes);
  ComHolesFields(io, p.holes);
  if (withLayers) ComLayersFields(io, p.layers);
}

template <class IO> void SymbolShapeFields(IO& io, FieldRef<IO, TPShape> s, bool withWidth) {
  io.Bool(s.used);
  io.Bounded(kSymbolShapeRotationBound, s.rotation);
  io.Bounded(kSymbolShapeKindBound, s.kind);
  io.Bounded(kFontSizeBound, s.fontSize);
  io.Color(s.textColor);
  io.Bounded(kTextSourceBound, s.textSource);
  io.String(s.fontName, s.text);
  if (withWidth) io.Bounded(kLineWidthBound, s.width);
  PointsFields(io, s.points);
}

void GetPartPattern(TFileBuffer& buf, TComRecord& p, bool withName, bool withLayers);
void PutPartPattern(TFileBuffer& buf, const TComRecord& p, bool withLayers);
void GetSymbolShape(TFileBuffer& buf, TPShape& s, bool withWidth);
void PutSymbolShape(TFileBuffer& buf, const TPShape& s);

// Derives every part's group position and size and its part key.
void GroupPartSections(TELibrary& lib);

// Deep copies. A destination's fields that a copy does not name keep their values. The attached
// pattern is copied with CopyComRecord(dst, src, LayerCopy::Copy).
void CopyECont(TECont& dst, const TECont& src);                     // all but `connected`
void CopyPShape(TPShape& dst, const TPShape& src);                  // all but `mark`
void CopyERecord(TERecord& dst, const TERecord& src);  // all but the measured extent
void CopyRecAr(TRecAr& dst, const TRecAr& src);        // resized to the source's part count

}  // namespace common
