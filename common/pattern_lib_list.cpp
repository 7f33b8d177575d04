#include "common/pattern_lib_list.h"

#include <stdexcept>
#include <system_error>

#include "common/filebuffer.h"
#include "common/liblist.h"

namespace common {

std::vector<std::string> ReadPatternLibList(const std::filesystem::path& listFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(listFile, ec)) return {};
  TFileBuffer buf;
  CreateFileBuffer(buf);
  try {
    LoadFileBuffer(buf, listFile);
    std::vector<std::string> paths(GetCount(buf, 1));
    for (std::string& p : paths) p = GetString(buf);
    return paths;
  } catch (const std::runtime_error&) {
    return {};
  }
}

void WritePatternLibList(const std::vector<std::string>& paths,
                         const std::filesystem::path& listFile) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutCount(buf, paths.size());
  for (const std::string& p : paths) {
    if (!FitsLibraryList(p)) throw CodecError("path does not fit the list file: " + p);
    PutString(buf, p);
  }
  SaveFileBuffer(buf, listFile);
}

}  // namespace common
