#include <gtest/gtest.h>

#include <QTest>

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <functional>
#include <vector>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <set>
#include <regex>
#include <map>
#include <string>
#include <utility>

#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/shell/drill_export.h"
#include "layout/shell/dxf_export.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/settings.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_texts.h"

namespace {

const auto* const kDrillDxfExportEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Available(const char* probe) { return std::system(probe) == 0; }

// A hole as the board's records give it: where it is, its drill, what makes it (the dialog's
// source boxes: 0 pads, 1 vias, 2 mounting holes) and which copper layers it passes (empty:
// every one).
struct RecordHole {
  double x, y, diameter;
  int source;
  std::set<int> layers;
  bool Plated() const { return source != 2; }
};

// The holes of the board with every kind of object (four layers), read from its records.
std::vector<RecordHole> HolesOfTheRecords(const layout::Board& b) {
  std::vector<RecordHole> holes;
  for (const layout::TComponent& c : b.BoardComponents) {
    for (int i = 1; i + 1 < static_cast<int>(c.pads.size()); ++i) {
      const common::TContact& pad = c.pads[static_cast<std::size_t>(i)];
      if (pad.number == i && !pad.surface && pad.hole > 0)
        holes.push_back({layout::PadX(c, i), layout::PadY(c, i), pad.hole, 0, {}});
    }
    for (int i = 1; i + 1 < static_cast<int>(c.holes.size()); ++i) {
      const common::TComHole& h = c.holes[static_cast<std::size_t>(i)];
      if (h.live) holes.push_back({layout::MountHoleX(c, i), layout::MountHoleY(c, i), h.holeDiameter, 2, {}});
    }
  }
  // The vias (diameter less twice the ring): top to layer 1, layer 1 to 2, top to bottom.
  holes.push_back({60, 30, 3, 1, {0, 1}});
  holes.push_back({100, 40, 2, 1, {1, 2}});
  holes.push_back({20, 120, 2, 1, {}});
  return holes;
}

// A hit of a drill program: position and drill in the file's units, rounded to its last digit.
using Hit = std::tuple<long, long, long>;

struct DrillProgram {
  bool metric = false;
  std::map<int, double> tools;  // number -> diameter
  std::multiset<Hit> hits;
  std::string error;
};

// Reads the program as a drilling machine would: the unit line, the tools, then modal X and Y
// words under the tool last selected.
DrillProgram ParseDrill(const std::string& text) {
  DrillProgram p;
  std::istringstream in(text);
  std::string line;
  const std::regex def(R"(T(\d+)C([0-9.]+))"), select(R"(T(\d+))"),
      hit(R"((?:X([+-]\d+))?(?:Y([+-]\d+))?)");
  std::smatch m;
  bool body = false;
  int tool = -1;
  long x = 0, y = 0;
  bool haveX = false, haveY = false;
  while (std::getline(in, line)) {
    if (line.empty() || line.back() != '\r') {
      if (!line.empty()) p.error = "line without CR LF: " + line;
      continue;
    }
    line.pop_back();
    if (!body) {
      if (line == "METRIC,0000.00") p.metric = true;
      else if (std::regex_match(line, m, def)) p.tools[std::stoi(m[1])] = std::stod(m[2]);
      else if (line == "%") body = true;
      continue;
    }
    if (line == "T00" || line == "M30") continue;
    if (std::regex_match(line, m, select)) {
      tool = std::stoi(m[1]);
      if (!p.tools.count(tool)) p.error = "tool not defined: " + line;
      continue;
    }
    if (!std::regex_match(line, m, hit)) {
      p.error = "not a hit: " + line;
      continue;
    }
    if (m[1].matched) x = std::stol(m[1]), haveX = true;
    if (m[2].matched) y = std::stol(m[2]), haveY = true;
    if (tool < 0 || !haveX || !haveY) p.error = "hit before its tool or its first coordinates";
    const double unit = p.metric ? 1000.0 : 10000.0;
    p.hits.insert({x, y, std::lround(p.tools[tool] * unit)});
  }
  return p;
}

std::string Show(const std::multiset<Hit>& s) {
  std::ostringstream out;
  for (const Hit& h : s) out << "(" << std::get<0>(h) << "," << std::get<1>(h) << "," << std::get<2>(h) << ") ";
  return out.str();
}

// Each hit of one list paired with one of the other within tol of the last digit.
bool SameHits(const std::multiset<Hit>& a, const std::multiset<Hit>& b, long tol) {
  if (a.size() != b.size()) return false;
  std::vector<Hit> left(b.begin(), b.end());
  for (const Hit& k : a) {
    const auto it = std::find_if(left.begin(), left.end(), [&](const Hit& q) {
      return std::abs(std::get<0>(q) - std::get<0>(k)) <= tol &&
             std::abs(std::get<1>(q) - std::get<1>(k)) <= tol &&
             std::abs(std::get<2>(q) - std::get<2>(k)) <= tol;
    });
    if (it == left.end()) return false;
    left.erase(it);
  }
  return true;
}

class ExportWindows : public ::testing::Test {
 protected:
  ExportWindows() {
    settings_.UnitFactor = 3.0;
    settings_.UnitLabel = "mm";
    settings_.drilldx = settings_.drilldy = 30;
    settings_.boutlinewidth = 0.75;
    settings_.MarkFontName = "DejaVu Sans";
    settings_.MarkFontSize = 5;
    settings_.MarkLineWidth = 0.75;
    settings_.TableLineWidth = 0.75;
  }
  layout::TGerberContext Context() {
    return {&board_, &settings_, &common::BuiltInLanguage(layout::LanguageProgram()), &labels_};
  }
  // Answers the boxes in turn from the list (the last answer repeats), recording their texts.
  platform::ScopedDialogHook Answer(std::vector<MsgResult> answers) {
    return platform::ScopedDialogHook([this, answers](const DialogRequest& r) {
      asked_.push_back(r.text);
      const std::size_t i = std::min(asked_.size() - 1, answers.size() - 1);
      return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : answers[i], {}};
    });
  }
  // A save dialog that gives the files in turn and then cancels.
  std::function<QString()> Files(std::vector<std::filesystem::path> files) {
    return [this, files]() mutable {
      ++saveDialogs_;
      if (files.empty()) return QString();
      const QString f = QString::fromStdString(files.front().string());
      files.erase(files.begin());
      return f;
    };
  }

  vqtest::TempFolder folder_;
  layout::Board board_ = layout::testing::FixtureBoard();
  layout::LayoutSettings settings_;
  layout::LabelMenuChecks labels_;
  std::vector<std::string> asked_;
  int saveDialogs_ = 0;
};

TEST_F(ExportWindows, DrillDialogListsToolsLayersAndOffsets) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  EXPECT_EQ(form.windowTitle().toStdString(), "Экспорт N/C Drill");
  EXPECT_EQ(form.ListBox1->count(), 2);
  ASSERT_EQ(form.StringGrid1->rowCount(), 4);  // heading and three tools
  EXPECT_EQ(form.StringGrid1->item(0, 1)->text().toStdString(), "Инструмент");
  EXPECT_EQ(form.Edit3->text().toStdString(), "10");
  form.Button1->click();
  EXPECT_EQ(form.StringGrid1->item(3, 1)->text().toStdString(), "T03");
  // A number typed for the first tool that the second one has is refused.
  auto hook = Answer({MsgResult::Ok});
  form.StringGrid1->setCurrentCell(1, 0);
  EXPECT_EQ(form.Edit1->text().toStdString(), "1");
  form.Edit1->setText("2");
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.Export().DrillTools[0].number, 1);
  EXPECT_EQ(asked_.size(), 1u);
  form.Edit1->setText("7");
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text().toStdString(), "T07");
  // A source box rebuilds the tools, with their numbers cleared.
  form.CB_MtHoles->click();
  EXPECT_EQ(form.StringGrid1->rowCount(), 3);
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text().toStdString(), "");
}

// A tool number is checked against the other tools once it is typed whole: the 1 of 12 is no
// duplicate of T01. A duplicate left in the box, by Enter or by a click elsewhere, is refused
// and the tool keeps its number. Enter in the box exports ("Экспорт" is the window's OK) once
// the number is taken, and not after a refusal.
TEST_F(ExportWindows, DrillToolNumberIsCheckedOnceTypedWhole) {
  layout::TDrillForm form(nullptr, Context());
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));  // a click moves the keyboard
  form.FormShow();
  form.Button1->click();  // T01, T02, T03
  form.SaveDialog1 = Files({});  // the export's file window given up
  auto hook = Answer({MsgResult::Ok});
  const auto clickRow = [&](int row) {
    QWidget* cells = form.StringGrid1->viewport();
    const QRect r = form.StringGrid1->visualItemRect(form.StringGrid1->item(row, 0));
    QTest::mouseClick(cells, Qt::LeftButton, {}, r.center());
  };
  const auto type = [&](const char* text) {
    form.Edit1->setFocus(Qt::MouseFocusReason);
    form.Edit1->selectAll();
    QTest::keyClicks(form.Edit1, text);
  };
  clickRow(2);
  ASSERT_EQ(form.Edit1->text().toStdString(), "2");
  type("12");
  EXPECT_TRUE(asked_.empty()) << asked_.front();
  EXPECT_EQ(form.StringGrid1->item(2, 1)->text().toStdString(), "T12");
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(saveDialogs_, 1);

  for (const char* how : {"Enter", "a click on another row"}) {
    SCOPED_TRACE(how);
    clickRow(2);
    type("3");
    EXPECT_TRUE(asked_.empty());
    if (std::string(how) == "Enter")
      QTest::keyClick(form.Edit1, Qt::Key_Return);
    else
      clickRow(1);
    EXPECT_EQ(asked_, std::vector<std::string>{"Инструмент с таким номером уже есть"});
    EXPECT_EQ(form.Export().DrillTools[1].number, 12);
    EXPECT_EQ(form.Export().DrillTools[2].number, 3);
    EXPECT_EQ(saveDialogs_, 1);
    asked_.clear();
  }
  form.close();
}

TEST_F(ExportWindows, DrillExportAsksForNumbersAndOverwrite) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  const auto file = folder_.Path() / "board.drl";
  {
    auto hook = Answer({MsgResult::No});  // no automatic numbers: nothing written
    form.SaveDialog1 = Files({file});
    form.Button4->click();
    EXPECT_EQ(saveDialogs_, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  {
    auto hook = Answer({MsgResult::Yes});
    form.SaveDialog1 = Files({file});
    form.Button4->click();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(asked_.back(), common::BuiltInLanguage(layout::LanguageProgram()).LangMessages[78]);
    EXPECT_NE(ReadText(file).find("INCH\r\nT01C0.0394\r\nT02C0.0262\r\nT03C0.0525"), std::string::npos);
  }
  asked_.clear();
  std::ofstream(file) << "old";
  {
    // No: the save dialog again; the second file exists too and the answer is Cancel.
    auto hook = Answer({MsgResult::No, MsgResult::Cancel});
    form.SaveDialog1 = Files({file, file});
    form.Button4->click();
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(ReadText(file), "old");
  }
}

TEST_F(ExportWindows, DrillOffsetsAreStoredOnCloseAndBadTextIsReported) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  form.Edit3->setText("5");
  form.Edit4->setText("-");
  auto hook = Answer({MsgResult::Ok});
  form.close();
  EXPECT_EQ(settings_.drilldx, 15);
  EXPECT_EQ(settings_.drilldy, 30);
  form.FormShow();
  form.Edit3->setText("1x");  // pasted
  form.close();
  EXPECT_EQ(settings_.drilldx, 15);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find("1x"), std::string::npos);
}

TEST_F(ExportWindows, DrillPreviewDrawsTheHoles) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  form.Button2->click();
  const QImage& img = form.Preview()->Picture();
  ASSERT_FALSE(img.isNull());
  int black = 0, red = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      black += p == qRgb(0, 0, 0);
      red += p == qRgb(255, 0, 0);
    }
  EXPECT_GT(black, 100);
  EXPECT_GT(red, 20);
  form.Preview()->hide();
}

TEST_F(ExportWindows, DxfDialogExportsTheSelectedLayers) {
  layout::TDxfForm form(nullptr, Context());
  form.FormShow();
  EXPECT_EQ(form.windowTitle().toStdString(), "Экспорт DXF");
  ASSERT_EQ(form.ListBox1->count(), 13);
  EXPECT_EQ(form.ListBox1->item(0)->text().toStdString(), "Верхняя графика");
  EXPECT_EQ(form.Edit6->text().toStdString(), "0.25");
  form.Edit6->setText("0");
  EXPECT_EQ(settings_.boutlinewidth, 0.03);
  form.Edit1->setText("0.1");
  EXPECT_NEAR(settings_.pmask, 0.3, 1e-12);
  form.Button3->click();
  EXPECT_EQ(form.ListBox1->selectedItems().size(), 13);
  const auto file = folder_.Path() / "board";
  auto hook = Answer({MsgResult::Yes});
  form.SaveDialog1 = Files({file});
  form.show();
  form.Button1->click();
  const std::string text = ReadText(folder_.Path() / "board.dxf");
  EXPECT_NE(text.find("AC1009"), std::string::npos);
  EXPECT_NE(text.find("POLYLINE"), std::string::npos);
  EXPECT_FALSE(form.isVisible());  // closed after the export
  // A second export into the same file: Cancel leaves it as it was.
  form.show();
  form.SaveDialog1 = Files({folder_.Path() / "board.dxf"});
  auto cancel = Answer({MsgResult::Cancel});
  form.Button1->click();
  EXPECT_EQ(ReadText(folder_.Path() / "board.dxf"), text);
  EXPECT_TRUE(form.isVisible());
  form.close();
}

// The three export windows, each with its layer list and what shows it.
struct ExportLayerLists {
  explicit ExportLayerLists(const layout::TGerberContext& context)
      : dxf(nullptr, context), drill(nullptr, context), gerber(nullptr, context) {}
  struct Case {
    const char* window;
    QDialog* form;
    std::function<void()> show;
    QListWidget* list;
  };
  std::vector<Case> Cases() {
    return {{"DXF", &dxf, [this] { dxf.FormShow(); }, dxf.ListBox1},
            {"N/C Drill", &drill, [this] { drill.FormShow(); }, drill.ListBox1},
            {"Gerber", &gerber, [this] { gerber.FormShow(); }, gerber.ListBox2}};
  }
  static std::vector<int> Chosen(const QListWidget* list) {
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  layout::TDxfForm dxf;
  layout::TDrillForm drill;
  layout::TExpForm gerber;
};

// The layer lists of the export windows are chosen by clicks, several rows at once: a letter
// typed into one chooses no row and drops none (it would land on a row of that letter and add
// or drop it); Space still adds or drops the current row.
TEST_F(ExportWindows, TypedLettersChooseNoLayer) {
  ExportLayerLists windows(Context());
  const auto chosen = &ExportLayerLists::Chosen;
  for (const ExportLayerLists::Case& c : windows.Cases()) {
    SCOPED_TRACE(c.window);
    c.form->show();
    c.show();
    QListWidget* list = c.list;
    ASSERT_GE(list->count(), 2);
    list->item(1)->setSelected(true);
    list->setFocus(Qt::MouseFocusReason);
    const std::vector<int> before = chosen(list);
    for (int i = 0; i < list->count(); ++i) {
      // The rows' letters are Cyrillic, which QTest cannot type: the key events are the ones a
      // keyboard gives.
      const QString letter = list->item(i)->text().left(1);
      const int key = letter.toUpper().at(0).unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
      QApplication::sendEvent(list, &press);
      QApplication::sendEvent(list, &release);
    }
    EXPECT_EQ(chosen(list), before);
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(list->item(0)->isSelected());
    c.form->close();
  }
}

// The layer lists of the export windows choose as many-choice lists do: a click chooses the
// clicked layer alone (one file per layer, clicked one after the other), Ctrl+click adds or takes
// a layer, Shift+click the layers from the last one clicked.
TEST_F(ExportWindows, AClickChoosesTheClickedLayerAlone) {
  ExportLayerLists windows(Context());
  const auto chosen = &ExportLayerLists::Chosen;
  for (const ExportLayerLists::Case& c : windows.Cases()) {
    SCOPED_TRACE(c.window);
    c.form->show();
    c.show();
    QListWidget* list = c.list;
    ASSERT_GE(list->count(), 2);
    const auto click = [list](int row, Qt::KeyboardModifiers keys = {}) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                        list->visualItemRect(list->item(row)).center());
    };
    click(0);
    EXPECT_EQ(chosen(list), std::vector<int>{0});
    click(1);
    EXPECT_EQ(chosen(list), std::vector<int>{1});
    click(0, Qt::ControlModifier);
    EXPECT_EQ(chosen(list), (std::vector<int>{0, 1}));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(chosen(list), std::vector<int>{0});
    if (list->count() >= 3) {
      click(2, Qt::ShiftModifier);
      EXPECT_EQ(chosen(list), (std::vector<int>{0, 1, 2}));
    }
    c.form->close();
  }
}

TEST_F(ExportWindows, WindowsTakeTheLanguageTexts) {
  common::TLanguage lang = common::BuiltInLanguage(layout::LanguageProgram());
  lang.LangForms[24][16].Text = "Write";
  lang.LangForms[52][10].Text = "Holes";
  lang.LangForms[52][12].Text = "Plated";
  auto ctx = Context();
  ctx.language = &lang;
  layout::TDrillForm drill(nullptr, ctx);
  EXPECT_EQ(drill.Button4->text().toStdString(), "Write");
  layout::TDxfForm dxf(nullptr, ctx);
  EXPECT_EQ(dxf.RG_Holes->title().toStdString(), "Holes");
  EXPECT_EQ(dxf.RG_Holes->Items()[1].toStdString(), "Plated");
}

// "No" at the overwrite question only asks for another name: the apertures keep the codes the
// user agreed to, so the question about them does not come again.
TEST_F(ExportWindows, GerberNoAtOverwriteAsksForAnotherNameWithoutRebuilding) {
  layout::TExpForm form(nullptr, Context());
  form.FormShow();
  form.ListBox2->item(4)->setSelected(true);  // top copper
  const auto taken = folder_.Path() / "taken.gbr";
  const auto other = folder_.Path() / "other.gbr";
  std::ofstream(taken) << "old";
  std::ofstream(other) << "old";
  // codes: Yes; replace taken.gbr: No; replace other.gbr: Yes
  auto hook = Answer({MsgResult::Yes, MsgResult::No, MsgResult::Yes});
  form.SaveDialog1 = Files({taken, other});
  form.Button4->click();
  const std::string codes = form.Message(42);
  EXPECT_EQ(std::count(asked_.begin(), asked_.end(), codes), 1);
  EXPECT_EQ(saveDialogs_, 2);
  EXPECT_EQ(ReadText(taken), "old");
  EXPECT_EQ(ReadText(other).rfind("G04 ", 0), 0u);
  EXPECT_TRUE(form.Export().GerberCommands.empty());
}

// The raster step ("Точность распознавания") takes each key at once; a step past what a length
// box holds is not taken, and leaving the box says so: no aperture the size of a board. Enter
// that finds the step refused exports nothing; with the step taken, Enter presses "Экспорт",
// the window's OK.
TEST_F(ExportWindows, GerberRasterStepPastItsLimitIsRefused) {
  layout::TExpForm form(nullptr, Context());
  form.show();
  form.FormShow();
  auto hook = Answer({MsgResult::Ok});
  form.Edit5->setFocus(Qt::MouseFocusReason);
  form.Edit5->selectAll();
  QTest::keyClicks(form.Edit5, "1");
  EXPECT_DOUBLE_EQ(settings_.recognizestep, 3.0);
  QTest::keyClicks(form.Edit5, "999");
  EXPECT_TRUE(asked_.empty()) << asked_.front();
  QTest::keyClick(form.Edit5, Qt::Key_Return);
  EXPECT_EQ(asked_, std::vector<std::string>{"Число \"1999\" вне допустимого диапазона"});
  EXPECT_DOUBLE_EQ(settings_.recognizestep, 597.0);  // "199", the last step within
  EXPECT_EQ(form.Edit5->text().toStdString(), "199");
  for (const auto& a : form.Export().Apertures)
    EXPECT_LE(std::max(a.Width, a.Height), 5000.0) << a.Name;
  // Enter with the step taken presses "Экспорт", which asks for the layers to export.
  QTest::keyClick(form.Edit5, Qt::Key_Return);
  EXPECT_EQ(asked_, (std::vector<std::string>{"Число \"1999\" вне допустимого диапазона",
                                              "Не выбран ни один слой для экспорта"}));
  form.close();
}

// A length typed into any length box of the export windows (Gerber, its drill symbols, N/C drill,
// DXF) passes through "." and "-." on its way to ".5" and "-.5": nothing is said at any key, the
// box holds what was typed, and a setting the box changes as it is typed takes the whole number
// (the raster step and the border width no less than their least).
TEST_F(ExportWindows, LengthsBeginningWithAPointAreTypedWithoutAWord) {
  layout::TExpForm gerber(nullptr, Context());
  layout::TDrillForm drill(nullptr, Context());
  layout::TDxfForm dxf(nullptr, Context());
  gerber.show();
  gerber.FormShow();
  gerber.CB_Drills->click();
  layout::THolesForm* holes = nullptr;
  for (QDialog* d : gerber.findChildren<QDialog*>())
    if (auto* h = dynamic_cast<layout::THolesForm*>(d)) holes = h;
  ASSERT_NE(holes, nullptr);
  holes->FormShow();
  holes->show();
  drill.show();
  drill.FormShow();
  dxf.FormShow();
  dxf.show();
  auto hook = Answer({MsgResult::Ok});
  struct Box {
    const char* what;
    QLineEdit* box;
    const double* setting;  // the setting it changes as it is typed; none: taken later
    double least;           // the least the setting takes
  };
  const double none = -std::numeric_limits<double>::infinity();
  const Box boxes[] = {
      {"Gerber mask swell", gerber.Edit1, &settings_.pmask, none},
      {"Gerber paste margin", gerber.Edit2, &settings_.ppaste, none},
      {"Gerber raster step", gerber.Edit5, &settings_.recognizestep, 0.15},
      {"Gerber border width", gerber.Edit6, &settings_.boutlinewidth, 0.03},
      {"Gerber origin X", gerber.Edit3, nullptr, none},
      {"Gerber origin Y", gerber.Edit4, nullptr, none},
      {"drill symbol size", holes->Edit1, nullptr, none},
      {"drill symbol line width", holes->Edit2, nullptr, none},
      {"N/C drill origin X", drill.Edit3, nullptr, none},
      {"N/C drill origin Y", drill.Edit4, nullptr, none},
      {"DXF mask swell", dxf.Edit1, &settings_.pmask, none},
      {"DXF paste margin", dxf.Edit2, &settings_.ppaste, none},
      {"DXF border width", dxf.Edit6, &settings_.boutlinewidth, 0.03},
      {"DXF origin X", dxf.Edit3, nullptr, none},
      {"DXF origin Y", dxf.Edit4, nullptr, none},
  };
  for (const Box& b : boxes)
    for (const double length : {0.5, -0.5}) {
      const std::string text = (length < 0 ? "-." : ".") + std::string("5");
      SCOPED_TRACE(std::string(b.what) + ": " + text);
      // Leaving the box before may rightly refuse what it holds ("-.5" as a symbol size).
      b.box->setFocus(Qt::MouseFocusReason);
      b.box->selectAll();
      asked_.clear();
      for (const char key : text) {
        QTest::keyClicks(b.box, QString(QChar(key)));
        EXPECT_TRUE(asked_.empty()) << "at \"" << key << "\": " << asked_.front();
        asked_.clear();
      }
      EXPECT_EQ(b.box->text().toStdString(), text);
      if (b.setting != nullptr) EXPECT_DOUBLE_EQ(*b.setting, std::max(b.least, length * 3.0));
    }
  holes->hide();
  gerber.close();
  drill.close();
  dxf.close();
}

// The other length boxes of the Gerber window, and those of the DXF window, hold to the same
// limit as the raster step: a mask swell, paste margin or border width past it is refused once
// typed whole (Enter in the box), with the message every length box gives; the setting keeps
// the last value within it and nothing is exported.
TEST_F(ExportWindows, LengthsPastTheirLimitAreRefused) {
  layout::TExpForm gerber(nullptr, Context());
  layout::TDxfForm dxf(nullptr, Context());
  gerber.show();
  gerber.FormShow();
  dxf.show();
  dxf.FormShow();
  gerber.SaveDialog1 = Files({});
  dxf.SaveDialog1 = Files({});
  struct BoxCase {
    const char* name;
    QLineEdit* box;
    double* setting;
  };
  const BoxCase boxes[] = {{"Gerber swell", gerber.Edit1, &settings_.pmask},
                           {"Gerber paste margin", gerber.Edit2, &settings_.ppaste},
                           {"Gerber border", gerber.Edit6, &settings_.boutlinewidth},
                           {"DXF swell", dxf.Edit1, &settings_.pmask},
                           {"DXF paste margin", dxf.Edit2, &settings_.ppaste},
                           {"DXF border", dxf.Edit6, &settings_.boutlinewidth}};
  for (const BoxCase& c : boxes) {
    SCOPED_TRACE(c.name);
    asked_.clear();
    auto hook = Answer({MsgResult::Ok});
    c.box->setFocus(Qt::MouseFocusReason);
    c.box->selectAll();
    QTest::keyClicks(c.box, "1999");
    EXPECT_TRUE(asked_.empty()) << asked_.front();
    QTest::keyClick(c.box, Qt::Key_Return);
    EXPECT_EQ(asked_, std::vector<std::string>{"Число \"1999\" вне допустимого диапазона"});
    EXPECT_DOUBLE_EQ(*c.setting, 597.0);  // "199", the last value within
    EXPECT_EQ(c.box->text().toStdString(), "199");
  }
  EXPECT_EQ(saveDialogs_, 0);
  gerber.close();
  dxf.close();
}

// However the Gerber window is closed, Escape included (which ends a dialog without a close
// event), its origin offsets are kept and its preview goes with it.
TEST_F(ExportWindows, GerberOffsetsAreStoredHoweverTheWindowCloses) {
  for (const char* how : {"close", "escape"}) {
    SCOPED_TRACE(how);
    settings_.gerberdx = settings_.gerberdy = 30;
    layout::TExpForm form(nullptr, Context());
    form.FormShow();
    form.show();
    form.Button1->click();  // the preview
    form.Edit3->setText("5");
    form.Edit4->setText("2");
    if (std::string(how) == "close") form.close();
    else QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(settings_.gerberdx, 15);
    EXPECT_EQ(settings_.gerberdy, 6);
    for (QWidget* w : form.findChildren<QWidget*>())
      if (w->isWindow()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
  }
}

// Without a layer the file would hold its header only: the export says so and asks for no file,
// in the drawing mode of the drill symbols as well.
TEST_F(ExportWindows, GerberWithNoLayerChosenRefusesWithAMessage) {
  layout::TExpForm form(nullptr, Context());
  form.FormShow();
  for (int i = 0; i < form.ListBox2->count(); ++i) form.ListBox2->item(i)->setSelected(false);
  auto hook = Answer({MsgResult::Yes});
  form.SaveDialog1 = Files({folder_.Path() / "empty.gbr"});
  for (bool drills : {false, true}) {
    form.CB_Drills->setChecked(drills);
    asked_.clear();
    form.Button4->click();
    EXPECT_EQ(asked_, std::vector<std::string>{form.Message(layout::kMsgNoGerberLayer)}) << drills;
  }
  EXPECT_EQ(form.Message(layout::kMsgNoGerberLayer), "Не выбран ни один слой для экспорта");
  EXPECT_EQ(saveDialogs_, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "empty.gbr"));
}

// Every export window shows the display unit beside its lengths as it is at each showing, also
// when the unit changed since the window was shown last.
TEST_F(ExportWindows, UnitLabelsFollowTheDisplayUnitAtEveryShowing) {
  layout::TExpForm gerber(nullptr, Context());
  layout::TDxfForm dxf(nullptr, Context());
  layout::TDrillForm drill(nullptr, Context());
  struct Case {
    const char* window;
    std::function<void()> show;
    std::vector<QLabel*> labels;
  };
  const Case cases[] = {
      {"Gerber", [&] { gerber.FormShow(); },
       {gerber.Label1, gerber.Label2, gerber.Label3, gerber.Label4, gerber.Label5, gerber.Label6}},
      {"DXF", [&] { dxf.FormShow(); }, {dxf.Label2, dxf.Label3, dxf.Label4, dxf.Label5, dxf.Label6}},
      {"drill", [&] { drill.FormShow(); }, {drill.Label1, drill.Label2}},
  };
  for (const Case& c : cases) {
    settings_.UnitFactor = 3.0;
    settings_.UnitLabel = "mm";
    c.show();
    settings_.UnitFactor = 76.2;
    settings_.UnitLabel = "in";
    c.show();
    for (QLabel* l : c.labels) EXPECT_EQ(l->text().toStdString(), "in") << c.window;
  }
}

// The DXF window keeps its origin offsets from one showing to the next: after a change of the
// display unit each keeps its length (10 mm shows as 0.394 in and still exports 30 units), and
// back in millimetres it reads as typed.
TEST_F(ExportWindows, DxfOffsetsKeepTheirLengthWhenTheUnitChanges) {
  layout::TDxfForm dxf(nullptr, Context());
  auto hook = Answer({MsgResult::Yes});
  const auto exported = [&](const char* name) {
    dxf.SaveDialog1 = Files({folder_.Path() / name});
    dxf.Button1->click();
    ASSERT_FALSE(dxf.isVisible()) << "closed after the export";
  };
  dxf.FormShow();  // as the File menu shows it
  dxf.show();
  dxf.Button3->click();  // every layer
  dxf.Edit3->setFocus();
  dxf.Edit3->selectAll();
  QTest::keyClicks(dxf.Edit3, "10");
  EXPECT_DOUBLE_EQ(dxf.Options().OffsetX, 30.0);
  exported("mm.dxf");
  settings_.UnitFactor = 76.2;
  settings_.UnitLabel = "in";
  dxf.FormShow();
  dxf.show();
  EXPECT_EQ(dxf.Edit3->text().toStdString(), "0.394");
  EXPECT_DOUBLE_EQ(dxf.Options().OffsetX, 30.0);
  EXPECT_DOUBLE_EQ(dxf.Options().OffsetY, 0.0);
  dxf.Button3->click();
  exported("in.dxf");
  EXPECT_TRUE(ReadText(folder_.Path() / "in.dxf") == ReadText(folder_.Path() / "mm.dxf"))
      << "the same offset written";
  settings_.UnitFactor = 3.0;
  settings_.UnitLabel = "mm";
  dxf.FormShow();
  dxf.show();
  EXPECT_EQ(dxf.Edit3->text().toStdString(), "10");
  EXPECT_DOUBLE_EQ(dxf.Options().OffsetX, 30.0);
  dxf.close();
}

// The drill symbols' size and line width are kept from one showing to the next: after a change
// of the display unit each keeps its length (1.2 mm shows as 0.047 in and still draws 1.2 mm
// symbols), and back in millimetres it reads as it was.
TEST_F(ExportWindows, DrillSymbolSizesKeepTheirLengthWhenTheUnitChanges) {
  layout::TExpForm gerber(nullptr, Context());
  auto hook = Answer({MsgResult::Ok});
  // "Установка символов" as the user opens it: what its two boxes show.
  const auto symbolBoxes = [&gerber] {
    std::pair<std::string, std::string> shown;
    QTimer::singleShot(0, [&shown] {
      auto* holes = dynamic_cast<layout::THolesForm*>(QApplication::activeModalWidget());
      ASSERT_NE(holes, nullptr);
      shown = {holes->Edit1->text().toStdString(), holes->Edit2->text().toStdString()};
      holes->reject();
    });
    gerber.Button3->click();
    return shown;
  };
  struct Step {
    double unitFactor;
    const char* label;
    const char* size;
    const char* width;
  };
  const Step steps[] = {{3.0, "mm", "1.2", "0.2"}, {76.2, "in", "0.047", "0.008"}, {3.0, "mm", "1.2", "0.2"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    settings_.UnitFactor = step.unitFactor;
    settings_.UnitLabel = step.label;
    gerber.FormShow();
    gerber.show();
    gerber.CB_Drills->setChecked(true);
    EXPECT_EQ(symbolBoxes(), std::make_pair(std::string(step.size), std::string(step.width)));
    const layout::TGerberOptions o = gerber.Options();
    EXPECT_DOUBLE_EQ(o.SymbolSize, 3.6);
    EXPECT_DOUBLE_EQ(o.SymbolLineWidth, 0.6);
    gerber.close();
  }
  EXPECT_TRUE(asked_.empty()) << asked_.front();
}

// Codes typed into "Список апертур" reach the file: typing is not interrupted, a code another
// aperture has is refused once when the box is left, and the export then asks nothing and
// defines the code typed.
TEST_F(ExportWindows, GerberCodesTypedInTheApertureListReachTheFile) {
  layout::TExpForm form(nullptr, Context());
  form.FormShow();
  form.show();
  form.ListBox2->item(4)->setSelected(true);  // top copper
  auto* list = form.findChild<layout::TG_Apertures*>();
  ASSERT_NE(list, nullptr);
  list->FormShow();
  list->show();
  QApplication::setActiveWindow(list);
  ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  QTest::mouseClick(list->findChild<QPushButton*>("Button2"), Qt::LeftButton);  // "Авто"
  const auto& apertures = form.Export().Apertures;
  ASSERT_GE(apertures.size(), 2u);
  ASSERT_EQ(apertures[1].Name, "D11");
  list->StringGrid1->setCurrentCell(1, 0);  // the second aperture
  auto hook = Answer({MsgResult::Yes});
  list->Edit1->setFocus(Qt::OtherFocusReason);
  list->Edit1->selectAll();
  QTest::keyClicks(list->Edit1, "25");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(apertures[1].Name, "D25");
  EXPECT_EQ(list->StringGrid1->item(1, 1)->text().toStdString(), "D25");
  list->StringGrid1->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(asked_.empty()) << "a code of its own";

  // The code of the first aperture: nothing while typing, one refusal when the box is left.
  list->Edit1->setFocus(Qt::OtherFocusReason);
  list->Edit1->selectAll();
  QTest::keyClicks(list->Edit1, "10");
  EXPECT_TRUE(asked_.empty());
  list->StringGrid1->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(apertures[1].Name, "D25");
  EXPECT_EQ(list->Edit1->text().toStdString(), "25");
  EXPECT_EQ(list->StringGrid1->item(1, 1)->text().toStdString(), "D25");
  list->accept();

  asked_.clear();
  const auto file = folder_.Path() / "top.gbr";
  form.SaveDialog1 = Files({file});
  form.Button4->click();
  EXPECT_TRUE(asked_.empty()) << asked_.front();
  const std::string text = ReadText(file);
  EXPECT_NE(text.find("%ADD25"), std::string::npos) << text;
  EXPECT_NE(text.find("%ADD10"), std::string::npos);
  form.close();
}

TEST_F(ExportWindows, DrillOffsetsTakeASignAndDecimals) {
  layout::TDrillForm form(nullptr, Context());
  const QString sep{QChar(common::LocaleDecimalSeparator())};
  for (const QString& text : {QString("-2") + sep + "5", QString("12") + sep + "75", QString("-")}) {
    QString t = text;
    int pos = static_cast<int>(t.size());
    EXPECT_NE(form.Edit3->validator()->validate(t, pos), QValidator::Invalid) << t.toStdString();
  }
  QString letters("1x");
  int pos = 2;
  EXPECT_EQ(form.Edit4->validator()->validate(letters, pos), QValidator::Invalid);
  form.FormShow();
  form.Edit3->setText(QString("-2") + sep + "5");
  auto hook = Answer({MsgResult::Ok});
  form.close();
  EXPECT_NEAR(settings_.drilldx, -7.5, 1e-9);
  EXPECT_TRUE(asked_.empty());
}

// The preview's picture is as large as its window, and a drag draws only when the view moved.
TEST_F(ExportWindows, PreviewFillsItsWindowAndDrawsOnlyWhenTheViewMoves) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  form.Button2->click();
  auto* preview = form.Preview();
  preview->showNormal();
  preview->resize(1100, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->Picture().size(), preview->Image1->size());
  EXPECT_GT(preview->Picture().width(), 700);
  auto mouse = [&](QEvent::Type type, int x, int y) {
    QMouseEvent e(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(preview->Image1, &e);
  };
  const int before = preview->DrawCount();
  mouse(QEvent::MouseButtonPress, 100, 100);
  mouse(QEvent::MouseMove, 100, 100);  // no move at all
  EXPECT_EQ(preview->DrawCount(), before);
  mouse(QEvent::MouseMove, 140, 100);  // 20 units at 200 %
  EXPECT_EQ(preview->DrawCount(), before + 1);
  mouse(QEvent::MouseMove, 140, 100);
  EXPECT_EQ(preview->DrawCount(), before + 1);
  mouse(QEvent::MouseButtonRelease, 140, 100);

  // With the main window's drawing tick, a drag draws once per tick and the moves between add
  // up: 40 pixels at 200 % move the view 20 units.
  bool tick = false;
  preview->DrawTick = &tick;
  mouse(QEvent::MouseButtonPress, 100, 100);
  mouse(QEvent::MouseMove, 120, 100);
  mouse(QEvent::MouseMove, 140, 100);
  EXPECT_EQ(preview->DrawCount(), before + 1) << "no tick yet";
  tick = true;
  mouse(QEvent::MouseMove, 140, 100);
  EXPECT_EQ(preview->DrawCount(), before + 2);
  EXPECT_FALSE(tick) << "the drawing took the tick";
  mouse(QEvent::MouseButtonRelease, 140, 100);

  // The zoom is picked from the list, never by a typed digit.
  const int zoom = preview->ComboBox1->currentIndex();
  QTest::keyClick(preview->ComboBox1, Qt::Key_6);
  EXPECT_EQ(preview->ComboBox1->currentIndex(), zoom);
  EXPECT_EQ(preview->DrawCount(), before + 2);
  preview->hide();
}

// Two exports in one showing of the drill dialog write the same program, also when a hole lies
// within the tolerance of two tools (it is drilled in both groups once, not once more at every
// export).
TEST_F(ExportWindows, DrillExportedTwiceInOneShowingWritesTheSameProgram) {
  board_.BoardComponents[0].pads[1].hole = 2.400;
  board_.BoardComponents[0].pads[2].hole = 2.409;  // within 0.01 of the first and the third
  board_.BoardComponents[0].pads[3].hole = 2.418;
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  auto hook = Answer({MsgResult::Yes});
  const auto first = folder_.Path() / "first.drl", second = folder_.Path() / "second.drl";
  form.SaveDialog1 = Files({first});
  form.Button4->click();
  form.SaveDialog1 = Files({second});
  form.Button4->click();
  ASSERT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(ReadText(second), ReadText(first));
}

// A source box rebuilds the tools with their numbers cleared: the row the grid shows chosen
// afterwards is the tool "Номер: T" edits and shows, so a number typed then is that tool's,
// whichever box was clicked.
TEST_F(ExportWindows, DrillToolChosenAfterASourceBoxIsTheOneEdited) {
  layout::TDrillForm form(nullptr, Context());
  form.FormShow();
  auto hook = Answer({MsgResult::Ok});
  for (QCheckBox* box : {form.CB_Vias, form.CB_Pads, form.CB_MtHoles}) {
    SCOPED_TRACE(box->text().toStdString());
    form.Button1->click();  // T01, T02, ...
    form.StringGrid1->setCurrentCell(2, 0);
    ASSERT_EQ(form.Edit1->text().toStdString(), "2");
    box->click();  // the tools of the other sources again, unnumbered
    const int row = form.StringGrid1->currentRow();
    const int tools = static_cast<int>(form.Export().DrillTools.size());
    if (row >= 1 && row <= tools) {
      EXPECT_EQ(form.Edit1->text().toStdString(), "");  // its number is gone
      form.Edit1->setText("5");
      EXPECT_EQ(form.Export().DrillTools[static_cast<std::size_t>(row - 1)].number, 5);
      EXPECT_EQ(form.StringGrid1->item(row, 1)->text().toStdString(), "T05");
    } else {
      EXPECT_EQ(form.Edit1->text().toStdString(), "");  // nothing chosen, nothing shown
    }
    box->click();  // back as it was
    EXPECT_TRUE(asked_.empty());
  }
}

// "Авто" in "Список апертур" with a row chosen: "Апертура: D" shows the code the row now has,
// and a code of another row typed there afterwards is refused back to it, not to the empty
// code the row had before (which would make the export ask for automatic codes again).
TEST_F(ExportWindows, ApertureCodeShownAfterAutoIsTheRowsNewCode) {
  layout::TExpForm form(nullptr, Context());
  form.FormShow();
  form.ListBox2->item(4)->setSelected(true);  // top copper
  auto* list = form.findChild<layout::TG_Apertures*>();
  ASSERT_NE(list, nullptr);
  list->FormShow();
  list->StringGrid1->setCurrentCell(1, 0);  // the second aperture, not yet coded
  EXPECT_EQ(list->Edit1->text().toStdString(), "0");
  list->findChild<QPushButton*>("Button2")->click();  // "Авто"
  const auto& apertures = form.Export().Apertures;
  ASSERT_EQ(apertures[1].Name, "D11");
  EXPECT_EQ(list->Edit1->text().toStdString(), "11");
  auto hook = Answer({MsgResult::Ok});
  list->Edit1->selectAll();
  QTest::keyClicks(list->Edit1, "10");  // the first row's code, typed and left
  list->Edit1Exit();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(apertures[1].Name, "D11");
  EXPECT_EQ(list->Edit1->text().toStdString(), "11");
}

// With a translated language file the export windows' messages are the file's: an aperture code
// or a tool number another one has, a field that is no number.
TEST_F(ExportWindows, TheirMessagesAreTheLanguageFilesTexts) {
  const common::TLanguage marked =
      vqtest::MarkedLanguage(common::BuiltInLanguage(layout::LanguageProgram()));
  layout::TGerberContext ctx = Context();
  ctx.language = &marked;
  auto hook = Answer({MsgResult::Ok});
  layout::TExpForm gerber(nullptr, ctx);
  gerber.show();
  gerber.FormShow();
  gerber.ListBox2->item(4)->setSelected(true);  // top copper
  auto* list = gerber.findChild<layout::TG_Apertures*>();
  ASSERT_NE(list, nullptr);
  list->FormShow();
  list->StringGrid1->setCurrentCell(1, 0);
  list->findChild<QPushButton*>("Button2")->click();  // "Авто"
  list->Edit1->selectAll();
  QTest::keyClicks(list->Edit1, "10");  // the first row's code
  list->Edit1Exit();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], marked.LangMessages.at(layout::kMsgApertureCodeTaken));

  gerber.SaveDialog1 = Files({});
  gerber.Edit1->setFocus(Qt::MouseFocusReason);
  gerber.Edit1->selectAll();
  QTest::keyClicks(gerber.Edit1, ".");  // the mask swell, no number yet, exported
  gerber.Button4->click();
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1], marked.LangMessages.at(layout::kMsgNotANumber) + " \".\"");
  gerber.close();

  layout::TDrillForm drill(nullptr, ctx);
  drill.show();
  drill.FormShow();
  drill.Button1->click();  // T01, T02, T03
  drill.StringGrid1->setCurrentCell(2, 0);
  drill.Edit1->selectAll();
  QTest::keyClicks(drill.Edit1, "1");  // the first tool's number
  EXPECT_FALSE(drill.Edit1Exit());
  ASSERT_EQ(asked_.size(), 3u);
  EXPECT_EQ(asked_[2], marked.LangMessages.at(layout::kMsgToolNumberTaken));
  drill.close();
}

// "Gerber - Предпросмотр": with no layer chosen only the red origin mark is drawn, whatever the
// text, table and picture switches say; every showing starts again at 200 % on the design,
// whatever zoom and drag the last one ended with.
TEST_F(ExportWindows, GerberPreviewOfNoLayerAndEachShowingFromTheStart) {
  layout::TExpForm form(nullptr, Context());
  form.FormShow();
  form.Button1->click();
  auto* preview = form.Preview();
  auto count = [&](bool red) {
    const QImage& img = preview->Picture();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        n += red ? (qRed(c) > 200 && qGreen(c) < 80) : (qRed(c) < 100 && qGreen(c) < 100);
      }
    return n;
  };
  EXPECT_GT(count(true), 20);
  EXPECT_EQ(count(false), 0);
  form.ListBox2->item(4)->setSelected(true);  // top copper
  form.Button1->click();
  const QImage first = preview->Picture();
  EXPECT_GT(count(false), 100);
  preview->ComboBox1->setCurrentIndex(8);  // 600 %
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview->Image1, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(160, 130), QPointF(160, 130), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview->Image1, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(160, 130), QPointF(160, 130),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview->Image1, &release);
  EXPECT_NE(preview->Picture(), first);
  form.Button1->click();
  EXPECT_EQ(preview->ComboBox1->currentText().toStdString(), "200%");
  EXPECT_EQ(preview->Picture(), first);
  preview->hide();
}

// The red origin mark of a mirrored preview stands where the output origin lies in the mirrored
// picture, and stays there when the picture is dragged: it moves with the board, in the Gerber
// preview as in the drill preview.
TEST_F(ExportWindows, MirroredPreviewsKeepTheOriginMarkOnTheBoardWhenDragged) {
  // The leftmost red and the leftmost black column of a picture.
  auto columns = [](const QImage& img) {
    int red = -1, black = -1;
    for (int x = 0; x < img.width() && (red < 0 || black < 0); ++x)
      for (int y = 0; y < img.height(); ++y) {
        const QRgb c = img.pixel(x, y);
        if (red < 0 && qRed(c) > 200 && qGreen(c) < 80) red = x;
        if (black < 0 && qRed(c) < 60 && qGreen(c) < 60) black = x;
      }
    return std::make_pair(red, black);
  };
  auto check = [&](layout::TExportPreview* preview) {
    preview->showNormal();
    preview->resize(1100, 900);
    QCoreApplication::processEvents();
    const auto before = columns(preview->Picture());
    ASSERT_GE(before.first, 0);
    ASSERT_GE(before.second, 0);
    auto mouse = [&](QEvent::Type type, int x) {
      QMouseEvent e(type, QPointF(x, 100), QPointF(x, 100), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(preview->Image1, &e);
    };
    mouse(QEvent::MouseButtonPress, 100);
    mouse(QEvent::MouseMove, 130);
    mouse(QEvent::MouseButtonRelease, 130);
    const auto after = columns(preview->Picture());
    EXPECT_EQ(after.second - before.second, 30);
    EXPECT_EQ(after.first - before.first, 30) << "the mark left the board";
    preview->hide();
  };
  {
    SCOPED_TRACE("Gerber");
    layout::TExpForm form(nullptr, Context());
    form.FormShow();
    form.ListBox2->item(4)->setSelected(true);
    form.CB_Mirror->setChecked(true);
    form.Button1->click();
    check(form.Preview());
  }
  {
    SCOPED_TRACE("drill");
    layout::TDrillForm form(nullptr, Context());
    form.FormShow();
    form.CB_Mirror->setChecked(true);
    form.Button2->click();
    check(form.Preview());
  }
}

// Every showing puts the window's frame in the middle of the screen, however often it is shown.
TEST_F(ExportWindows, DialogsAreCentredAtEveryShowing) {
  layout::TDxfForm form(nullptr, Context());
  form.FormShow();
  const QRect free = form.screen()->availableGeometry();
  QPoint first;
  for (int showing = 0; showing < 3; ++showing) {
    platform::CentreOnScreen(&form);
    form.show();
    QCoreApplication::processEvents();
    const QRect frame = form.frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - free.center().x()), 3) << showing;
    EXPECT_LE(std::abs(frame.center().y() - free.center().y()), 3) << showing;
    // No creeping from one showing to the next (the first may still settle its size on showing).
    if (showing == 1) first = frame.topLeft();
    if (showing > 1) {
      EXPECT_EQ(frame.topLeft(), first) << showing;
    }
    form.hide();
    form.move(free.topLeft());  // wherever the user left it
  }
}

// The drill program over what "Экспорт N/C Drill" offers: both units of the file, the offsets
// typed in either display unit, plain and mirrored, each hole kind, each source box off in
// turn, and no, some or every layer chosen. Each hit stands where the board has a hole that
// the settings take, under a tool of that hole's drill; gerbv reads the same holes.
TEST_F(ExportWindows, DrillProgramHoldsTheHolesTheSettingsTake) {
  board_ = layout::testing::AllKindsBoard();
  const bool gerbv = Available("command -v gerbv >/dev/null 2>&1");
  struct Display {
    double unitFactor;
    const char* label;
    const char* dx;
    const char* dy;
  };
  const Display displays[] = {{3.0, "mm", "10", "5"}, {76.2, "in", "0.4", "0.25"}};
  const std::vector<std::set<int>> layerChoices = {{}, {0, 1}, {1, 2}, {0, 1, 2, 3}};
  const std::vector<RecordHole> records = HolesOfTheRecords(board_);
  const layout::TDesignExtents e = layout::DesignExtents(board_);
  int files = 0;
  for (const Display& display : displays) {
    settings_.UnitFactor = display.unitFactor;
    settings_.UnitLabel = display.label;
    for (int metric : {0, 1})
      for (bool mirror : {false, true})
        for (int kind : {0, 1, 2})
          for (int off : {-1, 0, 1, 2})  // the source box left off: none, pads, vias, holes
            for (const std::set<int>& chosen : layerChoices) {
              if (off >= 0 && (kind != 0 || chosen.size() != 4 || mirror)) continue;
              layout::TDrillForm form(nullptr, Context());
              form.FormShow();
              auto hook = Answer({MsgResult::Yes});
              form.Edit3->setText(display.dx);
              form.Edit4->setText(display.dy);
              form.RG_Metric->SetItemIndex(metric);
              form.RG_HoleTypes->SetItemIndex(kind);
              if (mirror) form.CB_Mirror->click();
              QCheckBox* boxes[] = {form.CB_Pads, form.CB_Vias, form.CB_MtHoles};
              if (off >= 0) boxes[off]->click();
              for (int l : chosen) form.ListBox1->item(l)->setSelected(true);
              const std::filesystem::path file = folder_.Path() / ("drill" + std::to_string(files++) + ".drl");
              form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
              form.Button4->click();
              const std::string how = std::string(display.label) + " display, " +
                                      (metric ? "mm" : "inch") + " file" + (mirror ? ", mirrored" : "") +
                                      ", kind " + std::to_string(kind) + ", off " + std::to_string(off) +
                                      ", " + std::to_string(chosen.size()) + " layers";
              SCOPED_TRACE(how);
              ASSERT_TRUE(std::filesystem::exists(file));
              const DrillProgram p = ParseDrill(ReadText(file));
              EXPECT_EQ(p.error, "");
              EXPECT_EQ(p.metric, metric == 1);
              const double ox = std::atof(display.dx) * display.unitFactor;
              const double oy = std::atof(display.dy) * display.unitFactor;
              const double unit = metric == 1 ? 3.0 : 76.2, scale = metric == 1 ? 100.0 : 10000.0;
              const double toolScale = metric == 1 ? 1000.0 : 10000.0;
              std::multiset<Hit> want;
              std::set<long> drills;
              for (const RecordHole& h : records) {
                if (h.source == off) continue;
                if ((kind == 1 && !h.Plated()) || (kind == 2 && h.Plated())) continue;
                if (!std::includes(chosen.begin(), chosen.end(), h.layers.begin(), h.layers.end())) continue;
                const double X = mirror ? e.MaxX + ox - h.x : h.x - (e.MinX - ox);
                const double Y = e.MaxY + oy - h.y;
                want.insert({std::lround(X / unit * scale), std::lround(Y / unit * scale),
                             std::lround(h.diameter / unit * toolScale)});
              }
              EXPECT_TRUE(SameHits(p.hits, want, 1)) << "file: " << Show(p.hits) << "\nboard: " << Show(want);
              if (gerbv && off < 0 && kind == 0 && chosen.size() == 2) {
                // gerbv writes the program out again in its own inches.
                const std::filesystem::path back = file.string() + ".gerbv";
                const std::string cmd = "gerbv -x drill -o '" + back.string() + "' '" + file.string() +
                                        "' >/dev/null 2>&1";
                ASSERT_EQ(std::system(cmd.c_str()), 0);
                std::multiset<Hit> read;
                std::map<std::string, double> tools;
                std::istringstream in(ReadText(back));
                std::string line, tool;
                const std::regex def(R"(T(\d+)C([0-9.]+))"), select(R"(T(\d+))"), hit(R"(X(-?\d+)Y(-?\d+))");
                std::smatch m;
                while (std::getline(in, line)) {
                  if (!line.empty() && line.back() == '\r') line.pop_back();
                  if (std::regex_match(line, m, def)) tools[m[1]] = std::stod(m[2]);
                  else if (std::regex_match(line, m, select)) tool = m[1];
                  else if (std::regex_match(line, m, hit))
                    read.insert({std::stol(m[1]), std::stol(m[2]), std::lround(tools[tool] * 1000)});
                }
                std::multiset<Hit> wantInch;
                for (const Hit& h : want) {
                  const double f = metric == 1 ? 1.0 / 25.4 / scale : 1.0 / scale;
                  const double df = metric == 1 ? 1.0 / 25.4 / toolScale : 1.0 / toolScale;
                  wantInch.insert({std::lround(std::get<0>(h) * f * 10000), std::lround(std::get<1>(h) * f * 10000),
                                   std::lround(std::get<2>(h) * df * 1000)});
                }
                EXPECT_TRUE(SameHits(read, wantInch, 3)) << "gerbv: " << Show(read) << "\nboard: " << Show(wantInch);
              }
            }
  }
}

// The settings a window shows and the user leaves untouched reach the file as they are, in
// whichever display unit they are shown: the Gerber file (mask swell, paste margin, border,
// origin), the drill program (origin) and the DXF file (mask swell, paste margin, border)
// written with the display unit in inches are those written with it in millimetres, byte for
// byte, and the settings keep their values. Shown to three decimals of an inch, 0.1 mm would
// otherwise become 0.1016 mm.
TEST_F(ExportWindows, UntouchedSettingsReachTheFileWhateverTheDisplayUnit) {
  board_ = layout::testing::AllKindsBoard();
  settings_.pmask = 0.3;
  settings_.ppaste = 0.3;
  settings_.boutlinewidth = 0.75;
  settings_.recognizestep = 0.3;
  settings_.gerberdx = settings_.gerberdy = 30;
  settings_.drilldx = settings_.drilldy = 30;
  const layout::LayoutSettings before = settings_;
  struct Window {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
  };
  const Window windows[] = {
      {"gerber.gbr",
       [&](const std::filesystem::path& file) {
         layout::TExpForm form(nullptr, Context());
         form.FormShow();
         form.RG_Mm->click();
         for (int entry : {2, 3, 12}) form.ListBox2->item(entry)->setSelected(true);
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button4->click();
         form.close();
       }},
      {"drill.drl",
       [&](const std::filesystem::path& file) {
         layout::TDrillForm form(nullptr, Context());
         form.FormShow();
         form.RG_Metric->SetItemIndex(1);
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button4->click();
         form.close();
       }},
      {"board.dxf",
       [&](const std::filesystem::path& file) {
         layout::TDxfForm form(nullptr, Context());
         form.FormShow();
         form.Button3->click();
         form.SaveDialog1 = [file] { return QString::fromStdString(file.string()); };
         form.Button1->click();
       }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    std::string texts[2];
    for (int inch : {0, 1}) {
      settings_.UnitFactor = inch ? 76.2 : 3.0;
      settings_.UnitLabel = inch ? "in" : "mm";
      auto hook = Answer({MsgResult::Yes});
      const std::filesystem::path dir = folder_.Path() / (inch ? "in" : "mm");
      std::filesystem::create_directories(dir);
      w.write(dir / w.name);
      ASSERT_TRUE(std::filesystem::exists(dir / w.name));
      texts[inch] = ReadText(dir / w.name);
      EXPECT_EQ(settings_.pmask, before.pmask);
      EXPECT_EQ(settings_.ppaste, before.ppaste);
      EXPECT_EQ(settings_.boutlinewidth, before.boutlinewidth);
      EXPECT_EQ(settings_.gerberdx, before.gerberdx);
      EXPECT_EQ(settings_.drilldx, before.drilldx);
    }
    if (texts[1] == texts[0]) continue;
    // The first line that differs says which value went astray.
    std::istringstream mm(texts[0]), in(texts[1]);
    std::string a, b;
    for (int line = 1; std::getline(mm, a) && std::getline(in, b); ++line)
      if (a != b) {
        ADD_FAILURE() << "line " << line << " in millimetres: " << a << "\nin inches: " << b;
        break;
      }
    ADD_FAILURE() << "the files differ";
  }
}

// An export window taken down while it shows, with a length box focused and typed into (the
// program ends with it up): Qt hides a dialog as it destroys it, after the window's own part is
// gone, and the box losing the keyboard reports its editing finished. None of the window's
// checks runs on what is left of it (the sanitizer build stops at such a call).
TEST_F(ExportWindows, TakenDownWhileTypingTheyActNoMore) {
  const auto typedInto = [](QDialog& window, QLineEdit* box) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "7");
    ASSERT_TRUE(box->hasFocus());
  };
  {
    SCOPED_TRACE("gerber");
    auto form = std::make_unique<layout::TExpForm>(nullptr, Context());
    form->FormShow();
    typedInto(*form, form->Edit1);
    form.reset();
  }
  {
    SCOPED_TRACE("drill");
    auto form = std::make_unique<layout::TDrillForm>(nullptr, Context());
    form->FormShow();
    typedInto(*form, form->Edit1);
    form.reset();
  }
  {
    SCOPED_TRACE("dxf");
    auto form = std::make_unique<layout::TDxfForm>(nullptr, Context());
    form->FormShow();
    typedInto(*form, form->Edit1);
    form.reset();
  }
}

}  // namespace
