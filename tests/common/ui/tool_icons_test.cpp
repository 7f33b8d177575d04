/*
 * Checks the pictures drawn for tool buttons, first by name and then on a live tool bar. The first
 * test renders each named icon to pixels and compares these, so two names that lead to the same
 * drawing are caught even though their icon objects differ. The second gives a bar one button with
 * a known object name and one without, and looks at what each shows afterwards.
 */
#include "common/ui/tool_icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <string>
#include <vector>

namespace commonui {
namespace {

// Rendering at one fixed size makes the pixels of two icons comparable; a null icon comes out as a
// null image.
QImage Picture(const char* name) { return ToolIcon(name).pixmap(24, 24).toImage(); }

// The tool buttons of the four programs: each has a picture of its own, so that no two buttons
// look alike; a few buttons of one program share the picture of another's button of the same
// meaning.
TEST(ToolIcons, EveryButtonHasAPictureOfItsOwn) {
  const std::vector<const char*> names = {
      "SBNew",        "SBOpen",       "SBSave",        "SBPrint",       "SBPreview",
      "SBPage",       "SBCut",        "SBCopy",        "SBPaste",       "SBUndo",
      "SBRedo",       "SBZoomArea",   "SBZoomUndo",    "SBScaleUp",     "SBScaleDown",
      "SBMove",       "SBLibLeft",    "SBLibRight",    "SBLibUp",       "SBWire",
      "SBBus",        "SBPageConnect", "SBEditMode",   "SBArrow",       "SBCOne",
      "SBCLine",      "SBCRect",      "SBCircle",      "SBCenter",      "SBRotate",
      "SBVertical",   "SBHorizontal", "SBConts",       "SBGrid",        "SBHandTrace",
      "SBAutoTrace",  "SBEditLine",   "SBEditPoint",   "SBSize",        "SBRouteRegion",
      "SBLine",       "SBArc",        "SBRect",        "SBFillRect",    "SBEllipse",
      "SBFillEllipse", "SBText",      "SBImage",       "SBPolyline",    "SBPolygon",
      "SBPad",        "SBHole",       "SBTable",       "SBPlane",       "SBTraceProp",
      "SBRouteProp",  "SBAutoRoute",  "SBCheck",       "SBDrcProp",     "SBElement",
      "SBLayerUp",    "SBLayerDown",  "SBGroupLayers", "SBDeleteLayers"};
  // Keyed by the raw pixel bytes, with the first button that had them as the value.
  std::map<std::string, const char*> seen;
  for (const char* name : names) {
    const QImage image = Picture(name);
    ASSERT_FALSE(image.isNull()) << name;
    bool drawn = false;
    // One pixel that is not fully transparent is enough, and ends both loops.
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) != 0;
    EXPECT_TRUE(drawn) << name;
    // The explicit length matters: transparent pixels are zero bytes, which would end a C string
    // early.
    const std::string bytes(reinterpret_cast<const char*>(image.constBits()),
                            static_cast<std::size_t>(image.sizeInBytes()));
    // On a duplicate, emplace keeps the earlier entry, so the message can name both buttons.
    const auto [it, fresh] = seen.emplace(bytes, name);
    EXPECT_TRUE(fresh) << name << " looks like " << it->second;
  }
  // These sharing buttons are left out of the list above, where they would fail as duplicates.
  for (auto [button, same] : {std::pair{"SBComponent", "SBElement"}, {"SBHEllipse", "SBHole"},
                              {"SBUp", "SBScaleUp"}, {"SBDown", "SBScaleDown"}})
    EXPECT_EQ(Picture(button), Picture(same)) << button;
  EXPECT_TRUE(ToolIcon("SBNoSuchButton").isNull());
}

// The buttons of a bar that have a picture show it alone; others keep their text.
TEST(ToolIcons, ABarsKnownButtonsShowTheirPictureAlone) {
  QToolBar bar;
  // The bar is the parent and deletes both buttons.
  auto* copy = new QToolButton(&bar);
  copy->setObjectName("SBCopy");
  copy->setText(QString::fromUtf8("⎘"));
  auto* tab = new QToolButton(&bar);
  tab->setObjectName("L_Button1");
  tab->setText("Lib");
  SetToolIcons(&bar);
  EXPECT_FALSE(copy->icon().isNull());
  EXPECT_EQ(copy->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_TRUE(tab->icon().isNull());
  EXPECT_EQ(tab->text(), "Lib");
}

}  // namespace
}  // namespace commonui
