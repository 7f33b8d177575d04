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
