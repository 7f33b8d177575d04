// The font window as the schematic's windows open it, on a machine that lacks the font they
// name: given OK untouched, the name stays the one the document holds; a font chosen is taken.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "rozararez/shell/sheet_host.h"
#include "sheets/ui/bom_dialog.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/qt_environment.h"

namespace {

const auto* const kFontWindowsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// A name no machine has: the font window shows its substitute.
constexpr const char* kMissingFont = "Quorsen Missing Sans";

// `open` run with the font window it opens answered by `answer`; false when none opened.
bool AnswerFontWindow(const std::function<void()>& open,
                      const std::function<void(QFontDialog&)>& answer) {
  return vqtest::InModal<QFontDialog>(open, answer);
}

class SchematicFontWindows : public rozararez::test::StartedProgram {
 protected:
  struct Case {
    const char* window;
    std::function<std::string&()> name;  // the font name the window's button presets and sets
    std::function<int&()> size;
    std::function<void()> press;         // the window's font button, as the user reaches it
    std::function<void()> close = [] {};
  };

  std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"the page window's zone font",
                     [this]() -> std::string& { return form_->Sheets().Host.CurrentPage().zoneFontName; },
                     [this]() -> int& { return form_->Sheets().Host.CurrentPage().zoneFontSize; },
                     [this] {
                       Item("N_Page")->trigger();
                       QWidget* page = vqtest::ShownWindow("Form20");
                       ASSERT_NE(page, nullptr);
                       // The zone font is the zones' own: offered with the zones marked.
                       auto* zones = page->findChild<QCheckBox*>("CheckBox3");
                       if (!zones->isChecked()) zones->click();
                       page->findChild<QPushButton*>("Button5")->click();
                     },
                     [] {
                       if (QWidget* page = vqtest::ShownWindow("Form20"))
                         page->findChild<QPushButton*>("Button3")->click();
                     }});
    cases.push_back({"the drawing font", [this]() -> std::string& { return program_->Settings.TextFontName; },
                     [this]() -> int& { return program_->Settings.TextFontSize; },
                     [this] { Item("ND_Font")->trigger(); }});
    cases.push_back({"the bill of materials' font",
                     [this]() -> std::string& { return form_->BomDialog().BomFont.name; },
                     [this]() -> int& { return form_->BomDialog().BomFont.size; },
                     [this] {
                       form_->BomDialog().show();
                       form_->BomDialog().Button6->click();
                     },
                     [this] { form_->BomDialog().Button5Click(); }});
    return cases;
  }
};

TEST_F(SchematicFontWindows, OkUntouchedKeepsAFontNameTheMachineLacks) {
  ASSERT_FALSE(QFontDatabase::hasFamily(kMissingFont));
  form_->show();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.window);
    c.name() = kMissingFont;
    c.size() = 9;
    QString shown;
    ASSERT_TRUE(AnswerFontWindow(c.press, [&](QFontDialog& d) {
      shown = d.currentFont().family();
      d.accept();
    })) << "no font window";
    EXPECT_NE(shown.toStdString(), kMissingFont) << "the machine has the font after all";
    EXPECT_EQ(c.name(), kMissingFont);
    EXPECT_EQ(c.size(), 9);
    // A font the user chooses is taken.
    ASSERT_TRUE(AnswerFontWindow(c.press, [](QFontDialog& d) {
      d.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
      d.accept();
    }));
    EXPECT_EQ(c.name(), "DejaVu Serif");
    EXPECT_EQ(c.size(), 14);
    c.close();
  }
}

}  // namespace
