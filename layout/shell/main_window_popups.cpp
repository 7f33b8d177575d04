// The context menus of components, pads, shapes, tables, pours and ratsnest connections: built
// once, prepared before each showing from the popup targets, and their items' commands.
#include <QAction>
#include <QCursor>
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
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "layout/shell/property_dialogs.h"
#include "sheets/table.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/font_dialog.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace {

// Texts of the message table the menus ask with.
enum : int {
  // Each caption goes with the prompt below it as the title and question of one input box. The
  // prompt is shown a second time, as a message of its own, when a rename comes back as Empty.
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
  kMsgDoesNotFitFile = 139,  // "Данные не помещаются в формат файла"
};

using platform::qt::Q;

// Turns a popup target into a pointer, or into null when the index is outside the list or the
// entry is marked dead. With three entries, -1 and 3 give null, and 2 gives the last entry if its
// alive flag is set. The pointer goes into the vector itself, so it must not be kept across
// anything that adds entries there.
template <class T>
T* Live(std::vector<T>& v, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
  T& t = v[static_cast<std::size_t>(i)];
  return t.alive ? &t : nullptr;
}

using commonui::kCmdCheck;
using commonui::kCmdKeyShown;
using commonui::TCommand;
using commonui::TMenuNode;

// The menus belong to no control: their keys act through the Edit menu, the items only show them.
constexpr unsigned kShown = kCmdKeyShown;

// The strings are command ids and have to match the rows AddPopupCommands adds. A "-" is a fixed
// separator. N34 is a separator with a row of its own, because it has to be hidden at times.
const TMenuNode kComponentMenu[] = {
    {"PName"}, {"PLNumbers", {{"PLCurrentLab"}, {"PLAll"}}}, {"PChangeSide"}, {"PChangeComp"},
    {"PRotate"}, {"-"}, {"PCut"}, {"PCopy"}, {"PDelete"}, {"N34"}, {"PGroup"}, {"PUngroup"}, {"-"},
    {"PContParameters"}, {"PProperties"}};
// PCOwner and PCOwnerL have no visibility rule of their own; the rule sits on PCAdd, the submenu
// that holds them.
const TMenuNode kPadMenu[] = {
    {"PCContName"}, {"PCNetName"}, {"PCAdd", {{"PCOwner"}, {"PCOwnerL"}}}, {"PCDel"},
    {"PCOwnerTable"}, {"PCNetProp"}, {"PCProperties"}};
const TMenuNode kShapeMenu[] = {
    {"PSName"}, {"PSRotate"}, {"PSCut"}, {"PSCopy"}, {"PSDelete"}, {"PSGroup"}, {"PSUngroup"},
    {"PSFont"}, {"PSProperties"}};
// This tree holds the items for both places a table can be clicked. PTAddColumn and PTAddRow show
// on the frame; the cell, size, insert and delete items show on a cell. The choice is made by the
// OnFrame tests in AddTableAndPourCommands.
const TMenuNode kTableMenu[] = {
    {"PTName"}, {"PTCell"}, {"PTColumn"}, {"PTRow"}, {"PTInsertColumn"}, {"PTInsertRow"},
    {"PTAddColumn"}, {"PTAddRow"}, {"PTDeleteColumn"}, {"PTDeleteRow"}, {"PTRotate"}, {"PTCut"},
    {"PTCopy"}, {"PTDelete"}, {"PTGroup"}, {"PTUnGroup"}, {"PTProperties"}};
const TMenuNode kPourMenu[] = {
    {"PPRenew"}, {"PPState", {{"PPSPoured"}, {"PPSUnpoured"}}}, {"PPRotate"}, {"PPCut"},
    {"PPCopy"}, {"PPDelete"}, {"PPGroup"}, {"PPUngroup"}, {"PPProperties"}};
const TMenuNode kConnectionMenu[] = {{"NT_DeleteTrace"}, {"NT_Cancel"}};

// The menus in TContextMenu's order: their object names and trees.
const std::pair<const char*, std::span<const TMenuNode>> kContextMenus[] = {
    {"ComPopup", kComponentMenu}, {"ContPopup", kPadMenu},   {"ShapePopUp", kShapeMenu},
    {"TablePopup", kTableMenu},   {"PlanePopup", kPourMenu}, {"TracePopUp", kConnectionMenu}};

// The Edit menu's selection commands the menus of the board's objects repeat, under ids of
// their own, in TSelectionCommand's order.
constexpr const char* kPopupEdits[][6] = {
    {"PRotate", "PCut", "PCopy", "PDelete", "PGroup", "PUngroup"},
    {"PSRotate", "PSCut", "PSCopy", "PSDelete", "PSGroup", "PSUngroup"},
    {"PTRotate", "PTCut", "PTCopy", "PTDelete", "PTGroup", "PTUnGroup"},
    {"PPRotate", "PPCut", "PPCopy", "PPDelete", "PPGroup", "PPUngroup"},
};

}  // namespace

// The enum value is the index into kContextMenus, so a new menu kind needs its entry at the same
// position there. PopupMenu relies on the same order.
std::span<const TMenuNode> ContextMenuTree(TContextMenu kind) {
  return kContextMenus[static_cast<std::size_t>(kind)].second;
}

// Adds the rows for the context menus to the window's command table. Captions and visibility are
// functions that read the window's menu state members at the time they are called, so
// ShowContextMenu can change what a menu shows by assigning new state and updating the commands,
// without rebuilding the menu.
void TForm1::AddPopupCommands(std::vector<TCommand>& t) {
  // Whether each menu's group and ungroup items show, worked out before each showing.
  const std::pair<const bool*, const bool*> groups[] = {
      {&componentMenu_.PGroup, &componentMenu_.PUngroup},
      {&shapeMenu_.PSGroup, &shapeMenu_.PSUngroup},
      {&tableMenu_.PTGroup, &tableMenu_.PTUnGroup},
      {&pourMenu_.PPGroup, &pourMenu_.PPUngroup}};
  // The row number m picks from both kPopupEdits and groups, so the two must list the menus in one
  // order: component, shape, table, pour. For m = 1 the ids start with PS and the flags come from
  // shapeMenu_.
  for (std::size_t m = 0; m < std::size(kPopupEdits); ++m)
    for (int k = kSelRotate; k <= kSelUngroup; ++k) {
      t.push_back(SelectionCommand(k, kPopupEdits[m][k]));
      // This replaces whatever flags the shared selection command came with; it does not add to
      // them.
      t.back().flags = kShown;
      // The component menu shows no keys on its group items.
      if (m == 0 && k >= kSelGroup) t.back().key.clear();
      // The capture copies the pointer and not the bool behind it. The groups array is gone once
      // this function returns, but the pointers lead to window members, so each call reads the
      // current value.
      if (k >= kSelGroup)
        t.back().visible = [on = k == kSelGroup ? groups[m].first : groups[m].second] {
          return *on;
        };
    }
  // These references name window members, so the lambdas that capture them stay valid after this
  // function returns. Taking copies here instead would freeze the menus in their state at
  // start-up.
  const TComponentMenuState& c = componentMenu_;
  const TPadMenuState& pad = padMenu_;
  t.insert(t.end(), {
      // Captioned with the component's label before each showing.
      {.id = "PName", .run = [this] { PNameClick(); },
       .caption = [this] { return componentName_; }},
      {.id = "PLNumbers", .lang = MenuRec(178)},
      // Captioned with the label's prefix before each showing.
      {.id = "PLCurrentLab", .run = [this] { PLCurrentLabClick(); },
       .caption = [&c] { return c.PLCurrentLab; }},
      {.id = "PLAll", .lang = MenuRec(179), .run = [this] { PLAllClick(); }},
      {.id = "PChangeSide", .lang = MenuRec(227), .run = [this] { PChangeSideClick(); }},
      {.id = "PChangeComp", .lang = MenuRec(180), .run = [this] { PChangeCompClick(); }},
      {.id = "N34", .flags = commonui::kCmdSeparator, .visible = [&c] { return c.N34; }},
      {.id = "PContParameters", .lang = MenuRec(181), .run = [this] { PContParametersClick(); },
       .visible = [&c] { return c.PContParameters; }},
      {.id = "PProperties", .lang = MenuRec(74), .run = [this] { PPropertiesClick(); }},
      {.id = "PCContName", .lang = MenuRec(196), .run = [this] { PCContNameClick(); }},
      {.id = "PCNetName", .lang = MenuRec(197), .run = [this] { PCNetNameClick(); },
       .visible = [&pad] { return pad.PCNetName; }},
      {.id = "PCAdd", .lang = MenuRec(198), .visible = [&pad] { return pad.PCAdd; }},
      {.id = "PCOwner", .lang = MenuRec(199), .run = [this] { PCOwnerClick(); }},
      {.id = "PCOwnerL", .lang = MenuRec(200), .run = [this] { PCOwnerLClick(); }},
      {.id = "PCDel", .lang = MenuRec(201), .run = [this] { PCDelClick(); },
       .visible = [&pad] { return pad.PCDel; }},
      {.id = "PCOwnerTable", .lang = MenuRec(192), .run = [this] { PCOwnerTableClick(); }},
      {.id = "PCNetProp", .lang = MenuRec(202), .run = [this] { PCNetPropClick(); },
       .visible = [&pad] { return pad.PCNetProp; }},
      {.id = "PCProperties", .lang = MenuRec(203), .run = [this] { PCPropertiesClick(); }},
      // Captioned with the shape's name or text before each showing.
      {.id = "PSName", .run = [this] { PSNameClick(); },
       .caption = [this] { return shapeMenu_.PSName; }},
      {.id = "PSFont", .lang = MenuRec(135), .run = [this] { PSFontClick(); },
       .visible = [this] { return shapeMenu_.PSFont; }},
      {.id = "PSProperties", .lang = MenuRec(74), .run = [this] { PSPropertiesClick(); }},
  });
  AddTableAndPourCommands(t);
}

// The row and column edits differ in id, text, place and function alone, so they come from a small
// table and share PTEditClick. The remaining rows are written out one by one.
void TForm1::AddTableAndPourCommands(std::vector<TCommand>& t) {
  // On the table's frame the menu adds a column or a row, on a cell it edits the cell's.
  struct TableEditRow {
    const char* id;
    // Number of the menu text, passed to MenuRec.
    int record;
    // The item shows when this equals the OnFrame flag of the prepared table menu.
    bool onFrame;
    // Returns false when the table was left as it was, in which case PTEditClick drops the result.
    bool (*edit)(TPTable&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers that outlive this
  // local array. The column or row is read from the table when the command runs, not when the row
  // is made.
  const TableEditRow edits[] = {
      {"PTInsertColumn", 207, false,
       [](TPTable& tb) { return InsertTableColumn(tb, tb.selectedColumn); }},
      {"PTInsertRow", 208, false, [](TPTable& tb) { return InsertTableRow(tb, tb.selectedRow); }},
      {"PTAddColumn", 209, true, [](TPTable& tb) { return AddTableColumn(tb); }},
      {"PTAddRow", 210, true, [](TPTable& tb) { return AddTableRow(tb); }},
      {"PTDeleteColumn", 211, false,
       [](TPTable& tb) { return DeleteTableColumn(tb, tb.selectedColumn); }},
      {"PTDeleteRow", 212, false, [](TPTable& tb) { return DeleteTableRow(tb, tb.selectedRow); }},
  };
  const TTableMenuState& m = tableMenu_;
  // The edit function and the frame flag are captured by value, because e and the array end with
  // this function.
  for (const TableEditRow& e : edits)
    t.push_back({.id = e.id, .lang = MenuRec(e.record),
                 .run = [this, edit = e.edit] { PTEditClick(edit); },
                 .visible = [&m, frame = e.onFrame] { return m.OnFrame == frame; }});
  const auto onCell = [&m] { return !m.OnFrame; };
  // PPRenew and PPSPoured run the same command, so choosing the state that is already checked
  // pours the area again. NT_Cancel changes nothing on the board and just ends the command through
  // EditDone.
  t.insert(t.end(), {
      // Captioned with the table's name before each showing.
      {.id = "PTName", .run = [this] { PTNameClick(); }, .caption = [&m] { return m.PTName; }},
      {.id = "PTCell", .lang = MenuRec(204), .run = [this] { PTCellClick(); }, .visible = onCell},
      {.id = "PTColumn", .lang = MenuRec(205), .run = [this] { PTSizeClick(true); },
       .visible = onCell},
      {.id = "PTRow", .lang = MenuRec(206), .run = [this] { PTSizeClick(false); },
       .visible = onCell},
      {.id = "PTProperties", .text = "Свойства", .lang = MenuRec(74),
       .run = [this] { PTPropertiesClick(); }},
      {.id = "PPRenew", .lang = MenuRec(217), .run = [this] { PPStateClick(true); }},
      {.id = "PPState", .lang = MenuRec(218)},
      {.id = "PPSPoured", .lang = MenuRec(219), .flags = kCmdCheck,
       .run = [this] { PPStateClick(true); }, .checked = [this] { return PopupPoured(); }},
      {.id = "PPSUnpoured", .lang = MenuRec(220), .flags = kCmdCheck,
       .run = [this] { PPStateClick(false); }, .checked = [this] { return !PopupPoured(); }},
      {.id = "PPProperties", .text = "Свойства", .lang = MenuRec(74),
       .run = [this] { PPPropertiesClick(); }},
      {.id = "NT_DeleteTrace", .lang = MenuRec(228), .run = [this] { NT_DeleteTraceClick(); }},
      {.id = "NT_Cancel", .lang = MenuRec(229), .run = [this] { EditDone(); }},
  });
}

// The first request builds the whole set, whichever kind is asked for, and the first slot being
// filled marks that as done. Asking for the pad menu first therefore also makes the component
// menu, and later calls just index the array.
QMenu* TForm1::PopupMenu(TContextMenu kind) {
  if (popupMenus_[0] == nullptr) {
    for (std::size_t i = 0; i < popupMenus_.size(); ++i) {
      QMenu* m = BuildOwnMenu(kContextMenus[i].first, kContextMenus[i].second);
      popupMenus_[i] = m;
      EditorFollowsCommandsOf(m);
    }
    // Made after start-up: they take the language of the window now.
    commands_->ApplyLanguage(program_.Lang);
  }
  return popupMenus_[static_cast<std::size_t>(kind)];
}

// A rename, a font or a net changed by a menu of an object: saved, listed and undone as any
// change of the board.
void TForm1::PopupChanged() {
  // Call this after the model has been changed, since the undo step is pushed here. It does not
  // call EditDone, which stays with the caller.
  MarkModified(program_.Model);
  UpdateRecentMenu();
  PushPopupUndo();
}

// Asks for a new label with the present one filled in. Cancel, an empty answer, an unchanged label
// and a refused clash all leave without an undo step and without EditDone.
void TForm1::PNameClick() {
  LayoutProgram& p = program_;
  const int c = editor_->State().Popup.PopupComponent;
  TComponent* comp = Live(p.Model.BoardComponents, c);
  if (comp == nullptr) return;
  const std::optional<std::string> answer = platform::InputBox(
      p.Message(kMsgRefDesCaption), p.Message(kMsgRefDesPrompt), comp->refDes);
  if (!answer) return;
  // RenameRefDes calls this back with the label in question, and Yes is passed on as true. For a
  // label R5 the question is the message text followed by a space and "R5" in quotes.
  const TRenameResult r = RenameRefDes(p.Model, c, *answer, [&p](const std::string& label) {
    return platform::MessageYesNo(p.Message(kMsgRefDesClash) + " \"" + label + "\"") ==
           platform::MsgResult::Yes;
  });
  if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgRefDesPrompt));
  // Every result but Changed ends here, including Empty after its message, so nothing is marked as
  // modified for a rename that did not happen.
  if (r != TRenameResult::Changed) return;
  PopupChanged();
  EditDone();
}

// The commands below leave no step where they changed nothing (labels numbered in order
// already, no component selected, the pad in the net picked): Undo would seem to do nothing.

void TForm1::PLCurrentLabClick() {
  LayoutProgram& p = program_;
  bool changed = false;
  // The prefix gets a string of its own because the renumbering may rewrite the very label it was
  // taken from. If the target is no longer alive, changed stays false and the command merely
  // clears the target and finishes.
  if (const TComponent* c = Live(p.Model.BoardComponents, editor_->State().Popup.PopupComponent))
    changed = RenumberRefDesPrefix(p.Model, std::string(RefDesPrefix(c->refDes)));
  editor_->State().Popup.PopupComponent = -1;
  if (changed) PushPopupUndo();
  EditDone();
}

void TForm1::PLAllClick() {
  // Takes in the whole board, so no target is needed; the one left by the right click is still
  // cleared below.
  const bool changed = RenumberAllRefDes(program_.Model);
  editor_->State().Popup.PopupComponent = -1;
  if (changed) PushPopupUndo();
  EditDone();
}

// Acts on the selection and not on the component that was right-clicked, as the popup target is
// not read here.
void TForm1::PChangeSideClick() {
  LayoutProgram& p = program_;
  // The side change is given the present default trace width and current layer through a fresh
  // edit state, so nothing is carried over from a trace being drawn.
  TTraceEditState state;
  state.DefaultTraceWidth = p.Settings.DefaultTraceWidth;
  state.CurrentLayer = p.Layers.CurrentLayer;
  if (ChangeSideOfSelection(p.Model, p.View.MainView.Scale, state)) PushPopupUndo();
  EditDone();
}

// The target goes to the dialog unchecked by this handler, and no undo step is pushed here.
// PPropertiesClick and the other property commands follow the same pattern.
void TForm1::PContParametersClick() {
  ShowPadParameters(program_, editor_->State().Popup.PopupComponent, this);
  EditDone();
}

void TForm1::PPropertiesClick() {
  ShowComponentProperties(program_, editor_->State().Popup.PopupComponent, this);
  EditDone();
}

// Pads are counted from 1 here, and entry 0 of the list is refused as a target. With a list of
// five entries the accepted pads are 1 to 4; PopupPadNet applies the same test.
void TForm1::PCContNameClick() {
  LayoutProgram& p = program_;
  const TPopupTargets& t = editor_->State().Popup;
  TComponent* c = Live(p.Model.BoardComponents, t.PopupComponent);
  if (c == nullptr || t.PopupPad < 1 || static_cast<std::size_t>(t.PopupPad) >= c->pads.size())
    return;
  const std::optional<std::string> answer =
      platform::InputBox(p.Message(kMsgPadNameCaption), p.Message(kMsgPadNamePrompt),
                         c->pads[static_cast<std::size_t>(t.PopupPad)].numberText);
  if (!answer) return;
  const TRenameResult r = RenamePad(p.Model, t.PopupComponent, t.PopupPad, *answer);
  if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgPadNamePrompt));
  if (r != TRenameResult::Changed) return;
  PopupChanged();
  EditDone();
}

// Renames the net itself. Pads refer to a net by its index, so the other pads of this net take the
// new name too. PopupPadNet has already checked the index, which is why the name can be read
// directly.
void TForm1::PCNetNameClick() {
  LayoutProgram& p = program_;
  const int net = PopupPadNet();
  if (net < 0) return;
  const std::optional<std::string> answer =
      platform::InputBox(p.Message(kMsgNetCaption), p.Message(kMsgNetPrompt),
                         p.Model.BoardNets[static_cast<std::size_t>(net)].name);
  if (!answer) return;
  // Unlike the net menu the pad menu used not to check: a second net of the same name would
  // leave lookups by name finding either.
  switch (RenameNet(p.Model, net, *answer)) {
    // The refusals return from inside the switch; only Changed breaks out and reaches
    // PopupChanged.
    case TRenameResult::Duplicate: platform::ShowMessage(p.Message(kMsgNetExists)); return;
    case TRenameResult::Empty: platform::ShowMessage(p.Message(kMsgNetPrompt)); return;
    case TRenameResult::Unchanged: return;
    case TRenameResult::Changed: break;
  }
  PopupChanged();
  EditDone();
}

// Starts a drag from the pad's position and returns while the drag is still going on. That is why,
// unlike its neighbours, it neither pushes an undo step nor calls EditDone.
void TForm1::PCOwnerClick() {
  LayoutProgram& p = program_;
  TEditorState& s = editor_->State();
  const TComponent* c = Live(p.Model.BoardComponents, s.Popup.PopupComponent);
  if (c == nullptr) return;
  const int pad = s.Popup.PopupPad;
  editor_->BeginPinDrag({s.Popup.PopupComponent, pad}, {PadX(*c, pad), PadY(*c, pad)});
}

void TForm1::PCOwnerLClick() {
  LayoutProgram& p = program_;
  const int net = PickNet(p, this);
  if (net < 0) return;
  // The context is made after the net has been picked, so it describes the program as it stands
  // when the pad is moved to that net.
  TConnectivityContext ctx = MakeConnectivityContext(p);
  if (SetPadNet(p.Model, editor_->State().Popup.PopupComponent, editor_->State().Popup.PopupPad, net,
                ctx))
    PushPopupUndo();
  EditDone();
}

// The undo step is pushed without asking for a result, because the first test has already made
// sure the pad belongs to a live net it can leave.
void TForm1::PCDelClick() {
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
}

// This item has no visibility rule, so it can be chosen on a pad without a net. ShowNetTable is
// then given -1 as the net.
void TForm1::PCOwnerTableClick() {
  ShowNetTable(program_, PopupPadNet(), this);
  EditDone();
}

void TForm1::PCNetPropClick() {
  const int net = PopupPadNet();
  if (net < 0) return;
  // The net is also recorded as the popup target before its window opens; N_PropertiesClick does
  // the same for a selected net.
  editor_->State().Popup.PopupNet = net;
  ShowNetProperties(program_, net, this);
  EditDone();
}

void TForm1::PCPropertiesClick() {
  ShowPadProperties(program_, editor_->State().Popup.PopupComponent,
                    editor_->State().Popup.PopupPad, this);
  EditDone();
}

// One field, text, holds the words of a text shape and the name of any other shape. The type
// decides which caption and prompt are used and whether the shape has to be measured again.
void TForm1::PSNameClick() {
  LayoutProgram& p = program_;
  const int i = editor_->State().Popup.PopupShape;
  TPShape* s = Live(p.Model.BoardShapes, i);
  if (s == nullptr) return;
  const bool text = s->type == stText;
  const std::optional<std::string> answer =
      platform::InputBox(p.Message(text ? kMsgTextCaption : kMsgShapeCaption),
                         p.Message(text ? kMsgTextPrompt : kMsgShapePrompt), s->text);
  if (!answer) return;
  const TRenameResult r = RenameShape(p.Model, i, *answer);
  if (r == TRenameResult::Empty)
    platform::ShowMessage(p.Message(text ? kMsgTextPrompt : kMsgShapePrompt));
  if (r != TRenameResult::Changed) return;
  // New words take up a different extent. Measuring comes before PopupChanged, so the size already
  // agrees with the text when the change is recorded.
  if (text) MeasureTextShape(*s, p.View.MainView);
  PopupChanged();
  EditDone();
}

// The dialog works on copies of the font, size and colour, so cancelling leaves the shape
// untouched.
void TForm1::PSFontClick() {
  LayoutProgram& p = program_;
  TPShape* s = Live(p.Model.BoardShapes, editor_->State().Popup.PopupShape);
  if (s == nullptr || s->type != stText) return;
  std::string name = s->fontName;
  // A stored size below 1 is offered as 1. If 0 was stored and the dialog is accepted as it
  // stands, the size 1 differs from 0 and counts as a change.
  int size = std::max(s->fontSize, 1);
  common::TColor color = s->textColor;
  if (!ChooseTextFont(name, size, color)) return;
  if (name == s->fontName && size == s->fontSize && color == s->textColor) return;
  s->fontName = name;
  s->fontSize = size;
  s->textColor = color;
  MeasureTextShape(*s, p.View.MainView);
  // A font change is a change of the board like any other: it is saved and can be undone.
  PopupChanged();
  EditDone();
}

void TForm1::PSPropertiesClick() {
  ShowShapeProperties(program_, editor_->State().Popup.PopupShape, this);
  EditDone();
}

void TForm1::PTNameClick() {
  LayoutProgram& p = program_;
  const int i = editor_->State().Popup.PopupTable;
  TPTable* t = Live(p.Model.BoardTables, i);
  // The index is already in i and the pointer in t, so the target can be cleared at once. Each of
  // the returns below then leaves no stale table behind.
  editor_->State().Popup.PopupTable = -1;
  if (t == nullptr) return;
  const std::optional<std::string> answer =
      platform::InputBox(p.Message(kMsgTableCaption), p.Message(kMsgTablePrompt), t->name);
  if (!answer) return;
  const TRenameResult r = RenameTable(p.Model, i, *answer);
  if (r == TRenameResult::Empty) platform::ShowMessage(p.Message(kMsgTablePrompt));
  if (r != TRenameResult::Changed) return;
  PopupChanged();
  EditDone();
}

void TForm1::PTCellClick() {
  ShowCellProperties(program_, editor_->State().Popup.PopupTable, this);
  // Cleared after the window closes, because the call above still reads the target.
  editor_->State().Popup.PopupTable = -1;
  EditDone();
}

// One handler for both sizes: true sets the width of the selected column, false the height of the
// selected row. The target is cleared before the checks, so that every early return leaves it
// cleared.
void TForm1::PTSizeClick(bool column) {
  LayoutProgram& p = program_;
  TPTable* t = Live(p.Model.BoardTables, editor_->State().Popup.PopupTable);
  editor_->State().Popup.PopupTable = -1;
  if (t == nullptr) return;
  const int i = column ? t->selectedColumn : t->selectedRow;
  const auto& sizes = column ? t->columnWidths : t->rowHeights;
  // Also covers a negative selected index, which would otherwise be used to read the size below.
  if (i < 0 || static_cast<std::size_t>(i) >= sizes.size()) return;
  commonui::TForm38 dialog(this);
  ApplyWindowTexts(&dialog, kLangLengthEntry);
  dialog.SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
  // A size the file holds may still carry the table past the drawing's reach: refused in the
  // window, as a number past its range is.
  const auto fits = [t, i, column](double size) {
    // The size is tried on a copy, so the table on the board does not change while the entry is
    // being checked.
    TPTable changed = *t;
    if (column)
      SetTableColumnWidth(changed, i, size);
    else
      SetTableRowHeight(changed, i, size);
    // A size is refused only if it would take a table from within reach to beyond it. A table that
    // is already beyond reach accepts other sizes, which lets it be narrowed in several steps even
    // if the first is not enough.
    return sheets::TableWithinReach(changed) || !sheets::TableWithinReach(*t);
  };
  // The present size is the starting value, and fits is handed to the window so that it can turn a
  // size down while still open.
  const double v = dialog.InputLength(
      Q(p.Message(column ? kMsgColumnCaption : kMsgRowCaption)),
      Q(p.Message(column ? kMsgColumnPrompt : kMsgRowPrompt)), sizes[static_cast<std::size_t>(i)],
      commonui::TForm38::LengthUse::Stored, fits);
  // The set functions report whether anything changed, and that decides about the undo step.
  // EditDone runs either way.
  if (column ? SetTableColumnWidth(*t, i, v) : SetTableRowHeight(*t, i, v)) PushPopupUndo();
  EditDone();
}

// Runs one edit on a copy of the table and puts the copy in place only if it is accepted. There
// are three outcomes: the edit did nothing, the result was refused with a message, or the table
// was replaced and an undo step pushed.
void TForm1::PTEditClick(bool (*edit)(TPTable&)) {
  TPTable* t = Live(program_.Model.BoardTables, editor_->State().Popup.PopupTable);
  if (t != nullptr) {
    // A table carried past the drawing's reach could not be saved: refused, and said.
    TPTable changed = *t;
    // Nothing was changed, so there is neither a message nor an undo step.
    if (!edit(changed)) {
    } else if (!sheets::TableWithinReach(changed) && sheets::TableWithinReach(*t)) {
      platform::ShowMessage(program_.Message(kMsgDoesNotFitFile));
    } else {
      *t = std::move(changed);
      // Pushed after the new table is in place, in line with the other commands, which also record
      // once the model has changed.
      PushPopupUndo();
    }
  }
  editor_->State().Popup.PopupTable = -1;
  EditDone();
}

void TForm1::PTPropertiesClick() {
  ShowTableProperties(program_, editor_->State().Popup.PopupTable, this);
  editor_->State().Popup.PopupTable = -1;
  EditDone();
}

// Worked out from the target on each call and not read from pourMenu_. Both state items ask it,
// one of them negated, so exactly one of the two is checked.
bool TForm1::PopupPoured() const {
  return PreparePourMenu(program_.Model, editor_->State().Popup).PPSPoured;
}

// True pours the area again, false sets it to unpoured. Pouring can be refused, which arrives as a
// value carrying the number of the message to show. A refusal still runs on to the end, where the
// target is cleared and the command finished.
void TForm1::PPStateClick(bool poured) {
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
}

void TForm1::PPPropertiesClick() {
  ShowPourProperties(program_, editor_->State().Popup.PopupPlane, this);
  editor_->State().Popup.PopupPlane = -1;
  EditDone();
}

void TForm1::NT_DeleteTraceClick() {
  LayoutProgram& p = program_;
  if (DeleteRatsnestConnection(p.Model, editor_->State().Popup.PopupConnection)) {
    TConnectivityContext ctx = MakeConnectivityContext(p);
    // The connections are rebuilt before the undo step is pushed, so the step is not taken between
    // the deletion and the rebuild it calls for.
    RebuildConnectivity(p.Model, ctx);
    PushPopupUndo();
  }
  EditDone();
}

// Gives the net index of the right-clicked pad, or -1 when the component is not alive, the pad is
// out of range, or the pad has no live net. Callers can use any result of 0 or more as an index
// into BoardNets without checking it again.
int TForm1::PopupPadNet() {
  LayoutProgram& p = program_;
  const TComponent* c = Live(p.Model.BoardComponents, editor_->State().Popup.PopupComponent);
  const int pad = editor_->State().Popup.PopupPad;
  if (c == nullptr || pad < 1 || static_cast<std::size_t>(pad) >= c->pads.size()) return -1;
  const int net = c->pads[static_cast<std::size_t>(pad)].net;
  // A pad's stored net may be negative or name a net that is marked dead, and both count as no
  // net.
  return Live(p.Model.BoardNets, net) != nullptr ? net : -1;
}

void TForm1::PushPopupUndo() {
  EditContext().PushUndo();
  // Follows the push, because the new step can change what the Edit menu has to offer.
  UpdateEditMenuState();
}

// The three arguments carry the present values in and the chosen ones out; false means that
// nothing was chosen. If the FontDialog function is set it answers in place of the platform's
// dialog.
bool TForm1::ChooseTextFont(std::string& name, int& size, common::TColor& color) {
  if (FontDialog) return FontDialog(name, size, color);
  return platform::ChooseFontAndColor(name, size, color, this);
}

// Works from the first selected object and not from a right click. With nothing selected it
// returns before EditDone; otherwise the window matching the object's kind is shown.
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

// The order matters: the popup targets are set before this is called, the state of the menu is
// worked out from them, the commands are updated from that state, and then the menu pops up.
void TForm1::ShowContextMenu(TContextMenu kind) {
  LayoutProgram& p = program_;
  QMenu* m = PopupMenu(kind);
  // What the menu's items show, put in by their rows as it pops up.
  const TPopupTargets& t = editor_->State().Popup;
  switch (kind) {
    case TContextMenu::Component:
      componentMenu_ = PrepareComponentMenu(p.Model, t, p.Message(kMsgForLabel));
      // If the component is not alive, componentName_ keeps the label from an earlier showing.
      if (const TComponent* c = Live(p.Model.BoardComponents, t.PopupComponent))
        componentName_ = c->refDes;
      break;
    case TContextMenu::Pad: padMenu_ = PreparePadMenu(p.Model, t); break;
    case TContextMenu::Shape: shapeMenu_ = PrepareShapeMenu(p.Model, t); break;
    case TContextMenu::Table: tableMenu_ = PrepareTableMenu(p.Model, t); break;
    case TContextMenu::Pour: pourMenu_ = PreparePourMenu(p.Model, t); break;
    // The items of this menu have fixed texts and no visibility rules, so there is nothing to
    // prepare.
    case TContextMenu::Connection: break;
  }
  // The pad and connection menus leave the drawing area's cursor as it is.
  if (kind != TContextMenu::Pad && kind != TContextMenu::Connection)
    Image1->setCursor(Qt::ArrowCursor);
  // Has to come after the switch: the rows read the menu state here, and an earlier update would
  // show the captions and items of the object clicked before.
  commands_->Update();
  // Not modal: the targets stay set until an item's command or the next right click.
  m->popup(QCursor::pos());
}

}  // namespace layout
