// The context menus of the drawing area and the sheet tabs, made from their trees: which menu a
// right click opens, its items following the target the editor recorded (the rows' states in the
// commands' one update), and its popping up at the cursor. The menus' trees and their commands live in the menus' own files; the Edit
// menu's selection items they repeat are made here, once for all of them.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

#include "common/ui/commands.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/shell/main_window.h"

namespace rozararez {

void TForm1::BuildPopupMenus() {
  const std::pair<QMenu**, const char*> menus[] = {
      {&ElPopUp, "ElPopUp"},     {&ShapePopUp, "ShapePopUp"}, {&TablePopup, "TablePopup"},
      {&NetPopup, "NetPopup"},   {&BusPopup, "BusPopup"},     {&ViaPopUp, "ViaPopUp"},
      {&ContPopUp, "ContPopUp"}, {&PagePopUp, "PagePopUp"}};
  for (const TContextMenuTrees* trees : {&NetContextMenuTrees(), &PartContextMenuTrees()})
    for (const auto& [name, tree] : *trees) {
      const auto menu = std::ranges::find(menus, name, [](const auto& m) { return std::string_view(m.second); });
      if (menu == std::end(menus)) continue;
      *menu->first = commands_->BuildMenu(name, tree, this);
      // Each sub-menu under its item's name, as the language tables and the tests find it.
      for (QMenu* sub : (*menu->first)->findChildren<QMenu*>())
        sub->setObjectName(sub->menuAction()->objectName());
    }
  BuildNetPopups();
}

// The group items of an object's menu, and the separator above them, show while the menu has its
// target and the selection allows them.
void TForm1::AddPopupEditCommands(std::vector<commonui::TCommand>& rows, const TPopupEditIds& ids,
                                  std::int32_t TEditorState::*target) {
  auto shown = [this, target](bool TGroupItems::*which) {
    return [this, target, which] {
      return editor_.*target >= 0 && GroupItemsOf(document_.Model).*which;
    };
  };
  auto item = [this, target](const char* id, int record, const char* key,
                             void (TForm1::*command)()) {
    commonui::TCommand row =
        PopupItem(id, record, [this, target, command] { PopupSelectionClick(target, command); });
    row.key = key;
    return row;
  };
  if (ids.rotate != nullptr) rows.push_back(item(ids.rotate, 54, "Ctrl+R", &TForm1::N_RotateClick));
  rows.push_back(item(ids.cut, 47, "Ctrl+X", &TForm1::N_CutClick));
  rows.push_back(item(ids.copy, 48, "Ctrl+C", &TForm1::N_CopyClick));
  // A table too goes through the Edit menu's delete: the connectivity pass and one undo step.
  rows.push_back(item(ids.del, 50, "Del", &TForm1::N_DeleteClick));
  rows.push_back({.id = ids.groupSeparator, .flags = commonui::kCmdSeparator,
                  .visible = shown(&TGroupItems::separator)});
  rows.push_back(item(ids.group, 56, "", &TForm1::N_GroupClick));
  rows.back().visible = shown(&TGroupItems::group);
  rows.push_back(item(ids.ungroup, 57, "", &TForm1::N_UnGroupClick));
  rows.back().visible = shown(&TGroupItems::ungroup);
}

commonui::TCommand TForm1::PopupItem(const char* id, int record, std::function<void()> run,
                                     std::function<bool()> visible) {
  return {.id = id, .lang = MenuRecord(record), .flags = commonui::kCmdMenuOwned,
          .run = MenuDone(std::move(run)), .visible = std::move(visible)};
}

commonui::TCommand TForm1::PopupNameItem(const char* id, std::function<void()> run,
                                         std::function<std::string()> caption) {
  return {.id = id, .flags = commonui::kCmdMenuOwned, .run = MenuDone(std::move(run)),
          .caption = std::move(caption)};
}

std::function<void()> TForm1::MenuDone(std::function<void()> run) {
  return [this, run = std::move(run)] {
    run();
    TEditorState& s = editor_;
    s.PopupElement = s.PopupPin = s.PopupNet = s.PopupBus = s.PopupShape = -1;
  };
}

// The selection command of the Edit menu, then the menu's target is done with.
void TForm1::PopupSelectionClick(std::int32_t TEditorState::*target, void (TForm1::*command)()) {
  (this->*command)();
  editor_.*target = -1;
  RequestRedraw();
}

QMenu* TForm1::PopupMenu(PopupMenuKind kind) const {
  switch (kind) {
    case PopupMenuKind::Port: return ViaPopUp;
    case PopupMenuKind::Shape: return ShapePopUp;
    case PopupMenuKind::Table: return TablePopup;
    case PopupMenuKind::Net: return NetPopup;
    case PopupMenuKind::Bus: return BusPopup;
    case PopupMenuKind::Element: return ElPopUp;
    case PopupMenuKind::Pin: return ContPopUp;
    case PopupMenuKind::None: break;
  }
  return nullptr;
}

void TForm1::ShowContextMenu(PopupMenuKind kind) {
  QMenu* menu = PopupMenu(kind);
  if (menu == nullptr) return;
  // A port's menu acts on its group, shown selected while the menu is up.
  if (kind == PopupMenuKind::Port) PreparePortMenuItems();
  // The items follow the target the editor recorded.
  commands_->Update();
  if (PopupMenuHook) {
    PopupMenuHook(kind, menu);
    return;
  }
  // Not modal: the targets stay set until an item's command or the next press.
  menu->popup(QCursor::pos());
}

}  // namespace rozararez
