/*
 * Carries out the File menu's commands. New, Open and the recent items ask the save question
 * before they touch the document, call the document function, and only then tell the window;
 * recovery picks its file before asking. Both save commands share one routine, and a Yes to the
 * question comes back into it, so an untitled schematic may open the save dialog in the middle of
 * another command. `ui.document` is dereferenced throughout and must be set.
 */
#include "rozararez/shell/file_commands.h"

#include "common/ui/save_target.h"
#include "platform/dialogs.h"

namespace rozararez {
namespace {

void Replaced(const FileCommandUi& ui) {
  if (ui.documentReplaced) ui.documentReplaced();
}

// Writes straight to the known file only when no name is asked for and there is one; otherwise the
// name comes from the dialog. A cancelled choice and a failed write both give false, which stops
// the command that wanted the save.
bool SaveTo(RozararezProgram& p, const FileCommandUi& ui, bool askName) {
  SchemDocument& d = p.Document;
  if (!askName && !d.DocumentFile.empty()) return SaveDocument(d, d.DocumentFile, *ui.document);
  const auto chosen = commonui::ChooseSaveTarget(
      [&]() -> std::optional<std::filesystem::path> {
        // A window that supplies no save dialog counts as a cancelled one.
        if (!ui.chooseSaveFile) return std::nullopt;
        return ui.chooseSaveFile(SchemFilter(p), d.DocumentFile);
      },
      p.Message(kMsgOverwrite));
  return chosen && SaveDocument(d, *chosen, *ui.document);
}

}  // namespace

bool AskSaveChanges(RozararezProgram& p, const FileCommandUi& ui) {
  if (p.Document.DocumentSaved) return true;
  return commonui::AskSaveChanges(p.Message(kMsgSaveChanges), [&] { return SaveCommand(p, ui); });
}

void NewCommand(RozararezProgram& p, const FileCommandUi& ui) {
  if (!AskSaveChanges(p, ui)) return;
  NewDocument(p.Document, p.Message(kMsgFirstSheet), *ui.document);
  Replaced(ui);
}

void OpenCommand(RozararezProgram& p, const FileCommandUi& ui) {
  if (!AskSaveChanges(p, ui) || !ui.chooseOpenFile) return;
  const auto chosen = ui.chooseOpenFile(SchemFilter(p));
  if (!chosen || chosen->empty()) return;
  if (OpenDocument(p.Document, *chosen, *ui.document)) Replaced(ui);
}

void OpenRecentCommand(RozararezProgram& p, const FileCommandUi& ui, int k) {
  if (k < 1 || k > kRecentMenuItems) return;
  // Kept as a copy, so the path stays the one picked whatever a save during the question does to
  // the list.
  const std::string path = p.Settings.RecentFiles[static_cast<std::size_t>(k - 1)];
  if (path.empty()) return;
  if (!AskSaveChanges(p, ui)) return;
  // With the error code a failed lookup gives false instead of throwing, so a path that can't be
  // examined is treated as gone.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    platform::ShowMessage(p.Message(kMsgRecentMissing));
    ui.document->RequestRedraw();
    return;
  }
  if (OpenDocument(p.Document, path, *ui.document)) Replaced(ui);
}

bool SaveCommand(RozararezProgram& p, const FileCommandUi& ui) { return SaveTo(p, ui, false); }

bool SaveAsCommand(RozararezProgram& p, const FileCommandUi& ui) { return SaveTo(p, ui, true); }

void RecoveryCommand(RozararezProgram& p, const FileCommandUi& ui) {
  const std::vector<common::RecoveryFileEntry> files = RecoveryFilesOf(p.Document);
  if (files.empty()) {
    platform::ShowMessage(p.Message(kMsgRecoveryMissing));
    return;
  }
  // Chosen before the save question, so a cancelled choice ends the command without asking
  // anything.
  const std::optional<std::filesystem::path> file =
      common::RecoveryFileToRestore(files, ui.chooseRecoveryFile);
  if (!file || !AskSaveChanges(p, ui)) return;
  if (RecoverDocument(p.Document, *file, *ui.document)) Replaced(ui);
}

bool CloseProgram(RozararezProgram& p, const FileCommandUi& ui,
                  const std::function<void()>& saveSettings) {
  if (!p.Document.DocumentSaved &&
      !commonui::AskSaveOnClose(p.Message(kMsgSaveChanges), [&] { return SaveCommand(p, ui); }))
    return false;
  // From here on the window does close; both steps come after the last point where the user can
  // stay.
  if (saveSettings) saveSettings();
  CloseDocument(p.Document, *ui.document);
  return true;
}

}  // namespace rozararez
