#pragma once
// "Справка": a program's help page in a window of its own, for a desktop that has nothing to
// open the page with. The page is read as it stands (its links and pictures beside it); each
// program gives the window its texts from its own window table.
#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QPushButton;
class QTextBrowser;

namespace commonui {

class THelpForm : public QDialog {
 public:
  explicit THelpForm(QWidget* parent = nullptr);

  // Shows `file` from its top; false when there is no such file.
  bool ShowPage(const std::filesystem::path& file);

  QTextBrowser* Browser;
  QPushButton* Button1;  // "Назад": the page shown before a followed link
  QPushButton* Button2;  // "Закрыть"
};

// The help page after the desktop's viewer was asked for it: `failure` is what the program says
// when the viewer refused. A page that is there is then shown in the program's help window
// instead: one window, a child of `owner` made at the first use (`applyTexts` puts the program's
// texts into it) and brought to the front at every later one. Returns what is left to report:
// nothing once the page is shown, else `failure`.
std::optional<std::string> ShowHelpInOwnWindow(std::optional<std::string> failure,
                                               const std::filesystem::path& file, QWidget* owner,
                                               const std::function<void(QWidget&)>& applyTexts);

}  // namespace commonui
