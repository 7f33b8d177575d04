/*
 * Runs the modal dialog that exports the board as a DXF file. FormShow lists the layers and fills
 * the boxes; Button1Click reads Options(), asks for a file name and takes x_ through its building,
 * conversion and writing steps. The mask, paste and outline boxes write into the shared
 * LayoutSettings while the user types, so FormShow remembers the three values and reject()
 * restores them unless an export succeeded. The two offsets live only in their boxes. FormShow has
 * to run before each exec(), as ShowDxfExport does.
 */
#include "layout/shell/dxf_export.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "common/ui/length_box.h"
#include "common/langtables.h"
#include "common/numformat.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "layout/shell/export_window.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/image_canvas.h"
#include "platform/window_rules.h"

namespace layout {

namespace {

constexpr int kDxfForm = 52;

}  // namespace

TDxfForm::TDxfForm(QWidget* parent, const TGerberContext& context)
    : commonui::TClosingDialog(parent), ctx_(context) {
  setObjectName("DxfForm");
  setWindowTitle(QStringLiteral("Экспорт DXF"));
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(Named(new QLabel(QStringLiteral("Слои:"), this), "StaticText1"));
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setMinimumWidth(220);
  left->addWidget(ListBox1);
  Button3 = Named(new QPushButton(QStringLiteral("Выделить все"), this), "Button3");
  left->addWidget(Button3);
  grid->addLayout(left, 0, 0, 2, 1);

  auto* right = new QVBoxLayout;
  auto check = [&](const char* name, const char* text, bool on) {
    return AddExportCheck(this, right, name, text, on);
  };
  // The order has to match the tuple AddExportContents returns. All seven are check box pointers,
  // so a swapped pair would still compile and would export the wrong contents.
  std::tie(CB_Pads, CB_Vias, CB_Holes, CB_MtHoles, CB_Text, CB_Tables, CB_Pictures) =
      AddExportContents(this, right);
  RG_Holes = Named(new commonui::RadioGroup(this), "RG_Holes");
  RG_Holes->setTitle(QStringLiteral("Отверстия"));
  RG_Holes->SetItems({QStringLiteral("Все"), QStringLiteral("Металл."), QStringLiteral("Не металл.")});
  RG_Holes->SetItemIndex(0);
  right->addWidget(RG_Holes);
  CB_Mirror = check("CB_Mirror", "Зеркало", false);
  CB_FlipText = check("CB_FlipText", "Отразить текст", false);

  const std::string unit = ctx_.settings->UnitLabel;
  auto* fields = new QGridLayout;
  auto field = [&](QGridLayout* g, int row, const char* textName, const char* text,
                   const char* editName, const char* labelName, QLineEdit*& edit, QLabel*& label) {
    g->addWidget(Named(new QLabel(QString::fromUtf8(text), this), textName), row, 0);
    edit = Named(new QLineEdit(QStringLiteral("0"), this), editName);
    commonui::FilterFloatKeys(edit, common::LocaleDecimalSeparator());
    g->addWidget(edit, row, 1);
    label = Named(new QLabel(ExportText(unit), this), labelName);
    g->addWidget(label, row, 2);
  };
  field(fields, 0, "StaticText2", "Припуск защитной маски:", "Edit1", "Label2", Edit1, Label2);
  field(fields, 1, "StaticText3", "Припуск паяльной маски:", "Edit2", "Label3", Edit2, Label3);
  field(fields, 2, "StaticText4", "Толщина границ платы:", "Edit6", "Label6", Edit6, Label6);
  right->addLayout(fields);
  RG_Offset = Named(new QGroupBox(QStringLiteral("Смещение начала координат"), this), "RG_Offset");
  auto* offsets = new QGridLayout(RG_Offset);
  field(offsets, 0, "StaticText6", "X:", "Edit3", "Label4", Edit3, Label4);
  field(offsets, 1, "StaticText9", "Y:", "Edit4", "Label5", Edit4, Label5);
  // The offsets are kept from one showing to the next as lengths, whatever the display unit.
  for (QLineEdit* offset : {Edit3, Edit4})
    commonui::ShowLength(offset, 0.0, ctx_.settings->UnitFactor);
  right->addWidget(RG_Offset);
  right->addStretch(1);
  grid->addLayout(right, 0, 1);
  auto* buttons = new QHBoxLayout;
  Button1 = Named(new QPushButton(QStringLiteral("Экспорт"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 1, 1);

  SaveDialog1 = [this] {
    return QFileDialog::getSaveFileName(this, QString(), QString(),
                                        QStringLiteral("DXF Files (*.dxf)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // "Экспорт" is the window's OK: Enter in a box presses it once the length typed there is
  // taken, and "Отмена" puts back what was typed, as in every window with an OK.
  LayoutSettings& settings = *ctx_.settings;
  // The lambdas may capture settings by reference although it is a local name: it refers to the
  // object behind ctx_.settings, which has to outlive the dialog.
  ConfirmAfterBoxChecks(
      this, Button1,
      {{Edit1, [this, &settings] { return ExportLengthBoxExit(Edit1, settings.UnitFactor, settings.pmask); }},
       {Edit2, [this, &settings] { return ExportLengthBoxExit(Edit2, settings.UnitFactor, settings.ppaste); }},
       {Edit6,
        [this, &settings] { return ExportLengthBoxExit(Edit6, settings.UnitFactor, settings.boutlinewidth); }},
       // The offsets are no settings: a refused one goes back to none.
       {Edit3, [this, &settings] { return ExportLengthBoxExit(Edit3, settings.UnitFactor, 0.0); }},
       {Edit4, [this, &settings] { return ExportLengthBoxExit(Edit4, settings.UnitFactor, 0.0); }}},
      false);
  // Closing a QDialog ends in reject(), which is where the three remembered settings are put back.
  connect(Button2, &QPushButton::clicked, this, [this] { close(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  // Only these three boxes change settings while typed in. Edit3 and Edit4 are read when Options()
  // runs.
  for (QLineEdit* e : {Edit1, Edit2, Edit6})
    connect(e, &QLineEdit::textChanged, this, [this, e] { EditChange(e); });
  if (ctx_.language != nullptr)
    commonui::ApplyLanguageForm(this, *ctx_.language, LanguageProgram(), kDxfForm);
}

// Empty when there is no language table, just as in the drill dialog.
std::string TDxfForm::Message(int n) const {
  return ctx_.language != nullptr ? common::LangMessage(*ctx_.language, n) : std::string();
}

// Draws on two sources: check boxes, radio group, layer list and offsets come from the widgets,
// the widths and margins from the settings. Only the offsets are parsed here, so they are what can
// raise a conversion error.
TDxfOptions TDxfForm::Options() const {
  const LayoutSettings& s = *ctx_.settings;
  const double uf = s.UnitFactor;
  TDxfOptions o;
  // The flags follow the rows, which FormShow adds in the order of x_.DxfLayers. Button1Click
  // builds the layers anew after this, so BuildDxfLayers has to give the same order again for the
  // flags to fit.
  for (int i = 0; i < ListBox1->count(); ++i) o.Selected.push_back(ListBox1->item(i)->isSelected());
  o.CB_Pads = CB_Pads->isChecked();
  o.CB_Vias = CB_Vias->isChecked();
  o.CB_Holes = CB_Holes->isChecked();
  o.CB_MtHoles = CB_MtHoles->isChecked();
  o.CB_Text = CB_Text->isChecked();
  o.CB_Tables = CB_Tables->isChecked();
  o.CB_Pictures = CB_Pictures->isChecked();
  o.RG_Holes = std::max(0, RG_Holes->ItemIndex());
  o.CB_Mirror = CB_Mirror->isChecked();
  o.CB_FlipText = CB_FlipText->isChecked();
  // Not parsed again, because EditChange has already carried each valid typed value into these
  // three settings.
  o.Swell = s.pmask;
  o.PasteMargin = s.ppaste;
  o.BorderWidth = s.boutlinewidth;
  o.OffsetX = HeldExportLength(commonui::BoxLength(Edit3, uf, 0.0), Edit3);
  o.OffsetY = HeldExportLength(commonui::BoxLength(Edit4, uf, 0.0), Edit4);
  o.SilkWidth = s.MarkLineWidth;
  o.TableWidth = s.TableLineWidth;
  // The step is kept from falling below 0.15: a setting of 0.1 becomes 0.15, while 0.5 passes
  // unchanged.
  o.RecognizeStep = std::max(0.15, s.recognizestep);
  o.MarkFontName = s.MarkFontName;
  o.MarkFontSize = s.MarkFontSize;
  // Labels are optional; without them Menu keeps the value TDxfOptions starts with.
  if (ctx_.labels != nullptr) o.Menu = *ctx_.labels;
  o.RasterCanvas = platform::MakeImageCanvas;
  return o;
}

void TDxfForm::FormShow() {
  const LayoutSettings& s = *ctx_.settings;
  // Taken before the boxes are filled, because ShowLength below can fire EditChange, which may
  // already raise a thin outline width.
  shownMask_ = s.pmask;
  shownPaste_ = s.ppaste;
  shownOutline_ = s.boutlinewidth;
  // The form is used again for later showings. Without this reset, one successful export would
  // stop every later cancel from restoring the settings.
  exported_ = false;
  for (QLabel* l : {Label2, Label3, Label4, Label5, Label6}) l->setText(ExportText(s.UnitLabel));
  // Built here for the names in the list; the export builds the layers again before it fills them.
  BuildDxfLayers(x_, *ctx_.board, [this](int n) { return Message(n); });
  ListBox1->clear();
  for (const TDLayer& l : x_.DxfLayers) ListBox1->addItem(ExportText(l.Name));
  commonui::ShowLength(Edit1, s.pmask, s.UnitFactor);
  commonui::ShowLength(Edit2, s.ppaste, s.UnitFactor);
  commonui::ShowLength(Edit6, s.boutlinewidth, s.UnitFactor);
  commonui::KeepLengthInUnit(Edit3, s.UnitFactor);
  commonui::KeepLengthInUnit(Edit4, s.UnitFactor);
}

// Any box other than Edit1 and Edit2 is taken for Edit6, so a further box connected here would
// change the outline width. setting is a reference, so assigning to it changes the shared settings
// at once.
void TDxfForm::EditChange(QLineEdit* edit) {
  LayoutSettings& s = *ctx_.settings;
  double& setting = edit == Edit1 ? s.pmask : edit == Edit2 ? s.ppaste : s.boutlinewidth;
  try {
    // The box showing the setting as the window put it there (rounded to the display unit)
    // leaves the setting exact: only a typed text changes it.
    // A length past the bound is not taken while it is typed; leaving the box says why.
    const double v = commonui::BoxLength(edit, s.UnitFactor, setting);
    if (ExportLengthWithinBound(v)) setting = v;
  } catch (const common::ConversionError&) {
    // Typing passes through a text that is not a number yet ("1e"); the setting waits.
  }
  // Runs even when the text was refused. With a unit factor of 1, typing 0.01 stores 0.03 while
  // the box still shows 0.01.
  if (edit == Edit6 && s.boutlinewidth < 0.03) s.boutlinewidth = 0.03;
}

// If the mask margin was 0.1 at FormShow and 0.25 was typed, cancelling brings back 0.1, whereas
// after a successful export 0.25 stays.
void TDxfForm::reject() {
  if (!exported_) {
    LayoutSettings& s = *ctx_.settings;
    s.pmask = shownMask_;
    s.ppaste = shownPaste_;
    s.boutlinewidth = shownOutline_;
  }
  QDialog::reject();
}

// Works because the list allows extended selection; in a single-selection list each row would
// replace the one before.
void TDxfForm::Button3Click() {
  for (int i = 0; i < ListBox1->count(); ++i) ListBox1->item(i)->setSelected(true);
}

// Cancelling the file dialog changes nothing. A failed write is reported and leaves the window
// open with exported_ still false, so a later cancel still restores the settings.
void TDxfForm::Button1Click() {
  GuardNumbers(Message(kMsgNotANumber), [&] {
    const TDxfOptions o = Options();
    const auto path = AskExportFile(SaveDialog1, Message(41), ".dxf");
    if (!path) return;
    // A fresh set of empty layers each time, so that a second export in one showing does not
    // add its primitives to the first one's converted ones.
    BuildDxfLayers(x_, *ctx_.board, [this](int n) { return Message(n); });
    // ConvertDxfUnits changes x_ in place, so it has to follow the building of the primitives and
    // come before the writing.
    ComputeDxfExtents(x_, *ctx_.board, o);
    BuildDxfPrimitives(x_, *ctx_.board, o);
    ConvertDxfUnits(x_);
    try {
      WriteDxfFile(x_, o, *path);
    } catch (const std::exception& e) {
      platform::ShowMessage(ExportFailureText(ctx_, *path, e));
      return;
    }
    // Has to be set before close(), which leads to reject(); otherwise the values just exported
    // would be rolled back.
    exported_ = true;
    close();
  });
}

// exec() returns only when the dialog is closed. The caller keeps the form, and with it the typed
// offsets, for the next showing.
void ShowDxfExport(TDxfForm& form) {
  form.FormShow();
  platform::CentreOnScreen(&form);
  form.exec();
}

}  // namespace layout
