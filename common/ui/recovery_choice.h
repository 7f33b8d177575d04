#pragma once
// "Восстановление": the recovery files present (one per running or crashed copy of the program),
// newest first with the time each was written, for "Восстановить последний" of the layout and
// the schematic program. Each program gives it its texts from its own window table.
#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/recovery_file.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace commonui {

class TRecoveryForm : public QDialog {
 public:
  explicit TRecoveryForm(QWidget* parent = nullptr);

  // The rows of `files` in their order (newest first), the first one chosen.
  void Prepare(const std::vector<common::RecoveryFileEntry>& files);
  // The file of the chosen row after OK; nothing after Cancel or closing.
  std::optional<std::filesystem::path> Result() const;
  // Prepare, shown modally, Result.
  std::optional<std::filesystem::path> Choose(const std::vector<common::RecoveryFileEntry>& files);

  void Button1Click();  // "OK"

  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;  // "Отмена"

 private:
  std::vector<std::filesystem::path> paths_;
  bool accepted_ = false;
};

// A row of the list: the local time the file was written ("14.12.2026 16:05:31") and its name.
std::string RecoveryFileRow(const common::RecoveryFileEntry& file);

}  // namespace commonui
