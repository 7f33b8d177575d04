#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <fstream>
#include <vector>

#include "sheets/stamp.h"
#include "sheets/stamp_draw.h"
#include "sheets/stamp_library.h"
#include "tests/sheets/sheet_fakes.h"
#include "tests/support/bound_walk.h"
#include "tests/support/temp_folder.h"

namespace sheets {
namespace {

using Bytes = std::vector<std::uint8_t>;

TStamp SampleStamp(const std::string& name) {
  TStamp s;
  s.name = name;
  InitStamp(s, 2, 1, 30.0, 10.0);
  s.cellField[0][0] = 0;
  s.cellField[1][0] = 1;
  AddStampField(s);
  AddStampField(s);
  s.fields[0].text = "Разраб.";
  s.fields[1].text = "Лист\nЛистов";
  s.fields[1].content = 1;
  s.fields[1].alignment = 1;
  s.fields[1].color = common::RGB(0, 0, 255);
  LayoutStampFields(s);
  return s;
}

TEST(StampRecord, FieldEntryStoresTheColourBeforeTheStrings) {
  TSField f;
  f.flag = true;
  f.fontSize = 8;
  f.content = 1;
  f.alignment = 2;
  f.text = "A";
  f.fontName = "Б";
  f.left = 0.0;
  f.top = 1.5;
  f.right = -1.0;
  f.bottom = 2.0;
  f.color = common::RGB(1, 2, 3);
  common::TFileBuffer buf;
  PutSField(buf, f);
  const Bytes expected{0x01,                    // flag
                       0x80, 0x08,              // font size 8
                       0x80, 0x01,              // content 1
                       0x80, 0x02,              // alignment 2
                       0x01, 0x02, 0x03,        // colour red, green, blue
                       0x01, 'A',               // text
                       0x01, 0xC1,              // font name in code page 1251
                       0x4C, 0x4B, 0x40,        // left 0
                       0x4C, 0x51, 0x1C,        // top 1.5
                       0x4C, 0x47, 0x58,        // right -1
                       0x4C, 0x53, 0x10};       // bottom 2
  EXPECT_EQ(buf.bytes, expected);
  EXPECT_TRUE(GetSField(buf) == f);
}

TEST(StampRecord, GridIsWrittenColumnByColumn) {
  TStamp s;
  InitStamp(s, 2, 1, 30.0, 12.0);
  s.cellField[1][0] = 0;
  AddStampField(s);
  common::TFileBuffer buf;
  PutStamp(buf, s);
  const Bytes head{0x00,                         // empty name
                   0x4C, 0xC0, 0x70,             // width 30
                   0x4C, 0x7A, 0x20,             // height 12
                   0x80, 0x02, 0x80, 0x01,       // 2 columns, 1 row
                   0x4C, 0x85, 0xD8, 0x4C, 0x85, 0xD8,  // column widths 15
                   0x4C, 0x7A, 0x20,             // row height 12
                   0x7F, 0xFF, 1, 1, 1, 0,       // cell 0,0: no field; top, bottom, left
                   0x80, 0x00, 1, 1, 0, 1,       // cell 1,0: field 0; top, bottom, right
                   0x80, 0x01};                  // one field
  ASSERT_GE(buf.bytes.size(), head.size());
  EXPECT_EQ(Bytes(buf.bytes.begin(), buf.bytes.begin() + static_cast<long>(head.size())), head);
  TStamp back;
  GetStamp(buf, back);
  EXPECT_TRUE(back == s);
  EXPECT_TRUE(common::FileBufferAtEnd(buf));
}

TEST(StampRecord, EveryTruncationFailsAndLeavesTheTargetAlone) {
  common::TFileBuffer full;
  PutStamp(full, SampleStamp("Форма"));
  for (std::size_t n = 0; n < full.bytes.size(); ++n) {
    common::TFileBuffer cut;
    cut.bytes.assign(full.bytes.begin(), full.bytes.begin() + static_cast<long>(n));
    TStamp target = SampleStamp("keep");
    EXPECT_THROW(GetStamp(cut, target), common::CodecError) << n << " bytes";
    EXPECT_EQ(target.name, "keep");
  }
}

TEST(StampRecord, GridLargerThanTheFileIsRefusedBeforeAllocating) {
  common::TFileBuffer buf;
  common::PutString(buf, "big");
  common::PutReal(buf, 1.0);
  common::PutReal(buf, 1.0);
  common::PutInt(buf, 30000);  // columns
  common::PutInt(buf, 30000);  // rows
  for (int i = 0; i < 40000; ++i) common::PutBool(buf, false);
  TStamp s;
  EXPECT_THROW(GetStamp(buf, s), common::CodecError);

  common::TFileBuffer neg;
  common::PutString(neg, "n");
  common::PutReal(neg, 1.0);
  common::PutReal(neg, 1.0);
  common::PutInt(neg, -1);
  common::PutInt(neg, 0);
  common::PutInt(neg, 0);
  EXPECT_THROW(GetStamp(neg, s), common::CodecError);
}

// A title block of more columns or rows than its editor builds is a damaged file's, however
// whole its grid: refused, where the most it builds reads back as written.
TEST(StampRecord, GridOfMoreColumnsOrRowsThanTheEditorBuildsIsRefused) {
  struct Case {
    int columns, rows;
    bool read;
  };
  const Case cases[] = {{100, 100, true}, {101, 1, false}, {1, 101, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.columns) + " x " + std::to_string(k.rows));
    TStamp s;
    s.name = "grid";
    InitStamp(s, k.columns, k.rows, 300.0, 300.0);
    vqtest::AnyValueProbe anyValue;  // writes the grid as it is
    common::TFileBuffer buf;
    buf.probe = &anyValue;
    PutStamp(buf, s);
    buf.probe = nullptr;
    TStamp back;
    if (k.read) {
      GetStamp(buf, back);
      EXPECT_EQ(back, s);
    } else {
      EXPECT_THROW(GetStamp(buf, back), common::CodecError);
    }
  }
}

class StampLibraryFiles : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir.Path() / "Data"); }
  void Write(const std::filesystem::path& rel, const TStampLibrary& lib) {
    common::TFileBuffer buf;
    PutStampList(buf, lib);
    common::SaveFileBuffer(buf, dir.Path() / rel);
  }
  void WriteRaw(const std::filesystem::path& rel, const Bytes& bytes) {
    std::ofstream(dir.Path() / rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  vqtest::TempFolder dir;
};

TEST_F(StampLibraryFiles, SaveWritesTwoIdenticalFilesThatLoadBackTheSame) {
  const TStampLibrary lib{SampleStamp("ГОСТ 2.104 форма 1"), SampleStamp("Форма 2")};
  SaveStampLibrary(lib, dir.Path());
  EXPECT_EQ(vqtest::ReadBytes(dir.Path() / kStampsFile),
            vqtest::ReadBytes(dir.Path() / kUserStampsFile));
  TStampLibrary back{SampleStamp("old")};
  EXPECT_TRUE(LoadStampLibrary(back, dir.Path()));
  EXPECT_EQ(back, lib);
}

TEST_F(StampLibraryFiles, UserFileAddsOnlyNamesNotYetPresentCaseSensitively) {
  Write(kStampsFile, {SampleStamp("Форма"), SampleStamp("A")});
  TStamp changed = SampleStamp("A");
  changed.fields[0].text = "changed";
  Write(kUserStampsFile, {changed, SampleStamp("a"), SampleStamp("ФОРМА"), SampleStamp("a")});
  TStampLibrary lib;
  EXPECT_TRUE(LoadStampLibrary(lib, dir.Path()));
  ASSERT_EQ(lib.size(), 4u);
  EXPECT_EQ(lib[1].fields[0].text, "Разраб.");  // the library's own entry wins
  EXPECT_EQ(lib[2].name, "a");
  EXPECT_EQ(lib[3].name, "ФОРМА");
}

// A missing library file leaves the library empty. Both files hold the whole library, so of a
// damaged file the entries before the damage are kept, and the other file adds the rest.
TEST_F(StampLibraryFiles, MissingLibraryFileLeavesItEmptyADamagedFileKeepsWhatItHolds) {
  TStampLibrary lib{SampleStamp("old")};
  Write(kUserStampsFile, {SampleStamp("user")});
  EXPECT_FALSE(LoadStampLibrary(lib, dir.Path()));
  EXPECT_TRUE(lib.empty());

  const auto names = [](const TStampLibrary& l) {
    std::vector<std::string> n;
    for (const TStamp& s : l) n.push_back(s.name);
    return n;
  };
  common::TFileBuffer good;
  PutStampList(good, {SampleStamp("x"), SampleStamp("y")});
  const struct {
    Bytes bytes;
    std::vector<std::string> names;
  } cases[] = {{Bytes(good.bytes.begin(), good.bytes.end() - 1), {"x", "user"}},
               {Bytes{0x90, 0x00}, {"user"}},
               {Bytes{0x7F, 0x00}, {"user"}},
               {Bytes{}, {"user"}}};
  for (const auto& c : cases) {
    WriteRaw(kStampsFile, c.bytes);
    lib = {SampleStamp("old")};
    EXPECT_FALSE(LoadStampLibrary(lib, dir.Path())) << c.bytes.size();
    EXPECT_EQ(names(lib), c.names) << c.bytes.size();
  }

  Write(kStampsFile, {SampleStamp("main")});
  common::TFileBuffer user;
  PutStampList(user, {SampleStamp("u1"), SampleStamp("u2")});
  WriteRaw(kUserStampsFile, Bytes(user.bytes.begin(), user.bytes.end() - 3));
  EXPECT_TRUE(LoadStampLibrary(lib, dir.Path()));
  EXPECT_EQ(names(lib), (std::vector<std::string>{"main", "u1"}));
}

TEST_F(StampLibraryFiles, UnencodableLibraryWritesNothing) {
  TStampLibrary lib{SampleStamp("ok"), SampleStamp(std::string(300, 'x'))};
  EXPECT_THROW(SaveStampLibrary(lib, dir.Path()), common::CodecError);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / kStampsFile));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / kUserStampsFile));
}


// The shipped library with bytes all through it set to 0 or 255, as a damaged copy brings it:
// the load ends (with what it could read), and every title block read is drawn in every slot
// and hit-tested without reading outside what it holds.
TEST_F(StampLibraryFiles, EveryByteOfTheShippedLibraryDamagedLoadsAndDraws) {
  const std::vector<char> file = vqtest::ReadBytes(std::filesystem::path(VQ_BIN_DIR) / kStampsFile);
  const Bytes shipped(file.begin(), file.end());
  ASSERT_GT(shipped.size(), 100u);
  test::FakeHost host;
  host.page.zoneMarking = false;
  int loaded = 0;
  // A step prime to the record sizes, so that the damage falls on every kind of field.
  constexpr std::size_t kStep = 37;
  for (std::size_t at = 0; at < shipped.size(); at += kStep) {
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      Bytes damaged = shipped;
      if (damaged[at] == value) continue;
      damaged[at] = value;
      WriteRaw(kStampsFile, damaged);
      TStampLibrary lib;
      LoadStampLibrary(lib, dir.Path());
      for (const TStamp& s : lib) {
        ++loaded;
        for (int slot = 0; slot <= 6; ++slot) {
          test::FakeView v;
          DrawStamp(host, s, v, slot);
          const int f = FindStampFieldAt(host, s, v, slot, -400.0, 280.0);
          EXPECT_LT(f, static_cast<int>(s.fields.size()));
          if (f >= 0) EraseStampFieldMark(host, s, v, slot, f);
        }
      }
    }
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace sheets
