// What the windows say when they refuse a value comes from the program's message table, so that
// a language file translates it as it translates every other message.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "common/patternops.h"
#include "tests/symbols/dialogs/attach_bench.h"
#include "tests/symbols/shell/dialog_windows.h"

namespace symbols::testing {
namespace {

class RefusalTexts : public DialogWindows {
 protected:
  // Every message replaced by its number, as a language file of another language replaces it.
  void NumberEveryMessage() {
    std::vector<std::string>& messages = P().Lang.LangMessages;
    for (std::size_t i = 0; i < messages.size(); ++i) messages[i] = "#" + std::to_string(i);
  }
  // A text made of message numbers, counts and punctuation only: no word of the built-in texts.
  static bool FromTheTable(const std::string& shown) {
    if (shown.find('#') == std::string::npos) return false;
    for (unsigned char c : shown)
      if (c >= 0x80) return false;
    return true;
  }
};

TEST_F(RefusalTexts, EveryRefusalIsAMessageOfTheTable) {
  Start();
  NumberEveryMessage();

  // "Параметры установки": a pitch of 0.
  Action("N_PlaceProp")->trigger();
  Type("TForm2", "Edit1", "0");
  Click("TForm2", "Button1");
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(FromTheTable(Texts()[0])) << Texts()[0];

  // The panel: more pins on a side than a symbol takes.
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  auto* left = Child<QLineEdit>("Edit3");
  left->setText("999999999");
  emit left->textEdited(left->text());
  const std::string status = Child<QLabel>("StatusPanel0")->text().trimmed().toStdString();
  EXPECT_TRUE(FromTheTable(status)) << status;

  // "Привязка к корпусу": a matrix past the most pads a pattern holds.
  TComRecord matrix = PadRow(3, "BGA", false);
  matrix.count2 = 3;
  matrix.flags = {true, true, true, true};
  common::RebuildParametricPads(matrix, common::PadRingLayers::Untouched);
  P().Doc.current[0].pattern = matrix;
  std::string told = "not shown";
  QTimer::singleShot(0, form_.get(), [&] {
    for (const auto& [box, text] : {std::pair{"Edit4", "181"}, std::pair{"Edit5", "182"}}) {
      In<QLineEdit>("TForm11", box)->selectAll();
      QTest::keyClicks(In<QLineEdit>("TForm11", box), text);
    }
    told = In<QLabel>("TForm11", "Label5")->text().toStdString();
    Click("TForm11", "Button2");
  });
  Action("N_ElToCom")->trigger();
  EXPECT_TRUE(FromTheTable(told)) << told;
}

}  // namespace
}  // namespace symbols::testing
