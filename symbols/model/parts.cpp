#include "symbols/model/parts.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/libedit/stored_real.h"
#include "symbols/model/editing.h"

namespace symbols {
namespace {

bool HasPartNamed(const TRecAr& component, std::string_view name) {
  return std::any_of(component.begin(), component.end(),
                     [&](const TERecord& r) { return r.partName == name; });
}

bool ValidRow(const ComponentDocument& doc, std::int32_t row) {
  return row >= 0 && static_cast<std::size_t>(row) < doc.library.components.size();
}

// The row of the selected component, or nothing.
std::optional<std::size_t> SelectedRow(const ComponentDocument& doc) {
  if (!ValidRow(doc, doc.library.currentComponent)) return std::nullopt;
  return static_cast<std::size_t>(doc.library.currentComponent);
}

// After a part command: names filled, current part in range, one snapshot, written back. The
// command edited the component even when it is the first thing done after choosing it: the
// untouched copy's skip of the write-back does not swallow it.
void FinishPartCommand(ComponentDocument& doc) {
  RebuildPartTabs(doc);
  PushItemSnapshot(doc);
  doc.skipCommit = false;
  CommitCurrentComponent(doc);
}

}  // namespace

// ---- The library file ---------------------------------------------------------------------

common::LibraryRead ReadLibraryFile(ComponentDocument& doc, const std::filesystem::path& path) {
  TELibrary read;
  const common::LibraryRead result = common::ReadComponentLibrary(read, path);
  if (result != common::LibraryRead::Ok) return result;
  FillPinPadNumbers(read);
  doc.library.name = std::move(read.name);
  doc.library.description = std::move(read.description);
  doc.library.components = std::move(read.components);
  return result;
}

namespace {


// Centred, sized, and every derived or moved value as the file holds it.
void PreparePartForFile(TERecord& part) {
  CenterPart(part, libedit::kFileStep);
  // A deleted pin or shape is still written, but centring follows the live ones only: left where
  // it was, it may lie beyond what the file holds and the library would no longer save. It holds
  // no place at all.
  for (TECont& pin : part.pins) {
    if (!pin.used) pin.x = pin.y = 0.0;
    pin.x = libedit::StoredReal(pin.x);
    pin.y = libedit::StoredReal(pin.y);
  }
  for (TPShape& s : part.shapes)
    for (TDPoint& p : s.points)
      p = s.used ? TDPoint{libedit::StoredReal(p.x), libedit::StoredReal(p.y)} : TDPoint{};
  UpdatePartSize(part);
  part.width = libedit::StoredReal(part.width);
  part.height = libedit::StoredReal(part.height);
}

}  // namespace

void WriteLibraryFile(TELibrary& lib, const std::filesystem::path& path) {
  // The size is derived from the points on every save: it must come out the same when derived
  // again from what was written, or each open and save would move it by a thousandth. So the
  // derivation works on the values as the file holds them, until it stands still.
  constexpr int kPasses = 8;
  for (TRecAr& component : lib.components) {
    for (TERecord& part : component) {
      PreparePartForFile(part);
      for (int pass = 0; pass < kPasses; ++pass) {
        TERecord again = part;
        PreparePartForFile(again);
        if (again == part) break;
        part = std::move(again);
      }
    }
  }
  common::WriteComponentLibrary(lib, path);
}

bool WriteDocumentLibrary(ComponentDocument& doc, const std::filesystem::path& path) {
  doc.skipCommit = false;
  CommitCurrentComponent(doc);
  const std::vector<TRecAr> before = doc.library.components;
  WriteLibraryFile(doc.library, path);
  const bool tidied = doc.library.components != before;
  // The written components were centred and sized: the working copy follows, keeping its undo,
  // and so does the step it matches, or what is shown would differ from what the file holds
  // and a gesture given up would throw the drawing back to before the save.
  if (const std::optional<std::size_t> row = SelectedRow(doc)) {
    common::CopyRecAr(doc.current, doc.library.components[*row]);
    RetakeComponentSnapshot(doc);
  }
  return tidied;
}

// ---- The working component ----------------------------------------------------------------

bool CommitCurrentComponent(ComponentDocument& doc) {
  if (doc.skipCommit) {
    doc.skipCommit = false;
    return false;
  }
  const std::optional<std::size_t> row = SelectedRow(doc);
  if (!row) return false;
  common::CopyRecAr(doc.library.components[*row], doc.current);
  return true;
}

bool SelectComponent(ComponentDocument& doc, std::int32_t row, bool otherItem) {
  if (doc.selecting || !ValidRow(doc, row)) return false;
  doc.selecting = true;
  const bool restart = otherItem || row != doc.library.currentComponent;
  doc.library.currentComponent = row;
  common::CopyRecAr(doc.current, doc.library.components[static_cast<std::size_t>(row)]);
  doc.currentPart = 0;
  RebuildPartTabs(doc);
  if (restart) RestartComponentUndo(doc);
  doc.skipCommit = true;
  doc.selecting = false;
  return true;
}

// ---- Parts and groups ---------------------------------------------------------------------

std::string NextFreePartName(const TRecAr& component) {
  for (std::size_t n = 1;; ++n) {
    std::string name = "Part " + std::to_string(n);
    if (!HasPartNamed(component, name)) return name;
  }
}

std::string StripTrailingNumber(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == ' ' || (name[end - 1] >= '0' && name[end - 1] <= '9'))) {
    --end;
  }
  return std::string(name.substr(0, end));
}

std::int32_t SameNameOrdinal(const TRecAr& component, std::size_t part) {
  if (part >= component.size()) return -1;
  const std::string& name = component[part].partName;
  std::int32_t count = 0;
  std::int32_t position = 0;
  for (std::size_t i = 0; i < component.size(); ++i) {
    if (component[i].partName != name) continue;
    ++count;
    if (i == part) position = count;
  }
  return count > 1 ? position : -1;
}

std::vector<std::int32_t> SameNameOrdinals(const TRecAr& component) {
  std::unordered_map<std::string_view, std::int32_t> sizes;
  for (const TERecord& r : component) ++sizes[r.partName];
  std::unordered_map<std::string_view, std::int32_t> seen;
  std::vector<std::int32_t> ordinals;
  ordinals.reserve(component.size());
  for (const TERecord& r : component) {
    const std::int32_t position = ++seen[r.partName];
    ordinals.push_back(sizes[r.partName] > 1 ? position : -1);
  }
  return ordinals;
}

std::vector<PartTab> RebuildPartTabs(ComponentDocument& doc) {
  TRecAr& component = doc.current;
  if (component.empty()) {
    component.push_back(NewEmptyPart(doc));
    component[0].partName = "Part 1";
  }
  // Names only ever join the taken ones here, so the smallest free "Part n" never goes down: one
  // rising number serves every unnamed part, however many a file brings.
  std::unordered_set<std::string> taken;
  for (const TERecord& part : component) taken.insert(part.partName);
  std::size_t freeNumber = 1;
  for (TERecord& part : component) {
    if (!part.partName.empty()) continue;
    if (part.partType == kPartPower) {
      part.partName = "Power and GND";
    } else {
      while (taken.count("Part " + std::to_string(freeNumber)) > 0) ++freeNumber;
      part.partName = "Part " + std::to_string(freeNumber);
    }
    taken.insert(part.partName);
  }
  const std::vector<std::int32_t> ordinals = SameNameOrdinals(component);
  std::vector<PartTab> tabs;
  tabs.reserve(component.size());
  for (std::size_t i = 0; i < component.size(); ++i) {
    std::string text = component[i].partName;
    if (ordinals[i] > 0) text += " (" + std::to_string(ordinals[i]) + ")";
    tabs.push_back({std::move(text), ordinals[i]});
  }
  if (doc.currentPart < 0) doc.currentPart = 0;
  if (static_cast<std::size_t>(doc.currentPart) >= component.size()) {
    doc.currentPart = static_cast<std::int32_t>(component.size() - 1);
  }
  return tabs;
}

void SyncSectionGroup(TRecAr& component, std::size_t p) {
  if (p >= component.size()) return;
  const TERecord& src = component[p];
  for (std::size_t q = 0; q < component.size(); ++q) {
    if (q == p || component[q].partName != src.partName) continue;
    TERecord& dst = component[q];
    dst.present = src.present;
    dst.symbolKind = src.symbolKind;
    dst.pinsLeft = src.pinsLeft;
    dst.pinsRight = src.pinsRight;
    dst.pinNumberMode = src.pinNumberMode;
    dst.width = src.width;
    dst.height = src.height;
    dst.shapes.resize(src.shapes.size());
    for (std::size_t i = 0; i < src.shapes.size(); ++i) {
      common::CopyPShape(dst.shapes[i], src.shapes[i]);
    }
    dst.layers = src.layers;
    dst.pins.resize(src.pins.size());
    for (std::size_t i = 0; i < src.pins.size(); ++i) {
      const TECont& a = src.pins[i];
      TECont& b = dst.pins[i];
      b.used = a.used;
      b.showName = a.showName;
      b.pinType = a.pinType;
      b.orientation = a.orientation;
      b.x = a.x;
      b.y = a.y;
      b.length = a.length;
      b.numberDx = a.numberDx;
      b.numberDy = a.numberDy;
      b.nameDx = a.nameDx;
      b.nameDy = a.nameDy;
      b.name = a.name;
      // A pin freed in the group's symbol is unbound in every copy, as DeletePin leaves it.
      if (!a.used) b.padIndex = -1;
    }
  }
}

void RenameSection(TRecAr& component, std::size_t p, std::string_view proposed) {
  if (p >= component.size()) return;
  const std::string old = component[p].partName;
  auto takenByOther = [&](std::string_view name) {
    return std::any_of(component.begin(), component.end(), [&](const TERecord& r) {
      return r.partName != old && r.partName == name;
    });
  };
  std::string name(proposed);
  if (takenByOther(name)) {
    const std::string base = StripTrailingNumber(proposed);
    for (std::size_t n = 1;; ++n) {
      name = base + " " + std::to_string(n);
      if (!takenByOther(name)) break;
    }
  }
  if (name.empty()) return;
  for (TERecord& r : component) {
    if (r.partName == old) r.partName = name;
  }
}

TERecord NewEmptyPart(ComponentDocument& doc) {
  TERecord part;
  InitPart(doc, part, kKindFree, CheckedPinNumberMenu(doc));
  return part;
}

void AddPart(ComponentDocument& doc) {
  TERecord part = NewEmptyPart(doc);
  if (!doc.current.empty()) {
    part.prefix = doc.current[0].prefix;
    part.value = doc.current[0].value;
  }
  doc.current.push_back(std::move(part));
  doc.currentPart = static_cast<std::int32_t>(doc.current.size() - 1);
  FinishPartCommand(doc);
}

void InsertPart(ComponentDocument& doc) {
  TRecAr& c = doc.current;
  const std::size_t at =
      std::min(static_cast<std::size_t>(std::max<std::int32_t>(doc.currentPart, 0)), c.size());
  const std::string name = c.empty() ? std::string() : c[0].componentName;
  const std::string label = c.empty() ? std::string() : c[0].prefix;
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), NewEmptyPart(doc));
  c[at].value = c[0].value;
  c[0].componentName = name;
  c[0].prefix = label;
  // A part put between two parts of one group would split the group: it joins it instead.
  if (at > 0 && at + 1 < c.size() && c[at - 1].partName == c[at + 1].partName) {
    common::CopyERecord(c[at], c[at + 1]);
  }
  doc.currentPart = static_cast<std::int32_t>(at);
  FinishPartCommand(doc);
}

void DeletePart(ComponentDocument& doc) {
  TRecAr& c = doc.current;
  if (c.size() <= 1) {
    if (c.empty()) c.emplace_back();
    ClearPart(c[0]);
    InitPart(doc, c[0], kKindFree, CheckedPinNumberMenu(doc));
  } else if (doc.currentPart >= 0 && static_cast<std::size_t>(doc.currentPart) < c.size()) {
    const auto at = static_cast<std::size_t>(doc.currentPart);
    if (at == 0) {
      c[1].componentName = c[0].componentName;
      c[1].prefix = c[0].prefix;
      common::CopyComRecord(c[1].pattern, c[0].pattern, common::LayerCopy::Copy);
    }
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(at));
  }
  FinishPartCommand(doc);
}

std::optional<long long> ParsePartCount(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
  return v;
}

bool MakePartGroup(ComponentDocument& doc, long long n) {
  TRecAr& c = doc.current;
  if (n < 2 || doc.currentPart < 0 || static_cast<std::size_t>(doc.currentPart) >= c.size()) {
    return false;
  }
  const auto at = static_cast<std::size_t>(doc.currentPart);
  // Copies of a power-and-ground part would break the rule of one such part per component.
  if (c[at].partType == kPartPower) return false;
  // A component must stay writable: the file counts its parts in one int.
  if (static_cast<long long>(c.size()) + n - 1 > common::kIntMax) return false;
  TRecAr copies(static_cast<std::size_t>(n - 1));
  for (TERecord& r : copies) common::CopyERecord(r, c[at]);
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(at + 1), copies.begin(), copies.end());
  FinishPartCommand(doc);
  return true;
}

std::int32_t SetPartType(ComponentDocument& doc, std::int32_t type) {
  TERecord* part = CurrentPart(doc);
  if (part == nullptr) return -1;
  part->partType = type;
  std::int32_t demoted = -1;
  if (type == kPartPower) {
    for (std::size_t i = 0; i < doc.current.size(); ++i) {
      if (static_cast<std::int32_t>(i) == doc.currentPart) continue;
      if (doc.current[i].partType == kPartPower) {
        doc.current[i].partType = kPartNormal;
        demoted = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  MarkLibraryModified(doc);
  doc.skipCommit = false;  // a freshly selected copy is edited now: it is written back
  CommitCurrentComponent(doc);
  // An undo step, so that an undo after it does not take the step before it back as well, nor
  // a redo leave the chosen type out.
  PushEditSnapshot(doc);
  return demoted;
}

void RegeneratePartKind(ComponentDocument& doc, std::int32_t kind) {
  TERecord* part = CurrentPart(doc);
  if (part == nullptr) return;
  const TComRecord pattern = part->pattern;
  std::string name = part->componentName;
  std::string partName = part->partName;
  const PinNumberMenu menu = CheckedPinNumberMenu(doc);
  ClearPart(*part);
  InitPart(doc, *part, kind, menu);
  part->pattern = pattern;
  part->componentName = std::move(name);
  part->partName = std::move(partName);
  PushItemSnapshot(doc);
}

namespace {
template <typename F>
void OnCurrentPart(ComponentDocument& doc, F f) {
  TERecord* part = CurrentPart(doc);
  if (part == nullptr) return;
  f(*part);
  PushEditSnapshot(doc);  // a part already centred, say, is no step and no change
}
}  // namespace

void CenterCurrentPart(ComponentDocument& doc) {
  OnCurrentPart(doc, [](TERecord& part) { CenterPart(part); });
}
void RotateCurrentPart(ComponentDocument& doc) { OnCurrentPart(doc, RotatePart); }
void MirrorCurrentPartVertically(ComponentDocument& doc) {
  OnCurrentPart(doc, MirrorPartVertically);
}
void MirrorCurrentPartHorizontally(ComponentDocument& doc) {
  OnCurrentPart(doc, MirrorPartHorizontally);
}

// ---- The component list -------------------------------------------------------------------

TRecAr NewEmptyComponent(ComponentDocument& doc) { return TRecAr{NewEmptyPart(doc)}; }

void AddComponent(ComponentDocument& doc) {
  doc.library.components.push_back(NewEmptyComponent(doc));
  MarkLibraryModified(doc);
}

void DeleteComponent(ComponentDocument& doc) {
  CommitCurrentComponent(doc);
  const std::optional<std::size_t> row = SelectedRow(doc);
  if (!row) return;
  std::vector<TRecAr>& list = doc.library.components;
  if (list.size() < 2) {
    list[0] = NewEmptyComponent(doc);
  } else {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*row));
  }
  const auto last = static_cast<std::int32_t>(list.size() - 1);
  const std::int32_t current = std::min(doc.library.currentComponent, last);
  // The row now holds another component: its working copy and undo stack start over.
  SelectComponent(doc, current, true);
  MarkLibraryModified(doc);
}

void InsertComponent(ComponentDocument& doc) {
  CommitCurrentComponent(doc);
  std::vector<TRecAr>& list = doc.library.components;
  const std::int32_t current = std::max<std::int32_t>(doc.library.currentComponent, 0);
  const std::size_t at = std::min(static_cast<std::size_t>(current), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), NewEmptyComponent(doc));
  SelectComponent(doc, static_cast<std::int32_t>(at), true);
  MarkLibraryModified(doc);
}

void MoveComponentUp(ComponentDocument& doc) {
  CommitCurrentComponent(doc);
  const std::optional<std::size_t> row = SelectedRow(doc);
  if (!row || *row == 0) return;
  std::swap(doc.library.components[*row], doc.library.components[*row - 1]);
  SelectComponent(doc, static_cast<std::int32_t>(*row - 1), true);
  MarkLibraryModified(doc);
}

void MoveComponentDown(ComponentDocument& doc) {
  CommitCurrentComponent(doc);
  const std::optional<std::size_t> row = SelectedRow(doc);
  if (!row || *row + 1 >= doc.library.components.size()) return;
  std::swap(doc.library.components[*row], doc.library.components[*row + 1]);
  SelectComponent(doc, static_cast<std::int32_t>(*row + 1), true);
  MarkLibraryModified(doc);
}

void ResetCurrentComponent(ComponentDocument& doc) {
  doc.current = NewEmptyComponent(doc);
  doc.currentPart = 0;
  CommitCurrentComponent(doc);
  MarkLibraryModified(doc);
  PushItemSnapshot(doc);
}

}  // namespace symbols
