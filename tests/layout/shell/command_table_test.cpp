// The board window's command table as its user meets it: every row of the main menu has its
// language record and handler, the keys run their commands where they belong, and the items'
// states follow the board when a menu opens, with nobody pushing them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/langfile.h"
#include "common/ui/commands.h"
#include "layout/board/tables.h"
#include "layout/editor/selection.h"
#include "layout/shell/main_window.h"
#include "layout/shell/main_window_commands.h"
#include "layout/shell/texts.h"
#include "platform/drawing_area.h"
#include "tests/layout/board/net_builders.h"
#include "tests/layout/shell/started_window.h"
#include "tests/layout/shell/tool_panels.h"
#include "tests/support/qt_environment.h"

namespace {

using layout::TContextMenu;

constexpr TContextMenu kBoardContextMenus[] = {TContextMenu::Component, TContextMenu::Pad,
                                               TContextMenu::Shape,     TContextMenu::Table,
                                               TContextMenu::Pour,      TContextMenu::Connection};

const auto* const kBoardCommandTableEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class BoardCommandTable : public ::testing::Test {
 protected:
  layout::LayoutProgram& P() { return form_->Program(); }
  QMenu* Menu(const char* name) { return form_->findChild<QMenu*>(name); }

  layout::testing::StartedBoardWindow started_;
  layout::TForm1* form_ = &started_.form;
};

TEST_F(BoardCommandTable, EveryRowHasItsRecordAndHandlerAndEveryKeyOneOwner) {
  const common::TLanguage& builtIn = common::BuiltInLanguage(layout::LanguageProgram());
  std::vector<std::span<const commonui::TMenuNode>> trees = {
      layout::MainMenuTree(), layout::FileButtons(), layout::RoutingButtons(),
      layout::ToolPanelButtons()};
  for (TContextMenu kind : kBoardContextMenus) {
    trees.push_back(layout::ContextMenuTree(kind));
    form_->PopupMenu(kind);  // made on first use
  }
  for (bool netMenu : {false, true}) {
    trees.push_back(layout::TForm1::RoutingMenuTree(netMenu));
    form_->RoutingMenu(netMenu);
  }
  EXPECT_EQ(commonui::CheckCommandTable(form_->Commands().Table(), trees, builtIn),
            std::vector<std::string>{});
  // Every row is offered: as an item of a menu, a menu or a button.
  for (const commonui::TCommand& c : form_->Commands().Table())
    EXPECT_NE(form_->findChild<QObject*>(QString::fromStdString(c.id)), nullptr) << c.id;
}

// The keys of the menus run their commands in the whole window, whichever control has the
// focus (Delete, the drawing area's key, has its own test with the editing keys).
TEST_F(BoardCommandTable, KeysRunTheirCommandsInTheWholeWindow) {
  form_->show();
  QApplication::setActiveWindow(form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  auto* scale = form_->findChild<QComboBox*>("CBScale");
  scale->setFocus();
  const bool grid = P().Settings.N_Grid;
  QTest::keyClick(scale, Qt::Key_F11);
  EXPECT_EQ(P().Settings.N_Grid, !grid);
  EXPECT_EQ(form_->Action("N_Grid")->isChecked(), !grid);
  QTest::keyClick(scale, Qt::Key_F10);
  EXPECT_TRUE(form_->Action("NF_ChangePosition")->isChecked());
  EXPECT_EQ(form_->findChild<QLabel*>("StatusPanel0")->text().trimmed().toStdString(),
            "Режим позиционирования надписей корпусов");
  const bool drawing = P().Settings.N_Drawing;
  QTest::keyClick(scale, Qt::Key_F7);
  EXPECT_EQ(P().Settings.N_Drawing, !drawing);
  EXPECT_EQ(form_->Action("N_Drawing")->isChecked(), !drawing);
}

// Nothing tells the window that the selection or the nets changed: the items read the board as
// their menu opens.
TEST_F(BoardCommandTable, ItemStatesFollowTheBoardWhenTheirMenuOpens) {
  struct Case {
    const char* menu;
    const char* item;
  };
  const Case cases[] = {{"NEdit", "N_Cut"},        {"NEdit", "N_Properties"},
                        {"NEdit", "N_MirrorSelect"}, {"N_MirrorSelect", "NM_Vertical"},
                        {"NEdit", "N_Select"},     {"NTrace", "N_Unroute"}};
  for (const Case& c : cases) EXPECT_FALSE(form_->Action(c.item)->isEnabled()) << c.item;

  layout::TComponent part = layout::testing::MakeComponent(50, 50, 2, -1);
  part.selected = true;
  P().Model.BoardComponents.push_back(part);
  layout::TNet net;
  net.alive = net.selected = true;
  net.chains.emplace_back();
  P().Model.BoardNets.push_back(net);
  for (const Case& c : cases) {
    emit Menu(c.menu)->aboutToShow();
    EXPECT_TRUE(form_->Action(c.item)->isEnabled()) << c.item;
  }
}

// What a menu shows: its visible items in order, a sub-menu's items indented under it, "-" a
// separator; an item greyed or checked says so.
std::vector<std::string> ShownItems(QMenu* menu, const std::string& indent = "") {
  std::vector<std::string> out;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      out.push_back(indent + "-");
      continue;
    }
    std::string line = indent + a->text().toStdString();
    if (!a->isEnabled()) line += " (off)";
    if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
    out.push_back(line);
    if (QMenu* sub = a->menu())
      for (const std::string& item : ShownItems(sub, indent + "  ")) out.push_back(item);
  }
  return out;
}

// Each menu of a board object, opened over its object as a right click opens it: its items, the
// keys their texts show (the keys themselves are the Edit menu's), all of them offered.
TEST_F(BoardCommandTable, ContextMenusShowTheirItemsAndKeysOverTheirObject) {
  layout::Board& b = P().Model;
  layout::TComponent part = layout::testing::MakeComponent(50, 50, 2, 0);
  part.refDes = "R7";
  part.selected = true;
  b.BoardComponents.push_back(part);
  layout::TNet net;
  net.alive = true;
  net.name = "N1";
  b.BoardNets.push_back(net);
  layout::TPShape text;
  text.alive = text.selected = true;
  text.type = layout::stText;
  text.text = "Note";
  b.BoardShapes.push_back(text);
  layout::TPTable table;
  table.alive = true;
  table.name = "T1";
  table.columnWidths = {20.0, 20.0};
  table.rowHeights = {10.0};
  table.defaultColumnWidth = table.defaultRowHeight = 10.0;
  table.cells.assign(2, std::vector<sheets::TSField>(1));
  UpdateTableFrame(table);
  b.BoardTables.push_back(table);
  layout::TPlane pour;
  pour.alive = true;
  pour.poured = false;
  b.BoardPlanes.push_back(pour);
  layout::TPopupTargets& t = form_->Editor().State().Popup;
  t.PopupComponent = 0;
  t.PopupPad = 1;
  t.PopupShape = 0;
  t.PopupTable = 0;
  t.PopupPlane = 0;

  // A component and a text are selected: the group item shows, the ungroup item does not.
  const std::vector<std::string> edit = {"Вращение\tCtrl+R", "Вырезать\tCtrl+X",
                                         "Копировать\tCtrl+C", "Удалить\tDel",
                                         "Объединить в группу\tCtrl+G"};
  auto with = [&edit](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), edit.begin(), edit.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::pair<TContextMenu, std::vector<std::string>> cases[] = {
      {TContextMenu::Component,
       {"R7", "Оптимизация номеров", "  Для метки \"R\"", "  Для всей схемы",
        "Изменить сторону", "Замена корпуса...", "Вращение\tCtrl+R", "-", "Вырезать\tCtrl+X",
        "Копировать\tCtrl+C", "Удалить\tDel", "-", "Объединить в группу", "-",
        "Параметры выводов...", "Свойства..."}},
      {TContextMenu::Pad,
       {"Номер вывода...", "Имя сети...", "Добавить в сеть", "  Выбрать визуально",
        "  Выбрать из списка...", "Удалить из сети", "Таблица связей...", "Свойства сети...",
        "Свойства вывода..."}},
      {TContextMenu::Shape, with({"Note"}, {"Шрифт...", "Свойства..."})},
      {TContextMenu::Table,
       with({"T1", "Добавить столбец", "Добавить строку"}, {"Свойства..."})},
      {TContextMenu::Pour,
       with({"Обновить", "Состояние", "  Заливка [ ]", "  Границы [x]"}, {"Свойства..."})},
      {TContextMenu::Connection, {"Удалить связь", "Закрыть"}},
  };
  for (const auto& [kind, items] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    form_->ShowContextMenu(kind);
    QMenu* menu = form_->PopupMenu(kind);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(ShownItems(menu), items);
    menu->hide();
  }
}

// The net menu of a trace and the routing menu list the board's layers as they are at each
// showing: an item of a layer the board no longer has does not stay behind.
TEST_F(BoardCommandTable, RoutingMenusListTheLayersOfEachShowing) {
  layout::Board& b = P().Model;
  layout::Board two = layout::testing::MakeBoard(
      2, {layout::testing::MakeComponent(0, 0, 2, 0)},
      {layout::testing::PadChain(0, 1, 0, 2,
                                 {layout::testing::P(0, 0), layout::testing::P(10, 0)})});
  b.BoardLayers = two.BoardLayers;
  b.BoardComponents = two.BoardComponents;
  b.BoardNets = two.BoardNets;
  b.BoardNets[0].name = "N1";
  b.BoardNets[0].selected = true;
  b.BoardNets[0].selectedChain = 0;
  P().Layers.CurrentLayer = 0;
  auto shown = [this] {
    QMenu* menu = form_->LastRoutingMenu();
    EXPECT_TRUE(menu->isVisible());
    std::vector<std::string> items = ShownItems(menu);
    menu->hide();
    return items;
  };
  const std::vector<std::string> net = {
      "N1", "Разделить линию", "-", "Ширина линии", "  Выбрать...", "Ширина сети",
      "  Выбрать...", "Перевод линии", "  L2", "  -", "  Выбрать слой...", "Перевод трассы",
      "  L2", "  -", "  Выбрать слой...", "Перевод сети", "  L2", "  -", "  Выбрать слой...",
      "Свойства слоев...", "Межслойные переходы...", "Таблица связей...", "-", "Удалить линию",
      "Детрассировать", "-", "Вырезать\tCtrl+X", "Копировать\tCtrl+C", "Удалить\tDel", "-",
      "Свойства..."};
  const std::vector<std::string> route = {"Отмена", "Шаг назад", "Перейти в слой", "  L2",
                                          "Изменить ширину", "  Выбрать..."};
  form_->ShowNetPopup(0);
  EXPECT_EQ(shown(), net);
  form_->ShowCreateNetPopup();
  EXPECT_EQ(shown(), route);
  b.BoardLayers.push_back(layout::testing::MakeLayer("L3", common::RGB(1, 2, 3)));
  b.BoardLayers.back().number = 2;
  form_->ShowCreateNetPopup();
  std::vector<std::string> three = route;
  three.insert(three.begin() + 4, "  L3");
  EXPECT_EQ(shown(), three);
  b.BoardLayers.pop_back();
  form_->ShowCreateNetPopup();
  EXPECT_EQ(shown(), route);
  form_->ShowNetPopup(0);
  EXPECT_EQ(shown(), net);
}

// The panels' buttons show the editor's tool, whoever chose it: a button, a menu item, the
// editor itself or a release of every panel.
TEST_F(BoardCommandTable, ToolButtonsShowTheEditorsTool) {
  auto pressed = [this] { return layout::testing::PressedToolButtons(*form_); };
  using Pressed = std::vector<std::string>;
  EXPECT_EQ(pressed(), Pressed{});
  form_->findChild<QToolButton*>("SBLine")->click();
  EXPECT_EQ(pressed(), Pressed{"SBLine"});
  form_->findChild<QToolButton*>("SBLine")->click();  // a pressed tool stays pressed
  EXPECT_EQ(pressed(), Pressed{"SBLine"});
  form_->Action("N_PlacePad")->trigger();
  EXPECT_EQ(pressed(), Pressed{"SBPad"});
  form_->findChild<QToolButton*>("SBZoomArea")->click();
  EXPECT_EQ(pressed(), (Pressed{"SBPad", "SBZoomArea"}));
  form_->findChild<QToolButton*>("SBZoomArea")->click();
  EXPECT_EQ(pressed(), Pressed{"SBPad"});
  form_->findChild<QToolButton*>("SBZoomArea")->click();
  form_->findChild<QToolButton*>("SBEditPoint")->click();  // another tool lets the zoom go
  EXPECT_EQ(pressed(), Pressed{"SBEditPoint"});
  // The editor's own changes of tool, shown once their event is over: a right press on nothing
  // lets go of every tool, a press on a trace takes up the trace tool. The trace joins two pads,
  // (0, 0) and (60, 0).
  layout::Board& b = P().Model;
  b.BoardComponents = {layout::testing::MakeComponent(0, 0, 1, 0),
                       layout::testing::MakeComponent(60, 0, 1, 0)};
  layout::TNet net;
  net.alive = true;
  net.number = 0;
  net.name = "N";
  net.chains = {layout::testing::PadChain(0, 1, 1, 1, {layout::testing::P(0, 0),
                                                       layout::testing::P(60, 0)})};
  b.BoardNets = {net};
  form_->resize(800, 600);
  form_->show();
  QCoreApplication::processEvents();
  auto* image = form_->findChild<platform::DrawingArea*>("Image1");
  const auto px = [this](double x, double y) {
    const layout::TView& v = P().View.MainView;
    return QPoint(static_cast<int>(v.Width / 2.0 + (x - v.OriginX) * v.Scale),
                  static_cast<int>(v.Height / 2.0 + (y - v.OriginY) * v.Scale));
  };
  const auto press = [&](double x, double y, Qt::MouseButton button) {
    for (const double dx : {0.5, 0.0}) {
      form_->DrawTimerTimer();
      QTest::mouseMove(image, px(x + dx, y));
    }
    QTest::mousePress(image, button, {}, px(x, y));
    QTest::mouseRelease(image, button, {}, px(x, y));
  };
  press(30, 80, Qt::RightButton);
  EXPECT_EQ(pressed(), Pressed{});
  press(30, 0, Qt::LeftButton);
  EXPECT_EQ(pressed(), Pressed{"SBEditLine"});
  press(30, 80, Qt::RightButton);
  EXPECT_EQ(pressed(), Pressed{});
}

}  // namespace
