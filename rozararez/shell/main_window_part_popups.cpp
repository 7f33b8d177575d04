// The context menus of components (ElPopUp), shapes (ShapePopUp) and tables (TablePopup): built
// once, prepared from their target before each showing, and their items' commands; the Edit
// menu's Properties and the View menu's line widths; the net, shape and line-width windows, also
// opened from the net and pin menus.
#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>

#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/edit_commands.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/editor/table_commands.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/shapes.h"
#include "rozararez/shell/component_windows.h"
#include "rozararez/shell/element_dialogs.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/net_windows.h"
#include "rozararez/shell/shape_windows.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

// Texts of the message table the menus ask with.
enum : int {
  kMsgForLabel = 47,
  kMsgLabelCaption = 48,
  kMsgLabelPrompt = 49,
  kMsgLabelClash = 50,
  kMsgShapeCaption = 51,
  kMsgShapePrompt = 52,
  kMsgTableCaption = 53,
  kMsgTablePrompt = 54,
  kMsgColumnCaption = 55,
  kMsgColumnPrompt = 56,
  kMsgRowCaption = 57,
  kMsgRowPrompt = 58,
};

inline constexpr int kLangLengthEntry = 11;  // TForm38

using platform::qt::Q;

void ShowItem(QMenu* menu, const char* item, bool visible) {
  if (auto* a = menu->findChild<QAction*>(item)) a->setVisible(visible);
}

void SetText(QMenu* menu, const char* item, const std::string& text) {
  if (auto* a = menu->findChild<QAction*>(item)) a->setText(Q(text));
}

}  // namespace

void TForm1::BuildPartPopups() {
  auto item = [this](QMenu* menu, const char* name, const char* caption, auto fn,
                     const char* shortcut = nullptr) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    // The keys act through the Edit menu; the menu only shows them.
    if (shortcut != nullptr) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, platform::Guarded([fn](bool) { fn(); }));
    return a;
  };
  auto sub = [](QMenu* menu, const char* name, const char* caption) {
    QMenu* m = menu->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
  };
  auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
  };
  auto edited = [this] {
    RequestRedraw();
    UpdateEditMenuState();
  };
  // The selection commands of the Edit menu, then the target is done with.
  auto editItems = [&](QMenu* menu, std::int32_t TEditorState::*target, const char* rotate,
                       const char* cut, const char* copy, const char* del,
                       const char* groupSeparator, const char* group, const char* ungroup) {
    auto done = [this, target, edited] {
      editor_.*target = -1;
      edited();
    };
    item(menu, rotate, "Вращение", [this, done] {
      RotateDocumentSelection(document_, *this, views_.MainView);
      done();
    }, "Ctrl+R");
    item(menu, cut, "Вырезать", [this, done] {
      N_CutClick();
      done();
    }, "Ctrl+X");
    item(menu, copy, "Копировать", [this, done] {
      N_CopyClick();
      done();
    }, "Ctrl+C");
    // A table too goes through the Edit menu's delete: the connectivity pass and one undo step.
    item(menu, del, "Удалить", [this, done] {
      N_DeleteClick();
      done();
    }, "Del");
    separator(menu, groupSeparator);
    item(menu, group, "Объединить в группу", [this, done] {
      GroupDocumentSelection(document_, *this);
      done();
    });
    item(menu, ungroup, "Разбить группу", [this, done] {
      UngroupDocumentSelection(document_, *this);
      done();
    });
  };

  // ---- Component.
  QMenu* m = ElPopUp;
  item(m, "NE_Name", "", [this, edited] {
    const TElPopupState s = ElPopupStateOf(document_.Model, editor_.PopupElement, {});
    if (!s.valid) {
      editor_.PopupElement = -1;
      return;
    }
    RozararezProgram& p = *program_;
    const std::string answer = platform::InputBox(p.Message(kMsgLabelCaption),
                                                  p.Message(kMsgLabelPrompt), s.name);
    RenameElementCommand(document_, editor_, answer, [&p] {
      return platform::MessageYesNo(p.Message(kMsgLabelClash)) == platform::MsgResult::Yes;
    }, *this);
    edited();
  });
  QMenu* numbers = sub(m, "NE_Numbers", "Оптимизация номеров");
  item(numbers, "NE_CurrentLab", "", [this, edited] {
    CompactPrefixCommand(document_, editor_, *this);
    edited();
  });
  item(numbers, "NE_All", "По всей схеме", [this, edited] {
    CompactAllCommand(document_, editor_, *this);
    edited();
  });
  item(m, "NE_ChangeComp", "Замена компонента...", [this, edited] {
    ShowReplaceComponent(*this, editor_.PopupElement);
    edited();
  });
  item(m, "NE_Pattern", "Привязка к корпусу...", [this, edited] {
    ShowPatternBinding(*this, editor_.PopupElement);
    editor_.PopupElement = -1;
    edited();
  });
  separator(m, "NE_Separator1");
  QMenu* mirror = sub(m, "NE_Mirror", "Отражение");
  item(mirror, "NEM_Horz", "Горизонтально", [this, edited] {
    MirrorCommand(document_, true, views_.SchGrid.Step, *this);
    edited();
  });
  item(mirror, "NEM_Vert", "Вертикально", [this, edited] {
    MirrorCommand(document_, false, views_.SchGrid.Step, *this);
    edited();
  });
  editItems(m, &TEditorState::PopupElement, "NE_Rotate", "NE_Cut", "NE_Copy", "NE_Delete",
            "NE_GroupSeparator", "NE_Group", "NE_Ungroup");
  separator(m, "NE_Separator2");
  item(m, "NE_Properties", "Свойства...", [this, edited] {
    ShowComponentProperties(*this, editor_.PopupElement);
    editor_.PopupElement = -1;
    edited();
  });

  // ---- Shape.
  m = ShapePopUp;
  item(m, "NS_Name", "", [this, edited] {
    const TShapePopupState s = ShapePopupStateOf(document_.Model, editor_.PopupShape);
    if (!s.valid) {
      editor_.PopupShape = -1;
      return;
    }
    RozararezProgram& p = *program_;
    const std::string answer = platform::InputBox(p.Message(kMsgShapeCaption),
                                                  p.Message(kMsgShapePrompt), s.name);
    RenameShapeCommand(document_, editor_, answer, views_.MainView, *this);
    edited();
  });
  separator(m, "NS_Separator1");
  editItems(m, &TEditorState::PopupShape, "NS_Rotate", "NS_Cut", "NS_Copy", "NS_Delete",
            "NS_GroupSeparator", "NS_Group", "NS_Ungroup");
  separator(m, "NS_Separator2");
  item(m, "NS_Properties", "Свойства...", [this, edited] {
    ShowShapeProperties(editor_.PopupShape);
    edited();
  });

  // ---- Table.
  m = TablePopup;
  item(m, "PTName", "", [this, edited] {
    const TTablePopupState s = TablePopupStateOf(document_.Model, editor_.PopupTable);
    if (!s.valid) {
      editor_.PopupTable = -1;
      return;
    }
    RozararezProgram& p = *program_;
    const std::string answer = platform::InputBox(p.Message(kMsgTableCaption),
                                                  p.Message(kMsgTablePrompt), s.name);
    RenameTableCommand(document_, editor_, answer, *this);
    edited();
  });
  item(m, "PTCell", "Текущая ячейка...", [this, edited] {
    const int table = editor_.PopupTable;
    editor_.PopupTable = -1;
    ShowTableCell(table);
    edited();
  });
  auto length = [this, edited](int caption, int prompt, bool column) {
    double value = 0.0;
    const bool has = column ? SelectedColumnWidth(document_.Model, editor_.PopupTable, value)
                            : SelectedRowHeight(document_.Model, editor_.PopupTable, value);
    if (!has) {
      editor_.PopupTable = -1;
      return;
    }
    RozararezProgram& p = *program_;
    if (form38_ == nullptr) {
      form38_ = new commonui::TForm38(this);
      commonui::ApplyLanguageForm(form38_, p.Lang, LanguageProgram(), kLangLengthEntry);
    }
    form38_->SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
    const double v = form38_->InputLength(Q(p.Message(caption)), Q(p.Message(prompt)), value);
    if (column)
      ColumnWidthCommand(document_, editor_, v, *this);
    else
      RowHeightCommand(document_, editor_, v, *this);
    edited();
  };
  item(m, "PTColumn", "Ширина столбца...",
       [length] { length(kMsgColumnCaption, kMsgColumnPrompt, true); });
  item(m, "PTRow", "Высота строки...", [length] { length(kMsgRowCaption, kMsgRowPrompt, false); });
  separator(m, "PT_Separator1");
  auto edit = [this, edited](TTableEdit e) {
    return [this, edited, e] {
      TableEditCommand(document_, editor_, e, *this);
      edited();
    };
  };
  item(m, "PTInsertColumn", "Вставить столбец", edit(TTableEdit::InsertColumn));
  item(m, "PTInsertRow", "Вставить строку", edit(TTableEdit::InsertRow));
  item(m, "PTAddColumn", "Добавить столбец", edit(TTableEdit::AddColumn));
  item(m, "PTAddRow", "Добавить строку", edit(TTableEdit::AddRow));
  item(m, "PTDeleteColumn", "Удалить столбец", edit(TTableEdit::DeleteColumn));
  item(m, "PTDeleteRow", "Удалить строку", edit(TTableEdit::DeleteRow));
  separator(m, "PT_Separator2");
  editItems(m, &TEditorState::PopupTable, "PTRotate", "PTCut", "PTCopy", "PTDelete",
            "PT_GroupSeparator", "PTGroup", "PTUnGroup");
  separator(m, "PT_Separator3");
  // The table stays the menu's target while its properties are shown.
  item(m, "PTProperties", "Свойства...", [this, edited] {
    ShowTableProperties(editor_.PopupTable);
    edited();
  });
}

void TForm1::PrepareElPopUp() {
  if (ElPopUp == nullptr) return;  // a window without the program's menus
  const TElPopupState s =
      ElPopupStateOf(document_.Model, editor_.PopupElement, program_->Message(kMsgForLabel));
  SetText(ElPopUp, "NE_Name", s.name);
  SetText(ElPopUp, "NE_CurrentLab", s.currentLab);
  ShowItem(ElPopUp, "NE_Group", s.groups.group);
  ShowItem(ElPopUp, "NE_Ungroup", s.groups.ungroup);
  ShowItem(ElPopUp, "NE_GroupSeparator", s.groups.separator);
}

void TForm1::PrepareShapePopUp() {
  if (ShapePopUp == nullptr) return;
  const TShapePopupState s = ShapePopupStateOf(document_.Model, editor_.PopupShape);
  SetText(ShapePopUp, "NS_Name", s.name);
  ShowItem(ShapePopUp, "NS_Group", s.groups.group);
  ShowItem(ShapePopUp, "NS_Ungroup", s.groups.ungroup);
  ShowItem(ShapePopUp, "NS_GroupSeparator", s.groups.separator);
}

void TForm1::PrepareTablePopup() {
  if (TablePopup == nullptr) return;
  const TTablePopupState s = TablePopupStateOf(document_.Model, editor_.PopupTable);
  SetText(TablePopup, "PTName", s.name);
  for (const char* name : {"PTCell", "PTColumn", "PTRow", "PTInsertColumn", "PTInsertRow",
                           "PTDeleteColumn", "PTDeleteRow"})
    ShowItem(TablePopup, name, s.cellItems);
  ShowItem(TablePopup, "PTAddColumn", s.addItems);
  ShowItem(TablePopup, "PTAddRow", s.addItems);
  ShowItem(TablePopup, "PTGroup", s.groups.group);
  ShowItem(TablePopup, "PTUnGroup", s.groups.ungroup);
  ShowItem(TablePopup, "PT_GroupSeparator", s.groups.separator);
}

void TForm1::N_PropertiesClick() {
  const Schematic& m = document_.Model;
  const std::int32_t sheet = m.CurSheet;
  if (ShowSelectedComponentProperties(*this)) {
    RequestRedraw();
    UpdateEditMenuState();
    return;
  }
  for (std::size_t i = 0; i < m.SchShapes.size(); ++i) {
    const TPShape& s = m.SchShapes[i];
    if (s.used && s.selected && s.sheet == sheet) {
      editor_.PopupShape = static_cast<int>(i);
      ShowShapeProperties(static_cast<int>(i));
      RequestRedraw();
      return;
    }
  }
  for (std::size_t i = 0; i < m.SchTables.size(); ++i) {
    const TPTable& t = m.SchTables[i];
    if (t.used && t.selected && t.sheet == sheet) {
      editor_.PopupTable = static_cast<int>(i);
      ShowTableProperties(static_cast<int>(i));
      RequestRedraw();
      UpdateEditMenuState();
      return;
    }
  }
  for (std::size_t i = 0; i < m.SchNets.size(); ++i) {
    const TNet& n = m.SchNets[i];
    if (n.used && n.selected && NetOnCurrentSheet(m, static_cast<int>(i))) {
      ShowNetProperties(static_cast<int>(i));
      return;
    }
  }
}

void TForm1::N_LineWidthClick() {
  Form17().Open();
  if (Form17().exec() == QDialog::Accepted) RequestRedraw();
}

void TForm1::N_NetTableClick() { ShowNetTable(-1); }

void TForm1::NetOwnersItemClick() {
  const int net = editor_.PopupNet;
  editor_.PopupNet = -1;
  ShowNetTable(net);
}

void TForm1::NetPropertiesItemClick() {
  const int net = editor_.PopupNet;
  editor_.PopupNet = -1;
  ShowNetProperties(net);
}

// The net of the menu's pin, none for a pin without one.
void TForm1::PinNetTableItemClick() {
  const Schematic& m = document_.Model;
  const int e = editor_.PopupElement, k = editor_.PopupPin;
  int net = -1;
  if (e >= 0 && static_cast<std::size_t>(e) < m.SchElements.size() &&
      m.SchElements[static_cast<std::size_t>(e)].used && k >= 0 &&
      static_cast<std::size_t>(k) < m.SchElements[static_cast<std::size_t>(e)].pins.size())
    net = m.SchElements[static_cast<std::size_t>(e)].pins[static_cast<std::size_t>(k)].net;
  editor_.PopupElement = editor_.PopupPin = -1;
  ShowNetTable(net);
}

void TForm1::ShowNetTable(int net) {
  EditedNetIndex = net;
  Form5().Open(net);
  Form5().exec();
  EditedNetIndex = -1;
  UpdateEditMenuState();
}

void TForm1::ShowNetProperties(int net) {
  EditedNetIndex = net;
  Form10().Open(net);
  Form10().exec();
  EditedNetIndex = -1;
  UpdateEditMenuState();
}

void TForm1::ShowShapeProperties(int shape) {
  Schematic& m = document_.Model;
  editor_.PopupShape = -1;
  if (shape < 0 || static_cast<std::size_t>(shape) >= m.SchShapes.size() ||
      !m.SchShapes[static_cast<std::size_t>(shape)].used)
    return;
  const TPShape& s = m.SchShapes[static_cast<std::size_t>(shape)];
  if (s.kind == skText) {
    TTextFont font{s.fontName, s.fontSize, s.textColor};
    bool ok = false;
    ok = FontDialog ? FontDialog(font.name, font.size, font.color)
                    : platform::ChooseFontAndColor(font.name, font.size, font.color, this);
    editor_.PopupShape = shape;
    if (ok) TextFontCommand(document_, editor_, font, views_.MainView, *this);
    editor_.PopupShape = -1;
    return;
  }
  EditedShapeIndex = shape;
  Form9().Open(shape);
  Form9().exec();
}

TForm5& TForm1::Form5() {
  if (form5_ == nullptr) form5_ = new TForm5(*program_, *this, this);
  return *form5_;
}

TForm9& TForm1::Form9() {
  if (form9_ == nullptr) {
    form9_ = new TForm9(*program_, *this, this);
    form9_->ChooseColor = [this](common::TColor& c) {
      if (ColorDialog) return ColorDialog(c);
      const QColor chosen = QColorDialog::getColor(platform::ToQColor(c), platform::DialogParent(this));
      if (!chosen.isValid()) return false;
      c = platform::FromQColor(chosen);
      return true;
    };
  }
  return *form9_;
}

TForm10& TForm1::Form10() {
  if (form10_ == nullptr) form10_ = new TForm10(*program_, *this, this);
  return *form10_;
}

TForm17& TForm1::Form17() {
  if (form17_ == nullptr) form17_ = new TForm17(*program_, this);
  return *form17_;
}

}  // namespace rozararez
