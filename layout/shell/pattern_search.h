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
#include "common/polygon.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/radio_group.h"

namespace layout {

// The hand-over between the search and insertion windows and the placing tool, alive for the
// whole run: the last search's finds (or the one pattern the insertion window handed over),
// where each came from, and whether the placing tool takes its pattern from here.
struct TSearchState {
  common::TLibrary SearchResults;
  std::vector<common::TSearchSource> SearchResultLibraries;
  bool PlaceFromSearch = false;
  TSearchState() { common::InitPatternLibrary(SearchResults); }
};

// "Имя и комментарий" (TForm7): the name and comment of a library saved from the results. The
// edits keep the user's last texts from one showing to the next.
class TForm7 : public commonui::TNameCommentForm {
 public:
  explicit TForm7(QWidget* parent = nullptr);
};

// "Поиск корпусов" (TForm6).
class TForm6 : public QDialog {
 public:
  TForm6(std::filesystem::path programFolder, const common::TLanguage& lang, TSearchState& state,
         QWidget* parent = nullptr);

  // World units per display unit (the size edits are typed in the display unit).
  double UnitFactor = 3.0;
  // The pad vertex generator's settings for previewing polygon pads (may stay nullptr).
  const common::TPolygonStyle* PolygonStyle = nullptr;
  // Starts the placing tool with the selected result (ghost, mirrored on the bottom side, the
  // status hint); PlaceFromSearch is already set.
  std::function<void(const common::TComRecord& pattern)> PlacePattern;
  // The main window's shared save dialog: a file chosen in `folder`, or nothing.
  std::function<std::optional<std::string>(const QString& filter,
                                           const std::filesystem::path& folder)>
      SaveLibraryFile;
  // Asks for the results library's name and comment; false when the user cancelled.
  std::function<bool()> AskNameAndComment;

  // Fills the library list from the known libraries, keeping the connected ones for the first
  // scope. Run before every showing.
  void FillSearchLibraryList(std::vector<std::string> connected, std::vector<std::string> known);

  void Button1Click();  // "Поиск"
  void ListBox2Click();
  void ComboBox1Change();
  void SpeedButton1Click();  // save the results
  void Button3Click();       // place
  void CheckBox13Click();
  void RadioGroup1Click();
  void Button2Click();  // "Закрыть"

  bool Searching() const { return searching_; }

  commonui::RadioGroup* RadioGroup1;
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
  TForm7* Form7;
  QImage Preview;
  double PreviewScale = 1.0;

 private:
  QString Message(int index) const;
  QString FormText(int table, int record, const char* fallback) const;
  void RestoreCaption();
  void SetBusy(bool busy);
  void DrawPreview();
  const common::TComRecord* Selected() const;  // the selected result, nullptr for none
  void ShowFoundCount(int found);

  std::filesystem::path programFolder_;
  const common::TLanguage& lang_;
  TSearchState& state_;
  std::vector<std::string> connected_;
  std::vector<std::string> listed_;  // the library each row of ListBox1 stands for
  bool searching_ = false;
};

}  // namespace layout
