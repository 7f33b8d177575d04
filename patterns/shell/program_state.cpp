#include "patterns/shell/program_state.h"

#include <system_error>

#include "patterns/model/editing.h"
#include "patterns/shell/texts.h"

namespace patterns {
namespace {

constexpr int kMsgLibraryFilter = 9;
// Save the changes?, the file exists, not a library, no standards file, editing the standards.
constexpr libedit::LibraryMessages kFileMessages{11, 10, kMsgBadLibrary, 16, 17, kMsgChangedOnDisk};

// The library just read or made becomes the edited one: row 0, undo from it, saved.
void TakeNewLibrary(PadrennProgram& p) {
  p.Doc.library.selected = -1;
  SelectPattern(p.Doc, p.Undo, 0, true, p.UndoHooks);
  MarkLibrarySaved(p.Doc);
  p.View.RedrawNeeded = true;
}

}  // namespace

PadrennProgram::PadrennProgram() : TLibraryProgram(LanguageProgram(), kMsgEditorCaption) {}

libedit::LibraryDocument FileDocument(PadrennProgram& p) {
  libedit::LibraryDocument d = libedit::ProgramLibraryDocument(
      p, kStandardsFile, p.Message(kMsgLibraryFilter) + " (*.lib)|*.lib", kFileMessages);
  d.newLibrary = [&p] { NewPadrennLibrary(p); };
  d.read = [&p](const std::filesystem::path& path) { return ReadPadrennLibrary(p, path); };
  d.write = [&p](const std::filesystem::path& path) { return WritePadrennLibrary(p, path); };
  d.saveFailed = [&p](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(p.Lang, file, e);
  };
  d.saveOffersCancel = false;
  return d;
}

void NewPadrennLibrary(PadrennProgram& p) {
  NewUntitledLibrary(p.Doc);
  TakeNewLibrary(p);
}

bool ReadPadrennLibrary(PadrennProgram& p, const std::filesystem::path& path) {
  TLibrary read;
  common::InitPatternLibrary(read);
  if (common::ReadPatternLibrary(read, path) != common::LibraryRead::Ok) return false;
  if (read.patterns.empty()) {
    // The list always has a row 0 to select.
    PatternDocument scratch;
    scratch.defaults = p.Doc.defaults;
    NewUntitledLibrary(scratch);
    read.patterns = std::move(scratch.library.patterns);
  }
  read.count = static_cast<std::int32_t>(read.patterns.size());
  p.Doc.library = std::move(read);
  TakeNewLibrary(p);
  return true;
}

bool WritePadrennLibrary(PadrennProgram& p, const std::filesystem::path& path) {
  CommitCurrentPattern(p.Doc);
  const std::vector<TComRecord> before = p.Doc.library.patterns;
  SaveLibrary(p.Doc.library, path);
  const bool tidied = p.Doc.library.patterns != before;
  // The written patterns were centred: the working copy follows, keeping its undo, and so does
  // the step it matches, or a gesture given up would throw the drawing back to before the save.
  const std::int32_t selected = p.Doc.library.selected;
  if (selected >= 0 && static_cast<std::size_t>(selected) < p.Doc.library.patterns.size()) {
    common::CopyComRecord(p.Doc.current, p.Doc.library.patterns[static_cast<std::size_t>(selected)],
                          common::LayerCopy::CopyWithLayer0);
    RetakeItemSnapshot(p.Doc, p.Undo);
  }
  p.View.RedrawNeeded = true;
  return tidied;
}

void LoadStandardsList(PadrennProgram& p) {
  const std::filesystem::path path = common::DataFileToRead(DataFoldersOf(p), kStandardsFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  TLibrary read;
  common::InitPatternLibrary(read);
  // A file there that is no pattern library is said, as Open standards says it: "Стандарт:"
  // offers nothing and the user learns why.
  bool ok = false;
  try {
    ok = common::ReadPatternLibrary(read, path) == common::LibraryRead::Ok;
  } catch (const std::exception&) {
  }
  if (!ok) {
    libedit::SayBadLibrary(p.Message(kMsgBadLibrary), path);
    return;
  }
  p.Standards = std::move(read);
  p.StandardNames.clear();
  const std::size_t n = std::min<std::size_t>(
      p.Standards.patterns.size(), static_cast<std::size_t>(std::max(p.Standards.count, 0)));
  for (std::size_t i = 0; i < n; ++i) p.StandardNames.push_back(p.Standards.patterns[i].name);
}

bool PickStandard(PadrennProgram& p, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= p.StandardNames.size()) return false;
  common::ClearComRecord(p.Doc.current);
  common::CopyComRecord(p.Doc.current, p.Standards.patterns[static_cast<std::size_t>(index)],
                        common::LayerCopy::CopyWithLayer0);
  CommitCurrentPattern(p.Doc);
  PushItemSnapshot(p.Doc, p.Undo, p.UndoHooks);
  p.View.RedrawNeeded = true;
  return true;
}

}  // namespace patterns
