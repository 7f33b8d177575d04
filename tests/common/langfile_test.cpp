/*
 * Writes language files into a temporary folder, reads them back whole, damaged, short or missing,
 * and checks both the tables and the bytes on disk. WriteLanguageFile and ReadLanguageFile are the
 * strict layer and throw on bad input. LoadLanguageTables stands above them: it falls back to the
 * built-in texts and reports the source, any error, whether the file was written and where a
 * damaged one was kept. Tests begin with no file at file_, so one that needs it must write it
 * first.
 */
#include "common/langfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/filebuffer.h"

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using common::LangSource;
using common::TLanguage;

namespace {

// Two windows and three messages, with Cyrillic, empty texts and a quote and backslash that must
// stay plain characters.
TLanguage Sample() {
  TLanguage lang;
  lang.LangForms = {{{"Файл", ""}, {"", "Открыть"}, {"Печать", "Печать платы"}},
                    {{"О программе", ""}}};
  lang.LangMessages = {"Форма", "", "Выберите \"Вид\\Границы листа\"%s"};
  return lang;
}

// The member order matters: dir_ and file_ are initialised from tmp_, so tmp_ has to be declared
// before them. Each test gets its own fixture and therefore an empty folder.
class LangFileTest : public ::testing::Test {
 protected:
  vqtest::TempFolder tmp_;
  const fs::path dir_ = tmp_.Path();
  const fs::path file_ = dir_ / "prog.lng";
};

TEST_F(LangFileTest, WriteThenReadGivesTheTablesAndTheSameBytesAgain) {
  common::WriteLanguageFile(Sample(), file_);
  const std::vector<char> first = vqtest::ReadBytes(file_);
  // Form count 2 as 0x8002, record count 3, "Файл" as 4 code-page bytes.
  ASSERT_GE(first.size(), 9u);
  // Counts are stored high byte first with 0x8000 added, so 2 becomes 80 02. The cast is needed
  // because a plain char holding 0x80 may be negative and would not compare equal to 128.
  EXPECT_EQ(static_cast<unsigned char>(first[0]), 0x80);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(first[3], 3);
  EXPECT_EQ(first[4], 4);

  TLanguage read;
  common::ReadLanguageFile(read, file_);
  EXPECT_EQ(read, Sample());

  const fs::path again = dir_ / "again.lng";
  common::WriteLanguageFile(read, again);
  EXPECT_EQ(vqtest::ReadBytes(again), first);
}

TEST_F(LangFileTest, DamagedFilesAreRefusedAndLeaveTheTablesAlone) {
  common::WriteLanguageFile(Sample(), file_);
  const std::vector<char> good = vqtest::ReadBytes(file_);
  struct Case {
    const char* what;
    std::vector<char> bytes;
  };
  // The count bytes follow the same offset: 7F FF is 0x7FFF - 0x8000 = -1, and FF 00 promises
  // 32512 forms where only a single record count of zero follows.
  std::vector<Case> cases = {
      {"empty", {}},
      {"one byte", {good[0]}},
      {"cut inside a record", {good.begin(), good.begin() + 12}},
      {"cut before the last message", {good.begin(), good.end() - 3}},
      {"negative form count", {0x7F, static_cast<char>(0xFF)}},
      {"form count beyond the file", {static_cast<char>(0xFF), 0x00, static_cast<char>(0x80), 0x00}},
  };
  // A negative message count after a valid empty form list.
  cases.push_back({"negative message count", {static_cast<char>(0x80), 0x00, 0x7F, 0x00}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vqtest::WriteBytes(file_, c.bytes);
    // The tables are filled beforehand, so a reader that stored records before hitting the damage
    // would show up in the comparison below.
    TLanguage lang = Sample();
    EXPECT_ANY_THROW(common::ReadLanguageFile(lang, file_));
    EXPECT_EQ(lang, Sample());
  }
  TLanguage none;
  EXPECT_THROW(common::ReadLanguageFile(none, dir_ / "none.lng"), common::FileIoError);
}

TEST_F(LangFileTest, ExtraTablesRecordsAndMessagesAreKept) {
  TLanguage big = Sample();
  // One record, one window and one message more than the built-ins have. The loader must neither
  // trim them nor report the file as completed.
  big.LangForms[1].push_back({"лишняя", "подсказка"});
  big.LangForms.push_back({{"ещё окно", ""}});
  big.LangMessages.push_back("ещё сообщение");
  common::WriteLanguageFile(big, file_);
  TLanguage read;
  const auto r = common::LoadLanguageTables(read, file_, Sample());
  EXPECT_EQ(r.source, LangSource::File);
  EXPECT_EQ(read, big);
}

TEST_F(LangFileTest, TextTooLongForTheFileIsRefusedNotCut) {
  TLanguage lang = Sample();
  // A text's length takes a single byte in the file, so 255 one-byte characters are the most that
  // fit and 256 must throw.
  lang.LangMessages[1] = std::string(256, 'x');
  EXPECT_THROW(common::WriteLanguageFile(lang, file_), common::CodecError);
  lang.LangMessages[1] = std::string(255, 'x');
  EXPECT_NO_THROW(common::WriteLanguageFile(lang, file_));
}

TEST_F(LangFileTest, MissingFileGetsTheBuiltInTextsWrittenOut) {
  TLanguage lang;
  const auto r = common::LoadLanguageTables(lang, file_, Sample());
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  EXPECT_TRUE(r.written);
  EXPECT_TRUE(r.keptAside.empty());
  EXPECT_EQ(lang, Sample());
  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk, Sample());
}

TEST_F(LangFileTest, DamagedFileIsKeptAsideBeforeTheBuiltInsReplaceIt) {
  common::WriteLanguageFile(Sample(), file_);
  std::vector<char> truncated = vqtest::ReadBytes(file_);
  // Five bytes off the end cut into the last message, so the forms before it are still intact and
  // the file must be refused all the same.
  truncated.resize(truncated.size() - 5);
  vqtest::WriteBytes(file_, truncated);

  TLanguage builtIn = Sample();
  // The built-ins differ from what the file held, so texts rescued from the damaged file could not
  // pass for them.
  builtIn.LangMessages[0] = "Встроенный";
  TLanguage lang;
  const auto r = common::LoadLanguageTables(lang, file_, builtIn);
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  EXPECT_TRUE(r.written);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(r.keptAside, dir_ / "prog.lng.bak");
  EXPECT_EQ(lang, builtIn);
  EXPECT_EQ(vqtest::ReadBytes(dir_ / "prog.lng.bak"), truncated);
  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk, builtIn);
}

TEST_F(LangFileTest, ShortCleanFileIsCompletedFromTheBuiltInsAndNotRewritten) {
  TLanguage shortLang;
  // An older file: the first form shorter, the second as it is, no messages.
  shortLang.LangForms = {{{"File", ""}}, Sample().LangForms[1]};
  common::WriteLanguageFile(shortLang, file_);
  const std::vector<char> before = vqtest::ReadBytes(file_);

  TLanguage lang;
  const auto r = common::LoadLanguageTables(lang, file_, Sample());
  EXPECT_EQ(r.source, LangSource::FileCompleted);
  EXPECT_FALSE(r.written);
  ASSERT_EQ(lang.LangForms.size(), 2u);
  ASSERT_EQ(lang.LangForms[0].size(), 3u);
  EXPECT_EQ(lang.LangForms[0][0].Text, "File");        // the translation stays
  EXPECT_EQ(lang.LangForms[0][2].Text, "Печать");      // the rest comes from the built-ins
  EXPECT_EQ(lang.LangForms[1], Sample().LangForms[1]);
  EXPECT_EQ(lang.LangMessages, Sample().LangMessages);
  EXPECT_EQ(vqtest::ReadBytes(file_), before);
}

TEST_F(LangFileTest, UnwritableFileLeavesTheProgramOnTheBuiltIns) {
  // With the parent folder absent, both the read and the write-out fail. The loader must report
  // this in its result instead of throwing, and still fill the tables.
  const fs::path nowhere = dir_ / "no such folder" / "prog.lng";
  TLanguage lang;
  const auto r = common::LoadLanguageTables(lang, nowhere, Sample());
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(lang, Sample());
}

}  // namespace
