#pragma once
#include <array>
#include <exception>
#include <string>
#include <filesystem>
#include <string_view>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/save_failure.h"

namespace rozararez {

// One window table of the program, in file order: position = form index in LangForms.
using common::LangWindow;

inline constexpr int kLangFormCount = 34;
inline constexpr int kLangMessageCount = 118;
// The words around a typed value refused as past its reach (common::OutOfReachText).
inline constexpr int kMsgOutOfReach = 116;
// A language file refused at start-up, and where it was kept (common::LanguageRefusalText).
inline constexpr int kMsgLanguageRefused = 112;
inline constexpr int kMsgLanguageKeptAs = 113;
inline constexpr int kMsgBadPrintScale = 115;

// The about window's table (1) is written out and read back but never applied, so it names no
// window; table 23 has no window and stays empty.
inline constexpr std::array<LangWindow, kLangFormCount> kLangWindows{{
    {"TForm1", 156}, {"", 2}, {"TForm4", 6}, {"TForm25", 36},
    {"TForm6", 5}, {"TForm19", 10}, {"TForm43", 2}, {"TForm2", 13},
    {"TForm36", 16}, {"TForm8", 37}, {"TForm22", 12}, {"TForm38", 2},
    {"TForm35", 4}, {"TForm16", 11}, {"TForm17", 8}, {"TForm12", 7},
    {"TForm7", 5}, {"TForm10", 14}, {"TForm5", 10}, {"TForm20", 34},
    {"TForm26", 7}, {"TForm18", 15}, {"TForm23", 12}, {"", 0},
    {"TForm13", 21}, {"TForm14", 4}, {"TDirForm", 4}, {"TForm21", 28},
    {"TForm24", 7}, {"TForm37", 11}, {"TForm39", 16}, {"TForm9", 7},
    {"TRecoveryForm", 4}, {"THelpForm", 3},
}};

// Window tables and records that code other than ApplyLanguage reads by number.
inline constexpr int kLangMainWindow = 0;
inline constexpr int kLangAboutWindow = 1;
inline constexpr int kLangReplaceComponent = 5;  // TForm19: caption restored from record 0
inline constexpr int kLangInsertComponent = 13;  // TForm16: caption restored from record 0
inline constexpr int kLangMatrix = 15;           // TForm12
inline constexpr int kLangGridSteps = 6;         // TForm43
inline constexpr int kLangLengthEntry = 11;      // TForm38
inline constexpr int kLangLabelFont = 12;        // TForm35
inline constexpr int kLangDirectory = 26;        // TDirForm
inline constexpr int kLangComponentSearch = 24;  // TForm13: record 20 labels the library
inline constexpr int kLangCreateTable = 8;       // TForm36
inline constexpr int kLangTableCell = 29;        // TForm37
inline constexpr int kLangTableProperties = 30;  // TForm39
inline constexpr int kLangRecoveryChoice = 32;   // TRecoveryForm, made when it is needed
inline constexpr int kLangHelpWindow = 33;       // THelpForm, made when it is needed
inline constexpr int kLangFirstSheetRecord = 150;  // of the main window: "Лист 1"

// Messages that the shell itself reads.
inline constexpr int kMsgRegistryReadError = 85;
// A picture the picture tool could not read: the heading, then the causes.
inline constexpr int kMsgPictureRefused = 102;
inline constexpr int kMsgPictureCannotOpen = 103;
inline constexpr int kMsgPictureNotAPicture = 104;
inline constexpr int kMsgPictureTooLarge = 105;
// The texts of a failed save: "Не удалось сохранить файл" and the causes after it.
inline constexpr common::SaveFailureMessages kSaveFailureMessages{95, 96, 97, 98, 99, 100};

// "Не удалось сохранить файл: <file>" and, below it, why.
std::string WriteFailureText(const common::TLanguage& lang, const std::filesystem::path& file,
                             const std::exception& error);

// The program's texts (common::LangProgram): its language file, its windows, their built-in
// Russian records and messages. common::BuiltInLanguage, common::LanguageFilePath and
// common::LoadLanguage work on it.
const common::LangProgram& LanguageProgram();

}  // namespace rozararez
