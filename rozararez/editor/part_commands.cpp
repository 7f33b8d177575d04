/*
 * Carries out the edits offered by the component and shape context menus: renaming and renumbering
 * labels, mirroring parts, changing a shape's text or font, and filling in what the menus show.
 * The model routines look up their target by slot index, change the schematic in place and report
 * whether anything really changed. The command functions at the end wrap them: they take the
 * target from the editor state, call the model routine, and go on to the undo push and redraw when
 * it reports a change. Renaming and shifting communicate through the elements' transient marks, so
 * marks left from an earlier operation must not be relied on across these calls.
 */
#include "rozararez/editor/part_commands.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "rozararez/editor/selection.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/wires.h"

namespace rozararez {
namespace {

// Turns a slot index into a record pointer, or null for a negative index, one past the end, or a
// slot no longer used; a menu target of -1 therefore needs no test of its own. The pointer leads
// into the vector and must not be kept across anything that adds or removes slots.
template <class T>
T* Live(std::vector<T>& v, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
  T& t = v[static_cast<std::size_t>(i)];
  return t.used ? &t : nullptr;
}

template <class T>
const T* Live(const std::vector<T>& v, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return nullptr;
  const T& t = v[static_cast<std::size_t>(i)];
  return t.used ? &t : nullptr;
}

// The elements as stored: the transient marks are no change of the schematic.
std::vector<TElement> StoredElements(const Schematic& doc) {
  std::vector<TElement> els = doc.SchElements;
  for (TElement& e : els) e.mark = false;
  return els;
}

// Works in two passes: the first assigns a new number to each distinct label, the second writes
// them. Labels R10, R2, R2, R7 sort as 2, 7, 10, so they become R3, R1, R1, R2.
bool CompactPrefix(Schematic& doc, const std::string& prefix) {
  // Ordered by the old number; labels that differ but carry one number ("R1", "R01") are
  // different packages and go in the order they are met. The sections of one package share
  // their label and so their new number.
  std::map<std::pair<std::int32_t, std::size_t>, std::string> order;
  std::map<std::string, std::size_t> firstMet;
  for (const TElement& e : doc.SchElements) {
    if (!e.used || RefDesPrefix(e.label) != prefix) continue;
    const std::string key = RemoveSpaces(e.label);
    // The size is read before the insertion, so the first label met gets 0, the next 1, and so on.
    // This rank breaks ties between labels of equal number and keeps the map keys distinct.
    const auto [at, isNew] = firstMet.try_emplace(key, firstMet.size());
    if (isNew) order.emplace(std::make_pair(RefDesNumber(e.label), at->second), key);
  }
  // The new numbers come from the old labels all at once, so two different old labels never
  // end up equal.
  std::map<std::string, std::int32_t> renumber;
  std::int32_t k = 0;
  for (const auto& [position, key] : order) renumber[key] = ++k;
  bool changed = false;
  for (TElement& e : doc.SchElements) {
    if (!e.used || RefDesPrefix(e.label) != prefix) continue;
    // The lookup finds an entry for each element, since this loop applies the same filter as the
    // first and reads a label before overwriting it.
    std::string label = prefix + std::to_string(renumber[RemoveSpaces(e.label)]);
    if (label != e.label) {
      e.label = std::move(label);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

// Compares with blanks removed on both sides, so "R 1" clashes with "R1". An element that is not
// live also gives -1, so a caller that needs to tell the two apart checks for liveness first.
int LabelConflict(const Schematic& doc, int element, std::string_view label) {
  const TElement* e = Live(doc.SchElements, element);
  if (e == nullptr) return -1;
  const std::string key = RemoveSpaces(label);
  for (int i = 0; i < static_cast<int>(doc.SchElements.size()); ++i) {
    const TElement& o = doc.SchElements[static_cast<std::size_t>(i)];
    if (i == element || !o.used) continue;
    if (e->multiSection && o.multiSection &&
        (e->pattern.name == o.pattern.name || e->pattern.name.empty() || o.pattern.name.empty()))
      continue;
    if (RemoveSpaces(o.label) == key) return i;
  }
  return -1;
}

void RelabelElement(Schematic& doc, int element, const std::string& label, bool shifting) {
  TElement* e = Live(doc.SchElements, element);
  if (e == nullptr) return;
  auto& els = doc.SchElements;
  const std::string oldLabel = e->label;
  // Marks the whole old package before any label changes, which keeps its sections out of the
  // shift below even once they carry the new label.
  for (TElement& o : els) o.mark = o.used && o.label == oldLabel;
  e->mark = true;
  e->label = label;
  bool taken = false;
  for (std::size_t i = 0; i < els.size(); ++i)
    taken = taken ||
            (static_cast<int>(i) != element && els[i].used && RemoveSpaces(els[i].label) == label);
  // When the label is taken and nothing shifts, the element moves alone: one section can leave its
  // package and join another of the same pattern, while its former companions keep the old label.
  if (e->multiSection && !(taken && !shifting))
    for (TElement& o : els)
      if (o.used && o.multiSection && o.label == oldLabel) o.label = label;
  if (!shifting) return;
  // Each element moves at most once (it is marked when it does), so the chain ends.
  for (std::string l = label;;) {
    bool any = false;
    std::string last;
    for (TElement& o : els) {
      if (!o.used || o.mark || o.label != l) continue;
      o.mark = true;
      // With R2, R3 and R5 present and another element relabelled R2, the old R2 becomes R3, the
      // next pass moves the old R3 to R4, and the pass for R4 finds nobody, so R5 stays. The sum
      // is formed in long long so that adding one cannot overflow a 32-bit number.
      o.label =
          RefDesPrefix(o.label) + std::to_string(static_cast<long long>(RefDesNumber(o.label)) + 1);
      last = o.label;
      any = true;
    }
    if (!any) break;
    l = last;
  }
}

TLabelRename RenameElementLabel(Schematic& doc, int element, std::string_view answer,
                                const std::function<bool()>& askShift) {
  if (Live(doc.SchElements, element) == nullptr) return TLabelRename::Unchanged;
  const std::string label = RemoveSpaces(answer);
  if (label.empty()) return TLabelRename::Unchanged;
  bool shifting = false;
  if (LabelConflict(doc, element, label) >= 0) {
    // A missing callback counts as a refusal. Nothing has been written yet, so declining leaves
    // the schematic as it was.
    if (!askShift || !askShift()) return TLabelRename::Declined;
    shifting = true;
  }
  const std::vector<TElement> before = StoredElements(doc);
  RelabelElement(doc, element, label, shifting);

  auto& els = doc.SchElements;
  TElement& e = els[static_cast<std::size_t>(element)];
  const std::string key = RemoveSpaces(e.label);
  for (std::size_t i = 0; i < els.size(); ++i) {
    if (static_cast<int>(i) == element || !els[i].used) continue;
    if (RemoveSpaces(els[i].label) == key &&
        RemoveSpaces(els[i].sectionSuffix) == RemoveSpaces(e.sectionSuffix)) {
      // Gives way on the renamed element's side; the section already holding the suffix keeps it.
      e.sectionSuffix = NextFreeSection(doc, e.label);
      break;
    }
  }
  CopyPinMapToSameName(doc, e.label);
  // The first element in slot order sets the type, which may be the renamed one or one that was
  // there before. The pointer stays valid because no slot is added or removed in the loop.
  const std::string* type = nullptr;
  for (TElement& o : els) {
    if (!o.used || o.label != e.label) continue;
    if (type == nullptr)
      type = &o.type;
    else
      o.type = *type;
  }
  // Compares the complete elements, not just labels: entering the same label again can still count
  // as a change if the suffix, pin map or type was adjusted.
  return StoredElements(doc) == before ? TLabelRename::Unchanged : TLabelRename::Changed;
}

bool CompactLabelNumbers(Schematic& doc, std::string_view prefix) {
  return CompactPrefix(doc, std::string(prefix));
}

// Gathers the prefixes before renumbering, so the labels are not rewritten while they are being
// scanned.
bool CompactAllLabelNumbers(Schematic& doc) {
  std::vector<std::string> prefixes;
  for (const TElement& e : doc.SchElements) {
    if (!e.used) continue;
    std::string p = RefDesPrefix(e.label);
    if (std::find(prefixes.begin(), prefixes.end(), p) == prefixes.end())
      prefixes.push_back(std::move(p));
  }
  bool changed = false;
  // The call stands left of the || so that it runs for each prefix; the other way round, the first
  // change would skip all later prefixes.
  for (const std::string& p : prefixes) changed = CompactPrefix(doc, p) || changed;
  return changed;
}

bool MirrorSelectedElements(Schematic& doc, bool horizontal, double gridStep, TView* view,
                            const SchOptions* options) {
  bool any = false;
  for (TElement& e : doc.SchElements) {
    if (!e.used || !e.selected) continue;
    // An odd reserved int marks a symbol drawn turned, whose axes are the other way round.
    const bool leftRight = horizontal != ((e.reserved & 1) != 0);
    // For example, a horizontal mirror of an element with reserved 1 gives false here and takes
    // the Y branch.
    if (leftRight)
      MirrorElementX(e);
    else
      MirrorElementY(e);
    any = true;
  }
  if (!any) return false;
  // Wire ends are brought to the new pin positions before the relaying below, which has to judge
  // the wires as they now lie.
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires) UpdateNetWireEnds(doc, w);
  // A pin that changed sides drags its wire's end across the body: such a wire, or one slid
  // along another net's wire, is laid anew around it.
  std::vector<bool> mirrored;
  // One entry per slot, unused ones included, so that positions match the element indices.
  for (const TElement& e : doc.SchElements) mirrored.push_back(e.used && e.selected);
  RelayDisplacedWires(doc, mirrored, gridStep, view, options);
  return true;
}

bool RenameShapeText(Schematic& doc, int shape, std::string_view text, TView& mainView) {
  TPShape* s = Live(doc.SchShapes, shape);
  if (s == nullptr || s->text == text) return false;
  s->text = std::string(text);
  // Before the window is laid out there is no canvas to measure on; the next drawing does it.
  if (s->kind == skText && mainView.Canvas != nullptr) UpdateTextShapeBox(*s, mainView);
  return true;
}

bool SetTextShapeFont(Schematic& doc, int shape, const TTextFont& font, TView& mainView) {
  TPShape* s = Live(doc.SchShapes, shape);
  if (s == nullptr || s->kind != skText) return false;
  // Choosing the font already in use reports no change, and so leads to no undo step.
  if (s->fontName == font.name && s->fontSize == font.size && s->textColor == font.color)
    return false;
  s->fontName = font.name;
  s->fontSize = font.size;
  s->textColor = font.color;
  if (mainView.Canvas != nullptr) UpdateTextShapeBox(*s, mainView);
  return true;
}

TGroupItems GroupItemsOf(const Schematic& doc) {
  TGroupItems g;
  g.group = CanGroupSelection(doc);
  g.ungroup = AnyGroupSelected(doc);
  g.separator = g.group || g.ungroup;
  return g;
}

// With the label "R12" and the message text "Compact", currentLab reads: Compact "R". An element
// that is not live yields the default state, with valid false and the texts empty.
TElPopupState ElPopupStateOf(const Schematic& doc, int element, std::string_view message47) {
  TElPopupState s;
  const TElement* e = Live(doc.SchElements, element);
  if (e == nullptr) return s;
  s.valid = true;
  s.name = e->label;
  s.currentLab = std::string(message47) + " \"" + RefDesPrefix(e->label) + "\"";
  s.groups = GroupItemsOf(doc);
  return s;
}

TShapePopupState ShapePopupStateOf(const Schematic& doc, int shape) {
  TShapePopupState s;
  const TPShape* p = Live(doc.SchShapes, shape);
  if (p == nullptr) return s;
  s.valid = true;
  s.name = p->text;
  s.groups = GroupItemsOf(doc);
  return s;
}

TLabelRename RenameElementCommand(SchemDocument& d, TEditorState& state, std::string_view answer,
                                  const std::function<bool()>& askShift, SchemDocumentUi& ui) {
  const TLabelRename r = RenameElementLabel(d.Model, state.PopupElement, answer, askShift);
  // The target is dropped whatever the outcome, a declined or unchanged rename included.
  state.PopupElement = -1;
  if (r == TLabelRename::Changed) PushUndoAndRedraw(d, ui);
  return r;
}

void CompactPrefixCommand(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui) {
  // The element is looked up before the target is reset, since the index is gone afterwards.
  const TElement* e = Live(d.Model.SchElements, state.PopupElement);
  state.PopupElement = -1;
  if (e != nullptr && CompactLabelNumbers(d.Model, RefDesPrefix(e->label))) PushUndoAndRedraw(d, ui);
}

void CompactAllCommand(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui) {
  state.PopupElement = -1;
  if (CompactAllLabelNumbers(d.Model)) PushUndoAndRedraw(d, ui);
}

// Acts on the selection rather than on the menu's target, which is why it takes no editor state.
void MirrorCommand(SchemDocument& d, bool horizontal, double gridStep, SchemDocumentUi& ui,
                   TView* view) {
  if (MirrorSelectedElements(d.Model, horizontal, gridStep, view, &d.Options))
    PushUndoAndRedraw(d, ui);
}

void RenameShapeCommand(SchemDocument& d, TEditorState& state, std::string_view text,
                        TView& mainView, SchemDocumentUi& ui) {
  // The index is copied out first, so the target can be cleared even when the rename changes
  // nothing.
  const int shape = state.PopupShape;
  state.PopupShape = -1;
  if (RenameShapeText(d.Model, shape, text, mainView)) PushUndoAndRedraw(d, ui);
}

void TextFontCommand(SchemDocument& d, TEditorState& state, const TTextFont& font, TView& mainView,
                     SchemDocumentUi& ui) {
  const int shape = state.PopupShape;
  state.PopupShape = -1;
  if (SetTextShapeFont(d.Model, shape, font, mainView)) PushUndoAndRedraw(d, ui);
}

}  // namespace rozararez
