#pragma once
#include <string>
#include <utility>
#include <vector>

#include "rozararez/editor/editor_context.h"
#include "rozararez/model/schematic.h"
#include "sheets/bom.h"

// The schematic's side of the bill of materials: its placed sections as the builder's parts,
// the built contents as table objects, and the click that places the prepared tables.
namespace rozararez {

// Every used element, in array order.
std::vector<sheets::BomPart> BomPartsOf(const Schematic& doc);

// A new table object on `sheet` with the contents, their corners as they stand, its frame
// recomputed. Returns its slot.
int AddBomTable(Schematic& doc, const sheets::TTable& contents, std::int32_t sheet);

// The document's sheets for the new-sheet build: added sheets are named by the sheet word and
// their number.
class SchematicBomSheets : public sheets::BomSheetHost {
 public:
  SchematicBomSheets(Schematic& doc, std::string sheetWord)
      : doc_(doc), sheetWord_(std::move(sheetWord)) {}
  int CurrentSheet() const override { return doc_.CurSheet; }
  void SetCurrentSheet(int sheet) override { doc_.CurSheet = sheet; }
  int AddSheet() override;
  sheets::TPageRec& Page(int sheet) override;
  void PlaceTable(const sheets::TTable& t) override { AddBomTable(doc_, t, doc_.CurSheet); }

 private:
  Schematic& doc_;
  std::string sheetWord_;
};

// Placement modes of tool 9 (TEditor::ToolKind).
inline constexpr std::int32_t kBomPlaceOne = 1;       // the one table on the current sheet
inline constexpr std::int32_t kBomPlacePerSheet = 2;  // table n on sheet n

// The dialog's hand-over: any wire in progress dropped, the tables kept for the click, tool 9
// in the mode, the cross cursor.
void StartBomPlacement(TEditorContext& ctx, std::vector<sheets::TTable> tables,
                       std::int32_t mode);

// Tool 9's placing at the world point: the prepared tables placed with their first corner there,
// the sheet repainted, back to tool 0; true when any was placed. The placement tool records it.
bool PlaceBomTables(TEditorContext& ctx, double x, double y);

// The dialog's view of the schematic being edited. Its texts are the editor host's messages 0
// to 6, in the order of sheets::BomText; the built-in ones where the host has none.
class SchematicBomHost : public sheets::BomDialogHost {
 public:
  SchematicBomHost(TEditorContext ctx, std::string sheetWord)
      : ctx_(ctx), sheets_(ctx.Model, std::move(sheetWord)) {}
  std::string Message(sheets::BomText id) const override;
  std::vector<sheets::BomPart> Parts() const override { return BomPartsOf(ctx_.Model); }
  int SheetCount() const override { return static_cast<int>(ctx_.Model.SheetNames.size()); }
  sheets::BomSheetHost& Sheets() override { return sheets_; }
  void StartPlacement(std::vector<sheets::TTable> tables, std::int32_t mode) override {
    StartBomPlacement(ctx_, std::move(tables), mode);
  }
  void NewSheetsBuilt() override;

 private:
  TEditorContext ctx_;
  SchematicBomSheets sheets_;
};

}  // namespace rozararez
