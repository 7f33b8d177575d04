// The board as the main window shows it, compared with what the board holds: a picture of a
// small window is the middle of the picture of a larger one at the same centre and scale, so
// nothing that reaches into the window is left out because it belongs to something beyond its
// edge.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <optional>
#include <string>

#include "layout/board/board.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/view/zoom.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

const auto* const kBoardPictureWindowEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// Body 14 x 8 with its two rows of four pads standing half out of its long sides (y = +-7) and a
// pad at each end beyond its short sides (x = +-10), as a DIP's pattern draws its body between
// the rows.
TComponent Dip(int slot, double x, double y) {
  TComponent c;
  c.alive = true;
  c.id = slot;
  c.refDes = "U" + std::to_string(slot + 1);
  c.x = x;
  c.y = y;
  c.bodyWidth = 14.0;
  c.bodyHeight = 8.0;
  c.mainLabelContent = 3;
  c.mainLabelPlacement = 1;  // in the middle of the body
  c.addLabelContent = 1;
  c.pads.resize(12);
  for (int i = 1; i <= 10; ++i) {
    common::TContact& p = c.pads[static_cast<std::size_t>(i)];
    p.number = i;
    p.numberText = std::to_string(i);
    p.x = i <= 8 ? -4.5 + 3.0 * ((i - 1) % 4) : (i == 9 ? -10.0 : 10.0);
    p.y = i <= 4 ? 7.0 : (i <= 8 ? -7.0 : 0.0);
    p.width = p.height = 2.5;
    p.hole = 1.0;
  }
  c.pads[11].number = -1;
  return c;
}

// Three rows of four such parts, 40 apart around the origin.
void WriteDipBoard(const fs::path& file) {
  Board model;
  model.BoardLayers.resize(2);
  model.BoardLayers[0] = {true, "Верхний", common::RGB(200, 0, 0), 0};
  model.BoardLayers[1] = {true, "Нижний", common::RGB(0, 0, 200), 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const int slot = static_cast<int>(model.BoardComponents.size());
      model.BoardComponents.push_back(Dip(slot, -60.0 + 40.0 * col, -40.0 + 40.0 * row));
    }
  // A selected trace on the bottom layer from the first part's pad 5 to its pad 6 (y = -47)
  // round a bend 1 above them.
  TNet net;
  net.alive = true;
  net.selected = true;
  net.number = 0;
  net.name = "N1";
  net.width = 1.0;
  net.pins = {{0, 5, false}, {0, 6, false}};
  model.BoardComponents[0].pads[5].net = model.BoardComponents[0].pads[6].net = 0;
  TNLine chain;
  chain.startOwner = chain.endOwner = 0;
  chain.startPad = 5;
  chain.endPad = 6;
  for (const TDPoint at : {TDPoint{-64.5, -47.0}, TDPoint{-64.5, -48.0}, TDPoint{-61.5, -48.0},
                           TDPoint{-61.5, -47.0}}) {
    TTracePoint p;
    p.x = at.x;
    p.y = at.y;
    p.layer = 1;
    p.width = 1.0;
    chain.points.push_back(p);
  }
  net.chains.push_back(chain);
  model.BoardNets.push_back(net);
  TBoard board;
  SnapshotBoard(board, model);
  WriteBoardFile(board, file, BoardFileSide{});
}

class BoardPictureWindow : public testing::EditorWindow {
 protected:
  BoardPictureWindow() {
    WriteDipBoard(folder_ / "dips.tvq");
    form_->FileUi().chooseOpenFile = [this](const std::string&) {
      return std::optional<fs::path>(folder_ / "dips.tvq");
    };
    form_->Action("N_Open")->trigger();
  }

  // The picture the drawing timer paints with the window at that size.
  QImage Picture(int width, int height) {
    form_->resize(width, height);
    QApplication::processEvents();
    form_->Program().View.Flags.RedrawNeeded = true;
    Tick();
    return image_->Image().copy();
  }

  // The view's centre put where the small window's edge cuts between a body and its pads.
  void CentreAt(double x, double y) {
    SetViewCentre(form_->Program().View, x, y);
  }

  // The pixels where the small picture differs from the middle of the large one.
  static std::string Differences(const QImage& small, const QImage& large) {
    if ((large.width() - small.width()) % 2 != 0 || (large.height() - small.height()) % 2 != 0)
      return "the windows differ by an odd number of pixels";
    const int dx = (large.width() - small.width()) / 2;
    const int dy = (large.height() - small.height()) / 2;
    int count = 0;
    std::string first;
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x)
        if (small.pixel(x, y) != large.pixel(x + dx, y + dy) && count++ == 0)
          first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
  }

  // Where the picture of the small window differs from the middle of a large one's.
  std::string SmallAgainstLarge() {
    const QImage small = Picture(700, 500);
    const QImage large = Picture(1300, 1000);
    return Differences(small, large);
  }
};

// Pads that stand out of a body lying just beyond the window's edge are drawn where they reach
// into it: from the top layer (the parts on the near side), from the bottom layer (the parts on
// the far side), and in the mirror view, where the left edge cuts the parts of the board's right.
TEST_F(BoardPictureWindow, PadsOfABodyBeyondTheEdgeShowInTheWindow) {
  struct Case {
    const char* name;
    bool bottomLayer;
    bool mirror;
    bool acrossTheLeftEdge;  // else across the top edge
  };
  for (const Case& c : {Case{"top layer, top edge", false, false, false},
                        Case{"bottom layer, top edge", true, false, false},
                        Case{"mirror view, left edge", false, true, true}}) {
    SCOPED_TRACE(c.name);
    auto* layers = form_->findChild<QComboBox*>("ComboBox1");
    ASSERT_NE(layers, nullptr);
    layers->setFocus();
    QTest::keyClick(layers, c.bottomLayer ? Qt::Key_End : Qt::Key_Home);
    ASSERT_EQ(form_->Program().Layers.CurrentLayer, c.bottomLayer ? 1 : 0);
    if (form_->Program().View.Options.Mirror != c.mirror) form_->Action("N_Invert")->trigger();
    ASSERT_EQ(form_->Program().View.Options.Mirror, c.mirror);

    // The small window first, to find where its edges lie at the scale of 3.
    form_->Program().View.MainView.Scale = 3.0;
    const QImage probe = Picture(700, 500);
    const double halfW = probe.width() / 2.0 / 3.0, halfH = probe.height() / 2.0 / 3.0;
    if (c.acrossTheLeftEdge)
      // The part at x = 60 shows at -60; its body ends at -53 on the screen, its end pad
      // reaches to -48.75: the left edge at -52.
      CentreAt(-52.0 + halfW, 0.0);
    else
      // The upper row's bodies end at y = -36, their lower pads reach to -31.75: the top edge
      // at -35.
      CentreAt(0.0, -35.0 + halfH);
    EXPECT_EQ(SmallAgainstLarge(), "");
  }
}

// The marks of a selected trace stand out of its copper by two pixels; a trace just beyond the
// window's edge shows the part of its marks that reaches into it (a pixel at this scale).
TEST_F(BoardPictureWindow, MarksOfASelectedTraceBeyondTheEdgeShowInTheWindow) {
  ASSERT_TRUE(B().BoardNets.at(0).selected);
  form_->Action("NShowL2")->trigger();  // all layers: the bottom layer's trace is drawn
  ASSERT_EQ(P().Settings.LayerShowMode, 1);
  P().View.MainView.Scale = 0.25;
  const QImage probe = Picture(700, 500);
  // The marks of the bend's points reach 2 / 0.25 = 8 units beyond the trace's half width, to
  // y = -39.5: the top edge at -45, 1.5 units below the trace's copper.
  CentreAt(0.0, -45.0 + probe.height() / 2.0 / 0.25);
  EXPECT_EQ(SmallAgainstLarge(), "");
}

// Each step of a scroll bar moves the view by 10 world units: a click on its arrow and a click
// into its trough alike, each followed by the picture.
TEST_F(BoardPictureWindow, AScrollBarStepMovesTheViewByTenUnits) {
  Picture(700, 500);
  for (const char* name : {"ScrollBar1", "ScrollBar2"}) {
    SCOPED_TRACE(name);
    auto* bar = form_->findChild<QScrollBar*>(name);
    ASSERT_NE(bar, nullptr);
    const TView& v = form_->Program().View.MainView;
    const double& centre = bar->orientation() == Qt::Horizontal ? v.OriginX : v.OriginY;
    const double start = centre;
    const bool across = bar->orientation() == Qt::Horizontal;
    const int length = across ? bar->width() : bar->height();
    const auto at = [&](int along) {
      return across ? QPoint(along, bar->height() / 2) : QPoint(bar->width() / 2, along);
    };
    QTest::mouseClick(bar, Qt::LeftButton, {}, at(length - 3));  // the arrow at the far end
    EXPECT_EQ(centre, start + 10.0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at(length - 3 * (across ? bar->height() : bar->width())));
    EXPECT_EQ(centre, start + 20.0);
    EXPECT_TRUE(form_->Program().View.Flags.RedrawNeeded);
  }
}

}  // namespace
}  // namespace layout
