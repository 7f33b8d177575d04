// The board's table windows as a user meets them: "Создание таблицы" from the table tool's
// press, typed into with key events, and the tables it makes read back from the board file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "layout/shell/file_commands.h"
#include "layout/shell/property_windows.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kBoardTableWindowsEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// Answers the next modal window of class W once it is up.
template <class W>
void AnswerNext(std::function<void(W&)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*w);
    }
  });
  timer->start();
}

class BoardTableWindows : public testing::EditorWindow {
 protected:
  void Type(QLineEdit* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // A press of the table tool at (x, y), the window answered by `answer`.
  void CreateAt(double x, double y, std::function<void(TForm36&)> answer) {
    Button("SBTable");
    AnswerNext<TForm36>(std::move(answer));
    Click(x, y);
    Click(x, y, Qt::RightButton);  // back to selecting
  }
  std::vector<const TPTable*> Tables() {
    std::vector<const TPTable*> live;
    for (const TPTable& t : B().BoardTables)
      if (t.alive) live.push_back(&t);
    return live;
  }
};

// A font chosen in "Создание таблицы" and given up with the window is not the next table's,
// however the window was given up; a font chosen with "Создать" stays for the next one.
TEST_F(BoardTableWindows, AFontChosenInAWindowGivenUpIsGivenUpWithIt) {
  const auto chooseFont = [](TForm36& w, const char* family, int size) {
    AnswerNext<QFontDialog>([family, size](QFontDialog& f) {
      f.setCurrentFont(QFont(QString::fromUtf8(family), size));
      f.accept();
    });
    QTest::mouseClick(w.Button3, Qt::LeftButton);
  };
  const std::function<void(TForm36&)> giveUps[] = {
      [](TForm36& w) { QTest::mouseClick(w.Button2, Qt::LeftButton); },
      [](TForm36& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](TForm36& w) { w.close(); },
  };
  std::string made = "Arial";
  int madeSize = 8;
  for (std::size_t i = 0; i < std::size(giveUps); ++i) {
    SCOPED_TRACE(i);
    CreateAt(20, 20 + 20.0 * static_cast<double>(i), [&](TForm36& w) {
      chooseFont(w, "DejaVu Serif", 14);
      giveUps[i](w);
    });
    const std::size_t before = Tables().size();
    CreateAt(20, 20 + 20.0 * static_cast<double>(i),
             [](TForm36& w) { QTest::mouseClick(w.Button1, Qt::LeftButton); });
    ASSERT_EQ(Tables().size(), before + 1);
    EXPECT_EQ(Tables().back()->fontName, made);
    EXPECT_EQ(Tables().back()->fontSize, madeSize);
    // A font chosen and kept: the next table's too.
    CreateAt(80, 20 + 20.0 * static_cast<double>(i), [&](TForm36& w) {
      chooseFont(w, "DejaVu Sans Mono", 9 + static_cast<int>(i));
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    });
    made = Tables().back()->fontName;
    madeSize = Tables().back()->fontSize;
    EXPECT_EQ(madeSize, 9 + static_cast<int>(i));
  }
}

}  // namespace
}  // namespace layout
