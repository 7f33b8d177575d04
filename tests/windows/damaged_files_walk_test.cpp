// Files the four programs read, damaged the ways files get damaged (cut short, blanked, another
// program's file, a text saved under the name, a list one record short or one longer), met as the
// user meets them: a document opened from the File menu or named on the command line, a data file
// read at start-up or by the window that shows it. The file is read or refused with the program's
// message, the open document stays as it was, and the damaged file is not written over unasked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/hand_over_file.h"
#include "common/liblist.h"
#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "common/tracestand.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/shapes.h"
#include "layout/shell/insert_component.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "patterns/model/editing.h"
#include "patterns/model/model.h"
#include "patterns/dialogs/insert_dialogs.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/program_state.h"
#include "patterns/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "sheets/page_stand.h"
#include "sheets/stamp.h"
#include "sheets/stamp_library.h"
#include "symbols/model/parts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/program_state.h"
#include "symbols/shell/startup.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/close_window.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walk_documents.h"
#include "tests/windows/walked_programs.h"

namespace fs = std::filesystem;

// Named apart: the window tests are built together in one unit, where the other walks' helpers
// of the same names live.
namespace damaged_walk {
namespace {

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every box the programs show, answered as a user who keeps what is on the disk: a message
// taken, every question "Нет", an input box given up.
struct Boxes {
  std::vector<platform::DialogRequest> shown;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    shown.push_back(r);
    using K = platform::DialogRequest::Kind;
    return platform::DialogAnswer{r.kind == K::Message ? platform::MsgResult::Ok
                                  : r.kind == K::Input  ? platform::MsgResult::Cancel
                                                        : platform::MsgResult::No,
                                  {}};
  }};
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& r : shown) out.push_back(r.text);
    return out;
  }
};

// A file of a format in two versions that differ by the last record of the list the file ends
// with: `shorter` holds k records, `longer` k + 1 (empty when the format ends with no list).
struct Sample {
  std::string shorter, longer;
};

// One damage and what it makes of a sample; `other` is a file of another program of the suite.
struct Damage {
  const char* name;
  std::function<std::string(const Sample&, const std::string& other)> make;
  bool needsList = false;  // made from the list the file ends with
};

const std::string kText = "Список покупок: хлеб, молоко.\r\nНе файл программы.\r\n";

std::vector<Damage> Damages() {
  const auto cut = [](double share) {
    return [share](const Sample& s, const std::string&) {
      return s.shorter.substr(0, static_cast<std::size_t>(static_cast<double>(s.shorter.size()) * share));
    };
  };
  return {
      {"0 bytes", cut(0.0)},
      {"cut after its first bytes", [](const Sample& s, const std::string&) { return s.shorter.substr(0, 9); }},
      {"cut in the middle", cut(0.5)},
      {"its last byte cut", [](const Sample& s, const std::string&) {
         return s.shorter.substr(0, s.shorter.size() - 1);
       }},
      {"zeros", [](const Sample& s, const std::string&) { return std::string(s.shorter.size(), '\0'); }},
      {"0xFF", [](const Sample& s, const std::string&) { return std::string(s.shorter.size(), '\xFF'); }},
      {"another program's file", [](const Sample&, const std::string& other) { return other; }},
      {"a text file", [](const Sample&, const std::string&) { return kText; }},
      // The count says one record more than the file holds.
      {"one record short", [](const Sample& s, const std::string&) {
         return s.longer.substr(0, s.shorter.size());
       }, true},
      // A record past the count: the count is the file's word.
      {"one record more", [](const Sample& s, const std::string&) {
         return s.shorter + s.longer.substr(s.shorter.size());
       }, true},
  };
}

bool IsRead(const Damage& d) { return std::string(d.name) == "one record more"; }

// The command as the user gives it from its menu; false when it is disabled.
bool Give(QWidget* main, const char* id, const std::function<void()>& refresh) {
  auto* a = main->findChild<QAction*>(id);
  if (a == nullptr) return false;
  if (refresh) refresh();
  vqtest::FromItsMenu(a);
  if (!a->isEnabled()) return false;
  a->trigger();
  QCoreApplication::processEvents();
  return true;
}

// ---- The programs ---------------------------------------------------------------------------

// One program on a scratch program folder: started with a file named on its command line or
// none, its File commands answered by the walk, what its open document would be written as.
class Program {
 public:
  virtual ~Program() = default;
  virtual void Start(const std::optional<fs::path>& commandLine) = 0;
  virtual QWidget* Main() = 0;
  virtual std::string Document() = 0;
  virtual bool Modified() = 0;
  virtual void Refresh() {}
  virtual void Tick() = 0;
  // The program's own document written as its writer writes it, with k and k + 1 items.
  virtual Sample Own() = 0;
  // The message its open command shows for a file it does not take (the message table's text).
  virtual std::string Refusal() = 0;
  virtual const char* Extension() = 0;
  // The recovery file "Восстановить последний" reads (empty: the program keeps none).
  virtual std::string RecoveryFile() { return {}; }

  bool Give(const char* id) {
    const bool given = damaged_walk::Give(Main(), id, [this] { Refresh(); });
    Tick();
    return given;
  }
  // File > Open of `file` as the user names it in the open dialog.
  void Open(const fs::path& file) {
    *openName_ = file;
    Give("N_Open");
  }
  // The program closed as the user closes its window.
  void Close() {
    Main()->close();
    QCoreApplication::processEvents();
  }

  fs::path Folder() const { return folder_.Path(); }

 protected:
  vqtest::TempFolder folder_;
  platform::Registry registry_{folder_.Path() / "settings.ini"};
  vqtest::QuietStarter starter_;
  std::shared_ptr<fs::path> openName_ = std::make_shared<fs::path>();
  // The save dialog is given up: a save that needs a name writes nothing.
  template <class Ui>
  void AnswerFileDialogs(Ui& ui) {
    ui.chooseOpenFile = [name = openName_](const std::string&) { return std::optional(*name); };
    ui.chooseSaveFile = [](const std::string&, const fs::path&) { return std::optional<fs::path>(); };
  }
};

class Vantorel : public Program {
 public:
  void Start(const std::optional<fs::path>& commandLine) override {
    form_.reset();
    form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    form_->SetProcessStarter(starter_);
    AnswerFileDialogs(form_->FileUi());
    form_->resize(1000, 800);
    form_->show();
    layout::StartMainWindow(*form_, commandLine, Folder());
    QCoreApplication::processEvents();
  }
  QWidget* Main() override { return form_.get(); }
  std::string Document() override {
    layout::LayoutProgram& p = form_->Program();
    layout::TBoard b;
    layout::InitBoard(b);
    layout::SnapshotBoard(b, p.Model);
    const fs::path scratch = folder_ / "document.bytes";
    layout::WriteBoardFile(b, scratch, p.Side);
    return vqtest::ReadString(scratch);
  }
  bool Modified() override { return form_->Program().BoardModified(); }
  void Tick() override { form_->DrawTimerTimer(); }
  Sample Own() override {
    vqtest::WalkBoard board = vqtest::MakeWalkBoard();
    const fs::path scratch = folder_ / "sample.tvq";
    layout::WriteBoardFile(board.board, scratch, board.side);
    return {vqtest::ReadString(scratch), {}};
  }
  std::string Refusal() override { return "Некорректный формат"; }
  const char* Extension() override { return ".tvq"; }
  std::string RecoveryFile() override { return "recovery.tvq"; }

 private:
  std::unique_ptr<layout::TForm1> form_;
};

class Rozararez : public Program {
 public:
  void Start(const std::optional<fs::path>& commandLine) override {
    form_.reset();
    program_ = std::make_unique<rozararez::RozararezProgram>();
    fs::create_directories(folder_ / "Data");
    rozararez::UseProgramFolders(*program_, folder_.Path());
    program_->Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
    form_ = std::make_unique<rozararez::TForm1>(*program_, registry_);
    form_->Starter = &starter_;
    AnswerFileDialogs(form_->FileUi());
    form_->resize(1000, 800);
    form_->show();
    rozararez::StartMainWindow(*form_, registry_, commandLine);
    QCoreApplication::processEvents();
  }
  QWidget* Main() override { return form_.get(); }
  std::string Document() override {
    rozararez::SchemDocument& d = program_->Document;
    rozararez::TSchem held;
    rozararez::StoreSchem(held, d.Model);
    const fs::path scratch = folder_ / "document.bytes";
    rozararez::WriteSchemFile(held, rozararez::DocumentFileSide(d), scratch);
    return vqtest::ReadString(scratch);
  }
  bool Modified() override { return !program_->Document.DocumentSaved; }
  void Tick() override { form_->DrawTimerTimer(); }
  Sample Own() override {
    rozararez::SchemDocument d;
    d.ProgramFolder = folder_.Path();
    rozararez::FakeUi ui;
    rozararez::NewDocument(d, "Лист 1", ui);
    vqtest::BuildWalkSchematic(d.Model);
    const fs::path scratch = folder_ / "sample.sxq";
    rozararez::SaveDocument(d, scratch, ui);
    return {vqtest::ReadString(scratch), {}};
  }
  std::string Refusal() override { return "Некорректный формат файла!"; }
  const char* Extension() override { return ".sxq"; }
  std::string RecoveryFile() override { return "recovery.sxq"; }

 private:
  std::unique_ptr<rozararez::RozararezProgram> program_;
  std::unique_ptr<rozararez::TForm1> form_;
};

// A format's file in its two versions: `written(k)` is the format's file with k entries.
Sample Versions(const std::function<std::string(int k)>& written) { return {written(2), written(3)}; }

// The two library formats of the suite, as every program writes them: what differs is the
// library's and the item's type, how an item is built and named, and the writer.
struct PatternLibraryFormat {
  using Library = common::TLibrary;
  static void Init(Library& lib) {
    common::InitPatternLibrary(lib);
    lib.name = "Корпуса";
  }
  static void Add(Library& lib, int i) {
    common::TComRecord p;
    vqtest::BuildWalkPattern(p);
    p.name = "DIP" + std::to_string(8 + 2 * i);
    lib.patterns.push_back(p);
    lib.count = static_cast<int>(lib.patterns.size());
  }
  static void Write(Library& lib, const fs::path& file) { common::WritePatternLibrary(lib, file); }
};
struct ComponentLibraryFormat {
  using Library = common::TELibrary;
  static void Init(Library& lib) {
    common::InitELibrary(lib);
    lib.name = "Элементы";
  }
  static void Add(Library& lib, int i) {
    common::TERecord part;
    vqtest::BuildWalkSymbol(part);
    part.componentName = "R" + std::to_string(i + 1);
    lib.components.push_back({part});
  }
  static void Write(Library& lib, const fs::path& file) { common::WriteComponentLibrary(lib, file); }
};

// Libraries of k and k + 1 items.
template <class Format>
Sample Libraries(const fs::path& folder) {
  return Versions([&folder](int k) {
    typename Format::Library lib;
    Format::Init(lib);
    for (int i = 0; i < k; ++i) Format::Add(lib, i);
    fs::create_directories(folder);
    const fs::path scratch = folder / "library.sample";
    Format::Write(lib, scratch);
    return vqtest::ReadString(scratch);
  });
}
const auto PatternLibraries = Libraries<PatternLibraryFormat>;
const auto ComponentLibraries = Libraries<ComponentLibraryFormat>;

// The shorter version of a format's file, as another program's file is given.
std::function<std::string(const fs::path&)> Shorter(Sample (*sample)(const fs::path&)) {
  return [sample](const fs::path& folder) { return sample(folder).shorter; };
}

template <class Form>
class LibraryEditor : public Program {
 public:
  void Start(const std::optional<fs::path>& commandLine) override {
    if (form_) form_->Program().Doc.saved = true;
    form_.reset();
    fs::create_directories(folder_ / "Data");
    form_ = std::make_unique<Form>(folder_.Path(), registry_, starter_);
    AnswerFileDialogs(form_->FileUi());
    form_->resize(1000, 700);
    form_->show();
    QCoreApplication::processEvents();
    StartMainWindow(*form_, commandLine.value_or(fs::path()));
    QCoreApplication::processEvents();
  }
  QWidget* Main() override { return form_.get(); }
  bool Modified() override { return !form_->Program().Doc.saved; }
  void Refresh() override { form_->Commands().Update(); }
  void Tick() override { form_->Frame().DrawTimerTimer(); }
  std::string Refusal() override { return "Некорректный формат библиотеки!"; }

 protected:
  std::unique_ptr<Form> form_;
};

class Symbrant : public LibraryEditor<symbols::TForm1> {
 public:
  std::string Document() override {
    symbols::ComponentDocument d = form_->Program().Doc;
    d.skipCommit = false;
    symbols::CommitCurrentComponent(d);
    const fs::path scratch = folder_ / "document.bytes";
    symbols::WriteLibraryFile(d.library, scratch);
    return vqtest::ReadString(scratch);
  }
  Sample Own() override { return ComponentLibraries(folder_.Path()); }
  const char* Extension() override { return ".eli"; }
};

class Padrenn : public LibraryEditor<patterns::TForm1> {
 public:
  std::string Document() override {
    patterns::PatternDocument d = form_->Program().Doc;
    patterns::CommitCurrentPattern(d);
    const fs::path scratch = folder_ / "document.bytes";
    patterns::SaveLibrary(d.library, scratch);
    return vqtest::ReadString(scratch);
  }
  Sample Own() override { return PatternLibraries(folder_.Path()); }
  const char* Extension() override { return ".lib"; }
};

struct ProgramRow {
  const char* name;
  std::function<std::unique_ptr<Program>()> make;
  // Another program's file of the suite, the one its own is most easily taken for.
  std::function<std::string(const fs::path& folder)> other;
};

std::vector<ProgramRow> Programs() {
  const auto patternLibrary = Shorter(PatternLibraries);
  const auto componentLibrary = Shorter(ComponentLibraries);
  return {
      {"Vantorel", [] { return std::make_unique<Vantorel>(); }, patternLibrary},
      {"Rozararez", [] { return std::make_unique<Rozararez>(); },
       [](const fs::path&) { return Vantorel().Own().shorter; }},
      {"Symbrant", [] { return std::make_unique<Symbrant>(); }, patternLibrary},
      {"Padrenn", [] { return std::make_unique<Padrenn>(); }, componentLibrary},
  };
}

// How many boxes say `text` (and name `file`, when one is given).
int Told(const Boxes& boxes, const std::string& text, const fs::path& file) {
  int n = 0;
  for (const auto& r : boxes.shown)
    n += r.text.rfind(text, 0) == 0 &&
                 (file.empty() || r.text.find(file.string()) != std::string::npos)
             ? 1
             : 0;
  return n;
}

// ---- Documents ------------------------------------------------------------------------------

// The damages a program meets once per start (a command line, a data file read at start-up):
// one cut point, a blanked file, another program's file, a text file, and a list off by one.
bool OncePerStart(const Damage& d) {
  const std::string name = d.name;
  return name == "cut in the middle" || name == "zeros" || name == "another program's file" ||
         name == "a text file" || d.needsList;
}

// File > Open of each damaged document in turn while the user's own is open: the program's
// message names the file, the open document keeps its objects and its mark, Save writes only
// where the user's document belongs, and no damaged file is written over by the time the
// program is closed with "Нет". A record past the file's count is no damage the reader sees: the
// file opens as its count says.
TEST(DamagedFilesWalk, ADamagedDocumentOpenedFromTheFileMenu) {
  for (const ProgramRow& row : Programs()) {
    std::unique_ptr<Program> program = row.make();
    const Sample sample = program->Own();
    const std::string other = row.other(program->Folder());
    const fs::path own = program->Folder() / (std::string("own") + program->Extension());
    Put(own, sample.shorter);
    Boxes boxes;
    program->Start(std::nullopt);
    std::vector<std::pair<fs::path, std::string>> damaged;
    for (const Damage& damage : Damages()) {
      if (damage.needsList && sample.longer.empty()) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + damage.name);
      const fs::path file = program->Folder() /
                            ("damaged" + std::to_string(damaged.size()) + program->Extension());
      damaged.emplace_back(file, damage.make(sample, other));
      Put(file, damaged.back().second);
      program->Open(own);
      ASSERT_TRUE(boxes.shown.empty()) << boxes.Texts().front();
      const std::string document = program->Document();
      const bool modified = program->Modified();

      program->Open(file);
      if (IsRead(damage)) {
        EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts().front();
        EXPECT_EQ(program->Document(), document) << "the file's count of records read";
        continue;
      }
      EXPECT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(Told(boxes, program->Refusal(), file), 1);
      EXPECT_TRUE(program->Document() == document) << "the open document changed";
      EXPECT_EQ(program->Modified(), modified);
      boxes.shown.clear();
      program->Give("N_Save");
      EXPECT_EQ(vqtest::ReadString(own), sample.shorter) << "Save wrote the user's document";
      boxes.shown.clear();
    }
    program->Close();
    for (const auto& [file, bytes] : damaged)
      EXPECT_EQ(vqtest::ReadString(file), bytes) << row.name << ": " << file << " written over";
  }
}

// Damaged files named on the command line: the program starts with its message and a document
// of its own, which Save does not put over the damaged file unasked.
TEST(DamagedFilesWalk, ADamagedDocumentNamedOnTheCommandLine) {
  for (const ProgramRow& row : Programs()) {
    std::unique_ptr<Program> program = row.make();
    const Sample sample = program->Own();
    const std::string other = row.other(program->Folder());
    for (const Damage& damage : Damages()) {
      if (!OncePerStart(damage) || IsRead(damage)) continue;
      if (damage.needsList && sample.longer.empty()) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + damage.name);
      const fs::path damaged = program->Folder() / (std::string("damaged") + program->Extension());
      const std::string bytes = damage.make(sample, other);
      Put(damaged, bytes);
      Boxes boxes;
      program->Start(damaged);
      EXPECT_EQ(Told(boxes, program->Refusal(), damaged), 1) << ::testing::PrintToString(boxes.Texts());
      boxes.shown.clear();
      program->Give("N_Save");
      program->Close();
      EXPECT_EQ(vqtest::ReadString(damaged), bytes) << "the damaged file written over";
    }
  }
}

// "Восстановить последний" on a recovery file damaged (a crash in the middle of its write, a disk
// that lost it): "Ошибка открытия файла", and the open document keeps its objects and its mark.
TEST(DamagedFilesWalk, ADamagedRecoveryFileRestored) {
  for (const ProgramRow& row : Programs()) {
    std::unique_ptr<Program> program = row.make();
    if (program->RecoveryFile().empty()) continue;
    const Sample sample = program->Own();
    const std::string other = row.other(program->Folder());
    const fs::path own = program->Folder() / (std::string("own") + program->Extension());
    Put(own, sample.shorter);
    Boxes boxes;
    program->Start(std::nullopt);
    for (const Damage& damage : Damages()) {
      if (damage.needsList) continue;
      SCOPED_TRACE(std::string(row.name) + ", " + damage.name);
      program->Open(own);
      const std::string document = program->Document();
      const bool modified = program->Modified();
      boxes.shown.clear();
      Put(program->Folder() / program->RecoveryFile(), damage.make(sample, other));
      program->Give("N_Recovery");
      EXPECT_EQ(Told(boxes, "Ошибка открытия файла", {}), 1) << ::testing::PrintToString(boxes.Texts());
      EXPECT_EQ(boxes.shown.size(), 1u);
      EXPECT_TRUE(program->Document() == document) << "the open document changed";
      EXPECT_EQ(program->Modified(), modified);
    }
    program->Close();
  }
}

// The schematic hands its design to the board program in a file of the user's private hand-over
// folder, named on the board program's command line. A damaged one is refused with the board
// program's message naming it; the board program starts on an empty board, unmarked, whose Save
// writes nothing unasked; and the file stays where it was, for the schematic's design in it is
// nowhere else on the disk.
TEST(DamagedFilesWalk, ADamagedHandOverFileFromTheSchematic) {
  Vantorel board;
  const std::optional<fs::path> handOver = common::PrivateHandOverFolder(board.Folder());
  ASSERT_TRUE(handOver);
  const Sample sample = Rozararez().Own();
  // A board under the hand-over's name is read as the board it is: a library is another's file.
  const std::string other = PatternLibraries(board.Folder() / "others").shorter;
  for (const Damage& damage : Damages()) {
    if (!OncePerStart(damage) || damage.needsList) continue;
    SCOPED_TRACE(damage.name);
    const fs::path file = *handOver / "tvqsxq.4242-1.sxq";
    const std::string bytes = damage.make(sample, other);
    Put(file, bytes);
    Boxes boxes;
    board.Start(file);
    EXPECT_EQ(Told(boxes, board.Refusal(), file), 1) << ::testing::PrintToString(boxes.Texts());
    EXPECT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.Texts());
    EXPECT_FALSE(board.Modified());
    boxes.shown.clear();
    board.Give("N_Save");
    board.Close();
    ASSERT_TRUE(fs::exists(file)) << "the refused hand-over file removed";
    EXPECT_EQ(vqtest::ReadString(file), bytes) << "the hand-over file written over";
    fs::remove(file);
  }
}

// ---- Pictures beside a document ----------------------------------------------------------------

// A picture's file, as the board program writes one (a bitmap) and as the user brings one (a
// JPEG): a picture has no list, so no record is one too many or too few.
std::vector<std::pair<const char*, Sample>> Pictures() {
  QImage image(24, 16, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 10, y * 15, (x * y) % 256));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  platform::Bitmap bmp;
  bmp.width = 2;
  bmp.height = 2;
  bmp.pixels = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
  const std::vector<std::uint8_t> bytes = platform::EncodeBmp(bmp);
  return {{"bitmap", {std::string(bytes.begin(), bytes.end()), {}}},
          {"JPEG", {std::string(jpeg.constData(), static_cast<std::size_t>(jpeg.size())), {}}}};
}

// A document with one picture shape showing slot 0, written by its program at `file` (its
// picture beside it).
void WriteBoardWithPicture(const fs::path& file, const platform::Bitmap& bmp) {
  vqtest::WalkBoard board = vqtest::MakeWalkBoard();
  layout::TPShape shape;
  layout::InitShape(shape);
  shape.alive = true;
  shape.type = layout::stPicture;
  shape.picture = 0;
  shape.points = {{10, 10}, {30, 20}};
  board.board.shapes.push_back(shape);
  layout::TBoardPicture slot;
  slot.used = true;
  slot.bitmap = std::make_shared<const platform::Bitmap>(bmp);
  board.side.pictures = {slot};
  layout::WriteBoardFile(board.board, file, board.side);
}

void WriteSchematicWithPicture(const fs::path& file, const platform::Bitmap& bmp) {
  rozararez::SchemDocument d;
  d.ProgramFolder = file.parent_path();
  rozararez::FakeUi ui;
  rozararez::NewDocument(d, "Лист 1", ui);
  vqtest::BuildWalkSchematic(d.Model);
  rozararez::TSchImage slot;
  slot.used = true;
  slot.bitmap = std::make_shared<const platform::Bitmap>(bmp);
  d.Model.SchImages = {slot};
  rozararez::TPShape shape;
  shape.used = true;
  shape.kind = 11;
  shape.imageSlot = 0;
  shape.points = {{0, 0}, {10, 10}};
  d.Model.SchShapes.push_back(shape);
  rozararez::SaveDocument(d, file, ui);
}

struct PictureRow {
  const char* program;
  std::function<std::unique_ptr<Program>()> make;
  void (*write)(const fs::path& file, const platform::Bitmap& bmp);
  std::function<fs::path(const fs::path& document)> picture;
  // The document opens with the picture blank in its place, as a missing one's, and the user is
  // told which picture did not read and why (the program's picture message); else the document
  // is refused as a damaged one.
  bool opens;
  // A command the user gives on the opened document that marks it changed and leaves the
  // picture, so that Save writes it (the label switches mark the board as they are chosen).
  const char* change;
};

// The board and the schematic keep the pictures their picture shapes show beside their file
// ("<document>b<slot>"). One damaged: the board opens (the picture blank and named), the
// schematic is refused with its message; Save then (of the board changed by the user), and the
// program's close, leave the picture file as it was.
TEST(DamagedFilesWalk, ADamagedPictureBesideTheDocument) {
  const std::vector<PictureRow> rows = {
      {"Vantorel", [] { return std::make_unique<Vantorel>(); }, WriteBoardWithPicture,
       [](const fs::path& f) { return layout::BoardPicturePath(f, 0); }, true, "N_NoText"},
      {"Rozararez", [] { return std::make_unique<Rozararez>(); }, WriteSchematicWithPicture,
       [](const fs::path& f) { return rozararez::SchemImagePath(f, 0); }, false, nullptr},
  };
  for (const PictureRow& row : rows) {
    std::unique_ptr<Program> program = row.make();
    const fs::path own = program->Folder() / (std::string("own") + program->Extension());
    const fs::path picture = row.picture(own);
    const std::string other = PatternLibraries(program->Folder() / "others").shorter;
    program->Start(std::nullopt);
    std::string last;
    for (const auto& [format, sample] : Pictures()) {
      const platform::Bitmap bmp = platform::DecodePicture(std::span(
          reinterpret_cast<const std::uint8_t*>(sample.shorter.data()), sample.shorter.size())).bitmap;
      for (const Damage& damage : Damages()) {
        if (damage.needsList) continue;
        SCOPED_TRACE(std::string(row.program) + ", " + format + ", " + damage.name);
        row.write(own, bmp);
        const std::string bytes = damage.make(sample, other);
        Put(picture, bytes);
        Boxes boxes;
        program->Open(own);
        if (row.opens)
          EXPECT_EQ(Told(boxes, "Не удалось открыть изображение", picture), 1)
              << ::testing::PrintToString(boxes.Texts());
        else
          EXPECT_EQ(Told(boxes, program->Refusal(), own), 1) << ::testing::PrintToString(boxes.Texts());
        EXPECT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.Texts());
        boxes.shown.clear();
        if (row.change != nullptr) {
          ASSERT_TRUE(program->Give(row.change));
          ASSERT_TRUE(program->Modified());
          EXPECT_TRUE(program->Give("N_Save"));
          EXPECT_FALSE(program->Modified()) << "the board not saved";
        } else {
          program->Give("N_Save");
        }
        EXPECT_EQ(vqtest::ReadString(picture), bytes) << "the damaged picture written over";
        last = bytes;
      }
    }
    program->Close();
    EXPECT_EQ(vqtest::ReadString(picture), last) << row.program << ": the damaged picture written over at the close";
  }
}

// ---- Data files ------------------------------------------------------------------------------

// Runs `act`, giving up every modal window it opens as it opens: the user looks and changes
// nothing.
void GivingUpWindows(const std::function<void()>& act) {
  QTimer t;
  t.setInterval(5);
  QObject::connect(&t, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) vqtest::CloseWindow(w);
  });
  t.start();
  act();
  QCoreApplication::processEvents();
  t.stop();
}

QWidget* ShownWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The page window, its template list shown and hidden, its title-block editor opened and given
// up, and the window closed: every way the sheet windows read and write their data files.
void PageWindows(Program& program) {
  GivingUpWindows([&] { program.Give("N_Page"); });
  QWidget* page = ShownWindow("Form20");
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 2; ++i) QTest::mouseClick(page->findChild<QPushButton*>("Button6"), Qt::LeftButton);
  GivingUpWindows([&] { QTest::mouseClick(page->findChild<QPushButton*>("Button2"), Qt::LeftButton); });
  vqtest::CloseWindow(page);
  QCoreApplication::processEvents();
}

// A data file of the program folder, the window or command that reads it, and what a refused
// file is told with.
struct DataFileRow {
  const char* program;
  std::function<std::unique_ptr<Program>()> make;
  fs::path file;
  // The format's own file with k and k + 1 entries, written into the folder given.
  std::function<Sample(const fs::path&)> sample;
  // Another data file of the suite, the one most easily taken for it.
  std::function<std::string(const fs::path&)> other;
  // A file read with it, kept intact beside the damaged one.
  fs::path beside;
  // The message a refused file is told with, followed by its name; empty: none.
  std::string refusal;
  // The command or window that reads the file, used and given up as the user would.
  std::function<void(Program&)> reach;
  // How many readings tell a refusal: the start and the command that reads it again.
  int readings = 1;
};

Sample TraceStandards(const fs::path& folder) {
  return Versions([&folder](int k) {
    common::TraceStandardList list;
    for (int i = 0; i < k; ++i) list.push_back({"Сигнал " + std::to_string(i), 0.9 + static_cast<double>(i), 0.6});
    fs::create_directories(folder / "Data");
    common::WriteTraceStandards(list, folder);
    return vqtest::ReadString(common::TraceStandardsPath(folder));
  });
}

Sample SheetTemplates(const fs::path& folder) {
  return Versions([&folder](int k) {
    sheets::TSheetTemplates list;
    for (int i = 0; i < k; ++i) {
      sheets::TPageRec page = sheets::FactoryPageRec();
      page.left += static_cast<double>(i);
      list.push_back(sheets::PageStandFromPage(page, "Шаблон " + std::to_string(i)));
    }
    fs::create_directories(folder / "Data");
    sheets::SaveSheetTemplates(list, folder);
    return vqtest::ReadString(folder / sheets::kPageStandFile);
  });
}

Sample TitleBlocks(const fs::path& folder) {
  return Versions([&folder](int k) {
    sheets::TStampLibrary list;
    for (int i = 0; i < k; ++i) {
      list.push_back(vqtest::WalkStamp());
      list.back().name = "Штамп " + std::to_string(i + 1);
    }
    fs::create_directories(folder / "Data");
    sheets::SaveStampLibrary(list, folder);
    return vqtest::ReadString(folder / sheets::kStampsFile);
  });
}

// The insertion windows' lists of libraries (a signature, a count, the paths).
Sample LibraryLists(const fs::path& folder) {
  return Versions([&folder](int k) {
    common::TLibraryList list;
    for (int i = 0; i < k; ++i)
      common::AddLibraryToList(list, (folder / ("library" + std::to_string(i) + ".lib")).string(),
                               common::LibraryProbe::ByExtension);
    fs::create_directories(folder);
    const fs::path scratch = folder / "list.sample";
    common::SaveLibraryList(list, scratch, common::LibraryProbe::ByExtension);
    return vqtest::ReadString(scratch);
  });
}

// The pattern binding windows' lists of pattern libraries (a count, the paths).
Sample PatternLibraryLists(const fs::path& folder) {
  return Versions([&folder](int k) {
    std::vector<std::string> paths;
    for (int i = 0; i < k; ++i) paths.push_back((folder / ("patterns" + std::to_string(i) + ".lib")).string());
    fs::create_directories(folder);
    const fs::path scratch = folder / "list.sample";
    common::WritePatternLibList(paths, scratch);
    return vqtest::ReadString(scratch);
  });
}

std::vector<DataFileRow> DataFiles() {
  const auto vantorel = [] { return std::make_unique<Vantorel>(); };
  const auto rozararez = [] { return std::make_unique<Rozararez>(); };
  const auto templates = Shorter(SheetTemplates);
  const auto titleBlocks = Shorter(TitleBlocks);
  const auto patternLibrary = Shorter(PatternLibraries);
  const auto componentLibrary = Shorter(ComponentLibraries);
  const std::string badLibrary = "Некорректный формат библиотеки!";
  const auto openStandards = [](Program& p) { p.Give("N_OpenStand"); };
  std::vector<DataFileRow> rows = {
      {"Vantorel", vantorel, common::TraceStandardsPath({}), TraceStandards, patternLibrary, {},
       "Некорректный формат", [](Program& p) { GivingUpWindows([&] { p.Give("N_Standarts"); }); }},
      {"Symbrant", [] { return std::make_unique<Symbrant>(); }, symbols::kStandardsFile,
       ComponentLibraries, patternLibrary, {}, badLibrary, openStandards, 2},
      {"Padrenn", [] { return std::make_unique<Padrenn>(); }, patterns::kStandardsFile,
       PatternLibraries, componentLibrary, {}, badLibrary, openStandards, 2},
      {"Padrenn", [] { return std::make_unique<Padrenn>(); }, patterns::PadStandardsPath({}),
       PatternLibraries, componentLibrary, {}, badLibrary, [](Program&) {}},
  };
  // The libraries of the library folder, connected and the first of them read as the board and
  // the schematic programs start.
  rows.push_back({"Vantorel", vantorel, fs::path("Lib") / "first.lib", PatternLibraries, componentLibrary,
                  {}, "Некорректный формат библиотеки", [](Program&) {}});
  rows.push_back({"Rozararez", rozararez, fs::path("Lib") / "first.eli", ComponentLibraries, patternLibrary,
                  {}, badLibrary, [](Program&) {}});
  // The sheet windows are one code in both programs: each file is walked in one of them.
  // A templates file that does not read is named as the page window reads it.
  rows.push_back({"Rozararez", rozararez, sheets::kPageStandFile, SheetTemplates, titleBlocks, {},
                  "Некорректный формат файла!", PageWindows});
  rows.push_back({"Vantorel", vantorel, sheets::kStampsFile, TitleBlocks, templates,
                  sheets::kUserStampsFile, {}, PageWindows});
  rows.push_back({"Rozararez", rozararez, sheets::kUserStampsFile, TitleBlocks, templates,
                  sheets::kStampsFile, {}, PageWindows});
  return rows;
}

// Each data file damaged in each way, the program started on it, the window that reads it used and
// given up, the program closed with "Нет": the file is read or refused as its format's rules say
// (a refusal told where the program tells one), and it is on the disk as it was, with the file
// read beside it.
TEST(DamagedFilesWalk, DataFilesReadAtStartUpAndByTheirWindows) {
  for (const DataFileRow& row : DataFiles()) {
    std::unique_ptr<Program> program = row.make();
    const fs::path folder = program->Folder();
    const Sample sample = row.sample(folder / "samples");
    const std::string other = row.other(folder / "others");
    for (const Damage& damage : Damages()) {
      if (!OncePerStart(damage)) continue;
      SCOPED_TRACE(std::string(row.program) + ", " + row.file.string() + ", " + damage.name);
      const fs::path file = folder / row.file;
      const std::string bytes = damage.make(sample, other);
      Put(file, bytes);
      if (!row.beside.empty()) Put(folder / row.beside, sample.shorter);
      Boxes boxes;
      program->Start(std::nullopt);
      program->Tick();
      row.reach(*program);
      if (row.refusal.empty())
        EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts().front();
      else
        EXPECT_EQ(Told(boxes, row.refusal, file), IsRead(damage) ? 0 : row.readings)
            << ::testing::PrintToString(boxes.Texts());
      program->Close();
      EXPECT_EQ(vqtest::ReadString(file), bytes) << "the damaged file written over";
      if (!row.beside.empty())
        EXPECT_EQ(vqtest::ReadString(folder / row.beside), sample.shorter) << "the file beside it written over";
      fs::remove_all(folder / "Data");
      fs::remove_all(folder / "Lib");
    }
  }
}

// ---- Every window closed untouched ----------------------------------------------------------

// Every data file a window of the suite shows and may write back as it closes, with its format.
struct DataFormat {
  fs::path file;
  Sample (*sample)(const fs::path& folder);
};

std::vector<DataFormat> DataFormats() {
  return {
      {layout::InsertListPath({}), LibraryLists},
      {fs::path("Data") / "selist.dat", LibraryLists},  // Symbrant's and the schematic's
      {patterns::PatternLibraryListPath({}), LibraryLists},
      {patterns::ComponentLibraryListPath({}), LibraryLists},
      {common::kSymbrantPatternLibList, PatternLibraryLists},
      {common::kRozararezPatternLibList, PatternLibraryLists},
      {common::TraceStandardsPath({}), TraceStandards},
      {sheets::kPageStandFile, SheetTemplates},
      {sheets::kStampsFile, TitleBlocks},
      {sheets::kUserStampsFile, TitleBlocks},
      {symbols::kStandardsFile, ComponentLibraries},
      {patterns::kStandardsFile, PatternLibraries},
      {patterns::PadStandardsPath({}), PatternLibraries},
  };
}

// Commands that replace or save the document or end the program: no window looked at.
const std::vector<std::string> kDocumentCommands = {
    "N_New", "N_Open", "N_OpenEx", "N_Recovery", "N_Exit", "N_OpenStand", "PCADASCIIlia1", "NR_1",
    "NR_2",  "NR_3",   "NR_4",     "NR_5",       "N_Undo", "N_Redo",      "N_Save",        "N_SaveAs"};

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(e.path());
  return out;
}

bool IsWindowOfItsOwn(QWidget* w, QWidget* main) {
  return w->isWindow() && w != main && w->isVisible() && !qobject_cast<QMenu*>(w) &&
         w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
         w->windowType() != Qt::SplashScreen;
}

// Every command of the program's menus given, each window it opens closed as it comes up and
// each it leaves open closed after it: the user looks at every window and changes nothing.
void EveryWindowLookedAt(Program& program) {
  QWidget* main = program.Main();
  std::vector<QPointer<QAction>> commands;
  for (QAction* a : vqtest::WindowWalker(main).Commands())
    if (std::find(kDocumentCommands.begin(), kDocumentCommands.end(), a->objectName().toStdString()) ==
        kDocumentCommands.end())
      commands.emplace_back(a);
  for (const QPointer<QAction>& a : commands) {
    if (a.isNull() || a->objectName().isEmpty()) continue;
    program.Refresh();
    vqtest::FromItsMenu(a);
    if (!a->isEnabled()) continue;
    GivingUpWindows([&a] {
      if (a) a->trigger();
    });
    program.Tick();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsWindowOfItsOwn(w, main)) vqtest::CloseWindow(w);
    if (!main->isVisible()) main->show();
  }
}

// Each program started on a program folder holding every data file of the suite, each of them
// one record longer than its count says (read as its count says) or cut in the middle (not read),
// every window its commands open looked at and closed, the program closed with "Нет": every data
// file is on the disk as it was. A file a window writes that the table above does not hold fails
// the walk, so that it is added with its format.
TEST(DamagedFilesWalk, EveryWindowClosedUntouchedLeavesTheDataFiles) {
  for (const ProgramRow& row : Programs()) {
    for (const char* damageName : {"one record more", "cut in the middle"}) {
      const auto damages = Damages();
      const Damage& damage = *std::find_if(damages.begin(), damages.end(),
                                           [&](const Damage& d) { return std::string(d.name) == damageName; });
      SCOPED_TRACE(std::string(row.name) + ", " + damage.name);
      std::unique_ptr<Program> program = row.make();
      const fs::path folder = program->Folder();
      std::vector<std::pair<fs::path, std::string>> files;
      for (const DataFormat& f : DataFormats()) {
        files.emplace_back(folder / f.file, damage.make(f.sample(folder / "samples"), {}));
        Put(files.back().first, files.back().second);
      }
      Boxes boxes;
      program->Start(std::nullopt);
      program->Tick();
      // What the start made (the language file written out) is no window's.
      const std::vector<fs::path> started = FilesIn(folder / "Data");
      EveryWindowLookedAt(*program);
      program->Close();
      for (const auto& [file, bytes] : files)
        EXPECT_EQ(vqtest::ReadString(file), bytes) << file.lexically_relative(folder) << " written over";
      for (const fs::path& made : FilesIn(folder / "Data"))
        EXPECT_TRUE(std::find(started.begin(), started.end(), made) != started.end())
            << made.lexically_relative(folder) << " written by a window, and the walk knows no format of it";
    }
  }
}

}  // namespace
}  // namespace damaged_walk
