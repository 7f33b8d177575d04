#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "common/numformat.h"
#include "common/libedit/ui/dialog_window.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/canvas.h"
#include "platform/handler_guard.h"
#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/shell/program_state.h"
#include "symbols/shell/texts.h"

namespace symbols {

// What the dialog windows ask of the main window after they changed the component.
struct TDialogHooks {
  std::function<void()> repaint;        // the drawing area at once
  std::function<void()> refreshLayers;  // the layers panel
  std::function<void()> changed;        // caption, Save and the undo buttons
  std::function<platform::Canvas*()> canvas;  // the drawing area's, for text boxes; may be null
  std::function<QWidget*()> drawingArea;  // Image1: a window editing the part keeps clear of it
};

// A window's list file (`relative` below a data folder) written as the window closes: to the
// user's run-time folder when the program folder may not be written, its folder made when
// missing, a failed write reported; the window closes all the same.
inline void SaveWindowListFile(const SymbrantProgram& p, const std::filesystem::path& relative,
                               const std::function<void(const std::filesystem::path&)>& write) {
  const std::filesystem::path file = common::DataFileToWrite(DataFoldersOf(p), relative);
  try {
    write(file);
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(p.Lang, file, e));
  }
}

// The frame of the component editor's dialog windows: a caption, named controls with their key
// filters, unit labels beside the length boxes and the main window's hooks.
class TDialogWindow : public libedit::TEditorDialogWindow<SymbrantProgram, TDialogHooks, TDialogUnit> {
 public:
  using TEditorDialogWindow::TEditorDialogWindow;

 protected:
  QComboBox* TypeBox(const char* name) {
    return ListBox(name, std::vector<std::string>(kPinSignalTypes.begin(), kPinSignalTypes.end()));
  }
  void Changed() {
    p_.View.RedrawNeeded = true;
    if (hooks_.refreshLayers) hooks_.refreshLayers();
    if (hooks_.repaint) hooks_.repaint();
    if (hooks_.changed) hooks_.changed();
  }
};

}  // namespace symbols
