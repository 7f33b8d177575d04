#include "platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return tmp_ / "settings.ini"; }
  vqtest::TempFolder tmp_;
};

TEST_F(RegistryTest, ValuesSurviveAReopen) {
  {
    Registry r(File());
    r.WriteInteger("Tvq/Default", "GridStep", -42);
    r.WriteReal("Tvq/Default", "Width", 0.1 + 0.2);
    r.WriteString("Tvq\\Files", "File1", "/home/u/плата.tvq");
    r.WriteBool("Tvq/Default", "ShowGrid", true);
  }
  Registry r(File());
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "GridStep").value, -42);
  EXPECT_EQ(r.ReadReal("Tvq/Default", "Width").value, 0.1 + 0.2);  // bit for bit
  EXPECT_EQ(r.ReadString("Tvq/Files", "File1").value, "/home/u/плата.tvq");
  EXPECT_TRUE(r.ReadBool("Tvq/Default", "ShowGrid").value);
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "ShowGrid").value, 1);  // booleans are integers
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCase) {
  Registry r(File());
  r.WriteInteger("Tvq/Default", "Units", 1);
  EXPECT_TRUE(r.ReadInteger("TVQ/default", "UNITS").ok());
  r.WriteInteger("tvq/DEFAULT", "units", 2);  // overwrites, not a second value
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "Units").value, 2);
  EXPECT_EQ(r.ValueNames("Tvq/Default").size(), 1u);
  EXPECT_TRUE(r.KeyExists("tvq"));
}

TEST_F(RegistryTest, MissingAndWrongTypeAreReported) {
  Registry r(File());
  r.WriteString("Tvq/Default", "Name", "abc");
  r.WriteBinary("Tvq/Default", "Short", {1, 2, 3, 4});
  r.WriteInteger("Tvq/Default", "Count", 3);
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "Nothing").status, RegStatus::Missing);
  EXPECT_EQ(r.ReadInteger("Nokey/Sub", "Count").status, RegStatus::Missing);
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "Name").status, RegStatus::WrongType);
  EXPECT_EQ(r.ReadReal("Tvq/Default", "Short").status, RegStatus::WrongType);
  EXPECT_EQ(r.ReadReal("Tvq/Default", "Count").status, RegStatus::WrongType);
  EXPECT_EQ(r.ReadString("Tvq/Default", "Count").status, RegStatus::WrongType);
}

TEST_F(RegistryTest, DeletesValuesAndKeys) {
  Registry r(File());
  r.WriteInteger("Tvq/Files", "A", 1);
  r.WriteInteger("Tvq/Files", "B", 2);
  r.WriteInteger("Tvq/Default", "C", 3);
  r.DeleteValue("tvq/files", "a");
  EXPECT_FALSE(r.ValueExists("Tvq/Files", "A"));
  r.DeleteKey("TVQ/FILES");
  EXPECT_FALSE(r.KeyExists("Tvq/Files"));
  EXPECT_EQ(r.SubKeys("Tvq"), std::vector<std::string>{"Default"});
}

}  // namespace
}  // namespace platform
