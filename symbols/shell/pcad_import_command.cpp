#include "symbols/shell/pcad_import_command.h"

#include <QGuiApplication>
#include <QString>

#include "platform/dialogs.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pcad_import.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {
constexpr int kMsgPcadFilter = 30;
}  // namespace

std::string PcadImportFilter(const SymbrantProgram& p) {
  return p.Message(kMsgPcadFilter) + " (*.lia)|*.lia";
}

bool PcadImportCommand(SymbrantProgram& p, const libedit::LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi) {
  if (!importUi.append && !AskSaveChanges(p, ui)) return false;
  if (!ui.chooseOpenFile) return false;
  const auto chosen = ui.chooseOpenFile(PcadImportFilter(p));
  if (!chosen || chosen->empty()) return false;

  const std::string savedCaption = p.Caption();
  PcadImportOptions options;
  options.append = importUi.append;
  options.canvas = importUi.canvas;
  options.scale = importUi.scale;
  if (importUi.setCaption) {
    options.progress = [&](int lines) {
      importUi.setCaption(savedCaption + " - " + p.Message(kMsgImport) + " (*.lia) " +
                          std::to_string(lines) + " " + p.Message(kMsgLines));
    };
  }
  if (importUi.append) {
    // The edits of the working component belong to the library the new components join.
    p.Doc.skipCommit = false;
    CommitCurrentComponent(p.Doc);
  }
  const PcadImportResult r = ImportPcadLibrary(p.Doc.library, *chosen, options);
  if (importUi.setCaption) importUi.setCaption(savedCaption);
  if (!r.ok) {
    platform::ShowMessage(r.error);
    return false;
  }
  if (p.Doc.library.components.empty()) p.Doc.library.components.push_back(NewEmptyComponent(p.Doc));
  p.LibraryFile.clear();
  p.Doc.library.currentComponent = -1;  // row 0 counts as another row: undo restarts
  p.Doc.skipCommit = false;
  SelectComponent(p.Doc, 0, true);
  MarkLibraryModified(p.Doc);
  p.View.RedrawNeeded = true;
  if (ui.libraryReplaced) ui.libraryReplaced();
  if (ui.libraryChanged) ui.libraryChanged();
  if (!r.missingPatterns.empty()) platform::ShowMessage(MissingPatternsMessage(r.missingPatterns));
  return true;
}

void PCADASCIIlia1Click(TForm1& form) {
  SymbrantProgram& p = form.Program();
  PcadImportCommandUi ui;
  ui.append = (QGuiApplication::queryKeyboardModifiers() &
               (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  ui.canvas = p.View.View.Canvas;
  ui.scale = p.View.View.Scale;
  ui.setCaption = [&form](const std::string& caption) {
    form.setWindowTitle(QString::fromStdString(caption));
  };
  PcadImportCommand(p, form.FileUi(), ui);
}

}  // namespace symbols
