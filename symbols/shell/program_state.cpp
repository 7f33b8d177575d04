#include "symbols/shell/program_state.h"

#include "symbols/shell/texts.h"

namespace symbols {

SymbrantProgram::SymbrantProgram() : TEditorProgram(LanguageProgram(), kMsgEditorCaption) {}

void PlacementFromSettings(SymbrantProgram& p) {
  PlacementDefaults& d = p.Doc.defaults;
  const SymbrantSettings& s = p.Settings;
  d.spacingX = s.contdx;
  d.spacingY = s.contdy;
  d.pinType = s.conttp;
  d.showName = s.contname;
  d.pinLength = s.pinlength;
  d.alignToConnection = s.contalign;
  d.fontSize = s.fontsize;
  d.fontColor = s.fontcolor;
}

void PlacementToSettings(SymbrantProgram& p) {
  const PlacementDefaults& d = p.Doc.defaults;
  SymbrantSettings& s = p.Settings;
  s.contdx = d.spacingX;
  s.contdy = d.spacingY;
  s.conttp = d.pinType;
  s.contname = d.showName;
  s.pinlength = d.pinLength;
  s.contalign = d.alignToConnection;
  s.fontsize = d.fontSize;
  s.fontcolor = d.fontColor;
}

}  // namespace symbols
