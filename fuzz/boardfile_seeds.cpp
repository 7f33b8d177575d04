// Writes the seed corpus of the board file fuzz target into the folder named by argv[1]: a small
// board that reaches every list of the format, in every version and with every ending.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/filebuffer.h"
#include "layout/board/boardfile.h"
#include "sheets/stamp.h"

namespace {

using namespace layout;

TBoard SmallBoard() {
  TBoard b;
  b.outline.present = true;
  b.outline.vertices = {{0, 0}, {90, 0}, {90, 60}};
  b.layers = {{true, "Слой 0", 0xFF, 0}, {true, "Слой 1", 0xFF0000, 1}};
  for (std::int32_t i = 0; i < 2; ++i) {
    TComponent c;
    c.alive = true;
    c.id = i;
    c.refDes = "R" + std::to_string(i + 1);
    c.x = 10.0 + 30 * i;
    c.pads.resize(4);
    for (std::int32_t p = 1; p <= 2; ++p) {
      c.pads[static_cast<std::size_t>(p)].number = p;
      c.pads[static_cast<std::size_t>(p)].net = p == 1 ? 0 : -1;
    }
    c.pads[1].polygon = {{1, 0}, {0, 1}, {-1, 0}};
    c.shapes = {{}, {common::skLine, false, 0, 0, 1, 1, 0, 0}, {}};
    c.holes = {{}, {true, false, 3, 1, 0, 2}, {}};
    c.padPolygon = {{1, 1}, {-1, 1}, {0, -1}};
    b.components.push_back(c);
  }
  b.connections.push_back({true, false, false, 10, 0, 40, 0, 0, 0, 1, 1, 2});
  TNet n;
  n.alive = true;
  n.number = 0;
  n.name = "GND";
  n.group = 0;
  n.pins = {{0, 1, false}, {1, 1, false}};
  TNLine chain;
  chain.startOwner = 0;
  chain.startPad = 1;
  chain.endOwner = 1;
  chain.endPad = 1;
  chain.points.resize(3);
  chain.points[1].x = 20;
  chain.points[2].layer = 1;
  n.chains.push_back(chain);
  TNLine spur;
  spur.startJoined = true;
  spur.startOwner = 0;
  spur.startPad = 0;
  spur.startPoint = 1;
  spur.endOwner = 1;
  spur.endPad = 2;
  spur.points.resize(2);
  n.chains.push_back(spur);
  b.nets.push_back(n);
  TPShape s;
  s.alive = true;
  s.type = stPicture;
  s.picture = 0;
  s.group = 0;
  s.points = {{1, 1}, {5, 5}};
  s.text = "Текст";
  b.shapes.push_back(s);
  b.groups.push_back({true, false, false, 0, 3, 3});
  TPTable t;
  t.alive = true;
  t.columnWidths = {10, 10};
  t.rowHeights = {5};
  t.cells.assign(2, std::vector<sheets::TSField>(1));
  t.cells[0][0].text = "A";
  b.tables.push_back(t);
  TPlane p;
  p.alive = true;
  p.net = 0;
  p.outline = {{0, 0}, {10, 0}, {10, 10}};
  p.lines = {{1, 1, 9, 1}};
  p.polygons = {{{{1, 1}, {2, 2}, {3, 1}}}};
  b.planes.push_back(p);
  return b;
}

BoardFileSide SmallSide() {
  BoardFileSide side;
  side.pictures.resize(1);
  side.labels.N_LabelText = true;
  sheets::InitStamp(side.page.stamps[0], 2, 2, 20, 10);
  sheets::AddStampField(side.page.stamps[0]);
  side.page.stamps[0].cellField[0][0] = 0;
  return side;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const struct {
    BoardFileTail tail;
    const char* name;
  } tails[] = {{BoardFileTail::Full, "full"},
               {BoardFileTail::AfterPage, "page"},
               {BoardFileTail::AfterFifthStamp, "stamp5"}};
  for (int version = 1; version <= kBoardVersion; ++version) {
    for (const auto& t : tails) {
      TBoard board = SmallBoard();
      common::TFileBuffer buf;
      common::CreateFileBuffer(buf);
      PutBoardFileAs(buf, board, SmallSide(), version, t.tail);
      common::SaveFileBuffer(buf, folder / ("v" + std::to_string(version) + "-" + t.name + ".tvq"));
    }
  }
  TBoard empty;
  common::TFileBuffer buf;
  PutBoardFile(buf, empty, BoardFileSide{});
  common::SaveFileBuffer(buf, folder / "empty.tvq");
  return 0;
}
