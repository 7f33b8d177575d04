#pragma once
#include <QMainWindow>
#include <QPoint>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/file_commands.h"
#include "common/libedit/ui/library_window.h"
#include "platform/process.h"
#include "symbols/editor/machine.h"
#include "symbols/model/pindraw.h"
#include "symbols/shell/attach_window.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/insert_window.h"
#include "symbols/shell/pcad_import_command.h"
#include "symbols/shell/pin_windows.h"
#include "symbols/shell/shape_windows.h"

namespace commonui {
class TNameCommentForm;
class TSearchForm;
}
#include "symbols/shell/program_state.h"

class QLineEdit;
class QTabBar;
class QTimer;

namespace symbols {

// TForm1, "Редактор Компонентов": the component list, the drawing area with the part tabs and
// the floating properties panel, the tool bars, the menus and the status bar. The skeleton is the
// shared library editor's window; this class adds the parts, pins and texts of components.
// Handlers read the controls, call the program's plain functions and write the controls back.
class TForm1 : public libedit::TLibraryEditorWindow, public TEditorHost {
 public:
  TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
         platform::ProcessStarter& starter);
  ~TForm1() override;

  SymbrantProgram& Program() { return program_; }
  TPinWindows& PinWindows() { return *pinWindows_; }
  TShapeWindows& ShapeWindows() { return *shapeWindows_; }
  TInsertWindow& InsertWindow() { return *insertWindow_; }
  TAttachWindow& AttachWindow() { return *attachWindow_; }
  commonui::TSearchForm* SearchWindow() { return searchForm_; }
  commonui::TNameCommentForm* SearchNameWindow() { return searchNameForm_; }
  // The save dialog of the search results; the main window's own when not set.
  std::function<std::optional<std::filesystem::path>()> chooseResultsFile;
  TEditorState& Editor() { return editor_.s; }
  TEditorState& EditorState() { return editor_.s; }

  // Library menu.
  void N_SaveAsClick() { SaveAsCommand(); }
  void Button3Click() { SortClick(); }  // sort
  // Component menu and the list.
  void BuildSearchWindow();
  void N_CNewClick() { ResetItemClick(); }
  void N_AddPartClick();
  void N_InsertPartClick();
  void N_DeletePartClick();
  void N_PartGroupClick();
  void N_SearchClick();
  void PartPinNumbersClick(int mode);  // NPE_General 0, NPE_Show 1, NPE_Hide 2
  void TabSet1Change(int index);
  // Edit menu.
  void N_CutClick() { EditItemClick(libedit::TEditItem::Cut); }
  void N_CopyClick() { EditItemClick(libedit::TEditItem::Copy); }
  void N_PasteClick() { EditItemClick(libedit::TEditItem::Paste); }
  void N_DeleteClick() { EditItemClick(libedit::TEditItem::Delete); }
  void N_SelectAllClick() { EditItemClick(libedit::TEditItem::SelectAll); }
  void N_RotateSelectClick() { EditItemClick(libedit::TEditItem::RotateSelect); }
  void UpdateEditMenu() override;

  // The editor, with the options of the moment: the grid, the unit and the pin number checks.
  TEditor& Ed();
  libedit::TLibraryEditor& LibraryEditor() override { return Ed(); }
  // Tools and modes (main_window_tools.cpp).
  void N_ReposClick() { SBMoveClick(); }
  void N_MoveTextClick();
  void TextTimerTimer();
  // The layers panel.
  void RefreshLayerList() override;
  void SBLayerUpClick();
  void SBLayerDownClick();
  void SBGroupLayersClick();
  void SBDeleteLayersClick();
  void N_LDeleteClick();  // the rows of the layer objects' window when it shows, else the layers
  // Context menus (main_window_popups.cpp).
  void OpenContextMenu(TPopupKind kind) override;
  void PopupEditDone() override;
  void NC_NameClick();
  void NC_ContPropClick();
  void NC_PropertiesClick();
  void NT_NameClick();
  void NT_ShowClick(int field);
  // The text source of the text shape under the context menu; -1 for none.
  int PopupTextSource();
  void NT_FontClick();
  void NS_LineWidthClick();
  void PopupGivenUp();  // a context menu's box given up: the target let go
  void NS_PointsClick();

  // The rest of the machine's host.
  void StartCaret() override;
  void StopCaret() override;
  void WholePartCommand(void (*command)(ComponentDocument&));
  // View menu of this program.
  void PinNumbersClick(bool show);
  void PinNumberFontClick(int size);
  // The properties panel.
  void RefreshPropertiesPanel() override;
  void FillPropertyEdits();
  void ComboBox1Change(int kind);
  void Edit1Change(int edit);
  void TextEditChange(int edit);  // 5 .. 8
  void ComboBox2Change(int index);
  void ComboBox3Change(int type);
  void HelpButtonClick(int button);  // SpeedButton1 .. 3
  void N_SymPanClick() { PanelItemClick(); }

  // The repaint cycle.
  void RedrawEditor() override;

  // Brings caption, list, Save and the undo buttons up to date.
  void LibraryChanged() override;

  QTabBar* TabSet1 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QLineEdit* Edit[9] = {};  // Edit1 .. Edit8 at their numbers
  QMenu* PartPopup = nullptr;
  QMenu* TextPopup = nullptr;
  QTimer* TextTimer = nullptr;

 protected:
  // The document, the frame and the first library.
  // The settings read and written with the placement defaults, the file document, the import.
  libedit::SettingsLoadReport LoadProgramSettings() override;
  void SaveProgramSettings() override;
  libedit::LibraryDocument MakeFileDocument() override;
  void ImportClick() override;
  void ConnectDocument() override;
  void BindFrame(libedit::TEditorFrameBinding& b) override;
  void StartDocument() override;
  void UnitLabelsChanged() override;
  // The component list: its rows, its commands and what follows them.
  TPanelSources PanelSources() override;
  bool ListCommand(TListCommand command, int row) override;
  void AfterListCommand() override;
  // Undo, redo and the commands on the whole part.
  void AfterItemCommand() override { AfterPartCommand(); }
  void WholeItemCommand(int which) override;
  // The menus and bars beyond the shared ones (main_window_commands.cpp).
  void LibraryPropertiesClick() override;
  std::vector<commonui::TCommand> ProgramCommands() override;
  std::vector<commonui::TCommand> ComponentCommands();
  std::vector<commonui::TCommand> ObjectCommands();
  std::vector<commonui::TCommand> PopupCommands();
  TProgramMenus ProgramMenus() const override;
  void BuildPopups() override;
  std::span<const commonui::TMenuNode> DrawingBar() const override;
  // The part tabs beside the drawing area, the properties panel.
  void BuildDrawingAreaExtras() override;
  QWidget* ScrollBarRowWidget() const override;
  int BuildPropertiesFields() override;
  // The machine: every key, the text positioning released with the tools.
  void ToolsReleased() override;
  void AfterMouseUp() override { UpdateEditMenu(); }

 private:
  void SyncPartTabs();
  void SyncUndoControls();
  void SyncPinNumberChecks();
  void AfterPartCommand();
  PartDrawOptions DrawOptions() const;

  SymbrantProgram program_;
  TEditor editor_{program_.Doc, program_.View, *this};
  PartDrawOptions listOptions_;   // the list's thumbnail, as last drawn in the editor
  PartDrawOptions layerOptions_;  // the layers' thumbnails, as the list was last refreshed
  std::unique_ptr<TPinWindows> pinWindows_;
  std::unique_ptr<TShapeWindows> shapeWindows_;
  std::unique_ptr<TAttachWindow> attachWindow_;
  std::unique_ptr<TInsertWindow> insertWindow_;
  commonui::TSearchForm* searchForm_ = nullptr;  // owned as a child window
  commonui::TNameCommentForm* searchNameForm_ = nullptr;  // owned by the search window
  bool panelUpdating_ = false;
  bool panelEditsLive_ = true;
  bool moveTextOn_ = false;  // N_MoveText: the texts are positioned
};

}  // namespace symbols
