#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/langfile.h"

namespace common {

// One window table of a program, in file order (position = form index).
struct LangWindow {
  std::string_view window;  // window class whose controls take the texts; empty: never applied
  int records;              // built-in record count
};

// One built-in record of a window table.
struct LangDefault {
  int form;
  int record;
  const char* text;
  const char* hint;
};

// Builds a program's built-in tables: every window table with its record count, the listed
// records filled in (the rest empty), and the messages. Throws std::out_of_range for a record
// outside its table, which only a wrong built-in list can give.
TLanguage BuildLanguage(std::span<const LangWindow> windows, std::span<const LangDefault> defaults,
                        std::span<const char* const> messages);

// What one control takes from a record.
enum class LangTarget : unsigned char {
  WindowCaption,  // the text becomes the caption of the window itself
  Text,           // the text becomes the control's caption, or a combo box's shown text
  Item,           // the text replaces item `item` (from 0) of the control's list
  Hint,           // the hint becomes the control's tool tip
  TextAsHint,     // the text becomes the control's tool tip
  None,           // the record is kept in the table and the file; no control takes it
};

// One record feeding one control. A record may feed several controls; the entries of a window
// are applied in the order listed.
struct LangApply {
  int form;
  int record;
  std::string_view control;  // object name; empty for WindowCaption and None
  LangTarget target;
  int item = 0;  // Item only
};

// After the records of `form`: the caption of `control` copies the caption (fromHint false) or
// the tool tip (true) that `source` has just been given, so that menu items repeat the texts of
// the tool buttons and of other items.
struct LangDerived {
  int form;
  std::string_view control;
  std::string_view source;
  bool fromHint;
};

// A program's texts: how they reach its windows and, for a whole program, its language file
// and its built-in records and messages. A description handed to BuiltInLanguage lives as long
// as the program (a static), since its built-in tables are built once and kept by its address.
struct LangProgram {
  std::span<const LangWindow> windows;
  std::span<const LangApply> apply;
  std::span<const LangDerived> derived;
  std::string_view fileName = {};  // in the program folder's Data
  std::span<const LangDefault> defaults = {};
  std::span<const char* const> messages = {};
  // The message that goes before a typed text a box refuses as past its reach; the next one goes
  // after it (common::OutOfReachText). -1: the program has none.
  int outOfReachMessage = -1;
};

// The program's built-in texts (BuildLanguage of its windows, defaults and messages), built on
// first use and never changed.
const TLanguage& BuiltInLanguage(const LangProgram& program);

// Data/<file name> in the program folder.
std::filesystem::path LanguageFilePath(const LangProgram& program,
                                       const std::filesystem::path& programFolder);

// Fills `lang` from the program's language file or from its built-in texts (see
// LoadLanguageTables); afterwards every built-in window, record and message index is in range,
// whatever the file held. The words of a refused typed value are then the loaded ones. A program folder that may not be written keeps the language file made
// at the first start in the run-time folder (LanguageFileIn).
LangLoadResult LoadLanguage(TLanguage& lang, const LangProgram& program,
                            const std::filesystem::path& programFolder,
                            const std::filesystem::path& runTimeFolder = {});

// What a program tells its user, once at start-up, of a language file it refused (damaged, or
// another program's): message `refusedMessage`, the file, and, when the file could be kept aside,
// message `keptAsMessage` and where it went, so that a translation that no longer shows is not
// lost unsaid. Empty when the file was read or was missing.
std::string LanguageRefusalText(const LangLoadResult& result, const TLanguage& lang,
                                int refusedMessage, int keptAsMessage);

// One text for one control.
struct LangAssignment {
  std::string_view control;
  LangTarget target;
  int item;
  std::string text;
  friend bool operator==(const LangAssignment&, const LangAssignment&) = default;
};

// The texts that window table `form` puts into its window, in the order they are applied: its
// records' entries, then its derived captions (a derived caption whose source takes nothing is
// left out). Records the tables lack are skipped, so a short table never reads out of range;
// a window that is never applied gives nothing.
std::vector<LangAssignment> ResolveLanguageForm(const TLanguage& lang, const LangProgram& program,
                                                int form);

// Whether the texts are Russian: most letters of the message table are Cyrillic. A translated
// language file is judged by what it holds, not by its name.
bool IsCyrillicLanguage(const TLanguage& lang);

// Message `n` of the table, empty when the table has no such entry.
const std::string& LangMessage(const TLanguage& lang, int n);
// The text of record `record` of window table `form`; `fallback` when the tables lack it.
std::string LangRecordText(const TLanguage& lang, int form, int record, std::string_view fallback);

// A library editor's main caption: the editor's name alone for an unnamed library (empty path),
// else followed by " - " and the file's name without its folder.
std::string LibraryCaption(std::string_view editorName, const std::filesystem::path& libraryFile);

// A library editor's caption while it imports a P-CAD ASCII file: the caption it had, " - ",
// the import word, " (*.lia) ", the lines read so far, a blank and the lines word.
std::string ImportProgressCaption(std::string_view savedCaption, std::string_view importWord,
                                  long long lines, std::string_view linesWord);

}  // namespace common
