/*
 * Turns standard strings and paths into Qt types and makes one Qt call per request, keeping no
 * state between calls.
 */
#include "platform/process.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace platform {

bool DesktopProcessStarter::StartProgram(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

bool DesktopProcessStarter::OpenUrl(const std::string& url) {
  // StrictMode leaves a malformed address invalid instead of letting Qt repair it, so the check
  // below refuses it.
  const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  return u.isValid() && QDesktopServices::openUrl(u);
}

bool DesktopProcessStarter::OpenFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With ec, a failed lookup gives false rather than an exception; a directory is refused too.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace platform
