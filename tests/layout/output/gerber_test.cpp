/*
 * Checks the Gerber export stage by stage, from the list of layers to the lines of the written
 * file, with one TGerberExport carrying the state between stages. The layer list comes first, then
 * the options that pick entries from it, then the board's apertures, the selection for the picked
 * layers, and the commands that refer to that selection by index; codes are needed only for
 * writing. ApertureBoard and TopCopperCommands take a fixture board through these stages, while
 * MiniExport is fed single apertures and commands. Drill holes go their own way, from collected
 * holes to diameters to symbols. Board lengths count three units to the millimetre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/filebuffer.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/output/decimal.h"
#include "layout/output/gerber.h"
#include "layout/output/gerber_writer.h"
#include "platform/recording_canvas.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using testing::FixtureBoard;
using testing::FixtureOptions;

// Splits at CR LF only, so a lone line feed would stay inside an entry and make the exact
// comparisons fail. Text that ends in CR LF gives no empty last entry, which is why back() can be
// compared with the end-of-file block. Without a final CR LF the count passed to substr is huge
// and gets cut at the end of the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t e = text.find("\r\n", start);
    out.push_back(text.substr(start, e - start));
    if (e == std::string::npos) break;
    start = e + 2;
  }
  return out;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

TEST(FormatDecimal, ShortestWithPointAndOneDecimal) {
  // Whole numbers keep a point and one decimal (2 gives 2.0), and small ones are written out
  // without an exponent (0.0001).
  const std::pair<double, const char*> cases[] = {
      {0.254, "0.254"}, {2, "2.0"}, {-0.5, "-0.5"}, {0, "0.0"}, {0.0001, "0.0001"}, {12.5, "12.5"}};
  for (const auto& [v, t] : cases) EXPECT_EQ(FormatDecimal(v), t) << v;
}

TEST(GerberLayers, OneAndTwoLayerLists) {
  TGerberExport g;
  Board one = testing::MakeBoard(1, {}, {});
  BuildGerberLayers(g, one, testing::Messages);
  ASSERT_EQ(g.GerberLayers.size(), 7u);
  EXPECT_EQ(g.GerberLayers[0].Name, "m33");
  EXPECT_EQ(g.GerberLayers[4].Kind, 0);
  EXPECT_EQ(g.GerberLayers[5].Name, "m127");
  EXPECT_EQ(g.GerberLayers[6].Index, -1);
  Board two = testing::MakeBoard(2, {}, {});
  // The same export object is filled again: 12 entries and not 7 + 12 show that the list is
  // replaced, not extended.
  BuildGerberLayers(g, two, testing::Messages);
  ASSERT_EQ(g.GerberLayers.size(), 12u);
  EXPECT_EQ(g.GerberLayers[6].Name, "m38");
  EXPECT_EQ(g.GerberLayers[9].Index, 2);
}

// The fixture board taken as far as its collected apertures. The layer list has to be built before
// FixtureOptions, which gets the export along with the entry to pick, and the options have to be
// there before the apertures are collected. Tests go on with SelectLayerApertures themselves,
// after changing the options they care about.
struct ApertureBoard {
  Board board = FixtureBoard();
  TGerberExport g;
  TGerberOptions o;
  ApertureBoard() {
    BuildGerberLayers(g, board, testing::Messages);
    o = FixtureOptions(g, 4);  // top copper
    CollectBoardApertures(g, board, o);
  }
};

TEST(GerberApertures, BoardAperturesOfFixture) {
  ApertureBoard a;
  int pads = 0, vias = 0, holes = 0;
  for (const TDAperture& x : a.g.BoardApertures) {
    // Each comparison adds 0 or 1, so the three sums count the apertures by usage.
    pads += x.Usage == auPads;
    vias += x.Usage == auVias;
    holes += x.Usage == auMountHoles;
  }
  // Round, oval and turned oval, obround and turned obround, rectangle (turns into itself),
  // the surface pad and its turn, the polygon pad's hole.
  EXPECT_EQ(pads, 9);
  EXPECT_EQ(vias, 1);
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(a.g.BoardApertures[0].Usage, auMarking);
  EXPECT_EQ(a.g.BoardApertures[1].Usage, auBorder);
}

TEST(GerberApertures, HolesOffMergesAndMaskSwells) {
  ApertureBoard a;
  a.o.CB_Text = a.o.CB_Tables = a.o.CB_Pictures = false;
  SelectLayerApertures(a.g, a.o);
  const std::size_t withHoles = a.g.Apertures.size();
  // Changed options have no effect on Apertures until SelectLayerApertures runs again, so every
  // change here is followed by a new selection.
  a.o.CB_Holes = false;
  SelectLayerApertures(a.g, a.o);
  for (const TDAperture& x : a.g.Apertures) EXPECT_EQ(x.Hole, 0.0);
  // Less than withHoles + 1 means at most as many as before: pads that differed only in their hole
  // may now share one aperture, and the new selection must not be appended to the old one.
  EXPECT_LT(a.g.Apertures.size(), withHoles + 1);
  // Drops the top copper chosen by the constructor, so that the mask is the only layer the next
  // selection sees.
  a.o.Selected.assign(a.g.GerberLayers.size(), false);
  a.o.Selected[2] = true;  // top mask
  a.o.Swell = 0.3;
  SelectLayerApertures(a.g, a.o);
  ASSERT_FALSE(a.g.Apertures.empty());
  EXPECT_NEAR(a.g.Apertures[0].Width, 6.6, 1e-9);  // the round pad of 6 grown by 2 x 0.3
}

TEST(GerberApertures, CodesAreUniqueAndEditedCodesAreTestedForDuplicates) {
  ApertureBoard a;
  SelectLayerApertures(a.g, a.o);
  AssignApertureCodes(a.g.Apertures);
  ASSERT_GE(a.g.Apertures.size(), 3u);
  // Codes count up from 10 in list order, as the numbers below 10 are not apertures in Gerber (D1,
  // D2 and D3 are draw, move and flash).
  EXPECT_EQ(a.g.Apertures[0].Name, "D10");
  EXPECT_EQ(a.g.Apertures[1].Name, "D11");
  EXPECT_FALSE(ApertureCodeTaken(a.g.Apertures, 1));
  // A code that is already taken is still stored and reported as set; finding the clash is left to
  // ApertureCodeTaken, which then answers true for both holders.
  EXPECT_TRUE(SetApertureCode(a.g.Apertures, 1, 7));  // below 10 becomes 10, which is taken
  EXPECT_EQ(a.g.Apertures[1].Name, "D10");
  EXPECT_TRUE(ApertureCodeTaken(a.g.Apertures, 1));
  EXPECT_TRUE(ApertureCodeTaken(a.g.Apertures, 0));
  EXPECT_TRUE(SetApertureCode(a.g.Apertures, 0, 40));
  // Moving entry 0 to D40 frees D10, so entry 1 is unique again without having been touched
  // itself.
  EXPECT_FALSE(ApertureCodeTaken(a.g.Apertures, 1));
  // False is the answer to an index outside the list, not to a duplicate code.
  EXPECT_FALSE(SetApertureCode(a.g.Apertures, 99, 12));
}

// A hand-made export of one aperture and a few commands in millimetres.
struct MiniExport {
  Board board = testing::MakeBoard(1, {}, {});
  TGerberExport g;
  TGerberOptions o;
  // The diagonal line gives the board an extent of 30 by 30 units, 10 by 10 mm, from which the
  // view gets its origin. The unit is set before CreateGerberView because the view is made from
  // the options.
  MiniExport(int metric = 1) {
    TPShape s;
    s.alive = true;
    s.type = stLine;
    s.points = {{0, 0}, {30, 30}};
    board.BoardShapes.push_back(s);
    o.RG_Metric = metric;
    CreateGerberView(g, board, o);
  }
  // Takes millimetres and stores board units: 0.25 mm becomes 0.75. The returned copy is made
  // before the codes are assigned, so it carries no code of its own; AddGerberCommand uses it as a
  // description to find the matching entry in the list.
  TDAperture Add(int shape, double wmm, double hmm, double holemm = 0) {
    TDAperture a;
    a.Shape = shape;
    a.Width = wmm * 3;
    a.Height = hmm * 3;
    a.Hole = holemm * 3;
    g.Apertures.push_back(a);
    AssignApertureCodes(g.Apertures);
    return a;
  }
  std::vector<std::string> Write() { return Lines(GerberFileText(g, o, "board.gbr")); }
};

TEST(GerberWriter, HeaderApertureAndFlashAtOrigin) {
  MiniExport m;
  const TDAperture a = m.Add(0, 0.25, 0.25);
  // Board point (0, 30) is the lower left corner of the design, since board Y runs down and Gerber
  // Y runs up. It lies 10 mm in from the output origin on both axes, and with the three decimals
  // of the 53 format 10 mm is written as 10000.
  AddGerberCommand(m.g, grFlash, {{0, 30}}, a);
  const auto l = m.Write();
  EXPECT_EQ(l[0], "G04 Vantorel 1.20*");
  EXPECT_EQ(l[1], "%INboard.gbr*%");
  EXPECT_EQ(l[2], "%MOMM*%");
  EXPECT_EQ(l[3], "%ADD10C,0.25*%");
  EXPECT_EQ(l[4], "%FSLAX53Y53*%");
  EXPECT_TRUE(HasLine(l, "%LNDraw0*%"));
  EXPECT_TRUE(HasLine(l, "D10*"));
  EXPECT_TRUE(HasLine(l, "X10000Y10000D3*"));
  EXPECT_EQ(l.back(), "M02*");
}

TEST(GerberWriter, ApertureTemplates) {
  // Sizes are in millimetres whatever the unit of the file. In inches 1.0 mm is 0.03937 and 1.005
  // mm is 0.03957, which still differ once rounded to four decimals (0.0394 and 0.0396), so the
  // pad must not collapse into a circle. With both sides 1.0 the oval template does become a
  // circle.
  struct Case {
    int metric, shape;
    double w, h, hole;
    const char* line;
  } cases[] = {
      {1, 1, 1.6, 0.8, 0, "%ADD10O,1.6X0.8*%"},
      {1, 2, 1.6, 0.8, 0.5, "%ADD10R,1.6X0.8X0.5*%"},
      // An oval pad of 1.0 by 1.005 mm stays oval in an inch file.
      {0, 1, 1.0, 1.005, 0, "%ADD10O,0.0394X0.0396*%"},
      // A stretched ellipse is the ellipse, not the obround of the oval template.
      {1, 0, 1.6, 0.8, 0, "%ADD10ELL10*%"},
      {0, 0, 1.0, 1.005, 0.5, "%ADD10ELL10*%"},
      {0, 1, 1.0, 1.0, 0, "%ADD10C,0.0394*%"},
  };
  for (const Case& c : cases) {
    MiniExport m(c.metric);
    m.Add(c.shape, c.w, c.h, c.hole);
    const auto l = m.Write();
    const auto ad = std::find_if(l.begin(), l.end(), [](const std::string& t) { return t.rfind("%AD", 0) == 0; });
    ASSERT_NE(ad, l.end());
    EXPECT_EQ(*ad, c.line);
    // Only the stretched ellipses have a macro to look into.
    if (c.shape != 0 || std::string(c.line).find("ELL") == std::string::npos) continue;
    // The macro's outlines run round the ellipse itself (from its centre, four quarters), and a
    // hole stays open in it.
    const auto am = std::find(l.begin(), l.end(), "%AMELL10*");
    ASSERT_NE(am, l.end());
    // Makes sure that the four outline lines and the one after them exist before they are read
    // through am.
    ASSERT_LT(am + 6, l.end());
    const double unit = c.metric == 1 ? 1.0 : 25.4;
    const double rx = c.w / unit / 2, ry = c.h / unit / 2;
    for (int q = 1; q <= 4; ++q) {
      std::vector<double> v;
      std::stringstream in(*(am + q));
      for (std::string item; std::getline(in, item, ',');) v.push_back(std::stod(item));
      // An outline line holds the primitive code, the exposure, the number n of segments, n + 1
      // points and the rotation, which is 3 + 2(n + 1) + 1 values. For n = 4 that makes 14. The
      // last value carries the closing asterisk, where stod simply stops.
      ASSERT_EQ(v.size(), 3 + 2 * (v[2] + 1) + 1) << *(am + q);
      // The first point (indices 3 and 4) and the closing one are the centre and are skipped. With
      // n = 4 the loop visits 5, 7 and 9 and leaves out the closing point at 11. The others must
      // satisfy the ellipse equation, whose left side is 1 on the curve.
      for (std::size_t i = 5; i + 4 < v.size(); i += 2)
        EXPECT_NEAR(v[i] * v[i] / (rx * rx) + v[i + 1] * v[i + 1] / (ry * ry), 1.0, 0.01) << i;
    }
    // Without a hole the macro ends right after its four quarters; with one, a further line has to
    // stand there.
    EXPECT_EQ(*(am + 5) == "%", c.hole == 0.0) << *(am + 5);
  }
}

TEST(GerberWriter, ModalWordsPolarityAndG54) {
  MiniExport m;
  m.o.G54Aperture = true;
  const TDAperture a = m.Add(0, 0.25, 0.25);
  AddGerberCommand(m.g, grFlash, {{0, 30}}, a);
  // The last argument is the polarity, 1 for clear. The clear flash between two dark ones forces a
  // change each way.
  AddGerberCommand(m.g, grFlash, {{3, 30}}, a, 1);
  AddGerberCommand(m.g, grFlash, {{6, 30}}, a);
  const auto l = m.Write();
  EXPECT_TRUE(HasLine(l, "G54D10*"));
  // Layer name and polarity stand in blocks of their own, one after the other.
  const auto clear = std::find(l.begin(), l.end(), "%LNDraw1*%");
  ASSERT_NE(clear, l.end());
  ASSERT_NE(clear + 1, l.end());
  EXPECT_EQ(*(clear + 1), "%LPC*%");
  // Y is the same as in the flash before and is left out, also across the polarity change. X is 1
  // mm further on, hence 11000.
  EXPECT_TRUE(HasLine(l, "X11000D3*"));
  const auto dark = std::find(l.begin(), l.end(), "%LNDraw2*%");
  ASSERT_NE(dark, l.end());
  ASSERT_NE(dark + 1, l.end());
  EXPECT_EQ(*(dark + 1), "%LPD*%");
  // A polarity word directly behind another block's asterisk would mean that two parameters share
  // one line.
  for (const std::string& line : l) EXPECT_EQ(line.find("*LP"), std::string::npos) << line;
}

TEST(GerberWriter, RegionIsClosedAndFullCircleIsClockwise) {
  MiniExport m;
  const TDAperture a = m.Add(0, 0.25, 0.25);
  // A region is filled from its outline and needs no aperture, so an empty one is passed and
  // nothing is refused.
  AddGerberCommand(m.g, grRegion, {{0, 30}, {3, 30}, {3, 27}}, {});
  AddGerberCommand(m.g, grEllipse, {{0, 0}, {6, 6}}, a);
  const auto l = m.Write();
  const auto g37 = std::find(l.begin(), l.end(), "G37*");
  ASSERT_NE(g37, l.end());
  // Only three corners were given, so the writer itself has to draw back to the first one before
  // G37. The last corner lies at 11 mm on both axes, so both words change and both are written.
  EXPECT_EQ(*(g37 - 1), "X10000Y10000D1*");
  bool circle = false;
  for (const std::string& s : l) circle = circle || s.rfind("G02", 0) == 0;
  EXPECT_TRUE(circle);
}

// The arc's turn (G02 clockwise, G03 counter-clockwise) is the one that passes its middle
// point, also when the start and the middle point stand a rounding apart on x.
TEST(GerberWriter, ArcTurnsThroughItsMiddlePoint) {
  // The points are already output coordinates with Y up, as the commands are stored without
  // AddGerberCommand. From (40, 60) by (40, 40) to (54.142, 50) the cross product of the two legs
  // is 20 x 14.142, positive, so the turn is counter-clockwise. With the end at 25.858 it is
  // negative. A shift of one rounding step in the middle point's x must not flip either result.
  struct Case {
    TDPoint start, middle, end;
    const char* turn;
  } cases[] = {
      {{40, 60}, {std::nextafter(40.0, 0.0), 40}, {54.142, 50}, "G03"},
      {{40, 60}, {std::nextafter(40.0, 99.0), 40}, {54.142, 50}, "G03"},
      {{40, 60}, {std::nextafter(40.0, 0.0), 40}, {25.858, 50}, "G02"},
      {{40, 60}, {40, 40}, {25.858, 50}, "G02"},
  };
  for (const Case& c : cases) {
    MiniExport m;
    m.Add(0, 0.25, 0.25);
    TGCommand move;
    move.Kind = gcMove;
    move.Aperture = 0;
    move.Points = {c.start};
    TGCommand arc;
    // An arc command holds only its middle and end; its start is the point where the preceding
    // move left off.
    arc.Kind = gcArc;
    arc.Aperture = 0;
    arc.Points = {c.middle, c.end};
    m.g.GerberCommands = {move, arc};
    std::string turn;
    for (const std::string& line : m.Write())
      if (line.rfind("G02", 0) == 0 || line.rfind("G03", 0) == 0) turn = line.substr(0, 3);
    EXPECT_EQ(turn, c.turn) << c.middle.x << " " << c.end.x;
  }
}

TEST(GerberWriter, RefusesUnnamedOrDuplicateCodes) {
  MiniExport m;
  m.Add(0, 0.25, 0.25);
  m.Add(0, 0.5, 0.5);
  // The edit comes after both Adds, because each Add assigns codes over the whole list. Code and
  // name are set by hand to what entry 0 already has.
  m.g.Apertures[1].DCode = 10;
  m.g.Apertures[1].Name = "D10";
  EXPECT_THROW(m.Write(), GerberWriteError);
  m.g.Apertures[1].Name.clear();
  EXPECT_THROW(m.Write(), GerberWriteError);
}

TEST(GerberWriter, ImageNameKeepsSafeCharacters) {
  // The folder goes, and so do the space, the asterisk and the percent sign. The last two would
  // end the image name block early.
  EXPECT_EQ(GerberImageName("/tmp/x/my board*%v1.gbr"), "myboardv1.gbr");
  // Letters outside ASCII are dropped one by one, and the rest of the name stays.
  EXPECT_EQ(GerberImageName("плата_1.gtl"), "_1.gtl");
}

TEST(GerberWriter, FailedWriteLeavesNoFile) {
  MiniExport m;
  m.Add(0, 0.25, 0.25);
  vqtest::TempFolder scratch;
  // The folder is never created, so opening the file fails. The aperture added above is valid,
  // which leaves the file system as the only reason for the exception.
  const auto dir = scratch / "missing";
  EXPECT_THROW(WriteGerberFile(m.g, m.o, dir / "a.gbr"), common::FileIoError);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.gbr"));
}

TEST(GerberCommands, ObjectWithoutApertureIsRefused) {
  MiniExport m;
  TDAperture unknown;
  // No aperture was added, so this one cannot be found. The object is counted in RefusedObjects
  // and leaves no command behind, instead of being drawn with some other aperture.
  unknown.Width = unknown.Height = 7;
  AddGerberCommand(m.g, grSegment, {{0, 0}, {3, 3}}, unknown);
  EXPECT_TRUE(m.g.GerberCommands.empty());
  EXPECT_EQ(m.g.RefusedObjects, 1);
}

TEST(GerberCommands, EllipseStrokesStartWhereTheMoveWent) {
  // Both drag directions are tried, since the corners of the box then come in reversed order and
  // the start must follow the same rule in the move and in the strokes.
  for (bool leftToRight : {true, false}) {
    MiniExport m;
    const TDAperture a = m.Add(0, 0.25, 0.25);
    const TDPoint p0 = leftToRight ? TDPoint{0, 0} : TDPoint{30, 18};
    const TDPoint p1 = leftToRight ? TDPoint{30, 18} : TDPoint{0, 0};
    AddGerberCommand(m.g, grEllipse, {p0, p1}, a);
    // One move and 90 strokes. In even steps of 4 degrees, round an ellipse of 10 by 6 mm, a
    // stroke is at most about 0.35 mm long, so a first stroke under 0.5 mm starts beside the
    // move's point. One that began at the opposite end would be up to 10 mm away.
    ASSERT_EQ(m.g.GerberCommands.size(), 91u);
    const TDPoint s = m.g.GerberCommands[0].Points[0];
    const TDPoint first = m.g.GerberCommands[1].Points[0];
    const TDPoint last = m.g.GerberCommands.back().Points[0];
    EXPECT_LT(std::hypot(first.x - s.x, first.y - s.y), 0.5) << leftToRight;
    // The last stroke has to return to the starting point itself, or the outline would stay open.
    EXPECT_LT(std::hypot(last.x - s.x, last.y - s.y), 1e-9) << leftToRight;
  }
}

TEST(GerberCommands, ViaChainAndSegmentsWithoutExtraMoves) {
  ApertureBoard a;
  a.o.CB_Text = false;
  SelectLayerApertures(a.g, a.o);
  BuildGerberCommands(a.g, a.board, a.o);
  int moves = 0, draws = 0, flashes = 0;
  for (const TGCommand& c : a.g.GerberCommands) {
    moves += c.Kind == gcMove;
    draws += c.Kind == gcDraw;
    flashes += c.Kind == gcFlash;
  }
  EXPECT_EQ(a.g.RefusedObjects, 0);
  EXPECT_EQ(draws, 1);  // the top segment up to the via
  // One move for one segment: the draw to the via needs no second move, and the flashes carry
  // their own position.
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(flashes, 1 + 2 * 6);  // the via; four pads, the surface pad, the polygon's hole
}

// The commands of the top copper of a fixture board, texts off.
void TopCopperCommands(TGerberExport& g, const Board& b) {
  BuildGerberLayers(g, b, testing::Messages);
  TGerberOptions o = FixtureOptions(g, 4);
  o.CB_Text = false;
  CollectBoardApertures(g, b, o);
  SelectLayerApertures(g, o);
  BuildGerberCommands(g, b, o);
}

TEST(GerberCommands, TurnedPolygonPadTurnsItsVertices) {
  Board b = FixtureBoard();
  b.BoardComponents[1].pads[6].polygon = {{3, 1}, {-3, 1}, {0, -2}};
  TGerberExport g;
  TopCopperCommands(g, b);
  const TComponent& t = b.BoardComponents[1];
  // The first vertex is (3, 1); one quarter turn takes (vx, vy) to (vy, -vx), here (1, -3).
  const TDPoint want = GerberTransform(g, PadX(t, 6) + 1, PadY(t, 6) - 3);  // (x + vy, y - vx)
  // Regions come in the order of the components, so the second one belongs to the component
  // changed above. The counter goes up only for regions, because the kind is tested first.
  int regions = 0;
  for (const TGCommand& c : g.GerberCommands)
    if (c.Kind == gcRegion && ++regions == 2) {
      EXPECT_NEAR(c.Points[0].x, want.x, 1e-9);
      EXPECT_NEAR(c.Points[0].y, want.y, 1e-9);
    }
  EXPECT_EQ(regions, 2);
}

// A polygon through pad on the paste layer: the shrunk opening, then the hole cleared out of it
// at the hole's own size, as the preview paints it; with holes off the opening stays whole.
// A part turned by quarter turns turns its whole footprint: every vertex of an uneven polygon pad
// goes where the same turn takes it, as the pad's place does, whether or not the pad is turned
// in its pattern (a part turned twice shows its triangle pointing the other way).
TEST(GerberCommands, PolygonPadTurnsWithItsPartAtEveryRotation) {
  const std::vector<TDPoint> triangle = {{3, 1}, {-3, 1}, {0, -2}};
  auto turn = [](TDPoint v, int quarters) {  // the turn of a pad's place, one quarter at a time
    // Going round from (3, 1) gives (1, -3), (-3, -1), (-1, 3) and then (3, 1) again, so only the
    // count modulo 4 matters.
    for (int i = 0; i < (quarters & 3); ++i) v = {v.y, -v.x};
    return v;
  };
  for (bool oriented : {false, true})
    for (int rotation = 0; rotation < 4; ++rotation) {
      SCOPED_TRACE(::testing::Message() << "rotation " << rotation << (oriented ? ", pad turned" : ""));
      Board b = FixtureBoard();
      // With a single component left there is a single polygon pad, and so only one region to find
      // below.
      b.BoardComponents.resize(1);
      TComponent& c = b.BoardComponents[0];
      c.rotation = rotation;
      c.pads[6].polygon = triangle;
      c.pads[6].orientation = oriented;
      TGerberExport g;
      TopCopperCommands(g, b);
      const TDPoint place = turn({c.pads[6].x, c.pads[6].y}, rotation);
      // Checks the place by itself first: it follows the part's rotation and not the pad's own
      // orientation. A failure further down then concerns the vertices alone.
      ASSERT_NEAR(PadX(c, 6), c.x + place.x, 1e-9);
      ASSERT_NEAR(PadY(c, 6), c.y + place.y, 1e-9);
      const TGCommand* region = nullptr;
      for (const TGCommand& cmd : g.GerberCommands)
        if (cmd.Kind == gcRegion) region = &cmd;
      ASSERT_NE(region, nullptr);
      ASSERT_EQ(region->Points.size(), triangle.size());
      for (std::size_t i = 0; i < triangle.size(); ++i) {
        // The pad's own turn in the pattern is applied first and the part's rotation on top. A
        // turned pad on a part at rotation 3 is back where it started.
        const TDPoint d = turn(turn(triangle[i], oriented ? 1 : 0), rotation);
        const TDPoint want = GerberTransform(g, PadX(c, 6) + d.x, PadY(c, 6) + d.y);
        EXPECT_NEAR(region->Points[i].x, want.x, 1e-9) << i;
        EXPECT_NEAR(region->Points[i].y, want.y, 1e-9) << i;
      }
    }
}

TEST(GerberCommands, PastePolygonPadClearsItsHole) {
  for (bool holes : {true, false}) {
    SCOPED_TRACE(holes ? "holes on" : "holes off");
    Board b = FixtureBoard();
    TGerberExport g;
    BuildGerberLayers(g, b, testing::Messages);
    TGerberOptions o = FixtureOptions(g, 3);  // top paste
    o.CB_Text = false;
    o.CB_Holes = holes;
    o.PasteMargin = 0.5;
    CollectBoardApertures(g, b, o);
    SelectLayerApertures(g, o);
    BuildGerberCommands(g, b, o);
    EXPECT_EQ(g.RefusedObjects, 0);
    const TComponent& c = b.BoardComponents[0];
    const TDPoint at = GerberTransform(g, PadX(c, 6), PadY(c, 6));
    int clear = 0;
    for (std::size_t i = 0; i < g.GerberCommands.size(); ++i) {
      const TGCommand& k = g.GerberCommands[i];
      // Only the clear commands are of interest; everything dark is passed over.
      if (k.Polarity != 1) continue;
      ++clear;
      EXPECT_EQ(k.Kind, gcFlash);
      ASSERT_GE(k.Aperture, 0);
      // The hole keeps its diameter of 2 although the margin of 0.5 shrinks the opening around it.
      EXPECT_NEAR(g.Apertures[static_cast<std::size_t>(k.Aperture)].Width, 2.0, 1e-9);
      ASSERT_GT(i, 0u);
      // The clear flash must directly follow the region it cuts into, as clear polarity only
      // removes what has been drawn before it.
      EXPECT_EQ(g.GerberCommands[i - 1].Kind, gcRegion);
      if (clear == 1) {
        EXPECT_NEAR(k.Points[0].x, at.x, 1e-9);
        EXPECT_NEAR(k.Points[0].y, at.y, 1e-9);
      }
    }
    EXPECT_EQ(clear, holes ? 2 : 0);  // the polygon pads of both components
  }
}

TEST(GerberDrill, DiametersSymbolsAndFilter) {
  Board b = FixtureBoard();
  // Two diameters that differ by 0.005 have to fall into one group, which is listed under 0.800.
  b.BoardComponents[0].pads[1].hole = 0.800;
  b.BoardComponents[0].pads[2].hole = 0.805;
  TGerberExport g;
  BuildGerberLayers(g, b, testing::Messages);
  TGerberOptions o = FixtureOptions(g, -1);
  CollectDrillHoles(g, b, o);
  CollectHoleDiameters(g);
  EXPECT_EQ(g.HoleSymbols[0].diameter, 0.800);
  const TLayerFlags f = GerberLayerFlags(g, b, o);
  std::vector<int> marked;
  const TMarkingResult r = MarkDrillHoles(g, b, o, f, [&](const TDrillHole&, int s) { marked.push_back(s); });
  // No symbols have been handed out yet, so the first marking does it and says so.
  EXPECT_TRUE(r.AutoAssigned);
  EXPECT_EQ(r.UnmarkedHoles, 0);
  EXPECT_EQ(marked.size(), g.DrillHoles.size());
  EXPECT_EQ(marked[0], marked[1]);  // 0.800 and 0.805 share a symbol
  o.RadioGroup1 = 2;
  // The callback keeps appending to the same vector, so it is emptied before the filtered run is
  // counted.
  marked.clear();
  MarkDrillHoles(g, b, o, f, [&](const TDrillHole&, int s) { marked.push_back(s); });
  EXPECT_EQ(marked.size(), 1u);  // the mounting hole only
}

TEST(GerberDrill, MoreThanEighteenDiametersAreCounted) {
  Board b = testing::MakeBoard(2, {testing::MakeComponent(0, 0, 20, 0)}, {});
  // Diameters from 0.6 to 2.5 in steps of 0.1, far enough apart that none are merged. There are 18
  // symbols for these 20 sizes, so two sizes with one hole each go without.
  for (int i = 1; i <= 20; ++i) b.BoardComponents[0].pads[i].hole = 0.5 + i * 0.1;
  TGerberExport g;
  BuildGerberLayers(g, b, testing::Messages);
  TGerberOptions o = FixtureOptions(g, -1);
  CollectDrillHoles(g, b, o);
  CollectHoleDiameters(g);
  const TMarkingResult r =
      MarkDrillHoles(g, b, o, GerberLayerFlags(g, b, o), [](const TDrillHole&, int) {});
  EXPECT_EQ(r.Unmarked, 2);
  EXPECT_EQ(r.UnmarkedHoles, 2);
  // Once assigned, the two diameters without a symbol are not taken for unassigned ones again.
  const TMarkingResult again =
      MarkDrillHoles(g, b, o, GerberLayerFlags(g, b, o), [](const TDrillHole&, int) {});
  EXPECT_FALSE(again.AutoAssigned);
  EXPECT_EQ(again.UnmarkedHoles, 2);
}

TEST(GerberDrill, SymbolStrokeTable) {
  const std::pair<int, std::size_t> counts[] = {{0, 2}, {2, 2}, {4, 1}, {6, 3}, {11, 2}, {12, 3}, {16, 2}, {17, 2}};
  for (auto [symbol, n] : counts) EXPECT_EQ(HoleSymbolStrokes(symbol, 0, 0, 4).size(), n) << symbol;
  // An index below the table gives no strokes at all.
  EXPECT_TRUE(HoleSymbolStrokes(-1, 0, 0, 4).empty());
  const auto x = HoleSymbolStrokes(13, 0, 0, 4);
  // A cross of size 4 would reach from -2 to 2; at half size it starts at -1.
  EXPECT_EQ(x[0][0].x, -1.0);  // the half-size cross inside the diamond
}

TEST(GerberPreview, DrawsFromCopiesAndMarksTheOrigin) {
  testing::EnsureGuiApplication();
  Board b = FixtureBoard();
  // Kept for comparison, since the preview gets the board itself and must leave its pads as they
  // were.
  const Board before = b;
  TGerberExport g;
  BuildGerberLayers(g, b, testing::Messages);
  TGerberOptions o = FixtureOptions(g, -1);
  for (std::size_t i = 0; i < o.Selected.size(); ++i) o.Selected[i] = true;
  platform::RecordingCanvas canvas(400, 400);
  TView v(&canvas, 400, 400);
  TExportView e;
  ExportViewCreate(e, v, false, 30, 30, DesignExtents(b));
  DrawGerberPreview(g, b, o, e);
  EXPECT_EQ(b.BoardComponents[0].pads, before.BoardComponents[0].pads);
  EXPECT_EQ(b.BoardComponents[1].pads, before.BoardComponents[1].pads);
  EXPECT_GT(canvas.calls.size(), 20u);
  // With no layer picked the origin mark is all that may be drawn, and it is red. The view is
  // created again because it is tied to the canvas it draws on.
  o.Selected.assign(o.Selected.size(), false);
  platform::RecordingCanvas empty(400, 400);
  TView v2(&empty, 400, 400);
  ExportViewCreate(e, v2, false, 30, 30, DesignExtents(b));
  DrawGerberPreview(g, b, o, e);
  for (const auto& c : empty.calls) EXPECT_EQ(c.pen.color, common::RGB(255, 0, 0));
}

}  // namespace
}  // namespace layout
