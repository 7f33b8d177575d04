// Values beyond what the program itself keeps, read from a board file: each is refused with the
// damaged-file status or brought within its bound, never used as read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "layout/board/boardfile.h"
#include "tests/support/bound_walk.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using common::TFileBuffer;

vqtest::BoundWalkFormat BoardFormat() {
  return {
      [](TFileBuffer& buf) {
        TBoard board = vqtest::RichBoard();
        PutBoardFile(buf, board, vqtest::RichSide());
      },
      [](const std::filesystem::path& path, TFileBuffer& back) {
        TBoard board;
        BoardFileSide side;
        const BoardReadResult r = ReadBoardFile(board, side, path);
        if (r.status == BoardReadStatus::Damaged) return false;
        EXPECT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
        PutBoardFile(back, board, side);
        return true;
      },
  };
}

// The sample board's file with the first value of the bound named `field` replaced by `value`,
// at `path`; false when the file holds no value of that bound.
bool WriteWithFirstValueOf(const char* field, double value, const std::filesystem::path& path) {
  vqtest::BoundRecorder put;
  {
    TFileBuffer probe;
    probe.probe = &put;
    TBoard board = vqtest::RichBoard();
    PutBoardFile(probe, board, vqtest::RichSide());
  }
  for (std::size_t i = 0; i < put.seen.size() && !put.target; ++i)
    if (std::string(put.seen[i].bound->name) == field) put.target = i;
  if (!put.target) return false;
  put.seen.clear();
  put.replacement = value;
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  buf.probe = &put;
  TBoard written = vqtest::RichBoard();
  PutBoardFile(buf, written, vqtest::RichSide());
  buf.probe = nullptr;
  common::SaveFileBuffer(buf, path);
  return true;
}

TEST(BoardFileBounds, EveryBoundedFieldJustBeyondItsBoundIsRefusedOrBroughtWithin) {
  vqtest::TempFolder folder;
  const vqtest::BoundWalkResult walk = vqtest::WalkBounds(BoardFormat(), folder / "b.tvq");
  // The sample reaches the fields the faults were found in, the shared records' too.
  for (const char* name : {"view scale", "view centre", "table rotation", "component rotation",
                           "shape type", "pad shape", "graphic item kind", "field content",
                           "zone count", "sheet side", "sheet margin", "trace width",
                           "via size", "net trace width", "net clearance", "pour line width",
                           "pour clearance"})
    EXPECT_TRUE(walk.walked.count(name)) << name;
  std::string faults;
  for (const std::string& f : walk.faults) faults += f + "\n";
  EXPECT_TRUE(walk.faults.empty()) << faults;
}

// The values the faults were met with, far beyond the bounds: the view opens where the board can
// be seen, and a table turned five quarters, or a kind there is not, is a damaged file's.
TEST(BoardFileBounds, FarValuesOpenWithinTheirBoundsOrAreRefused) {
  struct Case {
    const char* field;
    double value;
    bool refused;
    double opened;  // the value the program holds once the board is open
  };
  const Case cases[] = {{"view scale", 1000.0, false, 25.0},
                        {"view scale", 0.001, false, 0.25},
                        {"view centre", 32767, false, 1000.0},
                        {"view centre", -32768, false, -1000.0},
                        {"table rotation", 5, true, 0.0},
                        {"pour clearance", -5, false, 0.0},
                        // Kinds: each field holds only the kinds there are.
                        {"pad shape", 4, true, 0.0},
                        {"shape layer kind", 6, true, 0.0},
                        {"shape type", 10, true, 0.0},
                        {"table layer", 4, true, 0.0}};
  vqtest::TempFolder folder;
  const auto path = folder / "far.tvq";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + vqtest::ValueText(c.value));
    ASSERT_TRUE(WriteWithFirstValueOf(c.field, c.value, path));

    TBoard board;
    BoardFileSide side;
    const BoardReadResult r = ReadBoardFile(board, side, path);
    if (c.refused) {
      EXPECT_EQ(r.status, BoardReadStatus::Damaged);
      continue;
    }
    ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
    const std::string field = c.field;
    const double held = field == "view scale"       ? side.viewScale
                        : field == "pour clearance" ? board.planes.at(0).clearance
                                                    : side.viewCentreX;
    EXPECT_DOUBLE_EQ(held, c.opened);
  }
}


// Values a Part says how to take when they lie beyond their range: the board opens so, instead
// of being refused whole. A board label setting beyond its menu group opens with that group
// unchecked; a trace point beyond the drawing's reach opens held to it.
TEST(BoardFileBounds, ValuesThePartsRepairOpenRepaired) {
  vqtest::TempFolder folder;
  const auto path = folder / "repair.tvq";
  {
    SCOPED_TRACE("main label content 9");
    ASSERT_TRUE(WriteWithFirstValueOf("board label content", 9, path));
    TBoard board;
    BoardFileSide side;
    const BoardReadResult r = ReadBoardFile(board, side, path);
    EXPECT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
    EXPECT_TRUE(r.labelsApplied);
    const LabelMenuChecks& m = side.labels;
    EXPECT_FALSE(m.N_NoText || m.N_NameText || m.N_LabelText || m.N_ValueText);
    EXPECT_TRUE(m.NA_NoText || m.NA_NameText || m.NA_LabelText || m.NA_ValueText)
        << "the other groups as stored";
  }
  {
    SCOPED_TRACE("a trace point at 11000.5");
    // The writer keeps to the reach itself: the file is made with a point at a value found
    // nowhere else, then that value's bytes are changed.
    TBoard board = vqtest::RichBoard();
    ASSERT_FALSE(board.nets.empty());
    ASSERT_FALSE(board.nets[0].chains.empty());
    board.nets[0].chains[0].points.at(0).x = 9999.123;
    TFileBuffer buf;
    common::CreateFileBuffer(buf);
    PutBoardFile(buf, board, vqtest::RichSide());
    common::SaveFileBuffer(buf, path);
    std::string bytes = vqtest::ReadString(path);
    const auto real = [](double v) {
      const long long n = std::llround(v * 1000) + 5000000;
      return std::string{static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF),
                         static_cast<char>(n & 0xFF)};
    };
    const std::size_t at = bytes.find(real(9999.123));
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(real(9999.123), at + 1), std::string::npos);
    bytes.replace(at, 3, real(11000.5));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    TBoard back;
    BoardFileSide side;
    const BoardReadResult r = ReadBoardFile(back, side, path);
    ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
    EXPECT_EQ(back.nets[0].chains[0].points[0].x, common::kCoordLimit);
  }
}

}  // namespace
}  // namespace layout
