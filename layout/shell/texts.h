#pragma once
#include <array>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/save_failure.h"

namespace layout {

// The window tables of the layout program, in file order: position = index in LangForms. Which
// records give a window its caption is in the apply table (LanguageProgram).

inline constexpr int kLangFormCount = 56;
inline constexpr int kLangMessageCount = 161;
// The words around a typed value refused as past its reach (common::OutOfReachText).
inline constexpr int kMsgOutOfReach = 159;
// A language file refused at start-up, and where it was kept (common::LanguageRefusalText).
inline constexpr int kMsgLanguageRefused = 151;
inline constexpr int kMsgLanguageKeptAs = 152;

inline constexpr std::array<common::LangWindow, kLangFormCount> kLangWindows{{
    {"TForm1", 232},      {"TForm29", 2},     {"TG_Apertures", 5},
    {"TForm17", 11},       {"TForm42", 8},      {"TForm43", 1},
    {"TForm2", 13},        {"TForm25", 22},    {"TForm19", 18},
    {"TForm36", 21},       {"TForm28", 46},     {"TDShowForm", 3},
    {"TForm22", 12},       {"TForm38", 2},     {"TForm35", 4},
    {"THolesForm", 7},     {"TExpForm", 28},    {"TForm43", 2},
    {"TGShowForm", 3},     {"TForm33", 5},      {"TForm27", 8},
    {"TLayerForm", 8},     {"TForm41", 6},      {"TForm16", 7},
    {"TDrillForm", 18},    {"TForm18", 12},    {"TForm13", 16},
    {"TForm10", 10},       {"TForm20", 31},     {"TForm26", 7},
    {"TForm32", 19},       {"TPPForm", 15},     {"TForm23", 27},
    {"TForm3", 34},        {"TForm31", 3},     {"TForm44", 4},
    {"TForm6", 32},        {"TForm7", 4},       {"TDirForm", 4},
    {"TForm5", 4},         {"TForm9", 4},       {"TForm8", 12},
    {"TForm12", 6},        {"TForm14", 16},     {"TForm21", 28},
    {"TForm24", 7},        {"TForm11", 9},      {"TForm37", 11},
    {"TForm39", 21},       {"TForm4", 13},      {"TForm40", 11},
    {"TForm47", 12},       {"TDxfForm", 22},    {"TForm50", 14},
    {"TRecoveryForm", 4},  {"THelpForm", 3},
}};

// Positions that code other than ApplyLanguage reads by number.
inline constexpr int kLangReplacePattern = 4;    // TForm42: caption restored after a search
inline constexpr int kLangInsertComponent = 20;  // TForm27: caption restored after a search
inline constexpr int kLangPatternSearch = 36;    // TForm6: caption and record 31 (result label)
inline constexpr int kLangGridSteps = 5;         // TForm43: its caption; 17 its caption and OK
inline constexpr int kLangGridStepsOk = 17;
inline constexpr int kLangLengthEntry = 13;      // TForm38
inline constexpr int kLangMarkFont = 14;         // TForm35
inline constexpr int kLangArrayPaste = 23;       // TForm16
inline constexpr int kLangNameComment = 37;      // TForm7
inline constexpr int kLangDirectory = 38;        // TDirForm
inline constexpr int kLangTraceStandards = 46;  // TForm11
inline constexpr int kLangRecoveryChoice = 54;   // TRecoveryForm, made when it is needed
inline constexpr int kLangHelpWindow = 55;       // THelpForm, made when it is needed

// The program's texts (common::LangProgram): its language file, its windows, their built-in
// Russian records and messages, and how the records reach the windows. common::BuiltInLanguage,
// common::LanguageFilePath and common::LoadLanguage work on it.
const common::LangProgram& LanguageProgram();

// The Gerber export refuses to write a file without a layer.
inline constexpr int kMsgNoGerberLayer = 140;
// An autorouter run with its check names the connections it left unrouted.
inline constexpr int kMsgConnectionsLeft = 142;
// An autorouter run names the net classes whose routing grid was too large to route.
inline constexpr int kMsgClassesSkipped = 143;
// A picture the picture tool could not read: the heading, then the causes.
inline constexpr int kMsgPictureRefused = 144;
inline constexpr int kMsgPictureCannotOpen = 145;
inline constexpr int kMsgPictureNotAPicture = 146;
inline constexpr int kMsgPictureTooLarge = 147;
// A program, file or page that did not start; what failed follows.
inline constexpr int kMsgNotStarted = 148;

// The export windows: a box whose text is no number (the text follows in quotes), a tool or
// aperture number another one has, holes past the 18 symbols and objects with no aperture (their
// count follows).
inline constexpr int kMsgNotANumber = 153;
inline constexpr int kMsgToolNumberTaken = 154;
inline constexpr int kMsgHolesWithoutSymbol = 155;
inline constexpr int kMsgObjectsWithoutAperture = 156;
inline constexpr int kMsgApertureCodeTaken = 157;

// An autorouter run on every layer of a board of more layers than it routes on: the count it
// routed on follows.
inline constexpr int kMsgRoutedOnFewerLayers = 158;

// The texts of a failed save: "Не удалось сохранить файл" and the causes after it.
inline constexpr common::SaveFailureMessages kSaveFailureMessages{134, 135, 136, 137, 138, 139};
// A save over a file another copy of a program wrote since this one read or saved it.
inline constexpr int kMsgChangedOnDisk = 149;
// A trace segment at a surface pad asked onto another layer than the pad's.
inline constexpr int kMsgSegmentAtSurfacePad = 150;

// "Не удалось сохранить файл: <file>" and, below it, why.
std::string WriteFailureText(const common::TLanguage& lang, const std::filesystem::path& file,
                             const std::exception& error);

}  // namespace layout
