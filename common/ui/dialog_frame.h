#pragma once
// The frame of the library editors' small dialog windows: a caption, named controls with their
// key filters, unit labels beside the length boxes. Each
// program derives its windows' base from it and adds what its windows share.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/numformat.h"
#include "common/ui/closing_dialog.h"
#include "common/ui/key_filter.h"
#include "common/ui/length_box.h"
#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"
#include "platform/window_rules.h"

namespace commonui {

class TDialogFrame : public TClosingDialog {
 public:
  TDialogFrame(const char* name, const char* caption, QWidget* parent)
      : TClosingDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
  }
  // The unit labels; and, when the display unit was switched while the window is up, the lengths
  // its boxes show (FollowUnit). A hidden window's boxes follow the unit at its next showing.
  void ApplyUnitLabels(const std::string& unitLabel) {
    for (QLabel* l : units_) l->setText(Q(unitLabel));
    if (UnitFactor && isVisible()) FollowUnit(false);
  }
  // The display unit's factor (world units per unit), for the lengths to follow a switch.
  std::function<double()> UnitFactor;

  // A length box filled with a stored length (a Y shown negated is given negated), in the display
  // unit; read back on OK with the value kept while the box shows it (common::TDialogUnit's
  // ReadKeeping), a switch of the unit keeps it too.
  void ShowLength(QLineEdit* box, double length) {
    commonui::ShowLength(box, length, UnitFactor ? UnitFactor() : 1.0);
  }

 protected:
  // A window kept from one showing to the next keeps its boxes' texts: shown in another unit,
  // each keeps its length, as at a switch while it is up (10 mm does not come back as 10 in).
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Show && UnitFactor) {
      FollowUnit(true);
      for (QLineEdit* box : lengthBoxes_) shownTexts_[box] = box->text();
    }
    if (e->type() == QEvent::Hide)
      for (QLineEdit* box : lengthBoxes_) hiddenTexts_[box] = box->text();
    return TClosingDialog::event(e);
  }
  // The lengths the boxes show, in the display unit when they show another: each keeps its
  // length, shown in the new unit (a text that is no number stays as typed), so that what the
  // window holds is what the user sees. A box still showing the length it was filled with
  // (ShowLength) keeps that length exactly: its text is rounded to 0.001 of the unit, and the
  // rounded length converted would reach OK as a length nobody typed. A typed length is filled in
  // anew too: its new text, read back in the old unit after a switch back, must not be taken for
  // the length the box was first filled with. At a showing, a box the window filled anew while
  // it was hidden is in the unit already: only one still showing what it showed when the window
  // hid, or what it showed at the last showing (a window given up puts that back), is kept.
  void FollowUnit(bool showing) {
    const double before = shownFactor_;
    const double now = UnitFactor();
    shownFactor_ = now;
    if (before <= 0.0 || before == now) return;
    for (QLineEdit* box : lengthBoxes_) {
      if (showing) {
        const auto hid = hiddenTexts_.find(box);
        const auto shown = shownTexts_.find(box);
        const bool kept = (hid != hiddenTexts_.end() && hid->second == box->text()) ||
                          (shown != shownTexts_.end() && shown->second == box->text());
        if (!kept) continue;
      }
      try {
        const double length = commonui::BoxLength(box, before);
        const bool typed = box->isModified();
        const QSignalBlocker quiet(box);
        commonui::ShowLength(box, length, now);
        box->setModified(typed);
      } catch (const common::ConversionError&) {
      }
    }
  }
  static QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
  static std::string S(const QString& s) { return s.toStdString(); }
  QLabel* Label(const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    return l;
  }
  QLineEdit* TextBox(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  }
  QLineEdit* LengthBox(const char* name) {
    QLineEdit* e = TextBox(name);
    FilterFloatKeys(e, common::LocaleDecimalSeparator());
    KeepNumberWhole(e);
    return e;
  }
  QLineEdit* CountBox(const char* name) {
    QLineEdit* e = TextBox(name);
    FilterDigitKeys(e);
    KeepNumberWhole(e);
    return e;
  }
  // A crowded row squeezes its boxes to a few characters, and a value then shows cut ("079" for
  // 0.079): a number box keeps room for a signed length of four digits and three decimals.
  static void KeepNumberWhole(QLineEdit* e) {
    constexpr int kFrameAndMargins = 8;  // the frame and the box's own text margins
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) +
                       kFrameAndMargins);
  }
  // A list of fixed choices: picked only, typing and Delete swallowed.
  QComboBox* ListBox(const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    for (const std::string& s : items) c->addItem(Q(s));
    return c;
  }
  QCheckBox* Check(const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), this);
    c->setObjectName(name);
    return c;
  }
  // A window's "OK" first holds every length box to what a file's real holds; its "Отмена" gives
  // the window up however it hides it (a window that only hides is given up as one rejected).
  QPushButton* Button(const char* name, const char* text, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    const bool ok = std::string_view(text) == "OK";
    const bool cancel = std::string_view(text) == "Отмена";
    connect(b, &QPushButton::clicked, this, platform::Guarded([this, f, ok, cancel](auto&&...) {
              if (ok && !LengthsWithinBound()) return;
              f();
              if (cancel && !isVisible()) platform::WindowGivenUp(this);
            }));
    return b;
  }
  // Every enabled length box holds a number a file's real holds (LengthWithinBound): the first
  // past it is refused, with why, and the window stays as it is.
  bool LengthsWithinBound() {
    const double factor = UnitFactor ? UnitFactor() : 1.0;
    for (QLineEdit* box : lengthBoxes_)
      if (box->isEnabled() && !LengthWithinBound(box, factor)) return false;
    return true;
  }
  // A row of the grid: label, box and, for a length, its unit label (returned). Two such triples
  // share a row side by side as `pair` 0 and 1, each in columns of its own.
  QLabel* Row(QGridLayout* g, int row, QLabel* label, QWidget* box, bool length, int pair = 0) {
    const int column = 3 * pair;
    g->addWidget(label, row, column);
    g->addWidget(box, row, column + 1);
    label->setBuddy(box);
    if (!length) return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(box)) lengthBoxes_.push_back(e);
    auto* u = new QLabel(this);
    u->setObjectName(QStringLiteral("Unit_%1").arg(box->objectName()));
    units_.push_back(u);
    g->addWidget(u, row, column + 2);
    return u;
  }
  static QHBoxLayout* Buttons(QPushButton* a, QPushButton* b, QPushButton* c = nullptr) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(a);
    if (b) row->addWidget(b);
    if (c) row->addWidget(c);
    return row;
  }

  std::vector<QLabel*> units_;
  std::vector<QLineEdit*> lengthBoxes_;  // the boxes of lengths, in the order of their rows
  double shownFactor_ = 0.0;  // the unit the boxes show lengths in
  std::map<QLineEdit*, QString> hiddenTexts_;  // what the boxes showed when the window hid
  std::map<QLineEdit*, QString> shownTexts_;   // and at its last showing
};

}  // namespace commonui
