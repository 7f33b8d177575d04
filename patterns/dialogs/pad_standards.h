#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/save_failure.h"
#include "common/shown_file.h"
#include "patterns/dialogs/pad_dialogs.h"

// The pad standards (TForm7 "Стандарты"): named default pads kept in Data/comcont.dat, a pattern
// library of one pattern per standard, held for the whole run.
namespace patterns {

std::filesystem::path PadStandardsPath(const std::filesystem::path& programFolder);

struct TPadStandards {
  TLibrary lib;               // its patterns are the standards, in list order
  std::int32_t selected = -1; // the selected row, -1 none
  bool changed = false;       // edited since last written
  // A file that was there but could not be read: what it holds is the user's, so it is written
  // over only when the user says so.
  std::filesystem::path refusedFile;
  // The standards as the file gave them: another copy of the program writes the same file.
  common::ShownFile<std::vector<TComRecord>> read;
};

enum class StandardsLoad { NoFile, Read, Refused };
// A new untitled library of one empty kind-0 pattern, then the file when it exists; a file the
// reader refuses (or cannot open) leaves that one standard.
StandardsLoad LoadPadStandards(TPadStandards& s, const std::filesystem::path& file);
// The count set to the standards, each centred, then written through the codec's safe save
// (the old file stays whole on failure). Throws what the writer throws.
void SavePadStandards(TPadStandards& s, const std::filesystem::path& file);
// The same, only when something changed; a failure is returned as its text for the user, empty
// on success. Over the file refused at loading, only when `replaceRefused` says so (else nothing
// is written and the standards stay changed).
std::string SavePadStandardsIfChanged(
    TPadStandards& s, const std::filesystem::path& file, const common::SaveFailureTextFn& failed,
    const std::function<bool(const std::filesystem::path&)>& replaceRefused = {});

std::vector<std::string> PadStandardNames(const TPadStandards& s);
// "name (width x height d hole)" in the display unit: "SMD (1.5x0.8 d0)".
std::string PadStandardRow(const TComRecord& standard, const TDialogUnit& unit);
std::vector<std::string> PadStandardRows(const TPadStandards& s, const TDialogUnit& unit);

// The buttons. Each rebuilds the list, so the selection is -1 afterwards; those that need a
// selected row do nothing without one (false).
void AddPadStandard(TPadStandards& s, const TComRecord& work, const std::string& name);
bool InsertPadStandard(TPadStandards& s, const TComRecord& work, const std::string& name);
bool MovePadStandardUp(TPadStandards& s);
bool MovePadStandardDown(TPadStandards& s);
bool DeletePadStandard(TPadStandards& s);
// A row clicked: selected; false for a row naming no standard.
bool SelectPadStandard(TPadStandards& s, std::int32_t row);
// The name field changed: renames the selected standard.
bool RenamePadStandard(TPadStandards& s, const std::string& name);
// The standard of `index`, nullptr for none.
const TComRecord* PadStandard(const TPadStandards& s, std::int32_t index);

}  // namespace patterns
