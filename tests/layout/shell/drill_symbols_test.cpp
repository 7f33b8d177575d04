#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "layout/shell/gerber_export.h"
#include "layout/shell/settings.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

// The drill drawing of the Gerber export: its symbols window and what the marking asks.
namespace {

const auto* const kDrillSymbolsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

class DrillSymbols : public ::testing::Test {
 protected:
  DrillSymbols() {
    settings_.UnitFactor = 3.0;
    settings_.UnitLabel = "mm";
    settings_.MarkFontName = "DejaVu Sans";
    settings_.MarkFontSize = 5;
  }
  layout::TGerberContext Context() {
    return {&board_, &settings_, &common::BuiltInLanguage(layout::LanguageProgram()), &labels_};
  }
  // Answers every box with Yes, recording its text.
  platform::ScopedDialogHook Record() {
    return platform::ScopedDialogHook([this](const DialogRequest& r) {
      asked_.push_back(r.text);
      return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : MsgResult::Yes,
                          {}};
    });
  }
  // The export window shown with the top copper picked and the drill drawing switched on.
  void ShowWithDrills(layout::TExpForm& form) {
    form.FormShow();
    form.ListBox2->item(4)->setSelected(true);
    form.CB_Drills->click();
    ASSERT_TRUE(form.CB_Drills->isChecked());
  }
  template <class W>
  static W* Child(QWidget& form) {
    for (QWidget* w : form.findChildren<QWidget*>())
      if (auto* c = dynamic_cast<W*>(w)) return c;
    return nullptr;
  }
  long Asked(const std::string& text) const { return std::count(asked_.begin(), asked_.end(), text); }

  vqtest::TempFolder folder_;
  layout::Board board_ = layout::testing::FixtureBoard();
  layout::LayoutSettings settings_;
  layout::LabelMenuChecks labels_;
  std::vector<std::string> asked_;
};

// A board of more diameters than there are symbols: the automatic assignment is announced once,
// not again at every redraw of the preview or at the export that follows it.
TEST_F(DrillSymbols, MoreDiametersThanSymbolsAreAssignedOnce) {
  board_ = layout::testing::MakeBoard(2, {layout::testing::MakeComponent(0, 0, 20, 0)}, {});
  for (int i = 1; i <= 20; ++i) board_.BoardComponents[0].pads[i].hole = 0.5 + i * 0.1;
  layout::TExpForm form(nullptr, Context());
  ShowWithDrills(form);
  auto hook = Record();
  form.Button1->click();  // the preview
  auto* preview = Child<layout::TGShowForm>(form);
  ASSERT_NE(preview, nullptr);
  for (int zoom : {3, 4, 6, 7}) preview->ComboBox1->setCurrentIndex(zoom);
  form.SaveDialog1 = [this] { return QString::fromStdString((folder_.Path() / "d.gbr").string()); };
  form.Button4->click();
  preview->hide();
  EXPECT_EQ(Asked(form.Message(40)), 1);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "d.gbr"));
}

// A symbol size or line width left empty (or a lone "-", which the key filter lets through) is no
// number: the export says so and writes no drawing.
TEST_F(DrillSymbols, EmptySizeOrWidthWritesNothing) {
  for (const char* field : {"Edit1", "Edit2"}) {
    for (const char* text : {"", "-"}) {
      SCOPED_TRACE(std::string(field) + " \"" + text + "\"");
      layout::TExpForm form(nullptr, Context());
      ShowWithDrills(form);
      auto* holes = Child<layout::THolesForm>(form);
      ASSERT_NE(holes, nullptr);
      (std::string(field) == "Edit1" ? holes->Edit1 : holes->Edit2)->setText(text);
      const auto file = folder_.Path() / "drawing.gbr";
      form.SaveDialog1 = [&] { return QString::fromStdString(file.string()); };
      asked_.clear();
      auto hook = Record();
      form.Button4->click();
      EXPECT_FALSE(std::filesystem::exists(file));
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0].rfind("Неверное число", 0), 0u) << asked_[0];
    }
  }
}

// The two lengths of the symbols window carry the display unit, the one of the moment it shows.
TEST_F(DrillSymbols, UnitLabelsFollowTheDisplayUnit) {
  layout::TExpForm form(nullptr, Context());
  ShowWithDrills(form);
  auto* holes = Child<layout::THolesForm>(form);
  ASSERT_NE(holes, nullptr);
  for (const char* unit : {"mm", "in", "mil"}) {
    settings_.UnitLabel = unit;
    holes->FormShow();
    for (const char* label : {"Label1", "Label2"}) {
      auto* l = holes->findChild<QLabel*>(label);
      ASSERT_NE(l, nullptr) << label;
      EXPECT_EQ(l->text().toStdString(), unit) << label;
    }
  }
}

}  // namespace
