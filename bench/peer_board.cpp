// Writes a board file in the board format of the gEDA PCB program (".pcb", which the peer
// autorouter of bench/peer_route.sh reads), for routing the same board with both routers:
//   peer_board IN.tvq OUT.pcb [--strip]
// --strip removes every trace first (the chains of every net), leaving pads and nets. Prints the
// connections the board's nets still need (pads less islands over every net), the figure both
// routers are compared by.
//
// What is written: the outline's box as the board (the peer routes inside it), one element per
// component holding its live pads at their board positions (through pads as pins with their
// holes, surface pads on their side as pads; the peer's pins are round or square, so an
// oblong through pad is a pin as wide as the pad is narrow with a pad of its full shape on
// either side), the nets as a net list by pad, two copper layers (top, bottom), and four route
// styles all of our router's default trace width, clearance and via (those of a freshly
// started program).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/board/islands.h"
#include "layout/route/autoroute.h"

namespace {

// Internal units (1/3 mm) to the peer's centimils (1/100 mil = 0.254 um).
long Cmil(double units) { return std::lround(units / 3.0 / 0.000254); }

std::size_t OpenConnections(layout::Board& board) {
  std::size_t open = 0;
  for (const std::size_t islands : layout::BuildAllNetIslands(board))
    open += islands > 1 ? islands - 1 : 0;
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s IN.tvq OUT.pcb [--strip]\n", argv[0]);
    return 2;
  }
  const bool strip = argc > 3 && std::string(argv[3]) == "--strip";
  layout::TBoard bundle;
  layout::BoardFileSide side;
  layout::Board board;
  try {
    if (layout::ReadBoardFile(bundle, side, argv[1]).status != layout::BoardReadStatus::Ok) {
      std::fprintf(stderr, "%s: not read\n", argv[1]);
      return 1;
    }
    layout::LoadBoardIntoModel(board, bundle, layout::MergeContext{});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (strip)
    for (layout::TNet& n : board.BoardNets) n.chains.clear();

  const layout::TAutoRouteSettings router = layout::FreshProgramRouteSettings();
  const auto& outline = board.BoardOutline.vertices;
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const layout::TDPoint& v : outline) {
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  if (outline.size() < 3) {
    std::fprintf(stderr, "%s: no outline\n", argv[1]);
    return 1;
  }
  // The peer's y grows downwards like ours; its board starts at 0.
  const auto X = [&](double x) { return Cmil(x - minX); };
  const auto Y = [&](double y) { return Cmil(y - minY); };

  std::ofstream out(argv[2]);
  out << "FileVersion[20091103]\n";
  out << "PCB[\"\" " << Cmil(maxX - minX) << " " << Cmil(maxY - minY) << "]\n";
  out << "Grid[100.0 0 0 0]\nCursor[0 0 0.0]\nPolyArea[3100.006200]\nThermal[0.500000]\n";
  // The peer's rule check at the router's sizes: copper gap, minimum width, ring.
  const long clearance = Cmil(router.spacesize);
  const long width = Cmil(router.tracesize);
  const long via = Cmil(router.portsize);
  const long drill = Cmil(router.portsize - 2.0 * router.portwidth);
  out << "DRC[" << clearance << " " << clearance << " " << width << " " << Cmil(router.portwidth)
      << " 1500 1000]\n";
  out << "Flags(\"nameonpcb,clearnew,snappin\")\n";
  out << "Groups(\"1,c:2,s:3:4\")\n";
  // Name, thickness, via diameter, via drill, clearance (keepaway).
  std::string style;
  for (const char* name : {"Signal", "Power", "Fat", "Skinny"}) {
    if (!style.empty()) style += ":";
    style += std::string(name) + "," + std::to_string(width) + "," + std::to_string(via) + "," +
             std::to_string(drill) + "," + std::to_string(clearance);
  }
  out << "Styles[\"" << style << "\"]\n";

  // Element names: the RefDes where it is unique and usable, else one of our own.
  std::map<std::string, int> used;
  std::vector<std::string> names(board.BoardComponents.size());
  for (std::size_t c = 0; c < board.BoardComponents.size(); ++c) {
    const layout::TComponent& comp = board.BoardComponents[c];
    if (!comp.alive) continue;
    std::string name;
    for (const char ch : comp.refDes)
      if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') name += ch;
    if (name.empty() || used[name]++ > 0) name = "C" + std::to_string(c);  // never a RefDes twice
    names[c] = name;
  }

  int pins = 0, pads = 0, oblong = 0, polygons = 0;
  std::map<int, std::vector<std::string>> netPins;
  for (std::size_t c = 0; c < board.BoardComponents.size(); ++c) {
    const layout::TComponent& comp = board.BoardComponents[c];
    if (!comp.alive) continue;
    const long ex = X(comp.x), ey = Y(comp.y);
    out << "Element[\"" << (comp.bottomSide ? "onsolder" : "") << "\" \"\" \"" << names[c] << "\""
        << " \"\" " << ex << " " << ey << " 0 0 0 100 \"\"]\n(\n";
    for (std::size_t i = 1; i + 1 < comp.pads.size(); ++i) {
      const layout::TContact& p = comp.pads[i];
      if (p.number != static_cast<std::int32_t>(i)) continue;
      const int k = static_cast<int>(i);
      const double sx = layout::PadSizeX(comp, k, 0.0), sy = layout::PadSizeY(comp, k, 0.0);
      const long px = X(layout::PadX(comp, k)) - ex, py = Y(layout::PadY(comp, k)) - ey;
      const std::string number = "\"" + std::to_string(i) + "\"";
      const bool square = p.shape == common::psRectangle;
      polygons += p.shape == common::psPolygon ? 1 : 0;
      // A pad as a line of its narrow width along its long side, ends square or round.
      const auto line = [&](bool bottom) {
        const double t = std::min(sx, sy), half = (std::max(sx, sy) - t) / 2.0;
        const long hx = sx >= sy ? Cmil(half) : 0, hy = sx >= sy ? 0 : Cmil(half);
        std::string flags;
        if (square) flags = "square";
        if (bottom) flags += flags.empty() ? "onsolder" : ",onsolder";
        out << "\tPad[" << px - hx << " " << py - hy << " " << px + hx << " " << py + hy << " "
            << Cmil(t) << " " << 2 * clearance << " " << Cmil(t) + 2 * clearance << " "
            << number << " " << number << " \"" << flags << "\"]\n";
      };
      if (p.surface) {
        line(comp.bottomSide);
        ++pads;
      } else {
        const double t = std::min(sx, sy);
        out << "\tPin[" << px << " " << py << " " << Cmil(t) << " " << 2 * clearance << " "
            << Cmil(t) + 2 * clearance << " " << Cmil(std::min(p.hole, t * 0.9)) << " " << number
            << " " << number << " \"" << (square ? "square" : "") << "\"]\n";
        if (std::fabs(sx - sy) > 1e-6) {
          line(false);
          line(true);
          ++oblong;
        }
        ++pins;
      }
      if (p.net >= 0) netPins[p.net].push_back(names[c] + "-" + std::to_string(i));
    }
    out << ")\n";
  }
  out << "Layer(1 \"top\")\n(\n)\nLayer(2 \"bottom\")\n(\n)\n";
  out << "Layer(3 \"silk\")\n(\n)\nLayer(4 \"silk\")\n(\n)\n";
  out << "NetList()\n(\n";
  for (const auto& [net, list] : netPins) {
    if (list.size() < 2) continue;
    out << "\tNet(\"N" << net << "\" \"(unknown)\")\n\t(\n";
    for (const std::string& pin : list) out << "\t\tConnect(\"" << pin << "\")\n";
    out << "\t)\n";
  }
  out << ")\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: not written\n", argv[2]);
    return 1;
  }
  std::printf("connections %zu pins %d pads %d oblong_pins %d polygon_pads %d layers %zu\n",
              OpenConnections(board), pins, pads, oblong, polygons, board.BoardLayers.size());
  return 0;
}
