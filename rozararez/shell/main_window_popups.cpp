// The context menus of the drawing area: which menu a right click opens, its preparation from
// the popup targets before each showing, and its popping up at the cursor. The items and their
// commands are added by the menus' own files; each Prepare hook readies its menu for the target
// the editor recorded.
#include <QCursor>
#include <QMenu>

#include "rozararez/shell/main_window.h"

namespace rozararez {

void TForm1::BuildPopupMenus() {
  const std::pair<QMenu**, const char*> menus[] = {
      {&ElPopUp, "ElPopUp"},     {&ShapePopUp, "ShapePopUp"}, {&TablePopup, "TablePopup"},
      {&NetPopup, "NetPopup"},   {&BusPopup, "BusPopup"},     {&ViaPopUp, "ViaPopUp"},
      {&ContPopUp, "ContPopUp"}};
  for (const auto& [menu, name] : menus) {
    *menu = new QMenu(this);
    (*menu)->setObjectName(name);
  }
  BuildNetPopups();
  BuildPartPopups();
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
  switch (kind) {
    case PopupMenuKind::Port: PrepareViaPopUp(); break;
    case PopupMenuKind::Shape: PrepareShapePopUp(); break;
    case PopupMenuKind::Table: PrepareTablePopup(); break;
    case PopupMenuKind::Net: PrepareNetPopup(); break;
    case PopupMenuKind::Bus: PrepareBusPopup(); break;
    case PopupMenuKind::Element: PrepareElPopUp(); break;
    case PopupMenuKind::Pin: PrepareContPopUp(); break;
    case PopupMenuKind::None: return;
  }
  if (PopupMenuHook) {
    PopupMenuHook(kind, menu);
    return;
  }
  // Not modal: the targets stay set until an item's command or the next press.
  menu->popup(QCursor::pos());
}

void TForm1::PrepareNetPopup() { PrepareNetMenuItems(); }
void TForm1::PrepareBusPopup() { PrepareBusMenuItems(); }
void TForm1::PrepareViaPopUp() { PreparePortMenuItems(); }
void TForm1::PrepareContPopUp() { PreparePinMenuItems(); }

}  // namespace rozararez
