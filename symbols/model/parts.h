#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/patternlib.h"
#include "symbols/model/component.h"

namespace symbols {

// ---- The library file ---------------------------------------------------------------------

// Reads a component library file into the document's library and numbers the unnumbered pins
// (FillPinPadNumbers). A refused file (another format, damaged, unreadable) changes nothing; the
// caller shows its message. The current component and the working component are the caller's.
common::LibraryRead ReadLibraryFile(ComponentDocument& doc, const std::filesystem::path& path);
// Centres and sizes every part of every component (in memory too), then writes the file.
// Throws as common::WriteComponentLibrary.
void WriteLibraryFile(TELibrary& lib, const std::filesystem::path& path);
// The document's library written as the Save command writes it: the working component written
// back first, and taken again as it was written (centred, sized), its undo step with it. True
// when the centring and sizing changed the library.
bool WriteDocumentLibrary(ComponentDocument& doc, const std::filesystem::path& path);

// ---- The working component ----------------------------------------------------------------

// Writes the working component back into the library at the current index, unless the freshly
// selected copy is still unedited (skip-commit, which this clears). True when the library
// changed.
bool CommitCurrentComponent(ComponentDocument& doc);
// Makes the component of that row the working one: part 0, tabs rebuilt. The undo stack restarts
// when the row differs from the selected one or when `otherItem` says the row holds another
// component than before (the list commands). False for a row naming no component or while a
// selection runs.
bool SelectComponent(ComponentDocument& doc, std::int32_t row, bool otherItem = false);

// ---- Parts and groups of identical parts ---------------------------------------------------

struct PartTab {
  std::string text;      // the part name, or the part name and " (n)" inside a group
  std::int32_t ordinal;  // 1-based position among the parts of the same name; -1 when unique
};

// "Part n" with the smallest n from 1 that no part bears.
std::string NextFreePartName(const TRecAr& component);
// The name without its trailing run of digits and blanks.
std::string StripTrailingNumber(std::string_view name);
// The part's position among the parts of the same part name, -1 when its name is unique.
std::int32_t SameNameOrdinal(const TRecAr& component, std::size_t part);
// Every part's SameNameOrdinal, in one pass over the parts: a list of all sections asks this,
// not SameNameOrdinal once per part.
std::vector<std::int32_t> SameNameOrdinals(const TRecAr& component);
// A component without parts gets one; empty part names are filled; the current part is brought
// into range. Returns the tabs, one per part.
std::vector<PartTab> RebuildPartTabs(ComponentDocument& doc);
// Copies the symbol of part p into every other part of its name; each keeps its own pin numbers,
// pad bindings and selection.
void SyncSectionGroup(TRecAr& component, std::size_t p);
// Renames part p's whole group, making the name unique among the other groups.
void RenameSection(TRecAr& component, std::size_t p, std::string_view proposed);

// A part of the free kind as new components and parts get it.
TERecord NewEmptyPart(ComponentDocument& doc);

// Part commands on the working component; each ends with a snapshot and a commit.
void AddPart(ComponentDocument& doc);
void InsertPart(ComponentDocument& doc);
void DeletePart(ComponentDocument& doc);
// The count typed for a group of identical parts; nothing for a text that is no integer.
std::optional<long long> ParsePartCount(std::string_view text);
// Puts n - 1 copies of the current part right after it. Nothing for n below 2, for a power-and-
// ground part (the caller makes it normal first) or when the component would hold more parts
// than a library file can; false then.
bool MakePartGroup(ComponentDocument& doc, long long n);
// The current part's type, an undo step when it changed. When it becomes power and ground, the
// first other power-and-ground part becomes normal: its index is returned (-1 for none), for the
// caller's notice.
std::int32_t SetPartType(ComponentDocument& doc, std::int32_t type);
// The current part regenerated for a symbol kind; its pattern, name and part name stay.
void RegeneratePartKind(ComponentDocument& doc, std::int32_t kind);

// Whole-part commands on the current part; each ends with a snapshot.
void CenterCurrentPart(ComponentDocument& doc);
void RotateCurrentPart(ComponentDocument& doc);
void MirrorCurrentPartVertically(ComponentDocument& doc);
void MirrorCurrentPartHorizontally(ComponentDocument& doc);

// ---- The component list -------------------------------------------------------------------

// A component of one free part.
TRecAr NewEmptyComponent(ComponentDocument& doc);
void AddComponent(ComponentDocument& doc);
void DeleteComponent(ComponentDocument& doc);
void InsertComponent(ComponentDocument& doc);
void MoveComponentUp(ComponentDocument& doc);
void MoveComponentDown(ComponentDocument& doc);
// The working component := one empty part; committed, one snapshot.
void ResetCurrentComponent(ComponentDocument& doc);

}  // namespace symbols
