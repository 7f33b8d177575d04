// The context menus of the drawing area: ContPopup (a pin), TextPopup (a text shape) and
// ShapePopUp (any other shape).
#include <QAction>
#include <QCursor>
#include <QMenu>

#include "common/libedit/ui/editor_frame.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
#include "platform/qt_helpers.h"
#include "symbols/shell/main_window.h"

namespace symbols {
namespace {
constexpr int kMsgPinNameCaption = 26;
constexpr int kMsgPinNamePrompt = 27;
constexpr int kMsgTextCaption = 28;
constexpr int kMsgTextPrompt = 29;
constexpr int kMsgLineWidthCaption = 31;
constexpr int kMsgLineWidthPrompt = 32;

using platform::qt::Q;
}  // namespace

void TForm1::OpenContextMenu(TPopupKind kind) {
  UpdateEditMenu();
  RepaintNow();
  QMenu* menu = kind == TPopupKind::Pin ? ContPopup : kind == TPopupKind::Text ? TextPopup : ShapePopUp;
  menu->exec(QCursor::pos());
}

int TForm1::PopupTextSource() {
  const TERecord* part = CurrentPart(program_.Doc);
  return part && editor_.s.PopupShape >= 0
             ? part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)].textSource
             : -1;
}

void TForm1::PopupEditDone() {
  TEditor& e = Ed();
  PopupDone(e);
}

// A context menu's box given up ends its command all the same: the target is let go, so that
// the next press in the drawing is the user's (it once only cleared the target).
void TForm1::PopupGivenUp() {
  TEditor& e = Ed();
  PopupDone(e);
  RefreshLayerList();
}

void TForm1::NC_NameClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr || editor_.s.PopupPin < 0) return PopupGivenUp();
  const std::string old = part->pins[static_cast<std::size_t>(editor_.s.PopupPin)].name;
  const std::optional<std::string> name = platform::InputBox(
      program_.Message(kMsgPinNameCaption), program_.Message(kMsgPinNamePrompt), old);
  if (!name) return PopupGivenUp();
  TEditor& e = Ed();
  RenamePopupPin(e, *name);
}

void TForm1::NC_ContPropClick() {
  editor_.s.PopupPin = -1;
  pinWindows_->ShowPinTable();
}

void TForm1::NC_PropertiesClick() {
  const int pin = editor_.s.PopupPin;
  editor_.s.PopupPin = -1;
  pinWindows_->ShowPinProperties(pin);
}

void TForm1::NS_PointsClick() {
  const int shape = editor_.s.PopupShape;
  editor_.s.PopupShape = -1;
  shapeWindows_->ShowShapePoints(shape);
}

void TForm1::NT_NameClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr || editor_.s.PopupShape < 0) return PopupGivenUp();
  const std::string old = part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)].text;
  const std::optional<std::string> text = platform::InputBox(
      program_.Message(kMsgTextCaption), program_.Message(kMsgTextPrompt), old);
  if (!text) return PopupGivenUp();
  TEditor& e = Ed();
  SetPopupShapeText(e, *text);
}

void TForm1::NT_ShowClick(int field) {
  TEditor& e = Ed();
  BindPopupText(e, field);
}

void TForm1::NT_FontClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  TEditor& e = Ed();
  if (part == nullptr || editor_.s.PopupShape < 0) {
    PopupDone(e);
    return;
  }
  const TPShape& shape = part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)];
  std::string name = shape.fontName;
  int size = shape.fontSize;
  common::TColor color = shape.textColor;
  // The text's colour is chosen in the same window as its font.
  if (platform::ChooseFontAndColor(name, size, color, this)) {
    SetPopupTextFont(e, name, size, color);
  } else {
    PopupGivenUp();
  }
}

void TForm1::NS_LineWidthClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  TEditor& e = Ed();
  if (part == nullptr || editor_.s.PopupShape < 0) {
    PopupDone(e);
    return;
  }
  const double old = part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)].width;
  const double width = frame_->Form38->InputLength(Q(program_.Message(kMsgLineWidthCaption)),
                                                   Q(program_.Message(kMsgLineWidthPrompt)), old);
  // Given up, the window hands back the target's own width, which would still go to every other
  // shape of the part: nothing changes.
  if (!frame_->Form38->Accepted()) return PopupGivenUp();
  SetPartLineWidth(e, width);
}

}  // namespace symbols
