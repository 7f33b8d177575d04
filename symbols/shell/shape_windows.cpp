/*
 * Builds the five windows that edit shapes and the library's names, and carries what is typed in
 * them into the document. The two point windows work on a copy of a point list and give it back
 * only on OK; the shape window and the layer objects window open them for polylines and polygons.
 * The layer objects window writes to the document while the user types and closes its undo step
 * when it closes. The outer class holds the set, opens the windows for the main window and reports
 * accepted point edits back through the hooks.
 */
#include "symbols/shell/shape_windows.h"

#include <array>

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "common/ui/choice_keys.h"
#include "common/libedit/ui/table_fit.h"
#include "symbols/dialogs/shape_dialogs.h"
#include "symbols/model/editing.h"
#include "common/libedit/ui/dialog_set.h"
#include "symbols/shell/dialog_window.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgLayerObjects = 33;
constexpr int kMsgNoLayer = 34;
constexpr int kMsgTooFewPoints = 72;
constexpr int kMsgNoExtent = 73;
constexpr int kMsgObject = 35;
constexpr int kMsgKindNames = 37;
// The undo history's number for the layer objects window's typing (the properties panel's
// boxes number from 0).
constexpr int kLayerObjectBoxes = 100;

// The two point windows: a point list above the X and Y boxes of the chosen point.
class TPointListWindow : public TDialogWindow {
 public:
  // Builds only the shared list and boxes. The derived constructors add their buttons below
  // through layout_ and connect the list and the boxes' typing to their own handlers.
  TPointListWindow(SymbrantProgram& p, const TDialogHooks& h, const char* name,
                   const char* caption, QWidget* parent)
      : TDialogWindow(p, h, name, caption, parent) {
    setModal(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "X:"), Edit1, true);
    Row(g, 1, Label("StaticText2", "Y:"), Edit2, true);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(ListBox1);
    layout_->addLayout(g);
    // The boxes move a point at each key, without OK: a length past what a library file holds
    // moves nothing, and leaving the box says why, the box chosen for typing again.
    for (QLineEdit* box : {Edit1, Edit2})
      connect(box, &QLineEdit::editingFinished, this, [this, box] {
        // The range message takes the focus from the box, which ends the edit a second time;
        // refusing_ keeps that second call from raising the message again. A box that is no longer
        // visible is left unchecked.
        if (!box->isVisible() || refusing_) return;
        refusing_ = true;
        commonui::LengthWithinBound(box, p_.Settings.UnitFactor);
        refusing_ = false;
      });
  }

  QListWidget* ListBox1;
  QLineEdit *Edit1, *Edit2;

 protected:
  // Whether both boxes hold lengths a library file holds (or texts that are no number yet).
  bool PointWithinBound() const { return CoordinatesWithinBound({Edit1, Edit2}); }

  QVBoxLayout* layout_;

 private:
  bool refusing_ = false;  // the range message is up: the focus it takes ends no edit
};

// ---- TForm7 ---------------------------------------------------------------------------------

class TForm7 : public TPointListWindow {
 public:
  TForm7(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TPointListWindow(p, h, "TForm7", "Точки полиформы", parent) {
    // Several points can be chosen together here; Edit1Change and Button2Click then act on all of
    // them.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QVBoxLayout* v = layout_;
    v->addLayout(Buttons(Button("Button1", "Добавить", [this] { Button1Click(); }),
                         Button("Button2", "Удалить", [this] { Button2Click(); })));
    v->addLayout(Buttons(Button("Button3", "OK", [this] { Button3Click(); }),
                         Button("Button4", "Отмена", [this] { reject(); })));
    commonui::OnRowChosen(ListBox1, [this] { ListBox1Click(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    platform::CentreOnScreen(this);
  }
  // Edits a copy of the list; true, and the list replaced, on OK.
  bool Edit(std::vector<TDPoint>& list) {
    work_ = list;
    Fill();
    if (exec() != QDialog::Accepted) return false;
    list = work_;
    return true;
  }
  void ListBox1Click() {
    // Selected() walks from the top, so with several rows chosen the boxes show the uppermost
    // point.
    const std::vector<std::size_t> sel = Selected();
    if (sel.empty()) return;
    const TDPoint pt = work_[sel.front()];
    const QSignalBlocker b1(Edit1), b2(Edit2);
    Edit1->setText(Q(common::FormatLength(pt.x, Unit().factor, Unit().separator)));
    Edit2->setText(Q(common::FormatLengthY(pt.y, Unit().factor, Unit().separator)));
  }
  void Edit1Change() {
    TDPoint pt;
    // Both boxes must give a point before anything moves, so a half-typed number leaves the list
    // alone until a later key completes it.
    if (!PointWithinBound() || !ReadPointBoxes(S(Edit1->text()), S(Edit2->text()), Unit(), pt))
      return;
    // Each chosen point takes the whole pair. With points at (1, 2) and (3, 4) chosen and the
    // boxes showing 1 and 2, typing 5 in X puts both at (5, 2).
    for (std::size_t i : Selected()) {
      work_[i] = pt;
      ListBox1->item(static_cast<int>(i))->setText(Line(i));
    }
  }
  void Button1Click() {
    // "Добавить" takes the boxes as OK would: a point past what a file holds is refused.
    if (!LengthsWithinBound()) return;
    TDPoint pt;
    // Boxes that give no point still add one, at 0, 0.
    if (!ReadPointBoxes(S(Edit1->text()), S(Edit2->text()), Unit(), pt)) pt = {0, 0};
    work_.push_back(pt);
    // The new row goes last in the list as the point does in work_. Row i must stay point i, since
    // Selected() returns rows that are used as indexes into work_.
    ListBox1->addItem(Line(work_.size() - 1));
  }
  void Button2Click() {
    // A line is made from its point's index, so the lines after a deleted point change too and the
    // list is filled anew. That also leaves no row chosen.
    DeletePoints(work_, Selected());
    Fill();
  }
  void Button3Click() { accept(); }

 private:
  QString Line(std::size_t i) const {
    return Q(PolyPointLine(i, work_[i], Unit(), p_.Settings.UnitLabel));
  }
  void Fill() {
    ListBox1->clear();
    for (std::size_t i = 0; i < work_.size(); ++i) ListBox1->addItem(Line(i));
  }
  std::vector<std::size_t> Selected() const {
    std::vector<std::size_t> out;
    for (int i = 0; i < ListBox1->count(); ++i)
      if (ListBox1->item(i)->isSelected()) out.push_back(static_cast<std::size_t>(i));
    return out;
  }
  std::vector<TDPoint> work_;
};

// ---- TForm6 ---------------------------------------------------------------------------------

class TForm6 : public TDialogWindow {
 public:
  TForm6(SymbrantProgram& p, const TDialogHooks& h, TForm7& form7, QWidget* parent)
      : TDialogWindow(p, h, "TForm6", "Установка фигуры", parent), form7_(form7) {
    ComboBox1 = ListBox("ComboBox1", {"Линия", "Дуга", "Стрелка", "Прямоугольник", "Залитый прям.",
                                      "Эллипс", "Залитый эллипс", "Полилиния", "Многоугольник"});
    const char* names[6] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    const char* labels[6] = {"X1:", "Y1:", "X2:", "Y2:", "X3:", "Y3:"};
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Тип:"), ComboBox1, false);
    for (int i = 0; i < 6; ++i) {
      Edit[i] = LengthBox(names[i]);
      // The boxes start at "0", as the pattern editor's shape window's do.
      Edit[i]->setText("0");
      // StaticText1 is the label of the kind, so the boxes' labels are shifted by one: Edit1 has
      // StaticText2 in grid row 1, Edit6 has StaticText7 in row 6.
      Row(g, i + 1, Label(("StaticText" + std::to_string(i + 2)).c_str(), labels[i]), Edit[i], true);
    }
    Button1 = Button("Button1", "Точки полиформы", [this] { Button1Click(); });
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Button1);
    v->addLayout(Buttons(Button("Button2", "OK", [this] { Button2Click(); }),
                         Button("Button3", "Отмена", [this] { close(); })));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    // The combo box got its items before the signal was connected, so the state of the boxes for
    // the first kind is set by hand.
    ComboBox1Change();
    platform::CentreOnScreen(this);
  }
  // Drops the points of an earlier polyline; the kind and the texts of the boxes stay as they were
  // left.
  void FormShow() { points_.clear(); }
  void ComboBox1Change() {
    // The kind is the item's place counted from 1: the first item is kind 1, the eighth,
    // "Полилиния", is kind 8. Moving an item in the list would therefore change the kind it stands
    // for.
    kind_ = ComboBox1->currentIndex() + 1;
    const TShapeBoxStates s = ShapeBoxStates(kind_);
    for (int i = 0; i < 6; ++i) Edit[i]->setEnabled(s.edits[static_cast<std::size_t>(i)]);
    Button1->setEnabled(s.points);
  }
  void Button1Click() {
    // The result is not needed: after a cancel points_ is unchanged and the boxes below are set
    // from the same points again.
    form7_.Edit(points_);
    // Point k goes to boxes 2k and 2k + 1, so the third point (k = 2) fills Edit[4] and Edit[5].
    // Points past the third have no box and are kept in points_ alone, and a shorter list leaves
    // the remaining boxes as they were.
    for (std::size_t k = 0; k < 3 && k < points_.size(); ++k) {
      Edit[2 * k]->setText(Q(common::FormatLength(points_[k].x, Unit().factor, Unit().separator)));
      Edit[2 * k + 1]->setText(Q(common::FormatLengthY(points_[k].y, Unit().factor, Unit().separator)));
    }
  }
  void Button2Click() {
    TShapeBoxes b;
    b.kind = kind_;
    for (int i = 0; i < 6; ++i) b.xy[static_cast<std::size_t>(i)] = S(Edit[i]->text());
    // A polyline or polygon is drawn through the points of "Точки полиформы": two at least.
    if (ShapeBoxStates(kind_).points && points_.size() < 2) {
      platform::ShowMessage(p_.Message(kMsgTooFewPoints));
      return;
    }
    // The window closes only when a shape was added. A refused call returns before slot is looked
    // at, and a negative slot leaves the window open with its texts, so the user can correct them.
    std::int32_t slot = -1;
    if (!RunUnlessRefused([&] { slot = AddShapeByCoordinates(p_.Doc, b, points_, Unit()); })) return;
    if (slot == kShapeWithoutExtent) platform::ShowMessage(p_.Message(kMsgNoExtent));
    if (slot < 0) return;
    Changed();
    close();
  }

  QComboBox* ComboBox1;
  QLineEdit* Edit[6];
  QPushButton* Button1;

 private:
  TForm7& form7_;
  std::int32_t kind_ = 1;
  std::vector<TDPoint> points_;
};

// ---- TForm4 ---------------------------------------------------------------------------------

class TForm4 : public TPointListWindow {
 public:
  TForm4(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TPointListWindow(p, h, "TForm4", "Точки фигуры", parent) {
    layout_->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { reject(); })));
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ListBox1Click(row); });
    connect(Edit1, &QLineEdit::textEdited, this, platform::Guarded([this](auto&&...) { Edit1Change(); }));
    connect(Edit2, &QLineEdit::textEdited, this, platform::Guarded([this](auto&&...) { Edit1Change(); }));
    platform::CentreOnScreen(this);
  }
  // The shape's points edited; true when OK wrote them back.
  bool Edit(int shape) {
    // An index out of range or naming an unused slot opens nothing and returns false, which the
    // caller can't tell from a cancel.
    TERecord* part = CurrentPart(p_.Doc);
    if (!part || shape < 0 || static_cast<std::size_t>(shape) >= part->shapes.size() ||
        !part->shapes[static_cast<std::size_t>(shape)].used)
      return false;
    shape_ = shape;
    const TPShape& s = part->shapes[static_cast<std::size_t>(shape)];
    setWindowTitle(Q(p_.Message(ShapePointsCaptionMessage(s.kind))));
    work_ = s.points;
    edited_ = -1;  // no point chosen: the boxes change nothing until one is
    {
      const QSignalBlocker b(ListBox1);
      ListBox1->clear();
      for (std::size_t i = 0; i < work_.size(); ++i) ListBox1->addItem(Line(i));
    }
    {
      const QSignalBlocker b1(Edit1), b2(Edit2);
      Edit1->clear();
      Edit2->clear();
    }
    return exec() == QDialog::Accepted;
  }
  void ListBox1Click(int row) {
    // The list reports row -1 when no row is current. The point chosen last then stays the one the
    // boxes edit.
    if (row < 0 || static_cast<std::size_t>(row) >= work_.size()) return;
    edited_ = row;
    const QSignalBlocker b1(Edit1), b2(Edit2);
    Edit1->setText(Q(common::FormatLength(work_[static_cast<std::size_t>(row)].x, Unit().factor, Unit().separator)));
    Edit2->setText(Q(common::FormatLengthY(work_[static_cast<std::size_t>(row)].y, Unit().factor, Unit().separator)));
  }
  void Edit1Change() {
    if (edited_ < 0 || static_cast<std::size_t>(edited_) >= work_.size()) return;
    if (!PointWithinBound()) return;
    const auto i = static_cast<std::size_t>(edited_);
    // The row is rewritten by a destructor so that it shows work_[i] as it stands even when
    // ApplyPointBoxes leaves by an exception. The index was checked above, and nothing here
    // changes the number of rows.
    struct Relist {
      TForm4* f;
      std::size_t i;
      ~Relist() { f->ListBox1->item(static_cast<int>(i))->setText(f->Line(i)); }
    } relist{this, i};
    ApplyPointBoxes(work_[i], S(Edit1->text()), S(Edit2->text()), Unit());
  }
  void Button1Click() {
    // The chosen point as its boxes show it: a box that holds no number keeps the window open.
    if (edited_ >= 0 && static_cast<std::size_t>(edited_) < work_.size()) {
      // The boxes are applied to a copy first, so a refused text leaves the work list as it was.
      TDPoint shown = work_[static_cast<std::size_t>(edited_)];
      if (!RunUnlessRefused([&] { ApplyPointBoxes(shown, S(Edit1->text()), S(Edit2->text()), Unit()); }))
        return;
      work_[static_cast<std::size_t>(edited_)] = shown;
    }
    // The part is looked up again instead of being kept since Edit, and the copy stops at the
    // shorter of the two lists. It moves existing points and never adds or removes one.
    TERecord* part = CurrentPart(p_.Doc);
    if (part && shape_ >= 0 && static_cast<std::size_t>(shape_) < part->shapes.size()) {
      TPShape& s = part->shapes[static_cast<std::size_t>(shape_)];
      for (std::size_t i = 0; i < s.points.size() && i < work_.size(); ++i) s.points[i] = work_[i];
    }
    // With the list empty, the range checks in ListBox1Click and Edit1Change turn further calls
    // into nothing until Edit fills it again.
    work_.clear();
    accept();
  }

 private:
  QString Line(std::size_t i) const { return Q(ShapePointLine(i, work_[i], Unit())); }
  int shape_ = -1;
  int edited_ = -1;
  std::vector<TDPoint> work_;
};

// ---- TForm3 ---------------------------------------------------------------------------------

class TForm3 : public TDialogWindow {
 public:
  TForm3(SymbrantProgram& p, const TDialogHooks& h, TForm4& form4, QWidget* parent)
      : TDialogWindow(p, h, "TForm3", "", parent), form4_(form4) {
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(7);
    libedit::FitColumnsToTexts(StringGrid1, libedit::kLayerObjectColumns);
    // The column titles are ordinary cells in row 0, so Qt's own headers are hidden and object n
    // stands in row n.
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The chosen rows must form one run, because Button1Click deletes by a first and a last row.
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setToolTip(QString::fromUtf8("Для изменения координат выберите строку и введите новые значения"));
    QGridLayout* g = CoordinateBoxes(Edit);
    // The boxes are followed by key release, through eventFilter, and not by a text signal; by
    // then the box already holds the new text.
    for (QLineEdit* e : Edit) e->installEventFilter(this);
    auto* del = Button("Button1", "Удалить", [this] { Button1Click(); });
    del->setToolTip(QString::fromUtf8("Удалить выбранные"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(StringGrid1);
    v->addLayout(g);
    v->addLayout(Buttons(del, Button("Button2", "Закрыть", [this] { Button2Click(); })));
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            platform::Guarded([this](int row, auto&&...) { StringGrid1SelectCell(row); }));
    platform::CentreOnScreen(this);
  }
  void FormShow() {
    const TELayer* layer = CurrentLayer(p_.Doc);
    setWindowTitle(layer ? Q(p_.Message(kMsgLayerObjects) + " " + std::to_string(p_.Doc.currentLayer))
                         : Q(p_.Message(kMsgNoLayer)));
    Fill();
  }
  // The main window changed the component, the part, its layers or the current layer: the table
  // shows the current layer's objects as they are now. A table left as it was would show one
  // component's objects while its boxes move those of the component chosen since.
  void Follow() {
    // A refill drops the chosen row, so it is made only when the layer or its texts differ from
    // what was last recorded. Typing in this window records its own rows in Edit1KeyUp before it
    // reports the change, so a call coming back from that report finds nothing new.
    if (!isVisible() || (Shown() == shown_ && Rows() == shownRows_)) return;
    FormShow();
  }
  // The unit switched: the table and the chosen row's boxes show the numbers in the new unit,
  // the row staying chosen.
  void UnitChanged() {
    if (!isVisible()) return;
    // Fill blocks the table's signals, so object_ and the enabled boxes survive it and only the
    // texts have to be renewed. Row 0 is the titles and -1 is no row; for both there are no boxes
    // to renew.
    const int row = StringGrid1->currentRow();
    Fill(row);
    if (row < 1 || StringGrid1->currentRow() != row) return;
    for (int i = 0; i < 6; ++i)
      if (Edit[i]->isEnabled())
        if (const QTableWidgetItem* it = StringGrid1->item(row, i + 1)) Edit[i]->setText(it->text());
  }
  void StringGrid1SelectCell(int row) {
    // Everything is reset before the checks, so a return below leaves disabled whatever boxes it
    // has not opened itself.
    object_ = {};
    selected_ = false;
    for (QLineEdit* e : Edit) {
      e->setEnabled(false);
      e->clear();
    }
    TELayer* layer = CurrentLayer(p_.Doc);
    TERecord* part = CurrentPart(p_.Doc);
    if (!layer || !part || row < 1) return;
    // Row 0 holds the titles, so row 3 is objects[2]. This relies on LayerObjects giving the
    // objects in the same order as LayerObjectRows gives the rows.
    const std::vector<TLayerObject> objects = LayerObjects(*layer);
    if (static_cast<std::size_t>(row) > objects.size()) return;
    object_ = objects[static_cast<std::size_t>(row - 1)];
    selected_ = true;
    auto cell = [this, row](int col) {
      const QTableWidgetItem* it = StringGrid1->item(row, col);
      return it ? it->text() : QString();
    };
    // Opens boxes from..to with the texts of their cells. Column 0 names the object, so box i
    // reads column i + 1: X1, box 0, comes from column 1.
    auto enable = [&](int from, int to) {
      for (int i = from; i <= to; ++i) {
        Edit[i]->setEnabled(true);
        Edit[i]->setText(cell(i + 1));
      }
    };
    // A pin has a single position, so only X1 and Y1 open.
    if (object_.pin) {
      enable(0, 1);
      return;
    }
    if (object_.index < 0 || static_cast<std::size_t>(object_.index) >= part->shapes.size()) return;
    const TPShape& s = part->shapes[static_cast<std::size_t>(object_.index)];
    if (s.kind == kShapePolyline || s.kind == kShapePolygon) {
      // Choosing such a row opens its point window at once. Fill then reads the points again
      // whether it was accepted or not, and since it blocks the table's signals, keeping the row
      // current does not open the window a second time. The undo step is left to FormClose.
      form4_.Edit(object_.index);
      Fill(row);
      return;
    }
    // The second point opens for kinds below kShapePolyline, the third only when the shape stores
    // more than two points: such a kind with two points gets four boxes, with three points all
    // six.
    enable(0, 1);
    if (s.kind < kShapePolyline) enable(2, 3);
    if (s.points.size() > 2) enable(4, 5);
  }
  void Edit1KeyUp() {
    if (!selected_ || !CoordinatesWithinBound(Edit)) return;
    std::array<std::string, 6> xy;
    for (int i = 0; i < 6; ++i) xy[static_cast<std::size_t>(i)] = S(Edit[i]->text());
    // Runs on the way out, also after an exception: the chosen row takes the boxes' texts as
    // typed, and the main window is told. It is declared after the checks, so a length out of
    // bounds changes neither the row nor the component.
    struct Show {
      TForm3* f;
      ~Show() {
        for (int i = 0; i < 6; ++i)
          if (QTableWidgetItem* it = f->StringGrid1->item(f->StringGrid1->currentRow(), i + 1))
            it->setText(f->Edit[i]->text());
        f->Changed();
      }
    } show{this};
    platform::Canvas* canvas = hooks_.canvas ? hooks_.canvas() : nullptr;
    ApplyLayerObjectBoxes(p_.Doc, object_, xy, Unit(), canvas, p_.View.View.Scale);
    shownRows_ = Rows();  // the window's own edit
    // What the user sees moved is an edit of the library now, whatever the main window does
    // next (Undo, another component, closing): marked at once, and one step with what else is
    // typed into the window until it closes.
    PushTypingEdit(p_.Doc, kLayerObjectBoxes);
  }
  void Button1Click() {
    // With nothing chosen the run stays 0 to -1, which is empty. The selection mode allows one run
    // at most, so the loop has no second range to merge.
    int top = 0, bottom = -1;
    for (const QTableWidgetSelectionRange& r : StringGrid1->selectedRanges()) {
      top = r.topRow();
      bottom = r.bottomRow();
    }
    DeleteLayerRows(p_.Doc, top, bottom);
    // The table records its new state before the main window is told, so a Follow made in answer
    // has nothing to refill.
    Fill();
    Changed();
  }
  void Button2Click() { close(); }

  QTableWidget* StringGrid1;
  std::array<QLineEdit*, 6> Edit{};

 protected:
  // However the window closes (its button, Escape, the frame), the edits made in it become one
  // undo step, and none when nothing changed.
  void FormClose(int /*result*/) override {
    // The snapshot picks up edits that were not typed into the boxes, such as points changed in
    // the point window. Ending the typing step afterwards makes typing at the next opening start a
    // step of its own.
    PushEditSnapshot(p_.Doc);
    libedit::EndTypingStep(p_.Doc.undo);
    Changed();
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The event is passed on below in either case, so the box still gets its key.
    if (e->type() == QEvent::KeyRelease)
      for (QLineEdit* box : Edit)
        if (watched == box) platform::Guarded([this] { Edit1KeyUp(); })();
    return TDialogWindow::eventFilter(watched, e);
  }

 private:
  // Which layer the table shows: the component, the part, the current layer and its lists.
  struct TShown {
    std::int32_t component = -1, part = -1, layer = -1;
    std::optional<TELayer> lists;
    bool operator==(const TShown&) const = default;
  };
  // The layer's lists are copied and not pointed to. Follow can then notice a change made in
  // place, and no pointer is left behind when another component replaces the layer.
  TShown Shown() {
    const TELayer* layer = CurrentLayer(p_.Doc);
    return {p_.Doc.library.currentComponent, p_.Doc.currentPart, p_.Doc.currentLayer,
            layer ? std::optional<TELayer>(*layer) : std::nullopt};
  }
  std::vector<TLayerRow> Rows() {
    TKindNames kinds;
    // The ten names are consecutive messages: kMsgKindNames is 37, so they run from 37 to 46.
    for (int i = 0; i < 10; ++i) kinds[static_cast<std::size_t>(i)] = p_.Message(kMsgKindNames + i);
    const TLayerRow header{p_.Message(kMsgObject), "X1", "Y1", "X2", "Y2", "X3", "Y3"};
    const TERecord* part = CurrentPart(p_.Doc);
    // Without a part the table still has its titles and one blank row.
    return part ? LayerObjectRows(*part, CurrentLayer(p_.Doc), Unit(), header, p_.Message(kMsgPin), kinds)
                : std::vector<TLayerRow>{header, {}};
  }

  // The grid anew; `keep` stays the current row (after a polyline's points were edited).
  void Fill(int keep = -1) {
    // Setting the current cell would otherwise run StringGrid1SelectCell, which empties the boxes
    // and, for a polyline, opens the point window and calls Fill again.
    const QSignalBlocker block(StringGrid1);
    shown_ = Shown();
    shownRows_ = Rows();
    const std::vector<TLayerRow>& rows = shownRows_;
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 7; ++c)
        StringGrid1->setItem(r, c, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    libedit::FitColumnsToTexts(StringGrid1, libedit::kLayerObjectColumns);
    // A kept row leaves object_, selected_ and the boxes as they are. Row 0 cannot be kept, and
    // neither can a row the new table no longer has.
    if (keep >= 1 && keep < StringGrid1->rowCount()) {
      StringGrid1->setCurrentCell(keep, 0);
      return;
    }
    StringGrid1->setCurrentCell(-1, -1);
    // This flag is what stops Edit1KeyUp from applying boxes to the object chosen before.
    selected_ = false;
    for (QLineEdit* e : Edit) e->clear();
  }

  TForm4& form4_;
  TLayerObject object_;
  bool selected_ = false;
  TShown shown_;
  std::vector<TLayerRow> shownRows_;
};

// ---- TForm10 --------------------------------------------------------------------------------

class TForm10 : public TDialogWindow {
 public:
  TForm10(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm10", "Представление библиотеки", parent) {
    setModal(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Имя:"), Edit1, false);
    Row(g, 1, Label("StaticText2", "Комментарий:"), Edit2, false);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { reject(); })));
    platform::CentreOnScreen(this);
  }
  // The boxes are filled from the library at each showing, so texts left by a cancel do not come
  // back.
  void FormShow() {
    Edit1->setText(Q(p_.Doc.library.name));
    Edit2->setText(Q(p_.Doc.library.description));
  }
  void Button1Click() {
    // The names reach the library only here, so a cancel has nothing to undo.
    ApplyLibraryNames(p_.Doc, S(Edit1->text()), S(Edit2->text()));
    if (hooks_.changed) hooks_.changed();
    accept();
  }

  QLineEdit *Edit1, *Edit2;
};

}  // namespace

// The base finds a window by its table name; these typed pointers serve the calls that need the
// window's own methods, such as Edit and Follow.
struct TShapeWindows::Impl : libedit::TProgramDialogSet<SymbrantProgram, TDialogHooks> {
  using TProgramDialogSet::TProgramDialogSet;
  TForm7* form7 = nullptr;
  TForm6* form6 = nullptr;
  TForm4* form4 = nullptr;
  TForm3* form3 = nullptr;
  TForm10* form10 = nullptr;
};

TShapeWindows::TShapeWindows(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(p, std::move(hooks))) {
  // The order matters: form6 keeps a reference to form7 and form3 one to form4, so the point
  // windows must be made first.
  d_->form7 = d_->Make<TForm7>(parent);
  d_->form6 = d_->Make<TForm6>(*d_->form7, parent);
  d_->form4 = d_->Make<TForm4>(parent);
  d_->form3 = d_->Make<TForm3>(*d_->form4, parent);
  d_->form10 = d_->Make<TForm10>(parent);
}

TShapeWindows::~TShapeWindows() = default;

QWidget* TShapeWindows::Window(std::string_view name) const { return d_->Window(name); }

void TShapeWindows::ApplyUnitLabels() {
  d_->ApplyUnitLabels();
  // The layer table holds lengths already written out in the old unit, so new labels alone would
  // leave its numbers wrong.
  d_->form3->UnitChanged();
}

void TShapeWindows::ShowShapeByCoordinates() {
  libedit::TDialogSet::ShowFilled(d_->form6);
}

void TShapeWindows::ShowShapePoints(int shape) {
  // False covers both a cancel and an index with no live shape; neither redraws anything nor adds
  // an undo step.
  if (!d_->form4->Edit(shape)) return;
  d_->p.View.RedrawNeeded = true;
  PushEditSnapshot(d_->p.Doc);  // OK with the points unchanged is no step
  if (d_->hooks.refreshLayers) d_->hooks.refreshLayers();
  if (d_->hooks.repaint) d_->hooks.repaint();
  if (d_->hooks.changed) d_->hooks.changed();
}

void TShapeWindows::ShowLayerObjects() {
  // Placed before it is shown, and only if the main window supplies its drawing area; the hook may
  // be unset.
  if (d_->hooks.drawingArea) libedit::PlaceClearOfDrawing(d_->form3, d_->hooks.drawingArea());
  libedit::TDialogSet::ShowFilled(d_->form3);
}

void TShapeWindows::ShowLibraryNames() {
  d_->form10->FormShow();
  // The result is not used, since Button1Click has by then written the names and called the hook.
  d_->form10->exec();
}

// May be called after any change: Follow does nothing while the window is hidden or its content is
// the same.
void TShapeWindows::LayersChanged() { d_->form3->Follow(); }

// True means the layer objects window took the delete, even if no row was chosen in it; false,
// when it is hidden, leaves the delete to the caller.
bool TShapeWindows::DeleteInLayerObjects() {
  if (!d_->form3->isVisible()) return false;
  d_->form3->Button1Click();
  return true;
}

}  // namespace symbols
