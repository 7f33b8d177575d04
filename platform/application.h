#pragma once
#include <QApplication>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QSocketNotifier;
class QTranslator;

namespace platform {

// What the desktop session lets a program do while it ends (Qt's session manager, through
// Application; the tests give their own).
class SessionEnd {
 public:
  virtual ~SessionEnd() = default;
  // Whether the user may be shown something now; Release once that is over.
  virtual bool AllowsInteraction() = 0;
  virtual void Release() = 0;
  // Asks the session not to end.
  virtual void Cancel() = 0;
};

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
  // keep the user's work and settings without asking. It answers what the user must be told
  // when the work could not be kept, nothing when it was. The last hook set is the one.
  using EndOfSessionHook = std::function<std::optional<std::string>(bool ending)>;
  void SetEndOfSessionHook(EndOfSessionHook hook);

  // The desktop session is ending (Qt's commit-data request): the end-of-session hook keeps the
  // work; work it could not keep would go with the session, so the user is told (when the
  // session lets anyone be) and the session is asked not to end, leaving the user the chance to
  // save it.
  void CommitData(SessionEnd& session);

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
  EndOfSessionHook endOfSessionHook_;
  std::function<std::string(const std::string&)> refusedCharacterText_;
  bool mainLoopRuns_ = false;
  bool endedBeforeRun_ = false;  // SIGTERM came before the main loop ran
  QSocketNotifier* termNotifier_ = nullptr;
  QTranslator* qtTranslator_ = nullptr;
  bool localFileDialogs_ = false;
  bool resetting_ = false;
};

}  // namespace platform
