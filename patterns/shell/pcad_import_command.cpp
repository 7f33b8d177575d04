/*
 * Fills a set of steps with this editor's texts and callbacks and hands it to the shared import
 * command. The read step puts the file's patterns into the open library; the take step makes that
 * library the edited one, with a fresh selection and undo. The menu handler supplies the document,
 * dialogs and append mode from the window.
 */
#include "patterns/shell/pcad_import_command.h"

#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/model/pcad_import.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/texts.h"

namespace patterns {
namespace {
constexpr int kMsgPcadFilter = 20;
}  // namespace

std::string PcadImportFilter(const PadrennProgram& p) {
  return libedit::PcadImportFilter(p.Message(kMsgPcadFilter));
}

bool PcadImportCommand(PadrennProgram& p, libedit::LibraryDocument& files,
                       const libedit::LibraryFileUi& ui, const PcadImportCommandUi& importUi) {
  libedit::PcadImportSteps steps;
  steps.filter = PcadImportFilter(p);
  steps.caption = p.Caption();
  steps.importWord = p.Message(kMsgImport);
  steps.linesWord = p.Message(kMsgLines);
  // The callbacks capture the program and importUi by reference, so they must not be kept beyond
  // the life of those arguments.
  steps.commitWorking = [&p] { CommitCurrentPattern(p.Doc); };
  steps.read = [&](const std::filesystem::path& file, const std::function<void(int)>& progress) {
    PcadPatternImportOptions options;
    options.append = importUi.append;
    options.progress = progress;
    const PcadPatternImportResult r = ImportPcadPatternsFile(p.Doc.library, file, options);
    return libedit::PcadImportOutcome{r.ok, r.error, {}};
  };
  steps.take = [&p] {
    // The count must match the vector again before row 0 is selected.
    p.Doc.library.count = static_cast<std::int32_t>(p.Doc.library.patterns.size());
    p.Doc.library.selected = -1;  // row 0 counts as another row: undo restarts
    SelectPattern(p.Doc, p.Undo, 0, true, p.UndoHooks);
    MarkLibraryModified(p.Doc);
    p.View.RedrawNeeded = true;
  };
  return libedit::PcadImportCommand(files, ui, importUi, steps);
}

void PCADASCIIlia1Click(TForm1& form) {
  PcadImportCommand(form.Program(), form.Files(), form.FileUi(),
                    libedit::WindowPcadImportUi(form));
}

}  // namespace patterns
