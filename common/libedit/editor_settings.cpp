/*
 * Derives the display unit from the three checks and passes the dialog folders on to the shared
 * rule for folders that cannot be written.
 */
#include "common/libedit/editor_settings.h"

#include "common/data_file.h"
#include "common/units.h"

namespace libedit {

void SetUnitFromChecks(TEditorSettings& s) {
  // Must run again after a check changes.
  const common::DisplayUnit unit = common::UnitFromChecks(s.NM_mm, s.NM_mil, s.NM_inch);
  s.UnitLabel = std::string(common::UnitName(unit));
  s.UnitFactor = common::UnitFactorOf(unit);
}

void KeepDialogFoldersWritable(TEditorSettings& s) {
  common::KeepDialogFoldersWritable({s.ProgramFolder, s.RunTimeFolder}, s.opendir, s.savedir);
}

}  // namespace libedit
