// What the board editor reads of the program (the View menu's options, the layers, the print
// preview's options, the drawing area's picture) reaches it where it changes: the next press,
// move or band takes the change, whichever way the user made it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "layout/shell/print_preview.h"
#include "layout/shell/route_dialogs.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/typed_keys.h"

namespace layout {
namespace {

const auto* const kEditorSourcesEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using testing::EditorWindow;

class EditorSources : public EditorWindow {
 protected:
  // One component on the top side at the origin, the placing ended.
  void PlaceComponent() {
    PickPattern();
    Click(0, 0);
    Click(200, 200, Qt::RightButton);
    ASSERT_EQ(LiveComponents(), 1);
  }
  // A band drawn around the component: whether it took it (a band takes the components of the
  // current layer's side, or of every side while the other layers are shown).
  bool BandTakesComponent() {
    Drag(-60, -50, 60, 50);
    return B().BoardComponents.front().selected;
  }
  void Trigger(const char* action) {
    QAction* a = form_->Action(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  static void Choose(QComboBox* box, int item) { ASSERT_TRUE(vqtest::ChooseByKeys(box, item)); }
};

// The View menu's options reach the hover at the pointer's next move.
TEST_F(EditorSources, ViewMenuOptionsReachTheNextMove) {
  PlaceComponent();
  Move(0, 0);
  ASSERT_FALSE(Status().empty()) << "the component's hint";
  struct Case {
    const char* item;
    bool hinted;  // after the item's click
  };
  // Either of the components and the pads shown gives the component's hint.
  const Case cases[] = {{"N_Components", true}, {"N_Pads", false}, {"N_Components", true},
                        {"N_Components", false}, {"N_Pads", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Move(150, 150);
    ASSERT_EQ(Status(), "");
    Trigger(c.item);
    Move(0, 0);
    EXPECT_EQ(!Status().empty(), c.hinted) << Status();
  }
}

// The print preview changes the layer and the layer display mode while it is open and puts them
// back at closing: the main window's band takes each change at once, the preview still open.
TEST_F(EditorSources, PrintPreviewOptionsReachTheBandAndGoBackAtClosing) {
  PlaceComponent();
  ASSERT_TRUE(BandTakesComponent());
  Trigger("N_Preview");
  TForm23* preview = form_->PrintPreview();
  ASSERT_TRUE(preview != nullptr && preview->isVisible());
  auto* layer = preview->findChild<QComboBox*>("ComboBox2");
  auto* mode = preview->findChild<QComboBox*>("ComboBox1");
  ASSERT_TRUE(layer != nullptr && mode != nullptr);
  ASSERT_EQ(layer->count(), 2);
  ASSERT_GE(mode->count(), 2);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool taken;  // the top-side component by the band afterwards
  };
  const Step steps[] = {
      {"the bottom layer", [&] { Choose(layer, 1); }, false},
      {"every layer shown", [&] { Choose(mode, 1); }, true},
      {"the current layer shown", [&] { Choose(mode, 0); }, false},
      // The top layer and its display mode are put back.
      {"the preview closed", [&] { preview->close(); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(BandTakesComponent(), s.taken);
  }
  EXPECT_EQ(P().Layers.CurrentLayer, 0);
}

// A layer added, and the step undone and redone, changes which layer is the bottom one, and the
// Layer menu's display items say whether the other sides count: the band takes the sides as the
// board and the menu now have them.
TEST_F(EditorSources, LayersAddedUndoneAndShownReachTheBand) {
  PlaceComponent();
  platform::ScopedDialogHook name{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Ok, "Inner"};
  }};
  struct Step {
    const char* item;
    std::size_t layers;
    int current;
    bool taken;
  };
  // The inner layer added becomes the current one; undone, its number is the bottom layer's.
  const Step steps[] = {{"NShowL1", 2, 0, true}, {"AddLayer", 3, 1, true}, {"N_Undo", 2, 1, false},
                        {"NShowL3", 2, 1, true}, {"NShowL1", 2, 1, false}, {"N_Redo", 3, 1, true},
                        {"N_Undo", 2, 1, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    Trigger(s.item);
    ASSERT_EQ(B().BoardLayers.size(), s.layers);
    ASSERT_EQ(P().Layers.CurrentLayer, s.current);
    EXPECT_EQ(BandTakesComponent(), s.taken);
  }
}

// A settings window's OK reaches the tool chosen before it opened: the trace laid next takes the
// width the routing settings now give.
TEST_F(EditorSources, RoutingSettingsWindowReachesTheNextTrace) {
  Trigger("NM_mm");
  PickPattern();
  Click(0, 0);
  Click(100, 40);
  Click(200, 200, Qt::RightButton);
  for (QMenu* m : form_->findChildren<QMenu*>()) m->hide();
  Button("SBHandTrace");
  const double width = 2 * P().Settings.UnitFactor;
  ASSERT_NE(P().Settings.DefaultTraceWidth, width);
  {
    const auto answer = vqtest::WatchModal<QDialog>([](QDialog* d) {
      auto* w = dynamic_cast<TForm4*>(d);
      if (w == nullptr) return;
      w->Edit2->setText("2");
      QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    Trigger("N_Param");
  }
  ASSERT_EQ(P().Settings.DefaultTraceWidth, width);
  // Pad 2 of the first component to pad 1 of the second, over a corner.
  for (const QPointF at : {QPointF(5, 0), QPointF(50, 3), QPointF(95, 40)}) {
    Move(at.x() + 0.5, at.y());
    Click(at.x(), at.y());
  }
  const int net = B().BoardComponents.front().pads[2].net;
  ASSERT_GE(net, 0);
  const TNet& laid = B().BoardNets[static_cast<std::size_t>(net)];
  ASSERT_FALSE(laid.chains.empty());
  for (const TTracePoint& pt : laid.chains.front().points) EXPECT_DOUBLE_EQ(pt.width, width);
}

// The drawing area made anew at another size: the band being drawn goes on in the new picture.
TEST_F(EditorSources, BandGoesOnInThePictureOfTheResizedArea) {
  Move(-80, -60);
  QTest::mousePress(image_, Qt::LeftButton, {}, Px(-80, -60));
  Move(20, 20);
  form_->resize(900, 700);
  QCoreApplication::processEvents();
  ASSERT_EQ(image_->Image().width(), P().View.MainView.Width);
  const QImage before = image_->Image().copy();
  Move(60, 40);
  const QImage& after = image_->Image();
  // The band's right edge at its new place.
  const QPoint edge = Px(60, 20);
  int changed = 0;
  for (int dy = -10; dy <= 10; ++dy)
    changed += after.pixel(edge.x(), edge.y() + dy) != before.pixel(edge.x(), edge.y() + dy);
  EXPECT_GT(changed, 3);
  Release(60, 40);
}

}  // namespace
}  // namespace layout
