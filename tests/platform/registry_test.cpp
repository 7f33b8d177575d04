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

// Two copies of a program on one settings file, each writing back every value as it closes (the
// values it read and the one the user changed): what the first changed stays unless the second
// changed the same value, whose last write wins. The copies share the file as separate runs do,
// also where they run in one process.
TEST_F(RegistryTest, TwoCopiesKeepWhatEachChanged) {
  {
    Registry first(File());
    first.WriteInteger("Tvq/Default", "A", 1);
    first.WriteInteger("Tvq/Default", "B", 1);
    first.WriteInteger("Tvq/Default", "C", 1);
    ASSERT_TRUE(first.Flush());
  }
  {
    Registry one(File());
    Registry two(File());
    const auto closeWith = [](Registry& r, int a, int b, int c) {
      r.WriteInteger("Tvq/Default", "A", a);
      r.WriteInteger("Tvq/Default", "B", b);
      r.WriteInteger("Tvq/Default", "C", c);
      return r.Flush();
    };
    ASSERT_TRUE(closeWith(one, 2, 1, 2));  // A and C changed
    ASSERT_TRUE(closeWith(two, 1, 3, 3));  // B and C changed, A as read
  }
  Registry r(File());
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "A").value, 2) << "the first copy's change was lost";
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "B").value, 3);
  EXPECT_EQ(r.ReadInteger("Tvq/Default", "C").value, 3) << "the last write of a value wins";
}

}  // namespace
}  // namespace platform
