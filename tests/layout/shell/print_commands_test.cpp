#include "layout/shell/print_commands.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "layout/shell/texts.h"
#include "tests/layout/editor/print_fixture.h"
#include "tests/sheets/sheet_fakes.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

const auto* const kPrintCommandsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

sheets::TPageRec Page(double width, double height) {
  sheets::TPageRec p = sheets::FactoryPageRec();
  p.sheetWidth = width;
  p.sheetHeight = height;
  return p;
}

TComponent Part(double x, double y, double w, double h) {
  TComponent c;
  c.alive = true;
  c.x = x;
  c.y = y;
  c.bodyWidth = w;
  c.bodyHeight = h;
  return c;
}

// Which objects count for the page-fit check, and where the page's edge lies (on it still fits).
TEST(BoardFitsPage, ObjectsThatCountAndThePageEdge) {
  struct Case {
    const char* what;
    std::function<void(Board&)> add;
    bool fits;
  };
  const Case cases[] = {
      {"empty board", [](Board&) {}, true},
      {"body edge on the page edge", [](Board& b) { b.BoardComponents.push_back(Part(95, 45, 10, 10)); }, true},
      {"body beyond the right edge", [](Board& b) { b.BoardComponents.push_back(Part(96, 0, 10, 10)); }, false},
      {"body beyond the top edge", [](Board& b) { b.BoardComponents.push_back(Part(0, -46, 10, 10)); }, false},
      {"dead component", [](Board& b) {
         b.BoardComponents.push_back(Part(500, 0, 10, 10));
         b.BoardComponents.back().alive = false;
       }, true},
      {"trace point outside", [](Board& b) {
         TNet n;
         n.alive = true;
         n.chains.push_back({});
         n.chains[0].points.resize(2);
         n.chains[0].points[1].y = 51;
         b.BoardNets.push_back(n);
       }, false},
      {"shape point outside", [](Board& b) {
         TPShape s;
         s.alive = true;
         s.points = {{0, 0}, {-101, 0}};
         b.BoardShapes.push_back(s);
       }, false},
      {"table corner outside", [](Board& b) {
         TPTable t;
         t.alive = true;
         t.x2 = 101;
         b.BoardTables.push_back(t);
       }, false},
      {"pour and outline do not count", [](Board& b) {
         TPlane pour;
         pour.alive = true;
         pour.outline = {{-500, -500}, {500, 500}, {0, 500}};
         b.BoardPlanes.push_back(pour);
         b.BoardOutline.vertices = {{-500, -500}, {500, 500}};
       }, true},
  };
  for (const Case& c : cases) {
    Board b;
    c.add(b);
    EXPECT_EQ(BoardFitsPage(b, 200, 100), c.fits) << c.what;
  }
}

TEST(CheckFitsPage, AsksOnlyWhenTheBoardLeavesThePage) {
  const common::TLanguage& lang = common::BuiltInLanguage(LanguageProgram());
  Board b;
  b.BoardComponents.push_back(Part(0, 0, 10, 10));
  std::vector<std::string> asked;
  bool answer = false;
  auto ask = [&](const std::string& text) {
    asked.push_back(text);
    return answer;
  };
  EXPECT_TRUE(CheckFitsPage(b, Page(200, 100), lang, ask));
  EXPECT_TRUE(asked.empty());
  b.BoardComponents[0].x = 150;
  EXPECT_FALSE(CheckFitsPage(b, Page(200, 100), lang, ask));
  answer = true;
  EXPECT_TRUE(CheckFitsPage(b, Page(200, 100), lang, ask));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].rfind("Плата выходит за границы области печати.", 0), 0u);
}

// Runs a command and gives back what it printed.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
    ::pclose(pipe);
  }
  return out;
}

// The page size pdfinfo reads from a PDF file, in points.
bool PdfPageSize(const std::filesystem::path& pdf, double& width, double& height) {
  const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>&1");
  const auto at = info.find("Page size:");
  if (at == std::string::npos) {
    ADD_FAILURE() << "pdfinfo (poppler-utils) gave no page size: " << info;
    return false;
  }
  return std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height) == 2;
}

// The centre of the first word `word` that pdftotext finds on the first page, in millimetres
// from the page's centre (x to the right, y downwards); false when the word is not there.
bool PdfWordCentre(const std::filesystem::path& pdf, const std::string& word, double& x,
                   double& y) {
  const std::string html = RunCommand("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
  double pageW = 0.0, pageH = 0.0;
  if (std::sscanf(html.c_str() + std::min(html.find("<page "), html.size()),
                  "<page width=\"%lf\" height=\"%lf\"", &pageW, &pageH) != 2)
    return false;
  const std::string tail = ">" + word + "</word>";
  const auto end = html.find(tail);
  if (end == std::string::npos) return false;
  const auto start = html.rfind("<word ", end);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (std::sscanf(html.c_str() + start,
                  "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x1, &y1, &x2,
                  &y2) != 4)
    return false;
  constexpr double kMmPerPoint = 25.4 / 72.0;
  x = ((x1 + x2) / 2.0 - pageW / 2.0) * kMmPerPoint;
  y = ((y1 + y2) / 2.0 - pageH / 2.0) * kMmPerPoint;
  return true;
}

// The grey level of a pixel of the PDF's first page rendered at one pixel per millimetre.
class PdfRaster {
 public:
  explicit PdfRaster(const std::filesystem::path& pdf) {
    const std::filesystem::path out = pdf.parent_path() / "raster";
    RunCommand("pdftoppm -r 25.4 -gray -singlefile '" + pdf.string() + "' '" + out.string() + "'");
    std::FILE* f = std::fopen((out.string() + ".pgm").c_str(), "rb");
    if (f == nullptr) return;
    int maxValue = 0;
    if (std::fscanf(f, "P5 %d %d %d", &width_, &height_, &maxValue) == 3 && maxValue == 255) {
      std::fgetc(f);
      pixels_.resize(static_cast<std::size_t>(width_) * height_);
      if (std::fread(pixels_.data(), 1, pixels_.size(), f) != pixels_.size()) pixels_.clear();
    }
    std::fclose(f);
  }
  bool Valid() const { return !pixels_.empty(); }
  int At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
};

class PrintToPdf : public ::testing::Test {
 protected:
  PrintToPdf() : printer_(QPrinter::HighResolution) {
    host_.page = Page(1260, 891);
    program_.Lang = common::BuiltInLanguage(LanguageProgram());
    program_.Model = vqtest::PrintFixtureBoard();
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString((folder_ / "board.pdf").string()));
    command_.Program = &program_;
    command_.Page = &host_;
    command_.Printer = &printer_;
    command_.PrintView = &previewView_;
    command_.AskYesNo = [this](const std::string& t) {
      asked_.push_back(t);
      return false;
    };
    command_.ShowMessage = [this](const std::string& t) { shown_.push_back(t); };
    previewView_.Scale = 0.75;
    previewView_.OriginX = 12;
    previewView_.Width = 600;
  }

  void ExpectPreviewViewBack() {
    EXPECT_DOUBLE_EQ(previewView_.Scale, 0.75);
    EXPECT_EQ(previewView_.OriginX, 12);
    EXPECT_EQ(previewView_.Width, 600);
    EXPECT_FALSE(program_.View.Options.IsPrinting);
    EXPECT_FALSE(program_.View.Options.PrintFactorActive);
    EXPECT_TRUE(program_.View.Flags.RedrawNeeded);
  }

  vqtest::TempFolder folder_;
  LayoutProgram program_;
  sheets::test::FakeHost host_;
  QPrinter printer_;
  TView previewView_;
  TPrintCommand command_;
  std::vector<std::string> asked_, shown_;
};

// An A3 landscape page printed to a PDF file: the file's page is the page of the settings, and
// the page settings are those of the paper afterwards.
TEST_F(PrintToPdf, FileHasThePageOfTheSettings) {
  bool dialogShown = false;
  command_.PrintDialog = [&](QPrinter& p) {
    dialogShown = true;
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    return true;
  };
  command_.Layout.PrintFactor = 2.0;
  program_.Settings.N_Stamp = true;
  ASSERT_EQ(PrintBoardCommand(command_), PrintOutcome::Printed) << (shown_.empty() ? "" : shown_[0]);
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(shown_.empty());
  double w = 0.0, h = 0.0;
  ASSERT_TRUE(PdfPageSize(folder_ / "board.pdf", w, h));
  EXPECT_NEAR(w, 420 / 25.4 * 72, 1.0);  // 1190.55 pt
  EXPECT_NEAR(h, 297 / 25.4 * 72, 1.0);  // 841.89 pt
  EXPECT_NEAR(host_.CurrentPage().sheetWidth, 1260, 0.01);
  EXPECT_NEAR(host_.CurrentPage().sheetHeight, 891, 0.01);
  EXPECT_EQ(host_.shownSizes.size(), 1u);
  ExpectPreviewViewBack();

  // On the paper: the frame's left line 20 mm in (the margin), and the trace at twice its page
  // point, (40, 20) x 2 world units = (26.7, 13.3) mm from the centre, 2 mm wide.
  const PdfRaster page(folder_ / "board.pdf");
  ASSERT_TRUE(page.Valid());
  EXPECT_LT(std::min(page.At(19, 100), page.At(20, 100)), 200);
  EXPECT_EQ(page.At(30, 100), 255);
  EXPECT_LT(page.At(210 + 27, 148 + 13), 200);
  EXPECT_EQ(page.At(210 + 13, 148 + 7), 255);  // where it would be at 100 %
}

// The mirror view mirrors the printed board, marking included, and leaves the page frame as it
// is: the frame's wide left margin stays at the left, the trace and the label change sides, and
// the label still reads as text.
TEST_F(PrintToPdf, MirrorViewMirrorsTheBoardButNotTheFrame) {
  TComponent c = Part(60, -60, 30, 12);
  c.refDes = "U7";
  c.mainLabelContent = 3;    // RefDes
  c.mainLabelPlacement = 2;  // above the body
  c.addLabelContent = 1;     // none
  program_.Model.BoardComponents.push_back(c);
  program_.Settings.N_Stamp = true;
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    program_.View.Options.Mirror = mirror;
    ASSERT_EQ(PrintBoardCommand(command_), PrintOutcome::Printed);
    EXPECT_EQ(program_.View.Options.Mirror, mirror);
    const double side = mirror ? -1.0 : 1.0;
    const PdfRaster page(folder_ / "board.pdf");
    ASSERT_TRUE(page.Valid());
    // The frame: 20 mm in at the left, 5 mm at the right, mirrored or not.
    EXPECT_LT(std::min(page.At(19, 100), page.At(20, 100)), 200);
    EXPECT_LT(std::min(page.At(414, 100), page.At(415, 100)), 200);
    EXPECT_EQ(page.At(400, 100), 255);
    // The trace, (10..70, 20) world units: 3.3..23.3 mm right of the centre, 6.7 mm below it.
    EXPECT_LT(page.At(static_cast<int>(210 + side * 13), 148 + 7), 200);
    EXPECT_EQ(page.At(static_cast<int>(210 - side * 13), 148 + 7), 255);
    // The label above the body at (20, -20) mm, centred on the body in either view.
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(PdfWordCentre(folder_ / "board.pdf", "U7", x, y));
    EXPECT_NEAR(x, side * 20.0, 1.0);
    EXPECT_LT(y, -22.0);
    EXPECT_GT(y, -30.0);
  }
}

TEST_F(PrintToPdf, PortraitPageGivesAPortraitFile) {
  host_.CurrentPage() = Page(630, 891);
  ASSERT_EQ(PrintBoardCommand(command_), PrintOutcome::Printed);
  double w = 0.0, h = 0.0;
  ASSERT_TRUE(PdfPageSize(folder_ / "board.pdf", w, h));
  EXPECT_NEAR(w, 595.28, 1.0);
  EXPECT_NEAR(h, 841.89, 1.0);
}

TEST_F(PrintToPdf, UnwritableFileIsReported) {
  const std::filesystem::path bad = folder_ / "missing" / "board.pdf";
  printer_.setOutputFileName(QString::fromStdString(bad.string()));
  EXPECT_EQ(PrintBoardCommand(command_), PrintOutcome::Failed);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Не удалось сохранить файл: " + bad.string());
  EXPECT_FALSE(std::filesystem::exists(bad));
  ExpectPreviewViewBack();
}

TEST_F(PrintToPdf, OffThePageAndAnsweredNoOrCancelledPrintsNothing) {
  program_.Model.BoardNets[0].chains[0].points[1].x = 1000;
  EXPECT_EQ(PrintBoardCommand(command_), PrintOutcome::NotFitting);
  EXPECT_EQ(asked_.size(), 1u);

  program_.Model = vqtest::PrintFixtureBoard();
  command_.PrintDialog = [](QPrinter&) { return false; };
  EXPECT_EQ(PrintBoardCommand(command_), PrintOutcome::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "board.pdf"));
  EXPECT_NEAR(host_.CurrentPage().sheetWidth, 1260, 1e-9);
  ExpectPreviewViewBack();
}

TEST_F(PrintToPdf, WhileThePreviewDrawsThePageFitIsNotAsked) {
  program_.Model.BoardNets[0].chains[0].points[1].x = 1000;
  program_.View.Options.PreviewDrawing = true;
  EXPECT_EQ(PrintBoardCommand(command_), PrintOutcome::Printed);
  EXPECT_TRUE(asked_.empty());
}

}  // namespace
}  // namespace layout
