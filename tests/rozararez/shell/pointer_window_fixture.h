#pragma once
// The schematic window on the offscreen platform, driven by Qt's test mouse and keys on its
// drawing area at world points, with its undo steps counted and its context menus caught.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {

class PointerWindow : public ::testing::Test {
 protected:
  PointerWindow() {
    std::setlocale(LC_NUMERIC, "C");
    std::filesystem::create_directories(folder_.Path() / "Data");
    program_ = std::make_unique<RozararezProgram>();
    UseProgramFolders(*program_, folder_.Path());
    program_->Lang = common::BuiltInLanguage(LanguageProgram());
    form_ = std::make_unique<TForm1>(*program_, registry_);
    StartMainWindow(*form_, registry_, std::nullopt);
    form_->resize(1000, 800);
    form_->show();
    QCoreApplication::processEvents();
    image_ = form_->findChild<platform::DrawingArea*>("Image1");
    // The grid stays off so that points land where the pointer is.
    form_->Views().SchGrid.Enabled = false;
    form_->PopupMenuHook = [this](PopupMenuKind kind, QMenu* menu) {
      menus_.push_back(kind);
      menuNames_.push_back(menu->objectName().toStdString());
    };
    lastUndo_ = Doc().UndoBuffer.current;
  }

  SchemDocument& Doc() { return program_->Document; }
  Schematic& M() { return Doc().Model; }
  TEditor& E() { return form_->Editor(); }

  QPoint Px(double x, double y) {
    const view::TSchematicView& v = form_->Views().MainView;
    return QPoint(static_cast<int>(v.CentreX + (x - v.OriginX) * v.Scale),
                  static_cast<int>(v.CentreY + (y - v.OriginY) * v.Scale));
  }
  void Tick() { form_->DrawTimerTimer(); }
  void Move(double x, double y) {
    Tick();
    QTest::mouseMove(image_, Px(x, y));
  }
  void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Move(x, y);
    QTest::mousePress(image_, b, {}, Px(x, y));
  }
  void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(image_, b, {}, Px(x, y));
  }
  void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Press(x, y, b);
    Release(x, y, b);
  }
  void Drag(double x1, double y1, double x2, double y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Release(x2, y2);
  }
  // A wire from one point to another: pressed on the first, moved to the second and pressed there.
  void Wire(double x1, double y1, double x2, double y2) {
    Press(x1, y1);
    Release(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    Press(x2, y2);
    Release(x2, y2);
  }
  void Button(const char* name) {
    QTest::mouseClick(form_->findChild<QToolButton*>(name), Qt::LeftButton);
  }
  // Keys go where the keyboard sends them: the focused control, else the window.
  QWidget* KeyTarget() {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr ? f : form_.get();
  }
  // The schematic built so far becomes the undo step the edits start from, as an opened file is.
  void Settle() {
    PushDocumentUndo(Doc(), *form_);
    NewUndoSteps();
    form_->RequestRedraw();
  }
  int NewUndoSteps() {
    const TUndoRedo& u = Doc().UndoBuffer;
    const int now = u.current;
    const int n = (now - lastUndo_ + u.capacity) % u.capacity;
    lastUndo_ = now;
    return n;
  }
  int Live(const std::vector<TPShape>& v) {
    int n = 0;
    for (const TPShape& s : v) n += s.used ? 1 : 0;
    return n;
  }
  // An element with a box body, placed through the model as a file would bring it.
  int Element(double x, double y, const char* label) {
    const int e = fixtures::AddElement(
        M(), x, y, {fixtures::PinEndingAt(-20, 0, 0), fixtures::PinEndingAt(20, 0, 2)}, label);
    M().SchElements[e].width = 20;
    M().SchElements[e].height = 10;
    form_->RequestRedraw();
    return e;
  }

  vqtest::TempFolder folder_;
  platform::Registry registry_{folder_.Path() / "settings.ini"};
  platform::ScopedDialogHook hook_{[](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
  std::unique_ptr<RozararezProgram> program_;
  std::unique_ptr<TForm1> form_;
  platform::DrawingArea* image_ = nullptr;
  std::vector<PopupMenuKind> menus_;
  std::vector<std::string> menuNames_;
  int lastUndo_ = 0;
};

}  // namespace rozararez
