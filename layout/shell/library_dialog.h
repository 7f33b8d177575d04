#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/langfile.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/settings.h"

namespace layout {

// The pattern library connection dialog ("Подключение библиотек корпусов"): the mode, the
// library folder, the connected list and the list of every known library. It works on the
// settings' lists and, when it closes, reconnects the libraries of the library panel.
class TForm2 : public QDialog {
  Q_OBJECT
 public:
  TForm2(LayoutSettings& settings, TLibraryPanelWidget& panel, const common::TLanguage& lang,
         QWidget* parent = nullptr);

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

  // The folder and file choosers; tests put their own in.
  std::function<std::optional<std::string>(const std::string& start)> ChooseDirectory;
  std::function<std::optional<std::string>()> ChooseLibraryFile;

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
  // The close: the folder stored, the libraries reconnected and the panel refilled.
  void FormClose();

 protected:
  void done(int result) override;

 private:
  std::string Message(int n) const;
  // Label1 and Label2 show the text and path of the list's current entry.
  void ShowClickedLibrary(const QListWidget* list, const std::vector<std::string>& paths);
  std::vector<int> SelectedRows(const QListWidget* list) const;
  LayoutSettings& settings_;
  TLibraryPanelWidget& panel_;
  const common::TLanguage& lang_;
};

}  // namespace layout
