// The schematic program's windows placed at the bottom right corner of a 1280 x 800 screen,
// opened as the user opens them: they stay whole on the screen, frame included.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "rozararez/shell/net_dialogs.h"
#include "sheets/ui/bom_dialog.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/screen_environment.h"

namespace {

const auto* const kScreenEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(1280, 800));

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class BottomRightWindows : public rozararez::test::StartedProgram {
 protected:
  static void ExpectWhole(const QWidget& w, const std::string& when) {
    const QRect free = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(free.contains(frame)) << when << ": " << Text(frame) << " on " << Text(free);
    // Still in the corner it was put in.
    EXPECT_EQ(frame.right(), free.right()) << when;
    EXPECT_EQ(frame.bottom(), free.bottom()) << when;
  }

  // A caption of the window given many lines: its layout grows the window from its top-left
  // corner.
  static void GrowByItsLayout(QWidget& w, QLabel* caption) {
    const int before = w.height();
    QStringList lines;
    for (int i = 0; i < 12; ++i) lines << caption->text();
    caption->setText(lines.join('\n'));
    QTest::qWait(50);
    ASSERT_GT(w.height(), before) << "the layout did not grow the window";
  }
};

// A window put at the bottom right corner stays whole there when its layout grows it after it
// came up and settled, and stands there when it is opened again.
TEST_F(BottomRightWindows, StayWholeInTheirCornerWhenTheirLayoutGrowsThemAfterShowing) {
  form_->show();
  struct Case {
    const char* name;
    // The window, made or found as the program makes it.
    std::function<QDialog*()> window;
    std::function<QLabel*(QDialog&)> caption;
  };
  std::unique_ptr<rozararez::TForm6> busNets;
  std::unique_ptr<rozararez::TForm7> netChoice;
  const Case cases[] = {
      {"TForm25",
       [&]() -> QDialog* { return &form_->BomDialog(); },
       [](QDialog& d) { return static_cast<sheetsui::TForm25&>(d).StaticText1; }},
      {"TForm6",
       [&]() -> QDialog* {
         busNets = std::make_unique<rozararez::TForm6>(form_.get());
         return busNets.get();
       },
       [](QDialog& d) { return static_cast<rozararez::TForm6&>(d).StaticText1; }},
      {"TForm7",
       [&]() -> QDialog* {
         netChoice = std::make_unique<rozararez::TForm7>(form_.get());
         return netChoice.get();
       },
       [](QDialog& d) { return static_cast<rozararez::TForm7&>(d).StaticText1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDialog* w = c.window();
    bool seen = false;
    QTimer::singleShot(0, [&] {
      if (!w->isVisible()) return;
      seen = true;
      // The window settles first: whatever placing it does at its showing is over.
      QTest::qWait(50);
      ExpectWhole(*w, "opened");
      GrowByItsLayout(*w, c.caption(*w));
      ExpectWhole(*w, "grown");
      w->reject();
    });
    w->exec();
    EXPECT_TRUE(seen) << "did not come up";
    QTimer::singleShot(0, [&] {
      if (w->isVisible()) ExpectWhole(*w, "opened again");
      w->reject();
    });
    w->exec();
  }
}

// The parts list as the user opens it, from its menu item.
TEST_F(BottomRightWindows, ThePartsListOpensWholeInTheCornerFromItsMenuItem) {
  form_->show();
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* w = form_->findChild<sheetsui::TForm25*>("TForm25");
    if (w == nullptr || !w->isVisible()) return;
    seen = true;
    QTest::qWait(50);
    ExpectWhole(*w, "opened");
    w->Button5Click();
  });
  Item("N_BomList")->trigger();
  EXPECT_TRUE(seen);
}

}  // namespace
