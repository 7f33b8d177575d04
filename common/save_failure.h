#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "common/langfile.h"

// The one wording of a failed save in every program: the program's own "could not save" text,
// the file, and why, all from the program's message table.
namespace common {

// Where a program keeps the texts of a failed save in its message table.
struct SaveFailureMessages {
  int failed;        // "Не удалось сохранить файл"
  int noSpace;       // no space left on the disk (or over the quota)
  int accessDenied;  // the file or its folder may not be written
  int readOnlyDisk;  // the file system is mounted read-only
  int noFolder;      // the folder does not exist (any more)
  int badValue;      // a value the file format cannot hold
};

// The cause alone: a text of the table for the common failures, the system's own text for any
// other error number, empty when nothing is known.
std::string SaveFailureCause(const TLanguage& lang, const SaveFailureMessages& m,
                             const std::exception& error);

// "<failed>: <file>" and, on a second line, the cause. The file is the one the failure names
// (a picture beside a board, say) or else `file`.
std::string SaveFailureText(const TLanguage& lang, const SaveFailureMessages& m,
                            const std::filesystem::path& file, const std::exception& error);

// What a text box tells of a character it refused because no file of the programs could hold
// it: the program's text for a value the format cannot hold, and the character quoted.
std::string RefusedCharacterText(const TLanguage& lang, int badValue, const std::string& character);

// Runs `trial`, which writes what an edit would make into a file of the program's format: the
// cause a save of it would fail with (the value the file cannot hold), or empty when it passes.
// An edit is refused with this before it changes anything, rather than leave a document that
// can no longer be saved.
std::string FileRefusal(const TLanguage& lang, const SaveFailureMessages& m,
                        const std::function<void()>& trial);

// A program's SaveFailureText with its own table, for code below the program's texts.
using SaveFailureTextFn =
    std::function<std::string(const std::filesystem::path& file, const std::exception& error)>;

}  // namespace common
