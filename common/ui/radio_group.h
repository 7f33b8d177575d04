#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QRadioButton>
#include <vector>

namespace commonui {

// A framed column of exclusive choices with an item index, as the dialogs' mode boxes are.
class RadioGroup : public QGroupBox {
 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the items' texts; the chosen index is kept when it still exists.
  void SetItems(const QStringList& items);
  QStringList Items() const;
  int ItemIndex() const;        // -1 none
  void SetItemIndex(int index); // no click is reported
  QButtonGroup* Buttons() { return &group_; }  // idClicked reports a user's choice

 private:
  QVBoxLayout* layout_;
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace commonui
