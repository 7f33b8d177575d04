/*
 * Runs the board's property windows on behalf of menus. A call finds or builds its window,
 * prepares it from the program's state with FormShow, Open or the like, blocks in exec and then
 * reads the outcome from the window's own members. Preparing has to come before exec, since a
 * window kept by its parent still carries its previous opening. Where preparing can refuse, the
 * call returns false and shows nothing. The outline editor differs: it is shown without blocking
 * and gives no result.
 */
#include "layout/shell/property_dialogs.h"

#include <memory>

#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"

namespace layout {
namespace {

// The window of class W for this parent: made once and kept as the parent's child, so that
// its choices stay between openings; without a parent a window of its own for this opening.
template <class W>
W* WindowFor(LayoutProgram& p, QWidget* parent, std::unique_ptr<W>& scratch) {
  if (parent) {
    // By the C++ type: the windows carry no meta-object of their own, so findChild<W*> would
    // take any dialog of the parent for a W.
    for (QObject* child : parent->children())
      if (W* w = dynamic_cast<W*>(child)) return w;
    // Qt's parent now owns the window and deletes it; the next call finds it in the loop above.
    return new W(p, parent);
  }
  // The caller owns this one, so it lives until the caller has read its result and returns. With a
  // parent, scratch stays empty.
  scratch = std::make_unique<W>(p, nullptr);
  return scratch.get();
}

}  // namespace

bool ShowLayerProperties(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TLayerForm> scratch;
  TLayerForm* w = WindowFor(p, parent, scratch);
  w->ShowLayerProperties();
  w->exec();
  // exec's result is ignored because layer edits apply at once and closing by the title bar keeps
  // them; Changed() compares names and colours with the copy taken before showing.
  return w->Changed();
}

int PickLayer(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TForm5> scratch;
  TForm5* w = WindowFor(p, parent, scratch);
  // Resets PickedLayer to -1, so a cancelled reopening does not return the earlier pick.
  w->FormShow();
  w->exec();
  return w->PickedLayer;
}

bool ShowLineWidths(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TForm41> scratch;
  TForm41* w = WindowFor(p, parent, scratch);
  w->FormShow();
  // Changed is set only by an OK whose entries were all accepted, so OK with equal widths still
  // gives false.
  return w->exec() == QDialog::Accepted && w->Changed;
}

namespace {

TForm17* OutlineEditorOf(QWidget* parent) {
  TForm17* w = nullptr;
  if (parent)
    for (QObject* child : parent->children())
      if (auto* form = dynamic_cast<TForm17*>(child)) w = form;
  return w;
}

}  // namespace

void OutlineEditorUnitChanged(QWidget* parent) {
  // A hidden editor can be skipped: its FormShow converts the boxes from the unit they were last
  // shown in.
  if (TForm17* w = OutlineEditorOf(parent); w && w->isVisible()) w->DisplayUnitChanged();
}

void ShowOutlineEditor(LayoutProgram& p, QWidget* parent) {
  TForm17* w = OutlineEditorOf(parent);
  if (!w) {
    w = new TForm17(p, parent);
    // Nobody keeps a pointer to a parentless window, so it deletes itself on closing; with a
    // parent, closing only hides it for reuse.
    if (!parent) w->setAttribute(Qt::WA_DeleteOnClose);
  }
  // FormShow must not run again on an open editor: it would overwrite the starting state that
  // Cancel compares with and restores.
  if (w->isVisible()) {
    w->raise();
    return;
  }
  w->FormShow();
  w->show();
}

bool ShowComponentProperties(LayoutProgram& p, int component, QWidget* parent) {
  // Checked before the slot is read below: with 3 components, 0 to 2 pass, while -1 and 3 return
  // false.
  if (component < 0 || static_cast<std::size_t>(component) >= p.Model.BoardComponents.size())
    return false;
  const TComponent& c = p.Model.BoardComponents[static_cast<std::size_t>(component)];
  // Decided before WindowFor, so no TForm3 is built for these kinds.
  if (c.kind == ckFreePad || c.kind == ckMountHole) return ShowHoleProperties(p, component, parent);
  std::unique_ptr<TForm3> scratch;
  TForm3* w = WindowFor(p, parent, scratch);
  if (!w->Open(component)) return false;
  w->exec();
  return w->Changed;
}

bool ShowPadParameters(LayoutProgram& p, int component, QWidget* parent) {
  std::unique_ptr<TForm19> scratch;
  TForm19* w = WindowFor(p, parent, scratch);
  // After a refusal the window stays unshown: a parent keeps it for the next call, otherwise
  // scratch destroys it on return.
  if (!w->Open(component)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowPadProperties(LayoutProgram& p, int component, int pad, QWidget* parent) {
  std::unique_ptr<TForm25> scratch;
  TForm25* w = WindowFor(p, parent, scratch);
  if (!w->Open(component, pad)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowPlacementParameters(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TForm32> scratch;
  TForm32* w = WindowFor(p, parent, scratch);
  w->FormShow();
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowHoleProperties(LayoutProgram& p, int component, QWidget* parent) {
  std::unique_ptr<TForm33> scratch;
  TForm33* w = WindowFor(p, parent, scratch);
  if (!w->Open(component)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowNetVias(LayoutProgram& p, int net, QWidget* parent) {
  std::unique_ptr<TForm18> scratch;
  TForm18* w = WindowFor(p, parent, scratch);
  if (!w->Open(net)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowViaDefaults(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TForm8> scratch;
  TForm8* w = WindowFor(p, parent, scratch);
  w->ShowViaDefaults();
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowNetProperties(LayoutProgram& p, int net, QWidget* parent) {
  std::unique_ptr<TForm13> scratch;
  TForm13* w = WindowFor(p, parent, scratch);
  if (!w->Open(net)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowNetTable(LayoutProgram& p, int net, QWidget* parent) {
  std::unique_ptr<TForm10> scratch;
  TForm10* w = WindowFor(p, parent, scratch);
  w->FormShow(net);
  w->exec();
  // Edits made in the table count however it was closed, so Changed alone decides.
  return w->Changed;
}

int PickNet(LayoutProgram& p, QWidget* parent) {
  std::unique_ptr<TForm9> scratch;
  TForm9* w = WindowFor(p, parent, scratch);
  w->FormShow();
  w->exec();
  // Nothing here tests for Cancel, so the -1 for it has to come from the window.
  return w->PickedNet;
}

bool ShowWidthPick(LayoutProgram& p, int net, QWidget* parent, double* routeWidth) {
  std::unique_ptr<TForm12> scratch;
  TForm12* w = WindowFor(p, parent, scratch);
  if (!w->Open(net, routeWidth)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowCreateTable(LayoutProgram& p, double x, double y, QWidget* parent) {
  std::unique_ptr<TForm36> scratch;
  TForm36* w = WindowFor(p, parent, scratch);
  w->Prepare(x, y);
  // Created takes the place of Changed here: true needs both an OK and a table made.
  return w->exec() == QDialog::Accepted && w->Created;
}

bool ShowCellProperties(LayoutProgram& p, int table, QWidget* parent) {
  std::unique_ptr<TForm37> scratch;
  TForm37* w = WindowFor(p, parent, scratch);
  if (!w->Open(table)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowTableProperties(LayoutProgram& p, int table, QWidget* parent) {
  std::unique_ptr<TForm39> scratch;
  TForm39* w = WindowFor(p, parent, scratch);
  if (!w->Open(table)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowShapeProperties(LayoutProgram& p, int shape, QWidget* parent) {
  std::unique_ptr<TForm14> scratch;
  TForm14* w = WindowFor(p, parent, scratch);
  if (!w->Open(shape)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowNewPour(LayoutProgram& p, const std::vector<common::TDPoint>& outline, QWidget* parent) {
  std::unique_ptr<TForm40> scratch;
  TForm40* w = WindowFor(p, parent, scratch);
  w->FormShow(outline);
  return w->exec() == QDialog::Accepted && w->Changed;
}

bool ShowPourProperties(LayoutProgram& p, int plane, QWidget* parent) {
  std::unique_ptr<TForm47> scratch;
  TForm47* w = WindowFor(p, parent, scratch);
  if (!w->Open(plane)) return false;
  return w->exec() == QDialog::Accepted && w->Changed;
}

}  // namespace layout
