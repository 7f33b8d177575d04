// First: the undo ring's member `slots` must be read before Qt defines its keyword.
#include "rozararez/shell/sheet_host.h"

#include <array>

#include "common/ui/language_applier.h"
#include "rozararez/editor/sheet_view.h"
#include "rozararez/shell/print_device.h"
#include "rozararez/shell/texts.h"
#include "platform/font_dialog.h"

namespace rozararez {

using sheetsui::DialogText;

namespace {

// A sheet view with a schematic view of its own, for the page dialog's picture, which outlives
// the caller.
struct OwnedView {
  view::TSchematicView view;
};
// The view has to exist before SchematicSheetView receives a reference to it, and a data member
// would be built only after the bases. Holding it in a base listed first solves this: bases are
// built in the order of this line, whatever the order in the initialiser list.
class OwnedSheetView : private OwnedView, public SchematicSheetView {
 public:
  explicit OwnedSheetView(const view::TSchematicView& v)
      : OwnedView{v}, SchematicSheetView(OwnedView::view) {}
};

// Gives the program's own message numbers for the text ids of the sheet windows. An id without a
// case gives -1, for which Message uses the default text.
int MessageNumber(DialogText id) {
  switch (id) {
    case DialogText::kNone: return 59;
    case DialogText::kSheet: return 34;
    case DialogText::kNewTemplate: return 66;
    case DialogText::kNoPrinter: return 63;
    case DialogText::kZoneHint: return 64;
    case DialogText::kNewStamp: return 78;
    case DialogText::kStampsSaved: return 83;
    case DialogText::kSizeMismatch: return 84;
    case DialogText::kReinitialise: return 91;
    case DialogText::kColumnWidthCaption: return 79;
    case DialogText::kColumnWidthPrompt: return 80;
    case DialogText::kRowHeightCaption: return 81;
    case DialogText::kRowHeightPrompt: return 82;
    case DialogText::kBadFormat: return 15;
    case DialogText::kKeptAs: return 113;
    case DialogText::kBadPrintScale: return kMsgBadPrintScale;
    default: return -1;
  }
}

}  // namespace

RozararezSheetHost::RozararezSheetHost(RozararezProgram& program, TSchPaintState& paint)
    : program_(program), paint_(paint) {}

// Copies the pages before the window can change them; PageDialogClosed compares against this copy.
void RozararezSheetHost::PageDialogOpened() {
  pageDialogOpen_ = true;
  recordedPages_ = program_.Document.Model.Pages;
}

// Example: a change to sheet 0 goes through MarkModified, which renews the copy; if closing then
// also changes sheet 1, the pages differ from the copy and one more undo step is made. If closing
// changes nothing, they are equal and no empty step appears.
void RozararezSheetHost::PageDialogClosed() {
  if (!pageDialogOpen_) return;
  pageDialogOpen_ = false;
  // What the window's closing steps changed besides the page it marked (the other sheets, the
  // slots' choices) is one more step.
  if (program_.Document.Model.Pages.Pages != recordedPages_.Pages) MarkModified();
}

// Makes the present pages the new basis, so that closing the window does not take their
// replacement for an edit.
void RozararezSheetHost::PagesReplaced() { recordedPages_ = program_.Document.Model.Pages; }

bool RozararezSheetHost::HasPage() const {
  const Schematic& m = program_.Document.Model;
  return m.CurSheet >= 0 && m.CurSheet < sheets::SheetCount(m.Pages);
}

sheets::TPageRec& RozararezSheetHost::CurrentPage() {
  Schematic& m = program_.Document.Model;
  // The caller gets a reference in any case. Without a current sheet it refers to the host's own
  // noPage_, so what is written there reaches no sheet of the document.
  if (!HasPage()) return noPage_;
  return m.Pages.Pages[static_cast<std::size_t>(m.CurSheet)];
}

double RozararezSheetHost::FrameLineWidth() const {
  return program_.Document.Options.StampLineWidth;
}

std::string RozararezSheetHost::CurrentSheetName() const {
  const Schematic& m = program_.Document.Model;
  // Checked against the name list itself rather than with HasPage, since the names are a separate
  // vector with a length of its own.
  if (m.CurSheet < 0 || m.CurSheet >= static_cast<int>(m.SheetNames.size())) return {};
  return m.SheetNames[static_cast<std::size_t>(m.CurSheet)];
}

std::string RozararezSheetHost::DocumentFileName() const {
  return program_.Document.DocumentFile.string();
}

void RozararezSheetHost::ShowSheetSize(double width, double height) {
  // The page takes the size first, then the page window is told to show it. Windows is set only
  // after the windows are built, hence the test for null.
  sheetsui::KeepShownSheetSize(CurrentPage(), width, height, UnitFactor(), PrinterSizeDecimals());
  if (Windows != nullptr) Windows->Form20->ShowSheetSize();
}

std::string RozararezSheetHost::WriteFailureCause(const std::exception& error) const {
  return common::SaveFailureCause(program_.Lang, kSaveFailureMessages, error);
}

std::string RozararezSheetHost::Message(DialogText id) const {
  const int n = MessageNumber(id);
  if (n < 0) return sheetsui::DefaultDialogText(id);
  std::string text = program_.Message(n);
  // The question appends its own blank before the quoted name.
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

double RozararezSheetHost::UnitFactor() const { return program_.Settings.UnitFactor; }
std::string RozararezSheetHost::UnitLabel() const { return program_.Settings.UnitLabel; }

std::unique_ptr<sheets::SheetView> RozararezSheetHost::MakeView(platform::Canvas& canvas,
                                                                int width, int height) {
  // The view made here lives only until the end of the statement, hence the type that holds a
  // copy. The canvas is passed by address, so it must outlive the returned view. Halves are cut to
  // whole numbers: 801 gives 400.
  return std::make_unique<OwnedSheetView>(view::ViewCreate(&canvas, width / 2, height / 2));
}

void RozararezSheetHost::ApplyToAllSheets() {
  Schematic& m = program_.Document.Model;
  sheets::ApplyToAllSheets(m.Pages, m.CurSheet);
}

void RozararezSheetHost::MarkModified() {
  // Each change a window applies to the sheet is an undo step at once, as the board's are: the
  // error hook's rollback to the last step, Undo, Save and the closing question then all meet
  // what the user saw applied.
  if (DocumentUi != nullptr) {
    PushDocumentUndo(program_.Document, *DocumentUi);
  } else {
    program_.Document.DocumentSaved = false;
  }
  // Renewed after each recorded change, otherwise PageDialogClosed would find the same change
  // again and record it twice.
  recordedPages_ = program_.Document.Model.Pages;
  if (OnModified) OnModified();
}

void RozararezSheetHost::Repaint() {
  if (OnRepaint) OnRepaint();
}

void RozararezSheetHost::FieldDialogClosed() {
  if (OnFieldDialogClosed) OnFieldDialogClosed();
}

bool RozararezSheetHost::ShowFrame() const { return program_.Settings.N_Stamp; }
void RozararezSheetHost::SetShowFrame(bool on) {
  // The setting and the paint state hold separate flags. Both change before OnFrameChecks runs, so
  // whatever it calls finds them equal.
  program_.Settings.N_Stamp = paint_.N_Stamp = on;
  if (OnFrameChecks) OnFrameChecks();
}
bool RozararezSheetHost::ShowPageBorder() const { return program_.Settings.N_PageBorder; }
void RozararezSheetHost::SetShowPageBorder(bool on) {
  program_.Settings.N_PageBorder = paint_.N_PageBorder = on;
  if (OnFrameChecks) OnFrameChecks();
}

bool RozararezSheetHost::ChooseFont(std::string& name, int& size, common::TColor& color) {
  if (FontDialog) return FontDialog(name, size, color);
  return platform::ChooseFontAndColor(name, size, color);
}

platform::PrinterFactsSource& RozararezSheetHost::Printer() { return printer_.Facts(); }
bool RozararezSheetHost::SetPrinterLandscape(bool landscape) {
  // The orientation is set first, so that for a PDF the current sheet's paper has the last word.
  // The returned value is SetLandscape's alone, whatever the preparation does.
  const bool set = printer_.SetLandscape(landscape);
  // A file has no paper of its own: it takes the current sheet's, as printing gives it, so
  // that the preview, which takes the sheet's size from the paper, keeps the sheet as it is.
  if (printer_.Device().outputFormat() == QPrinter::PdfFormat)
    PreparePrinterForPage(printer_.Device(), CurrentPage());
  return set;
}
bool RozararezSheetHost::PrinterLandscape(bool& landscape) { return printer_.Landscape(landscape); }
sheetsui::PrinterSetupResult RozararezSheetHost::RunPrinterSetup() { return printer_.RunSetup(); }

std::filesystem::path RozararezSheetHost::ProgramFolder() const { return program_.ProgramFolder; }

SchematicSheetHost RozararezSheetHost::DrawingHost() {
  // These are the numbers MessageNumber has for kSheet, kNewTemplate and kNone, used here without
  // Message's cutting of blanks. The host is made anew on each call, so it gets the line width and
  // file name of that moment.
  TSheetTexts texts{program_.Message(34), program_.Message(66), program_.Message(59)};
  return SchematicSheetHost(program_.Document.Model, FrameLineWidth(), DocumentFileName(),
                            std::move(texts));
}

namespace {

using T = common::LangTarget;

constexpr int kField = 10;
constexpr int kPage = 19;
constexpr int kTemplates = 20;
constexpr int kEditor = 27;
constexpr int kSize = 28;
constexpr int kPreview = kLangPreviewForm;

// Each row names a window, a text of that window, the widget that gets it and the part of the
// widget, with an index for items. The row for text 2 of kField fills the first entry of
// ComboBox1. A text can serve twice: in kPage text 24 goes to StaticText9 and StaticText11. A
// widget renamed in its window must be renamed here too.
const common::LangApply kSheetApply[] = {
    {kField, 0, "", T::WindowCaption},
    {kField, 1, "StaticText1", T::Text},
    {kField, 2, "ComboBox1", T::Item, 0},
    {kField, 3, "ComboBox1", T::Item, 1},
    {kField, 4, "ComboBox1", T::Item, 2},
    {kField, 5, "StaticText2", T::Text},
    {kField, 6, "ComboBox2", T::Item, 0},
    {kField, 7, "ComboBox2", T::Item, 1},
    {kField, 8, "ComboBox2", T::Item, 2},
    {kField, 9, "StaticText3", T::Text},
    {kField, 10, "Button1", T::Text},
    {kField, 11, "Button2", T::Text},

    {kPage, 0, "", T::WindowCaption},
    {kPage, 1, "Button3", T::Text},
    {kPage, 2, "ComboBox5", T::Item, 0},
    {kPage, 3, "Button6", T::TextAsHint},  // this program keeps the hint as the first text
    {kPage, 4, "StaticText13", T::Text},
    {kPage, 5, "CheckBox2", T::Text},
    {kPage, 6, "CheckBox1", T::Text},
    {kPage, 7, "TabControl1", T::Item, 0},
    {kPage, 8, "TabControl1", T::Item, 1},
    {kPage, 9, "GroupBox1", T::Text},
    {kPage, 10, "StaticText1", T::Text},
    {kPage, 11, "StaticText2", T::Text},
    {kPage, 12, "StaticText3", T::Text},
    {kPage, 13, "StaticText4", T::Text},
    {kPage, 14, "Button1", T::Text},
    {kPage, 15, "Button2", T::Text},
    {kPage, 16, "Button4", T::Text},
    {kPage, 17, "CheckBox3", T::Text},
    {kPage, 18, "StaticText5", T::Text},
    {kPage, 19, "Button5", T::Text},
    {kPage, 20, "StaticText21", T::Text},
    {kPage, 21, "Edit7", T::Hint},
    {kPage, 22, "Edit8", T::Hint},
    {kPage, 23, "StaticText22", T::Text},
    {kPage, 24, "StaticText9", T::Text},
    {kPage, 24, "StaticText11", T::Text},
    {kPage, 25, "StaticText8", T::Text},
    {kPage, 25, "StaticText10", T::Text},
    {kPage, 26, "StaticText6", T::Text},
    {kPage, 27, "CheckBox4", T::Text},
    {kPage, 28, "StaticText7", T::Text},
    {kPage, 29, "GroupBox3", T::Text},
    {kPage, 30, "GroupBox4", T::Text},
    {kPage, 31, "StaticText29", T::Text},
    {kPage, 32, "ComboBox9", T::Item, 0},
    {kPage, 33, "ComboBox9", T::Item, 1},

    {kTemplates, 0, "", T::WindowCaption},
    {kTemplates, 1, "BitBtn2", T::Hint},
    {kTemplates, 2, "BitBtn1", T::Hint},
    {kTemplates, 3, "BitBtn3", T::Hint},
    {kTemplates, 4, "BitBtn4", T::Hint},
    {kTemplates, 5, "BitBtn5", T::Hint},
    {kTemplates, 6, "StaticText1", T::Text},

    {kEditor, 0, "", T::WindowCaption},
    {kEditor, 1, "SBAddState", T::Hint},
    {kEditor, 2, "SB_AddCol", T::Hint},
    {kEditor, 3, "SB_AddRow", T::Hint},
    {kEditor, 4, "SB_DeleteCol", T::Hint},
    {kEditor, 5, "SB_DeleteRow", T::Hint},
    {kEditor, 6, "SBTopLine", T::Hint},
    {kEditor, 7, "SBBottomLine", T::Hint},
    {kEditor, 8, "SBLeftLine", T::Hint},
    {kEditor, 9, "SBRightLine", T::Hint},
    {kEditor, 10, "SBTopSpace", T::Hint},
    {kEditor, 11, "SBBottomSpace", T::Hint},
    {kEditor, 12, "SBLeftSpace", T::Hint},
    {kEditor, 13, "SBRightSpace", T::Hint},
    {kEditor, 14, "StringGrid1", T::Hint},
    {kEditor, 15, "StringGrid2", T::Hint},
    {kEditor, 16, "Edit1", T::Hint},
    {kEditor, 17, "StaticText2", T::Text},
    {kEditor, 18, "Edit2", T::Hint},
    {kEditor, 19, "StaticText3", T::Text},
    {kEditor, 20, "StaticText4", T::Text},
    {kEditor, 21, "StaticText5", T::Text},
    {kEditor, 22, "Button1", T::Text},
    {kEditor, 23, "Button2", T::Text},
    {kEditor, 23, "Button2", T::Hint},
    {kEditor, 24, "Button3", T::Text},
    {kEditor, 24, "Button3", T::Hint},
    {kEditor, 25, "Button4", T::Text},
    {kEditor, 26, "Button5", T::Text},
    {kEditor, 26, "Button5", T::Hint},
    {kEditor, 27, "StaticText1", T::Text},

    {kSize, 0, "", T::WindowCaption},
    {kSize, 1, "StaticText1", T::Text},
    {kSize, 2, "RadioGroup1", T::Text},
    {kSize, 3, "RadioGroup1", T::Item, 0},
    {kSize, 4, "RadioGroup1", T::Item, 1},
    {kSize, 5, "Button1", T::Text},
    {kSize, 6, "Button2", T::Text},

    {kPreview, 0, "", T::WindowCaption},
    {kPreview, 1, "SBMove", T::Hint},
    {kPreview, 2, "SBUp", T::Hint},
    {kPreview, 3, "SBDown", T::Hint},
    {kPreview, 4, "Button1", T::Text},
    {kPreview, 5, "Button2", T::Text},
    {kPreview, 6, "StaticText3", T::Text},
    {kPreview, 7, "Button3", T::Text},
    {kPreview, 8, "StaticText1", T::Text},
    {kPreview, 9, "StaticText2", T::Text},
    {kPreview, 10, "CB_ScaleTables", T::Text},
    {kPreview, 11, "Button4", T::TextAsHint},  // likewise
};

}  // namespace

const common::LangProgram& SheetWindowsLanguage() {
  static const common::LangProgram program{kLangWindows, kSheetApply, {}};
  return program;
}

void ApplySheetWindowTexts(sheetsui::SheetWindows& w, const common::TLanguage& lang) {
  const common::LangProgram& p = SheetWindowsLanguage();
  // Form numbers and language numbers differ: Form20 belongs to kPage, 19, and Form21 to kEditor,
  // 27. With a wrong pair the rows would name widgets of another window.
  commonui::ApplyLanguageForm(w.Form22.get(), lang, p, kField);
  commonui::ApplyLanguageForm(w.Form20.get(), lang, p, kPage);
  commonui::ApplyLanguageForm(w.Form26.get(), lang, p, kTemplates);
  commonui::ApplyLanguageForm(w.Form21.get(), lang, p, kEditor);
  commonui::ApplyLanguageForm(w.Form24.get(), lang, p, kSize);
}

// Windows is built from Host, so Host has to be declared first in the class: members are built in
// declaration order, not in the order written here.
RozararezSheets::RozararezSheets(RozararezProgram& program, TSchPaintState& paint,
                                 QWidget* mainWindow)
    : Host(program, paint), Windows(Host, program.Settings.PrinterLandscape, mainWindow) {
  // Host now points at the Windows member, and the connection below captures this, so the object
  // must stay at the address where it was built.
  Host.Windows = &Windows;
  ApplySheetWindowTexts(Windows, program.Lang);
  // The finished signal follows accept and reject alike, so OK and cancel both reach
  // PageDialogClosed. With Form20 as context the connection ends with the window.
  QObject::connect(Windows.Form20.get(), &QDialog::finished, Windows.Form20.get(),
                   [this](int) { Host.PageDialogClosed(); });
}

void RozararezSheets::N_PageClick() {
  // The copy of the pages is taken only for a window not yet shown. A second click while it is
  // open would otherwise replace the copy, and changes not yet recorded would be missed at
  // closing.
  if (!Windows.Form20->isVisible()) Host.PageDialogOpened();
  Windows.ShowPageParameters();
}

bool RozararezSheets::TrackStampHover(const view::TSchematicView& mainView, double x, double y) {
  // The sheet view is built on a local copy, so the main window's view stays as it is. The hover
  // state is kept in Windows.Hover, which outlives the call.
  view::TSchematicView v = mainView;
  SchematicSheetView sv(v);
  return sheetsui::FindHoveredStampField(Host, sv, x, y, Windows.Hover);
}

}  // namespace rozararez
