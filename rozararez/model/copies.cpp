#include "rozararez/model/copies.h"

#include <utility>
#include <vector>

namespace rozararez {
namespace {

// After the wires were assigned: what CopyNLine keeps of each wire the destination had, back
// from `old`; wires new to the destination start with the marks clear.
void KeepWireMarks(std::vector<TNLine>& wires, const std::vector<TNLine>& old) {
  for (std::size_t i = 0; i < wires.size(); ++i) {
    wires[i].visited = i < old.size() && old[i].visited;
    wires[i].copyMark = i < old.size() && old[i].copyMark;
  }
}

// A net or a bus: all but its mark and its per-entry marks, wires as CopyNLine copies them.
template <class Owner>
void CopyOwnerOfWires(Owner& dst, const Owner& src, std::vector<bool> Owner::*entryMarks) {
  if (&dst == &src) return;  // the moves below would empty a self-copy
  const bool mark = dst.mark;
  std::vector<bool> marks = std::move(dst.*entryMarks);
  const std::vector<TNLine> wires = std::move(dst.wires);
  dst = src;
  dst.mark = mark;
  dst.*entryMarks = std::move(marks);
  KeepWireMarks(dst.wires, wires);
}

}  // namespace

void CopyPTable(TPTable& dst, const TPTable& src) {
  const bool selected = dst.selected;
  const bool mark = dst.mark;
  const std::int32_t column = dst.selectedColumn;
  const std::int32_t row = dst.selectedRow;
  dst = src;
  dst.selected = selected;
  dst.mark = mark;
  dst.selectedColumn = column;
  dst.selectedRow = row;
}

void CopyNLine(TNLine& dst, const TNLine& src) {
  const bool visited = dst.visited;
  const bool copyMark = dst.copyMark;
  dst = src;
  dst.visited = visited;
  dst.copyMark = copyMark;
}

void CopyNet(TNet& dst, const TNet& src) { CopyOwnerOfWires(dst, src, &TNet::pinMarks); }

void CopyBus(TBus& dst, const TBus& src) { CopyOwnerOfWires(dst, src, &TBus::memberMarks); }

void CopyVia(TVia& dst, const TVia& src) {
  const bool mark = dst.mark;
  dst = src;
  dst.mark = mark;
}

}  // namespace rozararez
