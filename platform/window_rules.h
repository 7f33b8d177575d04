#pragma once
// Rules that hold for every window of the programs, kept once for all of them by one filter on
// the application's events rather than by each window:
// - a combo box chosen from a fixed list takes no typed character, closed or with its list open
//   (a letter would pick an item by its first character); navigation and Enter still work;
// - a dialog with an "OK" button presses it on Enter;
// - a window asked to be centred is placed when it is shown, after its layout has sized it, and
//   wholly on the screen's free area.
class QApplication;
class QComboBox;
class QPushButton;
class QWidget;

namespace platform {

void InstallWindowRules(QApplication& app);

// A fixed-list box where a typed character chooses an item by its first letters.
void LetTypingChoose(QComboBox* box);
bool TypingChooses(const QComboBox* box);
// A dialog whose Enter does not press its "OK".
void KeepEnterFromOk(QWidget* window);
bool EnterPressesOk(const QWidget* window);

// The window's OK button ("OK" on the button), or null.
QPushButton* OkButton(QWidget* window);

// Centres the window on its screen the next time it is shown (now, when it is shown already).
void CentreOnScreen(QWidget* window);
// Whether the window was asked to be centred.
bool PlacedCentred(const QWidget* window);

}  // namespace platform
