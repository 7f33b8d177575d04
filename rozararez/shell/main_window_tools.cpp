// The tool buttons of the Objects tool bar and their menu items, the pointer events of the
// drawing area and the form's keys, handed to the editor's tracking, press, release and key
// handlers.
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "common/ui/cursor.h"
#include "common/ui/drawing_area_input.h"
#include "common/ui/wheel.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/picture.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/editor.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/tools.h"
#include "rozararez/editor/zoom.h"
#include "common/ui/commands.h"
#include "rozararez/shell/add_to_bus.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/sheet_host.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

using commonui::MouseButtonOf;
using platform::qt::Q;

// The virtual key code of a Qt key, for the keys the editor tests.
int VirtualKey(const QKeyEvent& e) { return commonui::VirtualKey(e.key(), e.modifiers()); }

// The character a key typed as the form's key-press handler sees it.
std::string KeyText(const QKeyEvent& e) {
  // These keys get fixed characters, so Return and the keypad's Enter both arrive as "\r". Other
  // keys give Qt's text, which is empty for a key that types nothing, such as an arrow.
  switch (e.key()) {
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Return: case Qt::Key_Enter: return "\r";
    case Qt::Key_Escape: return "\x1b";
    default: return e.text().toStdString();
  }
}

}  // namespace

// What the pointer handlers ask of the window.
class TForm1::PointerHost : public TPointerHost {
 public:
  explicit PointerHost(TForm1& form) : form_(form) {}
  TPointerSettings Settings() const override { return form_.PointerSettings(); }

  void ShowStatusHint(const std::string& text) override { form_.ShowStatusHint(text); }
  void ShowCoordinates(const std::string& x, const std::string& y) override {
    Panel(1, x);
    Panel(2, y);
  }
  // Slot and field are copied from the hover state whether or not a field was found, so the caller
  // must go by the result and not by them.
  bool TrackStampHover(double x, double y, int& slot, int& field) override {
    RozararezSheets& sheets = form_.Sheets();
    const bool found = sheets.TrackStampHover(form_.views_.MainView, x, y);
    slot = sheets.Windows.Hover.HoveredStampSlot;
    field = sheets.Windows.Hover.HoveredStampField;
    return found;
  }
  void ShowStampFieldDialog() override {
    form_.Sheets().StampFieldPress();
    // The first move after the dialog paints the sheet again.
    form_.fieldDialogClosed_ = true;
  }
  void ShowTableCellDialog(int table) override { form_.ShowTableCell(table); }
  void ShowCreateTableDialog(double x, double y) override { form_.ShowCreateTable(x, y); }
  // Reads the flag and clears it in one step, so one closed dialog is reported once.
  bool TakeFieldDialogClosed() override { return std::exchange(form_.fieldDialogClosed_, false); }
  std::optional<std::filesystem::path> ChoosePicture() override {
    const QString f = QFileDialog::getOpenFileName(&form_, QString(), QString(),
                                                   "*.bmp *.jpg *.jpeg");
    if (f.isEmpty()) return std::nullopt;
    return std::filesystem::path(f.toStdString());
  }
  // The four messages are handed over by position, so their order here must stay that of the
  // structure PictureRefusalText takes.
  void PictureRefused(const std::filesystem::path& file, platform::PictureError error) override {
    RozararezProgram& p = *form_.program_;
    platform::ShowMessage(platform::PictureRefusalText(
        {p.Message(kMsgPictureRefused), p.Message(kMsgPictureCannotOpen),
         p.Message(kMsgPictureNotAPicture), p.Message(kMsgPictureTooLarge)},
        file, error));
  }
  bool ImageSlotHeld(std::int32_t slot) override { return HeldImageSlots(form_.document_)(slot); }
  void ReleaseZoomArea() override {
    // The zoom-area button is no toggle: nothing of it stays down.
  }
  void ZoomToRect(double x1, double y1, double x2, double y2) override {
    form_.ZoomToRect(x1, y1, x2, y2);
  }
  void PressToolButton(const char* /*name*/) override {
    // The buttons read the chosen tool, which the editor has just set.
    if (form_.commands_ != nullptr) form_.commands_->Update();
  }
  void ReleaseToolButtons() override {
    form_.ReleaseToolButtons();
    form_.SyncMenuChecks();  // label positioning ends with the tool
  }
  void ShowContextMenu(PopupMenuKind kind) override { form_.ShowContextMenu(kind); }
  // Does nothing during start-up, since FinishStartup starts this timer itself. A running timer is
  // left alone: QTimer::start would begin its interval anew, and calls arriving faster than the
  // interval would keep the tick from ever coming.
  void EnableScrollTimer(bool on) override {
    if (form_.ScrollTimer == nullptr || form_.views_.Flags.StartingUp) return;
    if (on && !form_.ScrollTimer->isActive()) form_.ScrollTimer->start();
    if (!on) form_.ScrollTimer->stop();
  }
  bool TextTimerEnabled() override { return form_.TextTimer != nullptr && form_.TextTimer->isActive(); }
  // Here a running timer is started again, so its interval counts from the latest call.
  void EnableTextTimer(bool on) override {
    if (form_.TextTimer == nullptr) return;
    if (on) form_.TextTimer->start();
    else form_.TextTimer->stop();
  }
  void TextTimerTick() override { form_.TextTimerTimer(); }
  void ZoomIn() override { form_.NS_ZoomInClick(); }
  void ZoomOut() override { form_.NS_ZoomOutClick(); }
  // Goes through the menu item, so a rotation asked for by the editor takes the same path as one
  // chosen from the menu.
  void RotateSelection() override {
    if (QAction* a = form_.MenuItem("N_Rotate")) a->trigger();
  }
  void RepaintNow() override { form_.Redraw(); }
  // Puts the model and options back to the current undo entry. The tabs are synchronised
  // afterwards because the restored model may hold other sheets than the one it replaces.
  void RestoreLastSnapshot() override {
    SchemDocument& d = form_.document_;
    RestoreCurrentUndo(d.UndoBuffer, d.Model, d.Options);
    form_.SyncSheetTabs();
  }
  void ReportFailure(const std::string& text) override { platform::ShowMessage(text); }
  // The name is written only when the window was accepted; on false the caller's string is
  // untouched.
  bool AskBusNetName(const Schematic& doc, int bus, const std::string& preset, int joining,
                     std::string& name) override {
    TForm4& f = form_.AddToBusWindow();
    if (!f.Execute(doc, bus, preset, joining)) return false;
    name = f.BusNetName;
    return true;
  }

 private:
  // Panel 1 is the label named "StatusPanel1", and so on. A missing label is passed over.
  void Panel(int i, const std::string& text) {
    if (auto* l = form_.statusBar()->findChild<QLabel*>(QString("StatusPanel%1").arg(i)))
      l->setText(Q(text));
  }
  TForm1& form_;
};

// Made at the first use, with the language applied then, and kept for later calls.
TForm4& TForm1::AddToBusWindow() {
  if (Form4 == nullptr) {
    Form4 = new TForm4(this);
    if (program_ != nullptr) Form4->ApplyLanguage(program_->Lang);
  }
  return *Form4;
}

// The form sees every key first, whichever control has the focus; typed keys still reach a
// focused edit box, and Space never presses a focused button.
class TForm1::KeyPreview : public QObject {
 public:
  // As a child of the form the filter is deleted with it, and Qt then drops it from the
  // application.
  explicit KeyPreview(TForm1& form) : QObject(&form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys of other windows, such as an open dialog, are left to them.
    if (w == nullptr || w->window() != &form_) return false;
    // A key goes up the parents when a widget ignores it; the form handles it once.
    QWidget* focus = QApplication::focusWidget();
    // Only the widget the key is first delivered to counts: the focused one, or the form when
    // nothing has the focus. When an edit box ignores a key, Qt offers it to the parent; that
    // widget is not the focus, so the form does not act a second time.
    if (w != (focus != nullptr ? focus : static_cast<QWidget*>(&form_))) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    bool eaten = false;
    platform::Guarded([&] {
      if (e->type() == QEvent::KeyRelease) {
        // While a key is held, Qt sends repeated releases too. Skipping those leaves FormKeyUp
        // with the real release.
        if (!k->isAutoRepeat()) form_.FormKeyUp(VirtualKey(*k));
        return;
      }
      // One Qt press stands for two events of the form: first key down with the key code, then key
      // press with the character. Repeated presses run both again.
      form_.FormKeyDown(VirtualKey(*k));
      const bool typed = form_.FormKeyPress(KeyText(*k));
      const bool editBox = qobject_cast<QLineEdit*>(focus) != nullptr;
      // A character the form used is eaten with the focus on a button, say, but passed on with the
      // focus in an edit box, which must still receive it. Space on a button is eaten even if the
      // form had no use for it, because Qt would click the button.
      eaten = (typed && !editBox) ||
              (k->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(focus) != nullptr);
    })();
    return eaten;
  }

 private:
  TForm1& form_;
};

// The pointer host comes first, since the editor is built on a reference to it and the two must
// live equally long. Hooks is set last, once there is an editor to take it.
void TForm1::MakeEditor() {
  pointerHost_ = std::make_shared<PointerHost>(*this);
  const TEditorContext ed = EditorContext();
  pointerEditor_ =
      std::make_shared<TEditor>(ed.Model, ed.View, ed.State, ed.Options, ed.Host, *pointerHost_);
  pointerEditor_->Hooks = this;
}

void TForm1::WirePointer() {
  BuildPopupMenus();
  // The image knows no double click: the second press is a press like the first.
  commonui::ConnectMouse(Image1, this,
                         {std::bind_front(&TForm1::Image1MouseDown, this),
                          std::bind_front(&TForm1::Image1MouseMove, this),
                          std::bind_front(&TForm1::Image1MouseUp, this),
                          std::bind_front(&TForm1::Image1MouseDown, this)});
  // The pixel is turned into a world point while the view still has its old scale, before
  // ZoomAtPoint changes it.
  commonui::ConnectWheel(Image1, ScrollBar1, ScrollBar2, [this](int notches, int x, int y) {
    ZoomAtPoint(views_, program_->Flags.ZoomHistory, notches, PixelToWorld(views_, x, y));
    AfterZoom();
  });

  // Installed on the application and not on the form, because a filter on the form would miss keys
  // delivered to its child widgets.
  qApp->installEventFilter(new KeyPreview(*this));
}

TPointerContext TForm1::PointerContext() { return pointerEditor_->Context(); }

// The values are copied for one use, but PanelLibrary is a pointer to the panel's own library,
// which must outlive the returned settings.
TPointerSettings TForm1::PointerSettings() const {
  TPointerSettings st;
  st.UnitFactor = program_->Settings.UnitFactor;
  st.UnitLabel = program_->Settings.UnitLabel;
  st.N_Stamp = paint_.N_Stamp;
  st.PanelLibrary = &libraryPanel_.PanelLibrary;
  return st;
}

// An unknown name does nothing. The cursor is changed only when ApplyToolButton asks for it, and
// SyncMenuChecks comes last so that buttons and menu items read the tool as it stands after the
// click.
void TForm1::ToolButtonClick(const char* name) {
  const TToolButton* t = FindToolButton(name);
  if (t == nullptr) return;
  pointerHost_->PressToolButton(name);
  TCursor cursor = TCursor::crDefault;
  if (ApplyToolButton(*pointerEditor_, views_.Flags, *t, cursor)) EditorContext().Host.SetCursor(cursor);
  SyncMenuChecks();
}

// A press can change what is selected, so the Edit menu is updated here and at the release; a move
// only repaints.
void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  TPointerContext ctx = PointerContext();
  ImageMouseDown(ctx, MouseButtonOf(button), x, y);
  UpdateEditMenuState();
  Image1->update();
}

void TForm1::Image1MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
  TPointerContext ctx = PointerContext();
  ImageMouseMove(ctx, x, y);
  Image1->update();
}

void TForm1::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  TPointerContext ctx = PointerContext();
  ImageMouseUp(ctx, MouseButtonOf(button), x, y);
  UpdateEditMenuState();
  Image1->update();
}

// The qualified call reaches the editor's function; without the qualifier the name would find this
// member.
void TForm1::FormKeyDown(int key) {
  if (key == 0) return;
  TPointerContext ctx = PointerContext();
  rozararez::FormKeyDown(ctx, key);
  Image1->update();
}

void TForm1::FormKeyUp(int key) { rozararez::FormKeyUp(editor_, key); }

// The result tells KeyPreview whether the key was used up. Toggling the automatic scrolling
// returns false, so that key still goes on to the focused widget; ScrollTimerTimer reads the new
// setting at its next tick.
bool TForm1::FormKeyPress(const std::string& text) {
  TPointerContext ctx = PointerContext();
  switch (rozararez::FormKeyPress(ctx, text)) {
    case TKeyPressEffect::Typed:
      Image1->update();
      return true;
    case TKeyPressEffect::ToggleAutoScroll:
      program_->Settings.AutoScrollOff = !program_->Settings.AutoScrollOff;
      return false;
    case TKeyPressEffect::None: break;
  }
  return false;
}

}  // namespace rozararez
