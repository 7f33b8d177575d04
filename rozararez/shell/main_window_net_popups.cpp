// The sheet tabs' menu (PagePopUp) and the menus of ports (ViaPopUp), nets (NetPopup), buses
// (BusPopup) and pins (ContPopUp), with the two small dialogs their commands open. The commands
// themselves live in the editor; this file gives their rows and trees, and answers the commands'
// questions with boxes.
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

#include "common/langtables.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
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

}  // namespace

const TContextMenuTrees& NetContextMenuTrees() {
  static const TContextMenuTrees trees = {
      {"PagePopUp", {{"NP_Add"}, {"NP_Delete"}, {"NP_Rename"}}},
      {"ViaPopUp",
       {{"NV_Name"}, {"N3"}, {"NV_Cut"}, {"NV_Copy"}, {"NV_Delete"}, {"N6"}, {"NV_Group"},
        {"NV_Ungroup"}}},
      {"NetPopup",
       {{"NN_Name"}, {"N4"}, {"NN_CreateLine"}, {"NN_BusConnect"}, {"N11"}, {"NN_Owners"},
        {"N15"}, {"NN_CropLine"}, {"N20"}, {"NN_Cut"}, {"NN_Copy"}, {"NN_Delete"}, {"N5"},
        {"NN_Group"}, {"NN_Ungroup"}, {"NN_Properties"}}},
      // The group items' separator stands before the net list here.
      {"BusPopup",
       {{"NB_Name"}, {"N7"}, {"NB_CreateLine"}, {"N17"}, {"NB_Cropline"}, {"N25"}, {"NB_Cut"},
        {"NB_Copy"}, {"NB_Delete"}, {"NB_Group"}, {"NB_Ungroup"}, {"N23"}, {"NB_NetList"}}},
      {"ContPopUp",
       {{"NC_Name"}, {"N18"}, {"NC_NetName"}, {"NC_AddToNet"}, {"NC_DeleteFromNet"}, {"N24"},
        {"NC_NetTable"}}},
  };
  return trees;
}

std::vector<commonui::TCommand> TForm1::NetPopupCommands() {
  using commonui::kCmdMenuOwned;
  using commonui::kCmdSeparator;
  // The menus' first items name their target.
  auto name = [this](std::int32_t TEditorState::*target, auto list) {
    return [this, target, list]() -> std::string {
      const auto& items = document_.Model.*list;
      const std::int32_t k = editor_.*target;
      return k >= 0 && static_cast<std::size_t>(k) < items.size()
                 ? items[static_cast<std::size_t>(k)].name
                 : std::string();
    };
  };
  auto popup = [this](void (*command)(TPopupContext&)) {
    return [this, command] { RunPopupCommand(command); };
  };
  std::vector<commonui::TCommand> rows = {
      {.id = "NV_Name", .flags = kCmdMenuOwned, .run = popup(NV_NameClick),
       .caption = name(&TEditorState::HoverPort, &Schematic::SchPorts)},
      {.id = "NN_Name", .flags = kCmdMenuOwned, .run = popup(NN_NameClick),
       .caption = name(&TEditorState::PopupNet, &Schematic::SchNets)},
      {.id = "NN_CreateLine", .lang = MenuRecord(125), .flags = kCmdMenuOwned,
       .run = popup(NN_CreateLineClick)},
      {.id = "NN_BusConnect", .lang = MenuRecord(126), .flags = kCmdMenuOwned,
       .run = [this] { BusConnectItemClick(); },
       .visible = [this] {
         const int net = editor_.PopupNet;
         return net >= 0 && net < static_cast<int>(document_.Model.SchNets.size()) &&
                NetCurrentWireOnBus(document_.Model, net);
       }},
      {.id = "NN_Owners", .lang = MenuRecord(127), .flags = kCmdMenuOwned,
       .run = [this] { NetOwnersItemClick(); }},
      {.id = "NN_CropLine", .lang = MenuRecord(128), .flags = kCmdMenuOwned,
       .run = popup(NN_CropLineClick)},
      {.id = "NN_Properties", .lang = MenuRecord(55), .flags = kCmdMenuOwned,
       .run = [this] { NetPropertiesItemClick(); }},
      {.id = "NB_Name", .flags = kCmdMenuOwned, .run = popup(NB_NameClick),
       .caption = name(&TEditorState::PopupBus, &Schematic::SchBuses)},
      {.id = "NB_CreateLine", .lang = MenuRecord(125), .flags = kCmdMenuOwned,
       .run = popup(NB_CreateLineClick)},
      {.id = "NB_Cropline", .lang = MenuRecord(128), .flags = kCmdMenuOwned,
       .run = popup(NB_CroplineClick)},
      {.id = "NB_NetList", .lang = MenuRecord(129), .flags = kCmdMenuOwned,
       .run = [this] { NetListItemClick(); }},
  };
  for (const char* separator : {"N3", "N4", "N11", "N15", "N20", "N7", "N17", "N25"})
    rows.push_back({.id = separator, .flags = kCmdSeparator});
  const std::pair<TPopupEditIds, std::int32_t TEditorState::*> edits[] = {
      {{nullptr, "NV_Cut", "NV_Copy", "NV_Delete", "N6", "NV_Group", "NV_Ungroup"},
       &TEditorState::HoverPort},
      {{nullptr, "NN_Cut", "NN_Copy", "NN_Delete", "N5", "NN_Group", "NN_Ungroup"},
       &TEditorState::PopupNet},
      {{nullptr, "NB_Cut", "NB_Copy", "NB_Delete", "N23", "NB_Group", "NB_Ungroup"},
       &TEditorState::PopupBus}};
  for (const auto& [ids, target] : edits)
    for (commonui::TCommand& row : PopupEditCommands(ids, target)) rows.push_back(std::move(row));
  return rows;
}

// The pin's menu offers the net items to a pin on a net, joining one to a pin without.
std::vector<commonui::TCommand> TForm1::PinPopupCommands() {
  using commonui::kCmdMenuOwned;
  using commonui::kCmdSeparator;
  auto connected = [this] {
    const TECont* pin = PopupPinRecord(document_.Model, editor_);
    return pin != nullptr && pin->connected;
  };
  auto popup = [this](void (*command)(TPopupContext&)) {
    return [this, command] { RunPopupCommand(command); };
  };
  return {
      {.id = "NC_Name", .lang = MenuRecord(130), .flags = kCmdMenuOwned, .run = popup(NC_NameClick)},
      {.id = "NC_NetName", .lang = MenuRecord(131), .flags = kCmdMenuOwned,
       .run = popup(NC_NetNameClick), .visible = connected},
      {.id = "NC_AddToNet", .lang = MenuRecord(132), .flags = kCmdMenuOwned,
       .run = [this] { AddToNetItemClick(); }, .visible = [connected] { return !connected(); }},
      {.id = "NC_DeleteFromNet", .lang = MenuRecord(133), .flags = kCmdMenuOwned,
       .run = popup(NC_DeleteFromNetClick), .visible = connected},
      {.id = "NC_NetTable", .lang = MenuRecord(127), .flags = kCmdMenuOwned,
       .run = [this] { PinNetTableItemClick(); }, .visible = connected},
      {.id = "N24", .flags = kCmdSeparator, .visible = connected},
      {.id = "N18", .flags = kCmdSeparator},
  };
}

// The sheet tabs' menu acts on the sheet the right press made current.
std::vector<commonui::TCommand> TForm1::SheetTabCommands() {
  using commonui::kCmdMenuOwned;
  return {
      {.id = "NP_Add", .lang = MenuRecord(122), .flags = kCmdMenuOwned,
       .run = [this] { RunPopupCommand(NP_AddClick); }},
      {.id = "NP_Delete", .lang = MenuRecord(123), .flags = kCmdMenuOwned,
       .run = [this] { RunPopupCommand([](TPopupContext& c) { NP_DeleteClick(c); }); }},
      {.id = "NP_Rename", .lang = MenuRecord(124), .flags = kCmdMenuOwned,
       .run = [this] { RunPopupCommand(NP_RenameClick); }},
  };
}

void TForm1::BuildNetPopups() {
  TabSet1->installEventFilter(new TabPress(*this, this));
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

void TForm1::BusConnectItemClick() {
  RunPopupCommand([this](TPopupContext& c) {
    WindowDialogs dialogs(AddToBusWindow(), *Form7, [this](QDialog& d) { RunDialog(d); });
    NN_BusConnectClick(c, dialogs);
  });
}

void TForm1::AddToNetItemClick() {
  RunPopupCommand([this](TPopupContext& c) {
    WindowDialogs dialogs(AddToBusWindow(), *Form7, [this](QDialog& d) { RunDialog(d); });
    NC_AddToNetClick(c, dialogs);
  });
}

void TForm1::NetListItemClick() {
  Form6->FormShow(document_.Model, editor_.PopupBus);
  RunDialog(*Form6);
  editor_.PopupBus = -1;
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
}

}  // namespace rozararez
