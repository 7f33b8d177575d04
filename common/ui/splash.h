#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace commonui {

// A program's start-up splash: a borderless window on top of the others showing its picture from
// the program folder's Data (or, without one, the program's name on a plain ground) with
// rounded corners, centred on the screen. FormCreate shows it and lets it paint once before the
// slow steps that follow. The splash stays on top of every window, so while it is up it steps
// aside for any message box (a file on the command line that cannot be read would otherwise sit
// behind it and the program would look frozen); Finish closes it and brings the main window to
// the front.
class SplashWindow : public QWidget {
 public:
  SplashWindow(const std::filesystem::path& picture, const QString& programName);
  ~SplashWindow() override;
  void FormCreate();
  void Finish(QWidget& mainWindow);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage picture_;
  QString programName_;
};

// The file named by the program's first command-line argument, if there is one, by its whole
// path.
std::optional<std::filesystem::path> CommandLineFile(int argc, char** argv);

// Raises and activates a window. A program started by another one of the suite (the layout
// program after a conversion) would otherwise open behind the window the user is looking at.
void BringToFront(QWidget& window);

// Shows a main window maximised. Without a window manager "maximised" means nothing, so the
// window first takes the screen's available area itself.
void ShowMaximised(QWidget& window);

}  // namespace commonui
