#pragma once
#include <array>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/ui/commands.h"
#include "common/save_failure.h"

namespace symbols {

inline constexpr int kLangFormCount = 18;
inline constexpr int kLangMessageCount = 84;
// The words around a typed value refused as past its reach (common::OutOfReachText).
inline constexpr int kMsgOutOfReach = 82;
// A language file refused at start-up, and where it was kept (common::LanguageRefusalText).
inline constexpr int kMsgLanguageRefused = 79;
inline constexpr int kMsgLanguageKeptAs = 80;
// The search window's label before the library of a chosen result.
inline constexpr int kMsgSearchLibrary = 81;

// The window tables of the component editor, in file order: position = form index. The about
// window's table is written out and read back but never applied; the grid-step, length-entry
// and search windows are the shared ones, given this program's texts.
inline constexpr std::array<common::LangWindow, kLangFormCount> kLangWindows{{
    {"TForm1", 145},  {"TForm43", 2},  {"TForm38", 2},     {"TForm2", 11},  {"TForm3", 3},
    {"TForm4", 2},    {"TForm5", 21},  {"TForm6", 14},     {"TForm7", 5},   {"TForm8", 10},
    {"TForm9", 10},   {"TForm10", 5},  {"TForm11", 17},    {"", 2},         {"TForm14", 8},
    {"TSearchForm", 17}, {"TSearch_1Form", 4}, {"THelpForm", 3},
}};

// Window tables that code other than ApplyLanguage reads by number.
inline constexpr int kLangMainWindow = 0;
inline constexpr int kLangAboutWindow = 13;
inline constexpr int kLangInsertComponent = 14;  // caption restored after a search
inline constexpr int kLangHelpWindow = 17;       // THelpForm, made when it is needed

// Messages that code joins with other text: the library and import captions through
// common::LibraryCaption and common::ImportProgressCaption.
inline constexpr int kMsgImport = 0;          // "Импорт"
inline constexpr int kMsgLines = 1;           // "линий"
inline constexpr int kMsgEditorCaption = 4;   // "Редактор Компонентов"
inline constexpr int kMsgPowerPartBefore = 24;
inline constexpr int kMsgPowerPartAfter = 25;

// Messages several windows show.
inline constexpr int kMsgBadLibrary = 2;
inline constexpr int kMsgPin = 36;  // "Вывод"
inline constexpr int kMsgSearching = 63;

// The program's texts (common::LangProgram): its language file, its windows, their built-in
// Russian records and messages, and how the records reach the windows. common::BuiltInLanguage,
// common::LanguageFilePath and common::LoadLanguage work on it.
const common::LangProgram& LanguageProgram();

// The language record of each command of the main window's command table, by the command's id
// (the table both library editors share numbers no records of its own).
std::span<const commonui::TCommandRecord> CommandTexts();

// The texts of a failed save: "Не удалось сохранить файл" and the causes after it.
inline constexpr common::SaveFailureMessages kSaveFailureMessages{65, 66, 67, 68, 69, 70};
// A save over a file another copy of a program wrote since this one read or saved it.
inline constexpr int kMsgChangedOnDisk = 74;

// Refusals of a value typed into a window: the pin pitch, a side's pin count (number between the
// two texts) and the attach window's pattern parameters.
inline constexpr int kMsgPitchNotPositive = 75;
inline constexpr int kMsgNoMoreThan = 76;
inline constexpr int kMsgPinsOnASide = 77;
inline constexpr int kMsgBadValue = 78;

// "Не удалось сохранить файл: <file>" and, below it, why.
std::string WriteFailureText(const common::TLanguage& lang, const std::filesystem::path& file,
                             const std::exception& error);

// The notice that part `partName` lost its power-and-ground type to another part.
std::string PowerPartNotice(const common::TLanguage& lang, std::string_view partName);

}  // namespace symbols
