// The File menu and the document's questions in the main window: the file dialogs, the caption,
// the recent files and the messages of the document commands.
#include "rozararez/shell/main_window.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QFileDialog>
#include <QTimer>

#include "common/filebuffer.h"
#include "common/ui/language_applier.h"
#include "common/ui/recovery_choice.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/editor.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

using platform::qt::Q;

// "Файлы схемотехники (*.sxq)|*.sxq" as Qt writes a filter.
QString QtFilter(const std::string& filter) {
  const auto bar = filter.find('|');
  return Q(bar == std::string::npos ? filter : filter.substr(0, bar));
}

std::filesystem::path PathOf(const QString& s) { return std::filesystem::path(s.toStdString()); }

// A dialog folder that is gone (a first start before "Projects" exists) would be taken for a
// file name: the dialog then starts where the system puts it.
QString StartFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? Q(folder) : QString();
}

}  // namespace

void TForm1::WireFileCommands() {
  fileUi_.document = this;
  fileUi_.chooseOpenFile = [this](const std::string& filter)
      -> std::optional<std::filesystem::path> {
    RozararezSettings& s = program_->Settings;
    const QString f = QFileDialog::getOpenFileName(this, QString(), StartFolder(s.OpenDir),
                                                   QtFilter(filter));
    if (f.isEmpty()) return std::nullopt;
    // The dialogs start where the user last was.
    s.OpenDir = PathOf(f).parent_path().string();
    return PathOf(f);
  };
  fileUi_.chooseSaveFile = [this](const std::string& filter, const std::filesystem::path& current)
      -> std::optional<std::filesystem::path> {
    RozararezSettings& s = program_->Settings;
    QFileDialog dlg(this, QString(), StartFolder(s.SaveDir), QtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix("sxq");
    // The overwrite question is the program's own.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!current.empty()) dlg.selectFile(Q(current.string()));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const std::filesystem::path chosen = PathOf(dlg.selectedFiles().front());
    s.SaveDir = chosen.parent_path().string();
    return chosen;
  };
  fileUi_.documentReplaced = [this] {
    pointerEditor_->FreshState();
    DocumentReplaced();
    UpdateMenuState();
  };
  fileUi_.chooseRecoveryFile = [this](const std::vector<common::RecoveryFileEntry>& files) {
    commonui::TRecoveryForm form(this);
    commonui::ApplyLanguageForm(&form, program_->Lang, LanguageProgram(), kLangRecoveryChoice);
    return form.Choose(files);
  };
}

void TForm1::ShowMessage(int number) { platform::ShowMessage(program_->Message(number)); }

void TForm1::ShowFileMessage(int number, const std::filesystem::path& file) {
  platform::ShowMessage(program_->Message(number) + "\n" + file.string());
}

bool TForm1::AskFileQuestion(int number, const std::filesystem::path& file) {
  return platform::MessageYesNo(program_->Message(number) + "\n" + file.string()) ==
         platform::MsgResult::Yes;
}

void TForm1::ShowWriteError(const std::filesystem::path& file, const std::exception& error) {
  platform::ShowMessage(WriteFailureText(program_->Lang, file, error));
}

void TForm1::SetCaption(const std::filesystem::path& documentFile) {
  if (program_ != nullptr) setWindowTitle(Q(SchemCaption(*program_, documentFile)));
}

void TForm1::AddRecentFile(const std::filesystem::path& path) {
  if (program_ != nullptr) rozararez::AddRecentFile(*program_, path);
}

void TForm1::UpdateRecentMenu() { UpdateMenuState(); }

void TForm1::ReportRecoveryFailure(const std::filesystem::path& file, const std::exception& error) {
  if (program_ == nullptr) return;
  const std::string text = WriteFailureText(program_->Lang, file, error);
  if (sessionFailure_ != nullptr) *sessionFailure_ = text;
  else platform::ShowMessage(text);
}

// Another document: the gesture under way meets it before the save question, so that a text
// being typed is in what may be saved.
void TForm1::N_NewClick() {
  pointerEditor_->Interrupt(edit::TInterruption::OtherDocument);
  NewCommand(*program_, fileUi_);
}

void TForm1::N_OpenClick() {
  pointerEditor_->Interrupt(edit::TInterruption::OtherDocument);
  OpenCommand(*program_, fileUi_);
}

void TForm1::N_SaveClick() { SaveCommand(*program_, fileUi_); }
void TForm1::N_SaveAsClick() { SaveAsCommand(*program_, fileUi_); }
void TForm1::NR_Click(int k) {
  pointerEditor_->Interrupt(edit::TInterruption::OtherDocument);
  OpenRecentCommand(*program_, fileUi_, k);
}

void TForm1::N_RecoveryClick() {
  pointerEditor_->Interrupt(edit::TInterruption::OtherDocument);
  RecoveryCommand(*program_, fileUi_);
}

// Exit closes the window, so the save question, the settings and the recovery file of
// FormClose are never skipped.
void TForm1::N_ExitClick() { close(); }

// Undo and redo keep the view: only the sheets and the picture follow the snapshot.
void TForm1::N_UndoClick() {
  // A gesture under way is given up first (what it changed put back, a text being typed
  // dropped); the step back is then taken from the history as it stands.
  pointerEditor_->Interrupt(edit::TInterruption::Undo);
  UndoDocument(document_, *this);
  SyncSheetTabs();
  RequestRedraw();
  UpdateMenuState();
}

void TForm1::N_RedoClick() {
  pointerEditor_->Interrupt(edit::TInterruption::Redo);
  RedoDocument(document_, *this);
  SyncSheetTabs();
  RequestRedraw();
  UpdateMenuState();
}

void TForm1::N_CutClick() {
  CutDocumentSelection(document_, pointerEditor_.get(), *this);
  RequestRedraw();
}

void TForm1::N_CopyClick() { CopyDocumentSelection(document_); }

void TForm1::N_PasteClick() {
  PasteDocument(document_, *this);
  RequestRedraw();
}

void TForm1::N_DeleteClick() {
  DeleteDocumentSelection(document_, pointerEditor_.get(), *this);
  RequestRedraw();
}

void TForm1::SaveProgramSettings() {
  StoreViewSettings();
  // The settings of this run go with the window: a file that would not take them is said once.
  if (registry_ != nullptr && !SaveSettings(program_->Settings, document_.Model.Pages, *registry_))
    platform::ShowMessage(WriteFailureText(program_->Lang, registry_->File(), registry_->WriteFailure()));
}

bool TForm1::FormClose() {
  if (program_ == nullptr || closed_) return true;
  closed_ = CloseProgram(*program_, fileUi_, [this] { SaveProgramSettings(); });
  return closed_;
}

std::optional<std::string> TForm1::EndSession(bool ending) {
  if (program_ == nullptr || closed_) return std::nullopt;
  if (ending) closed_ = true;
  SaveProgramSettings();
  // The last copy the work gets: its failure is answered even when an edit's was told before.
  std::optional<std::string> failure;
  const QScopedValueRollback<std::optional<std::string>*> answered(sessionFailure_, &failure);
  document_.UndoBuffer.recoveryFailureReported = false;
  CloseDocument(document_, *fileUi_.document);
  return failure;
}

}  // namespace rozararez
