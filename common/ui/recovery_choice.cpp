/*
 * Shows a list of recovery files and gives back the path of the chosen one. Prepare fills the
 * visible rows and paths_ side by side, OK or a double click sets accepted_, and Result turns the
 * current row into a path. Choose runs the three steps in that order.
 */
#include "common/ui/recovery_choice.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Named;

}  // namespace

std::string RecoveryFileRow(const common::RecoveryFileEntry& file) {
  // A file clock may count from another epoch, so the time is moved to the system clock before it
  // is read as seconds since 1970.
  const auto system = std::chrono::file_clock::to_sys(file.written);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  const QString time =
      QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  return time.toStdString() + "   " + file.path.filename().string();
}

TRecoveryForm::TRecoveryForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TRecoveryForm");
  setWindowTitle(QString::fromUtf8("Восстановление"));
  setModal(true);
  Label1 = Named(new QLabel(QString::fromUtf8("Файлы восстановления, последние сверху:"), this),
                 "Label1");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Label1->setBuddy(ListBox1);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");

  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addWidget(ListBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  top->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  // Cancel goes straight to reject and leaves accepted_ false, which is how Result tells it from
  // OK.
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this,
          platform::Guarded([this](QListWidgetItem*) { Button1Click(); }));
  resize(420, 260);
  platform::CentreOnScreen(this);
}

void TRecoveryForm::Prepare(const std::vector<common::RecoveryFileEntry>& files) {
  // The form can be filled and shown again; an OK given for an earlier list must not count for
  // this one.
  accepted_ = false;
  paths_.clear();
  ListBox1->clear();
  for (const common::RecoveryFileEntry& f : files) {
    // Paths and rows are added together, so a row number is also the index into paths_.
    paths_.push_back(f.path);
    ListBox1->addItem(QString::fromStdString(RecoveryFileRow(f)));
  }
  ListBox1->setCurrentRow(files.empty() ? -1 : 0);
}

std::optional<std::filesystem::path> TRecoveryForm::Result() const {
  const int row = ListBox1->currentRow();
  // The row alone is not enough: Prepare selects row 0, and that selection is still there after
  // Cancel.
  if (!accepted_ || row < 0 || static_cast<std::size_t>(row) >= paths_.size()) return std::nullopt;
  return paths_[static_cast<std::size_t>(row)];
}

std::optional<std::filesystem::path> TRecoveryForm::Choose(
    const std::vector<common::RecoveryFileEntry>& files) {
  Prepare(files);
  exec();
  return Result();
}

void TRecoveryForm::Button1Click() {
  accepted_ = true;
  accept();
}

}  // namespace commonui
