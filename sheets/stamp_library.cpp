#include "sheets/stamp_library.h"

#include <algorithm>
#include <utility>

namespace sheets {

using common::TFileBuffer;

namespace {

// name, two reals, two counts, field count
constexpr std::size_t kStampMinBytes = 1 + 2 * 3 + 2 * 2 + 2;

// The records of a file up to the first damaged one: both files hold the whole library, so a
// damaged one must not cost the title blocks that it or the other still holds. False when the
// file is missing, unreadable or damaged.
bool ReadStampFile(const std::filesystem::path& path, TStampLibrary& list) {
  list.clear();
  TFileBuffer buf;
  try {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    if (!common::LoadFileBuffer(buf, path)) return false;
  } catch (const common::FileIoError&) {
    return false;
  }
  try {
    const std::size_t n = common::GetCount(buf, kStampMinBytes);
    for (std::size_t i = 0; i < n; ++i) {
      TStamp s;
      GetStamp(buf, s);
      list.push_back(std::move(s));
    }
    return true;
  } catch (const common::CodecError&) {
    return false;
  }
}

}  // namespace

void PutStampList(TFileBuffer& buf, const TStampLibrary& list) {
  common::PutCount(buf, list.size());
  for (const TStamp& s : list) PutStamp(buf, s);
}

bool GetStampList(TFileBuffer& buf, TStampLibrary& list) {
  try {
    const std::size_t n = common::GetCount(buf, kStampMinBytes);
    TStampLibrary read(n);
    for (TStamp& s : read) GetStamp(buf, s);
    list = std::move(read);
    return true;
  } catch (const common::CodecError&) {
    return false;
  }
}

bool LoadStampLibrary(TStampLibrary& library, const std::filesystem::path& programFolder) {
  TStampLibrary main;
  std::error_code ec;
  if (!std::filesystem::exists(programFolder / kStampsFile, ec)) {
    library.clear();
    return false;
  }
  const bool whole = ReadStampFile(programFolder / kStampsFile, main);
  TStampLibrary user;
  ReadStampFile(programFolder / kUserStampsFile, user);
  for (TStamp& s : user) {
    const bool known =
        std::any_of(main.begin(), main.end(), [&](const TStamp& e) { return e.name == s.name; });
    if (!known) main.push_back(std::move(s));
  }
  library = std::move(main);
  return whole;
}

void SaveStampLibrary(const TStampLibrary& library, const std::filesystem::path& programFolder) {
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutStampList(buf, library);
  common::SaveFileBuffer(buf, programFolder / kStampsFile);
  common::SaveFileBuffer(buf, programFolder / kUserStampsFile);
}

}  // namespace sheets
