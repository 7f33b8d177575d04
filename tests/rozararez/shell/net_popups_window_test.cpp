// The sheet tabs' menu and the port, net, bus and pin menus in the window: Qt's test mouse
// right-presses a tab and each object, the menus show what their target allows, and the small
// dialogs answer through the window's dialog hook.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rozararez/files/document.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/shell/add_to_bus.h"
#include "rozararez/shell/net_dialogs.h"
#include "rozararez/shell/net_windows.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/qt_environment.h"

namespace rozararez {
namespace {

const auto* const kNetPopupsWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class NetPopupsWindow : public PointerWindow {
 protected:
  NetPopupsWindow() {
    form_->PopupMenuHook = [this](PopupMenuKind, QMenu* menu) { menu_ = menu; };
    form_->PagePopupHook = [this](QMenu* menu) { menu_ = menu; };
  }
  void SettleAll() {
    Settle();
    form_->SyncSheetTabs();
    menu_ = nullptr;
  }
  QAction* ItemOf(const char* name) { return menu_->findChild<QAction*>(name); }
  // Nets D0 and D1 of the bus, each entering it at height 100 from a pin below it (at x 10 and
  // 30); the elements of the pins.
  std::vector<int> EnteringNets(int bus) {
    std::vector<int> elements;
    for (const auto& [name, x] : {std::pair{"D0", 10.0}, std::pair{"D1", 30.0}}) {
      const int e = fixtures::AddElement(M(), x, 130, {fixtures::PinEndingAt(0, -10, 3)}, name);
      elements.push_back(e);
      const int n = fixtures::AddNet(M(), {{e, 0}}, name);
      TNLine w;
      w.startKind = ekPin;
      w.startRef = e;
      w.endKind = ekBusEntry;
      w.endRef = 0;
      w.endSub = 1;
      w.endBus = bus;
      w.startBus = -1;
      w.owner = n;
      w.points = {{x, 120, 0}, {x, 100, 1}};
      M().SchNets[n].wires.push_back(w);
      M().SchBuses[bus].memberNets.push_back(n);
    }
    return elements;
  }
  bool Visible(const char* name) {
    QAction* a = ItemOf(name);
    return a != nullptr && a->isVisible();
  }

  QMenu* menu_ = nullptr;
};

TEST_F(NetPopupsWindow, ARightPressOnATabShowsPagePopUpAndInsertAddsASheet) {
  M().SheetNames = {"Лист 1", "Лист 2"};
  sheets::SetSheetCount(M().Pages, 2);
  SettleAll();
  auto* tabs = form_->findChild<QTabBar*>("TabSet1");
  ASSERT_EQ(tabs->count(), 2);
  QTest::mousePress(tabs, Qt::RightButton, {}, tabs->tabRect(1).center());
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "PagePopUp");
  EXPECT_EQ(M().CurSheet, 1);
  EXPECT_EQ(ItemOf("NP_Add")->text().toStdString(), "Вставить");
  ItemOf("NP_Add")->trigger();
  EXPECT_EQ(M().SheetNames, (std::vector<std::string>{"Лист 1", "Лист 2", "Лист 3"}));
  EXPECT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(NewUndoSteps(), 1);

  // Delete on the empty new sheet, without a question; the tabs follow.
  ItemOf("NP_Delete")->trigger();
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(NewUndoSteps(), 1);
  // A left press on a tab opens no menu.
  menu_ = nullptr;
  QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(menu_, nullptr);
}

// A sheet inserted before the third one takes the page of the sheet before it (the second), not
// the first sheet's; the others keep theirs, and the saved file holds the same.
TEST_F(NetPopupsWindow, AnInsertedSheetTakesThePageOfTheSheetBeforeIt) {
  M().SheetNames = {"Лист 1", "Лист 2", "Лист 3"};
  sheets::SetSheetCount(M().Pages, 3);
  const double widths[] = {630.0, 891.0, 1260.0};  // A4, A3, A2 across
  for (int s = 0; s < 3; ++s) {
    M().Pages.Pages[s].sheetWidth = widths[s];
    M().Pages.Pages[s].left = s == 0 ? 61.0 : 20.0;
  }
  SettleAll();
  auto* tabs = form_->findChild<QTabBar*>("TabSet1");
  QTest::mousePress(tabs, Qt::RightButton, {}, tabs->tabRect(2).center());
  ASSERT_NE(menu_, nullptr);
  ItemOf("NP_Add")->trigger();
  const auto pages = [](const Schematic& m) {
    std::vector<std::pair<double, double>> p;
    for (const sheets::TPageRec& r : m.Pages.Pages) p.emplace_back(r.sheetWidth, r.left);
    return p;
  };
  const std::vector<std::pair<double, double>> expected = {
      {630.0, 61.0}, {891.0, 20.0}, {891.0, 20.0}, {1260.0, 20.0}};
  EXPECT_EQ(M().CurSheet, 2);
  EXPECT_EQ(pages(M()), expected);
  EXPECT_EQ(NewUndoSteps(), 1);

  const std::filesystem::path file = folder_.Path() / "sheets.sxq";
  ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
  SchemDocument reopened;
  reopened.ProgramFolder = folder_.Path();
  ASSERT_TRUE(OpenDocument(reopened, file, *form_));
  EXPECT_EQ(pages(reopened.Model), expected);
}

TEST_F(NetPopupsWindow, EachObjectsMenuShowsWhatItsTargetAllows) {
  Schematic& m = M();
  const int a = fixtures::AddElement(m, 0, 0, {fixtures::PinEndingAt(10, 0, 2)}, "R1");
  const int b = fixtures::AddElement(m, 60, 0, {fixtures::PinEndingAt(50, 0, 0)}, "R2");
  const int net = fixtures::AddNet(m, {{a, 0}, {b, 0}}, "CLK");
  const int lone = fixtures::AddElement(m, 0, 40, {fixtures::PinEndingAt(10, 0, 2)}, "R3");
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(m, 0, 100, 60, 100, "DATA");
  m.SchPorts[bp.port].name = "P1";
  UpdateConnectivity(m, Doc().Options);
  SettleAll();

  Click(30, 0, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "NetPopup");
  EXPECT_EQ(ItemOf("NN_Name")->text().toStdString(), "CLK");
  EXPECT_FALSE(Visible("NN_BusConnect"));
  EXPECT_TRUE(Visible("NN_CreateLine"));
  EXPECT_EQ(E().State().PopupNet, net);

  menu_ = nullptr;
  Click(30, 100, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "BusPopup");
  EXPECT_EQ(ItemOf("NB_Name")->text().toStdString(), "DATA");

  menu_ = nullptr;
  Click(62, 100, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "ViaPopUp");
  EXPECT_EQ(ItemOf("NV_Name")->text().toStdString(), "P1");
  EXPECT_TRUE(m.SchPorts[bp.port].selected);

  menu_ = nullptr;
  Click(10, 0, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "ContPopUp");
  EXPECT_TRUE(Visible("NC_NetName"));
  EXPECT_TRUE(Visible("NC_DeleteFromNet"));
  EXPECT_FALSE(Visible("NC_AddToNet"));

  menu_ = nullptr;
  Click(10, 40, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  EXPECT_EQ(menu_->objectName(), "ContPopUp");
  EXPECT_TRUE(Visible("NC_AddToNet"));
  EXPECT_FALSE(Visible("NC_NetName"));
  EXPECT_EQ(E().State().PopupElement, lone);

  // "Добавить в сеть..." through TForm7: the net chosen, joined without a wire.
  form_->DialogHook = [](QDialog& d) {
    auto& f = dynamic_cast<TForm7&>(d);
    EXPECT_FALSE(f.ComboBox1->isEditable());
    f.ComboBox1->setCurrentIndex(0);
    f.CheckBox1->setChecked(true);
    f.Button1Click();
  };
  ItemOf("NC_AddToNet")->trigger();
  EXPECT_EQ(m.SchElements[lone].pins[0].net, net);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(NetPopupsWindow, TheBusNetListDeletesTheChosenMember) {
  Schematic& m = M();
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(m, 0, 100, 60, 100, "DATA");
  EnteringNets(bp.bus);
  UpdateConnectivity(m, Doc().Options);
  ASSERT_EQ(m.SchBuses[bp.bus].memberNets.size(), 2u);
  SettleAll();
  Click(30, 100, Qt::RightButton);
  ASSERT_NE(menu_, nullptr);
  ASSERT_EQ(menu_->objectName(), "BusPopup");
  std::vector<std::string> listed;
  form_->DialogHook = [&](QDialog& d) {
    auto& f = dynamic_cast<TForm6&>(d);
    EXPECT_EQ(f.BusTableBus, bp.bus);
    EXPECT_EQ(f.ComboBox1->currentText().toStdString(), "DATA");
    ASSERT_EQ(f.ListBox1->count(), 2);
    f.ListBox1->item(0)->setSelected(true);
    f.Button1Click();
    for (int i = 0; i < f.ListBox1->count(); ++i)
      listed.push_back(f.ListBox1->item(i)->text().toStdString());
  };
  ItemOf("NB_NetList")->trigger();
  EXPECT_EQ(listed, (std::vector<std::string>{"D1"}));
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(E().State().PopupBus, -1);
}

// A wire whose start, not its end, sits on a bus, as files from elsewhere hold them: a bus from
// (0, 100) to a port at (60, 100) with a branch down from (30, 100), and the wire from that
// branch at (30, 140) right to a pin. Each edit of the bus from its menu, then Ctrl+S: the save
// succeeds, and the file read back holds the wires the sheet shows, the start still on the bus
// or cut with it.
TEST_F(NetPopupsWindow, AWireStartingOnABusFollowsTheBusEditsIntoTheSavedFile) {
  struct Case {
    const char* name;
    const char* item;
    double x, y;  // where the bus is right-pressed
    bool wireStaysOnBus;
  };
  const Case cases[] = {
      {"the line left of the branch deleted", "NB_Cropline", 10, 100, true},
      {"the bus deleted", "NB_Delete", 30, 120, false},
  };
  const std::filesystem::path file = folder_.Path() / "entry.sxq";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDocument(Doc(), "Лист 1", *form_);
    Schematic& m = M();
    const fixtures::BusWithPort bp = fixtures::AddBusWithPort(m, 0, 100, 60, 100, "DATA");
    TNLine branch = m.SchBuses[bp.bus].wires[0];
    branch.startKind = ekBusWire;
    branch.startRef = 0;
    branch.startSub = 1;
    branch.endKind = ekFree;
    branch.endRef = -1;
    branch.points = {{30, 100, 0}, {30, 160, 1}};
    AppendBusWire(m, bp.bus, branch);
    const int e = fixtures::AddElement(m, 70, 140, {fixtures::PinEndingAt(-10, 0, 0)}, "D0");
    const int n = fixtures::AddNet(m, {{e, 0}}, "D0");
    TNLine w;
    w.startKind = ekBusEntry;
    w.startBus = bp.bus;
    w.startRef = 1;
    w.startSub = 1;
    w.endKind = ekPin;
    w.endRef = e;
    w.endSub = 0;
    w.endBus = -1;
    w.owner = n;
    w.points = {{30, 140, 0}, {60, 140, 0}};
    m.SchNets[n].wires.push_back(w);
    ASSERT_TRUE(SaveDocument(Doc(), file, *form_));
    ASSERT_TRUE(OpenDocument(Doc(), file, *form_));
    SettleAll();

    Click(c.x, c.y, Qt::RightButton);
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->objectName(), "BusPopup");
    ItemOf(c.item)->trigger();
    const auto netWires = [](const Schematic& s) {
      std::vector<std::vector<std::pair<double, double>>> all;
      for (const TNet& net : s.SchNets) {
        if (!net.used) continue;
        for (const TNLine& l : net.wires) {
          all.emplace_back();
          for (const TWirePoint& p : l.points) all.back().emplace_back(p.x, p.y);
        }
      }
      return all;
    };
    const auto shown = netWires(M());
    form_->MenuItem("N_Save")->trigger();
    EXPECT_TRUE(Doc().DocumentSaved);
    SchemDocument reopened;
    reopened.ProgramFolder = folder_.Path();
    ASSERT_TRUE(OpenDocument(reopened, file, *form_));
    EXPECT_EQ(netWires(reopened.Model), shown);
    bool onBus = false;
    for (const TNet& net : reopened.Model.SchNets)
      for (const TNLine& l : net.wires)
        onBus = onBus || l.startKind == ekBusEntry || l.endKind == ekBusEntry;
    EXPECT_EQ(onBus, c.wireStaysOnBus);
    if (c.wireStaysOnBus) EXPECT_EQ(shown, (decltype(shown){{{30, 140}, {60, 140}}}));
  }
}

// "Соединение с шиной..." on D0's entry with the name of the other member D1 makes the two nets
// one: the add-to-bus window asks first; No leaves it open and the nets apart, Cancel then
// changes nothing; Yes joins them as one undo step. Nets are counted from the pins they join.
TEST_F(NetPopupsWindow, ABusEntryTakingAnotherMembersNameAsksBeforeJoiningTheNets) {
  Schematic& m = M();
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(m, 0, 100, 60, 100, "DATA");
  const std::vector<int> pins = EnteringNets(bp.bus);
  UpdateConnectivity(m, Doc().Options);
  SettleAll();
  const auto joined = [&] {
    const TECont& a = m.SchElements[pins[0]].pins[0];
    const TECont& b = m.SchElements[pins[1]].pins[0];
    return a.net >= 0 && a.net == b.net;
  };
  std::vector<std::string> asked;
  platform::MsgResult answer = platform::MsgResult::No;
  const platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
    asked.push_back(r.text);
    return platform::DialogAnswer{answer, {}};
  }};
  // Types D1 and presses OK; gives the window up if it is still open.
  const auto connect = [&](double y) {
    Click(10, y, Qt::RightButton);
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->objectName(), "NetPopup");
    ASSERT_TRUE(Visible("NN_BusConnect"));
    bool stayedOpen = false;
    QObject scope;  // a window that never showed leaves no answer behind for a later one
    QTimer::singleShot(0, &scope, [&] {
      auto& f = form_->AddToBusWindow();
      f.Edit1->setText("D1");
      f.Button1->click();
      stayedOpen = f.isVisible();
      if (stayedOpen) f.Button2->click();
    });
    ItemOf("NN_BusConnect")->trigger();
    EXPECT_EQ(stayedOpen, answer == platform::MsgResult::No);
  };
  connect(110);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(joined());
  EXPECT_EQ(NewUndoSteps(), 0);

  answer = platform::MsgResult::Yes;
  connect(112);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(joined());
  EXPECT_EQ(NewUndoSteps(), 1);
}

// Naming a net after a right press on its wire renames that net alone: the net named before
// is no longer selected. Giving it the name of another net that merges by name joins them only
// after the user says yes to the question; a no leaves the window open and the nets apart.
TEST_F(NetPopupsWindow, ARenameActsOnThePressedNetAndAsksBeforeJoiningNets) {
  Schematic& m = M();
  // Pins paired by rows: the nets the user should see, counted from the pins' rows, not the model.
  std::vector<std::pair<int, int>> rows;  // (element, row)
  for (int row = 0; row < 2; ++row) {
    const double y = 40.0 * row;
    const int a = fixtures::AddElement(m, 0, y, {fixtures::PinEndingAt(10, 0, 2)}, "A");
    const int b = fixtures::AddElement(m, 60, y, {fixtures::PinEndingAt(50, 0, 0)}, "B");
    fixtures::AddNet(m, {{a, 0}, {b, 0}}, row == 0 ? "N1" : "N2");
    rows.push_back({a, row});
    rows.push_back({b, row});
  }
  UpdateConnectivity(m, Doc().Options);
  SettleAll();
  // Which rows share a net, and each net's name and pin count.
  auto nets = [&] {
    std::map<int, std::set<int>> rowsOf;
    for (const auto& [e, row] : rows) rowsOf[m.SchElements[e].pins[0].net].insert(row);
    return rowsOf;
  };

  std::vector<std::string> asked;
  platform::MsgResult answer = platform::MsgResult::No;
  platform::ScopedDialogHook boxes([&](const platform::DialogRequest& r) {
    asked.push_back(r.text);
    return platform::DialogAnswer{answer, {}};
  });
  // "Свойства..." of the net under a right press at height y: the name typed with merging by
  // name, OK; then Cancel if the window is still open.
  auto rename = [&](double y, const char* name) {
    menu_ = nullptr;
    Click(30, y, Qt::RightButton);
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->objectName(), "NetPopup");
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name] {
      auto* w = dynamic_cast<TForm10*>(QApplication::activeModalWidget());
      if (w == nullptr) return;
      timer->stop();
      timer->deleteLater();
      w->Edit1->setText(name);
      if (!w->CheckBox1->isChecked()) w->CheckBox1->click();
      w->Button1->click();
      if (w->isVisible()) w->Button2->click();
    });
    timer->start();
    ItemOf("NN_Properties")->trigger();
  };

  rename(0, "VCC");
  rename(40, "GND");
  EXPECT_TRUE(asked.empty());
  std::map<int, std::set<int>> seen = nets();
  ASSERT_EQ(seen.size(), 2u) << "one net per row";
  for (const auto& [net, inRows] : seen) {
    ASSERT_GE(net, 0);
    EXPECT_EQ(m.SchNets[net].name, *inRows.begin() == 0 ? "VCC" : "GND");
    EXPECT_EQ(m.SchNets[net].pinElements.size(), 2u);
  }

  rename(40, "VCC");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], program_->Message(41));
  EXPECT_EQ(nets().size(), 2u) << "no: the nets stay apart";
  EXPECT_EQ(m.SchNets[nets().rbegin()->first].name, "GND");

  answer = platform::MsgResult::Yes;
  rename(40, "VCC");
  EXPECT_EQ(asked.size(), 2u);
  seen = nets();
  ASSERT_EQ(seen.size(), 1u) << "yes: joined";
  EXPECT_EQ(m.SchNets[seen.begin()->first].name, "VCC");
  EXPECT_EQ(m.SchNets[seen.begin()->first].pinElements.size(), 4u);
}

}  // namespace
}  // namespace rozararez
