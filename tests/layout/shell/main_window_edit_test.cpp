// The Edit menu, the clipboard buttons and the editor's keys of the main window, driven by
// Qt's key events on the offscreen window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "layout/board/outline.h"
#include "layout/board/tables.h"
#include "layout/board/undo.h"
#include "sheets/table.h"
#include "layout/editor/editor.h"
#include "common/ui/small_dialogs.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/main_window.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "sheets/stamp.h"
#include "sheets/ui/sheet_windows.h"
#include "tests/layout/board/net_builders.h"
#include "tests/support/array_paste.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/typed_keys.h"
#include "tests/support/wheel.h"

namespace {

const auto* const kMainWindowEditEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using layout::TForm1;

class MainWindowEdit : public ::testing::Test {
 protected:
  MainWindowEdit() : registry_(folder_ / "settings.ini") {
    form_ = std::make_unique<TForm1>(folder_.Path(), registry_);
    layout::StartMainWindow(*form_, std::nullopt);
    form_->resize(800, 600);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
    combo_ = form_->findChild<QComboBox*>("CBScale");
  }

  layout::LayoutProgram& P() { return form_->Program(); }

  // A selected component, its state pushed as the first undo step.
  void AddSelectedComponent() {
    layout::TComponent c = layout::testing::MakeComponent(50, 50, 2, -1);
    c.id = 0;
    c.selected = true;
    c.bodyWidth = c.bodyHeight = 4;
    P().Model.BoardComponents.push_back(c);
    layout::RestartUndo(P());
    form_->UpdateEditMenuState();
  }

  // The text button clicked, then a click on the board at (10, 20): typed keys now go into the
  // text.
  void StartText() {
    QTest::mouseClick(form_->findChild<QToolButton*>("SBText"), Qt::LeftButton);
    ClickForText(10, 20);
  }
  // A click on the board at (x, y) with the text tool chosen.
  void ClickForText(double x, double y) {
    const layout::TView& v = P().View.MainView;
    const QPoint at(static_cast<int>(v.Width / 2.0 + (x - v.OriginX) * v.Scale),
                    static_cast<int>(v.Height / 2.0 + (y - v.OriginY) * v.Scale));
    form_->DrawTimerTimer();
    QTest::mouseMove(image_, at);
    QTest::mouseClick(image_, Qt::LeftButton, {}, at);
    ASSERT_TRUE(Typing());
  }
  bool Typing() { return form_->Editor().Typing(); }

  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus());
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_;
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::No, {}};
  }};
  std::unique_ptr<TForm1> form_;
  platform::DrawingArea* image_ = nullptr;
  QComboBox* combo_ = nullptr;
};

TEST_F(MainWindowEdit, EditMenuItemsInOrderWithCaptionsAndShortcuts) {
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
  };
  const Item expected[] = {
      {"N_Undo", "Шаг назад", "Ctrl+Z"},          {"N_Redo", "Шаг вперед", "Ctrl+Y"},
      {"N_Cut", "Вырезать", "Ctrl+X"},            {"N_Copy", "Копировать", "Ctrl+C"},
      {"N_Paste", "Вставить", "Ctrl+V"},          {"N_Delete", "Удалить", "Del"},
      {"N_Select", "Выделить все", "Ctrl+A"},     {"N_CreateMat", "Создать матрицу...", "Ctrl+M"},
      {"N_RotateSelect", "Вращать выделенные", ""}, {"N_MirrorSelect", "Отразить выделенные", ""},
      {"N_Rotate", "Вращение", "Ctrl+R"},         {"N_Properties", "Свойства...", ""},
      {"N_Group", "Объединить в группу", "Ctrl+G"}, {"N_UnGroup", "Разбить группу", "Ctrl+Alt+G"},
  };
  auto* edit = form_->findChild<QMenu*>("NEdit");
  ASSERT_NE(edit, nullptr);
  std::vector<QAction*> items;
  for (QAction* a : edit->actions())
    if (!a->isSeparator()) items.push_back(a);
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->objectName().toStdString(), expected[i].name);
    EXPECT_EQ(items[i]->text().toStdString(), expected[i].caption);
    EXPECT_EQ(items[i]->shortcut().toString().toStdString(), expected[i].shortcut);
  }
  auto* mirror = form_->findChild<QMenu*>("N_MirrorSelect");
  ASSERT_NE(mirror, nullptr);
  ASSERT_EQ(mirror->actions().size(), 2);
  EXPECT_EQ(mirror->actions()[0]->text().toStdString(), "Вертикально");
  EXPECT_EQ(mirror->actions()[1]->text().toStdString(), "Горизонтально");
}

TEST_F(MainWindowEdit, ItemsAndButtonsFollowTheSelectionAndTheClipboard) {
  auto* cut = form_->findChild<QToolButton*>("SBCut");
  auto* paste = form_->findChild<QToolButton*>("SBPaste");
  form_->UpdateEditMenuState();
  EXPECT_FALSE(form_->Action("N_Cut")->isEnabled());
  EXPECT_FALSE(cut->isEnabled());
  EXPECT_FALSE(form_->Action("N_Select")->isEnabled());
  AddSelectedComponent();
  EXPECT_TRUE(form_->Action("N_Cut")->isEnabled());
  EXPECT_TRUE(cut->isEnabled());
  EXPECT_TRUE(form_->Action("N_Select")->isEnabled());
  EXPECT_FALSE(paste->isEnabled());
  form_->findChild<QToolButton*>("SBCopy")->click();
  EXPECT_TRUE(paste->isEnabled());
  paste->click();
  int live = 0;
  for (const auto& c : P().Model.BoardComponents) live += c.alive ? 1 : 0;
  EXPECT_EQ(live, 2);
  EXPECT_TRUE(layout::CanUndo(P().Undo));
}

// "Создать матрицу..." with the grid on, as the program starts: the copies lie at the spacing
// typed (10 mm is 30 units), not at the nearest multiple of the grid step.
TEST_F(MainWindowEdit, ArrayPasteKeepsTheSpacingWhateverTheGrid) {
  ASSERT_TRUE(P().View.BoardGrid.Enabled);
  form_->Action("NM_mm")->trigger();  // Вид > Единицы измерения > mm
  ASSERT_EQ(P().Settings.UnitLabel, "mm");
  AddSelectedComponent();
  const vqtest::ArrayPasteAnswer answer;
  form_->Action("N_CreateMat")->trigger();
  ASSERT_TRUE(answer.Shown());
  std::vector<std::pair<double, double>> at;
  for (const auto& c : P().Model.BoardComponents)
    if (c.alive) at.emplace_back(c.x - 50, c.y - 50);
  vqtest::ExpectThreeByTwoArrayOf30(std::move(at));
}

// An array whose copies would lie beyond the board's reach, which no board file holds, is
// refused in the window, naming the copy, before anything is pasted: the board keeps its one
// component, no undo step, and it still saves.
TEST_F(MainWindowEdit, ArrayPasteBeyondTheBoardsReachIsRefusedBeforePasting) {
  form_->Action("NM_mm")->trigger();
  AddSelectedComponent();
  P().Model.BoardComponents[0].refDes = "R1";
  P().SetBoardModified(false);
  const int steps = P().Undo.current;
  std::vector<std::string> told;
  const platform::ScopedDialogHook record([&](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  const vqtest::ArrayPasteAnswer answer({"2", "1", "4000", "0"});  // 12000 units apart
  form_->Action("N_CreateMat")->trigger();
  ASSERT_TRUE(answer.Shown());
  EXPECT_TRUE(answer.Refused());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Данные не помещаются в формат файла: \"R2\"");
  EXPECT_EQ(P().Model.BoardComponents.size(), 1u);
  EXPECT_EQ(P().Undo.current, steps);
  EXPECT_FALSE(P().BoardModified());
  const std::filesystem::path file = folder_ / "array.tvq";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form_->Action("N_SaveAs")->trigger();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(told.size(), 1u) << told.back();
}

// "Показывать рамку и штамп" switched in the page window acts as the View menu's item: with it
// off, a click where a title-block field was opens nothing; with it on, the field under the
// pointer is clicked open.
TEST_F(MainWindowEdit, ThePageWindowsFrameSwitchReachesTheTitleBlocks) {
  sheets::TStamp stamp;
  sheets::InitStamp(stamp, 1, 1, 60, 15);
  sheets::AddStampField(stamp);
  stamp.fields[0].right = 60;
  stamp.fields[0].bottom = 15;
  stamp.fields[0].text = "Плата";
  P().Side.page.stamps[0] = stamp;
  P().Settings.N_Stamp = false;
  form_->EditorSourcesChanged();
  // The whole page in view: the wheel turned back with Ctrl.
  for (int notch = 0; notch < 8; ++notch)
    vqtest::Wheel(image_, QPoint(image_->width() / 2, image_->height() / 2), -120,
                  Qt::ControlModifier);
  form_->DrawTimerTimer();
  // Where the field lies on the drawing area.
  layout::TView& v = P().View.MainView;
  std::optional<QPoint> field;
  for (int py = 4; py < v.Height - 4 && !field; py += 3)
    for (int px = 4; px < v.Width - 4 && !field; px += 3)
      if (form_->Sheets()->TrackStampHover(v, layout::WorldOfPixelX(v, px),
                                           layout::WorldOfPixelY(v, py)))
        field = QPoint(px, py);
  ASSERT_TRUE(field.has_value()) << "the title block lies in the view";
  // Switched on from the View menu, then off and on again in the page window.
  form_->Action("N_Stamp")->trigger();
  ASSERT_TRUE(P().Settings.N_Stamp);
  form_->Action("N_Page")->trigger();
  sheetsui::TForm20* page = nullptr;
  for (QDialog* d : form_->findChildren<QDialog*>())
    if (auto* w = dynamic_cast<sheetsui::TForm20*>(d)) page = w;
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    ASSERT_NE(page->CheckBox1->isChecked(), on);
    // On its box: the check box takes a click on its box and its text only.
    QTest::mouseClick(page->CheckBox1, Qt::LeftButton, {}, QPoint(8, page->CheckBox1->height() / 2));
    ASSERT_EQ(P().Settings.N_Stamp, on);
    form_->DrawTimerTimer();
    std::string opened;
    const auto answer = vqtest::WatchModal<QDialog>([&opened](QDialog* d) {
      opened = d->metaObject()->className();
      d->reject();
    });
    QTest::mouseMove(image_, *field - QPoint(1, 1));
    QTest::mouseMove(image_, *field);
    QTest::mouseClick(image_, Qt::LeftButton, {}, *field);
    EXPECT_EQ(!opened.empty(), on) << opened;
  }
  page->close();
}

// "Создать матрицу..." with only the board outline chosen, which is never copied: as with one
// column and one row, nothing is made, no undo step is left, the board stays unmodified, and
// the clipboard keeps what was copied before.
TEST_F(MainWindowEdit, ArrayPasteOfTheOutlineAloneMakesNothing) {
  AddSelectedComponent();
  form_->Action("N_Copy")->trigger();
  P().Model.BoardComponents[0].selected = false;
  layout::TBoardMatrix& outline = P().Model.BoardOutline;
  layout::InitBoardOutline(outline);
  for (const layout::TDPoint v : {layout::TDPoint{0, 0}, layout::TDPoint{200, 0},
                                  layout::TDPoint{200, 150}, layout::TDPoint{0, 150}})
    layout::AddOutlineVertex(outline, v.x, v.y);
  outline.present = true;
  layout::UpdateOutlineBounds(outline);
  outline.selected = true;
  layout::RestartUndo(P());
  P().SetBoardModified(false);
  form_->UpdateEditMenuState();
  const int steps = P().Undo.current;
  const vqtest::ArrayPasteAnswer answer;
  QTest::keyClick(form_.get(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(answer.Shown());
  EXPECT_EQ(P().Model.BoardComponents.size(), 1u);
  EXPECT_EQ(P().Undo.current, steps);
  EXPECT_FALSE(P().BoardModified());
  ASSERT_EQ(P().ClipboardBoard.components.size(), 1u) << "the copy made before";
}

TEST_F(MainWindowEdit, EditorKeysActWhicheverControlHasTheFocus) {
  AddSelectedComponent();
  const int undoBefore = P().Undo.current;
  const double scale = P().View.MainView.Scale;
  const int scaleItem = combo_->currentIndex();

  // The window previews the keys: in the zoom combo of the tool bar they zoom and turn the
  // selection as they do over the board, and the combo itself takes no typed key.
  Focus(combo_);
  QTest::keyClick(combo_, Qt::Key_R);
  EXPECT_EQ(P().Model.BoardComponents[0].rotation, 1);
  QTest::keyClick(combo_, Qt::Key_Space);
  EXPECT_EQ(P().Model.BoardComponents[0].rotation, 2);
  QTest::keyClick(combo_, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, scale * 1.25);
  QTest::keyClick(combo_, Qt::Key_Minus);
  EXPECT_NEAR(P().View.MainView.Scale, scale, 1e-12);
  const bool scrollOff = P().Settings.AutoScrollOff;
  QTest::keyPress(combo_, Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClick(combo_, Qt::Key_S, Qt::ShiftModifier);
  QTest::keyRelease(combo_, Qt::Key_Shift);
  EXPECT_NE(P().Settings.AutoScrollOff, scrollOff);
  EXPECT_FALSE(form_->Editor().State().ShiftDown);
  // Delete is no previewed key: only the drawing area's short cut deletes.
  QTest::keyClick(combo_, Qt::Key_Delete);
  EXPECT_TRUE(P().Model.BoardComponents[0].alive);
  EXPECT_EQ(combo_->currentIndex(), scaleItem);

  Focus(image_);
  QTest::keyClick(image_, Qt::Key_R);
  EXPECT_EQ(P().Model.BoardComponents[0].rotation, 3);
  QTest::keyClick(image_, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(P().View.MainView.Scale, scale * 1.25);
  QTest::keyClick(image_, Qt::Key_Delete);
  EXPECT_FALSE(P().Model.BoardComponents[0].alive);
  // Three turns and the deletion: one undo step each.
  EXPECT_EQ(P().Undo.current, undoBefore + 4);
}

TEST_F(MainWindowEdit, TextTypedWithAToolBarBoxFocusedGoesIntoTheShape) {
  StartText();
  auto* layers = form_->findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(layers, nullptr);
  layers->setCurrentIndex(4);  // "Н. Графика": kind 5
  Focus(combo_);
  const int scaleItem = combo_->currentIndex();
  QTest::keyClicks(combo_, "R1 +");
  QTest::keyClick(combo_, Qt::Key_Return);
  EXPECT_EQ(combo_->currentIndex(), scaleItem);
  ASSERT_EQ(P().Model.BoardShapes.size(), 1u);
  EXPECT_EQ(P().Model.BoardShapes[0].text, "R1 +");
  // The shape lies on the layer kind of the window's own drawing-layer box.
  EXPECT_EQ(P().Model.BoardShapes[0].layerKind, 5);
}

TEST_F(MainWindowEdit, ShiftIsTrackedForAdditiveBands) {
  Focus(image_);
  QTest::keyPress(image_, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(form_->Editor().State().ShiftDown);
  QTest::keyRelease(image_, Qt::Key_Shift);
  EXPECT_FALSE(form_->Editor().State().ShiftDown);
}

TEST_F(MainWindowEdit, TypedTextBecomesAShapeWithEnterOrEsc) {
  auto startText = [&] { StartText(); };
  auto liveShapes = [&] {
    int n = 0;
    for (const auto& s : P().Model.BoardShapes) n += s.alive ? 1 : 0;
    return n;
  };
  layout::RestartUndo(P());
  const int undoBefore = P().Undo.current;
  Focus(image_);

  startText();
  QTest::keyClicks(image_, "R+1 x");
  QTest::keyClick(image_, Qt::Key_Backspace);
  EXPECT_EQ(P().Model.BoardComponents.size(), 0u);  // Space and + went into the text
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(liveShapes(), 1);
  EXPECT_EQ(P().Model.BoardShapes[0].text, "R+1 ");
  EXPECT_EQ(P().Undo.current, undoBefore + 1);
  EXPECT_FALSE(Typing());
  // The text tool stays chosen after the text it made.
  auto* textButton = form_->findChild<QToolButton*>("SBText");
  const auto textChosen = [&] {
    EXPECT_EQ(form_->Editor().Tool(), layout::ctFigure);
    EXPECT_EQ(form_->Editor().ToolKind(), layout::stText);
    EXPECT_TRUE(textButton->isChecked());
  };
  textChosen();

  // One step back takes the text away, and one click of the tool still chosen types the next.
  QTest::keyClick(image_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(liveShapes(), 0);
  EXPECT_EQ(P().Undo.current, undoBefore);
  textChosen();
  ClickForText(40, 20);
  QTest::keyClicks(image_, "C2");
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(liveShapes(), 1);
  EXPECT_EQ(P().Model.BoardShapes[0].text, "C2");
  EXPECT_NEAR(P().Model.BoardShapes[0].points[0].x, 40.0, 2.0) << "where the click put it";
  EXPECT_EQ(P().Undo.current, undoBefore + 1);
  EXPECT_FALSE(Typing());
  textChosen();

  // Esc ends the text as Enter does.
  startText();
  QTest::keyClicks(image_, "kept");
  QTest::keyClick(image_, Qt::Key_Escape);
  ASSERT_EQ(liveShapes(), 2);
  EXPECT_EQ(P().Model.BoardShapes[1].text, "kept");
  EXPECT_EQ(P().Undo.current, undoBefore + 2);
  EXPECT_FALSE(Typing());

  // Nothing typed, with Enter or Esc: no shape, and nothing that looks like a change. The board
  // saved before stays saved, with no undo step to take and no question at File > New.
  const std::filesystem::path file = folder_ / "texts.tvq";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form_->Action("N_SaveAs")->trigger();
  ASSERT_FALSE(P().BoardModified());
  for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
    startText();
    QTest::keyClick(image_, end);
    EXPECT_EQ(liveShapes(), 2);
    EXPECT_EQ(P().Undo.current, undoBefore + 2);
    EXPECT_FALSE(P().BoardModified());
    EXPECT_FALSE(Typing());
  }
}

// A text typed on the board takes no more characters than the board file holds in a text: the
// board it leaves saves, and opens again with the text as typed.
TEST_F(MainWindowEdit, TypedTextStopsAtWhatTheFileHolds) {
  StartText();
  Focus(image_);
  QTest::keyClicks(image_, QString(250, QChar('a')));
  QTest::keyClicks(image_, "bcdefghij");
  QTest::keyClick(image_, Qt::Key_Backspace);
  QTest::keyClick(image_, Qt::Key_Z);
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(P().Model.BoardShapes.size(), 1u);
  const std::string typed = std::string(250, 'a') + "bcdez";
  EXPECT_EQ(P().Model.BoardShapes[0].text, typed);
  const std::filesystem::path file = folder_ / "long.tvq";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form_->Action("N_SaveAs")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(layout::LoadBoardFile(P(), file));
  ASSERT_EQ(P().Model.BoardShapes.size(), 1u);
  EXPECT_EQ(P().Model.BoardShapes[0].text, typed);
}

// A character no board file holds ("✓") typed on the board: the text does not take it and the
// user is told which, as a box tells it; the rest of the text goes on.
TEST_F(MainWindowEdit, TypedTextSaysWhichCharacterTheFileCannotHold) {
  std::vector<std::string> told;
  const platform::ScopedDialogHook record([&](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  StartText();
  Focus(image_);
  vqtest::TypeKeys(image_, QString::fromUtf8("A✓B"));
  EXPECT_EQ(told, std::vector<std::string>{P().Message(layout::kSaveFailureMessages.badValue) +
                                           ": \"✓\""});
  EXPECT_TRUE(Typing());
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(P().Model.BoardShapes.size(), 1u);
  EXPECT_EQ(P().Model.BoardShapes[0].text, "AB");
}

// A mirror leaves every text readable, so a cell's text is placed in its cell where the mirror
// image puts it: along the axis the mirror reverses, its place in the cell is reversed too (left
// becomes right); along the other axis it stays. A turned table runs its texts along Y.
TEST_F(MainWindowEdit, MirroredTablesKeepTheirTextsWhereTheMirrorPutsThem) {
  constexpr double kText = 6.0;  // the width of the cell's one line
  // The text's span along its run, from the cell's start edge on that axis.
  const auto span = [&](const layout::TPTable& t, const sheets::TSField& f) {
    const sheets::CellLinePlace a = sheets::PlaceCellLine(f, t.rotation, f.alignment, 0, 1, 1.0, kText, 1.0);
    switch (t.rotation) {
      case 1: return std::pair{a.y - kText - f.top, a.y - f.top};
      case 2: return std::pair{a.x - kText - f.left, a.x - f.left};
      case 3: return std::pair{a.y - f.top, a.y + kText - f.top};
      default: return std::pair{a.x - f.left, a.x + kText - f.left};
    }
  };
  for (int rotation = 0; rotation < 4; ++rotation) {
    for (const char* command : {"NM_Vertical", "NM_Horizontal"}) {
      SCOPED_TRACE(std::string(command) + ", turned " + std::to_string(rotation) + " times");
      const bool inX = std::string(command) == "NM_Horizontal";
      P().Model.BoardTables.clear();
      layout::TPTable t;
      layout::CreateTable(t, 2, 10, 10, 20, 20, 1, 0, 0, layout::TableFont{}, "T");
      t.rotation = rotation;
      t.cells[1][0].alignment = 2;
      t.selected = true;
      sheets::UpdateTableFrame(t);
      P().Model.BoardTables.push_back(t);
      form_->UpdateEditMenuState();
      ASSERT_TRUE(form_->Action(command)->isEnabled());
      form_->Action(command)->trigger();
      layout::TPTable now = P().Model.BoardTables.at(0);
      sheets::UpdateTableFrame(now);  // as the next drawing lays it out
      const double cell = 20.0;
      const bool reversed = inX == (rotation % 2 == 0);
      for (std::size_t c = 0; c < 2; ++c) {
        const auto [from, to] = span(t, t.cells[c][0]);
        const auto want = reversed ? std::pair{cell - to, cell - from} : std::pair{from, to};
        const auto got = span(now, now.cells[c][0]);
        EXPECT_NEAR(got.first, want.first, 1e-9) << "column " << c;
        EXPECT_NEAR(got.second, want.second, 1e-9) << "column " << c;
      }
    }
  }
}

TEST_F(MainWindowEdit, ShiftSTogglesAutoScroll) {
  Focus(image_);
  const bool was = P().Settings.AutoScrollOff;
  QTest::keyPress(image_, Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClick(image_, Qt::Key_S, Qt::ShiftModifier);
  EXPECT_NE(P().Settings.AutoScrollOff, was);
  QTest::keyRelease(image_, Qt::Key_Shift);
  QTest::keyClick(image_, Qt::Key_S);
  EXPECT_NE(P().Settings.AutoScrollOff, was);  // S without Shift does nothing
}

}  // namespace
