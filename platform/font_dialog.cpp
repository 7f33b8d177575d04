#include "platform/font_dialog.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/qt_canvas.h"

namespace platform {

bool ChooseFontAndColor(std::string& name, int& size, common::TColor& color, QWidget* from) {
  QFontDialog dialog(DialogParent(from));
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setCurrentFont(QFont(QString::fromStdString(name), std::max(size, 1)));
  QColor chosen = ToQColor(color);
  // Qt's font dialog has no colour of its own: a button in its group of effects gives it one.
  QGroupBox* effects = dialog.findChild<QGroupBox*>();
  QWidget* owner = effects != nullptr ? static_cast<QWidget*>(effects) : &dialog;
  auto* button = new QPushButton(QString::fromUtf8("Цвет..."), owner);
  button->setObjectName("ColorButton");
  const auto swatch = [button, &chosen] {
    QPixmap sample(16, 16);
    sample.fill(chosen);
    button->setIcon(QIcon(sample));
  };
  swatch();
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, swatch] {
    const QColor c = QColorDialog::getColor(chosen, &dialog);
    if (!c.isValid()) return;
    chosen = c;
    swatch();
  });
  if (owner->layout() != nullptr) owner->layout()->addWidget(button);
  // What the dialog shows for the preset: a font this machine lacks shows as its substitute.
  const QFont shown = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont font = dialog.selectedFont();
  // The name stays the user's unless another font was chosen: the substitute is this machine's
  // way of showing it, and the document goes to machines that have the font.
  if (font.family() != shown.family()) name = font.family().toStdString();
  if (font.pointSize() > 0 && font.pointSize() != shown.pointSize()) size = font.pointSize();
  color = FromQColor(chosen);
  return true;
}

}  // namespace platform
