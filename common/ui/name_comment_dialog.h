#pragma once
// "Имя и комментарий": the name and comment of a library written from search results (the board
// program's TForm7, the schematic program's TForm14, the library editors' TSearch_1Form). Made
// once per window that saves results; the edits keep the user's last texts from one showing to
// the next.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace commonui {

class TNameCommentForm : public QDialog {
 public:
  // `name` is the window's name in the program's language tables.
  explicit TNameCommentForm(const char* name, QWidget* parent = nullptr);

  // Shown modally: OK puts the two texts into `name` and `comment` and gives true; cancelled or
  // closed otherwise, both stay as they were.
  bool Ask(std::string& name, std::string& comment);
  void Button1Click();  // "OK"

  QLineEdit* Edit1;  // the name, "Search" at first
  QLineEdit* Edit2;  // the comment, "Search Result" at first
  QLabel* StaticText1;
  QLabel* StaticText2;
  QPushButton* Button1;
  QPushButton* Button2;  // "Отмена"
};

}  // namespace commonui
