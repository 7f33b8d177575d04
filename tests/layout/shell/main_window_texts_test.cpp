// The main window's texts as a translator meets them: every record of its window table reaches
// its control, a translated language file changes the menus, hints and boxes, and the tool-panel
// boxes behave as lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/langfile.h"
#include "common/patternlib.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "layout/editor/editor.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_texts.h"

namespace fs = std::filesystem;

namespace {

const auto* const kMainWindowTextsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using layout::TForm1;

// The items of the menus built while a trace is laid or a net is clicked: they take their texts
// when they are made (checked through the routing window tests), not at start-up.
const std::set<std::string> kRoutingMenuItems = {
    "CN_Cancel", "N68", "N73", "s1_select", "s2_select", "Lay31", "T_AnyLay", "LayAn",
    "PNCripLine", "PNLineWidth", "PNNetWidth", "PNReline", "N12", "PNRenet", "PNLProp",
    "PNPorts", "PNNetTable", "PNDelLine", "N_CropTraces", "N_NUnroute", "PNCut", "PNCopy",
    "PNDelete", "PNGroup", "PNUngroup", "PNProp", "CNUndo", "CNLaySelect", "cnselectn"};

class MainWindowTexts : public ::testing::Test {
 protected:
  MainWindowTexts() : registry_(folder_ / "settings.ini") {
    fs::create_directories(folder_.Path() / "Data");
  }

  std::unique_ptr<TForm1> Start() {
    auto form = std::make_unique<TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form, std::nullopt);
    // The context menus are made on first use; make them now so that their items can be read.
    for (auto kind : {layout::TContextMenu::Component, layout::TContextMenu::Pad})
      form->PopupMenu(kind);
    return form;
  }

  static QString Text(TForm1& form, const char* name) {
    QObject* o = form.findChild<QObject*>(name);
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    return QString();
  }
  static QString Tip(TForm1& form, const char* name) {
    auto* w = form.findChild<QWidget*>(name);
    return w != nullptr ? w->toolTip() : QString();
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
};

TEST_F(MainWindowTexts, EveryRecordOfTheTableFeedsAControlThatExists) {
  const common::TLanguage& builtIn = common::BuiltInLanguage(layout::LanguageProgram());
  const auto& program = layout::LanguageProgram();
  auto form = Start();
  std::set<int> bound;
  for (const common::LangApply& a : program.apply)
    if (a.form == 0) bound.insert(a.record);
  // The menus' items take theirs through the window's command table.
  for (const commonui::TCommand& c : form->Commands().Table())
    if (c.lang.form == 0) bound.insert(c.lang.record);
  for (int r = 0; r < static_cast<int>(builtIn.LangForms[0].size()); ++r)
    EXPECT_TRUE(bound.count(r)) << "record " << r << " feeds no control";

  // Every control named by the table is one of the window's, so no text is lost to a name that
  // the window spells otherwise.
  for (const common::LangAssignment& a : common::ResolveLanguageForm(builtIn, program, 0)) {
    const std::string name(a.control);
    if (kRoutingMenuItems.count(name)) continue;
    EXPECT_TRUE(commonui::ApplyLanguageText(form.get(), a)) << name;
  }
}

TEST_F(MainWindowTexts, BuiltInTextsAreTheCaptionsAndHintsTheWindowShows) {
  auto form = Start();
  EXPECT_EQ(Text(*form, "NLibrary"), QString::fromUtf8("Библиотека"));
  EXPECT_EQ(Text(*form, "N_GridStep"), QString::fromUtf8("Шаг сетки"));
  EXPECT_EQ(Text(*form, "N_Plane"), QString::fromUtf8("Заливка пустых областей"));
  EXPECT_EQ(Tip(*form, "SBPlane"), QString::fromUtf8("Заливка пустых областей"));
  EXPECT_EQ(Text(*form, "NF_Ellipse"), QString::fromUtf8("Эллипс"));
  // A context item that repeats an Edit command keeps its short cut text.
  EXPECT_EQ(Text(*form, "PCut"), QString::fromUtf8("Вырезать\tCtrl+X"));
  auto* layers = form->findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->count(), 5);
  EXPECT_EQ(layers->currentText(), QString::fromUtf8("В. Графика"));
  EXPECT_EQ(layers->itemText(4), QString::fromUtf8("Н. Графика"));
  auto* side = form->findChild<QComboBox*>("CBSide");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->currentIndex(), 0);
  EXPECT_FALSE(side->toolTip().isEmpty());
  EXPECT_FALSE(Tip(*form, "ComboBox1").isEmpty());
}

TEST_F(MainWindowTexts, TranslatedFileChangesTheControlOfARecordInEachRange) {
  common::TLanguage lang = common::BuiltInLanguage(layout::LanguageProgram());
  auto& records = lang.LangForms[0];
  struct Case {
    int record;
    bool hint;
    const char* control;
    bool tip;  // the control shows it as its tool tip
  };
  const Case cases[] = {
      {7, true, "SBPaste", true},          // tool-bar hints
      {23, true, "ComboBox1", true},
      {24, true, "NF_Line", false},       // a figure item repeats its tool's hint
      {60, false, "NEdit", false},        // main-menu captions
      {94, false, "NA_NoText", false},    // the extra marking submenu shares the main one's
      {118, false, "NG_Other", false},
      {136, false, "NLibrary", false},
      {177, false, "N_About", false},
      {63, false, "PCut", false},         // a context item repeats the Edit item's caption
      {192, false, "PCOwnerTable", false},  // context items without a main-menu twin
      {216, false, "SBPlane", true},      // the pour's later text wins over its hint
      {226, false, "CBSide", false},      // later additions
      {231, false, "N_DRCProp", false},
  };
  for (const Case& c : cases) {
    std::string& text = c.hint ? records[c.record].Hint : records[c.record].Text;
    text = "tr" + std::to_string(c.record);
  }
  common::WriteLanguageFile(lang, common::LanguageFilePath(layout::LanguageProgram(), folder_.Path()));

  auto form = Start();
  for (const Case& c : cases) {
    const QString expected = QString::fromStdString("tr" + std::to_string(c.record));
    if (std::string(c.control) == "CBSide") {
      EXPECT_EQ(form->findChild<QComboBox*>("CBSide")->itemText(1), expected);
      continue;
    }
    const QString shown = c.tip ? Tip(*form, c.control) : Text(*form, c.control);
    EXPECT_TRUE(shown.startsWith(expected)) << c.control << ": " << shown.toStdString();
  }
  // Controls sharing a changed record change together.
  EXPECT_EQ(Text(*form, "N_NoText"), QStringLiteral("tr94"));
  EXPECT_EQ(Text(*form, "N33"), QStringLiteral("tr118"));
  EXPECT_EQ(Text(*form, "N_Plane"), QStringLiteral("tr216"));
  EXPECT_EQ(Text(*form, "PCut"), QStringLiteral("tr63\tCtrl+X"));
}

// A window made without start-up, as tests make theirs, already shows every item's, menu's and
// button's built-in text: putting the built-in language in changes nothing but the three items
// whose own captions are shorter than the records they share (the table's and the pour's
// "Свойства" with the Edit menu's "Свойства...", the routing menu's "Выбрать..." with the net
// menu's "Выбрать слой...").
TEST_F(MainWindowTexts, AWindowNotYetStartedShowsTheBuiltInTextsOfItsRecords) {
  TForm1 form(folder_.Path(), registry_);
  for (auto kind : {layout::TContextMenu::Component, layout::TContextMenu::Pad,
                    layout::TContextMenu::Shape, layout::TContextMenu::Table,
                    layout::TContextMenu::Pour, layout::TContextMenu::Connection})
    form.PopupMenu(kind);
  for (bool netMenu : {false, true}) form.RoutingMenu(netMenu);
  // Each command's actions and buttons, by the command's id (but the items captioned with the
  // object a menu pops up over, which has none yet).
  const auto shown = [&form] {
    std::vector<std::pair<std::string, QString>> out;
    for (const commonui::TCommand& c : form.Commands().Table()) {
      if (c.caption) continue;
      const QString id = QString::fromStdString(c.id);
      for (QAction* a : form.findChildren<QAction*>(id))
        if (!a->isSeparator()) out.emplace_back(c.id, a->text() + '|' + a->toolTip());
      for (QToolButton* b : form.findChildren<QToolButton*>(id))
        out.emplace_back(c.id, b->text() + '|' + b->toolTip());
    }
    return out;
  };
  const auto before = shown();
  form.Commands().ApplyLanguage(common::BuiltInLanguage(layout::LanguageProgram()));
  const auto after = shown();
  ASSERT_EQ(before.size(), after.size());
  std::set<std::string> changed;
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NE(before[i].second, QStringLiteral("|")) << before[i].first << " shows no text";
    if (before[i] != after[i]) changed.insert(after[i].first);
  }
  EXPECT_EQ(changed, (std::set<std::string>{"PPProperties", "PTProperties"}));
  EXPECT_EQ(Text(form, "PTProperties"), QString::fromUtf8("Свойства..."));
  // The routing menu's layer pick reads as its width pick does, not as the net menu's.
  EXPECT_EQ(Text(form, "CNLaySelect"), QString::fromUtf8("Выбрать..."));
  EXPECT_EQ(Tip(form, "SBHandTrace"), QString::fromUtf8("Установка трассы вручную"));
}

TEST_F(MainWindowTexts, LayerBoxListsTheLiveLayersAndChoosesTheCurrentOne) {
  auto form = Start();
  auto* box = form->findChild<QComboBox*>("ComboBox1");
  ASSERT_NE(box, nullptr);
  layout::LayoutProgram& p = form->Program();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentIndex(), p.Layers.CurrentLayer);

  // Three layers with a dead inner slot: the box lists the live ones only.
  p.Model.BoardLayers.resize(3);
  p.Model.BoardLayers[2] = p.Model.BoardLayers[1];
  p.Model.BoardLayers[1].alive = false;
  form->FillLayerCombo();
  ASSERT_EQ(box->count(), 2);
  box->setCurrentIndex(1);
  form->ComboBox1Change();
  EXPECT_EQ(p.Layers.CurrentLayer, 2);
  EXPECT_TRUE(p.Layers.CurrentLayerIsBottom);

  // A current layer beyond the list is brought back to its last slot.
  p.Layers.CurrentLayer = 7;
  form->FillLayerCombo();
  EXPECT_EQ(p.Layers.CurrentLayer, 2);
  EXPECT_EQ(box->currentText(), QString::fromStdString(p.Model.BoardLayers[2].name));
}

TEST_F(MainWindowTexts, SideBoxPlacesOnTheBottomAndMirrorsTheGhost) {
  auto form = Start();
  auto* side = form->findChild<QComboBox*>("CBSide");
  layout::TBoardPlacement& e = form->Editor().Placement;
  e.Ghost = common::TComRecord{};
  e.Ghost.pads.resize(3);
  e.Ghost.pads[1].number = 1;
  e.Ghost.pads[1].x = 5;
  side->setCurrentIndex(1);
  form->CBSideChange();
  EXPECT_TRUE(e.OnBottom);
  EXPECT_DOUBLE_EQ(e.Ghost.pads[1].x, -5);
  form->CBSideChange();  // no change of side: nothing more
  EXPECT_DOUBLE_EQ(e.Ghost.pads[1].x, -5);
  side->setCurrentIndex(0);
  form->CBSideChange();
  EXPECT_FALSE(e.OnBottom);
  EXPECT_DOUBLE_EQ(e.Ghost.pads[1].x, 5);
}

}  // namespace

// A translated language file reaches every window of the library, array, grid, font, outline,
// layer and preview commands, the ones made when they are first opened included.
TEST_F(MainWindowTexts, TranslatedFileReachesTheWindowsTheMenusOpen) {
  const common::LangProgram& texts = layout::LanguageProgram();
  common::WriteLanguageFile(vqtest::MarkedLanguage(common::BuiltInLanguage(texts)),
                            common::LanguageFilePath(texts, folder_.Path()));
  fs::create_directories(folder_.Path() / "Lib");
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Test";
  common::TComRecord part;
  part.name = "R";
  part.bodyWidth = 16.0;
  part.bodyHeight = 6.0;
  part.pads.resize(3);
  common::InitPad(part.pads[1], 1, 0.0, 0.0);
  part.pads[2].number = -1;
  lib.patterns = {part};
  common::WritePatternLibrary(lib, folder_.Path() / "Lib" / "test.lib");
  auto form = Start();
  form->resize(1000, 800);
  form->show();
  QCoreApplication::processEvents();
  // One component, placed from the library panel and selected, for the array paste and the
  // replacement.
  auto* image = form->findChild<QWidget*>("Image1");
  auto* grid = form->findChild<layout::TPatternGrid*>("DrawGrid1");
  ASSERT_TRUE(image != nullptr && grid != nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  const QPoint centre = image->rect().center();
  QTest::mouseMove(image, centre);
  QTest::mouseClick(image, Qt::LeftButton, {}, centre);
  QTest::mouseClick(image, Qt::RightButton, {}, centre + QPoint(200, 100));  // ends the placing
  form->findChild<QAction*>("N_Select")->trigger();
  // The component's context menu is opened on its body, beside its pad.
  const QPoint body = centre + QPoint(12, 0);
  const auto replaceFromMenu = [&] {
    // The pointer comes onto the component as a hand brings it, between drawing ticks.
    for (const QPoint at : {body + QPoint(12, 12), body}) {
      form->DrawTimerTimer();
      QTest::mouseMove(image, at);
    }
    QTest::mouseClick(image, Qt::RightButton, {}, body);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* change = form->findChild<QAction*>("PChangeComp");
    EXPECT_TRUE(menu != nullptr && menu->actions().contains(change)) << "no component menu";
    if (menu != nullptr && menu->actions().contains(change))
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(change).center());
  };
  struct Case {
    const char* command;
    const char* inner = nullptr;  // a button of the window that opens another window
    std::set<QString> spare = {};       // controls the window's table has no record for
    std::set<QString> innerSpare = {};
  };
  const Case cases[] = {
      {"N_CreateMat"},
      {"PChangeComp"},
      {"N_GridStand"},
      {"N_TextFont"},
      {"NG_Other"},
      {"N_InsertEl"},
      // The results' name window has a cancel button of the program's own.
      {"N_Searchlib", "SpeedButton1", {}, {"Button2"}},
      {"N_Addlib", "Button1"},
      {"LayerProp"},
      {"N_LineWidth"},
      // The outline window's eleven records hold its caption and its ten other controls.
      {"NBoardXY", nullptr, {"Button1", "Button2"}},
      {"N_Preview"},
  };
  for (const Case& c : cases) {
    QAction* a = form->findChild<QAction*>(c.command);
    ASSERT_NE(a, nullptr) << c.command;
    const std::function<void()> open = std::string(c.command) == "PChangeComp"
                                           ? std::function<void()>(replaceFromMenu)
                                           : [a] { a->trigger(); };
    const vqtest::OpenedWindow o = vqtest::LookAtWindow(open, c.inner, c.spare, c.innerSpare);
    EXPECT_TRUE(o.opened) << c.command << " opened no window";
    EXPECT_EQ(o.untranslated, "") << c.command;
    EXPECT_EQ(o.inner, "") << c.command << " > " << (c.inner ? c.inner : "");
  }
}
