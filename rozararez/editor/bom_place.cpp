#include "rozararez/editor/bom_place.h"

#include <algorithm>
#include <utility>

#include "common/fieldio.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/copies.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/tables.h"

namespace rozararez {

std::vector<sheets::BomPart> BomPartsOf(const Schematic& doc) {
  std::vector<sheets::BomPart> parts;
  for (const TElement& e : doc.SchElements) {
    if (!e.used) continue;
    sheets::BomPart p;
    p.label = e.label;
    p.sectionSuffix = e.sectionSuffix;
    p.multiSection = e.multiSection;
    p.powerSection = e.partType == 1;
    p.sheet = HomeSheet(e.sheet);
    p.type = e.type;
    p.value = e.value;
    p.sectionName = e.partName;
    p.patternName = e.pattern.name;
    for (const TECont& pin : e.pins)
      if (pin.used) ++p.livePins;
    p.labelNumber = RefDesNumber(e.label);
    parts.push_back(std::move(p));
  }
  return parts;
}

int AddBomTable(Schematic& doc, const sheets::TTable& contents, std::int32_t sheet) {
  TPTable source;
  static_cast<sheets::TTable&>(source) = contents;
  source.used = true;
  source.sheet = sheet;
  source.reserved = 0;
  const int slot = NewTable(doc);
  TPTable& t = doc.SchTables[static_cast<std::size_t>(slot)];
  CopyPTable(t, source);
  // A reused slot keeps the scratch of its former table.
  t.selected = false;
  t.mark = false;
  t.selectedColumn = -1;
  t.selectedRow = -1;
  t.rotation = 0;
  UpdateTableFrame(t);
  return slot;
}

int SchematicBomSheets::AddSheet() {
  rozararez::AddSheet(doc_, sheetWord_);
  return static_cast<int>(doc_.SheetNames.size()) - 1;
}

sheets::TPageRec& SchematicBomSheets::Page(int sheet) {
  return doc_.Pages.Pages[static_cast<std::size_t>(sheet)];
}

void StartBomPlacement(TEditorContext& ctx, std::vector<sheets::TTable> tables,
                       std::int32_t mode) {
  // The tables wait in the editor's placement; a context of no editor has nowhere to keep them.
  if (ctx.Editor == nullptr) return;
  CancelWireDrawing(*ctx.Editor, ctx.View.Flags);
  BeginBomPlacement(*ctx.Editor, std::move(tables));
  ctx.Editor->SetToolKind(mode);
  ctx.Host.SetCursor(TCursor::crCross);
}

bool PlaceBomTables(TEditorContext& ctx, double x, double y) {
  Schematic& doc = ctx.Model;
  const auto sheetCount = static_cast<std::int32_t>(doc.SheetNames.size());
  bool placed = false;
  TPlacementTool* place = ctx.Editor != nullptr ? Placement(*ctx.Editor) : nullptr;
  static const std::vector<sheets::TTable> kNoTables;
  const std::vector<sheets::TTable>& tables = place != nullptr ? place->BomTables : kNoTables;
  const bool perSheet = place != nullptr && place->Kind() == kBomPlacePerSheet;
  for (std::size_t m = 0; m < tables.size(); ++m) {
    const std::int32_t sheet =
        perSheet ? static_cast<std::int32_t>(m) : doc.CurSheet;
    // The sheets may have gone since the build (an undo meanwhile): such tables are dropped.
    if (sheet >= sheetCount) break;
    sheets::TTable t = tables[m];
    t.rotation = 0;
    // The far corner stays within a position's reach: a table put near its edge moves back
    // inside it, so that no file refuses the schematic.
    sheets::TTable sized = t;
    sized.x1 = sized.y1 = sized.x2 = sized.y2 = 0.0;
    sheets::UpdateTableFrame(sized);
    t.x1 = std::min(x, common::kCoordLimit - sized.x2);
    t.y1 = std::min(y, common::kCoordLimit - sized.y2);
    t.x2 = t.x1 + 5.0;
    t.y2 = t.y1 + 5.0;
    AddBomTable(doc, t, sheet);
    placed = true;
    if (!perSheet) break;
  }
  ctx.View.Flags.RedrawFlag = true;
  // The placement goes with the choice of the select tool.
  if (place != nullptr) place->BomTables.clear();
  if (ctx.Editor != nullptr) ctx.Editor->ChooseTool(ctSelect);
  ctx.Host.SetCursor(TCursor::crDefault);
  return placed;
}

std::string SchematicBomHost::Message(sheets::BomText id) const {
  if (id == sheets::BomText::kRowsLeftOut) return sheets::DefaultBomText(id);
  std::string text = ctx_.Host.Message(static_cast<int>(id));
  return text.empty() ? sheets::DefaultBomText(id) : text;
}

void SchematicBomHost::NewSheetsBuilt() {
  ctx_.Host.PushUndo();
  ctx_.Host.SheetsChanged();
  ctx_.View.Flags.RedrawFlag = true;
}

}  // namespace rozararez
