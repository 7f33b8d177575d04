#pragma once
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

namespace common {

// The texts of one control (or one list item). Which of the two a control takes is fixed by the
// program that applies the texts; either may be empty.
struct TLangRec {
  std::string Text;  // caption, shown text or one list item
  std::string Hint;  // tool tip
  friend bool operator==(const TLangRec&, const TLangRec&) = default;
};

// The texts of one window, addressed by a fixed record index.
using TFormLang = std::vector<TLangRec>;

// A program's language tables: one TFormLang per window, addressed by a fixed window index, and
// the message table, addressed by a fixed message index. Filled once at start-up, read-only
// afterwards; messages are plain texts, never format strings.
struct TLanguage {
  std::vector<TFormLang> LangForms;
  std::vector<std::string> LangMessages;
  friend bool operator==(const TLanguage&, const TLanguage&) = default;
};

// Reads a language file (no signature): int form count, per form an int record count and two
// strings per record, then an int message count and the messages. Replaces `lang` only when the
// whole file has been read: a file that cannot be opened throws FileIoError, a negative count, a
// count the remaining bytes cannot hold, or a file that ends early throws CodecError.
void ReadLanguageFile(TLanguage& lang, const std::filesystem::path& path);

// Writes the tables in the layout ReadLanguageFile reads, creating or replacing the file.
// Throws FileIoError when the file cannot be written and CodecError for a text over 255 bytes
// or a count over the codec's range; nothing is cut short.
void WriteLanguageFile(const TLanguage& lang, const std::filesystem::path& path);

// Gives every window table, record and message that `lang` lacks the built-in one, so that
// lookups by the built-in indices stay in range. Extra tables, records and messages are kept.
// Returns true when anything was added.
bool CompleteLanguage(TLanguage& lang, const TLanguage& builtIn);

// Whether a file that reads cleanly holds this program's window tables: at least half of the
// tables it shares with the built-in list carry their built-in record count, or it holds every
// built-in table, record and message and more (a later version adds tables, records and messages
// only at the ends), or it holds no more than the built-ins in any of them and most of their
// records (an earlier version's, read back by index). The four programs keep files of one format, with no signature, side by side;
// another program's file has other counts in nearly every table, some shorter than this
// program's, where an older or hand-edited file of this program differs in the few tables that
// grew or were lengthened.
bool IsLanguageOf(const TLanguage& file, const TLanguage& builtIn);

enum class LangSource {
  File,           // the file, complete
  FileCompleted,  // the file, with missing tables, records or messages taken from the built-ins
  BuiltIn,        // the built-in texts (missing or damaged file)
};

struct LangLoadResult {
  LangSource source = LangSource::BuiltIn;
  std::filesystem::path file;          // the language file looked for
  bool refused = false;                // the file was there, and damaged or another program's
  bool written = false;                // the built-in texts were written out as the file
  std::filesystem::path keptAside;     // where a damaged file was moved before that; else empty
  std::string error;                   // why the file was refused or could not be written
};

// The start-up choice between a program's language file and its built-in texts:
// - a file that reads cleanly is used as read (completed from the built-ins, not rewritten);
// - a missing file gets the built-in texts written out;
// - a damaged file, or another program's (IsLanguageOf), is first moved aside to "<name>.bak"
//   (replacing an older one), so that a translator's work survives, and then the built-in texts
//   are written; when it cannot be moved aside it is left untouched;
// - when the file cannot be written the program keeps running on the built-in texts.
// Never throws for file trouble; `lang` always ends up complete.
LangLoadResult LoadLanguageTables(TLanguage& lang, const std::filesystem::path& path,
                                  const TLanguage& builtIn);

// The language file a program uses: "Data/<fileName>" in the program folder, unless the program
// runs from a folder it may not write (runTimeFolder differs) and no file was installed there:
// then the one in the run-time folder, whose "Data" folder is made here, so that the texts
// written at the first start are found again at the next.
std::filesystem::path LanguageFileIn(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& runTimeFolder,
                                     std::string_view fileName);

}  // namespace common
