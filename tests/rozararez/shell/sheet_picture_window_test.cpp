// The sheet as the window paints it, read back from its pixels at every zoom step of the scale
// box: where a part's label lands for every label position, turn and mirror, where a text
// figure's letters land for every turn, and that the label the pointer finds is the one drawn.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/rounding.h"
#include "rozararez/editor/zoom.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/shapes.h"
#include "rozararez/shell/main_window.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"

namespace rozararez {
namespace {

struct PixelBox {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  bool Empty() const { return right < left; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool Within(const PixelBox& outer, int slack) const {
    return left >= outer.left - slack && right <= outer.right + slack &&
           top >= outer.top - slack && bottom <= outer.bottom + slack;
  }
};

std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  return out << "[" << b.left << ".." << b.right << " x " << b.top << ".." << b.bottom << "]";
}

template <class Ink>
PixelBox InkBox(const QImage& image, Ink ink) {
  PixelBox b;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ink(image.pixel(x, y))) b.Add(x, y);
  return b;
}

bool Bluish(QRgb p) { return qBlue(p) > qRed(p) + 40 && qBlue(p) > qGreen(p) + 40; }

class SheetPicture : public PointerWindow {
 protected:
  QImage Picture() {
    Tick();
    return image_->Image().copy();
  }
  view::TSchematicView& V() { return form_->Views().MainView; }
  void Zoom(double scale) {
    V().Scale = scale;
    V().OriginX = V().OriginY = 0;
    form_->RequestRedraw();
  }
  // Device pixel of a world point as texts are placed: rounded after adding the centre.
  int DevX(double x) { return common::RoundInt((x - V().OriginX) * V().Scale + V().CentreX); }
  int DevY(double y) { return common::RoundInt((y - V().OriginY) * V().Scale + V().CentreY); }
  // A text cell at the anchor: at 0 degrees it lies right of and below it, at 90 it runs upwards
  // from it with the cell to its right.
  PixelBox Cell(double ax, double ay, int angle, double tw, double th) {
    PixelBox b;
    const int x = DevX(ax), y = DevY(ay);
    b.Add(x, y);
    if (angle == 0) b.Add(x + static_cast<int>(tw), y + static_cast<int>(th));
    else b.Add(x + static_cast<int>(th), y - static_cast<int>(tw));
    return b;
  }
};

// Label anchors: the top-left corner of the text cell before turning, in world units.
struct Anchor {
  double x, y;
  int angle;
};

Anchor LabelAnchor(int position, const TElement& e, double tw, double th) {
  const double x = e.x, y = e.y, W = e.width, H = e.height;
  const double dx = e.mainLabelDx, dy = e.mainLabelDy;
  switch (position) {
    case 1:
      if (H > W) return {x - th / 2 - dy, y + tw / 2 - dx, 90};
      return {x - tw / 2 + dx, y - th / 2 - dy, 0};
    case 2: return {x - tw / 2 + dx, y - H / 2 - th - dy, 0};
    case 3: return {x - tw / 2 + dx, y + H / 2 + dy, 0};
    case 4: return {x - W / 2 - th - dy, y + tw / 2 - dx, 90};
    case 5: return {x + W / 2 + dy, y + tw / 2 - dx, 90};
    default: return {x + W / 2 + dx, y - H / 2 - th - 2 - dy, 0};
  }
}

TEST_F(SheetPicture, ALabelLiesInItsCellForEveryPositionTurnMirrorAndZoomAndIsFoundThere) {
  const SchOptions& opt = Doc().Options;
  for (double scale : kPresetScales)
    for (int turns = 0; turns < 4; ++turns)
      for (bool mirrored : {false, true})
        for (int position = 1; position <= 6; ++position) {
          SCOPED_TRACE("scale " + std::to_string(scale) + " turns " + std::to_string(turns) +
                       (mirrored ? " mirrored" : "") + " position " + std::to_string(position));
          M().SchElements.clear();
          const int e = Element(0, 0, "R12");
          TElement& el = M().SchElements[e];
          el.height = 14;
          for (int t = 0; t < turns; ++t) RotateElement(el, 0, 0);
          if (mirrored) MirrorElementX(el);
          el.mainLabelContent = 3;
          el.mainLabelPosition = position;
          el.mainLabelDx = 3;
          el.mainLabelDy = 2;
          el.extraLabelContent = 1;
          Zoom(scale);
          const QImage image = Picture();
          platform::Canvas& c = *V().Canvas;
          c.font.name = opt.LabelFontName;
          c.font.size = view::ViewTextSize(V(), opt.LabelFontSize);
          const double tw = c.TextWidth("R12"), th = c.TextHeight("R12");
          const Anchor a = LabelAnchor(position, el, tw / scale, th / scale);
          const PixelBox cell = Cell(a.x, a.y, a.angle, tw, th);
          const PixelBox ink = InkBox(image, Bluish);
          if (c.font.size >= 4) ASSERT_FALSE(ink.Empty());
          if (ink.Empty()) continue;
          EXPECT_TRUE(ink.Within(cell, 1)) << "ink " << ink << " cell " << cell;
          const int run = a.angle == 0 ? ink.right - ink.left : ink.bottom - ink.top;
          if (c.font.size >= 4) EXPECT_GE(run, tw / 2) << "ink " << ink << " cell " << cell;

          // The label tool finds the label where its letters are.
          if (c.font.size < 4) continue;
          form_->MenuItem("NF_ChangePosition")->trigger();
          const double wx = ((ink.left + ink.right) / 2.0 - V().CentreX) / scale + V().OriginX;
          const double wy = ((ink.top + ink.bottom) / 2.0 - V().CentreY) / scale + V().OriginY;
          Move(wx, wy);
          EXPECT_EQ(E().State().HoverLabelElement, e);
          EXPECT_EQ(E().State().HoverLabelKind, 1);
          form_->MenuItem("NF_ChangePosition")->trigger();
        }
}

// A text figure's letters lie in its box whichever way it is turned: anchored at the box's
// top-left corner unturned, bottom-left at a quarter turn, bottom-right at a half, top-right at
// three quarters.
TEST_F(SheetPicture, ATextFigureLiesInItsBoxForEveryTurnAndZoom) {
  for (double made : {1.0, 2.0})
    for (double scale : kPresetScales)
      for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE("made at " + std::to_string(made) + " scale " + std::to_string(scale) +
                     " turns " + std::to_string(turns));
        M().SchShapes.clear();
        Zoom(made);
        Picture();
        ShapeCreateInput typed;
        typed.TypedText = "Fig7";
        const int s = NewShape(M(), Doc().Options, V(), typed, 10, -30, -10, 0, 0, 0, 0);
        ASSERT_TRUE(M().SchShapes[s].used);
        TPShape& shape = M().SchShapes[s];
        shape.textColor = common::RGB(0, 0, 255);
        for (int t = 0; t < turns; ++t) RotateShape(shape, 0, 0);
        Zoom(scale);
        const QImage image = Picture();
        const PixelBox ink = InkBox(image, Bluish);
        PixelBox box;
        box.Add(DevX(shape.points[0].x), DevY(shape.points[0].y));
        box.Add(DevX(shape.points[1].x), DevY(shape.points[1].y));
        // Fonts of a few points are drawn by the system's own rules for tiny type.
        if (common::RoundInt(shape.fontSize * scale / 1.2) < 4) continue;
        ASSERT_FALSE(ink.Empty());
        // The font size follows the zoom in whole points: allow the rounding of one point.
        const int slack = 1 + static_cast<int>(std::ceil(
                                  std::max(box.right - box.left, box.bottom - box.top) * 0.12));
        EXPECT_TRUE(ink.Within(box, slack)) << "ink " << ink << " box " << box;
        // The letters fill the box's length, not a sliver of it.
        const bool upright = shape.rotation % 2 == 1;
        const int run = upright ? ink.bottom - ink.top : ink.right - ink.left;
        const int length = upright ? box.bottom - box.top : box.right - box.left;
        if (length >= 20) EXPECT_GE(run, length / 2) << "ink " << ink << " box " << box;
      }
}

}  // namespace
}  // namespace rozararez
