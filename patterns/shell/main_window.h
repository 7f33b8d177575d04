#pragma once
#include <QMainWindow>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/libedit/patterndraw.h"
#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/file_commands.h"
#include "common/libedit/ui/library_grid.h"
#include "common/libedit/ui/library_window.h"
#include "patterns/editor/machine.h"
#include "patterns/model/model.h"
#include "patterns/shell/pcad_import_command.h"
#include "patterns/shell/program_state.h"
#include "platform/process.h"

class QCheckBox;
class QLineEdit;

namespace common {
struct TSearchSource;
}

namespace commonui {
class TPatternSearchForm;
struct TPatternSearchState;
}

namespace patterns {

class TInsertWindows;
class TObjectWindows;
class TPadWindows;

// TForm1, "Редактор Корпусов": the pattern list, the drawing area with the floating properties
// panel, the tool bars, the menus and the status bar. The skeleton is the shared library editor's
// window; this class adds the pads, holes and parametric kinds of patterns. Handlers read the
// controls, call the program's plain functions and write the controls back.
class TForm1 : public libedit::TLibraryEditorWindow, public TEditorHost {
 public:
  TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
         platform::ProcessStarter& starter);
  ~TForm1() override;

  PadrennProgram& Program() { return program_; }

  // Library menu.
  void SaveAsClick() { SaveAsCommand(); }
  void Button1Click() { SortClick(); }  // sort
  // Pattern menu.
  void N_NewCompClick() { ResetItemClick(); }
  // Edit menu: the whole-pattern commands.
  void PatternCommand(void (*command)(TComRecord&));
  // View menu of this program.
  void N76Click() { PanelItemClick(); }
  // The properties panel.
  void RefreshPropertiesPanel() override;
  void ComboBox1Change(int kind);
  void EditChange(int field);  // 0 .. 3: Edit1 .. Edit4
  void CheckBoxClick(int mark);
  void Edit7Change();
  void ComboBox2Change(int index);

  // The repaint cycle.
  void RedrawEditor() override;

  // The editor, with the options of the moment, and what it asks of this window.
  TEditor& Ed();
  libedit::TLibraryEditor& LibraryEditor() override { return Ed(); }
  TEditorState& EditorState() { return editor_.s; }
  void RefreshLayerList() override;
  void UpdateEditMenu() override;
  void OpenContextMenu(TPopupKind kind) override;
  // Edit menu commands on the selection.
  void EditCommand(void (*command)(TEditor&));
  void N31Click();  // "Номер..."
  void N8Click();   // the chosen layers merged
  void N9Click();   // the layer objects' chosen rows when that window shows, else the layers
  void SBDeleteLayersClick();  // the layers panel's button: the chosen layers

  // Brings caption, list, panel, Save and the undo buttons up to date.
  void LibraryChanged() override;
  void LibraryReplaced() override;

  // The dialog windows: a language table's window, nullptr for another name.
  QWidget* DialogWindow(std::string_view name) const;
  TPadWindows& PadWindows() { return *padWindows_; }
  TObjectWindows& ObjectWindows() { return *objectWindows_; }
  // The search's "Открыть корпус": the save question, then the result's library opened with the
  // result selected. False when the user cancelled or the library did not read (reported).
  bool OpenFoundPattern(const common::TSearchSource& source);
  commonui::TPatternSearchForm* SearchForm = nullptr;

  std::array<QLineEdit*, 4> Edit{};  // Edit1 .. Edit4
  std::array<QCheckBox*, 4> CheckBox{};
  QLineEdit* Edit7 = nullptr;
  QMenu* HolePopup = nullptr;

 protected:
  // The settings read and written with the placement defaults, the file document, the import.
  libedit::SettingsLoadReport LoadProgramSettings() override;
  void SaveProgramSettings() override;
  libedit::LibraryDocument MakeFileDocument() override;
  void ImportClick() override;
  void ConnectDocument() override;
  void BindFrame(libedit::TEditorFrameBinding& b) override;
  void StartDocument() override;
  void UnitLabelsChanged() override;
  bool CloseLibrary() override;
  // The menus and bars beyond the shared ones (main_window_commands.cpp).
  std::vector<commonui::TCommand> ProgramCommands() override;
  std::vector<commonui::TCommand> PopupCommands();
  TProgramMenus ProgramMenus() const override;
  void BuildPopups() override;
  std::span<const commonui::TMenuNode> DrawingBar() const override;
  void LibraryPropertiesClick() override;
  int BuildPropertiesFields() override;
  TPanelSources PanelSources() override;
  bool ListCommand(TListCommand command, int row) override;
  void AfterListCommand() override;
  void AfterItemCommand() override { AfterPatternCommand(); }
  void WholeItemCommand(int which) override;
  void AfterEditItem() override;
  void AfterMouseUp() override;

 private:
  void FillParameterEdits();
  // The four boxes show the pattern's values again, building nothing.
  void ShowPatternParameters();
  void SyncUndoControls();
  void AfterPatternCommand();
  libedit::PatternDrawOptions DrawOptions() const;
  void BuildDialogWindows();
  // A context menu's properties item: the window of the pad, shape or hole under the menu, then
  // the menu's gesture ends.
  void PopupWindowClick(void (TForm1::*show)());
  void ShowPopupPad();
  void ShowPopupShape();
  void ShowPopupHole();
  void SearchClick();
  void ApplyDialogUnitLabels();

  PadrennProgram program_;
  bool alignSnap_ = true;      // N55, the other side of the stored "gorient"
  bool panelFilling_ = false;  // the parameter fields then build nothing
  TEditor editor_{program_.Doc, program_.Undo, program_.Clip, program_.View, *this};
  std::unique_ptr<TPadWindows> padWindows_;
  std::unique_ptr<TObjectWindows> objectWindows_;
  std::unique_ptr<TInsertWindows> insertWindows_;
  std::unique_ptr<commonui::TPatternSearchState> searchState_;
};

}  // namespace patterns
