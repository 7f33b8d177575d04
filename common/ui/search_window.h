#pragma once
// "Поиск компонентов" (TSearchForm): components of several component libraries found by name,
// label, value and pattern, over the shared search core. Which libraries are connected or known
// and what opening a found component means belong to the program using it, hence the hooks.
#include <QDialog>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/componentsearch.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace commonui {

class RadioGroup;

struct TComponentSearchHooks {
  std::function<std::vector<std::string>()> connectedLibs;
  std::function<std::vector<std::string>()> knownLibs;
  // The program's texts for the window's messages.
  std::function<std::string()> noCriterion;  // every field empty
  std::function<std::string()> searching;    // the caption while searching
  std::function<std::string()> foundCount;   // followed by ": " and the count
  std::function<std::string()> badLibrary;   // a listed file that is no component library
  // "Открыть компонент" and a double click in the results; the window closes after it only
  // when it returns true.
  std::function<bool(const common::TComponentHit& hit)> openFound;
  // "Сохранить результаты поиска в библиотеку": the name-and-comment window for the results'
  // library (shown each time round), the save dialog (nothing: called off), the question before
  // a file is replaced and the words of a failed write. Without the save dialog the button is
  // hidden.
  std::function<void(common::TELibrary& results)> nameResults;
  std::function<std::optional<std::filesystem::path>()> chooseResultsFile;
  std::function<std::string()> overwriteQuestion;
  std::function<std::string(const std::filesystem::path& file, const std::exception& e)> saveFailed;
};

class TSearchForm : public QDialog {
 public:
  enum Scope { Connected = 0, Chosen = 1, AllLibraries = 2 };

  TSearchForm(TComponentSearchHooks hooks, QWidget* parent = nullptr);

  // FormShow: the known libraries' rows, name (description), for each existing file.
  void FormShow();
  void Button1Click();   // search
  void Button3Click();   // open the chosen result
  void ListBox2Click(int row);
  // Saves the results as a component library file; true when a file was written.
  bool SpeedButton1Click();

  // BuildSearchScope, as the scope and the library rows stand.
  std::vector<std::string> SearchLibPaths() const;
  const common::TComponentSearch& Results() const { return results_; }
  int SelectedResult() const { return selected_; }

  RadioGroup* RadioGroup1;
  QListWidget *ListBox1, *ListBox2;
  QLineEdit *Edit5, *Edit1, *Edit2, *Edit3;
  QLabel *Label1, *Label2;
  QPushButton *Button1, *Button2, *Button3;
  QToolButton* SpeedButton1;

 private:
  TComponentSearchHooks hooks_;
  common::TComponentSearch results_;
  std::vector<std::string> rowPaths_;  // the known library each row of ListBox1 stands for
  QString label2Caption_;
  int selected_ = -1;
};

}  // namespace commonui
