#pragma once
#include <QMainWindow>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "common/libedit/editing.h"
#include "common/libedit/editor_program.h"
#include "common/libedit/library_editor.h"
#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/editor_settings.h"
#include "common/libedit/ui/file_commands.h"
#include "common/libedit/ui/layer_grid.h"
#include "common/libedit/ui/library_grid.h"
#include "common/ui/commands.h"
#include "platform/process.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace platform {
class Canvas;
class DrawingArea;
class QtCanvas;
class Registry;
}  // namespace platform

namespace libedit {

class TPanelDrag;

// The object names and texts by which the two library editors' skeletons differ: each program's
// language file reaches its controls by these names.
struct TLibraryWindowSpec {
  const char* itemWord;       // the item menu's, the group box's and the panel title's text
  const char* saveAsItem;     // Save As
  const char* importMenu;
  bool libraryProperties;     // N_LibProp has its window (else it is built disabled)
  const char* itemMenu;
  const char* resetItem;      // "Обнулить текущий"
  const char* editMenu;
  struct WholeItem {
    const char* name;
    const char* key;
  };
  // Centre, rotate, mirror vertically, mirror horizontally.
  std::array<WholeItem, 4> wholeItem;
  const char* viewMenu;
  const char* panelItem;
  const char* controlsItem;
  const char* drawingItem;
  const char* objectsMenu;
  const char* layersMenu;
  const char* helpMenu;
  std::array<const char*, 4> gridPopup;  // insert, delete, up, down
  // The properties panel: its width, its title's width and name, the hide button, the hidden
  // sort button.
  int panelWidth;
  int panelTitleWidth;
  const char* panelTitle;
  const char* hidePanelButton;
  const char* sortButton;
  const char* librarySuffix;  // added by the save dialog: "eli", "lib"
  // The defaults are written again once the window stands when the key was missing.
  bool saveSettingsOnFirstRun;
  int msgRegistryReadError;  // some stored value could not be used
  int msgLanguageRefused;    // the language file could not be used; the file follows
  int msgLanguageKeptAs;     // where it was kept follows
  int msgBadValue;           // a value the file format cannot hold (a refused character follows)
  int msgNoStandard;         // ComboBox2's empty text; -1: the built-in "Нет"
  // The language record of each command, by its id.
  std::span<const commonui::TCommandRecord> commandTexts;
};

// Enabled states of the Edit items, as the machine reports them.
struct TEditItemStates {
  bool cut = false, copy = false, del = false, rotate = false, selectAll = false, paste = false;
};

// A drawing tool of a library editor: its button on the Drawing bar and its Objects item, their
// tip and caption their language records' unless given here.
struct TDrawingTool {
  const char* button;
  const char* item;  // nullptr: no menu item
  int kind;
  const char* hint = "";
  const char* caption = "";
};

// The main window of a library editor: the list on the shared TLibraryGrid, the group box with
// the drawing area, its scroll bars and the floating properties panel, the layers panel, the
// tool bars, the menus shared by both programs, the status bar, resizing and closing, the undo,
// redo and Save state, and the pointer and keys handed to the editor. The program's window
// derives from it and supplies its menus and tool bar items, its properties panel, its dialogs
// and its editor (TLibraryEditor), which it owns.
class TLibraryEditorWindow : public QMainWindow, public virtual TEditingHost {
 public:
  TLibraryEditorWindow(platform::Registry& registry, platform::ProcessStarter& starter,
                       const TLibraryWindowSpec& spec);
  ~TLibraryEditorWindow() override;

  TEditorFrame& Frame() { return *frame_; }
  // The window's menus, context menus, tool buttons and keys.
  commonui::TCommandSet& Commands() { return *commands_; }
  // Every tree the window built its menus, context menus and tool bars from.
  const std::vector<std::vector<commonui::TMenuNode>>& CommandTrees() const { return trees_; }
  LibraryFileUi& FileUi() { return fileUi_; }
  LibraryDocument& Files() { return files_; }

  // FormShow with the command line's first argument (or none).
  void FormShow(const std::filesystem::path& commandLineFile);
  // After the texts are applied: the unit labels, the drawing timer.
  void FinishStartup();
  // The desktop session ends, or SIGTERM: the settings written without a question (the library
  // editors keep no recovery file); `ending`: the window then closes without asking.
  void EndSession(bool ending);

  // Library menu.
  void N_NewClick();
  void SortClick();
  void ResetItemClick();
  void N_OpenClick();
  void N_SaveClick();
  void N_OpenStandClick();
  void N_SaveStandClick();
  void N_ExitClick();
  // The list and the item menu.
  void DrawGrid1SelectCell(int row);
  void N_AddClick();
  void N_DeleteCompClick();
  void N_InsertClick();
  void N_UpClick();
  void N_DownClick();
  // Edit menu: undo and redo.
  void N_UndoClick();
  void N_RedoClick();
  // A tool button or Objects item.
  void ToolClick(int kind);
  void SBMoveClick();
  void SBZoomAreaClick();
  void DrawGrid2SelectCell(int row);
  // The drawing area's pointer, in pixels of the image.
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(Qt::MouseButton button, int x, int y);

  // Brings caption, list, panel, Save and the undo buttons up to date.
  virtual void LibraryChanged() = 0;
  // New, Open or an import put another library in place of the one the windows were filled from.
  virtual void LibraryReplaced() {}
  virtual void RefreshPropertiesPanel() = 0;
  // The repaint cycle: each draws only while the gate is open.
  void ClearEditorView();
  virtual void RedrawEditor() = 0;

  // What the editor asks of the window beside the program's own: the repaint, the released tool
  // buttons, the status bar and the cursor.
  void RepaintNow() override { RepaintEditor(); }
  void ReleaseFigureTools() override;
  void ReleaseLayerTool() override;
  void ReleaseZoomArea() override { ReleaseButton(SBZoomDown); }
  void SetStatusXY(const std::string& x, const std::string& y) override { SetStatusXYText(x, y); }
  void SetHint(const std::string& hint) override { SetEditorHint(hint); }
  void SetCursor(TCursor cursor) override { SetEditorCursor(cursor); }

  TLibraryGrid* DrawGrid1 = nullptr;
  platform::DrawingArea* Image1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QFrame* Panel1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // the item's kind
  QComboBox* ComboBox2 = nullptr;  // the standards
  QLabel* Label1 = nullptr;        // the unit labels of the panel's lengths
  QLabel* Label2 = nullptr;
  QToolBar* Controls = nullptr;
  QToolBar* Drawing = nullptr;
  QMenu* GridPopup = nullptr;
  // The drawing area's context menus of a pin or pad and of a shape; the program makes them.
  QMenu* ContPopup = nullptr;
  QMenu* ShapePopUp = nullptr;
  QFrame* Panel2 = nullptr;
  TLayerGrid* DrawGrid2 = nullptr;
  QToolButton* SBMove = nullptr;
  QToolButton* SBUp1 = nullptr;       // hidden: pressed, SBMove is up
  QToolButton* SBUp = nullptr;        // hidden: pressed, no tool of the Drawing bar is down
  QToolButton* SBZoomArea = nullptr;
  QToolButton* SBZoomDown = nullptr;  // hidden: pressed, SBZoomArea is up

 protected:
  // The program's state and settings, the language table of its texts: the window opens (the
  // folders, the texts, the settings, the menus, bars and panels). Called by the program's
  // constructor once its members exist; the hooks below run from here on.
  void Open(TEditorProgram& program, TEditorSettings& settings,
            const std::filesystem::path& programFolder, const common::LangProgram& texts);
  // The end of the constructor: the first library on screen, the window's size, the settings
  // report.
  void FinishOpening();

  // ---- What the program supplies ------------------------------------------------------------
  // The settings read (LoadSettings), the placement defaults taken from them.
  virtual SettingsLoadReport LoadProgramSettings() = 0;
  virtual void SaveProgramSettings() = 0;
  // The document's saved and undo hooks connected to the window.
  virtual void ConnectDocument() = 0;
  virtual LibraryDocument MakeFileDocument() = 0;
  // The frame's grid, alignment and axes settings and the program's names and messages.
  virtual void BindFrame(TEditorFrameBinding& b) = 0;
  // A new untitled library, the standards list read.
  virtual void StartDocument() = 0;
  // The unit labels changed: the program's panel fields and dialogs.
  virtual void UnitLabelsChanged() {}
  virtual bool CloseLibrary();  // FormClose's question; true when the window may close
  virtual void ImportClick() = 0;
  virtual void LibraryPropertiesClick() {}
  // The program's commands beside the shared ones (LibraryCommands): its items, tools and context
  // menus' items.
  virtual std::vector<commonui::TCommand> ProgramCommands() = 0;
  // The program's parts of the main menu: the item menu's items after "Обнулить текущий", the
  // View items between the tool bars' items and the frame's, the Objects and Layer menus.
  struct TProgramMenus {
    std::span<const commonui::TMenuNode> item, view, objects, layers;
  };
  virtual TProgramMenus ProgramMenus() const = 0;
  // The context menus of the drawing area, made from the program's trees.
  virtual void BuildPopups() {}
  // The Drawing bar's tool buttons (each checkable, in the bar's exclusive group); "-" a
  // separator. The hidden SBUp follows them.
  virtual std::span<const commonui::TMenuNode> DrawingBar() const = 0;
  // Widgets of the group box beside the drawing area (after Image1, before the scroll bars).
  virtual void BuildDrawingAreaExtras() {}
  // A widget sharing the horizontal scroll bar's row, on its left half; none by default.
  virtual QWidget* ScrollBarRowWidget() const { return nullptr; }
  // The properties panel's fields below its title; the panel's height.
  virtual int BuildPropertiesFields() = 0;
  // What the list and the layers panel show (the rows and how each is drawn) and what the layer
  // buttons do.
  struct TPanelSources {
    TLibraryGrid::Source list;
    TLayerGrid::Source layers;
    TLayersPanelActions layerActions;
  };
  virtual TPanelSources PanelSources() = 0;
  // The list's commands on the library. Select (the list's click) makes row `row` the working
  // item and answers whether it did; Reset empties the working item.
  enum class TListCommand { Select, Add, Delete, Insert, Up, Down, Sort, Reset };
  virtual bool ListCommand(TListCommand command, int row = -1) = 0;
  void ListClick(TListCommand command, int row = -1);
  // After a list command, and after undo, redo and the commands on the whole item.
  virtual void AfterListCommand() = 0;
  virtual void AfterItemCommand() = 0;
  // Centre, rotate, mirror vertically, mirror horizontally.
  virtual void WholeItemCommand(int which) = 0;
  // An Edit item on the selection: the editor runs it, then the program's list and menus follow.
  void EditItemClick(TEditItem item);
  virtual void AfterEditItem() {}
  // The Drawing bar's tools released (figures, or the layer move).
  virtual void ToolsReleased() {}

  // ---- The editor -------------------------------------------------------------------------
  // The program's editor with the options of the moment (the grid, the unit, the program's
  // checks) written into it: every event of the window goes to it through this.
  virtual TLibraryEditor& LibraryEditor() = 0;
  // After a mouse button came up: the program's list and menus.
  virtual void AfterMouseUp() = 0;

  // ---- Helpers for the program's parts -----------------------------------------------------
  QAction* Action(const char* name) const;
  // A context menu named `name` from a tree of the window's commands.
  QMenu* BuildPopup(std::string_view name, std::span<const commonui::TMenuNode> tree);
  // An Objects item of a tool: its button pressed, then the tool chosen.
  void ToolItemClick(const char* button, int kind);
  // The Edit items a context menu of the drawing area repeats (rotate, cut, copy, delete) under
  // that menu's ids; the first `keysShown` of them show the Edit menu's keys beside them. Each
  // runs its Edit item, then PopupEditDone.
  void AddPopupEditCommands(std::vector<commonui::TCommand>& rows,
                            const std::array<const char*, 4>& ids, std::size_t keysShown);
  virtual void PopupEditDone() {}
  // The button's and the item's commands of each tool.
  void AddToolCommands(std::vector<commonui::TCommand>& rows, std::span<const TDrawingTool> tools);
  // The command set's states shown anew: the document or a mode changed.
  void UpdateCommands();
  QLabel* PanelLabel(const char* name, const char* text, int x, int y, int width);
  // ComboBox2 refilled with the standards' names, none chosen.
  void SyncStandards();
  void SyncSaveControls();
  void ShowUndoButtons(bool undo, bool redo);
  void ShowEditItems(const TEditItemStates& m);
  // The properties panel's hide button and View item.
  void PanelItemClick();
  void ControlsItemClick();
  void DrawingItemClick();
  void SaveAsCommand();
  void SaveSettingsNow();
  void RepaintEditor();
  void ReleaseButton(QToolButton* b);
  void SetStatusXYText(const std::string& x, const std::string& y);
  void SetEditorHint(const std::string& hint);
  void SetEditorCursor(TCursor cursor);
  // A count or size box of the properties panel, once: leaving it while a value it refused
  // stands runs `showKept`, which shows the value the item keeps.
  void WatchCountBox(QLineEdit* box, std::function<void()> showKept);
  // A typed count the item cannot take, or a size that is no number: the box keeps the text as
  // typed, so that the next keystroke goes on from it instead of making another number of the
  // value before, and its tip and the status bar say why until a value is taken or the box is
  // left.
  void CountRefused(QLineEdit* box, const std::string& why);
  // The box's count was taken, or the box shows the item's count again: the refusal is over.
  void CountTaken(QLineEdit* box);
  platform::Canvas* Canvas() const;
  // The options every editing machine reads from the view settings: the grid, the unit and the
  // decimal separator; the program adds its own.
  template <class Options>
  Options EditorOptions() const {
    Options o;
    o.gridOn = *gridOn_;
    o.gridStep = *gridStep_;
    o.gridCentre = *gridCentre_;
    o.unitFactor = settings_->UnitFactor;
    o.unitLabel = settings_->UnitLabel;
    o.decimalSeparator = DecimalSeparator();
    return o;
  }

  void closeEvent(QCloseEvent* e) override;
  // The right button over the tool bars: the View menu's own items for them.
  QMenu* createPopupMenu() override;
  // The window losing the focus: a drag under way is given up (its release goes elsewhere).
  void changeEvent(QEvent* e) override;
  // Another library or item is about to be shown: the gesture under way meets it first.
  void OtherItem();
  void resizeEvent(QResizeEvent* e) override;
  // KeyPreview: the form's key handlers see every key first, whichever control has the focus.
  bool eventFilter(QObject* watched, QEvent* e) override;

  const TLibraryWindowSpec& spec_;
  platform::Registry& registry_;
  platform::ProcessStarter& starter_;
  LibraryFileUi fileUi_;
  LibraryDocument files_;
  std::unique_ptr<TEditorFrame> frame_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  QButtonGroup* drawingGroup_ = nullptr;
  QButtonGroup* zoomGroup_ = nullptr;

 private:
  // The commands both programs share, with the frame's.
  std::vector<commonui::TCommand> LibraryCommands();
  std::vector<commonui::TCommand> FileCommands();
  std::vector<commonui::TCommand> EditCommands();
  std::vector<commonui::TCommand> ViewCommands();
  std::vector<commonui::TMenuNode> MainMenuTree() const;
  void AddButtons(QToolBar* bar, std::span<const commonui::TMenuNode> ids);
  void BuildMenus(const common::LangProgram& texts);
  void BuildToolBars();
  void BuildPanels();
  void BuildPropertiesPanel();
  void BuildLayersPanel(QWidget* parent, TPanelSources sources);
  void ArrangeControls();
  void ImageResized(int width, int height);
  void FitDialogToTitle(QObject* watched);
  bool KeyPreview(QObject* watched, QEvent* e);
  // A key that would fire a menu item goes to the gesture under way instead (Delete while a text
  // is typed).
  bool GestureKeepsKey(QObject* watched, QEvent* e);

  static char DecimalSeparator();

  TEditorProgram* program_ = nullptr;
  TEditorSettings* settings_ = nullptr;
  const bool* gridOn_ = nullptr;
  const double* gridStep_ = nullptr;
  const bool* gridCentre_ = nullptr;
  SettingsLoadReport report_;
  common::LangLoadResult language_;  // told once the window stands
  TPanelDrag* panelDrag_ = nullptr;  // owned by Panel1
  commonui::TCommandSet* commands_ = nullptr;  // a child of the window
  std::vector<std::vector<commonui::TMenuNode>> trees_;
  // The states the program last reported for the Edit items and the undo buttons.
  TEditItemStates editStates_;
  bool canUndo_ = false, canRedo_ = false;
  bool closing_ = false;
};

}  // namespace libedit
