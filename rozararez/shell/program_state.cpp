/*
 * Joins the program's settings, language texts and document for the rest of the shell. Folders are
 * handed down to the settings and the document, while captions, filters and menu contents are
 * built on request from the current state. The folders need to be set before recent files are
 * added, and the settings and language loaded before the options are filled.
 */
#include "rozararez/shell/program_state.h"

#include "common/langtables.h"
#include "common/recent_files.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

const std::string& RozararezProgram::Message(int n) const { return common::LangMessage(Lang, n); }

void UseProgramFolders(RozararezProgram& p, const std::filesystem::path& programFolder,
                       const std::filesystem::path& runTimeFolder) {
  p.ProgramFolder = programFolder;
  p.Settings.ProgramFolder = programFolder;
  p.Settings.RunTimeFolder = runTimeFolder;
  // The document and the settings hold their own copies of the folder, so a change has to go
  // through this function to keep them equal.
  p.Document.ProgramFolder = programFolder;
  UseRunTimeFolder(p.Document, runTimeFolder);
}

std::string SchemCaption(const RozararezProgram& p, const std::filesystem::path& documentFile) {
  std::string s = p.Message(kMsgProgramName);
  // For "work/amp.sxq" this appends " - amp.sxq".
  if (!documentFile.empty()) s += " - " + documentFile.filename().string();
  return s;
}

std::string SchemFilter(const RozararezProgram& p) {
  return p.Message(kMsgFilesFilter) + " (*.sxq)|*.sxq";
}

void AddRecentFile(RozararezProgram& p, const std::filesystem::path& path) {
  common::AddRecentFile(p.Settings.RecentFiles, RunTimeFolderOf(p.Document), kRecoveryFileName,
                        path.string());
}

RecentMenuState RecentMenu(const RozararezProgram& p) {
  RecentMenuState s;
  s.saveEnabled = !p.Document.DocumentSaved;
  // Copies just the entries the menu has room for; the sixth stays in the settings.
  for (int k = 0; k < kRecentMenuItems; ++k) s.items[k] = p.Settings.RecentFiles[k];
  return s;
}

// The values are copied, so a later change of settings or language reaches the options only by
// another call.
void ApplySettingsToOptions(const RozararezProgram& p, SchOptions& o) {
  const RozararezSettings& s = p.Settings;
  o.NetLineWidth = s.WireLineWidth;
  o.BusLineWidth = s.BusLineWidth;
  o.TableLineWidth = s.TableLineWidth;
  o.StampLineWidth = s.FrameLineWidth;
  o.JunctionDiameter = s.JunctionSize;
  o.TextFontSize = s.TextFontSize;
  o.TextFontName = s.TextFontName;
  o.TextColor = s.TextColor;
  o.LineColor = s.LineColor;
  o.BrushColor = s.FillColor;
  o.LabelFontName = s.MarkFontName;
  o.LabelFontSize = s.MarkFontSize;
  o.BusLabelFontSize = s.BusFontSize;
  o.PinNumberFontSize = s.PinFontSize;
  o.AutoPowerGround = s.AutoPowerParts;
  o.PlaceAllSections = s.AllSections;
  o.N_GroupParts = s.N_GroupParts;
  o.N_PlaceComp = s.N_PlaceComp;
  o.NP_Show = s.NP_Show;
  o.NB_NetName = s.NB_NetName;
  o.NB_NetNumber = s.NB_NetNumber;
  o.NetWord = p.Message(12);
  o.BusWord = p.Message(13);
}

std::string FirstSheetName(const RozararezProgram& p) {
  const auto& forms = p.Lang.LangForms;
  // Record 150 exists only from 151 records up, hence the strict comparison; a shorter table falls
  // through to the message.
  if (!forms.empty() && forms[kLangMainWindow].size() > kLangFirstSheetRecord)
    return forms[kLangMainWindow][kLangFirstSheetRecord].Text;
  return p.Message(kMsgFirstSheet);
}

}  // namespace rozararez
