#include "patterns/shell/pcad_import_command.h"

#include <QGuiApplication>
#include <QString>

#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/model/pcad_import.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"

namespace patterns {
namespace {
constexpr int kMsgPcadFilter = 20;
}  // namespace

std::string PcadImportFilter(const PadrennProgram& p) {
  return p.Message(kMsgPcadFilter) + " (*.lia)|*.lia";
}

bool PcadImportCommand(PadrennProgram& p, libedit::LibraryDocument& files,
                       const libedit::LibraryFileUi& ui, const PcadImportCommandUi& importUi) {
  if (!importUi.append && !libedit::AskSaveChanges(files, ui)) return false;
  if (!ui.chooseOpenFile) return false;
  const auto chosen = ui.chooseOpenFile(PcadImportFilter(p));
  if (!chosen || chosen->empty()) return false;

  const std::string savedCaption = p.Caption();
  PcadPatternImportOptions options;
  options.append = importUi.append;
  if (importUi.setCaption) {
    options.progress = [&](int lines) {
      importUi.setCaption(savedCaption + " - " + p.Message(kMsgImport) + " (*.lia) " +
                          std::to_string(lines) + " " + p.Message(kMsgLines));
    };
  }
  // In append mode the edits of the working pattern belong to the library the new ones join.
  if (importUi.append) CommitCurrentPattern(p.Doc);
  const PcadPatternImportResult r = ImportPcadPatternsFile(p.Doc.library, *chosen, options);
  if (importUi.setCaption) importUi.setCaption(savedCaption);
  if (!r.ok) {
    platform::ShowMessage(r.error);
    return false;
  }
  p.Doc.library.count = static_cast<std::int32_t>(p.Doc.library.patterns.size());
  p.LibraryFile.clear();
  p.Doc.library.selected = -1;  // row 0 counts as another row: undo restarts
  SelectPattern(p.Doc, p.Undo, 0, true, p.UndoHooks);
  MarkLibraryModified(p.Doc);
  p.View.RedrawNeeded = true;
  if (ui.libraryReplaced) ui.libraryReplaced();
  if (ui.libraryChanged) ui.libraryChanged();
  return true;
}

void PCADASCIIlia1Click(TForm1& form) {
  PcadImportCommandUi ui;
  ui.append = (QGuiApplication::queryKeyboardModifiers() &
               (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  ui.setCaption = [&form](const std::string& caption) {
    form.setWindowTitle(QString::fromStdString(caption));
  };
  PcadImportCommand(form.Program(), form.Files(), form.FileUi(), ui);
}

}  // namespace patterns
