#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/langfile.h"
#include "common/patternsearch.h"
#include "common/save_failure.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/radio_group.h"

// The pattern search of the layout program and the pattern editor: patterns of several pattern
// libraries found by name, kind, counts and sizes, with a preview, saved as a library of their
// own or handed to the program. Which libraries are connected or known, how a pattern is drawn
// and what the program does with a found pattern belong to the program, hence the hooks.
namespace commonui {

// The hand-over between the search window and the program, alive for the whole run: the last
// search's finds (or the one pattern another window handed over), where each came from, and
// whether the program's placing tool takes its pattern from here.
struct TPatternSearchState {
  common::TLibrary SearchResults;
  std::vector<common::TSearchSource> SearchResultLibraries;
  bool PlaceFromSearch = false;
  TPatternSearchState() { common::InitPatternLibrary(SearchResults); }
};

// Where the program keeps the window's texts: its window table and message numbers.
struct TPatternSearchTexts {
  int table;               // record 0 the caption
  int sourceLabelRecord;   // "Библиотека:" (-1: that text)
  int actionRecord;        // the action button's caption
  const char* actionFallback;
  int msgSearching;        // the caption while searching
  int msgBadLibrary;       // a listed file that is no pattern library
  int msgFileExists;       // replace the results' file?
  int msgFound;            // followed by ": " and the count; -1: "Найдено корпусов"
  int msgMalformedRange;   // a count or size field that does not read; -1: "Ошибка в записи"
  int msgLibraries;        // the save dialog's filter name
  const char* nameWindow;  // the name-and-comment window's name in the window tables
};

// "Поиск корпусов".
class TPatternSearchForm : public QDialog {
 public:
  TPatternSearchForm(std::filesystem::path programFolder, const common::TLanguage& lang,
                     TPatternSearchState& state, const TPatternSearchTexts& texts,
                     QWidget* parent = nullptr);

  // World units per display unit (the size edits are typed in the display unit).
  double UnitFactor = 3.0;
  // Draws the chosen pattern (nullptr: none) into the cleared preview at the scale.
  std::function<void(QImage& image, const common::TComRecord* pattern, double scale)>
      DrawPatternImage;
  // The action button on the chosen result (its source with it); the window closes first when
  // CloseBeforeAction is set, else after the hook only when it returns true.
  std::function<bool(const common::TComRecord& pattern, const common::TSearchSource& source)>
      OpenFound;
  bool CloseBeforeAction = true;
  // A double click on a result runs the action too.
  bool ActionOnDoubleClick = false;
  // The main window's shared save dialog: a file chosen in `folder`, or nothing.
  std::function<std::optional<std::string>(const QString& filter,
                                           const std::filesystem::path& folder)>
      SaveLibraryFile;
  // Asks for the results library's name and comment; false when the user cancelled.
  std::function<bool()> AskNameAndComment;
  // The program's text of a failed write of the results: the file and why.
  common::SaveFailureTextFn SaveFailed;

  // Fills the library list from the known libraries, keeping the connected ones for the first
  // scope. Run before every showing.
  void FillSearchLibraryList(std::vector<std::string> connected, std::vector<std::string> known);

  void Button1Click();  // "Поиск"
  void ListBox2Click();
  void ComboBox1Change();
  void SpeedButton1Click();  // save the results
  void Button3Click();       // the action on the chosen result
  void CheckBox13Click();
  void RadioGroup1Click();
  void Button2Click();  // "Закрыть"

  bool Searching() const { return searching_; }

  RadioGroup* RadioGroup1;
  QListWidget* ListBox1;
  QLineEdit* Edit5;
  QCheckBox* CheckBox13;
  std::array<QCheckBox*, 8> TypeBoxes{};   // CheckBox1 .. CheckBox8, kinds 0..7
  std::array<QLineEdit*, 4> RangeEdits{};  // Edit1 .. Edit4
  std::array<QCheckBox*, 4> FixedBoxes{};  // CheckBox9 .. CheckBox12
  QLabel* Label2;                          // unit labels of the size edits
  QLabel* Label3;
  QListWidget* ListBox2;
  QLabel* Label1;
  QLabel* Label4;
  QToolButton* SpeedButton1;
  QComboBox* ComboBox1;
  QLabel* Image1;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;
  TNameCommentForm* Form7;  // the name and comment of a saved results library
  QImage Preview;
  double PreviewScale = 1.0;

 protected:
  QString Message(int index) const;
  // A message the program may lack (-1): the built-in text then.
  QString Text(int index, const char* fallback) const;
  QString FormText(int record, const char* fallback) const;
  TPatternSearchState& state_;

 private:
  void RestoreCaption();
  void SetBusy(bool busy);
  void DrawPreview();
  const common::TComRecord* Selected() const;  // the selected result, nullptr for none
  void ShowFoundCount(int found);

  std::filesystem::path programFolder_;
  const common::TLanguage& lang_;
  TPatternSearchTexts texts_;
  std::vector<std::string> connected_;
  std::vector<std::string> listed_;  // the library each row of ListBox1 stands for
  bool searching_ = false;
};

}  // namespace commonui
