#pragma once
// Runs a program's commands as a user would answer them, and checks that each change of what
// the document's file holds is one the program knows of: the document is marked modified at once
// (closing and New ask) and Undo gives the file's bytes back.
// A command runs with every window it opens answered by its "OK" (a window without one is
// closed, a file, colour, font or printer dialog given up), every question by Yes, every input
// box by what it offers (or "1" when it offers nothing), and a menu it pops up closed.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/window_rules.h"
#include "tests/support/close_window.h"

namespace vqtest {

// A program's document as the walk sees it.
struct WalkedDocument {
  // The fixture document opened as the user opens a file: saved, its undo history new.
  std::function<void()> open;
  // What its file would hold now, written by the program's own writer; the selection and the
  // view are left out, they are no change of the document.
  std::function<std::string()> bytes;
  // What closing and New ask by.
  std::function<bool()> modified;
  // The program's Undo command, as the user gives it.
  std::function<void()> undo;
  // Where the program's history reaches (the library editors' reaches the item being edited
  // alone): a change that moves it is not one Undo is asked to take back. Empty: everywhere.
  std::function<std::string()> undoScope;
  // Whether the program's Undo command is enabled, as its menu shows it. Empty: not looked at.
  std::function<bool()> canUndo;
  // The program's Redo command, as the user gives it. Empty: a step undone is not redone.
  std::function<void()> redo;
  // The document saved as the user saves it, its file then opened as the user opens one: what
  // `bytes` gives right after the save (a save may tidy the document up) and of the document
  // opened (the walk's own file as it was before the save kept). Empty: not saved.
  std::function<std::pair<std::string, std::string>()> savedAndOpened;
};

// VQ_WALK_DUMP=folder keeps the two documents a finding compared, as `<n>.<first>` and
// `<n>.<second>`, n the finding's number.
inline void DumpCompared(std::size_t finding, const char* first, const std::string& a,
                         const char* second, const std::string& b) {
  const char* dump = std::getenv("VQ_WALK_DUMP");
  if (dump == nullptr) return;
  const std::string stem = std::string(dump) + "/" + std::to_string(finding);
  std::ofstream(stem + "." + first, std::ios::binary) << a;
  std::ofstream(stem + "." + second, std::ios::binary) << b;
}

// What Undo and Redo make of one step, `before` the bytes before it and `after` those after:
// Undo gives `before` back, Redo `after`, and what Redo gave is saved and opened again as it
// was. Returns whether it found nothing wrong.
inline bool CheckUndoRedo(const WalkedDocument& doc, const std::string& name,
                          const std::string& before, const std::string& after,
                          std::vector<std::string>& findings) {
  doc.undo();
  const std::string undone = doc.bytes();
  if (undone != before) {
    findings.push_back(name + ": Undo does not give the bytes back");
    DumpCompared(findings.size(), "before", before, "undone", undone);
    return false;
  }
  if (!doc.redo) return true;
  doc.redo();
  const std::string redone = doc.bytes();
  if (redone != after) {
    findings.push_back(name + ": Redo does not give the bytes after it back");
    DumpCompared(findings.size(), "after", after, "redone", redone);
    return false;
  }
  if (!doc.savedAndOpened) return true;
  const auto [saved, opened] = doc.savedAndOpened();
  if (opened != saved) {
    findings.push_back(name + ": redone, saved and opened again, the document is not the same");
    DumpCompared(findings.size(), "saved", saved, "opened", opened);
    return false;
  }
  return true;
}

// Runs commands answering what they open, as described above.
class AnsweringDriver : public QObject {
 public:
  explicit AnsweringDriver(QWidget* main) : main_(main) {}

  // The last menu a run popped up (closed at once).
  QPointer<QMenu> Caught;
  // What the user does in a window before pressing its OK (nothing when empty).
  std::function<void(QWidget*)> BeforeOk;
  // What an input box is answered with; empty: what it offers.
  std::string InputAnswer;
  // The text of every box the runs showed (the program's and Qt's message boxes), in turn.
  std::vector<std::string> Told;
  // The file a window asking where to write (a file window that saves, a print dialog, which
  // prints to a file) is answered with; empty, or no answer: the window is given up.
  std::function<std::optional<std::string>(QWidget*)> FileAnswer;

  void Run(const std::function<void()>& act) {
    Caught = nullptr;
    platform::ScopedDialogHook answers{[this](const platform::DialogRequest& r) {
      using K = platform::DialogRequest::Kind;
      Told.push_back(r.text);
      if (r.kind == K::Input && !InputAnswer.empty())
        return platform::DialogAnswer{platform::MsgResult::Ok, InputAnswer};
      if (r.kind == K::Input)
        return platform::DialogAnswer{platform::MsgResult::Ok, r.value.empty() ? "1" : r.value};
      if (r.kind == K::Message) return platform::DialogAnswer{platform::MsgResult::Ok, {}};
      return platform::DialogAnswer{platform::MsgResult::Yes, {}};
    }};
    if (runs_++ == 0) qApp->installEventFilter(this);
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, this, [this] { Tick(); });
    tick.start();
    act();
    QCoreApplication::processEvents();
    Tick();
    QCoreApplication::processEvents();
    Tick();
    tick.stop();
    if (--runs_ == 0) {
      qApp->removeEventFilter(this);
      if (!main_->isVisible()) main_->show();
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && w != main_ && !qobject_cast<QMenu*>(w) &&
          w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
          w->windowType() != Qt::SplashScreen) {
        // A window shown again (the programs keep theirs) is answered again.
        w->setProperty("vq_answered", false);
        pending_.push_back(w);
      }
    }
    return false;
  }

 private:
  void Tick() {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && qobject_cast<QMenu*>(popup)) {
      Caught = qobject_cast<QMenu*>(popup);
      popup->close();
    }
    // The newest window first: a modal window opened from another waits in its loop.
    for (std::size_t i = pending_.size(); i-- > 0;) {
      QPointer<QWidget> w = pending_[i];
      if (w.isNull() || !w->isVisible()) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (i + 1 != pending_.size()) continue;
      if (w->property("vq_answered").toBool()) {
        // OK was pressed and the window is still up (it refused what it holds): given up.
        Close(w);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      w->setProperty("vq_answered", true);
      if (BeforeOk && !QtOwn(w)) BeforeOk(w);
      if (w.isNull() || !w->isVisible()) return;
      Answer(w);
      return;  // the answer may run a loop of its own: the next tick goes on
    }
  }

  static bool QtOwn(QWidget* w) {
    return qobject_cast<QFileDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
           qobject_cast<QFontDialog*>(w) || qobject_cast<QMessageBox*>(w) ||
           qobject_cast<QInputDialog*>(w) || w->inherits("QPrintDialog") ||
           w->inherits("QPageSetupDialog") || w->inherits("QProgressDialog");
  }

  void Answer(QWidget* w) {
    const std::string& answer = InputAnswer;
    if (AnswerWithFile(w)) return;
    if (qobject_cast<QFileDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
        qobject_cast<QFontDialog*>(w) || w->inherits("QPrintDialog") ||
        w->inherits("QPageSetupDialog")) {
      Close(w);
      return;
    }
    if (w->inherits("QProgressDialog")) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      Told.push_back(box->text().toStdString());
      for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(b);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
          b->click();
          return;
        }
      }
      Close(w);
      return;
    }
    if (auto* input = qobject_cast<QInputDialog*>(w)) {
      if (!answer.empty()) input->setTextValue(QString::fromStdString(answer));
      if (input->textValue().isEmpty()) input->setTextValue(QStringLiteral("1"));
      input->accept();
      return;
    }
    if (QPushButton* ok = platform::OkButton(w); ok != nullptr && ok->isEnabled()) {
      // Clicked from the event loop, not from this tick: an OK that goes on to ask in a window
      // of its own (an export asking where to write) waits in that window's loop, and the ticks
      // that answer it run only once this one has returned.
      QTimer::singleShot(0, ok, &QPushButton::click);
      return;
    }
    Close(w);
  }

  // Qt's own windows filled as the user types a path into them: the name box of a file window,
  // the file box of a print dialog on its "to a file" printer.
  bool AnswerWithFile(QWidget* w) {
    auto* files = qobject_cast<QFileDialog*>(w);
    const bool print = w->inherits("QPrintDialog");
    if ((files == nullptr || files->acceptMode() != QFileDialog::AcceptSave) && !print) return false;
    const std::optional<std::string> path = FileAnswer ? FileAnswer(w) : std::nullopt;
    if (!path) return false;
    auto* name = w->findChild<QLineEdit*>(print ? "filename" : "fileNameEdit");
    if (name == nullptr) return false;
    if (auto* printers = w->findChild<QComboBox*>("printers"); print && printers != nullptr)
      printers->setCurrentIndex(printers->count() - 1);
    name->setText(QString::fromStdString(*path));
    QTimer::singleShot(0, w, [w] { QMetaObject::invokeMethod(w, "accept"); });
    return true;
  }

  static void Close(QWidget* w) { CloseWindow(w); }

  QWidget* main_;
  int runs_ = 0;
  std::vector<QPointer<QWidget>> pending_;
};

// The check of one command: `run` is the command given as the user gives it, on the document
// as it is; what it found wrong goes to `findings` under `name`. `undoTakesItBack`: whether Undo is to
// take the change back (a view switch the file carries is not).
inline void CheckCommand(const WalkedDocument& doc, const std::string& name,
                         const std::function<void()>& run, std::vector<std::string>& findings,
                         bool undoTakesItBack = true) {
  const std::string before = doc.bytes();
  const std::string scope = doc.undoScope ? doc.undoScope() : std::string();
  const bool modifiedBefore = doc.modified();
  const bool couldUndo = doc.canUndo && doc.canUndo();
  run();
  const std::string after = doc.bytes();
  if (after == before) {
    // A command that changed nothing of the document leaves nothing to save and nothing to undo.
    if (!modifiedBefore && doc.modified())
      findings.push_back(name + ": changed nothing, the document is marked modified");
    if (!couldUndo && doc.canUndo && doc.canUndo() &&
        (!doc.undoScope || doc.undoScope() == scope))
      findings.push_back(name + ": changed nothing, an undo step was added");
    return;
  }
  if (!doc.modified() || modifiedBefore)
    findings.push_back(name + ": changed the file's bytes, the document " +
                       (modifiedBefore ? "was modified before it" : "stays marked saved"));
  if (!undoTakesItBack || (doc.undoScope && doc.undoScope() != scope)) return;
  CheckUndoRedo(doc, name, before, after, findings);
}

}  // namespace vqtest
