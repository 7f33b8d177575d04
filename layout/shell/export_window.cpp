/*
 * Reads and checks the length and size boxes of the export windows, asks for the file to write,
 * and draws the zoomable preview. An out-of-range value travels as ExportOutOfReach, a kind of
 * ConversionError, so one catch handles it together with text that is not a number, and
 * ReportNotANumber picks the message. The preview keeps one view and one image: ShowView must make
 * both before zooming, dragging or resizing can redraw them through Draw. ConfirmAfterBoxChecks
 * ties the box checks to the Enter key.
 */
#include "layout/shell/export_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "common/fieldio.h"
#include "common/rounding.h"
#include "common/ui/length_box.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/key_filter.h"
#include "platform/dialogs.h"
#include "platform/qt_canvas.h"

namespace layout {

bool ExportLengthWithinBound(double length) {
  // The bound is tested on the length and on its negation, so a negative margin is held to the
  // same magnitude as a positive one.
  return common::Within(common::kLengthBound, length) &&
         common::Within(common::kLengthBound, -length);
}

bool ExportSizeWithinBound(double size) {
  // The lower edge is included: 0.0075 passes, while 0.007, zero and negative sizes are refused.
  return size >= kLeastExportSize && ExportLengthWithinBound(size);
}

double HeldExportLength(double length, const QLineEdit* box, bool size) {
  if (size ? ExportSizeWithinBound(length) : ExportLengthWithinBound(length)) return length;
  // The exception carries the box's own text rather than the converted length, so the message
  // quotes what the user typed, in the unit it was typed in.
  throw ExportOutOfReach(box->text().trimmed().toStdString());
}

bool ExportLengthBoxExit(QLineEdit* box, double unitFactor, double setting) {
  if (commonui::LengthWithinBound(box, unitFactor)) return true;
  commonui::ShowLength(box, setting, unitFactor);
  box->selectAll();
  return false;
}

// `taken` belongs to the caller and must outlive a single check: it changes after a text passes,
// so a refusal can put the previous one back. Text that does not parse returns true but leaves
// `taken` alone.
bool ExportSizeBoxExit(QLineEdit* box, double unitFactor, QString& taken) {
  const std::string text = box->text().trimmed().toStdString();
  try {
    if (!ExportSizeWithinBound(common::ParseLength(text, unitFactor, common::LocaleDecimalSeparator()))) {
      platform::ShowMessage(common::OutOfReachText(text));
      box->setText(taken);
      box->setFocus();
      box->selectAll();
      return false;
    }
  } catch (const common::ConversionError&) {
    // Not a number yet: the export that reads it says so.
    return true;
  }
  taken = box->text();
  return true;
}

void ReportNotANumber(const common::ConversionError& e, const std::string& notANumber) {
  // The exception must arrive by reference for this test to work; a copy made as the base class
  // would lose its derived type and be reported as not a number.
  if (dynamic_cast<const ExportOutOfReach*>(&e) != nullptr) {
    platform::ShowMessage(common::OutOfReachText(e.Text()));
    return;
  }
  platform::ShowMessage(notANumber + " \"" + e.Text() + "\"");
}

std::optional<std::filesystem::path> AskExportFile(const std::function<QString()>& dialog,
                                                   const std::string& overwriteQuestion,
                                                   std::string_view defaultExtension) {
  while (true) {
    const QString file = dialog();
    if (file.isEmpty()) return std::nullopt;
    std::filesystem::path path = file.toStdString();
    // The extension is added before the existence test, so the overwrite question concerns the
    // file that will really be written. With ".dxf", "board" becomes "board.dxf", while "board.v2"
    // already has an extension and stays.
    if (!defaultExtension.empty() && path.extension().empty()) path += defaultExtension;
    if (!std::filesystem::exists(path)) return path;
    const auto answer = platform::MessageYesNoCancel(overwriteQuestion);
    if (answer == platform::MsgResult::Cancel) return std::nullopt;
    if (answer != platform::MsgResult::No) return path;
  }
}

QCheckBox* AddExportCheck(QWidget* parent, QBoxLayout* layout, const char* name, const char* text,
                          bool checked) {
  auto* c = Named(new QCheckBox(QString::fromUtf8(text), parent), name);
  c->setChecked(checked);
  layout->addWidget(c);
  return c;
}

std::tuple<QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*, QCheckBox*>
AddExportContents(QWidget* parent, QBoxLayout* layout) {
  const auto check = [&](const char* name, const char* text) {
    return AddExportCheck(parent, layout, name, text, true);
  };
  // Each call also adds its box to the layout. The braces guarantee left-to-right evaluation,
  // which keeps the order on screen equal to the order in the tuple; ordinary function arguments
  // would not promise that.
  return {check("CB_Pads", "Выводы"),     check("CB_Vias", "Переходы"),
          check("CB_Holes", "Отверстия"), check("CB_MtHoles", "Тех. отверстия"),
          check("CB_Text", "Текст"),      check("CB_Tables", "Таблицы"),
          check("CB_Pictures", "Изображения")};
}

TExportPreview::TExportPreview(QWidget* parent, const QString& caption) : QDialog(parent) {
  setWindowTitle(caption);
  setModal(false);
  auto* l = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* label = new QLabel(QStringLiteral("Масштаб:"), this);
  label->setObjectName("StaticText1");
  top->addWidget(label);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  for (const char* z : {"25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%", "600%"})
    ComboBox1->addItem(QString::fromUtf8(z));
  top->addWidget(ComboBox1);
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName("Button1");
  top->addWidget(close);
  l->addLayout(top);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setMinimumSize(640, 480);
  // The picture follows the label's size, never the other way round, so that it fills the
  // window however large it is opened or made.
  Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Image1->installEventFilter(this);
  l->addWidget(Image1, 1);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  // Connected after the items are added, because the first item added to an empty combo box
  // changes its current index and would run this handler during construction.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
    // These factors pair by position with the labels above: index 5 is "200%" and 2. A change to
    // either list must also reach the limit of 9 here and the index ShowView selects.
    static const double kZoom[] = {0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6};
    if (i >= 0 && i < 9) view_.View.Scale = kZoom[i];
    Draw();
  });
}

void TExportPreview::ShowView(const std::function<TExportView(const TView&)>& make) {
  // At least one pixel each way, since an image with a zero side is null and Draw would skip it.
  image_ = QImage(std::max(1, Image1->width()), std::max(1, Image1->height()),
                  QImage::Format_RGB32);
  try {
    view_ = make(TView(nullptr, image_.width(), image_.height()));
  } catch (const common::ConversionError& e) {
    ReportNotANumber(e, NotANumber);
    return;
  }
  view_.View.Scale = 2.0;
  // Signals are held back so that selecting 200% does not draw through the zoom handler; the
  // single Draw below does it, and the scale is set directly above.
  ComboBox1->blockSignals(true);
  ComboBox1->setCurrentIndex(5);
  ComboBox1->blockSignals(false);
  dragging_ = false;
  Draw();
}

void TExportPreview::Draw() {
  if (image_.isNull()) return;
  ++drawCount_;
  image_.fill(Qt::white);
  {
    platform::QtCanvas canvas(image_);
    view_.View.Canvas = &canvas;
    try {
      DrawOn(view_);
    } catch (const common::ConversionError& e) {
      ReportNotANumber(e, NotANumber);
    }
    // Painting has to finish before the image is turned into a pixmap, and the view must not keep
    // a pointer to the canvas, which dies with this block.
    canvas.End();
    view_.View.Canvas = nullptr;
  }
  Image1->setPixmap(QPixmap::fromImage(image_));
}

bool TExportPreview::eventFilter(QObject* o, QEvent* e) {
  if (o != Image1) return QDialog::eventFilter(o, e);
  if (e->type() == QEvent::Resize) {
    if (image_.isNull()) return QDialog::eventFilter(o, e);
    const QSize size = static_cast<QResizeEvent*>(e)->size();
    if (size.width() < 1 || size.height() < 1 || size == image_.size())
      return QDialog::eventFilter(o, e);
    // The same board point stays in the middle at the same zoom; only more or less of it shows.
    image_ = QImage(size, QImage::Format_RGB32);
    view_.View.Width = size.width();
    view_.View.Height = size.height();
    Draw();
  } else if (e->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    dragging_ = true;
    lastX_ = p.x();
    lastY_ = p.y();
    centreX_ = view_.View.OriginX;
    centreY_ = view_.View.OriginY;
  } else if (e->type() == QEvent::MouseMove && dragging_) {
    // Returning before lastX_ and lastY_ are updated lets the next accepted move cover the whole
    // distance skipped here.
    if (DrawTick != nullptr && !*DrawTick) return QDialog::eventFilter(o, e);
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    // The centre is kept in fractions because the origin is whole. At scale 4 a one-pixel move is
    // 0.25 unit, so four of them shift the view by one unit; accumulating in the rounded origin
    // would lose such slow drags.
    centreX_ -= (p.x() - lastX_) / view_.View.Scale;
    centreY_ -= (p.y() - lastY_) / view_.View.Scale;
    const int x = common::RoundInt(centreX_), y = common::RoundInt(centreY_);
    lastX_ = p.x();
    lastY_ = p.y();
    // A move that leaves the view where it is shows the same picture: drawing the whole board
    // again for it would make the drag lag behind the pointer.
    if (x != view_.View.OriginX || y != view_.View.OriginY) {
      view_.View.OriginX = x;
      view_.View.OriginY = y;
      Draw();
      if (DrawTick != nullptr) *DrawTick = false;
    }
  } else if (e->type() == QEvent::MouseButtonRelease) {
    dragging_ = false;
  }
  return QDialog::eventFilter(o, e);
}

namespace {

// A box's check runs as the box is left or Enter is pressed in it; Enter that goes on to the
// window after a refusal is taken here, before it presses the confirming button.
class BoxCheckFirst : public QObject {
 public:
  // The box owns this object as its QObject parent, so nobody deletes it by hand. It filters both
  // box and window because one Enter press passes through the two in turn.
  BoxCheckFirst(QDialog* window, QLineEdit* box, std::function<bool()> check)
      : QObject(box), window_(window), check_(std::move(check)) {
    box->installEventFilter(this);
    window->installEventFilter(this);
    connect(box, &QLineEdit::editingFinished, this, [this] {
      const bool taken = check_();
      // Leaving the box by Tab or mouse also runs the check, but records no refusal, so it cannot
      // swallow a later Enter.
      if (entering_) refused_ = !taken;
    });
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (watched != window_) {  // Enter in the box: its check, run by the box, decides
      entering_ = true;
      refused_ = false;
      return false;
    }
    const bool refused = entering_ && refused_;
    // Both flags are cleared whatever the outcome, so a refusal counts for one press and Enter
    // from another box passes this filter untouched.
    entering_ = refused_ = false;
    if (!refused) return false;
    e->accept();
    return true;
  }

 private:
  QDialog* window_;
  std::function<bool()> check_;
  bool entering_ = false;  // Enter pressed in the box is on its way to the window
  bool refused_ = false;   // and the box's check refused what it holds
};

}  // namespace

void ConfirmAfterBoxChecks(QDialog* window, QPushButton* button,
                           const std::vector<std::pair<QLineEdit*, std::function<bool()>>>& checks,
                           bool keepTyping) {
  platform::MakeConfirming(button);
  if (keepTyping) platform::KeepTypingWhenGivenUp(window);
  for (const auto& [box, check] : checks) new BoxCheckFirst(window, box, check);
}

}  // namespace layout
