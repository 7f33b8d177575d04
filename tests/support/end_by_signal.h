#pragma once
// SIGTERM sent to a program while one of its message boxes is up, as a logout does: the box is
// the real one, the signal is raised while the box waits for its answer, and the program's main
// loop is then run as `main` runs it.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "tests/support/dialog_on_top.h"

namespace vqtest {

// The desktop session's end as its manager gives it (Application::CommitData): whether the user
// may be told, and whether the program asked the session to wait.
struct RecordedSessionEnd : platform::SessionEnd {
  bool interaction = true;
  bool released = false;
  bool cancelled = false;
  bool AllowsInteraction() override { return interaction; }
  void Release() override { released = true; }
  void Cancel() override { cancelled = true; }
};

// The program's main loop run as `main` runs it, once the program was ended or while it is being
// ended: whether the loop ended by itself (one that has not ended after `patienceMs` is ended
// here). Afterwards the test process's loops run again.
inline bool MainLoopEnds(int patienceMs) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  if (app == nullptr) return false;
  bool stopped = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    stopped = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(patienceMs);
  app->Run();
  watchdog.stop();
  // Qt keeps every loop from running after the end until a main loop has run: one that ends at
  // its first turn lets the next test's windows run theirs.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  return !stopped;
}

struct EndUnderBox {
  std::string box;           // the text of the box that was up when the signal came
  bool boxGone = false;      // the box went without an answer once the signal came
  bool programEnded = false;  // the main loop ended (or never ran) without anyone closing a window
};

// `open` shows the box: at start-up (before the main loop runs), or, with `inMainLoop`, as a
// command run from the running main loop.
inline EndUnderBox EndUnderAMessageBox(const std::function<void()>& open, bool inMainLoop) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  EndUnderBox r;
  if (app == nullptr) return r;
  // The boxes as the user meets them, not answered by a test hook.
  const platform::ScopedDialogHook realBoxes{platform::DialogHook{}};
  bool signalled = false;
  bool stuck = false;
  QElapsedTimer since;
  const auto poll = WatchModal<QMessageBox>([&](QMessageBox* box) {
    if (!signalled) {
      r.box = box->text().toStdString();
      signalled = true;
      since.start();
      ::raise(SIGTERM);
    } else if (since.elapsed() > 3000) {
      // Still up: the user would be left with it; the test answers it to go on.
      stuck = true;
      box->done(0);
    }
  });
  if (inMainLoop) QTimer::singleShot(0, app, open);
  else open();
  r.programEnded = MainLoopEnds(inMainLoop ? 8000 : 3000) && signalled;
  r.boxGone = signalled && !stuck;
  return r;
}

}  // namespace vqtest
