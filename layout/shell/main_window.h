#pragma once
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "layout/board/board.h"
#include "layout/editor/editor.h"
#include "layout/editor/editor_context.h"
#include "layout/editor/selection.h"
#include "layout/shell/compare_commands.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/program_state.h"
#include "layout/view/repaint.h"
#include "platform/process.h"
#include "common/recovery_file.h"
#include "common/tracestand.h"

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace commonui {
class TCommandSet;
struct TCommand;
struct TMenuNode;
class TForm11;
class TForm16;
}  // namespace commonui

namespace platform {
class DrawingArea;
class QtCanvas;
class Registry;
}  // namespace platform

namespace layout {

class TExpForm;
class TForm23;
class TForm44;
class TDrillForm;
class TDxfForm;
class TForm27;
class TForm6;
class TForm42;
struct TSearchState;

enum class MarkGroup;
class LayoutSheets;
class TLibraryPanelWidget;
class TPatternGrid;

// The main window of the layout program. It owns the program state and hands it to every
// routine; its controls carry the names the rest of the program addresses them by.
class TForm1 : public QMainWindow, public BoardUi, public TRepaintHooks, public TViewControls {
 public:
  // FormCreate: the program folder, the settings from `registry`, the view at zoom 2.0, the
  // Data folder, the empty two-layer board.
  TForm1(const std::filesystem::path& programFolder, platform::Registry& registry);
  ~TForm1() override;

  LayoutProgram& Program() { return program_; }
  // The board editor of the drawing area.
  TEditor& Editor() { return *editor_; }
  FileCommandUi& FileUi() { return fileUi_; }

  // The sheet windows (page parameters, title blocks), built once the texts are loaded.
  void CreateSheetWindows();
  LayoutSheets* Sheets() { return sheets_.get(); }

  // ApplySettings: panels, grid, the first library, the command-line file, the first undo
  // snapshot. True when the command-line file was read.
  bool ApplySettings(const std::optional<std::filesystem::path>& commandLineFile);
  // The end of start-up: the drawing timer runs and the unit labels are written.
  void FinishStartup();

  // ApplicationEvents1Exception's resets: connectivity, the editor's busy marks, a repaint.
  void ResetAfterException();
  // The messages the settings loader asked for (read failures), shown once the texts are
  // loaded; afterwards empty.
  void ShowSettingsMessages();
  // The desktop session ends or the system ends the program (SIGTERM): the settings are written
  // and unsaved work goes to the recovery file, without a question. `ending`: the window then
  // closes without asking anything either. A recovery file that could not be written is
  // answered as its message.
  std::optional<std::string> EndSession(bool ending);

  // Routines of the window.
  void ArrangeMainControls();
  void UpdateRecentMenu() override;
  void ConnectionCreated(int slot) override;
  void UpdateEditMenuState() override;
  void UpdateGridCaptions();
  void ApplyUnitLabels();
  void SyncScaleControls() override;
  void ShowScrollBars() override;
  void ShowZoomUndo() override;

  // Handlers.
  void N_NewClick();
  void N_OpenClick();
  void N_SaveClick();
  void N_SaveAsClick();
  void N_ExitClick();
  void NR_Click(int k);
  void CBGridChange(int index);
  void CBScaleChange(int index);
  void DrawTimerTimer();

  // Edit menu, clipboard buttons, editor timers and keys (main_window_edit.cpp).
  void N_CutClick();
  void N_CopyClick();
  void N_PasteClick();
  void N_DeleteClick();
  void N_SelectClick();
  void N_CreateMatClick();
  void N_RotateSelectClick();
  void NM_VerticalClick();
  void NM_HorizontalClick();
  void N_RotateClick();
  void N_GroupClick();
  void N_UnGroupClick();
  void TextTimerTimer();
  // A text is being typed on the board.
  bool Typing() const;
  void ScrollTimerTimer();
  // Image1's keys; the drawing area passes them on only while it has the focus.
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
  void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
  // What the editing commands need of the program: undo, connectivity, the view's scale.
  TEditContext EditContext();
  // The placement tool turns the pattern it places (R or Space while its ghost is shown).
  std::function<void()> TurnPlacedPatternHook;
  // The font dialog of texts (name, size and colour, each preset and given back); unset: the
  // platform's. Tests answer it here.
  std::function<bool(std::string& name, int& size, common::TColor& color)> FontDialog;
  bool ChooseTextFont(std::string& name, int& size, common::TColor& color);
  // "Восстановить последний" among several recovery files: the choice window, unless set
  // (tests answer it here).
  common::RecoveryFileChooser chooseRecoveryFile;
  // Printing and the print preview (main_window_print.cpp).
  void N_PrintClick();
  void N_PreviewClick();
  TForm23* PrintPreview();  // made on first use, owned by the window

  // TRepaintHooks.
  void DrawEntryChain() override;  // the trace being laid (main_window_routing.cpp)
  void DrawOverlays() override { RedrawEditorBands(); }
  void DrawBoard() override;

  // The menu item or control with this object name, for tests and the language texts.
  QAction* Action(const char* name) const;
  // The right button over the tool bars: the View menu's own items for the panels, so that both
  // menus show and change one state.
  QMenu* createPopupMenu() override;
  // The window's commands: its menus' items and command buttons, their states and texts.
  commonui::TCommandSet& Commands() { return *commands_; }

  // The handlers of the main menu (main_window_menus.cpp). Check marks are the program's
  // values: a handler changes the value and the command set's update shows it.
  void SyncMarkFontMenu();
  // Shows or hides the tool-bar panels and the pattern list by their check marks.
  void ApplyPanelChecks();
  void UpdateColorMenuBitmaps();
  // Other programs, help and web pages start through this (tests put a recorder in).
  void SetProcessStarter(platform::ProcessStarter& starter) { starter_ = &starter; }
  void N30Click();
  void N31Click();
  void N33Click();
  void N_GridClick();
  void NG_OtherClick();
  void NF_ChangePositionClick();
  void N_CompClick();
  void AddLayerClick();
  void DeleteLayerClick();
  void LayAutoColorClick();
  void N_UnrouteClick();
  void N_UnrouteAllClick();
  void N_DxfClick();
  void GerberRS274X1Click();
  void NCDrill1Click();
  void N_RecoveryClick();
  void N_UndoClick();
  void N_RedoClick();
  void PanelItemClick(const char* item);
  void ShowSwitchClick(const char* item);
  void MarkItemClick(MarkGroup group, int item);
  void MarkFontClick(int size);
  void N_TextFontClick();
  void UnitClick(int unit);
  void N_GridStandClick();
  void ChooseDrawingColour(common::TColor LayoutSettings::*colour);
  void N_AddlibClick();
  void N_EditExClick();
  void N_DeleteBoardClick();
  void N_TraceTableClick();
  void N_StandartsClick();
  void LayerShowClick(int mode);
  void N_HelpClick();
  void N_AboutClick();

 protected:
  // KeyPreview: the window sees every key of its controls before the focused one does.
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The window losing the focus: a drag under way is given up.
  void changeEvent(QEvent* e) override;
  // Another board is about to be shown.
  void OtherDocument();
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildMenus();
  // The command table (main_window_commands.cpp), menu by menu.
  std::vector<commonui::TCommand> CommandTable();
  void AddFileCommands(std::vector<commonui::TCommand>& table);
  void AddEditCommands(std::vector<commonui::TCommand>& table);
  void AddViewCommands(std::vector<commonui::TCommand>& table);
  void AddPanelCommands(std::vector<commonui::TCommand>& table);  // beside the panels
  // One of the Edit menu's selection commands (TSelectionCommand) under `id`: its record, key and
  // handler, which the object menus and the net menu repeat.
  commonui::TCommand SelectionCommand(int command, const char* id);
  void AddZoomGridCommands(std::vector<commonui::TCommand>& table);
  void AddObjectCommands(std::vector<commonui::TCommand>& table);
  void AddTraceCommands(std::vector<commonui::TCommand>& table);
  void AddLayerHelpCommands(std::vector<commonui::TCommand>& table);
  void AddButtonCommands(std::vector<commonui::TCommand>& table);
  void AddToolPanelCommands(std::vector<commonui::TCommand>& table);
  // What the check marks and enabled states of the commands read.
  bool ShowSwitchOn(const char* item);
  int ScalePreset() const;   // 0 to 7 a preset zoom, 8 another
  int GridStepItem() const;  // 0 to 7 a standard step, 8 another
  std::string GridStepText(double step) const;
  bool NetsRouted(bool selectedOnly) const;
  void ShowMarkFontName();
  // A window made when its command first runs takes its texts from the language tables then.
  void ApplyWindowTexts(QWidget* window, int form) const;
  void BuildToolBar();
  void BuildPanels();
  void DocumentChanged();
  void ImageResized(int width, int height);
  void ShowStartFailure(const std::optional<std::string>& failure);
  commonui::TCommandSet* commands_ = nullptr;  // a child of the window

  // Editing commands and editor input (main_window_edit.cpp).
  void ConnectEditorInput();
  void EditDone();
  QTimer* TextTimer = nullptr;
  QTimer* ScrollTimer = nullptr;
  commonui::TForm16* Form16 = nullptr;

  LayoutProgram program_;
  platform::Registry& registry_;
  FileCommandUi fileUi_;
  bool closing_ = false;
  std::vector<int> settingsMessages_;
  void SaveWindowSettings();
  bool gridComboBusy_ = false;

  std::unique_ptr<platform::QtCanvas> canvas_;
  std::unique_ptr<LayoutSheets> sheets_;
  TExpForm* gerberForm_ = nullptr;  // made on first use, owned by the window
  TForm23* Form23 = nullptr;        // the print preview, made on first use
  // N/C drill and DXF export windows: made on first use, owned by the window.
  TDrillForm* drillForm_ = nullptr;
  TDxfForm* dxfForm_ = nullptr;
  platform::DrawingArea* Image1 = nullptr;
  QToolBar* ControlBar1 = nullptr;
  TLibraryPanelWidget* LibraryPanel = nullptr;
  TPatternGrid* DrawGrid1 = nullptr;  // the panel's pattern list, placed in the window
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QComboBox* CBScale = nullptr;
  QComboBox* CBGrid = nullptr;
  QTimer* DrawTimer = nullptr;
  // View, Objects, Library, Trace, Layer, Programs and Help menus.
  platform::DesktopProcessStarter desktopStarter_;
  platform::ProcessStarter* starter_ = &desktopStarter_;
  common::TraceStandardList traceStandards_;
  commonui::TForm11* traceStandardsForm_ = nullptr;  // made on first use, owned by the window

  // --- Tools and pointer (main_window_tools.cpp): the three tool panels, the pattern list's
  // placement and the pointer events of Image1.
 public:
  void BuildEditor();
  void BuildToolPanels();
  // What the editor reads of the program changed: the editor's settings, paint state and
  // picture routines are made afresh from them now. The one way the program's settings reach the
  // editor, called after each change: every command of the window's menus, buttons and context
  // menus (EditorFollowsCommandsOf: the View menu, the unit, the settings windows, the layer
  // commands, undo, paste), the layer boxes, the board's layers changing (FillLayerCombo, which
  // another board goes through as well), the print preview's options, the settings read and the
  // sheet made at start-up.
  void EditorSourcesChanged();
  void ToolButtonClick(const char* name);
  void SBZoomAreaClick();
  // The tool button the editor's tool state shows pressed: the first whose state (and kind) it
  // is in; the zoom area's while it is armed.
  bool ToolPressed(const char* name) const;
  // The panels' buttons shown anew when the editor's tool changed since they last were.
  void FollowToolButtons();
  void DrawGrid1SelectCell(int row);
  void DrawGrid1Click();
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void Image1MouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                              int y);
  // Releases the tools of each panel named, so that none of its buttons shows pressed, and
  // drops what the tools had started.
  void ReleaseToolButtons(bool routing, bool drawing, bool objects);
  // The editor's part of the board picture: the tool's ghost and bands.
  void FillEditorPaintState(TBoardPaintState& state, TBoardPaintContext& context);
  // The editor's bands put back after a repaint wiped them.
  void RedrawEditorBands();
  // What the objects' draw routines read of the settings (shared by the picture and the editor).
  void FillPaintContext(TBoardPaintContext& context);

 private:
  class EditorHost;
  // After an event or command the editor took: the tool buttons and the picture shown anew.
  void AfterEditorCall();
  std::vector<std::pair<const char*, QToolButton*>> toolButtons_;  // the panels' and zoom area's
  // The pattern a press places: the search's or insertion window's choice while placing from
  // there, else the library list's selected row; null: none.
  const common::TComRecord* PatternToPlace() const;
  // Every command of the menus and buttons under `root` hands the editor what it reads afresh
  // once it ran.
  void EditorFollowsCommandsOf(QObject* root);
  // What new shapes and typed texts take from the settings and the drawing panel.
  ShapeCreateSettings NewShapeSettings() const;
  void ConnectImage1();
  // The status hint as pointer tracking shows it (status bar and the drawing's hint), for a
  // command's own text.
  void ShowHint(const std::string& text);
  std::shared_ptr<EditorHost> editorHost_;  // shared: its type is complete only in its file
  TStatusHint statusHint_;
  std::unique_ptr<TEditor> editor_;  // built once over the program's board and view

  // --- Window commands (main_window_objects.cpp): the Objects and Library items that open
  // windows, the pattern windows' hand-over to the placing tool and the tool panels' command
  // buttons and boxes.
 public:
  void N_InsertElClick();
  void N_SearchlibClick();
  void PChangeCompClick();
  // The pattern the placing tool takes from an insertion or search window; `onlyThis`: it
  // replaces the search results (the insertion window's hand-over).
  void PlacePatternFromWindow(const common::TComRecord& pattern, bool onlyThis);
  TForm27* InsertWindow();
  // FillLayerCombo: ComboBox1 lists the live layers and shows CurrentLayer.
  void FillLayerCombo() override;
  void ComboBox1Change();
  void CBSideChange();
  // The item of the drawing-layer box: the layer kind of new shapes and texts.
  int DrawingLayerItem() const;

 private:
  void AddPanelButtons();
  // The layer boxes of the routing and drawing panels and the side box of the objects panel.
  void AddPanelCombos();
  // The search results' chosen pattern while the placing tool takes it from there.
  const common::TComRecord* SearchPatternToPlace() const;
  std::shared_ptr<TSearchState> search_;  // shared: its type is complete only where it is used
  TForm27* Form27 = nullptr;  // made on first use, owned by the window
  TForm6* Form6 = nullptr;
  TForm42* Form42 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // current signal layer (routing panel)
  QComboBox* ComboBox2 = nullptr;  // layer kind of new drawing shapes (drawing panel)
  QComboBox* CBSide = nullptr;     // side new components are placed on (objects panel)

  // --- Manual routing (main_window_routing.cpp): the routing menu while a trace is laid and
  // the net menu of a trace.
 public:
  void ShowCreateNetPopup();
  void ShowNetPopup(int net);
  // The menu shown last (tests trigger its items); nullptr before the first.
  QMenu* LastRoutingMenu() const { return lastRoutingMenu_; }
  // The net menu (NetPopup) or the routing menu (CreateNetPopup): made on first use from its
  // tree of command ids; the items listing the board's layers and widths are put in before each
  // showing.
  QMenu* RoutingMenu(bool netMenu);
  static std::span<const commonui::TMenuNode> RoutingMenuTree(bool netMenu);

 private:
  QMenu* lastRoutingMenu_ = nullptr;
  std::array<QMenu*, 2> routingMenus_{};
  // What the menu shown last was prepared from: its rows' visibility and captions, and the
  // target of its commands.
  TNetMenuState netMenu_;
  TRoutingMenuState routeMenu_;
  common::TraceStandardList menuStandards_;
  int menuNet_ = -1;
  double menuX_ = 0.0, menuY_ = 0.0;
  int menuLayer_ = 0;
  std::vector<QAction*> routingItems_;  // the layer and width items of the last showing
  void AddRoutingCommands(std::vector<commonui::TCommand>& table);
  void AddNetMenuCommands(std::vector<commonui::TCommand>& table);
  // A context menu from its tree whose items are its own children (found in it by name), its
  // sub-menus named as their items.
  QMenu* BuildOwnMenu(const char* name, std::span<const commonui::TMenuNode> tree);
  void ShowRoutingMenu(bool netMenu);
  void FillNetMenu(QMenu* menu);
  void FillRouteMenu(QMenu* menu);
  QAction* RoutingItem(QMenu* sub, const std::string& text, const QString& name,
                       std::function<void()> run);
  // The net menu's commands on menuNet_: an edit of the board as one step, or a window (which
  // pushes its own undo step); none while menuNet_ is no live net.
  bool MenuNetLive() const;
  void NetMenuEdit(const std::function<void(TEditorContext&, int net)>& edit);
  void NetMenuWindow(const std::function<void(int net)>& show);
  void PNNameClick();
  void PNWidthPickClick(bool wholeNet);
  void PNWidthClick(std::size_t standard, bool wholeNet);
  void PNLayerClick(const std::string& layer, int scope);
  void PNAnyLayerClick(int scope);
  // The routing menu's commands on the trace being laid.
  void RouteMenuStep(const std::function<void(TEditorContext&, TRouteTool*)>& step);
  void CN_CancelClick();
  void CNLayerClick(std::size_t item);
  void CNLaySelectClick();
  void CNWidthClick(double width);
  void cnselectnClick();
  // A menu command on the editor's context, the buttons and picture shown anew after it.
  void RunEditorCommand(const std::function<void(TEditorContext&)>& command);
  // --- Context menus of components, pads, shapes, tables, pours and ratsnest connections
  // (main_window_popups.cpp).
 public:
  // Prepares the menu from the popup targets and pops it up at the cursor.
  void ShowContextMenu(TContextMenu kind);
  // Edit > "Свойства...": the properties of the first selected object.
  void N_PropertiesClick();
  QMenu* PopupMenu(TContextMenu kind);

 private:
  // Their rows in the command table, and the items' handlers.
  void AddPopupCommands(std::vector<commonui::TCommand>& table);
  void AddTableAndPourCommands(std::vector<commonui::TCommand>& table);
  void PopupChanged();
  void PNameClick();
  void PLCurrentLabClick();
  void PLAllClick();
  void PChangeSideClick();
  void PContParametersClick();
  void PPropertiesClick();
  void PCContNameClick();
  void PCNetNameClick();
  void PCOwnerClick();
  void PCOwnerLClick();
  void PCDelClick();
  void PCOwnerTableClick();
  void PCNetPropClick();
  void PCPropertiesClick();
  void PSNameClick();
  void PSFontClick();
  void PSPropertiesClick();
  void PTNameClick();
  void PTCellClick();
  void PTSizeClick(bool column);
  void PTEditClick(bool (*edit)(TPTable&));
  void PTPropertiesClick();
  bool PopupPoured() const;
  void PPStateClick(bool poured);
  void PPPropertiesClick();
  void NT_DeleteTraceClick();
  int PopupPadNet();  // the live net of the popup pad, -1 none
  void PushPopupUndo();
  std::array<QMenu*, 6> popupMenus_{};
  // What the menus show over their objects, worked out before each showing.
  TComponentMenuState componentMenu_;
  std::string componentName_;
  TPadMenuState padMenu_;
  TShapeMenuState shapeMenu_;
  TTableMenuState tableMenu_;
  TPourMenuState pourMenu_;

  // --- Comparison with a schematic (main_window_compare.cpp): "Сравнение со схемой" and its
  // window.
 public:
  void N_SchemClick();
  // The comparison window; nullptr before the first comparison with differences.
  TForm44* Form44() const { return form44_; }
  const TRozararezComparison& Comparison() const { return comparison_; }

 private:
  // The board repainted, then the difference's board object drawn over it in red.
  void HighlightDifference(const TRozararezDifference& d);
  TRozararezComparison comparison_;
  TForm44* form44_ = nullptr;  // made on first use, owned by the window
};

}  // namespace layout
