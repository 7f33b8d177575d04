#pragma once
#include "rozararez/files/document.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rozararez/editor/editor.h"
#include "rozararez/editor/editor_context.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/pointer_common.h"
#include "rozararez/editor/renderer.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/editor/view_commands.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/shell/file_commands.h"
#include "rozararez/shell/hand_over.h"
#include "rozararez/shell/library_panel_model.h"
#include "rozararez/shell/program_state.h"

class QAction;
class QComboBox;
class QDialog;
class QPoint;
class QMenu;
class QCloseEvent;
class QPrinter;
class QScrollBar;
class QTabBar;
class QTimer;

namespace platform {
class DrawingArea;
class ProcessStarter;
class QtCanvas;
class Registry;
}  // namespace platform

namespace sheetsui {
class TForm23;
class TForm25;
class TForm36;
class TForm37;
class TForm39;
}

namespace commonui {
class TForm16;
class TForm38;
class TCommandSet;
struct TCommand;
struct TCommandText;
struct TMenuNode;
}

namespace rozararez {
class RozararezSheets;
class TForm5;
class TForm9;
class TForm10;
class TForm17;
}

namespace rozararez {

// The main menu as a tree of the command table's ids.
const std::vector<commonui::TMenuNode>& MainMenuTree();
// The tool bars' buttons, in order.
const std::vector<commonui::TMenuNode>& ControlsBarTree();
const std::vector<commonui::TMenuNode>& ObjectsBarTree();
// The context menus as trees of the command table's ids, each under its menu's object name:
// the sheet tabs', the ports', nets', buses' and pins' (main_window_net_popups.cpp) and the
// components', shapes' and tables' (main_window_part_popups.cpp).
using TContextMenuTrees = std::vector<std::pair<std::string_view, std::vector<commonui::TMenuNode>>>;
const TContextMenuTrees& NetContextMenuTrees();
const TContextMenuTrees& PartContextMenuTrees();

class TComponentColumn;
class TForm4;
class TLibraryButtons;
class TForm6;
class TForm7;
struct TPopupContext;
enum class TTableEdit;

// The main window of the schematic program: the drawing area with its two scroll bars and the
// sheet tabs below. It draws the document it is given into its main view on the 20 ms drawing
// timer; the program state around it owns the document.
class TForm1 : public QMainWindow, public SchemDocumentUi, public TRepaintHooks {
 public:
  explicit TForm1(SchemDocument& document, QWidget* parent = nullptr);
  // The program's main window over its state: menus, tool bars, status bar, the file commands,
  // the timers and the close handling (main_window_shell.cpp, main_window_menus.cpp,
  // main_window_files.cpp).
  TForm1(RozararezProgram& program, platform::Registry& registry, QWidget* parent = nullptr);
  ~TForm1() override;

  SchemDocument& Document() { return document_; }
  TSchViewState& Views() { return views_; }
  TEditor& Editor() { return *pointerEditor_; }
  TSchPaintState& PaintState() { return paint_; }
  TEditorContext EditorContext();

  // The command-line file: opened through the document, then shown from its first sheet.
  bool OpenCommandLineFile(const std::filesystem::path& file, SchemDocumentUi& ui);

  // After the document was replaced (new, opened, undone): view, tabs, scroll bars and picture
  // follow it.
  void DocumentReplaced();
  // The tabs show Schematic::SheetNames, CurSheet the active one.
  void SyncSheetTabs();
  // Ranges and positions of the bars into the widgets, without their change handlers.
  void ShowScrollBars();
  // The next tick of the drawing timer repaints.
  void RequestRedraw() override { views_.Flags.RedrawFlag = true; }
  // Clears the bitmap and draws the current sheet at once.
  void Redraw();
  // TRepaintHooks: the current sheet into the main view.
  void DrawSchematic() override;

  // ---- The program shell; only with the program's constructor.
  RozararezProgram& Program() { return *program_; }
  FileCommandUi& FileUi() { return fileUi_; }
  // The settings that belong to controls, once every window exists, then the command-line file.
  void ApplySettings(const std::optional<std::filesystem::path>& commandLineFile);
  // Start-up is over: the timers act from now on.
  void FinishStartup();
  // The error hook's resets: repaint, pen mode, mouse-move guard, and the schematic back to the
  // last undo snapshot when a failed command had changed it.
  void ResetAfterException();
  void ShowStatusHint(const std::string& text);
  // The Save command and the recent files, the Undo and Redo commands.
  void UpdateMenuState();
  // A main-menu item by its object name.
  QAction* MenuItem(const char* name) const;
  // The right button over the tool bars: the View menu's own items for the bars and the
  // component list, so that both menus show and change one state.
  QMenu* createPopupMenu() override;
  // The program's commands: the table its menu items are made from (main_window_commands.cpp).
  commonui::TCommandSet* Commands() const { return commands_; }

  // SchemDocumentUi: what the document commands ask of the program.
  void ShowMessage(int number) override;
  void ShowFileMessage(int number, const std::filesystem::path& file) override;
  void ShowWriteError(const std::filesystem::path& file, const std::exception& error) override;
  bool AskFileQuestion(int number, const std::filesystem::path& file) override;
  void SetCaption(const std::filesystem::path& documentFile) override;
  void AddRecentFile(const std::filesystem::path& path) override;
  void UpdateRecentMenu() override;
  void ReportRecoveryFailure(const std::filesystem::path& file,
                             const std::exception& error) override;

  // Menu handlers.
  void N_NewClick();
  void N_OpenClick();
  void N_SaveClick();
  void N_SaveAsClick();
  void NR_Click(int k);  // NR_1Click .. NR_5Click
  void N_RecoveryClick();
  void N_ExitClick();
  void N_UndoClick();
  void N_RedoClick();
  void N_CutClick();
  void N_CopyClick();
  void N_PasteClick();
  void N_DeleteClick();
  // False when the window stays open (the save question left unanswered, or a save that did
  // not happen).
  bool FormClose();
  // The desktop session ends, or SIGTERM: the settings written and unsaved work kept in the
  // recovery file, without a question; `ending`: the window then closes without asking. A
  // recovery file that could not be written is answered as its message, told or not before.
  std::optional<std::string> EndSession(bool ending);
  void ScrollTimerTimer();
  void TextTimerTimer();

  // ---- Page, preview, printing, conversion, programs and help (main_window_print.cpp).
  void N_PageClick();
  void N_PreviewClick();
  void N_PrintClick();
  void N_ExportClick();
  void N_LibExportClick();
  void N_HelpClick();
  void N_AboutClick();
  // The Objects menu's bill of materials (main_window_bom.cpp).
  void N_BomListClick();
  // The dialog, made on first use.
  sheetsui::TForm25& BomDialog();
  void StartProgramClick(const char* program);
  // The sheet windows and the preview, made on first use (after the settings and texts).
  RozararezSheets& Sheets();
  sheetsui::TForm23& Preview();
  // Tests replace how programs start, the print dialog and the private folder's base.
  platform::ProcessStarter* Starter = nullptr;  // nullptr: the desktop's
  std::function<bool(QPrinter&)> PrintDialog;    // empty: the system's print dialog
  std::filesystem::path PrivateFolderBase;       // empty: the user's run-time folder

  // Handlers.
  void ScrollBar1Change(int position);
  void ScrollBar2Change(int position);
  void TabSet1Change(int index);
  void DrawTimerTimer();

  // ---- Edit, View and Objects menus, zoom and grid, the library panel
  // (main_window_view.cpp).
  // Every check mark of these menus from the program's values.
  void SyncMenuChecks();
  void UpdateEditMenuState();
  void SyncScaleControls() override;
  void StoreMainView(double& scale, std::int32_t& scrollX, std::int32_t& scrollY) override;
  TView* FrameView() override;
  void UpdateGridCaptions(bool fromGridBox = false);
  void UpdateColorMenuBitmaps();
  // The settings of these menus onto the document, the view and the items, then the library
  // steps of ApplySettings: the libraries connected, the first one shown.
  void ApplyViewSettings();
  void ApplyLibrarySettings();
  // The label checks back into the settings before they are saved.
  void StoreViewSettings();
  // The settings written at close or at the session's end; a file that would not take them is said.
  void SaveProgramSettings();
  void DrawGrid1SelectCell(int row);
  void DrawGrid1Click();
  void L_ButtonClick(int k);  // 1 .. 10
  void SBLibLeftClick();
  void SBLibRightClick();
  void ComboBox1Change();
  void ReleaseToolButtons();
  void SBZoomUndoClick();
  // The Edit, View and Objects menus' handlers.
  void N_SelectAllClick();
  void N_MatrixClick();
  void N_InsertPageClick();
  void N_RotateClick();
  void N_GroupClick();
  void N_UnGroupClick();
  void PanelSwitchClick(bool RozararezSettings::*panel);  // N_Controls .. N_Components
  void N_PlaceCompClick();
  void N_GroupPartsClick();
  void LabelItemClick(LabelGroup group, int code);
  bool LabelItemChecked(LabelGroup group, std::size_t code);
  void NF_ChangePositionClick();
  void LabelFontClick(std::size_t item);  // N2pt1 .. N12pt1
  void N_TextFontClick();
  void NetLabelClick(bool byName);        // NB_NetName, NB_NetNumber
  void BusFontClick(std::size_t item);    // NB2pt .. NB8pt
  void PinNumbersClick(bool show);        // NP_Show, NP_Hide
  void PinFontClick(std::size_t item);    // NP2pt .. NP8pt
  void N_PowerGndClick();
  void N_StampClick();
  void N_PageBorderClick();
  void ScaleClick(int item);              // NS_25 .. NS_400
  void UnitClick(int unit);               // NM_mm, NM_mil, NM_inch
  void N_GridClick();
  void GridStepClick(int k);              // NG_1 .. NG_8
  void NG_OtherClick();
  void N_ChangeGridClick();
  void ND_LineColorClick();
  void ND_FillColorClick();
  void ND_FontClick();
  void NS_ZoomInClick();
  void NS_ZoomOutClick();
  void NS_OtherClick();
  void ZoomToRect(double x1, double y1, double x2, double y2);
  // ---- The pointer, the keys, the tool buttons and the context menus
  // (main_window_tools.cpp, main_window_popups.cpp).
  TPointerContext PointerContext();
  // What the editor reads of the window's settings and controls.
  TPointerSettings PointerSettings() const;
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // SBWireClick and its siblings, and the Objects menu items that run them.
  void ToolButtonClick(const char* name);
  void FormKeyDown(int key);
  void FormKeyUp(int key);
  // True when the character was taken by the text being typed.
  bool FormKeyPress(const std::string& text);
  // The menu of the object a right click was on, prepared and shown at the cursor.
  void ShowContextMenu(PopupMenuKind kind);
  QMenu* PopupMenu(PopupMenuKind kind) const;
  // Tests see the menu here instead of its popping up.
  std::function<void(PopupMenuKind, QMenu*)> PopupMenuHook;
  // ---- The sheet tabs' menu and the port, net, bus and pin menus, with the nets of a bus and
  // the net chooser (main_window_net_popups.cpp).
  // The right button on the tabs: the tab under the mouse selected, PagePopUp at the cursor.
  void TabSet1MouseDown(Qt::MouseButton button, const QPoint& pos);
  QMenu* PagePopUpMenu() const { return PagePopUp; }
  // Tests see the tabs' menu here instead of its popping up.
  std::function<void(QMenu*)> PagePopupHook;
  // Tests answer the small dialogs here instead of their modal loop.
  std::function<void(QDialog&)> DialogHook;
  TForm6* Form6 = nullptr;
  TForm7* Form7 = nullptr;
  // The add-to-bus window, made with the program's texts when first needed; it keeps the name
  // last accepted while the program runs.
  TForm4& AddToBusWindow();
  // ---- Edit > Properties, View > line widths, the net table and the net, shape and
  // line-width windows (main_window_part_popups.cpp).
  void N_PropertiesClick();
  void N_LineWidthClick();
  void N_NetTableClick();
  // The net windows on EditedNetIndex, the shape window on EditedShapeIndex.
  void ShowNetTable(int net);
  void ShowNetProperties(int net);
  void ShowShapeProperties(int shape);
  int EditedNetIndex = -1;
  int EditedShapeIndex = -1;
  // The windows, made on first use.
  TForm5& Form5();
  TForm9& Form9();
  TForm10& Form10();
  TForm17& Form17();
  // The table windows: a new table at a point, the selected cell and the properties of a table;
  // each OK that changes the schematic is one undo step.
  void ShowCreateTable(double x, double y);
  void ShowTableCell(int table);
  void ShowTableProperties(int table);
  sheetsui::TForm36& Form36();
  sheetsui::TForm37& Form37();
  sheetsui::TForm39& Form39();
  // Tests answer the font and colour dialogs; empty: the system's.
  std::function<bool(std::string& name, int& size, common::TColor& color)> FontDialog;
  std::function<bool(common::TColor& color)> ColorDialog;
  TComponentPanel& LibraryPanel() { return libraryPanel_; }
  TComponentColumn* ComponentColumn() const { return componentColumn_; }
  TLibraryButtons* LibraryButtons() const { return libraryButtons_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The window losing the focus: a drag under way is given up.
  void changeEvent(QEvent* e) override;

 private:
  class EditorHost;
  void BuildControls();
  void ArrangeMainControls();
  void ImageResized(int width, int height);
  // The bars' range covers the current sheet, their positions the view's scroll.
  void SetScrollRanges();

  SchemDocument& document_;
  TSchViewState views_;
  TEditorState editor_;
  TSchPaintState paint_;
  std::unique_ptr<EditorHost> editorHost_;
  std::unique_ptr<platform::QtCanvas> canvas_;
  bool syncing_ = false;  // tabs and bars being set from the model: no change handlers

  platform::DrawingArea* Image1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;  // horizontal
  QScrollBar* ScrollBar2 = nullptr;  // vertical
  QTabBar* TabSet1 = nullptr;        // the sheet tabs
  QTimer* DrawTimer = nullptr;

  // The program shell.
  void BuildMenus();
  void BuildMainMenu();
  std::vector<commonui::TCommand> CommandTable();
  std::vector<commonui::TCommand> FileCommands();
  std::vector<commonui::TCommand> EditCommands();
  std::vector<commonui::TCommand> PanelCommands();
  std::vector<commonui::TCommand> LabelCommands();
  std::vector<commonui::TCommand> ScaleGridCommands();
  std::vector<commonui::TCommand> ObjectCommands();
  std::vector<commonui::TCommand> ButtonCommands();
  commonui::TCommandSet* commands_ = nullptr;
  void BuildToolBars();
  // The bars in the rows and order of their places in the settings, and their places taken
  // back from where the user left them.
  void PlaceToolBars();
  void StoreToolBarPlaces();
  void WireFileCommands();
  RozararezProgram* program_ = nullptr;
  platform::Registry* registry_ = nullptr;
  FileCommandUi fileUi_;
  bool closed_ = false;  // FormClose ran
  // While the session ends: where a recovery failure goes instead of a box.
  std::optional<std::string>* sessionFailure_ = nullptr;
  QTimer* ScrollTimer = nullptr;
  QTimer* TextTimer = nullptr;

  // Printing and the other programs.
  class PreviewHostImpl;
  void PrintSheets(int onlySheet, const TSchPrintLayout& layout);
  void ReportStart(const std::optional<std::string>& failure);
  // The problem in the message table's words, or nothing.
  std::optional<std::string> StartText(const StartFailure& failure) const;
  void ReportStart(const StartFailure& failure) { ReportStart(StartText(failure)); }
  platform::ProcessStarter& StarterInUse();
  // Shared pointers: made in main_window_print.cpp, released where their types are unknown.
  std::shared_ptr<RozararezSheets> sheets_;
  std::shared_ptr<PreviewHostImpl> previewHost_;
  sheetsui::TForm23* Form23 = nullptr;
  std::shared_ptr<platform::ProcessStarter> desktopStarter_;
  class BomWindow;
  std::shared_ptr<BomWindow> bomWindow_;

  // The Edit, View and Objects menus and the library panel.
  void WireViewCommands();
  void LoadLabelSettings();
  void ShowGrid(bool on);
  void BuildLibraryPanel();
  void AfterZoom();
  void ShowLibraryPanel();
  TComponentPanel libraryPanel_;
  TComponentColumn* componentColumn_ = nullptr;
  TLibraryButtons* libraryButtons_ = nullptr;
  // The pointer and the keys.
  class PointerHost;
  class KeyPreview;
  // The editor over the document, its state and the window's hosts; made with the window.
  void MakeEditor();
  void WirePointer();
  void BuildPopupMenus();
  void BuildNetPopups();
  void PreparePortMenuItems();
  // The items of the context menus: rows of the command table, each menu's own.
  std::vector<commonui::TCommand> NetPopupCommands();
  std::vector<commonui::TCommand> PinPopupCommands();
  std::vector<commonui::TCommand> SheetTabCommands();
  static commonui::TCommandText MenuRecord(int record);
  // A context menu's item: the menu's own, captioned by the main window's record `record`. Once
  // its command has run the menu is done with (MenuDone).
  commonui::TCommand PopupItem(const char* id, int record, std::function<void()> run,
                               std::function<bool()> visible = {});
  // A context menu's item captioned with its target's name (or what the target shows).
  commonui::TCommand PopupNameItem(const char* id, std::function<void()> run,
                                   std::function<std::string()> caption);
  // The command of a menu's item, then the targets a press on nothing looks at forgotten: the
  // next press on nothing clears the selection the right click made, as any such press does.
  std::function<void()> MenuDone(std::function<void()> run);
  std::function<void()> PopupRun(void (*command)(TPopupContext&));
  // The Edit menu's selection items in an object's menu, under that menu's ids (null: not in
  // it); each ends with the menu's target done with.
  struct TPopupEditIds {
    const char* rotate;
    const char* cut;
    const char* copy;
    const char* del;
    const char* groupSeparator;
    const char* group;
    const char* ungroup;
  };
  void AddPopupEditCommands(std::vector<commonui::TCommand>& rows, const TPopupEditIds& ids,
                            std::int32_t TEditorState::*target);
  void PopupSelectionClick(std::int32_t TEditorState::*target, void (TForm1::*command)());
  void BusConnectItemClick();
  void AddToNetItemClick();
  void NetListItemClick();
  void PopupNetClick(void (TForm1::*show)(int));
  void PinNetTableItemClick();
  void RunPopupCommand(const std::function<void(TPopupContext&)>& command);
  void RunDialog(QDialog& dialog);
  QMenu* PagePopUp = nullptr;
  std::shared_ptr<PointerHost> pointerHost_;
  // The editor the pointer and the keys go to, over the window's document, views and state.
  std::shared_ptr<TEditor> pointerEditor_;
  bool fieldDialogClosed_ = false;
  QMenu* ElPopUp = nullptr;
  QMenu* ShapePopUp = nullptr;
  QMenu* TablePopup = nullptr;
  QMenu* NetPopup = nullptr;
  QMenu* BusPopup = nullptr;
  QMenu* ViaPopUp = nullptr;
  QMenu* ContPopUp = nullptr;
  TForm4* Form4 = nullptr;
  // The items of the component, shape and table menus and their commands.
  std::vector<commonui::TCommand> PartPopupCommands();
  std::vector<commonui::TCommand> TablePopupCommands();
  std::optional<std::string> AskPopupName(bool valid, std::int32_t& target,
                                          const std::string& name, int caption, int prompt);
  void ElementNameItemClick();
  void CompactItemClick(bool all);
  void ChangeComponentItemClick();
  void PatternItemClick();
  void MirrorItemClick(bool horizontal);
  void ElementPropertiesItemClick();
  void ShapeNameItemClick();
  void ShapePropertiesItemClick();
  void TableNameItemClick();
  void TableCellItemClick();
  void TableLengthItemClick(bool column);
  void TableEditItemClick(TTableEdit edit);
  void TablePropertiesItemClick();
  TForm5* form5_ = nullptr;
  TForm9* form9_ = nullptr;
  TForm10* form10_ = nullptr;
  TForm17* form17_ = nullptr;
  class TableHost;
  std::shared_ptr<TableHost> tableHost_;
  sheetsui::TForm36* form36_ = nullptr;
  sheetsui::TForm37* form37_ = nullptr;
  sheetsui::TForm39* form39_ = nullptr;
  commonui::TForm38* form38_ = nullptr;
  commonui::TForm16* form12_ = nullptr;  // "Матрица": made once, its counts and spacings kept
  QComboBox* CBScale = nullptr;
  QComboBox* CBGrid = nullptr;
  bool gridBoxBusy_ = false;
};

}  // namespace rozararez
