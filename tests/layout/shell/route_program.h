#pragma once
// The board program as an autorouter run meets it in the window tests: the built-in texts, a
// program folder of the test's own (for the recovery file the run writes), the factory trace
// settings and the rule check after routing as the test asks.
#include <filesystem>

#include "common/langtables.h"
#include "layout/shell/program_state.h"
#include "layout/shell/settings.h"
#include "layout/shell/texts.h"

namespace vqtest {

inline void PrepareRouteProgram(layout::LayoutProgram& p, const std::filesystem::path& folder,
                                bool checkauto) {
  p.Lang = common::BuiltInLanguage(layout::LanguageProgram());
  p.ProgramFolder = folder;
  layout::SetTracesDefaults(p.Settings);
  p.Settings.checkauto = checkauto;
}

}  // namespace vqtest
