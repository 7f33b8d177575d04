#include "common/tracestand.h"

#include <system_error>

#include "common/filebuffer.h"

namespace common {

std::filesystem::path TraceStandardsPath(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "tracestand.dat";
}

StandardsRead ReadTraceStandards(TraceStandardList& standards,
                                 const std::filesystem::path& programFolder) {
  const std::filesystem::path path = TraceStandardsPath(programFolder);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return StandardsRead::Missing;
  TFileBuffer buf;
  CreateFileBuffer(buf);
  TraceStandardList read;
  try {
    LoadFileBuffer(buf, path);
    // Each entry takes at least a length byte and two reals.
    read.resize(GetCount(buf, 1 + 3 + 3));
    for (TStandart& s : read) {
      s.name = GetString(buf);
      s.width = GetReal(buf);
      s.clearance = GetReal(buf);
    }
  } catch (const CodecError&) {
    return StandardsRead::Damaged;
  } catch (const FileIoError&) {
    return StandardsRead::Damaged;
  }
  standards = std::move(read);
  return StandardsRead::Ok;
}

void WriteTraceStandards(const TraceStandardList& standards,
                         const std::filesystem::path& programFolder) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutInt(buf, static_cast<long long>(standards.size()));
  for (const TStandart& s : standards) {
    PutString(buf, s.name);
    PutReal(buf, s.width);
    PutReal(buf, s.clearance);
  }
  SaveFileBuffer(buf, TraceStandardsPath(programFolder));
}

}  // namespace common
