#pragma once
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QGroupBox>
#include <optional>
#include <vector>

#include "common/pattern.h"
#include "common/polygon.h"
#include "common/units.h"
#include "common/ui/radio_group.h"

namespace commonui {

// The vertex dialog of a polygon pad: a regular polygon on the pad's width x height ellipse, or
// vertices entered one by one, with a preview. The caller fills PolygonVertices, PolygonWidth
// and PolygonHeight, runs it modally and takes PolygonVertices back when PolygonAccepted is set.
// The count and alignment persist between uses; pads drawn without vertices take them too
// (PolygonStyle). The pattern editor shows the same window under its own name and texts.
class TPPForm : public QDialog {
 public:
  explicit TPPForm(QWidget* parent = nullptr);

  // The state the callers exchange with the dialog; world units, y downwards, relative to the
  // pad centre, in the pad's unturned frame.
  std::vector<common::TDPoint> PolygonVertices;
  double PolygonWidth = 0.0;
  double PolygonHeight = 0.0;
  bool PolygonAccepted = false;
  bool PolygonListReady = true;  // false while a list click fills the X and Y boxes
  int PolygonSelected = -1;      // the vertex picked in the list, -1 none

  // The display unit of the X and Y boxes and of the list (its name goes into Label1, Label2).
  void ApplyUnitLabels(common::DisplayUnit unit);
  double UnitFactor() const { return unitFactor_; }

  // The count and alignment that the controls hold. Throws common::ConversionError when the
  // count box does not hold a count a pad polygon can store.
  common::TPolygonStyle PolygonStyle() const;
  // The same for drawing pads without vertices: nothing when the count box does not convert.
  std::optional<common::TPolygonStyle> CurrentPolygonStyle() const;

  // Replaces the texts of the alignment items (a language being applied) without regenerating;
  // the box then shows the second item, "Грань".
  void SetAlignmentItems(const QStringList& items);

  // Replaces PolygonVertices by the regular polygon of the controls' count and alignment; the
  // list is left as it was when the count does not convert.
  void MakeRegularPolygon();
  void ShowPolygonVertices();
  void DrawPolygonPreview();
  void EnablePolygonModeControls();

  // The preview as last drawn, and its scale in pixels per world unit.
  const QImage& PreviewImage() const { return preview_; }
  double PreviewScale() const { return previewScale_; }

  // Handlers.
  void FormShow();
  void RadioGroup1Click();
  void Edit1Change();
  void ComboBox1Change();
  void Button1Click();  // "Добавить"
  void Button5Click();  // "Вставить"
  void Button2Click();  // "Удалить"
  void ListBox1Click();
  void Edit2Change();   // X and Y boxes
  void Button3Click();  // "OK"
  void Button4Click();  // "Отмена"

  RadioGroup* RadioGroup1;
  QGroupBox* GroupBox1;
  QLabel* StaticText1;
  QLineEdit* Edit1;
  QLabel* StaticText2;
  QComboBox* ComboBox1;
  QGroupBox* GroupBox2;
  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button5;
  QPushButton* Button2;
  QLabel* StaticText3;
  QLineEdit* Edit2;
  QLabel* Label1;
  QLabel* StaticText6;
  QLineEdit* Edit3;
  QLabel* Label2;
  QFrame* Bevel5;
  QLabel* Image1;
  QPushButton* Button3;
  QPushButton* Button4;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString VertexLine(int index) const;
  // The vertex the X and Y boxes give (ConversionError when one holds no number); none when it
  // lies beyond the drawing's reach, which no board file holds: told, when asked, naming the box.
  std::optional<common::TDPoint> TypedVertex(bool tell);

  double unitFactor_ = common::kUnitsPerMm;
  char separator_;
  QImage preview_;
  double previewScale_ = 1.0;
};

}  // namespace commonui
