/*
 * Asks for a name and a comment in a small modal dialog. The constructor builds and wires the
 * window once; Ask runs it with exec and copies the edits out only after accept. The form is
 * reused, so the edits themselves carry the texts over between calls.
 */
#include "common/ui/name_comment_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Named;

}  // namespace

TNameCommentForm::TNameCommentForm(const char* name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8("Имя и комментарий"));
  setModal(true);
  // These starting texts are set only here, not in Ask, so later showings don't reset them.
  Edit1 = Named(new QLineEdit(QStringLiteral("Search"), this), "Edit1");
  Edit2 = Named(new QLineEdit(QStringLiteral("Search Result"), this), "Edit2");
  StaticText1 = Named(new QLabel(QString::fromUtf8("Имя:"), this), "StaticText1");
  StaticText2 = Named(new QLabel(QString::fromUtf8("Комментарий:"), this), "StaticText2");
  StaticText1->setBuddy(Edit1);
  StaticText2->setBuddy(Edit2);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  // Enter in either edit therefore confirms the dialog.
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");
  auto* grid = new QGridLayout(this);
  grid->addWidget(StaticText1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(StaticText2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 2, 0, 1, 2);
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // The size has to be settled before centring, which depends on it.
  adjustSize();
  platform::CentreOnScreen(this);
}

// The caller's current values are not loaded into the edits; name and comment are written to,
// never read. Texts typed before a cancel stay in the edits for the next showing.
bool TNameCommentForm::Ask(std::string& name, std::string& comment) {
  if (exec() != QDialog::Accepted) return false;
  name = Edit1->text().toStdString();
  comment = Edit2->text().toStdString();
  return true;
}

void TNameCommentForm::Button1Click() { accept(); }

}  // namespace commonui
