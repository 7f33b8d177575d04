// The windows with closing steps, ended every way a user ends them: Escape and the title bar's
// close box must do what the window's Cancel (or close) button does, and only OK keeps an edit,
// as one undo step.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/dialogs/dialog_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using layout::LayoutProgram;

enum class Way { Ok, CancelButton, Escape, CloseBox };

const char* WayName(Way w) {
  switch (w) {
    case Way::Ok: return "OK";
    case Way::CancelButton: return "Cancel button";
    case Way::Escape: return "Escape";
    case Way::CloseBox: return "close box";
  }
  return "";
}

void End(QDialog& w, Way way, QPushButton* ok, QPushButton* cancel) {
  switch (way) {
    case Way::Ok: ok->click(); break;
    case Way::CancelButton: cancel->click(); break;
    case Way::Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
    case Way::CloseBox: w.close(); break;
  }
  QCoreApplication::processEvents();
}

// What a window's ending left in the document.
struct Outcome {
  bool edited = false;      // the edit is in the board
  int undoSteps = 0;        // undo steps recorded by the ending
  bool modified = false;    // the board counts as changed
  bool open = false;        // the window is still up
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.edited ? "edited" : "not edited") << ", " << o.undoSteps << " undo steps, "
      << (o.modified ? "modified" : "saved") << (o.open ? ", open" : "");
}

class ClosingSteps : public ::testing::Test {
 protected:
  ClosingSteps() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = common::BuiltInLanguage(layout::LanguageProgram());
    p_.Settings.UnitFactor = 3.0;
    p_.Settings.UnitLabel = "mm";
    layout::ResetToEmptyBoard(p_);
    p_.Model = layout::testing::MakeDialogBoard();
    layout::RestartUndo(p_);
    p_.SetBoardModified(false);
  }

  // Shows the window, makes its edit, ends it the given way and says what was left.
  Outcome Run(QDialog& w, const std::function<void()>& edit, Way way, QPushButton* ok,
              QPushButton* cancel) {
    const std::string before = layout::testing::Picture(p_.Model);
    const int undo = p_.Undo.current;
    w.show();
    QCoreApplication::processEvents();
    edit();
    End(w, way, ok, cancel);
    return {layout::testing::Picture(p_.Model) != before, p_.Undo.current - undo,
            p_.BoardModified(), w.isVisible()};
  }

  vqtest::TempFolder folder_;
  LayoutProgram p_;
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{};
  }};
};

// The board outline editor: only OK keeps the added vertex.
TEST_F(ClosingSteps, OutlineEditorKeepsItsEditOnlyOnOk) {
  const Outcome kept{true, 1, true, false};
  const Outcome undone{false, 0, false, false};
  for (Way way : {Way::Ok, Way::CancelButton, Way::Escape, Way::CloseBox}) {
    SCOPED_TRACE(WayName(way));
    layout::TForm17 w(p_, nullptr);
    const Outcome o = Run(
        w,
        [&] {
          w.FormShow();
          w.Edit1->setText("1");
          w.Edit2->setText("1");
          w.Button3Click();  // "Добавить"
        },
        way, w.Button1, w.Button2);
    EXPECT_EQ(o, way == Way::Ok ? kept : undone);
    p_.SetBoardModified(false);
  }
}

// The layer window applies a new name at once; every ending records it as one undo step.
TEST_F(ClosingSteps, LayerWindowRecordsItsEditHoweverItEnds) {
  for (Way way : {Way::Ok, Way::Escape, Way::CloseBox}) {
    SCOPED_TRACE(WayName(way));
    layout::TLayerForm w(p_, nullptr);
    const Outcome o = Run(
        w,
        [&] {
          w.ShowLayerProperties();
          w.Edit1->setText(QString::fromUtf8("Верх ") + WayName(way));
          w.Edit1Change();
        },
        way, w.Button3, nullptr);
    EXPECT_EQ(o.edited, true);
    EXPECT_EQ(o.undoSteps, 1);
    EXPECT_FALSE(o.open);
  }
}

// Enter in a box of a window with an OK presses the OK.
TEST_F(ClosingSteps, EnterInTheWidthBoxPressesOk) {
  layout::TForm12 w(p_, nullptr);
  ASSERT_TRUE(w.Open(0));
  w.show();
  QCoreApplication::processEvents();
  w.Edit1->setFocus();
  w.Edit1->setText("0.5");
  QTest::keyClick(w.Edit1, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
