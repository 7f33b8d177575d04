#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "rozararez/files/schem.h"
#include "rozararez/model/records.h"
#include "sheets/page_settings.h"

// The schematic file (*.sxq, also the recovery and hand-over files): one snapshot plus the
// document state that lives outside it. Bitmaps of image shapes lie beside it as
// "<full path>b<slot>".
namespace rozararez {

inline constexpr const char* kSchemSignature = "QVSCHEM1.06";

// What a file carries besides the snapshot: taken from the live program for a write, applied to
// it by the caller only after a good read.
struct SchemFileSide {
  double viewScale = 1.0;
  std::int32_t scrollX = 0;
  std::int32_t scrollY = 0;
  std::vector<TSchImage> images;  // every slot; a read gives each one index, used and a bitmap
  bool hidePowerGnd = false;
  sheets::SheetPages pages;       // one record per sheet
  bool labelsRead = false;        // the file held label codes and its tables: the codes are its own
};

enum class SchemReadStatus {
  Ok,
  CannotOpen,  // missing, unreadable or far too large
  BadFormat,   // another signature
  Damaged,     // ends early, or holds counts, kinds or references that do not fit
};

struct SchemReadResult {
  SchemReadStatus status = SchemReadStatus::Ok;
  int version = 0;     // 1 for "QVSCHEM1.00" .. 7 for "QVSCHEM1.06"
  std::string detail;  // why a read failed, for a log or a test
};

// 1..7 for an accepted signature, 0 otherwise.
int SchemSignatureVersion(const std::string& signature);

// The whole file image of exactly what it is given. A value the format cannot hold throws
// common::CodecError naming the object. Image slots are counted, the bitmaps are the writer's.
void PutSchemFile(common::TFileBuffer& buf, const TSchem& schem, const SchemFileSide& side);

// Throws the CodecError a save would throw when the document with `copies` more of the
// snapshot's objects would hold more of one kind than the file's counts hold: an array paste that
// no file could keep is refused before a single copy is made, however many copies were asked.
void CheckCopiesFitFileCounts(const Schematic& doc, const TSchem& snapshot, std::size_t copies);

// Builds the whole image first, then saves the used image slots and the file, each through the
// codec's safe save; side files of slots no shape uses are removed. Every sheet name is written
// with its page record (a missing one takes the first sheet's, or the factory settings). Nothing
// is written when a value does not fit or the reader would refuse the document (CodecError); a
// failed write throws common::FileIoError and leaves the old file where it was.
void WriteSchemFile(const TSchem& schem, const SchemFileSide& side,
                    const std::filesystem::path& path);

// The same through the given low-level write (tests put a failing one in its place).
void WriteSchemFileWith(const TSchem& schem, const SchemFileSide& side,
                        const std::filesystem::path& path, const common::FileWriteFn& write);

// Reads into `schem` and `side` only when the whole file is good; otherwise both stay as they
// were. `imagesOf` is the schematic's path that names the side files (empty: no bitmaps loaded,
// every slot gets an empty one).
SchemReadResult ReadSchemBuffer(common::TFileBuffer& buf, const std::filesystem::path& imagesOf,
                                TSchem& schem, SchemFileSide& side);
SchemReadResult ReadSchemFile(const std::filesystem::path& path, TSchem& schem,
                              SchemFileSide& side);

// The side file of an image slot.
std::filesystem::path SchemImagePath(const std::filesystem::path& path, std::int32_t slot);

}  // namespace rozararez
