#pragma once
// The four programs as the command walk and the stay-open walk drive them: each program's window
// with the walk's document written to a file and opened as the user opens one, what its file
// would hold (the program's own writer), its modified mark, and the File and Edit commands.
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QCoreApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/libedit/ui/library_grid.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/shell/main_window.h"
#include "layout/shell/sheet_host.h"
#include "rozararez/model/groups.h"
#include "rozararez/files/schem.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/sheet_host.h"
#include "sheets/stamp.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/command_walk.h"
#include "tests/support/quiet_starter.h"
#include "tests/windows/walk_documents.h"

namespace vqtest {

// A library editor's window, its members open to the walks' functions.
template <class Form>
class LibraryWalkWindow : public libedit::testing::LibraryEditorWindow<Form, QuietStarter> {
  using Base = libedit::testing::LibraryEditorWindow<Form, QuietStarter>;

 public:
  using Base::Action;
  using Base::folder_;
  using Base::form_;
  using Base::P;
  using Base::Start;
  using Base::Tick;
};

// The command as the user gives it: the menu holding it is opened first (its state follows).
inline void FromItsMenu(QAction* a) {
  for (QObject* o : a->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) emit m->aboutToShow();
}

// The controls of a window the user changes: lists, texts, check boxes and options.
inline std::vector<QPointer<QWidget>> ChangeableControls(QWidget* w) {
  std::vector<QPointer<QWidget>> out;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (c->window() != w || !c->isVisible() || !c->isEnabled()) continue;
    const bool inBox = qobject_cast<QAbstractSpinBox*>(c->parentWidget()) ||
                       qobject_cast<QComboBox*>(c->parentWidget());
    const bool plainLine = qobject_cast<QLineEdit*>(c) && !inBox && !qobject_cast<QLineEdit*>(c)->isReadOnly();
    const bool option = (qobject_cast<QRadioButton*>(c) && !qobject_cast<QRadioButton*>(c)->isChecked()) ||
                        qobject_cast<QCheckBox*>(c);
    if (qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) || plainLine ||
        qobject_cast<QPlainTextEdit*>(c) || option)
      out.emplace_back(c);
  }
  return out;
}

// The user's change of one control: the next item of a list, a character typed into a text,
// a check box or an unchosen option clicked.
inline void ChangeControl(QWidget* c) {
  c->setFocus();
  if (auto* box = qobject_cast<QComboBox*>(c)) {
    QTest::keyClick(box, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(c)) {
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Tab);
  } else if (auto* line = qobject_cast<QLineEdit*>(c)) {
    line->end(false);
    QTest::keyClick(line, Qt::Key_1);
    QTest::keyClick(line, Qt::Key_Tab);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) {
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("1"));
  } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
    QTest::mouseClick(button, Qt::LeftButton);
  }
}

// A title block of one field over two cells, as a sheet holds it in its first slot.
inline sheets::TStamp WalkStamp() {
  sheets::TStamp s;
  s.name = "Т1";
  sheets::InitStamp(s, 2, 1, 120.0, 30.0);
  sheets::AddStampField(s);
  s.cellField[0][0] = s.cellField[1][0] = 0;
  s.fields[0].text = "Изделие";
  sheets::LayoutStampFields(s);
  return s;
}

// One program with the walk's document.
struct WalkedProgram {
  QWidget* main = nullptr;
  WalkedDocument doc;
  std::function<void()> tick;
  // The document's file, and another document's, opened by File > Open as the user names them.
  std::filesystem::path file, other;
  std::shared_ptr<std::filesystem::path> chosen = std::make_shared<std::filesystem::path>();
  // Another item of the document chosen in the main window (a sheet, a component, a pattern),
  // and the first one again; empty where the document has one item.
  std::function<void()> otherItem, firstItem;
  // What the program's application object runs after an error ended a handler.
  std::function<void()> resetAfterError;
  // What the program runs before its commands' states are read (empty: opening their menu).
  std::function<void()> refresh;

  QAction* Command(const char* name) const { return main->findChild<QAction*>(name); }
  // The command given from its menu; false when it is disabled.
  bool Give(const char* name) const {
    QAction* a = Command(name);
    if (a == nullptr) return false;
    if (refresh) refresh();
    FromItsMenu(a);
    if (!a->isEnabled()) return false;
    a->trigger();
    QCoreApplication::processEvents();
    if (tick) tick();
    return true;
  }
  // File > Open of `path` as the user gives it (the open document's question answered by whoever
  // answers boxes).
  void OpenFile(const std::filesystem::path& path) const {
    *chosen = path;
    Give("N_Open");
  }
};

namespace detail {
inline void StandardCommands(WalkedProgram& w) {
  w.doc.undo = [w] { w.Give("N_Undo"); };
  w.doc.redo = [w] { w.Give("N_Redo"); };
  // Saved to its own file and that file opened again; the walk's file then holds what it held,
  // for the next command's opening.
  w.doc.savedAndOpened = [w] {
    const std::string kept = ReadString(w.file);
    std::pair<std::string, std::string> out;
    if (w.Give("N_Save")) {
      out.first = w.doc.bytes();
      w.OpenFile(w.file);
      out.second = w.doc.bytes();
    }
    std::ofstream(w.file, std::ios::binary | std::ios::trunc) << kept;
    return out;
  };
  w.doc.canUndo = [w] {
    QAction* undo = w.Command("N_Undo");
    if (undo == nullptr) return false;
    if (w.refresh) w.refresh();
    FromItsMenu(undo);
    return undo->isEnabled();
  };
}
}  // namespace detail

// The board program on the walk's board, written to `folder`/walk.tvq (the other document a
// copy of it).
inline WalkedProgram BoardProgram(layout::TForm1& form, const std::filesystem::path& folder,
                                  const std::function<void()>& tick) {
  WalkedProgram w;
  w.main = &form;
  w.tick = tick;
  WalkBoard board = MakeWalkBoard();
  board.side.page.stamps[0] = WalkStamp();
  w.file = folder / "walk.tvq";
  w.other = folder / "other.tvq";
  const std::filesystem::path scratch = folder / "bytes.tvq";
  layout::WriteBoardFile(board.board, w.file, board.side);
  std::filesystem::copy_file(w.file, w.other, std::filesystem::copy_options::overwrite_existing);
  form.FileUi().chooseOpenFile = [chosen = w.chosen](const std::string&) {
    return std::optional<std::filesystem::path>(*chosen);
  };
  layout::LayoutProgram& p = form.Program();
  w.doc.open = [&p, w] {
    p.SetBoardModified(false);
    w.OpenFile(w.file);
  };
  w.doc.bytes = [&p, scratch] {
    layout::TBoard b;
    layout::InitBoard(b);
    layout::SnapshotBoard(b, p.Model);
    for (auto& c : b.components) c.selected = false;
    for (auto& n : b.nets) {
      n.selected = false;
      n.selectedPoint = n.selectedChain = 0;
    }
    for (auto& s : b.shapes) s.selected = false;
    for (auto& g : b.groups) g.selected = false;
    // A table's cells keep the boxes the last drawing laid them out in: the drawing's, not a
    // change of the board.
    for (auto& t : b.tables) {
      t.selected = false;
      for (auto& column : t.cells)
        for (auto& cell : column) cell.left = cell.top = cell.right = cell.bottom = -1.0;
    }
    for (auto& pl : b.planes) pl.selected = false;
    layout::BoardFileSide side = p.Side;
    side.pictures = p.Model.BoardPictures;
    side.viewScale = 1.0;
    side.viewCentreX = side.viewCentreY = 0;
    layout::WriteBoardFile(b, scratch, side);
    return ReadString(scratch);
  };
  w.doc.modified = [&p] { return p.BoardModified(); };
  w.resetAfterError = [&form] { form.ResetAfterException(); };
  detail::StandardCommands(w);
  return w;
}

// The schematic program on the schematic built in its document (written to `folder`/walk.sxq;
// the other document a copy of it).
inline WalkedProgram SchematicProgram(rozararez::TForm1& form, rozararez::SchemDocument& d,
                                      const std::filesystem::path& folder,
                                      const std::function<void()>& tick) {
  WalkedProgram w;
  w.main = &form;
  w.tick = tick;
  w.file = folder / "walk.sxq";
  w.other = folder / "other.sxq";
  const std::filesystem::path scratch = folder / "bytes.sxq";
  rozararez::SaveDocument(d, w.file, form);
  std::filesystem::copy_file(w.file, w.other, std::filesystem::copy_options::overwrite_existing);
  form.FileUi().chooseOpenFile = [chosen = w.chosen](const std::string&) {
    return std::optional<std::filesystem::path>(*chosen);
  };
  w.doc.open = [&d, w] {
    d.DocumentSaved = true;
    w.OpenFile(w.file);
  };
  w.doc.bytes = [&d, scratch] {
    // As the program's writer takes it: the objects as an open of the file gives them back.
    rozararez::TSchem held;
    rozararez::StoreSchem(held, d.Model);
    rozararez::Schematic opened;
    opened.SchImages = d.Model.SchImages;
    rozararez::RestoreSchem(opened, held, d.Options);
    // The selection, and the wire a click last hit, are no change of the document.
    rozararez::DeselectAll(opened);
    for (auto& n : opened.SchNets) n.currentWire = n.currentPoint = 0;
    for (auto& b : opened.SchBuses) b.currentWire = b.currentPoint = 0;
    rozararez::TSchem stored;
    rozararez::StoreSchem(stored, opened);
    rozararez::StoreLabelSettings(stored, d.Labels);
    // The sheet shown is the view's, as the scroll is: choosing a tab changes no document.
    stored.currentSheet = 0;
    rozararez::SchemFileSide side = rozararez::DocumentFileSide(d);
    side.viewScale = 1.0;
    side.scrollX = side.scrollY = 0;
    rozararez::WriteSchemFile(stored, side, scratch);
    return ReadString(scratch);
  };
  w.doc.modified = [&d] { return !d.DocumentSaved; };
  const auto tab = [&form, tick](int t) {
    auto* bar = form.findChild<QTabBar*>("TabSet1");
    if (bar == nullptr || t >= bar->count()) return;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
    QCoreApplication::processEvents();
    tick();
  };
  w.otherItem = [tab] { tab(1); };
  w.firstItem = [tab] { tab(0); };
  w.resetAfterError = [&form] { form.ResetAfterException(); };
  detail::StandardCommands(w);
  return w;
}

// A library editor (`f` its fixture, `form` its window) on the library `write` writes from the
// program's document (to `folder`/Lib/walk.lib; the other library a copy of it); `itemInEdit`
// names where its history reaches.
template <class Fixture, class Write>
WalkedProgram LibraryProgram(Fixture& f, Write write, const std::function<std::string()>& itemInEdit) {
  auto& form = *f.form_;
  WalkedProgram w;
  w.main = &form;
  w.tick = [&f] { f.Tick(); };
  w.file = f.folder_ / "Lib" / "walk.lib";
  w.other = f.folder_ / "Lib" / "other.lib";
  const std::filesystem::path scratch = f.folder_ / "bytes.lib";
  write(w.file);
  std::filesystem::copy_file(w.file, w.other, std::filesystem::copy_options::overwrite_existing);
  form.FileUi().chooseOpenFile = [chosen = w.chosen](const std::string&) {
    return std::optional<std::filesystem::path>(*chosen);
  };
  w.doc.open = [&f, w] {
    f.P().Doc.saved = true;
    f.form_->Commands().Update();
    w.OpenFile(w.file);
  };
  w.doc.bytes = [write, scratch] {
    write(scratch);
    return ReadString(scratch);
  };
  w.doc.modified = [&f] { return !f.P().Doc.saved; };
  w.doc.undoScope = itemInEdit;
  // A row of the library list as the user clicks it.
  const auto row = [&f](int r) {
    auto* grid = f.form_->template findChild<libedit::TLibraryGrid*>("DrawGrid1");
    if (grid == nullptr || r >= grid->RowCount()) return;
    int top = 0;
    for (int i = 0; i < r; ++i) top += grid->RowHeight(i);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      QPoint(grid->viewport()->width() / 2, top + grid->RowHeight(r) / 2));
    QCoreApplication::processEvents();
    f.Tick();
  };
  w.otherItem = [row] { row(1); };
  w.firstItem = [row] { row(0); };
  w.refresh = [&f] { f.form_->Commands().Update(); };
  detail::StandardCommands(w);
  return w;
}

}  // namespace vqtest
