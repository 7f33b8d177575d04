#pragma once
// "Поиск компонентов" (TSearchForm): components of several component libraries found by name,
// label, value and pattern, over the shared search core. Which libraries are connected or known
// and what opening a found component means belong to the program using it, hence the hooks.
#include <QDialog>
#include <QImage>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/componentsearch.h"

class QCheckBox;
class QComboBox;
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

  // The schematic program places a found component instead: with `placeFound` set the window
  // also has the section chooser, the two placing check boxes and the preview, and "Place"
  // hands the chosen result and section over (after the window closed).
  std::function<void(const common::TELibrary& results, int chosen, int section,
                     bool allSections)>
      placeFound;
  std::function<bool()> groupParts;  // the section chooser groups equally named parts
  // Draws the part (white without one) into the image at the scale.
  std::function<void(QImage& image, const common::TERecord* part, double scale)> drawPart;

  // "Сохранить результаты поиска в библиотеку", the same in every program: the name-and-comment
  // window for the results' library (shown each time round; closing it keeps the texts and the
  // saving goes on), the save dialog opened in `libraryFolder` with the filter `libraryFilter`
  // + " (*.eli)" (nothing: called off), the question before a file is replaced (No: from the
  // name again) and the words of a failed write. Without the save dialog the button is hidden.
  std::function<void(common::TELibrary& results)> nameResults;
  std::function<std::optional<std::filesystem::path>(const std::string& filter,
                                                     const std::filesystem::path& folder)>
      chooseResultsFile;
  std::function<std::filesystem::path()> libraryFolder;
  std::function<std::string()> libraryFilter;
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
  // With placing: the chooser and the scale.
  void ComboBox2Change();
  void ComboBox1Change();
  // Saves the results as a component library file; true when a file was written.
  bool SpeedButton1Click();
  int SearchSection() const { return section_; }
  bool Searching() const { return searching_; }

  // BuildSearchScope, as the scope and the library rows stand.
  std::vector<std::string> SearchLibPaths() const;
  const common::TComponentSearch& Results() const { return results_; }
  // The hooks that need the window itself (its save dialog, its name dialog) are put in after
  // it was made; FormShow shows or hides the save button by them.
  TComponentSearchHooks& Hooks() { return hooks_; }
  int SelectedResult() const { return selected_; }

  RadioGroup* RadioGroup1;
  QListWidget *ListBox1, *ListBox2;
  QLineEdit *Edit5, *Edit1, *Edit2, *Edit3;
  QLabel *Label1, *Label2;
  QPushButton *Button1, *Button2, *Button3;
  QToolButton* SpeedButton1;
  // Built only with placing.
  QComboBox* ComboBox2 = nullptr;  // "Секция:"
  QCheckBox* CheckBox1 = nullptr;  // "Авт. питание и земля"
  QCheckBox* CheckBox2 = nullptr;  // "Все секции"
  QComboBox* ComboBox1 = nullptr;  // preview scale
  QLabel* Image1 = nullptr;
  QImage Preview;
  double PreviewScale = 1.0;

 private:
  TComponentSearchHooks hooks_;
  common::TComponentSearch results_;
  std::vector<std::string> rowPaths_;  // the known library each row of ListBox1 stands for
  // Label2's caption before a library name; see Label2Caption.
  QString Label2Caption();
  std::optional<QString> label2Caption_;
  int selected_ = -1;
  int section_ = 0;
  bool searching_ = false;
  bool Placing() const { return static_cast<bool>(hooks_.placeFound); }
  const common::TRecAr* ChosenResult() const;
  void DrawSearchPreview();
  void SetBusy(bool busy);
};

}  // namespace commonui
