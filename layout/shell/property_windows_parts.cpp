// The component, pad, hole and via windows.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/polygon_dialog.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace layout {
namespace {


// Side of the square preview image in pixels. DrawPreview takes the view's size from the image
// itself, so this number is the only one to change for a larger preview.
constexpr int kPreviewSize = 200;

// Fills the library and the box in step, so that row i of the box is pattern i of the library;
// Standard relies on that match. A missing file is an ordinary case and leaves the box empty
// without a message, while an unreadable one is reported. Signals are blocked to the end of the
// function, so refilling the box runs no handler.
void ReadStandards(LayoutProgram& p, common::TLibrary& lib, QComboBox* box) {
  common::InitPatternLibrary(lib);
  const std::filesystem::path file = p.ProgramFolder / "Data" / "comcont.dat";
  QSignalBlocker block(box);
  box->clear();
  // With the error code exists does not throw: a folder that cannot be queried counts as a missing
  // file.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  if (common::ReadPatternLibrary(lib, file) != common::LibraryRead::Ok) {
    platform::ShowMessage(p.Message(10) + "\n" + file.string());  // "Некорректный формат библиотеки"
    // A failed read may have filled part of the library. It is initialised again so that it does
    // not offer patterns the empty box does not show.
    common::InitPatternLibrary(lib);
    return;
  }
  // Both limits are needed because the count and the vector are separate values. With a count of 5
  // and three stored patterns the box gets three rows.
  for (int i = 0; i < lib.count && i < static_cast<int>(lib.patterns.size()); ++i)
    box->addItem(QText(lib.patterns[static_cast<std::size_t>(i)].name));
  // Qt selects the first item added to an empty box. Taking the choice away shows the placeholder
  // text, so no standard appears to be in use until the user picks one.
  box->setCurrentIndex(-1);
}

// Turns a row of the standards box into its pattern, or null for -1 and for a row beyond either
// limit. The pointer leads into the library's own vector, so it must not be kept past the next
// ReadStandards.
const common::TComRecord* Standard(const common::TLibrary& lib, int index) {
  if (index < 0 || index >= lib.count || index >= static_cast<int>(lib.patterns.size()))
    return nullptr;
  return &lib.patterns[static_cast<std::size_t>(index)];
}

// The row number itself is used as the shape value and is compared with common::psPolygon, so
// these names cannot be reordered on their own. Show clamps to the same four rows.
const char* const kShapes[] = {"Эллипс", "Овал", "Прямоугольник", "Многоугольник"};
// Contents of a label, the same for the main and the additional one. The row number goes into
// TComponentBoxes as it is, and Open clamps to 0..4, so a new entry needs a wider clamp as well.
const char* const kContents[] = {"Общее", "Нет", "Тип", "Метка", "Значение"};
// Placements of the main label. The additional label takes the first seven and has its own eighth,
// so rows 0 to 6 mean the same in both boxes.
const char* const kPlacements[] = {"Общее", "По центру", "Сверху", "Снизу",
                                   "Слева", "Справа",    "По углу", "По размерам"};

}  // namespace

// ---- TPadControls ----

TPadBoxes TPadControls::Boxes() const {
  // The lengths leave as typed text; reading them and reporting a bad one is left to the function
  // that applies them. A mounting box without a choice (-1) counts as 0, but the shape row is
  // passed on unchanged.
  return {shape->currentIndex(), mounting->currentIndex() == 1 ? 1 : 0, StdText(width->text()),
          StdText(height->text()), StdText(hole->text())};
}

// Puts texts and choices into the controls only. The vertices and the filled values are separate
// fields, which a caller has to set itself when they change along with the boxes.
void TPadControls::Show(const TPadBoxes& b) {
  shape->setCurrentIndex(std::clamp(b.shape, 0, 3));
  mounting->setCurrentIndex(b.mounting != 0 ? 1 : 0);
  width->setText(QText(b.width));
  height->setText(QText(b.height));
  hole->setText(QText(b.hole));
  // Called directly because currentIndexChanged is not sent when the shape row stays the same,
  // while the shape box may have been enabled or disabled in between.
  EnableVertexButton();
}

// The button needs both the polygon shape and an enabled shape box. A window that switches the
// shape box on or off must therefore call this afterwards, as TForm25 does.
void TPadControls::EnableVertexButton() {
  vertices->setEnabled(shape->isEnabled() && shape->currentIndex() == common::psPolygon);
}

// Runs the vertex dialog modally on a copy of the vertices. The result stays in this object and
// reaches the board or the settings only when the owning window's OK passes it on.
void TPadControls::EditVertices(TPropertyWindow& owner) {
  LayoutProgram& p = owner.Program();
  const TLengthUnit unit = owner.Unit();
  TPolygonWindowState& kept = p.PolygonWindow;
  commonui::TPPForm form(&owner);
  commonui::ApplyLanguageForm(&form, p.Lang, LanguageProgram(), kFormPolygonVertices);
  form.ApplyUnitLabels(DisplayUnitOf(p.Settings));
  {
    // The controls as the last showing left them; nothing is generated before the show.
    const QSignalBlocker count(form.Edit1);
    const QSignalBlocker alignment(form.ComboBox1);
    form.Edit1->setText(QText(kept.CountText));
    form.ComboBox1->setCurrentIndex(kept.Alignment);
  }
  form.PolygonVertices = polygon;
  // The dialog gets the sizes as typed now, not those last applied. A text that is not a length
  // counts as 0.0 here instead of being reported.
  form.PolygonWidth = ReadLength(StdText(width->text()), unit).value_or(0.0);
  form.PolygonHeight = ReadLength(StdText(height->text()), unit).value_or(0.0);
  form.exec();
  // Cancel keeps the old vertices. The count, alignment and style below are taken over in either
  // case, so the next showing starts from them.
  if (form.PolygonAccepted) polygon = form.PolygonVertices;
  kept.CountText = StdText(form.Edit1->text());
  kept.Alignment = form.ComboBox1->currentIndex();
  // TForm3::DrawPreview passes this style to the component drawing once it is set.
  kept.Style = form.CurrentPolygonStyle();
  p.View.Flags.RedrawNeeded = true;  // pads without vertices take the new count and alignment
}

// ---- TForm3 ----

TForm3::TForm3(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form3", "Свойства компонента", parent) {
  Image1 = NamedLabel("Image1", "");
  Image1->setFrameShape(QFrame::Box);
  // One pixel more on each side leaves room for the box frame around the image.
  Image1->setFixedSize(kPreviewSize + 2, kPreviewSize + 2);
  preview_ = QImage(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
  preview_.fill(Qt::white);
  ComboBox1 = Choice("ComboBox1", {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%"});
  ComboBox1->setToolTip(QString::fromUtf8("Масштаб отображения"));
  // Row 5 is 200%, the scale Open sets as 2.0. The items here, that number and the table in
  // ComboBox1Change must stay in the same order.
  ComboBox1->setCurrentIndex(5);
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName("TabControl1");
  TabControl1->addTab(QString::fromUtf8("Основные"));
  TabControl1->addTab(QString::fromUtf8("Надписи"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  commonui::FilterDigitKeys(Edit1);
  commonui::FilterDigitKeys(Edit2);
  Edit3 = LengthBox("Edit3");
  Edit4 = LengthBox("Edit4");
  UpDown1Up = Button("UpDown1Up", "▲");
  UpDown1Down = Button("UpDown1Down", "▼");
  UpDown2Up = Button("UpDown2Up", "▲");
  UpDown2Down = Button("UpDown2Down", "▼");
  Edit5 = new QLineEdit(this);
  Edit5->setObjectName("Edit5");
  Edit6 = new QLineEdit(this);
  Edit6->setObjectName("Edit6");
  Edit7 = new QLineEdit(this);
  Edit7->setObjectName("Edit7");
  ComboBox3 = Choice("ComboBox3", {});
  ComboBox4 = Choice("ComboBox4", {});
  for (const char* t : kContents) {
    ComboBox3->addItem(QString::fromUtf8(t));
    ComboBox4->addItem(QString::fromUtf8(t));
  }
  ComboBox2 = Choice("ComboBox2", {});
  ComboBox5 = Choice("ComboBox5", {});
  for (const char* t : kPlacements) ComboBox2->addItem(QString::fromUtf8(t));
  // Row 7 differs between the two labels: the main one offers placement by sizes, the additional
  // one placement after the main label. The loop stops before it for that reason.
  for (int i = 0; i < 7; ++i) ComboBox5->addItem(QString::fromUtf8(kPlacements[i]));
  ComboBox5->addItem(QString::fromUtf8("По основной"));
  Edit8 = LengthBox("Edit8");
  Edit9 = LengthBox("Edit9");
  // Edit11 holds the additional label's indent and Edit10 its shift, against the order of their
  // numbers. The rows below, Open and Boxes all keep to this pairing.
  Edit11 = LengthBox("Edit11");
  Edit10 = LengthBox("Edit10");
  BitBtn1 = Button("BitBtn1", "OK");
  BitBtn2 = Button("BitBtn2", "Отмена");

  auto* g1 = new QGridLayout(Panel1);
  g1->addWidget(NamedLabel("StaticText1", "Параметры корпуса"), 0, 0, 1, 3);
  const auto upDown = [](QPushButton* up, QPushButton* down) {
    auto* h = new QHBoxLayout;
    h->addWidget(up);
    h->addWidget(down);
    return h;
  };
  Row(g1, 1, NamedLabel("StaticText2", "Количество 1:"), Edit1);
  g1->addLayout(upDown(UpDown1Up, UpDown1Down), 1, 2);
  Row(g1, 2, NamedLabel("StaticText3", "Количество 2:"), Edit2);
  g1->addLayout(upDown(UpDown2Up, UpDown2Down), 2, 2);
  Row(g1, 3, NamedLabel("StaticText4", "Расстояние 1:"), Edit3, UnitLabel("Label1"));
  Row(g1, 4, NamedLabel("StaticText5", "Расстояние 2:"), Edit4, UnitLabel("Label2"));
  Row(g1, 5, NamedLabel("StaticText6", "Метка:"), Edit6);
  Row(g1, 6, NamedLabel("StaticText7", "Значение:"), Edit7);
  Row(g1, 7, NamedLabel("StaticText8", "Тип:"), Edit5);
  auto* g2 = new QGridLayout(Panel2);
  g2->addWidget(NamedLabel("StaticText9", "Основная надпись"), 0, 0, 1, 3);
  Row(g2, 1, NamedLabel("StaticText10", "Показывать:"), ComboBox3);
  Row(g2, 2, NamedLabel("StaticText11", "Выравнивание:"), ComboBox2);
  Row(g2, 3, NamedLabel("StaticText12", "Отступ:"), Edit8, UnitLabel("Label3"));
  Row(g2, 4, NamedLabel("StaticText13", "Сдвиг:"), Edit9, UnitLabel("Label4"));
  g2->addWidget(NamedLabel("StaticText14", "Дополнительная надпись"), 5, 0, 1, 3);
  Row(g2, 6, NamedLabel("StaticText15", "Показывать:"), ComboBox4);
  Row(g2, 7, NamedLabel("StaticText16", "Выравнивание:"), ComboBox5);
  Row(g2, 8, NamedLabel("StaticText17", "Отступ:"), Edit11, UnitLabel("Label5"));
  Row(g2, 9, NamedLabel("StaticText18", "Сдвиг:"), Edit10, UnitLabel("Label6"));
  // The shorter panel keeps its rows together at the top of the shared place.
  g1->setRowStretch(g1->rowCount(), 1);
  g2->setRowStretch(g2->rowCount(), 1);
  auto* left = new QVBoxLayout;
  left->addWidget(Image1);
  left->addWidget(ComboBox1);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(TabControl1);
  // The tabs' panels share one place, sized for the larger: the window keeps its size, and the
  // place it was centred in, whichever tab it shows.
  auto* pages = new QStackedLayout;
  pages->addWidget(Panel1);
  pages->addWidget(Panel2);
  right->addLayout(pages);
  right->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body);
  top->addLayout(ButtonRow(BitBtn1, BitBtn2));

  // Numbers the four pattern boxes from 1, as PatternBoxChange and LiveEditPattern expect them.
  // They are tied to textChanged rather than textEdited, so a count set by the step buttons takes
  // the same path as a typed one.
  const struct {
    QLineEdit* edit;
    int box;
  } pattern[] = {{Edit1, 1}, {Edit2, 2}, {Edit3, 3}, {Edit4, 4}};
  for (const auto& e : pattern) {
    // A plain copy for the lambda to hold, since the loop's reference and the table are gone when
    // the signal comes.
    const int box = e.box;
    connect(e.edit, &QLineEdit::textChanged, this,
            platform::Guarded([this, box](const QString&) { PatternBoxChange(box); }));
  }
  connect(UpDown1Up, &QPushButton::clicked, this, platform::Guarded([this](bool) { UpDownClick(1, 1); }));
  connect(UpDown1Down, &QPushButton::clicked, this, platform::Guarded([this](bool) { UpDownClick(1, -1); }));
  connect(UpDown2Up, &QPushButton::clicked, this, platform::Guarded([this](bool) { UpDownClick(2, 1); }));
  connect(UpDown2Down, &QPushButton::clicked, this, platform::Guarded([this](bool) { UpDownClick(2, -1); }));
  connect(ComboBox1, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox1Change(i); }));
  // The tab number is used directly as the page number, so Panel1 and Panel2 have to be added to
  // the stack in the order of the tabs.
  connect(TabControl1, &QTabBar::currentChanged, pages, &QStackedLayout::setCurrentIndex);
  // Records that the user touched the main label's controls. Open fills the same controls with
  // filling_ set, so showing a component does not mark its label as changed. The additional label
  // has its own flag, so an edit to one leaves the other unmarked.
  const auto mainChanged = [this] {
    if (!filling_) Edit.mainLabelChanged = true;
  };
  const auto addChanged = [this] {
    if (!filling_) Edit.addLabelChanged = true;
  };
  for (QComboBox* c : {ComboBox3, ComboBox2})
    connect(c, &QComboBox::currentIndexChanged, this, mainChanged);
  for (QLineEdit* e : {Edit8, Edit9}) connect(e, &QLineEdit::textChanged, this, mainChanged);
  for (QComboBox* c : {ComboBox4, ComboBox5})
    connect(c, &QComboBox::currentIndexChanged, this, addChanged);
  for (QLineEdit* e : {Edit11, Edit10}) connect(e, &QLineEdit::textChanged, this, addChanged);
  connect(BitBtn1, &QPushButton::clicked, this, platform::Guarded([this](bool) { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormComponent);
  platform::CentreOnScreen(this);
}

// Starts an edit session on the component in the model itself and shows its values. On false no
// session is open and the controls keep their old contents, so the window should not be shown. On
// true the session ends either in BitBtn1Click or in FormClose.
bool TForm3::Open(int component) {
  Changed = false;
  // The component is taken from the list below without another range check, so a refusal has to
  // leave here.
  if (!OpenComponentEdit(Edit, p_.Model, component)) return false;
  // Marks a session that can still be undone: PatternBoxChange edits the model only while this is
  // set, and FormClose cancels only while it is set.
  open_ = true;
  previewScale_ = 2.0;
  {
    QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(5);
  }
  const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component)];
  // The component itself says which counts and spacings may be edited. The step buttons follow
  // their box, because they write to it from code, which works on a disabled box too.
  Edit1->setEnabled(c.count1Editable);
  UpDown1Up->setEnabled(c.count1Editable);
  UpDown1Down->setEnabled(c.count1Editable);
  Edit2->setEnabled(c.count2Editable);
  UpDown2Up->setEnabled(c.count2Editable);
  UpDown2Down->setEnabled(c.count2Editable);
  Edit3->setEnabled(c.spacing1Editable);
  Edit4->setEnabled(c.spacing2Editable);
  // Every setText below sends textChanged. With open_ already set, the pattern boxes would edit
  // the model one after another from half-filled values, and both labels would be marked as
  // changed.
  filling_ = true;
  const TComponentBoxes b = ComponentBoxes(c, Unit());
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  Edit3->setText(QText(b.Edit3));
  Edit4->setText(QText(b.Edit4));
  Edit5->setText(QText(b.Edit5));
  Edit6->setText(QText(b.Edit6));
  Edit7->setText(QText(b.Edit7));
  // A stored value outside the list shows as the nearest row, for example 9 as row 4. Since
  // filling_ is set, the correction does not count as an edit of the label.
  ComboBox3->setCurrentIndex(std::clamp(b.ComboBox3, 0, 4));
  ComboBox2->setCurrentIndex(std::clamp(b.ComboBox2, 0, 7));
  Edit8->setText(QText(b.Edit8));
  Edit9->setText(QText(b.Edit9));
  ComboBox4->setCurrentIndex(std::clamp(b.ComboBox4, 0, 4));
  ComboBox5->setCurrentIndex(std::clamp(b.ComboBox5, 0, 7));
  Edit11->setText(QText(b.Edit11));
  Edit10->setText(QText(b.Edit10));
  filling_ = false;
  ApplyUnitLabels();
  // No box change has drawn anything while filling_ was set, so the first picture is drawn here.
  DrawPreview();
  return true;
}

// Collects the controls in the form that ComponentBoxes gave them to Open. OK uses it twice, first
// for the check and then for applying the same values.
TComponentBoxes TForm3::Boxes() const {
  TComponentBoxes b;
  b.Edit1 = StdText(Edit1->text());
  b.Edit2 = StdText(Edit2->text());
  b.Edit3 = StdText(Edit3->text());
  b.Edit4 = StdText(Edit4->text());
  b.Edit5 = StdText(Edit5->text());
  b.Edit6 = StdText(Edit6->text());
  b.Edit7 = StdText(Edit7->text());
  b.ComboBox3 = ComboBox3->currentIndex();
  b.ComboBox2 = ComboBox2->currentIndex();
  b.Edit8 = StdText(Edit8->text());
  b.Edit9 = StdText(Edit9->text());
  b.ComboBox4 = ComboBox4->currentIndex();
  b.ComboBox5 = ComboBox5->currentIndex();
  b.Edit11 = StdText(Edit11->text());
  b.Edit10 = StdText(Edit10->text());
  return b;
}

// Applies a pattern box to the model at each change of its text, so the preview shows the real
// component and not an estimate. Such a change is provisional: OK keeps it, and any other way of
// closing takes it back.
void TForm3::PatternBoxChange(int box) {
  if (filling_ || !open_) return;
  QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4};
  // A text the generator cannot lay out (not a number, too many pads) leaves the component as
  // it was; OK then names the box.
  if (LiveEditPattern(Edit, p_.Model, box, StdText(edits[box - 1]->text()), Unit())) DrawPreview();
}

// Only changes the text. The textChanged signal then leads to PatternBoxChange, which updates the
// component and the preview, so there is one path for typed and stepped counts.
void TForm3::UpDownClick(int box, int delta) {
  QLineEdit* e = box == 1 ? Edit1 : Edit2;
  e->setText(QText(StepCount(StdText(e->text()), delta)));
}

// The table runs parallel to the rows of ComboBox1: row 1 gives 0.5 and row 5 gives 2.0. The scale
// affects the preview alone and returns to 2.0 at the next Open.
void TForm3::ComboBox1Change(int index) {
  static constexpr double kScales[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
  if (index < 0 || index >= 8) return;
  previewScale_ = kScales[index];
  DrawPreview();
}

// Draws the component straight from the model, live edits included, into the image and then copies
// that to the label. If the edit names no existing component, the result is a plain white picture.
void TForm3::DrawPreview() {
  preview_.fill(Qt::white);
  if (Edit.component >= 0 &&
      static_cast<std::size_t>(Edit.component) < p_.Model.BoardComponents.size()) {
    TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(Edit.component)];
    // The canvas paints into preview_ and goes out of scope with this block, before the image is
    // turned into a pixmap below.
    platform::QtCanvas canvas(preview_);
    TView view;
    ViewCreate(view, &canvas, preview_.width(), preview_.height());
    view.Scale = previewScale_;
    // Mirrored as every view while the main window's mirror is on; drawn as on the screen else.
    view::TViewOptions options;
    // Only the mirror setting is taken from the main view; everything else keeps the defaults of a
    // new options object. The view holds a pointer to this local, so it must not be kept beyond
    // the block.
    options.Mirror = p_.View.Options.Mirror;
    view.Options = &options;
    // The origin follows the component's position, so the preview shows it wherever it lies on the
    // board.
    view.OriginX = common::RoundInt(c.x);
    view.OriginY = common::RoundInt(c.y);
    ViewSetRGB(view, 0, 0, 0);
    // This is the flag of the component on the board, not of a copy, so it has to be put back
    // after drawing or the user's selection would be lost.
    const bool selected = c.selected;
    c.selected = false;  // the preview never shows the selection marks
    TComponentDrawOptions o;
    o.MarkLineWidth = p_.Settings.MarkLineWidth;
    // Without a kept style the drawing options keep their own default. The pointer leads into the
    // program state, which outlives this call.
    if (p_.PolygonWindow.Style) o.Polygon = &*p_.PolygonWindow.Style;
    DrawComponent(c, view, o);
    c.selected = selected;
  }
  Image1->setPixmap(QPixmap::fromImage(preview_));
}

// Checks every box before anything is applied. On an error the window stays open with the session
// still running, so the user can correct the box or cancel.
void TForm3::BitBtn1Click() {
  if (const auto e = CheckComponentBoxes(Edit, Boxes(), Unit())) {
    ShowBoxError(*e);
    return;
  }
  TComponentOkContext ctx;
  // Called back with a proposed designation when the wanted one is taken. Any answer other than No
  // counts as consent.
  ctx.askShift = [this](const std::string& proposed) {
    return platform::MessageYesNo(p_.Message(kMsgRefDesTaken) + " \"" + proposed + "\"") !=
           platform::MsgResult::No;
  };
  ctx.viewScale = p_.View.MainView.Scale;
  // Layers count from 0: four layers give 3, and an empty list gives 0 instead of -1.
  ctx.lastLayer = std::max(0, static_cast<int>(p_.Model.BoardLayers.size()) - 1);
  TTraceEditState state;
  state.DefaultTraceWidth = p_.Settings.DefaultTraceWidth;
  state.CurrentLayer = p_.Layers.CurrentLayer;
  // The context keeps only a pointer, so the state has to live until ApplyComponentEdit has
  // returned.
  ctx.traceState = &state;
  // From here on the live edits are meant to stay. If this were still set when the window closes,
  // FormClose would cancel the edit just applied.
  open_ = false;
  Changed = ApplyComponentEdit(Edit, p_.Model, Boxes(), Unit(), ctx);
  if (Changed) {
    // Pads may have been added, moved or removed, so the connections are rebuilt first and the
    // edit is committed with them already matching.
    TConnectivityContext cc = MakeConnectivityContext(p_);
    RebuildConnectivity(p_.Model, cc);
    CommitBoardEdit();
  }
  accept();
}

void TForm3::FormClose(int /*result*/) {
  // Anything but OK, the title bar's close included, is Cancel: the live pad changes go back,
  // so that no connection or chain is left naming a pad that no longer exists.
  if (open_) CancelComponentEdit(Edit, p_.Model);
  open_ = false;
  // Needed after OK and after Cancel alike, because the live edits have changed the component in
  // the model while the window was open.
  p_.View.Flags.RedrawNeeded = true;
}

// ---- TForm19 ----

TForm19::TForm19(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form19", "Праметры выводов", parent) {
  ComboBox3 = Choice("ComboBox3", {});
  // The placeholder shows while no row is chosen, the state in which ReadStandards leaves the box.
  ComboBox3->setPlaceholderText(QString::fromUtf8("Нет"));
  ComboBox2 = Choice("ComboBox2", {kShapes[0], kShapes[1], kShapes[2], kShapes[3]});
  Button3 = Button("Button3", "Координаты вершин");
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Edit3 = LengthBox("Edit3");
  ComboBox1 = Choice("ComboBox1", {"Сквозные", "Поверхностные"});
  CheckBox1 = new QCheckBox(QString::fromUtf8("Применить ко всем"), this);
  CheckBox1->setObjectName("CheckBox1");
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  // The order is shape, mounting, width, height, hole and vertex button, followed by empty
  // vertices and filled values. The three length boxes share a type, so swapping two of them would
  // compile and exchange the sizes.
  Pad = {ComboBox2, ComboBox1, Edit1, Edit2, Edit3, Button3, {}, {}};
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Стандарт:"), ComboBox3);
  Row(g, 1, NamedLabel("StaticText2", "Форма:"), ComboBox2);
  g->addWidget(Button3, 2, 1);
  Row(g, 3, NamedLabel("StaticText3", "Ширина:"), Edit1, UnitLabel("Label1"));
  Row(g, 4, NamedLabel("StaticText4", "Высота:"), Edit2, UnitLabel("Label2"));
  Row(g, 5, NamedLabel("StaticText5", "Отверстие:"), Edit3, UnitLabel("Label3"));
  Row(g, 6, NamedLabel("StaticText6", "На плате:"), ComboBox1);
  g->addWidget(CheckBox1, 7, 0, 1, 3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  // The activated signal comes only from the user and also when the same row is picked again, so a
  // standard can be restored after its values were edited by hand.
  connect(ComboBox3, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox3Change(i); }));
  // Here the signal for any change is wanted, because Show also sets the shape from code when a
  // standard is chosen.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) { Pad.EnableVertexButton(); });
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Pad.EditVertices(*this); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormPadParameters);
  platform::CentreOnScreen(this);
}

// Shows the component's default pad. Nothing in the model changes before OK, so Cancel has nothing
// to undo, unlike in TForm3.
bool TForm19::Open(int component) {
  Changed = false;
  if (!IsLiveSlot(p_.Model.BoardComponents, component)) return false;
  component_ = component;
  const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component)];
  Pad.Show(PadBoxes(c.padShape, c.surface, c.padWidth, c.padHeight, c.padHole, Unit()));
  Pad.polygon = c.padPolygon;
  // Empty means that the boxes were not filled from a standard. A value left from an earlier
  // showing would otherwise be passed on for another component.
  Pad.filled.reset();
  ReadStandards(p_, Standards, ComboBox3);
  CheckBox1->setChecked(false);
  ApplyUnitLabels();
  return true;
}

// Copies a standard into the controls, with its vertices and its values as numbers beside the
// texts. The user can still change the boxes before OK, and both the texts and the numbers go to
// ApplyPadParameters.
void TForm19::ComboBox3Change(int index) {
  if (const common::TComRecord* s = Standard(Standards, index)) {
    Pad.Show(StandardPadBoxes(*s, Unit()));
    Pad.polygon = s->padPolygon;
    Pad.filled = StandardPadValues(*s);
  }
}

void TForm19::Button1Click() {
  std::optional<TBoxError> error;
  Changed = ApplyPadParameters(p_.Model, component_, Pad.Boxes(), Pad.polygon,
                               CheckBox1->isChecked(), Unit(), error, Pad.filled);
  // The failure comes back through this argument and not through the result, so it is tested
  // before Changed is acted on.
  if (error) {
    ShowBoxError(*error);
    return;
  }
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- TForm25 ----

TForm25::TForm25(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form25", "Свойства вывода", parent) {
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  ComboBox1 = Choice("ComboBox1", {"Вертикальная", "Горизонтальная"});
  CheckBox1 = new QCheckBox(QString::fromUtf8("Стандартный для корпуса"), this);
  CheckBox1->setObjectName("CheckBox1");
  ComboBox3 = Choice("ComboBox3", {});
  ComboBox3->setPlaceholderText(QString::fromUtf8("Нет"));
  ComboBox2 = Choice("ComboBox2", {kShapes[0], kShapes[1], kShapes[2], kShapes[3]});
  Button1 = Button("Button1", "Координаты вершин");
  Edit3 = LengthBox("Edit3");
  Edit4 = LengthBox("Edit4");
  Edit5 = LengthBox("Edit5");
  ComboBox4 = Choice("ComboBox4", {"Сквозной", "Поверхностный"});
  Button2 = Button("Button2", "OK");
  Button3 = Button("Button3", "Отмена");
  Pad = {ComboBox2, ComboBox4, Edit3, Edit4, Edit5, Button1, {}, {}};
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText1", "Номер:"), Edit1);
  Row(g, 1, NamedLabel("StaticText2", "Комментарий:"), Edit2);
  Row(g, 2, NamedLabel("StaticText3", "Ориентация:"), ComboBox1);
  g->addWidget(CheckBox1, 3, 0, 1, 3);
  Row(g, 4, NamedLabel("StaticText4", "Стандарт:"), ComboBox3);
  Row(g, 5, NamedLabel("StaticText5", "Форма:"), ComboBox2);
  g->addWidget(Button1, 6, 1);
  Row(g, 7, NamedLabel("StaticText6", "Ширина:"), Edit3, UnitLabel("Label1"));
  Row(g, 8, NamedLabel("StaticText7", "Высота:"), Edit4, UnitLabel("Label2"));
  Row(g, 9, NamedLabel("StaticText8", "Отверстие:"), Edit5, UnitLabel("Label3"));
  Row(g, 10, NamedLabel("StaticText9", "На плате:"), ComboBox4);
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button2, Button3));
  // The clicked signal is not sent by setChecked, so Open can set the box without running the
  // handler that refills the pad's controls.
  connect(CheckBox1, &QCheckBox::clicked, this, platform::Guarded([this](bool) { CheckBox1Click(); }));
  connect(ComboBox3, &QComboBox::activated, this, platform::Guarded([this](int i) { ComboBox3Change(i); }));
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) { Pad.EnableVertexButton(); });
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Pad.EditVertices(*this); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  connect(Button3, &QPushButton::clicked, this, [this] {
    p_.View.Flags.RedrawNeeded = true;
    reject();
  });
  ApplyTexts(kFormPadProperties);
  platform::CentreOnScreen(this);
}

// Enables the pad's shape, standard, mounting and sizes only when the pad does not follow the
// component. Number, comment and orientation stay editable in both cases. The vertex button comes
// last because it depends on the state of the shape box.
void TForm25::EnableOwnControls() {
  const bool own = !CheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, ComboBox3, ComboBox4, Edit3, Edit4, Edit5})
    w->setEnabled(own);
  Pad.EnableVertexButton();
}

bool TForm25::Open(int component, int pad) {
  Changed = false;
  if (component < 0 || static_cast<std::size_t>(component) >= p_.Model.BoardComponents.size())
    return false;
  const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component)];
  // The first and the last entry of the list are refused. With ten entries pads 1 to 8 can be
  // opened: 8 + 1 is below 10, but 9 + 1 is not.
  if (!c.alive || pad < 1 || static_cast<std::size_t>(pad) + 1 >= c.pads.size()) return false;
  component_ = component;
  pad_ = pad;
  const common::TContact& p = c.pads[static_cast<std::size_t>(pad)];
  setWindowTitle(Message(kMsgPin) + ' ' + QText(p.numberText));
  const TPadPropertyBoxes b = PadPropertyBoxes(p, Unit());
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  ComboBox1->setCurrentIndex(b.ComboBox1);
  CheckBox1->setChecked(b.CheckBox1);
  Pad.Show(b.pad);
  Pad.polygon = p.polygon;
  Pad.filled.reset();
  ReadStandards(p_, Standards, ComboBox3);
  // Comes after the check box and the shape are set, since it reads both; the controls may still
  // be disabled from the pad shown before.
  EnableOwnControls();
  ApplyUnitLabels();
  return true;
}

// Ticking the box only disables the controls and leaves their values on view. Clearing it replaces
// the shown shape, mounting and sizes with the component's defaults, even if other values stood
// there.
void TForm25::CheckBox1Click() {
  EnableOwnControls();
  if (CheckBox1->isChecked()) return;
  // Own settings start from the component's default pad.
  const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component_)];
  Pad.Show(PadBoxes(c.padShape, c.surface, c.padWidth, c.padHeight, c.padHole, Unit()));
  // Keeps the same defaults as numbers next to their texts, in the way a chosen standard does.
  Pad.filled = TPadValues{c.padShape, c.surface != 0, c.padWidth, c.padHeight, c.padHole};
}

void TForm25::ComboBox3Change(int index) {
  if (const common::TComRecord* s = Standard(Standards, index)) {
    Pad.Show(StandardPadBoxes(*s, Unit()));
    const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component_)];
    // A standard's vertices are fitted to this particular pad of this component. TForm19 takes
    // them unchanged, since it sets the component's default pad.
    Pad.polygon = StandardPolygonOnPad(*s, c, c.pads[static_cast<std::size_t>(pad_)]);
    Pad.filled = StandardPadValues(*s);
  }
}

// Gathers the controls and applies them to this one pad. An error names its box and keeps the
// window open; an unchanged pad closes the window without a commit.
void TForm25::Button2Click() {
  TPadPropertyBoxes b;
  b.Edit1 = StdText(Edit1->text());
  b.Edit2 = StdText(Edit2->text());
  b.ComboBox1 = ComboBox1->currentIndex() == 1 ? 1 : 0;
  b.CheckBox1 = CheckBox1->isChecked();
  b.pad = Pad.Boxes();
  std::optional<TBoxError> error;
  Changed = ApplyPadProperties(p_.Model, component_, pad_, b, Pad.polygon, Unit(), error, Pad.filled);
  if (error) {
    ShowBoxError(*error);
    return;
  }
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- TForm32 ----

TForm32::TForm32(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form32", "Параметры установки", parent) {
  GroupBox1 = new QGroupBox(QString::fromUtf8("Текущие выводы"), this);
  GroupBox1->setObjectName("GroupBox1");
  ComboBox1 = Choice("ComboBox1", {kShapes[0], kShapes[1], kShapes[2], kShapes[3]});
  Button3 = Button("Button3", "Координаты вершин");
  Edit3 = LengthBox("Edit3");
  Edit4 = LengthBox("Edit4");
  Edit5 = LengthBox("Edit5");
  ComboBox2 = Choice("ComboBox2", {"Сквозные", "Поверхностные"});
  GroupBox2 = new QGroupBox(QString::fromUtf8("Диаметры тех. отверстия"), this);
  GroupBox2->setObjectName("GroupBox2");
  Edit6 = LengthBox("Edit6");
  Edit7 = LengthBox("Edit7");
  Button1 = Button("Button1", "OK");
  Button1->setToolTip(QString::fromUtf8("Сделать вышеуказанные параметры текущими"));
  Button2 = Button("Button2", "Отмена");
  Button2->setToolTip(QString::fromUtf8("Не изменять текущие параметры"));
  Pad = {ComboBox1, ComboBox2, Edit3, Edit4, Edit5, Button3, {}, {}};
  auto* g1 = new QGridLayout(GroupBox1);
  Row(g1, 0, NamedLabel("StaticText1", "Форма:"), ComboBox1);
  g1->addWidget(Button3, 1, 1);
  Row(g1, 2, NamedLabel("StaticText2", "Ширина:"), Edit3, UnitLabel("Label1"));
  Row(g1, 3, NamedLabel("StaticText3", "Высота:"), Edit4, UnitLabel("Label2"));
  Row(g1, 4, NamedLabel("StaticText4", "Диаметр отверстия:"), Edit5, UnitLabel("Label3"));
  Row(g1, 5, NamedLabel("StaticText5", "На плате:"), ComboBox2);
  auto* g2 = new QGridLayout(GroupBox2);
  Row(g2, 0, NamedLabel("StaticText6", "Внешний:"), Edit6, UnitLabel("Label4"));
  Row(g2, 1, NamedLabel("StaticText7", "Отверстие:"), Edit7, UnitLabel("Label5"));
  auto* top = new QVBoxLayout(this);
  top->addWidget(GroupBox1);
  top->addWidget(GroupBox2);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { Pad.EnableVertexButton(); });
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Pad.EditVertices(*this); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormPlacement);
  platform::CentreOnScreen(this);
}

// Shows the current placement settings, which belong to the program and not to a component, so
// there is nothing to look up and nothing that can be refused. This window has no standards, so
// Pad.filled stays empty.
void TForm32::FormShow() {
  Changed = false;
  const TPlacementDefaults d = PlacementOf(p_.Settings);
  const TPlacementBoxes b = PlacementBoxes(d, Unit());
  Pad.Show(b.pad);
  Pad.polygon = d.PlacePadPolygon;
  Edit6->setText(QText(b.Edit6));
  Edit7->setText(QText(b.Edit7));
  ApplyUnitLabels();
}

void TForm32::Button1Click() {
  // The boxes are applied to a copy, so a bad value in any of them leaves the settings as they
  // were. The second copy is there to tell afterwards whether anything differs.
  TPlacementDefaults d = PlacementOf(p_.Settings);
  const TPlacementDefaults before = d;
  if (const auto e = ApplyPlacementDefaults({Pad.Boxes(), StdText(Edit6->text()), StdText(Edit7->text())},
                                            Pad.polygon, Unit(), d)) {
    ShowBoxError(*e);
    return;
  }
  LayoutSettings& s = p_.Settings;
  // The settings hold these values as separate fields, so each is copied back by name. A field
  // added to TPlacementDefaults needs its line here too, or OK would drop it.
  s.PlacePadShape = d.PlacePadShape;
  s.PlacePadSurface = d.PlacePadSurface;
  s.PlacePadWidth = d.PlacePadWidth;
  s.PlacePadHeight = d.PlacePadHeight;
  s.PlacePadHole = d.PlacePadHole;
  s.PlacePadPolygon = d.PlacePadPolygon;
  s.PlaceHoleOuter = d.PlaceHoleOuter;
  s.PlaceHoleInner = d.PlaceHoleInner;
  // Only settings for later placement have changed and not the board, so there is no board edit to
  // commit.
  Changed = !(d == before);
  accept();
}

// ---- TForm33 ----

TForm33::TForm33(LayoutProgram& p, QWidget* parent)
    : TPropertyWindow(p, "Form33", "Свойства отверстия", parent) {
  Edit3 = LengthBox("Edit3");
  Edit4 = LengthBox("Edit4");
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  Row(g, 0, NamedLabel("StaticText3", "X:"), Edit3, UnitLabel("Label3"));
  Row(g, 1, NamedLabel("StaticText4", "Y:"), Edit4, UnitLabel("Label4"));
  Row(g, 2, NamedLabel("StaticText1", "Внешний диаметр:"), Edit1, UnitLabel("Label1"));
  Row(g, 3, NamedLabel("StaticText2", "Диаметр отверстия:"), Edit2, UnitLabel("Label2"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  ApplyTexts(kFormHole);
  platform::CentreOnScreen(this);
}

// Serves mounting holes and other components alike. The position can be edited for both, the two
// diameters only for a mounting hole, and the caption follows the same test.
bool TForm33::Open(int component) {
  Changed = false;
  if (!IsLiveSlot(p_.Model.BoardComponents, component)) return false;
  component_ = component;
  const TComponent& c = p_.Model.BoardComponents[static_cast<std::size_t>(component)];
  const bool mount = IsMountHoleComponent(c);
  setWindowTitle(Message(mount ? kMsgHoleCaption : kMsgPadCaption));
  const THoleBoxes b = HoleBoxes(c, Unit());
  Edit3->setText(QText(b.Edit3));
  Edit4->setText(QText(b.Edit4));
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  Edit1->setEnabled(mount);
  Edit2->setEnabled(mount);
  ApplyUnitLabels();
  return true;
}

void TForm33::Button1Click() {
  // A local takes the result, so an attempt refused with an error leaves Changed false as Open set
  // it.
  bool changed = false;
  if (const auto e = ApplyHoleProperties(
          p_.Model, component_,
          {StdText(Edit3->text()), StdText(Edit4->text()), StdText(Edit1->text()), StdText(Edit2->text())}, Unit(),
          changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- TViaWindow ----

TViaWindow::TViaWindow(LayoutProgram& p, const char* objectName, const char* caption,
                       const char* group, std::initializer_list<const char*> items,
                       const char* const labels[5], QWidget* parent)
    : TPropertyWindow(p, objectName, caption, parent) {
  // Builds the part shared by TForm18 and TForm8. The OK button is created here but not connected
  // or placed: each derived constructor does both, and applies its own texts once its controls
  // exist.
  ComboBox1 = Choice("ComboBox1", {"Сквозные", "Только в слоях"});
  Edit1 = LengthBox("Edit1");
  Edit2 = LengthBox("Edit2");
  RadioGroup1 = new commonui::RadioGroup(this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setTitle(QString::fromUtf8(group));
  QStringList texts;
  for (const char* item : items) texts << QString::fromUtf8(item);
  RadioGroup1->SetItems(texts);
  Button1 = Button("Button1", "OK");
  Button2 = Button("Button2", "Отмена");
  auto* g = new QGridLayout;
  // The object names come from the caller because the two windows number their labels differently.
  // They are read as type, outer diameter, its unit, hole, its unit.
  Row(g, 0, NamedLabel(labels[0], "Тип:"), ComboBox1);
  Row(g, 1, NamedLabel(labels[1], "Внешний диаметр:"), Edit1, UnitLabel(labels[2]));
  Row(g, 2, NamedLabel(labels[3], "Отверстие:"), Edit2, UnitLabel(labels[4]));
  // Kept as a member so that the derived constructors can add their rows below the radio group.
  top_ = new QVBoxLayout(this);
  top_->addLayout(g);
  top_->addWidget(RadioGroup1);
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  platform::CentreOnScreen(this);
}

TViaBoxes TViaWindow::Boxes() const {
  // A type box without a choice counts as 0, through vias.
  return {ComboBox1->currentIndex() == 1 ? 1 : 0, StdText(Edit1->text()), StdText(Edit2->text())};
}

// Fills only the shared boxes. The radio group is left to the derived windows, which treat it
// differently.
void TViaWindow::ShowBoxes(const TViaBoxes& b) {
  ComboBox1->setCurrentIndex(b.ComboBox1);
  Edit1->setText(QText(b.Edit1));
  Edit2->setText(QText(b.Edit2));
  ApplyUnitLabels();
}

// ---- TForm18 ----

namespace {
// In the order TViaWindow reads them: entries 2 and 4 are the unit labels, the others captions.
const char* const kNetViaLabels[5] = {"StaticText1", "StaticText2", "Label1", "StaticText3", "Label2"};
// Here the unit labels are StaticText1 and StaticText3, so the entries must not be sorted by
// number.
const char* const kViaDefaultLabels[5] = {"StaticText2", "StaticText4", "StaticText1", "StaticText5",
                                          "StaticText3"};
}  // namespace

TForm18::TForm18(LayoutProgram& p, QWidget* parent)
    : TViaWindow(p, "Form18", "", "Применить", {"Текущая точка", "Трасса", "Вся сеть"},
                 kNetViaLabels, parent) {
  // Set once, as Open does not touch the group: a window opened again still has the scope chosen
  // last time.
  RadioGroup1->SetItemIndex(0);
  CheckBox1 = new QCheckBox(QString::fromUtf8("По умолчанию для сети"), this);
  CheckBox1->setObjectName("CheckBox1");
  top_->addWidget(CheckBox1);
  top_->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  ApplyTexts(kFormNetVias);
}

// Shows one net's via. The net's number is kept for OK, which applies the boxes to the scope
// chosen in the radio group.
bool TForm18::Open(int net) {
  Changed = false;
  if (!IsLiveSlot(p_.Model.BoardNets, net)) return false;
  net_ = net;
  const TNet& n = p_.Model.BoardNets[static_cast<std::size_t>(net)];
  setWindowTitle(QText(n.name) + QStringLiteral(" - ") + Message(kMsgNetVias));
  const TVia v = ShownNetVia(n);
  ShowBoxes(ViaBoxes(v, Unit()));
  // Ticked when the via on show is already the net's default, so the box reflects the present
  // state and not the last choice.
  CheckBox1->setChecked(IsNetDefaultVia(n, v));
  return true;
}

void TForm18::Button1Click() {
  bool changed = false;
  // No chosen item (-1) is taken as the first one, the current point, which is the narrowest
  // scope.
  if (const auto e = ApplyNetVia(p_.Model, net_, std::max(0, RadioGroup1->ItemIndex()),
                                 CheckBox1->isChecked(), Boxes(), Unit(), changed)) {
    ShowBoxError(*e);
    return;
  }
  Changed = changed;
  if (Changed) CommitBoardEdit();
  accept();
}

// ---- TForm8 ----

TForm8::TForm8(LayoutProgram& p, QWidget* parent)
    : TViaWindow(p, "Form8", "Межслойные переходы", "Область применения",
                 {"Не применять", "Только к стандартным", "Ко всем переходам"}, kViaDefaultLabels,
                 parent) {
  top_->addLayout(ButtonRow(Button1, Button2));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  ApplyTexts(kFormViaDefaults);
}

// Shows the program's via defaults; there is no board object to look up, so it cannot fail.
void TForm8::ShowViaDefaults() {
  Changed = false;
  const LayoutSettings& s = p_.Settings;
  // The braces follow the order through, diameter, ring. TViaDefaults in Button1Click starts with
  // the diameter instead, so the two lists cannot be copied from one another.
  ShowBoxes(ViaBoxes({s.DefaultViaThrough, s.DefaultViaDiameter, s.DefaultViaRing}, Unit()));
  // A stored scope outside the three items shows as the nearest one, for example 7 as 2.
  RadioGroup1->SetItemIndex(std::clamp(s.ViaApplyScope, 0, 2));
}

void TForm8::Button1Click() {
  LayoutSettings& s = p_.Settings;
  // Starts from the present settings and is copied back only after success, so an error leaves the
  // defaults untouched.
  TViaDefaults d{s.DefaultViaDiameter, s.DefaultViaRing, s.DefaultViaThrough, s.ViaApplyScope};
  bool boardChanged = false;
  if (const auto e = ApplyViaDefaults(p_.Model, Boxes(), std::max(0, RadioGroup1->ItemIndex()),
                                      Unit(), d, boardChanged)) {
    ShowBoxError(*e);
    return;
  }
  s.DefaultViaDiameter = d.DefaultViaDiameter;
  s.DefaultViaRing = d.DefaultViaRing;
  s.DefaultViaThrough = d.DefaultViaThrough;
  s.ViaApplyScope = d.ViaApplyScope;
  // Tells only whether vias on the board were altered. The defaults may have changed while this is
  // false, and then there is no board edit to commit.
  Changed = boardChanged;
  if (Changed) CommitBoardEdit();
  p_.View.Flags.RedrawNeeded = true;
  accept();
}

}  // namespace layout
