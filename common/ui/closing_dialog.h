#pragma once
// The base of every dialog window with closing steps. Qt ends a dialog on Escape and on the title
// bar's close box through done() without a close event, and its buttons end it through
// accept()/reject(); hanging the steps on done() runs them however the window ends, once.
#include <QCloseEvent>
#include <QDialog>

#include "platform/window_rules.h"

namespace commonui {

class TClosingDialog : public QDialog {
 public:
  using QDialog::QDialog;
  // The window's own part is gone by now; Qt is about to hide what is left.
  ~TClosingDialog() override { platform::StopControlSignals(this); }

 protected:
  // The window's closing steps, before it hides; `result` is Accepted when it was accepted.
  // A step may itself close the window (a Cancel handler that ends with close()).
  virtual void FormClose(int /*result*/) {}
  // Whether the window may end now; a refusal keeps it open and runs no closing step.
  virtual bool CanClose(int /*result*/) { return true; }

  void done(int result) final {
    if (closing_ || !CanClose(result)) return;
    closing_ = true;
    FormClose(result);
    closing_ = false;
    QDialog::done(result);
  }
  // A window closed without having been shown does not end through done().
  void closeEvent(QCloseEvent* e) override {
    if (!isVisible() && !closing_) {
      closing_ = true;
      FormClose(Rejected);
      closing_ = false;
    }
    QDialog::closeEvent(e);
  }

 private:
  bool closing_ = false;
};

}  // namespace commonui
