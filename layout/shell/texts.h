#pragma once
#include <array>
#include <filesystem>
#include <string_view>

#include "common/langfile.h"

namespace layout {

// The window tables of the layout program, in file order: position = index in LangForms.
struct LangWindow {
  std::string_view window;  // window class whose controls take the table's texts
  int records;              // built-in record count
  bool captionInRecord0;    // record 0's text is the window caption
};

inline constexpr int kLangFormCount = 54;
inline constexpr int kLangMessageCount = 134;

inline constexpr std::array<LangWindow, kLangFormCount> kLangWindows{{
    {"TForm1", 232, false},      {"TForm29", 2, false},     {"TG_Apertures", 5, true},
    {"TForm17", 11, true},       {"TForm42", 8, true},      {"TForm43", 1, true},
    {"TForm2", 13, true},        {"TForm25", 22, false},    {"TForm19", 18, true},
    {"TForm36", 21, true},       {"TForm28", 46, true},     {"TDShowForm", 3, true},
    {"TForm22", 12, true},       {"TForm38", 2, false},     {"TForm35", 4, true},
    {"THolesForm", 7, true},     {"TExpForm", 28, true},    {"TForm43", 2, true},
    {"TGShowForm", 3, true},     {"TForm33", 5, true},      {"TForm27", 8, true},
    {"TLayerForm", 8, true},     {"TForm41", 6, true},      {"TForm16", 7, true},
    {"TDrillForm", 18, true},    {"TForm18", 12, false},    {"TForm13", 16, true},
    {"TForm10", 10, true},       {"TForm20", 31, true},     {"TForm26", 7, true},
    {"TForm32", 19, true},       {"TPPForm", 15, true},     {"TForm23", 27, true},
    {"TForm3", 34, true},        {"TForm31", 3, false},     {"TForm44", 4, true},
    {"TForm6", 32, true},        {"TForm7", 4, true},       {"TDirForm", 4, true},
    {"TForm5", 4, true},         {"TForm9", 4, true},       {"TForm8", 12, true},
    {"TForm12", 6, true},        {"TForm14", 16, true},     {"TForm21", 28, true},
    {"TForm24", 7, true},        {"TForm11", 9, true},      {"TForm37", 11, true},
    {"TForm39", 21, true},       {"TForm4", 13, true},      {"TForm40", 11, true},
    {"TForm47", 12, true},       {"TDxfForm", 22, true},    {"TForm50", 14, true},
}};

// Positions that code other than ApplyLanguage reads by number.
inline constexpr int kLangReplacePattern = 4;    // TForm42: caption restored after a search
inline constexpr int kLangInsertComponent = 20;  // TForm27: caption restored after a search
inline constexpr int kLangPatternSearch = 36;    // TForm6: caption and record 31 (result label)

// The built-in Russian texts: every window table with its record count (texts not given a
// default are empty) and the 134 messages. Built once, never changed.
const common::TLanguage& BuiltInLanguage();

// Data/vantorel.lng in the program folder.
std::filesystem::path LanguageFilePath(const std::filesystem::path& programFolder);

// Fills `lang` from the program's language file or from the built-in texts (see
// common::LoadLanguageTables); afterwards every built-in window, record and message index is in
// range, whatever the file held.
common::LangLoadResult LoadLanguage(common::TLanguage& lang,
                                    const std::filesystem::path& programFolder);

}  // namespace layout
