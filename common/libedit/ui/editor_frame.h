#pragma once
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/libedit/editor_view.h"
#include "platform/process.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace platform {
class DrawingArea;
}

namespace commonui {
class TCommandSet;
struct TCommand;
struct TMenuNode;
class TForm29;
class TForm38;
class TForm43;
}  // namespace commonui

namespace libedit {

// What differs between the two library editors' windows, and the settings the view controls
// read and write (owned by the program's settings).
// The object names of the frame's View and Help items, each program's own, so that its language
// records reach them and none repeats a name of the program's other menus.
struct TEditorFrameNames {
  std::array<const char*, 8> zoom{"N_25", "N_50", "N_75", "N_100", "N_150", "N_200", "N_300", "N_400"};
  const char* scaleMenu = "N38";
  const char* scaleOther = "N_SOther";
  const char* unitsMenu = "N42";
  const char* axes = "N_Coord";
  const char* axesColour = "N_CLColor";
  const char* grid = "N_Grid";
  const char* stepsMenu = "N48";
  const char* stepOther = "N_Other";
  const char* standards = "N36";
  const char* alignMenu = "N49";
  const char* alignSnap = "N_GSovm";
  const char* alignCentre = "N_GCenter";
  const char* help = "N_Help";
  const char* about = "N_About";
};

// A command shown checked while `checked` says, its caption its language record's unless `text`
// gives one.
commonui::TCommand CheckCommand(const char* id, std::function<void()> run,
                                std::function<bool()> checked, const char* key = "",
                                const char* text = "");

struct TEditorFrameBinding {
  double* gridStep = nullptr;
  std::array<double, 8>* gridStandards = nullptr;
  bool* gridOn = nullptr;      // N_Grid
  bool* alignSnap = nullptr;   // N_GSovm
  bool* alignCentre = nullptr; // N_GCenter
  bool* axesOn = nullptr;      // N_Coord
  common::TColor* axesColor = nullptr;
  bool* unitMm = nullptr;
  bool* unitMil = nullptr;
  bool* unitInch = nullptr;
  std::string* unitLabel = nullptr;
  double* unitFactor = nullptr;
  // The program's message texts and the numbers of the scale and grid-step inputs.
  std::function<std::string(int)> message;
  int msgScaleCaption = 17;
  int msgScalePrompt = 18;
  int msgGridCaption = 15;
  int msgGridPrompt = 16;
  // "Не удалось запустить:", which what failed follows.
  int msgNotStarted = 0;
  // Unit label and factor from the checks (the program's own rule).
  std::function<void()> takeUnitFromChecks;
  // ApplyUnitLabels beyond the grid texts: the program's panels and dialogs.
  std::function<void()> unitLabelsChanged;
  // ClearEditorView and RedrawEditor at once (they draw only while the gate is open).
  std::function<void()> repaintNow;
  // A tick found a repaint due: the program's ClearEditorView and RedrawEditor.
  std::function<void()> timedRepaint;
  // The program's help page and its about picture's name.
  std::filesystem::path helpFile;
  // The program's texts for its own help window (shown where the desktop has no viewer).
  std::function<void(QWidget&)> helpTexts;
  QString programName;
  TEditorFrameNames names;
};

// The view skeleton of a library editor's main window: zoom presets, "Другой...", CScale,
// SBZoomUndo, the scroll bars, the grid items with CBGrid, alignment, axes and their colour, the
// units, the status bar with its hint, the drawing timer, help and about. The main window makes
// one, places the controls it creates, and keeps the program's own menus and panels.
class TEditorFrame : public QObject, public TZoomControls {
 public:
  TEditorFrame(QMainWindow* window, TEditorViewState& view, TEditorFrameBinding binding,
               platform::ProcessStarter& starter);
  ~TEditorFrame() override;

  // The commands of the View menu's scale, unit, axes, grid and alignment items, of the Help menu
  // and of SBZoomUndo, and the trees of the two menus' items (the View tree's sub-menus in this
  // order). The window makes its command set from them and hands it over (SetCommands).
  std::vector<commonui::TCommand> Commands();
  std::vector<commonui::TMenuNode> ViewMenuTree() const;
  std::vector<commonui::TMenuNode> HelpMenuTree() const;
  void SetCommands(commonui::TCommandSet* commands) { commands_ = commands; }
  // CScale, SBZoomUndo and CBGrid on the tool bar.
  void AddViewControls(QToolBar* bar);
  // The two scroll bars, children of `parent`; the window places them.
  void BuildScrollBars(QWidget* parent);
  // The mouse wheel over the drawing area: it scrolls through the bars, with Ctrl it zooms about
  // the pointer. After BuildScrollBars.
  void ConnectWheel(platform::DrawingArea* area);
  // StatusBar1 with its three panels.
  void BuildStatusBar();
  // The 20 ms DrawTimer; started by Start.
  void Start();
  void Stop();

  // TZoomControls
  void SyncScaleControls() override;
  void ShowScrollBars() override;
  void ShowZoomUndo() override;

  void UpdateGridCaptions();
  // ApplyUnitLabels: the grid texts, then the program's own labels.
  void ApplyUnitLabels();
  // A tick of DrawTimer: the gate opens; a due repaint runs only once the drawing area has its
  // image (`imageReady`), else it stays due for the next tick.
  void DrawTimerTimer();
  std::function<bool()> imageReady;

  // SetEditorHint: the control's tool tip and status panel 0 ("     " + text), once per text.
  void SetEditorHint(QWidget* control, const std::string& text);
  void SetStatusXY(const QString& x, const QString& y);
  // Every status panel emptied: the hint and the pointer's place belonged to another library.
  void ClearStatus();

  // The file dialogs of the library commands, with a filter "text (*.ext)|*.ext": they start in
  // `folder` and remember the chosen file's folder there. The save dialog leaves the overwrite
  // question to the program and adds `suffix` to a name without one. Nothing when cancelled.
  std::optional<std::filesystem::path> ChooseOpenFile(const std::string& filter, std::string& folder);
  std::optional<std::filesystem::path> ChooseSaveFile(const std::string& filter,
                                                      const std::filesystem::path& current,
                                                      const char* suffix, std::string& folder);

  // The handlers.
  void ZoomPreset(int index);
  void CScaleChange();
  void N_SOtherClick();
  void SBZoomUndoClick();
  void N_GridClick();
  void GridStandardClick(int index);
  void CBGridChange();
  void N_OtherClick();
  void N36Click();
  void AlignClick(bool centre);
  void N_CoordClick();
  void N_CLColorClick();
  void UnitClick(int unit);  // 0 mm, 1 mil, 2 inch
  void N_HelpClick();
  void WebPageClick(const std::string& url);
  void N_AboutClick();

  QComboBox* CScale = nullptr;
  QToolButton* SBZoomUndo = nullptr;
  QComboBox* CBGrid = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QTimer* DrawTimer = nullptr;
  std::array<QLabel*, 3> StatusPanels{};
  std::unique_ptr<commonui::TForm38> Form38;
  std::unique_ptr<commonui::TForm43> Form43;
  std::unique_ptr<commonui::TForm29> Form12;

 private:
  // The checks and enabled states follow the settings: the window's one update shows them.
  void UpdateCommands();
  QAction* CommandAction(const char* id) const;

  QMainWindow* window_;
  commonui::TCommandSet* commands_ = nullptr;
  TEditorViewState& view_;
  TEditorFrameBinding b_;
  platform::ProcessStarter& starter_;
  bool gridComboUpdating_ = false;
  std::string lastHint_;
};

}  // namespace libedit
