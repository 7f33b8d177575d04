#pragma once
#include "rozararez/model/records.h"

// Deep copies of the schematic's own records, one per kind. Strings and arrays are values, so a
// copy never shares them with its source. The fields named "keeps" stay as the destination had
// them: they are scratch of the pass that copies (the marks of a clipboard merge, the selected
// cell of a table). The library records' copies are common's (CopyECont, CopyPShape, ...).
namespace rozararez {

// Keeps selected, mark, selectedColumn and selectedRow.
void CopyPTable(TPTable& dst, const TPTable& src);
// Keeps visited and copyMark.
void CopyNLine(TNLine& dst, const TNLine& src);
// Keeps mark and pinMarks; the wires take the source's count and are copied as CopyNLine does,
// so each wire the destination had keeps its visited and copy marks (new ones start clear).
void CopyNet(TNet& dst, const TNet& src);
// Keeps mark and memberMarks; the wires as CopyNet's.
void CopyBus(TBus& dst, const TBus& src);
// Keeps mark.
void CopyVia(TVia& dst, const TVia& src);

}  // namespace rozararez
