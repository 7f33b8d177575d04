#include "common/ui/name_comment_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"

namespace commonui {

TNameCommentForm::TNameCommentForm(const char* name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8("Имя и комментарий"));
  setModal(true);
  auto* StaticText1 = new QLabel(QString::fromUtf8("Имя:"), this);
  StaticText1->setObjectName("StaticText1");
  auto* StaticText2 = new QLabel(QString::fromUtf8("Комментарий:"), this);
  StaticText2->setObjectName("StaticText2");
  Edit1 = new QLineEdit(QStringLiteral("Search"), this);
  Edit1->setObjectName("Edit1");
  Edit2 = new QLineEdit(QStringLiteral("Search Result"), this);
  Edit2->setObjectName("Edit2");
  StaticText1->setBuddy(Edit1);
  StaticText2->setBuddy(Edit2);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(StaticText1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(StaticText2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Button1, 2, 1, Qt::AlignRight);
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  adjustSize();
  CenterOnScreen(this);
}

void TNameCommentForm::Ask(std::string& name, std::string& comment) {
  name_ = &name;
  comment_ = &comment;
  exec();
  name_ = comment_ = nullptr;
}

void TNameCommentForm::Button1Click() {
  if (name_) *name_ = Edit1->text().toStdString();
  if (comment_) *comment_ = Edit2->text().toStdString();
  accept();
}

}  // namespace commonui
