/*
 * Saves search results as a library of their own and reads the written file back. The fixture
 * stores one library, makes it known through the registry and runs a search, so the tests start
 * from three results. SpeedButton1Click then asks for a name, for a file and, if that file exists,
 * whether to replace it; a timer, a hook and the queued replies answer in turn. Its return value
 * tells whether a file was written, and the tests compare it with what is on disk.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "common/complib.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/radio_group.h"
#include "common/ui/search_window.h"
#include "symbols/shell/registry_libs.h"
#include "tests/symbols/dialogs/dialog_bench.h"
#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {
namespace {

using commonui::TSearchForm;

// Three results from one library known to the schematic program, and a save dialog that gives
// the listed files in turn.
class SearchSave : public SymbrantWindow {
 protected:
  void SetUp() override {
    TELibrary lib;
    common::InitELibrary(lib);
    lib.name = "Пассивные";
    for (const char* c : {"resistor", "Cap", "MyRes", "RES_x"})
      lib.components.push_back(NamedComponent(c, 2));
    const fs::path file = folder_ / "Lib" / "pass.eli";
    common::WriteComponentLibrary(lib, file);
    registry_->WriteInteger(kSchematicLibsKey, "allcount", 0);
    registry_->WriteString(kSchematicLibsKey, "allib0", file.string());
    Start();
    // An empty saveNames_ stands for a save dialog given up; files_ counts how often a file was
    // asked for.
    form_->chooseResultsFile = [this]() -> std::optional<fs::path> {
      ++files_;
      if (saveNames_.empty()) return std::nullopt;
      const fs::path f = saveNames_.front();
      saveNames_.erase(saveNames_.begin());
      return f;
    };
    W().FormShow();
    W().RadioGroup1->SetItemIndex(TSearchForm::AllLibraries);
    W().Edit5->setText("res");
    W().Button1->click();
    // The key matches inside a name and in either case: resistor, MyRes and RES_x, but not Cap.
    ASSERT_EQ(W().Results().found.components.size(), 3u);
    // The name window answers with OK and the typed name whenever it comes up.
    answerNames_.setInterval(0);
    // SpeedButton1Click does not return while the name window is up, so the answer must come from
    // a timer firing during that wait; the visibility check skips the other ticks.
    QObject::connect(&answerNames_, &QTimer::timeout, [this] {
      commonui::TNameCommentForm* n = form_->SearchNameWindow();
      if (!n->isVisible()) return;
      ++names_;
      n->Edit1->setText(QString::fromUtf8("Найденные"));
      n->Button1->click();
    });
    answerNames_.start();
  }
  TSearchForm& W() { return *form_->SearchWindow(); }

  QTimer answerNames_;
  int names_ = 0;
  int files_ = 0;
};

TEST_F(SearchSave, TheResultsAreNamedAndWrittenAfterTheReplaceQuestion) {
  EXPECT_FALSE(W().SpeedButton1->isHidden());
  EXPECT_EQ(W().SpeedButton1->toolTip(), "Сохранить результаты поиска в библиотеку");
  commonui::TNameCommentForm* n = form_->SearchNameWindow();
  EXPECT_EQ(n->windowTitle(), "Имя и комментарий");
  EXPECT_EQ(n->findChild<QLabel*>("StaticText2")->text(), "Комментарий:");
  EXPECT_EQ(n->Edit2->text(), "Search Result");

  // An existing file: "No" starts over with the name, the second file is new.
  const fs::path old = folder_ / "Lib" / "old.eli";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // save meets it.
  std::ofstream(old) << "old";
  const fs::path found = folder_ / "Lib" / "found.eli";
  saveNames_ = {old, found};
  replies_ = {platform::MsgResult::No};
  EXPECT_TRUE(W().SpeedButton1Click());
  // Round one ends with No on old.eli and round two writes found.eli: two names, two files, one
  // question.
  EXPECT_EQ(names_, 2);
  EXPECT_EQ(files_, 2);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Файл с таким именем уже существует. Заменить?"});
  std::ifstream in(old);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  TELibrary back;
  common::InitELibrary(back);
  ASSERT_EQ(common::ReadComponentLibrary(back, found), common::LibraryRead::Ok);
  EXPECT_EQ(back.name, "Найденные");
  EXPECT_EQ(back.description, "Search Result");
  ASSERT_EQ(back.components.size(), 3u);
  EXPECT_EQ(back.components[2][0].componentName, "RES_x");
  EXPECT_EQ(back.components[2].size(), 2u);
  // The editor's own library and file stay as they were.
  EXPECT_TRUE(P().LibraryFile.empty());

  // "Cancel" writes nothing; neither does a cancelled save dialog.
  saveNames_ = {found};
  replies_.push_back(platform::MsgResult::Cancel);
  const auto written = fs::last_write_time(found);
  EXPECT_FALSE(W().SpeedButton1Click());
  EXPECT_EQ(fs::last_write_time(found), written);
  // The click before used up the only file name, so this time the hook returns nothing.
  EXPECT_FALSE(W().SpeedButton1Click());
}

TEST_F(SearchSave, AFailedWriteIsReported) {
  const fs::path nowhere = folder_ / "no" / "such" / "found.eli";
  saveNames_ = {nowhere};
  EXPECT_FALSE(W().SpeedButton1Click());
  ASSERT_EQ(Texts().size(), 1u);
  // rfind from position 0 tests only how the message begins; what follows the line break is left
  // open.
  EXPECT_EQ(Texts()[0].rfind("Не удалось сохранить файл: " + nowhere.string() + "\n", 0), 0u);
  EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace symbols::testing
