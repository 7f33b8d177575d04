#pragma once
// The pad windows of the pattern editor: "Вывод" (TForm12, one pad, modal), "Параметры выводов"
// (TForm3, the pattern's default pad) with its side panel "Стандарты" (TForm7, the pad
// standards), "Параметры установки" (TForm4) and "Установка выводов" (TForm5), and the vertex
// window TForm15 they share. They are made once at start-up, centred on the screen and kept above
// the main window; what their buttons do is patterns/dialogs/.
#include <memory>
#include <string_view>

#include "common/polygon.h"

class QWidget;

namespace patterns {

struct PadrennProgram;
struct TDialogHooks;

class TPadWindows {
 public:
  TPadWindows(PadrennProgram& p, TDialogHooks hooks, QWidget* parent);
  ~TPadWindows();
  TPadWindows(const TPadWindows&) = delete;
  TPadWindows& operator=(const TPadWindows&) = delete;

  // The window of a language table ("TForm3", "TForm4", "TForm5", "TForm7", "TForm12",
  // "TForm15"); nullptr otherwise.
  QWidget* Window(std::string_view name) const;
  void ApplyUnitLabels();

  // N35: an index naming no live pad opens nothing.
  void ShowPadProperties(int pad);
  void ShowPadParameters();   // N_ContParam, SBConts
  // Another pattern became current (or the list changed under it): an open "Параметры выводов"
  // shows that pattern's default pad, so that its OK never writes into a pattern it did not show;
  // what was typed there and never confirmed changes no pattern.
  void PatternReplaced();
  void ShowPlacementDefaults();  // N42
  void ShowPadPlacement();       // N43
  // The vertex window's count and alignment, for pads drawn without vertices; nullptr while its
  // count box holds no count.
  const common::TPolygonStyle* PolygonStyle();
  // The standards written when they changed; a failure is shown.
  void SavePadStandards();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace patterns
