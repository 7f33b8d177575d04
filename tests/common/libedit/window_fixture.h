#pragma once
// An offscreen library editor's main window (`Form`, Symbrant's or Padrenn's TForm1) on a scratch
// program folder and registry, its boxes answered by a hook that records them, its file dialogs
// replaced by lists of names, for the suites that drive the window as a user does.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/langfile.h"
#include "common/langtables.h"
#include "common/libedit/ui/pointer.h"
#include "common/ui/commands.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/end_by_signal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unusable_reals.h"

namespace libedit::testing {

// The drawing area's pixel of a world point of the program's view.
template <class Program>
QPoint LibraryPixel(const Program& p, double x, double y) {
  const common::TDPoint a = libedit::ImageToWorld(p.View, 0, 0);
  const common::TDPoint b = libedit::ImageToWorld(p.View, 100, 100);
  return {static_cast<int>((x - a.x) * 100 / (b.x - a.x)),
          static_cast<int>((y - a.y) * 100 / (b.y - a.y))};
}

template <class Form, class Starter>
class LibraryEditorWindow : public ::testing::Test {
 protected:
  using Path = std::filesystem::path;

  LibraryEditorWindow() : registry_(std::make_unique<platform::Registry>(folder_ / "settings.ini")) {
    std::filesystem::create_directories(folder_ / "Lib");
    std::filesystem::create_directories(folder_ / "Data");
  }
  ~LibraryEditorWindow() override {
    if (form_) {
      form_->Program().Doc.saved = true;  // no question while tearing down
      form_.reset();
    }
  }

  // The program started as from the command line, with its window shown.
  void Start(const Path& commandLineFile = {}) {
    form_ = std::make_unique<Form>(folder_.Path(), *registry_, starter_);
    InstallDialogs();
    form_->resize(1000, 700);
    form_->show();
    QCoreApplication::processEvents();
    StartMainWindow(*form_, commandLineFile);
    QCoreApplication::processEvents();
  }
  void InstallDialogs() {
    form_->FileUi().chooseOpenFile = [this](const std::string&) -> std::optional<Path> {
      return openName_;
    };
    form_->FileUi().chooseSaveFile = [this](const std::string&, const Path&) -> std::optional<Path> {
      ++saveDialogs_;
      if (saveNames_.empty()) return std::nullopt;
      const Path f = saveNames_.front();
      saveNames_.erase(saveNames_.begin());
      return f;
    };
  }

  // What the next Start finds: the program's language file with the main window's caption
  // (record 0 of form 0) changed, or none (the built-in texts) when `caption` is null; no
  // settings key `key`; no message asked yet.
  void FreshStartWith(const common::LangProgram& texts, const char* caption, const char* key) {
    const Path langFile = common::LanguageFilePath(texts, folder_.Path());
    std::filesystem::remove(langFile);
    if (caption != nullptr) {
      common::TLanguage lang = common::BuiltInLanguage(texts);
      lang.LangForms[0][0].Text = caption;
      common::WriteLanguageFile(lang, langFile);
    }
    registry_->DeleteKey(key);
    asked_.clear();
  }

  // A logout (SIGTERM) under a message box ends the program with its settings written (`value`
  // of `key` is back after the fixture deleted it): the box a damaged library named on the command
  // line brings up before the main loop runs, and the question of Open over an edited library.
  void ExpectALogoutUnderABoxEndsTheProgram(const char* key, const char* value) {
    const Path damaged = folder_ / "Lib" / "cut.lib";
    std::ofstream(damaged) << "QVCLIB1 but then nothing of a library";
    const auto settingsWritten = [&] {
      return platform::Registry(folder_ / "settings.ini").ReadReal(key, value).ok();
    };
    const auto forget = [&] {
      registry_->DeleteValue(key, value);
      registry_->Flush();
    };
    forget();
    const vqtest::EndUnderBox atStart = vqtest::EndUnderAMessageBox([&] { Start(damaged); }, false);
    EXPECT_FALSE(atStart.box.empty());
    EXPECT_TRUE(atStart.boxGone);
    EXPECT_TRUE(atStart.programEnded);
    EXPECT_TRUE(settingsWritten());
    form_.reset();

    Start();
    P().Doc.saved = false;
    openName_ = damaged;
    forget();
    const vqtest::EndUnderBox running = vqtest::EndUnderAMessageBox(
        [&] { Action("N_Open")->trigger(); }, true);
    EXPECT_FALSE(running.box.empty());
    EXPECT_TRUE(running.boxGone);
    EXPECT_TRUE(running.programEnded);
    EXPECT_TRUE(settingsWritten());
  }

  // A rectangle drawn with its button right of the world point (right, top), the tool then ended
  // by a right press over nothing; the pixel over its top edge is returned.
  QPoint DrawRectangleRightOf(double right, double top) {
    const QPoint a = LibraryPixel(P(), right + 20, top);
    const QPoint b = LibraryPixel(P(), right + 40, top + 20);
    QTest::mouseClick(Child<QToolButton>("SBRect"), Qt::LeftButton);
    QTest::mouseMove(form_->Image1, a);
    QTest::mousePress(form_->Image1, Qt::LeftButton, {}, a);
    QTest::mouseMove(form_->Image1, b);
    QTest::mouseRelease(form_->Image1, Qt::LeftButton, {}, b);
    QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(5, 5));
    return QPoint((a.x() + b.x()) / 2, a.y());
  }

  // The object at pixel `over` is marked by the pointer on the picture (and, when `named`, on the
  // status bar); the zoom area armed from its button takes the mark off both and the hand off the
  // pointer, so that nothing stays marked while the armed zoom area leaves the pointer's moves
  // untracked; a drag then zooms as ever. `off` is a pixel over nothing.
  void ExpectArmingTheZoomAreaTakesTheMarkOff(QPoint over, QPoint off, bool named) {
    QWidget* image = form_->Image1;
    auto* status = Child<QLabel>("StatusPanel0");
    ASSERT_NE(status, nullptr);
    const auto picture = [&] {
      Tick();
      return image->grab().toImage();
    };
    // The pointer's moves as the window gets them, each one delivered whatever came before.
    const auto move = [&](QPoint at) {
      QMouseEvent e(QEvent::MouseMove, QPointF(at), image->mapToGlobal(QPointF(at)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(image, &e);
    };
    move(off);
    const QImage plain = picture();
    move(over);
    ASSERT_NE(picture(), plain) << "the object under the pointer is marked";
    ASSERT_EQ(status->text().trimmed().isEmpty(), !named);
    QTest::mouseClick(Child<QToolButton>("SBZoomArea"), Qt::LeftButton);
    move(off);
    EXPECT_EQ(picture(), plain) << "a mark stayed on the picture";
    EXPECT_EQ(status->text().trimmed().toStdString(), "");
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
    const double scale = P().View.View.Scale;
    QTest::mousePress(image, Qt::LeftButton, {}, off);
    QTest::mouseMove(image, off + QPoint(60, 40));
    QTest::mouseRelease(image, Qt::LeftButton, {}, off + QPoint(60, 40));
    EXPECT_NE(P().View.View.Scale, scale) << "the armed zoom area zooms";
  }

  // Menu commands run in turn, each as the user triggers it with the menus brought up to date.
  std::function<void()> RunCommands(std::vector<const char*> ids) {
    return [this, ids] {
      for (const char* id : ids) {
        form_->Commands().Update();
        QAction* a = Action(id);
        ASSERT_NE(a, nullptr) << id;
        a->trigger();
      }
    };
  }
  // Each named step either changes nothing and is no undo step, or is one undo step that Undo
  // takes back to the bytes before it and Redo to the bytes after it; `bytes` gives the working
  // item as the program's writer stores it, `undoAt` the undo stack's current index.
  template <class Bytes, class UndoAt>
  void ExpectEveryStepUndoesToTheSameBytes(
      std::span<const std::pair<const char*, std::function<void()>>> steps, Bytes bytes,
      UndoAt undoAt) {
    for (const auto& [name, step] : steps) {
      SCOPED_TRACE(name);
      Tick();
      const auto before = bytes();
      const int at = undoAt();
      step();
      Tick();
      const auto after = bytes();
      if (after == before) {
        EXPECT_EQ(undoAt(), at) << "a step for nothing";
        continue;
      }
      ASSERT_EQ(undoAt(), at + 1);
      RunCommands({"N_Undo"})();
      Tick();
      EXPECT_TRUE(bytes() == before) << "undone";
      RunCommands({"N_Redo"})();
      Tick();
      EXPECT_TRUE(bytes() == after) << "redone";
    }
  }

  auto& P() { return form_->Program(); }
  QAction* Action(const char* name) { return form_->template findChild<QAction*>(name); }
  template <class W>
  W* Child(const char* name) {
    return form_->template findChild<W*>(name);
  }
  void Tick() { form_->Frame().DrawTimerTimer(); }
  // The library `file` opened by the Open command, as a user who names it in its dialog; the
  // library open before counts as saved (no question).
  void OpenLibrary(const Path& file) {
    openName_ = file;
    P().Doc.saved = true;
    QAction* open = Action("N_Open");
    ASSERT_NE(open, nullptr);
    form_->Commands().Update();
    open->trigger();
    QCoreApplication::processEvents();
    Tick();
  }
  // Every command the program lists a language record for is a row of the window's table, and
  // that row carries the record, so no text of the language file is lost to a name the window
  // spells otherwise.
  void ExpectEachListedCommandRecordReachesItsRow(std::span<const commonui::TCommandRecord> records) {
    for (const commonui::TCommandRecord& r : records) {
      const commonui::TCommand* row = form_->Commands().Find(r.id);
      ASSERT_NE(row, nullptr) << r.id;
      EXPECT_EQ(row->lang.record, r.text.record) << r.id;
      EXPECT_EQ(row->lang.target, r.text.target) << r.id;
      EXPECT_EQ(row->lang.fromHint, r.text.fromHint) << r.id;
    }
  }
  // A real of the settings key `key` that no window could give cannot be used: each start with
  // one stored shows the read error `message` once and the default set, which it writes back.
  struct StoredRealKey {
    const char* name;
    double def;
    std::function<double(Form&)> used;
    bool eitherWay = false;  // a distance either way: below zero is usable
  };
  void ExpectUnusableRealsStartWithTheDefaultSet(const char* key, const std::string& message,
                                                 std::span<const StoredRealKey> keys) {
    for (const StoredRealKey& k : keys) {
      for (const vqtest::StoredReal& v : vqtest::kUnusableReals) {
        if (k.eitherWay && v.belowZero) continue;
        SCOPED_TRACE(std::string(k.name) + ": " + v.what);
        Start();
        P().Doc.saved = true;
        form_->close();  // the settings written
        registry_->WriteReal(key, k.name, v.value);
        registry_->Flush();
        asked_.clear();
        Start();
        EXPECT_EQ(Texts(), std::vector<std::string>{message});
        EXPECT_DOUBLE_EQ(k.used(*form_), k.def);
        P().Doc.saved = true;
        form_->close();
        EXPECT_DOUBLE_EQ(registry_->ReadReal(key, k.name).value, k.def);
      }
    }
  }
  // A standards file the program cannot take (`write` puts it in place: a library of the other
  // kind, a cut one) is refused at the start with the reader's own message, the one Open
  // standards gives on it, and "Стандарт:" offers nothing: the user learns why.
  void ExpectUnreadableStandardsSaidAtStart(const Path& standards,
                                            const std::function<void(const Path&)>& write) {
    write(standards);
    Start();
    const std::vector<std::string> atStart = Texts();
    EXPECT_TRUE(P().StandardNames.empty());
    asked_.clear();
    Action("N_OpenStand")->trigger();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(atStart, Texts()) << "the start says what Open standards says";
    form_.reset();
    asked_.clear();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& r : asked_) out.push_back(r.text);
    return out;
  }

  vqtest::TempFolder folder_;
  std::unique_ptr<platform::Registry> registry_;
  Starter starter_;
  std::vector<platform::MsgResult> replies_;  // in turn; Ok once they run out
  std::vector<platform::DialogRequest> asked_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    asked_.push_back(r);
    const platform::MsgResult a =
        asked_.size() <= replies_.size() ? replies_[asked_.size() - 1] : platform::MsgResult::Ok;
    return platform::DialogAnswer{a, r.value};
  }};
  std::optional<Path> openName_;
  std::vector<Path> saveNames_;
  int saveDialogs_ = 0;
  std::unique_ptr<Form> form_;
};

}  // namespace libedit::testing
