#pragma once
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;

// How the keyboard reaches the choices of a window as the mouse does.
namespace commonui {

// A list whose rows the user chooses from: `choose` runs on a click on a row (the row already
// current included) and when a key moves the current row (the arrows, Home, End, the page
// keys); never when the list takes the focus, where Qt makes a row current by itself.
void OnRowChosen(QListWidget* list, std::function<void()> choose);

// A fixed list box whose choice changes what it names (a symbol's or a pattern's kind, a
// section's type): `choose` runs with the item the user chooses, from the open list or by a key,
// when it is another item than the one the box showed; the item shown chosen again is no choice:
// it rebuilds nothing, and leaves no undo step and no modified mark.
void OnOtherItemChosen(QComboBox* box, std::function<void(int)> choose);

// A search box: Enter in it runs the window's search (`search` clicked), and does nothing else.
void SearchOnEnter(QLineEdit* box, QAbstractButton* search);

// A box the window applies as it is typed: Enter in it does nothing (it never presses the
// window's OK, which would close the window in the middle of a series of such entries).
void NothingOnEnter(QLineEdit* box);

}  // namespace commonui
