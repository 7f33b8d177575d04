#include "common/ui/choice_keys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

#include "platform/window_rules.h"

namespace commonui {
namespace {

// Tells whether the list is handling a key press now: a change of its current row then comes
// from the user's key, any other change from Qt (the focus) or from the program.
class KeyWatch : public QObject {
 public:
  explicit KeyWatch(QObject* parent) : QObject(parent) {}
  bool keying = false;

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    keying = event->type() == QEvent::KeyPress;
    return false;
  }
};

// Enter in a box presses `search` when there is one, and goes no further in any case.
class EnterSearches : public QObject {
 public:
  EnterSearches(QObject* parent, QAbstractButton* search) : QObject(parent), search_(search) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (search_ != nullptr && search_->isEnabled()) search_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> search_;
};

}  // namespace

void OnRowChosen(QListWidget* list, std::function<void()> choose) {
  auto* watch = new KeyWatch(list);
  list->installEventFilter(watch);
  QObject::connect(list, &QListWidget::itemClicked, watch, [choose](QListWidgetItem*) { choose(); });
  QObject::connect(list, &QListWidget::currentRowChanged, watch,
                   [watch, choose = std::move(choose)](int row) {
                     if (watch->keying && row >= 0) choose();
                   });
}

void OnOtherItemChosen(QComboBox* box, std::function<void(int)> choose) {
  // The box moves to the item chosen before it tells of the choice, in the same event: a move
  // not yet a turn of the event loop old is the choice's own. A move the program made (showing
  // another document) is older than any choice the user makes next.
  auto moved = std::make_shared<bool>(false);
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, moved](int) {
    *moved = true;
    QTimer::singleShot(0, box, [moved] { *moved = false; });
  });
  QObject::connect(box, &QComboBox::activated, box, [moved, choose = std::move(choose)](int item) {
    if (!*moved) return;
    *moved = false;
    choose(item);
  });
}

void SearchOnEnter(QLineEdit* box, QAbstractButton* search) {
  box->installEventFilter(new EnterSearches(box, search));
  if (auto* button = qobject_cast<QPushButton*>(search)) platform::LetEnterPress(box, button);
}

void NothingOnEnter(QLineEdit* box) { box->installEventFilter(new EnterSearches(box, nullptr)); }

}  // namespace commonui
