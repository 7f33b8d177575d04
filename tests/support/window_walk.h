#pragma once
// Walks every window a program opens: it triggers every command of the main window's menus
// (its menu bar and its context menus), catches every top-level window that comes up (modal or
// not), checks it, opens what its "..." buttons open, and closes it. No window is named: a window
// added later is walked as soon as a command opens it.
// The objects of a document are walked the same way: the context menu a right click on each opens
// (every command of it in turn) and what a double click on it opens; a property window added to an
// object's menu later is walked without being named either.
// The checks are the rules every window keeps:
// - a combo box chosen from a fixed list takes no typed character, closed or with its list open,
//   whether an item is chosen yet or not;
// - a window placed in the centre of the screen is there, and every window is wholly on screen;
// - in a dialog with an "OK", Enter presses it (it is the default button);
// - Esc closes every window a user can close;
// - a text box takes no more characters than a file's string holds;
// - in a text box (of one line or many) of a window without history commands of its own, Ctrl+Z
//   takes a typed character back and Ctrl+Y brings it back (the main windows' boxes run their Edit menu's
//   commands instead: tests/windows/box_history_test.cpp);
// - Enter in every box of a dialog presses its OK, or the button the window made its default, or
//   nothing: never another of its commands;
// - a window that takes typed values opens with the keyboard on a box to type into;
// - a number typed into a number box one character at a time raises no message before it is
//   whole, and the box holds it whole.
// A window is opened again by what opened it, for the checks that end it another way (`Document`,
// `History` and `Settings` give the program's state to compare):
// - OK untouched, in every display unit the program has (the boxes show lengths rounded to it):
//   the settings are as before, and the document and its undo history too for a window of
//   numbers opened on an object;
// - a value typed into every box and a row clicked in every list (and, for a window beside the
//   editor, another item of the document chosen and the first one again), then "Отмена": the
//   document, the undo history and the settings are as before;
// - a window beside the editor while the unit is switched: its numbers follow, and its OK
//   untouched then changes no setting;
// - a row chosen at the first showing: at the second, typing into a box goes to the row shown
//   chosen as it did at the first;
// - OK with a number past every box's limit: the window takes it (within the limit) or says why,
//   never nothing; one that takes it leaving a document its file cannot hold is listed apart
//   (`Unbounded`), and so is a command after which the document no longer saves (`Unsavable`);
// - an entry whose text says it opens a window ("...": a command of the menu bar or of an
//   object's menu, a window's button) opens one: a window, or the program's input box. A
//   context menu's command walked from the menus has no object to act on and is not held to it.
//   A button or a box that a choice of its window enables (an item of a fixed list, a check
//   box, a radio button) is walked with that choice made; an opening button no choice enables
//   is a finding.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "common/libedit/ui/editor_settings.h"
#include "layout/shell/program_state.h"
#include "layout/shell/settings.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "platform/window_rules.h"
#include "rozararez/files/document.h"
#include "rozararez/shell/settings.h"
#include "tests/support/close_window.h"
#include "tests/support/temp_folder.h"

namespace vqtest {

// The settings file a program's settings write, as bytes: what a walk compares around a window
// given up.
inline std::string SettingsBytes(const std::filesystem::path& file,
                                 const std::function<void(platform::Registry&)>& save) {
  std::filesystem::remove(file);
  {
    platform::Registry reg(file);
    save(reg);
    reg.Flush();
  }
  return ReadString(file);
}

// What the walks compare around a window, for each program: where its undo history stands (a
// ring's place and reach, or a list's place and length), and its settings file's bytes.
template <class Undo>
std::string HistoryText(const Undo& u) {
  if constexpr (requires { u.oldest; u.newest; })
    return std::to_string(u.current) + "," + std::to_string(u.oldest) + "," + std::to_string(u.newest);
  else
    return std::to_string(u.current) + "," + std::to_string(u.snapshots.size());
}
inline std::string BoardSettingsBytes(const layout::LayoutProgram& p, const std::filesystem::path& file) {
  return SettingsBytes(file, [&p](platform::Registry& reg) {
    layout::SaveSettings(p.Settings, reg, static_cast<int>(p.Model.BoardLayers.size()));
  });
}
inline std::string SchematicSettingsBytes(const rozararez::RozararezSettings& settings,
                                          const rozararez::SchemDocument& d, const std::filesystem::path& file) {
  return SettingsBytes(file, [&](platform::Registry& reg) {
    rozararez::SaveSettings(settings, rozararez::DocumentFileSide(d).pages, reg);
  });
}
// The library editors' settings, with the placement defaults the document holds for them.
template <class Program>
std::string LibrarySettingsBytes(Program& p, const std::filesystem::path& file) {
  auto settings = p.Settings;
  auto defaults = p.Doc.defaults;
  EachPlacementSetting(defaults, settings, [](const auto& d, auto& s) { s = d; });
  return SettingsBytes(file, [&](platform::Registry& reg) { libedit::SaveSettings(settings, reg); });
}

// The buttons that open a window without saying so ("..."), found where the windows' buttons are
// made: the Gerber window's aperture list, its hole symbols and preview, the drill window's
// preview, the table windows' and the title-block field window's font, the layer window's colour,
// the pad windows' polygon vertices, the page window's title-block editor, sheet sizes, printer
// setup and zone font.
inline const std::vector<QString> kOpeningButtons = {
    QString::fromUtf8("Апертуры"), QString::fromUtf8("Установка символов"),
    QString::fromUtf8("Предпросмотр"), QString::fromUtf8("Шрифт"), QStringLiteral("Shape1"),
    QString::fromUtf8("Координаты вершин"), QString::fromUtf8("Редактор штампов"),
    QString::fromUtf8("Размеры листа"), QString::fromUtf8("Настройки печати"),
    QString::fromUtf8("Шрифт разметки зон")};

class WindowWalker : public QObject {
 public:
  // Commands whose text contains one of `skip` are not triggered (ending the program).
  explicit WindowWalker(QWidget* main, std::vector<QString> skip = {})
      : main_(main), skip_(std::move(skip)) {}

  // What the walk found wrong, one line each, and the windows it saw.
  std::vector<std::string> Findings;
  std::set<std::string> Seen;
  // What opened each window the walk saw: a menu path, an object's context menu or double
  // click, a tool's press, a window's button.
  std::map<std::string, std::set<std::string>> OpenedBy;
  // Windows whose OK took a value past their limit that leaves a document its file cannot hold:
  // the bounds of the stored values, listed apart.
  std::vector<std::string> Unbounded;
  // Commands after which the document could no longer be saved (a window's past-limit OK is
  // judged on a document that still could), listed apart for their own programs to mend.
  std::vector<std::string> Unsavable;
  int Walked = 0;  // windows walked, a window opened twice counted twice

  // What a cancelled window must leave as it was: the open document's saved bytes, its undo
  // history and the settings. Unset: not checked.
  std::function<std::string()> Document;
  // What Document gives, followed by why, for a document its file cannot hold.
  static constexpr const char* kCannotSave = "cannot be saved: ";
  std::function<std::string()> History;
  std::function<std::string()> Settings;
  // The document's modified mark, compared where the document is (unset: not compared).
  std::function<bool()> Modified;
  // A walk of its own over the windows: each page of each window an opening brings up (its only
  // one, or each of its tabs) is handed to `Visit` in place of the rules and their passes; the
  // windows its buttons open are reached as ever.
  std::function<void(QPointer<QWidget>)> Visit;
  // With Visit: each window with an OK, or staying beside the editor, opened again in every
  // display unit, the item each of its lists, fixed-list boxes and option groups shows chosen
  // again as the user chooses it, then OK (a window without one closed by Escape): the
  // document, its undo history, its modified mark and the settings are as before.
  bool ChoicesAgain = false;
  // Which window (by its name) is walked so in which unit command; unset: every one in every unit.
  std::function<bool(const std::string&, const char*)> ChoicesIn;
  // Chooses another item of the document in the main window (another part of a library), as the
  // user does while a window stays open beside the editor; choosing one may restart the history.
  std::function<void()> ChooseAnother;
  // Buttons that open a window though their caption does not end in "...", each by its caption
  // or its name: walked as the "..." buttons are.
  std::vector<QString> OpeningButtons = kOpeningButtons;
  // A walk of what the windows show: each window is walked at its first showing only (no pass
  // types into it or opens it again), `Look` is run on it and on each of its tabs, and the windows
  // its buttons open are walked alike. The rules of the walk are not checked.
  bool ShowingsOnly = false;
  std::function<void(QWidget*)> Look;

  // What a control of a window holds: a box's text, a check box's mark, a choice, a list's row.
  struct Control {
    std::string name;
    std::string value;
  };

  // Checks the main window's own boxes, then triggers every command of its menus.
  // A context menu's command acts on the object the right click found: walked here without one,
  // it may open nothing (WalkObjects expects its window on the objects).
  void WalkMenus() {
    CheckBoxes(main_);
    const std::vector<QAction*> bar = Commands(false);
    for (QAction* a : Commands()) Trigger(a, std::find(bar.begin(), bar.end(), a) != bar.end());
  }

  // Runs `open` (a click, a command) with the walk catching what it opens. Each run has a timer
  // of its own: Qt does not fire a timer again inside its own handler, and a modal window opened
  // from a window being walked runs its loop there.
  // What an opening brought up: a window (of the program or of Qt), or only a message.
  struct Opened {
    bool window = false;
    std::string message;  // the first message box's text
  };

  Opened Drive(const std::function<void()>& open) {
    Frame f;
    Opened opened;
    {
      // The program's own boxes (an input box, a message) come through the platform's hook:
      // seen here, and answered as a user pressing OK on what they show.
      platform::ScopedDialogHook asked([this](const platform::DialogRequest& r) { return Asked(r); });
      f = DriveOnce(open, Pass::Rules);
      opened = {f.window, f.message};
    }
    frames_.pop_back();
    if (ShowingsOnly) return opened;
    if (Visit) {
      if (ChoicesAgain && (f.ok || f.beside)) {
        std::vector<std::optional<Tab>> pages = {std::nullopt};
        for (const Page& page : f.tabs) pages.push_back(page.tab);
        for (const std::optional<Tab>& page : pages) {
          const Held<std::optional<Tab>> on(tab_, page);
          bool anyUnit = false;
          for (const char* unit : kUnitCommands) {
            if (UnitCommand(unit) == nullptr) continue;
            anyUnit = true;
            if (!ChoicesIn || ChoicesIn(lastName_, unit)) Again(open, Pass::ChosenAgain, f.page.numbers, unit);
          }
          if (!anyUnit) Again(open, Pass::ChosenAgain, f.page.numbers);
        }
      }
      return opened;
    }
    // The passes that end the window another way open it again, as the user would. OK untouched
    // comes first, while the boxes hold what the window put there itself (a window that lives
    // for the whole run shows what was typed at its last showing).
    // It is done in every display unit the program has: each shows lengths rounded its own way.
    if (f.ok) {
      bool anyUnit = false;
      for (const char* unit : kUnitCommands) {
        if (UnitCommand(unit) == nullptr) continue;
        anyUnit = true;
        Again(open, Pass::UntouchedOk, f.page.numbers, unit);
      }
      if (!anyUnit) Again(open, Pass::UntouchedOk, f.page.numbers);
    }
    // The program's input box given up: the command changes nothing.
    if (f.input) Again(open, Pass::InputGivenUp);
    Passes(open, f.ok, f.beside, f.cancel, f.page);
    // The other pages of a window with tabs, each chosen as the window is opened again.
    for (const Page& page : f.tabs) {
      const Held<std::optional<Tab>> on(tab_, page.tab);
      Passes(open, f.ok, f.beside, f.cancel, page);
    }
    return opened;
  }

  // The passes that type into a page of the window (its only one, or one of its tabs).
  struct Tab {
    int bar = 0;  // the window's tab bar, by its place among them
    int index = 0;
  };
  struct Page {
    std::optional<Tab> tab;
    bool numbers = false, boxes = false, lists = false;
    int numberBoxes = 0;
  };
  // `ok`, `beside`, `cancel`: what the window is (Frame's).
  void Passes(const std::function<void()>& open, bool ok, bool beside, bool cancel, const Page& page) {
    const bool numbers = page.numbers, boxes = page.boxes, lists = page.lists;
    const int numberBoxes = page.numberBoxes;
    // Given up after typing (by its "Отмена", else by Escape), then shown again: it shows what its
    // first showing showed.
    if (boxes && cancel) {
      shownFirst_.clear();
      Again(open, Pass::TypedCancel);
      Again(open, Pass::AfterGiveUp);
    }
    if (beside && numbers) Again(open, Pass::UnitSwitch);
    if (lists && boxes) {
      Again(open, Pass::FirstShowing);
      Again(open, Pass::ShownAgain);
    }
    // Last: what a window takes past a limit stays in the document. One box at a time, every
    // other box as the window filled it: each box's own limit is met alone. A window without OK
    // that takes its boxes as they are typed is held to the same limits.
    if (numbers && (ok || beside))
      for (int box = 0; box < numberBoxes; ++box)
        for (const char* value : {kPastLimit, kBelowZero}) {
          pastBox_ = box;
          pastValue_ = value;
          Again(open, Pass::PastLimit);
        }
  }

  platform::DialogAnswer Asked(const platform::DialogRequest& r) {
    if (!frames_.empty()) {
      Frame& f = frames_.back();
      if (r.kind == platform::DialogRequest::Kind::Input)
        f.window = f.input = true;
      else if (f.message.empty())
        f.message = r.text;
    }
    if (listener_) return listener_(r);
    return {platform::MsgResult::Ok, r.value};
  }

  // Holds a member of the walk at a value while it lives, then gives it back the value before.
  template <class T>
  class Held {
   public:
    Held(T& slot, T value) : slot_(slot), previous_(std::move(slot)) { slot_ = std::move(value); }
    ~Held() { slot_ = std::move(previous_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    T& slot_;
    T previous_;
  };

  // A check's own answers to the program's boxes while it lives, also where an opening's hook
  // (Drive) sees them first.
  class Listening {
   public:
    Listening(WindowWalker& walk, const platform::DialogHook& hook)
        : held_(walk.listener_, hook), scoped_(hook) {}

   private:
    Held<platform::DialogHook> held_;
    platform::ScopedDialogHook scoped_;
  };

  // The item each list, fixed-list box and option group of the window shows chosen, chosen again
  // as the user chooses it: the box's open list with Enter on the item it shows, a click on the
  // list's chosen row (a list of one chosen row), a click on the marked option.
  // `chosen` is told each control chosen again, by its name.
  void ChooseShownAgain(QPointer<QWidget> w, const std::function<void(const std::string&)>& chosen = {}) {
    const auto told = [&chosen](QWidget* control) {
      if (chosen && control != nullptr) chosen(control->objectName().toStdString());
    };
    for (QPointer<QComboBox> box : w->findChildren<QComboBox*>()) {
      if (w.isNull() || !w->isVisible()) return;
      if (box.isNull() || box->window() != w || !box->isVisible() || !box->isEnabled() ||
          box->currentIndex() < 0)
        continue;
      box->showPopup();
      if (QAbstractItemView* list = box->view())
        Drive([list] { QTest::keyClick(list, Qt::Key_Return); });
      if (!box.isNull() && box->view() && box->view()->isVisible()) box->hidePopup();
      told(box);
    }
    for (QPointer<QAbstractItemView> list : w->findChildren<QAbstractItemView*>()) {
      if (w.isNull() || !w->isVisible()) return;
      if (list.isNull() || list->window() != w || !list->isVisible() || !list->isEnabled() ||
          list->model() == nullptr || qobject_cast<QComboBox*>(list->parentWidget()))
        continue;
      const QModelIndex shown = list->currentIndex();
      QItemSelectionModel* chosen = list->selectionModel();
      if (!shown.isValid() || chosen == nullptr || !chosen->isSelected(shown) ||
          chosen->selectedRows().size() > 1 || list->selectionMode() == QAbstractItemView::MultiSelection)
        continue;
      const QRect at = list->visualRect(shown);
      if (!at.isValid() || !list->viewport()->rect().contains(at.center())) continue;
      QWidget* viewport = list->viewport();
      Drive([viewport, at] { QTest::mouseClick(viewport, Qt::LeftButton, {}, at.center()); });
      told(list);
    }
    for (QPointer<QRadioButton> option : w->findChildren<QRadioButton*>()) {
      if (w.isNull() || !w->isVisible()) return;
      if (option.isNull() || option->window() != w || !option->isVisible() || !option->isEnabled() ||
          !option->isChecked())
        continue;
      Drive([option] { if (!option.isNull()) QTest::mouseClick(option, Qt::LeftButton); });
      told(option);
    }
  }

  // A choice of the window that enables the button, made: an item of one of its fixed lists, or
  // a check box's mark changed, or a mark or an option that enables a list and then an item of it
  // (the pad's own shape, once "Стандартный для корпуса" is unmarked). What it was, and how it is
  // put back; nothing when no choice enables it (every choice as it was).
  struct Choice {
    std::string what;
    std::function<void()> putBack;
  };
  static std::optional<Choice> EnablingChoice(QWidget* w, QWidget* b, bool then = true) {
    for (QPointer<QComboBox> box : w->findChildren<QComboBox*>()) {
      if (box->window() != w || !box->isVisible() || !box->isEnabled() || box->isEditable()) continue;
      const int own = box->currentIndex();
      for (int i = 0; i < box->count() && !box.isNull(); ++i) {
        box->setCurrentIndex(i);
        if (b->isEnabled())
          return Choice{box->objectName().toStdString() + " \"" + box->currentText().toStdString() + "\"",
                        [box, own] { if (!box.isNull()) box->setCurrentIndex(own); }};
      }
      if (!box.isNull()) box->setCurrentIndex(own);
    }
    // A mark or an option made, then (`then`) an item of a list it enabled.
    const auto made = [&](std::string what, const std::function<void()>& back) -> std::optional<Choice> {
      if (b->isEnabled()) return Choice{std::move(what), back};
      if (then)
        if (std::optional<Choice> more = EnablingChoice(w, b, false))
          return Choice{what + ", then " + more->what, [back, undo = more->putBack] { undo(); back(); }};
      back();
      return std::nullopt;
    };
    for (QPointer<QCheckBox> check : w->findChildren<QCheckBox*>()) {
      if (check->window() != w || !check->isVisible() || !check->isEnabled()) continue;
      check->click();
      if (std::optional<Choice> c = made(check->objectName().toStdString() + (check->isChecked() ? " marked" : " unmarked"),
                                         [check] { if (!check.isNull()) check->click(); }))
        return c;
    }
    for (QPointer<QRadioButton> radio : w->findChildren<QRadioButton*>()) {
      if (radio->window() != w || !radio->isVisible() || !radio->isEnabled() || radio->isChecked()) continue;
      QPointer<QRadioButton> was;
      for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>())
        if (r->isChecked()) was = r;
      radio->click();
      if (std::optional<Choice> c = made(radio->objectName().toStdString() + " \"" + radio->text().toStdString() + "\"",
                                         [was] { if (!was.isNull()) was->click(); }))
        return c;
    }
    return std::nullopt;
  }

  // Whether the document can be saved (unknown: it can).
  bool Savable() const { return !Document || Document().rfind(kCannotSave, 0) != 0; }

  // `expect`: the command is to open the window its text promises.
  void Trigger(QAction* a, bool expect = true) {
    if (!a->isEnabled()) return;
    const QString text = a->text();
    const bool savable = Savable();
    const Via via(*this, object_.empty() ? "menu " + MenuPath(a)
                                         : object_ + "context menu " + MenuPath(a));
    const Opened opened = Drive([a] { a->trigger(); });
    if (expect) Expect(text, opened, object_);
    if (savable && !Savable())
      Unsavable.push_back(object_ + "\"" + text.toStdString() + "\" left a document that " + Document());
  }

  // An entry that says it opens a window (a command, a menu item or a button whose text ends in
  // "...") and opened none, or only a message: a window the walk cannot reach, a finding.
  // `where`: the window whose button it is.
  void Expect(QString entry, const Opened& opened, const std::string& where = {}) {
    entry.remove(QLatin1Char('&'));
    entry = entry.trimmed();
    if (!entry.endsWith(QStringLiteral("...")) && !entry.endsWith(QChar(0x2026))) return;
    if (opened.window) return;
    Findings.push_back(where + "\"" + entry.toStdString() + "\": opens no window" +
                       (opened.message.empty() ? std::string()
                                               : ", only the message \"" + opened.message + "\""));
  }

  // An object of the open document, as the user finds it on the drawing area.
  struct Object {
    std::string name;
    QPoint at;  // a pixel of the drawing area on the object
  };

  // For each object: every command of the context menu a right click on it opens, then a double
  // click on it. The pointer comes onto the object first, as a user's hand brings it (the
  // programs find what is under the pointer as it moves); `tick` is the program's drawing tick,
  // run before each move. `restore` puts the document back before each gesture, since a command
  // may move or remove the object. An object where a right click opens no menu and a double
  // click no window was missed by the walk: that is a finding too, and so is an object off the
  // drawing area or at its edge, where the hand cannot bring the pointer, or where a program
  // scrolls by itself (in time with its timer, not with the walk) while something is dragged, and
  // an object under a panel laid over the drawing area, where the pointer is on the panel.
  void WalkObjects(QWidget* area, const std::vector<Object>& objects,
                   const std::function<void()>& tick, const std::function<void()>& restore) {
    const QRect reach = area->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    for (const Object& o : objects) {
      const std::string at = std::to_string(o.at.x()) + "," + std::to_string(o.at.y());
      if (!reach.contains(o.at) || !reach.contains(o.at + kBeside)) {
        Findings.push_back(o.name + ": off the drawing area or at its edge, at " + at);
        continue;
      }
      if (!Bare(area, o.at) || !Bare(area, o.at + kBeside)) {
        Findings.push_back(o.name + ": under another widget of the window, at " + at);
        continue;
      }
      restore();
      onObject_ = true;
      object_ = o.name + ": ";
      const int windowsBefore = Walked;
      const std::size_t commands = MenuAt(area, o, tick).size();
      for (std::size_t i = 0; i < commands; ++i) {
        restore();
        // The right click names the object the command works on; some menus are built anew at
        // each showing, so the command is taken from this showing.
        const std::vector<QPointer<QAction>> now = MenuAt(area, o, tick);
        if (i < now.size() && !now[i].isNull()) Trigger(now[i]);
        GiveUp(area);
      }
      restore();
      Aim(area, o, tick);
      const Via via(*this, o.name + ": double click");
      const Held<bool> named(namedByOpening_, true);
      Drive([area, &o] { DoubleClick(area, o.at); });
      GiveUp(area);
      onObject_ = false;
      object_.clear();
      if (commands == 0 && Walked == windowsBefore)
        Findings.push_back(o.name + ": no context menu and no window opened on it");
    }
    restore();
  }

  // A window that a gesture opens (a tool's press on the drawing area), walked as a command's:
  // `open` gives the whole gesture, the tool chosen first, as it is given again for each pass.
  void WalkGesture(const std::string& what, const std::function<void()>& open) {
    object_ = what + ": ";
    const Via via(*this, what);
    if (!Drive(open).window) Findings.push_back(what + ": opens no window");
    object_.clear();
  }

  // Every command of the menu bar and (`context`) of the context menus, submenus included.
  std::vector<QAction*> Commands(bool context = true) const {
    std::vector<QAction*> out;
    std::set<QAction*> seen;
    std::vector<QMenu*> menus;
    if (auto* mw = qobject_cast<QMainWindow*>(main_); mw && mw->menuBar())
      for (QAction* a : mw->menuBar()->actions())
        if (a->menu()) menus.push_back(a->menu());
    if (context)
      for (QMenu* m : main_->findChildren<QMenu*>()) menus.push_back(m);
    for (std::size_t i = 0; i < menus.size(); ++i) {
      for (QAction* a : menus[i]->actions()) {
        if (a->menu()) {
          menus.push_back(a->menu());
          continue;
        }
        if (a->isSeparator() || !seen.insert(a).second || Skipped(a->text())) continue;
        out.push_back(a);
      }
    }
    return out;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && w != main_ && !qobject_cast<QMenu*>(w) &&
          w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
          w->windowType() != Qt::SplashScreen)
        pending_.push_back(w);
    }
    return false;
  }

 private:
  // What the openings walked now are reached by, while one lives.
  class Via : Held<std::string> {
   public:
    Via(WindowWalker& walk, std::string via) : Held(walk.via_, std::move(via)) {}
  };

  // The command as the user finds it: its menus' titles (a context menu by its name), then its
  // own text.
  static std::string MenuPath(QAction* a) {
    QString path = a->text();
    const auto menuOf = [](QAction* action) -> QMenu* {
      for (QObject* o : action->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) return m;
      return nullptr;
    };
    for (QMenu* m = menuOf(a); m != nullptr; m = menuOf(m->menuAction()))
      path = (m->title().isEmpty() ? m->objectName() : m->title()) + QStringLiteral(" > ") + path;
    path.remove(QLatin1Char('&'));
    return path.toStdString();
  }

  static constexpr int kDepth = 4;
  // Past the limit of every count and length box of the programs (more copies than a document
  // holds), and still a length a board file holds.
  static constexpr const char* kPastLimit = "99999";
  // A size below zero is past a limit too; a coordinate may take it.
  static constexpr const char* kBelowZero = "-1";

  enum class Pass {
    Rules, TypedCancel, AfterGiveUp, InputGivenUp, UntouchedOk, PastLimit, FirstShowing, ShownAgain,
    UnitSwitch, ChosenAgain
  };
  static const char* PassName(Pass p) {
    switch (p) {
      case Pass::TypedCancel: return "typed into, then cancelled";
      case Pass::UntouchedOk: return "OK untouched";
      case Pass::PastLimit: return "OK with counts past their limit";
      case Pass::InputGivenUp: return "its input box given up";
      case Pass::ChosenAgain: return "the items it shows chosen again, then OK";
      default: return "";
    }
  }
  // One opening: how its window is walked, and what the first walk found it holds.
  struct Frame {
    Pass pass = Pass::Rules;
    bool walked = false;  // a window of the opening was walked
    bool ok = false;
    bool beside = false;  // it stays open beside the editor (not modal)
    bool cancel = false;  // it has an "Отмена" button
    bool input = false;   // the program's input box asked
    Page page;               // what the page it opens on holds
    std::vector<Page> tabs;  // and each other page, for a window with tabs
    bool window = false;   // a window other than a message box came up
    std::string message;   // the first message box that came up, its text
  };

  Frame& DriveOnce(const std::function<void()>& open, Pass pass) {
    if (drives_++ == 0) qApp->installEventFilter(this);
    frames_.emplace_back();
    frames_.back().pass = pass;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, this, [this] { Tick(); });
    tick.start();
    open();
    // Windows that do not wait (not modal) come up now and are walked here.
    QCoreApplication::processEvents();
    Tick();
    tick.stop();
    if (--drives_ == 0) {
      qApp->removeEventFilter(this);
      if (!main_->isVisible()) main_->show();
    }
    return frames_.back();
  }

  // `lengths`: the window shows numbers (a property window of an object has: a command window
  // that only picks, a layer or a net, acts on OK).
  // `unit`: the unit command the window is opened in (the program's unit is put back after).
  void Again(const std::function<void()>& open, Pass pass, bool lengths = false,
             const char* unit = nullptr) {
    if (std::getenv("VQ_WALK_TRACE") != nullptr)
      std::cerr << QTime::currentTime().toString().toStdString() << " " << lastName_ << " / "
                << static_cast<int>(pass) << std::endl;
    const bool compare = pass == Pass::TypedCancel || pass == Pass::UntouchedOk ||
                         pass == Pass::InputGivenUp || pass == Pass::ChosenAgain;
    // OK untouched, where the boxes show lengths rounded to the unit: what they show must not be
    // taken back for the exact values.
    QAction* const before = unit != nullptr ? CheckedUnit() : nullptr;
    QAction* const in = unit != nullptr ? UnitCommand(unit) : nullptr;
    const bool switched = before != nullptr && in != nullptr && in != before;
    if (switched) Drive([in] { in->trigger(); });
    const auto unitBack = [&] {
      if (switched) Drive([before] { before->trigger(); });
    };
    const std::string document = Document && compare ? Document() : std::string();
    const std::string history = History && compare ? History() : std::string();
    const std::string settings = Settings && compare ? Settings() : std::string();
    const bool modified = Modified && compare && Modified();
    chose_ = false;
    {
      // The input box given up as the user gives it up; the messages read.
      std::optional<Listening> giveUp;
      if (pass == Pass::InputGivenUp)
        giveUp.emplace(*this, [](const platform::DialogRequest& r) {
          return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Input
                                            ? platform::MsgResult::Cancel
                                            : platform::MsgResult::Ok,
                                        {}};
        });
      DriveOnce(open, pass);
    }
    const std::string name = lastName_;
    frames_.pop_back();
    if (!compare) {
      unitBack();
      return;
    }
    const std::string how = std::string(PassName(pass)) + (unit != nullptr ? std::string(" in ") + unit : "") +
                            (chose_ ? " after another item was chosen" : "");
    if (Settings && Settings() != settings) Findings.push_back(name + ": " + how + ", the settings changed");
    const bool documentKept = pass == Pass::TypedCancel || pass == Pass::InputGivenUp ||
                              pass == Pass::ChosenAgain || (onObject_ && lengths);
    if (!documentKept) {
      unitBack();
      return;
    }
    if (Document && Document() != document)
      Findings.push_back(name + ": " + how + ", the document changed");
    if (History && !chose_ && History() != history)
      Findings.push_back(name + ": " + how + ", the undo history changed");
    if (Modified && !modified && Modified()) Findings.push_back(name + ": " + how + ", the document was marked modified");
    unitBack();
  }

  // The band along the drawing area's edges where a drag scrolls the view.
  static constexpr int kEdge = 10;

  // The commands of the context menu a right click on the object opens (none when it opens
  // none), submenus' included.
  std::vector<QPointer<QAction>> MenuAt(QWidget* area, const Object& o,
                                        const std::function<void()>& tick) {
    caught_ = nullptr;
    // A press that follows a menu closed without a choice may only end that menu, as it does for
    // the user: the second right click opens the object's menu. On a loaded machine the program
    // may not have taken in the pointer's arrival by the click: later tries let its events run.
    for (int attempt = 0; attempt < 4 && caught_.isNull(); ++attempt) {
      Aim(area, o, tick);
      if (attempt >= 2) QTest::qWait(50);
      Drive([area, &o] { QTest::mouseClick(area, Qt::RightButton, {}, o.at); });
    }
    std::vector<QPointer<QAction>> out;
    if (caught_.isNull()) return out;
    std::vector<QMenu*> menus = {caught_};
    for (std::size_t i = 0; i < menus.size(); ++i)
      for (QAction* a : menus[i]->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
        if (a->menu() != nullptr)
          menus.push_back(a->menu());
        else if (!Skipped(a->text()))
          out.emplace_back(a);
      }
    return out;
  }

  // Whether the user's pointer at this pixel of the area is on the area, not on a panel laid over
  // it. QTest hands its events to the area whatever covers the pixel, but the moves with no
  // button held go through the window system, to the widget on top: an object under a panel
  // would get the walk's clicks without ever being hovered.
  static bool Bare(QWidget* area, QPoint at) {
    return QApplication::widgetAt(area->mapToGlobal(at)) == area;
  }

  // A double click as the window system delivers it: a press and its release, then the second
  // press (the double click) and its release. QTest's own double click is the second press alone:
  // it would leave the left button held, so that the next object is reached while this one is
  // dragged.
  static void DoubleClick(QWidget* area, QPoint at) {
    QTest::mousePress(area, Qt::LeftButton, {}, at);
    QTest::mouseRelease(area, Qt::LeftButton, {}, at);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    QTest::mouseRelease(area, Qt::LeftButton, {}, at);
  }

  // The pointer comes from beside the object onto it.
  static constexpr QPoint kBeside{12, 12};
  static void Aim(QWidget* area, const Object& o, const std::function<void()>& tick) {
    for (const QPoint at : {o.at + kBeside, o.at}) {
      if (tick) tick();
      QTest::mouseMove(area, at);
    }
  }

  // A command may have started a gesture (a move, a trace) that waits for the pointer: Escape
  // gives it up, as the user would.
  void GiveUp(QWidget* area) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QTest::keyClick(area, Qt::Key_Escape);
    QCoreApplication::processEvents();
  }

  bool Skipped(const QString& text) const {
    for (const QString& s : skip_)
      if (text.contains(s)) return true;
    return false;
  }

  // The newest window that came up and is still up is walked (a modal one from inside its loop).
  void Tick() {
    // A menu that a command pops up waits for a choice: none is made.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && qobject_cast<QMenu*>(popup)) {
      caught_ = qobject_cast<QMenu*>(popup);
      popup->close();
    }
    while (!pending_.empty()) {
      QPointer<QWidget> w = pending_.back();
      pending_.pop_back();
      if (w.isNull() || !w->isVisible() || handling_.count(w)) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        ++messages_;
        if (!frames_.empty() && frames_.back().message.empty())
          frames_.back().message = box->text().toStdString();
      } else {
        // A window whose confirming button goes on to ask where to write ("Экспорт") took what
        // it holds: the file window is its answer, as a message would be.
        if (qobject_cast<QFileDialog*>(w) != nullptr) ++messages_;
        if (!frames_.empty()) frames_.back().window = true;
      }
      if (static_cast<int>(handling_.size()) >= kDepth) {
        Close(w);
        continue;
      }
      handling_.insert(w);
      Walk(w);
      if (!w.isNull()) {
        Close(w);
        handling_.erase(w);
      }
    }
  }

  static bool QtOwn(QWidget* w) {
    return qobject_cast<QFileDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
           qobject_cast<QFontDialog*>(w) || qobject_cast<QMessageBox*>(w) ||
           w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog") ||
           w->inherits("QProgressDialog") || w->inherits("QInputDialog");
  }

  static std::string Name(QWidget* w) {
    return w->objectName().toStdString() + " \"" + w->windowTitle().toStdString() + "\"";
  }

  void Found(QWidget* w, const std::string& what) { Findings.push_back(Name(w) + ": " + what); }

  // The system's own windows the programs open (colour, font, printing): they keep the rules a
  // program can keep for them, its place on the screen and Escape, and given up they change
  // nothing (the passes that open them again).
  static bool SystemWindow(QWidget* w) {
    return qobject_cast<QColorDialog*>(w) || qobject_cast<QFontDialog*>(w) ||
           w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog");
  }

  void Walk(QPointer<QWidget> w) {
    if (SystemWindow(w)) {
      Frame& frame = frames_.back();
      const bool first = !frame.walked;
      frame.walked = true;
      if (first) lastName_ = Name(w);
      if (frame.pass != Pass::Rules) {
        if (first && frame.pass == Pass::TypedCancel) WalkAgain(w, frame.pass);
        return;
      }
      ++Walked;
      Seen.insert(Name(w) + " [" + w->metaObject()->className() + "]");
      OpenedBy[Name(w) + " [" + w->metaObject()->className() + "]"].insert(via_);
      if (first) frame.page.boxes = frame.cancel = true;
      CheckPlace(w);
      if (!w.isNull() && w->isVisible()) CheckEscape(w);
      return;
    }
    if (QtOwn(w)) return;
    Frame& frame = frames_.back();
    // The first window of an opening is the one opened again; what it opens is walked with it.
    const bool first = !frame.walked;
    frame.walked = true;
    if (first) lastName_ = Name(w);
    if (frame.pass != Pass::Rules) {
      if (first) WalkAgain(w, frame.pass);
      return;
    }
    ++Walked;
    Seen.insert(Name(w));
    OpenedBy[Name(w)].insert(via_);
    if (ShowingsOnly) {
      LookAtShowing(w);
      return;
    }
    if (first) {
      auto* d = qobject_cast<QDialog*>(w.data());
      frame.ok = d != nullptr && platform::OkButton(d) != nullptr;
      frame.page = PageFacts(w);
      frame.beside = !w->isModal();
      frame.cancel = CancelButton(w) != nullptr;
    }
    // Where this opening's facts go: a window this one opens pushes frames of its own.
    const std::size_t at = frames_.size() - 1;
    if (!Visit) {
      CheckPlace(w);
      CheckFirstFocus(w);
    }
    if (!VisitOrCheckPage(w)) return;
    // Each other page of a window with tabs, chosen as the user clicks its tab: its controls
    // keep the same rules, and its buttons open their windows.
    for (const Tab& tab : Tabs(w)) {
      if (w.isNull() || !w->isVisible()) return;
      const QPointer<QTabBar> bar = ChooseTab(w, tab);
      if (bar.isNull()) continue;
      if (first) frames_[at].tabs.push_back(PageFacts(w, tab));
      if (!VisitOrCheckPage(w)) return;
    }
    if (!w.isNull() && w->isVisible()) ChooseTab(w, Tab{});
    if (!w.isNull() && w->isVisible() && !Visit) CheckEscape(w);
  }

  // The window and each of its tabs looked at, then the windows its buttons open walked.
  void LookAtShowing(QPointer<QWidget> w) {
    if (Look) Look(w);
    for (const Tab& tab : Tabs(w)) {
      if (w.isNull() || !w->isVisible()) return;
      if (ChooseTab(w, tab).isNull()) continue;
      if (Look) Look(w);
    }
    if (!w.isNull() && w->isVisible()) ChooseTab(w, Tab{});
    if (!w.isNull() && w->isVisible()) OpenFromButtons(w, std::string());
  }

  // The window's tab bars with two tabs or more, on screen.
  static std::vector<QTabBar*> TabBars(QWidget* w) {
    std::vector<QTabBar*> out;
    for (QTabBar* bar : w->findChildren<QTabBar*>())
      if (bar->window() == w && bar->isVisible() && bar->isEnabled() && bar->count() > 1) out.push_back(bar);
    return out;
  }
  // Every tab but the first of each bar (the window opens on its first tabs).
  static std::vector<Tab> Tabs(QWidget* w) {
    std::vector<Tab> out;
    const std::vector<QTabBar*> bars = TabBars(w);
    for (std::size_t k = 0; k < bars.size(); ++k)
      for (int i = 1; i < bars[k]->count(); ++i)
        if (bars[k]->isTabEnabled(i)) out.push_back({static_cast<int>(k), i});
    return out;
  }
  // The tab chosen (every bar on its first tab, then this one), as a click on it chooses it.
  static QPointer<QTabBar> ChooseTab(QWidget* w, const Tab& tab) {
    const std::vector<QTabBar*> bars = TabBars(w);
    for (QTabBar* bar : bars) {
      if (bar->currentIndex() == 0) continue;
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
      QCoreApplication::processEvents();
    }
    if (tab.bar >= static_cast<int>(bars.size())) return nullptr;
    QPointer<QTabBar> bar = bars[static_cast<std::size_t>(tab.bar)];
    if (bar->currentIndex() != tab.index)
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab.index).center());
    QCoreApplication::processEvents();
    if (bar.isNull() || bar->currentIndex() != tab.index) return nullptr;
    return bar;
  }

  static Page PageFacts(QWidget* w, std::optional<Tab> tab = std::nullopt) {
    Page page;
    page.tab = tab;
    page.boxes = !TypedBoxes(w).empty();
    page.numbers = !NumberBoxes(w).empty();
    page.lists = !Lists(w).empty();
    page.numberBoxes = static_cast<int>(NumberBoxes(w, true).size());
    return page;
  }

  // The page handed to the walk's own Visit (then the windows its buttons open), or held to the
  // rules; false when the window went away meanwhile.
  bool VisitOrCheckPage(QPointer<QWidget> w) {
    if (!Visit) return CheckPage(w);
    Visit(w);
    if (w.isNull() || !w->isVisible()) return false;
    return OpenFromButtons(w, std::string());
  }

  // The rules of the controls the window shows now, and the windows its buttons open; false
  // when the window went away meanwhile.
  bool CheckPage(QPointer<QWidget> w) {
    CheckOk(w);
    CheckEnter(w);
    CheckBoxes(w);
    CheckTextLimits(w);
    CheckBoxHistory(w);
    CheckTypedNumbers(w);
    if (!OpenFromButtons(w, std::string())) return false;
    // A list of many choices with none chosen is what the windows its buttons open show (the
    // Gerber window's layers fill its aperture list): they are walked again with every row chosen,
    // as the user chooses them, and the window's lists are put back as they were.
    std::vector<QPointer<QAbstractItemView>> unchosen;
    for (QAbstractItemView* list : w->findChildren<QAbstractItemView*>())
      if (list->window() == w && list->isVisible() && list->isEnabled() && list->model() != nullptr &&
          list->model()->rowCount() >= 2 && list->selectionModel() != nullptr &&
          !list->selectionModel()->hasSelection() &&
          (list->selectionMode() == QAbstractItemView::MultiSelection ||
           list->selectionMode() == QAbstractItemView::ExtendedSelection))
        unchosen.emplace_back(list);
    if (unchosen.empty()) return true;
    std::string chose;
    for (const QPointer<QAbstractItemView>& list : unchosen) {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
      QCoreApplication::processEvents();
      chose += (chose.empty() ? "" : ", ") + list->objectName().toStdString();
    }
    const bool shown = OpenFromButtons(w, " (every row of " + chose + " chosen)");
    for (const QPointer<QAbstractItemView>& list : unchosen)
      if (!list.isNull()) list->clearSelection();
    QCoreApplication::processEvents();
    return shown;
  }

  // The windows the window's buttons open ("...", or one of OpeningButtons), each walked;
  // `state` says what the window was made to hold first. False when the window went away.
  bool OpenFromButtons(QPointer<QWidget> w, const std::string& state) {
    for (QPointer<QPushButton> b : w->findChildren<QPushButton*>()) {
      if (w.isNull() || !w->isVisible()) return false;
      if (b.isNull() || b->window() != w || !b->isVisible()) continue;
      const QString text = b->text().trimmed();
      const bool opens = std::any_of(OpeningButtons.begin(), OpeningButtons.end(), [&b, &text](const QString& o) {
        return o == text || o == b->objectName();
      });
      // "..." within the caption says so too ("...>>": a panel beside the window).
      const bool says = text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026));
      if (!opens && !says) continue;
      const std::string where = Name(w) + ": ";
      // A button a choice of the window enables (the polygon's vertices, for the polygon shape)
      // is walked with that choice made, and the choice put back.
      const std::optional<Choice> chose = b->isEnabled() ? std::nullopt : EnablingChoice(w, b);
      if (!b->isEnabled()) {
        Findings.push_back(where + "button \"" + text.toStdString() + "\": disabled, and no choice of the window enables it");
        continue;
      }
      // A button without caption (a colour swatch) by its name.
      const std::string button = text.isEmpty() ? b->objectName().toStdString() : "\"" + text.toStdString() + "\"";
      const Via via(*this, where + "button " + button +
                               (chose ? " (" + chose->what + ")" : std::string()) + state);
      const Opened opened = Drive([b] { if (!b.isNull()) b->click(); });
      Expect(text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)) ? text : text + "...", opened, where);
      if (chose && !w.isNull() && w->isVisible()) chose->putBack();
    }
    return !w.isNull() && w->isVisible();
  }

  // The boxes the user types into, each as the widget that takes the keys (a spin box's or an
  // editable combo box's line through its box).
  // `disabled`: the boxes a choice in the window enables too.
  static std::vector<QPointer<QWidget>> TypedBoxes(QWidget* w, bool disabled = false) {
    std::vector<QPointer<QWidget>> out;
    std::set<QWidget*> seen;
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
      if (box->window() != w || !box->isVisible() || (!disabled && !box->isEnabled()) || box->isReadOnly())
        continue;
      QWidget* target = box;
      if (auto* owner = qobject_cast<QAbstractSpinBox*>(box->parentWidget())) target = owner;
      if (auto* owner = qobject_cast<QComboBox*>(box->parentWidget())) target = owner;
      if (seen.insert(target).second) out.emplace_back(target);
    }
    return out;
  }

  static QLineEdit* LineOf(QWidget* target) {
    if (auto* e = qobject_cast<QLineEdit*>(target)) return e;
    return target->findChild<QLineEdit*>();
  }

  // The text boxes (not spin boxes: their own limits hold what is typed) showing a number, or
  // empty and taking only numbers (a box that shows the chosen row's number once a row is chosen).
  static std::vector<QPointer<QLineEdit>> NumberBoxes(QWidget* w, bool disabled = false) {
    std::vector<QPointer<QLineEdit>> out;
    for (const QPointer<QWidget>& t : TypedBoxes(w, disabled)) {
      auto* e = qobject_cast<QLineEdit*>(t.data());
      if (e == nullptr) continue;
      bool number = false;
      QString text = e->text().trimmed();
      text.replace(QLatin1Char(','), QLatin1Char('.'));
      text.toDouble(&number);
      if (text.isEmpty() && e->validator() != nullptr) {
        QString probe = QStringLiteral("x");
        int at = 0;
        number = e->validator()->validate(probe, at) == QValidator::Invalid;
      }
      if (number) out.emplace_back(e);
    }
    return out;
  }

  // The widget of the window the keyboard is on, as the window comes up.
  static QWidget* FirstFocus(QWidget* w) {
    if (QWidget* f = QApplication::focusWidget(); f != nullptr && f->window() == w) return f;
    if (QWidget* f = w->focusWidget()) return f;
    for (QWidget* c = w->nextInFocusChain(); c != nullptr && c != w; c = c->nextInFocusChain())
      if (c->window() == w && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
        return c;
    return nullptr;
  }

  void CheckFirstFocus(QWidget* w) {
    if (qobject_cast<QMainWindow*>(w)) return;
    QWidget* f = FirstFocus(w);
    // A window whose boxes wait for a choice (a row of its list) opens on what makes the choice:
    // a letter typed at once goes to the list, not to a button, and not nowhere.
    if (TypedBoxes(w).empty() && !TypedBoxes(w, true).empty() && !Lists(w).empty() &&
        qobject_cast<QAbstractItemView*>(f) == nullptr)
      Found(w, std::string("its boxes wait for a row to be chosen, and it opens with the keyboard on ") +
                   (f ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString()
                      : std::string("nothing")) +
                   ", not on its list");
    // A text of many lines is a box to type into too (the title-block field's text).
    const QList<QPlainTextEdit*> memos = w->findChildren<QPlainTextEdit*>();
    const bool memo = std::any_of(memos.begin(), memos.end(), [w](QPlainTextEdit* m) {
      return m->window() == w && m->isVisible() && m->isEnabled() && !m->isReadOnly();
    });
    if (TypedBoxes(w).empty() && !memo) return;
    if (f != nullptr && (platform::TakesTypedValues(f) ||
                         (f->parentWidget() && platform::TakesTypedValues(f->parentWidget()))))
      return;
    Found(w, std::string("opens with the keyboard on ") +
                 (f ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString()
                    : std::string("nothing")) +
                 ", not on a box to type into");
  }

  // Stops Enter where it reaches the dialog (no control took it) and notes the button it would
  // press there, so that nothing is pressed.
  class EnterStop : public QObject {
   public:
    explicit EnterStop(QWidget* dialog) : dialog_(dialog) { dialog->installEventFilter(this); }
    ~EnterStop() override {
      if (!dialog_.isNull()) dialog_->removeEventFilter(this);
    }
    bool reached = false;
    QPointer<QPushButton> pressed;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (watched != dialog_ || e->type() != QEvent::KeyPress) return false;
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      reached = true;
      for (QPushButton* b : dialog_->findChildren<QPushButton*>())
        if (b->window() == dialog_ && b->isVisible() && b->isDefault()) pressed = b;
      return true;
    }

   private:
    QPointer<QWidget> dialog_;
  };

  void CheckEnter(QPointer<QWidget> w) {
    if (!qobject_cast<QDialog*>(w.data())) return;
    for (const QPointer<QWidget>& box : TypedBoxes(w)) {
      if (w.isNull() || !w->isVisible()) return;
      if (box.isNull() || !box->isVisible()) continue;
      QPointer<QPushButton> clicked;
      std::vector<QMetaObject::Connection> spies;
      for (QPushButton* b : w->findChildren<QPushButton*>())
        spies.push_back(QObject::connect(b, &QAbstractButton::clicked, this, [&clicked, b] { clicked = b; }));
      box->setFocus();
      {
        EnterStop stop(w);
        Drive([box] { if (!box.isNull()) QTest::keyClick(box, Qt::Key_Return); });
        if (clicked.isNull() && stop.reached) clicked = stop.pressed;
      }
      for (const auto& c : spies) QObject::disconnect(c);
      if (w.isNull() || clicked.isNull()) continue;
      if (clicked == platform::EnterButton(w) || clicked == platform::EnterPressesIn(box)) continue;
      Found(w, "Enter in " + box->objectName().toStdString() + " presses \"" +
                   clicked->text().toStdString() + "\"");
    }
  }

  // Each number box: its own text typed anew one character at a time.
  void CheckTypedNumbers(QPointer<QWidget> w) {
    for (const QPointer<QLineEdit>& box : NumberBoxes(w)) {
      if (w.isNull() || !w->isVisible()) return;
      if (box.isNull() || !box->isVisible() || !box->isEnabled()) continue;
      const QString whole = box->text().trimmed();
      const std::string name = box->objectName().toStdString();
      box->setFocus();
      box->selectAll();
      int said = 0;
      std::string first;
      {
        Listening hook(*this, [&](const platform::DialogRequest& r) {
          if (said++ == 0) first = r.text;
          return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                            ? platform::MsgResult::Ok
                                            : platform::MsgResult::Cancel,
                                        {}};
        });
        const int boxes = messages_;
        for (int i = 0; i < whole.size(); ++i) {
          const QChar c = whole.at(i);
          Drive([box, c] { if (!box.isNull()) QTest::keyClicks(box, QString(c)); });
          if (w.isNull() || box.isNull()) return;
          if ((said > 0 || messages_ > boxes) && i + 1 < whole.size()) {
            Found(w, name + ": typing \"" + whole.left(i + 1).toStdString() + "\" of \"" +
                         whole.toStdString() + "\" raised a message: " + first);
            break;
          }
        }
      }
      if (box->text().trimmed() != whole)
        Found(w, name + ": typed \"" + whole.toStdString() + "\" holds \"" + box->text().toStdString() + "\"");
    }
  }

  static QPushButton* CancelButton(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->window() == w && b->isVisible() &&
          b->text().remove(QLatin1Char('&')).trimmed() == QString::fromUtf8("Отмена"))
        return b;
    return nullptr;
  }

  // The window's lists and tables of two rows or more, on screen.
  static std::vector<QPointer<QAbstractItemView>> Lists(QWidget* w) {
    std::vector<QPointer<QAbstractItemView>> out;
    for (QAbstractItemView* list : w->findChildren<QAbstractItemView*>())
      if (list->window() == w && list->isVisible() && list->isEnabled() && list->model() != nullptr &&
          list->model()->rowCount() >= 2 && !qobject_cast<QComboBox*>(list->parentWidget()))
        out.emplace_back(list);
    return out;
  }

  static void ClickRow(QAbstractItemView* list, int row) {
    const QModelIndex at = list->model()->index(row, 0);
    list->scrollTo(at);
    const QRect r = list->visualRect(at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
  }

  // Each box of the window: a character typed, another row clicked and the row back; whether the
  // box holds what was typed then. `row` is the row the user works on.
  // Whether what is typed into each box of the window goes to the list's row: typed, another row
  // chosen, then the row again, the box shows what was typed. A number box gets a number of its
  // own in place of what it holds (a digit appended at each showing would grow the number past
  // the box's limit, which the window rightly does not take); where the window rightly refuses
  // or rounds the first number (a code another row has, one below the least), a number far from
  // the usual ones. `use`: the number each box took at the first showing, tried alone; without
  // it, each is tried in turn. Answers, for each box, the number it took (-1: none).
  std::vector<int> TypedKept(QPointer<QWidget> w, QPointer<QAbstractItemView> list, int row,
                             const std::vector<int>* use = nullptr) {
    std::vector<int> kept;
    const std::vector<QPointer<QLineEdit>> numbers = NumberBoxes(w);
    const std::vector<QPointer<QWidget>> boxes = TypedBoxes(w);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const QPointer<QWidget>& box = boxes[i];
      if (w.isNull() || list.isNull() || !w->isVisible()) break;
      QLineEdit* line = box.isNull() ? nullptr : LineOf(box);
      if (line == nullptr || !box->isVisible() || !box->isEnabled()) {
        kept.push_back(-1);
        continue;
      }
      const bool number = std::find(numbers.begin(), numbers.end(), line) != numbers.end();
      const int tries = number ? 2 : 1;
      int took = -1;
      for (int t = 0; t < tries && took < 0; ++t) {
        if (use != nullptr && (i >= use->size() || (*use)[i] != t)) continue;
        if (w.isNull() || box.isNull() || list.isNull()) break;
        box->setFocus();
        if (number) {
          line->selectAll();
          if (t == 0)
            QTest::keyClick(box, line->text().trimmed() == QLatin1String("1") ? Qt::Key_2 : Qt::Key_1);
          else
            QTest::keyClicks(box, QStringLiteral("987"));
        } else {
          line->end(false);
          QTest::keyClick(box, Qt::Key_1);
        }
        const QString typed = line->text();
        ClickRow(list, row == 0 ? 1 : 0);
        if (w.isNull() || list.isNull()) break;
        ClickRow(list, row);
        if (w.isNull() || box.isNull()) break;
        if (LineOf(box) != nullptr && LineOf(box)->text() == typed) took = t;
      }
      kept.push_back(took);
    }
    return kept;
  }

  // The display unit's commands of the main window.
  QAction* UnitCommand(const char* name) const {
    for (QAction* a : main_->findChildren<QAction*>())
      if (a->objectName().toLower() == QLatin1String(name)) return a;
    return nullptr;
  }
  // The display unit commands a program may have, as the menus name them.
  static constexpr const char* kUnitCommands[] = {"nm_mm", "nm_mil", "nm_inch"};
  // The unit command checked now, or null.
  QAction* CheckedUnit() const {
    for (const char* unit : kUnitCommands)
      if (QAction* a = UnitCommand(unit); a != nullptr && a->isChecked()) return a;
    return nullptr;
  }
  // Millimetres and inches, switched over.
  bool SwitchUnit() {
    QAction* mm = UnitCommand("nm_mm");
    QAction* inch = UnitCommand("nm_inch");
    if (mm == nullptr || inch == nullptr) return false;
    QAction* to = mm->isChecked() ? inch : mm;
    Drive([to] { to->trigger(); });
    return true;
  }

  // A window beside the editor while the unit is switched: its numbers follow, and its OK then
  // changes nothing.
  void UnitSwitch(QPointer<QWidget> w) {
    if (w->isModal()) return;
    std::vector<std::pair<QPointer<QLineEdit>, QString>> before;
    for (const QPointer<QLineEdit>& box : NumberBoxes(w)) before.emplace_back(box, box->text());
    if (!SwitchUnit()) return;
    for (const auto& [box, text] : before) {
      if (w.isNull() || box.isNull()) break;
      QString n = text.trimmed();
      n.replace(QLatin1Char(','), QLatin1Char('.'));
      // A count or a zero reads the same in every unit.
      if (n.toDouble() == 0.0 || !n.contains(QLatin1Char('.'))) continue;
      if (box->isVisible() && box->text() == text)
        Found(w, box->objectName().toStdString() + ": shows \"" + text.toStdString() +
                     "\" in both units");
    }
    auto* d = qobject_cast<QDialog*>(w.data());
    QPointer<QPushButton> ok = d && d->isVisible() ? platform::OkButton(d) : nullptr;
    if (!ok.isNull()) {
      const std::string document = Document ? Document() : std::string();
      const std::string settings = Settings ? Settings() : std::string();
      Drive([ok] { if (!ok.isNull()) ok->click(); });
      if (Settings && Settings() != settings) Findings.push_back(lastName_ + ": OK untouched after the unit was switched, the settings changed");
      // A command window's OK acts on the document; a property window's must not change it.
      if (Document && onObject_ && Document() != document)
        Findings.push_back(lastName_ + ": OK untouched after the unit was switched, the document changed");
    }
    SwitchUnit();
  }

  // The window opened again, walked by one of the passes that end it.
  void WalkAgain(QPointer<QWidget> w, Pass pass) {
    if (tab_ && ChooseTab(w, *tab_).isNull()) return;
    if (pass == Pass::UnitSwitch) {
      UnitSwitch(w);
      return;
    }
    if (pass == Pass::FirstShowing || pass == Pass::ShownAgain) {
      const std::vector<QPointer<QAbstractItemView>> lists = Lists(w);
      if (pass == Pass::FirstShowing) kept_.assign(lists.size(), {});
      for (std::size_t k = 0; k < lists.size() && k < kept_.size(); ++k) {
        QPointer<QAbstractItemView> list = lists[k];
        if (w.isNull() || !w->isVisible()) return;
        if (list.isNull() || !list->isVisible()) continue;
        if (pass == Pass::FirstShowing) {
          // A row chosen by a click: the one the second showing finds chosen.
          ClickRow(list, 1);
          if (w.isNull() || list.isNull()) return;
          kept_[k] = TypedKept(w, list, 1);
          continue;
        }
        const QModelIndex shown = list->currentIndex();
        const bool chosen = shown.isValid() && list->selectionModel() != nullptr &&
                            list->selectionModel()->isSelected(shown);
        if (!chosen) continue;
        const std::vector<QPointer<QWidget>> boxes = TypedBoxes(w);
        const std::vector<int> kept = TypedKept(w, list, shown.row(), &kept_[k]);
        for (std::size_t i = 0; i < kept.size() && i < kept_[k].size() && i < boxes.size(); ++i)
          if (kept_[k][i] >= 0 && kept[i] < 0 && !boxes[i].isNull())
            Found(w, "shown again with row " + std::to_string(shown.row()) + " of " +
                         list->objectName().toStdString() + " chosen: what is typed in " +
                         boxes[i]->objectName().toStdString() + " does not go to that row");
      }
      if (!w.isNull() && w->isVisible()) Drive([w] { if (!w.isNull()) QTest::keyClick(w, Qt::Key_Escape); });
      return;
    }
    if (pass == Pass::InputGivenUp) return;  // a window on the way is closed as it is
    if (pass == Pass::ChosenAgain) {
      ChooseShownAgain(w);
      if (w.isNull() || !w->isVisible()) return;
      auto* d = qobject_cast<QDialog*>(w.data());
      QPointer<QPushButton> ok = d ? platform::OkButton(d) : nullptr;
      Listening hook(*this, [](const platform::DialogRequest& r) {
        return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                          ? platform::MsgResult::Ok
                                          : platform::MsgResult::Cancel,
                                      {}};
      });
      if (!ok.isNull())
        Drive([ok] { if (!ok.isNull()) ok->click(); });
      else
        Drive([w] { if (!w.isNull()) QTest::keyClick(w, Qt::Key_Escape); });
      return;
    }
    if (pass == Pass::AfterGiveUp) {
      // An object's command opened again without the right click that names its object shows
      // no object: only a command's window is compared, and a double click's, which names it.
      const std::vector<Control> now = onObject_ && !namedByOpening_ ? shownFirst_ : Controls(w);
      for (std::size_t i = 0; i < now.size() && i < shownFirst_.size(); ++i)
        if (now[i].name == shownFirst_[i].name && now[i].value != shownFirst_[i].value)
          Found(w, "given up after typing, shown again: " + now[i].name + " holds \"" + now[i].value +
                       "\", not \"" + shownFirst_[i].value + "\" as before the typing");
      Drive([w] { if (!w.isNull()) QTest::keyClick(w, Qt::Key_Escape); });
      return;
    }
    auto* d = qobject_cast<QDialog*>(w.data());
    QPushButton* ok = d ? platform::OkButton(d) : nullptr;
    if (pass == Pass::PastLimit && ok == nullptr) {
      LiveLimit(w);
      return;
    }
    if (pass == Pass::TypedCancel) {
      // What it shows before the typing, which its next showing shows again: an OK pressed
      // before (untouched) may rightly have changed what it opens with.
      shownFirst_ = Controls(w);
      for (const QPointer<QWidget>& box : TypedBoxes(w)) {
        if (w.isNull() || !w->isVisible()) return;
        if (box.isNull() || !box->isVisible()) continue;
        box->setFocus();
        if (QLineEdit* line = LineOf(box)) line->end(false);
        Drive([box] { if (!box.isNull()) QTest::keyClick(box, Qt::Key_1); });
      }
      ChooseAnotherRow(w);
      if (w.isNull() || !w->isVisible()) return;
      // A window that stays open beside the editor: another item of the document chosen.
      if (!w->isModal() && ChooseAnother) {
        chose_ = true;
        Drive([this] { ChooseAnother(); });
        if (w.isNull() || !w->isVisible()) return;
      }
      QPushButton* cancel = CancelButton(w);
      if (cancel != nullptr)
        Drive([cancel] { cancel->click(); });
      else
        Drive([w] { if (!w.isNull()) QTest::keyClick(w, Qt::Key_Escape); });
      return;
    }
    if (ok == nullptr) return;
    int said = 0;
    const int boxes = messages_;
    std::vector<QPointer<QLineEdit>> numbers;
    std::vector<QString> texts;  // what the boxes held, given back when the window refuses
    const bool savable = pass == Pass::PastLimit && Savable();
    std::string typedIn;  // the box given the value past its limit
    std::optional<Choice> chosen;  // the choice that enabled that box
    if (pass == Pass::PastLimit) {
      // A list with no row chosen gets its first one: the boxes that show a row's values are
      // then filled, every other one valid.
      for (const QPointer<QAbstractItemView>& list : Lists(w))
        if (!list.isNull() && !list->currentIndex().isValid()) ClickRow(list, 0);
      if (w.isNull() || !w->isVisible()) return;
      const std::vector<QPointer<QLineEdit>> all = NumberBoxes(w, true);
      if (pastBox_ >= static_cast<int>(all.size())) return;
      // A box a choice of the window enables (the side count, for a regular polygon) is given
      // its value with that choice made.
      QPointer<QLineEdit> past = all[static_cast<std::size_t>(pastBox_)];
      if (!past->isEnabled()) chosen = EnablingChoice(w, past);
      if (w.isNull() || past.isNull() || !past->isEnabled()) return;
      numbers = {past};
      for (const QPointer<QLineEdit>& box : numbers) texts.push_back(box->text());
      for (const QPointer<QLineEdit>& box : numbers) {
        typedIn = box->objectName().toStdString();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(pastValue_));
        if (w.isNull() || !w->isVisible()) return;
      }
    }
    {
      Listening hook(*this, [&said](const platform::DialogRequest& r) {
        ++said;
        return platform::DialogAnswer{r.kind == platform::DialogRequest::Kind::Message
                                          ? platform::MsgResult::Ok
                                          : platform::MsgResult::Cancel,
                                      {}};
      });
      QPointer<QPushButton> button = ok;
      Drive([button] { if (!button.isNull()) button->click(); });
    }
    if (pass == Pass::PastLimit && !w.isNull() && w->isVisible() && said == 0 && messages_ == boxes)
      Found(w, std::string("OK with ") + pastValue_ + " in " + typedIn + " neither takes it nor says why");
    if (pass == Pass::PastLimit && !w.isNull() && w->isVisible()) {
      for (std::size_t i = 0; i < numbers.size() && i < texts.size(); ++i)
        if (!numbers[i].isNull()) numbers[i]->setText(texts[i]);
      if (chosen) chosen->putBack();
    }
    // What a window takes must leave a document that can be saved.
    if (pass == Pass::PastLimit && Document && savable) {
      const std::string now = Document();
      if (now.rfind(kCannotSave, 0) == 0)
        Unbounded.push_back(lastName_ + ": OK with " + pastValue_ + " in " + typedIn +
                            " took it, and the document " + now);
    }
  }

  // A window without OK that takes each box as it is typed: a value past the limit typed into one
  // box and the box left leaves a document that can still be saved, and the box's own text is
  // typed back.
  void LiveLimit(QPointer<QWidget> w) {
    const std::vector<QPointer<QLineEdit>> all = NumberBoxes(w, true);
    if (pastBox_ >= static_cast<int>(all.size()) || !all[static_cast<std::size_t>(pastBox_)]->isEnabled()) return;
    QPointer<QLineEdit> box = all[static_cast<std::size_t>(pastBox_)];
    const QString text = box->text();
    const bool savable = Savable();
    const auto type = [&](const QString& t) {
      Listening hook(*this, [](const platform::DialogRequest&) {
        return platform::DialogAnswer{platform::MsgResult::Ok, {}};
      });
      box->setFocus();
      box->selectAll();
      Drive([box, t] {
        if (box.isNull()) return;
        QTest::keyClicks(box, t);
        QTest::keyClick(box, Qt::Key_Tab);
      });
    };
    type(QString::fromLatin1(pastValue_));
    if (w.isNull() || box.isNull()) return;
    if (Document && savable && !Savable())
      Unbounded.push_back(lastName_ + ": " + pastValue_ + " typed in " + box->objectName().toStdString() +
                          " was taken as typed, and the document " + Document());
    if (box->isVisible() && box->isEnabled()) type(text);
  }

  // In each list or table of the window, a click on a row other than the current one.
  void ChooseAnotherRow(QPointer<QWidget> w) {
    for (QPointer<QAbstractItemView> list : w->findChildren<QAbstractItemView*>()) {
      if (w.isNull() || !w->isVisible()) return;
      if (list.isNull() || list->window() != w || !list->isVisible() || !list->isEnabled() ||
          list->model() == nullptr || list->model()->rowCount() < 2)
        continue;
      const int row = list->currentIndex().isValid() ? list->currentIndex().row() : 0;
      const QModelIndex other = list->model()->index(row == 0 ? 1 : 0, 0);
      const QRect at = list->visualRect(other);
      if (!at.isValid() || !list->viewport()->rect().contains(at.center())) continue;
      QWidget* viewport = list->viewport();
      Drive([viewport, at] { QTest::mouseClick(viewport, Qt::LeftButton, {}, at.center()); });
    }
  }

  // Esc pressed where the user's keys go in the window: on its drawing area when it has one (the
  // user clicked into the picture), else on the widget that holds the focus.
  void CheckEscape(QPointer<QWidget> w) {
    // A window without a frame to close it by (a progress window) is not the user's to close.
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != w) target = w;
    for (auto* area : w->findChildren<platform::DrawingArea*>())
      if (area->window() == w && area->isVisible()) target = area;
    target->setFocus();
    Drive([target] { QTest::keyClick(target, Qt::Key_Escape); });
    if (!w.isNull() && w->isVisible()) Found(w, "Esc does not close it");
  }

  void CheckPlace(QWidget* w) {
    const QRect screen = w->screen()->geometry();
    const QRect frame = w->frameGeometry();
    // A maximised window is the window system's to fit.
    if (w->isMaximized()) return;
    if (!screen.contains(frame)) Found(w, "not wholly on the screen: " + Text(frame));
    if (!platform::PlacedCentred(w)) return;
    const QPoint off = frame.center() - screen.center();
    if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
      Found(w, "not centred: " + Text(frame));
  }

  // What the window's controls hold, each named.
  static std::vector<Control> Controls(QWidget* w) {
    std::vector<Control> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->window() != w || !c->isVisibleTo(w)) continue;
      const std::string name = c->objectName().toStdString();
      if (auto* list = qobject_cast<QAbstractItemView*>(c)) {
        if (!qobject_cast<QComboBox*>(list->parentWidget()))
          out.push_back({name + " (its chosen row)", std::to_string(list->currentIndex().row())});
      } else if (auto* box = qobject_cast<QComboBox*>(c)) {
        out.push_back({name, box->currentText().toStdString()});
      } else if (auto* check = qobject_cast<QAbstractButton*>(c)) {
        if (check->isCheckable()) out.push_back({name, check->isChecked() ? "marked" : "unmarked"});
      } else if (auto* line = qobject_cast<QLineEdit*>(c)) {
        if (!qobject_cast<QComboBox*>(line->parentWidget())) out.push_back({name, line->text().toStdString()});
      }
    }
    return out;
  }

  void CheckOk(QWidget* w) {
    auto* d = qobject_cast<QDialog*>(w);
    // A window given up by its "Отмена" is confirmed by its other button: that one is its default,
    // whatever its caption.
    if (d != nullptr && platform::EnterButton(d) == nullptr && CancelButton(d) != nullptr &&
        !TypedBoxes(d).empty()) {
      std::string others;
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->window() == d && b->isVisible() && b != CancelButton(d))
          others += " \"" + b->text().remove(QLatin1Char('&')).toStdString() + "\"";
      Found(w, "Enter in its boxes presses none of its buttons:" + others);
    }
    QPushButton* ok = d ? platform::OkButton(d) : nullptr;
    if (ok == nullptr || !platform::EnterPressesOk(d)) return;
    // Another button holding the focus takes Enter while it holds it, as on every desktop; the rule
    // is that OK is the window's own default. On a loaded machine the focus may come to a button
    // while the walk looks (seen on the cancel button of a window shown again), and while a new
    // window is still taking the focus, a button passing it on is the default for a moment: the
    // walk lets go of such a focus each time it looks.
    auto okIsDefault = [w, ok] {
      if (auto* f = qobject_cast<QPushButton*>(QApplication::focusWidget());
          f != nullptr && f != ok && f->window() == w)
        f->clearFocus();
      return ok->isDefault();
    };
    if (!QTest::qWaitFor(okIsDefault, 5000)) Found(w, "Enter does not press OK");
  }

  // Each fixed-list box with the item it shows, and again with none chosen (a box that waits for
  // a first choice, or one showing a value none of its items holds): the rule holds either way.
  void CheckBoxes(QWidget* w) {
    for (QComboBox* box : w->findChildren<QComboBox*>()) {
      if (box->window() != w || !box->isVisible() || !box->isEnabled() || box->isEditable() ||
          platform::TypingChooses(box) || box->count() < 2)
        continue;
      const int own = box->currentIndex();
      CheckBox(w, box);
      if (own < 0) continue;
      {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
      }
      CheckBox(w, box, " with no item chosen");
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(own);
    }
  }

  void CheckBox(QWidget* w, QComboBox* box, const std::string& state = {}) {
    // A character that would choose another item by its first letter.
    QChar c;
    for (int i = 0; i < box->count() && c.isNull(); ++i) {
      const QString t = box->itemText(i);
      if (i != box->currentIndex() && !t.isEmpty() && t.at(0).isPrint() &&
          !box->itemText(box->currentIndex()).startsWith(t.at(0)))
        c = t.at(0);
    }
    if (c.isNull()) return;
    const std::string name = box->objectName().toStdString() + state;
    const int before = box->currentIndex();
    // Only a move to an item of that letter is the typing's: a window may choose another item
    // of its own meanwhile (the print preview fits its scale box to the page when it is set up).
    const auto typedTo = [box, before, c](int index) {
      return index != before && index >= 0 && box->itemText(index).startsWith(c);
    };
    box->setFocus();
    SendText(box, c);
    if (typedTo(box->currentIndex())) Found(w, name + " chose an item by a typed character");
    box->setCurrentIndex(before);
    // Enter in the open list chooses the item the list shows chosen, the box's own (none when
    // none is chosen yet): a typed character must not move it, nor what Enter then chooses.
    if (TypeIntoOpenList(box, c, typedTo) || typedTo(box->currentIndex()))
      Found(w, name + " chose an item by a character typed into its open list");
    box->setCurrentIndex(before);
  }

  // Each text box the user types into takes no more characters than a file's string holds.
  void CheckTextLimits(QWidget* w) {
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
      if (box->window() != w || !box->isVisible() || box->isReadOnly()) continue;
      if (box->maxLength() > static_cast<int>(common::kStringMax))
        Found(w, box->objectName().toStdString() + ": takes " + std::to_string(box->maxLength()) +
                     " characters, more than a file's string holds");
    }
  }

  // Each text box: a character typed at its end, Ctrl+Z, Ctrl+Y, and Ctrl+Z again to leave it as
  // it was. A box that takes no such character (its validator) is passed over.
  void CheckBoxHistory(QPointer<QWidget> w) {
    if (w->findChild<QAction*>(QStringLiteral("N_Undo")) != nullptr) return;
    for (QPointer<QLineEdit> box : w->findChildren<QLineEdit*>()) {
      if (w.isNull()) return;
      if (box.isNull() || box->window() != w || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
        continue;
      // A spin box's or a combo box's line takes its keys through its box.
      QWidget* target = box;
      if (auto* owner = qobject_cast<QAbstractSpinBox*>(box->parentWidget())) target = owner;
      if (auto* owner = qobject_cast<QComboBox*>(box->parentWidget())) target = owner;
      const QString before = box->text();
      const std::string name = box->objectName().toStdString();
      // A box of a window living for the whole run keeps the walk's typing of its last showing in
      // its history, which one Ctrl+Z would take back together with the typing here: the check
      // starts from the text the box holds, as a box filled at its showing does.
      if (target == box && box->isUndoAvailable()) box->setText(before);
      target->setFocus();
      box->end(false);
      const QString c = before.isEmpty() || !before.back().isDigit() ? QStringLiteral("1")
                                                                     : QString(before.back());
      Drive([target, c] { QTest::keyClick(target, c.at(0).toLatin1()); });
      if (w.isNull() || box.isNull() || !box->isVisible()) return;
      const QString typed = box->text();
      if (typed == before) continue;
      Drive([target] { QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != before)
        Found(w, name + ": Ctrl+Z left \"" + box->text().toStdString() + "\" after typing into \"" +
                     before.toStdString() + "\"");
      Drive([target] { QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != typed)
        Found(w, name + ": Ctrl+Y left \"" + box->text().toStdString() + "\", not the typed \"" +
                     typed.toStdString() + "\"");
      Drive([target] { QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || box.isNull()) return;
      if (box->text() != before) box->setText(before);
    }
    CheckMemoHistory(w);
  }

  // Each text box of many lines the same way: a character typed at the end of its text.
  void CheckMemoHistory(QPointer<QWidget> w) {
    for (QPointer<QPlainTextEdit> memo : w->findChildren<QPlainTextEdit*>()) {
      if (w.isNull()) return;
      if (memo.isNull() || memo->window() != w || !memo->isVisible() || !memo->isEnabled() || memo->isReadOnly())
        continue;
      const QString before = memo->toPlainText();
      const std::string name = memo->objectName().toStdString();
      memo->setFocus();
      memo->moveCursor(QTextCursor::End);
      Drive([memo] { if (!memo.isNull()) QTest::keyClick(memo, Qt::Key_1); });
      if (w.isNull() || memo.isNull() || !memo->isVisible()) return;
      const QString typed = memo->toPlainText();
      if (typed == before) continue;
      Drive([memo] { if (!memo.isNull()) QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || memo.isNull()) return;
      if (memo->toPlainText() != before)
        Found(w, name + ": Ctrl+Z left \"" + memo->toPlainText().toStdString() + "\" after typing into \"" +
                     before.toStdString() + "\"");
      Drive([memo] { if (!memo.isNull()) QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier); });
      if (w.isNull() || memo.isNull()) return;
      if (memo->toPlainText() != typed)
        Found(w, name + ": Ctrl+Y left \"" + memo->toPlainText().toStdString() + "\", not the typed \"" +
                     typed.toStdString() + "\"");
      Drive([memo] { if (!memo.isNull()) QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); });
      if (w.isNull() || memo.isNull()) return;
      if (memo->toPlainText() != before) memo->setPlainText(before);
    }
  }

  // Opens the box's list, types `c` into it and presses Enter; whether the character moved the
  // item the list shows chosen.
  bool TypeIntoOpenList(QComboBox* box, QChar c, const std::function<bool(int)>& typedTo) {
    box->showPopup();
    bool moved = false;
    if (QAbstractItemView* list = box->view()) {
      const QModelIndex shown = list->currentIndex();
      SendText(list, c);
      moved = list->currentIndex() != shown && typedTo(list->currentIndex().row());
      Drive([list] { QTest::keyClick(list, Qt::Key_Return); });
    }
    if (box->view() && box->view()->isVisible()) box->hidePopup();
    return moved;
  }

  // A key press carrying the character, as the keyboard sends it.
  static void SendText(QWidget* target, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }

  static std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  }

  static void Close(QWidget* w) { CloseWindow(w); }

  QWidget* main_;
  std::vector<QString> skip_;
  int drives_ = 0;
  std::vector<QPointer<QWidget>> pending_;
  QPointer<QMenu> caught_;  // the last menu a gesture popped up
  platform::DialogHook listener_;  // the answers of the check that listens now
  std::set<QWidget*> handling_;
  std::vector<Frame> frames_;
  std::string lastName_;  // the window the last opening showed first
  std::string via_;       // what the opening walked now is reached by
  bool onObject_ = false;  // the walk is opening windows on an object of the document
  bool namedByOpening_ = false;  // and the opening itself names the object (a double click)
  std::string object_;     // that object's name, to tell where a command was given
  int messages_ = 0;       // message boxes and file windows that came up
  bool chose_ = false;     // the opening chose another item of the document
  std::vector<Control> shownFirst_;  // what the window given up showed before it was typed into
  int pastBox_ = 0;                  // the number box given a value past its limit
  const char* pastValue_ = kPastLimit;
  std::optional<Tab> tab_;  // the tab the passes walked now choose first
  // The first showing, for each list: the boxes whose typing its chosen row kept.
  std::vector<std::vector<int>> kept_;
};

}  // namespace vqtest
