#pragma once
// Checks every program's built-in texts and language file must pass, instantiated once per
// program with a description of what its texts should be:
//   struct P {
//     static constexpr const char* kFileName;           // under Data/
//     static std::vector<int> Records();                // record count of each window table
//     static constexpr int kMessages, kAboutForm;       // kAboutForm -1: none
//     static constexpr int kNewHintRecord;              // main-window record with SBNew's hint
//     static constexpr int kCaptionRecord;              // optional: main-window record with its
//                                                       // caption (default 0), -1: none
//     static constexpr bool kWindowsApplyTheirOwn;      // optional (default false): windows
//                                                       // apply records of their own tables
//     static std::vector<commonui::TCommand> CommandRecords();  // optional: the rows of the
//                                                       // program's command table, whose
//                                                       // records reach their commands through
//                                                       // the command set, not the apply table
//     static const common::TLanguage& BuiltIn();
//     static const common::LangProgram& Program();
//     static common::LangLoadResult Load(common::TLanguage&, const std::filesystem::path&);
//   };
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/fieldio.h"
#include "common/langfile.h"
#include "common/langtables.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"

#include "tests/support/temp_folder.h"

namespace vqtest {

template <class P>
class LanguageProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(program_ / "Data"); }

  vqtest::TempFolder tmp_;
  const std::filesystem::path program_ = tmp_.Path();
  const std::filesystem::path file_ = program_ / "Data" / P::kFileName;
};

// The main-window record that gives the window its caption; -1 where the program sets the
// caption itself.
template <class P>
constexpr int CaptionRecord() {
  if constexpr (requires { P::kCaptionRecord; }) {
    return P::kCaptionRecord;
  } else {
    return 0;
  }
}

// Whether windows apply records through tables of their own (the layout program's dialogs, print
// preview and sheet windows), so that the program's apply table need not list every record.
template <class P>
constexpr bool WindowsApplyTheirOwn() {
  if constexpr (requires { P::kWindowsApplyTheirOwn; }) {
    return P::kWindowsApplyTheirOwn;
  } else {
    return false;
  }
}

// Rows carrying only an id and its record, for a program whose shared table takes its records
// from a list by id.
inline std::vector<commonui::TCommand> CommandRows(std::span<const commonui::TCommandRecord> records) {
  std::vector<commonui::TCommand> rows;
  for (const commonui::TCommandRecord& r : records)
    rows.push_back({.id = std::string(r.id), .lang = r.text});
  return rows;
}

// The caption each row's item shows once the command set has put `lang` in, by id.
inline std::map<std::string, std::string> CommandCaptions(const std::vector<commonui::TCommand>& rows,
                                                          const common::TLanguage& lang) {
  QWidget window;
  auto* commands = new commonui::TCommandSet(&window, rows);
  for (const commonui::TCommand& c : rows) commands->Action(c.id);
  commands->ApplyLanguage(lang);
  std::map<std::string, std::string> captions;
  for (const commonui::TCommand& c : rows) captions[c.id] = commands->Action(c.id)->text().toStdString();
  return captions;
}

// The rows of the program's command table (their ids and records); none where the apply table
// feeds every control.
template <class P>
std::vector<commonui::TCommand> CommandRecords() {
  if constexpr (requires { P::CommandRecords(); }) {
    return P::CommandRecords();
  } else {
    return {};
  }
}

TYPED_TEST_SUITE_P(LanguageProgramTest);

TYPED_TEST_P(LanguageProgramTest, NoFileWritesTheBuiltInsWhichASecondStartReadsBack) {
  using P = TypeParam;
  common::TLanguage lang;
  const auto r = P::Load(lang, this->program_);
  EXPECT_EQ(r.source, common::LangSource::BuiltIn);
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(lang, P::BuiltIn());

  common::TLanguage onDisk;
  common::ReadLanguageFile(onDisk, this->file_);
  std::vector<int> records;
  for (const auto& form : onDisk.LangForms) records.push_back(static_cast<int>(form.size()));
  EXPECT_EQ(records, P::Records());
  EXPECT_EQ(onDisk.LangMessages.size(), static_cast<std::size_t>(P::kMessages));
  EXPECT_EQ(onDisk, P::BuiltIn());

  // The second start uses the file as it stands; writing what it read gives the same bytes.
  const auto bytes = vqtest::ReadBytes(this->file_);
  common::TLanguage again;
  EXPECT_EQ(P::Load(again, this->program_).source, common::LangSource::File);
  EXPECT_EQ(again, P::BuiltIn());
  EXPECT_EQ(vqtest::ReadBytes(this->file_), bytes);
  const auto copy = this->program_ / "copy.lng";
  common::WriteLanguageFile(again, copy);
  EXPECT_EQ(vqtest::ReadBytes(copy), bytes);
}

TYPED_TEST_P(LanguageProgramTest, TruncatedFileFallsBackToTheBuiltInsAndIsKeptAside) {
  using P = TypeParam;
  common::WriteLanguageFile(P::BuiltIn(), this->file_);
  auto bytes = vqtest::ReadBytes(this->file_);
  bytes.resize(bytes.size() * 2 / 3);
  vqtest::WriteBytes(this->file_, bytes);

  common::TLanguage lang;
  const auto r = P::Load(lang, this->program_);
  EXPECT_EQ(r.source, common::LangSource::BuiltIn);
  EXPECT_EQ(lang, P::BuiltIn());
  auto aside = this->file_;
  aside += ".bak";
  EXPECT_EQ(r.keptAside, aside);
  EXPECT_EQ(vqtest::ReadBytes(aside), bytes);
  common::TLanguage onDisk;
  common::ReadLanguageFile(onDisk, this->file_);
  EXPECT_EQ(onDisk, P::BuiltIn());
}

// An older or hand-cut file with fewer windows, records and messages keeps what it has and
// takes the rest from the built-ins, so that every fixed number stays in range.
TYPED_TEST_P(LanguageProgramTest, ShortReadableFileIsCompleted) {
  using P = TypeParam;
  common::TLanguage cut = P::BuiltIn();
  cut.LangForms[0][0].Text = "Editor";
  cut.LangForms[0].resize(3);
  cut.LangForms.resize(2);
  cut.LangMessages.resize(1);
  common::WriteLanguageFile(cut, this->file_);
  const auto bytes = vqtest::ReadBytes(this->file_);

  common::TLanguage lang;
  EXPECT_EQ(P::Load(lang, this->program_).source, common::LangSource::FileCompleted);
  ASSERT_EQ(lang.LangForms.size(), P::Records().size());
  EXPECT_EQ(lang.LangForms[0].size(), static_cast<std::size_t>(P::Records()[0]));
  EXPECT_EQ(lang.LangForms[0][0].Text, "Editor");
  EXPECT_EQ(lang.LangForms[0].back(), P::BuiltIn().LangForms[0].back());
  EXPECT_EQ(lang.LangForms.back(), P::BuiltIn().LangForms.back());
  EXPECT_EQ(lang.LangMessages, P::BuiltIn().LangMessages);
  EXPECT_EQ(vqtest::ReadBytes(this->file_), bytes);  // a readable file is never rewritten
}

TYPED_TEST_P(LanguageProgramTest, EveryRecordFeedsItsControlsAndFitsTheFile) {
  using P = TypeParam;
  const common::TLanguage& b = P::BuiltIn();
  const common::LangProgram& program = P::Program();
  ASSERT_EQ(program.windows.size(), b.LangForms.size());

  std::vector<std::vector<int>> uses(b.LangForms.size());
  for (std::size_t f = 0; f < b.LangForms.size(); ++f) uses[f].resize(b.LangForms[f].size());
  for (const common::LangApply& a : program.apply) {
    ASSERT_GE(a.form, 0);
    ASSERT_LT(static_cast<std::size_t>(a.form), uses.size());
    ASSERT_GE(a.record, 0);
    ASSERT_LT(static_cast<std::size_t>(a.record), uses[a.form].size()) << "form " << a.form;
    ++uses[a.form][a.record];
    const bool named = a.target != common::LangTarget::WindowCaption &&
                       a.target != common::LangTarget::None;
    EXPECT_EQ(!a.control.empty(), named) << a.form << "/" << a.record;
    if (a.form == P::kAboutForm) {
      EXPECT_EQ(a.target, common::LangTarget::None);
    }
  }
  // A command takes its record through its row, and only there: the same text put in twice
  // would let the two routes drift apart. The apply table lists a command only where a control
  // that is no command copies its caption from it.
  const std::vector<commonui::TCommand> commands = CommandRecords<P>();
  auto isCommand = [&](std::string_view id) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const commonui::TCommand& c) { return c.id == id; });
  };
  auto copiedByAControl = [&](std::string_view id) {
    return std::any_of(program.derived.begin(), program.derived.end(),
                       [&](const common::LangDerived& d) {
                         return d.source == id && !isCommand(d.control);
                       });
  };
  for (const commonui::TCommand& c : commands) {
    if (c.lang.form < 0) continue;
    ASSERT_LT(static_cast<std::size_t>(c.lang.form), uses.size()) << c.id;
    ASSERT_GE(c.lang.record, 0) << c.id;
    ASSERT_LT(static_cast<std::size_t>(c.lang.record), uses[c.lang.form].size()) << c.id;
    ++uses[c.lang.form][c.lang.record];
    for (const common::LangApply& a : program.apply)
      EXPECT_FALSE(a.control == c.id && a.form == c.lang.form && !copiedByAControl(c.id))
          << c.id << " is fed twice";
    for (const common::LangDerived& d : program.derived)
      EXPECT_FALSE(d.control == c.id && d.form == c.lang.form) << c.id << " is fed twice";
  }
  for (std::size_t f = 0; f < uses.size(); ++f) {
    // Only the about window and a table without records (a number the program left unused)
    // name no window.
    EXPECT_EQ(program.windows[f].window.empty(),
              static_cast<int>(f) == P::kAboutForm || program.windows[f].records == 0)
        << f;
    if (WindowsApplyTheirOwn<P>()) continue;
    for (std::size_t r = 0; r < uses[f].size(); ++r)
      EXPECT_GT(uses[f][r], 0) << "record " << r << " of form " << f << " is not listed";
  }

  // Every copied menu caption finds the text its source was just given.
  std::size_t fed = 0;
  for (const common::LangApply& a : program.apply)
    if (a.form == 0 && a.target != common::LangTarget::None) ++fed;
  const auto copiedInMain = std::count_if(program.derived.begin(), program.derived.end(),
                                          [](const common::LangDerived& d) { return d.form == 0; });
  EXPECT_EQ(common::ResolveLanguageForm(b, program, 0).size(),
            fed + static_cast<std::size_t>(copiedInMain));

  // Every text is in the code page and fits the file's length byte.
  auto fits = [](const std::string& t) {
    const std::string bytes = common::Utf8ToCp1251(t);
    EXPECT_LE(bytes.size(), 255u) << t;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '?'), std::count(t.begin(), t.end(), '?'))
        << t;
  };
  for (const auto& form : b.LangForms)
    for (const auto& rec : form) {
      fits(rec.Text);
      fits(rec.Hint);
    }
  for (const auto& m : b.LangMessages) fits(m);
}

TYPED_TEST_P(LanguageProgramTest, ChangedCaptionAndHintInTheFileReachTheMainWindow) {
  using P = TypeParam;
  constexpr int caption = CaptionRecord<P>();
  common::TLanguage changed = P::BuiltIn();
  if (caption >= 0) changed.LangForms[0][caption].Text = "Library Editor";
  changed.LangForms[0][P::kNewHintRecord].Hint = "New library";
  if (P::kAboutForm >= 0) changed.LangForms[P::kAboutForm][0].Text = "About";
  common::WriteLanguageFile(changed, this->file_);

  common::TLanguage lang;
  EXPECT_EQ(P::Load(lang, this->program_).source, common::LangSource::File);
  QMainWindow main;
  main.setWindowTitle("Program");
  // SBNew is a command button where the command table holds it, and takes its tip from its row.
  const std::vector<commonui::TCommand> rows = CommandRecords<P>();
  const bool command = std::any_of(rows.begin(), rows.end(),
                                   [](const commonui::TCommand& c) { return c.id == "SBNew"; });
  auto* commands = command ? new commonui::TCommandSet(&main, rows) : nullptr;
  QToolButton* sbNew = command ? commands->Button("SBNew", &main) : new QToolButton(&main);
  sbNew->setObjectName("SBNew");
  QMainWindow about;
  about.setWindowTitle("О программе");
  commonui::ApplyLanguage(lang, P::Program(), [&](std::string_view window) -> QWidget* {
    if (window == "TForm1") return &main;
    return window.empty() ? &about : nullptr;
  });
  if (commands != nullptr) commands->ApplyLanguage(lang);
  EXPECT_EQ(main.windowTitle(), caption >= 0 ? "Library Editor" : "Program");
  EXPECT_EQ(sbNew->toolTip(), "New library");
  EXPECT_EQ(about.windowTitle(), "О программе");
}

// The words a box puts around a typed value it refuses as past its reach are the program's
// messages: a language file that changes them changes what every such box says.
TYPED_TEST_P(LanguageProgramTest, ChangedOutOfReachWordsInTheFileReachTheRefusal) {
  using P = TypeParam;
  const int n = P::Program().outOfReachMessage;
  ASSERT_GE(n, 0);
  EXPECT_EQ(P::BuiltIn().LangMessages[n] + "12" + P::BuiltIn().LangMessages[n + 1],
            "Число \"12\" вне допустимого диапазона");
  common::TLanguage changed = P::BuiltIn();
  changed.LangMessages[n] = "Number \"";
  changed.LangMessages[n + 1] = "\" is out of range";
  common::WriteLanguageFile(changed, this->file_);
  common::TLanguage lang;
  ASSERT_EQ(P::Load(lang, this->program_).source, common::LangSource::File);
  EXPECT_EQ(common::OutOfReachText("100000"), "Number \"100000\" is out of range");
  // The program started again without the file speaks its built-in words again.
  std::filesystem::remove(this->file_);
  P::Load(lang, this->program_);
  EXPECT_EQ(common::OutOfReachText("100000"), "Число \"100000\" вне допустимого диапазона");
}

REGISTER_TYPED_TEST_SUITE_P(LanguageProgramTest,
                            NoFileWritesTheBuiltInsWhichASecondStartReadsBack,
                            TruncatedFileFallsBackToTheBuiltInsAndIsKeptAside,
                            ShortReadableFileIsCompleted,
                            EveryRecordFeedsItsControlsAndFitsTheFile,
                            ChangedCaptionAndHintInTheFileReachTheMainWindow,
                            ChangedOutOfReachWordsInTheFileReachTheRefusal);

}  // namespace vqtest
