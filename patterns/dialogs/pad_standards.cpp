#include "patterns/dialogs/pad_standards.h"

#include <utility>

#include "common/patternlib.h"
#include "common/patternops.h"
#include "common/save_failure.h"
#include "patterns/model/parametric.h"

namespace patterns {
namespace {

TComRecord StandardFromWork(const TComRecord& work, const std::string& name) {
  PatternDocument scratch;
  TComRecord s;
  common::ClearComRecord(s);
  BuildParametricPattern(scratch, s, 0, 0, 0, 0, 0);
  LoadStandardIntoWork(s, work);
  s.name = name;
  return s;
}

}  // namespace

std::filesystem::path PadStandardsPath(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "comcont.dat";
}

StandardsLoad LoadPadStandards(TPadStandards& s, const std::filesystem::path& file) {
  PatternDocument scratch;
  NewUntitledLibrary(scratch);
  TComRecord& first = scratch.library.patterns.at(0);
  common::ClearComRecord(first);
  BuildParametricPattern(scratch, first, 0, 0, 0, 0, 0);
  s.lib = std::move(scratch.library);
  s.selected = -1;
  s.changed = false;
  s.refusedFile.clear();
  s.read.Shown(s.lib.patterns, {file});
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return StandardsLoad::NoFile;
  try {
    TLibrary read = s.lib;
    if (common::ReadPatternLibrary(read, file) != common::LibraryRead::Ok) {
      s.refusedFile = file;
      return StandardsLoad::Refused;
    }
    // The file's count says how many standards there are.
    if (read.count >= 0 && static_cast<std::size_t>(read.count) < read.patterns.size())
      read.patterns.resize(static_cast<std::size_t>(read.count));
    s.lib = std::move(read);
    s.read.Shown(s.lib.patterns, {file});
  } catch (const std::exception&) {
    s.refusedFile = file;
    return StandardsLoad::Refused;
  }
  return StandardsLoad::Read;
}

void SavePadStandards(TPadStandards& s, const std::filesystem::path& file) {
  s.lib.count = static_cast<std::int32_t>(s.lib.patterns.size());
  SaveLibrary(s.lib, file);
  s.changed = false;
  s.refusedFile.clear();
}

std::string SavePadStandardsIfChanged(
    TPadStandards& s, const std::filesystem::path& file, const common::SaveFailureTextFn& failed,
    const std::function<bool(const std::filesystem::path&)>& replaceRefused) {
  if (!s.changed) return {};
  std::error_code ec;
  if (!s.refusedFile.empty() && std::filesystem::exists(file, ec) &&
      std::filesystem::equivalent(file, s.refusedFile, ec) &&
      !(replaceRefused && replaceRefused(file)))
    return {};
  try {
    // Another copy of the program may have written the file since this one read it at its
    // start: what it added stays beside what was changed here.
    if (s.refusedFile.empty()) {
      TPadStandards onDisk;
      s.read.TakeInOthers(s.lib.patterns, LoadPadStandards(onDisk, file) == StandardsLoad::Read,
                          onDisk.lib.patterns);
    }
    SavePadStandards(s, file);
  } catch (const std::exception& e) {
    return failed(file, e);
  }
  return {};
}

std::vector<std::string> PadStandardNames(const TPadStandards& s) {
  std::vector<std::string> names;
  for (const TComRecord& p : s.lib.patterns) names.push_back(p.name);
  return names;
}

std::string PadStandardRow(const TComRecord& standard, const TDialogUnit& unit) {
  return standard.name + " (" + unit.Len(standard.padWidth) + "x" + unit.Len(standard.padHeight) +
         " d" + unit.Len(standard.padHole) + ")";
}

std::vector<std::string> PadStandardRows(const TPadStandards& s, const TDialogUnit& unit) {
  std::vector<std::string> rows;
  for (const TComRecord& p : s.lib.patterns) rows.push_back(PadStandardRow(p, unit));
  return rows;
}

void AddPadStandard(TPadStandards& s, const TComRecord& work, const std::string& name) {
  s.lib.patterns.push_back(StandardFromWork(work, name));
  s.selected = -1;
  s.changed = true;
}

bool InsertPadStandard(TPadStandards& s, const TComRecord& work, const std::string& name) {
  if (!PadStandard(s, s.selected)) return false;
  s.lib.patterns.insert(s.lib.patterns.begin() + s.selected, StandardFromWork(work, name));
  s.selected = -1;
  s.changed = true;
  return true;
}

bool MovePadStandardUp(TPadStandards& s) {
  if (!PadStandard(s, s.selected) || s.selected == 0) return false;
  const auto i = static_cast<std::size_t>(s.selected);
  std::swap(s.lib.patterns[i], s.lib.patterns[i - 1]);
  s.selected = -1;
  s.changed = true;
  return true;
}

bool MovePadStandardDown(TPadStandards& s) {
  if (!PadStandard(s, s.selected) || static_cast<std::size_t>(s.selected) + 1 >= s.lib.patterns.size())
    return false;
  const auto i = static_cast<std::size_t>(s.selected);
  std::swap(s.lib.patterns[i], s.lib.patterns[i + 1]);
  s.selected = -1;
  s.changed = true;
  return true;
}

bool DeletePadStandard(TPadStandards& s) {
  if (!PadStandard(s, s.selected)) return false;
  s.lib.patterns.erase(s.lib.patterns.begin() + s.selected);
  s.selected = -1;
  s.changed = true;
  return true;
}

bool SelectPadStandard(TPadStandards& s, std::int32_t row) {
  if (!PadStandard(s, row)) return false;
  s.selected = row;
  return true;
}

bool RenamePadStandard(TPadStandards& s, const std::string& name) {
  if (!PadStandard(s, s.selected)) return false;
  s.lib.patterns[static_cast<std::size_t>(s.selected)].name = name;
  s.changed = true;
  return true;
}

const TComRecord* PadStandard(const TPadStandards& s, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= s.lib.patterns.size()) return nullptr;
  return &s.lib.patterns[static_cast<std::size_t>(index)];
}

}  // namespace patterns
