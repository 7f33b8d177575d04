#include "platform/window_rules.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QKeySequence>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace platform {
namespace {

constexpr const char* kTypingChooses = "vqTypingChooses";
constexpr const char* kNoEnterOk = "vqNoEnterOk";
constexpr const char* kCentred = "vqCentred";
// The default button a dialog had before it was first shown (its own), and that it was looked at.
constexpr const char* kOwnDefault = "vqOwnDefault";
constexpr const char* kDefaultKnown = "vqDefaultKnown";
constexpr const char* kEnterPresses = "vqEnterPresses";
constexpr const char* kConfirming = "vqConfirming";
constexpr const char* kKeepsTyping = "vqKeepsTyping";

// The fixed-list box whose closed face or open list receives the key, or null. The open list
// lives in a popup frame parented to the box, so the box is found up the parent chain.
QComboBox* ChooseOnlyBox(QObject* receiver) {
  for (auto* w = qobject_cast<QWidget*>(receiver); w != nullptr; w = w->parentWidget()) {
    if (auto* box = qobject_cast<QComboBox*>(w)) {
      if (box->isEditable() || TypingChooses(box)) return nullptr;
      return box;
    }
    // A list of its own inside a window is not a combo box's list.
    if (w->isWindow() && !(w->windowType() == Qt::Popup)) return nullptr;
  }
  return nullptr;
}

// The window an Esc that reached it unclaimed closes: one of the windows a user closes by its
// frame that are not dialogs (a dialog rejects itself on Esc), never a program's main window.
QWidget* ClosedByEscape(QObject* receiver, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return nullptr;
  auto* w = qobject_cast<QWidget*>(receiver);
  if (w == nullptr || !w->isWindow() || qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w))
    return nullptr;
  const Qt::WindowType type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return nullptr;
  return w->windowFlags().testFlag(Qt::FramelessWindowHint) ? nullptr : w;
}

// A list of many choices, chosen by clicks (with Ctrl and Shift to add): a typed letter would
// choose, add or take the row it lands on, which no one means by typing. Space, the keyboard's
// own way to add or take the current row, stays.
bool ClickChoiceList(QObject* receiver, const QKeyEvent& key) {
  const auto* list = qobject_cast<QAbstractItemView*>(receiver);
  if (list == nullptr || key.key() == Qt::Key_Space) return false;
  const QAbstractItemView::SelectionMode mode = list->selectionMode();
  return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

bool IsTypedCharacter(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  // Control keys (Backspace, Enter, Esc) and the navigation keys carry no printable text.
  return !text.isEmpty() && text.at(0).isPrint();
}

// The text box a key is typed into (a spin box's or an editable combo box's edit line too), or
// null.
QLineEdit* TextBox(QObject* receiver) {
  if (auto* edit = qobject_cast<QLineEdit*>(receiver)) return edit->isReadOnly() ? nullptr : edit;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(receiver))
    return spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit*>();
  if (auto* box = qobject_cast<QComboBox*>(receiver)) return box->isEditable() ? box->lineEdit() : nullptr;
  return nullptr;
}

enum class HistoryKey { None, Undo, Redo };

HistoryKey HistoryKeyOf(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Undo)) return HistoryKey::Undo;
  if (key.matches(QKeySequence::Redo)) return HistoryKey::Redo;
  if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && key.key() == Qt::Key_Y)
    return HistoryKey::Redo;
  return HistoryKey::None;
}

// The window's own history command for the key; null in a window without one.
QAction* HistoryCommand(const QWidget* box, HistoryKey key) {
  return box->window()->findChild<QAction*>(key == HistoryKey::Undo ? QStringLiteral("N_Undo")
                                                                     : QStringLiteral("N_Redo"));
}

// The dialog's visible default button, the one its Enter presses, or null.
QPushButton* CurrentDefault(QWidget* window) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->isVisible() && b->isDefault()) return b;
  return nullptr;
}

// Before Qt looks for a default of its own at the first showing (it takes the first button of
// the tab order), the button the window made its default is noted.
void NoteOwnDefault(QWidget* window) {
  if (window->property(kDefaultKnown).toBool()) return;
  window->setProperty(kDefaultKnown, true);
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->isDefault()) b->setProperty(kOwnDefault, true);
}

// The boxes of the window the user types into, in the order Tab visits them.
QWidget* FirstTypedBox(QWidget* window) {
  for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus))
      continue;
    if (TakesTypedValues(w)) return w;
  }
  return nullptr;
}

// A window that takes typed values opens with the keyboard on a box: the first one, unless the
// window gave the focus to a box itself. Main windows keep the focus on their drawing area.
void FocusTypedBox(QWidget* window) {
  if (qobject_cast<QMainWindow*>(window) || qobject_cast<QFileDialog*>(window)) return;
  QWidget* now = window->focusWidget();
  if (now != nullptr && TakesTypedValues(now)) return;
  if (QWidget* box = FirstTypedBox(window)) {
    box->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Boxes that wait for a row of the window's list to be chosen: the keyboard goes to the list,
  // which a letter typed at once then reaches, rather than to a button it would press.
  if (qobject_cast<QAbstractItemView*>(now) != nullptr) return;
  bool waiting = false;
  for (QLineEdit* box : window->findChildren<QLineEdit*>())
    waiting = waiting || (box->window() == window && box->isVisibleTo(window) && !box->isEnabled() &&
                          !box->isReadOnly());
  if (!waiting) return;
  for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>())
    if (list->window() == window && list->isVisibleTo(window) && list->isEnabled() &&
        qobject_cast<QComboBox*>(list->parentWidget()) == nullptr) {
      list->setFocus(Qt::OtherFocusReason);
      return;
    }
}

QString ButtonCaption(const QPushButton& b) {
  QString t = b.text();
  t.remove(QLatin1Char('&'));
  return t.trimmed();
}

// What places a window, kept with it.
class WindowPlacement : public QObject {
 public:
  WindowPlacement(QWidget* window, Placement where) : QObject(window), where_(std::move(where)) {}

  // The first showing after the placement was asked for places the window; a place the user
  // gives it later is kept until the window asks again.
  bool pending = true;

  void Place(QWidget* window) {
    pending = false;
    Move(window);
    // What the window fills in on showing (lists, texts) may still grow it: placed again, once,
    // when that is laid out.
    const QSize placed = window->size();
    QTimer::singleShot(0, this, [this, window, placed] {
      if (window->isVisible() && window->size() != placed) Move(window);
    });
  }

  // Watches the window while it is up: its frame and its size may change after the placement.
  void Watch(QWidget* window) {
    window->installEventFilter(this);
    // The window system tells the frame's moves to the window's handle, not to the widget.
    QWindow* handle = window->windowHandle();
    if (handle != nullptr) handle->installEventFilter(this);
    awaitingExposure_ = handle != nullptr && !handle->isExposed();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        break;
      case QEvent::Expose:
        // A frame drawn round a client area kept in place moves nothing: only the window's
        // first exposure after its showing tells that the frame is known. Later ones (a window
        // over it taken away, a repaint the window system asks for) change nothing of its place.
        if (!awaitingExposure_) return false;
        break;
      default:
        return false;
    }
    auto* window = qobject_cast<QWidget*>(parent());
    if (window == nullptr || !window->isVisible()) return false;
    QWindow* handle = window->windowHandle();
    if (watched != window && watched != handle) return false;
    if (event->type() == QEvent::Expose) {
      if (watched != handle || !handle->isExposed()) return false;
      awaitingExposure_ = false;
    }
    Keep(window);
    return false;
  }

  // A window manager frames a window only once it is shown: the frame was unknown when it was
  // placed, and it adds to the window below and to the right (or above, and the frame's bottom
  // edge still goes on). And a window that its layout grows after it came up grows from its
  // top-left corner. Either way the window is placed again, with what is known now; a window
  // the user moved elsewhere is left where it is.
  void Keep(QWidget* window) {
    if (pending || moving_ || !StillWherePlaced(window)) return;
    const bool framed = Margins(window) != margins_;
    const bool grown = window->size() != size_ && !FreeArea(window).contains(window->frameGeometry());
    if (framed || grown) Move(window);
  }

 private:
  static QSize Margins(const QWidget* window) {
    return window->frameGeometry().size() - window->size();
  }

  // The window stands where it was put: its frame where the placement put the frame, or its
  // client area where it put that (a window manager that keeps the client area in place draws
  // the frame around it).
  bool StillWherePlaced(const QWidget* window) const {
    return window->frameGeometry().topLeft() == frameAt_ || window->geometry().topLeft() == clientAt_;
  }

  static QRect FreeArea(const QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QRect() : screen->availableGeometry();
  }

  void Move(QWidget* window) {
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect free = FreeArea(window);
    if (free.isEmpty()) return;
    // The resize and the move below are told back as events while they are made.
    const QScopedValueRollback<bool> moving(moving_, true);
    // The frame adds to the client area; a window larger than the screen is cut to it.
    const QSize margins = Margins(window);
    const QSize fit =
        window->size().boundedTo(free.size() - margins).expandedTo(window->minimumSize());
    if (fit != window->size()) window->resize(fit);
    const QSize frame = window->size() + margins;
    const QPoint at = where_(free, frame);
    const int x = std::max(free.left(), std::min(at.x(), free.x() + free.width() - frame.width()));
    const int y = std::max(free.top(), std::min(at.y(), free.y() + free.height() - frame.height()));
    // Noted before the move: the move's own events find the window where it was put.
    margins_ = margins;
    size_ = window->size();
    frameAt_ = QPoint(x, y);
    clientAt_ = window->geometry().topLeft() + (frameAt_ - window->frameGeometry().topLeft());
    window->move(x, y);
    clientAt_ = window->geometry().topLeft();
  }

  Placement where_;
  // What the last placement knew of the window, and where it put it.
  QSize margins_;
  QSize size_;
  QPoint frameAt_;
  QPoint clientAt_;
  bool moving_ = false;
  bool awaitingExposure_ = false;  // shown, and not yet on the screen
};

// What a window's controls hold when its showing is over; put back when the window is given
// up. Lists first, through their own setter (a window fills its boxes from the chosen row and
// keeps which row it edits), then the choices, the check boxes and the boxes.
class ShownControls : public QObject {
 public:
  explicit ShownControls(QDialog* window) : QObject(window) {
    connect(window, &QDialog::rejected, this, [this, window] { PutBack(window); });
  }

  static ShownControls* Of(QWidget* window) {
    for (QObject* child : window->children())
      if (auto* s = dynamic_cast<ShownControls*>(child)) return s;
    return nullptr;
  }

  void Note(QDialog* window) {
    // A window whose OK closes it before reading its boxes is not given up by that closing: what
    // the OK reads is what was typed. The press comes before the window's own click handler.
    if (QPushButton* ok = OkButton(window); ok != nullptr && ok != ok_) {
      ok_ = ok;
      connect(ok, &QPushButton::pressed, this, [this] { confirming_ = true; });
      connect(ok, &QPushButton::clicked, this, [this] { confirming_ = false; });
    }
    confirming_ = false;
    lists_.clear();
    choices_.clear();
    checks_.clear();
    boxes_.clear();
    spins_.clear();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window) continue;
      if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
        if (qobject_cast<QComboBox*>(list->parentWidget()) == nullptr)
          lists_.push_back({list, list->currentIndex().row()});
      } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        choices_.push_back({box, box->currentIndex(), box->currentText()});
      } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
        if (check->isCheckable()) checks_.push_back({check, check->isChecked()});
      } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        spins_.push_back({spin, spin->property("value")});
      } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // A spin box's and an editable choice's own line follow their box.
        QWidget* owner = line->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(owner) == nullptr && qobject_cast<QComboBox*>(owner) == nullptr)
          boxes_.push_back({line, line->text()});
      }
    }
  }

  void PutBack(QDialog* window) {
    if (window->isVisible() || confirming_) return;  // a refusal kept it up; or its OK closed it
    for (const auto& [list, row] : lists_) {
      if (list.isNull() || list->model() == nullptr || list->currentIndex().row() == row) continue;
      if (row < 0) {
        list->setCurrentIndex(QModelIndex());
        if (list->selectionModel() != nullptr) list->selectionModel()->clearSelection();
      } else if (row < list->model()->rowCount()) {
        list->setCurrentIndex(list->model()->index(row, 0));
      }
    }
    // A choice aloud, as the lists: a window keeps what follows from it (which boxes are open,
    // the kind its OK makes), and a choice put back quietly left the window making the kind it
    // no longer showed.
    for (const auto& [box, index, text] : choices_) {
      if (box.isNull()) continue;
      if (box->currentIndex() != index && index < box->count()) box->setCurrentIndex(index);
      const QSignalBlocker quiet(box.data());
      if (box->isEditable() && box->currentText() != text) box->setEditText(text);
    }
    // The rest quietly: a window that applies a box as it changes must not apply what is put
    // back, and a window that reads its boxes at its next showing finds them as they were.
    for (const auto& [check, on] : checks_)
      if (!check.isNull() && check->isChecked() != on) {
        const QSignalBlocker quiet(check.data());
        check->setChecked(on);
      }
    for (const auto& [spin, value] : spins_)
      if (!spin.isNull() && spin->property("value") != value) {
        const QSignalBlocker quiet(spin.data());
        spin->setProperty("value", value);
      }
    for (const auto& [line, text] : boxes_)
      if (!line.isNull() && line->text() != text) {
        const QSignalBlocker quiet(line.data());
        line->setText(text);
        line->setModified(false);
      }
  }

 private:
  struct List { QPointer<QAbstractItemView> list; int row; };
  struct Choice { QPointer<QComboBox> box; int index; QString text; };
  struct Check { QPointer<QAbstractButton> check; bool on; };
  struct Spin { QPointer<QAbstractSpinBox> spin; QVariant value; };
  struct Box { QPointer<QLineEdit> line; QString text; };
  std::vector<List> lists_;
  std::vector<Choice> choices_;
  std::vector<Check> checks_;
  std::vector<Spin> spins_;
  std::vector<Box> boxes_;
  QPointer<QPushButton> ok_;
  bool confirming_ = false;  // its OK is being pressed
};

// Qt's own windows and the message boxes keep what they hold their own way.
bool QtOwnWindow(const QWidget* w) {
  return qobject_cast<const QFileDialog*>(w) || qobject_cast<const QColorDialog*>(w) ||
         qobject_cast<const QFontDialog*>(w) || qobject_cast<const QMessageBox*>(w) ||
         qobject_cast<const QInputDialog*>(w) || qobject_cast<const QProgressDialog*>(w) ||
         w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog");
}

// A window with an OK notes its controls once its showing is over.
void NoteShownControls(QWidget* window) {
  auto* dialog = qobject_cast<QDialog*>(window);
  // Only a window confirmed by an OK is given up: a window without one keeps its controls as
  // settings of their own (a search window's checks).
  if (dialog == nullptr || QtOwnWindow(dialog) || OkButton(dialog) == nullptr ||
      dialog->property(kKeepsTyping).toBool())
    return;
  ShownControls* shown = ShownControls::Of(dialog);
  if (shown == nullptr) shown = new ShownControls(dialog);
  shown->Note(dialog);
}

WindowPlacement* PlacementOf(const QWidget* window) {
  // A plain object without meta-object of its own: found by its C++ type.
  for (QObject* child : window->children())
    if (auto* p = dynamic_cast<WindowPlacement*>(child)) return p;
  return nullptr;
}

// Another window of the program that stays on top is up.
bool AnotherStaysOnTop(const QWidget* window) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return true;
  }
  return false;
}

// A modal window blocks every other window, those that stay on top too: it stays on top itself
// while one of them is up, or it would open under a window whose buttons it keeps from working.
// Its own flag is left as it is; the window system's is set as each showing needs.
void KeepModalOnTop(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (!window->isModal() || handle == nullptr ||
      window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    return;
  handle->setFlag(Qt::WindowStaysOnTopHint, AnotherStaysOnTop(window));
}

// A box whose text ends in a file of the programs (every text box but the file windows' path
// boxes): what reaches it by typing, pasting or dropping must be a text the code page of the
// files holds. A character it lacks is refused, and named, before the box takes it: taken, it
// would make every later save of the document, and its recovery copy, fail.
QWidget* FileTextBox(QObject* receiver) {
  auto* w = qobject_cast<QWidget*>(receiver);
  if (w == nullptr) return nullptr;
  // A text area's drops reach its viewport.
  if (!TakesTypedValues(w) && w->parentWidget() != nullptr && TakesTypedValues(w->parentWidget()))
    w = w->parentWidget();
  if (!TakesTypedValues(w) || qobject_cast<QAbstractSpinBox*>(w) != nullptr) return nullptr;
  if (qobject_cast<QFileDialog*>(w->window()) != nullptr) return nullptr;
  return w;
}

// True when `text` arriving in such a box holds a character the files lack: the user is told
// which, and the box does not take it.
bool RefuseUnstorable(QObject* receiver, const QString& text) {
  if (text.isEmpty() || FileTextBox(receiver) == nullptr) return false;
  const std::string refused = common::FirstCharacterOutsideCp1251(text.toStdString());
  if (refused.empty()) return false;
  TellRefusedCharacter(refused);
  return true;
}

// A text box's own context menu pastes by calling the box, with no key or drop that the rule
// sees: its Paste item looks at the clipboard first, as Ctrl+V does.
void CheckContextMenuPaste(QMenu* menu) {
  QWidget* box = FileTextBox(menu->parentWidget());
  if (box == nullptr) return;
  // The item in the words Qt gave it, translated or not (not every Qt names it "edit-paste").
  const QString caption = QCoreApplication::translate(
      qobject_cast<QLineEdit*>(box) != nullptr ? "QLineEdit" : "QWidgetTextControl", "&Paste");
  for (QAction* item : menu->actions()) {
    if (item->objectName() != QStringLiteral("edit-paste") && !item->text().startsWith(caption))
      continue;
    // Qt ties the item to the box, or to the text control inside a text area.
    QObject::disconnect(item, &QAction::triggered, box, nullptr);
    for (QObject* part : box->children()) QObject::disconnect(item, &QAction::triggered, part, nullptr);
    QObject::connect(item, &QAction::triggered, box, [box] {
      if (RefuseUnstorable(box, QGuiApplication::clipboard()->text())) return;
      if (auto* line = qobject_cast<QLineEdit*>(box)) line->paste();
      else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->paste();
      else if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->paste();
    });
  }
}

QString ArrivingText(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (key.matches(QKeySequence::Paste)) return QGuiApplication::clipboard()->text();
      return IsTypedCharacter(key) ? key.text() : QString();
    }
    case QEvent::InputMethod:
      return static_cast<QInputMethodEvent*>(event)->commitString();
    case QEvent::Drop: {
      const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
      return data != nullptr ? data->text() : QString();
    }
    default:
      return {};
  }
}

class WindowRules : public QObject {
 public:
  explicit WindowRules(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // The box would take the key for its own history: it goes on as a key press, which the
        // rule below hands to the window's command.
        if (TextBox(watched) != nullptr &&
            HistoryKeyOf(*static_cast<QKeyEvent*>(event)) != HistoryKey::None) {
          event->accept();
          return true;
        }
        return false;
      case QEvent::InputMethod:
      case QEvent::Drop:
        return RefuseUnstorable(watched, ArrivingText(event));
      case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (BoxHistoryKey(watched, key)) return true;
        if (RefuseUnstorable(watched, ArrivingText(event))) return true;
        if (IsTypedCharacter(key))
          return ChooseOnlyBox(watched) != nullptr || ClickChoiceList(watched, key);
        if (EnterReachingDialog(watched, key)) return true;
        // The key reaches the window itself only when no control of it took the key.
        if (QWidget* window = ClosedByEscape(watched, key)) {
          window->close();
          return true;
        }
        return false;
      }
      case QEvent::FocusIn:
        // A list taking the focus with no row current makes its first row current, and Enter
        // would choose it: the open list of a box with no item chosen shows none chosen. A
        // list of a window chooses nothing by taking the focus either (the Tab key, the window
        // coming to the front): its row is the user's choice, and the window's commands act
        // on the chosen row. Telling the list that "none" is current keeps it so.
        if (auto* list = qobject_cast<QAbstractItemView*>(watched)) {
          if (QComboBox* box = ChooseOnlyBox(list); box != nullptr && box->view() == list) {
            if (box->currentIndex() < 0) list->setCurrentIndex(QModelIndex());
          } else if (!list->currentIndex().isValid() && list->selectionModel() != nullptr &&
                     !list->selectionModel()->hasSelection()) {
            list->setCurrentIndex(QModelIndex());
          }
        }
        return false;
      case QEvent::Show:
        // Show reaches the window before it is put on the screen, after its layout sized it.
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isWindow())
          Shown(w, event->spontaneous());
        // A box is limited as it comes up, before anything can be typed into it: the boxes a
        // window makes later (a table cell's editor, an input box's line) too.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) LimitToFileString(box);
        if (auto* menu = qobject_cast<QMenu*>(watched)) CheckContextMenuPaste(menu);
        return false;
      case QEvent::ShowToParent:
        // A window the program shows hears this once its showing is over, its own steps (a box
        // it disables as it shows) included: the box to type into is looked for then, once.
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isWindow()) {
          FocusTypedBox(w);
          NoteShownControls(w);
        }
        return false;
      default:
        return false;
    }
  }

 private:
  // An undo or redo key in a text box: the window's command when it has one (only while it is
  // enabled, as its menu item), else Ctrl+Y the box's own redo. True when the key was used.
  static bool BoxHistoryKey(QObject* watched, const QKeyEvent& key) {
    // Every key of every window passes here: the key's bindings are looked up in a text box only.
    QLineEdit* box = TextBox(watched);
    if (box == nullptr) return false;
    const HistoryKey which = HistoryKeyOf(key);
    if (which == HistoryKey::None) return false;
    if (QAction* command = HistoryCommand(box, which)) {
      if (command->isEnabled()) command->trigger();
      return true;
    }
    if (which == HistoryKey::Redo && !key.matches(QKeySequence::Redo)) {
      box->redo();
      return true;
    }
    return false;
  }

  // Enter that no control took reaches the dialog, which presses its default button: swallowed
  // when that button is one Qt made the default by itself rather than the window's own.
  static bool EnterReachingDialog(QObject* watched, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || qobject_cast<QFileDialog*>(dialog) != nullptr) return false;
    QPushButton* pressed = CurrentDefault(dialog);
    return pressed != nullptr && pressed != EnterButton(dialog);
  }

  static void LimitToFileString(QLineEdit* box) {
    constexpr int kLimit = static_cast<int>(common::kStringMax);
    // Qt's own default limit: a box whose window set none.
    constexpr int kQtDefault = 32767;
    if (box->maxLength() != kQtDefault) return;
    if (qobject_cast<QFileDialog*>(box->window()) != nullptr) return;
    // A text shown whole that is longer already (a read-only path) is not cut.
    if (box->text().size() > kLimit) return;
    box->setMaxLength(kLimit);
  }

  static void Shown(QWidget* window, bool spontaneous) {
    KeepModalOnTop(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      NoteOwnDefault(dialog);
      if (QPushButton* ok = EnterPressesOk(dialog) ? OkButton(dialog) : nullptr; ok && !ok->isDefault())
        ok->setDefault(true);
    }
    // A window shown by the program gets its box when its showing is over (ShowToParent); one the
    // window system brings back (restored from the task bar) gets no ShowToParent: once its own
    // showing is over.
    if (spontaneous)
      QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
        if (!w.isNull() && w->isVisible()) FocusTypedBox(w);
      });
    if (WindowPlacement* p = PlacementOf(window)) {
      // Shown again, it may have grown while it was hidden.
      if (p->pending) {
        p->Place(window);
      } else {
        p->Keep(window);
      }
      p->Watch(window);
    }
  }
};

}  // namespace

void InstallWindowRules(QApplication& app) { app.installEventFilter(new WindowRules(&app)); }

void LetTypingChoose(QComboBox* box) { box->setProperty(kTypingChooses, true); }

bool TypingChooses(const QComboBox* box) { return box->property(kTypingChooses).toBool(); }

void KeepEnterFromOk(QWidget* window) { window->setProperty(kNoEnterOk, true); }

bool EnterPressesOk(const QWidget* window) { return !window->property(kNoEnterOk).toBool(); }

void KeepTypingWhenGivenUp(QWidget* window) { window->setProperty(kKeepsTyping, true); }

void WindowGivenUp(QWidget* window) {
  auto* dialog = qobject_cast<QDialog*>(window);
  if (dialog == nullptr) return;
  if (ShownControls* shown = ShownControls::Of(dialog)) shown->PutBack(dialog);
}

void MakeConfirming(QPushButton* button) { button->setProperty(kConfirming, true); }

QPushButton* OkButton(QWidget* window) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && !b->isHidden() && b->property(kConfirming).toBool()) return b;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->window() != window || b->isHidden()) continue;
    const QString t = ButtonCaption(*b);
    // Latin or Cyrillic letters, as the window texts give them.
    if (t.compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("ОК"), Qt::CaseInsensitive) == 0)
      return b;
  }
  return nullptr;
}

QPushButton* EnterButton(QWidget* window) {
  if (QPushButton* ok = EnterPressesOk(window) ? OkButton(window) : nullptr) return ok;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->property(kOwnDefault).toBool()) return b;
  return nullptr;
}

void LetEnterPress(QWidget* box, QPushButton* button) {
  box->setProperty(kEnterPresses, QVariant::fromValue(static_cast<QObject*>(button)));
}

QPushButton* EnterPressesIn(const QWidget* box) {
  return qobject_cast<QPushButton*>(box->property(kEnterPresses).value<QObject*>());
}

bool TakesTypedValues(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return !edit->isReadOnly();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
  if (auto* box = qobject_cast<const QComboBox*>(w)) return box->isEditable();
  return false;
}

void PlaceOnScreen(QWidget* window, Placement where) {
  delete PlacementOf(window);
  auto* p = new WindowPlacement(window, std::move(where));
  window->setProperty(kCentred, false);
  if (window->isVisible()) {
    p->Place(window);
    p->Watch(window);
  }
}

void CentreOnScreen(QWidget* window) {
  PlaceOnScreen(window, [](const QRect& free, const QSize& frame) {
    return QPoint(free.x() + (free.width() - frame.width()) / 2,
                  free.y() + (free.height() - frame.height()) / 2);
  });
  window->setProperty(kCentred, true);
}

void PlaceAtBottomRight(QWidget* window) {
  PlaceOnScreen(window, [](const QRect& free, const QSize& frame) {
    return QPoint(free.x() + free.width() - frame.width(), free.y() + free.height() - frame.height());
  });
}

void PlaceBeside(QWidget* window, const QWidget* other) {
  PlaceOnScreen(window, [other = QPointer<const QWidget>(other)](const QRect& free, const QSize&) {
    if (other.isNull()) return free.topLeft();
    const QRect f = other->frameGeometry();
    return QPoint(f.right() + 1, f.top());
  });
}

bool PlacedCentred(const QWidget* window) { return window->property(kCentred).toBool(); }

void StopControlSignals(QWidget* window) {
  for (QObject* child : window->findChildren<QObject*>()) {
    child->disconnect(window);
    // A box's own end of editing goes nowhere, whoever listens to it (a helper object of the
    // window's as well as the window).
    if (auto* box = qobject_cast<QLineEdit*>(child))
      QObject::disconnect(box, &QLineEdit::editingFinished, nullptr, nullptr);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(child))
      QObject::disconnect(spin, &QAbstractSpinBox::editingFinished, nullptr, nullptr);
  }
}

void TellRefusedCharacter(const std::string& character) {
  const auto* app = dynamic_cast<const Application*>(QCoreApplication::instance());
  ShowMessage(app != nullptr ? app->RefusedCharacterText(character) : "\"" + character + "\"");
}

}  // namespace platform
