#include "common/ui/recovery_choice.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <chrono>

namespace commonui {
namespace {

namespace fs = std::filesystem;

// Rows newest first, as the files come, each with the time it was written; OK gives the chosen
// row's file, Cancel nothing.
TEST(RecoveryChoice, RowsInOrderWithTheirTimesAndTheChosenFile) {
  const auto now = fs::file_time_type::clock::now();
  const std::vector<common::RecoveryFileEntry> files = {
      {"/run/recovery.41.sxq", now}, {"/run/recovery.sxq", now - std::chrono::hours(26)}};
  TRecoveryForm form;
  form.Prepare(files);
  ASSERT_EQ(form.ListBox1->count(), 2);
  for (int i = 0; i < 2; ++i) {
    const std::string row = form.ListBox1->item(i)->text().toStdString();
    EXPECT_EQ(row, RecoveryFileRow(files[static_cast<std::size_t>(i)]));
    EXPECT_NE(row.find(files[static_cast<std::size_t>(i)].path.filename().string()),
              std::string::npos);
  }
  // A day apart: the dates differ, and the form "dd.mm.yyyy hh:mm:ss" starts each row.
  const std::string newer = RecoveryFileRow(files[0]), older = RecoveryFileRow(files[1]);
  EXPECT_NE(newer.substr(0, 10), older.substr(0, 10));
  EXPECT_EQ(newer[2], '.');
  EXPECT_EQ(newer[13], ':');

  EXPECT_EQ(form.Result(), std::nullopt) << "nothing before OK";
  form.ListBox1->setCurrentRow(1);
  form.Button1Click();
  EXPECT_EQ(form.Result(), fs::path("/run/recovery.sxq"));
  form.Prepare(files);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  form.Button2->click();  // Отмена
  EXPECT_EQ(form.Result(), std::nullopt);
}

}  // namespace
}  // namespace commonui
