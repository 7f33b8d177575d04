#include "platform/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

#include "platform/window_rules.h"

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  InstallWindowRules(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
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
