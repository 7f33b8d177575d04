#pragma once
// The application object for test suites that build windows: the program's own, so that errors
// escaping a handler are absorbed as they are in the programs. A suite file registers it under a
// name of its own (the CI build compiles several suite files as one unit):
//   const auto* const kMySuiteEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/application.h"

namespace vqtest {

// A modal window waits in its own loop for an answer; a test whose answer came too early, went to
// another window or never came would leave it waiting until the test driver kills the whole run.
// One that stays up this long fails the test that left it, naming it, and is closed so that the
// run goes on. No test keeps a window up for more than a few seconds on purpose.
class ModalWatchdog : public QObject {
 public:
  static constexpr int kPatienceMs = 60000;

  explicit ModalWatchdog(int patienceMs = kPatienceMs) : patienceMs_(patienceMs) {
    timer_.setInterval(250);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }

 protected:
  // A window hidden and shown again between two looks is a new wait.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == waiting_.data()) Forget();
    return false;
  }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != waiting_.data()) {
      Forget();
      if (modal == nullptr) return;
      waiting_ = modal;
      modal->installEventFilter(this);
      since_.start();
      return;
    }
    if (modal == nullptr || since_.elapsed() < patienceMs_) return;
    ADD_FAILURE() << "the modal window " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\" waited " << patienceMs_
                  << " ms for an answer that nobody gave; closed";
    Forget();
    // Ended without asking it: a window that refuses to close would wait on.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->done(QDialog::Rejected);
    else
      modal->hide();
  }
  void Forget() {
    if (!waiting_.isNull()) waiting_->removeEventFilter(this);
    waiting_ = nullptr;
  }

  const int patienceMs_;
  QTimer timer_;
  QPointer<QWidget> waiting_;
  QElapsedTimer since_;
};

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Another suite file of the same executable may have made the application already.
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "vq_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<platform::Application>(argc, argv);
    watchdog_ = std::make_unique<ModalWatchdog>();
  }
  void TearDown() override {
    watchdog_.reset();
    app_.reset();
  }

 private:
  std::unique_ptr<platform::Application> app_;
  std::unique_ptr<ModalWatchdog> watchdog_;
};

}  // namespace vqtest
