#include "symbols/shell/file_commands.h"

#include <exception>
#include <system_error>

#include "platform/dialogs.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgSaveChanges = 5;
constexpr int kMsgLibraryFilter = 6;
constexpr int kMsgOverwrite = 7;
constexpr int kMsgNoStandards = 8;
constexpr int kMsgStandardsWarning = 9;

void Changed(const LibraryFileUi& ui) {
  if (ui.libraryChanged) ui.libraryChanged();
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The library just read or made becomes the edited one: row 0, undo from it, saved.
void TakeNewLibrary(SymbrantProgram& p) {
  p.Doc.library.currentComponent = -1;  // row 0 counts as another row: undo restarts
  p.Doc.skipCommit = false;
  SelectComponent(p.Doc, 0, true);
  MarkLibrarySaved(p.Doc);
  p.View.RedrawNeeded = true;
}

// The working component written back, then the library; a failure is reported and leaves the
// library modified.
bool WriteLibraryTo(SymbrantProgram& p, const std::filesystem::path& path) {
  p.Doc.skipCommit = false;
  CommitCurrentComponent(p.Doc);
  try {
    WriteLibraryFile(p.Doc.library, path);
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(p.Lang, path, e));
    return false;
  }
  return true;
}

std::filesystem::path StandardsPath(const SymbrantProgram& p) {
  return common::DataFileToRead(DataFoldersOf(p), kStandardsFile);
}

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return !a.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::string LibraryFilter(const SymbrantProgram& p) {
  return p.Message(kMsgLibraryFilter) + " (*.eli)|*.eli";
}

bool AskSaveChanges(SymbrantProgram& p, const LibraryFileUi& ui) {
  return libedit::AskSaveLibrary(p.Doc.saved, p.Message(kMsgSaveChanges),
                                 [&] { return SaveLibraryCommand(p, ui); });
}

void NewLibrary(SymbrantProgram& p, const LibraryFileUi& ui) {
  if (!AskSaveChanges(p, ui)) return;
  p.LibraryFile.clear();
  NewUntitledELibrary(p.Doc);
  TakeNewLibrary(p);
  Changed(ui);
}

bool LoadLibraryFile(SymbrantProgram& p, const std::filesystem::path& path) {
  common::LibraryRead r = common::LibraryRead::Damaged;
  try {
    r = ReadLibraryFile(p.Doc, path);
  } catch (const std::exception&) {
    r = common::LibraryRead::Damaged;
  }
  // A library the list cannot show is refused as well: the list always has a row 0.
  if (r != common::LibraryRead::Ok) {
    platform::ShowMessage(p.Message(kMsgBadLibrary));
    return false;
  }
  if (p.Doc.library.components.empty()) p.Doc.library.components.push_back(NewEmptyComponent(p.Doc));
  p.LibraryFile = path;
  TakeNewLibrary(p);
  return true;
}

void LoadCommandLineLibrary(SymbrantProgram& p, const std::filesystem::path& path) {
  if (!FileExists(path)) return;
  LoadLibraryFile(p, path);
}

bool OpenFoundComponent(SymbrantProgram& p, const LibraryFileUi& ui,
                        const std::filesystem::path& path, int index) {
  if (!AskSaveChanges(p, ui)) return false;
  const bool opened = LoadLibraryFile(p, path);
  if (opened && index > 0) {
    // The file may have changed since the search: an index past its end keeps row 0.
    p.Doc.library.currentComponent = -1;
    if (!SelectComponent(p.Doc, index, true)) SelectComponent(p.Doc, 0, true);
    MarkLibrarySaved(p.Doc);
  }
  if (opened) Changed(ui);
  return opened;
}

void OpenLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  if (!AskSaveChanges(p, ui) || !ui.chooseOpenFile) return;
  const auto chosen = ui.chooseOpenFile(LibraryFilter(p));
  if (!chosen || chosen->empty()) return;
  LoadLibraryFile(p, *chosen);
  Changed(ui);
}

bool SaveLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  if (p.LibraryFile.empty() || !FileExists(p.LibraryFile)) return SaveLibraryAsCommand(p, ui);
  if (!WriteLibraryTo(p, p.LibraryFile)) return false;
  MarkLibrarySaved(p.Doc);
  Changed(ui);
  return true;
}

bool SaveLibraryAsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  const auto target =
      libedit::ChooseSaveTarget(ui, LibraryFilter(p), p.LibraryFile, p.Message(kMsgOverwrite));
  if (!target) return false;
  if (!WriteLibraryTo(p, *target)) return false;
  p.LibraryFile = *target;
  MarkLibrarySaved(p.Doc);
  Changed(ui);
  return true;
}

void OpenStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  if (!AskSaveChanges(p, ui)) return;
  const std::filesystem::path path = StandardsPath(p);
  if (!FileExists(path)) {
    platform::ShowMessage(p.Message(kMsgNoStandards));
    return;
  }
  if (LoadLibraryFile(p, path)) platform::ShowMessage(p.Message(kMsgStandardsWarning));
  Changed(ui);
}

bool SaveStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  const std::filesystem::path read = StandardsPath(p);
  const std::filesystem::path path = common::DataFileToWrite(DataFoldersOf(p), kStandardsFile);
  const bool ownFile = SamePath(p.LibraryFile, path) || SamePath(p.LibraryFile, read);
  if (!ownFile && FileExists(path) &&
      platform::MessageYesNo(p.Message(kMsgOverwrite)) != platform::MsgResult::Yes)
    return false;
  if (!WriteLibraryTo(p, path)) return false;
  // The library's own file was not written: it keeps its unsaved changes.
  if (ownFile) {
    p.LibraryFile = path;
    MarkLibrarySaved(p.Doc);
  }
  LoadStandardsList(p);
  Changed(ui);
  return true;
}

void LoadStandardsList(SymbrantProgram& p) {
  const std::filesystem::path path = StandardsPath(p);
  if (!FileExists(path)) return;
  TELibrary read;
  try {
    if (common::ReadComponentLibrary(read, path) != common::LibraryRead::Ok) return;
  } catch (const std::exception&) {
    return;
  }
  FillPinPadNumbers(read);
  p.Standards = std::move(read);
  p.StandardNames.clear();
  for (const TRecAr& c : p.Standards.components)
    p.StandardNames.push_back(c.empty() ? std::string() : c.front().componentName);
}

bool PickStandard(SymbrantProgram& p, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= p.Standards.components.size()) return false;
  common::CopyRecAr(p.Doc.current, p.Standards.components[static_cast<std::size_t>(index)]);
  if (p.Doc.current.empty()) p.Doc.current.push_back(NewEmptyPart(p.Doc));
  p.Doc.currentPart = 0;
  p.Doc.skipCommit = false;
  CommitCurrentComponent(p.Doc);
  PushItemSnapshot(p.Doc);
  p.View.RedrawNeeded = true;
  return true;
}

bool CloseProgram(SymbrantProgram& p, const LibraryFileUi& ui,
                  const std::function<void()>& saveSettings) {
  if (saveSettings) saveSettings();
  return libedit::AskSaveOnClose(p.Doc.saved, p.Message(kMsgSaveChanges),
                          [&] { return SaveLibraryCommand(p, ui); });
}

}  // namespace symbols
