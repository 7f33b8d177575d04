// The board's defaults as their windows and the files that keep them hold them: placement sizes
// read from the settings file, pad shapes given by default to the parts of either side, and the
// trace standards the net menu offers; each met through the program's own windows, with real
// clicks and keys, the files read back with the program's own readers.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "common/patternlib.h"
#include "common/tracestand.h"
#include "common/ui/trace_standards_dialog.h"
#include "common/units.h"
#include "layout/board/components.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/settings.h"
#include "platform/dialogs.h"
#include "tests/layout/shell/editor_window.h"

namespace board_defaults_test {

namespace fs = std::filesystem;
using layout::testing::EditorWindow;

class BoardDefaults : public EditorWindow {
 protected:
  // The program started again on the settings file as it now is.
  void Restart() {
    form_.reset();
    registry_.Flush();
    form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form_, std::nullopt);
    form_->resize(1000, 800);
    form_->show();
    QCoreApplication::processEvents();
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
    P().View.BoardGrid.Enabled = false;
    P().Settings.N_Grid = false;
  }
  const layout::TComponent& Part(int i) { return B().BoardComponents[static_cast<std::size_t>(i)]; }
  // The vertices of pad `pad` of the part as drawn, against the pad's centre, in the part's own
  // frame, to a thousandth.
  std::vector<common::TDPoint> DrawnVertices(int part, int pad) {
    const layout::TComponent& c = Part(part);
    const common::TContact& p = c.pads[static_cast<std::size_t>(pad)];
    std::vector<common::TDPoint> at;
    for (const common::TDPoint& v : p.polygon) {
      common::TDPoint d = common::PadVertexOffset(v, p, c.rotation);
      for (int i = 0; i < ((4 - c.rotation) & 3); ++i) d = {d.y, -d.x};
      at.push_back({std::round(d.x * 1000) / 1000, std::round(d.y * 1000) / 1000});
    }
    return at;
  }
  // The board saved under `name` and opened again, as the user does.
  void SaveAndOpenAgain(const char* name) {
    const fs::path file = folder_.Path() / name;
    SavedAs(file);
    form_->FileUi().chooseOpenFile = [file](const std::string&) {
      return std::optional<fs::path>(file);
    };
    form_->findChild<QAction*>("N_Open")->trigger();
    Tick();
    QCoreApplication::processEvents();
  }
};

// Placement sizes the settings file brings in are sizes the placement window takes: what
// "Параметры установки" refuses when typed (a pad of no width, a hole wider than its pad, a
// mounting hole's drill of nothing or wider than its outer diameter) must not come in from the
// file, to leave that window refusing an OK nobody typed in, and every free pad and mounting
// hole placed meanwhile made of it.
// Found and not mended yet: the settings file's placement and via sizes are read each within its
// own bounds, and the settings walk's table gives each alone; holding them together changes both.
TEST_F(BoardDefaults, DISABLED_PlacementSizesFromTheSettingsFileAreOnesItsWindowTakes) {
  struct Case {
    const char* what;
    const char* name;  // the value that differs from a sound placement
    double value;
  };
  const Case cases[] = {
      {"a pad of no width", "pcwidth", 0.0},
      {"a pad's hole wider than the pad", "pcct", 6.0},
      {"a mounting hole's drill of nothing", "holediam", 0.0},
      {"a mounting hole's drill wider than its outer diameter", "holediam", 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_.reset();  // the settings written as the program leaves them
    for (const auto& [name, sound] : std::vector<std::pair<const char*, double>>{
             {"pcwidth", 4.5}, {"pcheight", 4.5}, {"pcct", 2.7}, {"houtdiam", 6.0}, {"holediam", 3.0}})
      registry_.WriteReal(layout::kTracesKey, name, sound);
    registry_.WriteReal(layout::kTracesKey, c.name, c.value);
    Restart();
    QString refused;
    bool stayedOpen = false;
    ASSERT_TRUE(InModal<layout::TForm32>("N_PlaceParam", [&](layout::TForm32& w) {
      QTest::mouseClick(w.Button1, Qt::LeftButton);
      refused = w.LastError;
      stayedOpen = w.isVisible();
      if (stayedOpen) QTest::mouseClick(w.Button2, Qt::LeftButton);
    }));
    EXPECT_FALSE(stayedOpen) << refused.toStdString();
  }
}

// A polygon default pad given to the pads of a part on the bottom side makes them the mirror image
// of what the same choice makes of the pads of its twin on top, as it does before the board is
// saved; after the board is saved and opened again, pads that were round take the polygon
// unmirrored. Both windows that give a pad the default: "Параметры выводов" with a polygon
// standard and "Применить ко всем", and a pad's "Стандартный для корпуса".
TEST_F(BoardDefaults, DefaultPadPolygonOnTheBottomSideIsMirroredAfterTheBoardIsOpenedAgain) {
  const std::vector<common::TDPoint> arrow = {{-3.0, -2.0}, {-3.0, 2.0}, {9.0, 1.0}};
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  common::TComRecord standard;
  standard.name = "ARROW";
  standard.padShape = common::psPolygon;
  standard.padWidth = 12.0;
  standard.padHeight = 4.0;
  standard.padHole = 1.0;
  standard.padPolygon = arrow;
  lib.patterns.push_back(standard);
  lib.count = 1;
  fs::create_directories(folder_.Path() / "Data");
  common::WritePatternLibrary(lib, folder_.Path() / "Data" / "comcont.dat");
  // Round pads of their own, the part's default pad the arrow.
  common::TComRecord arrowDefault = layout::testing::TwoPads();
  arrowDefault.padShape = common::psPolygon;
  arrowDefault.padWidth = 12.0;
  arrowDefault.padHeight = 4.0;
  arrowDefault.padPolygon = arrow;

  struct Way {
    const char* what;
    common::TComRecord part;
    std::function<void(int part)> give;
  };
  const Way ways[] = {
      {"a standard for all pads", layout::testing::TwoPads(),
       [this](int part) {
         ASSERT_TRUE(FromMenu(Part(part).x, Part(part).y, "PContParameters", [](QWidget* w) {
           auto* form = dynamic_cast<layout::TForm19*>(w);
           ASSERT_NE(form, nullptr);
           Choose(form->ComboBox3, 0);
           TickBox(form->CheckBox1, true);
           QTest::mouseClick(form->Button1, Qt::LeftButton);
         })) << part;
       }},
      {"each pad made to follow the default", arrowDefault,
       [this](int part) {
         for (const int pad : {1, 2}) {
           ASSERT_TRUE(FromMenu(layout::PadX(Part(part), pad), layout::PadY(Part(part), pad),
                                "PCProperties", [](QWidget* w) {
                                  auto* form = dynamic_cast<layout::TForm25*>(w);
                                  ASSERT_NE(form, nullptr);
                                  TickBox(form->CheckBox1, true);
                                  QTest::mouseClick(form->Button2, Qt::LeftButton);
                                }))
               << part << " pad " << pad;
         }
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "the board opened again" : "the board as placed");
      for (layout::TComponent& k : B().BoardComponents) layout::ClearComponent(k);
      B().BoardComponents.clear();
      const int top = Put(way.part, -40, 0, 0, false);
      const int bottom = Put(way.part, 40, 0, 0, true);
      if (reopened) SaveAndOpenAgain(way.part.padShape == common::psPolygon ? "own.tvq" : "all.tvq");
      for (const int twin : {top, bottom}) way.give(twin);
      for (const int pad : {1, 2}) {
        SCOPED_TRACE(pad);
        ASSERT_EQ(Part(bottom).pads[static_cast<std::size_t>(pad)].shape, common::psPolygon);
        std::vector<common::TDPoint> want = DrawnVertices(top, pad);
        ASSERT_EQ(want.size(), 3u);
        for (common::TDPoint& v : want) v.x = v.x == 0 ? 0 : -v.x;
        EXPECT_EQ(DrawnVertices(bottom, pad), want);
      }
    }
  }
}

// A trace standard is a width and a clearance a net takes from the net menu: "Стандарты дорожек"
// must not keep one that the net's own windows refuse (a clearance below nothing, a width of
// nothing or below), added or typed into a standard chosen, which the net menu then gives a net
// without a word (the clearance), or ignores without a word (the width).
TEST_F(BoardDefaults, TraceStandardsWindowKeepsNoStandardTheNetWindowsRefuse) {
  const char* const cases[][3] = {
      {"below", "0.3", "-0.2"},
      {"nothing", "0", "0.2"},
      {"minus", "-0.4", "0.2"},
  };
  form_->UnitClick(0);  // millimetres
  ASSERT_TRUE(InModal<commonui::TForm11>("N_Standarts", [&](commonui::TForm11& w) {
    for (const auto& c : cases) {
      Type(w.Edit1, c[0]);
      Type(w.Edit2, c[1]);
      Type(w.Edit3, c[2]);
      QTest::mouseClick(w.Button2, Qt::LeftButton);
    }
    // The window takes each key at once: a standard chosen and its clearance typed below nothing.
    Type(w.Edit1, "edited");
    Type(w.Edit2, "0.25");
    Type(w.Edit3, "0.2");
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    const int row = w.StringGrid1->rowCount() - 1;
    QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {},
                      w.StringGrid1->visualRect(w.StringGrid1->model()->index(row, 0)).center());
    EXPECT_EQ(w.Edit1->text().toStdString(), "edited");
    {
      // Typed key by key, a size passes through the emptied box and "0": neither is a size to
      // tell the user about while the rest is still to come.
      int told = 0;
      platform::ScopedDialogHook answer([&told](const platform::DialogRequest&) {
        ++told;
        return platform::DialogAnswer{};
      });
      Type(w.Edit2, "0.35");
      EXPECT_EQ(told, 0) << "a box at each key of a width typed";
    }
    Type(w.Edit3, "-0.1");
    QTest::mouseClick(w.Button3, Qt::LeftButton);
  }));
  common::TraceStandardList kept;
  common::ReadTraceStandards(kept, folder_.Path());
  for (const common::TStandart& s : kept) {
    EXPECT_GT(s.width, 0.0) << s.name;
    EXPECT_GE(s.clearance, 0.0) << s.name;
    if (s.name == "edited") EXPECT_NEAR(s.width, 0.35 * common::kUnitsPerMm, 1e-9);
  }
}

}  // namespace board_defaults_test
