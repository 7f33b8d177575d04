#include "common/ui/splash.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/qt_canvas.h"
#include "platform/window_rules.h"

namespace commonui {

SplashWindow::SplashWindow(const std::filesystem::path& picture, const QString& programName)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen),
      programName_(programName) {
  const platform::PictureResult r = platform::ReadPictureFile(picture);
  if (r.error == platform::PictureError::None) picture_ = platform::ToQImage(r.bitmap);
  // Without its picture the splash keeps its size and shows the program's name.
  setFixedSize(picture_.isNull() ? QSize(480, 360) : picture_.size());
  setCursor(Qt::WaitCursor);
}

void SplashWindow::FormCreate() {
  platform::CentreOnScreen(this);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  show();
  platform::SetBeforeBoxHook([this] { hide(); });
  QApplication::processEvents();
}

void SplashWindow::Finish(QWidget& mainWindow) {
  platform::SetBeforeBoxHook({});
  close();
  // The splash held the activation while the program started.
  BringToFront(mainWindow);
}

SplashWindow::~SplashWindow() {
  if (isVisible()) platform::SetBeforeBoxHook({});
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    painter.drawImage(0, 0, picture_);
    return;
  }
  painter.fillRect(rect(), QColor(0, 60, 40));
  painter.setPen(Qt::white);
  QFont f("Arial", 28, QFont::Bold);
  painter.setFont(f);
  painter.drawText(rect(), Qt::AlignCenter, programName_);
}

std::optional<std::filesystem::path> CommandLineFile(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  const std::filesystem::path named(QString::fromLocal8Bit(argv[1]).toStdString());
  // A name relative to the folder the program was started in means nothing anywhere else: the
  // recent-file list, the window caption and the saves take the file by its whole path.
  if (named.empty()) return named;
  std::error_code ec;
  std::filesystem::path whole = std::filesystem::absolute(named, ec);
  return ec ? named : whole.lexically_normal();
}

void BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
}

void ShowMaximised(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.setGeometry(screen->availableGeometry());
  window.showMaximized();
}

}  // namespace commonui
