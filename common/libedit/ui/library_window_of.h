#pragma once
#include <string>

#include "common/libedit/ui/library_window.h"

namespace libedit {

// A library editor's main window over its own editing machine: `Form` is the program's window
// (its Ed() gives one call's editor, EditorState() the machine's state), `Host` the machine's
// host interface, which the window answers here. The machine's functions have the same names in
// both programs and are found in the program's namespace.
template <class Form, class Host>
class TLibraryEditorWindowOf : public TLibraryEditorWindow, public Host {
 public:
  using TLibraryEditorWindow::TLibraryEditorWindow;

  // The machine's host: the repaint, the released tool buttons, the status bar and the cursor.
  void RepaintNow() override { RepaintEditor(); }
  void ReleaseFigureTools() override {
    ReleaseButton(SBUp);
    ToolsReleased();
  }
  void ReleaseLayerTool() override {
    ReleaseButton(SBUp1);
    ToolsReleased();
  }
  void ReleaseZoomArea() override { ReleaseButton(SBZoomDown); }
  void SetStatusXY(const std::string& x, const std::string& y) override { SetStatusXYText(x, y); }
  void SetHint(const std::string& hint) override { SetEditorHint(hint); }
  void SetCursor(TCursor cursor) override { SetEditorCursor(cursor); }

 protected:
  // What both programs name alike: their settings, placement defaults, file document and import.
  SettingsLoadReport LoadProgramSettings() override {
    auto& p = self().Program();
    const SettingsLoadReport report = LoadSettings(p.Settings, registry_);
    PlacementFromSettings(p);
    return report;
  }
  void SaveProgramSettings() override {
    auto& p = self().Program();
    PlacementToSettings(p);
    SaveSettings(p.Settings, registry_);
  }
  LibraryDocument MakeFileDocument() override { return FileDocument(self().Program()); }
  void ImportClick() override { PCADASCIIlia1Click(self()); }

  void MachineMouseDown(TMouseButton button, bool modifier, TDPoint at) override {
    self().EditorState().Modifier = modifier;
    auto e = self().Ed();
    HandleMouseDown(e, button, at.x, at.y);
  }
  void MachineMouseMove(TDPoint at) override {
    auto e = self().Ed();
    HandleMouseMove(e, at.x, at.y);
  }
  void MachineMouseUp(TMouseButton button, TDPoint at) override {
    auto e = self().Ed();
    HandleMouseUp(e, button, at.x, at.y);
  }
  bool MachineKeyDown(TKey key, const std::string& text) override {
    auto e = self().Ed();
    // The component editor's machine takes the typed text as well.
    if constexpr (requires { EditorKeyDown(e, key, text); })
      return EditorKeyDown(e, key, text);
    else
      return EditorKeyDown(e, key);
  }
  void MachineKeyUp(TKey key) override {
    auto e = self().Ed();
    EditorKeyUp(e, key);
  }
  void MachineChooseTool(int kind) override {
    auto e = self().Ed();
    ChooseTool(e, kind);
  }
  void MachineArmZoomArea() override {
    auto e = self().Ed();
    ArmZoomArea(e);
  }
  void MachineChooseLayerMove() override {
    auto e = self().Ed();
    ChooseLayerMove(e);
  }
  void MachineSelectLayerRow(int row) override {
    auto e = self().Ed();
    SelectLayerRow(e, row);
  }
  void MachineUndo(bool redo) override {
    auto e = self().Ed();
    if (redo) RedoCommand(e);
    else UndoCommand(e);
  }
  void EditItemClick(TEditItem item) override {
    {
      auto e = self().Ed();
      switch (item) {
        case TEditItem::Cut: CutCommand(e); break;
        case TEditItem::Copy: CopyCommand(e); break;
        case TEditItem::Paste: PasteCommandEd(e); break;
        case TEditItem::Delete: DeleteCommand(e); break;
        case TEditItem::SelectAll: SelectAllCommand(e); break;
        case TEditItem::RotateSelect: RotateSelectionCommand(e); break;
      }
    }
    AfterEditItem();
  }
  // After an Edit item ran on the selection.
  virtual void AfterEditItem() {}
  // The machine's stale popup and hover targets dropped (the working item changed).
  void DropStaleMachineTargets() {
    auto e = self().Ed();
    DropStaleTargets(e);
  }
  // The machine's overlay (rubber band, zoom area, a gesture in progress) over the drawing.
  void DrawMachineOverlay() {
    auto e = self().Ed();
    DrawEditorOverlay(e);
  }

 private:
  Form& self() { return static_cast<Form&>(*this); }
};

}  // namespace libedit
