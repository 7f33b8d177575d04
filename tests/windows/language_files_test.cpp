// The four programs keep their language files side by side in one Data folder, in one format
// with no signature: a file of one program copied over another's must not give that program the
// other's captions and message texts, which sit at other numbers.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/texts.h"
#include "symbols/shell/texts.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Program {
  const char* name;
  const common::LangProgram& (*texts)();
};

const Program kPrograms[] = {{"vantorel", layout::LanguageProgram},
                             {"rozararez", rozararez::LanguageProgram},
                             {"symbrant", symbols::LanguageProgram},
                             {"padrenn", patterns::LanguageProgram}};

// Each program given each program's file: its own is read as it stands; another's is kept
// aside, and the program runs on its built-in texts, written out in the file's place.
TEST(LanguageFiles, AnotherProgramsFileGivesTheBuiltInTextsAndIsKeptAside) {
  for (const Program& own : kPrograms) {
    for (const Program& other : kPrograms) {
      SCOPED_TRACE(std::string(own.name) + " given the file of " + other.name);
      vqtest::TempFolder folder;
      const fs::path file = common::LanguageFilePath(own.texts(), folder.Path());
      fs::create_directories(file.parent_path());
      common::WriteLanguageFile(common::BuiltInLanguage(other.texts()), file);
      const std::vector<char> bytes = vqtest::ReadBytes(file);

      common::TLanguage lang;
      const common::LangLoadResult r = common::LoadLanguage(lang, own.texts(), folder.Path());
      EXPECT_TRUE(lang == common::BuiltInLanguage(own.texts()));
      if (&own == &other) {
        EXPECT_EQ(r.source, common::LangSource::File);
        continue;
      }
      EXPECT_EQ(r.source, common::LangSource::BuiltIn);
      fs::path aside = file;
      aside += ".bak";
      EXPECT_EQ(vqtest::ReadBytes(aside), bytes);
      common::TLanguage onDisk;
      common::ReadLanguageFile(onDisk, file);
      EXPECT_TRUE(onDisk == common::BuiltInLanguage(own.texts()));
    }
  }
}

// A later version's file as a translator leaves it: one more record at the end of every window
// table, one more table and one more message, a text of this version translated. Each program
// reads it as it stands: its translation used, the extras kept, the file not rewritten and
// nothing set aside.
common::TLanguage LaterVersionOf(const common::TLanguage& builtIn) {
  common::TLanguage later = builtIn;
  for (common::TFormLang& table : later.LangForms) table.push_back({"Новая запись", "Подсказка"});
  later.LangForms.push_back({{"Новое окно", ""}});
  later.LangMessages.push_back("Новое сообщение");
  later.LangMessages[0] = "Translated";
  return later;
}

TEST(LanguageFiles, ALaterVersionsFileWithMoreRecordsIsReadAndKept) {
  for (const Program& own : kPrograms) {
    SCOPED_TRACE(own.name);
    vqtest::TempFolder folder;
    const fs::path file = common::LanguageFilePath(own.texts(), folder.Path());
    fs::create_directories(file.parent_path());
    const common::TLanguage later = LaterVersionOf(common::BuiltInLanguage(own.texts()));
    common::WriteLanguageFile(later, file);
    const std::vector<char> bytes = vqtest::ReadBytes(file);

    common::TLanguage lang;
    const common::LangLoadResult r = common::LoadLanguage(lang, own.texts(), folder.Path());
    EXPECT_EQ(r.source, common::LangSource::File) << r.error;
    EXPECT_TRUE(lang == later);
    EXPECT_EQ(vqtest::ReadBytes(file), bytes);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".bak"));
  }
}

// An earlier version's file: one record fewer at the end of every window table, one table and
// one message fewer, a text translated. Records are read back by index: each program reads it
// as it stands, its translation used and the rest taken from the built-ins, the file neither
// rewritten nor set aside.
TEST(LanguageFiles, AnEarlierVersionsFileWithFewerRecordsIsReadByIndex) {
  for (const Program& own : kPrograms) {
    SCOPED_TRACE(own.name);
    vqtest::TempFolder folder;
    const fs::path file = common::LanguageFilePath(own.texts(), folder.Path());
    fs::create_directories(file.parent_path());
    const common::TLanguage builtIn = common::BuiltInLanguage(own.texts());
    common::TLanguage earlier = builtIn;
    for (common::TFormLang& table : earlier.LangForms)
      if (!table.empty()) table.pop_back();
    earlier.LangForms.pop_back();
    earlier.LangMessages.pop_back();
    earlier.LangMessages[0] = "Translated";
    common::WriteLanguageFile(earlier, file);
    const std::vector<char> bytes = vqtest::ReadBytes(file);

    common::TLanguage lang;
    const common::LangLoadResult r = common::LoadLanguage(lang, own.texts(), folder.Path());
    EXPECT_EQ(r.source, common::LangSource::FileCompleted) << r.error;
    EXPECT_EQ(lang.LangMessages[0], "Translated");
    EXPECT_EQ(lang.LangMessages.back(), builtIn.LangMessages.back());
    EXPECT_EQ(lang.LangForms.size(), builtIn.LangForms.size());
    EXPECT_EQ(vqtest::ReadBytes(file), bytes);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".bak"));
  }
}

// The board program started over such a file shows its translated menu item.
TEST(LanguageFiles, TheBoardProgramStartsOnALaterVersionsTranslatedFile) {
  vqtest::TempFolder folder;
  const fs::path file = common::LanguageFilePath(layout::LanguageProgram(), folder.Path());
  fs::create_directories(file.parent_path());
  common::TLanguage later = LaterVersionOf(common::BuiltInLanguage(layout::LanguageProgram()));
  int translated = 0;
  for (common::TLangRec& rec : later.LangForms[0])
    if (rec.Text == "Открыть...") {
      rec.Text = "Open...";
      ++translated;
    }
  ASSERT_EQ(translated, 1);
  common::WriteLanguageFile(later, file);

  platform::ScopedDialogHook hook{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  platform::Registry registry(folder / "settings.ini");
  auto form = std::make_unique<layout::TForm1>(folder.Path(), registry);
  layout::StartMainWindow(*form, std::nullopt);
  EXPECT_EQ(form->Action("N_Open")->text().toStdString(), "Open...");
  EXPECT_TRUE(form->Program().Lang == later);
  form->close();
}

// The board program started with the schematic program's texts in its file's place: its menus,
// its layer box and its closing question are its own.
TEST(LanguageFiles, TheBoardProgramStartsOnItsOwnTextsOverTheSchematicProgramsFile) {
  vqtest::TempFolder folder;
  const fs::path file = common::LanguageFilePath(layout::LanguageProgram(), folder.Path());
  fs::create_directories(file.parent_path());
  common::WriteLanguageFile(common::BuiltInLanguage(rozararez::LanguageProgram()), file);

  std::vector<std::string> shown;
  platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    shown.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  platform::Registry registry(folder / "settings.ini");
  auto form = std::make_unique<layout::TForm1>(folder.Path(), registry);
  layout::StartMainWindow(*form, std::nullopt);
  EXPECT_EQ(form->Action("N_Open")->text().toStdString(), "Открыть...");
  EXPECT_EQ(form->Action("N_Exit")->text().toStdString(), "Выход");
  EXPECT_EQ(form->Program().Model.BoardLayers[0].name, "Верхний");
  form->Action("LayAutoColor")->trigger();  // the bottom layer turns red: a change to keep
  ASSERT_TRUE(form->Program().BoardModified());
  form->close();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "Сохранить изменения в текущей плате?");
}

}  // namespace
