/*
 * Builds a program's built-in texts, keeps one copy per program description and turns loaded
 * tables into the texts each window's controls receive. Loading passes the built-in tables to the
 * file loader, which completes or replaces what the file holds. Look-ups by index check their
 * range themselves and give an empty text or a fallback for a missing entry. A window's texts are
 * returned as an ordered list, which is left to the caller to apply; small helpers compose
 * captions and the refusal notice.
 */
#include "common/langtables.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/fieldio.h"

namespace common {

const TLanguage& BuiltInLanguage(const LangProgram& program) {
  static std::mutex guard;
  static std::map<const LangProgram*, std::unique_ptr<const TLanguage>> built;
  // The lock is held while the tables are built, so two threads asking at once build them only
  // once. The returned reference outlives it: each table sits behind its own pointer, which later
  // programs in the map do not move.
  const std::lock_guard<std::mutex> lock(guard);
  std::unique_ptr<const TLanguage>& lang = built[&program];
  // If building throws, the slot stays null and the next call tries again.
  if (!lang)
    lang = std::make_unique<const TLanguage>(
        BuildLanguage(program.windows, program.defaults, program.messages));
  return *lang;
}

std::filesystem::path LanguageFilePath(const LangProgram& program,
                                       const std::filesystem::path& programFolder) {
  // This is the program folder's path only; LoadLanguage may settle on the run-time folder's file
  // instead.
  return programFolder / "Data" / std::filesystem::path(std::string(program.fileName));
}

LangLoadResult LoadLanguage(TLanguage& lang, const LangProgram& program,
                            const std::filesystem::path& programFolder,
                            const std::filesystem::path& runTimeFolder) {
  const LangLoadResult result = LoadLanguageTables(
      lang, LanguageFileIn(programFolder, runTimeFolder, program.fileName), BuiltInLanguage(program));
  if (program.outOfReachMessage >= 0)
    UseOutOfReachWords(LangMessage(lang, program.outOfReachMessage),
                       LangMessage(lang, program.outOfReachMessage + 1));
  return result;
}

std::string LanguageRefusalText(const LangLoadResult& result, const TLanguage& lang,
                                int refusedMessage, int keptAsMessage) {
  if (!result.refused) return {};
  std::string text = LangMessage(lang, refusedMessage) + "\n" + result.file.string();
  if (!result.keptAside.empty())
    text += "\n" + LangMessage(lang, keptAsMessage) + " " + result.keptAside.string();
  return text;
}

TLanguage BuildLanguage(std::span<const LangWindow> windows, std::span<const LangDefault> defaults,
                        std::span<const char* const> messages) {
  TLanguage lang;
  lang.LangForms.resize(windows.size());
  for (std::size_t f = 0; f < windows.size(); ++f)
    lang.LangForms[f].resize(static_cast<std::size_t>(windows[f].records));
  // The tables have their full size by now, as at() does not grow them. A negative index turns
  // into a huge one by the cast and throws like one past the end. Of two entries for the same
  // record the later one stays.
  for (const LangDefault& d : defaults)
    lang.LangForms.at(static_cast<std::size_t>(d.form)).at(static_cast<std::size_t>(d.record)) = {
        d.text, d.hint};
  lang.LangMessages.assign(messages.begin(), messages.end());
  return lang;
}

std::vector<LangAssignment> ResolveLanguageForm(const TLanguage& lang, const LangProgram& program,
                                                int form) {
  std::vector<LangAssignment> out;
  // The range is tested before the window entry is read, so the order of these conditions matters.
  if (form < 0 || static_cast<std::size_t>(form) >= program.windows.size() ||
      program.windows[static_cast<std::size_t>(form)].window.empty() ||
      static_cast<std::size_t>(form) >= lang.LangForms.size())
    return out;
  const TFormLang& records = lang.LangForms[static_cast<std::size_t>(form)];
  for (const LangApply& a : program.apply) {
    if (a.form != form || a.target == LangTarget::None || a.record < 0 ||
        static_cast<std::size_t>(a.record) >= records.size())
      continue;
    const TLangRec& rec = records[static_cast<std::size_t>(a.record)];
    // TextAsHint takes the record's Text although it ends up as a tool tip; only Hint reads the
    // Hint field.
    const std::string& text = a.target == LangTarget::Hint ? rec.Hint : rec.Text;
    out.push_back({a.control, a.target, a.item, text});
  }
  // This runs after the records because it searches what they put into the list. Derived captions
  // join the same list, so one may serve as the source of a derived entry listed after it.
  for (const LangDerived& d : program.derived) {
    if (d.form != form) continue;
    // The last text the source was given wins, as it does on the control.
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
      const bool tip = it->target == LangTarget::Hint || it->target == LangTarget::TextAsHint;
      if (it->control == d.source && (d.fromHint ? tip : it->target == LangTarget::Text)) {
        // Growing the list can invalidate the iterator, so the search stops right after. The text
        // is copied into the new entry before the list grows.
        out.push_back({d.control, LangTarget::Text, 0, it->text});
        break;
      }
    }
  }
  return out;
}

bool IsCyrillicLanguage(const TLanguage& lang) {
  long long cyrillic = 0, latin = 0;
  for (const std::string& text : lang.LangMessages) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        ++latin;
      } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
        // UTF-8 lead bytes of the basic Cyrillic letters (U+0400 to U+047F).
        ++cyrillic;
        // The trail byte is skipped, so each two-byte letter counts once. Four Cyrillic letters
        // and "OK" give 4 against 2.
        ++i;
      }
    }
  }
  // A tie counts as not Cyrillic, and so does a table without letters.
  return cyrillic > latin;
}

const std::string& LangMessage(const TLanguage& lang, int n) {
  // Static, since the function returns a reference that must stay valid after the call.
  static const std::string kNone;
  if (n < 0 || static_cast<std::size_t>(n) >= lang.LangMessages.size()) return kNone;
  return lang.LangMessages[static_cast<std::size_t>(n)];
}

// The fallback stands in only for a missing table or record; a record that exists with an empty
// text gives that empty text.
std::string LangRecordText(const TLanguage& lang, int form, int record, std::string_view fallback) {
  if (form < 0 || static_cast<std::size_t>(form) >= lang.LangForms.size()) return std::string(fallback);
  const TFormLang& table = lang.LangForms[static_cast<std::size_t>(form)];
  if (record < 0 || static_cast<std::size_t>(record) >= table.size()) return std::string(fallback);
  return table[static_cast<std::size_t>(record)].Text;
}

std::string LibraryCaption(std::string_view editorName, const std::filesystem::path& libraryFile) {
  std::string s(editorName);
  if (!libraryFile.empty()) {
    s += " - ";
    s += libraryFile.filename().string();
  }
  return s;
}

// With "Editor", "import", 120 and "lines" the caption reads "Editor - import (*.lia) 120 lines".
// Passing the saved caption each time, not the last result, keeps the parts from piling up.
std::string ImportProgressCaption(std::string_view savedCaption, std::string_view importWord,
                                  long long lines, std::string_view linesWord) {
  std::string s(savedCaption);
  s += " - ";
  s += importWord;
  s += " (*.lia) ";
  s += std::to_string(lines);
  s += ' ';
  s += linesWord;
  return s;
}

}  // namespace common
