/*
 * Shows a local help page in a browser window with back and close buttons. The fallback function
 * acts only when it is handed a failure and the page exists; it then finds or creates the window,
 * loads the page and brings it forward.
 */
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
  // With no history yet there is nothing to go back to; backwardAvailable switches the button from
  // here on.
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
  // The error_code form answers false on a file system error instead of throwing. The page shown
  // before then stays.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  Browser->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  return true;
}

std::optional<std::string> ShowHelpInOwnWindow(std::optional<std::string> failure,
                                               const std::filesystem::path& file, QWidget* owner,
                                               const std::function<void(QWidget&)>& applyTexts) {
  if (!failure) return std::nullopt;
  std::error_code ec;
  // Checked before a window is looked for or made, so a missing page opens nothing and the
  // caller's failure comes back unchanged.
  if (!std::filesystem::is_regular_file(file, ec)) return failure;
  // The window class has no meta-object of its own: a qobject_cast would take any dialog.
  THelpForm* form = nullptr;
  // A child that does not match sets form back to null, so null after the loop means the owner has
  // no help window yet.
  if (owner != nullptr)
    for (QObject* child : owner->children())
      if ((form = dynamic_cast<THelpForm*>(child)) != nullptr) break;
  if (form == nullptr) {
    form = new THelpForm(owner);
    // Without an owner no parent would delete the window, and a later call could not find it
    // again, so it deletes itself on closing.
    if (owner == nullptr) form->setAttribute(Qt::WA_DeleteOnClose);
    if (applyTexts) applyTexts(*form);
  }
  form->ShowPage(file);
  form->show();
  form->raise();
  form->activateWindow();
  return std::nullopt;
}

}  // namespace commonui
