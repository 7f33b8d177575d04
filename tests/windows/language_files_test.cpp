// The four programs keep their language files side by side in one Data folder, in one format
// with no signature: a file of one program copied over another's must not give that program the
// other's captions and message texts, which sit at other numbers.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "symbols/shell/texts.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Program {
  const char* name;
  const common::LangProgram& (*texts)();
  int refusedMessage;  // the box that tells of a refused language file; the next one, where it went
};

const Program kPrograms[] = {{"vantorel", layout::LanguageProgram, layout::kMsgLanguageRefused},
                             {"rozararez", rozararez::LanguageProgram, rozararez::kMsgLanguageRefused},
                             {"symbrant", symbols::LanguageProgram, symbols::kMsgLanguageRefused},
                             {"padrenn", patterns::LanguageProgram, patterns::kMsgLanguageRefused}};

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
  // The refused file was named as the program started.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "Сохранить изменения в текущей плате?");
}

// Each program started as its user starts it, in a folder whose Data holds `bytes` as its
// language file; the boxes it showed on the way.
std::vector<std::string> StartedOver(const Program& program, const fs::path& folder) {
  std::vector<std::string> shown;
  platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    shown.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  platform::Registry registry(folder / "settings.ini");
  const std::string name = program.name;
  if (name == "vantorel") {
    auto form = std::make_unique<layout::TForm1>(folder, registry);
    layout::StartMainWindow(*form, std::nullopt);
  } else if (name == "rozararez") {
    rozararez::RozararezProgram p;
    rozararez::UseProgramFolders(p, folder);
    auto form = std::make_unique<rozararez::TForm1>(p, registry);
    rozararez::StartMainWindow(*form, registry, std::nullopt);
  } else if (name == "symbrant") {
    vqtest::QuietStarter starter;
    auto form = std::make_unique<symbols::TForm1>(folder, registry, starter);
    symbols::StartMainWindow(*form, {});
  } else {
    vqtest::QuietStarter starter;
    auto form = std::make_unique<patterns::TForm1>(folder, registry, starter);
    patterns::StartMainWindow(*form, {});
  }
  return shown;
}

// A language file the program cannot use (cut short, with a count below zero, another program's)
// is refused: the program runs on its built-in texts and says so once as it starts, naming the
// file and where it was kept, so that a translator learns why the translation is gone and where
// to find it. A file of an earlier version, one record short in every table, is read by index
// and nothing is said.
TEST(LanguageFiles, EachProgramSaysOnceThatItsLanguageFileWasRefusedAndWhereItIsKept) {
  for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
    const Program& own = kPrograms[i];
    const Program& other = kPrograms[(i + 1) % std::size(kPrograms)];
    const common::TLanguage builtIn = common::BuiltInLanguage(own.texts());
    vqtest::TempFolder scratch;
    const fs::path whole = scratch.Path() / "whole.lng";
    common::WriteLanguageFile(builtIn, whole);
    const std::vector<char> bytes = vqtest::ReadBytes(whole);
    common::TLanguage earlier = builtIn;
    for (common::TFormLang& table : earlier.LangForms)
      if (!table.empty()) table.pop_back();
    common::WriteLanguageFile(earlier, whole);
    const std::vector<char> shortBytes = vqtest::ReadBytes(whole);
    common::WriteLanguageFile(common::BuiltInLanguage(other.texts()), whole);
    const std::vector<char> foreign = vqtest::ReadBytes(whole);
    std::vector<char> negative = bytes;
    negative[0] = 0;
    negative[1] = 0;

    const struct {
      const char* what;
      std::vector<char> content;
      bool refused;
    } cases[] = {
        {"cut short", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2), true},
        {"a count below zero", negative, true},
        {"another program's", foreign, true},
        {"one record short", shortBytes, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(own.name) + ", a file " + c.what);
      vqtest::TempFolder folder;
      const fs::path file = common::LanguageFilePath(own.texts(), folder.Path());
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary).write(c.content.data(),
                                                  static_cast<std::streamsize>(c.content.size()));
      const std::vector<std::string> shown = StartedOver(own, folder.Path());
      const fs::path aside = fs::path(file) += ".bak";
      if (!c.refused) {
        EXPECT_EQ(shown, std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(aside));
        continue;
      }
      EXPECT_EQ(vqtest::ReadBytes(aside), c.content);
      ASSERT_EQ(shown.size(), 1u) << "said nothing";
      EXPECT_EQ(shown[0], builtIn.LangMessages[static_cast<std::size_t>(own.refusedMessage)] +
                              "\n" + file.string() + "\n" +
                              builtIn.LangMessages[static_cast<std::size_t>(own.refusedMessage) + 1] +
                              " " + aside.string());
    }
  }
}

}  // namespace
