// A busy board drawn through the board's own routines, compared call for call with the saved
// picture in data/board_picture.txt. Calls that lie wholly outside the canvas are left out of the
// comparison: the canvas clips them, so whether they are made does not change the picture, and
// skipping them is what keeps a large board quick to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "layout/board/chains.h"
#include "layout/editor/board_renderer.h"
#include "platform/recording_canvas.h"
#include "tests/support/picture_record.h"

namespace layout {
namespace {

using platform::CanvasCall;
using platform::RecordingCanvas;

TTracePoint Point(double x, double y, int layer, double width) {
  TTracePoint p;
  p.x = x;
  p.y = y;
  p.layer = layer;
  p.width = width;
  p.viaDiameter = 3.0;
  p.viaRing = 0.8;
  p.through = true;
  return p;
}

// 49 components of six pads on a 7 x 7 grid 40 apart, their pads dealt to 12 nets in turn so
// that every net crosses the board; each net routed from pad to pad with a zigzag that changes
// layer now and then, with ratsnest lines; labels beside every body; two pours over parts of
// the board, one on each layer.
Board BusyBoard() {
  Board board;
  for (int i = 0; i < 2; ++i) {
    TLayer layer;
    layer.alive = true;
    layer.number = i;
    layer.name = "L" + std::to_string(i);
    layer.color = common::RGB(200 - 150 * i, 40 + 100 * i, 60);
    board.BoardLayers.push_back(layer);
  }
  constexpr int kNets = 12;
  struct Pad { int component, pad; double x, y; };
  std::vector<std::vector<Pad>> netPads(kNets);
  int dealt = 0;
  for (int c = 0; c < 49; ++c) {
    TComponent comp;
    comp.alive = true;
    comp.id = c;
    comp.refDes = "U" + std::to_string(c + 1);
    comp.value = "10k";
    comp.type = "DIP";
    comp.x = (c % 7) * 40.0;
    comp.y = (c / 7) * 40.0;
    comp.bodyWidth = 16.0;
    comp.bodyHeight = 5.0;
    comp.bottomSide = c % 4 == 3;
    comp.pads.resize(8);
    for (int p = 1; p <= 6; ++p) {
      common::TContact& pad = comp.pads[static_cast<std::size_t>(p)];
      pad.number = p;
      pad.numberText = std::to_string(p);
      pad.x = (p - 1) * 2.54;
      pad.width = 1.5;
      pad.height = 1.5;
      pad.hole = 0.8;
      pad.surface = p == 6;
      pad.net = dealt++ % kNets;
      netPads[static_cast<std::size_t>(pad.net)].push_back({c, p, comp.x + pad.x, comp.y});
    }
    board.BoardComponents.push_back(std::move(comp));
  }
  for (int n = 0; n < kNets; ++n) {
    TNet net;
    net.alive = true;
    net.number = n;
    net.name = "N" + std::to_string(n);
    net.throughVias = true;
    net.viaDiameter = 3.0;
    net.viaRing = 0.8;
    net.selected = n == 5;
    const auto& pads = netPads[static_cast<std::size_t>(n)];
    for (const Pad& p : pads) net.pins.push_back({p.component, p.pad, false});
    for (std::size_t i = 1; i < pads.size(); ++i) {
      TConnection c;
      c.alive = true;
      c.componentA = pads[i].component;
      c.padA = pads[i].pad;
      c.componentB = pads[i - 1].component;
      c.padB = pads[i - 1].pad;
      c.x1 = pads[i].x;
      c.y1 = pads[i].y;
      c.x2 = pads[i - 1].x;
      c.y2 = pads[i - 1].y;
      board.BoardConnections.push_back(c);
      if (i % 3 == 0) continue;  // left unrouted
      TNLine chain;
      chain.startOwner = pads[i - 1].component;
      chain.startPad = pads[i - 1].pad;
      chain.endOwner = pads[i].component;
      chain.endPad = pads[i].pad;
      const int count = 6;
      int layer = static_cast<int>(i) % 2;
      for (int k = 0; k < count; ++k) {
        const double u = static_cast<double>(k) / (count - 1);
        if (k == 3 && i % 2 == 0) layer = 1 - layer;
        const double wobble = (k % 2 != 0 && k + 1 < count) ? 3.0 : 0.0;
        chain.points.push_back(Point(pads[i - 1].x + (pads[i].x - pads[i - 1].x) * u,
                                     pads[i - 1].y + (pads[i].y - pads[i - 1].y) * u + wobble,
                                     layer, 0.6 + 0.2 * (n % 3)));
      }
      AssignSegmentDirections(chain);
      net.chains.push_back(std::move(chain));
    }
    board.BoardNets.push_back(std::move(net));
  }
  for (int k = 0; k < 2; ++k) {
    TPlane plane;
    plane.alive = true;
    plane.poured = true;
    plane.layer = k;
    plane.net = k;
    plane.lineWidth = 1.0;
    const double x0 = k * 130.0, y0 = k * 130.0, size = 130.0;
    plane.outline = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    for (double y = y0; y <= y0 + size; y += 1.0) plane.lines.push_back({x0, y, x0 + size, y});
    board.BoardPlanes.push_back(std::move(plane));
  }
  board.BoardOutline.present = true;
  board.BoardOutline.vertices = {{-10, -10}, {270, -10}, {270, 260}, {-10, 260}};
  board.BoardOutline.maxX = 270;
  board.BoardOutline.maxY = 260;
  return board;
}

// Whether a recorded call can leave a mark on a canvas of the given size; an unknown kind
// counts as visible.
bool ReachesCanvas(const CanvasCall& c, int width, int height) {
  if (c.args.size() < 2 || c.op == "Draw" || c.op == "StretchDraw") return true;
  std::size_t used = c.args.size();
  if (c.op == "Arc") used = 4;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (std::size_t i = 0; i + 1 < used; i += 2) {
    minX = std::min(minX, c.args[i]);
    maxX = std::max(maxX, c.args[i]);
    minY = std::min(minY, c.args[i + 1]);
    maxY = std::max(maxY, c.args[i + 1]);
  }
  int reach = c.pen.width / 2 + 2;
  // A text may run any way from its anchor when turned: reach as far as its longest extent.
  if (c.op == "TextOut")
    reach += std::max(1, c.font.size) * (2 + static_cast<int>(c.text.size()));
  return maxX + reach >= 0 && minX - reach < width && maxY + reach >= 0 && minY - reach < height;
}

struct PictureCase {
  const char* name;
  double scale;
  double originX, originY;
  int showMode;
  bool fromBottom;
};

TEST(BoardPicture, CloseViewsDrawTheSameCallsAsTheSavedPicture) {
  const PictureCase cases[] = {
      {"close over the middle, contrast", 6.0, 110, 110, 2, false},
      {"close over a pour edge, all layers", 9.0, 125, 40, 1, false},
      {"close from the bottom layer, current layer only", 5.0, 60, 150, 0, true},
      {"middle zoom over a corner", 2.5, 0, 0, 2, false},
  };
  std::ostringstream out;
  for (const PictureCase& pc : cases) {
    Board board = BusyBoard();
    constexpr int kW = 480, kH = 320;
    RecordingCanvas canvas(kW, kH);
    TViewOptions options;
    TView view(&canvas, kW, kH, &options);
    view.Scale = pc.scale;
    view.OriginX = pc.originX;
    view.OriginY = pc.originY;
    TBoardPaintState state;
    state.Layers = {pc.fromBottom ? 1 : 0, pc.fromBottom, pc.showMode};
    state.Labels.Menu.N_LabelText = true;
    state.Labels.Menu.NF_Size = true;
    state.Labels.Menu.NA_ValueText = true;
    state.Labels.Menu.NFA_Size = true;
    TBoardPaintContext context;
    context.Components.LastLayer = 1;
    const TBoardPainters painters = BoardPainters(board, state, context);
    DrawBoard(board, view, state, painters);
    std::erase_if(canvas.calls,
                  [&](const CanvasCall& c) { return !ReachesCanvas(c, kW, kH); });
    out << pc.name << '\n';
    vqtest::TakeCalls(out, canvas);
  }
  EXPECT_TRUE(vqtest::SameAsFixture(
      out.str(), std::string(VQ_SOURCE_DIR) + "/tests/layout/editor/data/board_picture.txt"));
}

}  // namespace
}  // namespace layout
