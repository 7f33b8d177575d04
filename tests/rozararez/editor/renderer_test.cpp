// The two renderers on a recording canvas: which objects the screen skips, where element labels
// go, what printing scales, and that neither changes the schematic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/schematic_gen.h"
#include "common/filebuffer.h"
#include "platform/recording_canvas.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using platform::CanvasCall;
using platform::RecordingCanvas;

// A 1000 x 1000 main view at scale 1 with the world origin at the centre pixel (500, 500).
struct Screen {
  RecordingCanvas canvas{1000, 1000};
  TSchViewState views;
  TEditorState state;
  SchOptions opt;
  TSchPaintState paint;
  // The editor whose tools the picture shows, over a schematic of its own.
  Schematic live;
  TEditorHost host;
  TPointerHost pointer;
  TEditor editor{live, views, state, opt, host, pointer};
  Screen() {
    views.MainView.Canvas = &canvas;
    views.MainView.Scale = 1.0;
    views.MainView.CentreX = 500;
    views.MainView.CentreY = 500;
  }
  void Draw(const Schematic& doc) {
    canvas.Clear();
    DrawRozararez(doc, views, editor, opt, paint, nullptr);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const CanvasCall& c : canvas.CallsOf("TextOut")) t.push_back(c.text);
    return t;
  }
};

// An element of the given size with one pin and no labels: whatever it draws is its own.
int SilentElement(Schematic& doc, double x, double y, double w = 16, double h = 16) {
  const int e = fixtures::AddElement(doc, x, y, {fixtures::PinEndingAt(-w / 2, 0, 0, 4)}, "U1");
  doc.SchElements[e].width = w;
  doc.SchElements[e].height = h;
  doc.SchElements[e].mainLabelContent = 1;
  doc.SchElements[e].extraLabelContent = 1;
  return e;
}

TEST(DrawRozararez, ElementsFarerThanFiveEighthsOfTheirSizeOutsideTheWindowAreSkipped) {
  // Width and height 16: an element is drawn while its position lies within 10 of the window.
  struct Case {
    double x, y;
    bool drawn;
  } cases[] = {
      {500, 0, true},     // half outside on the right
      {510, 0, true},     // exactly 0.625 x width beyond
      {511, 0, false},    // further
      {-511, 0, false},   // left
      {0, -510, true},    // top
      {0, -511, false},
      {0, 511, false},    // bottom
      {0, 0, true},
  };
  for (const Case& c : cases) {
    Schematic doc;
    SilentElement(doc, c.x, c.y);
    Screen s;
    s.Draw(doc);
    EXPECT_EQ(!s.canvas.calls.empty(), c.drawn) << c.x << ", " << c.y;
  }
}

// The picture during a gesture is the document's, plus the gesture: the labels stay while a
// wire is drawn, on the screen as on paper.
TEST(DrawRozararez, ElementLabelsStayWhileAWireIsDrawnAndArePrinted) {
  Schematic doc;
  const int e = fixtures::AddElement(doc, 0, 0, {}, "R7");
  doc.SchElements[e].width = doc.SchElements[e].height = 10;
  Screen s;
  s.Draw(doc);
  EXPECT_EQ(s.Texts(), std::vector<std::string>{"R7"});

  // A wire started at a pin of the editor's own schematic, its route drawn towards the pointer.
  fixtures::AddElement(s.live, 300, 300, {fixtures::PinEndingAt(-10, 0, 0)});
  s.editor.Move({290, 300});
  s.editor.Press(TMouseButton::Left, {290, 300});
  s.editor.Release(TMouseButton::Left, {290, 300});
  s.editor.Move({250, 340});
  ASSERT_TRUE(Drawing(s.editor));
  s.Draw(doc);
  EXPECT_EQ(s.Texts(), std::vector<std::string>{"R7"});

  RecordingCanvas paper;
  view::TViewOptions printing;
  printing.IsPrinting = true;
  view::TSchematicView pv;
  pv.Canvas = &paper;
  pv.Options = &printing;
  PrintRozararez(doc, pv, s.opt, s.paint, TSchPrintLayout{}, nullptr);
  ASSERT_EQ(paper.CallsOf("TextOut").size(), 1u);
  EXPECT_EQ(paper.CallsOf("TextOut")[0].text, "R7");
}

// Label anchors on a screen whose pixels are world units: scale 1, centre (0, 0), font size
// round(6 / 1.2) = 5, so a character is 5 pixels wide and a line 10 high. Element at (100, 100),
// 40 wide, 20 high, label "AB" (10 x 10).
struct LabelScreen : Screen {
  Schematic doc;
  int e = -1;
  LabelScreen() {
    views.MainView.CentreX = views.MainView.CentreY = 0;
    opt.LabelFontSize = 6;
    e = fixtures::AddElement(doc, 100, 100, {}, "AB");
    TElement& el = doc.SchElements[e];
    el.width = 40;
    el.height = 20;
    el.value = "VAL";
    el.mainLabelContent = 3;  // the label
    el.extraLabelContent = 1;
  }
  TElement& El() { return doc.SchElements[e]; }
  // Text, x, y and angle of every text drawn.
  struct Out {
    std::string text;
    int x, y, escapement;
    bool operator==(const Out&) const = default;
    friend void PrintTo(const Out& o, std::ostream* os) {
      *os << o.text << " at (" << o.x << ", " << o.y << ") " << o.escapement;
    }
  };
  std::vector<Out> Outs() {
    Draw(doc);
    std::vector<Out> o;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
      o.push_back({c.text, c.args[0], c.args[1], c.font.escapement});
    return o;
  }
};

TEST(ElementLabels, EachPositionCodeWritesAtItsAnchor) {
  struct Case {
    std::int32_t code;
    int x, y, escapement;
  } cases[] = {
      {1, 95, 95, 0},    // centre, wider than high
      {2, 95, 80, 0},    // top
      {3, 95, 110, 0},   // bottom
      {4, 70, 105, 900},  // left: runs upwards from its anchor
      {5, 120, 105, 900},  // right
      {6, 120, 78, 0},   // corner
  };
  for (const Case& c : cases) {
    LabelScreen s;
    s.El().mainLabelPosition = c.code;
    EXPECT_EQ(s.Outs(), (std::vector<LabelScreen::Out>{{"AB", c.x, c.y, c.escapement}}))
        << "code " << c.code;
  }
}

TEST(ElementLabels, OffsetsMoveTheAnchorAndACentredLabelOfATallElementTurns) {
  LabelScreen s;
  s.El().mainLabelPosition = 2;
  s.El().mainLabelDx = 3;
  s.El().mainLabelDy = 4;
  EXPECT_EQ(s.Outs(), (std::vector<LabelScreen::Out>{{"AB", 98, 76, 0}}));

  LabelScreen tall;
  tall.El().width = 20;
  tall.El().height = 40;
  tall.El().mainLabelPosition = 1;
  // x - th / 2, y + tw / 2.
  EXPECT_EQ(tall.Outs(), (std::vector<LabelScreen::Out>{{"AB", 95, 105, 900}}));
}

TEST(ElementLabels, ACentredMainLabelHidesAnAdditionalLabelThatFollowsIt) {
  LabelScreen s;
  s.El().mainLabelPosition = 1;
  s.El().extraLabelContent = 4;  // the value
  s.El().extraLabelPosition = 7;
  const auto outs = s.Outs();
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0].text, "AB");

  // Placed by its own code, the additional label is drawn.
  LabelScreen own;
  own.El().mainLabelPosition = 1;
  own.El().extraLabelContent = 4;
  own.El().extraLabelPosition = 3;
  EXPECT_EQ(own.Outs().size(), 2u);
}

TEST(ElementLabels, AnAdditionalLabelFollowingAMenuPlacedMainLabelTakesTheOtherSide) {
  // Main code 0 with the menu's bottom item: the additional label goes to the top.
  LabelScreen s;
  s.opt.NF_Size = false;
  s.opt.NF_Bottom = true;
  s.El().mainLabelPosition = 0;
  s.El().extraLabelContent = 4;
  s.El().extraLabelPosition = 7;
  const auto outs = s.Outs();
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(outs[0], (LabelScreen::Out{"AB", 95, 110, 0}));   // bottom
  EXPECT_EQ(outs[1], (LabelScreen::Out{"VAL", 92, 80, 0}));   // top: 100 - 15 / 2, halves to even
}

TEST(ElementLabels, NoLabelChoicesDrawNothingAndEmptyTextsStillPlaceTheFollower) {
  LabelScreen s;
  s.El().mainLabelContent = 0;
  s.opt.NF_NoText = true;
  EXPECT_TRUE(s.Outs().empty());

  // An empty label is still the main label: the additional one follows it to the other side.
  LabelScreen e;
  e.El().label.clear();
  e.El().mainLabelPosition = 2;
  e.El().extraLabelContent = 4;
  e.El().extraLabelPosition = 7;
  const auto outs = e.Outs();
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(outs[1], (LabelScreen::Out{"VAL", 92, 110, 0}));  // bottom
}

// ---- Printing --------------------------------------------------------------------------------

struct Paper {
  RecordingCanvas canvas{1000, 1000};
  view::TViewOptions options;
  view::TSchematicView view;
  SchOptions opt;
  TSchPaintState paint;
  Paper() {
    options.IsPrinting = true;
    view.Canvas = &canvas;
    view.Options = &options;
    view.Scale = 1.0;
  }
  std::vector<CanvasCall> Print(Schematic& doc, double factor, bool scaleTables = true) {
    canvas.Clear();
    TSchPrintLayout layout;
    layout.PrintFactor = factor;
    layout.CB_ScaleTables = scaleTables;
    SchematicSheetHost host(doc, opt.StampLineWidth);
    PrintRozararez(doc, view, opt, paint, layout, &host);
    return canvas.calls;
  }
};

// Every coordinate of the calls of `single` doubled in `twice`: same calls, same order.
bool Doubled(const std::vector<CanvasCall>& single, const std::vector<CanvasCall>& twice) {
  if (single.size() != twice.size() || single.empty()) return false;
  for (std::size_t i = 0; i < single.size(); ++i) {
    if (single[i].op != twice[i].op || single[i].args.size() != twice[i].args.size())
      return false;
    for (std::size_t k = 0; k < single[i].args.size(); ++k)
      if (2 * single[i].args[k] != twice[i].args[k]) return false;
  }
  return true;
}

bool SameCoordinates(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].op != b[i].op || a[i].args != b[i].args) return false;
  return true;
}

Schematic EmptySheet() {
  Schematic doc;
  doc.SheetNames = {"Лист 1"};
  doc.Pages.Pages = {sheets::FactoryPageRec()};
  return doc;
}

TEST(PrintRozararez, AtTwoHundredPercentTheDrawingIsDoubledButNotThePage) {
  struct Case {
    const char* what;
    void (*build)(Schematic&);
    bool stamp;
    bool scaleTables;
    bool doubled;
  } cases[] = {
      {"element", [](Schematic& d) { SilentElement(d, 20, 30); }, false, true, true},
      {"net wire",
       [](Schematic& d) {
         const int a = fixtures::AddElement(d, 0, 0, {fixtures::PinEndingAt(10, 10, 2)});
         const int b = fixtures::AddElement(d, 0, 0, {fixtures::PinEndingAt(40, 30, 0)});
         fixtures::AddNet(d, {{a, 0}, {b, 0}});
         d.SchElements[a].used = d.SchElements[b].used = false;
       },
       false, true, true},
      {"port", [](Schematic& d) { fixtures::AddBusWithPort(d, 10, 10, 40, 10, "B"); }, false,
       true, true},
      {"label",
       [](Schematic& d) {
         const int e = fixtures::AddElement(d, 40, 40, {}, "R1");
         d.SchElements[e].width = d.SchElements[e].height = 10;
       },
       false, true, true},
      {"frame", [](Schematic&) {}, true, true, false},
  };
  for (const Case& c : cases) {
    Schematic doc = EmptySheet();
    c.build(doc);
    Paper p;
    p.paint.N_Stamp = c.stamp;
    const auto single = p.Print(doc, 1.0, c.scaleTables);
    const auto twice = p.Print(doc, 2.0, c.scaleTables);
    if (c.doubled) EXPECT_TRUE(Doubled(single, twice)) << c.what;
    else EXPECT_TRUE(SameCoordinates(single, twice)) << c.what;
  }
}

TEST(PrintRozararez, TablesFollowThePrintScaleOnlyWithScaleTables) {
  Schematic doc = EmptySheet();
  TPTable t;
  t.used = true;
  t.group = -1;
  t.fontName = "Arial";
  t.fontSize = 3;
  t.x1 = 10;
  t.y1 = 20;
  t.x2 = 50;
  t.y2 = 40;
  t.columnWidths = {20, 20};
  t.rowHeights = {10, 10};
  t.cells.assign(2, std::vector<sheets::TSField>(2));
  doc.SchTables.push_back(t);
  Paper p;
  EXPECT_TRUE(Doubled(p.Print(doc, 1.0, true), p.Print(doc, 2.0, true)));
  EXPECT_TRUE(SameCoordinates(p.Print(doc, 1.0, false), p.Print(doc, 2.0, false)));
}

TEST(PrintRozararez, TheViewGetsItsScaleAndScrollBackAndTheShiftMovesTheDrawing) {
  Schematic doc = EmptySheet();
  SilentElement(doc, 20, 30);
  Paper p;
  p.view.Scale = 1.5;
  p.view.OriginX = 30;
  p.view.OriginY = -12;
  p.view.CentreX = 400;
  p.view.CentreY = 300;
  const auto plain = p.Print(doc, 2.0);
  EXPECT_EQ(p.view.Scale, 1.5);
  EXPECT_EQ(p.view.OriginX, 30);
  EXPECT_EQ(p.view.OriginY, -12);
  EXPECT_FALSE(p.options.PrintFactorActive);

  // A shift of (5, 5) world units moves everything by 5 x 1.5 x 2 pixels the other way.
  TSchPrintLayout layout;
  layout.PrintFactor = 2.0;
  layout.PrintShiftX = 5;
  layout.PrintShiftY = 5;
  p.canvas.Clear();
  PrintRozararez(doc, p.view, p.opt, p.paint, layout, nullptr);
  const auto shifted = p.canvas.calls;
  ASSERT_EQ(plain.size(), shifted.size());
  ASSERT_FALSE(plain.empty());
  for (std::size_t k = 0; k < plain[0].args.size(); ++k)
    EXPECT_EQ(shifted[0].args[k], plain[0].args[k] - 15) << k;
}

TEST(PrintRozararez, FrameWidthBelowHalfAUnitAtScaleOneGivesPenZero) {
  Schematic doc = EmptySheet();
  Paper p;
  p.paint.N_Stamp = true;
  p.opt.StampLineWidth = 0.4;
  const auto calls = p.Print(doc, 3.0);
  ASSERT_FALSE(calls.empty());
  for (const CanvasCall& c : calls) EXPECT_EQ(c.pen.width, 0) << c.op;
  p.opt.StampLineWidth = 1.0;
  for (const CanvasCall& c : p.Print(doc, 3.0)) EXPECT_EQ(c.pen.width, 1) << c.op;
}

TEST(PrintRozararez, AnUnusablePrintFactorPrintsAtOneToOne) {
  Schematic doc = EmptySheet();
  SilentElement(doc, 20, 30);
  Paper p;
  const auto one = p.Print(doc, 1.0);
  for (double bad : {0.0, -2.0, std::nan("")}) {
    EXPECT_TRUE(SameCoordinates(one, p.Print(doc, bad))) << bad;
    EXPECT_EQ(p.view.Scale, 1.0);
  }
}

// ---- Drawing leaves the document alone --------------------------------------------------------

std::vector<std::uint8_t> SavedBytes(const Schematic& doc) {
  TSchem schem;
  StoreSchem(schem, doc);
  SchemFileSide side;
  side.pages = doc.Pages;
  side.images = doc.SchImages;
  common::TFileBuffer buf;
  PutSchemFile(buf, schem, side);
  return buf.bytes;
}

TEST(Renderers, DrawingAndPrintingEverySheetLeaveTheSavedBytesUnchanged) {
  std::vector<Schematic> docs;
  docs.push_back(testdoc::EveryKind());
  bench::TSchematicSpec spec;
  spec.sheets = 2;
  spec.components = 60;
  spec.wires = 150;
  docs.push_back(bench::MakeSyntheticSchematic(spec));
  for (Schematic& doc : docs) {
    // Selected objects draw their marks too.
    for (TElement& e : doc.SchElements) e.selected = e.used;
    for (TSchGroup& g : doc.SchGroups) g.x = 1234.5;
    const std::vector<std::uint8_t> before = SavedBytes(doc);
    const std::int32_t current = doc.CurSheet;
    for (std::int32_t sheet = 0; sheet < static_cast<std::int32_t>(doc.SheetNames.size());
         ++sheet) {
      doc.CurSheet = sheet;
      Screen s;
      s.paint.N_PageBorder = s.paint.N_Stamp = true;
      SchematicSheetHost host(doc, s.opt.StampLineWidth);
      DrawRozararez(doc, s.views, s.editor, s.opt, s.paint, &host);
      Paper p;
      p.paint.N_Stamp = true;
      p.Print(doc, 2.0);
      EXPECT_FALSE(s.canvas.calls.empty());
    }
    doc.CurSheet = current;
    EXPECT_EQ(SavedBytes(doc), before);
  }
}

TEST(DrawRozararez, ThePageFollowsTheMenuItemsAndASheetWithoutPageSettingsDrawsNone) {
  Schematic doc = EmptySheet();
  Screen s;
  SchematicSheetHost host(doc, 1.0);
  auto lines = [&] {
    s.canvas.Clear();
    DrawRozararez(doc, s.views, s.editor, s.opt, s.paint, &host);
    return s.canvas.CallsOf("Line");
  };
  EXPECT_TRUE(lines().empty());
  s.paint.N_PageBorder = true;
  const auto border = lines();
  ASSERT_EQ(border.size(), 4u);
  EXPECT_EQ(border[0].pen.color, common::RGB(192, 192, 192));
  s.paint.N_Stamp = true;
  EXPECT_EQ(lines().size(), 8u);  // the border and the frame
  doc.CurSheet = 1;               // no page record: nothing, and nothing read beyond the pages
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(host.HasPage());
  EXPECT_EQ(host.CurrentPage().sheetWidth, 0.0);
  EXPECT_EQ(host.CurrentSheetName(), "");
  doc.CurSheet = 0;
  EXPECT_EQ(&host.CurrentPage(), &doc.Pages.Pages[0]);
  EXPECT_EQ(host.CurrentSheetName(), "Лист 1");
  EXPECT_EQ(host.Text(sheets::SheetText::kSheet), "Лист");
}

}  // namespace
}  // namespace rozararez
