// Every length box of the board program's export windows (Gerber, its drill symbols, N/C drill,
// DXF) at the ends of what a length can be, typed in each display unit as the user types it and
// ended with Enter: the box is refused with the window's message, or the file written is one its
// reader takes (gerbv, ezdxf), every number in it one its format can say (no aperture of no or a
// negative size, no coordinate longer than the format's digits), and it holds the board's
// objects. The print window likewise: its scale typed at the ends of what a scale can be, and its
// scale buttons pressed past any scale, in each display unit: the scale is refused with the
// window's message, or the PDF printed is one pdfinfo reads. The walk is long: a run walks a
// sample drawn by a seed (tests/support/seeded_sample.h).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/fieldio.h"
#include "common/langtables.h"
#include "common/numformat.h"
#include "layout/shell/drill_export.h"
#include "layout/shell/dxf_export.h"
#include "layout/shell/gerber_export.h"
#include "layout/shell/main_window.h"
#include "layout/shell/print_preview.h"
#include "layout/shell/startup.h"
#include "layout/shell/settings.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "sheets/ui/dialog_host.h"
#include "sheets/ui/print_preview.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/command_walk.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/run_command.h"
#include "tests/support/seeded_sample.h"
#include "tests/support/temp_folder.h"
#include "tests/windows/started_programs.h"
#include "tests/windows/walk_documents.h"

namespace fs = std::filesystem;

// Named apart: the window tests are built together in one unit.
namespace export_walk {
namespace {

enum class Window { Gerber, Symbols, Drill, Dxf };

// A length box: its window, its control and what it says beside it.
struct Box {
  Window window;
  const char* control;
  const char* caption;
};

const Box kBoxes[] = {
    {Window::Gerber, "Edit1", "Gerber, mask swell"},
    {Window::Gerber, "Edit2", "Gerber, paste margin"},
    {Window::Gerber, "Edit5", "Gerber, raster step"},
    {Window::Gerber, "Edit6", "Gerber, board outline width"},
    {Window::Gerber, "Edit3", "Gerber, origin X"},
    {Window::Gerber, "Edit4", "Gerber, origin Y"},
    {Window::Symbols, "Edit1", "Символы отверстий, \"Размер символов:\""},
    {Window::Symbols, "Edit2", "Символы отверстий, \"Толщина линий:\""},
    {Window::Drill, "Edit3", "N/C Drill, origin X"},
    {Window::Drill, "Edit4", "N/C Drill, origin Y"},
    {Window::Dxf, "Edit1", "DXF, mask swell"},
    {Window::Dxf, "Edit2", "DXF, paste margin"},
    {Window::Dxf, "Edit6", "DXF, board outline width"},
    {Window::Dxf, "Edit3", "DXF, origin X"},
    {Window::Dxf, "Edit4", "DXF, origin Y"},
};

struct Unit {
  const char* label;
  double factor;
};
const Unit kUnits[] = {{"mm", 3.0}, {"mil", 0.0762}, {"in", 76.2}};

// The texts typed, in the display unit: nothing, a hair below nothing, less than the file's last
// digit, what a length box holds (5000 units either way) and past it, and a number of eight
// digits.
std::vector<std::pair<std::string, std::string>> Texts(double factor) {
  const char sep = common::LocaleDecimalSeparator();
  const double most = -common::kRealMin / factor;
  return {{"nothing", "0"},
          {"below nothing", "-" + common::FormatReal(0.01, sep)},
          {"less than the file's last digit", common::FormatReal(0.0001, sep)},
          {"the most a length box holds", common::FormatReal(most, sep)},
          {"the least a length box holds", "-" + common::FormatReal(most, sep)},
          {"past what a length box holds", common::FormatReal(most * 1.5, sep)},
          {"eight digits", "99999999"}};
}

struct Case {
  Box box;
  Unit unit;
  std::string what, text;
  std::string Name() const {
    return std::string(box.caption) + ", " + unit.label + ": " + what + " (\"" + text + "\")";
  }
};

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const Box& b : kBoxes)
    for (const Unit& u : kUnits)
      for (const auto& [what, text] : Texts(u.factor)) out.push_back({b, u, what, text});
  return out;
}

// ---- The files as their readers take them ------------------------------------------------------

bool Available(const char* probe) { return std::system(probe) == 0; }

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What is wrong with a Gerber file of the exporter's format (%FSLAX44Y44*% or %FSLAX53Y53*%):
// an aperture of no or a negative size, a coordinate of more digits than the format has, no
// object drawn; or gerbv refuses it.
std::string GerberFindings(const fs::path& file) {
  const std::string text = ReadText(file);
  std::istringstream in(text);
  std::string line, out;
  int drawn = 0;
  const std::regex aperture(R"(%ADD\d+[CRO],([-0-9.]+)(?:X([-0-9.]+))?(?:X([-0-9.]+))?\*%)");
  const std::regex word(R"([XYIJ](-?)(\d+))");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_match(line, m, aperture)) {
      const bool round = line.find("C,") != std::string::npos;
      if (std::stod(m[1]) <= 0.0 || (!round && m[2].matched && std::stod(m[2]) <= 0.0))
        out += "aperture of no size: " + line + "\n";
      continue;
    }
    if (line.rfind("%", 0) == 0 || line.rfind("G04", 0) == 0) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator();
         ++it)
      if ((*it)[2].length() > 8) out += "coordinate past the format's 8 digits: " + line + "\n";
    if (std::regex_search(line, std::regex(R"(D0?[13]\*)"))) ++drawn;
  }
  if (drawn == 0) out += "nothing of the board drawn\n";
  if (std::getenv("VQ_WALK_TRACE") != nullptr) out += text;
  if (Available("command -v gerbv >/dev/null 2>&1")) {
    const fs::path png = file.string() + ".png";
    const std::string cmd = "gerbv -x png -B 0 -D 10 -o '" + png.string() + "' '" + file.string() +
                            "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 || !fs::exists(png)) out += "gerbv does not take it\n";
  }
  return out;
}

// An N/C drill program: every hit's coordinates within 8 digits, a hit at all; gerbv takes it.
std::string DrillFindings(const fs::path& file) {
  const std::string text = ReadText(file);
  std::string out;
  const std::regex word(R"([XY][-+]?(\d+))");
  int hits = 0;
  std::istringstream in(text);
  std::string line;
  bool body = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "%") body = true;
    if (!body) continue;
    bool hit = false;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator();
         ++it) {
      hit = true;
      if ((*it)[1].length() > 8) out += "coordinate past 8 digits: " + line + "\n";
    }
    hits += hit ? 1 : 0;
  }
  if (hits == 0) out += "no hole of the board drilled\n";
  if (Available("command -v gerbv >/dev/null 2>&1")) {
    const fs::path back = file.string() + ".gerbv";
    const std::string cmd = "gerbv -x drill -o '" + back.string() + "' '" + file.string() +
                            "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 || !fs::exists(back)) out += "gerbv does not take it\n";
  }
  return out;
}

constexpr const char* kAudit = R"(import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
n = 0
for e in doc.modelspace():
    n += 1
    for name in ("start", "end", "center", "insert"):
        if e.dxf.hasattr(name):
            p = e.dxf.get(name)
            if not all(math.isfinite(c) and abs(c) < 1e7 for c in p):
                print("a point no drawing has:", e.dxftype(), p)
print("errors", len(auditor.errors), "entities", n)
)";

std::string DxfFindings(const fs::path& file, const fs::path& folder) {
  if (!Available("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1")) return "";
  const fs::path script = folder / "audit.py";
  std::ofstream(script) << kAudit;
  const std::string said = vqtest::RunCommand("/usr/bin/python3 '" + script.string() + "' '" +
                                              file.string() + "' 2>&1");
  if (said.find("errors 0 entities ") == std::string::npos ||
      said.find("entities 0\n") != std::string::npos || said.find("a point") != std::string::npos)
    return "ezdxf: " + said;
  return "";
}

// ---- The walk ------------------------------------------------------------------------------------

class Walk {
 public:
  explicit Walk(const Case& c) : c_(c) {
    settings_.UnitFactor = c.unit.factor;
    settings_.UnitLabel = c.unit.label;
    settings_.drilldx = settings_.drilldy = settings_.gerberdx = settings_.gerberdy = 30;
    settings_.boutlinewidth = 0.75;
    settings_.recognizestep = 0.3;
    settings_.pmask = settings_.ppaste = 0.3;
    settings_.MarkFontName = "DejaVu Sans";
    settings_.MarkFontSize = 5;
    settings_.MarkLineWidth = settings_.TableLineWidth = 0.75;
  }

  // Types the case's text into its box, ends it with Enter, and exports unless the box refused
  // it; what is wrong, or empty.
  std::string Run() {
    platform::ScopedDialogHook hook([this](const platform::DialogRequest& r) {
      told_.push_back(r.text);
      return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                        ? platform::MsgResult::Ok
                                        : platform::MsgResult::Yes,
                                    {}};
    });
    const layout::TGerberContext ctx{&board_, &settings_,
                                     &common::BuiltInLanguage(layout::LanguageProgram()), &labels_};
    switch (c_.box.window) {
      case Window::Gerber:
      case Window::Symbols: {
        layout::TExpForm form(nullptr, ctx);
        form.show();
        form.FormShow();
        form.ListBox2->item(4)->setSelected(true);  // the top copper
        form.SaveDialog1 = Files(".gbr");
        QLineEdit* box = BoxOf(form, c_.box.control);
        layout::THolesForm* holes = nullptr;
        if (c_.box.window == Window::Symbols) {
          form.CB_Drills->click();
          for (QDialog* d : form.findChildren<QDialog*>())
            if (auto* h = dynamic_cast<layout::THolesForm*>(d)) holes = h;
          if (holes == nullptr) return "no window \"Символы отверстий\"";
          holes->FormShow();
          holes->show();
          box = BoxOf(*holes, c_.box.control);
        }
        TypeAndEnter(box);
        if (holes != nullptr) holes->hide();
        if (!Refused() && asked_ == 0) form.Button4->click();
        form.close();
        return Findings([](const fs::path& f) { return GerberFindings(f); });
      }
      case Window::Drill: {
        layout::TDrillForm form(nullptr, ctx);
        form.show();
        form.FormShow();
        form.ListBox1->selectAll();
        form.SaveDialog1 = Files(".drl");
        TypeAndEnter(BoxOf(form, c_.box.control));
        if (!Refused() && asked_ == 0) form.Button4->click();
        form.close();
        return Findings([](const fs::path& f) { return DrillFindings(f); });
      }
      case Window::Dxf: {
        layout::TDxfForm form(nullptr, ctx);
        form.show();
        form.FormShow();
        form.Button3->click();  // every layer
        form.SaveDialog1 = Files(".dxf");
        TypeAndEnter(BoxOf(form, c_.box.control));
        if (!Refused() && asked_ == 0) form.Button1->click();
        form.close();
        return Findings([this](const fs::path& f) { return DxfFindings(f, folder_.Path()); });
      }
    }
    return "";
  }

 private:
  // The save dialog: the file once, then given up.
  std::function<QString()> Files(const char* extension) {
    file_ = folder_.Path() / (std::string("walk") + extension);
    return [this] { return asked_++ == 0 ? QString::fromStdString(file_.string()) : QString(); };
  }

  template <class Form>
  static QLineEdit* BoxOf(Form& form, const std::string& control) {
    if constexpr (requires { form.Edit5; }) {
      if (control == "Edit5") return form.Edit5;
    }
    if constexpr (requires { form.Edit6; }) {
      if (control == "Edit6") return form.Edit6;
    }
    if constexpr (requires { form.Edit2; }) {
      if (control == "Edit2") return form.Edit2;
    }
    if constexpr (requires { form.Edit3; }) {
      if (control == "Edit3") return form.Edit3;
      if (control == "Edit4") return form.Edit4;
    }
    return control == "Edit1" ? form.Edit1 : nullptr;
  }

  void TypeAndEnter(QLineEdit* box) {
    if (box == nullptr) {
      told_.push_back(std::string("no box ") + c_.box.control);
      return;
    }
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(c_.text));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // The box refused what was typed, with the message of the length boxes or of a text that is
  // no number.
  bool Refused() const {
    for (const std::string& t : told_)
      if (t == common::OutOfReachText(c_.text) || t == "Неверное число: \"" + c_.text + "\"")
        return true;
    return false;
  }

  std::string Findings(const std::function<std::string(const fs::path&)>& read) {
    std::string out;
    if (fs::exists(file_)) out = read(file_);
    else if (!Refused()) out = "neither refused nor written; told:";
    if (!out.empty())
      for (const std::string& t : told_) out += " [" + t + "]";
    return out;
  }

  Case c_;
  vqtest::TempFolder folder_;
  layout::Board board_ = layout::testing::FixtureBoard();
  layout::LayoutSettings settings_;
  layout::LabelMenuChecks labels_;
  std::vector<std::string> told_;
  fs::path file_;
  int asked_ = 0;
};

// Each window's box at its limits in each display unit: refused with the window's message, or
// written as its format and reader take it.
TEST(ExportWalk, EveryLengthBoxAtItsLimitsInEveryUnit) {
  for (const Case& c : vqtest::SeededSample("export walk", Cases(), 45,
                                            [](const Case& x) { return x.Name(); })) {
    SCOPED_TRACE(c.Name());
    Walk walk(c);
    const std::string findings = walk.Run();
    if (!findings.empty()) ADD_FAILURE() << c.Name() << ":\n" << findings;
  }
}

// ---- The print window ---------------------------------------------------------------------------

struct PrintCase {
  const char* window;  // which program's print window
  const char* unit;  // the View menu's unit command
  std::string what;
  std::string typed;  // the scale typed (in percent), or none
  int ups = 0, downs = 0;  // presses of the scale buttons
  std::string Name() const {
    return std::string(window) + ", " + unit + ": " + what +
           (typed.empty() ? std::string() : " (\"" + typed + "\")");
  }
};

// The cases of one program's print window: `units`, its three unit commands.
std::vector<PrintCase> PrintCases(const char* window, std::initializer_list<const char*> units) {
  const char sep = common::LocaleDecimalSeparator();
  std::vector<PrintCase> out;
  for (const char* u : units) {
    const auto unit = [window, u](std::string what, std::string typed, int ups = 0, int downs = 0) {
      return PrintCase{window, u, std::move(what), std::move(typed), ups, downs};
    };
    out.push_back(unit("a scale of nothing", "0"));
    out.push_back(unit("a scale below nothing", "-" + common::FormatReal(10, sep)));
    out.push_back(unit("a scale less than the file's last digit", common::FormatReal(0.0001, sep)));
    out.push_back(unit("a scale of one per cent", "1"));
    out.push_back(unit("a scale of eight digits", "99999999"));
    out.push_back(unit("a scale that is no number", "x"));
    out.push_back(unit("the scale up button pressed 200 times", "", 200, 0));
    out.push_back(unit("the scale down button pressed 200 times", "", 0, 200));
  }
  return out;
}

// What is wrong with a PDF as pdfinfo reads it, or empty.
std::string PdfFindings(const fs::path& pdf) {
  if (!fs::exists(pdf)) return "no PDF written\n";
  if (!Available("command -v pdfinfo >/dev/null 2>&1")) return "";
  const std::string said = vqtest::RunCommand("pdfinfo '" + pdf.string() + "' 2>&1");
  std::smatch m;
  if (!std::regex_search(said, m, std::regex(R"(Pages:\s+(\d+))")) || std::stoi(m[1]) < 1)
    return "pdfinfo does not take it: " + said;
  return "";
}

// The case's scale given in a print window: typed into the input box of `ask`, or `up` and
// `down` pressed. What the window told meanwhile.
std::vector<std::string> GiveScale(const PrintCase& c, QAbstractButton* ask, QAbstractButton* up,
                                   QAbstractButton* down) {
  std::vector<std::string> told;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    using K = platform::DialogRequest::Kind;
    if (r.kind == K::Input) return platform::DialogAnswer{platform::MsgResult::Ok, c.typed};
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  if (!c.typed.empty()) QTest::mouseClick(ask, Qt::LeftButton);
  for (int i = 0; i < c.ups; ++i) QTest::mouseClick(up, Qt::LeftButton);
  for (int i = 0; i < c.downs; ++i) QTest::mouseClick(down, Qt::LeftButton);
  QCoreApplication::processEvents();
  return told;
}

// The board program on the walk's board, its print preview shown, the case's scale given, and
// the board printed to a PDF unless the scale was refused: what is wrong, or empty.
std::string PrintWalk(const PrintCase& c) {
  vqtest::TempFolder folder;
  platform::Registry reg(folder.Path() / "settings.ini");
  vqtest::QuietStarter starter;
  layout::TForm1 form(folder.Path(), reg);
  form.SetProcessStarter(starter);
  form.resize(1000, 800);
  form.show();
  layout::StartMainWindow(form, std::nullopt, folder.Path());
  QCoreApplication::processEvents();
  const fs::path board = folder.Path() / "walk.tvq";
  {
    vqtest::WalkBoard b = vqtest::MakeWalkBoard();
    layout::WriteBoardFile(b.board, board, b.side);
  }
  form.FileUi().chooseOpenFile = [board](const std::string&) { return std::optional(board); };
  std::vector<std::string> told;
  {
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      told.push_back(r.text);
      using K = platform::DialogRequest::Kind;
      if (r.kind == K::Input) return platform::DialogAnswer{platform::MsgResult::Ok, c.typed};
      return platform::DialogAnswer{r.kind == K::Message ? platform::MsgResult::Ok
                                                         : platform::MsgResult::No,
                                    {}};
    });
    for (const char* id : {c.unit, "N_Open", "N_Preview"})
      if (auto* a = form.findChild<QAction*>(id)) a->trigger();
    QCoreApplication::processEvents();
  }
  layout::TForm23* preview = nullptr;
  for (QWidget* w : form.findChildren<QWidget*>())
    if (auto* p = dynamic_cast<layout::TForm23*>(w)) preview = p;
  if (preview == nullptr || !preview->isVisible()) return "no print preview shown";
  QTest::qWait(50);  // its first tick sets the page up
  if (!preview->Ready()) preview->SetUpPage();
  const std::string refusal = form.Program().Message(layout::kMsgBadPrintScale);
  told = GiveScale(c, preview->Button3, preview->SBScaleUp, preview->SBScaleDown);
  if (std::find(told.begin(), told.end(), refusal) != told.end()) return "";
  std::string out;
  for (const std::string& t : told) out += "told \"" + t + "\" over the scale\n";
  const fs::path pdf = folder.Path() / "print.pdf";
  vqtest::AnsweringDriver driver(&form);
  driver.FileAnswer = [pdf](QWidget*) { return std::optional<std::string>(pdf.string()); };
  driver.Run([&form] { form.findChild<QAction*>("N_Print")->trigger(); });
  for (const std::string& t : driver.Told) out += "the print told \"" + t + "\"\n";
  out += PdfFindings(pdf);
  preview->close();
  form.Program().SetBoardModified(false);
  return out;
}

// The print window's scale at its limits in each display unit: refused with the window's
// message, or printed as a PDF its reader takes.
TEST(ExportWalk, ThePrintWindowsScaleAtItsLimitsInEveryUnit) {
  for (const PrintCase& c : vqtest::SeededSample("print walk", PrintCases("print window", {"NM_mm", "NM_Mil", "NM_Inch"}), 8,
                                                 [](const PrintCase& x) { return x.Name(); })) {
    SCOPED_TRACE(c.Name());
    const std::string findings = PrintWalk(c);
    if (!findings.empty()) ADD_FAILURE() << c.Name() << ":\n" << findings;
  }
}

// The schematic program on the walk's schematic, its print preview shown, the case's scale given
// ("..." and its input box, or the scale buttons), and the current sheet printed to a PDF from
// the preview unless the scale was refused: what is wrong, or empty.
std::string SchematicPrintWalk(const PrintCase& c) {
  vqtest::TempFolder folder;
  platform::Registry reg(folder.Path() / "settings.ini");
  vqtest::QuietStarter starter;
  vqtest::StartedSchematic s = vqtest::StartSchematicProgram(folder.Path(), reg, starter);
  rozararez::TForm1& form = *s.form;
  vqtest::BuildWalkSchematic(s.program->Document.Model);
  rozararez::PushDocumentUndo(s.program->Document, form);
  std::vector<std::string> told;
  {
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                        ? platform::MsgResult::Ok
                                        : platform::MsgResult::No,
                                    {}};
    });
    for (const char* id : {c.unit, "N_Preview"})
      if (QAction* a = form.MenuItem(id)) a->trigger();
    QCoreApplication::processEvents();
  }
  auto* preview = form.findChild<sheetsui::TForm23*>("TForm23");
  if (preview == nullptr || !preview->isVisible()) return "no print preview shown";
  preview->resize(900, 700);
  preview->V_TimerTimer();  // its first tick lays the sheet out
  const std::string notANumber =
      sheetsui::DefaultDialogText(sheetsui::DialogText::kNotANumber) + " \"" + c.typed + "\"";
  const std::string outOfBounds = s.program->Message(rozararez::kMsgBadPrintScale);
  told = GiveScale(c, preview->Button4, preview->SBUp, preview->SBDown);
  // A text that is no number is told so; a number past the scales the sheet can be drawn at is
  // told the bounds, as the board's print window tells them.
  const bool number = c.typed.empty() || c.typed.find_first_not_of("0123456789-.,") == std::string::npos;
  const std::string refusal = number ? outOfBounds : notANumber;
  if (std::find(told.begin(), told.end(), refusal) != told.end()) return "";
  std::string out;
  for (const std::string& t : told) out += "told \"" + t + "\" over the scale\n";
  const fs::path pdf = folder.Path() / "print.pdf";
  told.clear();
  {
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Ok, {}};
    });
    form.PrintDialog = [&pdf](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf.string()));
      return true;
    };
    QTest::mouseClick(preview->Button3, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  for (const std::string& t : told) out += "the print told \"" + t + "\"\n";
  out += PdfFindings(pdf);
  preview->close();
  s.program->Document.DocumentSaved = true;
  return out;
}

// The schematic's print preview likewise: its print scale at its limits in each display unit,
// refused with the window's message, or the current sheet printed as a PDF its reader takes.
TEST(ExportWalk, TheSchematicPrintPreviewsScaleAtItsLimitsInEveryUnit) {
  for (const PrintCase& c :
       vqtest::SeededSample("schematic print walk",
                            PrintCases("schematic print preview", {"NM_mm", "NM_mil", "NM_inch"}), 8,
                            [](const PrintCase& x) { return x.Name(); })) {
    SCOPED_TRACE(c.Name());
    const std::string findings = SchematicPrintWalk(c);
    if (!findings.empty()) ADD_FAILURE() << c.Name() << ":\n" << findings;
  }
}

}  // namespace
}  // namespace export_walk
