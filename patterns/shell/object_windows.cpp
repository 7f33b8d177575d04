#include "patterns/shell/object_windows.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "common/libedit/ui/table_fit.h"
#include "common/ui/small_dialogs.h"
#include "patterns/dialogs/object_dialogs.h"
#include "patterns/model/editing.h"
#include "common/libedit/ui/dialog_set.h"
#include "patterns/shell/dialog_window.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"

namespace patterns {
namespace {

constexpr int kMsgLayerObjects = 19;
constexpr int kMsgObject = 22;
constexpr int kMsgFirstKind = 23;
constexpr int kMsgHole = 29;
constexpr int kMsgNoLayer = 41;
// The undo history's number for the layer objects window's typing (the properties panel's
// boxes number from 0).
constexpr int kLayerObjectBoxes = 100;
constexpr int kMsgNoExtent = 43;

// ---- TForm16 ----------------------------------------------------------------------------------

class TForm16 : public TDialogWindow {
 public:
  TForm16(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm16", "Свойства отверстия", parent) {
    setModal(true);
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Внешний диаметр:"), Edit1, true);
    Row(g, 1, Label("StaticText3", "Диаметр отверстия:"), Edit2, true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { reject(); })));
    for (QLineEdit* e : {Edit1, Edit2})
      connect(e, &QLineEdit::textChanged, this, [this] { changeMark_ = true; });
    platform::CentreOnScreen(this);
  }
  bool FormShow(int hole) {
    const std::vector<TComHole>& holes = p_.Doc.current.holes;
    if (hole < 1 || static_cast<std::size_t>(hole) + 1 >= holes.size() ||
        !holes[static_cast<std::size_t>(hole)].live)
      return false;
    const THoleBoxes b = HoleBoxes(holes[static_cast<std::size_t>(hole)], Unit());
    hole_ = hole;
    Edit1->setText(Q(b.outer));
    Edit2->setText(Q(b.hole));
    changeMark_ = false;
    return true;
  }
  void Button1Click() {
    // Every selected hole takes both boxes: what is no hole for one is none for any.
    if (changeMark_ && RefuseNoHole(Edit1, Edit2)) return;
    ApplyHoleProperties(Edit(), {S(Edit1->text()), S(Edit2->text())}, changeMark_, Unit(), hole_);
    Changed();
    accept();
  }
  QLineEdit *Edit1, *Edit2;

 private:
  int hole_ = -1;  // the hole the window was opened for
  bool changeMark_ = false;
};

// ---- TForm6 -----------------------------------------------------------------------------------

class TForm6 : public TDialogWindow {
 public:
  TForm6(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm6", "Установка отверстия", parent) {
    Edit1 = LengthBox("Edit1");
    Edit2 = LengthBox("Edit2");
    Edit1->setText("0");
    Edit2->setText("0");
    auto* g1 = new QGroupBox(QString::fromUtf8("Диаметры"), this);
    g1->setObjectName("StaticText1");
    Edit3 = LengthBox("Edit3");
    Edit4 = LengthBox("Edit4");
    auto* l1 = new QGridLayout(g1);
    Row(l1, 0, Label("StaticText8", "Внешний:"), Edit3, true);
    Row(l1, 1, Label("StaticText9", "Отверстие:"), Edit4, true);
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText2", "X:"), Edit1, true);
    Row(g, 1, Label("StaticText3", "Y:"), Edit2, true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(g1);
    v->addLayout(Buttons(Button("BitBtn1", "OK", [this] { BitBtn1Click(); }),
                         Button("Button1", "Отмена", [this] { hide(); })));
    platform::CentreOnScreen(this);
  }
  void FormShow() {
    ShowLength(Edit3, p_.Doc.defaults.holeOuterDiameter);
    ShowLength(Edit4, p_.Doc.defaults.holeDiameter);
  }
  void BitBtn1Click() {
    THolePlacementBoxes b;
    b.outer = S(Edit3->text());
    b.hole = S(Edit4->text());
    b.x = S(Edit1->text());
    b.y = S(Edit2->text());
    // The two diameters bound each other: a drill wider than its ring, or a ring of no size, is
    // no hole to place. A box that holds no number is refused as every box is, by the placing
    // below.
    if (RefuseNoHole(Edit3, Edit4)) return;
    PlaceHoleByCoordinates(Edit(), b, Unit());
    hide();
    Changed();
  }
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
};

// ---- TForm2 -----------------------------------------------------------------------------------

class TForm2 : public TDialogWindow {
 public:
  TForm2(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm2", "Фигура", parent) {
    ComboBox1 = ListBox("ComboBox1", Items(kShapeKindNames));
    ComboBox1->setCurrentIndex(-1);
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Тип:"), ComboBox1, false);
    const char* names[6] = {"X1:", "Y1:", "X2:", "Y2:", "X3:", "Y3:"};
    for (int i = 0; i < 6; ++i) {
      const std::string name = "Edit" + std::to_string(i + 1);
      Edits[static_cast<std::size_t>(i)] = LengthBox(name.c_str());
      Edits[static_cast<std::size_t>(i)]->setText("0");
      const std::string label = "Label" + std::to_string(i + 1);
      Row(g, i + 1, Label(label.c_str(), names[i]), Edits[static_cast<std::size_t>(i)], true);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("BitBtn1", "OK", [this] { BitBtn1Click(); }),
                         Button("Button1", "Отмена", [this] { hide(); })));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { EnableArc(); });
    EnableArc();
    platform::CentreOnScreen(this);
  }
  void EnableArc() {
    const bool arc = ComboBox1->currentIndex() == common::skArc3 - 1;
    Edits[4]->setEnabled(arc);
    Edits[5]->setEnabled(arc);
  }
  void BitBtn1Click() {
    // X3 and Y3 are stored for every kind, disabled or not: held to what a file holds as the
    // enabled boxes are (OK checked those), or the library could never be saved again.
    for (const QLineEdit* hidden : {Edits[4], Edits[5]})
      if (!hidden->isEnabled() && !commonui::LengthTextWithinBound(hidden, p_.Settings.UnitFactor)) {
        platform::ShowMessage(common::OutOfReachText(S(hidden->text().trimmed())));
        return;
      }
    TShapeBoxes b;
    b.listIndex = ComboBox1->currentIndex();
    for (std::size_t i = 0; i < 6; ++i) b.xy[i] = S(Edits[i]->text());
    std::int32_t slot = -1;
    if (!RunUnlessRefused([&] { slot = AddShapeByCoordinates(Edit(), b, Unit()); })) return;
    if (slot == kShapeWithoutExtent) {
      platform::ShowMessage(p_.Message(kMsgNoExtent));
      return;
    }
    hide();
    Changed();
  }
  QComboBox* ComboBox1;
  std::array<QLineEdit*, 6> Edits{};
};

// ---- TForm17 ----------------------------------------------------------------------------------

class TForm17 : public TDialogWindow {
 public:
  TForm17(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm17", "Координаты точек", parent) {
    setModal(true);
    auto* g = new QGridLayout;
    const char* names[6] = {"X1:", "Y1:", "X2:", "Y2:", "X3:", "Y3:"};
    for (int i = 0; i < 6; ++i) {
      const std::string name = "Edit" + std::to_string(i + 1);
      // Only the first box filters its keys.
      Edits[static_cast<std::size_t>(i)] = i == 0 ? LengthBox(name.c_str()) : TextBox(name.c_str());
      const std::string label = "Label" + std::to_string(i + 1);
      Row(g, i, Label(label.c_str(), names[i]), Edits[static_cast<std::size_t>(i)], true);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { reject(); })));
    platform::CentreOnScreen(this);
  }
  bool FormShow(int shape) {
    const TComRecord& pat = p_.Doc.current;
    if (shape < 1 || static_cast<std::size_t>(shape) + 1 >= pat.shapes.size() ||
        pat.shapes[static_cast<std::size_t>(shape)].kind < 1)
      return false;
    shape_ = shape;
    const TComShape& s = pat.shapes[static_cast<std::size_t>(shape)];
    const std::array<std::string, 6> xy = ShapePointBoxes(pat, s, Unit());
    for (std::size_t i = 0; i < 6; ++i) Edits[i]->setText(Q(xy[i]));
    Edits[4]->setEnabled(s.kind == common::skArc3);
    Edits[5]->setEnabled(s.kind == common::skArc3);
    return true;
  }
  void Button1Click() {
    std::array<std::string, 6> xy;
    for (std::size_t i = 0; i < 6; ++i) xy[i] = S(Edits[i]->text());
    if (!RunUnlessRefused([&] { ApplyShapePoints(Edit(), shape_, xy, Unit()); })) return;
    accept();
    Changed();
  }
  std::array<QLineEdit*, 6> Edits{};

 private:
  int shape_ = -1;
};

// ---- TForm10 ----------------------------------------------------------------------------------

class TForm10 : public TDialogWindow {
 public:
  TForm10(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm10", "Объекты слоя", parent) {
    StringGrid1 = new QTableWidget(1, 7, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    libedit::FitColumnsToTexts(StringGrid1, libedit::kLayerObjectColumns);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // "Удалить" takes the rows from the first chosen to the last: a choice with gaps (Ctrl and a
    // click) would take the rows between, which show unchosen.
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setToolTip(
        QString::fromUtf8("Для изменения координат выберите строку и введите новые значения"));
    QGridLayout* boxes = CoordinateBoxes(Edits);
    for (QLineEdit* e : Edits) e->installEventFilter(this);
    Button1 = Button("Button1", "Удалить", [this] { Button1Click(); });
    Button1->setToolTip(QString::fromUtf8("Удалить выбранные"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(StringGrid1);
    v->addLayout(boxes);
    v->addLayout(Buttons(Button1, Button("Button2", "Закрыть", [this] { close(); })));
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int r, int, int, int) { SelectRow(r); });
    // A hole's row holds its ring under "X2" and its drill under "Y2": leaving either while they
    // make no hole says why they were not taken, as the window that places holes does.
    for (QLineEdit* box : {Edits[2], Edits[3]})
      connect(box, &QLineEdit::editingFinished, this, [this, box] {
        if (!box->isVisible() || refusingDrill_ || !SelectedHoleRow() ||
            !commonui::LengthTextWithinBound(box, p_.Settings.UnitFactor))
          return;
        refusingDrill_ = true;
        if (RefuseNoHole(Edits[2], Edits[3])) {
          box->setFocus();
          box->selectAll();
        }
        refusingDrill_ = false;
      });
    platform::CentreOnScreen(this);
  }
  void FormShow(int row = 1) {
    // No layer is current after a pattern was chosen or a library opened: say so, as the
    // component editor does, rather than "layer -1".
    setWindowTitle(CurrentPatternLayer(p_.Doc)
                       ? Q(p_.Message(kMsgLayerObjects) + " " + std::to_string(p_.Doc.currentLayer))
                       : Q(p_.Message(kMsgNoLayer)));
    FillGrid(row);
  }
  void FillGrid(int row = 1) {
    const TComLayer* layer = CurrentPatternLayer(p_.Doc);
    keys_ = layer ? LayerRowKeys(*layer) : std::vector<std::int32_t>{};
    shownLayer_ = ShownLayer();
    shownRows_ = Rows();
    const std::vector<TLayerRow>& rows = shownRows_;
    const QSignalBlocker block(StringGrid1);
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 7; ++c)
        StringGrid1->setItem(r, c, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    libedit::FitColumnsToTexts(StringGrid1, libedit::kLayerObjectColumns);
    if (row < 1 || row >= StringGrid1->rowCount()) row = 1;
    StringGrid1->setCurrentCell(row, 0);
    SelectRow(row);
  }
  // The main window changed the pattern, its layers or the current layer: the table shows the
  // current layer's objects as they are now. A table left as it was would show one layer while
  // the boxes move the objects of another (the rows name objects by their place in the current
  // layer's lists), or of another pattern.
  void Follow() {
    if (!isVisible()) return;
    const TShownLayer now = ShownLayer();
    if (now == shownLayer_ && Rows() == shownRows_) return;
    const bool same = now.pattern == shownLayer_.pattern && now.layer == shownLayer_.layer;
    FormShow(same ? selected_ : 1);
  }
  void SelectRow(int r) {
    if (r < 1) return;
    selected_ = r;
    for (int c = 1; c <= 6; ++c) {
      QTableWidgetItem* it = StringGrid1->item(r, c);
      const QString text = it ? it->text() : QString();
      QLineEdit* e = Edits[static_cast<std::size_t>(c - 1)];
      e->setText(text);
      e->setEnabled(!text.isEmpty());
    }
  }
  void EditKeyUp() {
    TComLayer* layer = CurrentPatternLayer(p_.Doc);
    if (!layer || selected_ < 1 || static_cast<std::size_t>(selected_) > keys_.size()) return;
    if (!CoordinatesWithinBound(Edits)) return;
    std::array<std::string, 6> xy;
    for (std::size_t i = 0; i < 6; ++i) xy[i] = S(Edits[i]->text());
    // A drill wider than its ring, or a ring of no size, is no hole: its diameters wait until
    // they make one (the hole keeps the last pair taken); its place is taken as typed.
    if (SelectedHoleRow() && NoHole(Edits[2], Edits[3])) xy[2] = xy[3] = "";
    ApplyLayerRowBoxes(p_.Doc, *layer, keys_[static_cast<std::size_t>(selected_ - 1)], xy, Unit());
    for (std::size_t i = 0; i < 6; ++i)
      if (!xy[i].empty())
        if (QTableWidgetItem* it = StringGrid1->item(selected_, static_cast<int>(i) + 1)) it->setText(Q(xy[i]));
    shownRows_ = Rows();  // the window's own edit: the table shows it as typed
    // What the user sees moved is an edit of the library now, whatever the main window does
    // next (Undo, another pattern, closing): marked at once, and one step with what else is
    // typed into the window until it closes.
    if (PushTypingEdit(p_.Doc, p_.Undo, p_.UndoHooks, kLayerObjectBoxes)) Changed();
    p_.View.RedrawNeeded = true;
    if (hooks_.repaint) hooks_.repaint();
  }
  void Button1Click() {
    int top = -1, bottom = -1;
    for (const QTableWidgetSelectionRange& r : StringGrid1->selectedRanges()) {
      top = top < 0 ? r.topRow() : std::min(top, r.topRow());
      bottom = std::max(bottom, r.bottomRow());
    }
    if (top < 0) top = bottom = StringGrid1->currentRow();
    DeleteLayerRows(Edit(), top, bottom);
    FillGrid();
    Changed();
  }

  QTableWidget* StringGrid1;
  std::array<QLineEdit*, 6> Edits{};
  QPushButton* Button1;

 protected:
  // Nothing is left to record at the close: the typing and each deletion were recorded as they
  // were made (a step taken here would land on whatever library or pattern the main window put
  // in place meanwhile); typing after it is a step of its own.
  void FormClose(int /*result*/) override { libedit::EndTypingStep(p_.Undo); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease)
      for (QLineEdit* edit : Edits)
        if (o == edit) platform::Guarded([this] { EditKeyUp(); })();
    return QDialog::eventFilter(o, e);
  }

 private:
  bool SelectedHoleRow() const {
    return selected_ >= 1 && static_cast<std::size_t>(selected_) <= keys_.size() &&
           keys_[static_cast<std::size_t>(selected_ - 1)] >= kHoleRowKey;
  }
  // Which layer the table shows: the selected pattern, the current layer and its lists.
  struct TShownLayer {
    std::int32_t pattern = -1;
    std::int32_t layer = -1;
    std::optional<TComLayer> lists;
    bool operator==(const TShownLayer&) const = default;
  };
  TShownLayer ShownLayer() {
    const TComLayer* layer = CurrentPatternLayer(p_.Doc);
    return {p_.Doc.library.selected, p_.Doc.currentLayer,
            layer ? std::optional<TComLayer>(*layer) : std::nullopt};
  }
  std::vector<TLayerRow> Rows() {
    TLayerTexts texts;
    texts.object = p_.Message(kMsgObject);
    texts.pad = p_.Message(kMsgPad);
    texts.hole = p_.Message(kMsgHole);
    for (int i = 0; i < 6; ++i) texts.kinds[static_cast<std::size_t>(i)] = p_.Message(kMsgFirstKind + i);
    return LayerObjectRows(p_.Doc.current, CurrentPatternLayer(p_.Doc), Unit(), texts);
  }

  std::vector<std::int32_t> keys_;
  int selected_ = -1;
  bool refusingDrill_ = false;  // the word is up: the focus it takes ends no edit
  TShownLayer shownLayer_;
  std::vector<TLayerRow> shownRows_;
};

// ---- TForm11 ----------------------------------------------------------------------------------

class TForm11 : public TDialogWindow {
 public:
  TForm11(PadrennProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm11", "Представление библиотеки", parent) {
    Edit1 = TextBox("Edit1");
    Edit2 = TextBox("Edit2");
    auto* g = new QGridLayout;
    Row(g, 0, Label("StaticText1", "Имя:"), Edit1, false);
    Row(g, 1, Label("StaticText2", "Комментарий:"), Edit2, false);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { hide(); })));
    platform::CentreOnScreen(this);
  }
  void FormShow() {
    Edit1->setText(Q(p_.Doc.library.name));
    Edit2->setText(Q(p_.Doc.library.comment));
  }
  void Button1Click() {
    ApplyLibraryNames(p_.Doc, S(Edit1->text()), S(Edit2->text()));
    hide();
    Changed();
  }
  QLineEdit *Edit1, *Edit2;
};

}  // namespace

struct TObjectWindows::Impl : libedit::TProgramDialogSet<PadrennProgram, TDialogHooks> {
  using TProgramDialogSet::TProgramDialogSet;
  TForm16* form16 = nullptr;
  TForm6* form6 = nullptr;
  TForm2* form2 = nullptr;
  TForm17* form17 = nullptr;
  TForm10* form10 = nullptr;
  TForm11* form11 = nullptr;
};

TObjectWindows::TObjectWindows(PadrennProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(p, std::move(hooks))) {
  d_->form16 = d_->Make<TForm16>(parent);
  d_->form6 = d_->Make<TForm6>(parent);
  d_->form2 = d_->Make<TForm2>(parent);
  d_->form17 = d_->Make<TForm17>(parent);
  d_->form10 = d_->Make<TForm10>(parent);
  d_->form11 = d_->Make<TForm11>(parent);
}

TObjectWindows::~TObjectWindows() = default;

QWidget* TObjectWindows::Window(std::string_view name) const { return d_->Window(name); }

void TObjectWindows::ApplyUnitLabels() {
  d_->ApplyUnitLabels();
  d_->form10->Follow();  // the table's numbers in the new unit, the chosen row kept
}

void TObjectWindows::ShowHoleProperties(int hole) {
  if (d_->form16->FormShow(hole)) d_->form16->exec();
}

void TObjectWindows::ShowHolePlacement() {
  libedit::TDialogSet::ShowFilled(d_->form6);
}

void TObjectWindows::ShowShapeByCoordinates() {
  d_->form2->show();
  d_->form2->raise();
}

void TObjectWindows::ShowShapePoints(int shape) {
  if (d_->form17->FormShow(shape)) d_->form17->exec();
}

void TObjectWindows::ShowLayerObjects() {
  if (d_->hooks.drawingArea) libedit::PlaceClearOfDrawing(d_->form10, d_->hooks.drawingArea());
  libedit::TDialogSet::ShowFilled(d_->form10);
}

void TObjectWindows::ShowLibraryNames() {
  libedit::TDialogSet::ShowFilled(d_->form11);
}

bool TObjectWindows::LayerObjectsVisible() const { return d_->form10->isVisible(); }

void TObjectWindows::DeleteLayerObjectRows() { d_->form10->Button1Click(); }

void TObjectWindows::LayersChanged() { d_->form10->Follow(); }

void TObjectWindows::LibraryReplaced() {
  if (d_->form11->isVisible()) d_->form11->FormShow();
}

}  // namespace patterns
