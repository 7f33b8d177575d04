// The sheet tabs' menu (PagePopUp) and the menus of ports (ViaPopUp), nets (NetPopup), buses
// (BusPopup) and pins (ContPopUp), with the two small dialogs their commands open. The commands
// themselves live in the editor; this file builds the items, readies them for the target the
// editor recorded and answers the commands' questions with boxes.
#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

#include "common/langtables.h"
#include "common/ui/language_applier.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/net_commands.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/sheet_commands.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/shell/add_to_bus.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/net_dialogs.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

namespace {

using platform::qt::Q;

// The commands' questions as the standard boxes, their texts from the program's language.
class BoxPrompts : public TPopupPrompts {
 public:
  explicit BoxPrompts(const common::TLanguage& lang) : lang_(lang) {}
  std::string Text(int message) override { return common::LangMessage(lang_, message); }
  std::string Input(const std::string& caption, const std::string& prompt,
                    const std::string& value) override {
    return platform::InputBox(caption, prompt, value);
  }
  bool Confirm(const std::string& text) override {
    return platform::MessageYesNo(text) == platform::MsgResult::Yes;
  }
  void Inform(const std::string& text) override { platform::ShowMessage(text); }

 private:
  const common::TLanguage& lang_;
};

// The add-to-bus window for the name a net takes into a bus, the net chooser, and the router
// that lays a pin's wire to its new net.
class WindowDialogs : public TNetDialogs {
 public:
  WindowDialogs(TForm4& form4, TForm7& form7, std::function<void(QDialog&)> run)
      : form4_(form4), form7_(form7), run_(std::move(run)) {}
  std::optional<std::string> ChooseBusNetName(const Schematic& doc, int bus,
                                              const std::string& netName) override {
    if (!form4_.Execute(doc, bus, netName)) return std::nullopt;
    return form4_.BusNetName;
  }
  int ChooseNet(const Schematic& doc, bool& withoutWire) override {
    form7_.FormShow(doc);
    run_(form7_);
    withoutWire = form7_.ConnectWithoutWire;
    return form7_.ChosenNet;
  }
  WirePathFinder* Finder() override { return &finder_; }

 private:
  TForm4& form4_;
  TForm7& form7_;
  std::function<void(QDialog&)> run_;
  TWirePathFinder finder_;
};

// Right presses on the sheet tabs.
class TabPress : public QObject {
 public:
  TabPress(TForm1& form, QObject* parent) : QObject(parent), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, e);
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::RightButton) return false;
    platform::Guarded([&] { form_.TabSet1MouseDown(m->button(), m->position().toPoint()); })();
    return true;
  }

 private:
  TForm1& form_;
};

QAction* Item(QMenu* menu, const char* name, const char* caption,
              std::function<void()> command = {}) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  if (command) {
    QObject::connect(a, &QAction::triggered, menu,
                     platform::Guarded([command = std::move(command)](bool) { command(); }));
  } else {
    a->setEnabled(false);  // its window is not built yet
  }
  return a;
}

QAction* Separator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(name);
  return a;
}

void Show(QMenu* menu, const char* item, bool on) {
  if (auto* a = menu->findChild<QAction*>(item)) a->setVisible(on);
}

}  // namespace

void TForm1::BuildNetPopups() {
  PagePopUp = new QMenu(this);
  PagePopUp->setObjectName("PagePopUp");
  Item(PagePopUp, "NP_Add", "Вставить", [this] { RunPopupCommand(NP_AddClick); });
  Item(PagePopUp, "NP_Delete", "Удалить", [this] {
    RunPopupCommand([](TPopupContext& c) { NP_DeleteClick(c); });
  });
  Item(PagePopUp, "NP_Rename", "Переименовать", [this] { RunPopupCommand(NP_RenameClick); });
  connect(PagePopUp, &QMenu::aboutToShow, this,
          platform::Guarded([this](auto&&...) { UpdateEditMenuState(); }));
  TabSet1->installEventFilter(new TabPress(*this, this));

  // The five edit items of the port, net and bus menus run the main menu's on the selection.
  auto edits = [this](QMenu* m, const std::string& prefix, std::int32_t TEditorState::*target,
                      const char* separator) {
    const std::pair<const char*, void (TForm1::*)()> items[] = {
        {"Cut", &TForm1::N_CutClick}, {"Copy", &TForm1::N_CopyClick},
        {"Delete", &TForm1::N_DeleteClick}};
    const char* captions[] = {"Вырезать", "Копировать", "Удалить"};
    const char* keys[] = {"Ctrl+X", "Ctrl+C", "Delete"};
    for (int i = 0; i < 3; ++i) {
      const auto handler = items[i].second;
      QAction* a = Item(m, (prefix + items[i].first).c_str(), captions[i], [this, handler, target] {
        (this->*handler)();
        editor_.*target = -1;
        UpdateEditMenuState();
      });
      a->setShortcut(QKeySequence(QString::fromLatin1(keys[i])));
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    Separator(m, separator);
    Item(m, (prefix + "Group").c_str(), "Объединить в группу", [this, target] {
      GroupDocumentSelection(document_, *this);
      editor_.*target = -1;
      UpdateEditMenuState();
      RequestRedraw();
    });
    Item(m, (prefix + "Ungroup").c_str(), "Разбить группу", [this, target] {
      UngroupDocumentSelection(document_, *this);
      editor_.*target = -1;
      UpdateEditMenuState();
      RequestRedraw();
    });
  };

  Item(ViaPopUp, "NV_Name", "", [this] { RunPopupCommand(NV_NameClick); });
  Separator(ViaPopUp, "N3");
  edits(ViaPopUp, "NV_", &TEditorState::HoverPort, "N6");

  Item(NetPopup, "NN_Name", "", [this] { RunPopupCommand(NN_NameClick); });
  Separator(NetPopup, "N4");
  Item(NetPopup, "NN_CreateLine", "Разделить линию", [this] { RunPopupCommand(NN_CreateLineClick); });
  Item(NetPopup, "NN_BusConnect", "Соединение с шиной...", [this] {
    RunPopupCommand([this](TPopupContext& c) {
      WindowDialogs dialogs(AddToBusWindow(), *Form7, [this](QDialog& d) { RunDialog(d); });
      NN_BusConnectClick(c, dialogs);
    });
  });
  Separator(NetPopup, "N11");
  Item(NetPopup, "NN_Owners", "Таблица связей...");
  Separator(NetPopup, "N15");
  Item(NetPopup, "NN_CropLine", "Удалить линию", [this] { RunPopupCommand(NN_CropLineClick); });
  Separator(NetPopup, "N20");
  edits(NetPopup, "NN_", &TEditorState::PopupNet, "N5");
  Item(NetPopup, "NN_Properties", "Свойства...");

  Item(BusPopup, "NB_Name", "", [this] { RunPopupCommand(NB_NameClick); });
  Separator(BusPopup, "N7");
  Item(BusPopup, "NB_CreateLine", "Разделить линию", [this] { RunPopupCommand(NB_CreateLineClick); });
  Separator(BusPopup, "N17");
  Item(BusPopup, "NB_Cropline", "Удалить линию", [this] { RunPopupCommand(NB_CroplineClick); });
  Separator(BusPopup, "N25");
  edits(BusPopup, "NB_", &TEditorState::PopupBus, "N23");
  // The group items' separator stands before the net list here.
  BusPopup->removeAction(BusPopup->findChild<QAction*>("N23"));
  BusPopup->addAction(BusPopup->findChild<QAction*>("N23"));
  Item(BusPopup, "NB_NetList", "Список сетей...", [this] {
    Form6->FormShow(document_.Model, editor_.PopupBus);
    RunDialog(*Form6);
    editor_.PopupBus = -1;
  });

  Item(ContPopUp, "NC_Name", "Имя вывода...", [this] { RunPopupCommand(NC_NameClick); });
  Separator(ContPopUp, "N18");
  Item(ContPopUp, "NC_NetName", "Имя сети...", [this] { RunPopupCommand(NC_NetNameClick); });
  Item(ContPopUp, "NC_AddToNet", "Добавить в сеть...", [this] {
    RunPopupCommand([this](TPopupContext& c) {
      WindowDialogs dialogs(AddToBusWindow(), *Form7, [this](QDialog& d) { RunDialog(d); });
      NC_AddToNetClick(c, dialogs);
    });
  });
  Item(ContPopUp, "NC_DeleteFromNet", "Удалить из сети", [this] { RunPopupCommand(NC_DeleteFromNetClick); });
  Separator(ContPopUp, "N24");
  Item(ContPopUp, "NC_NetTable", "Таблица связей...");

  Form6 = new TForm6(this);
  Form6->DeleteMembers = [this](int bus, const std::vector<int>& positions) {
    RunPopupCommand([bus, &positions](TPopupContext& c) { DeleteBusMembersClick(c, bus, positions); });
  };
  Form7 = new TForm7(this);
  if (program_ != nullptr) {
    commonui::ApplyLanguageForm(Form6, program_->Lang, LanguageProgram(), kLangBusNets);
    commonui::ApplyLanguageForm(Form7, program_->Lang, LanguageProgram(), kLangChooseNet);
  }
}

void TForm1::RunPopupCommand(const std::function<void(TPopupContext&)>& command) {
  const common::TLanguage& lang =
      program_ != nullptr ? program_->Lang : common::BuiltInLanguage(LanguageProgram());
  BoxPrompts ask(lang);
  TPopupContext c{document_, editor_, *this, ask, pointerEditor_.get()};
  command(c);
  SyncSheetTabs();
  SetScrollRanges();
  UpdateMenuState();
  UpdateEditMenuState();
  RequestRedraw();
}

void TForm1::RunDialog(QDialog& dialog) {
  if (DialogHook) {
    DialogHook(dialog);
    return;
  }
  dialog.exec();
}

void TForm1::TabSet1MouseDown(Qt::MouseButton button, const QPoint& pos) {
  if (button != Qt::RightButton) return;
  const int tab = TabSet1->tabAt(pos);
  if (tab >= 0) TabSet1->setCurrentIndex(tab);
  if (PagePopupHook) {
    PagePopupHook(PagePopUp);
    return;
  }
  PagePopUp->popup(QCursor::pos());
}

void TForm1::PreparePortMenuItems() {
  Schematic& m = document_.Model;
  const int port = editor_.HoverPort;
  if (port < 0 || port >= static_cast<int>(m.SchPorts.size())) return;
  Image1->setCursor(Qt::ArrowCursor);
  m.SchPorts[port].selected = true;
  SelectGroup(m, m.SchPorts[port].group, true);
  Redraw();
  ViaPopUp->findChild<QAction*>("NV_Name")->setText(Q(m.SchPorts[port].name));
  const bool group = CanGroupSelection(m), ungroup = AnyGroupSelected(m);
  Show(ViaPopUp, "NV_Group", group);
  Show(ViaPopUp, "NV_Ungroup", ungroup);
  Show(ViaPopUp, "N6", group || ungroup);
}

void TForm1::PrepareNetMenuItems() {
  const Schematic& m = document_.Model;
  const int net = editor_.PopupNet;
  if (net < 0 || net >= static_cast<int>(m.SchNets.size())) return;
  NetPopup->findChild<QAction*>("NN_Name")->setText(Q(m.SchNets[net].name));
  Show(NetPopup, "NN_BusConnect", NetCurrentWireOnBus(m, net));
  const bool group = CanGroupSelection(m), ungroup = AnyGroupSelected(m);
  Show(NetPopup, "NN_Group", group);
  Show(NetPopup, "NN_Ungroup", ungroup);
  Show(NetPopup, "N5", group || ungroup);
}

void TForm1::PrepareBusMenuItems() {
  const Schematic& m = document_.Model;
  const int bus = editor_.PopupBus;
  if (bus < 0 || bus >= static_cast<int>(m.SchBuses.size())) return;
  BusPopup->findChild<QAction*>("NB_Name")->setText(Q(m.SchBuses[bus].name));
  const bool group = CanGroupSelection(m), ungroup = AnyGroupSelected(m);
  Show(BusPopup, "NB_Group", group);
  Show(BusPopup, "NB_Ungroup", ungroup);
  Show(BusPopup, "N23", group || ungroup);
}

void TForm1::PreparePinMenuItems() {
  const TECont* pin = PopupPinRecord(document_.Model, editor_);
  const bool connected = pin != nullptr && pin->connected;
  for (const char* item : {"NC_NetName", "NC_DeleteFromNet", "NC_NetTable", "N24"})
    Show(ContPopUp, item, connected);
  Show(ContPopUp, "NC_AddToNet", !connected);
}

}  // namespace rozararez
