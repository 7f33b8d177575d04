// The context menus of components, pads, shapes, tables, pours and ratsnest connections: built
// once, prepared before each showing from the popup targets, and their items' commands.
#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>

#include "common/rounding.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/components.h"
#include "layout/board/shapes.h"
#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"
#include "layout/editor/edit_commands.h"
#include "layout/dialogs/pour_dialogs.h"
#include "layout/editor/popup_commands.h"
#include "layout/editor/selection.h"
#include "common/ui/language_applier.h"
#include "layout/shell/main_window.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "layout/shell/property_dialogs.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/font_dialog.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace {

// Texts of the message table the menus ask with.
enum : int {
  kMsgRefDesCaption = 46,
  kMsgRefDesPrompt = 47,
  kMsgRefDesClash = 48,
  kMsgPadNameCaption = 52,
  kMsgPadNamePrompt = 53,
  kMsgTextCaption = 54,
  kMsgTextPrompt = 55,
  kMsgShapeCaption = 56,
  kMsgShapePrompt = 57,
  kMsgTableCaption = 58,
  kMsgTablePrompt = 59,
  kMsgColumnCaption = 60,
  kMsgColumnPrompt = 61,
  kMsgRowCaption = 62,
  kMsgRowPrompt = 63,
  kMsgForLabel = 64,
};

using platform::qt::Q;

template <class T>
T* Live(std::vector<T>& v, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
  T& t = v[static_cast<std::size_t>(i)];
  return t.alive ? &t : nullptr;
}

const char* const kMenuNames[] = {"ComPopup",  "ContPopup",   "ShapePopUp",
                                  "TablePopup", "PlanePopup", "TracePopUp"};

}  // namespace

void TForm1::ApplyMenuTexts(QWidget* menu) {
  commonui::ApplyLanguageForm(menu, program_.Lang, LanguageProgram(), 0);
}

QMenu* TForm1::PopupMenu(TContextMenu kind) {
  if (popupMenus_[0] == nullptr) {
    BuildPopupMenus();
    for (QMenu* menu : popupMenus_) EditorFollowsCommandsOf(menu);
  }
  return popupMenus_[static_cast<std::size_t>(kind)];
}

void TForm1::BuildPopupMenus() {
  for (std::size_t i = 0; i < popupMenus_.size(); ++i) {
    popupMenus_[i] = new QMenu(this);
    popupMenus_[i]->setObjectName(kMenuNames[i]);
  }
  auto item = [this](QMenu* menu, const char* name, const char* caption, auto fn,
                     const char* shortcut = nullptr) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    // The menus belong to no control: the keys act through the Edit menu; the texts show them.
    if (shortcut != nullptr) a->setText(a->text() + '\t' + QString::fromUtf8(shortcut));
    connect(a, &QAction::triggered, this, platform::Guarded([fn](bool) { fn(); }));
    return a;
  };
  auto sub = [](QMenu* menu, const char* name, const char* caption) {
    QMenu* m = menu->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
  };
  auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); };
  // The selection commands every menu shares.
  auto editItems = [&](QMenu* menu, const char* cut, const char* copy, const char* del,
                       const char* groupSeparator, const char* group, const char* ungroup) {
    item(menu, cut, "Вырезать", [this] { N_CutClick(); }, "Ctrl+X");
    item(menu, copy, "Копировать", [this] { N_CopyClick(); }, "Ctrl+C");
    item(menu, del, "Удалить", [this] { N_DeleteClick(); }, "Del");
    if (groupSeparator != nullptr) separator(menu, groupSeparator);
    item(menu, group, "Объединить в группу", [this] { N_GroupClick(); }, "Ctrl+G");
    item(menu, ungroup, "Разбить группу", [this] { N_UnGroupClick(); }, "Ctrl+Alt+G");
  };
  auto changed = [this] {
    MarkModified(program_.Model);
    UpdateRecentMenu();
    PushPopupUndo();
  };

  // Component.
  QMenu* m = popupMenus_[static_cast<std::size_t>(TContextMenu::Component)];
  item(m, "PName", "", [this, changed] {
    LayoutProgram& p = program_;
    const int c = editor_->State().Popup.PopupComponent;
    TComponent* comp = Live(p.Model.BoardComponents, c);
    if (comp == nullptr) return;
    const std::string answer = platform::InputBox(p.Message(kMsgRefDesCaption),
                                                  p.Message(kMsgRefDesPrompt), comp->refDes);
    const TRenameResult r = RenameRefDes(p.Model, c, answer, [&p](const std::string& label) {
      return platform::MessageYesNo(p.Message(kMsgRefDesClash) + " \"" + label + "\"") ==
             platform::MsgResult::Yes;
    });
    if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgRefDesPrompt));
    if (r != TRenameResult::Changed) return;
    changed();
    EditDone();
  });
  QMenu* numbers = sub(m, "PLNumbers", "Оптимизация номеров");
  item(numbers, "PLCurrentLab", "", [this] {
    LayoutProgram& p = program_;
    if (const TComponent* c = Live(p.Model.BoardComponents, editor_->State().Popup.PopupComponent))
      RenumberRefDesPrefix(p.Model, std::string(RefDesPrefix(c->refDes)));
    editor_->State().Popup.PopupComponent = -1;
    PushPopupUndo();
    EditDone();
  });
  item(numbers, "PLAll", "Для всей схемы", [this] {
    RenumberAllRefDes(program_.Model);
    editor_->State().Popup.PopupComponent = -1;
    PushPopupUndo();
    EditDone();
  });
  item(m, "PChangeSide", "Изменить сторону", [this] {
    LayoutProgram& p = program_;
    TTraceEditState state;
    state.DefaultTraceWidth = p.Settings.DefaultTraceWidth;
    state.CurrentLayer = p.Layers.CurrentLayer;
    ChangeSideOfSelection(p.Model, p.View.MainView.Scale, state);
    PushPopupUndo();
    EditDone();
  });
  item(m, "PChangeComp", "Замена корпуса...", [this] { PChangeCompClick(); });
  item(m, "PRotate", "Вращение", [this] { N_RotateClick(); }, "Ctrl+R");
  m->addSeparator();
  item(m, "PCut", "Вырезать", [this] { N_CutClick(); }, "Ctrl+X");
  item(m, "PCopy", "Копировать", [this] { N_CopyClick(); }, "Ctrl+C");
  item(m, "PDelete", "Удалить", [this] { N_DeleteClick(); }, "Del");
  separator(m, "N34");
  item(m, "PGroup", "Объединить в группу", [this] { N_GroupClick(); });
  item(m, "PUngroup", "Разбить группу", [this] { N_UnGroupClick(); });
  m->addSeparator();
  item(m, "PContParameters", "Параметры выводов...", [this] {
    ShowPadParameters(program_, editor_->State().Popup.PopupComponent, this);
    EditDone();
  });
  item(m, "PProperties", "Свойства...", [this] {
    ShowComponentProperties(program_, editor_->State().Popup.PopupComponent, this);
    EditDone();
  });

  // Pad.
  m = popupMenus_[static_cast<std::size_t>(TContextMenu::Pad)];
  item(m, "PCContName", "Номер вывода...", [this, changed] {
    LayoutProgram& p = program_;
    const TPopupTargets& t = editor_->State().Popup;
    TComponent* c = Live(p.Model.BoardComponents, t.PopupComponent);
    if (c == nullptr || t.PopupPad < 1 || static_cast<std::size_t>(t.PopupPad) >= c->pads.size())
      return;
    const std::string answer =
        platform::InputBox(p.Message(kMsgPadNameCaption), p.Message(kMsgPadNamePrompt),
                           c->pads[static_cast<std::size_t>(t.PopupPad)].numberText);
    const TRenameResult r = RenamePad(p.Model, t.PopupComponent, t.PopupPad, answer);
    if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgPadNamePrompt));
    if (r != TRenameResult::Changed) return;
    changed();
    EditDone();
  });
  item(m, "PCNetName", "Имя сети...", [this, changed] {
    LayoutProgram& p = program_;
    const int net = PopupPadNet();
    if (net < 0) return;
    const std::string answer =
        platform::InputBox(p.Message(kMsgNetCaption), p.Message(kMsgNetPrompt),
                           p.Model.BoardNets[static_cast<std::size_t>(net)].name);
    // Unlike the net menu the pad menu used not to check: a second net of the same name would
    // leave lookups by name finding either.
    switch (RenameNet(p.Model, net, answer)) {
      case TRenameResult::Duplicate: platform::ShowMessage(p.Message(kMsgNetExists)); return;
      case TRenameResult::Empty: platform::ShowMessage(p.Message(kMsgNetPrompt)); return;
      case TRenameResult::Unchanged: return;
      case TRenameResult::Changed: break;
    }
    changed();
    EditDone();
  });
  QMenu* add = sub(m, "PCAdd", "Добавить в сеть");
  item(add, "PCOwner", "Выбрать визуально", [this] {
    LayoutProgram& p = program_;
    TEditorState& s = editor_->State();
    const TComponent* c = Live(p.Model.BoardComponents, s.Popup.PopupComponent);
    if (c == nullptr) return;
    const int pad = s.Popup.PopupPad;
    editor_->BeginPinDrag({s.Popup.PopupComponent, pad}, {PadX(*c, pad), PadY(*c, pad)});
  });
  item(add, "PCOwnerL", "Выбрать из списка...", [this] {
    LayoutProgram& p = program_;
    const int net = PickNet(p, this);
    if (net < 0) return;
    TConnectivityContext ctx = MakeConnectivityContext(p);
    SetPadNet(p.Model, editor_->State().Popup.PopupComponent, editor_->State().Popup.PopupPad, net, ctx);
    PushPopupUndo();
    EditDone();
  });
  item(m, "PCDel", "Удалить из сети", [this] {
    LayoutProgram& p = program_;
    if (PopupPadNet() < 0) return;
    TConnectivityContext ctx = MakeConnectivityContext(p);
    TTraceEditState state;
    state.DefaultTraceWidth = p.Settings.DefaultTraceWidth;
    state.CurrentLayer = p.Layers.CurrentLayer;
    RemovePadFromNet(p.Model, editor_->State().Popup.PopupComponent, editor_->State().Popup.PopupPad, true, ctx,
                     state);
    PushPopupUndo();
    EditDone();
  });
  item(m, "PCOwnerTable", "Таблица связей...", [this] {
    ShowNetTable(program_, PopupPadNet(), this);
    EditDone();
  });
  item(m, "PCNetProp", "Свойства сети...", [this] {
    const int net = PopupPadNet();
    if (net < 0) return;
    editor_->State().Popup.PopupNet = net;
    ShowNetProperties(program_, net, this);
    EditDone();
  });
  item(m, "PCProperties", "Свойства вывода...", [this] {
    ShowPadProperties(program_, editor_->State().Popup.PopupComponent,
                      editor_->State().Popup.PopupPad, this);
    EditDone();
  });

  // Shape.
  m = popupMenus_[static_cast<std::size_t>(TContextMenu::Shape)];
  item(m, "PSName", "", [this, changed] {
    LayoutProgram& p = program_;
    const int i = editor_->State().Popup.PopupShape;
    TPShape* s = Live(p.Model.BoardShapes, i);
    if (s == nullptr) return;
    const bool text = s->type == stText;
    const std::string answer =
        platform::InputBox(p.Message(text ? kMsgTextCaption : kMsgShapeCaption),
                           p.Message(text ? kMsgTextPrompt : kMsgShapePrompt), s->text);
    const TRenameResult r = RenameShape(p.Model, i, answer);
    if (r == TRenameResult::Empty)
      platform::ShowMessage(p.Message(text ? kMsgTextPrompt : kMsgShapePrompt));
    if (r != TRenameResult::Changed) return;
    if (text) MeasureTextShape(*s, p.View.MainView);
    changed();
    EditDone();
  });
  item(m, "PSRotate", "Вращение", [this] { N_RotateClick(); }, "Ctrl+R");
  editItems(m, "PSCut", "PSCopy", "PSDelete", nullptr, "PSGroup", "PSUngroup");
  item(m, "PSFont", "Шрифт...", [this, changed] {
    LayoutProgram& p = program_;
    TPShape* s = Live(p.Model.BoardShapes, editor_->State().Popup.PopupShape);
    if (s == nullptr || s->type != stText) return;
    std::string name = s->fontName;
    int size = std::max(s->fontSize, 1);
    common::TColor color = s->textColor;
    if (!ChooseTextFont(name, size, color)) return;
    if (name == s->fontName && size == s->fontSize && color == s->textColor) return;
    s->fontName = name;
    s->fontSize = size;
    s->textColor = color;
    MeasureTextShape(*s, p.View.MainView);
    // A font change is a change of the board like any other: it is saved and can be undone.
    changed();
    EditDone();
  });
  item(m, "PSProperties", "Свойства...", [this] {
    ShowShapeProperties(program_, editor_->State().Popup.PopupShape, this);
    EditDone();
  });

  // Table.
  m = popupMenus_[static_cast<std::size_t>(TContextMenu::Table)];
  auto tableEdit = [this](auto edit) {
    return [this, edit] {
      LayoutProgram& p = program_;
      TPTable* t = Live(p.Model.BoardTables, editor_->State().Popup.PopupTable);
      if (t != nullptr && edit(*t)) PushPopupUndo();
      editor_->State().Popup.PopupTable = -1;
      EditDone();
    };
  };
  item(m, "PTName", "", [this, changed] {
    LayoutProgram& p = program_;
    const int i = editor_->State().Popup.PopupTable;
    TPTable* t = Live(p.Model.BoardTables, i);
    editor_->State().Popup.PopupTable = -1;
    if (t == nullptr) return;
    const std::string answer =
        platform::InputBox(p.Message(kMsgTableCaption), p.Message(kMsgTablePrompt), t->name);
    const TRenameResult r = RenameTable(p.Model, i, answer);
    if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgTablePrompt));
    if (r != TRenameResult::Changed) return;
    changed();
    EditDone();
  });
  item(m, "PTCell", "Текущая ячейка", [this] {
    ShowCellProperties(program_, editor_->State().Popup.PopupTable, this);
    editor_->State().Popup.PopupTable = -1;
    EditDone();
  });
  auto length = [this](bool column) {
    return [this, column] {
      LayoutProgram& p = program_;
      TPTable* t = Live(p.Model.BoardTables, editor_->State().Popup.PopupTable);
      editor_->State().Popup.PopupTable = -1;
      if (t == nullptr) return;
      const int i = column ? t->selectedColumn : t->selectedRow;
      const auto& sizes = column ? t->columnWidths : t->rowHeights;
      if (i < 0 || static_cast<std::size_t>(i) >= sizes.size()) return;
      commonui::TForm38 dialog(this);
      dialog.SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
      const double v = dialog.InputLength(
          Q(p.Message(column ? kMsgColumnCaption : kMsgRowCaption)),
          Q(p.Message(column ? kMsgColumnPrompt : kMsgRowPrompt)), sizes[static_cast<std::size_t>(i)]);
      if (column ? SetTableColumnWidth(*t, i, v) : SetTableRowHeight(*t, i, v)) PushPopupUndo();
      EditDone();
    };
  };
  item(m, "PTColumn", "Ширина столбца", length(true));
  item(m, "PTRow", "Высота строки", length(false));
  item(m, "PTInsertColumn", "Вставить столбец",
       tableEdit([](TPTable& t) { return InsertTableColumn(t, t.selectedColumn); }));
  item(m, "PTInsertRow", "Вставить строку",
       tableEdit([](TPTable& t) { return InsertTableRow(t, t.selectedRow); }));
  item(m, "PTAddColumn", "Добавить столбец", tableEdit([](TPTable& t) { return AddTableColumn(t); }));
  item(m, "PTAddRow", "Добавить строку", tableEdit([](TPTable& t) { return AddTableRow(t); }));
  item(m, "PTDeleteColumn", "Удалить столбец",
       tableEdit([](TPTable& t) { return DeleteTableColumn(t, t.selectedColumn); }));
  item(m, "PTDeleteRow", "Удалить строку",
       tableEdit([](TPTable& t) { return DeleteTableRow(t, t.selectedRow); }));
  item(m, "PTRotate", "Вращение", [this] { N_RotateClick(); }, "Ctrl+R");
  editItems(m, "PTCut", "PTCopy", "PTDelete", nullptr, "PTGroup", "PTUnGroup");
  item(m, "PTProperties", "Свойства", [this] {
    ShowTableProperties(program_, editor_->State().Popup.PopupTable, this);
    editor_->State().Popup.PopupTable = -1;
    EditDone();
  });

  // Pour.
  m = popupMenus_[static_cast<std::size_t>(TContextMenu::Pour)];
  auto pour = [this](bool poured) {
    return [this, poured] {
      LayoutProgram& p = program_;
      bool changed = false;
      if (!poured) {
        changed = SetPourState(p.Model, editor_->State().Popup.PopupPlane, false);
      } else if (const auto refused = PourAgain(p.Model, editor_->State().Popup.PopupPlane, {}, changed)) {
        platform::ShowMessage(p.Message(refused->message));  // the pour stays as it was
      }
      if (changed) PushPopupUndo();
      editor_->State().Popup.PopupPlane = -1;
      EditDone();
    };
  };
  item(m, "PPRenew", "Обновить", pour(true));
  QMenu* state = sub(m, "PPState", "Состояние");
  item(state, "PPSPoured", "Заливка", pour(true))->setCheckable(true);
  item(state, "PPSUnpoured", "Границы", pour(false))->setCheckable(true);
  item(m, "PPRotate", "Вращение", [this] { N_RotateClick(); }, "Ctrl+R");
  editItems(m, "PPCut", "PPCopy", "PPDelete", nullptr, "PPGroup", "PPUngroup");
  item(m, "PPProperties", "Свойства", [this] {
    ShowPourProperties(program_, editor_->State().Popup.PopupPlane, this);
    editor_->State().Popup.PopupPlane = -1;
    EditDone();
  });

  // Ratsnest connection.
  m = popupMenus_[static_cast<std::size_t>(TContextMenu::Connection)];
  item(m, "NT_DeleteTrace", "Удалить связь", [this] {
    LayoutProgram& p = program_;
    if (DeleteRatsnestConnection(p.Model, editor_->State().Popup.PopupConnection)) {
      TConnectivityContext ctx = MakeConnectivityContext(p);
      RebuildConnectivity(p.Model, ctx);
      PushPopupUndo();
    }
    EditDone();
  });
  item(m, "NT_Cancel", "Закрыть", [this] { EditDone(); });
  for (QMenu* m : popupMenus_) ApplyMenuTexts(m);
}

int TForm1::PopupPadNet() {
  LayoutProgram& p = program_;
  const TComponent* c = Live(p.Model.BoardComponents, editor_->State().Popup.PopupComponent);
  const int pad = editor_->State().Popup.PopupPad;
  if (c == nullptr || pad < 1 || static_cast<std::size_t>(pad) >= c->pads.size()) return -1;
  const int net = c->pads[static_cast<std::size_t>(pad)].net;
  return Live(p.Model.BoardNets, net) != nullptr ? net : -1;
}

void TForm1::PushPopupUndo() {
  EditContext().PushUndo();
  UpdateEditMenuState();
}

bool TForm1::ChooseTextFont(std::string& name, int& size, common::TColor& color) {
  if (FontDialog) return FontDialog(name, size, color);
  return platform::ChooseFontAndColor(name, size, color, this);
}

void TForm1::N_PropertiesClick() {
  LayoutProgram& p = program_;
  const TPropertiesTarget t = FirstSelectedObject(p.Model);
  switch (t.kind) {
    case TPropertiesKind::Component: ShowComponentProperties(p, t.index, this); break;
    case TPropertiesKind::Net:
      editor_->State().Popup.PopupNet = t.index;
      ShowNetProperties(p, t.index, this);
      break;
    case TPropertiesKind::Shape: ShowShapeProperties(p, t.index, this); break;
    case TPropertiesKind::Table: ShowTableProperties(p, t.index, this); break;
    case TPropertiesKind::Pour: ShowPourProperties(p, t.index, this); break;
    case TPropertiesKind::None: return;
  }
  EditDone();
}

void TForm1::ShowContextMenu(TContextMenu kind) {
  LayoutProgram& p = program_;
  QMenu* m = PopupMenu(kind);
  auto show = [m](const char* name, bool on) {
    if (auto* a = m->findChild<QAction*>(name)) a->setVisible(on);
  };
  auto caption = [m](const char* name, const std::string& text) {
    if (auto* a = m->findChild<QAction*>(name)) a->setText(Q(text));
  };
  const TPopupTargets& t = editor_->State().Popup;
  switch (kind) {
    case TContextMenu::Component: {
      const TComponentMenuState s = PrepareComponentMenu(p.Model, t, p.Message(kMsgForLabel));
      if (const TComponent* c = Live(p.Model.BoardComponents, t.PopupComponent))
        caption("PName", c->refDes);
      caption("PLCurrentLab", s.PLCurrentLab);
      show("PGroup", s.PGroup);
      show("PUngroup", s.PUngroup);
      show("N34", s.N34);
      show("PContParameters", s.PContParameters);
      break;
    }
    case TContextMenu::Pad: {
      const TPadMenuState s = PreparePadMenu(p.Model, t);
      show("PCAdd", s.PCAdd);
      show("PCDel", s.PCDel);
      show("PCNetName", s.PCNetName);
      show("PCNetProp", s.PCNetProp);
      break;
    }
    case TContextMenu::Shape: {
      const TShapeMenuState s = PrepareShapeMenu(p.Model, t);
      caption("PSName", s.PSName);
      show("PSGroup", s.PSGroup);
      show("PSUngroup", s.PSUngroup);
      show("PSFont", s.PSFont);
      break;
    }
    case TContextMenu::Table: {
      const TTableMenuState s = PrepareTableMenu(p.Model, t);
      caption("PTName", s.PTName);
      show("PTGroup", s.PTGroup);
      show("PTUnGroup", s.PTUnGroup);
      show("PTAddColumn", s.OnFrame);
      show("PTAddRow", s.OnFrame);
      for (const char* name : {"PTCell", "PTInsertColumn", "PTInsertRow", "PTDeleteColumn",
                               "PTDeleteRow", "PTRow", "PTColumn"})
        show(name, !s.OnFrame);
      break;
    }
    case TContextMenu::Pour: {
      const TPourMenuState s = PreparePourMenu(p.Model, t);
      show("PPGroup", s.PPGroup);
      show("PPUngroup", s.PPUngroup);
      if (auto* a = m->findChild<QAction*>("PPSPoured")) a->setChecked(s.PPSPoured);
      if (auto* a = m->findChild<QAction*>("PPSUnpoured")) a->setChecked(!s.PPSPoured);
      break;
    }
    case TContextMenu::Connection: break;
  }
  if (kind != TContextMenu::Pad && kind != TContextMenu::Connection)
    Image1->setCursor(Qt::ArrowCursor);
  // Not modal: the targets stay set until an item's command or the next right click.
  m->popup(QCursor::pos());
}

}  // namespace layout
