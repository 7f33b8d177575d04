/*
 * Keeps a column of radio buttons whose ids in the button group equal their positions in buttons_,
 * so the checked id serves directly as the item index.
 */
#include "common/ui/radio_group.h"

#include <QSignalBlocker>

namespace commonui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), layout_(new QVBoxLayout(this)) {
  group_.setExclusive(true);
}

void RadioGroup::SetItems(const QStringList& items) {
  const int keep = ItemIndex();
  // Surplus buttons go from the end, so the ids of those left still match their positions.
  while (buttons_.size() > static_cast<std::size_t>(items.size())) {
    group_.removeButton(buttons_.back());
    delete buttons_.back();
    buttons_.pop_back();
  }
  for (int i = 0; i < items.size(); ++i) {
    if (static_cast<std::size_t>(i) == buttons_.size()) {
      auto* b = new QRadioButton(this);
      layout_->addWidget(b);
      group_.addButton(b, i);
      buttons_.push_back(b);
    }
    buttons_[static_cast<std::size_t>(i)]->setText(items[i]);
  }
  SetItemIndex(keep < items.size() ? keep : -1);
}

QStringList RadioGroup::Items() const {
  QStringList out;
  for (const QRadioButton* b : buttons_) out << b->text();
  return out;
}

int RadioGroup::ItemIndex() const { return group_.checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  const QSignalBlocker block(&group_);
  if (index >= 0 && static_cast<std::size_t>(index) < buttons_.size()) {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
  } else if (QAbstractButton* b = group_.checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // just while the choice is cleared.
    group_.setExclusive(false);
    b->setChecked(false);
    group_.setExclusive(true);
  }
}

}  // namespace commonui
