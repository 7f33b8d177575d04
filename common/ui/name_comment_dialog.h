#pragma once
// "Имя и комментарий": the name and comment given to a library saved from search results. The
// edits keep the user's last texts from one showing to the next.
#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace commonui {

class TNameCommentForm : public QDialog {
 public:
  explicit TNameCommentForm(QWidget* parent = nullptr);
  void Button1Click();  // "OK": the texts go to Apply

  // Takes the name and the comment when the user confirms.
  std::function<void(const std::string& name, const std::string& comment)> Apply;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace commonui
