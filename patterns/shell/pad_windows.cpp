/*
 * Builds the pad dialogs of the pattern editor over one PadrennProgram and passes confirmed input
 * on to the pad and standards functions. Each dialog follows the same path: a fill step copies the
 * current pattern, a pad or the placement defaults into boxes, the user edits them, and OK reads
 * the boxes back, with refused input keeping the window open. The default-pad dialog edits a
 * working copy, which its standards panel also stores as new standards and loads standards into.
 * One vertex window is shared by three dialogs and run modally for each in turn. TPadWindows
 * creates and links the dialogs, so the shared vertex window has to exist before the dialogs that
 * hold a reference to it.
 */
#include "patterns/shell/pad_windows.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

#include "common/ui/choice_keys.h"
#include "common/ui/length_box.h"
#include "common/ui/polygon_dialog.h"
#include "patterns/dialogs/pad_dialogs.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/model/editing.h"
#include "common/libedit/ui/dialog_set.h"
#include "patterns/shell/dialog_window.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"

namespace patterns {
namespace {

// Both numbers are passed to the program's Message(): this text is the placeholder of a standards
// box with nothing chosen, the next one is the name a newly made standard starts with.
constexpr int kMsgNone = 6;
constexpr int kMsgNew = 21;

// The vertex window with a width, a height and a list; the list when it was accepted.
std::optional<std::vector<common::TDPoint>> EditVertices(commonui::TPPForm& form,
                                                        std::vector<common::TDPoint> list,
                                                        double width, double height) {
  // The window is shared, so each field it reads is set again before every run. The accepted flag
  // above all has to be cleared, or an acceptance left by an earlier caller would make a cancelled
  // run look confirmed.
  form.PolygonVertices = std::move(list);
  form.PolygonWidth = width;
  form.PolygonHeight = height;
  form.PolygonAccepted = false;
  form.exec();
  if (!form.PolygonAccepted) return std::nullopt;
  // The list is copied out, since the window keeps its own member until the next caller overwrites
  // it.
  return form.PolygonVertices;
}

// The width and height of a pad of these vertices, as the pad's size is measured from them.
common::TDPoint PolygonSize(const std::vector<common::TDPoint>& vertices) {
  // A scratch contact with nothing but its polygon set, so measuring touches no pad of the
  // pattern.
  common::TContact pad;
  pad.polygon = vertices;
  common::PadSizeFromVertices(pad);
  return {pad.width, pad.height};
}

// Refills a box and leaves it with nothing chosen, so the placeholder text shows. Signals are
// blocked, so a refill never looks like a choice made by the user.
void SetItems(QComboBox* box, const std::vector<std::string>& items, const QString& text) {
  const QSignalBlocker block(box);
  box->clear();
  for (const std::string& s : items) box->addItem(QString::fromUtf8(s.c_str()));
  // Adding to an empty box can make row 0 current, so the index is reset after the items are in.
  box->setCurrentIndex(-1);
  box->setPlaceholderText(text);
}

// The two windows refer to each other. TForm7 needs just a pointer here; those of its methods that
// call into TForm3 are defined below that class.
class TForm3;

// ---- TForm7 "Стандарты" -----------------------------------------------------------------------

class TForm7 : public TDialogWindow {
 public:
  // The side panel that edits the list of pad standards in p_.PadStandards. The buttons change
  // that list and then rebuild the rows from it, so the widget holds no data of its own.
  TForm7(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm7", "Стандарты", parent) {
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Edit1 = TextBox("Edit1");
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const char* face, const char* hint, std::function<void()> f) {
      QPushButton* b = Button(name, face, std::move(f));
      b->setToolTip(QString::fromUtf8(hint));
      buttons->addWidget(b);
      return b;
    };
    // Run has already rebuilt the rows when the count is read, so the last row is the new one:
    // with three standards before, the count is 4 and row 3 is opened for naming.
    BitBtn1 = add("BitBtn1", "+", "Добавить текущий в конец", [this] {
      Run(&TForm7::Add);
      NameNew(ListBox1->count() - 1);
    });
    BitBtn2 = add("BitBtn2", ">>", "Вставить текущий в выбранную позицию", [this] {
      // The selection is read before Run, because Rebuild resets it to -1. With row 2 selected the
      // new standard is named at row 2; with nothing selected at is -1 and no row is opened for
      // naming.
      const std::int32_t at = p_.PadStandards.selected;
      Run(&TForm7::Insert);
      if (at >= 0) NameNew(at);
    });
    BitBtn3 = add("BitBtn3", "↑", "Переместить вверх", [this] { Run(&TForm7::Up); });
    BitBtn4 = add("BitBtn4", "↓", "Переместить вниз", [this] { Run(&TForm7::Down); });
    BitBtn5 = add("BitBtn5", "X", "Удалить выбранный", [this] { Run(&TForm7::Delete); });
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Имя:"), Edit1, false);
    auto* v = new QVBoxLayout(this);
    v->addLayout(buttons);
    v->addWidget(ListBox1);
    v->addLayout(g);
    commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(ListBox1->currentRow()); }));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            platform::Guarded([this](auto&&...) { ListBox1DblClick(ListBox1->currentRow()); }));
    // textEdited fires for typing and not for setText or clear, so filling the name box from
    // ListBox1Click or emptying it in Rebuild renames nothing.
    connect(Edit1, &QLineEdit::textEdited, this,
            platform::Guarded([this](auto&&...) { Edit1Change(); }));
    Rebuild();
  }
  // Set by TPadWindows after both windows exist, so the constructor must not use it. Add, Insert
  // and a double click rely on it.
  TForm3* form3 = nullptr;
  std::function<void()> closed;  // TForm3 refills its list and its button

  // Makes the rows anew from the standards. The selection is dropped and the name box disabled
  // until a row is chosen again, so a name can't be typed for a row whose index has gone stale.
  // The row texts depend on the display unit, so a unit change needs this call too.
  void Rebuild() {
    p_.PadStandards.selected = -1;
    Edit1->clear();
    Edit1->setEnabled(false);
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (const std::string& row : PadStandardRows(p_.PadStandards, Unit()))
      ListBox1->addItem(Q(row));
  }
  void ListBox1Click(int row) {
    // When the selection is refused the name box stays as it was. The row is used as an index into
    // the patterns just after it has been accepted here.
    if (!SelectPadStandard(p_.PadStandards, row)) return;
    Edit1->setEnabled(true);
    Edit1->setText(Q(p_.PadStandards.lib.patterns[static_cast<std::size_t>(row)].name));
  }
  void ListBox1DblClick(int row);
  // A standard just made is chosen with its name ready to be typed over: naming it needs no
  // click on its row first.
  void NameNew(int row) {
    if (row < 0 || row >= ListBox1->count()) return;
    {
      // The list's signals are held back while the row is marked, and ListBox1Click is then called
      // directly, so the selection in the model and the name box is set at one known point.
      const QSignalBlocker block(ListBox1);
      ListBox1->setCurrentRow(row);
    }
    ListBox1Click(row);
    Edit1->setFocus();
    Edit1->selectAll();
  }
  void Edit1Change() {
    // Renames at each key typed. Just this one row's text is replaced: a Rebuild would drop the
    // selection and disable the box while the user is still typing in it.
    const std::int32_t row = p_.PadStandards.selected;
    if (!RenamePadStandard(p_.PadStandards, S(Edit1->text()))) return;
    if (QListWidgetItem* it = ListBox1->item(row))
      it->setText(Q(PadStandardRow(p_.PadStandards.lib.patterns[static_cast<std::size_t>(row)], Unit())));
  }

  QListWidget* ListBox1;
  QLineEdit* Edit1;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

 protected:
  // The callback runs first, so TForm3 has its list and button up to date even if saving then
  // stops to show a message.
  void FormClose(int /*result*/) override {
    if (closed) closed();
    SaveNow();
  }

 public:
  // Writes the standards if they changed. The first callback turns a write error into text in the
  // program's language, the second asks the user before a file is replaced. An empty result means
  // there is nothing to report. Closing the panel, hiding TForm3 and TPadWindows::SavePadStandards
  // all come through here.
  void SaveNow() {
    const std::string failure = SavePadStandardsIfChanged(
        p_.PadStandards, common::DataFileToWrite(DataFoldersOf(p_), PadStandardsPath({})),
        [this](const std::filesystem::path& file, const std::exception& e) {
          return WriteFailureText(p_.Lang, file, e);
        },
        [this](const std::filesystem::path& file) {
          return platform::MessageYesNo(p_.Message(kMsgReplaceUnread) + "\n" + file.string()) ==
                 platform::MsgResult::Yes;
        });
    if (!failure.empty()) platform::ShowMessage(failure);
  }

 private:
  // Each list operation goes through here, so the rows can't fall behind the model. Rebuild also
  // clears the selection, so after a move or a deletion no row is selected.
  void Run(void (TForm7::*f)()) {
    (this->*f)();
    Rebuild();
  }
  void Add();
  void Insert();
  void Up() { MovePadStandardUp(p_.PadStandards); }
  void Down() { MovePadStandardDown(p_.PadStandards); }
  void Delete() { DeletePadStandard(p_.PadStandards); }
};

// ---- TForm3 "Параметры выводов" ---------------------------------------------------------------

class TForm3 : public TDialogWindow {
 public:
  // Edits the pattern's default pad through work_. The box handlers write into that copy as the
  // user types, and the pattern itself is written at OK, so closing by the cancel button needs no
  // undo.
  TForm3(PadrennProgram& p, const TDialogHooks& h, commonui::TPPForm& vertices, QWidget* parent)
      : TDialogWindow(p, h, "TForm3", "Параметры выводов", parent), vertices_(vertices) {
    ComboBox5 = ListBox("ComboBox5", {});
    ComboBox1 = ListBox("ComboBox1", Items(kPadShapeNames));
    ComboBox4 = ListBox("ComboBox4", Items(kPadsMounting));
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    Edit4 = LengthBox("Edit4");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Стандарт:"), ComboBox5, false);
    Row(g, 1, Label("StaticText6", "Форма:"), ComboBox1, false);
    Row(g, 2, Label("StaticText8", "На плате:"), ComboBox4, false);
    Row(g, 3, Label("StaticText2", "Ширина:"), Edit1, true);
    Row(g, 4, Label("StaticText3", "Высота:"), Edit2, true);
    Row(g, 5, Label("StaticText11", "Диаметр отверстия:"), Edit4, true);
    Button4 = VertexButton("Button4", [this] { Button4Click(); });
    g->addWidget(Button4, 6, 1, 1, 2);
    Button1 = Button("Button1", "...>>", [this] { Button1Click(); });
    Button1->setToolTip(QString::fromUtf8("Стандарты выводов"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button1, Button("Button2", "OK", [this] { Button2Click(); }),
                         Button("Button3", "Отмена", [this] { close(); })));
    // textChanged also fires for setText, so any code that fills these boxes has to block their
    // signals, as ShowWork does.
    connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded([this](auto&&...) {
              SetDefaultPadWidth(work_, S(Edit1->text()), Unit());
            }));
    connect(Edit2, &QLineEdit::textChanged, this, platform::Guarded([this](auto&&...) {
              SetDefaultPadHeight(work_, S(Edit2->text()), Unit());
            }));
    connect(Edit4, &QLineEdit::textChanged, this, platform::Guarded([this](auto&&...) {
              // A non-empty result is the limited text to show in place of what was typed. It is
              // put back with signals blocked, otherwise setText would run this handler again from
              // inside itself.
              const std::string limited = SetDefaultPadHole(work_, S(Edit4->text()), Unit());
              if (!limited.empty()) {
                const QSignalBlocker block(Edit4);
                Edit4->setText(Q(limited));
              }
            }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
      // Index -1 means no shape is chosen and must not be stored, so the copy keeps the shape it
      // had.
      if (i >= 0) work_.padShape = i;
      Button4->setEnabled(i == common::psPolygon);
    });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this](int) {
      // The first mounting name means not surface and any other text means surface. ShowWork uses
      // the same order, index 0 or 1.
      work_.surface = S(ComboBox4->currentText()) != kPadsMounting[0];
    });
    // activated reports a choice by the user and not an index set by code, so refilling the box
    // never loads a standard.
    connect(ComboBox5, &QComboBox::activated, this,
            platform::Guarded([this](int i) { PickStandard(i); }));
    platform::CentreOnScreen(this);
  }
  // Linked after construction, hence the null checks in hideEvent.
  TForm7* form7 = nullptr;
  TComRecord& Work() { return work_; }

  // Opened: the working copy and the boxes. The boxes are filled without their handlers, so the
  // copy keeps the exact sizes until the user types.
  void FormShow() {
    OpenPadParameters(work_, p_.Doc.current);
    opened_ = work_;
    ShowWork();
    FillStandards();  // "Стандарт:" shows "Нет" at every opening
  }
  // Shown from the menu it is modeless; shown from the modal pad dialog it must be modal too, on
  // top of that dialog, or it takes no input while the dialog waits (its keys went into the
  // dialog's boxes).
  void Open(bool overModalDialog) {
    const Qt::WindowModality wanted = overModalDialog ? Qt::ApplicationModal : Qt::NonModal;
    // Qt does not apply a new modality to a window that is already visible, so it is hidden first.
    // That runs hideEvent, which also puts the standards panel away and saves. A window already
    // open with the wanted modality stays up and is just refilled, which drops values typed but
    // not confirmed.
    if (isVisible() && windowModality() != wanted) hide();
    if (!isVisible()) setWindowModality(wanted);
    FormShow();
    // The drawing area hook is optional; without it the window stays where it was.
    if (hooks_.drawingArea) libedit::PlaceClearOfDrawing(this, hooks_.drawingArea());
    show();
    raise();
    activateWindow();
  }
  void ShowWork() {
    const QSignalBlocker b1(Edit1), b2(Edit2), b4(Edit4), b5(ComboBox1), b6(ComboBox4);
    // Shapes 0 to 3 have a row in the box. For a value such as 5 the box shows no choice, and
    // work_.padShape stays 5 because the handler is blocked.
    ComboBox1->setCurrentIndex(work_.padShape >= 0 && work_.padShape <= 3 ? work_.padShape : -1);
    // Set by hand, since the blocked shape box can't run the handler that normally switches this
    // button.
    Button4->setEnabled(work_.padShape == common::psPolygon);
    ComboBox4->setCurrentIndex(work_.surface ? 1 : 0);
    Edit1->setText(Q(Unit().Len(work_.padWidth)));
    Edit2->setText(Q(Unit().Len(work_.padHeight)));
    Edit4->setText(Q(Unit().Len(work_.padHole)));
  }
  void FillStandards() {
    SetItems(ComboBox5, PadStandardNames(p_.PadStandards), Q(p_.Message(kMsgNone)));
  }
  // Reached from the standards box and from a double click in the panel. It changes the working
  // copy and the boxes, not the pattern. An index that yields no standard leaves both as they
  // were.
  void PickStandard(int i) {
    const TComRecord* s = PadStandard(p_.PadStandards, i);
    if (!s) return;
    LoadStandardIntoWork(work_, *s);
    ShowWork();
  }
  void Button4Click() {
    // A cancelled vertex window gives no list, and the copy keeps both its old polygon and its
    // sizes.
    auto list = EditVertices(vertices_, work_.padPolygon, work_.padWidth, work_.padHeight);
    if (!list) return;
    // The pad takes the list as it is: the size boxes show the polygon's size, which OK then
    // leaves as it is (a size typed after this stretches the polygon to it).
    work_.padPolygon = std::move(*list);
    const common::TDPoint size = PolygonSize(work_.padPolygon);
    work_.padWidth = size.x;
    work_.padHeight = size.y;
    ShowWork();
  }
  // Toggles the panel. The button's face is switched here on opening; on closing it is put back by
  // StandardsClosed, which the panel's closed callback runs.
  void Button1Click() {
    if (form7->isVisible()) {
      form7->close();
      return;
    }
    platform::PlaceBeside(form7, this);
    form7->show();
    form7->raise();
    Button1->setText(QStringLiteral("<<..."));
  }
  void Button2Click() {
    // The sizes are taken at each key: a box that holds no number was not, and refuses OK with
    // the conversion message rather than letting the size before it stand unsaid.
    if (!RunUnlessRefused([this] {
          // Read is called just for its refusal. The number it returns is dropped, because the key
          // handlers have already put it into work_.
          for (const QLineEdit* e : {Edit1, Edit2, Edit4})
            if (const std::string text = S(e->text()); !common::KeepsValue(text)) Unit().Read(text);
        }))
      return;
    if (RefuseSizeBelowNone({Edit1, Edit2, Edit4})) return;
    // Hiding comes first, so hideEvent has saved the standards before the pattern is written. Both
    // checks above must stay ahead of this line, as they rely on the window still being open for
    // correction.
    hide();
    AcceptPadParameters(Edit(), work_, opened_);
    Changed();
  }
  // The panel may have added, renamed or removed standards, so the box is filled again. That
  // returns it to the placeholder, with no standard chosen.
  void StandardsClosed() {
    FillStandards();
    Button1->setText(QStringLiteral("...>>"));
  }

  QComboBox *ComboBox1, *ComboBox4, *ComboBox5;
  QLineEdit *Edit1, *Edit2, *Edit4;
  QPushButton *Button1, *Button4;

 protected:
  // Takes the panel down together with this window, whichever way the window is hidden.
  void hideEvent(QHideEvent* e) override {
    // The standards are written here too, so that no edit waits for a close that may never
    // come; the panel is then as good as closed.
    if (form7 && form7->isVisible()) {
      // The panel is hidden rather than closed, so the step its closed callback would do is called
      // directly on the next line.
      form7->hide();
      StandardsClosed();
    }
    // Runs even when the panel was not visible, so changes still unsaved from earlier are written
    // as well.
    if (form7) form7->SaveNow();
    QDialog::hideEvent(e);
  }

 private:
  commonui::TPPForm& vertices_;
  TComRecord work_;
  TComRecord opened_;  // the working copy as shown on opening: OK writes only what differs
};

// The new standard is taken from TForm3's working copy, so it holds the sizes typed there even if
// they were never confirmed with OK.
void TForm7::Add() { AddPadStandard(p_.PadStandards, form3->Work(), p_.Message(kMsgNew)); }
void TForm7::Insert() { InsertPadStandard(p_.PadStandards, form3->Work(), p_.Message(kMsgNew)); }
// currentRow() is -1 when the list has no current row, and that is ignored. Otherwise the standard
// is loaded just as if it had been picked in TForm3's box.
void TForm7::ListBox1DblClick(int row) {
  if (row >= 0) form3->PickStandard(row);
}

// ---- TForm12 "Вывод" ----------------------------------------------------------------------------

class TForm12 : public TDialogWindow {
 public:
  // Edits one pad of the current pattern. Texts are gathered at OK and applied in one call, so
  // until then the pad is unchanged. changeMark_ records whether the shape part was touched, and
  // is handed on with the texts.
  TForm12(PadrennProgram& p, const TDialogHooks& h, commonui::TPPForm& vertices, TForm3& form3,
          QWidget* parent)
      : TDialogWindow(p, h, "TForm12", "Вывод", parent), vertices_(vertices), form3_(form3) {
    // This window blocks the others while it runs, which is why the button for the default
    // parameters opens TForm3 with Open(true).
    setModal(true);
    Edit6 = TextBox("Edit6");
    Edit7 = TextBox("Edit7");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    ComboBox1 = ListBox("ComboBox1", Items(kPadOrientations));
    CheckBox1 = Check("CheckBox1", "Стандартный для корпуса");
    ComboBox3 = ListBox("ComboBox3", {});
    ComboBox2 = ListBox("ComboBox2", Items(kPadShapeNames));
    ComboBox4 = ListBox("ComboBox4", Items(kPadMounting));
    Edit3 = LengthBox("Edit3");
    Edit4 = LengthBox("Edit4");
    Edit5 = LengthBox("Edit5");
    Button4 = VertexButton("Button4", [this] { Button4Click(); });
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText15", "Номер:"), Edit6, false);
    Row(g, 1, Label("StaticText16", "Комментарий:"), Edit7, false);
    Row(g, 2, Label("StaticText1", "X вывода:"), Edit1, true);
    Row(g, 3, Label("StaticText2", "Y вывода:"), Edit2, true);
    Row(g, 4, Label("StaticText3", "Ориентация:"), ComboBox1, false);
    g->addWidget(CheckBox1, 5, 0, 1, 3);
    Row(g, 6, Label("StaticText9", "Стандарт:"), ComboBox3, false);
    Row(g, 7, Label("StaticText6", "Форма:"), ComboBox2, false);
    Row(g, 8, Label("StaticText12", "На плате:"), ComboBox4, false);
    Row(g, 9, Label("StaticText8", "Ширина:"), Edit3, true);
    Row(g, 10, Label("StaticText11", "Высота:"), Edit4, true);
    Row(g, 11, Label("StaticText14", "Отверстие:"), Edit5, true);
    g->addWidget(Button4, 12, 1, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "Параметры выводов", [this] { form3_.Open(true); }),
                         Button("Button2", "OK", [this] { Button2Click(); }),
                         Button("Button3", "Отмена", [this] { Button3Click(); })));
    // The generic parameter pack lets one lambda serve signals with different arguments: the text
    // of an edit box and the index of a list box.
    auto mark = [this](auto&&...) { changeMark_ = true; };
    for (QLineEdit* e : {Edit3, Edit4, Edit5}) connect(e, &QLineEdit::textChanged, this, mark);
    connect(ComboBox1, &QComboBox::activated, this, mark);
    connect(ComboBox4, &QComboBox::activated, this, mark);
    // The shape box is watched by currentIndexChanged, not activated, because the vertex button
    // must also follow a shape set by code, for example one loaded from a standard.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) {
      changeMark_ = true;
      EnableVertexButton();
    });
    connect(CheckBox1, &QCheckBox::toggled, this,
            platform::Guarded([this](bool on) { CheckBox1Click(on); }));
    connect(ComboBox3, &QComboBox::activated, this,
            platform::Guarded([this](int i) { ComboBox3Change(i); }));
    platform::CentreOnScreen(this);
  }

  // Fills the boxes from a pad and returns false, with nothing changed, when the index names no
  // live pad. Indexes start at 1. The sign is tested before the cast, since a negative value would
  // turn into a huge unsigned index.
  bool FormShow(int pad) {
    const TComRecord& pattern = p_.Doc.current;
    if (pad < 1 || !common::IsLivePad(pattern.pads, static_cast<std::size_t>(pad))) return false;
    pad_ = pad;
    const TContact& c = pattern.pads[static_cast<std::size_t>(pad)];
    const TPadBoxes b = PadPropertyBoxes(c, Unit());
    setWindowTitle(Q(p_.Message(kMsgPad) + " " + c.numberText));
    Edit6->setText(Q(b.numberText));
    Edit7->setText(Q(b.comment));
    Edit1->setText(Q(b.x));
    Edit2->setText(Q(b.y));
    ComboBox1->setCurrentIndex(c.orientation ? 1 : 0);
    {
      // Without the block a change of the tick would run CheckBox1Click, which fills the shape
      // boxes by its own rule. The enabling it would do is done below by EnableShapeGroup.
      const QSignalBlocker block(CheckBox1);
      CheckBox1->setChecked(b.followsDefaults);
    }
    ShowShape(b);
    EnableShapeGroup();
    SetItems(ComboBox3, PadStandardNames(p_.PadStandards), Q(p_.Message(kMsgNone)));
    vertices_list_ = b.vertices;
    // Cleared last: filling the shape and size boxes above emits change signals that set the mark,
    // and opening a pad must not count as an edit.
    changeMark_ = false;
    return true;
  }
  int Pad() const { return pad_; }
  bool ChangeMark() const { return changeMark_; }

  void Button2Click() {
    TPadBoxes b;
    b.numberText = S(Edit6->text());
    b.comment = S(Edit7->text());
    b.x = S(Edit1->text());
    b.y = S(Edit2->text());
    b.orientation = S(ComboBox1->currentText());
    b.followsDefaults = CheckBox1->isChecked();
    b.shape = S(ComboBox2->currentText());
    b.mounting = S(ComboBox4->currentText());
    b.width = S(Edit3->text());
    b.height = S(Edit4->text());
    b.hole = S(Edit5->text());
    // The exact sizes behind the filled texts go along with the texts, because a displayed number
    // may be rounded.
    b.shownWidth = shown_.shownWidth;
    b.shownHeight = shown_.shownHeight;
    b.shownHole = shown_.shownHole;
    b.vertices = vertices_list_;
    // Read before the window closes: a box that holds no number keeps it open, nothing changed.
    if (changeMark_ && RefuseSizeBelowNone({Edit3, Edit4, Edit5})) return;
    // A refusal returns before accept(), so the window stays open with the typed texts in place.
    if (!RunUnlessRefused([&] { ApplyPadProperties(Edit(), pad_, b, changeMark_, Unit()); })) return;
    accept();
    Changed();
  }
  void Button3Click() {
    reject();
    p_.View.RedrawNeeded = true;
  }

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
  QCheckBox* CheckBox1;
  QPushButton* Button4;

 private:
  // Fills the shape boxes and remembers in shown_ what they were filled with. It leaves
  // vertices_list_ alone: FormShow and ComboBox3Change set that list themselves, while unticking
  // the box keeps the present one.
  void ShowShape(const TPadBoxes& b) {
    shown_ = b;
    ComboBox2->setCurrentIndex(PadShapeOfText(b.shape));
    ComboBox4->setCurrentText(Q(b.mounting));
    Edit3->setText(Q(b.width));
    Edit4->setText(Q(b.height));
    Edit5->setText(Q(b.hole));
  }
  // Vertices can be edited when the pad has its own shape and that shape is the polygon; both
  // conditions are checked again after either one changes.
  void EnableVertexButton() {
    Button4->setEnabled(!CheckBox1->isChecked() &&
                        S(ComboBox2->currentText()) == kPadShapeNames[common::psPolygon]);
  }
  void EnableShapeGroup() {
    const bool on = !CheckBox1->isChecked();
    // The element type is spelled out because a braced list mixing combo box and edit pointers has
    // no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, ComboBox3, ComboBox4, Edit3, Edit4, Edit5})
      w->setEnabled(on);
    EnableVertexButton();
  }
  // Unticking gives the pad its own shape and rereads the boxes from the document, replacing texts
  // left in them. Ticking just disables the group; the boxes keep what they show.
  void CheckBox1Click(bool on) {
    if (!on) {
      // The pad takes sizes of its own: OK writes the box and the sizes shown.
      changeMark_ = true;
      const TComRecord& pattern = p_.Doc.current;
      if (pad_ >= 1 && common::IsLivePad(pattern.pads, static_cast<std::size_t>(pad_))) {
        TPadBoxes b = PadPropertyBoxes(pattern.pads[static_cast<std::size_t>(pad_)], Unit());
        // The mounting box starts from the pattern's surface flag, in place of the mounting text
        // read from the pad.
        b.mounting = kPadMounting[pattern.surface ? 1 : 0];
        ShowShape(b);
      }
    }
    EnableShapeGroup();
  }
  // Loads a standard into the boxes only; the pad takes it at OK. The rest of b stays empty, which
  // does no harm because ShowShape uses just the shape, mounting and size fields.
  void ComboBox3Change(int i) {
    const TComRecord* s = PadStandard(p_.PadStandards, i);
    if (!s) return;
    TPadBoxes b;
    LoadStandardIntoPadBoxes(b, *s, Unit());
    ShowShape(b);
    vertices_list_ = b.vertices;
  }
  void Button4Click() {
    const TDialogUnit u = Unit();
    // Each box is read by itself, and one that holds no number counts as 0.0, so the vertex window
    // opens even while a size is half typed.
    auto read = [&u](QLineEdit* e) {
      try {
        return u.Read(e->text().toStdString());
      } catch (const common::ConversionError&) {
        return 0.0;
      }
    };
    if (auto list = EditVertices(vertices_, vertices_list_, read(Edit3), read(Edit4))) {
      vertices_list_ = std::move(*list);
      changeMark_ = true;
      // The size boxes show the polygon's own size, kept exactly while they show it.
      const common::TDPoint size = PolygonSize(vertices_list_);
      // shown_ gets both the text and the exact value before the boxes are filled, so OK sends
      // sizes that belong to the new polygon and not to the earlier shape.
      shown_.width = u.Len(size.x);
      shown_.height = u.Len(size.y);
      shown_.shownWidth = size.x;
      shown_.shownHeight = size.y;
      Edit3->setText(Q(shown_.width));
      Edit4->setText(Q(shown_.height));
    }
  }

  commonui::TPPForm& vertices_;
  TForm3& form3_;
  std::vector<common::TDPoint> vertices_list_;
  TPadBoxes shown_;  // what the shape boxes were last filled with, their exact sizes
  // Stays -1 until FormShow accepts a pad; CheckBox1Click tests for that before it reads the
  // pattern.
  int pad_ = -1;
  bool changeMark_ = false;
};

// ---- TForm4 "Параметры установки" ---------------------------------------------------------------

class TForm4 : public TDialogWindow {
 public:
  // Edits the document's placement defaults. They are read when the window is filled and stored at
  // OK, so cancelling merely hides the window.
  TForm4(PadrennProgram& p, const TDialogHooks& h, commonui::TPPForm& vertices, QWidget* parent)
      : TDialogWindow(p, h, "TForm4", "Параметры установки", parent), vertices_(vertices) {
    auto* g1 = new QGroupBox(QString::fromUtf8("Расстояния установки выводов"), this);
    g1->setObjectName("GroupBox1");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    Edit1->setToolTip(QString::fromUtf8("Расстояние между соседними выводами по ширине"));
    Edit2->setToolTip(QString::fromUtf8("Расстояние между соседними выводами по высоте"));
    auto* l1 = new QGridLayout(g1);
    Row(l1, 0, Label("StaticText1", "По X:"), Edit1, true);
    Row(l1, 1, Label("StaticText2", "По Y:"), Edit2, true);
    auto* g2 = new QGroupBox(QString::fromUtf8("Текущие выводы"), this);
    g2->setObjectName("GroupBox2");
    ComboBox1 = ListBox("ComboBox1", Items(kPadShapeNames));
    ComboBox2 = ListBox("ComboBox2", Items(kPadsMounting));
    Edit3 = LengthBox("Edit3");
    Edit4 = LengthBox("Edit4");
    Edit5 = LengthBox("Edit5");
    Button3 = VertexButton("Button3", [this] { Button3Click(); });
    auto* l2 = new QGridLayout(g2);
    Row(l2, 0, Label("StaticText12", "Форма:"), ComboBox1, false);
    Row(l2, 1, Label("StaticText11", "На плате:"), ComboBox2, false);
    Row(l2, 2, Label("StaticText5", "Ширина:"), Edit3, true);
    Row(l2, 3, Label("StaticText6", "Высота:"), Edit4, true);
    Row(l2, 4, Label("StaticText9", "Отверстие:"), Edit5, true);
    l2->addWidget(Button3, 5, 1, 1, 2);
    auto* g3 = new QGroupBox(QString::fromUtf8("Диаметры тех. отверстия"), this);
    g3->setObjectName("GroupBox3");
    Edit6 = LengthBox("Edit6");
    Edit7 = LengthBox("Edit7");
    auto* l3 = new QGridLayout(g3);
    Row(l3, 0, Label("StaticText13", "Внешний:"), Edit6, true);
    Row(l3, 1, Label("StaticText14", "Отверстие:"), Edit7, true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(g1);
    v->addWidget(g2);
    v->addWidget(g3);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { hide(); })));
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
      Button3->setEnabled(S(t) == kPadShapeNames[common::psPolygon]);
    });
    platform::CentreOnScreen(this);
  }
  void FormShow() {
    const PlacementDefaults& d = p_.Doc.defaults;
    const TPlacementBoxes b = PlacementBoxes(d, Unit());
    // The lengths are shown from the defaults themselves, not from the texts in b, so the boxes
    // can later be asked whether they still show the value they were filled with.
    ShowLength(Edit1, d.spacingX);
    ShowLength(Edit2, d.spacingY);
    ComboBox1->setCurrentIndex(PadShapeOfText(b.shape));
    // Set directly, because choosing the shape already shown emits no signal and the button would
    // keep its state from the last opening.
    Button3->setEnabled(d.padShape > 2);
    ComboBox2->setCurrentText(Q(b.mounting));
    ShowLength(Edit3, d.padWidth);
    ShowLength(Edit4, d.padHeight);
    ShowLength(Edit5, d.padHole);
    ShowLength(Edit6, d.holeOuterDiameter);
    ShowLength(Edit7, d.holeDiameter);
    vertices_list_ = b.vertices;
  }
  void Button1Click() {
    TPlacementBoxes b;
    b.spacingX = S(Edit1->text());
    b.spacingY = S(Edit2->text());
    b.shape = S(ComboBox1->currentText());
    b.mounting = S(ComboBox2->currentText());
    b.width = S(Edit3->text());
    b.height = S(Edit4->text());
    b.hole = S(Edit5->text());
    b.outer = S(Edit6->text());
    b.holeDiameter = S(Edit7->text());
    b.vertices = vertices_list_;
    // The hole tool places holes of these diameters: they make a hole, as in every hole window.
    if (RefuseSizeBelowNone({Edit3, Edit4, Edit5}) || RefuseNoHole(Edit6, Edit7)) return;
    // A size box still showing the size it was filled with (a polygon's own) gives it exactly.
    PlacementDefaults d = p_.Doc.defaults;
    // UnitFactor may be unset, and lengths then pass unscaled with a factor of 1.
    const double factor = UnitFactor ? UnitFactor() : 1.0;
    if (commonui::ShowsFilledLength(Edit3, factor)) d.padWidth = commonui::BoxLength(Edit3, factor);
    if (commonui::ShowsFilledLength(Edit4, factor)) d.padHeight = commonui::BoxLength(Edit4, factor);
    // Two outcomes are kept apart: unreadable input stops at the next line with the window still
    // open, while a refused spacing just sets this flag. In the second case the defaults are
    // stored, the window is hidden and the message follows.
    bool refused = false;
    if (!RunUnlessRefused([&] { refused = ApplyPlacementBoxes(d, b, Unit()); })) return;
    p_.Doc.defaults = std::move(d);
    hide();
    if (refused) platform::ShowMessage(p_.Message(kMsgSpacingNotPositive));
  }
  void Button3Click() {
    const TDialogUnit u = Unit();
    // Both sizes start at 0 and are read in one try block. If the width can't be read the height
    // is not tried and both stay 0; with a readable width and an unreadable height just the height
    // is 0.
    double w = 0.0, h = 0.0;
    try {
      w = u.Read(S(Edit3->text()));
      h = u.Read(S(Edit4->text()));
    } catch (const common::ConversionError&) {
    }
    auto list = EditVertices(vertices_, vertices_list_, w, h);
    if (!list) return;
    vertices_list_ = std::move(*list);
    // The size boxes show the polygon's own size, kept exactly while they show it.
    const common::TDPoint size = PolygonSize(vertices_list_);
    ShowLength(Edit3, size.x);
    ShowLength(Edit4, size.y);
  }

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
  QComboBox *ComboBox1, *ComboBox2;
  QPushButton* Button3;

 private:
  commonui::TPPForm& vertices_;
  std::vector<common::TDPoint> vertices_list_;
};

// ---- TForm5 "Установка выводов" ----------------------------------------------------------------

class TForm5 : public TDialogWindow {
 public:
  // Places a group of pads by typed coordinates and counts. It keeps no state besides its boxes.
  TForm5(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm5", "Установка выводов", parent) {
    auto* g1 = new QGroupBox(QString::fromUtf8("Расстояния установки"), this);
    g1->setObjectName("GroupBox1");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    auto* l1 = new QGridLayout(g1);
    Row(l1, 0, Label("StaticText1", "По X:"), Edit1, true);
    Row(l1, 1, Label("StaticText2", "По Y:"), Edit2, true);
    auto* g2 = new QGroupBox(QString::fromUtf8("Объект"), this);
    g2->setObjectName("GroupBox2");
    ComboBox1 = ListBox("ComboBox1", Items(kPadGroupNames));
    Edit3 = LengthBox("Edit3");
    Edit4 = LengthBox("Edit4");
    Edit5 = CountBox("Edit5");
    Edit6 = CountBox("Edit6");
    // Set once here and not in FormShow, so the coordinates and counts last used are still there
    // at the next opening. The spacings are refilled from the defaults each time.
    Edit3->setText("0");
    Edit4->setText("0");
    Edit5->setText("1");
    Edit6->setText("1");
    auto* l2 = new QGridLayout(g2);
    Row(l2, 0, Label("StaticText5", "Тип:"), ComboBox1, false);
    Row(l2, 1, Label("StaticText6", "X:"), Edit3, true);
    Row(l2, 2, Label("StaticText7", "Y:"), Edit4, true);
    Row(l2, 3, Label("StaticText10", "Кол. X:"), Edit5, false);
    Row(l2, 4, Label("StaticText12", "Кол. Y:"), Edit6, false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(g1);
    v->addWidget(g2);
    v->addLayout(Buttons(Button("BitBtn1", "OK", [this] { BitBtn1Click(); }),
                         Button("Button1", "Отмена", [this] { hide(); })));
    platform::CentreOnScreen(this);
  }
  void FormShow() {
    ShowLength(Edit1, p_.Doc.defaults.spacingX);
    ShowLength(Edit2, p_.Doc.defaults.spacingY);
  }
  void BitBtn1Click() {
    TPadPlacementBoxes b;
    b.spacingX = S(Edit1->text());
    b.spacingY = S(Edit2->text());
    b.kind = S(ComboBox1->currentText());
    b.x = S(Edit3->text());
    b.y = S(Edit4->text());
    b.countX = S(Edit5->text());
    b.countY = S(Edit6->text());
    TPadPlacementResult r;
    // r lives outside the lambda so that the refusals it reports can be examined after the call.
    // Input that can't be read returns here with the window open.
    if (!RunUnlessRefused([&] { r = PlacePadsByCoordinates(Edit(), b, Unit()); })) return;
    if (r.countRefused != TPadPlacementResult::Count::None) {
      // The box at fault is pointed out, and the window stays open so the count can be corrected.
      RefuseCount(r.countRefused == TPadPlacementResult::Count::X ? Edit5 : Edit6);
      return;  // nothing was placed
    }
    hide();
    Changed();
    // A refused spacing does not stop the placement: the window is hidden and the change reported
    // first, then the message is shown.
    if (r.spacingRefused) platform::ShowMessage(p_.Message(kMsgSpacingNotPositive));
  }

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
  QComboBox* ComboBox1;
};

}  // namespace

// Holds the windows together with the program and the hooks. Name lookup and the common unit
// labels come from the base set.
struct TPadWindows::Impl : libedit::TProgramDialogSet<PadrennProgram, TDialogHooks> {
  using TProgramDialogSet::TProgramDialogSet;
  commonui::TPPForm* form15 = nullptr;
  TForm3* form3 = nullptr;
  TForm7* form7 = nullptr;
  TForm12* form12 = nullptr;
  TForm4* form4 = nullptr;
  TForm5* form5 = nullptr;
  // Storage behind the pointer PolygonStyle() returns. The next successful call overwrites it.
  common::TPolygonStyle style;
};

// The order matters. The standards are loaded first because TForm7 builds its rows in its
// constructor. The vertex window follows, since other windows keep a reference to it, and TForm3
// comes before TForm7 and TForm12, which need it as parent or by reference.
TPadWindows::TPadWindows(PadrennProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(p, std::move(hooks))) {
  const std::filesystem::path standards =
      common::DataFileToRead(DataFoldersOf(p), PadStandardsPath({}));
  // A refused file is reported with its path and the windows are still made; other load results
  // pass without a message.
  if (LoadPadStandards(p.PadStandards, standards) == StandardsLoad::Refused)
    platform::ShowMessage(p.Message(kMsgBadLibrary) + "\n" + standards.string());
  d_->form15 = d_->Add(new commonui::TPPForm(parent));
  d_->form15->setObjectName("TForm15");
  d_->form3 = d_->Make<TForm3>(*d_->form15, parent);
  // The standards panel belongs to the pad parameters: a child of it, so that it takes input
  // while the parameters are modal over the pad dialog.
  d_->form7 = d_->Make<TForm7>(d_->form3);
  // The two windows are linked both ways after they exist. Neither constructor uses its pointer,
  // so the short time with null links does no harm.
  d_->form3->form7 = d_->form7;
  d_->form7->form3 = d_->form3;
  d_->form7->closed = [f3 = d_->form3] { f3->StandardsClosed(); };
  // The standards box was created empty, so it gets its names here.
  d_->form3->FillStandards();
  d_->form12 = d_->Make<TForm12>(*d_->form15, *d_->form3, parent);
  d_->form4 = d_->Make<TForm4>(*d_->form15, parent);
  d_->form5 = d_->Make<TForm5>(parent);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header just
// declares.
TPadWindows::~TPadWindows() = default;

QWidget* TPadWindows::Window(std::string_view name) const { return d_->Window(name); }

void TPadWindows::ApplyUnitLabels() {
  d_->ApplyUnitLabels();
  // The vertex window takes a DisplayUnit and is told separately. Millimetres win if both flags
  // are set, and inches apply when neither is.
  d_->form15->ApplyUnitLabels(d_->p.Settings.NM_mm    ? common::DisplayUnit::Mm
                              : d_->p.Settings.NM_mil ? common::DisplayUnit::Mil
                                                      : common::DisplayUnit::In);
  // The rows of the standards list contain lengths, so they are written anew in the new unit; this
  // also clears the selection there.
  d_->form7->Rebuild();
}

// Blocks in exec() until the dialog is closed. The boxes must be filled first, as exec() would
// otherwise show the pad of the last call.
void TPadWindows::ShowPadProperties(int pad) {
  if (!d_->form12->FormShow(pad)) return;
  d_->form12->exec();
}

void TPadWindows::ShowPadParameters() { d_->form3->Open(false); }
void TPadWindows::PatternReplaced() {
  // FormShow is used rather than Open, so the window is refilled in place without being moved,
  // raised or given the focus.
  if (d_->form3->isVisible()) d_->form3->FormShow();
}

void TPadWindows::ShowPlacementDefaults() {
  libedit::TDialogSet::ShowFilled(d_->form4);
}

void TPadWindows::ShowPadPlacement() {
  libedit::TDialogSet::ShowFilled(d_->form5);
}

// Returns a pointer into this object, valid as long as the object lives. A caller that needs the
// style after another call should copy it. When the window has no valid style the stored one is
// left unchanged.
const common::TPolygonStyle* TPadWindows::PolygonStyle() {
  const std::optional<common::TPolygonStyle> s = d_->form15->CurrentPolygonStyle();
  if (!s) return nullptr;
  d_->style = *s;
  return &d_->style;
}

void TPadWindows::SavePadStandards() { d_->form7->SaveNow(); }

}  // namespace patterns
