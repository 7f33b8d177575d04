/*
 * Runs the questions the library editors ask before saving, replacing and closing, and the opening
 * of help and web pages, without showing a box or starting a program. Scripted replies reach the
 * code through a dialog hook, and a recording process starter takes the place of the system. The
 * table rows give the choices made and the expected result together with the number of dialogs or
 * saves, so a question asked twice or skipped fails as well as a wrong answer.
 */
#include "common/libedit/ui/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/dialogs.h"
#include "tests/support/temp_folder.h"

namespace libedit {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// Answers the boxes in turn and records what they asked.
struct Answers {
  std::vector<MsgResult> replies;
  std::vector<platform::DialogRequest> asked;
  // The hook is declared last, so both vectors exist before it can be called and are still there
  // while it is destroyed. Its lambda holds this, so an Answers must stay where it was built and
  // not be copied.
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    asked.push_back(r);
    // The request is already in the list here, so the first box sees a size of 1 and takes
    // replies[0]. A box beyond the script gets Cancel.
    const MsgResult a = asked.size() <= replies.size() ? replies[asked.size() - 1] : MsgResult::Cancel;
    return platform::DialogAnswer{a, {}};
  }};
};

TEST(LibraryFileQuestions, SaveAsOverAnExistingFile) {
  vqtest::TempFolder dir;
  const fs::path taken = dir / "taken.eli";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // first case runs. Its existence is what matters, not its content.
  std::ofstream(taken) << "x";
  const fs::path free = dir / "free.eli";
  struct Case {
    std::vector<fs::path> dialog;  // the names chosen in turn
    std::vector<MsgResult> replies;
    std::optional<fs::path> target;
    int dialogs;
    // Rows that leave this out ask with Yes, No and Cancel.
    bool offerCancel = true;
  } cases[] = {
      {{taken}, {MsgResult::Yes}, taken, 1},
      {{taken, free}, {MsgResult::No}, free, 2},   // No shows the dialog again
      {{taken, taken}, {MsgResult::No, MsgResult::Cancel}, std::nullopt, 2},
      {{taken}, {MsgResult::Cancel}, std::nullopt, 1},
      {{free}, {}, free, 1},
      {{}, {}, std::nullopt, 1},  // the dialog cancelled
      // Asked with Yes and No only: No asks for another name until one is settled.
      {{taken, taken, free}, {MsgResult::No, MsgResult::No}, free, 3, false},
      {{taken}, {MsgResult::No}, std::nullopt, 2, false},
      {{taken}, {MsgResult::Yes}, taken, 1, false},
  };
  for (const Case& c : cases) {
    Answers answers;
    answers.replies = c.replies;
    int shown = 0;
    LibraryFileUi ui;
    ui.chooseSaveFile = [&](const std::string& filter, const fs::path&) -> std::optional<fs::path> {
      EXPECT_EQ(filter, "F (*.eli)|*.eli");
      // When the names run out the dialog acts as cancelled but is still counted. A row with one
      // taken name and the reply No without Cancel therefore ends at 2: the name, then the
      // cancelled dialog.
      return shown < static_cast<int>(c.dialog.size()) ? std::optional(c.dialog[shown++])
                                                       : (++shown, std::nullopt);
    };
    EXPECT_EQ(ChooseSaveTarget(ui, "F (*.eli)|*.eli", {}, "Заменить?", c.offerCancel), c.target);
    EXPECT_EQ(shown, c.dialogs);
    for (const auto& r : answers.asked) {
      EXPECT_EQ(r.kind, c.offerCancel ? platform::DialogRequest::Kind::YesNoCancel
                                      : platform::DialogRequest::Kind::YesNo);
      EXPECT_EQ(r.text, "Заменить?");
    }
  }
}

TEST(LibraryFileQuestions, AskToSaveAndTheClosingQuestion) {
  int saves = 0;
  auto save = [&] { ++saves; return true; };
  {
    // No reply is scripted, but the hook must be in place to catch a box that should not appear.
    Answers a;
    EXPECT_TRUE(AskSaveLibrary(true, "?", save));
    EXPECT_TRUE(a.asked.empty());
  }
  for (auto [reply, goesOn, saved] : {std::tuple{MsgResult::Yes, true, 1}, std::tuple{MsgResult::No, true, 0},
                                      std::tuple{MsgResult::Cancel, false, 0}}) {
    Answers a;
    a.replies = {reply};
    // The save lambda counts into the same variable on every turn, so it starts again from zero
    // for each reply.
    saves = 0;
    EXPECT_EQ(AskSaveLibrary(false, "?", save), goesOn);
    EXPECT_EQ(saves, saved);
  }
  // A failed save stops the command.
  Answers failing;
  // The earlier Answers objects have gone out of scope by now, so this hook is the one that
  // replies.
  failing.replies = {MsgResult::Yes};
  EXPECT_FALSE(AskSaveLibrary(false, "?", [] { return false; }));

}

// Closing asks Yes or No; only an answer lets the window go, and Yes only once the library is
// written: nothing else keeps the edits.
TEST(LibraryFileQuestions, ClosingLetsTheWindowGoOnlyWhenNothingIsLost) {
  struct Case {
    bool saved;
    MsgResult reply;  // Cancel: the box closed without an answer
    bool saveWorks;
    bool closes;
    int saves;
  } cases[] = {
      {true, MsgResult::Yes, true, true, 0},  // nothing to ask
      {false, MsgResult::Yes, true, true, 1},
      {false, MsgResult::Yes, false, false, 1},  // the save failed or its dialog was cancelled
      {false, MsgResult::No, true, true, 0},
      {false, MsgResult::Cancel, true, false, 0},
  };
  for (const Case& c : cases) {
    Answers a;
    a.replies = {c.reply};
    int saves = 0;
    const bool closes = AskSaveOnClose(c.saved, "?", [&] {
      ++saves;
      return c.saveWorks;
    });
    EXPECT_EQ(closes, c.closes) << static_cast<int>(c.reply) << c.saveWorks;
    EXPECT_EQ(saves, c.saves);
    // An unsaved library gets exactly one box. Closing it without an answer does not bring it up
    // again; the window just stays open.
    EXPECT_EQ(a.asked.size(), c.saved ? 0u : 1u);
    for (const auto& r : a.asked) EXPECT_EQ(r.kind, platform::DialogRequest::Kind::YesNo);
  }
}

// Notes which way each request went by a prefix, and returns ok from all three methods, so one
// flag makes every start fail.
struct Starter : platform::ProcessStarter {
  bool ok = true;
  std::vector<std::string> calls;
  bool StartProgram(const fs::path& p, const std::vector<std::string>&) override {
    calls.push_back("start " + p.string());
    return ok;
  }
  bool OpenUrl(const std::string& url) override {
    calls.push_back("url " + url);
    return ok;
  }
  bool OpenFile(const fs::path& f) override {
    calls.push_back("file " + f.string());
    return ok;
  }
};

TEST(LibraryEditorHelp, HelpAndPagesReportWhatCouldNotStart) {
  Starter s;
  // No value means success; a value is the message to show.
  EXPECT_EQ(OpenHelpFile(s, "/p/symbrant.html"), std::nullopt);
  EXPECT_EQ(OpenWebPage(s, kMakerHomePage), std::nullopt);
  s.ok = false;
  const auto failure = OpenHelpFile(s, "/p/symbrant.html");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("/p/symbrant.html"), std::string::npos);
  EXPECT_TRUE(OpenWebPage(s, kProductPage));
  // The first call is the help file that opened. Its prefix shows that help goes through OpenFile
  // and not OpenUrl.
  EXPECT_EQ(s.calls.front(), "file /p/symbrant.html");
}

}  // namespace
}  // namespace libedit
