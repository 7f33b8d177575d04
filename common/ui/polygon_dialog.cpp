/*
 * Lets the user shape a polygon, either regular from a side count and an alignment or point by
 * point, and shows it as a list and a preview. PolygonVertices is the shared state: handlers
 * change it first, then rebuild the list and redraw the picture from it. List row i stands for
 * vertex i, and PolygonSelected names the vertex the X and Y boxes edit, -1 for none. Each showing
 * starts in FormShow, which picks the mode from whether vertices are already there; the outcome is
 * left in PolygonAccepted and PolygonVertices.
 */
#include "common/ui/polygon_dialog.h"

#include "common/ui/length_box.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "common/color.h"
#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "platform/window_rules.h"

namespace commonui {
namespace {

constexpr int kPreviewSize = 160;
constexpr common::TColor kNavy = common::RGB(0, 0, 128);
constexpr common::TColor kRed = common::RGB(255, 0, 0);

using platform::qt::Q;

}  // namespace

// The separator is read before the body runs because the key filters of the X and Y boxes are
// built with it. Signals are connected last, so filling the controls here runs no handler on a
// half-built window.
TPPForm::TPPForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      separator_(common::LocaleDecimalSeparator()) {
  setObjectName("PPForm");
  setWindowTitle(QString::fromUtf8("Вершины многоугольника"));
  // "Отмена" keeps the list, and the count and alignment the pads drawn without vertices follow.
  platform::KeepTypingWhenGivenUp(this);

  RadioGroup1 = new RadioGroup(this);
  RadioGroup1->setTitle(QString::fromUtf8("Режим"));
  RadioGroup1->SetItems({QString::fromUtf8("Равносторонний"), QString::fromUtf8("По точкам")});
  RadioGroup1->SetItemIndex(0);

  GroupBox1 = new QGroupBox(QString::fromUtf8("Равносторонний"), this);
  StaticText1 = new QLabel(QString::fromUtf8("Число сторон"), GroupBox1);
  Edit1 = new QLineEdit(QStringLiteral("8"), GroupBox1);
  FilterDigitKeys(Edit1);
  StaticText2 = new QLabel(QString::fromUtf8("Выравнивание"), GroupBox1);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->addItems({QString::fromUtf8("Вершина"), QString::fromUtf8("Грань")});
  ComboBox1->setCurrentIndex(1);

  GroupBox2 = new QGroupBox(QString::fromUtf8("По точкам"), this);
  ListBox1 = new QListWidget(GroupBox2);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setEnabled(false);
  Button1 = new QPushButton(QString::fromUtf8("Добавить"), GroupBox2);
  Button5 = new QPushButton(QString::fromUtf8("Вставить"), GroupBox2);
  Button2 = new QPushButton(QString::fromUtf8("Удалить"), GroupBox2);
  Button1->setEnabled(false);
  Button2->setEnabled(false);
  StaticText3 = new QLabel(QStringLiteral("X:"), GroupBox2);
  Edit2 = new QLineEdit(QStringLiteral("0"), GroupBox2);
  Edit2->setEnabled(false);
  Label1 = new QLabel(GroupBox2);
  StaticText6 = new QLabel(QStringLiteral("Y:"), GroupBox2);
  Edit3 = new QLineEdit(QStringLiteral("0"), GroupBox2);
  Edit3->setEnabled(false);
  Label2 = new QLabel(GroupBox2);
  for (QLineEdit* e : {Edit2, Edit3}) FilterFloatKeys(e, separator_);

  Bevel5 = new QFrame(this);
  Bevel5->setFrameShape(QFrame::Box);
  // Two pixels more than the picture: a one-pixel border on each side, with the image label placed
  // at (1, 1) inside it.
  Bevel5->setFixedSize(kPreviewSize + 2, kPreviewSize + 2);
  Image1 = new QLabel(Bevel5);
  Image1->setGeometry(1, 1, kPreviewSize, kPreviewSize);
  preview_ = QImage(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
  preview_.fill(Qt::white);

  Button3 = new QPushButton(QStringLiteral("OK"), this);
  Button4 = new QPushButton(QString::fromUtf8("Отмена"), this);

  // The language tables find the controls by their names.
  const std::pair<QObject*, const char*> named[] = {
      {RadioGroup1, "RadioGroup1"}, {GroupBox1, "GroupBox1"}, {StaticText1, "StaticText1"},
      {Edit1, "Edit1"}, {StaticText2, "StaticText2"}, {ComboBox1, "ComboBox1"},
      {GroupBox2, "GroupBox2"}, {ListBox1, "ListBox1"}, {Button1, "Button1"},
      {Button5, "Button5"}, {Button2, "Button2"}, {StaticText3, "StaticText3"}, {Edit2, "Edit2"},
      {Label1, "Label1"}, {StaticText6, "StaticText6"}, {Edit3, "Edit3"}, {Label2, "Label2"},
      {Bevel5, "Bevel5"}, {Image1, "Image1"}, {Button3, "Button3"}, {Button4, "Button4"},
  };
  for (const auto& [control, name] : named) control->setObjectName(QLatin1String(name));

  auto* g1 = new QGridLayout(GroupBox1);
  g1->addWidget(StaticText1, 0, 0);
  g1->addWidget(Edit1, 0, 1);
  g1->addWidget(StaticText2, 1, 0);
  g1->addWidget(ComboBox1, 1, 1);
  auto* g2 = new QGridLayout(GroupBox2);
  g2->addWidget(ListBox1, 0, 0, 1, 3);
  g2->addWidget(Button1, 1, 0);
  g2->addWidget(Button5, 1, 1);
  g2->addWidget(Button2, 1, 2);
  g2->addWidget(StaticText3, 2, 0);
  g2->addWidget(Edit2, 2, 1);
  g2->addWidget(Label1, 2, 2);
  g2->addWidget(StaticText6, 3, 0);
  g2->addWidget(Edit3, 3, 1);
  g2->addWidget(Label2, 3, 2);
  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  auto* right = new QVBoxLayout;
  right->addWidget(Bevel5);
  right->addStretch();
  right->addWidget(Button3);
  right->addWidget(Button4);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(right);
  // The window takes the size its layout asks for and cannot be resized by hand; longer texts set
  // later make it grow.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Needs Label1 and Label2 to exist already, and gives unitFactor_ a value before any length is
  // read or shown.
  ApplyUnitLabels(common::DisplayUnit::Mm);
  PolygonListReady = true;

  // idClicked reports a click by the user; a button checked from code with setChecked does not
  // raise it.
  connect(RadioGroup1->Buttons(), &QButtonGroup::idClicked, this,
          platform::Guarded([this](int) { RadioGroup1Click(); }));
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { Edit1Change(); }));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          platform::Guarded([this](int) { ComboBox1Change(); }));
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button5, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button5Click(); }));
  connect(Button2, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button2Click(); }));
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, platform::Guarded([this] { ListBox1Click(); }));
  // textChanged also fires when code sets the text, hence PolygonListReady and the signal blockers
  // around such changes. Both boxes share one handler, which reads the two together.
  connect(Edit2, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { Edit2Change(); }));
  connect(Edit3, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) { Edit2Change(); }));
  connect(Button3, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button3Click(); }));
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));

  platform::CentreOnScreen(this);
}

// Changes the factor and the two labels alone. List lines and box texts already on screen keep
// their old unit until they are written again, as the next showing does.
void TPPForm::ApplyUnitLabels(common::DisplayUnit unit) {
  unitFactor_ = common::UnitFactorOf(unit);
  const QString name = QString::fromUtf8(common::UnitName(unit).data(),
                                         static_cast<qsizetype>(common::UnitName(unit).size()));
  Label1->setText(name);
  Label2->setText(name);
}

// Reads the count box strictly: the number must fill the whole trimmed text. " 12 " gives 12,
// while "12a" throws because reading stops at the a, and a number too long for an int throws
// through ec.
common::TPolygonStyle TPPForm::PolygonStyle() const {
  const std::string text = Edit1->text().trimmed().toStdString();
  int count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  // More vertices than a pad polygon can store in a file would only exhaust the memory.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      count > common::kIntMax)
    throw common::ConversionError(text);
  common::TPolygonStyle style;
  style.count = count;
  style.alignment = ComboBox1->currentIndex() == 0 ? common::PolygonAlignment::Vertex
                                                   : common::PolygonAlignment::Edge;
  return style;
}

// The form of PolygonStyle for callers that want to test the count box: an unreadable count comes
// back as nothing instead of an exception.
std::optional<common::TPolygonStyle> TPPForm::CurrentPolygonStyle() const {
  try {
    return PolygonStyle();
  } catch (const common::ConversionError&) {
    return std::nullopt;
  }
}

void TPPForm::SetAlignmentItems(const QStringList& items) {
  // Clearing and refilling the box changes its index, and ComboBox1Change would then replace the
  // present vertices with a regular polygon.
  const QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  ComboBox1->addItems(items);
  // Item 1 is the edge alignment, the same default as in the constructor. The order of the items
  // matters, since PolygonStyle reads the index and not the text.
  ComboBox1->setCurrentIndex(items.size() > 1 ? 1 : 0);
}

// PolygonStyle throws before the assignment, so an unreadable count leaves the present vertices
// untouched. The size comes from PolygonWidth and PolygonHeight, which must be set beforehand.
void TPPForm::MakeRegularPolygon() {
  PolygonVertices = common::MakeRegularPolygon(PolygonStyle(), PolygonWidth, PolygonHeight);
}

// The index must be a valid one, as it is not checked here. Numbering on screen starts at 1, so
// vertex 0 reads as 1.
QString TPPForm::VertexLine(int index) const {
  const common::TDPoint& v = PolygonVertices[static_cast<std::size_t>(index)];
  return QString::number(index + 1) + " (X" +
         Q(common::FormatLength(v.x, unitFactor_, separator_)) + "; Y" +
         Q(common::FormatLengthY(v.y, unitFactor_, separator_));
}

void TPPForm::ShowPolygonVertices() {
  // Clearing a list with selected rows would raise itemSelectionChanged and run ListBox1Click in
  // the middle of the rebuild. The rebuilt list has no row selected.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (int i = 0; i < static_cast<int>(PolygonVertices.size()); ++i)
    ListBox1->addItem(VertexLine(i));
}

void TPPForm::DrawPolygonPreview() {
  preview_.fill(Qt::white);
  // The floor of 0.1 keeps the division below from meeting zero when there are no vertices or all
  // of them lie at the origin.
  double a = 0.1;
  double b = 0.1;
  for (const common::TDPoint& v : PolygonVertices) {
    a = std::max(a, std::fabs(v.x));
    b = std::max(b, std::fabs(v.y));
  }
  const int w = preview_.width();
  const int h = preview_.height();
  // The larger half-extent fills 1/2.2 of the width, a little under half, which leaves a margin.
  // With a farthest coordinate of 10 the scale is 160 / 10 / 2.2, about 7.27, so x = 10 lands on
  // pixel 153 and x = -10 on pixel 7.
  previewScale_ = w / std::max(a, b) / 2.2;
  const auto px = [&](double x) { return common::RoundInt(x * previewScale_ + w / 2.0); };
  // Not flipped: a vertex's y grows downwards like the image's rows, and the sign is turned only
  // for the texts the user sees.
  const auto py = [&](double y) { return common::RoundInt(y * previewScale_ + h / 2.0); };
  {
    platform::QtCanvas canvas(preview_);
    if (!PolygonVertices.empty()) {
      canvas.pen.color = kNavy;
      canvas.brush.color = kNavy;
      canvas.brush.style = platform::BrushStyle::Solid;
      std::vector<platform::Point> pts;
      for (const common::TDPoint& v : PolygonVertices) pts.push_back({px(v.x), py(v.y)});
      canvas.Polygon(pts);
    }
    // The nominal width and height as an outline around the origin, drawn after the filled polygon
    // so that it stays visible on top.
    canvas.pen.color = kRed;
    const int x1 = px(-PolygonWidth / 2);
    const int y1 = py(-PolygonHeight / 2);
    const int x2 = px(PolygonWidth / 2);
    const int y2 = py(PolygonHeight / 2);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y1);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x1, y2);
    canvas.LineTo(x1, y1);
    // Drawing is finished before the image is turned into a pixmap for the label.
    canvas.End();
  }
  Image1->setPixmap(QPixmap::fromImage(preview_));
}

// Mode 0 opens the count and alignment, mode 1 the list, its buttons and the coordinate boxes; one
// group is always off while the other is on.
void TPPForm::EnablePolygonModeControls() {
  const bool regular = RadioGroup1->ItemIndex() == 0;
  Edit1->setEnabled(regular);
  ComboBox1->setEnabled(regular);
  for (QWidget* w : {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(Button1),
                     static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button5),
                     static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3)})
    w->setEnabled(!regular);
}

void TPPForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window
  // returns, and must not reset an edit in progress. The guard is there because FormShow can throw
  // on the count box and an exception must not pass through Qt's event handling.
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

void TPPForm::FormShow() {
  // Cleared before the generator can fail on the count box, so that an earlier "OK" is never
  // taken for this showing's.
  PolygonAccepted = false;
  PolygonSelected = -1;
  // The X and Y boxes show the picked vertex: with none picked yet they show what they show at
  // the first showing, not a vertex picked (or coordinates typed) at a showing given up.
  for (QLineEdit* box : {Edit2, Edit3}) {
    const QSignalBlocker block(box);
    box->setText(QStringLiteral("0"));
  }
  // Existing vertices are opened as points, even if they were once generated, since nothing here
  // records how they came about. An empty list starts from the regular polygon.
  if (!PolygonVertices.empty()) {
    RadioGroup1->SetItemIndex(1);
  } else {
    if (Edit1->text().isEmpty()) {
      // Without the blocker Edit1Change would already build and draw the polygon here, before the
      // mode is set.
      const QSignalBlocker block(Edit1);
      Edit1->setText(QStringLiteral("8"));
    }
    RadioGroup1->SetItemIndex(0);
    MakeRegularPolygon();
  }
  EnablePolygonModeControls();
  ShowPolygonVertices();
  DrawPolygonPreview();
}

// Going to the regular mode replaces the points by a generated polygon. Going to the points mode
// changes no vertex, so the regular polygon serves as the starting shape.
void TPPForm::RadioGroup1Click() {
  EnablePolygonModeControls();
  if (RadioGroup1->ItemIndex() == 0) {
    MakeRegularPolygon();
    ShowPolygonVertices();
    DrawPolygonPreview();
    PolygonSelected = -1;  // the list was rebuilt
  }
}

// If the count does not read, for example while the box is empty, the exception leaves before
// anything is rebuilt, and the list, preview and picked vertex stay as they were.
void TPPForm::Edit1Change() {
  MakeRegularPolygon();
  ShowPolygonVertices();
  DrawPolygonPreview();
  // The list was rebuilt: a vertex picked before may no longer exist.
  PolygonSelected = -1;
}

void TPPForm::ComboBox1Change() { Edit1Change(); }

// Gives nothing when a coordinate is beyond reach, and throws ConversionError when a box does not
// read. X is tested first, so with both beyond reach the message and the focus go to the X box. A
// typed Y of 5 is stored as a negative y.
std::optional<common::TDPoint> TPPForm::TypedVertex(bool tell) {
  const common::TDPoint v{BoxLength(Edit2, unitFactor_), -BoxLength(Edit3, unitFactor_)};
  QLineEdit* beyond = !common::InReach(v.x) ? Edit2 : !common::InReach(v.y) ? Edit3 : nullptr;
  if (beyond == nullptr) return v;
  if (tell) {
    platform::ShowMessage(common::OutOfReachText(beyond->text().toStdString()));
    beyond->setFocus();
    beyond->selectAll();
  }
  return std::nullopt;
}

void TPPForm::Button1Click() {
  const auto v = TypedVertex(true);
  if (!v) return;
  // Appending moves no earlier vertex, so PolygonSelected still names the same one.
  PolygonVertices.push_back(*v);
  ShowPolygonVertices();
  DrawPolygonPreview();
}

void TPPForm::Button5Click() {
  std::optional<common::TDPoint> v;
  try {
    v = TypedVertex(true);
  } catch (const common::ConversionError&) {
    // Text that does not read ends the insertion quietly, unlike in Button1Click, where the
    // exception goes on to the guard.
    return;
  }
  if (!v) return;
  // The new vertex goes in front of the picked one, or to the front when none is picked. With
  // index 2 picked it becomes index 2 and the old one moves to 3, so the boxes then edit the new
  // vertex.
  if (PolygonSelected < 0) PolygonSelected = 0;
  PolygonSelected = std::min(PolygonSelected, static_cast<int>(PolygonVertices.size()));
  PolygonVertices.insert(PolygonVertices.begin() + PolygonSelected, *v);
  ShowPolygonVertices();
  DrawPolygonPreview();
}

void TPPForm::Button2Click() {
  // Runs from the last row down so that an erasure shifts only rows already dealt with: for rows 1
  // and 3, erasing 3 leaves row 1 in place. The list itself is rebuilt after the loop, which keeps
  // rows and indices in step until then.
  for (int i = ListBox1->count() - 1; i >= 0; --i) {
    if (ListBox1->item(i)->isSelected() && i < static_cast<int>(PolygonVertices.size()))
      PolygonVertices.erase(PolygonVertices.begin() + i);
  }
  // The picked index may now be past the end or name another vertex.
  PolygonSelected = -1;
  ShowPolygonVertices();
  DrawPolygonPreview();
}

void TPPForm::ListBox1Click() {
  // Filling the X box fires Edit2Change while the Y box still holds the former vertex's value;
  // without this flag that value would be written into the newly picked vertex. Each way out of
  // the method must set it again.
  PolygonListReady = false;
  int first = -1;
  // Several rows may be selected for deletion; the boxes take the topmost, so with rows 2 and 4
  // selected they show row 2.
  for (int i = 0; i < ListBox1->count(); ++i) {
    if (ListBox1->item(i)->isSelected()) {
      first = i;
      break;
    }
  }
  if (first < 0 || first >= static_cast<int>(PolygonVertices.size())) {
    PolygonListReady = true;
    return;
  }
  PolygonSelected = first;
  const common::TDPoint& v = PolygonVertices[static_cast<std::size_t>(first)];
  // The Y box shows the vertex's y negated, growing upwards.
  ShowLength(Edit2, v.x, unitFactor_);
  ShowLength(Edit3, -v.y, unitFactor_);
  PolygonListReady = true;
}

void TPPForm::Edit2Change() {
  if (!PolygonListReady || PolygonSelected < 0 ||
      PolygonSelected >= static_cast<int>(PolygonVertices.size()))
    return;
  common::TDPoint& v = PolygonVertices[static_cast<std::size_t>(PolygonSelected)];
  // An empty box or a lone minus sign is a number just begun, so that coordinate keeps its value
  // until there is something to read.
  const std::string xs = Edit2->text().toStdString();
  const std::string ys = Edit3->text().toStdString();
  // A position beyond reach is not taken while it is typed (the vertex keeps its place); Add
  // and Insert tell of it.
  // A key typed into one box reads both: the other, untouched, gives back its coordinate exactly.
  if (!xs.empty() && xs != "-") {
    const double x = BoxLength(Edit2, unitFactor_);
    if (common::InReach(x)) v.x = x;
  }
  if (!ys.empty() && ys != "-") {
    const double y = -BoxLength(Edit3, unitFactor_);
    if (common::InReach(y)) v.y = y;
  }
  // Rewrites the one row in place; ShowPolygonVertices would clear the list and lose the selection
  // while the user is typing.
  if (QListWidgetItem* item = ListBox1->item(PolygonSelected)) item->setText(VertexLine(PolygonSelected));
  DrawPolygonPreview();
}

void TPPForm::Button3Click() {
  // The sides are drawn as they are typed: a count past what a polygon holds is refused here,
  // with a word, rather than the polygon of the last count that could be drawn handed back.
  if (RadioGroup1->ItemIndex() == 0 && !CurrentPolygonStyle()) {
    const std::string typed = Edit1->text().trimmed().toStdString();
    // Digits alone that still failed mean a number too large, so the out-of-reach text is shown;
    // an empty box or other characters get the conversion error's text.
    bool number = !typed.empty();
    for (const char c : typed) number = number && c >= '0' && c <= '9';
    platform::ShowMessage(number ? common::OutOfReachText(typed)
                                 : common::ConversionError(typed).what());
    Edit1->setFocus();
    Edit1->selectAll();
    return;
  }
  // Set ahead of accept(), which emits its signals at once, so that whoever listens to them
  // already finds the flag true.
  PolygonAccepted = true;
  accept();
}

// PolygonAccepted stays false, as FormShow left it.
void TPPForm::Button4Click() { reject(); }

}  // namespace commonui
