#include "platform/application.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTranslator>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <utility>

#include "platform/dialogs.h"
#include "platform/window_rules.h"

namespace platform {

namespace {

// SIGTERM reaches the event loop through a pipe: the handler may only write to it.
int termPipe[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(termPipe[1], &byte, 1);
}

// Qt's file dialog formats sizes and dates with the system's locale, which says nothing of the
// program's language: these two columns are given in the program's locale instead.
class LocaleFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == 3)
      return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
    return QLocale().formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
  }
};

// The session manager as the programs' end of session sees it.
class QtSessionEnd : public SessionEnd {
 public:
  explicit QtSessionEnd(QSessionManager& manager) : manager_(manager) {}
  bool AllowsInteraction() override { return manager_.allowsInteraction(); }
  void Release() override { manager_.release(); }
  void Cancel() override { manager_.cancel(); }

 private:
  QSessionManager& manager_;
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  InstallWindowRules(*this);
}

Application::~Application() {
  if (termNotifier_ == nullptr) return;
  std::signal(SIGTERM, SIG_DFL);
  delete termNotifier_;
  ::close(termPipe[0]);
  ::close(termPipe[1]);
  termPipe[0] = termPipe[1] = -1;
}

std::string Application::RefusedCharacterText(const std::string& character) const {
  return refusedCharacterText_ ? refusedCharacterText_(character) : "\"" + character + "\"";
}

void Application::SetEndOfSessionHook(EndOfSessionHook hook) {
  endOfSessionHook_ = std::move(hook);
  if (termNotifier_ != nullptr || ::pipe2(termPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  termNotifier_ = new QSocketNotifier(termPipe[0], QSocketNotifier::Read);
  connect(termNotifier_, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    while (::read(termPipe[0], &byte, 1) > 0) {
    }
    EndBySignal();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    QtSessionEnd session(manager);
    CommitData(session);
  });
}

void Application::CommitData(SessionEnd& session) {
  if (!endOfSessionHook_) return;
  const std::optional<std::string> lost = endOfSessionHook_(false);
  if (!lost) return;
  if (session.AllowsInteraction()) {
    ShowMessage(*lost);
    session.Release();
  }
  session.Cancel();
}

void Application::EndBySignal() {
  // The program ends whatever became of the work: a box would only keep it from ending.
  if (endOfSessionHook_) (void)endOfSessionHook_(true);
  if (!mainLoopRuns_) endedBeforeRun_ = true;
  // quit() closes the windows and leaves the main loop, but does nothing while the main loop has
  // not started (a message box of the start-up runs before it). exit() leaves every loop that
  // runs, a modal window's too, and any loop started after it returns at once.
  quit();
  exit(0);
}

int Application::Run() {
  if (std::exchange(endedBeforeRun_, false)) return 0;
  mainLoopRuns_ = true;
  const int code = exec();
  mainLoopRuns_ = false;
  return code;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    if (localFileDialogs_ && event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(receiver);
          dialog != nullptr && dialog->proxyModel() == nullptr) {
        // A new model starts the views at the file system's root: back to the dialog's folder.
        const QString folder = dialog->directory().absolutePath();
        dialog->setProxyModel(new LocaleFileColumns(dialog));
        dialog->setDirectory(folder);
      }
    return QApplication::notify(receiver, event);
  } catch (...) {
    AbsorbException();
    return false;
  }
}

bool Application::InstallQtTranslations(const QString& language) {
  if (qtTranslator_ != nullptr) {
    removeTranslator(qtTranslator_);
    delete qtTranslator_;
    qtTranslator_ = nullptr;
  }
  auto* translator = new QTranslator(this);
  // "qt_<language>" gathers the catalogues of every Qt module the distribution installed.
  if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  installTranslator(translator);
  qtTranslator_ = translator;
  // The names of file types (the file dialog's type column) and sizes and dates follow it.
  QLocale::setDefault(QLocale(language));
  localFileDialogs_ = true;
  return true;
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
