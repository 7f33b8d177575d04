/*
 * Sets up a Qt main window and blocks in the event loop.
 */
#include "platform/program_frame.h"

#include <QMainWindow>

#include "platform/application.h"
#include "platform/drawing_area.h"

namespace platform {

int RunProgramFrame(int argc, char** argv, const std::string& caption) {
  // Declared first, so it exists before any widget and is destroyed after the window.
  Application app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QString::fromStdString(caption));
  window.setCentralWidget(new DrawingArea(&window));
  window.resize(1024, 768);
  window.showMaximized();
  return app.exec();
}

}  // namespace platform
