/*
 * Writes the texts of a language table into the widgets of a window. ApplyLanguage walks the
 * program's window tables, ApplyLanguageForm resolves one table into assignments, and
 * ApplyLanguageText finds the named object and passes it to the setter for the assignment's
 * target. The setters try the object's type and return false for a type they don't handle, which
 * is how an assignment stays out of the count.
 */
#include "common/ui/language_applier.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWidget>

#include "common/ui/radio_group.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Q;

void ShowComboText(QComboBox* c, const QString& text) {
  if (c->isEditable()) {
    c->setEditText(text);
    return;
  }
  // A fixed list can only show one of its items; a text that is none of them stays visible as
  // the placeholder, with nothing chosen, until the user picks an item.
  const int index = c->findText(text, Qt::MatchExactly);
  // The placeholder has to be set as well as index -1, which alone would show an empty box.
  if (index < 0) c->setPlaceholderText(text);
  c->setCurrentIndex(index);
}

bool SetCaption(QObject* o, const QString& text) {
  if (auto* m = qobject_cast<QMenu*>(o)) {
    m->setTitle(text);
  } else if (auto* a = qobject_cast<QAction*>(o)) {
    // A menu that belongs to no control shows its short cut after a tab in the caption; the
    // translated caption keeps it.
    const QString old = a->text();
    // With the old caption "Open\tCtrl+O" and the new text "Load", tab is 4 and the result is
    // "Load\tCtrl+O". A new text that brings its own tab replaces the whole caption.
    const qsizetype tab = old.indexOf('\t');
    a->setText(tab >= 0 && !text.contains('\t') ? text + old.mid(tab) : text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
    g->setTitle(text);
  } else if (auto* c = qobject_cast<QComboBox*>(o)) {
    ShowComboText(c, text);
  } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
    e->setText(text);
  } else {
    return false;
  }
  return true;
}

bool SetItem(QObject* o, int n, const QString& text) {
  // A negative number would pass the filling loops below untouched and then index before the first
  // item.
  if (n < 0) return false;
  if (auto* c = qobject_cast<QComboBox*>(o)) {
    while (c->count() <= n) c->addItem(QString());
    // The loop above leaves at least n + 1 items: for n = 3 and a list of one item it adds three
    // blanks, and the last of them gets the text.
    c->setItemText(n, text);
  } else if (auto* l = qobject_cast<QListWidget*>(o)) {
    while (l->count() <= n) l->addItem(QString());
    l->item(n)->setText(text);
  } else if (auto* t = qobject_cast<QTabBar*>(o)) {
    while (t->count() <= n) t->addTab(QString());
    t->setTabText(n, text);
  } else if (auto* r = dynamic_cast<RadioGroup*>(o)) {
    // The group is changed through a copy of its captions: Items() is read, extended and edited,
    // then handed back whole by SetItems.
    QStringList items = r->Items();
    while (items.size() <= n) items << QString();
    items[n] = text;
    r->SetItems(items);
  } else {
    return false;
  }
  return true;
}

bool SetHint(QObject* o, const QString& text) {
  if (auto* a = qobject_cast<QAction*>(o)) {
    a->setToolTip(text);
  } else if (auto* w = qobject_cast<QWidget*>(o)) {
    w->setToolTip(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ApplyLanguageText(QWidget* window, const common::LangAssignment& a) {
  using common::LangTarget;
  if (window == nullptr) return false;
  if (a.target == LangTarget::WindowCaption) {
    window->setWindowTitle(Q(a.text));
    return true;
  }
  // An empty name would match the first unnamed child.
  if (a.control.empty()) return false;
  QObject* o = window->findChild<QObject*>(Q(a.control));
  if (o == nullptr) return false;
  // Blocks until the function returns, whichever case is taken, and then restores the former
  // blocking state.
  const QSignalBlocker blocker(o);
  switch (a.target) {
    case LangTarget::Text:
      return SetCaption(o, Q(a.text));
    case LangTarget::Item:
      return SetItem(o, a.item, Q(a.text));
    case LangTarget::Hint:
    case LangTarget::TextAsHint:
      return SetHint(o, Q(a.text));
    case LangTarget::WindowCaption:
    case LangTarget::None:
      // The caption was dealt with before the search for a control, so neither of these targets
      // has anything to set here.
      break;
  }
  return false;
}

int ApplyLanguageForm(QWidget* window, const common::TLanguage& lang,
                      const common::LangProgram& program, int form) {
  int applied = 0;
  // Assignments without a matching control are passed over, and the rest of the form is still
  // applied.
  for (const common::LangAssignment& a : common::ResolveLanguageForm(lang, program, form))
    if (ApplyLanguageText(window, a)) ++applied;
  return applied;
}

void ApplyLanguage(const common::TLanguage& lang, const common::LangProgram& program,
                   const std::function<QWidget*(std::string_view window)>& findWindow) {
  // The position f is also the form number used to resolve the texts, so a skipped window must
  // still take up its number.
  for (std::size_t f = 0; f < program.windows.size(); ++f) {
    if (program.windows[f].window.empty()) continue;
    if (QWidget* w = findWindow(program.windows[f].window))
      ApplyLanguageForm(w, lang, program, static_cast<int>(f));
  }
}

}  // namespace commonui
