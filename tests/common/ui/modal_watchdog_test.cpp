// The window tests' guard against a modal window that nobody answers: the test that left it
// fails, naming the window, and the window is ended, so that the run goes on instead of hanging
// until the test driver kills it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "tests/support/qt_environment.h"

namespace {

// A window that will not be closed by its own cancel (a window waiting on something first).
class Stubborn : public QDialog {
 public:
  void reject() override {}
};

TEST(ModalWatchdog, AModalWindowNobodyAnswersFailsTheTestAndIsEnded) {
  vqtest::ModalWatchdog watchdog(300);
  Stubborn dialog;
  dialog.setWindowTitle("Unanswered");
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "QDialog \"Unanswered\" waited 300 ms");
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

// Each showing of a window is a wait of its own: one window answered again and again, up longer
// than the patience in all, fails nothing.
TEST(ModalWatchdog, AWindowAnsweredEachTimeItComesUpIsLeftAlone) {
  vqtest::ModalWatchdog watchdog(1000);
  QDialog dialog;
  for (int i = 0; i < 5; ++i) {
    QTimer::singleShot(300, &dialog, &QDialog::accept);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted) << i;
  }
}

}  // namespace
