#pragma once
// The shape, point, layer-object and library-name windows of the component editor:
// "Установка фигуры" (TForm6, shown without waiting) with its point list "Точки полиформы"
// (TForm7, modal), the points of one shape (TForm4, modal), the objects of the current layer
// (TForm3, shown without waiting) and "Представление библиотеки" (TForm10, modal). Made once at
// start-up; what their buttons do is symbols/dialogs/shape_dialogs.h.
#include <memory>
#include <string_view>

class QWidget;

namespace symbols {

struct SymbrantProgram;
struct TDialogHooks;

class TShapeWindows {
 public:
  TShapeWindows(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TShapeWindows();
  TShapeWindows(const TShapeWindows&) = delete;
  TShapeWindows& operator=(const TShapeWindows&) = delete;

  // The window of a language table ("TForm3", "TForm4", "TForm6", "TForm7", "TForm10").
  QWidget* Window(std::string_view name) const;
  void ApplyUnitLabels();

  void ShowShapeByCoordinates();  // N_Shape
  // NS_Points for a shape of the current part: OK records one undo step.
  void ShowShapePoints(int shape);
  void ShowLayerObjects();        // N_LayCoord, a double click on the layers panel
  void ShowLibraryNames();        // N_LibProp
  // N_LDelete while the layer objects window is up: its delete button. False when it is not up.
  bool DeleteInLayerObjects();
  // The component, the part, its layers or the current layer changed: the layer objects shown
  // follow.
  void LayersChanged();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace symbols
