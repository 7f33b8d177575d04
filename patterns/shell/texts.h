#pragma once
#include <array>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/ui/commands.h"
#include "common/save_failure.h"

namespace patterns {

inline constexpr int kLangFormCount = 21;
inline constexpr int kLangMessageCount = 57;
// The words around a typed value refused as past its reach (common::OutOfReachText).
inline constexpr int kMsgOutOfReach = 55;
// A language file refused at start-up, and where it was kept (common::LanguageRefusalText).
inline constexpr int kMsgLanguageRefused = 53;
inline constexpr int kMsgLanguageKeptAs = 54;

// The window tables of the pattern editor, in file order: position = form index. The about
// window's table is written out and read back but never applied; the grid-step, length-entry,
// polygon-vertex and search windows are the shared ones, given this program's texts.
inline constexpr std::array<common::LangWindow, kLangFormCount> kLangWindows{{
    {"TForm1", 127},  {"TForm43", 2},  {"TForm38", 3},  {"TForm2", 10},        {"TForm3", 18},
    {"TForm4", 23},   {"TForm5", 20},  {"TForm6", 6},   {"TForm7", 7},         {"", 2},
    {"TForm10", 4},   {"TForm11", 5},  {"TForm12", 25}, {"TForm13", 8},        {"TForm14", 8},
    {"TForm15", 13},  {"TForm16", 5},  {"TForm17", 3},  {"TSearchForm", 31},   {"TSearch_1Form", 4},
    {"THelpForm", 3},
}};

// Window tables that code other than ApplyLanguage reads by number.
inline constexpr int kLangMainWindow = 0;
inline constexpr int kLangAboutWindow = 9;
inline constexpr int kLangLayerObjects = 10;     // caption replaced each time it opens
inline constexpr int kLangInsertPattern = 13;    // caption restored after a search
inline constexpr int kLangComponentPattern = 14; // caption restored after a search
inline constexpr int kLangPatternSearch = 18;
inline constexpr int kLangHelpWindow = 20;       // THelpForm, made when it is needed

// Messages that code joins with other text: the library and import captions through
// common::LibraryCaption and common::ImportProgressCaption.
inline constexpr int kMsgImport = 0;         // "Импорт"
inline constexpr int kMsgLines = 1;          // "линий"
inline constexpr int kMsgEditorCaption = 2;  // "Редактор Корпусов"

// Messages several windows show.
inline constexpr int kMsgBadLibrary = 3;
inline constexpr int kMsgPad = 5;

// The program's texts (common::LangProgram): its language file, its windows, their built-in
// Russian records and messages, and how the records reach the windows. common::BuiltInLanguage,
// common::LanguageFilePath and common::LoadLanguage work on it.
const common::LangProgram& LanguageProgram();

// The language record of each command of the main window's command table, by the command's id
// (the table both library editors share numbers no records of its own).
std::span<const commonui::TCommandRecord> CommandTexts();

// The texts of a failed save: "Не удалось сохранить файл" and the causes after it.
inline constexpr common::SaveFailureMessages kSaveFailureMessages{35, 36, 37, 38, 39, 40};
// A save over a file another copy of a program wrote since this one read or saved it.
inline constexpr int kMsgChangedOnDisk = 44;
// A save over a standards file that was refused at start-up.
inline constexpr int kMsgReplaceUnread = 45;

// Refusals of a value typed: a pad array's spacing, and the panel's counts (a number between the
// first two texts; a count and the rows between the last three, after the kind's name).
inline constexpr int kMsgSpacingNotPositive = 47;
inline constexpr int kMsgNoMoreThan = 48;
inline constexpr int kMsgPads = 49;
inline constexpr int kMsgPadCount = 50;
inline constexpr int kMsgNotPerRow = 51;
inline constexpr int kMsgNotFourSides = 52;

// "Не удалось сохранить файл: <file>" and, below it, why.
std::string WriteFailureText(const common::TLanguage& lang, const std::filesystem::path& file,
                             const std::exception& error);

}  // namespace patterns
