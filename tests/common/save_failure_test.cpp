#include "common/save_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/filebuffer.h"

namespace common {
namespace {

// A message table whose save texts sit where a program would put them.
TLanguage Texts() {
  TLanguage lang;
  lang.LangMessages = {"other", "Не удалось сохранить файл", "Нет места", "Нет прав",
                       "Только чтение", "Нет папки", "Не помещается"};
  return lang;
}
constexpr SaveFailureMessages kTexts{1, 2, 3, 4, 5, 6};

TEST(SaveFailure, CauseInTheProgramsWords) {
  const TLanguage lang = Texts();
  struct Case { int error; std::string cause; };
  const Case cases[] = {
      {ENOSPC, "Нет места"}, {EDQUOT, "Нет места"},     {EACCES, "Нет прав"},
      {EPERM, "Нет прав"},   {EROFS, "Только чтение"},  {ENOENT, "Нет папки"},
      {ENOTDIR, "Нет папки"}, {EIO, std::strerror(EIO)}, {0, ""},
  };
  for (const Case& c : cases) {
    const FileIoError e("cannot write /x/a.tvq", "/x/a.tvq", c.error);
    EXPECT_EQ(SaveFailureCause(lang, kTexts, e), c.cause) << c.error;
  }
  EXPECT_EQ(SaveFailureCause(lang, kTexts, CodecError("integer out of range: 40000")),
            "Не помещается");
}

// A real save into a folder that exists but cannot hold files (/proc answers "no such file"):
// the folder is not said to be missing. A folder that is not there is.
TEST(SaveFailure, AFolderThatExistsIsNeverSaidToBeMissing) {
  const TLanguage lang = Texts();
  for (const char* target : {"/proc/vq_save_test.lib", "/nonexistent-vq-folder/a.lib"}) {
    TFileBuffer buf;
    PutInt(buf, 1);
    try {
      SaveFileBuffer(buf, target);
      ADD_FAILURE() << target << " was written";
    } catch (const std::exception& e) {
      const bool exists = std::string(target).rfind("/proc/", 0) == 0;
      EXPECT_EQ(SaveFailureCause(lang, kTexts, e), exists ? "Нет прав" : "Нет папки") << target;
    }
  }
}

TEST(SaveFailure, TextNamesTheFileThatFailed) {
  const TLanguage lang = Texts();
  // The error's own file wins (a picture beside the board), else the document's.
  EXPECT_EQ(SaveFailureText(lang, kTexts, "/x/a.tvq",
                            FileIoError("cannot write /x/a.tvqb0", "/x/a.tvqb0", ENOSPC)),
            "Не удалось сохранить файл: /x/a.tvqb0\nНет места");
  EXPECT_EQ(SaveFailureText(lang, kTexts, "/x/a.tvq", FileIoError("cannot replace")),
            "Не удалось сохранить файл: /x/a.tvq");
}

}  // namespace
}  // namespace common
