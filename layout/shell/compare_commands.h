#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "layout/import/compare_schem.h"
#include "layout/import/import_schem.h"
#include "layout/shell/program_state.h"

// Opening a schematic's messages and the comparison of the board with a schematic ("Сравнение
// со схемой"): what the comparison window shows, without the window.
namespace layout {

inline constexpr int kMsgComponents = 13;      // "Компоненты"
inline constexpr int kMsgNoPatterns = 14;      // "не содержат корпусов. ..."
inline constexpr int kMsgSchematicFiles = 72;  // "Файлы принципиальных схем"
inline constexpr int kMsgNoDifferences = 73;   // "При сравнении схемы и платы ошибок не ..."
inline constexpr int kMsgMissingItem = 95;     // "Отсутствует компонент"; 96..98 the other kinds
inline constexpr int kMsgMissingText = 99;     // "На плате не найден компонент с меткой"
inline constexpr int kMsgPadCountText = 100;   // "Не соответствует количество выводов ..."
inline constexpr int kMsgPinsText = 101;       // "Не соответствуют выводы для сети"
inline constexpr int kMsgOnSchematic = 102;    // "на схеме"
inline constexpr int kMsgOnBoard = 103;        // "на плате"
inline constexpr int kMsgJoinedText = 104;     // "Несколько сетей принципиальной схемы ..."
inline constexpr int kMsgUnboundPins = 129;    // "имеют выводы принадлежащие сетям ..."

// The result of the last comparison: the converted schematic, its differences from the board
// and the document they were found on (TUndoRedo::document). Indices into the board hold while
// it is the same document: Undo and Redo give every object its slot back, and the differences
// are still there; New and Open put another board in its place.
struct TRozararezComparison {
  TBoard CompareBoard;
  std::vector<TRozararezDifference> RozararezDifferences;
  std::uint64_t Document = 0;
};

// The import's messages (13 with 14, 13 with 129), each in its own box.
void ShowRozararezImportMessages(const LayoutProgram& p, const RozararezImportReport& report);

// "Файлы принципиальных схем (*.sxq)|*.sxq".
std::string SchematicFilter(const LayoutProgram& p);

// Reads the schematic at `path` as opening it would (its messages included, the path put on the
// recent files), converts it in a model of its own and compares the live board with it. A file
// it cannot take (refused, damaged, or a board file) shows message 12 and gives false with
// `result` as it was. The live board is never changed.
bool CompareWithRozararez(LayoutProgram& p, const std::filesystem::path& path,
                          TRozararezComparison& result);

// Whether the comparison was made on the document now open.
bool ComparedDocumentOpen(const LayoutProgram& p, const TRozararezComparison& c);

// Whether the difference's board object is still there to be shown: a live component (kinds 0
// and 1) or a live net (kinds 2 and 3) at that index, on the document of the comparison.
bool CompareTargetAlive(const LayoutProgram& p, const TRozararezComparison& c,
                        const TRozararezDifference& d);

// The list text of a difference: message 95 + kind, a blank, the quoted RefDes or net name (the
// board net's while it exists, else the schematic net's).
std::string CompareListText(const LayoutProgram& p, const TRozararezComparison& c,
                            const TRozararezDifference& d);

// The description lines of a difference.
std::vector<std::string> CompareDescription(const LayoutProgram& p, const TRozararezComparison& c,
                                            const TRozararezDifference& d);

}  // namespace layout
