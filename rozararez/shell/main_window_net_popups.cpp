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
    // Given up, the value stays as it is.
    return platform::InputBox(caption, prompt, value).value_or(value);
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
  std::optional<std::string> ChooseBusNetName(const Schematic& doc, int bus, int net,
                                              const std::string& netName) override {
    if (!form4_.Execute(doc, bus, netName, net)) return std::nullopt;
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
  auto onBus = [this] {
    const int net = editor_.PopupNet;
    return net >= 0 && net < static_cast<int>(document_.Model.SchNets.size()) &&
           NetCurrentWireOnBus(document_.Model, net);
  };
  std::vector<commonui::TCommand> rows = {
      PopupNameItem("NV_Name", PopupRun(NV_NameClick),
                    name(&TEditorState::HoverPort, &Schematic::SchPorts)),
      PopupNameItem("NN_Name", PopupRun(NN_NameClick),
                    name(&TEditorState::PopupNet, &Schematic::SchNets)),
      PopupItem("NN_CreateLine", 125, PopupRun(NN_CreateLineClick)),
      PopupItem("NN_BusConnect", 126, [this] { BusConnectItemClick(); }, onBus),
      PopupItem("NN_Owners", 127, [this] { PopupNetClick(&TForm1::ShowNetTable); }),
      PopupItem("NN_CropLine", 128, PopupRun(NN_CropLineClick)),
      PopupItem("NN_Properties", 55, [this] { PopupNetClick(&TForm1::ShowNetProperties); }),
      PopupNameItem("NB_Name", PopupRun(NB_NameClick),
                    name(&TEditorState::PopupBus, &Schematic::SchBuses)),
      PopupItem("NB_CreateLine", 125, PopupRun(NB_CreateLineClick)),
      PopupItem("NB_Cropline", 128, PopupRun(NB_CroplineClick)),
      PopupItem("NB_NetList", 129, [this] { NetListItemClick(); }),
  };
  for (const char* separator : {"N3", "N4", "N11", "N15", "N20", "N7", "N17", "N25"})
    rows.push_back({.id = separator, .flags = commonui::kCmdSeparator});
  const std::pair<TPopupEditIds, std::int32_t TEditorState::*> edits[] = {
      {{nullptr, "NV_Cut", "NV_Copy", "NV_Delete", "N6", "NV_Group", "NV_Ungroup"},
       &TEditorState::HoverPort},
      {{nullptr, "NN_Cut", "NN_Copy", "NN_Delete", "N5", "NN_Group", "NN_Ungroup"},
       &TEditorState::PopupNet},
      {{nullptr, "NB_Cut", "NB_Copy", "NB_Delete", "N23", "NB_Group", "NB_Ungroup"},
       &TEditorState::PopupBus}};
  for (const auto& [ids, target] : edits) AddPopupEditCommands(rows, ids, target);
  return rows;
}

// The pin's menu offers the net items to a pin on a net, joining one to a pin without.
std::vector<commonui::TCommand> TForm1::PinPopupCommands() {
  auto connected = [this] {
    const TECont* pin = PopupPinRecord(document_.Model, editor_);
    return pin != nullptr && pin->connected;
  };
  return {
      PopupItem("NC_Name", 130, PopupRun(NC_NameClick)),
      PopupItem("NC_NetName", 131, PopupRun(NC_NetNameClick), connected),
      PopupItem("NC_AddToNet", 132, [this] { AddToNetItemClick(); },
                [connected] { return !connected(); }),
      PopupItem("NC_DeleteFromNet", 133, PopupRun(NC_DeleteFromNetClick), connected),
      PopupItem("NC_NetTable", 127, [this] { PinNetTableItemClick(); }, connected),
      {.id = "N24", .flags = commonui::kCmdSeparator, .visible = connected},
      {.id = "N18", .flags = commonui::kCmdSeparator},
  };
}

// The sheet tabs' menu acts on the sheet the right press made current.
std::vector<commonui::TCommand> TForm1::SheetTabCommands() {
  return {
      PopupItem("NP_Add", 122, PopupRun(NP_AddClick)),
      PopupItem("NP_Delete", 123, PopupRun([](TPopupContext& c) { NP_DeleteClick(c); })),
      PopupItem("NP_Rename", 124, PopupRun(NP_RenameClick)),
  };
}

// A command of the editor's context menus, run over the window's document with its boxes.
std::function<void()> TForm1::PopupRun(void (*command)(TPopupContext&)) {
  return [this, command] { RunPopupCommand(command); };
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
  // A wire or bus under way ends first, as a tab change ends it: the command may move or remove
  // the sheet and the objects it lies on (the tab menu opened on the tab shown changes no tab).
  pointerEditor_->Interrupt(edit::TInterruption::OtherDocument);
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
