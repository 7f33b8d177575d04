#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "layout/board/board.h"
#include "layout/board/model_ops.h"
#include "platform/picture.h"
#include "sheets/page_settings.h"

// The board file "*.tvq" (also the recovery file): one whole board with the view, the sheet and
// its title blocks, and the pictures in bitmap files beside it.
namespace layout {

inline constexpr const char* kBoardSignature = "QVBOARD1.15";
inline constexpr int kBoardVersion = 4;  // 1 "QVBOARD1.12" .. 4 "QVBOARD1.15"

// What a board file carries besides the bundle: program state that the caller takes from the
// live program for a write and applies to it after a good read.
struct BoardFileSide {
  double viewScale = 1.0;
  std::int32_t viewCentreX = 0;  // the scroll positions
  std::int32_t viewCentreY = 0;
  // Sheet size, margins, the six title blocks and the zone settings (the slot names are not in
  // the file).
  sheets::TPageRec page = sheets::FactoryPageRec();
  std::vector<TBoardPicture> pictures;
  // The main menu's label check marks: written from here; set from the file only when the file
  // carries its tables (older files leave them as they were).
  LabelMenuChecks labels;
};

// What the schematic import has to tell the user; the import goes on regardless.
struct RozararezImportReport {
  // Parts whose pattern has no pads: dropped, so their pins' nets are missing on the board.
  std::vector<std::string> withoutPads;
  // Parts with a pin in a net that names no pad of the pattern: that pin stays unconnected.
  std::vector<std::string> unboundPins;
};

struct BoardFileHooks {
  // Puts a file on the recent-files list; called only after a good read or write.
  std::function<void(const std::filesystem::path&)> addRecentFile;
  // Reads a schematic image, from its first byte, into the bundle: the schematic import, which
  // lives above the board model. A schematic it refuses throws common::CodecError. Unset: a
  // schematic is not a board.
  std::function<RozararezImportReport(TBoard&, common::TFileBuffer&)> importSchematic;
};

enum class BoardReadStatus {
  Ok,
  CannotOpen,  // missing, unreadable or far too large
  NotABoard,   // another signature (message 12)
  Damaged,     // ends early, or holds counts or references that do not fit
};

struct BoardReadResult {
  BoardReadStatus status = BoardReadStatus::Ok;
  bool schematic = false;     // Ok: the file was a schematic, imported into the bundle
  int version = 0;            // board 1..4 or schematic 1..7
  bool labelsApplied = false; // Ok: the label check marks came from the file
  RozararezImportReport import; // Ok and schematic: what the import has to tell the user
  std::string detail;         // why a read failed, for a log or a test
  // Ok: the pictures beside the board that are there but did not read, and why.
  std::vector<std::pair<std::filesystem::path, platform::PictureError>> unreadPictures;
};

// The version of a signature: 1..4 for boards, 0 for anything else; schematic 1..7.
int BoardSignatureVersion(const std::string& signature);
int SchematicSignatureVersion(const std::string& signature);

// Where a board file ends: files of the current version hold everything; older ones may end
// after the fifth title block or after the page settings.
enum class BoardFileTail { Full, AfterPage, AfterFifthStamp };

// The layout of an older version (1..4) and tail, as older programs wrote it. Only tests and
// the fuzz seeds write these; the program always writes PutBoardFile.
void PutBoardFileAs(common::TFileBuffer& buf, TBoard& board, const BoardFileSide& side,
                    int version, BoardFileTail tail);

// Encodes the bundle and the side state into a buffer. A value out of the codec's range throws
// common::CodecError whose message names the object. The menu's label settings are stored into
// the bundle first.
void PutBoardFile(common::TFileBuffer& buf, TBoard& board, const BoardFileSide& side);

// Throws the CodecError a save would throw when the board with `copies` more of the bundle's
// records would hold more of one kind than the file's counts hold: an array paste that no file
// could keep is refused before a single copy is made, however many copies were asked.
void CheckCopiesFitFileCounts(const Board& model, const TBoard& bundle, std::size_t copies);

// Reads a board image from the buffer into `board` and `side`. Nothing of either changes unless
// the whole image was read and checked. The pictures are not looked for here (see
// ReadBoardFile); side.pictures gets the stored count of empty slots.
BoardReadResult GetBoardFile(common::TFileBuffer& buf, TBoard& board, BoardFileSide& side,
                             const BoardFileHooks& hooks = {});

// Writes the board file and its pictures ("<path>b<i>" for every slot a picture shape of the
// bundle shows). The whole file is encoded before anything is written, so a value out of range
// leaves every file as it was; each file replaces its old version only once written in full.
// Throws common::CodecError or common::FileIoError. addRecentFile runs after success.
void WriteBoardFile(TBoard& board, const std::filesystem::path& path, const BoardFileSide& side,
                    const BoardFileHooks& hooks = {});

// Reads a board file (or a schematic, through the import hook) into the bundle and the side
// state, with the pictures beside it; a missing or unreadable picture gives a blank 10 x 10 one
// (an unreadable one is named in the result and its slot; a write to the same file leaves it, a
// write under another name copies its bytes).
// On any failure the bundle and the side state are left exactly as they were.
BoardReadResult ReadBoardFile(TBoard& board, BoardFileSide& side,
                              const std::filesystem::path& path, const BoardFileHooks& hooks = {});

// The file name of picture slot i beside a board file.
std::filesystem::path BoardPicturePath(const std::filesystem::path& boardPath, std::size_t i);

}  // namespace layout
