#include "common/tracestand.h"

#include <system_error>

#include "common/filebuffer.h"

namespace common {

bool TraceWidthTaken(double width) { return width > 0.0; }

bool TraceClearanceTaken(double clearance) { return clearance >= 0.0; }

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
  // The standards before a damage are kept: every closing of the standards window writes the
  // list back, and an empty list would then wipe them from the file too.
  const auto damaged = [&] {
    standards = std::move(read);
    return StandardsRead::Damaged;
  };
  try {
    LoadFileBuffer(buf, path);
    // Each entry takes at least a length byte and two reals.
    const std::size_t count = GetCount(buf, 1 + 3 + 3);
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      TStandart s;
      s.name = GetString(buf);
      s.width = GetReal(buf);
      s.clearance = GetReal(buf);
      if (TraceStandardTaken(s)) read.push_back(std::move(s));
    }
  } catch (const CodecError&) {
    return damaged();
  } catch (const FileIoError&) {
    return damaged();
  }
  standards = std::move(read);
  return StandardsRead::Ok;
}

std::vector<StandardLeftOut> WriteTraceStandards(const TraceStandardList& standards,
                                                 const std::filesystem::path& programFolder) {
  std::vector<StandardLeftOut> leftOut;
  TFileBuffer entries;
  CreateFileBuffer(entries);
  std::size_t written = 0;
  for (std::size_t i = 0; i < standards.size(); ++i) {
    const TStandart& s = standards[i];
    const std::size_t at = entries.bytes.size();
    try {
      PutString(entries, s.name);
      PutReal(entries, s.width);
      PutReal(entries, s.clearance);
      ++written;
    } catch (const CodecError& e) {
      entries.bytes.resize(at);  // nothing of the refused entry stays in the file
      leftOut.push_back({i, e});
    }
  }
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutCount(buf, written);
  buf.bytes.insert(buf.bytes.end(), entries.bytes.begin(), entries.bytes.end());
  SaveFileBuffer(buf, TraceStandardsPath(programFolder));
  return leftOut;
}

}  // namespace common
