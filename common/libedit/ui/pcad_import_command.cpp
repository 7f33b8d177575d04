/*
 * Runs one import from the save question to the finished library, with the program's own work
 * supplied as callbacks. Until the read succeeds, every exit returns false before the file name is
 * cleared or the library taken.
 */
#include "common/libedit/ui/pcad_import_command.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include "platform/dialogs.h"

namespace libedit {

std::string PcadImportFilter(std::string_view text) {
  return std::string(text) + " (*.lia)|*.lia";
}

bool PcadImportCommand(LibraryDocument& files, const LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi, const PcadImportSteps& steps) {
  if (!importUi.append && !AskSaveChanges(files, ui)) return false;
  if (!ui.chooseOpenFile) return false;
  const auto chosen = ui.chooseOpenFile(steps.filter);
  if (!chosen || chosen->empty()) return false;

  // Stays empty without a caption setter, so `read` has to accept an empty function. The lambda
  // refers to locals here and must not be kept after `read` returns.
  std::function<void(int)> progress;
  if (importUi.setCaption) {
    progress = [&](int lines) {
      importUi.setCaption(steps.caption + " - " + steps.importWord + " (*.lia) " +
                          std::to_string(lines) + " " + steps.linesWord);
    };
  }
  // Must precede the read, so that the library being appended to already holds the working item's
  // edits.
  if (importUi.append && steps.commitWorking) steps.commitWorking();
  const PcadImportOutcome r = steps.read(*chosen, progress);
  if (importUi.setCaption) importUi.setCaption(steps.caption);
  if (!r.ok) {
    platform::ShowMessage(r.error);
    return false;
  }
  if (files.file != nullptr) files.file->clear();
  steps.take();
  if (ui.libraryReplaced) ui.libraryReplaced();
  if (ui.libraryChanged) ui.libraryChanged();
  if (!r.notice.empty()) platform::ShowMessage(r.notice);
  return true;
}

// The callback holds a reference to `window`, which must outlive the returned struct.
PcadImportCommandUi WindowPcadImportUi(QWidget& window) {
  PcadImportCommandUi ui;
  ui.append = (QGuiApplication::queryKeyboardModifiers() &
               (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  ui.setCaption = [&window](const std::string& caption) {
    window.setWindowTitle(QString::fromStdString(caption));
  };
  return ui;
}

}  // namespace libedit
