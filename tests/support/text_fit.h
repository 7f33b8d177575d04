#pragma once
// Every text a window shows measured against the control that shows it: labels, buttons, check
// and radio boxes, group titles, the items of drop-down lists and the heading row of grids. A
// text wider than its room is cut on screen; the list names each such control with the text,
// the room it needs and the room it has.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

inline QString WithoutAccelerators(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

inline std::string Clipped(const QWidget* w, const QString& text, int need, int have) {
  const QWidget* window = w->window();
  return window->objectName().toStdString() + "/" + w->objectName().toStdString() + " \"" +
         text.toStdString() + "\" needs " + std::to_string(need) + " px, has " +
         std::to_string(have);
}

// The controls of one shown window whose texts do not fit.
inline std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window)) continue;
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        continue;
      const QString text = WithoutAccelerators(label->text());
      const int need = fm.horizontalAdvance(text) + 2 * label->margin();
      const int have = label->contentsRect().width();
      if (need > have) out.push_back(Clipped(w, text, need, have));
    } else if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
      auto* b = static_cast<QAbstractButton*>(w);
      if (b->text().isEmpty()) continue;
      const int need = b->sizeHint().width();
      if (need > b->width()) out.push_back(Clipped(w, b->text(), need, b->width()));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (button->text().isEmpty()) continue;
      const QString text = WithoutAccelerators(button->text());
      // The face's frame and margins on both sides.
      const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                         2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                          button);
      const int need = fm.horizontalAdvance(text) + margin;
      if (need > button->width()) out.push_back(Clipped(w, text, need, button->width()));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      const QString text = WithoutAccelerators(group->title());
      const int need = fm.horizontalAdvance(text) + 16;
      if (need > group->width()) out.push_back(Clipped(w, text, need, group->width()));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox opt;
      opt.initFrom(combo);
      opt.editable = combo->isEditable();
      opt.frame = combo->hasFrame();
      const int have = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &opt,
                                            QStyle::SC_ComboBoxEditField, combo)
                           .width();
      QStringList texts;
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
      if (!combo->placeholderText().isEmpty()) texts << combo->placeholderText();
      for (const QString& text : texts) {
        const int need = fm.horizontalAdvance(text) + 4;
        if (need > have) out.push_back(Clipped(w, text, need, have));
      }
    } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
      // The heading row the program fills itself.
      if (grid->rowCount() == 0) continue;
      for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->item(0, c);
        if (item == nullptr || item->text().isEmpty()) continue;
        const int need = QFontMetrics(grid->font()).horizontalAdvance(item->text()) + 6;
        if (need > grid->columnWidth(c)) out.push_back(Clipped(w, item->text(), need, grid->columnWidth(c)));
      }
    }
  }
  return out;
}

// Every cell of a table, not only its heading row, against its column.
inline std::vector<std::string> ClippedCells(const QTableWidget* grid) {
  std::vector<std::string> out;
  const QFontMetrics fm(grid->font());
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(r, c);
      if (item == nullptr || item->text().isEmpty()) continue;
      const int need = fm.horizontalAdvance(item->text()) + 6;
      if (need > grid->columnWidth(c)) out.push_back(Clipped(grid, item->text(), need, grid->columnWidth(c)));
    }
  return out;
}

// The windows among the widget's descendants whose caption, shown, leaves less than `buttons`
// pixels for the title bar's buttons.
inline std::vector<std::string> ClippedTitles(QWidget* main, int buttons) {
  std::vector<std::string> out;
  for (QWidget* w : main->findChildren<QWidget*>()) {
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowTitle().isEmpty()) continue;
    const bool shown = w->isVisible();
    if (!shown) w->show();
    QCoreApplication::processEvents();
    const int need = QFontMetrics(w->font()).horizontalAdvance(w->windowTitle()) + buttons;
    if (need > w->width()) out.push_back(Clipped(w, w->windowTitle(), need, w->width()));
    if (!shown) w->hide();
  }
  return out;
}

// A library editor's layer-objects table with the main window it belongs to: its cells, the
// main window's texts and every window title (room for three title-bar buttons).
inline std::vector<std::string> ClippedInObjectsTable(const QTableWidget* grid, QWidget* main) {
  std::vector<std::string> out = ClippedCells(grid);
  for (std::string& s : ClippedTexts(main)) out.push_back(std::move(s));
  for (std::string& s : ClippedTitles(main, 120)) out.push_back(std::move(s));
  return out;
}

// Every window among the widget and its descendants shown in turn and measured; the ones shown
// only for the measuring are hidden again.
inline std::vector<std::string> ClippedTextsOfAllWindows(QWidget* main) {
  std::vector<QWidget*> windows{main};
  for (QWidget* w : main->findChildren<QWidget*>())
    if (w->isWindow() && w->windowType() != Qt::Popup) windows.push_back(w);
  std::vector<std::string> out;
  for (QWidget* window : windows) {
    const bool shown = window->isVisible();
    if (!shown) window->show();
    QCoreApplication::processEvents();
    for (std::string& s : ClippedTexts(window)) out.push_back(std::move(s));
    if (!shown) window->hide();
  }
  return out;
}

}  // namespace vqtest
