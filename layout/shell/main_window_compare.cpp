// The Trace menu's comparison with a schematic and the red highlight of its window.
#include "common/ui/language_applier.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/editor/selection.h"
#include "layout/shell/compare_window.h"
#include "layout/shell/main_window.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"

namespace layout {
namespace {

// Pure red is below 1000, which the component drawing takes for an ordinary colour and replaces
// by the layer colours; one step of blue makes it a highlight colour that looks the same.
constexpr TColor kCompareRed = common::RGB(255, 0, 1);

}  // namespace

void TForm1::N_SchemClick() {
  if (!fileUi_.chooseOpenFile) return;
  const auto chosen = fileUi_.chooseOpenFile(SchematicFilter(program_));
  if (!chosen || chosen->empty()) return;
  const bool compared = CompareWithRozararez(program_, *chosen, comparison_);
  UpdateRecentMenu();
  program_.View.Flags.RedrawNeeded = true;
  if (!compared) return;
  if (comparison_.RozararezDifferences.empty()) {
    // A window still open lists the comparison before this one.
    if (form44_ != nullptr) form44_->close();
    platform::ShowMessage(program_.Message(kMsgNoDifferences));
    return;
  }
  if (form44_ == nullptr) {
    form44_ = new TForm44(program_, comparison_, this);
    commonui::ApplyLanguageForm(form44_, program_.Lang, LanguageProgram(), kLangCompare);
    form44_->HighlightDifference = [this](const TRozararezDifference& d) {
      HighlightDifference(d);
    };
  }
  form44_->ShowComparison();
}

void TForm1::HighlightDifference(const TRozararezDifference& d) {
  RedrawAll(program_.View, *this);
  TView& v = program_.View.MainView;
  if (v.Canvas && CompareTargetAlive(program_, comparison_, d)) {
    TBoardPaintState state = MakePaintState(program_);
    TBoardPaintContext context;
    FillPaintContext(context);
    // The drawing options as the full repaint sets them (current layer, show mode).
    BoardPainters(program_.Model, state, context);
    const auto b = static_cast<std::size_t>(d.board);
    ViewSetColor(v, kCompareRed);
    if (d.kind == rdPadCount) {
      DrawComponent(program_.Model.BoardComponents[b], v, context.Components);
    } else if (d.kind != rdMissingComponent) {
      context.Nets.ViewScale = v.Scale;
      DrawNetHighlight(program_.Model.BoardNets[b], v, program_.Model.BoardLayers, context.Nets);
      HighlightNetPins(program_.Model, v, d.board, context.Components);
    }
    ViewSetColor(v, common::clBlack);
    ViewScaledPenWidth(v);
  }
  Image1->update();
}

}  // namespace layout
