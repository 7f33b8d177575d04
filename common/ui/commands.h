#pragma once
// A program's menus, context menus, tool buttons and keys as data: one table of commands and
// trees of their ids, made into Qt menus, actions and buttons by one builder and kept current by
// one update. A window states what its commands are and when they apply; it never enables,
// checks or captions a menu item itself.
#include <QObject>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace commonui {

enum TCommandFlag : unsigned {
  kCmdCheck = 1,        // shows a check mark (its `checked` says when)
  kCmdKeyShown = 2,     // the key is shown after the text but is not the item's short cut:
                        // another item or the window's key handling owns the key
  kCmdKeyWidget = 4,    // the key works only in the widgets the program adds the action to
                        // (where the key means something else elsewhere in the window)
  kCmdHidden = 8,       // the item is there but never shown nor offered; it needs no handler
  kCmdSeparator = 16,   // a separator named by the id, so that its `visible` can hide it with
                        // the group it stands before; it needs neither a text nor a handler
  kCmdMenuOwned = 32,   // each menu listing the id makes an action of its own, a child of that
                        // menu; its key works only in that menu (the same key belongs to the
                        // main menu's item it repeats)
  kCmdBarsMenu = 64,    // also an item of the menu the right button opens over the window's
                        // tool bars (BarsMenu): a View menu switch of a bar or panel, so that
                        // whichever menu hides the bar, both show it hidden
};

// Where a command's texts come from in the language tables: record `record` of window table
// `form`. `target` says what the command takes (its caption, or its tool tip from the record's
// hint or text); `fromHint` puts the record's hint into the caption (a menu item that repeats a
// tool button's tip).
struct TCommandText {
  int form = -1;
  int record = -1;
  common::LangTarget target = common::LangTarget::Text;
  bool fromHint = false;
};

// A command's language record named by its id: a table that several programs share takes each
// program's records from a list of these, since their record numbers differ.
struct TCommandRecord {
  std::string_view id;
  TCommandText text;
};

// One row of a program's command table. The id is the object name of every action and button
// made for it, so tests and the language tables find them by it.
struct TCommand {
  std::string id;
  std::string text = {};     // built-in caption (a language record replaces it)
  TCommandText lang = {};    // its language record; form -1: a fixed text ("2 pt", "Vantorel")
  std::string key = {};      // portable key text ("Ctrl+Z", "F9"); empty: none
  std::string icon = {};     // a tool icon name (ToolIcon); empty: the text
  std::string hint = {};     // built-in tool tip
  unsigned flags = 0;
  std::function<void()> run = {};       // none: the item is there but disabled
  std::function<bool()> enabled = {};   // none: enabled while it has a handler
  std::function<bool()> checked = {};   // with kCmdCheck
  std::function<bool()> visible = {};   // none: shown (unless kCmdHidden)
  std::function<std::string()> caption = {};  // a caption that follows the document (a context
                                              // menu's target's name); none: the text
};

// A tree of command ids: a menu's items in order; "-" is a separator; a node with `sub` is a
// sub-menu whose id names a command row giving its caption (the row needs no handler; its
// `enabled`, if any, says when the sub-menu is offered, its `visible` when it shows).
struct TMenuNode {
  std::string_view id;
  std::vector<TMenuNode> sub = {};
};

// The commands of one window: its table, the actions, menus and buttons made from it, and their
// one update. Lives as long as the window it is given (a child object of it).
class TCommandSet : public QObject {
 public:
  TCommandSet(QWidget* window, std::vector<TCommand> table);

  const std::vector<TCommand>& Table() const { return table_; }
  const TCommand* Find(std::string_view id) const;

  // The one action of a command, made on first use: shared by every menu that lists it, named by
  // the id, taking its key (unless kCmdKeyShown) in the whole window. Null for an unknown id.
  QAction* Action(std::string_view id);
  // Runs a command as its item would: only while it is enabled. Answers whether it ran.
  bool Run(std::string_view id);

  // The main menu from a tree; the top nodes are the menus.
  void BuildMenuBar(QMenuBar* bar, std::span<const TMenuNode> tree);
  // A context menu (or a sub-menu's items) from a tree, named `name`; updated before each
  // showing.
  QMenu* BuildMenu(std::string_view name, std::span<const TMenuNode> tree, QWidget* parent = nullptr);
  void AddItems(QMenu* menu, std::span<const TMenuNode> tree);
  // The menu the right button opens over a main window's tool bars (what its createPopupMenu
  // gives): the kCmdBarsMenu rows in table order. Qt's own menu there would switch each bar
  // behind the back of the View menu's item and the setting it keeps.
  QMenu* BarsMenu(QWidget* parent);
  // A tool button for a command, in `parent` (a tool bar adds it with addWidget): named by the
  // id, with its icon or text and tip, checkable with kCmdCheck (a group of tools is the
  // program's); a click runs the command while it is enabled.
  QToolButton* Button(std::string_view id, QWidget* parent);

  // Every action's and button's enabled and checked state from the table. Called before every
  // menu built here shows, and by the window when its document or mode changed.
  void Update();
  // The commands' texts from the language tables, as the window's own controls take theirs: a
  // record the tables hold is put in, empty or not; a record they lack leaves the text.
  void ApplyLanguage(const common::TLanguage& lang);

 private:
  bool Enabled(const TCommand& c) const;
  void Caption(const TCommand& c, QAction* a, const std::string& text) const;
  void Caption(const TCommand& c, QToolButton* b, const std::string& text) const;

  QWidget* window_;
  std::vector<TCommand> table_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::vector<std::pair<std::size_t, QToolButton*>> buttons_;
  std::vector<std::pair<std::size_t, QMenu*>> subMenus_;
  // The actions of kCmdMenuOwned rows and of named separators, one per menu listing them.
  std::vector<std::pair<std::size_t, QAction*>> menuActions_;
  QAction* MenuAction(std::size_t row, QMenu* menu);
  void UpdateAction(const TCommand& c, QAction* a) const;
};

// Gives every row with a language record the record's built-in text where the row names none:
// its caption (the record's hint with `fromHint`), or its tip for a row that takes a tip. A
// program's rows then name only their records, and its set shows the built-in texts before any
// language is put in.
void TakeBuiltInTexts(std::vector<TCommand>& table, const common::TLanguage& builtIn);

// What a table test checks of every program: ids unique and non-empty; every row with a
// language record names one the built-in tables hold, with a non-empty text; every row reached
// from a tree as an item has a handler (sub-menus and separators excepted); keys unique among the
// rows that own them in the whole window (kCmdMenuOwned rows own theirs in their menu only);
// every id in the trees names a row. Returns one line per problem, empty when none.
std::vector<std::string> CheckCommandTable(const std::vector<TCommand>& table,
                                           const std::vector<std::span<const TMenuNode>>& trees,
                                           const common::TLanguage& builtIn);

}  // namespace commonui
