#include "rozararez/shell/add_to_bus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/langtables.h"
#include "common/ui/choice_keys.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

namespace {

using platform::qt::Named;

// "Сеть с таким именем уже существует. Присвоить сети указанное имя и объединить по именам?"
constexpr int kMsgJoinNets = 41;

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm4");
  setWindowTitle(QStringLiteral("Добавление к шине"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  StaticText1 = Named(new QLabel(QStringLiteral("Добавить как:"), this), "StaticText1");
  Edit1 = Named(new QLineEdit(QStringLiteral("Новая сеть"), this), "Edit1");
  StaticText2 = Named(new QLabel(QStringLiteral("Доступные:"), this), "StaticText2");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* top = new QVBoxLayout(this);
  top->addWidget(StaticText1);
  top->addWidget(Edit1);
  top->addWidget(StaticText2);
  top->addWidget(ListBox1);
  top->addLayout(buttons);

  commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button2Click(); }));
  setFixedSize(260, 300);
  platform::CentreOnScreen(this);
}

void TForm4::ApplyLanguage(const common::TLanguage& lang) {
  commonui::ApplyLanguageForm(this, lang, LanguageProgram(), kLangAddToBus);
  if (const std::string& q = common::LangMessage(lang, kMsgJoinNets); !q.empty()) JoinQuestion = q;
}

bool TForm4::Execute(const Schematic& doc, int bus, const std::string& preset, int joining) {
  Edit1->setText(QString::fromStdString(preset));
  FormShow(doc, bus);
  doc_ = &doc;
  bus_ = bus;
  joining_ = joining;
  // Only OK accepts: the close box and Escape reject like Cancel, so that a closed window
  // never passes on the name of an earlier one.
  const bool accepted = exec() == QDialog::Accepted;
  doc_ = nullptr;
  return accepted;
}

bool TForm4::JoinsAnotherNet(const std::string& name) const {
  if (doc_ == nullptr || joining_ < 0 || bus_ < 0 ||
      bus_ >= static_cast<int>(doc_->SchBuses.size()))
    return false;
  const std::vector<TNet>& nets = doc_->SchNets;
  for (const std::int32_t m : doc_->SchBuses[static_cast<std::size_t>(bus_)].memberNets)
    if (m != joining_ && m >= 0 && m < static_cast<int>(nets.size()) &&
        nets[static_cast<std::size_t>(m)].used && nets[static_cast<std::size_t>(m)].name == name)
      return true;
  return false;
}

void TForm4::FormShow(const Schematic& doc, int bus) {
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  if (bus >= 0 && bus < static_cast<int>(doc.SchBuses.size()))
    for (const std::int32_t n : doc.SchBuses[bus].memberNets)
      if (n >= 0 && n < static_cast<int>(doc.SchNets.size()))
        ListBox1->addItem(QString::fromStdString(doc.SchNets[n].name));
  // No row is current at opening, and none becomes current when the list takes the focus: the
  // first key or click chooses.
  ListBox1->setCurrentIndex(QModelIndex());
}

void TForm4::ListBox1Click() {
  if (const QListWidgetItem* item = ListBox1->currentItem()) Edit1->setText(item->text());
}

void TForm4::Button1Click() {
  const std::string name = Edit1->text().toStdString();
  // Two nets made one by a name on the bus: asked as a rename into a name in use is.
  if (JoinsAnotherNet(name) && platform::MessageYesNo(JoinQuestion) != platform::MsgResult::Yes) {
    Edit1->setFocus();
    Edit1->selectAll();
    return;
  }
  BusNetName = name;
  accept();
}

void TForm4::Button2Click() { reject(); }

}  // namespace rozararez
