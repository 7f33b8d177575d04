#include "common/libedit/ui/dialog_set.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <string>

namespace libedit {
namespace {

// A dialog window with one length box, so one unit label.
class TLengthWindow : public commonui::TDialogFrame {
 public:
  TLengthWindow(const char* name, QWidget* parent) : TDialogFrame(name, "", parent) {
    auto* g = new QGridLayout(this);
    Row(g, 0, Label("StaticText1", "X:"), LengthBox("Edit1"), true);
  }
  QString Unit() const { return findChild<QLabel*>("Unit_Edit1")->text(); }
};

struct FakeSettings {
  std::string UnitLabel;
};
struct FakeProgram {
  FakeSettings Settings;
};
struct FakeHooks {
  int id = 0;
};

// A window made over the program and the hooks, as the editors' windows are.
class TMadeWindow : public TLengthWindow {
 public:
  TMadeWindow(FakeProgram& p, const FakeHooks& h, const char* name, QWidget* parent)
      : TLengthWindow(name, parent), program(&p), hooks(&h) {}
  FakeProgram* program;
  const FakeHooks* hooks;
};

// Windows are found by their language tables' names, plain ones too; the unit labels go to the
// dialog windows only; made windows get the set's program and hooks.
TEST(DialogSet, FindsWindowsByNameAndGivesTheProgramsUnit) {
  QWidget owner;
  FakeProgram program;
  program.Settings.UnitLabel = "mil";
  TProgramDialogSet<FakeProgram, FakeHooks> set(program, FakeHooks{7});
  TLengthWindow* a = set.Add(new TLengthWindow("TForm3", &owner));
  TMadeWindow* b = set.Make<TMadeWindow>("TForm12", &owner);
  auto* plain = set.Add(new QWidget(&owner));
  plain->setObjectName("TForm15");

  EXPECT_EQ(set.Window("TForm3"), a);
  EXPECT_EQ(set.Window("TForm12"), b);
  EXPECT_EQ(set.Window("TForm15"), plain);
  EXPECT_EQ(set.Window("TForm1"), nullptr) << "no prefix match";
  EXPECT_EQ(set.Window("TForm"), nullptr);
  EXPECT_EQ(b->program, &program);
  EXPECT_EQ(b->hooks->id, 7);
  EXPECT_EQ(b->hooks, &set.hooks) << "the set's own copy, alive as long as the set";

  set.ApplyUnitLabels();
  EXPECT_EQ(a->Unit(), "mil");
  EXPECT_EQ(b->Unit(), "mil");
  program.Settings.UnitLabel = "mm";
  set.ApplyUnitLabels();
  EXPECT_EQ(a->Unit(), "mm");
}

}  // namespace
}  // namespace libedit
