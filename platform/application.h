#pragma once
#include <QApplication>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

class QSocketNotifier;
class QTranslator;

namespace platform {

// The application object of each program. An exception that escapes a window handler ends that
// handler only: the program keeps running, and the reset hook that the program set puts its
// editor back into a sane state.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  ~Application() override;

  void SetResetHook(std::function<void()> hook) { resetHook_ = std::move(hook); }
  bool notify(QObject* receiver, QEvent* event) override;

  // The folder of the executable; Data/ and Lib/ are found beside it.
  static std::filesystem::path ProgramFolder();

  // Qt's own texts (file, colour, font and print dialogs, standard buttons) in `language`
  // ("ru"), from Qt's translation catalogues; false when they are not installed. The language's
  // locale becomes Qt's default too, and the file dialogs show sizes and dates in it.
  bool InstallQtTranslations(const QString& language);

  // What the program does when the desktop session ends (`ending` false: it may go on) or the
  // system ends it with SIGTERM (`ending` true: the program then ends, whatever window is up):
  // keep the user's work and settings without asking. The last hook set is the one.
  void SetEndOfSessionHook(std::function<void(bool ending)> hook);

  // What the user is told of a character a text box refused, given the character: the program
  // sets it from its own texts once they are loaded; until then the character alone is named.
  void SetRefusedCharacterText(std::function<std::string(const std::string& character)> text) {
    refusedCharacterText_ = std::move(text);
  }
  std::string RefusedCharacterText(const std::string& character) const;

  // The program's main loop. It returns at once when the system ended the program before the
  // loop ran (under a message box of the start-up).
  int Run();

  // The absorbed-exception path on its own, for handlers run outside the event loop and tests.
  void AbsorbException();

 private:
  void EndBySignal();

  std::function<void()> resetHook_;
  std::function<void(bool)> endOfSessionHook_;
  std::function<std::string(const std::string&)> refusedCharacterText_;
  bool mainLoopRuns_ = false;
  bool endedBeforeRun_ = false;  // SIGTERM came before the main loop ran
  QSocketNotifier* termNotifier_ = nullptr;
  QTranslator* qtTranslator_ = nullptr;
  bool localFileDialogs_ = false;
  bool resetting_ = false;
};

}  // namespace platform
