#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "rozararez/editor/editor_state.h"
#include "rozararez/files/document.h"
#include "rozararez/view/view.h"

// What the items of the component and shape context menus do. The model routines change the
// records only; the document commands below them ask nothing (the window asks the questions and
// passes the answers), push exactly one undo step when the schematic changed and none when it
// did not, and set the menu's target back to -1 where the menu is done with it.
namespace rozararez {

// ---- Labels of placed sections

// The first live element other than `element` whose label, blanks removed, equals `label`; when
// both are sections of multi-section components, one whose pattern name equals the element's,
// or where either name is empty, is skipped (sections of one package share their label). -1
// when there is none.
int LabelConflict(const Schematic& doc, int element, std::string_view label);

// The element takes `label` (blanks already removed). The other sections of its package follow
// it unless the label is taken and `shifting` is off; with `shifting` every element carrying the
// label moves to the next number, and so on down the chain, each element at most once. The
// context menu's rename and the properties dialog share this; the callers finish with their
// own steps. Uses the elements' marks.
void RelabelElement(Schematic& doc, int element, const std::string& label, bool shifting);

enum class TLabelRename { Changed, Unchanged, Declined };

// NE_Name: the answer without blanks becomes the element's label. A clash asks `askShift`
// (message 50): false changes nothing; true shifts the numbering. Afterwards a clashing section
// suffix is replaced by a free one, the pin map is copied within the package and the package's
// later sections take the type of its first. An empty answer, or one that changes nothing, is
// Unchanged: a section must keep a label it can be found and renumbered by.
TLabelRename RenameElementLabel(Schematic& doc, int element, std::string_view answer,
                                const std::function<bool()>& askShift);

// The live elements of the prefix are numbered 1, 2, ... in the order of their old numbers;
// equal old numbers (the sections of one package) stay equal. False when no label changed.
bool CompactLabelNumbers(Schematic& doc, std::string_view prefix);
// The same for every prefix, in the order of the first element carrying it.
bool CompactAllLabelNumbers(Schematic& doc);

// Every live selected element mirrored left-right (`horizontal`) or top-bottom, the two
// exchanged for an element whose reserved int is odd; the wire ends of every live net follow
// their pins, and a wire so taken across a body or beside another net's wire is laid anew
// keeping a grid step (`gridStep`) clear. False when no element is selected.
bool MirrorSelectedElements(Schematic& doc, bool horizontal, double gridStep,
                            TView* view = nullptr, const SchOptions* options = nullptr);

// ---- Shapes

// The shape's text; a text shape's box is measured again on the main view. False when the
// shape is not live or its text stays the same.
bool RenameShapeText(Schematic& doc, int shape, std::string_view text, TView& mainView);

struct TTextFont {
  std::string name;
  std::int32_t size = 0;
  TColor color = common::clBlack;
};
// A text shape's font name, size and colour, its box measured again. False when the shape is no
// live text or nothing changes.
bool SetTextShapeFont(Schematic& doc, int shape, const TTextFont& font, TView& mainView);

// ---- What the menus show when they open

struct TGroupItems {
  bool group = false;      // CanGroupSelection
  bool ungroup = false;    // AnyGroupSelected
  bool separator = false;  // above them, when either shows
};
TGroupItems GroupItemsOf(const Schematic& doc);

struct TElPopupState {
  bool valid = false;  // the target is a live element
  std::string name;        // NE_Name: the label
  std::string currentLab;  // NE_CurrentLab: message 47, a blank and the prefix in quotes
  TGroupItems groups;
};
TElPopupState ElPopupStateOf(const Schematic& doc, int element, std::string_view message47);

struct TShapePopupState {
  bool valid = false;
  std::string name;  // NS_Name: the shape's text
  TGroupItems groups;
};
TShapePopupState ShapePopupStateOf(const Schematic& doc, int shape);

// ---- Document commands

// NE_Name with the window's answer and question; PopupElement := -1.
TLabelRename RenameElementCommand(SchemDocument& d, TEditorState& state, std::string_view answer,
                                  const std::function<bool()>& askShift, SchemDocumentUi& ui);
// NE_CurrentLab (the prefix of PopupElement's label) and NE_All; PopupElement := -1.
void CompactPrefixCommand(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui);
void CompactAllCommand(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui);
// NEM_Horz and NEM_Vert; PopupElement stays.
// With the main view, the wires laid anew keep off the parts' labels as drawn there too.
void MirrorCommand(SchemDocument& d, bool horizontal, double gridStep, SchemDocumentUi& ui,
                   TView* view = nullptr);
// NS_Name; PopupShape := -1.
void RenameShapeCommand(SchemDocument& d, TEditorState& state, std::string_view text,
                        TView& mainView, SchemDocumentUi& ui);
// NS_Properties of a text shape, after the font dialog's OK; PopupShape := -1.
void TextFontCommand(SchemDocument& d, TEditorState& state, const TTextFont& font,
                     TView& mainView, SchemDocumentUi& ui);

}  // namespace rozararez
