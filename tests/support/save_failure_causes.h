#pragma once
// The causes of a failed save a user meets most, each from a write that fails the way the disk
// would, checked against a program's own wording of the failure.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "common/filebuffer.h"
#include "common/save_failure.h"
#include "tests/support/temp_folder.h"

namespace vqtest {

using FailureText = common::SaveFailureTextFn;

inline void ExpectSaveFailureCauses(const FailureText& text) {
  vqtest::TempFolder folder;
  const std::filesystem::path path = folder / "library.dat";
  common::TFileBuffer buf;
  buf.bytes.assign(100, 7);
  struct Case { int error; const char* cause; };
  for (const Case c : {Case{ENOSPC, "Недостаточно места на диске"},
                       Case{EACCES, "Нет прав на запись: файл или папка защищены от записи"},
                       Case{EROFS, "Диск доступен только для чтения"}}) {
    const common::FileWriteFn failing = [&](int, const std::uint8_t*, std::size_t) -> long {
      errno = c.error;
      return -1;
    };
    try {
      common::SaveFileBufferWith(buf, path, failing);
      ADD_FAILURE() << c.cause;
    } catch (const std::exception& e) {
      EXPECT_EQ(text(path, e), "Не удалось сохранить файл: " + path.string() + "\n" + c.cause);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace vqtest
