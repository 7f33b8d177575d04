/*
 * Carries out the library commands (new, open, save, save as, the standards file, closing) on a
 * LibraryDocument, whose callbacks do the actual reading and writing, and tells the window through
 * LibraryFileUi. Commands that replace the library ask about unsaved changes first, and that
 * question can itself run SaveLibraryCommand. Reads go through LoadLibraryFile and writes through
 * WriteLibraryTo, which turn exceptions from the callbacks into a message and a false result. The
 * document's path and stamp move together and only after success: the path is set first, because
 * the stamp is taken from the file it names.
 */
#include "common/libedit/ui/file_commands.h"

#include <exception>
#include <system_error>

#include "common/save_failure.h"
#include "common/ui/save_target.h"
#include "platform/dialogs.h"

namespace libedit {
namespace {

}  // namespace

// A saved library short-circuits: neither the question nor `save` runs.
bool AskSaveLibrary(bool saved, std::string_view question, const std::function<bool()>& save) {
  return saved || commonui::AskSaveChanges(question, save);
}

bool AskSaveOnClose(bool saved, std::string_view question, const std::function<bool()>& save) {
  return saved || commonui::AskSaveOnClose(question, save);
}

std::optional<std::filesystem::path> ChooseSaveTarget(const LibraryFileUi& ui,
                                                      const std::string& filter,
                                                      const std::filesystem::path& current,
                                                      std::string_view overwriteQuestion,
                                                      bool offerCancel) {
  // A window that supplies no save dialog counts as a cancelled one.
  if (!ui.chooseSaveFile) return std::nullopt;
  for (;;) {
    // Each round starts again from `current`, not from the name just refused.
    const std::optional<std::filesystem::path> chosen = ui.chooseSaveFile(filter, current);
    if (!chosen || chosen->empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(*chosen, ec)) return chosen;
    const platform::MsgResult answer = offerCancel ? platform::MessageYesNoCancel(overwriteQuestion)
                                                   : platform::MessageYesNo(overwriteQuestion);
    switch (answer) {
      case platform::MsgResult::Yes:
        return chosen;
      case platform::MsgResult::No:
        // This continues the for loop, not the switch, so the dialog opens again.
        continue;
      default:
        return std::nullopt;
    }
  }
}

namespace {

void Changed(const LibraryFileUi& ui) {
  if (ui.libraryChanged) ui.libraryChanged();
}

void Replaced(const LibraryFileUi& ui) {
  if (ui.libraryReplaced) ui.libraryReplaced();
}

// Only a regular file counts, so a folder of that name is treated as missing. The error_code
// overload reports a failed lookup as false instead of throwing.
bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Compares the files themselves rather than the spelling, so a relative and an absolute path to
// one file match. An empty `a`, as an untitled library has, matches nothing, and neither does a
// path whose file does not exist.
bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return !a.empty() && std::filesystem::equivalent(a, b, ec);
}

// What the library's file holds now, once this copy has read or written it.
void StampLibraryFile(LibraryDocument& d) {
  if (d.stamp != nullptr) *d.stamp = common::StampOfFile(*d.file);
}

// Whether the file is the standards file, where it is read or where it is written.
bool IsStandardsFile(const LibraryDocument& d, const std::filesystem::path& path) {
  return SamePath(path, common::DataFileToWrite(d.folders, d.standardsFile)) ||
         SamePath(path, common::DataFileToRead(d.folders, d.standardsFile));
}

// A failure is reported and leaves the library modified. A file another copy wrote since this
// one read it is replaced only when the user says so. Standards written, by whichever command,
// are the ones the program offers from then on. `tidied`: whether writing changed the library.
bool WriteLibraryTo(LibraryDocument& d, const std::filesystem::path& path, bool* tidied = nullptr) {
  if (d.stamp != nullptr && !commonui::ConfirmSaveOverChanged(*d.stamp, path, d.changedQuestion))
    return false;
  // When the write throws, `tidied` keeps the caller's value and the path, stamp and saved flag
  // are not touched.
  try {
    const bool changed = d.write(path);
    if (tidied != nullptr) *tidied = changed;
  } catch (const std::exception& e) {
    platform::ShowMessage(d.saveFailed(path, e));
    return false;
  }
  // Checked after the write because SamePath needs an existing file: a standards file created just
  // now would not have matched before.
  if (d.standardsWritten && IsStandardsFile(d, path)) d.standardsWritten();
  return true;
}

}  // namespace

bool AskSaveChanges(LibraryDocument& d, const LibraryFileUi& ui) {
  return AskSaveLibrary(d.saved(), d.saveQuestion, [&] { return SaveLibraryCommand(d, ui); });
}

void NewLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  if (!AskSaveChanges(d, ui)) return;
  // With the path empty, the next Save goes to the dialog instead of over the previous library's
  // file.
  d.file->clear();
  StampLibraryFile(d);
  d.newLibrary();
  Replaced(ui);
  Changed(ui);
}

void SayBadLibrary(const std::string& badLibrary, const std::filesystem::path& path) {
  platform::ShowMessage(badLibrary + "\n" + path.string());
}

bool LoadLibraryFile(LibraryDocument& d, const std::filesystem::path& path) {
  bool ok = false;
  // An exception and a plain false from `read` end alike, in the bad-library text.
  try {
    ok = d.read(path);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    SayBadLibrary(d.badLibrary, path);
    return false;
  }
  *d.file = path;
  StampLibraryFile(d);
  return true;
}

bool LoadCommandLineLibrary(LibraryDocument& d, const std::filesystem::path& path) {
  if (!FileExists(path)) return false;
  // The result is dropped on purpose of the return value, which tells only that the file exists.
  // Neither window callback runs here, so refreshing is left to the caller.
  LoadLibraryFile(d, path);
  return true;
}

void OpenLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  if (!AskSaveChanges(d, ui) || !ui.chooseOpenFile) return;
  const auto chosen = ui.chooseOpenFile(d.filter);
  if (!chosen || chosen->empty()) return;
  // A refused file skips Replaced, so the view does not start over, yet Changed still runs.
  if (LoadLibraryFile(d, *chosen)) Replaced(ui);
  Changed(ui);
}

namespace {
bool SaveToChosenFile(LibraryDocument& d, const LibraryFileUi& ui, bool offerCancel) {
  const auto target = ChooseSaveTarget(ui, d.filter, *d.file, d.overwriteQuestion, offerCancel);
  // The library keeps its old path until the write succeeds, so a cancelled dialog or failed write
  // leaves it tied to its former file.
  if (!target || !WriteLibraryTo(d, *target)) return false;
  *d.file = *target;
  StampLibraryFile(d);
  d.markSaved();
  Changed(ui);
  return true;
}
}  // namespace

bool SaveLibraryCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  // A library whose file was deleted since it was opened takes the dialog too, with the old path
  // as its starting point.
  if (d.file->empty() || !FileExists(*d.file)) return SaveToChosenFile(d, ui, d.saveOffersCancel);
  if (!WriteLibraryTo(d, *d.file)) return false;
  StampLibraryFile(d);
  d.markSaved();
  Changed(ui);
  return true;
}

bool SaveLibraryAsCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  return SaveToChosenFile(d, ui, true);
}

void OpenStandardsCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  if (!AskSaveChanges(d, ui)) return;
  const std::filesystem::path path = common::DataFileToRead(d.folders, d.standardsFile);
  if (!FileExists(path)) {
    platform::ShowMessage(d.noStandards);
    return;
  }
  if (LoadLibraryFile(d, path)) {
    Replaced(ui);
    platform::ShowMessage(d.standardsWarning);
  }
  Changed(ui);
}

bool SaveStandardsCommand(LibraryDocument& d, const LibraryFileUi& ui) {
  const std::filesystem::path read = common::DataFileToRead(d.folders, d.standardsFile);
  const std::filesystem::path path = common::DataFileToWrite(d.folders, d.standardsFile);
  // Settled before the write, while the path is still the library's old one. Either copy counts: a
  // library opened from the copy that is read is still its own file when the copy to write lies
  // elsewhere, so no overwrite question comes.
  const bool ownFile = SamePath(*d.file, path) || SamePath(*d.file, read);
  if (!ownFile && FileExists(path) &&
      platform::MessageYesNo(d.overwriteQuestion) != platform::MsgResult::Yes)
    return false;
  bool tidied = false;
  if (!WriteLibraryTo(d, path, &tidied)) return false;
  // The library's own file was not written: it keeps its unsaved changes, and what the write
  // tidied in the library is one more that its file does not hold.
  if (ownFile) {
    *d.file = path;
    StampLibraryFile(d);
    d.markSaved();
  } else if (tidied && d.markModified) {
    d.markModified();
  }
  Changed(ui);
  return true;
}

bool CloseLibraryProgram(LibraryDocument& d, const LibraryFileUi& ui,
                         const std::function<void()>& saveSettings) {
  // The settings are stored before the question, so they stay stored even when the answer keeps
  // the window open.
  if (saveSettings) saveSettings();
  return AskSaveOnClose(d.saved(), d.saveQuestion, [&] { return SaveLibraryCommand(d, ui); });
}

std::optional<std::string> OpenHelpFile(platform::ProcessStarter& starter,
                                        const std::filesystem::path& file) {
  if (starter.OpenFile(file)) return std::nullopt;
  return file.string();
}

// As in OpenHelpFile, a returned value means failure, so a caller's `if (result)` is the error
// branch.
std::optional<std::string> OpenWebPage(platform::ProcessStarter& starter, const std::string& url) {
  if (starter.OpenUrl(url)) return std::nullopt;
  return url;
}

}  // namespace libedit
