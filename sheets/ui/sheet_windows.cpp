#include "sheets/ui/sheet_windows.h"

#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/numformat.h"
#include "platform/dialogs.h"

namespace sheetsui {

SheetWindows::SheetWindows(SheetDialogHost& host, bool printerLandscape, QWidget* parent)
    : host_(host), separator_(common::LocaleDecimalSeparator()) {
  Form20 = std::make_unique<TForm20>(*this, parent);
  Form24 = std::make_unique<TForm24>(*this, Form20.get());
  Form21 = std::make_unique<TForm21>(*this, Form20.get());
  Form22 = std::make_unique<TForm22>(*this, parent);
  Form26 = std::make_unique<TForm26>(*this, Form20.get());

  // The page dialog's creation: the library, the slots by their stored names, the printer.
  if (std::filesystem::exists(host_.ProgramFolder() / sheets::kStampsFile))
    sheets::LoadStampLibrary(StampLibrary, host_.ProgramFolder());
  RestoreSlotsFromLibrary(host_.CurrentPage(), StampLibrary);
  host_.SetPrinterLandscape(printerLandscape);
  Hover.HoveredStampField = -1;
}

SheetWindows::~SheetWindows() {
  // Children first: the page dialog is the parent of three of them.
  Form26.reset();
  Form21.reset();
  Form24.reset();
  Form22.reset();
  Form20.reset();
}

void SheetWindows::ShowPageParameters() {
  if (Form20->isVisible()) {
    Form20->raise();
    return;
  }
  Form20->show();
}

void SheetWindows::DisplayUnitChanged() { Form20->DisplayUnitChanged(); }

void SheetWindows::PageReplaced() { Form20->PageReplaced(); }

bool SheetWindows::PressOnHoveredField() {
  if (Hover.HoveredStampField < 0) return false;
  FieldLibraryMode = false;
  // The field window edits the sheet's title block in place: what it changed is a change of the
  // document, told to it when the window closes.
  const sheets::TPageRec before = host_.CurrentPage();
  RunModal(*Form22);
  if (!(host_.CurrentPage() == before)) host_.MarkModified();
  host_.Repaint();
  return true;
}

void SheetWindows::ReadTemplates() {
  const std::filesystem::path file = host_.ProgramFolder() / sheets::kPageStandFile;
  std::error_code ec;
  templatesUnread_ = !sheets::LoadSheetTemplates(SheetTemplates, host_.ProgramFolder()) &&
                     std::filesystem::is_regular_file(file, ec);
  // The page window reads the file at every showing: the same damage is told once.
  if (templatesUnread_ && common::FirstMeetingOfDamage(file))
    platform::ShowMessage(host_.Message(DialogText::kBadFormat) + "\n" + file.string());
}

void SheetWindows::WriteTemplates() {
  const std::filesystem::path file = host_.ProgramFolder() / sheets::kPageStandFile;
  try {
    // What the file held is the user's too: it is not lost with the write.
    if (templatesUnread_) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) {
        const std::filesystem::path aside = common::KeepAside(file);
        if (aside.empty()) throw common::FileIoError("cannot keep the file aside", file, 0);
        platform::ShowMessage(host_.Message(DialogText::kKeptAs) + " " + aside.string());
      }
    }
    sheets::SaveSheetTemplates(SheetTemplates, host_.ProgramFolder());
    templatesUnread_ = false;
  } catch (const std::exception& e) {
    ReportWriteFailure(file, e);
  }
}

void SheetWindows::Report(const InputProblem& p) { platform::ShowMessage(ProblemText(host_, p)); }

void SheetWindows::ReportWriteFailure(const std::filesystem::path& file,
                                      const std::exception& error) {
  const auto* io = dynamic_cast<const common::FileIoError*>(&error);
  const std::filesystem::path& named = io != nullptr && !io->File().empty() ? io->File() : file;
  std::string text = host_.Message(DialogText::kWriteFailed) + " " + named.string();
  const std::string cause = host_.WriteFailureCause(error);
  if (!cause.empty()) text += "\n" + cause;
  platform::ShowMessage(text);
}

}  // namespace sheetsui
