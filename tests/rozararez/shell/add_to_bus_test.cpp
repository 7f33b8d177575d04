#include "rozararez/shell/add_to_bus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "platform/dialogs.h"
#include "rozararez/model/arrays.h"
#include "rozararez/shell/texts.h"
#include "tests/support/qt_environment.h"

namespace rozararez {
namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// A bus carrying the nets named, in that order.
Schematic BusOf(const std::vector<std::string>& names) {
  Schematic doc;
  const int b = TakeSlot(doc.SchBuses);
  doc.SchBuses[b].used = true;
  for (const std::string& name : names) {
    const int n = TakeSlot(doc.SchNets);
    doc.SchNets[n].used = true;
    doc.SchNets[n].name = name;
    doc.SchBuses[b].memberNets.push_back(n);
  }
  return doc;
}

// Execute, with `act` run on the window once it is shown.
bool ExecuteWith(TForm4& w, const Schematic& doc, int bus, const std::string& preset,
                 const std::function<void(TForm4&)>& act) {
  QTimer::singleShot(0, &w, [&w, act] { act(w); });
  return w.Execute(doc, bus, preset);
}

TEST(AddToBusWindow, AMemberChosenFromTheListIsTheNameAccepted) {
  const Schematic doc = BusOf({"D0", "D1", "CLK"});
  TForm4 w;
  QStringList listed;
  const bool ok = ExecuteWith(w, doc, 0, "Новая сеть", [&listed](TForm4& f) {
    for (int i = 0; i < f.ListBox1->count(); ++i) listed << f.ListBox1->item(i)->text();
    EXPECT_EQ(f.Edit1->text(), "Новая сеть");
    f.ListBox1->setCurrentRow(1);
    f.ListBox1Click();
    f.Button1->click();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(listed, QStringList({"D0", "D1", "CLK"}));
  EXPECT_EQ(w.BusNetName, "D1");

  // The preset name typed over and accepted; no bus lists nothing.
  EXPECT_TRUE(ExecuteWith(w, doc, -1, "Новая сеть", [](TForm4& f) {
    EXPECT_EQ(f.ListBox1->count(), 0);
    f.Edit1->setText("ADDR");
    f.Button1Click();
  }));
  EXPECT_EQ(w.BusNetName, "ADDR");
}

// «Доступные» is reached and chosen from by keys as by the mouse: Tab takes the focus to the
// list without choosing, each arrow chooses the row it comes to, Enter accepts.
TEST(AddToBusWindow, TheListIsReachedAndChosenFromByKeys) {
  const Schematic doc = BusOf({"D0", "D1", "CLK"});
  TForm4 w;
  const bool ok = ExecuteWith(w, doc, 0, "Новая сеть", [](TForm4& f) {
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Edit1->setFocus();
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.ListBox1);
    EXPECT_EQ(f.Edit1->text(), "Новая сеть") << "the focus chooses nothing";
    QTest::keyClick(f.ListBox1, Qt::Key_Down);
    EXPECT_EQ(f.Edit1->text(), "D0");
    QTest::keyClick(f.ListBox1, Qt::Key_Down);
    EXPECT_EQ(f.Edit1->text(), "D1");
    QTest::keyClick(f.ListBox1, Qt::Key_Return);
    if (f.isVisible()) f.reject();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(w.BusNetName, "D1");
}

// Every way out other than OK is Cancel and keeps the name accepted before, the close box too.
TEST(AddToBusWindow, CancelEscapeAndTheCloseBoxAcceptNothing) {
  const Schematic doc = BusOf({"D0"});
  const std::pair<const char*, std::function<void(TForm4&)>> closings[] = {
      {"Cancel", [](TForm4& f) { f.Button2->click(); }},
      {"Escape", [](TForm4& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"close box", [](TForm4& f) { f.close(); }},
  };
  for (const auto& [name, close] : closings) {
    SCOPED_TRACE(name);
    TForm4 w;
    w.BusNetName = "EARLIER";
    EXPECT_FALSE(ExecuteWith(w, doc, 0, "Новая сеть", [&close = close](TForm4& f) {
      f.Edit1->setText("D0");
      close(f);
    }));
    EXPECT_EQ(w.BusNetName, "EARLIER");
  }
}

// A name of another member net makes the net the wire comes from and that member one net: OK
// asks message 41 first, No leaves the window open with nothing accepted. A pin's new wire, or
// the net's own name, joins nothing and is taken without a question.
TEST(AddToBusWindow, ANameThatJoinsTwoNetsIsAskedFirst) {
  const Schematic doc = BusOf({"D0", "D1"});
  struct Case {
    const char* what;
    int joining;  // the net the wire comes from; -1: a pin
    const char* typed;
    bool asked;
  } cases[] = {
      {"a pin's wire takes a member", -1, "D1", false},
      {"the net's own name", 0, "D0", false},
      {"a new name", 0, "D7", false},
      {"another member", 0, "D1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
      std::vector<std::string> asked;
      const platform::ScopedDialogHook hook{[&](const platform::DialogRequest& r) {
        asked.push_back(r.text);
        return platform::DialogAnswer{answer, {}};
      }};
      TForm4 w;
      w.BusNetName = "EARLIER";
      bool stayedOpen = false;
      QTimer::singleShot(0, &w, [&] {
        w.Edit1->setText(c.typed);
        w.Button1->click();
        stayedOpen = w.isVisible();
        if (stayedOpen) w.Button2->click();
      });
      const bool accepted = w.Execute(doc, 0, "Новая сеть", c.joining);
      const bool refused = c.asked && answer == platform::MsgResult::No;
      EXPECT_EQ(asked, c.asked ? std::vector<std::string>{w.JoinQuestion}
                               : std::vector<std::string>{});
      EXPECT_EQ(stayedOpen, refused);
      EXPECT_EQ(accepted, !refused);
      EXPECT_EQ(w.BusNetName, refused ? "EARLIER" : c.typed);
    }
  }
}

TEST(AddToBusWindow, TakesItsTextsFromTheLanguageTables) {
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[kLangAddToBus][0].Text = "Add to bus";
  lang.LangForms[kLangAddToBus][3].Text = "Add as:";
  lang.LangForms[kLangAddToBus][5].Text = "Cancel";
  TForm4 w;
  w.ApplyLanguage(lang);
  EXPECT_EQ(w.windowTitle(), "Add to bus");
  EXPECT_EQ(w.StaticText1->text(), "Add as:");
  EXPECT_EQ(w.StaticText2->text(), "Доступные:");
  EXPECT_EQ(w.Button1->text(), "OK");
  EXPECT_EQ(w.Button2->text(), "Cancel");
  EXPECT_EQ(w.Edit1->text(), "Новая сеть");
}

}  // namespace
}  // namespace rozararez
