#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/canvas.h"
#include "platform/handler_guard.h"
#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/shell/program_state.h"

namespace symbols {

// What the dialog windows ask of the main window after they changed the component.
struct TDialogHooks {
  std::function<void()> repaint;        // the drawing area at once
  std::function<void()> refreshLayers;  // the layers panel
  std::function<void()> changed;        // caption, Save and the undo buttons
  std::function<platform::Canvas*()> canvas;  // the drawing area's, for text boxes; may be null
};

// The words of a file the program could not write: the file, then why.
inline std::string FailedSaveText(const std::filesystem::path& file, const std::exception& e) {
  return "Не удалось сохранить файл: " + file.string() + "\n" + e.what();
}

// A window's list file written as the window closes: its folder made when missing, a failed
// write reported; the window closes all the same.
inline void SaveWindowListFile(const std::filesystem::path& file,
                               const std::function<void(const std::filesystem::path&)>& write) {
  try {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    write(file);
  } catch (const std::exception& e) {
    platform::ShowMessage(FailedSaveText(file, e));
  }
}

// The frame of the component editor's dialog windows: a caption, named controls with their key
// filters, unit labels beside the length boxes and the main window's hooks.
class TDialogWindow : public QDialog {
 public:
  TDialogWindow(SymbrantProgram& p, const TDialogHooks& hooks, const char* name,
             const char* caption, QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), p_(p), hooks_(hooks) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
  }
  void ApplyUnitLabels() {
    for (QLabel* l : units_) l->setText(Q(p_.Settings.UnitLabel));
  }
  // Placed once the controls are laid out, so the window's size is known.
  void Centre() {
    adjustSize();
    commonui::CenterOnScreen(this);
  }

 protected:
  static QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
  static std::string S(const QString& s) { return s.toStdString(); }
  TDialogUnit Unit() const { return {p_.Settings.UnitFactor, common::LocaleDecimalSeparator()}; }
  QLabel* Label(const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    return l;
  }
  QLineEdit* LengthBox(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    commonui::FilterFloatKeys(e, common::LocaleDecimalSeparator());
    return e;
  }
  QLineEdit* CountBox(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    commonui::FilterDigitKeys(e);
    return e;
  }
  QComboBox* ListBox(const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    for (const std::string& s : items) c->addItem(Q(s));
    c->installEventFilter(new commonui::DropTypedKeys(c));
    return c;
  }
  QComboBox* TypeBox(const char* name) {
    return ListBox(name, std::vector<std::string>(kPinSignalTypes.begin(), kPinSignalTypes.end()));
  }
  QCheckBox* Check(const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), this);
    c->setObjectName(name);
    return c;
  }
  QPushButton* Button(const char* name, const char* text, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    return b;
  }
  // A row of the grid: label, box and, for a length, its unit label.
  void Row(QGridLayout* g, int row, QLabel* label, QWidget* box, bool length) {
    g->addWidget(label, row, 0);
    g->addWidget(box, row, 1);
    label->setBuddy(box);
    if (length) {
      auto* u = new QLabel(this);
      u->setObjectName(QStringLiteral("Unit_%1").arg(box->objectName()));
      units_.push_back(u);
      g->addWidget(u, row, 2);
    }
  }
  static QHBoxLayout* Buttons(QPushButton* a, QPushButton* b, QPushButton* c = nullptr) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(a);
    if (b) row->addWidget(b);
    if (c) row->addWidget(c);
    return row;
  }
  void Changed() {
    p_.View.RedrawNeeded = true;
    if (hooks_.refreshLayers) hooks_.refreshLayers();
    if (hooks_.repaint) hooks_.repaint();
    if (hooks_.changed) hooks_.changed();
  }

  SymbrantProgram& p_;
  const TDialogHooks& hooks_;
  std::vector<QLabel*> units_;
};

}  // namespace symbols
