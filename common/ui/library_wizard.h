#pragma once
// The library connection wizard of the two programs with a library panel (pattern libraries in
// the board program, component libraries in the schematic program): the mode, the library
// folder, the connected list and the list of every known library. The lists belong to the
// program's settings; what closing the wizard does to the panel is the program's hook.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/libconnect.h"
#include "common/ui/closing_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace commonui {

// What the wizard's open dialog offers for a library of the kind: its name filter and the
// extension a typed name without one gets.
struct TLibraryFileFilter {
  QString filter;
  QString defaultSuffix;
};
TLibraryFileFilter LibraryFileFilter(common::LibraryKind kind);

// The settings the wizard edits in place.
struct TLibraryWizardLists {
  std::vector<std::string>& connected;
  std::vector<std::string>& known;
  std::string& folder;  // as typed; the program resolves it against its folder
  bool& manual;
};

// The program's message texts.
struct TLibraryWizardTexts {
  std::string badFormat;       // a chosen file is no library of the kind
  std::string missingFile;     // the row of a missing file
  std::string alreadyKnown;    // "Добавить" of a path known already
  std::string deleteExisting;  // asked before forgetting libraries whose files exist
};

class TLibraryWizard : public TClosingDialog {
 public:
  TLibraryWizard(common::LibraryKind kind, TLibraryWizardLists lists, QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* Edit11 = nullptr;
  QPushButton* Button1 = nullptr;
  QListWidget* ListBox2 = nullptr;
  QPushButton* Move1 = nullptr;
  QPushButton* Load1 = nullptr;
  QPushButton* Up = nullptr;
  QPushButton* Down = nullptr;
  QPushButton* Del = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* AddALib = nullptr;
  QPushButton* DelLib = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* B_Close = nullptr;

  TLibraryWizardTexts Texts;
  // The folder and file choosers; tests put their own in. The file chooser asks for a library
  // of the wizard's kind.
  std::function<std::optional<std::string>(const std::string& start)> ChooseDirectory;
  std::function<std::optional<std::string>()> ChooseLibraryFile;
  // "..." of the folder: the program reconnects its libraries from the stored folder.
  std::function<void()> Reconnect;
  // The window closes: the program stores the typed folder (StoreTypedFolder) and rebuilds its
  // panel. An error it throws is reported, and the window closes all the same.
  std::function<void()> Closing;
  void StoreTypedFolder();

  // The show: missing connected files dropped, both lists filled.
  void FillLibraryLists();
  void EnableLibraryModeControls(bool manual);

  void CheckBox1Click();
  void Button1Click();
  void Load1Click();
  void Move1Click();
  void UpClick();
  void DownClick();
  void DelClick();
  void ListBox2Click();
  void AddALibClick();
  void ListBox1Click();
  void DelLibClick();

 protected:
  void FormClose(int result) override;
  common::LibraryKind Kind() const { return kind_; }
  TLibraryWizardLists& Lists() { return lists_; }

 private:
  std::string RowText(const std::string& path) const;
  // A chosen file is a library of the kind; one that cannot be read is none.
  bool IsLibrary(const std::string& path) const;
  // Label1 and Label2 show the text and path of the list's current entry.
  void ShowClickedLibrary(const QListWidget* list, const std::vector<std::string>& paths);

  common::LibraryKind kind_;
  TLibraryWizardLists lists_;
};

}  // namespace commonui
