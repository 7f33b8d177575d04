// The Edit menu of TForm1 and the editing machine's view of the window.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "common/numformat.h"
#include "platform/handler_guard.h"
#include "symbols/model/editing.h"
#include "symbols/shell/main_window.h"

namespace symbols {

QAction* TForm1::AddItem(QMenu* m, const char* name, const char* text,
                         std::function<void()> handler, QKeySequence key) {
  QAction* a = m->addAction(QString::fromUtf8(text));
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, platform::Guarded([handler](auto&&...) { handler(); }));
  return a;
}

TEditor TForm1::Ed() {
  const SymbrantSettings& s = program_.Settings;
  TEditorOptions o;
  o.gridOn = s.N_Grid;
  o.gridStep = s.gridsize;
  o.gridCentre = s.N_GCenter;
  o.menuShowsNumbers = s.NP_Show;
  o.numberFontSize = s.numfsize;
  o.unitFactor = s.UnitFactor;
  o.unitLabel = s.UnitLabel;
  o.decimalSeparator = common::LocaleDecimalSeparator();
  o.pinWord = program_.Message(22);
  return TEditor{program_.Doc, editor_, program_.View, o, *this};
}

void TForm1::BuildEditMenu(QMenu* edit) {
  AddItem(edit, "N_Cut", "Вырезать", [this] { N_CutClick(); }, QKeySequence("Ctrl+X"));
  AddItem(edit, "N_Copy", "Копировать", [this] { N_CopyClick(); }, QKeySequence("Ctrl+C"));
  AddItem(edit, "N_Paste", "Вставить", [this] { N_PasteClick(); }, QKeySequence("Ctrl+V"));
  AddItem(edit, "N_Delete", "Удалить", [this] { N_DeleteClick(); }, QKeySequence(Qt::Key_Delete));
  AddItem(edit, "N_SelectAll", "Выделить все", [this] { N_SelectAllClick(); },
          QKeySequence("Ctrl+A"));
  AddItem(edit, "N_RotateSelect", "Вращение", [this] { N_RotateSelectClick(); },
          QKeySequence("Ctrl+R"));
}

void TForm1::UpdateEditMenu() {
  const TEditMenuState m = EditMenuState(program_.Doc);
  auto enable = [this](const char* action, const char* button, bool on) {
    if (QAction* a = Action(action)) a->setEnabled(on);
    if (button)
      if (auto* b = findChild<QToolButton*>(button)) b->setEnabled(on);
  };
  enable("N_Cut", "SBCut", m.cut);
  enable("N_Copy", "SBCopy", m.copy);
  enable("N_Delete", nullptr, m.del);
  enable("N_RotateSelect", nullptr, m.rotate);
  enable("N_SelectAll", nullptr, m.selectAll);
  enable("N_Paste", "SBPaste", m.paste);
}

void TForm1::N_CutClick() {
  TEditor e = Ed();
  CutCommand(e);
}

void TForm1::N_CopyClick() {
  TEditor e = Ed();
  CopyCommand(e);
}

void TForm1::N_PasteClick() {
  TEditor e = Ed();
  PasteCommandEd(e);
}

void TForm1::N_DeleteClick() {
  TEditor e = Ed();
  DeleteCommand(e);
}

void TForm1::N_SelectAllClick() {
  TEditor e = Ed();
  SelectAllCommand(e);
}

void TForm1::N_RotateSelectClick() {
  TEditor e = Ed();
  RotateSelectionCommand(e);
}

}  // namespace symbols
