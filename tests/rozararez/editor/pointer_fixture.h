#pragma once
// The schematic editor's pointer and key handlers run on a model of their own with a recording
// canvas: hosts that count undo steps, restorations and reported failures, and the gestures as
// calls of the handlers at world points.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/press.h"
#include "tests/rozararez/editor/gestures.h"
#include "rozararez/editor/tools.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/model/shapes.h"

namespace rozararez {

struct EditorHost : TEditorHost {
  int undoSteps = 0;
  bool failUndo = false;
  TCursor cursor = TCursor::crDefault;
  void SetCursor(TCursor c) override { cursor = c; }
  void PushUndo() override {
    if (failUndo) throw std::runtime_error("snapshot");
    ++undoSteps;
  }
  std::string Message(int n) override {
    if (n == kMsgPinWord) return "Вывод:";
    if (n == kMsgEditFailed) return "failed";
    return {};
  }
};

struct PointerHost : TPointerHost {
  std::string hint, x, y;
  std::vector<PopupMenuKind> menus;
  int stampDialogs = 0, restored = 0, rotations = 0;
  std::vector<std::string> failures;
  void ShowStatusHint(const std::string& text) override { hint = text; }
  void ShowCoordinates(const std::string& px, const std::string& py) override {
    x = px;
    y = py;
  }
  void ShowStampFieldDialog() override { ++stampDialogs; }
  // A title-block field lying everywhere on the sheet (slot, field), or none.
  std::optional<std::pair<int, int>> stampField;
  bool TrackStampHover(double, double, int& slot, int& field) override {
    slot = stampField ? stampField->first : -1;
    field = stampField ? stampField->second : -1;
    return stampField.has_value();
  }
  void ShowContextMenu(PopupMenuKind kind) override { menus.push_back(kind); }
  void RestoreLastSnapshot() override { ++restored; }
  void ReportFailure(const std::string& text) override { failures.push_back(text); }
  void RotateSelection() override { ++rotations; }
  void ZoomToRect(double x1, double, double x2, double) override { zooms.push_back(x2 - x1); }
  void ReleaseZoomArea() override { ++zoomReleases; }
  void EnableScrollTimer(bool on) override { scrollTimer = on; }
  // The sheet drawn afresh at once (a mark on it taken away).
  void RepaintNow() override { ++repaints; }
  int repaints = 0;
  std::vector<double> zooms;
  int zoomReleases = 0;
  bool scrollTimer = false;
  std::optional<std::filesystem::path> ChoosePicture() override { return picture; }
  bool ImageSlotHeld(std::int32_t slot) override { return slot == heldSlot; }
  std::optional<std::filesystem::path> picture;
  std::int32_t heldSlot = -1;
  // The fixture's settings, which the editor reads.
  const TPointerSettings* settings = nullptr;
  TPointerSettings Settings() const override {
    return settings != nullptr ? *settings : TPointerSettings{};
  }
};

class Pointer : public ::testing::Test, public PointerGestures<Pointer> {
  friend class PointerGestures<Pointer>;

 protected:
  Pointer() {
    std::setlocale(LC_NUMERIC, "C");
    doc_.SheetNames = {"Лист 1"};
    views_.MainView.Canvas = &canvas_;
    views_.MainView.CentreX = 400;
    views_.MainView.CentreY = 300;
    views_.MainView.Width = 800;
    views_.MainView.Height = 600;
    views_.Flags.StartingUp = false;
    pointer_.settings = &settings_;
  }
  // An empty one-sheet document with no editing state and no undo step counted, for tests that
  // run several cases on one fixture.
  void FreshSheet() {
    doc_ = Schematic{};
    doc_.SheetNames = {"Лист 1"};
    editor_.FreshState();
    host_.undoSteps = 0;
  }
  TPointerContext Ctx() { return editor_.Context(); }
  void Tool(const char* button) {
    TCursor c;
    ApplyToolButton(editor_, views_.Flags, *FindToolButton(button), c);
  }
  void Key(int key) {
    TPointerContext c = Ctx();
    FormKeyDown(c, key);
    FormKeyUp(state_, key);
  }
  void Type(const std::string& text) {
    TPointerContext c = Ctx();
    FormKeyPress(c, text);
  }
  // The zoom area as the user sees it: 0 none, 1 armed (its gesture under way, nothing drawn
  // yet), 2 its first corner placed (its frame drawn over the picture).
  int ZoomAreaStage() const {
    if (editor_.Stack().TopGesture() != edit::TGestureKind::ViewArea) return 0;
    platform::RecordingCanvas frame;
    editor_.Stack().DrawOverlay(frame, TMainViewMapping(views_.MainView));
    return frame.CallsOf("Line").empty() ? 1 : 2;
  }
  int LiveShapes() const {
    int n = 0;
    for (const TPShape& s : doc_.SchShapes) n += s.used ? 1 : 0;
    return n;
  }
  int LiveElements() const {
    int n = 0;
    for (const TElement& e : doc_.SchElements) n += e.used ? 1 : 0;
    return n;
  }
  const TPShape& LastShape() const {
    for (auto it = doc_.SchShapes.rbegin(); it != doc_.SchShapes.rend(); ++it)
      if (it->used) return *it;
    throw std::logic_error("no shape");
  }

  Schematic doc_;
  TSchViewState views_;
  TEditorState state_;
  SchOptions opt_;
  EditorHost host_;
  PointerHost pointer_;
  TPointerSettings settings_;
  platform::RecordingCanvas canvas_;
  TEditor editor_{doc_, views_, state_, opt_, host_, pointer_};
};

}  // namespace rozararez
