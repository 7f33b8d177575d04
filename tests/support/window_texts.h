#pragma once
// A translated language file as a translator meets it: every text of the window tables (but the
// main window's) and every message carries a mark, and a window that a command opens is looked
// at for texts without the mark: texts it did not take from the tables.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/langfile.h"

namespace vqtest {

inline constexpr char kTextMark = '~';

// `builtIn` with every text of its window tables but the main window's, and every message,
// marked.
inline common::TLanguage MarkedLanguage(const common::TLanguage& builtIn) {
  common::TLanguage lang = builtIn;
  for (std::size_t f = 1; f < lang.LangForms.size(); ++f)
    for (common::TLangRec& r : lang.LangForms[f]) {
      if (!r.Text.empty()) r.Text = kTextMark + r.Text;
      if (!r.Hint.empty()) r.Hint = kTextMark + r.Hint;
    }
  for (std::string& m : lang.LangMessages)
    if (!m.empty()) m = kTextMark + m;
  return lang;
}

// What a window shows that its table should have given it and did not: its caption and the
// texts of its own buttons, check boxes and group boxes without the mark, each named. `spare`
// names the controls the window's table has no record for.
inline std::vector<std::string> Untranslated(QWidget* w, const std::set<QString>& spare = {}) {
  std::vector<std::string> out;
  if (!w->windowTitle().contains(kTextMark))
    out.push_back("caption " + w->windowTitle().toStdString());
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (b->window() != w || spare.count(b->objectName()) || qobject_cast<QToolButton*>(b) ||
        b->text().isEmpty() || b->text().contains(kTextMark))
      continue;
    out.push_back(b->objectName().toStdString() + " " + b->text().toStdString());
  }
  for (QGroupBox* g : w->findChildren<QGroupBox*>())
    if (g->window() == w && !g->title().isEmpty() && !g->title().contains(kTextMark))
      out.push_back(g->objectName().toStdString() + " " + g->title().toStdString());
  return out;
}

// Whether a text holds a Russian letter: a text of the built-in tables, not a sign ("...",
// "<<"), a number or a unit.
inline bool HoldsRussian(const QString& text) {
  for (const QChar c : text)
    if (c.script() == QChar::Script_Cyrillic) return true;
  return false;
}

// Every text a window shows in Russian without the mark: its caption, and its own shown buttons',
// labels', group boxes', tabs', and the items of its fixed lists (a list the user types into shows
// what was typed), each named by its control. `written` holds the texts of the open document (its
// layers' and sheets' names), shown as written whatever the language.
inline std::vector<std::string> UnmarkedTexts(QWidget* w, const std::set<QString>& written = {}) {
  std::vector<std::string> out;
  const auto unmarked = [&written](const QString& t) {
    return HoldsRussian(t) && !t.contains(kTextMark) && !written.count(t);
  };
  const auto own = [w](QWidget* c) { return c->window() == w && c->isVisibleTo(w); };
  const auto add = [&out](QObject* c, const QString& t) {
    out.push_back((c->objectName().isEmpty() ? std::string(c->metaObject()->className()) : c->objectName().toStdString()) +
                  " \"" + t.toStdString() + "\"");
  };
  if (unmarked(w->windowTitle())) out.push_back("caption \"" + w->windowTitle().toStdString() + "\"");
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (own(b) && unmarked(b->text())) add(b, b->text());
  for (QGroupBox* g : w->findChildren<QGroupBox*>())
    if (own(g) && unmarked(g->title())) add(g, g->title());
  for (QLabel* l : w->findChildren<QLabel*>())
    if (own(l) && unmarked(l->text())) add(l, l->text());
  for (QTabBar* t : w->findChildren<QTabBar*>())
    if (own(t))
      for (int i = 0; i < t->count(); ++i)
        if (unmarked(t->tabText(i))) add(t, t->tabText(i));
  for (QComboBox* c : w->findChildren<QComboBox*>())
    if (own(c) && !c->isEditable())
      for (int i = 0; i < c->count(); ++i)
        if (unmarked(c->itemText(i))) add(c, c->itemText(i));
  return out;
}

inline std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : "; ") + t;
  return out;
}

// The window a command opens (modal or not), looked at while it is up and then closed.
struct OpenedWindow {
  bool opened = false;
  std::string untranslated;
  std::string inner;  // of the window its inner button opens, when asked
};

// Runs `command`, looks at the first window it brings up and, when `innerButton` names a button
// of that window, at the first window that button opens (any that follow it are closed).
inline OpenedWindow LookAtWindow(const std::function<void()>& command,
                                 const char* innerButton = nullptr,
                                 const std::set<QString>& spare = {},
                                 const std::set<QString>& innerSpare = {}) {
  OpenedWindow r;
  std::set<QWidget*> before;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) before.insert(w);
  const auto fresh = [&before]() -> QWidget* {
    if (QWidget* m = QApplication::activeModalWidget(); m && !before.count(m)) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w)) return w;
    return nullptr;
  };
  const auto close = [](QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    if (w->isVisible()) w->close();
  };
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* w = fresh();
    if (w == nullptr || r.opened) return;
    r.opened = true;
    r.untranslated = Joined(Untranslated(w, spare));
    if (auto* b = innerButton ? w->findChild<QAbstractButton*>(innerButton) : nullptr) {
      before.insert(w);
      bool inner = false;
      QTimer second;
      QObject::connect(&second, &QTimer::timeout, [&] {
        QWidget* d = fresh();
        if (d == nullptr) return;
        if (!inner) r.inner = Joined(Untranslated(d, innerSpare));
        inner = true;
        close(d);
      });
      second.start(5);
      b->click();
      second.stop();
      before.erase(w);
    }
    close(w);
  });
  timer.start(5);
  command();
  (void)QTest::qWaitFor([&] { return r.opened; }, 3000);
  timer.stop();
  return r;
}

}  // namespace vqtest
