#pragma once
// The coordinate boxes of the library editors' layer objects windows as the user finds them: the
// box that shows beside a caption ("X1:" .. "Y3:") is the one under the pointer just right of it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>

namespace vqtest {

inline constexpr const char* kCoordinateCaptions[6] = {"X1:", "Y1:", "X2:", "Y2:", "X3:", "Y3:"};

// The edit box a user clicks beside the caption `caption` of `window` (shown), or nullptr when
// no such caption shows or nothing editable lies beside it.
inline QLineEdit* BoxBesideCaption(QWidget* window, const char* caption) {
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text() != QString::fromUtf8(caption)) continue;
    const QPoint beside =
        l->mapTo(window, QPoint(l->width() + 12, l->height() / 2));
    for (QWidget* w = window->childAt(beside); w != nullptr && w != window; w = w->parentWidget())
      if (auto* box = qobject_cast<QLineEdit*>(w)) return box;
  }
  return nullptr;
}

// Every caption has a box of its own beside it, the one named for it (Edit1 .. Edit6 in the
// order of the captions): no box lies over another.
inline void ExpectABoxBesideEachCaption(QWidget* window) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kCoordinateCaptions[i]);
    QLineEdit* box = BoxBesideCaption(window, kCoordinateCaptions[i]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName().toStdString(), "Edit" + std::to_string(i + 1));
  }
}

// Types `text` into the box beside `caption` as a user does: a click into it, all of it selected,
// the keys.
inline void TypeBesideCaption(QWidget* window, const char* caption, const char* text) {
  QLineEdit* box = BoxBesideCaption(window, caption);
  ASSERT_NE(box, nullptr) << caption;
  QTest::mouseClick(box, Qt::LeftButton);
  box->selectAll();
  QTest::keyClicks(box, QString::fromUtf8(text));
}

}  // namespace vqtest
