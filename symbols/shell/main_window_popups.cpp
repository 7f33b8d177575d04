// The context menus of the drawing area: ContPopup (a pin), TextPopup (a text shape) and
// ShapePopUp (any other shape).
#include <QAction>
#include <QCursor>
#include <QFontDialog>
#include <QMenu>

#include "common/libedit/ui/editor_frame.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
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

void TForm1::BuildPopups() {
  auto edits = [this](QMenu* m, const char* prefix) {
    const std::string p = prefix;
    AddItem(m, (p + "Rotate").c_str(), "Вращение", [this] { PopupEditCommand(&TForm1::N_RotateSelectClick); });
    AddItem(m, (p + "Cut").c_str(), "Вырезать", [this] { PopupEditCommand(&TForm1::N_CutClick); });
    AddItem(m, (p + "Copy").c_str(), "Копировать", [this] { PopupEditCommand(&TForm1::N_CopyClick); });
    AddItem(m, (p + "Delete").c_str(), "Удалить", [this] { PopupEditCommand(&TForm1::N_DeleteClick); });
  };
  ContPopup = new QMenu(this);
  ContPopup->setObjectName("ContPopup");
  AddItem(ContPopup, "NC_Name", "Имя вывода...", [this] { NC_NameClick(); });
  edits(ContPopup, "NC_");
  ContPopup->addSeparator();
  AddItem(ContPopup, "NC_ContProp", "Таблица выводов...", [this] {
    editor_.s.PopupPin = -1;
    pinWindows_->ShowPinTable();
  });
  AddItem(ContPopup, "NC_Properties", "Свойства вывода...", [this] {
    const int pin = editor_.s.PopupPin;
    editor_.s.PopupPin = -1;
    pinWindows_->ShowPinProperties(pin);
  });

  TextPopup = new QMenu(this);
  TextPopup->setObjectName("TextPopup");
  AddItem(TextPopup, "NT_Name", "Текст...", [this] { NT_NameClick(); });
  QMenu* show = TextPopup->addMenu(QString::fromUtf8("Показывать"));
  show->menuAction()->setObjectName("NT_Show");
  const char* fields[] = {"Пользовательский", "Название", "Метка", "Значение", "Имя секции"};
  for (int i = 0; i < 5; ++i) {
    const std::string name = "NT_Show" + std::to_string(i + 1);
    AddItem(show, name.c_str(), fields[i], [this, i] { NT_ShowClick(i); })->setCheckable(true);
  }
  edits(TextPopup, "NT_");
  AddItem(TextPopup, "NT_Font", "Шрифт...", [this] { NT_FontClick(); });

  ShapePopUp = new QMenu(this);
  ShapePopUp->setObjectName("ShapePopUp");
  edits(ShapePopUp, "NS_");
  AddItem(ShapePopUp, "NS_LineWidth", "Ширина линий...", [this] { NS_LineWidthClick(); });
  AddItem(ShapePopUp, "NS_Points", "Координаты точек...", [this] {
    const int shape = editor_.s.PopupShape;
    editor_.s.PopupShape = -1;
    shapeWindows_->ShowShapePoints(shape);
  });
}

void TForm1::OpenContextMenu(TPopupKind kind) {
  UpdateEditMenu();
  RepaintNow();
  QMenu* menu = kind == TPopupKind::Pin ? ContPopup : kind == TPopupKind::Text ? TextPopup : ShapePopUp;
  if (kind == TPopupKind::Text) {
    const TERecord* part = CurrentPart(program_.Doc);
    const int field = part && editor_.s.PopupShape >= 0
                          ? part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)].textSource
                          : -1;
    for (int i = 0; i < 5; ++i)
      Action(("NT_Show" + std::to_string(i + 1)).c_str())->setChecked(i == field);
  }
  menu->exec(QCursor::pos());
}

void TForm1::PopupEditCommand(void (TForm1::*command)()) {
  (this->*command)();
  TEditor& e = Ed();
  PopupDone(e);
}

void TForm1::NC_NameClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr || editor_.s.PopupPin < 0) return;
  const std::string old = part->pins[static_cast<std::size_t>(editor_.s.PopupPin)].name;
  const std::string name = platform::InputBox(program_.Message(kMsgPinNameCaption),
                                              program_.Message(kMsgPinNamePrompt), old);
  TEditor& e = Ed();
  RenamePopupPin(e, name);
}

void TForm1::NT_NameClick() {
  const TERecord* part = CurrentPart(program_.Doc);
  if (part == nullptr || editor_.s.PopupShape < 0) return;
  const std::string old = part->shapes[static_cast<std::size_t>(editor_.s.PopupShape)].text;
  const std::string text = platform::InputBox(program_.Message(kMsgTextCaption),
                                              program_.Message(kMsgTextPrompt), old);
  TEditor& e = Ed();
  SetPopupShapeText(e, text);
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
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, QFont(Q(shape.fontName), shape.fontSize), this);
  if (ok) {
    SetPopupTextFont(e, font.family().toStdString(), font.pointSize() > 0 ? font.pointSize() : shape.fontSize,
                     shape.textColor);
  } else {
    PopupDone(e);
    RefreshLayerList();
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
  SetPartLineWidth(e, width);
}

}  // namespace symbols
