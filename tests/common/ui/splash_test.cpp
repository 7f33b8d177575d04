#include "common/ui/splash.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/temp_folder.h"

namespace commonui {
namespace {

// A program started by another one of the suite opens in front: once the splash is gone, its
// main window is raised and active, not the window that had the activation meanwhile.
TEST(SplashWindow, FinishingBringsTheMainWindowToTheFront) {
  vqtest::TempFolder folder;
  QWidget mainWindow, other;
  SplashWindow splash(folder.Path() / "missing.jpg", QStringLiteral("Vantorel"));
  splash.FormCreate();
  mainWindow.show();
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &other);
  splash.Finish(mainWindow);
  QApplication::processEvents();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &mainWindow);
}

}  // namespace
}  // namespace commonui
