#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>

namespace commonui {

// A program's start-up splash: a borderless window on top of the others showing its picture from
// the program folder's Data (or, without one, the program's name on a plain ground) with
// rounded corners, centred on the screen. FormCreate shows it and lets it paint once before the
// slow steps that follow.
class SplashWindow : public QWidget {
 public:
  SplashWindow(const std::filesystem::path& picture, const QString& programName);
  void FormCreate();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage picture_;
  QString programName_;
};

}  // namespace commonui
