#include <gtest/gtest.h>

#include <QMenu>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/complib.h"
#include "symbols/model/editing.h"
#include "symbols/shell/pcad_import_command.h"
#include "tests/support/pcad_fixture.h"
#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {
namespace {

using platform::MsgResult;

std::vector<std::uint8_t> Bytes(const TELibrary& lib) {
  common::TFileBuffer buf;
  common::PutComponentLibrary(buf, lib);
  return buf.bytes;
}

std::string Fixture() { return vqtest::PcadFixture("sample.lia"); }

class SymbrantImport : public SymbrantWindow {
 protected:
  // The library as imported, saved as `file` and opened again, is the library imported.
  void ExpectSavedAndOpenedAgain(const fs::path& file) {
    const std::vector<std::uint8_t> imported = Bytes(P().Doc.library);
    saveNames_ = {file};
    Action("N_SaveAs")->trigger();
    ASSERT_TRUE(fs::exists(file));
    Action("N_New")->trigger();
    openName_ = file;
    Action("N_Open")->trigger();
    EXPECT_EQ(Bytes(P().Doc.library), imported);
  }
};

TEST_F(SymbrantWindow, PcadImportFromTheMenuThenADamagedFile) {
  Start();
  QAction* import = Action("PCADASCIIlia1");
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(Action("N15")->isVisible()) << "the only way to the import";
  EXPECT_EQ(PcadImportFilter(P()), "Библиотеки P-CAD ASCII (*.lia)|*.lia");

  const std::string text = Fixture();
  std::ofstream(folder_ / "Lib" / "sample.lia", std::ios::binary) << text;
  openName_ = folder_ / "Lib" / "sample.lia";
  import->trigger();
  ASSERT_EQ(P().Doc.library.components.size(), 4u);
  EXPECT_EQ(P().Doc.library.components[0][0].componentName, "R3_1");
  EXPECT_EQ(Texts(), std::vector<std::string>{"No Patterns:  DIP3 SOT23"});
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(P().LibraryFile.empty());
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Компонентов");
  EXPECT_EQ(P().Doc.current.size(), 2u) << "component 0 is the working one";
  EXPECT_FALSE(CanUndoItem(P().Doc)) << "undo starts over";

  // A damaged file: the save question is answered No, then the refusal names the line.
  const std::vector<std::uint8_t> before = Bytes(P().Doc.library);
  const auto undoBefore = P().Doc.undo.snapshots.size();
  std::string damaged = text;
  damaged.replace(text.find("(holeDiam 32)"), 13, "(holeDiam 32mi)");
  std::ofstream(folder_ / "Lib" / "damaged.lia", std::ios::binary) << damaged;
  openName_ = folder_ / "Lib" / "damaged.lia";
  asked_.clear();
  replies_ = {MsgResult::No};
  import->trigger();
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Сохранить изменения в текущей библиотеке?");
  EXPECT_EQ(asked_[1].text, "Строка 10: \"32mi\" не является числом");
  EXPECT_EQ(Bytes(P().Doc.library), before);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_EQ(P().Doc.undo.snapshots.size(), undoBefore);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Компонентов");

  // Cancel at the save question stops the command before the dialog.
  asked_.clear();
  replies_ = {MsgResult::Cancel};
  openName_ = folder_ / "Lib" / "sample.lia";
  import->trigger();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(Bytes(P().Doc.library), before);
}

TEST_F(SymbrantWindow, PcadImportAppendsWithoutAskingWhenTheWindowSaysSo) {
  Start();
  std::ofstream(folder_ / "Lib" / "sample.lia", std::ios::binary) << Fixture();
  openName_ = folder_ / "Lib" / "sample.lia";
  P().Doc.saved = false;
  PcadImportCommandUi ui;
  ui.append = true;
  std::vector<std::string> captions;
  ui.setCaption = [&](const std::string& c) { captions.push_back(c); };
  ASSERT_TRUE(PcadImportCommand(P(), form_->FileUi(), ui));
  ASSERT_EQ(P().Doc.library.components.size(), 5u) << "the untitled component and four new";
  EXPECT_EQ(P().Doc.library.components[0][0].componentName, "Untitled");
  EXPECT_EQ(Texts(), std::vector<std::string>{"No Patterns:  DIP3 SOT23"}) << "no save question";
  ASSERT_FALSE(captions.empty());
  // The caption before the import, the one of the window's texts at the start.
  EXPECT_EQ(captions.back(), "Редактор компонентов") << "the caption is restored";
}

// A vendor's library in each dialect: imported from the menu, saved, opened again, the components
// are those imported, bound to their patterns. A file that defines no component says so and leaves
// the library as it was.
TEST_F(SymbrantImport, PcadVendorLibrariesImportedSavedAndReopened) {
  Start();
  for (const char* fixture : {"padnames_accel.lia", "padnames_designspark.lia"}) {
    SCOPED_TRACE(fixture);
    openName_ = vqtest::CopyPcadFixture(fixture, folder_ / "Lib");
    Action("PCADASCIIlia1")->trigger();
    ASSERT_EQ(P().Doc.library.components.size(), 1u);
    const TERecord& part = P().Doc.library.components[0][0];
    EXPECT_EQ(part.pattern.pads[1].numberText, "3");
    EXPECT_EQ(part.pins[0].padIndex, 3);
    ExpectSavedAndOpenedAgain(folder_ / "Lib" / (std::string(fixture) + ".eli"));
    const TERecord& reopened = P().Doc.library.components.at(0).at(0);
    ASSERT_EQ(reopened.pattern.pads.size(), 7u);
    EXPECT_EQ(reopened.pattern.pads[3].numberText, "1");
    EXPECT_EQ(reopened.pins[0].number, "1");
    EXPECT_EQ(reopened.pins[0].padIndex, 3);
    EXPECT_TRUE(asked_.empty()) << Texts().front();
  }

  const std::vector<std::uint8_t> before = Bytes(P().Doc.library);
  openName_ = vqtest::CopyPcadFixture("nothing_accel.lia", folder_ / "Lib");
  asked_.clear();
  P().Doc.saved = true;
  Action("PCADASCIIlia1")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"в файле нет ни одного компонента"});
  EXPECT_EQ(Bytes(P().Doc.library), before);
}

// A library as P-CAD writes it, with mounting holes among a pattern's pads (one style with no
// copper size, one with its outside diameter): imported from the menu without a word, the holes
// are the pattern's mounting holes of the file's drill, the pins stay on their pads, and the
// library saves and opens again as imported.
TEST_F(SymbrantImport, PcadMountingHolePadsBecomeTheirPatternsHoles) {
  Start();
  openName_ = vqtest::CopyPcadFixture("mounting_holes_accel.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  EXPECT_TRUE(asked_.empty()) << Texts().front();
  ASSERT_EQ(P().Doc.library.components.size(), 1u);
  ExpectSavedAndOpenedAgain(folder_ / "Lib" / "holes.eli");
  ASSERT_EQ(P().Doc.library.components.size(), 1u);
  const TERecord& part = P().Doc.library.components[0][0];
  std::vector<std::string> pads;
  for (std::size_t i = 0; i < part.pattern.pads.size(); ++i)
    if (common::IsLivePad(part.pattern.pads, i)) pads.push_back(part.pattern.pads[i].numberText);
  EXPECT_EQ(pads, (std::vector<std::string>{"1", "2"}));
  std::vector<double> drills;
  for (const common::TComHole& h : part.pattern.holes)
    if (h.live) drills.push_back(h.holeDiameter);
  // 125 and 87 mil, 0.0762 units to the mil, to the thousandth the import keeps.
  ASSERT_EQ(drills.size(), 2u);
  EXPECT_NEAR(drills[0], 9.525, 1e-3);
  EXPECT_NEAR(drills[1], 6.6294, 1e-3);
  ASSERT_EQ(part.pins.size(), 2u);
  EXPECT_EQ(part.pins[0].padIndex, 1);
  EXPECT_EQ(part.pins[1].padIndex, 2);
  EXPECT_TRUE(asked_.empty()) << Texts().front();
}

// A round outline written as an arc of sweep 0 (the whole turn), in the symbol and in its
// pattern: imported from the menu, both are whole circles, not arcs from a point to itself.
TEST_F(SymbrantWindow, PcadArcOfSweepZeroIsAWholeCircle) {
  Start();
  openName_ = vqtest::CopyPcadFixture("sweep_zero_designspark.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  ASSERT_EQ(P().Doc.library.components.size(), 1u);
  const TERecord& part = P().Doc.library.components[0][0];
  std::vector<const common::TPShape*> circles;
  for (const common::TPShape& s : part.shapes)
    if (s.used && s.kind == 6) circles.push_back(&s);
  ASSERT_EQ(circles.size(), 1u) << "the symbol's circle";
  ASSERT_EQ(circles[0]->points.size(), 2u);
  const double r = 100 * 0.0762;  // 100 mils
  EXPECT_NEAR(circles[0]->points[1].x - circles[0]->points[0].x, 2.0 * r, 1e-6);
  EXPECT_NEAR(circles[0]->points[1].y - circles[0]->points[0].y, 2.0 * r, 1e-6);
  const TComRecord& pattern = part.pattern;
  ASSERT_GE(pattern.shapes.size(), 3u);
  EXPECT_EQ(pattern.shapes[1].kind, common::skFrameEllipse);
  EXPECT_NEAR((pattern.shapes[1].x2 - pattern.shapes[1].x1) * pattern.bodyWidth, 36.0, 1e-6);
  EXPECT_EQ(pattern.shapes[2].kind, common::skArc3) << "the half turn stays an arc";
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// One library written by hand twice, as two exporters lay it out: in mils with CRLF line ends,
// keywords in any case, a header, pad shapes of other layers, via and text styles, attributes,
// pin labels and a section the import does not know; and in millimetres with tabs, units glued,
// apart or none, commas between coordinates and no graphics list. Imported from the menu, each
// gives the records the file says, worked out here from its numbers; saved and opened again,
// the library is the same.
TEST_F(SymbrantWindow, PcadHandWrittenLibrariesGiveWhatTheFileSays) {
  Start();
  const double mil = 0.0762;
  for (const char* fixture : {"handmade_accel.lia", "handmade_designspark.lia"}) {
    SCOPED_TRACE(fixture);
    std::string text = vqtest::PcadFixture(fixture);
    if (std::string(fixture) == "handmade_accel.lia") {
      std::string crlf;
      for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = crlf;
    }
    const fs::path file = folder_ / "Lib" / fixture;
    std::ofstream(file, std::ios::binary) << text;
    openName_ = file;
    asked_.clear();
    Action("PCADASCIIlia1")->trigger();
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    const TELibrary& lib = P().Doc.library;
    EXPECT_EQ(lib.name, "Hand Made");
    ASSERT_EQ(lib.components.size(), 3u);

    // A transistor: its pins named by the table, its pads named by the map's pad numbers.
    const TRecAr& npn = lib.components[0];
    ASSERT_EQ(npn.size(), 1u) << "no pin of part 0, no power part";
    const TERecord& q = npn[0];
    EXPECT_EQ(q.componentName, "TRANS NPN") << "the trailing blank goes";
    EXPECT_EQ(q.partName, "Part 1");
    ASSERT_EQ(q.pins.size(), 3u);
    const char* names[3] = {"B", "E", "C"};
    const std::int32_t orientations[3] = {0, 3, 1};  // rotations 0, 90 and 270 in the file
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(q.pins[i].used) << i;
      EXPECT_EQ(q.pins[i].name, names[i]);
      EXPECT_EQ(q.pins[i].number, std::to_string(i + 1));
      EXPECT_EQ(q.pins[i].orientation, orientations[i]);
      EXPECT_NEAR(q.pins[i].length, 100 * mil, 1e-9);
      EXPECT_FALSE(q.pins[i].showName);
    }
    // Body points: pin 1 100 mil right of its point (0, 0); pins 2 and 3 run up and down from
    // (200, -100) and (200, 100) to (200, 0): one place, two orientations, both kept.
    EXPECT_NEAR(q.pins[1].x - q.pins[0].x, 100 * mil, 1e-9);
    EXPECT_NEAR(q.pins[1].y - q.pins[0].y, 0.0, 1e-9);
    EXPECT_NEAR(q.pins[2].x - q.pins[1].x, 0.0, 1e-9);
    EXPECT_NEAR(q.pins[2].y - q.pins[1].y, 0.0, 1e-9);
    const common::TComRecord& sot = q.pattern;
    EXPECT_EQ(sot.name, "SOT 23");
    ASSERT_EQ(sot.pads.size(), 5u);
    const char* padNames[3] = {"1", "3", "2"};
    for (int k = 1; k <= 3; ++k) {
      const common::TContact& pad = sot.pads[k];
      EXPECT_EQ(pad.number, k);
      EXPECT_EQ(pad.numberText, padNames[k - 1]) << k;
      EXPECT_EQ(pad.shape, common::psRectangle);
      EXPECT_TRUE(pad.surface);
      EXPECT_NEAR(pad.width, 40 * mil, 1e-9);
      EXPECT_NEAR(pad.height, 80 * mil, 1e-9);
      EXPECT_EQ(pad.hole, 0.0);
    }
    EXPECT_NEAR(sot.pads[2].x - sot.pads[1].x, 75 * mil, 1e-9);
    EXPECT_NEAR(sot.pads[3].x - sot.pads[1].x, 37.5 * mil, 1e-9);
    EXPECT_NEAR(sot.pads[1].y - sot.pads[3].y, 80 * mil, 1e-9) << "the file's Y points up";
    EXPECT_EQ(q.pins[0].padIndex, 1);
    EXPECT_EQ(q.pins[1].padIndex, 3) << "pin 2 on the pad of P-CAD number 3";
    EXPECT_EQ(q.pins[2].padIndex, 2);
    ASSERT_EQ(sot.shapes.size(), 3u) << "the outline's line and nothing of the attribute";
    EXPECT_EQ(sot.shapes[1].kind, common::skLine);
    EXPECT_NEAR((sot.shapes[1].x2 - sot.shapes[1].x1) * sot.bodyWidth, 120 * mil, 1e-9);

    // Two sections of one symbol, the IEEE alternates left out, and the power part.
    const TRecAr& nand = lib.components[1];
    ASSERT_EQ(nand.size(), 3u);
    EXPECT_EQ(nand[0].partName, "Part 1");
    EXPECT_EQ(nand[1].partName, "Part 2");
    EXPECT_EQ(nand[2].partName, "VCC & GND");
    EXPECT_EQ(nand[2].partType, kPartPower);
    const char* sectionPins[2][3] = {{"1A", "1B", "1Y"}, {"2A", "2B", "2Y"}};
    for (int s = 0; s < 2; ++s) {
      const TERecord& part = nand[s];
      EXPECT_EQ(part.componentName, "DUAL NAND");
      ASSERT_EQ(part.pins.size(), 3u) << "the NAND's pins, not the IEEE symbol's one";
      for (int i = 0; i < 3; ++i) {
        const TECont& pin = part.pins[i];
        EXPECT_EQ(pin.name, sectionPins[s][i]);
        EXPECT_EQ(pin.number, std::to_string(s * 4 + i + 1));
        EXPECT_EQ(pin.padIndex, s * 4 + i + 1);
        EXPECT_NEAR(pin.length, 11.43, 1e-9) << "200 mil shortened";
        EXPECT_EQ(pin.pinType, i == 2 ? 1 : 0);
      }
      // Body points: (200, 0), (200, -100) and, 200 mil left of (500, -50), (300, -50).
      EXPECT_NEAR(part.pins[1].y - part.pins[0].y, 100 * mil, 1e-9);
      EXPECT_NEAR(part.pins[2].x - part.pins[0].x, 100 * mil, 1e-9);
      EXPECT_NEAR(part.pins[2].y - part.pins[0].y, 50 * mil, 1e-9);
      // The arc from 270 degrees through 0 to 90 about (300, -50), radius 100: from below the
      // centre through its right to above it, on the screen whose Y points down.
      ASSERT_EQ(part.shapes.size(), 2u);
      const TPShape& arc = part.shapes[0];
      EXPECT_EQ(arc.kind, kShapeArc);
      ASSERT_EQ(arc.points.size(), 3u);
      const TDPoint c{part.pins[2].x, part.pins[2].y};  // the arc's centre is pin 3's body point
      EXPECT_NEAR(arc.points[0].x - c.x, 0.0, 1e-9);
      EXPECT_NEAR(arc.points[0].y - c.y, 100 * mil, 1e-9);
      EXPECT_NEAR(arc.points[1].x - c.x, 100 * mil, 1e-9);
      EXPECT_NEAR(arc.points[1].y - c.y, 0.0, 1e-9);
      EXPECT_NEAR(arc.points[2].x - c.x, 0.001, 1e-9);
      EXPECT_NEAR(arc.points[2].y - c.y, -100 * mil, 1e-9);
      EXPECT_NEAR(arc.width, 10 * mil, 1e-9);
      EXPECT_EQ(part.shapes[1].kind, kShapeText);
      EXPECT_EQ(part.shapes[1].text, "&");
    }
    const TERecord& power = nand[2];
    ASSERT_EQ(power.pins.size(), 2u);
    EXPECT_EQ(power.pins[0].name, "GND");
    EXPECT_EQ(power.pins[0].number, "4");
    EXPECT_EQ(power.pins[0].padIndex, 4);
    EXPECT_EQ(power.pins[1].name, "VCC");
    EXPECT_EQ(power.pins[1].padIndex, 8);
    EXPECT_NEAR(power.pins[1].y - power.pins[0].y, 7.62, 1e-9);
    const common::TComRecord& dip = nand[0].pattern;
    EXPECT_EQ(dip.name, "DIP 8");
    ASSERT_EQ(dip.pads.size(), 10u);
    for (int k = 1; k <= 8; ++k) {
      const common::TContact& pad = dip.pads[k];
      EXPECT_EQ(pad.number, k);
      EXPECT_EQ(pad.numberText, std::to_string(k));
      EXPECT_EQ(pad.shape, common::psObround) << "the shape of layer 1, not of the signal layers";
      EXPECT_FALSE(pad.surface);
      EXPECT_NEAR(pad.width, 60 * mil, 1e-9);
      EXPECT_NEAR(pad.hole, 30 * mil, 1e-9);
      const double fileX = k <= 4 ? 0 : 300, fileY = k <= 4 ? -100.0 * (k - 1) : -100.0 * (8 - k);
      EXPECT_NEAR(pad.x - dip.pads[1].x, fileX * mil, 1e-9) << k;
      EXPECT_NEAR(pad.y - dip.pads[1].y, -fileY * mil, 1e-9) << k;
    }
    for (const common::TComHole& h : dip.holes) EXPECT_FALSE(h.live);

    // No pattern: no power part, and pins without a name in the table keep none.
    const TRecAr& lone = lib.components[2];
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].componentName, "LONE NAND");
    ASSERT_EQ(lone[0].pins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(lone[0].pins[i].name, "");
      EXPECT_EQ(lone[0].pins[i].number, std::to_string(i + 1));
      EXPECT_EQ(lone[0].pins[i].padIndex, -1);
    }

    const std::vector<std::uint8_t> imported = Bytes(lib);
    const fs::path saved = folder_ / "Lib" / (std::string(fixture) + ".eli");
    saveNames_ = {saved};
    Action("N_SaveAs")->trigger();
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    Action("N_New")->trigger();
    openName_ = saved;
    Action("N_Open")->trigger();
    EXPECT_EQ(Bytes(P().Doc.library), imported);
  }
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// What the import takes, the program's writer holds: a file whose names are longer than a
// library's strings, or whose arc or text lacks the point or radius it is drawn from, is refused
// with a word that says where, and the library stays as it was; anything taken saves. Such files
// were taken, and every later save of the library failed ("Данные не помещаются в формат
// файла"), the work done since included.
TEST_F(SymbrantWindow, PcadImportTakesOnlyWhatTheLibraryFileHolds) {
  Start();
  const std::string longName(300, 'N');
  // Line 2 holds the symbol's extra shape; the names go where the cases put them.
  const std::string lia =
      "(library \"L\" (padStyleDef \"P\" (holeDiam 0) (padShape (layerNumRef 1) (padShapeType Rect) "
      "(shapeWidth 40) (shapeHeight 40)))\n"
      "  (symbolDef \"S\" (pin (pinNum 1) (pt 0 0)) (line (pt 0 0) (pt 100 0)) @SHAPE@)\n"
      "  (patternDefExtended \"@PATTERN@\" (patternGraphicsDef (multiLayer (pad (padNum 1) "
      "(padStyleRef \"P\") (pt 0 0)))))\n"
      "  (compDef \"@COMP@\" (compPin \"1\" (partNum 1) (symPinNum 1) (pinName \"@PIN@\"))\n"
      "    (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))\n"
      "    (attachedPattern (patternNum 1) (patternName \"@PATTERN@\") (numPads 1) "
      "(padPinMap (padNum 1) (compPinRef \"1\")))))\n";
  const std::string fits = "данные не помещаются в формат файла";
  struct Case {
    const char* name;
    std::string shape, pattern = "P1", comp = "C", pin = "A";
    std::string refusal{};  // the start of the message; empty when the file is taken
  };
  const Case cases[] = {
      {"a file the library holds", "(text (pt 0 0) \"AB\" (extent 10 10))"},
      {"an arc without its centre", "(arc (radius 50) (startAngle 0) (sweepAngle 90))", "P1", "C",
       "A", "Строка 2: дуга без центра или радиуса"},
      {"an arc without its radius", "(arc (pt 0 0) (startAngle 0) (sweepAngle 90))", "P1", "C",
       "A", "Строка 2: дуга без центра или радиуса"},
      {"a text without its point", "(text \"AB\" (extent 10 10))", "P1", "C", "A",
       "Строка 2: текст без точки привязки"},
      {"a component's name too long", "", "P1", longName, "A",
       "Компонент \"" + longName + "\": " + fits},
      {"a pin's name too long", "", "P1", "C", longName, "Компонент \"C\": " + fits},
      {"a text too long", "(text (pt 0 0) \"" + longName + "\" (extent 10 10))", "P1", "C", "A",
       "Компонент \"C\": " + fits},
      {"a pattern's name too long", "", longName, "C", "A", "Компонент \"C\": " + fits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = lia;
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"@SHAPE@", c.shape},
                                     {"@PATTERN@", c.pattern},
                                     {"@PATTERN@", c.pattern},
                                     {"@COMP@", c.comp},
                                     {"@PIN@", c.pin}})
      text.replace(text.find(key), key.size(), value);
    const fs::path file = folder_ / "Lib" / "made.lia";
    std::ofstream(file, std::ios::binary) << text;
    P().Doc.saved = true;
    Action("N_New")->trigger();
    const std::vector<std::uint8_t> before = Bytes(P().Doc.library);
    asked_.clear();
    openName_ = file;
    Action("PCADASCIIlia1")->trigger();
    if (!c.refusal.empty()) {
      EXPECT_EQ(Texts().size(), 1u);
      EXPECT_EQ(Texts().empty() ? "" : Texts().front().substr(0, c.refusal.size()), c.refusal);
      EXPECT_EQ(Bytes(P().Doc.library), before);
      continue;
    }
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    ASSERT_EQ(P().Doc.library.components.size(), 1u);
    const fs::path saved = folder_ / "Lib" / "made.eli";
    saveNames_ = {saved};
    Action("N_SaveAs")->trigger();
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    EXPECT_TRUE(P().Doc.saved);
  }
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// The table names a symbol's pin by the number the file gives it ("pinNum"): a symbol whose pins
// are written in another order keeps each name and number with the pin the file numbers so,
// where it stands. By their places alone pin 1's name went to pin 2, and the part was saved so.
TEST_F(SymbrantWindow, PcadPinsAreNamedByTheirOwnNumbers) {
  Start();
  const char* const orders[] = {
      "(pin (pinNum 1) (pt 0 0) (rotation 180)) (pin (pinNum 2) (pt 300 0))",
      "(pin (pinNum 2) (pt 300 0)) (pin (pinNum 1) (pt 0 0) (rotation 180))",
  };
  for (const char* pins : orders) {
    SCOPED_TRACE(pins);
    const std::string lia =
        std::string("(library \"L\" (symbolDef \"S\" ") + pins +
        ")\n (compDef \"C\" (compPin \"1\" (partNum 1) (symPinNum 1) (pinName \"LEFT\"))\n"
        "  (compPin \"2\" (partNum 1) (symPinNum 2) (pinName \"RIGHT\"))\n"
        "  (attachedSymbol (partNum 1) (altType Normal) (symbolName \"S\"))))\n";
    const fs::path file = folder_ / "Lib" / "order.lia";
    std::ofstream(file, std::ios::binary) << lia;
    P().Doc.saved = true;
    openName_ = file;
    Action("PCADASCIIlia1")->trigger();
    ASSERT_EQ(P().Doc.library.components.size(), 1u);
    const TERecord& part = P().Doc.library.components[0][0];
    ASSERT_EQ(part.pins.size(), 2u);
    for (const TECont& pin : part.pins) {
      const bool left = PinEnd(pin).x < PartCentre(part).x;  // the file's pin 1 is at x 0
      EXPECT_EQ(pin.name, left ? "LEFT" : "RIGHT");
      EXPECT_EQ(pin.number, left ? "1" : "2");
    }
  }
}

}  // namespace
}  // namespace symbols::testing
