#include "platform/application.h"

#include <exception>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    AbsorbException();
    return false;
  }
}

void Application::AbsorbException() {
  // A reset that itself throws must not recurse into another reset.
  if (resetting_ || !resetHook_) return;
  resetting_ = true;
  try {
    resetHook_();
  } catch (...) {
  }
  resetting_ = false;
}

std::filesystem::path Application::ProgramFolder() {
  return std::filesystem::path(applicationDirPath().toStdString());
}

}  // namespace platform
