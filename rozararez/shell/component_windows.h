#pragma once
// The windows that pick a component from libraries of the user's own list: "Вставка
// компонента" (TForm16), which hands the choice to the placing tool, and "Замена компонента"
// (TForm19), which gives a placed element the chosen section. Both browse, search and preview
// alike (TComponentPicker); the logic is component_dialogs.h's.
#include <QDialog>
#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rozararez/shell/component_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace rozararez {

class SchemDocumentUi;
class TForm1;
struct RozararezProgram;
struct SchOptions;

// The part drawn into the image at the scale, centred (white without a part).
void DrawPartPreview(QImage& image, const common::TERecord* part, double scale,
                     const SchOptions& options);

class TComponentPicker : public QDialog {
 public:
  // The window's own controls and language texts are the subclass's.
  TComponentPicker(RozararezProgram& program, QWidget* parent);

  TComponentBrowser Browser;
  // The main window's open dialog: a library file chosen in `folder`, or nothing.
  std::function<std::optional<std::string>(const QString& filter,
                                           const std::filesystem::path& folder)>
      OpenLibraryFile;

  void FormShow();  // the list read from "Data/selist.dat"
  void FormHide();  // and written back
  void FillLibraryList();
  void FillComponentList();
  void FillSectionChooser();
  void DrawPreview();
  void Button1Click();  // "Добавить"
  void Button2Click();  // "Удалить"
  void ListBox1Click();
  void ListBox2Click();
  void ComboBox2Change();
  void ComboBox1Change();
  void Button5Click();  // "Поиск"

  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  QLineEdit* Edit1;
  QPushButton* Button5;
  QListWidget* ListBox2;
  QComboBox* ComboBox2;  // "Секция:"
  QComboBox* ComboBox1;  // preview scale
  QLabel* Image1;
  QPushButton* Button4;
  QPushButton* Button3;
  QImage Preview;
  double PreviewScale = 1.0;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The section chooser was filled for the chosen component.
  virtual void SectionsFilled(const common::TSectionRows&) {}
  // The message an empty search text gives.
  virtual int EmptySearchMessage() const = 0;
  // Adds the window's own controls below the preview.
  QVBoxLayout* Extras;
  RozararezProgram& program_;

 private:
  std::string Message(int n) const;
  std::filesystem::path ListFile() const;
};

// "Вставка компонента".
class TForm16 : public TComponentPicker {
 public:
  TForm16(RozararezProgram& program, TEditor& editor, QWidget* parent = nullptr);
  QCheckBox* CheckBox1;  // "Авт. питание и земля"
  QCheckBox* CheckBox2;  // "Все секции"
  // Tool 1 was armed: the main window repaints (at once when a ghost was shown), sets the drag
  // cursor and releases its tool buttons.
  std::function<void(bool ghostWasShown)> PlacementArmed;
  // The two settings changed when the window hid: the main window's check boxes follow them.
  std::function<void()> PlacingChecksChanged;
  void Button4Click();  // "Установить" (also a double click in ListBox2)

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void SectionsFilled(const common::TSectionRows& rows) override;
  int EmptySearchMessage() const override;

 private:
  TEditor& editor_;
};

// "Замена компонента" for element `element`.
class TForm19 : public TComponentPicker {
 public:
  TForm19(RozararezProgram& program, SchemDocumentUi& ui, int element, QWidget* parent = nullptr);
  QCheckBox* CheckBox1;  // "Замена корпуса"
  void Button4Click();   // "OK": the replacement
  bool Replaced = false;
  // Lays anew the wires of the replaced element that its new pins leave crossing its body.
  std::function<void(Schematic&, int)> RelayWires;

 protected:
  int EmptySearchMessage() const override;

 private:
  SchemDocumentUi& ui_;
  int element_;
};

// Tool 1 armed by a dialog: the sheet repainted at once when a ghost was shown, the drag cursor,
// the tool buttons released and, with `withHint`, message 77 in the status bar.
void ShowPlacementArmed(TForm1& form1, bool ghostWasShown, bool withHint);

// N_Component and SBComponent.
void ShowInsertComponent(TForm1& form1);
// The component menu's "Замена компонента...": true when the element was replaced.
bool ShowReplaceComponent(TForm1& form1, int element);

}  // namespace rozararez
