// The caret of a typed text in the three editors that type texts, as the user sees it: it blinks
// on from where the last text left it, one phase for every text of the window, and nothing of a
// text shows before its first caret tick or key.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/view/view.h"
#include "platform/drawing_area.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/quiet_starter.h"

namespace {

// One program's main window as the caret test drives it, at world points of its drawing area.
class CaretTestWindow {
 public:
  virtual ~CaretTestWindow() = default;
  virtual void ChooseTextTool() = 0;
  virtual void Click(double x, double y) = 0;
  // The key goes where the keyboard sends it while a text is typed.
  virtual QWidget* KeyTarget() = 0;
  // The drawing timer's tick: the picture is drawn afresh when it is due.
  virtual void DrawTick() = 0;
  // The 500 ms timer of the caret.
  virtual void CaretTimer() = 0;
  virtual bool Typing() = 0;
  virtual const QImage& Picture() = 0;

  void Type(const char* text) { QTest::keyClicks(KeyTarget(), text); }
  void Enter() { QTest::keyClick(KeyTarget(), Qt::Key_Return); }
  // A caret tick as the window runs it between drawing ticks.
  void CaretTick() {
    DrawTick();
    CaretTimer();
    DrawTick();
  }
  // The picture at rest with the pointer at a point (where the next press goes).
  QImage RestingAt(double x, double y) {
    Move(x, y);
    DrawTick();
    DrawTick();
    return Picture().copy();
  }

 protected:
  virtual void Move(double x, double y) = 0;
};

class SchematicCaretWindow final : public rozararez::PointerWindow, public CaretTestWindow {
 public:
  void ChooseTextTool() override { Button("SBText"); }
  void Click(double x, double y) override { PointerWindow::Click(x, y); }
  QWidget* KeyTarget() override { return PointerWindow::KeyTarget(); }
  void DrawTick() override { Tick(); }
  void CaretTimer() override { form_->TextTimerTimer(); }
  bool Typing() override { return E().Typed() != nullptr; }
  const QImage& Picture() override { return image_->Image(); }
  bool PhaseShown() const { return program_->Flags.TextCaretVisible; }
  void Choose(const char* button) { Button(button); }
  // The texts of the sheet's text shapes.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const rozararez::TPShape& s : M().SchShapes)
      if (s.used && s.kind == rozararez::skText) out.push_back(s.text);
    return out;
  }

 protected:
  void Move(double x, double y) override { PointerWindow::Move(x, y); }

 private:
  void TestBody() override {}
};

class BoardCaretWindow final : public layout::testing::EditorWindow, public CaretTestWindow {
 public:
  void ChooseTextTool() override {
    Button("SBText");
    image_->setFocus();
  }
  void Click(double x, double y) override { EditorWindow::Click(x, y); }
  QWidget* KeyTarget() override { return image_; }
  void DrawTick() override { Tick(); }
  void CaretTimer() override { form_->TextTimerTimer(); }
  bool Typing() override { return form_->Editor().Typing(); }
  const QImage& Picture() override { return image_->Image(); }

 protected:
  void Move(double x, double y) override { EditorWindow::Move(x, y); }

 private:
  void TestBody() override {}
};

class ComponentCaretWindow final
    : public libedit::testing::LibraryEditorWindow<symbols::TForm1, vqtest::QuietStarter>,
      public CaretTestWindow {
 public:
  ComponentCaretWindow() {
    Start();
    P().Settings.N_Grid = false;
    P().View.View.Scale = 2.0;
    P().View.View.OriginX = P().View.View.OriginY = 0;
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
  }
  void ChooseTextTool() override {
    QTest::mouseClick(form_->findChild<QToolButton*>("SBText"), Qt::LeftButton);
    image_->setFocus();
  }
  void Click(double x, double y) override {
    Move(x, y);
    QTest::mouseClick(image_, Qt::LeftButton, {}, Px(x, y));
  }
  QWidget* KeyTarget() override { return image_; }
  void DrawTick() override { form_->Frame().DrawTimerTimer(); }
  void CaretTimer() override { form_->TextTimerTimer(); }
  bool Typing() override { return form_->Ed().Tools.Current()->Busy(); }
  const QImage& Picture() override { return image_->Image(); }

 protected:
  void Move(double x, double y) override {
    DrawTick();
    QTest::mouseMove(image_, Px(x, y));
  }

 private:
  QPoint Px(double x, double y) {
    const view::TView& v = P().View.View;
    return {view::ViewPixelX(v, x), view::ViewPixelY(v, y)};
  }
  void TestBody() override {}
  platform::DrawingArea* image_ = nullptr;
};

// Each editor types two texts in one window: the first ends with the caret phase shown, the
// second starts from it. The caret phase flips at every caret tick and every typed key; in the
// component editor the key that ends a text flips it too (its caret tick runs after the text
// was made), elsewhere the tick runs only while the text is still typed.
TEST(TextCaret, TheNextTextBlinksOnFromWhereTheLastOneLeftTheCaret) {
  struct Case {
    const char* program;
    std::function<std::unique_ptr<CaretTestWindow>()> open;
    // Typed into the first text before its one caret tick, so that the text is left with the
    // caret shown: an odd number of flips (the ending key's among them where it flips) from a
    // new window's hidden phase.
    const char* firstText;
  };
  const Case cases[] = {
      {"schematic", [] { return std::make_unique<SchematicCaretWindow>(); }, "ab"},
      {"component editor", [] { return std::make_unique<ComponentCaretWindow>(); }, "a"},
      {"board", [] { return std::make_unique<BoardCaretWindow>(); }, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    std::unique_ptr<CaretTestWindow> w = c.open();
    w->ChooseTextTool();

    const QImage idle = w->RestingAt(-40, -30);
    w->Click(-40, -30);
    ASSERT_TRUE(w->Typing());
    w->DrawTick();
    EXPECT_TRUE(w->Picture() == idle) << "the first text shows before its first caret tick";
    w->Type(c.firstText);
    w->CaretTick();
    w->Enter();
    ASSERT_FALSE(w->Typing());

    // The second text, far from the first, starts with the caret shown: its first tick hides it
    // (only the empty text is drawn, which is nothing), its second shows it.
    const QImage before = w->RestingAt(40, 30);
    w->Click(40, 30);
    ASSERT_TRUE(w->Typing());
    w->DrawTick();
    EXPECT_TRUE(w->Picture() == before) << "the second text shows before its first caret tick";
    w->CaretTick();
    EXPECT_TRUE(w->Picture() == before) << "the caret shows at the first tick of the second text";
    w->CaretTick();
    EXPECT_FALSE(w->Picture() == before) << "no caret shows at the second tick of the second text";
    w->Type("c");
    w->Enter();
    EXPECT_FALSE(w->Typing());
  }
}

// In the schematic another tool chosen while a text is typed leaves the typing going on, and what
// goes on is shown: the keys still go into the text, the caret's ticks draw it over the sheet and
// blink on; with the text tool chosen again it is made whole.
TEST(TextCaret, SchematicTypingGoesOnShownUnderAnotherTool) {
  SchematicCaretWindow w;
  w.ChooseTextTool();
  const QImage idle = w.RestingAt(-40, -30);
  w.Click(-40, -30);
  w.Type("a");
  ASSERT_TRUE(w.PhaseShown());
  w.Choose("SBLine");
  ASSERT_TRUE(w.Typing());
  w.RestingAt(-40, -30);
  for (int tick = 0; tick < 3; ++tick) {
    SCOPED_TRACE(tick);
    const bool shown = w.PhaseShown();
    w.CaretTick();
    EXPECT_NE(w.PhaseShown(), shown) << "the caret stopped blinking under the line tool";
    EXPECT_FALSE(w.Picture() == idle) << "the text vanished under the line tool";
  }
  w.Type("b");
  w.DrawTick();
  w.CaretTick();
  EXPECT_FALSE(w.Picture() == idle) << "the text vanished after a key under the line tool";
  ASSERT_TRUE(w.Typing());

  w.ChooseTextTool();
  w.CaretTick();
  EXPECT_FALSE(w.Picture() == idle) << "the text does not show under the text tool";
  w.Enter();
  EXPECT_FALSE(w.Typing());
  EXPECT_EQ(w.Texts(), std::vector<std::string>{"ab"});
}

}  // namespace
