#pragma once
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSpinBox>
#include <QString>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/pattern.h"
#include "platform/canvas.h"
#include "platform/window_rules.h"

class QFileSystemModel;

namespace commonui {

// The small windows that several programs share. Each is created once and shown modally; the
// controls carry the names the language tables address them by (objectName), and the logic
// lives in common/small_dialogs.h. Every one of them centres itself on the screen when created.

// A length box holds a number a file's real holds either way up (common::kLengthBound; a Y is
// stored negated): true then, or when its text is no number (its reader refuses that); else the
// user is told why, the box is chosen for typing again, and false: OK leaves the window open.
bool LengthWithinBound(QLineEdit* box, double unitFactor);
// The same, without a word: whether the box's text is such a length or no number.
bool LengthTextWithinBound(const QLineEdit* box, double unitFactor);

// Length entry "TForm38": InputLength shows it and gives the new length in world units.
class TForm38 : public QDialog {
 public:
  explicit TForm38(QWidget* parent = nullptr);
  // The display unit: world units per unit and its label (kept current by the program).
  void SetUnit(double unitFactor, const QString& unitLabel);

  // What the length becomes: a size a document's file holds (a table column, a line width),
  // refused at OK past what the file's reals hold; or a grid step, which no file holds and
  // which may be wider than any window.
  enum class LengthUse { Stored, GridStep };
  // `fits`, when given, is where the length goes saying whether it takes it (a column that
  // would carry its table past the drawing's reach): a length it refuses is refused at OK like
  // one past the file's bound.
  using Fits = std::function<bool(double length)>;
  double InputLength(const QString& caption, const QString& label, double value,
                     LengthUse use = LengthUse::Stored, Fits fits = {});
  // The steps of InputLength around the modal showing, for callers that show it themselves.
  void Prepare(const QString& caption, const QString& label, double value,
               LengthUse use = LengthUse::Stored, Fits fits = {});
  double Result(double value) const;
  // Whether the last showing ended by OK (Result then is the length typed, else the one given).
  bool Accepted() const { return accepted_; }

  void Button1Click();  // OK; also Enter in Edit1

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;  // unit label
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  double unitFactor_ = 3.0;
  char separator_;
  bool accepted_ = false;
  LengthUse use_ = LengthUse::Stored;
  Fits fits_;
};

// Directory chooser "TDirForm": a folder tree of the file system's root or the home folder.
class TDirForm : public QDialog {
 public:
  explicit TDirForm(QWidget* parent = nullptr);

  std::filesystem::path ChooseDirectory(const std::filesystem::path& path);
  void Prepare(const std::filesystem::path& path);
  std::filesystem::path Result(const std::filesystem::path& path) const;
  std::filesystem::path CurrentFolder() const;
  void SetCurrentFolder(const std::filesystem::path& folder);

  void DriveComboBox1Change();
  void Button1Click();

  QComboBox* DriveComboBox1;  // the roots: "/" and the home folder
  QTreeView* DirectoryListBox1;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  QFileSystemModel* model_;
  bool accepted_ = false;
};

// Grid steps editor "TForm43": edits the program's standard grid steps in place.
class TForm43 : public QDialog {
 public:
  TForm43(std::span<double> gridStandards, QWidget* parent = nullptr);
  void SetUnit(double unitFactor, const QString& unitLabel);

  // Refreshes the main window's grid box and menu whenever the window closes.
  std::function<void()> UpdateGridCaptions;

  int Selected() const { return selected_; }

  void FormShow();
  void ListBox1Click(int row);
  void Edit1Change();
  void Button1Click();

  QListWidget* ListBox1;
  QLineEdit* Edit1;
  QLabel* Label1;  // unit label
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString Row(double step) const;

  std::span<double> steps_;
  double unitFactor_ = 3.0;
  QString unitLabel_ = "mm";
  char separator_;
  int selected_ = -1;
};

// The sample of TForm35: the font's name in grey, centred on white.
void DrawFontSample(platform::Canvas& canvas, const std::string& fontName);

// Label font chooser "TForm35": edits the font of component marking texts.
class TForm35 : public QDialog {
 public:
  TForm35(std::string& markFontName, QWidget* parent = nullptr);

  // Called on OK with the new name: the program shows it in its menu and redraws.
  std::function<void(const std::string&)> FontChosen;

  void FormShow();
  void ComboBox1Change();
  void Button1Click();

  // The prompt above the font list: a program whose texts give it one shows it, the others
  // leave it empty and hidden.
  QLabel* StaticText1;
  QComboBox* ComboBox1;
  QLabel* Image1;
  QPushButton* Button1;
  QPushButton* Button2;
  QImage Sample;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void DrawSample(const QString& name);
  std::string& fontName_;
};

// Array paste "TForm16": the copies' offsets go to the caller, which copies the selection into
// its clipboard, merges it at every offset, rebuilds connectivity and pushes one undo step.
class TForm16 : public QDialog {
 public:
  explicit TForm16(QWidget* parent = nullptr);
  void SetUnit(double unitFactor, const QString& unitLabel);

  std::function<void(const std::vector<common::TDPoint>& offsets)> PasteArray;
  // Why the copies at these offsets cannot be made (one would lie where the document's file
  // does not reach), or empty when they can. Unset: every paste can be made.
  std::function<std::string(const std::vector<common::TDPoint>& offsets)> Refusal;

  // OK: nothing at all happens while a box does not hold a number, or while the copies would be
  // refused (the reason told); the window stays open.
  void Button1Click();

  QLabel* Label1;
  QLineEdit* Edit1;  // columns
  QLabel* Label2;
  QLineEdit* Edit2;  // rows
  QLabel* Label3;
  QLineEdit* Edit3;  // X spacing
  QLabel* Label5;    // unit label
  QLabel* Label4;
  QLineEdit* Edit4;  // Y spacing
  QLabel* Label6;    // unit label
  QSpinBox* UpDown1;
  QSpinBox* UpDown2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  double unitFactor_ = 3.0;
  bool unitSet_ = false;
  // The length (world units) each spacing box last showed after a change of the unit.
  std::optional<double> kept_[2];
  char separator_;
};

// About window "TForm29": the program's own picture; a click closes it.
class TForm29 : public QDialog {
 public:
  explicit TForm29(const QString& programName, QWidget* parent = nullptr);
  QLabel* Image1;
  QImage Picture;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// The up-down arrows beside a count box: they step the box's number within minimum..maximum and
// follow what is typed into it while that is a count in range; they take no typing themselves.
QSpinBox* CountUpDown(QWidget* parent, const char* name, QLineEdit* box, int maximum,
                      int minimum = 0);

}  // namespace commonui
