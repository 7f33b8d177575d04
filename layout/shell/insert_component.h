#pragma once
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/complib.h"
#include "common/component_pattern.h"
#include "common/langfile.h"
#include "common/liblist.h"
#include "common/patternlib.h"
#include "common/polygon.h"
#include "common/ui/preview_zoom.h"
#include "layout/shell/texts.h"

namespace layout {

// ---- The insertion window's logic, free of widgets ----

// "Data/delist.dat" of the program folder: the list shared with pattern replacement.
std::filesystem::path InsertListPath(const std::filesystem::path& programFolder);

// On the board a pad bound to a pin shows the pin's name.
inline void ApplyPinNamesToPads(common::TComRecord& pattern, const common::TRecAr& component) {
  common::CommentBoundPads(pattern, component, common::BoundPadComment::PinName);
}
inline std::optional<common::TComRecord> ComponentPattern(const common::TRecAr& component) {
  return common::ComponentPattern(component, common::BoundPadComment::PinName);
}

// The module state of the insertion window, alive for the whole run.
struct TInsertState {
  common::TLibraryList List;        // LibraryListPaths, LibraryListNames
  common::TELibrary InsertELibrary;  // the component library being browsed; current -1 none
  common::TLibrary InsertPatterns;   // a pattern library being browsed or the last search's finds
  TInsertState();
};

enum class LibraryChoice {
  None,        // no row, or its file is missing
  Components,  // InsertELibrary holds the library
  Patterns,    // InsertPatterns holds the library
  Refused,     // the file is not a library of its kind, or is damaged: show message 10
};

// Loads the library of list row `row` for browsing (by its extension, exactly ".eli").
LibraryChoice ChooseLibrary(TInsertState& state, int row);

// The names ListBox2 shows: the components' names, else the patterns' names.
std::vector<std::string> BrowsedNames(const TInsertState& state);

// Clicking row `row` of ListBox2: the current component or the selected pattern; the name for
// Edit1, or nothing when the row is neither.
std::optional<std::string> ChooseItem(TInsertState& state, int row);

// The pattern ListBox2's choice stands for, for the preview (without pin names).
const common::TComRecord* PreviewPattern(const TInsertState& state);

// Searches every listed library that exists for names containing `key` (case folded as the
// program's code page folds: Latin and Cyrillic capitals, not Ё). The finds replace
// InsertPatterns; components are found as their patterns with pin names, flags kept.
// `onBadLibrary` runs once for every library that is refused (it shows message 10); the search
// goes on with the next one.
void SearchLibraries(TInsertState& state, const std::string& key,
                     const std::function<void(const std::string& path)>& onBadLibrary);

// What "Установить" hands to the placement tool: the current component's pattern with its pin
// names and cleared editable flags, else a copy of the selected pattern as it is, else nothing.
std::optional<common::TComRecord> PatternToPlace(const TInsertState& state);

// ---- Preview pieces shared by the library windows ----

using commonui::FillPreviewZoom;
using commonui::PreviewZoomScale;
// Clears the image white and draws the pattern (when there is one) at the scale.
void DrawPreviewImage(QImage& image, const common::TComRecord* pattern, double scale,
                      const common::TPolygonStyle* style, bool mirror = false);

// ---- The window ----

// "Вставка компонента" (TForm27). The pattern chosen for placing is handed to PlacePattern; the
// caller puts it into the search results, makes the ghost (mirrored on the bottom side) and
// starts the placement tool.
class TForm27 : public QDialog {
 public:
  // `shared`: the library state of another window to work on (the replacement window shares the
  // insertion window's); nullptr gives the window its own.
  TForm27(std::filesystem::path programFolder, const common::TLanguage& lang,
          QWidget* parent = nullptr, TInsertState* shared = nullptr);

 private:
  TInsertState ownState_;

 public:
  TInsertState& State;
  std::function<void(const common::TComRecord& pattern)> PlacePattern;
  // The main window's shared open dialog: a library file chosen in `folder`, or nothing.
  std::function<std::optional<std::string>(const QString& filter,
                                           const std::filesystem::path& folder)>
      OpenLibraryFile;
  // The libraries the program has connected: a list with nothing in it starts with them.
  std::function<std::vector<std::string>()> ConnectedLibraries;
  // The pad vertex generator's settings for previewing polygon pads (may stay nullptr).
  const common::TPolygonStyle* PolygonStyle = nullptr;
  // The main window's mirror switch, which the preview follows as every view does.
  const bool* Mirror = nullptr;

  void FormShow();
  void FormHide();
  void AddLibrary(const std::string& path);
  void Button1Click();  // "Добавить"
  void Button2Click();  // "Удалить"
  void ListBox1Click();
  void ListBox2Click();
  void ComboBox1Change();
  void Button5Click();  // "Поиск"
  virtual void Button4Click();  // "Установить" (also a double click in ListBox2)
  void Button3Click();          // "Закрыть"

  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  QListWidget* ListBox2;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button5;
  QPushButton* Button4;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QLabel* Image1;
  QPushButton* Button3;
  QImage Preview;
  double PreviewScale = 1.0;  // the scale of the preview view, set by the zoom box

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  QString Message(int index) const;
  int CaptionTable = kLangInsertComponent;  // the language table whose record 0 is the caption

 private:
  void RefillLibraryList();
  void RefillItems();
  void DrawPreview();

  std::filesystem::path programFolder_;
  const common::TLanguage& lang_;
};

}  // namespace layout
