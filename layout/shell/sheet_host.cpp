/*
 * Connects the shared sheet windows to the layout program. The windows ask the host for the page,
 * texts, unit, views and printer; it answers from references to the caller's page, settings and
 * language, and reports changes through callbacks that may be unset. LayoutSheets builds the host,
 * then the windows on it, then links the host back to them and puts in the texts. Separately, page
 * settings are converted to a page record and back.
 */
#include "layout/shell/sheet_host.h"

#include <array>
#include <utility>

#include "common/ui/language_applier.h"
#include "layout/editor/sheet_view.h"
#include "layout/shell/texts.h"
#include "platform/font_dialog.h"
#include "sheets/ui/sheet_logic.h"

namespace layout {

using sheetsui::DialogText;

namespace {

// Holds the view as a base class because bases are constructed in the order listed, before
// members. OwnedSheetView lists it first, so the view already exists when LayoutSheetView's
// constructor receives it.
struct OwnedView {
  TView view;
};

// A sheet view with a layout view of its own, for a window's picture that outlives the caller's
// view (the page dialog's preview).
class OwnedSheetView : private OwnedView, public LayoutSheetView {
 public:
  explicit OwnedSheetView(const TView& v) : OwnedView{v}, LayoutSheetView(OwnedView::view) {}
};

}  // namespace

// Page, settings and language are kept as references, so they must outlive the host; the folder is
// the host's own copy.
LayoutSheetHost::LayoutSheetHost(sheets::TPageRec& page, LayoutSettings& settings,
                                 const common::TLanguage& lang,
                                 std::filesystem::path programFolder)
    : page_(page),
      settings_(settings),
      lang_(lang),
      programFolder_(std::move(programFolder)) {}

std::string LayoutSheetHost::WriteFailureCause(const std::exception& error) const {
  return common::SaveFailureCause(lang_, kSaveFailureMessages, error);
}

// Maps a dialog text to its message number in the program's language, for instance kSheet to 82.
// An id without a case keeps n at -1 and gets the shared default text, so a new DialogText works
// here before it has a number.
std::string LayoutSheetHost::Message(DialogText id) const {
  int n = -1;
  switch (id) {
    case DialogText::kNone: n = 80; break;
    case DialogText::kSheet: n = 82; break;
    case DialogText::kNewTemplate: n = 86; break;
    case DialogText::kNoPrinter: n = 83; break;
    case DialogText::kZoneHint: n = 84; break;
    case DialogText::kNewStamp: n = 109; break;
    case DialogText::kStampsSaved: n = 110; break;
    case DialogText::kSizeMismatch: n = 111; break;
    case DialogText::kReinitialise: n = 125; break;
    case DialogText::kColumnWidthCaption: n = 60; break;
    case DialogText::kColumnWidthPrompt: n = 61; break;
    case DialogText::kRowHeightCaption: n = 62; break;
    case DialogText::kRowHeightPrompt: n = 63; break;
    case DialogText::kBadFormat: n = 12; break;
    case DialogText::kKeptAs: n = 152; break;
    case DialogText::kBadPrintScale: n = 123; break;
    default: break;
  }
  if (n < 0) return sheetsui::DefaultDialogText(id);
  return common::LangMessage(lang_, n);
}

void LayoutSheetHost::ShowSheetSize(double width, double height) {
  // The page dialog shows the size with 2 decimals and keeps what it shows.
  sheetsui::KeepShownSheetSize(page_, width, height, settings_.UnitFactor, PrinterSizeDecimals());
  // Windows stays null until the LayoutSheets constructor sets it, after the windows are built, so
  // a size arriving earlier refreshes no dialog.
  if (Windows != nullptr) Windows->Form20->ShowSheetSize();
}

std::unique_ptr<sheets::SheetView> LayoutSheetHost::MakeView(platform::Canvas& canvas, int width,
                                                             int height) {
  TView v;
  ViewCreate(v, &canvas, width, height);
  // v ends with this call, so the returned object carries its own copy.
  return std::make_unique<OwnedSheetView>(v);
}

void LayoutSheetHost::MarkModified() {
  // Calling an empty std::function throws std::bad_function_call, hence the test here and before
  // the other callbacks.
  if (OnModified) OnModified();
}

void LayoutSheetHost::Repaint() {
  if (OnRepaint) OnRepaint();
}

void LayoutSheetHost::FieldDialogClosed() {
  if (OnFieldDialogClosed) OnFieldDialogClosed();
}

void LayoutSheetHost::SetShowFrame(bool on) {
  // The setting is stored first so that the callback already finds the new value. The callback
  // runs even when the value did not change.
  settings_.N_Stamp = on;
  if (OnFrameChecks) OnFrameChecks();
}

void LayoutSheetHost::SetShowPageBorder(bool on) {
  settings_.N_PageBorder = on;
  if (OnFrameChecks) OnFrameChecks();
}

bool LayoutSheetHost::ChooseFont(std::string& name, int& size, common::TColor& color) {
  // A dialog set by the main window replaces the plain one entirely: when it returns false, the
  // plain dialog does not open as a second try.
  if (FontDialog) return FontDialog(name, size, color);
  return platform::ChooseFontAndColor(name, size, color);
}

// These four calls share one printer_, the same object whose device PrinterDevice() hands out.
platform::PrinterFactsSource& LayoutSheetHost::Printer() { return printer_.Facts(); }
bool LayoutSheetHost::SetPrinterLandscape(bool landscape) { return printer_.SetLandscape(landscape); }
bool LayoutSheetHost::PrinterLandscape(bool& landscape) { return printer_.Landscape(landscape); }
sheetsui::PrinterSetupResult LayoutSheetHost::RunPrinterSetup() { return printer_.RunSetup(); }

sheets::TPageRec PageFromSettings(const LayoutSettings& s) {
  sheets::TPageRec p;
  p.left = s.fleft;
  p.right = s.fright;
  p.top = s.ftop;
  p.bottom = s.fbottom;
  p.sheetWidth = s.ipwidth;
  p.sheetHeight = s.ipheight;
  p.zoneWidthX = s.pborderwidth;
  p.zoneWidthY = s.pborderheight;
  // Stored by position: PageToSettings reads index 0 back as stamprb and 5 as stampelb, so both
  // lists must change together. The "lb" name comes before "lt" in the first four but after it in
  // the last two.
  p.stampNames = {s.stamprb, s.stamplb, s.stamprt, s.stamplt, s.stampelt, s.stampelb};
  p.zoneFontName = s.pnumfname;
  p.zoneMarking = s.pnumenabled;
  p.zoneBorders = s.pborder;
  p.zoneCountX = s.pwidthnum;
  p.zoneCountY = s.pheightnum;
  p.zoneStandard = s.pnumstand;
  p.zoneFontSize = s.pnumfsize;
  // The settings file may hold anything: two billion zones would stall every repaint.
  sheetsui::KeepPageWithinBounds(p);
  return p;
}

// Writes back the same fields that PageFromSettings reads, so a field added to one belongs in the
// other. The orientation, iporient, is in neither; LayoutSheets passes it to the windows directly.
void PageToSettings(const sheets::TPageRec& p, LayoutSettings& s) {
  s.fleft = p.left;
  s.fright = p.right;
  s.ftop = p.top;
  s.fbottom = p.bottom;
  s.ipwidth = p.sheetWidth;
  s.ipheight = p.sheetHeight;
  s.pborderwidth = p.zoneWidthX;
  s.pborderheight = p.zoneWidthY;
  s.stamprb = p.stampNames[0];
  s.stamplb = p.stampNames[1];
  s.stamprt = p.stampNames[2];
  s.stamplt = p.stampNames[3];
  s.stampelt = p.stampNames[4];
  s.stampelb = p.stampNames[5];
  s.pnumfname = p.zoneFontName;
  s.pnumenabled = p.zoneMarking;
  s.pborder = p.zoneBorders;
  s.pwidthnum = p.zoneCountX;
  s.pheightnum = p.zoneCountY;
  s.pnumstand = p.zoneStandard;
  s.pnumfsize = p.zoneFontSize;
}

namespace {

using T = common::LangTarget;

// Each number is a position in kLangWindows: 12 is TForm22, 28 TForm20, 29 TForm26, 44 TForm21 and
// 45 TForm24. Inserting a window earlier in that list shifts these numbers too.
constexpr int kField = 12;
constexpr int kPage = 28;
constexpr int kTemplates = 29;
constexpr int kEditor = 44;
constexpr int kSize = 45;

// A row gives table, record, control name, target and, for T::Item, the item's index. Record
// numbers must stay below the count in kLangWindows: TForm20 has 31, so its rows end at 30. One
// record may fill several places, as kPage record 28 does for StaticText8 and StaticText10.
const common::LangApply kSheetApply[] = {
    {kField, 0, "", T::WindowCaption},
    {kField, 1, "StaticText1", T::Text},
    {kField, 2, "ComboBox1", T::Item, 0},
    {kField, 3, "ComboBox1", T::Item, 1},
    {kField, 4, "ComboBox1", T::Item, 2},
    {kField, 5, "StaticText2", T::Text},
    {kField, 6, "StaticText3", T::Text},
    {kField, 7, "ComboBox2", T::Item, 0},
    {kField, 8, "ComboBox2", T::Item, 1},
    {kField, 9, "ComboBox2", T::Item, 2},
    {kField, 10, "Button1", T::Text},
    {kField, 11, "Button2", T::Text},

    {kPage, 0, "", T::WindowCaption},
    {kPage, 1, "StaticText13", T::Text},
    {kPage, 2, "Button6", T::Text},
    {kPage, 2, "Button6", T::Hint},
    {kPage, 3, "TabControl1", T::Item, 0},
    {kPage, 4, "TabControl1", T::Item, 1},
    {kPage, 5, "GroupBox1", T::Text},
    {kPage, 6, "StaticText1", T::Text},
    {kPage, 7, "StaticText2", T::Text},
    {kPage, 8, "StaticText3", T::Text},
    {kPage, 9, "StaticText4", T::Text},
    {kPage, 10, "Button1", T::Text},
    {kPage, 11, "Button2", T::Text},
    {kPage, 12, "Button4", T::Text},
    {kPage, 13, "StaticText21", T::Text},
    {kPage, 13, "Edit7", T::Hint},
    {kPage, 14, "StaticText22", T::Text},
    {kPage, 14, "Edit8", T::Hint},
    {kPage, 15, "CheckBox3", T::Text},
    {kPage, 16, "StaticText5", T::Text},
    {kPage, 17, "ComboBox6", T::Item, 0},
    {kPage, 18, "ComboBox6", T::Item, 1},
    {kPage, 19, "StaticText6", T::Text},
    {kPage, 20, "Button5", T::Text},
    {kPage, 21, "CheckBox4", T::Text},
    {kPage, 22, "StaticText7", T::Text},
    {kPage, 23, "GroupBox3", T::Text},
    {kPage, 24, "GroupBox4", T::Text},
    {kPage, 25, "CheckBox1", T::Text},
    {kPage, 26, "CheckBox2", T::Text},
    {kPage, 27, "Button3", T::Text},
    {kPage, 28, "StaticText8", T::Text},
    {kPage, 28, "StaticText10", T::Text},
    {kPage, 29, "StaticText9", T::Text},
    {kPage, 29, "StaticText11", T::Text},
    {kPage, 30, "Label1", T::Text},

    {kTemplates, 0, "", T::WindowCaption},
    {kTemplates, 1, "StaticText1", T::Text},
    {kTemplates, 2, "BitBtn1", T::Hint},
    {kTemplates, 3, "BitBtn2", T::Hint},
    {kTemplates, 4, "BitBtn3", T::Hint},
    {kTemplates, 5, "BitBtn4", T::Hint},
    {kTemplates, 6, "BitBtn5", T::Hint},

    {kEditor, 0, "", T::WindowCaption},
    {kEditor, 1, "Button2", T::Text},
    {kEditor, 1, "Button2", T::Hint},
    {kEditor, 2, "Button3", T::Text},
    {kEditor, 2, "Button3", T::Hint},
    {kEditor, 3, "StaticText1", T::Text},
    {kEditor, 4, "StaticText2", T::Text},
    {kEditor, 5, "Edit1", T::Hint},
    {kEditor, 6, "StaticText3", T::Text},
    {kEditor, 7, "Edit2", T::Hint},
    {kEditor, 8, "StaticText4", T::Text},
    {kEditor, 9, "StaticText5", T::Text},
    {kEditor, 10, "Button1", T::Text},
    {kEditor, 11, "StringGrid1", T::Hint},
    {kEditor, 12, "StringGrid2", T::Hint},
    {kEditor, 13, "SBAddState", T::Hint},
    {kEditor, 14, "SB_AddCol", T::Hint},
    {kEditor, 15, "SB_AddRow", T::Hint},
    {kEditor, 16, "SB_DeleteCol", T::Hint},
    {kEditor, 17, "SB_DeleteRow", T::Hint},
    {kEditor, 18, "SBTopLine", T::Hint},
    {kEditor, 19, "SBBottomLine", T::Hint},
    {kEditor, 20, "SBLeftLine", T::Hint},
    {kEditor, 21, "SBRightLine", T::Hint},
    {kEditor, 22, "SBTopSpace", T::Hint},
    {kEditor, 23, "SBBottomSpace", T::Hint},
    {kEditor, 24, "SBLeftSpace", T::Hint},
    {kEditor, 25, "SBRightSpace", T::Hint},
    {kEditor, 26, "Button5", T::Text},
    {kEditor, 26, "Button5", T::Hint},
    {kEditor, 27, "Button4", T::Text},

    {kSize, 0, "", T::WindowCaption},
    {kSize, 1, "StaticText1", T::Text},
    {kSize, 2, "RadioGroup1", T::Text},
    {kSize, 3, "RadioGroup1", T::Item, 0},
    {kSize, 4, "RadioGroup1", T::Item, 1},
    {kSize, 5, "Button1", T::Text},
    {kSize, 6, "Button2", T::Text},
};

std::array<common::LangWindow, kLangFormCount> CommonWindows() {
  std::array<common::LangWindow, kLangFormCount> w{};
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = {kLangWindows[i].window, kLangWindows[i].records};
  return w;
}

}  // namespace

const common::LangProgram& SheetWindowsLanguage() {
  // Both objects are built once, on the first call, and last until the program ends. windows comes
  // first because program is built from it.
  static const auto windows = CommonWindows();
  static const common::LangProgram program{windows, kSheetApply, {}};
  return program;
}

// Each window goes with the table at whose position kLangWindows names it, Form22 with 12 for
// example. StartMainWindow calls this after ApplyLanguage because the window lookup it passes
// there finds only TForm1.
void ApplySheetWindowTexts(sheetsui::SheetWindows& w, const common::TLanguage& lang) {
  const common::LangProgram& p = SheetWindowsLanguage();
  commonui::ApplyLanguageForm(w.Form22.get(), lang, p, kField);
  commonui::ApplyLanguageForm(w.Form20.get(), lang, p, kPage);
  commonui::ApplyLanguageForm(w.Form26.get(), lang, p, kTemplates);
  commonui::ApplyLanguageForm(w.Form21.get(), lang, p, kEditor);
  commonui::ApplyLanguageForm(w.Form24.get(), lang, p, kSize);
}

// Host is declared before Windows and so is constructed first. Swapping the two members would hand
// the windows an unconstructed host.
LayoutSheets::LayoutSheets(sheets::TPageRec& page, LayoutSettings& settings,
                           const common::TLanguage& lang,
                           const std::filesystem::path& programFolder, QWidget* mainWindow)
    : Host(page, settings, lang, programFolder), Windows(Host, settings.iporient, mainWindow) {
  Host.Windows = &Windows;
  ApplySheetWindowTexts(Windows, lang);
}

bool LayoutSheets::TrackStampHover(const TView& mainView, double x, double y) {
  // The const main view is copied because LayoutSheetView gets a view it may change; the copy
  // lasts only for this test. The hover state is kept in Windows.Hover, which outlives the call.
  TView view = mainView;
  LayoutSheetView v(view);
  return sheetsui::FindHoveredStampField(Host, v, x, y, Windows.Hover);
}

}  // namespace layout
