// The View, Objects, Library, Trace, Layer, Programs and Help menus on the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <deque>
#include <functional>

#include "common/numformat.h"
#include "common/rounding.h"
#include "common/tracestand.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/main_window.h"
#include "layout/shell/texts.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/startup.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/layout/shell/tool_panels.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/typed_keys.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

namespace {

const auto* const kMainWindowMenusEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

struct RecordingStarter : platform::ProcessStarter {
  std::vector<std::pair<std::string, std::vector<std::string>>> programs;
  std::vector<std::string> opened;
  bool succeed = true;
  bool StartProgram(const fs::path& program, const std::vector<std::string>& args) override {
    programs.emplace_back(program.string(), args);
    return succeed;
  }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return succeed;
  }
  bool OpenFile(const fs::path& file) override {
    opened.push_back(file.string());
    return succeed;
  }
};

class LayoutMenus : public ::testing::Test {
 protected:
  LayoutMenus() : registry_(folder_ / "settings.ini") {
    form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form_, std::nullopt);
    form_->SetProcessStarter(starter_);
  }

  layout::LayoutProgram& P() { return form_->Program(); }
  bool Checked(const char* name) { return form_->Action(name)->isChecked(); }
  void Trigger(const char* name) {
    QAction* a = form_->Action(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  // View > Шаг сетки > "Другой...": `text` typed into the length entry and Enter. False when the
  // entry never came up.
  bool TypeGridStep(const char* text) {
    bool typed = false;
    const auto typing = vqtest::WatchModal<QDialog>([&typed, text](QDialog* w) {
      if (dynamic_cast<commonui::TForm38*>(w) == nullptr || typed ||
          QApplication::focusWidget() == nullptr)
        return;
      typed = true;
      QTest::keyClicks(QApplication::focusWidget(), text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Trigger("NG_Other");
    return typed;
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  RecordingStarter starter_;
  std::vector<DialogRequest> asked_;
  std::deque<DialogAnswer> answers_;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    asked_.push_back(r);
    if (answers_.empty()) return DialogAnswer{MsgResult::Ok, r.value};
    DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }};
  std::unique_ptr<layout::TForm1> form_;
};

TEST_F(LayoutMenus, ShowSwitchesFlipTheValuesThePictureReads) {
  for (const layout::ShowSwitch& s : layout::ShowSwitches(P())) {
    const bool before = *s.value;
    EXPECT_EQ(Checked(s.name), before) << s.name;
    Trigger(s.name);
    EXPECT_EQ(*s.value, !before) << s.name;
    EXPECT_EQ(Checked(s.name), !before) << s.name;
  }
  // What the renderer and the objects' routines are handed follows.
  const layout::TBoardPaintState state = layout::MakePaintState(P());
  EXPECT_FALSE(state.Show.N_Nets);
  EXPECT_FALSE(state.Show.N_Board);
  EXPECT_TRUE(state.Show.N_Stamp);
  EXPECT_TRUE(P().View.Options.Mirror);
  layout::TComponentDrawOptions components;
  layout::TNetDrawOptions nets;
  layout::ApplyObjectSwitches(P(), components, nets);
  EXPECT_FALSE(components.N_Pads);
  EXPECT_FALSE(components.N_Holes);
  EXPECT_FALSE(nets.N_Holes);
  EXPECT_FALSE(nets.N_Vias);
}

TEST_F(LayoutMenus, MarkingGroupsAreRadioGroupsOfTheirOwnAndMarkTheBoard) {
  ASSERT_TRUE(Checked("N_NoText"));
  ASSERT_FALSE(P().BoardModified());
  Trigger("N_LabelText");
  EXPECT_TRUE(Checked("N_LabelText"));
  EXPECT_FALSE(Checked("N_NoText"));
  EXPECT_TRUE(Checked("NA_NoText"));
  EXPECT_TRUE(P().BoardModified());
  Trigger("N_LabelText");  // the checked item stays checked
  EXPECT_TRUE(Checked("N_LabelText"));
  Trigger("NFA_Corner");
  EXPECT_TRUE(Checked("NFA_Corner"));
  EXPECT_FALSE(Checked("NFA_Size"));
  EXPECT_TRUE(Checked("NF_Size"));
  EXPECT_TRUE(layout::MakePaintState(P()).Labels.Menu.N_LabelText);
}

TEST_F(LayoutMenus, FontSizeItemsFollowTheSizeAndNoneForOthers) {
  Trigger("N8pt1");
  EXPECT_EQ(P().Settings.MarkFontSize, 8);
  for (const char* item : layout::kMarkFontItems)
    EXPECT_EQ(Checked(item), std::string(item) == "N8pt1") << item;
  P().Settings.MarkFontSize = 7;
  form_->SyncMarkFontMenu();
  for (const char* item : layout::kMarkFontItems) EXPECT_FALSE(Checked(item)) << item;
}

// The marking font item is named after the font, from the start and after the font window.
TEST_F(LayoutMenus, MarkingFontItemShowsTheFontsName) {
  EXPECT_EQ(form_->Action("N_TextFont")->text().toStdString(), P().Settings.MarkFontName);
  EXPECT_EQ(P().Settings.MarkFontName, "Arial Black");
  std::string chosen;
  QTimer::singleShot(0, [&chosen] {
    auto* w = dynamic_cast<commonui::TForm35*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->ComboBox1->count(), 0);
    w->ComboBox1->setCurrentIndex(w->ComboBox1->count() - 1);
    chosen = w->ComboBox1->currentText().toStdString();
    w->Button1Click();
  });
  Trigger("N_TextFont");
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(P().Settings.MarkFontName, chosen);
  EXPECT_EQ(form_->Action("N_TextFont")->text().toStdString(), chosen);
}

// The grid steps in each unit, as the step menu and the grid box show them: rounded to 0.01
// (mm, mil) or 0.001 (in), the unit after a blank; a step within 0.01 of a standard one checks
// that standard's item.
TEST_F(LayoutMenus, GridStepsShowInEachUnitAndANearStepChecksItsStandard) {
  const struct {
    const char* unit;
    const char* first;   // the standard 0.507
    const char* fourth;  // the standard 3.81
    const char* near;    // 3.8151 typed in the unit
  } cases[] = {{"NM_mm", "0.17 mm", "1.27 mm", "1.2717"},
               {"NM_Mil", "6.65 mil", "50 mil", "50.067"},
               {"NM_Inch", "0.007 in", "0.05 in", "0.050067"}};
  auto* grid = form_->findChild<QComboBox*>("CBGrid");
  ASSERT_NE(grid, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Trigger(c.unit);
    EXPECT_EQ(form_->Action("NG_1")->text().toStdString(), c.first);
    EXPECT_EQ(form_->Action("NG_4")->text().toStdString(), c.fourth);
    EXPECT_EQ(grid->itemText(0).toStdString(), c.first);
    EXPECT_EQ(grid->itemText(3).toStdString(), c.fourth);
    ASSERT_TRUE(TypeGridStep(c.near));
    EXPECT_NEAR(P().View.GridStep, 3.8151, 1e-3);
    EXPECT_TRUE(Checked("NG_4"));
    EXPECT_FALSE(Checked("NG_Other"));
    EXPECT_EQ(grid->currentIndex(), 3);
  }
}

TEST_F(LayoutMenus, UnitsPositionModeAndLayerShowModes) {
  Trigger("NM_mm");
  EXPECT_EQ(P().Settings.UnitLabel, "mm");
  EXPECT_TRUE(Checked("NM_mm"));
  EXPECT_FALSE(Checked("NM_Inch"));
  EXPECT_EQ(form_->Action("NG_1")->text().toStdString().substr(0, 1), "0");
  EXPECT_NE(form_->Action("NG_1")->text().toStdString().find("mm"), std::string::npos);

  Trigger("NF_ChangePosition");
  EXPECT_TRUE(Checked("NF_ChangePosition"));
  EXPECT_EQ(layout::testing::PressedToolButtons(*form_), std::vector<std::string>{});
  // Shown as every status hint is: five blanks before it, and as the drawing's hint.
  EXPECT_EQ(form_->findChild<QLabel*>("StatusPanel0")->text().toStdString(),
            "     Режим позиционирования надписей корпусов");
  EXPECT_EQ(form_->findChild<QWidget*>("Image1")->toolTip().toStdString(),
            "Режим позиционирования надписей корпусов");
  Trigger("NF_ChangePosition");
  EXPECT_TRUE(layout::testing::SelectToolShown(*form_));
  EXPECT_FALSE(Checked("NF_ChangePosition"));

  Trigger("NShowL3");
  EXPECT_EQ(P().Settings.LayerShowMode, 2);
  EXPECT_EQ(layout::MakePaintState(P()).Layers.LayerShowMode, 2);
  EXPECT_FALSE(Checked("NShowL1"));
  EXPECT_FALSE(Checked("NShowL2"));
  EXPECT_TRUE(Checked("NShowL3"));
}

TEST_F(LayoutMenus, TypedZoomAndZoomSteps) {
  answers_.push_back({MsgResult::Ok, "150%"});
  Trigger("N33");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].caption, "Масштаб");
  EXPECT_EQ(asked_[0].value, "200%");
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, 1.5);
  EXPECT_TRUE(Checked("N1501"));
  EXPECT_FALSE(Checked("N33"));

  answers_.push_back({MsgResult::Ok, "много"});
  Trigger("N33");
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, 1.5);

  Trigger("N31");
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, 1.2);
  Trigger("N30");  // the pointer is not over the image: the centre stays
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, 1.5);
  EXPECT_EQ(P().View.MainView.OriginX, 0);
}

TEST_F(LayoutMenus, HidingThePatternListGivesTheImageItsWidth) {
  form_->resize(800, 600);
  form_->show();
  QApplication::processEvents();
  auto* image = form_->findChild<platform::DrawingArea*>("Image1");
  const int left = image->x();
  const int width = image->width();
  ASSERT_GT(left, 0);
  Trigger("N_Comp");
  QApplication::processEvents();
  EXPECT_FALSE(P().Settings.N_Comp);
  EXPECT_EQ(image->x(), 0);
  EXPECT_EQ(image->width(), width + left);
  Trigger("N_Comp");
  QApplication::processEvents();
  EXPECT_EQ(image->x(), left);
}

TEST_F(LayoutMenus, AddLayerAsksForTheNameAndCancelAddsNothing) {
  answers_.push_back({MsgResult::Cancel, {}});
  Trigger("AddLayer");
  EXPECT_EQ(P().Model.BoardLayers.size(), 2u);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].caption, "Создание слоя");
  EXPECT_EQ(asked_[0].value, "Слой 1");

  answers_.push_back({MsgResult::Ok, "Питание"});
  Trigger("AddLayer");
  ASSERT_EQ(P().Model.BoardLayers.size(), 3u);
  EXPECT_EQ(P().Model.BoardLayers[1].name, "Питание");
  EXPECT_EQ(P().Model.BoardLayers[2].number, 2);
  EXPECT_EQ(P().Layers.CurrentLayer, 1);
  EXPECT_TRUE(P().BoardModified());
  EXPECT_TRUE(form_->Action("N_Undo")->isEnabled());

  // The new layer is empty and current: deleting empty layers asks once.
  answers_.push_back({MsgResult::No, {}});
  Trigger("DeleteLayer");
  EXPECT_EQ(P().Model.BoardLayers.size(), 3u);
  answers_.push_back({MsgResult::Yes, {}});
  Trigger("DeleteLayer");
  EXPECT_EQ(P().Model.BoardLayers.size(), 2u);
  ASSERT_EQ(asked_.size(), 4u);
  EXPECT_EQ(asked_[3].text, "Один из удаляемых слоев является активным. Удалить его?");
}

// "Свойства слоев": the bottom layer renamed to nothing, or to the top layer's name. The tool
// bar's layer box still lists both layers, and choosing the second item there makes the bottom
// layer current, as it did before the rename.
TEST_F(LayoutMenus, ALayerRenamedStaysInTheLayerBox) {
  for (const QString& name : {QString(), QString::fromUtf8("Верхний")}) {
    SCOPED_TRACE(name.toStdString());
    P().Layers.CurrentLayer = 0;
    bool renamed = false;
    const auto rename = vqtest::WatchModal<QDialog>([&](QDialog* d) {
      auto* w = dynamic_cast<layout::TLayerForm*>(d);
      if (w == nullptr || renamed) return;
      renamed = true;
      w->ComboBox2->setCurrentIndex(1);
      emit w->ComboBox2->activated(1);
      w->Edit1->setFocus();
      w->Edit1->selectAll();
      QTest::keyClick(w->Edit1, Qt::Key_Backspace);
      vqtest::TypeKeys(w->Edit1, name);
      QTest::mouseClick(w->Button3, Qt::LeftButton);
    });
    Trigger("LayerProp");
    ASSERT_TRUE(renamed);
    ASSERT_EQ(P().Model.BoardLayers[1].name, name.toStdString());
    auto* box = form_->findChild<QComboBox*>("ComboBox1");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(P().Layers.CurrentLayer, 1);
    EXPECT_TRUE(P().Layers.CurrentLayerIsBottom);
  }
}

// A rename box given a character no board file holds ("✓"): the box does not take it and says
// which, in the program's words for a value the file cannot hold; the layer takes the rest.
// Taken, every save of the board and its recovery copy would fail.
TEST_F(LayoutMenus, ARenameBoxRefusesACharacterNoBoardFileHolds) {
  bool typed = false;
  bool pasted = false;
  const auto rename = vqtest::WatchModal<QDialog>([&](QDialog* d) {
    auto* w = dynamic_cast<layout::TLayerForm*>(d);
    if (w == nullptr || typed) return;
    typed = true;
    w->Edit1->setFocus();
    w->Edit1->selectAll();
    QTest::keyClick(w->Edit1, Qt::Key_Backspace);
    asked_.clear();
    vqtest::TypeKeys(w->Edit1, QString::fromUtf8("Q✓1"));
    // Pasted with the box's context menu, as with its keys.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("✓"));
    pasted = vqtest::PasteFromContextMenu(w->Edit1);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
  });
  Trigger("LayerProp");
  ASSERT_TRUE(typed);
  EXPECT_TRUE(pasted);
  EXPECT_EQ(P().Model.BoardLayers[0].name, "Q1");
  const std::string refused = P().Message(layout::kSaveFailureMessages.badValue) + ": \"✓\"";
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, refused);
  EXPECT_EQ(asked_[1].text, refused);
}

// "Удалить слои" on six layers, for every choice of inner layers in use and of the current
// layer: the layers left are the sides and the ones in use, in their order; each object stays on
// the layer it was on (told by the layer's name); a default name takes the layer's new number, a
// given one stays; the layer box shows the current layer, which follows its layer; and the board
// saved and opened again holds the same.
TEST_F(LayoutMenus, DeletingEmptyLayersKeepsEveryObjectOnItsLayer) {
  const auto nameOf = [this](std::int32_t number) {
    return P().Model.BoardLayers.at(static_cast<std::size_t>(number)).name;
  };
  const auto shapeLayers = [&] {
    std::vector<std::string> out;
    for (const layout::TPShape& s : P().Model.BoardShapes) out.push_back(nameOf(s.signalLayer));
    return out;
  };
  for (int used = 0; used < 16; ++used) {
    for (const int current : {1, 2, 4}) {
      SCOPED_TRACE(::testing::Message() << "inner layers in use " << used << ", current " << current);
      form_.reset();
      form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
      layout::StartMainWindow(*form_, std::nullopt);
      answers_.clear();
      answers_.push_back({MsgResult::Ok, "Питание"});
      for (int i = 0; i < 4; ++i) Trigger("AddLayer");  // the others take the names offered
      ASSERT_EQ(P().Model.BoardLayers.size(), 6u);
      std::vector<std::string> kept{nameOf(0)};
      for (std::int32_t layer = 1; layer <= 4; ++layer) {
        if ((used & (1 << (layer - 1))) == 0) continue;
        layout::TPShape s;
        s.alive = true;
        s.type = layout::stLine;
        s.layerKind = layer % 2 ? layout::lkConductor : layout::lkRouteBarrier;
        s.signalLayer = layer;
        s.points = {{10.0 * layer, 0}, {10.0 * layer, 30}};
        P().Model.BoardShapes.push_back(s);
        kept.push_back(nameOf(layer));
      }
      kept.push_back(nameOf(5));
      const std::vector<std::string> before = shapeLayers();
      P().Layers.CurrentLayer = current;
      form_->FillLayerCombo();
      const std::string currentName = nameOf(current);
      const bool currentUsed = (used & (1 << (current - 1))) != 0;

      answers_.push_back({MsgResult::Yes, {}});  // the current layer, when it is empty
      Trigger("DeleteLayer");

      std::vector<std::string> expected;
      for (std::size_t i = 0; i < kept.size(); ++i)
        expected.push_back(kept[i].rfind("Слой ", 0) == 0 ? "Слой " + std::to_string(i) : kept[i]);
      std::vector<std::string> names;
      for (const layout::TLayer& l : P().Model.BoardLayers) {
        EXPECT_TRUE(l.alive);
        EXPECT_EQ(l.number, static_cast<std::int32_t>(names.size()));
        names.push_back(l.name);
      }
      EXPECT_EQ(names, expected);
      // The shapes' layers, by name: a default name moved with its layer.
      std::vector<std::string> want;
      for (const std::string& n : before) {
        const auto at = std::find(kept.begin(), kept.end(), n) - kept.begin();
        want.push_back(expected.at(static_cast<std::size_t>(at)));
      }
      EXPECT_EQ(shapeLayers(), want);
      const std::int32_t now = P().Layers.CurrentLayer;
      ASSERT_GE(now, 0);
      ASSERT_LT(now, static_cast<std::int32_t>(names.size()));
      if (currentUsed) {
        const auto at = std::find(kept.begin(), kept.end(), currentName) - kept.begin();
        EXPECT_EQ(now, at);
      }
      const auto* layerBox = form_->findChild<QWidget*>("Traces")->findChild<QComboBox*>("ComboBox1");
      ASSERT_NE(layerBox, nullptr);
      EXPECT_EQ(layerBox->currentText().toStdString(), names[static_cast<std::size_t>(now)]);

      const fs::path file = folder_ / "layers.tvq";
      fs::remove(file);
      form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) {
        return std::optional<fs::path>(file);
      };
      ASSERT_TRUE(layout::SaveBoardAsCommand(P(), form_->FileUi()));
      form_.reset();
      form_ = std::make_unique<layout::TForm1>(folder_.Path(), registry_);
      layout::StartMainWindow(*form_, file);
      std::vector<std::string> reopened;
      for (const layout::TLayer& l : P().Model.BoardLayers) reopened.push_back(l.name);
      EXPECT_EQ(reopened, expected);
      EXPECT_EQ(shapeLayers(), want);
    }
  }
}

// Any scale the typed zoom ("Другой...") gives: exactly one of the nine scale items is checked,
// the preset of the scale rounded to a whole percent or else "Другой...", and the scale box shows
// that percent.
TEST_F(LayoutMenus, EveryTypedScaleChecksOneItemAndShowsItsPercent) {
  const char* const items[] = {"N251", "N501", "N751", "N1001", "N1501", "N2001", "N3001", "N4001"};
  const int presets[] = {25, 50, 75, 100, 150, 200, 300, 400};
  const char* const typed[] = {"25",  "50",     "75",  "100", "150",   "200",  "300",
                               "400", "125",    "74.6", "75.4", "99.5", "100.5", "150.49",
                               "1",   "33.333", "250", "800",  "12.5"};
  for (std::string t : typed) {
    std::replace(t.begin(), t.end(), '.', common::LocaleDecimalSeparator());
    SCOPED_TRACE(t);
    const double scale = P().View.MainView.Scale;
    answers_.push_back({MsgResult::Ok, t});
    Trigger("N33");
    EXPECT_NE(P().View.MainView.Scale, scale) << "the typed scale taken";
    const int percent = common::RoundInt(P().View.MainView.Scale * 100);
    const char* want = "N33";
    for (int i = 0; i < 8; ++i)
      if (presets[i] == percent) want = items[i];
    int checked = 0;
    for (const char* item : items) checked += Checked(item) ? 1 : 0;
    checked += Checked("N33") ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(Checked(want)) << want;
    const auto* box = form_->findChild<QComboBox*>("CBScale");
    ASSERT_NE(box, nullptr);
    const QString shown = box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
    EXPECT_EQ(shown.toStdString(), std::to_string(percent) + "%");
  }
}

TEST_F(LayoutMenus, ProgramsHelpAndPagesStartThroughTheStarter) {
  Trigger("N_Rozararez");
  Trigger("N_PatternEditor");
  Trigger("N_ComponentEditor");
  Trigger("N_EditEx");
  ASSERT_EQ(starter_.programs.size(), 4u);
  const fs::path folder = folder_.Path();
  EXPECT_EQ(starter_.programs[0].first, (folder / "rozararez").string());
  EXPECT_EQ(starter_.programs[1].first, (folder / "padrenn").string());
  EXPECT_EQ(starter_.programs[2].first, (folder / "symbrant").string());
  EXPECT_EQ(starter_.programs[3].first, (folder / "padrenn").string());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(starter_.programs[static_cast<std::size_t>(i)].second.empty());

  Trigger("N_Help");
  Trigger("N_HomePage");
  Trigger("N_ProductPage");
  Trigger("N_Interlib");
  EXPECT_EQ(starter_.opened,
            (std::vector<std::string>{(folder / "vantorel.html").string(), layout::kMakerHomePage,
                                      layout::kProductPage, layout::kLibrariesPage}));
  EXPECT_TRUE(asked_.empty());

  starter_.succeed = false;
  Trigger("N_Rozararez");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Не удалось запустить: " + (folder / "rozararez").string());
  // The text is the message table's, as a language file leaves it.
  P().Lang.LangMessages[layout::kMsgNotStarted] = "Cannot start:";
  asked_.clear();
  Trigger("N_Help");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Cannot start: " + (folder / "vantorel.html").string());
}

TEST_F(LayoutMenus, CommandsOfLaterWindowsStandDisabledWithTheirCaptions) {
  // The comparison with a schematic has its window now.
  for (auto [name, caption] :
       {std::pair{"N_Schem", "Сравнение со схемой"}}) {
    QAction* a = form_->Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(a->isEnabled()) << name;
    EXPECT_EQ(a->text().toStdString(), caption);
  }
  // The design-rule check has its window now.
  for (auto [name, caption] : {std::pair{"N_DRC", "Показать ошибки трассировки"},
                               {"N_DRCProp", "Параметры проверки ошибок..."}}) {
    QAction* a = form_->Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(a->isEnabled()) << name;
    EXPECT_EQ(a->text().toStdString(), caption);
  }
  EXPECT_TRUE(form_->Action("N_Standarts")->isEnabled());
  EXPECT_TRUE(form_->Action("N_DeleteBoard")->isEnabled());
  for (auto [name, caption] : {std::pair{"N_RunTrace", "Запуск"},
                               {"N_AutoRouteProp", "Параметры автотрассировки..."}}) {
    QAction* a = form_->Action(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(a->isEnabled()) << name;
    EXPECT_EQ(a->text().toStdString(), caption);
  }
}

// A standard that the standards file cannot hold (a width beyond its reals) is named with its
// cause when the window closes, and the others are still written, for the net menu and the next
// start; mended in the window, it is written too. A character outside the file's code page is
// refused as it is typed.
TEST_F(LayoutMenus, AStandardTheFileCannotHoldIsNamedAndTheOthersAreWritten) {
  Trigger("NM_mm");
  const QString sep(QChar::fromLatin1(common::LocaleDecimalSeparator()));
  // Each step runs once the window is up and ends by closing it.
  const auto inWindow = [this](const std::function<void(commonui::TForm11&)>& step) {
    QTimer::singleShot(0, [step] {
      auto* w = dynamic_cast<commonui::TForm11*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      step(*w);
      QTest::mouseClick(w->Button3, Qt::LeftButton);
    });
    Trigger("N_Standarts");
  };
  // Typed over the box's whole text, as a user does (QTest types Latin-1 only).
  const auto type = [](QLineEdit* edit, const QString& text) {
    edit->selectAll();
    for (const QChar ch : text) {
      for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(t, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &key);
      }
    }
  };
  inWindow([&](commonui::TForm11& w) {
    for (const auto& [name, width] : {std::pair{"Ток ≥1A", "1"}, {"Широкий", "5000"},
                                      {"Сигнал", "0.25"}}) {
      type(w.Edit1, QString::fromUtf8(name));
      type(w.Edit2, QString(width).replace(".", sep));
      type(w.Edit3, "1");
      QTest::mouseClick(w.Button2, Qt::LeftButton);
    }
  });
  const fs::path file = common::TraceStandardsPath(folder_.Path());
  // The name box took no "≥" (named as it was typed); the width no file's real holds is named
  // as the window closes.
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Данные не помещаются в формат файла: \"≥\"");
  EXPECT_EQ(asked_[1].text, "Не удалось сохранить файл " + file.string() +
                                "\n\"Широкий\": Данные не помещаются в формат файла");
  common::TraceStandardList read;
  ASSERT_EQ(common::ReadTraceStandards(read, folder_.Path()), common::StandardsRead::Ok);
  EXPECT_EQ(read, (common::TraceStandardList{{"Ток 1A", 3.0, 3.0}, {"Сигнал", 0.75, 3.0}}));

  // The window still holds both: put right there, they reach the file at the next closing.
  asked_.clear();
  inWindow([&](commonui::TForm11& w) {
    ASSERT_EQ(w.StringGrid1->rowCount(), 4);
    w.StringGrid1->setCurrentCell(1, 0);
    type(w.Edit1, QString::fromUtf8("Ток 1A"));
    w.StringGrid1->setCurrentCell(2, 0);
    type(w.Edit2, "5");
  });
  EXPECT_TRUE(asked_.empty());
  ASSERT_EQ(common::ReadTraceStandards(read, folder_.Path()), common::StandardsRead::Ok);
  EXPECT_EQ(read, (common::TraceStandardList{
                      {"Ток 1A", 3.0, 3.0}, {"Широкий", 15.0, 3.0}, {"Сигнал", 0.75, 3.0}}));
}

}  // namespace

namespace {

// The grid steps as the user types them: "Другой..." takes a typed step at once (the box comes up
// with its text chosen) and Enter as OK; the steps window's edit changes the grid menu's item
// whatever way the window is closed.
TEST_F(LayoutMenus, GridStepsTypedIntoTheirWindowsReachTheGridMenu) {
  Trigger("NM_mm");
  ASSERT_TRUE(TypeGridStep("2"));
  EXPECT_DOUBLE_EQ(P().View.GridStep, 6.0);

  bool edited = false;
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&edited] {
    auto* w = dynamic_cast<commonui::TForm43*>(QApplication::activeModalWidget());
    if (w == nullptr || edited) return;
    edited = true;
    QListWidgetItem* first = w->ListBox1->item(0);
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                      w->ListBox1->visualItemRect(first).center());
    w->Edit1->selectAll();
    QTest::keyClicks(w->Edit1, "1");
    QTest::keyClick(w, Qt::Key_Escape);
  });
  steps.start(5);
  Trigger("N_GridStand");
  steps.stop();
  ASSERT_TRUE(edited);
  EXPECT_DOUBLE_EQ(P().Settings.GridStandards[0], 3.0);
  EXPECT_EQ(form_->Action("NG_1")->text().toStdString(), "1 mm");
}

// "Другой..." takes any number of digits: a step far wider than the window draws the dots that
// fall inside it, whatever the scale.
TEST_F(LayoutMenus, AGridStepWiderThanAnyWindowStillDraws) {
  Trigger("NM_mm");
  form_->resize(900, 700);
  form_->show();
  QApplication::processEvents();
  ASSERT_GT(P().View.MainView.Width, 100);
  ASSERT_TRUE(TypeGridStep("99999999999"));
  EXPECT_DOUBLE_EQ(P().View.GridStep, 99999999999.0 * 3);
  for (const char* zoom : {"N4001", "N30", "N30"}) {
    Trigger(zoom);
    form_->DrawBoard();
  }
}

}  // namespace
