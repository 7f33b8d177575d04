#include "symbols/shell/program_state.h"

#include "symbols/shell/texts.h"

namespace symbols {

SymbrantProgram::SymbrantProgram() : TEditorProgram(LanguageProgram(), kMsgEditorCaption) {}

namespace {

// Each placement default of new pins and texts beside the setting that stores it.
template <class Copy>
void EachPlacementSetting(PlacementDefaults& d, SymbrantSettings& s, Copy copy) {
  copy(d.spacingX, s.contdx);
  copy(d.spacingY, s.contdy);
  copy(d.pinType, s.conttp);
  copy(d.showName, s.contname);
  copy(d.pinLength, s.pinlength);
  copy(d.alignToConnection, s.contalign);
  copy(d.fontSize, s.fontsize);
  copy(d.fontColor, s.fontcolor);
}

}  // namespace

void PlacementFromSettings(SymbrantProgram& p) {
  EachPlacementSetting(p.Doc.defaults, p.Settings, [](auto& d, const auto& s) { d = s; });
}

void PlacementToSettings(SymbrantProgram& p) {
  EachPlacementSetting(p.Doc.defaults, p.Settings, [](const auto& d, auto& s) { s = d; });
}

}  // namespace symbols
