#pragma once
#include <QKeySequence>
#include <QMainWindow>
#include <QPoint>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/file_commands.h"
#include "platform/process.h"
#include "symbols/editor/machine.h"
#include "symbols/model/pindraw.h"
#include "symbols/shell/attach_window.h"
#include "symbols/shell/insert_window.h"
#include "symbols/shell/pin_windows.h"
#include "symbols/shell/shape_windows.h"

namespace commonui {
class TNameCommentForm;
class TSearchForm;
}
#include "symbols/shell/program_state.h"

class QButtonGroup;
class QTimer;

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;

namespace platform {
class DrawingArea;
class QtCanvas;
class Registry;
}  // namespace platform

namespace symbols {

class TComponentGrid;
class TLayerGrid;

// TForm1, "Редактор Компонентов": the component list, the drawing area with the part tabs and
// the floating properties panel, the tool bars, the menus and the status bar. Handlers read the
// controls, call the program's plain functions and write the controls back.
class TForm1 : public QMainWindow, public TEditorHost {
 public:
  TForm1(const std::filesystem::path& programFolder, platform::Registry& registry,
         platform::ProcessStarter& starter);
  ~TForm1() override;

  SymbrantProgram& Program() { return program_; }
  libedit::TEditorFrame& Frame() { return *frame_; }
  TPinWindows& PinWindows() { return *pinWindows_; }
  TShapeWindows& ShapeWindows() { return *shapeWindows_; }
  TInsertWindow& InsertWindow() { return *insertWindow_; }
  TAttachWindow& AttachWindow() { return *attachWindow_; }
  commonui::TSearchForm* SearchWindow() { return searchForm_; }
  commonui::TNameCommentForm* SearchNameWindow() { return searchNameForm_; }
  // The save dialog of the search results; the main window's own when not set.
  std::function<std::optional<std::filesystem::path>()> chooseResultsFile;
  TEditorState& Editor() { return editor_; }
  libedit::LibraryFileUi& FileUi() { return fileUi_; }

  // FormShow with the command line's first argument (or none).
  void FormShow(const std::filesystem::path& commandLineFile);
  // After the texts are applied: the unit labels, the drawing timer.
  void FinishStartup();

  // Library menu.
  void N_NewClick();
  void N_OpenClick();
  void N_SaveClick();
  void N_SaveAsClick();
  void N_OpenStandClick();
  void N_SaveStandClick();
  void N_ExitClick();
  void Button3Click();  // sort
  // Component menu and the list.
  void DrawGrid1SelectCell(int row);
  void N_AddClick();
  void N_DeleteCompClick();
  void BuildSearchWindow();
  void N_InsertClick();
  void N_UpClick();
  void N_DownClick();
  void N_CNewClick();
  void N_AddPartClick();
  void N_InsertPartClick();
  void N_DeletePartClick();
  void N_PartGroupClick();
  void PartPinNumbersClick(int mode);  // NPE_General 0, NPE_Show 1, NPE_Hide 2
  void TabSet1Change(int index);
  // Edit menu.
  void N_UndoClick();
  void N_RedoClick();
  void N_CutClick();
  void N_CopyClick();
  void N_PasteClick();
  void N_DeleteClick();
  void N_SelectAllClick();
  void N_RotateSelectClick();
  void UpdateEditMenu() override;

  // The editing machine for one call: the document, its state, the view and the checks.
  TEditor Ed();
  // The drawing area's pointer in world units.
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(Qt::MouseButton button, int x, int y);
  // Tools and modes (main_window_tools.cpp).
  void ToolClick(int kind);
  void SBMoveClick();
  void N_ReposClick();
  void N_MoveTextClick();
  void SBZoomAreaClick();
  void TextTimerTimer();
  // The layers panel.
  void RefreshLayerList() override;
  void DrawGrid2SelectCell(int row);
  void SBLayerUpClick();
  void SBLayerDownClick();
  void SBGroupLayersClick();
  void SBDeleteLayersClick();
  // Context menus (main_window_popups.cpp).
  void OpenContextMenu(TPopupKind kind) override;
  void PopupEditCommand(void (TForm1::*command)());
  void NC_NameClick();
  void NT_NameClick();
  void NT_ShowClick(int field);
  void NT_FontClick();
  void NS_LineWidthClick();

  // The rest of the machine's host.
  void ReleaseFigureTools() override;
  void ReleaseLayerTool() override;
  void ReleaseZoomArea() override;
  void SetStatusXY(const std::string& x, const std::string& y) override;
  void SetHint(const std::string& hint) override;
  void SetCursor(TCursor cursor) override;
  void StartCaret() override;
  void StopCaret() override;
  void WholePartCommand(void (*command)(ComponentDocument&));
  // View menu of this program.
  void PinNumbersClick(bool show);
  void PinNumberFontClick(int size);
  // The properties panel.
  void RefreshPropertiesPanel();
  void FillPropertyEdits();
  void ComboBox1Change(int kind);
  void Edit1Change();
  void TextEditChange(int edit);  // 5 .. 8
  void ComboBox2Change(int index);
  void ComboBox3Change(int type);
  void HelpButtonClick(int button);  // SpeedButton1 .. 3
  void N_SymPanClick();

  // The repaint cycle.
  void ClearEditorView();
  void RedrawEditor();
  void RepaintNow() override;

  // Brings caption, list, Save and the undo buttons up to date.
  void LibraryChanged();

  TComponentGrid* DrawGrid1 = nullptr;
  platform::DrawingArea* Image1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QTabBar* TabSet1 = nullptr;
  QFrame* Panel1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QLineEdit* Edit[9] = {};  // Edit1 .. Edit8 at their numbers
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QToolBar* Controls = nullptr;
  QToolBar* Drawing = nullptr;
  QMenu* GridPopup = nullptr;
  QMenu* PartPopup = nullptr;
  QMenu* ContPopup = nullptr;
  QMenu* TextPopup = nullptr;
  QMenu* ShapePopUp = nullptr;
  QFrame* Panel2 = nullptr;
  TLayerGrid* DrawGrid2 = nullptr;
  QTimer* TextTimer = nullptr;
  QToolButton* SBUp = nullptr;       // hidden: pressed, no figure or pin tool is down
  QToolButton* SBUp1 = nullptr;      // hidden: pressed, SBMove is up
  QToolButton* SBZoomDown = nullptr; // hidden: pressed, SBZoomArea is up
  QToolButton* SBMove = nullptr;
  QToolButton* SBZoomArea = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Dragging Panel1 by its own surface within the drawing area.
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QAction* Action(const char* name) const;
  void BuildMenus();
  void BuildToolBars();
  void BuildPanels();
  void BuildPropertiesPanel(QWidget* parent);
  void BuildEditMenu(QMenu* edit);
  void BuildObjectsMenus(QMenu* objects, QMenu* layers);
  void BuildDrawingBar();
  void BuildPopups();
  void BuildLayersPanel(QWidget* parent);
  bool KeyPreview(QObject* watched, QEvent* e);
  QAction* AddItem(QMenu* m, const char* name, const char* text, std::function<void()> handler,
                   QKeySequence key = {});
  void ArrangeControls();
  void ImageResized(int width, int height);
  void SyncPartTabs();
  void SyncSaveControls();
  void SyncUndoControls();
  void SyncPinNumberChecks();
  void AfterListCommand();
  void AfterPartCommand();
  void SaveSettingsNow();
  PartDrawOptions DrawOptions() const;

  SymbrantProgram program_;
  TEditorState editor_;
  QButtonGroup* drawingGroup_ = nullptr;
  QButtonGroup* layerGroup_ = nullptr;
  QButtonGroup* zoomGroup_ = nullptr;
  platform::Registry& registry_;
  libedit::LibraryFileUi fileUi_;
  std::unique_ptr<libedit::TEditorFrame> frame_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  std::unique_ptr<TPinWindows> pinWindows_;
  std::unique_ptr<TShapeWindows> shapeWindows_;
  std::unique_ptr<TAttachWindow> attachWindow_;
  std::unique_ptr<TInsertWindow> insertWindow_;
  commonui::TSearchForm* searchForm_ = nullptr;  // owned as a child window
  commonui::TNameCommentForm* searchNameForm_ = nullptr;  // owned by the search window
  bool panelUpdating_ = false;
  bool panelEditsLive_ = true;
  bool closing_ = false;
  QPoint panelDragOrigin_{-1, -1};
  bool panelMoved_ = false;  // a dragged panel keeps its place when the window is resized
};

}  // namespace symbols
