#include "common/ui/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt_helpers.h"

namespace commonui {

THelpForm::THelpForm(QWidget* parent) : QDialog(parent, Qt::Window) {
  using platform::qt::Named;
  setObjectName("THelpForm");
  setWindowTitle(QString::fromUtf8("Справка"));
  Browser = Named(new QTextBrowser(this), "Browser");
  // Links to other pages of the folder open here; web addresses go to the desktop.
  Browser->setOpenExternalLinks(true);
  Button1 = Named(new QPushButton(QString::fromUtf8("Назад"), this), "Button1");
  Button1->setEnabled(false);
  Button2 = Named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button2");

  auto* top = new QVBoxLayout(this);
  top->addWidget(Browser);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addStretch();
  buttons->addWidget(Button2);
  top->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(Browser, &QTextBrowser::backwardAvailable, Button1, &QPushButton::setEnabled);
  connect(Button2, &QPushButton::clicked, this, &QDialog::close);
  resize(900, 700);
}

bool THelpForm::ShowPage(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  Browser->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  return true;
}

std::optional<std::string> ShowHelpInOwnWindow(std::optional<std::string> failure,
                                               const std::filesystem::path& file, QWidget* owner,
                                               const std::function<void(QWidget&)>& applyTexts) {
  if (!failure) return std::nullopt;
  auto* form = owner != nullptr ? owner->findChild<THelpForm*>(QString(), Qt::FindDirectChildrenOnly)
                                : nullptr;
  const bool made = form == nullptr;
  if (made) {
    form = new THelpForm(owner);
    if (owner == nullptr) form->setAttribute(Qt::WA_DeleteOnClose);
    if (applyTexts) applyTexts(*form);
  }
  if (!form->ShowPage(file)) {
    if (made) form->deleteLater();
    return failure;
  }
  form->show();
  form->raise();
  form->activateWindow();
  return std::nullopt;
}

}  // namespace commonui
