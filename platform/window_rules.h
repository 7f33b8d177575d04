#pragma once
// Rules that hold for every window of the programs, kept once for all of them by one filter on
// the application's events rather than by each window:
// - a combo box chosen from a fixed list takes no typed character, closed or with its list open
//   (a letter would pick an item by its first character); navigation and Enter still work, and
//   its open list shows the box's own item chosen, none while it has none;
// - a list (or grid) with no row chosen chooses none by taking the focus;
// - a list whose rows clicks add to or take from the choice takes no typed character but Space
//   (a letter would add or take the row it lands on);
// - Esc closes every window a user closes by its frame (dialogs reject themselves; the windows
//   that are not dialogs close), unless a control of it took the key;
// - a dialog with an "OK" button, or a button the window names its confirming one whatever its
//   caption ("Создать"), presses it on Enter; in a dialog without one, Enter presses the button
//   the window itself made its default, or nothing: never the button Qt picks by itself (the
//   first in the tab order), which is a command of the window like any other;
// - a window with an OK given up (Escape, its cancelling button, the close box) puts its boxes, check
//   boxes, choices and lists' rows back as they were when its showing was over: a window that
//   lives for the whole run shows, at its next showing, what it would have shown had it never
//   been opened, and its untouched OK then acts on nothing that was given up;
// - a window that takes typed values opens with the keyboard on a box to type into, unless the
//   window put it on such a box itself: a value typed at once is not lost on a list or a button;
// - a modal window shown while a window that stays on top is up stays on top too, so that the
//   windows it blocks never cover it;
// - a window asked to be centred is placed when it is shown, after its layout has sized it, and
//   wholly on the screen's free area;
// - in a text box of a window that has history commands of its own (actions named N_Undo and
//   N_Redo), the undo and redo keys run those commands, as the menu does, and never the box's own
//   history (which would take typed text back behind the document's); in any other window Ctrl+Y
//   redoes in the box, as its Ctrl+Shift+Z does;
// - a text box takes no more characters than a string of the programs' files holds (what is
//   typed into a box ends in a file, and a longer text would leave a document that cannot be
//   saved); a box given a limit of its own keeps it, and the file windows' boxes (paths, not
//   file strings) have none;
// - such a box takes no character that the code page of the files lacks, typed, pasted (with its
//   keys or its context menu) or dropped: the character is refused and named
//   (Application::SetRefusedCharacterText), since the box's text ends in a file that could not
//   hold it.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <string>

class QApplication;
class QComboBox;
class QPushButton;
class QWidget;

namespace platform {

void InstallWindowRules(QApplication& app);

// Tells the user of a character a text box refused, in the program's texts
// (Application::SetRefusedCharacterText); the drawing area's typed text refuses it too.
void TellRefusedCharacter(const std::string& character);

// A fixed-list box where a typed character chooses an item by its first letters.
void LetTypingChoose(QComboBox* box);
bool TypingChooses(const QComboBox* box);
// A dialog whose Enter does not press its "OK".
void KeepEnterFromOk(QWidget* window);
bool EnterPressesOk(const QWidget* window);

// A window whose controls keep what was typed when it is given up (they are the settings of what
// it draws), unlike every other window with an OK.
void KeepTypingWhenGivenUp(QWidget* window);
// A window given up by a button that hides it without rejecting it: its controls are put
// back as a rejected window's are.
void WindowGivenUp(QWidget* window);
// The window's confirming button whatever its caption ("Создать"): its OK for every rule.
void MakeConfirming(QPushButton* button);
// The window's OK button (the one it named confirming, else "OK" on the button), or null.
QPushButton* OkButton(QWidget* window);
// The button Enter in a box of the dialog presses: its OK (when Enter presses it), else the
// button the window made its default before it was first shown, or null.
QPushButton* EnterButton(QWidget* window);
// A box whose Enter presses a button of its own (a search box its "Поиск"), whatever the
// window's default; and that button, or null.
void LetEnterPress(QWidget* box, QPushButton* button);
QPushButton* EnterPressesIn(const QWidget* box);
// A widget the user types values into (a text box, a spin box, an editable combo box).
bool TakesTypedValues(const QWidget* w);

// A window being taken down: nothing its controls signal from now on reaches the window's
// handlers. Qt hides a window in the destructor of its QWidget part, after the window's own part
// is gone, and the box holding the keyboard then reports its editing finished, into handlers of
// a window that no longer is. The window bases call it as their destructors start.
void StopControlSignals(QWidget* window);

// Places the window the next time it is shown (now, when it is shown already), after its layout
// has sized it: `where` gives the frame's top-left from the screen's free area and the frame's
// size; the frame is then kept wholly on the free area, cut to it when larger.
using Placement = std::function<QPoint(const QRect& free, const QSize& frame)>;
void PlaceOnScreen(QWidget* window, Placement where);
// The placements the windows use.
void CentreOnScreen(QWidget* window);
void PlaceAtBottomRight(QWidget* window);
// Right of the other window's frame, tops level.
void PlaceBeside(QWidget* window, const QWidget* other);
// Whether the window is placed in the centre of the screen.
bool PlacedCentred(const QWidget* window);

}  // namespace platform
