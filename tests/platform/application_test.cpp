#include "platform/application.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(Application, AbsorbsAHandlerExceptionAndRunsTheResetHook) {
  int argc = 1;
  char name[] = "test_platform";
  char* argv[] = {name, nullptr};
  // QGuiApplication from the canvas tests may exist already in this process.
  if (QCoreApplication::instance()) GTEST_SKIP() << "another application object is alive";
  Application app(argc, argv);
  int resets = 0;
  app.SetResetHook([&] { ++resets; });
  bool after = false;
  QTimer::singleShot(0, [] { throw std::runtime_error("handler failed"); });
  QTimer::singleShot(10, [&] {
    after = true;
    app.quit();
  });
  app.exec();
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(after);  // the program went on after the failed handler
}

}  // namespace
}  // namespace platform
