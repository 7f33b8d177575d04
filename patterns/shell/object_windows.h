#pragma once
// The mounting-hole, shape, point, layer-object and library-name windows of the pattern editor:
// "Свойства отверстия" (TForm16) and "Координаты точек" (TForm17), both modal, and "Установка
// отверстия" (TForm6), "Фигура" (TForm2), "Объекты - Слой" (TForm10) and "Представление
// библиотеки" (TForm11), shown without waiting. What their buttons do is
// patterns/dialogs/object_dialogs.h.
#include <memory>
#include <string_view>

class QWidget;

namespace patterns {

struct PadrennProgram;
struct TDialogHooks;

class TObjectWindows {
 public:
  TObjectWindows(PadrennProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TObjectWindows();
  TObjectWindows(const TObjectWindows&) = delete;
  TObjectWindows& operator=(const TObjectWindows&) = delete;

  QWidget* Window(std::string_view name) const;
  void ApplyUnitLabels();

  void ShowHoleProperties(int hole);  // N75; an index naming no live hole opens nothing
  void ShowHolePlacement();           // N57
  void ShowShapeByCoordinates();      // N28
  void ShowShapePoints(int shape);    // N85; an index naming no shape opens nothing
  void ShowLayerObjects();            // N3, a double click on the layers panel
  void ShowLibraryNames();            // N_LibProp
  // While the layer objects are shown, "Удалить слои" deletes their selected rows instead.
  bool LayerObjectsVisible() const;
  void DeleteLayerObjectRows();
  // The pattern, its layers or the current layer changed: the layer objects shown follow.
  void LayersChanged();
  // Another library put in place: "Представление библиотеки", if open, shows its names.
  void LibraryReplaced();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace patterns
