// A Qt plugin that CI loads into each program it starts (QT_QPA_GENERIC_PLUGINS=vqstartcheck,
// QT_PLUGIN_PATH=<build>/plugins), so that the programs need no hook of their own. It watches
// the top-level windows from the event loop that runs, the program's or a message box's:
//   - a top-level window whose title holds VQ_START_CHECK_TITLE: it prints
//     "start-check: shown: <title>", waits half a second, closes the window as a user would and
//     lets the program end by itself;
//   - a visible message box or dialog, a window that stays open when closed, or no such title
//     within VQ_START_CHECK_SECONDS (default 30): it prints why and ends the program at once with
//     exit code 3.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class StartCheck : public QObject {
 public:
  StartCheck() {
    title_ = qEnvironmentVariable("VQ_START_CHECK_TITLE");
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VQ_START_CHECK_SECONDS", &ok);
    deadlineMs_ = (ok && seconds > 0 ? seconds : 30) * 1000;
    if (title_.isEmpty()) Fail(QStringLiteral("VQ_START_CHECK_TITLE is not set"));
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(50);
  }

 private:
  [[noreturn]] static void Fail(const QString& why) {
    std::fprintf(stderr, "start-check: FAILED: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(3);
  }

  static QString Windows() {
    QStringList shown;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        shown << QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
    return shown.isEmpty() ? QStringLiteral("none") : shown.join(QStringLiteral(", "));
  }

  void Poll() {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (const auto* box = qobject_cast<const QMessageBox*>(w))
        Fail(QStringLiteral("a message box \"%1\": %2").arg(box->windowTitle(), box->text()));
      if (qobject_cast<const QDialog*>(w) != nullptr)
        Fail(QStringLiteral("a dialog: %1").arg(Windows()));
    }
    const qint64 now = clock_.elapsed();
    if (window_ == nullptr) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle().contains(title_)) {
          window_ = w;
          shownAt_ = now;
          std::printf("start-check: shown: %s\n", w->windowTitle().toLocal8Bit().constData());
          std::fflush(stdout);
          break;
        }
      }
    } else if (!closed_ && now - shownAt_ >= 500) {
      // What else the start queued (a late message box among it) has run by now.
      closed_ = true;
      closedAt_ = now;
      window_->close();
    } else if (closed_ && now - closedAt_ >= 2000 && window_ != nullptr && window_->isVisible()) {
      Fail(QStringLiteral("the main window stayed open when closed"));
    }
    if (now > deadlineMs_) {
      Fail(closed_ ? QStringLiteral("the program did not end after its window closed: %1").arg(Windows())
                   : QStringLiteral("no window titled with \"%1\" in %2 s; shown: %3")
                         .arg(title_)
                         .arg(deadlineMs_ / 1000)
                         .arg(Windows()));
    }
  }

  QString title_;
  qint64 deadlineMs_ = 0;
  QElapsedTimer clock_;
  QTimer timer_;
  QPointer<QWidget> window_;
  qint64 shownAt_ = 0, closedAt_ = 0;
  bool closed_ = false;
};

class StartCheckPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "start_check.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    return key.compare(QStringLiteral("vqstartcheck"), Qt::CaseInsensitive) == 0 ? new StartCheck
                                                                                  : nullptr;
  }
};

}  // namespace

#include "start_check.moc"
