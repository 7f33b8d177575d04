/*
 * Runs the import of a P-CAD library by giving the shared import command the steps that depend on
 * this program's document. The working component is committed, the file is read into the library,
 * and the result is taken over by selecting row 0. The menu handler gathers the window's side
 * first and adds the canvas and scale of the main view.
 */
#include "symbols/shell/pcad_import_command.h"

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
  return libedit::PcadImportFilter(p.Message(kMsgPcadFilter));
}

bool PcadImportCommand(SymbrantProgram& p, const libedit::LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi) {
  libedit::PcadImportSteps steps;
  steps.filter = PcadImportFilter(p);
  steps.caption = p.Caption();
  steps.importWord = p.Message(kMsgImport);
  steps.linesWord = p.Message(kMsgLines);
  steps.commitWorking = [&p] {
    p.Doc.skipCommit = false;
    CommitCurrentComponent(p.Doc);
  };
  // The step captures by reference, importUi included, so it may be called only while
  // PcadImportCommand is running.
  steps.read = [&](const std::filesystem::path& file, const std::function<void(int)>& progress) {
    PcadImportOptions options;
    options.append = importUi.append;
    options.canvas = importUi.canvas;
    options.scale = importUi.scale;
    options.progress = progress;
    const PcadImportResult r = ImportPcadLibrary(p.Doc.library, file, options);
    libedit::PcadImportOutcome out{r.ok, r.error, {}};
    // The notice is filled whether or not the read succeeded.
    if (!r.missingPatterns.empty()) out.notice = MissingPatternsMessage(r.missingPatterns);
    return out;
  };
  steps.take = [&p] {
    // SelectComponent needs a row 0, so an empty library gets one empty component.
    if (p.Doc.library.components.empty())
      p.Doc.library.components.push_back(NewEmptyComponent(p.Doc));
    p.Doc.library.currentComponent = -1;  // row 0 counts as another row: undo restarts
    p.Doc.skipCommit = false;
    SelectComponent(p.Doc, 0, true);
    MarkLibraryModified(p.Doc);
    p.View.RedrawNeeded = true;
  };
  libedit::LibraryDocument files = FileDocument(p);
  return libedit::PcadImportCommand(files, ui, importUi, steps);
}

void PCADASCIIlia1Click(TForm1& form) {
  SymbrantProgram& p = form.Program();
  PcadImportCommandUi ui;
  // The assignment fills just the shared base part of ui; canvas and scale belong to the derived
  // struct and are set after it.
  static_cast<libedit::PcadImportCommandUi&>(ui) = libedit::WindowPcadImportUi(form);
  ui.canvas = p.View.View.Canvas;
  ui.scale = p.View.View.Scale;
  PcadImportCommand(p, form.FileUi(), ui);
}

}  // namespace symbols
