/*
 * Checks how ReadRegistryLibs turns numbered registry values into two lists, the connected
 * libraries from clib1 up and the known ones from allib0 up, first with no key and then as values
 * are added.
 */
#include "symbols/shell/registry_libs.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/support/temp_folder.h"

namespace symbols {
namespace {

TEST(RegistryLibs, ConnectedWithoutCountAreTenKnownFollowAllcount) {
  vqtest::TempFolder tmp;
  platform::Registry reg(tmp / "r.ini");
  TSearchLibraryLists l = ReadRegistryLibs(reg);
  EXPECT_EQ(l.connected, std::vector<std::string>(10));
  EXPECT_TRUE(l.known.empty());
  EXPECT_FALSE(reg.KeyExists(kSchematicLibsKey));  // never created here

  reg.WriteString(kSchematicLibsKey, "clib1", "/a.eli");
  reg.WriteString(kSchematicLibsKey, "clib3", "/c.eli");
  // allcount is the last index, not a count: 1 takes in allib0 and allib1.
  reg.WriteInteger(kSchematicLibsKey, "allcount", 1);
  reg.WriteString(kSchematicLibsKey, "allib0", "/k0.eli");
  reg.WriteString(kSchematicLibsKey, "allib1", "/k1.eli");
  l = ReadRegistryLibs(reg);
  ASSERT_EQ(l.connected.size(), 10u);
  EXPECT_EQ(l.connected[0], "/a.eli");
  EXPECT_EQ(l.connected[1], "");
  EXPECT_EQ(l.connected[2], "/c.eli");
  EXPECT_EQ(l.known, (std::vector<std::string>{"/k0.eli", "/k1.eli"}));

  // clibcount is a true count, so 2 drops clib3; allcount -1 puts the last index before 0 and
  // leaves nothing.
  reg.WriteInteger(kSchematicLibsKey, "clibcount", 2);
  reg.WriteInteger(kSchematicLibsKey, "allcount", -1);
  l = ReadRegistryLibs(reg);
  EXPECT_EQ(l.connected, (std::vector<std::string>{"/a.eli", ""}));
  EXPECT_TRUE(l.known.empty());
  reg.WriteString(kSchematicLibsKey, "allcount", "x");
  EXPECT_TRUE(ReadRegistryLibs(reg).known.empty());
}

}  // namespace
}  // namespace symbols
