#include "common/ui/name_comment_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"

namespace commonui {
namespace {

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

TNameCommentForm::TNameCommentForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Имя и комментарий"));
  Edit1 = Named(new QLineEdit("Search", this), "Edit1");
  Edit2 = Named(new QLineEdit("Search Result", this), "Edit2");
  StaticText1 = Named(new QLabel(QString::fromUtf8("Имя:"), this), "StaticText1");
  StaticText2 = Named(new QLabel(QString::fromUtf8("Комментарий:"), this), "StaticText2");
  Button1 = Named(new QPushButton("OK", this), "Button1");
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
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  CenterOnScreen(this);
}

void TNameCommentForm::Button1Click() {
  if (Apply) Apply(Edit1->text().toStdString(), Edit2->text().toStdString());
  accept();
}

}  // namespace commonui
