/*
 * Runs two modal dialogs: one edits a shape's points, line width and colours, the other five line
 * sizes of the program. Open fills the boxes, and OK asks a checking function whether it refuses
 * one: a refused box gets the focus and the dialog stays, otherwise the values are applied and the
 * dialog is accepted. The shape dialog gathers its edits in State and hands them to the document
 * on OK. Its filling_ flag marks texts set by the code, so that they are not taken for typing.
 */
#include "rozararez/shell/shape_windows.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QPixmap>
#include <QPushButton>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "rozararez/shell/texts.h"
#include "rozararez/shell/window_parts.h"

namespace rozararez {
namespace {

using namespace windowparts;

// A swatch: the colour over the whole image with a black outline.
void PaintSwatch(QLabel* image, common::TColor color) {
  QPixmap pix(image->width() > 0 ? image->width() : 40, image->height() > 0 ? image->height() : 20);
  QPainter painter(&pix);
  painter.setBrush(platform::ToQColor(color));
  painter.setPen(Qt::black);
  // The outline is one pixel wide, so the rectangle ends at width - 1: on 40 by 20 it runs from
  // 0,0 to 39,19 and its right and bottom lines stay on the pixmap.
  painter.drawRect(0, 0, pix.width() - 1, pix.height() - 1);
  painter.end();
  image->setPixmap(pix);
}

}  // namespace

// ---- TForm9 ----

TForm9::TForm9(RozararezProgram& p, SchemDocumentUi& ui, QWidget* parent)
    : QDialog(parent), p_(p), ui_(ui) {
  setObjectName("TForm9");
  setWindowTitle(QString::fromUtf8("Свойства фигуры"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  // Button1Click looks up a refused box by object name, so these names have to agree with the ones
  // BadShapeDialogBox returns.
  Edit1 = LengthBox(this, "Edit1");
  Edit2 = LengthBox(this, "Edit2");
  Edit3 = LengthBox(this, "Edit3");
  Label1 = Named(new QLabel(this), "Label1");
  Label2 = Named(new QLabel(this), "Label2");
  Label3 = Named(new QLabel(this), "Label3");
  Image1 = Named(new QLabel(this), "Image1");
  Image2 = Named(new QLabel(this), "Image2");
  for (QLabel* image : {Image1, Image2}) {
    image->setFixedSize(40, 20);
    // QLabel has no click signal, so the dialog watches the swatches' mouse presses in
    // eventFilter.
    image->installEventFilter(this);
  }
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(this, "StaticText1", "Координаты точек"), 0, 0, 1, 3);
  grid->addWidget(ListBox1, 1, 0, 1, 3);
  grid->addWidget(Caption(this, "StaticText2", "X:"), 2, 0);
  grid->addWidget(Edit1, 2, 1);
  grid->addWidget(Label1, 2, 2);
  grid->addWidget(Caption(this, "StaticText3", "Y:"), 3, 0);
  grid->addWidget(Edit2, 3, 1);
  grid->addWidget(Label2, 3, 2);
  grid->addWidget(Caption(this, "StaticText6", "Толщина линий:"), 4, 0);
  grid->addWidget(Edit3, 4, 1);
  grid->addWidget(Label3, 4, 2);
  grid->addWidget(Caption(this, "StaticText8", "Цвет линий:"), 5, 0);
  grid->addWidget(Image1, 5, 1);
  grid->addWidget(Caption(this, "StaticText9", "Цвет заливки:"), 6, 0);
  grid->addWidget(Image2, 6, 1);
  grid->addWidget(Button1, 7, 1);
  grid->addWidget(Button2, 7, 2);

  // The signal also fires when the code changes the current line, and clearing the list reports
  // row -1; filling_ drops both while FillList runs.
  connect(ListBox1, &QListWidget::currentRowChanged, this, platform::Guarded([this](int row) {
            if (!filling_) ListBox1Click(row);
          }));
  connect(Edit1, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) {
            if (!filling_) Edit1Change();
          }));
  connect(Edit2, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) {
            if (!filling_) Edit2Change();
          }));
  connect(Edit3, &QLineEdit::textChanged, this, platform::Guarded([this](const QString&) {
            if (!filling_) State.attributesChanged = true;
          }));
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button2Click(); }));
  commonui::ApplyLanguageForm(this, p_.Lang, LanguageProgram(), kLangShapeProperties);
  platform::CentreOnScreen(this);
}

// Replaces State as a whole, so nothing from an earlier showing carries over. The coordinate boxes
// stay empty and disabled until ListBox1Click finds a point chosen.
void TForm9::Open(int shape) {
  const RozararezSettings& s = p_.Settings;
  const char sep = common::LocaleDecimalSeparator();
  State = OpenShapeDialog(p_.Document.Model, shape, s.UnitFactor, sep);
  filling_ = true;
  for (QLabel* l : {Label1, Label2, Label3}) l->setText(Q(s.UnitLabel));
  Edit3->setText(Q(State.Edit3));
  Edit1->clear();
  Edit2->clear();
  Edit1->setEnabled(false);
  Edit2->setEnabled(false);
  // filling_ is a plain flag and not a counter: FillList ends by clearing it, so it is called
  // after this block and not inside it.
  filling_ = false;
  FillList();
  {
    // No line is current at opening, and none becomes current when the list takes the focus:
    // a click chooses, also on the line chosen when the window last closed.
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentIndex(QModelIndex());
  }
  PaintSwatches();
}

void TForm9::FillList() {
  const std::vector<std::string> lines =
      ShapePointLines(State, p_.Settings.UnitFactor, common::LocaleDecimalSeparator());
  filling_ = true;
  // With an unchanged number of points the texts are replaced in place. Rebuilding the list would
  // drop its current line, and FillList runs while the user types a coordinate of that very line.
  if (ListBox1->count() == static_cast<int>(lines.size())) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      ListBox1->item(static_cast<int>(i))->setText(Q(lines[i]));
  } else {
    ListBox1->clear();
    for (const std::string& l : lines) ListBox1->addItem(Q(l));
  }
  filling_ = false;
}

void TForm9::PaintSwatches() {
  PaintSwatch(Image1, State.lineColor);
  PaintSwatch(Image2, State.fillColor);
}

// A row of -1 means no current line. The boxes are filled under filling_, because otherwise
// Edit1Change would take the displayed, formatted coordinate for a typed one and pass it to State.
void TForm9::ListBox1Click(int row) {
  const TPointBoxes b =
      ChooseShapePoint(State, row, p_.Settings.UnitFactor, common::LocaleDecimalSeparator());
  filling_ = true;
  Edit1->setText(Q(b.Edit1));
  Edit2->setText(Q(b.Edit2));
  Edit1->setEnabled(State.chosen >= 0);
  Edit2->setEnabled(State.chosen >= 0);
  filling_ = false;
  FillList();
}

// Runs at each change of the text, so half-typed numbers come through here too. The list is
// refreshed only when TypeShapePointX reports true.
void TForm9::Edit1Change() {
  if (TypeShapePointX(State, Edit1->text().toStdString(), p_.Settings.UnitFactor,
                      common::LocaleDecimalSeparator()))
    FillList();
}

void TForm9::Edit2Change() {
  if (TypeShapePointY(State, Edit2->text().toStdString(), p_.Settings.UnitFactor,
                      common::LocaleDecimalSeparator()))
    FillList();
}

// The colour dialog works on a copy, so a cancelled choice leaves State as it was. ChooseColor is
// tested first because calling an empty std::function throws.
void TForm9::Image1Click() {
  common::TColor c = State.lineColor;
  if (!ChooseColor || !ChooseColor(c)) return;
  State.lineColor = c;
  State.attributesChanged = true;
  PaintSwatches();
}

void TForm9::Image2Click() {
  common::TColor c = State.fillColor;
  if (!ChooseColor || !ChooseColor(c)) return;
  State.fillColor = c;
  State.attributesChanged = true;
  PaintSwatches();
}

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto run = platform::Guarded([this, watched] {
      if (watched == Image1) Image1Click();
      if (watched == Image2) Image2Click();
    });
    if (watched == Image1 || watched == Image2) {
      run();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm9::Button1Click() {
  // Typing in the width box has only raised a flag until now, so its text must enter State before
  // the check reads it.
  State.Edit3 = Edit3->text().toStdString();
  const char sep = common::LocaleDecimalSeparator();
  const std::string bad = BadShapeDialogBox(State, sep, p_.Settings.UnitFactor);
  if (!bad.empty()) {
    FocusRefusedBox(findChild<QLineEdit*>(Q(bad)));
    return;
  }
  ApplyShapeDialogCommand(p_.Document, State, p_.Settings.UnitFactor, sep, ui_);
  accept();
}

void TForm9::Button2Click() { reject(); }

// ---- TForm17 ----

TForm17::TForm17(RozararezProgram& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName("TForm17");
  setWindowTitle(QString::fromUtf8("Ширина линий"));
  setModal(true);
  static const char* const kCaptions[5][2] = {{"StaticText1", "Связи:"},
                                              {"StaticText2", "Шины:"},
                                              {"StaticText3", "Таблицы:"},
                                              {"StaticText4", "Рамка и штамп:"},
                                              {"StaticText9", "Диаметр узлов:"}};
  static const char* const kEdits[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
  static const char* const kLabels[5] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
  auto* grid = new QGridLayout(this);
  // The row number is the index into everything: row 0 is wires, 1 buses, 2 tables, 3 frame and
  // stamp, 4 junctions, the order of WidthsOf. Moving a caption without its width would store a
  // value under another setting.
  for (int i = 0; i < 5; ++i) {
    Edits[i] = LengthBox(this, kEdits[i]);
    Labels[i] = Named(new QLabel(this), kLabels[i]);
    grid->addWidget(Caption(this, kCaptions[i][0], kCaptions[i][1]), i, 0);
    grid->addWidget(Edits[i], i, 1);
    grid->addWidget(Labels[i], i, 2);
  }
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QString::fromUtf8("Отмена"), this), "Button2");
  grid->addWidget(Button1, 5, 1);
  grid->addWidget(Button2, 5, 2);
  connect(Button1, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          platform::Guarded([this](bool) { Button2Click(); }));
  commonui::ApplyLanguageForm(this, p_.Lang, LanguageProgram(), kLangLineWidths);
  platform::CentreOnScreen(this);
}

namespace {

TLineWidths WidthsOf(const RozararezSettings& s) {
  return {s.WireLineWidth, s.BusLineWidth, s.TableLineWidth, s.FrameLineWidth, s.JunctionSize};
}

}  // namespace

void TForm17::Open() {
  const RozararezSettings& s = p_.Settings;
  const auto texts = LineWidthTexts(WidthsOf(s), s.UnitFactor, common::LocaleDecimalSeparator());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Edits[i]->setText(Q(texts[i]));
    Labels[i]->setText(Q(s.UnitLabel));
  }
}

void TForm17::Button1Click() {
  RozararezSettings& s = p_.Settings;
  TLineWidths w = WidthsOf(s);
  std::array<std::string, 5> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Edits[i]->text().toStdString();
  const char sep = common::LocaleDecimalSeparator();
  // A negative result means that no box is refused; otherwise it is the index of the box. The
  // settings have not been written yet, so returning here leaves them untouched.
  const int bad = BadLineWidthBox(texts, sep, s.UnitFactor);
  if (bad >= 0) {
    FocusRefusedBox(Edits[static_cast<std::size_t>(bad)]);
    return;
  }
  const TLineWidths stored = w;
  ApplyLineWidths(w, texts, s.UnitFactor, sep);
  // A box still showing its width keeps it exactly: it shows the width rounded to the unit.
  const auto shown = LineWidthTexts(stored, s.UnitFactor, sep);
  // The comparison is on the text, not the number. If a width of 0.0131 units shows as "0.013",
  // for instance, leaving the box alone restores 0.0131 exactly, while typing "0.02" keeps the
  // converted value. Without this, pressing OK on an untouched window would shift the widths.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == shown[i]) w[i] = stored[i];
  s.WireLineWidth = w[0];
  s.BusLineWidth = w[1];
  s.TableLineWidth = w[2];
  s.FrameLineWidth = w[3];
  s.JunctionSize = w[4];
  // The model draws with the options: the widths take effect at the next repaint.
  SchOptions& o = p_.Document.Options;
  // The settings and the drawing options are separate copies under partly different names,
  // FrameLineWidth going to StampLineWidth and JunctionSize to JunctionDiameter. Writing only one
  // of them would leave the drawing and the settings apart.
  o.NetLineWidth = w[0];
  o.BusLineWidth = w[1];
  o.TableLineWidth = w[2];
  o.StampLineWidth = w[3];
  o.JunctionDiameter = w[4];
  accept();
}

void TForm17::Button2Click() { reject(); }

}  // namespace rozararez
