#pragma once
#include <string>

#include "rozararez/editor/popup_prompts.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// The sheet tabs' menu: inserting, deleting and renaming sheets.
namespace rozararez {

inline constexpr int kMsgAutoSheetWord = 34;
inline constexpr int kMsgDeleteFullSheet = 35;
inline constexpr int kMsgRenameSheet = 36;

// The automatic caption of sheet i: the sheet word, a blank and i + 1.
std::string AutoSheetCaption(const std::string& sheetWord, int sheet);

// A new empty sheet before sheet `before`: captions that were automatic follow their sheet's
// new number, page settings move up (the new sheet takes the first sheet's, or the old first
// sheet's when it is first itself), every object of a later sheet moves up by one, hidden power
// and ground included.
void InsertSheet(Schematic& doc, int before, const std::string& sheetWord, const SchOptions& opt);
// Deletes the sheet and everything on it (hidden power and ground included); later sheets move
// down, as do their page settings and automatic captions. The only sheet is never deleted.
bool DeleteSheet(Schematic& doc, int sheet, const std::string& sheetWord, const SchOptions& opt);

// The menu's commands on the current sheet (the selected tab).
void NP_AddClick(TPopupContext& c);
// Asks message 35 first when the sheet holds anything; false when nothing was deleted.
bool NP_DeleteClick(TPopupContext& c);
void NP_RenameClick(TPopupContext& c);

}  // namespace rozararez
