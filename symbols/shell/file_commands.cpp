#include "symbols/shell/file_commands.h"

#include <exception>
#include <system_error>

#include "platform/dialogs.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgLibraryFilter = 6;
// Save the changes?, the file exists, not a library, no standards file, editing the standards.
constexpr libedit::LibraryMessages kFileMessages{5, 7, kMsgBadLibrary, 8, 9, kMsgChangedOnDisk};

// The library just read or made becomes the edited one: row 0, undo from it, saved.
void TakeNewLibrary(SymbrantProgram& p) {
  p.Doc.library.currentComponent = -1;  // row 0 counts as another row: undo restarts
  p.Doc.skipCommit = false;
  SelectComponent(p.Doc, 0, true);
  MarkLibrarySaved(p.Doc);
  p.View.RedrawNeeded = true;
}

// A library the list cannot show is refused as well: the list always has a row 0.
bool ReadLibrary(SymbrantProgram& p, const std::filesystem::path& path) {
  if (ReadLibraryFile(p.Doc, path) != common::LibraryRead::Ok) return false;
  if (p.Doc.library.components.empty()) p.Doc.library.components.push_back(NewEmptyComponent(p.Doc));
  TakeNewLibrary(p);
  return true;
}

// The working component written back, then the library; the working copy follows what was
// written.
bool WriteLibrary(SymbrantProgram& p, const std::filesystem::path& path) {
  const bool tidied = WriteDocumentLibrary(p.Doc, path);
  p.View.RedrawNeeded = true;
  return tidied;
}

}  // namespace

std::string LibraryFilter(const SymbrantProgram& p) {
  return p.Message(kMsgLibraryFilter) + " (*.eli)|*.eli";
}

libedit::LibraryDocument FileDocument(SymbrantProgram& p) {
  libedit::LibraryDocument d =
      libedit::ProgramLibraryDocument(p, kStandardsFile, LibraryFilter(p), kFileMessages);
  d.newLibrary = [&p] {
    NewUntitledELibrary(p.Doc);
    TakeNewLibrary(p);
  };
  d.read = [&p](const std::filesystem::path& path) { return ReadLibrary(p, path); };
  d.write = [&p](const std::filesystem::path& path) { return WriteLibrary(p, path); };
  d.saveFailed = [&p](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(p.Lang, file, e);
  };
  return d;  // Save offers Cancel on a colliding name, as Save As does
}

bool AskSaveChanges(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::AskSaveChanges(d, ui);
}

void NewLibrary(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  libedit::NewLibraryCommand(d, ui);
}

bool LoadLibraryFile(SymbrantProgram& p, const std::filesystem::path& path) {
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::LoadLibraryFile(d, path);
}

void LoadCommandLineLibrary(SymbrantProgram& p, const std::filesystem::path& path) {
  libedit::LibraryDocument d = FileDocument(p);
  libedit::LoadCommandLineLibrary(d, path);
}

bool OpenFoundComponent(SymbrantProgram& p, const LibraryFileUi& ui,
                        const std::filesystem::path& path, int index) {
  libedit::LibraryDocument d = FileDocument(p);
  if (!libedit::AskSaveChanges(d, ui)) return false;
  const bool opened = libedit::LoadLibraryFile(d, path);
  if (opened && index > 0) {
    // The file may have changed since the search: an index past its end keeps row 0.
    p.Doc.library.currentComponent = -1;
    if (!SelectComponent(p.Doc, index, true)) SelectComponent(p.Doc, 0, true);
    MarkLibrarySaved(p.Doc);
  }
  if (opened && ui.libraryReplaced) ui.libraryReplaced();
  if (opened && ui.libraryChanged) ui.libraryChanged();
  return opened;
}

void OpenLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  libedit::OpenLibraryCommand(d, ui);
}

bool SaveLibraryCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::SaveLibraryCommand(d, ui);
}

bool SaveLibraryAsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::SaveLibraryAsCommand(d, ui);
}

void OpenStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  libedit::OpenStandardsCommand(d, ui);
}

bool SaveStandardsCommand(SymbrantProgram& p, const LibraryFileUi& ui) {
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::SaveStandardsCommand(d, ui);
}

void LoadStandardsList(SymbrantProgram& p) {
  const std::filesystem::path path = common::DataFileToRead(DataFoldersOf(p), kStandardsFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  TELibrary read;
  // A file there that is no component library is said, as Open standards says it: "Стандарт:"
  // offers nothing and the user learns why.
  bool ok = false;
  try {
    ok = common::ReadComponentLibrary(read, path) == common::LibraryRead::Ok;
  } catch (const std::exception&) {
  }
  if (!ok) {
    libedit::SayBadLibrary(p.Message(kMsgBadLibrary), path);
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
  libedit::LibraryDocument d = FileDocument(p);
  return libedit::CloseLibraryProgram(d, ui, saveSettings);
}

}  // namespace symbols
