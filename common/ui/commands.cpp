/*
 * Makes a window's menus, actions and tool buttons from one table of commands and keeps them in
 * step with it. Widgets remember a row's number; a trigger or click goes through Run, which checks
 * that the command may run, runs it and then has Update set the state of everything made so far.
 * Menus also call Update as they open. ApplyLanguage puts the texts of a language table on the
 * widgets that exist, so it belongs after they are built. Two free functions work on the bare
 * table: one fills its empty texts, the other lists its mistakes.
 */
#include "common/ui/commands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <set>

#include "common/ui/tool_icons.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace commonui {
namespace {

using platform::qt::Q;

// The id that stands for a separator line in a menu tree; CheckCommandTable therefore refuses it
// as the id of a row.
constexpr std::string_view kSeparator = "-";

// The language record a row points to, or null when either index is negative or past its end;
// callers then leave the texts as they are.
const common::TLangRec* Record(const common::TLanguage& lang, const TCommandText& t) {
  if (t.form < 0 || t.record < 0 || static_cast<std::size_t>(t.form) >= lang.LangForms.size())
    return nullptr;
  const common::TFormLang& records = lang.LangForms[static_cast<std::size_t>(t.form)];
  if (static_cast<std::size_t>(t.record) >= records.size()) return nullptr;
  return &records[static_cast<std::size_t>(t.record)];
}

// The caption a menu shows for a command whose key belongs to someone else.
QString ShownText(const TCommand& c, const std::string& text, bool usersText = false) {
  QString shown = usersText ? platform::qt::AsWritten(text) : Q(text);
  // Qt menus set what follows a tab in the key column, so the key is shown without being
  // registered as a shortcut.
  if ((c.flags & kCmdKeyShown) != 0 && !c.key.empty()) shown += '\t' + Q(c.key);
  return shown;
}

}  // namespace

TCommandSet::TCommandSet(QWidget* window, std::vector<TCommand> table)
    : QObject(window), window_(window), table_(std::move(table)) {
  // emplace keeps the first of two rows with the same id; the later one can then not be found by
  // id.
  for (std::size_t i = 0; i < table_.size(); ++i) index_.emplace(table_[i].id, i);
}

const TCommand* TCommandSet::Find(std::string_view id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &table_[it->second];
}

bool TCommandSet::Enabled(const TCommand& c) const {
  // A row without a handler is disabled whatever its enabled says; a row with a handler and no
  // enabled can run at any time.
  if (!c.run) return false;
  return !c.enabled || c.enabled();
}

QAction* TCommandSet::Action(std::string_view id) {
  // The action is made at the first request and kept, so the menus listing the command share one
  // action and one state.
  if (const auto it = actions_.find(id); it != actions_.end()) return it->second;
  const auto row = index_.find(id);
  if (row == index_.end()) return nullptr;
  const std::size_t n = row->second;
  const TCommand& c = table_[n];
  if ((c.flags & (kCmdMenuOwned | kCmdSeparator)) != 0) {
    // Such a row has an action in each menu listing it, none of the window's.
    for (const auto& [made, a] : menuActions_)
      if (made == n) return a;
    return nullptr;
  }
  auto* a = new QAction(ShownText(c, c.text), window_);
  a->setObjectName(Q(c.id));
  if (!c.hint.empty()) a->setToolTip(Q(c.hint));
  if (!c.icon.empty()) a->setIcon(ToolIcon(c.icon));
  a->setCheckable((c.flags & kCmdCheck) != 0);
  // A key that is only shown gets no shortcut here, as that would take it from its real owner.
  if (!c.key.empty() && (c.flags & kCmdKeyShown) == 0) {
    a->setShortcut(QKeySequence(Q(c.key)));
    a->setShortcutContext((c.flags & kCmdKeyWidget) != 0 ? Qt::WidgetShortcut
                                                          : Qt::WindowShortcut);
  }
  if ((c.flags & kCmdHidden) != 0) a->setVisible(false);
  // In the window as well as in its menus, so that the key works while no menu shows it.
  if ((c.flags & kCmdKeyWidget) == 0) window_->addAction(a);
  // The handler keeps the row's number and looks the command up again when triggered, so it holds
  // no reference into the table.
  connect(a, &QAction::triggered, this, platform::Guarded([this, n](auto&&...) {
            Run(table_[n].id);
          }));
  UpdateAction(c, a);
  actions_.emplace(c.id, a);
  return a;
}

// Returns whether the command ran. The state is asked anew here, since what the widgets show dates
// from the last Update and may no longer hold.
bool TCommandSet::Run(std::string_view id) {
  const TCommand* c = Find(id);
  if (c == nullptr || !Enabled(*c)) {
    // A checkable item that Qt toggled on the way must show the table's state again.
    Update();
    return false;
  }
  // The command may close the window, and this object with it.
  const QPointer<TCommandSet> alive(this);
  // A copy, because the row's own function would be destroyed while it runs if the command deletes
  // this object.
  const std::function<void()> run = c->run;
  run();
  if (alive) Update();
  return true;
}

void TCommandSet::BuildMenuBar(QMenuBar* bar, std::span<const TMenuNode> tree) {
  for (const TMenuNode& node : tree) {
    const TCommand* c = Find(node.id);
    QMenu* m = bar->addMenu(c != nullptr ? Q(c->text) : QString());
    m->menuAction()->setObjectName(Q(node.id));
    // A menu whose id has no row still appears, with an empty title, but is not recorded and so
    // gets no state or language text later.
    if (c != nullptr) subMenus_.emplace_back(index_.find(node.id)->second, m);
    // Sub-menus need no such connection: Update goes over all recorded widgets, those of nested
    // menus included.
    connect(m, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { Update(); }));
    AddItems(m, node.sub);
  }
}

QMenu* TCommandSet::BuildMenu(std::string_view name, std::span<const TMenuNode> tree,
                              QWidget* parent) {
  // The menu belongs to its parent, or to the window when none is given.
  auto* m = new QMenu(parent != nullptr ? parent : window_);
  m->setObjectName(Q(name));
  connect(m, &QMenu::aboutToShow, this, platform::Guarded([this](auto&&...) { Update(); }));
  AddItems(m, tree);
  return m;
}

QMenu* TCommandSet::BarsMenu(QWidget* parent) {
  // The items come in table order, since no tree lists them.
  std::vector<TMenuNode> items;
  for (const TCommand& c : table_)
    if ((c.flags & kCmdBarsMenu) != 0) items.push_back({c.id});
  return BuildMenu("ToolBarsPopUp", items, parent);
}

// The order of the tests matters. A node with children becomes a sub-menu before its flags are
// looked at, and menu-owned rows are taken before Action, which makes no action for them. A node
// without children whose id has no row adds nothing.
void TCommandSet::AddItems(QMenu* menu, std::span<const TMenuNode> tree) {
  for (const TMenuNode& node : tree) {
    if (node.id == kSeparator) {
      menu->addSeparator();
    } else if (!node.sub.empty()) {
      const TCommand* c = Find(node.id);
      QMenu* sub = menu->addMenu(c != nullptr ? Q(c->text) : QString());
      sub->menuAction()->setObjectName(Q(node.id));
      if (c != nullptr) subMenus_.emplace_back(index_.find(node.id)->second, sub);
      AddItems(sub, node.sub);
    } else if (const auto row = index_.find(node.id);
               row != index_.end() &&
               (table_[row->second].flags & (kCmdMenuOwned | kCmdSeparator)) != 0) {
      menu->addAction(MenuAction(row->second, menu));
    } else if (QAction* a = Action(node.id)) {
      menu->addAction(a);
    }
  }
}

// Makes a new action at each call, owned by the menu, for rows that cannot share the window's
// action.
QAction* TCommandSet::MenuAction(std::size_t n, QMenu* menu) {
  const TCommand& c = table_[n];
  auto* a = new QAction(menu);
  a->setObjectName(Q(c.id));
  menuActions_.emplace_back(n, a);
  if ((c.flags & kCmdSeparator) != 0) {
    a->setSeparator(true);
    // A separator has no text or enabled state to set, but its row can still hide it through
    // visible.
    UpdateAction(c, a);
    return a;
  }
  a->setText(ShownText(c, c.text));
  if (!c.hint.empty()) a->setToolTip(Q(c.hint));
  if (!c.icon.empty()) a->setIcon(ToolIcon(c.icon));
  a->setCheckable((c.flags & kCmdCheck) != 0);
  if (!c.key.empty() && (c.flags & kCmdKeyShown) == 0) {
    a->setShortcut(QKeySequence(Q(c.key)));
    // The menu shows the key, but the widget context keeps it from acting across the window.
    a->setShortcutContext(Qt::WidgetShortcut);
  }
  connect(a, &QAction::triggered, this, platform::Guarded([this, n](auto&&...) {
            Run(table_[n].id);
          }));
  UpdateAction(c, a);
  return a;
}

void TCommandSet::UpdateAction(const TCommand& c, QAction* a) const {
  if (!a->isSeparator()) {
    a->setEnabled(Enabled(c));
    // setChecked does not emit triggered, so bringing the mark up to date never runs the command.
    if (a->isCheckable()) a->setChecked(c.checked && c.checked());
    // A caption that follows the document is the user's text: shown as written.
    if (c.caption) a->setText(ShownText(c, c.caption(), true));
  }
  // Without a visible function the visibility set when the action was made stays.
  if (c.visible) a->setVisible(c.visible());
}

// Makes a new button at each call, so a command may have several; unlike Action it makes no
// exception for menu-owned rows. Null for an unknown id.
QToolButton* TCommandSet::Button(std::string_view id, QWidget* parent) {
  const auto row = index_.find(id);
  if (row == index_.end()) return nullptr;
  const std::size_t n = row->second;
  const TCommand& c = table_[n];
  auto* b = new QToolButton(parent);
  b->setObjectName(Q(c.id));
  b->setText(Q(c.text));
  if (!c.hint.empty()) b->setToolTip(Q(c.hint));
  if (!c.icon.empty()) {
    b->setIcon(ToolIcon(c.icon));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  b->setCheckable((c.flags & kCmdCheck) != 0);
  // A checkable button toggles itself on a click; the Update in Run then sets it to what the
  // table's checked says.
  connect(b, &QToolButton::clicked, this,
          platform::Guarded([this, n](auto&&...) { Run(table_[n].id); }));
  b->setEnabled(Enabled(c));
  if (c.checked) b->setChecked(c.checked());
  buttons_.emplace_back(n, b);
  return b;
}

void TCommandSet::Update() {
  for (const auto& [id, a] : actions_) UpdateAction(table_[index_.find(id)->second], a);
  for (const auto& [n, a] : menuActions_) UpdateAction(table_[n], a);
  for (const auto& [n, b] : buttons_) {
    const TCommand& c = table_[n];
    b->setEnabled(Enabled(c));
    if (b->isCheckable() && c.checked) b->setChecked(c.checked());
  }
  // A sub-menu whose row says when it applies (its items all need a selection, say), or when it
  // shows.
  for (const auto& [n, m] : subMenus_) {
    // The row's enabled is asked directly: Enabled() would grey out a sub-menu whose row has no
    // handler, though opening it needs none.
    if (table_[n].enabled) m->menuAction()->setEnabled(table_[n].enabled());
    if (table_[n].visible) m->menuAction()->setVisible(table_[n].visible());
  }
}

// Goes through ShownText so that a new caption keeps the key shown after it.
void TCommandSet::Caption(const TCommand& c, QAction* a, const std::string& text) const {
  a->setText(ShownText(c, text));
}

void TCommandSet::Caption(const TCommand& /*c*/, QToolButton* b, const std::string& text) const {
  b->setText(Q(text));
}

// Changes the widgets only, not the table: an action or button made later starts with the table's
// text again. A row without a record keeps what it shows.
void TCommandSet::ApplyLanguage(const common::TLanguage& lang) {
  using common::LangTarget;
  for (std::size_t n = 0; n < table_.size(); ++n) {
    const TCommand& c = table_[n];
    const common::TLangRec* rec = Record(lang, c.lang);
    if (rec == nullptr || c.lang.target == LangTarget::None) continue;
    // Hint puts the record's hint in the tool tip and TextAsHint its text; for other targets the
    // caption is the text, or the hint when fromHint is set.
    const bool tip = c.lang.target == LangTarget::Hint || c.lang.target == LangTarget::TextAsHint;
    const std::string& text =
        c.lang.target == LangTarget::Hint || (!tip && c.lang.fromHint) ? rec->Hint : rec->Text;
    QAction* a = nullptr;
    if (const auto it = actions_.find(c.id); it != actions_.end()) a = it->second;
    if (a != nullptr) tip ? a->setToolTip(Q(text)) : Caption(c, a, text);
    // The loop does not stop at a match, since a row has one action in each menu listing it.
    for (const auto& [row, own] : menuActions_)
      if (row == n) tip ? own->setToolTip(Q(text)) : Caption(c, own, text);
    for (const auto& [row, b] : buttons_)
      if (row == n) tip ? b->setToolTip(Q(text)) : Caption(c, b, text);
    if (!tip)
      for (const auto& [row, m] : subMenus_)
        if (row == n) m->setTitle(Q(text));
  }
}

// Fills only the texts the table leaves empty, so a text written in a row wins over the language
// record. It has to run before the table is given to a TCommandSet, which makes its widgets from
// its own table.
void TakeBuiltInTexts(std::vector<TCommand>& table, const common::TLanguage& builtIn) {
  using common::LangTarget;
  for (TCommand& c : table) {
    const common::TLangRec* rec = Record(builtIn, c.lang);
    if (rec == nullptr) continue;
    if (c.lang.target == LangTarget::Hint || c.lang.target == LangTarget::TextAsHint) {
      if (c.hint.empty()) c.hint = c.lang.target == LangTarget::Hint ? rec->Hint : rec->Text;
    } else if (c.text.empty() && c.lang.target == LangTarget::Text) {
      c.text = c.lang.fromHint ? rec->Hint : rec->Text;
    }
  }
}

// Returns one message per problem found and an empty list for a sound table. It goes over the rows
// first, because the walk through the trees looks its ids up among them.
std::vector<std::string> CheckCommandTable(const std::vector<TCommand>& table,
                                           const std::vector<std::span<const TMenuNode>>& trees,
                                           const common::TLanguage& builtIn) {
  std::vector<std::string> problems;
  std::map<std::string, const TCommand*, std::less<>> rows;
  std::map<std::string, std::string> keys;
  for (const TCommand& c : table) {
    if (c.id.empty() || c.id == kSeparator) problems.push_back("a row without an id");
    if (!rows.emplace(c.id, &c).second) problems.push_back(c.id + ": two rows");
    if (c.lang.form >= 0) {
      const common::TLangRec* rec = Record(builtIn, c.lang);
      const bool tip = c.lang.target == common::LangTarget::Hint;
      if (rec == nullptr)
        problems.push_back(c.id + ": no such language record");
      else if ((tip || c.lang.fromHint ? rec->Hint : rec->Text).empty())
        problems.push_back(c.id + ": its language record is empty");
    } else if (c.text.empty() && c.icon.empty() && !c.caption && (c.flags & kCmdSeparator) == 0) {
      problems.push_back(c.id + ": neither a text nor a language record");
    }
    // Keys only shown or owned by a menu do not act across the window, so they may repeat.
    if (!c.key.empty() && (c.flags & (kCmdKeyShown | kCmdMenuOwned)) == 0) {
      // Keys are compared as Qt writes them, so "ctrl+s" and "Ctrl+S" count as the same key.
      const std::string key =
          QKeySequence(Q(c.key)).toString(QKeySequence::PortableText).toStdString();
      if (key.empty()) problems.push_back(c.id + ": key \"" + c.key + "\" is no key");
      const auto [it, fresh] = keys.emplace(key, c.id);
      if (!fresh) problems.push_back(c.id + ": key " + key + " is also " + it->second + "'s");
    }
    if ((c.flags & kCmdCheck) != 0 && !c.checked) problems.push_back(c.id + ": a check without a state");
  }
  // A std::function, since the lambda has to call itself by name for the nested nodes.
  std::function<void(std::span<const TMenuNode>)> walk = [&](std::span<const TMenuNode> tree) {
    for (const TMenuNode& node : tree) {
      if (node.id == kSeparator) continue;
      const auto it = rows.find(node.id);
      if (it == rows.end()) {
        problems.push_back(std::string(node.id) + ": in a tree but not in the table");
      } else if (node.sub.empty() && !it->second->run &&
                 (it->second->flags & (kCmdHidden | kCmdSeparator)) == 0) {
        problems.push_back(std::string(node.id) + ": an item without a handler");
      }
      // Children are checked even under a node whose own id is unknown, so one wrong id does not
      // hide others below it.
      walk(node.sub);
    }
  };
  for (const std::span<const TMenuNode>& tree : trees) walk(tree);
  return problems;
}

}  // namespace commonui
