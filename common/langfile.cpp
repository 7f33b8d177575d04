/*
 * Reads, writes, checks and completes the tables of a program's texts. The loader reads a file
 * into a local table, compares its shape with the built-in one, fills the gaps from there and only
 * then moves it into the caller's table. When a step of this throws, it falls back to the built-in
 * texts, moves the refused file aside and writes a fresh one. A text is known only by its
 * position, so completing adds entries at the ends and never in between.
 */
#include "common/langfile.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/filebuffer.h"

namespace common {
void ReadLanguageFile(TLanguage& lang, const std::filesystem::path& path) {
  TFileBuffer buf;
  LoadFileBuffer(buf, path);
  TLanguage read;
  // A form is at least its record count (2 bytes), a record two length bytes, a message one.
  read.LangForms.resize(GetCount(buf, 2));
  for (TFormLang& form : read.LangForms) {
    form.resize(GetCount(buf, 2));
    for (TLangRec& rec : form) {
      rec.Text = GetString(buf);
      rec.Hint = GetString(buf);
    }
  }
  read.LangMessages.resize(GetCount(buf, 1));
  for (std::string& m : read.LangMessages) m = GetString(buf);
  ReleaseFileBuffer(buf);
  lang = std::move(read);
}

void WriteLanguageFile(const TLanguage& lang, const std::filesystem::path& path) {
  TFileBuffer buf;
  CreateFileBuffer(buf);
  PutInt(buf, static_cast<long long>(lang.LangForms.size()));
  for (const TFormLang& form : lang.LangForms) {
    PutInt(buf, static_cast<long long>(form.size()));
    for (const TLangRec& rec : form) {
      PutString(buf, rec.Text);
      PutString(buf, rec.Hint);
    }
  }
  PutInt(buf, static_cast<long long>(lang.LangMessages.size()));
  for (const std::string& m : lang.LangMessages) PutString(buf, m);
  // The path is first used here, after all texts are encoded in memory, so a text or count that
  // the codec refuses throws before an existing file is touched.
  SaveFileBuffer(buf, path);
}

bool CompleteLanguage(TLanguage& lang, const TLanguage& builtIn) {
  bool added = false;
  if (lang.LangForms.size() < builtIn.LangForms.size()) {
    // The new tables start empty and are filled by the loop below. The flag is set here as well,
    // because a built-in table without records would add nothing there.
    lang.LangForms.resize(builtIn.LangForms.size());
    added = true;
  }
  for (std::size_t f = 0; f < builtIn.LangForms.size(); ++f) {
    TFormLang& form = lang.LangForms[f];
    const TFormLang& def = builtIn.LangForms[f];
    if (form.size() < def.size()) {
      // Only the tail is copied: a table of 3 records against a built-in one of 5 gets records 3
      // and 4. Records already there stay as they are, even with empty texts.
      form.insert(form.end(), def.begin() + static_cast<std::ptrdiff_t>(form.size()), def.end());
      added = true;
    }
  }
  const auto& defMsg = builtIn.LangMessages;
  if (lang.LangMessages.size() < defMsg.size()) {
    lang.LangMessages.insert(lang.LangMessages.end(),
                             defMsg.begin() + static_cast<std::ptrdiff_t>(lang.LangMessages.size()),
                             defMsg.end());
    added = true;
  }
  return added;
}

bool IsLanguageOf(const TLanguage& file, const TLanguage& builtIn) {
  const std::size_t shared = std::min(file.LangForms.size(), builtIn.LangForms.size());
  std::size_t same = 0, holding = 0, within = 0, fileRecords = 0, ownRecords = 0;
  // Only tables present on both sides are compared. Built-in counts 5, 8, 3 against 5, 9, 3 in the
  // file give same 2, holding 3 and within 2, with 17 file records to 16 own ones.
  for (std::size_t f = 0; f < shared; ++f) {
    same += file.LangForms[f].size() == builtIn.LangForms[f].size() ? 1 : 0;
    holding += file.LangForms[f].size() >= builtIn.LangForms[f].size() ? 1 : 0;
    within += file.LangForms[f].size() <= builtIn.LangForms[f].size() ? 1 : 0;
    fileRecords += file.LangForms[f].size();
    ownRecords += builtIn.LangForms[f].size();
  }
  // Once the file has at least as many tables, shared equals the built-in table count, so holding
  // == shared means that no built-in table is cut short.
  const bool later = file.LangForms.size() >= builtIn.LangForms.size() && holding == shared &&
                     file.LangMessages.size() >= builtIn.LangMessages.size();
  // An earlier version's file lacks only what was added since, at the ends: no table is longer
  // than this program's, there are no more tables or messages, and most of the records are
  // there. Its records are read back by index.
  const bool earlier = within == shared && file.LangForms.size() <= builtIn.LangForms.size() &&
                       file.LangMessages.size() <= builtIn.LangMessages.size() &&
                       2 * fileRecords >= ownRecords;
  // Doubling avoids rounding: of 5 shared tables 3 must match, since 2 * 2 is below 5. Without
  // shared > 0 a file with no tables would pass as 0 >= 0.
  return shared > 0 && (2 * same >= shared || later || earlier);
}

LangLoadResult LoadLanguageTables(TLanguage& lang, const std::filesystem::path& path,
                                  const TLanguage& builtIn) {
  LangLoadResult result;
  result.file = path;
  std::error_code ec;
  // When the look-up itself fails, exists gives false and the path is handled like a missing file.
  const bool exists = std::filesystem::exists(path, ec);
  bool damaged = false;
  if (exists) {
    try {
      TLanguage read;
      ReadLanguageFile(read, path);
      // Its texts would land on other controls and other message numbers.
      if (!IsLanguageOf(read, builtIn))
        throw std::runtime_error("not a language file of this program: " + path.string());
      result.source = CompleteLanguage(read, builtIn) ? LangSource::FileCompleted : LangSource::File;
      lang = std::move(read);
      return result;
    } catch (const std::exception& e) {
      damaged = true;
      result.error = e.what();
    }
  }

  // Reached for a missing or a refused file. The built-in texts are in place before the file steps
  // below, so a failure there still leaves complete tables.
  lang = builtIn;
  result.source = LangSource::BuiltIn;
  result.refused = damaged;
  if (damaged) {
    std::filesystem::path aside = path;
    // Appending with += keeps the full name, so "texts.lng" becomes "texts.lng.bak" in the same
    // folder.
    aside += ".bak";
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      // The damaged file stays as it is rather than being overwritten unsaved.
      result.error += "; cannot keep the damaged file aside: " + ec.message();
      return result;
    }
    result.keptAside = aside;
  }
  try {
    WriteLanguageFile(builtIn, path);
    result.written = true;
  } catch (const std::exception& e) {
    // After a refusal the error already holds its reason, so the write failure is joined to it
    // instead of replacing it.
    if (!result.error.empty()) result.error += "; ";
    result.error += e.what();
  }
  return result;
}

std::filesystem::path LanguageFileIn(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& runTimeFolder,
                                     std::string_view fileName) {
  const std::filesystem::path installed = programFolder / "Data" / fileName;
  std::error_code ec;
  // The folders are compared as spelled; links and relative parts are not resolved.
  if (runTimeFolder.empty() || runTimeFolder == programFolder ||
      std::filesystem::exists(installed, ec))
    return installed;
  std::filesystem::create_directories(runTimeFolder / "Data", ec);  // a failure shows on writing
  return runTimeFolder / "Data" / fileName;
}

}  // namespace common
