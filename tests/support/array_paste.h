// The places an array paste put its copies at, checked against the pitch the user typed: both
// programs lay a 3 x 2 array out the same way, whatever their grid.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/ui/small_dialogs.h"

namespace vqtest {

// Answers the array-paste window the next time it shows: by default 3 columns, 2 rows, 10 apart
// each way (in the unit the window shows), else the columns, rows and spacings given, then OK.
// A window still up after its OK (the paste refused) is closed with "Отмена". `Shown()` tells
// whether it came, `Refused()` whether its OK left it up.
class ArrayPasteAnswer {
 public:
  explicit ArrayPasteAnswer(std::array<QString, 4> texts = {"3", "2", "10", "10"}) {
    QObject::connect(&timer_, &QTimer::timeout, [this, texts] {
      auto* w = dynamic_cast<commonui::TForm16*>(QApplication::activeModalWidget());
      if (w == nullptr) return;
      if (shown_) {
        refused_ = true;
        w->Button2->click();
        return;
      }
      shown_ = true;
      w->Edit1->setText(texts[0]);
      w->Edit2->setText(texts[1]);
      w->Edit3->setText(texts[2]);
      w->Edit4->setText(texts[3]);
      w->Button1->click();
    });
    timer_.start(5);
  }
  bool Shown() const { return shown_; }
  bool Refused() const { return refused_; }

 private:
  QTimer timer_;
  bool shown_ = false;
  bool refused_ = false;
};

// `at` holds each copy's offset from the original; sorted, it must be the 3 x 2 array of 30.
inline void ExpectThreeByTwoArrayOf30(std::vector<std::pair<double, double>> at) {
  std::sort(at.begin(), at.end());
  const std::vector<std::pair<double, double>> want = {{0, 0},  {0, 30}, {30, 0},
                                                       {30, 30}, {60, 0}, {60, 30}};
  ASSERT_EQ(at.size(), want.size());
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_NEAR(at[i].first, want[i].first, 1e-9) << i;
    EXPECT_NEAR(at[i].second, want[i].second, 1e-9) << i;
  }
}

}  // namespace vqtest
