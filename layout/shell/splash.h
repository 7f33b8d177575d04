#pragma once
#include <QWidget>

#include <filesystem>

namespace layout {

// The start-up splash: a borderless window on top of the others showing Data/splash.jpg
// (480 x 360) with rounded corners, centred on the screen. FormCreate shows it and lets it
// paint once before the slow steps that follow.
class TForm15 : public QWidget {
 public:
  explicit TForm15(const std::filesystem::path& programFolder);
  void FormCreate();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage picture_;
};

}  // namespace layout
