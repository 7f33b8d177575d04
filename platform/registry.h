#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/filebuffer.h"

namespace platform {

// How a read went. A value stored with another type (a string where a number is expected, a
// real of another size) is WrongType, as the registry reports it; the caller decides what to do.
enum class RegStatus { Ok, Missing, WrongType };

template <class T>
struct RegRead {
  RegStatus status = RegStatus::Missing;
  T value{};
  bool ok() const { return status == RegStatus::Ok; }
};

// Typed values of the current user, shared by the four programs. Keys are paths below
// Software\Quorsen\Vantorel as the programs write them ("Tvq/Default", "Rozararez/Libs"), with
// "/" or "\" as separator; key and value names match case-insensitively, as the registry does.
// Booleans are stored as integers (0 or 1) and reals as 8 raw bytes, so a bool reads as an
// integer and a real written with another size reads as WrongType.
class Registry {
 public:
  // The per-user settings file of the suite.
  static std::filesystem::path DefaultFile();
  // A registry on the given settings file (tests use a temporary folder).
  explicit Registry(const std::filesystem::path& file = DefaultFile());
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // The settings file is there but could not be read whole (damaged, cut short, or not a
  // settings file): what it held may be lost to this run, in part or whole, and a key missing
  // from it is no sign of a first run. A copy of it is kept beside it as "<name>.bak" before
  // anything is written over it.
  bool Unreadable() const { return unreadable_; }

  RegRead<int> ReadInteger(std::string_view key, std::string_view name) const;
  RegRead<double> ReadReal(std::string_view key, std::string_view name) const;
  RegRead<std::string> ReadString(std::string_view key, std::string_view name) const;
  RegRead<bool> ReadBool(std::string_view key, std::string_view name) const;
  RegRead<std::vector<std::uint8_t>> ReadBinary(std::string_view key, std::string_view name) const;

  void WriteInteger(std::string_view key, std::string_view name, int v);
  void WriteReal(std::string_view key, std::string_view name, double v);
  void WriteString(std::string_view key, std::string_view name, std::string_view v);
  void WriteBool(std::string_view key, std::string_view name, bool v);
  void WriteBinary(std::string_view key, std::string_view name, const std::vector<std::uint8_t>& v);

  bool KeyExists(std::string_view key) const;
  bool ValueExists(std::string_view key, std::string_view name) const;
  void DeleteValue(std::string_view key, std::string_view name);
  void DeleteKey(std::string_view key);
  std::vector<std::string> ValueNames(std::string_view key) const;
  std::vector<std::string> SubKeys(std::string_view key) const;

  // Writes pending changes to the file (also done on destruction). False when the file could
  // not be written (a read-only file or folder, a full disk), also after the file was found
  // unreadable at the start: the settings of this run are lost unless the caller says so.
  bool Flush();
  // The last failed Flush as a file error: the file and, where it can be found out, why (the
  // system's error number, 0 when not known), for the programs' message of a failed write.
  common::FileIoError WriteFailure() const;

 private:
  struct Impl;
  bool HoldsWhatIsWritten() const;
  // Why `file` cannot be written: the error number of the first write it refuses, 0 when none.
  static int WriteErrorOf(const std::filesystem::path& file);

  std::filesystem::path file_;
  bool unreadable_ = false;
  int writeError_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
