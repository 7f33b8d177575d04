#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "common/shown_file.h"
#include "common/tracestand.h"
#include "common/ui/closing_dialog.h"
#include "common/units.h"

namespace commonui {

// Reads the trace standards of the program folder as common::ReadTraceStandards does; a file
// that is there and does not read is named with `badFormat` (the program's text) and its path,
// once per damage (common::FirstMeetingOfDamage), and the standards read before the damage are
// offered.
common::StandardsRead ReadTraceStandardsNamingDamage(common::TraceStandardList& standards,
                                                     const std::filesystem::path& programFolder,
                                                     const std::string& badFormat);

// The trace standards window "Стандарты дорожек". It edits the caller's list in place, reads it
// from Data/tracestand.dat of the program folder when created and writes it back each time it
// is hidden.
class TForm11 : public TClosingDialog {
 public:
  TForm11(common::TraceStandardList& standards, std::filesystem::path programFolder,
          QWidget* parent = nullptr);

  // The display unit of the grid and of the width and clearance boxes.
  void SetDisplayUnit(common::DisplayUnit unit);

  // Texts that come from the program's message table: the grid's column headers (messages 112,
  // 113, 114) and the report of a failed save (followed by the file's path).
  QString NameHeader = QString::fromUtf8("Имя");
  QString WidthHeader = QString::fromUtf8("Ширина");
  QString ClearanceHeader = QString::fromUtf8("Между");
  QString WriteErrorText = QString::fromUtf8("Не удалось сохранить стандарты дорожек в файл");
  // A file read at the window's creation that did not read is named with BadFormatText as the
  // window shows; before a change is written over it, it is kept aside and KeptAsText tells where.
  QString BadFormatText = QString::fromUtf8("Некорректный формат");
  QString KeptAsText = QString::fromUtf8("Прежний файл сохранен как");
  // A width or clearance no net takes (common::TraceStandardTaken) is refused with the net
  // windows' own message, followed by the box's label as they name it.
  QString SizeRefusedText = QString::fromUtf8("Размер должен быть больше нуля");
  // Why a save failed or a standard was left out of the file, in the program's words (its
  // SaveFailureCause); empty: the report names the file and the standards only.
  std::function<std::string(const std::exception&)> SaveFailureCause;
  // Refreshes the Edit menu of the main window when the window opens and closes.
  std::function<void()> UpdateEditMenuState;

  int ChosenIndex() const { return chosen_; }

  void RefreshStandardsGrid();

  // Handlers.
  void FormShow();
  void FormClose(int result = Rejected) override;
  void FormHide();
  void StringGrid1SelectCell(int column, int row);
  // A change of Edit1, Edit2 or Edit3 (the box that changed; none: every box is read).
  void Button1Click(const QLineEdit* changed = nullptr);
  void Button2Click();  // "Добавить"
  void Button4Click();  // "Удалить"
  void Button3Click();  // "Закрыть"

  QTableWidget* StringGrid1;
  QLineEdit* Edit1;      // name
  QLabel* StaticText1;   // "Ширина дорожки:"
  QLineEdit* Edit2;
  QLabel* Label1;        // unit name
  QLabel* StaticText2;   // "Между дорожками:"
  QLineEdit* Edit3;
  QLabel* Label2;        // unit name
  QPushButton* Button2;
  QPushButton* Button4;
  QPushButton* Button3;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString Shown(double value) const;
  double TypedOr(const QLineEdit* edit, double fallback) const;
  // Whether `value` typed into `edit` (Edit2, Edit3) is a size a net takes.
  bool Taken(const QLineEdit* edit, double value) const;
  // Says why `value` typed into `edit` is refused; false when it is taken.
  bool Refused(const QLineEdit* edit, double value);

  common::TraceStandardList& standards_;
  std::filesystem::path programFolder_;
  double unitFactor_ = common::kUnitsPerMm;
  char separator_;
  int chosen_ = -1;
  bool filling_ = false;
  // The list as the file gave it, or as the window last wrote it.
  common::ShownFile<common::TraceStandardList> onDisk_;
  common::StandardsRead read_ = common::StandardsRead::Missing;
};

}  // namespace commonui
