#pragma once
#include <QApplication>

#include <filesystem>
#include <functional>
#include <string>

class QTranslator;

namespace platform {

// The application object of each program. An exception that escapes a window handler ends that
// handler only: the program keeps running, and the reset hook that the program set puts its
// editor back into a sane state.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  void SetResetHook(std::function<void()> hook) { resetHook_ = std::move(hook); }
  bool notify(QObject* receiver, QEvent* event) override;

  // The folder of the executable; Data/ and Lib/ are found beside it.
  static std::filesystem::path ProgramFolder();

  // Qt's own texts (file, colour, font and print dialogs, standard buttons) in `language`
  // ("ru"), from Qt's translation catalogues; false when they are not installed.
  bool InstallQtTranslations(const QString& language);

  // The absorbed-exception path on its own, for handlers run outside the event loop and tests.
  void AbsorbException();

 private:
  std::function<void()> resetHook_;
  QTranslator* qtTranslator_ = nullptr;
  bool resetting_ = false;
};

}  // namespace platform
