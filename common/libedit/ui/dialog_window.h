#pragma once
#include <array>
#include <string>

#include <functional>
#include <initializer_list>

#include "common/dialog_unit.h"
#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/ui/dialog_frame.h"
#include "platform/dialogs.h"

class QWidget;

namespace libedit {

// The frame of a library editor's dialog windows: a caption, named controls with their key
// filters, unit labels beside the length boxes, the program's state and the main window's hooks
// (what the window refreshes after a dialog changed the library). `UnitOf` is the program's dialog
// unit: its display factor and decimal separator.
template <class Program, class Hooks, class UnitOf>
class TEditorDialogWindow : public commonui::TDialogFrame {
 public:
  TEditorDialogWindow(Program& p, const Hooks& hooks, const char* name, const char* caption,
                      QWidget* parent)
      : commonui::TDialogFrame(name, caption, parent), p_(p), hooks_(hooks) {
    UnitFactor = [&p] { return p.Settings.UnitFactor; };
  }
  void ApplyUnitLabels() { commonui::TDialogFrame::ApplyUnitLabels(p_.Settings.UnitLabel); }

 protected:
  UnitOf Unit() const { return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()}; }

  // An OK that reads the window's boxes before it changes anything: a box that holds no number
  // refuses it with the conversion message, and the window stays as it is. True when it ran.
  static bool RunUnlessRefused(const std::function<void()>& ok) {
    try {
      ok();
      return true;
    } catch (const common::ConversionError& e) {
      platform::ShowMessage(e.what());
      return false;
    }
  }

  // A placement by typed counts that is refused by one of them (past what a file holds, or past
  // the group's size): said with that count, whose box is chosen for typing again; the window
  // stays open.
  static void RefuseCount(QLineEdit* box) {
    platform::ShowMessage(common::OutOfReachText(box->text().toStdString()));
    box->setFocus();
    box->selectAll();
  }

  // Size boxes of which one asks for a size below none (a pad of negative width cannot be drawn
  // or placed): the first such box is said with the range message and chosen for typing again.
  // A box that holds no number is left to the conversion. True when one was refused.
  bool RefuseSizeBelowNone(std::initializer_list<QLineEdit*> boxes) const {
    for (QLineEdit* box : boxes) {
      const std::string text = box->text().trimmed().toStdString();
      try {
        if (common::KeepsValue(text) || Unit().Read(text) >= 0.0) continue;
      } catch (const common::ConversionError&) {
        continue;
      }
      platform::ShowMessage(common::OutOfReachText(text));
      box->setFocus();
      box->selectAll();
      return true;
    }
    return false;
  }

  // The coordinate boxes apply at each key, without OK, and are held to the limits a window's OK
  // holds its boxes to: a box past what a file's real holds is not applied (the document keeps
  // the last value taken), and leaving it says why, with the box chosen for typing again.
  bool CoordinatesWithinBound(const std::array<QLineEdit*, 6>& boxes) const {
    for (const QLineEdit* box : boxes)
      if (box != nullptr && box->isEnabled() && !commonui::LengthTextWithinBound(box, p_.Settings.UnitFactor))
        return false;
    return true;
  }

  // The layer objects window's coordinate boxes Edit1..Edit6 for the table's columns X1, Y1, X2,
  // Y2, X3, Y3: a point to a row, each box between its own caption (StaticText1..6, "X1:"..) and
  // its unit label (Label1..6), so that no box covers another.
  QGridLayout* CoordinateBoxes(std::array<QLineEdit*, 6>& boxes) {
    static constexpr const char* kCaptions[6] = {"X1:", "Y1:", "X2:", "Y2:", "X3:", "Y3:"};
    auto* g = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
      const std::string n = std::to_string(i + 1);
      QLineEdit* box = LengthBox(("Edit" + n).c_str());
      boxes[static_cast<std::size_t>(i)] = box;
      CheckOnLeaving(box);
      QLabel* unit = Row(g, i / 2, Label(("StaticText" + n).c_str(), kCaptions[i]), box, true, i % 2);
      unit->setObjectName(QString::fromStdString("Label" + n));
    }
    return g;
  }

  // A length box its handler reads at each key, applying it without OK: a text that is no number
  // is not applied there (the document keeps the last value taken), and leaving the box says so
  // with the conversion message, the box chosen for typing again; so does a length past what a
  // file's real holds. An empty box and a lone "-" are a number still being typed.
  void CheckOnLeaving(QLineEdit* box) {
    connect(box, &QLineEdit::editingFinished, this, [this, box] {
      if (!box->isVisible() || refusing_) return;
      refusing_ = true;
      if (const std::string text = box->text().trimmed().toStdString(); !common::KeepsValue(text)) {
        try {
          common::ParseReal(text, common::LocaleDecimalSeparator());
          commonui::LengthWithinBound(box, p_.Settings.UnitFactor);
        } catch (const common::ConversionError& e) {
          platform::ShowMessage(e.what());
          box->setFocus();
          box->selectAll();
        }
      }
      refusing_ = false;
    });
  }

  Program& p_;
  const Hooks& hooks_;

 private:
  bool refusing_ = false;  // the range message is up: the focus it takes ends no edit
};

}  // namespace libedit
