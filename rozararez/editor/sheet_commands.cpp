/*
 * Inserts, deletes and renames sheets while keeping three things in step: the captions in
 * SheetNames, the page records in Pages and the sheet number stored in each object and wire.
 * InsertSheet and DeleteSheet change only the model; the NP_ handlers call them for the current
 * sheet with the prompts' texts. A successful command then ends in ChangedEnding or RenameEnding,
 * which deal with undo and the redraw.
 */
#include "rozararez/editor/sheet_commands.h"

#include "rozararez/editor/selection.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"

namespace rozararez {

namespace {

// Every sheet number an object of the schematic carries. Hidden connections (sheet -1) lie on
// no sheet and the callers leave them alone.
template <class F>
void ForEachSheetNumber(Schematic& doc, F&& f) {
  // The callback gets a reference, so it can renumber in place; unused slots are passed over.
  for (TElement& e : doc.SchElements)
    if (e.used) f(e.sheet);
  for (TVia& p : doc.SchPorts)
    if (p.used) f(p.sheet);
  for (TPShape& s : doc.SchShapes)
    if (s.used) f(s.sheet);
  for (TPTable& t : doc.SchTables)
    if (t.used) f(t.sheet);
  // Nets and buses have no sheet of their own here: each wire carries one, so a net may span
  // several sheets.
  for (TNet& n : doc.SchNets)
    if (n.used)
      for (TNLine& w : n.wires) f(w.sheet);
  for (TBus& b : doc.SchBuses)
    if (b.used)
      for (TNLine& w : b.wires) f(w.sheet);
}

}  // namespace

// Also serves as the test for an automatic caption: a name counts as one only if it equals this
// text for its own index. With the word "Sheet", index 1 matches "Sheet 2" and nothing else.
std::string AutoSheetCaption(const std::string& sheetWord, int sheet) {
  return sheetWord + " " + std::to_string(sheet + 1);
}

void InsertSheet(Schematic& doc, int before, const std::string& sheetWord, const SchOptions& opt) {
  const int oldCount = Count(doc.SheetNames);
  if (before < 0 || before > oldCount) return;
  // Hidden power and ground lie on no sheet: left hidden, they would stay behind on the wrong one.
  const ShownPowerGnd shown(doc, opt);
  AddSheet(doc, sheetWord);
  std::vector<std::string>& names = doc.SheetNames;
  // Runs from the old last sheet down so that each name is read before it is overwritten. With
  // before = 1, "Sheet 2" at index 1 becomes "Sheet 3" at index 2, while a name the user typed
  // moves unchanged.
  for (int i = Count(names) - 2; i >= before; --i)
    names[i + 1] = names[i] == AutoSheetCaption(sheetWord, i) ? AutoSheetCaption(sheetWord, i + 1)
                                                              : names[i];
  names[before] = AutoSheetCaption(sheetWord, before);
  // The sheets from `before` on move up with their pages; the new sheet takes the page of the
  // sheet before it (before the first sheet, which has none: the old first sheet's).
  for (int n = Count(names) - 2; n >= before; --n) sheets::CopySheetPage(doc.Pages, n + 1, n);
  sheets::CopySheetPage(doc.Pages, before, before == 0 ? 1 : before - 1);
  // Sheet `before` itself moves too, which leaves that number free for the new sheet. As `before`
  // is at least 0, connections at -1 stay there.
  ForEachSheetNumber(doc, [before](std::int32_t& sheet) {
    if (sheet >= before) ++sheet;
  });
}

bool DeleteSheet(Schematic& doc, int sheet, const std::string& sheetWord, const SchOptions& opt) {
  const int count = Count(doc.SheetNames);
  if (count <= 1 || sheet < 0 || sheet >= count) return false;
  {
    // The inner block bounds this guard's life: it ends before UpdateConnectivity runs below.
    const ShownPowerGnd shown(doc, opt);
    for (int e = 0; e < Count(doc.SchElements); ++e)
      if (doc.SchElements[e].used && doc.SchElements[e].sheet == sheet) DeleteElement(doc, e);
    for (int p = 0; p < Count(doc.SchPorts); ++p)
      if (doc.SchPorts[p].used && doc.SchPorts[p].sheet == sheet) DeletePort(doc, p);
    for (TPShape& s : doc.SchShapes)
      if (s.used && s.sheet == sheet) InitShape(s);
    for (TPTable& t : doc.SchTables)
      if (t.used && t.sheet == sheet) InitTable(t);
    for (int n = 0; n < Count(doc.SchNets); ++n) {
      if (!doc.SchNets[n].used) continue;
      // Counts down so that taking out wire i does not shift the wires still to be looked at.
      for (int i = Count(doc.SchNets[n].wires) - 1; i >= 0; --i)
        if (doc.SchNets[n].wires[i].sheet == sheet) RemoveNetWire(doc, n, i, true);
      OrderNetWires(doc, n);
    }
    for (int b = 0; b < Count(doc.SchBuses); ++b) {
      if (!doc.SchBuses[b].used) continue;
      for (int i = Count(doc.SchBuses[b].wires) - 1; i >= 0; --i)
        if (doc.SchBuses[b].wires[i].sheet == sheet) RemoveBusWire(doc, b, i, true);
    }
    // Goes upwards, the reverse of InsertSheet, since each record is overwritten by its successor;
    // the surplus last one is dropped by SetSheetCount.
    for (int i = sheet; i <= count - 2; ++i) sheets::CopySheetPage(doc.Pages, i, i + 1);
    std::vector<std::string>& names = doc.SheetNames;
    // Deleting sheet 1 of four turns "Sheet 3" at index 2 into "Sheet 2" at index 1; a typed name
    // keeps its text.
    for (int j = sheet; j <= count - 2; ++j)
      names[j] = names[j + 1] == AutoSheetCaption(sheetWord, j + 1) ? AutoSheetCaption(sheetWord, j)
                                                                    : names[j + 1];
    names.pop_back();
    sheets::SetSheetCount(doc.Pages, count - 1);
    ForEachSheetNumber(doc, [sheet](std::int32_t& s) {
      if (s > sheet) --s;
    });
    // The last valid index is now count - 2. Deleting the current last sheet of three changes
    // CurSheet from 2 to 1; deleting a current sheet further forward keeps the index, which then
    // means its successor.
    if (doc.CurSheet > count - 2) --doc.CurSheet;
  }
  UpdateConnectivity(doc, opt);
  return true;
}

void NP_AddClick(TPopupContext& c) {
  SchemDocument& d = c.Doc;
  // CurSheet keeps its value, so afterwards it names the new empty sheet and the former current
  // sheet follows it.
  InsertSheet(d.Model, d.Model.CurSheet, c.Ask.Text(kMsgAutoSheetWord), d.Options);
  ChangedEnding(c);
}

bool NP_DeleteClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  // Tested before the prompt, so that nobody is asked to confirm deleting the only sheet.
  if (doc.SheetNames.size() <= 1) return false;
  if (SheetHasObjects(doc, doc.CurSheet) && !c.Ask.Confirm(c.Ask.Text(kMsgDeleteFullSheet)))
    return false;
  if (!DeleteSheet(doc, doc.CurSheet, c.Ask.Text(kMsgAutoSheetWord), c.Doc.Options)) return false;
  ChangedEnding(c);
  return true;
}

void NP_RenameClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  if (doc.CurSheet < 0 || doc.CurSheet >= Count(doc.SheetNames)) return;
  std::string& caption = doc.SheetNames[doc.CurSheet];
  const std::string name = c.Ask.Input(caption, c.Ask.Text(kMsgRenameSheet), caption);
  // Must be worked out before the assignment: caption is a reference into SheetNames and would
  // equal name afterwards.
  const bool changed = name != caption;
  caption = name;
  RenameEnding(c, changed);
}

void RenameEnding(TPopupContext& c, bool changed) {
  if (changed) {
    PushDocumentUndo(c.Doc, c.Ui);
  } else {
    // An unchanged name adds no undo step, yet the document still counts as unsaved.
    c.Doc.DocumentSaved = false;
    c.Ui.UpdateRecentMenu();
  }
  c.Ui.RequestRedraw();
}

void ChangedEnding(TPopupContext& c) {
  PushDocumentUndo(c.Doc, c.Ui);
  c.Ui.RequestRedraw();
}

}  // namespace rozararez
