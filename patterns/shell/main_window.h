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
#include "patterns/editor/machine.h"
#include "patterns/model/model.h"
#include "patterns/shell/program_state.h"
#include "platform/process.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace platform {
class DrawingArea;
class QtCanvas;
class Registry;
}  // namespace platform

namespace common {
struct TSearchSource;
}

namespace commonui {
class TPatternSearchForm;
struct TPatternSearchState;
}

namespace libedit {
class TLayerGrid;
class TPanelDrag;
}

namespace patterns {

class TInsertWindows;
class TObjectWindows;
class TPadWindows;

// TForm1, "Редактор Корпусов": the pattern list, the drawing area with the floating properties
// panel, the tool bars, the menus and the status bar. Handlers read the controls, call the
// program's plain functions and write the controls back.
class TForm1 : public QMainWindow, public TEditorHost {
 public:
  TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
         platform::ProcessStarter& starter);
  ~TForm1() override;

 protected:
  // KeyPreview: the form's key handlers see every key, whichever control has the focus.
  bool eventFilter(QObject* watched, QEvent* e) override;

 public:

  PadrennProgram& Program() { return program_; }
  libedit::TEditorFrame& Frame() { return *frame_; }
  libedit::LibraryFileUi& FileUi() { return fileUi_; }
  libedit::LibraryDocument& Files();

  void FormShow(const std::filesystem::path& commandLineFile);
  void FinishStartup();

  // Library menu.
  void N_NewClick();
  void N_OpenClick();
  void N_SaveClick();
  void SaveAsClick();
  void N_OpenStandClick();
  void N_SaveStandClick();
  void N_ExitClick();
  void Button1Click();  // sort
  // Pattern menu and the list.
  void DrawGrid1SelectCell(int row);
  void N_AddClick();
  void N_DeleteCompClick();
  void N_InsertClick();
  void N_UpClick();
  void N_DownClick();
  void N_NewCompClick();
  // Edit menu: undo and the whole-pattern commands.
  void N_UndoClick();
  void N_RedoClick();
  void PatternCommand(void (*command)(TComRecord&));
  // View menu of this program.
  void N76Click();
  // The properties panel.
  void RefreshPropertiesPanel() override;
  void ComboBox1Change(int kind);
  void EditChange(int field);  // 0 .. 3: Edit1 .. Edit4
  void CheckBoxClick(int mark);
  void Edit7Change();
  void ComboBox2Change(int index);

  // The repaint cycle.
  void ClearEditorView();
  void RedrawEditor();
  void RepaintNow() override;

  // The editing machine's view of this window, and what it asks of it.
  TEditor Ed();
  TEditorState& EditorState() { return editor_; }
  void ToolClick(std::int32_t toolState);
  void RefreshLayerList() override;
  void UpdateEditMenu() override;
  void ReleaseFigureTools() override;
  void ReleaseLayerTool() override;
  void ReleaseZoomArea() override;
  void SetStatusXY(const std::string& x, const std::string& y) override;
  void SetHint(const std::string& hint) override;
  void SetCursor(TCursor cursor) override;
  void OpenContextMenu(TPopupKind kind) override;
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(Qt::MouseButton button, int x, int y);
  // Shift and Ctrl held or released; with either, "+" and "-" zoom. True when the key was used.
  bool Image1Key(int key, bool down);
  // Edit menu commands on the selection.
  void EditCommand(void (*command)(TEditor&));
  void N31Click();  // "Номер..."

  // Brings caption, list, panel, Save and the undo buttons up to date.
  void LibraryChanged();

  // The dialog windows: a language table's window, nullptr for another name.
  QWidget* DialogWindow(std::string_view name) const;
  TPadWindows& PadWindows() { return *padWindows_; }
  TObjectWindows& ObjectWindows() { return *objectWindows_; }
  // The search's "Открыть корпус": the save question, then the result's library opened with the
  // result selected. False when the user cancelled or the library did not read (reported).
  bool OpenFoundPattern(const common::TSearchSource& source);
  commonui::TPatternSearchForm* SearchForm = nullptr;

  libedit::TLibraryGrid* DrawGrid1 = nullptr;
  platform::DrawingArea* Image1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QFrame* Panel1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  std::array<QLineEdit*, 4> Edit{};  // Edit1 .. Edit4
  std::array<QCheckBox*, 4> CheckBox{};
  QLineEdit* Edit7 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QToolBar* Controls = nullptr;
  QToolBar* Drawing = nullptr;
  QMenu* GridPopup = nullptr;
  QMenu* ContPopup = nullptr;
  QMenu* ShapePopUp = nullptr;
  QMenu* HolePopup = nullptr;
  QFrame* Panel2 = nullptr;
  libedit::TLayerGrid* DrawGrid2 = nullptr;
  QToolButton* SBMove = nullptr;
  QToolButton* SBUp1 = nullptr;       // hidden: pressed, SBMove is up
  QToolButton* SBUp = nullptr;        // hidden: pressed, no tool of the Drawing bar is down
  QToolButton* SBZoomArea = nullptr;
  QToolButton* SBZoomDown = nullptr;  // hidden: pressed, SBZoomArea is up

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QAction* Action(const char* name) const;
  void BuildMenus();
  void BuildToolBars();
  void BuildPanels();
  void BuildDrawingBar();
  void BuildEditItems(QMenu* edit);
  void BuildObjectsItems(QMenu* objects, QMenu* layers);
  void BuildPopups();
  void BuildLayersPanel(QWidget* parent);
  void DrawGrid2SelectCell(int row);
  void SBMoveClick();
  void DrawEditorState();
  void BuildPropertiesPanel(QWidget* parent);
  void ArrangeControls();
  void ImageResized(int width, int height);
  void FillParameterEdits();
  void SyncSaveControls();
  void SyncUndoControls();
  void SyncStandards();
  void AfterListCommand();
  void AfterPatternCommand();
  void SaveSettingsNow();
  libedit::PatternDrawOptions DrawOptions() const;
  void BuildDialogWindows();
  void ApplyDialogUnitLabels();

  PadrennProgram program_;
  platform::Registry& registry_;
  libedit::LibraryFileUi fileUi_;
  libedit::LibraryDocument files_;
  std::unique_ptr<libedit::TEditorFrame> frame_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  bool alignSnap_ = true;      // N55, the other side of the stored "gorient"
  bool panelFilling_ = false;  // the parameter fields then build nothing
  bool closing_ = false;
  libedit::TPanelDrag* panelDrag_ = nullptr;  // owned by Panel1
  TEditorState editor_;
  QButtonGroup* drawingGroup_ = nullptr;
  QButtonGroup* zoomGroup_ = nullptr;
  std::unique_ptr<TPadWindows> padWindows_;
  std::unique_ptr<TObjectWindows> objectWindows_;
  std::unique_ptr<TInsertWindows> insertWindows_;
  std::unique_ptr<commonui::TPatternSearchState> searchState_;
};

}  // namespace patterns
