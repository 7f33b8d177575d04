#include "platform/window_rules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kTypingChooses = "vqTypingChooses";
constexpr const char* kNoEnterOk = "vqNoEnterOk";
constexpr const char* kCentred = "vqCentred";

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

bool IsTypedCharacter(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  // Control keys (Backspace, Enter, Esc) and the navigation keys carry no printable text.
  return !text.isEmpty() && text.at(0).isPrint();
}

QString ButtonCaption(const QPushButton& b) {
  QString t = b.text();
  t.remove(QLatin1Char('&'));
  return t.trimmed();
}

void PlaceCentred(QWidget* window) {
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  // The frame adds to the client area; a window larger than the screen is cut to it.
  const QSize margins = window->frameGeometry().size() - window->size();
  const QSize fit = window->size().boundedTo(free.size() - margins).expandedTo(window->minimumSize());
  if (fit != window->size()) window->resize(fit);
  const QSize frame = window->size() + margins;
  int x = free.x() + (free.width() - frame.width()) / 2;
  int y = free.y() + (free.height() - frame.height()) / 2;
  x = std::max(free.left(), std::min(x, free.x() + free.width() - frame.width()));
  y = std::max(free.top(), std::min(y, free.y() + free.height() - frame.height()));
  window->move(x, y);
}

class WindowRules : public QObject {
 public:
  explicit WindowRules(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return IsTypedCharacter(*static_cast<QKeyEvent*>(event)) && ChooseOnlyBox(watched) != nullptr;
      case QEvent::Show:
        // Show reaches the window before it is put on the screen, after its layout sized it.
        if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isWindow()) Shown(w);
        return false;
      default:
        return false;
    }
  }

 private:
  static void Shown(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && EnterPressesOk(dialog)) {
      if (QPushButton* ok = OkButton(dialog); ok != nullptr && !ok->isDefault()) ok->setDefault(true);
    }
    if (window->property(kCentred).toBool()) PlaceCentred(window);
  }
};

}  // namespace

void InstallWindowRules(QApplication& app) { app.installEventFilter(new WindowRules(&app)); }

void LetTypingChoose(QComboBox* box) { box->setProperty(kTypingChooses, true); }

bool TypingChooses(const QComboBox* box) { return box->property(kTypingChooses).toBool(); }

void KeepEnterFromOk(QWidget* window) { window->setProperty(kNoEnterOk, true); }

bool EnterPressesOk(const QWidget* window) { return !window->property(kNoEnterOk).toBool(); }

QPushButton* OkButton(QWidget* window) {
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

void CentreOnScreen(QWidget* window) {
  window->setProperty(kCentred, true);
  if (window->isVisible()) PlaceCentred(window);
}

bool PlacedCentred(const QWidget* window) { return window->property(kCentred).toBool(); }

}  // namespace platform
