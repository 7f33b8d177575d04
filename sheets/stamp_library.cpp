#include "sheets/stamp_library.h"

#include <algorithm>
#include <utility>

namespace sheets {

using common::TFileBuffer;

namespace {

// name, two reals, two counts, field count
constexpr std::size_t kStampMinBytes = 1 + 2 * 3 + 2 * 2 + 2;

bool ReadStampFile(const std::filesystem::path& path, TStampLibrary& list) {
  TFileBuffer buf;
  try {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    if (!common::LoadFileBuffer(buf, path)) return false;
  } catch (const common::FileIoError&) {
    return false;
  }
  return GetStampList(buf, list);
}

}  // namespace

void PutStampList(TFileBuffer& buf, const TStampLibrary& list) {
  common::PutInt(buf, static_cast<long long>(list.size()));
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
  if (!ReadStampFile(programFolder / kStampsFile, main)) {
    library.clear();
    return false;
  }
  TStampLibrary user;
  if (ReadStampFile(programFolder / kUserStampsFile, user)) {
    for (TStamp& s : user) {
      const bool known = std::any_of(main.begin(), main.end(),
                                     [&](const TStamp& e) { return e.name == s.name; });
      if (!known) main.push_back(std::move(s));
    }
  }
  library = std::move(main);
  return true;
}

void SaveStampLibrary(const TStampLibrary& library, const std::filesystem::path& programFolder) {
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutStampList(buf, library);
  common::SaveFileBuffer(buf, programFolder / kStampsFile);
  common::SaveFileBuffer(buf, programFolder / kUserStampsFile);
}

}  // namespace sheets
