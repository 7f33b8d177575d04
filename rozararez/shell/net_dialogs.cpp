/*
 * Builds and drives two small stay-on-top Qt dialogs over a schematic: one lists a bus's member
 * nets and has the selected ones deleted, the other picks a single net. FormShow must run first in
 * both, because it stores the pointer the handlers read and fills the boxes; the schematic has to
 * outlive that use. Deletion goes out through a callback, since the dialogs hold the schematic as
 * const. The net choice is left in public fields for the caller to read after closing.
 */
#include "rozararez/shell/net_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "platform/handler_guard.h"
#include "platform/window_rules.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/net_commands.h"

namespace rozararez {

namespace {

using platform::qt::Q;

// Clears first, so showing a dialog again does not append to the old names. Items keep the
// vector's order, which is what lets a row number serve as a rank.
void Fill(QComboBox* box, const std::vector<std::string>& names) {
  box->clear();
  for (const std::string& n : names) box->addItem(Q(n));
}

// FormCreate of both: the bottom right corner of the screen.
void ToBottomRight(QDialog& d) { platform::PlaceAtBottomRight(&d); }

void DialogBorder(QDialog& d) {
  // This call replaces the whole flag set, so Qt::Dialog has to be named again beside the hints.
  d.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

}  // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm6");
  DialogBorder(*this);
  setWindowTitle(QString::fromUtf8("Сети"));
  StaticText1 = new QLabel(QString::fromUtf8("Шина:"), this);
  StaticText1->setObjectName("StaticText1");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(false);
  StaticText2 = new QLabel(QString::fromUtf8("Список сетей:"), this);
  StaticText2->setObjectName("StaticText2");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Button1 = new QPushButton(QString::fromUtf8("Удалить"), this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(QString::fromUtf8("Закрыть"), this);
  Button2->setObjectName("Button2");
  auto* grid = new QGridLayout(this);
  grid->addWidget(StaticText1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(StaticText2, 1, 0, 1, 2);
  grid->addWidget(ListBox1, 2, 0, 1, 2);
  grid->addWidget(Button1, 3, 0);
  grid->addWidget(Button2, 3, 1);
  // The activated signal comes only from a user's choice, so setCurrentIndex in FormShow does not
  // run ComboBox1Change.
  connect(ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int i) { ComboBox1Change(i); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { accept(); });
  ToBottomRight(*this);
}

void TForm6::FormShow(const Schematic& doc, int popupBus) {
  doc_ = &doc;
  BusTableBus = UsedBusAtRank(doc, 0);
  if (popupBus >= 0) BusTableBus = popupBus;
  Fill(ComboBox1, UsedBusNames(doc));
  int rank = -1;
  // With used buses 2, 5 and 7 and popup bus 5, the loop stops at rank 3 and leaves rank at 1. A
  // bus that is not among the used ones leaves -1, so the box shows no choice.
  for (int r = 0; UsedBusAtRank(doc, r) >= 0; ++r)
    if (UsedBusAtRank(doc, r) == BusTableBus) rank = r;
  ComboBox1->setCurrentIndex(rank);
  FillBusNetList();
}

void TForm6::ComboBox1Change(int index) {
  if (doc_ == nullptr) return;
  BusTableBus = UsedBusAtRank(*doc_, index);
  FillBusNetList();
}

void TForm6::FillBusNetList() {
  ListBox1->clear();
  if (doc_ == nullptr) return;
  for (const std::string& n : BusMemberNames(*doc_, BusTableBus)) ListBox1->addItem(Q(n));
}

void TForm6::Button1Click() {
  // Positions are list rows in ascending order, and they match the order of BusMemberNames from
  // the last fill.
  std::vector<int> positions;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) positions.push_back(i);
  if (positions.empty() || BusTableBus < 0) return;
  if (DeleteMembers) DeleteMembers(BusTableBus, positions);
  // Reads the members again through doc_, so the list shows what the callback left in the bus.
  FillBusNetList();
}

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm7");
  DialogBorder(*this);
  setWindowTitle(QString::fromUtf8("Сеть"));
  StaticText1 = new QLabel(QString::fromUtf8("Выберите сеть:"), this);
  StaticText1->setObjectName("StaticText1");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(false);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Соединить без связи"), this);
  CheckBox1->setObjectName("CheckBox1");
  Button1 = new QPushButton(QString::fromUtf8("OK"), this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton(QString::fromUtf8("Отмена"), this);
  Button2->setObjectName("Button2");
  auto* grid = new QGridLayout(this);
  grid->addWidget(StaticText1, 0, 0, 1, 2);
  grid->addWidget(ComboBox1, 1, 0, 1, 2);
  grid->addWidget(CheckBox1, 2, 0, 1, 2);
  grid->addWidget(Button1, 3, 0);
  grid->addWidget(Button2, 3, 1);
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  ToBottomRight(*this);
}

void TForm7::FormShow(const Schematic& doc) {
  doc_ = &doc;
  Fill(ComboBox1, UsedNetNames(doc));
  // An empty list gets -1, which is no selection.
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  // Closing without a button therefore still reports no net.
  ChosenNet = -1;
}

void TForm7::Button1Click() {
  if (doc_ != nullptr) ChosenNet = ChosenNetNamed(*doc_, ComboBox1->currentText().toStdString());
  // Updated on OK alone; cancelling keeps the earlier value.
  ConnectWithoutWire = CheckBox1->isChecked();
  accept();
}

void TForm7::Button2Click() {
  ChosenNet = -1;
  reject();
}

}  // namespace rozararez
