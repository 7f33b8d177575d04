#include "common/ui/library_wizard.h"

#include <gtest/gtest.h>

namespace commonui {
namespace {

// A component library typed without its extension must be looked for as ".eli", not as the
// pattern libraries' ".lib".
TEST(LibraryWizard, TheOpenDialogOffersTheKindsOwnFiles) {
  const TLibraryFileFilter components = LibraryFileFilter(common::LibraryKind::Component);
  EXPECT_EQ(components.defaultSuffix.toStdString(), "eli");
  EXPECT_EQ(components.filter.toStdString(), "Библиотеки компонентов (*.eli)");
  const TLibraryFileFilter patterns = LibraryFileFilter(common::LibraryKind::Pattern);
  EXPECT_EQ(patterns.defaultSuffix.toStdString(), "lib");
  EXPECT_EQ(patterns.filter.toStdString(), "*.lib");
}

}  // namespace
}  // namespace commonui
