// Opening a schematic, the Trace menu's comparison with a schematic and its window.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "common/hand_over_file.h"
#include "layout/board/container.h"
#include "layout/shell/compare_window.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/qt_environment.h"
#include "tests/support/sample_schematic.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;

namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class LayoutSchematics : public ::testing::Test {
 protected:
  LayoutSchematics() : registry_(folder_ / "settings.ini") {
    form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form_, std::nullopt);
    form_->FileUi().chooseOpenFile = [this](const std::string& filter)
        -> std::optional<fs::path> {
      filters_.push_back(filter);
      return chosen_;
    };
    vqtest::SmallDesign().Write(design_);
  }

  layout::LayoutProgram& P() { return form_->Program(); }
  layout::TComponent& Live(const std::string& refDes) {
    for (layout::TComponent& c : P().Model.BoardComponents)
      if (c.alive && c.refDes == refDes) return c;
    throw std::runtime_error("no " + refDes);
  }
  std::int32_t LiveNet(const std::string& name) {
    const auto& nets = P().Model.BoardNets;
    for (std::size_t i = 0; i < nets.size(); ++i)
      if (nets[i].alive && nets[i].name == name) return static_cast<std::int32_t>(i);
    return -1;
  }
  void Compare(const std::optional<fs::path>& file) {
    chosen_ = file;
    messages_.clear();
    QAction* item = form_->Action("N_Schem");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  }
  bool WindowShown() { return form_->Form44() != nullptr && form_->Form44()->isVisible(); }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < form_->Form44()->ListBox1->count(); ++i)
      items.push_back(form_->Form44()->ListBox1->item(i)->text().toStdString());
    return items;
  }
  // What the comparison must never change of the live board.
  std::vector<std::string> Fingerprint() {
    std::vector<std::string> f;
    for (const auto& c : P().Model.BoardComponents) {
      std::string s = (c.alive ? "+" : "-") + c.refDes;
      for (const auto& pad : c.pads) s += "," + std::to_string(pad.net);
      f.push_back(s);
    }
    for (const auto& n : P().Model.BoardNets) f.push_back((n.alive ? "+" : "-") + n.name);
    f.push_back(std::to_string(P().Model.BoardConnections.size()));
    f.push_back(std::to_string(P().Model.BoardLayers.size()));
    f.push_back(std::to_string(P().Model.Generation));
    f.push_back(std::to_string(P().BoardModified()));
    f.push_back(P().DocumentFile.string());
    f.push_back(std::to_string(P().Undo.current) + "/" + std::to_string(P().Undo.newest));
    return f;
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  const fs::path design_ = folder_ / "design.sxq";
  std::optional<fs::path> chosen_;
  std::vector<std::string> filters_;
  std::vector<std::string> messages_;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    messages_.push_back(r.text);
    return DialogAnswer{platform::MsgResult::Ok, r.value};
  }};
  std::unique_ptr<layout::TForm1> form_;
};

TEST_F(LayoutSchematics, OpeningASchematicMakesAnUnsavedBoardWithItsRatsnest) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  EXPECT_TRUE(messages_.empty());
  int components = 0, connections = 0;
  for (const auto& c : P().Model.BoardComponents) components += c.alive ? 1 : 0;
  for (const auto& c : P().Model.BoardConnections) connections += c.alive ? 1 : 0;
  EXPECT_EQ(components, 4);
  EXPECT_EQ(connections, 4);  // one per two-pin net
  EXPECT_EQ(P().Model.BoardLayers.size(), 2u);  // the board keeps its layers
  EXPECT_TRUE(P().BoardModified());
  EXPECT_TRUE(P().DocumentFile.empty());
  EXPECT_EQ(P().Settings.RecentFiles[0], design_.string());

  // The import's messages come with the opening.
  vqtest::SchematicBuilder odd = vqtest::SmallDesign();
  const auto d1 = odd.Part("D1", 0);
  odd.Pin(d1, 1, 0);
  odd.Pin(0, 0, 4);  // U1: a pin in a net, bound to no pad
  odd.Write(folder_ / "odd.sxq");
  ASSERT_TRUE(layout::LoadBoardFile(P(), folder_ / "odd.sxq"));
  EXPECT_EQ(messages_, (std::vector<std::string>{
                           "Компоненты \"D1\" не содержат корпусов. Возможен неправильный перевод "
                           "принципиальной схемы в плату!",
                           "Компоненты \"U1\" имеют выводы принадлежащие сетям но не имеющие "
                           "привязки к выводам корпуса. Возможен некорректный перевод "
                           "принципиальной схемы в плату."}));
}

// A schematic the reader refuses is refused with message 12 before anything of the board
// changes, whether it is opened or compared with.
// The schematic program's hand-over: read at start-up and then removed, since each conversion
// writes a new one; a file of that name the user keeps elsewhere stays.
TEST_F(LayoutSchematics, AHandOverFileIsReadAtStartAndThenRemoved) {
  const fs::path base = folder_ / "run";
  const std::optional<fs::path> handOver = common::PrivateHandOverFolder(base);
  ASSERT_TRUE(handOver.has_value());
  const fs::path file = common::NewHandOverFile(*handOver);
  const fs::path kept = folder_ / "tvqsxq.sxq";
  vqtest::SmallDesign().Write(file);
  vqtest::SmallDesign().Write(kept);
  for (const fs::path& f : {file, kept}) {
    layout::TForm1 started(folder_.Path(), registry_);
    layout::StartMainWindow(started, f, base);
    int components = 0;
    for (const auto& c : started.Program().Model.BoardComponents) components += c.alive ? 1 : 0;
    EXPECT_EQ(components, 4) << f;
    EXPECT_TRUE(started.Program().BoardModified());
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LayoutSchematics, RefusedFilesChangeNothing) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  auto bytes = vqtest::ReadBytes(design_);
  bytes.resize(bytes.size() * 2 / 3);
  vqtest::WriteBytes(folder_ / "cut.sxq", bytes);
  layout::TBoard board;
  layout::SnapshotBoard(board, P().Model);
  layout::BoardFileSide side = P().Side;
  layout::WriteBoardFile(board, folder_ / "board.tvq", side);

  const auto before = Fingerprint();
  messages_.clear();
  EXPECT_FALSE(layout::LoadBoardFile(P(), folder_ / "cut.sxq"));
  EXPECT_EQ(messages_, std::vector<std::string>{"Некорректный формат\n" + (folder_ / "cut.sxq").string()});
  EXPECT_EQ(Fingerprint(), before);

  for (const fs::path& file : {folder_ / "cut.sxq", folder_ / "board.tvq", folder_ / "none.sxq"}) {
    SCOPED_TRACE(file.string());
    Compare(file);
    // Never "no errors": nothing was compared.
    EXPECT_EQ(messages_, std::vector<std::string>{"Некорректный формат\n" + file.string()});
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_FALSE(WindowShown());
  }
  EXPECT_EQ(filters_.back(), "Файлы принципиальных схем (*.sxq)|*.sxq");
}

TEST_F(LayoutSchematics, ComparisonWithTheUnchangedDesignFindsNothing) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  const auto before = Fingerprint();
  Compare(design_);
  EXPECT_EQ(messages_,
            std::vector<std::string>{"При сравнении схемы и платы ошибок не обнаружено."});
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(Fingerprint(), before);

  Compare(std::nullopt);  // a cancelled dialog does nothing
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LayoutSchematics, WindowListsDescribesAndForgetsTheDifferences) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  // One difference of each kind: R1 gets a pad more, R3 another RefDes, R2's free pin a net,
  // and U1.2 the board net of N1.
  auto& r1 = Live("R1").pads;
  r1.insert(r1.end() - 1, r1[2]);
  r1[3].number = 3;
  Live("R3").refDes = "R9";
  Live("R2").pads[2].net = LiveNet("N3");
  Live("U1").pads[2].net = LiveNet("N1");
  const auto before = Fingerprint();

  Compare(design_);
  EXPECT_TRUE(messages_.empty());
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(Fingerprint(), before);
  layout::TForm44& w = *form_->Form44();
  EXPECT_EQ(w.windowTitle().toStdString(), "Сравнение со схемой");
  EXPECT_EQ(w.StaticText1->text().toStdString(), "Список найденных ошибок:");
  EXPECT_EQ(w.StaticText2->text().toStdString(), "Описание:");
  EXPECT_EQ(w.Button1->text().toStdString(), "Закрыть");
  EXPECT_FALSE(w.isModal());
  ASSERT_EQ(Items(), (std::vector<std::string>{
                         "Разное количество выводов \"R1\"", "Отсутствует компонент \"R3\"",
                         "Несоответствие выводов \"N3\"", "Совмещенные сети \"N1\""}));
  EXPECT_EQ(w.SelectedDifference(), -1);

  const std::vector<std::vector<std::string>> descriptions = {
      {"Не соответствует количество выводов для компонента \"R1\""},
      {"На плате не найден компонент с меткой \"R3\""},
      {"Не соответствуют выводы для сети:", "\"N3\" - на схеме", "(\"U1 - 3\",\"R2 - 1\")",
       "\"N3\" - на плате", "(\"U1 - 3\",\"R2 - 1\",\"R2 - 2\")"},
      {"Несколько сетей принципиальной схемы объединены на печатной плате в сеть \"N1\" "},
  };
  for (int i = 0; i < 4; ++i) {
    w.ListBox1Click(i);
    EXPECT_EQ(w.SelectedDifference(), i);
    const QStringList lines = w.Memo1->toPlainText().split('\n');
    std::vector<std::string> got;
    for (const QString& l : lines) got.push_back(l.toStdString());
    EXPECT_EQ(got, descriptions[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(Fingerprint(), before);

  // The hint is the text of the item under the pointer, empty below the items.
  const QRect first = w.ListBox1->visualItemRect(w.ListBox1->item(0));
  w.ListBox1MouseMove(first.center().x(), first.center().y());
  EXPECT_EQ(w.ListBox1->toolTip().toStdString(), Items()[0]);
  const QRect last = w.ListBox1->visualItemRect(w.ListBox1->item(3));
  w.ListBox1MouseMove(last.center().x(), last.bottom() + 200);
  EXPECT_TRUE(w.ListBox1->toolTip().isEmpty());

  // Another board: the indices would name other objects, so the list goes.
  P().SetBoardModified(false);
  layout::NewBoard(P(), form_->FileUi());
  w.ListBox1Click(2);
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
  EXPECT_EQ(w.SelectedDifference(), -1);
}

// The list lasts as long as the document it was found on: an edit undone and redone keeps it,
// as the differences are still there; a board opened or made new in its place empties it.
TEST_F(LayoutSchematics, UndoAndRedoKeepTheListNewAndOpenEmptyIt) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  Live("R3").refDes = "R9";
  Compare(design_);
  ASSERT_TRUE(WindowShown());
  const std::vector<std::string> listed = Items();
  ASSERT_EQ(listed, std::vector<std::string>{"Отсутствует компонент \"R3\""});
  layout::TForm44& w = *form_->Form44();

  // An edit of the user's own after the comparison: Ctrl+A, then "Повернуть выделенное".
  form_->Action("N_Select")->trigger();
  form_->Action("N_RotateSelect")->trigger();
  for (const char* command : {"N_Undo", "N_Redo", "N_Undo"}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(form_->Action(command)->isEnabled());
    form_->Action(command)->trigger();
    QTest::qWait(300);  // past the window's look at the board
    EXPECT_EQ(Items(), listed);
    w.ListBox1Click(0);
    EXPECT_EQ(w.SelectedDifference(), 0);
    EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "На плате не найден компонент с меткой \"R3\"");
  }

  // Open: another board in the place of this one.
  chosen_ = design_;
  P().SetBoardModified(false);
  form_->Action("N_Open")->trigger();
  QTest::qWait(300);
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());

  Live("R3").refDes = "R9";
  Compare(design_);
  ASSERT_EQ(Items(), listed);
  P().SetBoardModified(false);
  form_->Action("N_New")->trigger();
  QTest::qWait(300);
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_EQ(w.SelectedDifference(), -1);
}

// The schematic took a pin out of a two-pin net, which leaves no net there at all: the board
// still joins the two pins, and the window says so with the board net's name and pins.
TEST_F(LayoutSchematics, ANetTheSchematicDissolvedIsListed) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  vqtest::SchematicBuilder changed = vqtest::SmallDesign();
  for (auto& pin : changed.schem.elements[2].pins)  // R2.1 leaves N3 = U1.3, R2.1
    if (pin.padIndex == 1) pin.net = -1;
  changed.Write(folder_ / "changed.sxq");
  const auto before = Fingerprint();

  Compare(folder_ / "changed.sxq");
  EXPECT_TRUE(messages_.empty());
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(Fingerprint(), before);
  ASSERT_EQ(Items(), std::vector<std::string>{"Несоответствие выводов \"N3\""});
  form_->Form44()->ListBox1Click(0);
  EXPECT_EQ(form_->Form44()->Memo1->toPlainText().toStdString(),
            "Не соответствуют выводы для сети:\n\"N3\" - на схеме\n()\n\"N3\" - на плате\n"
            "(\"U1 - 3\",\"R2 - 1\")");
}

// A component deleted on the board, then the design compared again: the window shows the
// difference; a later comparison without differences closes it.
TEST_F(LayoutSchematics, DeletedComponentIsListedAndTheWindowFollowsTheLastComparison) {
  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  Live("R2").alive = false;
  // The window takes its texts from the language tables.
  P().Lang.LangForms[layout::kLangCompare][0].Text = "Comparison";
  P().Lang.LangForms[layout::kLangCompare][3].Text = "Close";
  P().Lang.LangMessages[95] = "Missing";
  P().Lang.LangMessages[97] = "Missing pins";
  Compare(design_);
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(form_->Form44()->windowTitle().toStdString(), "Comparison");
  EXPECT_EQ(form_->Form44()->Button1->text().toStdString(), "Close");
  EXPECT_EQ(Items(), std::vector<std::string>{"Missing \"R2\""});
  form_->Form44()->ListBox1Click(0);  // no board object: only the description

  // A net without a board counterpart: its schematic name, and only the schematic half.
  for (layout::TComponent& c : P().Model.BoardComponents)
    if (c.refDes == "R2") c.alive = true;
  Live("U1").pads[1].net = -1;
  Live("R1").pads[1].net = -1;
  Compare(design_);
  ASSERT_EQ(Items(), std::vector<std::string>{"Missing pins \"N1\""});
  form_->Form44()->ListBox1Click(0);
  EXPECT_EQ(form_->Form44()->Memo1->toPlainText().toStdString(),
            "Не соответствуют выводы для сети:\n\"N1\" - на схеме\n(\"U1 - 1\",\"R1 - 1\")");

  ASSERT_TRUE(layout::LoadBoardFile(P(), design_));
  Compare(design_);
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(messages_,
            std::vector<std::string>{"При сравнении схемы и платы ошибок не обнаружено."});
}

}  // namespace
