// The context menus of components (ElPopUp), shapes (ShapePopUp) and tables (TablePopup): their
// trees, their rows (items shown and captioned from the menu's target) and their items'
// commands; the Edit menu's Properties and the View menu's line widths; the net, shape and
// line-width windows, also opened from the net and pin menus.
#include <QAction>
#include <QColorDialog>

#include <functional>
#include <tuple>

#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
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
  // These numbers index the program's message table, so changing one shows another text. From
  // kMsgLabelCaption on, the caption and prompt of a question stand side by side, except that the
  // clash question sits between the label's pair and the shape's.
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
  kMsgDoesNotFitFile = 100,  // "Данные не помещаются в формат файла"
};


using platform::qt::Q;

}  // namespace

// Each id here must match the id of a row from PartPopupCommands or TablePopupCommands, which
// supplies its caption, visibility and command. BuildPopupMenus looks each tree up by its name and
// skips a name it has no menu for, so a renamed tree would leave its menu unbuilt without any
// message.
const TContextMenuTrees& PartContextMenuTrees() {
  // Made on the first call and kept, because BuildPopupMenus walks the trees through a pointer to
  // this object. An inner list in braces is the sub-menu of the item before it: NE_Mirror opens
  // NEM_Horz and NEM_Vert.
  static const TContextMenuTrees trees = {
      {"ElPopUp",
       {{"NE_Name"}, {"NE_Numbers", {{"NE_CurrentLab"}, {"NE_All"}}}, {"NE_ChangeComp"},
        {"NE_Pattern"}, {"NE_Separator1"}, {"NE_Mirror", {{"NEM_Horz"}, {"NEM_Vert"}}},
        {"NE_Rotate"}, {"NE_Cut"}, {"NE_Copy"}, {"NE_Delete"}, {"NE_GroupSeparator"},
        {"NE_Group"}, {"NE_Ungroup"}, {"NE_Separator2"}, {"NE_Properties"}}},
      {"ShapePopUp",
       {{"NS_Name"}, {"NS_Separator1"}, {"NS_Rotate"}, {"NS_Cut"}, {"NS_Copy"}, {"NS_Delete"},
        {"NS_GroupSeparator"}, {"NS_Group"}, {"NS_Ungroup"}, {"NS_Separator2"},
        {"NS_Properties"}}},
      {"TablePopup",
       {{"PTName"}, {"PTCell"}, {"PTColumn"}, {"PTRow"}, {"PT_Separator1"}, {"PTInsertColumn"},
        {"PTInsertRow"}, {"PTAddColumn"}, {"PTAddRow"}, {"PTDeleteColumn"}, {"PTDeleteRow"},
        {"PT_Separator2"}, {"PTRotate"}, {"PTCut"}, {"PTCopy"}, {"PTDelete"},
        {"PT_GroupSeparator"}, {"PTGroup"}, {"PTUnGroup"}, {"PT_Separator3"},
        {"PTProperties"}}},
  };
  return trees;
}

// Rows made with PopupNameItem compute their caption from the target, while those made with
// PopupItem take it from a language record. Both wrap their command in MenuDone, which drops the
// element, pin, net, bus and shape targets afterwards.
std::vector<commonui::TCommand> TForm1::PartPopupCommands() {
  // The state is worked out anew at each call, since one set of rows serves every opening of the
  // menu and PopupElement differs between them. The lambda holds only the window pointer, so
  // copies of it can outlive this method.
  auto element = [this] {
    return ElPopupStateOf(document_.Model, editor_.PopupElement, program_->Message(kMsgForLabel));
  };
  // NE_Numbers and NE_Mirror have a caption but no command, as they do nothing but open their
  // sub-menus.
  std::vector<commonui::TCommand> rows = {
      PopupNameItem("NE_Name", [this] { ElementNameItemClick(); },
                    [element] { return element().name; }),
      {.id = "NE_Numbers", .lang = MenuRecord(134)},
      PopupNameItem("NE_CurrentLab", [this] { CompactItemClick(false); },
                    [element] { return element().currentLab; }),
      PopupItem("NE_All", 135, [this] { CompactItemClick(true); }),
      PopupItem("NE_ChangeComp", 136, [this] { ChangeComponentItemClick(); }),
      PopupItem("NE_Pattern", 137, [this] { PatternItemClick(); }),
      {.id = "NE_Mirror", .lang = MenuRecord(138)},
      PopupItem("NEM_Horz", 139, [this] { MirrorItemClick(true); }),
      PopupItem("NEM_Vert", 140, [this] { MirrorItemClick(false); }),
      PopupItem("NE_Properties", 55, [this] { ElementPropertiesItemClick(); }),
      PopupNameItem("NS_Name", [this] { ShapeNameItemClick(); },
                    [this] { return ShapePopupStateOf(document_.Model, editor_.PopupShape).name; }),
      PopupItem("NS_Properties", 55, [this] { ShapePropertiesItemClick(); }),
  };
  // These separators are unconditional. The ones above the group items are left to
  // AddPopupEditCommands, which gives them a visibility rule.
  for (const char* separator : {"NE_Separator1", "NE_Separator2", "NS_Separator1", "NS_Separator2"})
    rows.push_back({.id = separator, .flags = commonui::kCmdSeparator});
  // The ids go by position: rotate, cut, copy, delete, group separator, group, ungroup. Swapping
  // two would put a command under the wrong item. The member pointer names the target that must be
  // set for the group items to show and that is reset to -1 after the command.
  AddPopupEditCommands(rows, {"NE_Rotate", "NE_Cut", "NE_Copy", "NE_Delete", "NE_GroupSeparator",
                              "NE_Group", "NE_Ungroup"}, &TEditorState::PopupElement);
  AddPopupEditCommands(rows, {"NS_Rotate", "NS_Cut", "NS_Copy", "NS_Delete", "NS_GroupSeparator",
                              "NS_Group", "NS_Ungroup"}, &TEditorState::PopupShape);
  return rows;
}

// The cell items show with a selected cell, the add items without one.
std::vector<commonui::TCommand> TForm1::TablePopupCommands() {
  // Read afresh on each call, so the items follow the table last recorded. The lambda is copied
  // into the rows below and therefore captures no local of this method.
  auto table = [this] { return TablePopupStateOf(document_.Model, editor_.PopupTable); };
  auto cellItems = [table] { return table().cellItems; };
  std::vector<commonui::TCommand> rows = {
      PopupNameItem("PTName", [this] { TableNameItemClick(); }, [table] { return table().name; }),
      PopupItem("PTCell", 141, [this] { TableCellItemClick(); }, cellItems),
      PopupItem("PTColumn", 142, [this] { TableLengthItemClick(true); }, cellItems),
      PopupItem("PTRow", 143, [this] { TableLengthItemClick(false); }, cellItems),
      // The table stays the menu's target while its properties are shown.
      PopupItem("PTProperties", 55, [this] { TablePropertiesItemClick(); }),
  };
  // The last field tells which state shows the item. PTInsertColumn with true follows cellItems,
  // while PTAddRow with false follows addItems; the second field is the language record of the
  // caption.
  const std::tuple<const char*, int, TTableEdit, bool> edits[] = {
      {"PTInsertColumn", 144, TTableEdit::InsertColumn, true},
      {"PTInsertRow", 145, TTableEdit::InsertRow, true},
      {"PTAddColumn", 146, TTableEdit::AddColumn, false},
      {"PTAddRow", 147, TTableEdit::AddRow, false},
      {"PTDeleteColumn", 148, TTableEdit::DeleteColumn, true},
      {"PTDeleteRow", 149, TTableEdit::DeleteRow, true}};
  // The edit and the flag are copied into the lambdas, which live on in the rows after this loop
  // and its array are gone.
  for (const auto& [id, record, edit, onCell] : edits)
    rows.push_back(PopupItem(id, record, [this, e = edit] { TableEditItemClick(e); },
                             [table, cell = onCell] { return cell ? table().cellItems : table().addItems; }));
  for (const char* separator : {"PT_Separator1", "PT_Separator2", "PT_Separator3"})
    rows.push_back({.id = separator, .flags = commonui::kCmdSeparator});
  AddPopupEditCommands(rows, {"PTRotate", "PTCut", "PTCopy", "PTDelete", "PT_GroupSeparator",
                              "PTGroup", "PTUnGroup"}, &TEditorState::PopupTable);
  return rows;
}

// The name the menu's target takes, asked with its present one; none when the target is gone,
// which is then done with.
std::optional<std::string> TForm1::AskPopupName(bool valid, std::int32_t& target,
                                                const std::string& name, int caption, int prompt) {
  // The target is a reference into the editor's state, so -1 written here reaches the editor
  // itself. The callers return at once on an empty result, without a rename or a redraw.
  if (!valid) {
    target = -1;
    return std::nullopt;
  }
  return platform::InputBox(program_->Message(caption), program_->Message(prompt), name);
}

void TForm1::ElementNameItemClick() {
  // Only the name and the validity are used here, so the message text that the menu's captions are
  // built with is left out.
  const TElPopupState s = ElPopupStateOf(document_.Model, editor_.PopupElement, {});
  const std::optional<std::string> answer =
      AskPopupName(s.valid, editor_.PopupElement, s.name, kMsgLabelCaption, kMsgLabelPrompt);
  if (!answer) return;
  // The command gets the editor state rather than an index, and PopupElement stays set until
  // MenuDone clears it after this handler. The callback is the question for a clash of names: it
  // yields true only when the user answers Yes.
  RenameElementCommand(document_, editor_, *answer, [this] {
    return platform::MessageYesNo(program_->Message(kMsgLabelClash)) == platform::MsgResult::Yes;
  }, *this);
  RequestRedraw();
}

// The prefix of the menu's component, or the whole schematic.
void TForm1::CompactItemClick(bool all) {
  if (all)
    CompactAllCommand(document_, editor_, *this);
  else
    CompactPrefixCommand(document_, editor_, *this);
  RequestRedraw();
}

void TForm1::ChangeComponentItemClick() {
  // PopupElement is not cleared here; MenuDone does that when the handler returns.
  ShowReplaceComponent(*this, editor_.PopupElement);
  RequestRedraw();
}

void TForm1::PatternItemClick() {
  ShowPatternBinding(*this, editor_.PopupElement);
  editor_.PopupElement = -1;
  RequestRedraw();
}

void TForm1::MirrorItemClick(bool horizontal) {
  // The menu's component is not passed on: the command gets the document, the direction, the
  // schematic's grid step and the main view.
  MirrorCommand(document_, horizontal, views_.SchGrid.Step, *this, &views_.MainView);
  RequestRedraw();
}

void TForm1::ElementPropertiesItemClick() {
  ShowComponentProperties(*this, editor_.PopupElement);
  editor_.PopupElement = -1;
  RequestRedraw();
}

void TForm1::ShapeNameItemClick() {
  const TShapePopupState s = ShapePopupStateOf(document_.Model, editor_.PopupShape);
  const std::optional<std::string> answer =
      AskPopupName(s.valid, editor_.PopupShape, s.name, kMsgShapeCaption, kMsgShapePrompt);
  if (!answer) return;
  RenameShapeCommand(document_, editor_, *answer, views_.MainView, *this);
  RequestRedraw();
}

void TForm1::ShapePropertiesItemClick() {
  // The index goes by value, which matters because ShowShapeProperties starts by setting
  // PopupShape to -1.
  ShowShapeProperties(editor_.PopupShape);
  RequestRedraw();
}

void TForm1::TableNameItemClick() {
  const TTablePopupState s = TablePopupStateOf(document_.Model, editor_.PopupTable);
  const std::optional<std::string> answer =
      AskPopupName(s.valid, editor_.PopupTable, s.name, kMsgTableCaption, kMsgTablePrompt);
  if (!answer) return;
  RenameTableCommand(document_, editor_, *answer, *this);
  RequestRedraw();
}

void TForm1::TableCellItemClick() {
  // MenuDone does not reset PopupTable, so it is cleared here. The index is copied first, as the
  // cell window still needs it.
  const int table = editor_.PopupTable;
  editor_.PopupTable = -1;
  ShowTableCell(table);
  RequestRedraw();
}

// The selected column's width or row's height, asked in the program's unit.
void TForm1::TableLengthItemClick(bool column) {
  double value = 0.0;
  // The helper returns whether there is a selected column or row to measure and puts its present
  // size into value, which the window then offers as the starting number.
  const bool has = column ? SelectedColumnWidth(document_.Model, editor_.PopupTable, value)
                          : SelectedRowHeight(document_.Model, editor_.PopupTable, value);
  // Without a selected column or row no window opens, and the target is dropped here because
  // MenuDone leaves PopupTable alone.
  if (!has) {
    editor_.PopupTable = -1;
    return;
  }
  RozararezProgram& p = *program_;
  // The window is made and translated once, on first use, then kept for later calls. The unit is
  // set on each call instead, so a unit changed in the settings in between is followed.
  if (form38_ == nullptr) {
    form38_ = new commonui::TForm38(this);
    commonui::ApplyLanguageForm(form38_, p.Lang, LanguageProgram(), kLangLengthEntry);
  }
  form38_->SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
  // A size the file holds may still carry the table past the drawing's reach: refused in the
  // window, as a number past its range is.
  const Schematic& m = document_.Model;
  // The check below works with this copy of the index and with a reference to the live model, so
  // it judges a size against the table as it stands while the window is open.
  const int table = editor_.PopupTable;
  // One window serves widths and heights: the column flag picks the texts, the dimension the check
  // tests and, below, the command that stores the result.
  const double v = form38_->InputLength(
      Q(p.Message(column ? kMsgColumnCaption : kMsgRowCaption)),
      Q(p.Message(column ? kMsgColumnPrompt : kMsgRowPrompt)), value,
      commonui::TForm38::LengthUse::Stored,
      [&m, table, column](double size) { return SelectedSizeWithinReach(m, table, column, size); });
  if (column)
    ColumnWidthCommand(document_, editor_, v, *this);
  else
    RowHeightCommand(document_, editor_, v, *this);
  RequestRedraw();
}

void TForm1::TableEditItemClick(TTableEdit edit) {
  // Only a table that would grow beyond its reach is reported; for other outcomes the redraw is
  // the sole response.
  if (TableEditCommand(document_, editor_, edit, *this) == TTableChange::BeyondReach)
    platform::ShowMessage(program_->Message(kMsgDoesNotFitFile));
  RequestRedraw();
}

void TForm1::TablePropertiesItemClick() {
  ShowTableProperties(editor_.PopupTable);
  RequestRedraw();
}

// The kinds are tried in a fixed order, component, shape, table, net, and the first one found ends
// the search. With a shape and a net both selected, only the shape's window opens.
void TForm1::N_PropertiesClick() {
  const Schematic& m = document_.Model;
  // The sheet is read before any window is shown, so the search below refers to the sheet that was
  // current at the click.
  const std::int32_t sheet = m.CurSheet;
  // True means that a selected component was found and dealt with, so the other kinds are not
  // looked at.
  if (ShowSelectedComponentProperties(*this)) {
    RequestRedraw();
    UpdateEditMenuState();
    return;
  }
  // The first selected object of a list on the current sheet; -1: none.
  auto selected = [sheet](const auto& list) {
    // List entries with used unset are passed over, and the lowest index wins: with entries 2 and
    // 5 both selected on this sheet, the result is 2.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].used && list[i].selected && list[i].sheet == sheet) return static_cast<int>(i);
    return -1;
  };
  if (const int shape = selected(m.SchShapes); shape >= 0) {
    editor_.PopupShape = shape;
    ShowShapeProperties(shape);
    RequestRedraw();
    return;
  }
  if (const int table = selected(m.SchTables); table >= 0) {
    // The target is set as it would be by the table's own menu, where PopupTable also remains set
    // while the properties are shown.
    editor_.PopupTable = table;
    ShowTableProperties(table);
    RequestRedraw();
    UpdateEditMenuState();
    return;
  }
  for (std::size_t i = 0; i < m.SchNets.size(); ++i) {
    const TNet& n = m.SchNets[i];
    // For nets NetOnCurrentSheet decides instead of a comparison of sheet numbers. No menu update
    // follows, since ShowNetProperties does it itself.
    if (n.used && n.selected && NetOnCurrentSheet(m, static_cast<int>(i))) {
      ShowNetProperties(static_cast<int>(i));
      return;
    }
  }
}

void TForm1::N_LineWidthClick() {
  Form17().Open();
  // Open prepares the window before it is run, and a cancelled window causes no redraw.
  if (Form17().exec() == QDialog::Accepted) RequestRedraw();
}

// -1 stands in place of an index: the table opens without naming a net.
void TForm1::N_NetTableClick() { ShowNetTable(-1); }

// The menu's net in one of the net windows; the menu is done with it.
void TForm1::PopupNetClick(void (TForm1::*show)(int)) {
  // The target is copied and cleared before the window opens, because the call returns only when
  // that window is closed and PopupNet would otherwise stay set all that time.
  const int net = editor_.PopupNet;
  editor_.PopupNet = -1;
  (this->*show)(net);
}

// The net of the menu's pin, none for a pin without one.
void TForm1::PinNetTableItemClick() {
  const Schematic& m = document_.Model;
  const int e = editor_.PopupElement, k = editor_.PopupPin;
  int net = -1;
  // The element's range and its used flag are tested before its pins are touched; the && chain
  // stops at the first failure, so a stale index never reaches the lists. With two pins, PopupPin
  // 1 gives the second pin's net and PopupPin 2 leaves -1.
  if (e >= 0 && static_cast<std::size_t>(e) < m.SchElements.size() &&
      m.SchElements[static_cast<std::size_t>(e)].used && k >= 0 &&
      static_cast<std::size_t>(k) < m.SchElements[static_cast<std::size_t>(e)].pins.size())
    net = m.SchElements[static_cast<std::size_t>(e)].pins[static_cast<std::size_t>(k)].net;
  editor_.PopupElement = editor_.PopupPin = -1;
  ShowNetTable(net);
}

void TForm1::ShowNetTable(int net) {
  // EditedNetIndex names the net just while the modal window runs. It must be set before Open and
  // goes back to -1 once exec returns.
  EditedNetIndex = net;
  Form5().Open(net);
  Form5().exec();
  EditedNetIndex = -1;
  UpdateEditMenuState();
}

void TForm1::ShowNetProperties(int net) {
  // Same frame as in ShowNetTable: the index is valid from before Open until exec returns, then
  // the Edit menu is brought up to date.
  EditedNetIndex = net;
  Form10().Open(net);
  Form10().exec();
  EditedNetIndex = -1;
  UpdateEditMenuState();
}

void TForm1::ShowShapeProperties(int shape) {
  Schematic& m = document_.Model;
  // Cleared before the checks, so that an index out of range or an unused shape also leaves no
  // target behind.
  editor_.PopupShape = -1;
  if (shape < 0 || static_cast<std::size_t>(shape) >= m.SchShapes.size() ||
      !m.SchShapes[static_cast<std::size_t>(shape)].used)
    return;
  const TPShape& s = m.SchShapes[static_cast<std::size_t>(shape)];
  // A text shape has no use for Form9: it gets the font and colour dialog and returns before the
  // window code below.
  if (s.kind == skText) {
    // The dialog edits this copy, so a cancelled dialog leaves the shape as it was.
    TTextFont font{s.fontName, s.fontSize, s.textColor};
    bool ok = false;
    // A FontDialog function, when set, stands in for the platform's dialog; either one changes the
    // three values in place and returns whether they were accepted.
    ok = FontDialog ? FontDialog(font.name, font.size, font.color)
                    : platform::ChooseFontAndColor(font.name, font.size, font.color, this);
    // TextFontCommand takes no index, so the shape is made the editor's target again just for the
    // command and released afterwards, whatever the answer was.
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
  // Made on first use and kept, so the reference returned stays the same from call to call. The
  // window is passed twice, in two separate roles of the constructor.
  if (form5_ == nullptr) form5_ = new TForm5(*program_, *this, this);
  return *form5_;
}

TForm9& TForm1::Form9() {
  if (form9_ == nullptr) {
    form9_ = new TForm9(*program_, *this, this);
    // Set once, when the form is made, yet ColorDialog is looked up at each call, so it may be set
    // later. A cancelled Qt dialog returns an invalid colour; then c keeps its value and the
    // result is false.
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
