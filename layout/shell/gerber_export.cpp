/*
 * Runs the modal window that turns a board into a Gerber file, along with its aperture list, drill
 * symbol table and preview. The window gathers layers, apertures and holes into one export state
 * that the three child windows share through their owner, while Options() turns the widgets into a
 * plain value for the collecting, building and drawing functions. FormShow has to run before exec,
 * since it fills that state from the current board; later clicks redo just the parts they affect.
 * Lengths are stored in internal units, and UnitFactor converts them to and from the unit shown in
 * the boxes.
 */
#include "layout/shell/gerber_export.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QVBoxLayout>
#include <filesystem>
#include <limits>

#include "common/ui/length_box.h"
#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "common/langtables.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/components.h"
#include "layout/board/extents.h"
#include "layout/output/gerber_writer.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/image_canvas.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace layout {

namespace {

using platform::qt::Q;

// The export windows' tables in the language file.
constexpr int kApertureList = 2;
constexpr int kHoleSymbols = 15;
constexpr int kGerberForm = 16;
constexpr int kGerberPreview = 18;

// The filter limits which keys can be typed, not what the finished text means: "-." or "1e" can
// still stand in the box, so code that reads it must be ready for a ConversionError.
QLineEdit* NumberEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  commonui::FilterFloatKeys(e, common::LocaleDecimalSeparator());
  return e;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TExpForm

TExpForm::TExpForm(QWidget* parent, const TGerberContext& context) : TClosingDialog(parent), ctx_(context) {
  setObjectName("ExpForm");
  setWindowTitle(QStringLiteral("Экспорт Gerber RS-274X"));
  auto* grid = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(Named(new QLabel(QStringLiteral("Слои:"), this), "StaticText2"));
  ListBox2 = Named(new QListWidget(this), "ListBox2");
  ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  left->addWidget(ListBox2);
  grid->addLayout(left, 0, 0, 3, 1);

  auto* checks = new QVBoxLayout;
  auto check = [&](const char* name, const char* text, bool on) {
    return AddExportCheck(this, checks, name, text, on);
  };
  // The boxes are unpacked by position, so this order must match what AddExportContents returns; a
  // swapped pair would still compile and export the wrong kind of object.
  std::tie(CB_Pads, CB_Vias, CB_Holes, CB_MtHoles, CB_Text, CB_Tables, CB_Pictures) =
      AddExportContents(this, checks);
  Button2 = Named(new QPushButton(QStringLiteral("Апертуры"), this), "Button2");
  checks->addWidget(Button2);
  // Qt makes radio buttons exclusive among siblings. Giving the unit buttons this group box as
  // parent keeps them apart from the plating filter, whose three buttons have a group box of their
  // own.
  auto* units = Named(new QGroupBox(this), "RG_Metric");
  auto* ul = new QVBoxLayout(units);
  RG_Inch = Named(new QRadioButton(QStringLiteral("Дюймы"), units), "RG_Inch");
  RG_Mm = Named(new QRadioButton(QStringLiteral("Миллиметры"), units), "RG_Mm");
  RG_Inch->setChecked(true);
  ul->addWidget(RG_Inch);
  ul->addWidget(RG_Mm);
  checks->addWidget(units);
  G54Aperture = check("G54Aperture", "Включить G54", false);
  CB_Mirror = check("CB_Mirror", "Зеркало", false);
  CB_FlipText = check("CB_FlipText", "Отразить текст", false);
  grid->addLayout(checks, 0, 1);

  auto* fields = new QGridLayout;
  const auto& s = *ctx_.settings;
  // The edit and unit arguments are references to the window's member pointers, so a call both
  // builds the row and fills the members; it must come before the connections below that use them.
  // Widgets added to the origin's layout are reparented by Qt from the window to that group box.
  auto field = [&](QGridLayout* into, int row, const char* name, const char* label, const char* editName,
                   QLineEdit*& edit, const char* unitName, QLabel*& unit) {
    into->addWidget(Named(new QLabel(QString::fromUtf8(label), this), name), row, 0);
    edit = Named(NumberEdit(this), editName);
    into->addWidget(edit, row, 1);
    unit = Named(new QLabel(Q(s.UnitLabel), this), unitName);
    into->addWidget(unit, row, 2);
  };
  field(fields, 0, "StaticText10", "Точность распознавания:", "Edit5", Edit5, "Label5", Label5);
  field(fields, 1, "StaticText4", "Толщина границ платы:", "Edit6", Edit6, "Label6", Label6);
  field(fields, 2, "StaticText1", "Припуск защитной маски:", "Edit1", Edit1, "Label1", Label1);
  field(fields, 3, "StaticText3", "Припуск паяльной маски:", "Edit2", Edit2, "Label2", Label2);
  // The origin's group: its two boxes are told apart by the axis alone.
  auto* origin = Named(new QGroupBox(QStringLiteral("Смещение начала координат"), this), "GroupBox1");
  auto* ol = new QGridLayout(origin);
  field(ol, 0, "", "X:", "Edit3", Edit3, "Label3", Label3);
  field(ol, 1, "", "Y:", "Edit4", Edit4, "Label4", Label4);
  fields->addWidget(origin, 4, 0, 1, 3);
  CB_Drills = Named(new QCheckBox(QStringLiteral("Разметка отверстий"), this), "CB_Drills");
  fields->addWidget(CB_Drills, 6, 0, 1, 3);
  auto* filter = Named(new QGroupBox(this), "RadioGroup1");
  auto* fl = new QHBoxLayout(filter);
  RG_All = Named(new QRadioButton(QStringLiteral("Все"), filter), "RG_All");
  RG_Plated = Named(new QRadioButton(QStringLiteral("Металл."), filter), "RG_Plated");
  RG_NotPlated = Named(new QRadioButton(QStringLiteral("Не металл."), filter), "RG_NotPlated");
  RG_All->setChecked(true);
  fl->addWidget(RG_All);
  fl->addWidget(RG_Plated);
  fl->addWidget(RG_NotPlated);
  fields->addWidget(filter, 7, 0, 1, 3);
  Button3 = Named(new QPushButton(QStringLiteral("Установка символов"), this), "Button3");
  fields->addWidget(Button3, 8, 0, 1, 3);
  grid->addLayout(fields, 1, 1);

  auto* buttons = new QHBoxLayout;
  Button1 = Named(new QPushButton(QStringLiteral("Предпросмотр"), this), "Button1");
  Button4 = Named(new QPushButton(QStringLiteral("Экспорт"), this), "Button4");
  Button5 = Named(new QPushButton(QStringLiteral("Закрыть"), this), "Button5");
  buttons->addWidget(Button1);
  buttons->addWidget(Button4);
  buttons->addWidget(Button5);
  grid->addLayout(buttons, 2, 1);

  // The children have this window as parent, so Qt deletes them with it. They are made after ctx_
  // is set because THolesForm reads the unit factor through its owner in its constructor, and
  // before the language is applied below.
  apertures_ = new TG_Apertures(this);
  holes_ = new THolesForm(this);
  preview_ = new TGShowForm(this);
  preview_->DrawTick = ctx_.drawTick;
  preview_->NotANumber = Message(kMsgNotANumber);

  // Boxes that affect just the choice of apertures share the layer list's handler; the two hole
  // boxes get their own, because the drill holes have to be collected again too. The clicked
  // signal comes from the user, not from setChecked in code.
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
  for (QCheckBox* c : {CB_Pads, CB_Vias, CB_Text, CB_Pictures})
    connect(c, &QCheckBox::clicked, this, [this] { ListBox2Click(); });
  for (QCheckBox* c : {CB_Holes, CB_MtHoles})
    connect(c, &QCheckBox::clicked, this, [this] { CB_HolesClick(); });
  connect(CB_Drills, &QCheckBox::clicked, this, [this] { CB_DrillsClick(); });
  // textEdited is not emitted by setText, so filling the boxes in FormShow does not write back to
  // the settings. The origin boxes are left out: Options reads them directly and FormClose stores
  // them.
  for (QLineEdit* e : {Edit1, Edit2, Edit5, Edit6})
    connect(e, &QLineEdit::textEdited, this, [this] { FieldChanged(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  // Enter in a box exports, once the raster step typed there is taken.
  LayoutSettings& settings = *ctx_.settings;
  // The checks hold a reference to the settings object found here, so that object must outlive the
  // window and must not be swapped for another one.
  ConfirmAfterBoxChecks(this, Button4,
                        {{Edit1, [this, &settings] { return LengthBoxExit(Edit1, settings.pmask); }},
                         {Edit2, [this, &settings] { return LengthBoxExit(Edit2, settings.ppaste); }},
                         {Edit5, [this, &settings] { return LengthBoxExit(Edit5, settings.recognizestep); }},
                         {Edit6, [this, &settings] { return LengthBoxExit(Edit6, settings.boutlinewidth); }},
                         {Edit3, [this, &settings] { return LengthBoxExit(Edit3, settings.gerberdx); }},
                         {Edit4, [this, &settings] { return LengthBoxExit(Edit4, settings.gerberdy); }}});
  connect(Button5, &QPushButton::clicked, this, [this] { close(); });
  // Qt's own overwrite question is turned off because AskExportFile is handed the text for asking
  // it; otherwise the user would be asked twice about one file. A cancelled dialog returns an
  // empty name.
  SaveDialog1 = [this] {
    return QFileDialog::getSaveFileName(this, QString(), QString(), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  // This comes last because it needs the finished widgets of all four windows. With no language
  // loaded, the texts set in the constructors stay.
  if (ctx_.language != nullptr) {
    const common::LangProgram& texts = LanguageProgram();
    commonui::ApplyLanguageForm(this, *ctx_.language, texts, kGerberForm);
    commonui::ApplyLanguageForm(apertures_, *ctx_.language, texts, kApertureList);
    commonui::ApplyLanguageForm(holes_, *ctx_.language, texts, kHoleSymbols);
    commonui::ApplyLanguageForm(preview_, *ctx_.language, texts, kGerberPreview);
  }
}

TExpForm::~TExpForm() = default;

// Words a failed write for the user. WriteFailureText needs a language to take its wording from,
// so without one the exception's own text is returned.
std::string ExportFailureText(const TGerberContext& ctx, const std::filesystem::path& file,
                              const std::exception& error) {
  return ctx.language != nullptr ? WriteFailureText(*ctx.language, file, error) : error.what();
}

// Gives an empty string when no language is loaded. Callers that append a count to the message
// still show the number then.
std::string TExpForm::Message(int n) const {
  return ctx_.language != nullptr ? common::LangMessage(*ctx_.language, n) : std::string();
}

// Takes a snapshot of the widgets, so a caller works with one consistent set of choices. It throws
// ConversionError when a length box cannot be read, which is why this window's handlers call it
// inside GuardNumbers. Margins and origin are read from the boxes, while the recognition step and
// border width come from the settings that FieldChanged keeps up to date.
TGerberOptions TExpForm::Options() const {
  const LayoutSettings& s = *ctx_.settings;
  const double uf = s.UnitFactor;
  TGerberOptions o;
  o.Selected.assign(g_.GerberLayers.size(), false);
  // Row i of the list stands for layer i. The second bound keeps a list longer than the layer
  // vector from writing past its end, and a layer without a row stays unselected.
  for (int i = 0; i < ListBox2->count() && i < static_cast<int>(o.Selected.size()); ++i)
    o.Selected[static_cast<std::size_t>(i)] = ListBox2->item(i)->isSelected();
  o.CB_Pads = CB_Pads->isChecked();
  o.CB_Vias = CB_Vias->isChecked();
  o.CB_Holes = CB_Holes->isChecked();
  o.CB_MtHoles = CB_MtHoles->isChecked();
  o.CB_Text = CB_Text->isChecked();
  o.CB_Tables = CB_Tables->isChecked();
  o.CB_Pictures = CB_Pictures->isChecked();
  o.RG_Metric = RG_Mm->isChecked() ? 1 : 0;
  o.G54Aperture = G54Aperture->isChecked();
  o.CB_Mirror = CB_Mirror->isChecked();
  o.CB_FlipText = CB_FlipText->isChecked();
  o.CB_Drills = CB_Drills->isChecked();
  // The filter becomes an index: 0 for all holes, 1 for plated, 2 for not plated.
  o.RadioGroup1 = RG_Plated->isChecked() ? 1 : RG_NotPlated->isChecked() ? 2 : 0;
  // The last argument is the length used when the box is empty or holds a lone "-", so an emptied
  // margin counts as 0 instead of stopping the export.
  o.Swell = commonui::BoxLength(Edit1, uf, 0.0);
  o.PasteMargin = commonui::BoxLength(Edit2, uf, 0.0);
  // The floors repeat those of FieldChanged, so a smaller value that came with the stored settings
  // does not reach the exporter: a stored step of 0.1 is used as 0.15, while 0.4 passes unchanged.
  o.RecognizeStep = std::max(0.15, s.recognizestep);
  o.BorderWidth = std::max(0.03, s.boutlinewidth);
  // An origin past what a length box holds moves the board out of the file's coordinates.
  o.OriginX = HeldExportLength(commonui::BoxLength(Edit3, uf, 30.0), Edit3);
  o.OriginY = HeldExportLength(commonui::BoxLength(Edit4, uf, 30.0), Edit4);
  o.SilkWidth = s.MarkLineWidth;
  o.TableWidth = s.TableLineWidth;
  // The symbol sizes are read only for a drill drawing. They throw on an empty or non-positive
  // text, and an export without the drawing should not fail over boxes it does not use.
  if (o.CB_Drills) {
    o.SymbolSize = holes_->SymbolSize();
    o.SymbolLineWidth = holes_->SymbolLineWidth();
  }
  o.MarkFontName = s.MarkFontName;
  o.MarkFontSize = s.MarkFontSize;
  if (ctx_.labels != nullptr) o.Menu = *ctx_.labels;
  o.RasterCanvas = platform::MakeImageCanvas;
  // The measuring function stays unset when there is no view with a canvas. The label options are
  // copied into it, so they must already be filled in above, but the view is held by pointer and
  // must outlive the returned options.
  if (ctx_.mainView != nullptr && ctx_.mainView->Canvas != nullptr) {
    o.MarkTextWidthOnView = [view = ctx_.mainView,
                             labels = TLabelOptions{o.Menu, o.MarkFontName, o.MarkFontSize}](
                                const std::string& text) {
      return MarkTextWidth(*view, text, labels);
    };
  }
  return o;
}

// Prepares the window for the current board and must run before exec. The boxes are filled first
// because Options reads them, and the layers are built before Options because the selection vector
// takes its size from them. Refilling the list drops any earlier layer selection.
void TExpForm::FormShow() {
  LayoutSettings& s = *ctx_.settings;
  if (s.recognizestep < 0.15) s.recognizestep = 0.15;
  // Clearing a list with selected rows can emit itemSelectionChanged. The flag makes ListBox2Click
  // return at once instead of choosing apertures from a half-filled list.
  filling_ = true;
  commonui::ShowLength(Edit1, s.pmask, s.UnitFactor);
  commonui::ShowLength(Edit2, s.ppaste, s.UnitFactor);
  commonui::ShowLength(Edit5, s.recognizestep, s.UnitFactor);
  commonui::ShowLength(Edit6, s.boutlinewidth, s.UnitFactor);
  commonui::ShowLength(Edit3, s.gerberdx, s.UnitFactor);
  commonui::ShowLength(Edit4, s.gerberdy, s.UnitFactor);
  // Has to precede Options below: with the drill drawing on, the symbol boxes are read with the
  // present UnitFactor, and text left from an earlier unit would give a wrong length.
  holes_->KeepLengths();
  for (QLabel* unit : {Label1, Label2, Label3, Label4, Label5, Label6}) unit->setText(Q(s.UnitLabel));
  BuildGerberLayers(g_, *ctx_.board, [this](int n) { return Message(n); });
  ListBox2->clear();
  for (const TGLayer& l : g_.GerberLayers) ListBox2->addItem(Q(l.Name));
  filling_ = false;
  // The order matters. SelectLayerApertures and CollectHoleDiameters are not given the board, so
  // they work from what the collecting step before each of them left in g_. An unreadable box
  // throws in Options, before anything is collected.
  GuardNumbers(Message(kMsgNotANumber), [&] {
    const TGerberOptions o = Options();
    CollectBoardApertures(g_, *ctx_.board, o);
    SelectLayerApertures(g_, o);
    CollectDrillHoles(g_, *ctx_.board, o);
    CollectHoleDiameters(g_);
  });
  // The plating filter can be used only with the drill drawing on. The check box keeps its state
  // between showings, so the buttons are matched to it here as well as in CB_DrillsClick.
  RG_All->setEnabled(CB_Drills->isChecked());
  RG_Plated->setEnabled(CB_Drills->isChecked());
  RG_NotPlated->setEnabled(CB_Drills->isChecked());
}

// A new layer selection, or a change of what is exported, only picks anew from the apertures
// already collected, so the board is not gone through again.
void TExpForm::ListBox2Click() {
  if (filling_) return;
  GuardNumbers(Message(kMsgNotANumber), [&] { SelectLayerApertures(g_, Options()); });
}

// The hole boxes also decide which drill holes count, so the holes and then the list of their
// diameters are rebuilt after the aperture choice.
void TExpForm::CB_HolesClick() {
  GuardNumbers(Message(kMsgNotANumber), [&] {
    const TGerberOptions o = Options();
    SelectLayerApertures(g_, o);
    CollectDrillHoles(g_, *ctx_.board, o);
    CollectHoleDiameters(g_);
  });
}

// The buttons are switched before the guarded part, so they follow the check box even when a
// length box cannot be read. Turning the drawing off makes the same call as a layer click, which
// brings back the apertures of the chosen layers.
void TExpForm::CB_DrillsClick() {
  const bool on = CB_Drills->isChecked();
  RG_All->setEnabled(on);
  RG_Plated->setEnabled(on);
  RG_NotPlated->setEnabled(on);
  GuardNumbers(Message(kMsgNotANumber), [&] {
    if (on)
      SetSymbolAperture(g_, Options());
    else
      SelectLayerApertures(g_, Options());
  });
}

// Stores lengths as they are typed. Each box is taken on its own, so one half-typed text does not
// hold back the others, but it does put off the rebuilding of the apertures. An empty box falls
// back to the present setting and so changes nothing.
void TExpForm::FieldChanged() {
  if (filling_) return;
  LayoutSettings& s = *ctx_.settings;
  const double uf = s.UnitFactor;
  // Typing passes through texts that are no number yet ("." and "-." of ".5" and "-.5", "1e"):
  // the setting and the apertures wait for the whole number, as in the DXF window, and leaving
  // the box says what is wrong with a text left so (LengthBoxExit). A length past what a length
  // box holds is not taken while it is typed either.
  bool whole = true;
  auto take = [&](QLineEdit* box, double& setting, double least) {
    try {
      const double v = commonui::BoxLength(box, uf, setting);
      if (ExportLengthWithinBound(v)) setting = std::max(least, v);
    } catch (const common::ConversionError&) {
      whole = false;
    }
  };
  // Minus infinity means no floor, so the two margins may be negative: -0.1 stays -0.1. The step
  // and the border width are raised instead, so a typed step of 0.1 at a factor of 1 is stored as
  // 0.15 while the box still shows 0.1.
  take(Edit1, s.pmask, -std::numeric_limits<double>::infinity());
  take(Edit2, s.ppaste, -std::numeric_limits<double>::infinity());
  take(Edit5, s.recognizestep, 0.15);
  take(Edit6, s.boutlinewidth, 0.03);
  if (!whole) return;
  GuardNumbers(Message(kMsgNotANumber), [&] {
    const TGerberOptions o = Options();
    CollectBoardApertures(g_, *ctx_.board, o);
    SelectLayerApertures(g_, o);
  });
}

// The setting is only read here; storing is left to FieldChanged, or to FormClose for the two
// origin boxes. The result tells ConfirmAfterBoxChecks how the check went.
bool TExpForm::LengthBoxExit(QLineEdit* box, const double& setting) {
  // The window takes each key at once and has no OK to refuse a length at: the length is
  // refused when it is complete.
  return ExportLengthBoxExit(box, ctx_.settings->UnitFactor, setting);
}

// The origin is stored on closing, since its boxes are not connected to FieldChanged. The preview
// is hidden too, because it draws from this window's widgets and state.
void TExpForm::FormClose(int /*result*/) {
  LayoutSettings& s = *ctx_.settings;
  try {
    s.gerberdx = HeldExportLength(commonui::BoxLength(Edit3, s.UnitFactor, s.gerberdx), Edit3);
    s.gerberdy = HeldExportLength(commonui::BoxLength(Edit4, s.UnitFactor, s.gerberdy), Edit4);
  } catch (const common::ConversionError&) {
    // An origin that is not a number, or past what a length box holds, keeps the stored one.
  }
  preview_->hide();
}

// Unlike the two windows below, the preview is not run with exec, so this window stays usable
// beside it.
void TExpForm::Button1Click() {
  preview_->showMaximized();
  preview_->FormShow();
}

void TExpForm::Button2Click() {
  apertures_->FormShow();
  platform::CentreOnScreen(apertures_);
  apertures_->exec();
}

// With the drill drawing on, the symbol apertures are refreshed first. If a size cannot be read,
// GuardNumbers deals with it and the symbol window still opens, which is where that size can be
// corrected.
void TExpForm::Button3Click() {
  if (CB_Drills->isChecked()) GuardNumbers(Message(kMsgNotANumber), [&] { SetSymbolAperture(g_, Options()); });
  holes_->FormShow();
  platform::CentreOnScreen(holes_);
  holes_->exec();
}

// Checks the choice, makes sure the apertures have codes, builds the commands, gives warnings and
// then asks for the file. A return inside the lambda ends the export before anything is built or
// written.
void TExpForm::Button4Click() {
  GuardNumbers(Message(kMsgNotANumber), [&] {
    const TGerberOptions o = Options();
    if (!AnyGerberLayerChosen(o)) {
      platform::ShowMessage(Message(kMsgNoGerberLayer));
      return;
    }
    // The list is the one the dialog holds, with the codes given in "Список апертур": the
    // changes of the dialog rebuild it, the export does not.
    const bool unnamed = std::any_of(g_.Apertures.begin(), g_.Apertures.end(),
                                     [](const TDAperture& a) { return a.Name.empty(); });
    // An empty Name marks an aperture without a code. One question covers them all, and declining
    // ends the export. The codes are assigned before the commands are built, so the build sees the
    // finished list.
    if (unnamed) {
      if (platform::MessageYesNo(Message(42)) != platform::MsgResult::Yes) return;
      AssignApertureCodes(g_.Apertures);
    }
    // LastMarking and RefusedObjects are read after this call because they describe the build just
    // made. The messages that follow only inform; the export goes on after them.
    BuildGerberCommands(g_, *ctx_.board, o);
    if (o.CB_Drills && g_.LastMarking.AutoAssigned) platform::ShowMessage(Message(40));
    // There are 18 symbols: holes of further diameters would be silently missing from the
    // drill drawing.
    if (o.CB_Drills && g_.LastMarking.UnmarkedHoles > 0)
      platform::ShowMessage(Message(kMsgHolesWithoutSymbol) + " " +
                            std::to_string(g_.LastMarking.UnmarkedHoles));
    if (g_.RefusedObjects > 0)
      platform::ShowMessage(Message(kMsgObjectsWithoutAperture) + " " +
                            std::to_string(g_.RefusedObjects));
    // Declining to replace a file only asks for another name: the commands just built, and the
    // codes the user agreed to, stay as they are rather than being built and asked for again.
    if (const auto path = AskExportFile(SaveDialog1, Message(41))) {
      try {
        // A write error is caught here, not left to the guard for numbers, so the user sees a text
        // about the file and the commands are still cleared below.
        WriteGerberFile(g_, o, *path);
      } catch (const std::exception& e) {
        platform::ShowMessage(ExportFailureText(ctx_, *path, e));
      }
    }
    // The commands are dropped whether the file was written, failed or was cancelled, as the next
    // export builds them again. The apertures and their codes stay in g_.
    g_.GerberCommands.clear();
  });
}

void ShowGerberExport(TExpForm& form) {
  form.FormShow();
  platform::CentreOnScreen(&form);
  form.exec();
}

// ---------------------------------------------------------------------------------------------
// TG_Apertures

TG_Apertures::TG_Apertures(TExpForm* owner) : commonui::TClosingDialog(owner), owner_(owner) {
  setObjectName("G_Apertures");
  setWindowTitle(QStringLiteral("Список апертур"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* l = new QVBoxLayout(this);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(2);
  StringGrid1->setColumnWidth(0, 394);
  StringGrid1->setColumnWidth(1, 111);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(StringGrid1);
  auto* row = new QHBoxLayout;
  row->addWidget(Named(new QLabel(QStringLiteral("Форма:"), this), "StaticText2"));
  Label1 = new QLabel(this);
  row->addWidget(Label1, 1);
  row->addWidget(Named(new QLabel(QStringLiteral("Апертура: D"), this), "StaticText1"));
  Edit1 = new QLineEdit(QStringLiteral("000"), this);
  Edit1->setObjectName("Edit1");
  commonui::FilterDigitKeys(Edit1);
  row->addWidget(Edit1);
  l->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* autoButton = new QPushButton(QStringLiteral("Авто"), this);
  autoButton->setObjectName("Button2");
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName("Button1");
  buttons->addWidget(autoButton);
  buttons->addWidget(close);
  l->addLayout(buttons);
  resize(540, 420);
  connect(autoButton, &QPushButton::clicked, this, [this] {
    AssignApertureCodes(owner_->Export().Apertures);
    FillApertureGrid();
    // The chosen row shows, and keeps as the code to come back to, the code it was given.
    StringGrid1SelectCell(StringGrid1->currentRow());
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Row r in the grid is used as the index into the aperture list. A row of -1, sent when the
  // current cell is cleared, means that no aperture is selected.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int r, int, int, int) { StringGrid1SelectCell(r); });
  // The code follows each keystroke: typing 15 sets 1 and then 15, so a clash with another
  // aperture's 1 must not be reported yet. An emptied box leaves the last code in place.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!editing_ || selected_ < 0 || t.isEmpty() || t == "-") return;
    auto& list = owner_->Export().Apertures;
    SetApertureCode(list, selected_, t.toInt());
    ShowCode();
  });
  // Typing goes on digit by digit; the code is tested once it is finished.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
}

// Binds the code box to the aperture in row r and remembers its code and name, which Edit1Exit
// puts back if the new code is refused. A row outside the list gives -1, which switches the box's
// handlers off. The grid must already be filled, since the description is taken from its first
// column.
void TG_Apertures::StringGrid1SelectCell(int r) {
  auto& list = owner_->Export().Apertures;
  editing_ = false;
  selected_ = (r >= 0 && r < static_cast<int>(list.size())) ? r : -1;
  if (selected_ >= 0) {
    const TDAperture& a = list[static_cast<std::size_t>(r)];
    Label1->setText(StringGrid1->item(r, 0)->text());
    Edit1->setText(QString::number(a.DCode));
    keptCode_ = a.DCode;
    keptName_ = a.Name;
  }
  editing_ = true;
}

// Needs a valid selected_, which callers check first. It shows Name, not the number, so the name
// has to be up to date; setItem deletes the cell item it replaces.
void TG_Apertures::ShowCode() {
  const auto& list = owner_->Export().Apertures;
  StringGrid1->setItem(selected_, 1,
                       new QTableWidgetItem(Q(list[static_cast<std::size_t>(selected_)].Name)));
}

// Accepts or takes back the code once the box is left or Enter is pressed. With 10 kept and 12
// typed, a 12 on another aperture brings back 10; otherwise 12 becomes the kept code. The index is
// checked again because the list may have changed since the row was chosen.
void TG_Apertures::Edit1Exit() {
  auto& list = owner_->Export().Apertures;
  if (selected_ < 0 || selected_ >= static_cast<int>(list.size())) return;
  TDAperture& a = list[static_cast<std::size_t>(selected_)];
  if (ApertureCodeTaken(list, selected_)) {
    // A code that another aperture already has would make two tools of one number.
    a.DCode = keptCode_;
    // Code and name are restored together so that they agree, and before the message appears: the
    // message box takes the focus, which can raise editingFinished again, and that second pass
    // should find the old code back in place.
    a.Name = keptName_;
    editing_ = false;
    Edit1->setText(QString::number(a.DCode));
    editing_ = true;
    ShowCode();
    platform::ShowMessage(owner_->Message(kMsgApertureCodeTaken));
    return;
  }
  keptCode_ = a.DCode;
  keptName_ = a.Name;
}

// The old index is dropped first, as the list may have been rebuilt since the last showing and the
// same number could mean another aperture.
void TG_Apertures::FormShow() {
  selected_ = -1;
  FillApertureGrid();
  // The grid keeps its current row from the last showing: it is the row chosen now, so that
  // the row shown chosen is the one the code box edits.
  const int row = StringGrid1->currentRow();
  if (row >= 0 && row < StringGrid1->rowCount()) {
    // Setting the current cell to where it already is emits no signal. Moving it away first makes
    // the second call run StringGrid1SelectCell, which loads the code box.
    StringGrid1->setCurrentCell(-1, -1);
    StringGrid1->setCurrentCell(row, 0);
  }
}

// The rows follow the order of the aperture list, on which the row-as-index use elsewhere depends.
// The cells are replaced by new items, so no item pointer should be kept across a call.
void TG_Apertures::FillApertureGrid() {
  const LayoutSettings& s = *owner_->Context().settings;
  const auto rows = ApertureGridRows(owner_->Export().Apertures, s.UnitFactor, s.UnitLabel,
                                     common::LocaleDecimalSeparator(),
                                     [this](int n) { return owner_->Message(n); });
  StringGrid1->setHorizontalHeaderLabels({Q(owner_->Message(0)), Q(owner_->Message(1))});
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    StringGrid1->setItem(i, 0, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(i)].first)));
    StringGrid1->setItem(i, 1, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(i)].second)));
  }
}

// ---------------------------------------------------------------------------------------------
// THolesForm

THolesForm::THolesForm(TExpForm* owner) : QDialog(owner), owner_(owner) {
  setObjectName("HolesForm");
  setWindowTitle(QStringLiteral("Символы отверстий"));
  auto* l = new QGridLayout(this);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setColumnCount(2);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(StringGrid1, 0, 0, 4, 1);
  ListBox1 = new QListWidget(this);
  l->addWidget(ListBox1, 0, 1);
  Image1 = new QLabel(this);
  Image1->setFixedSize(160, 160);
  l->addWidget(Image1, 0, 2);
  Edit1 = Named(NumberEdit(this), "Edit1");
  Edit2 = Named(NumberEdit(this), "Edit2");
  // 1.2 and 0.2 of the unit the program starts in: lengths, which the boxes keep as such from
  // one showing to the next whatever unit is chosen in between.
  const double uf = owner_->Context().settings->UnitFactor;
  commonui::ShowLength(Edit1, 1.2 * uf, uf);
  commonui::ShowLength(Edit2, 0.2 * uf, uf);
  Label1 = Named(new QLabel(this), "Label1");
  Label2 = Named(new QLabel(this), "Label2");
  l->addWidget(Named(new QLabel(QStringLiteral("Размер символов:"), this), "StaticText1"), 1, 1);
  l->addWidget(Edit1, 1, 2);
  l->addWidget(Label1, 1, 3);
  l->addWidget(Named(new QLabel(QStringLiteral("Толщина линий:"), this), "StaticText3"), 2, 1);
  l->addWidget(Edit2, 2, 2);
  l->addWidget(Label2, 2, 3);
  auto* buttons = new QHBoxLayout;
  auto* b1 = Named(new QPushButton(QStringLiteral("Авто"), this), "Button1");
  auto* b2 = Named(new QPushButton(QStringLiteral("Присвоить"), this), "Button2");
  auto* b3 = Named(new QPushButton(QStringLiteral("Отменить"), this), "Button3");
  auto* b4 = Named(new QPushButton(QStringLiteral("Закрыть"), this), "Button4");
  for (auto* b : {b1, b2, b3, b4}) buttons->addWidget(b);
  l->addLayout(buttons, 4, 0, 1, 4);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  connect(b1, &QPushButton::clicked, this, [this] {
    // Both views are refreshed after any change of symbols: the grid names the symbol of each
    // diameter, and the list stars the symbols in use.
    AutoAssignSymbols(owner_->Export());
    FillHoleGrid();
    FillSymbolList();
  });
  connect(b2, &QPushButton::clicked, this, [this] {
    auto& list = owner_->Export().HoleSymbols;
    const int row = StringGrid1->currentRow();
    const int symbol = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(list.size()) || symbol < 0) {
      platform::ShowMessage(owner_->Message(31));
      return;
    }
    // A symbol may stand for one diameter only, so it is first taken from whichever row has it; -1
    // means none. If row 0 holds symbol 3 and row 2 is given 3, row 0 ends up without a symbol.
    for (THoleSymbol& h : list)
      if (h.symbol == symbol) h.symbol = -1;
    list[static_cast<std::size_t>(row)].symbol = symbol;
    FillHoleGrid();
    FillSymbolList();
  });
  connect(b3, &QPushButton::clicked, this, [this] {
    auto& list = owner_->Export().HoleSymbols;
    const int row = StringGrid1->currentRow();
    if (row < 0 || row >= static_cast<int>(list.size())) {
      platform::ShowMessage(owner_->Message(32));
      return;
    }
    list[static_cast<std::size_t>(row)].symbol = -1;
    FillHoleGrid();
    FillSymbolList();
  });
  connect(b4, &QPushButton::clicked, this, &QDialog::accept);
  // A size past what the files can say is refused as the box is left; Enter then closes.
  const auto sizeCheck = [this](QLineEdit* box, QString& taken) {
    // The capture refers to the member passed in, takenSize_ or takenWidth_, and not to a local,
    // so the check stays valid after this helper has returned.
    return [this, box, &taken] {
      return ExportSizeBoxExit(box, owner_->Context().settings->UnitFactor, taken);
    };
  };
  takenSize_ = Edit1->text();
  takenWidth_ = Edit2->text();
  ConfirmAfterBoxChecks(this, b4, {{Edit1, sizeCheck(Edit1, takenSize_)}, {Edit2, sizeCheck(Edit2, takenWidth_)}});
  // The apertures of the drill drawing are updated as the line width is typed. A half-typed number
  // is passed over silently, since a message at every key would interrupt the typing.
  connect(Edit2, &QLineEdit::textEdited, this, [this] {
    if (owner_->CB_Drills->isChecked()) {
      try {
        SetSymbolAperture(owner_->Export(), owner_->Options());
      } catch (const common::ConversionError&) {
      }
    }
  });
}

// No fallback here: a drawing whose symbols would be dots or drawn with no width is not
// written, so an empty text or a lone "-" is no number like any other, and a size the files
// cannot say (none, below none, past what a length box holds) is refused.
static double SymbolLength(const QLineEdit* edit, double unitFactor) {
  const std::string t = edit->text().trimmed().toStdString();
  // Thrown as the same type as a malformed number, so callers need a single catch for both.
  if (t.empty() || t == "-") throw common::ConversionError(t);
  return HeldExportLength(commonui::BoxLength(edit, unitFactor), edit, true);
}

// Rewrites the two boxes for the present unit while keeping the lengths they stand for: 1.2 at a
// factor of 1 becomes 0.6 at a factor of 2. The accepted texts are then renewed, so that the exit
// checks compare with text in the same unit.
void THolesForm::KeepLengths() {
  const double uf = owner_->Context().settings->UnitFactor;
  commonui::KeepLengthInUnit(Edit1, uf);
  commonui::KeepLengthInUnit(Edit2, uf);
  takenSize_ = Edit1->text();
  takenWidth_ = Edit2->text();
}

double THolesForm::SymbolSize() const { return SymbolLength(Edit1, owner_->Context().settings->UnitFactor); }

double THolesForm::SymbolLineWidth() const {
  return SymbolLength(Edit2, owner_->Context().settings->UnitFactor);
}

void THolesForm::FormShow() {
  KeepLengths();
  const QString unit = Q(owner_->Context().settings->UnitLabel);
  Label1->setText(unit);
  Label2->setText(unit);
  FillSymbolList();
  FillHoleGrid();
}

// Signals are blocked because clearing and refilling would otherwise run ListBox1Click on a
// changing list. The refill leaves no symbol chosen, so the next assignment needs a new click. The
// range test keeps -1 from being used as an index.
void THolesForm::FillSymbolList() {
  ListBox1->blockSignals(true);
  ListBox1->clear();
  for (const char* name : kHoleSymbolNames) ListBox1->addItem(QString::fromUtf8(name));
  for (const THoleSymbol& h : owner_->Export().HoleSymbols)
    if (h.symbol >= 0 && h.symbol < kHoleSymbolCount)
      ListBox1->item(h.symbol)->setText(QString::fromUtf8(kHoleSymbolNames[h.symbol]) + "*");
  ListBox1->blockSignals(false);
}

// Row i shows HoleSymbols[i]; the assign and cancel buttons rely on that to find the entry for the
// chosen row. A diameter without a symbol gets an empty second cell.
void THolesForm::FillHoleGrid() {
  const LayoutSettings& s = *owner_->Context().settings;
  const auto& list = owner_->Export().HoleSymbols;
  StringGrid1->setHorizontalHeaderLabels({Q(owner_->Message(28)), Q(owner_->Message(29))});
  StringGrid1->setRowCount(static_cast<int>(list.size()));
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const THoleSymbol& h = list[static_cast<std::size_t>(i)];
    const std::string d = owner_->Message(30) + " " +
                          common::FormatLength(h.diameter, s.UnitFactor,
                                               common::LocaleDecimalSeparator()) +
                          " " + s.UnitLabel;
    StringGrid1->setItem(i, 0, new QTableWidgetItem(Q(d)));
    StringGrid1->setItem(i, 1, new QTableWidgetItem(h.symbol >= 0 && h.symbol < kHoleSymbolCount
                                                       ? QString::fromUtf8(kHoleSymbolNames[h.symbol])
                                                       : QString()));
  }
}

// Draws a sample of the chosen symbol at the size and line width now in the boxes. With no symbol
// chosen, or with a size that cannot be read, the picture stays white.
void THolesForm::ListBox1Click() {
  QImage img(Image1->width(), Image1->height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  const int symbol = ListBox1->currentRow();
  if (symbol >= 0) {
    try {
      // The canvas lives only inside this block, so it is gone before the image is turned into a
      // pixmap below.
      platform::QtCanvas canvas(img);
      TView v(&canvas, img.width(), img.height());
      TExportView e;
      e.View = v;
      DrawHoleSymbol(e, symbol, true, 0, 0, SymbolSize(), SymbolLineWidth());
    } catch (const common::ConversionError&) {
    }
  }
  Image1->setPixmap(QPixmap::fromImage(img));
}

// ---------------------------------------------------------------------------------------------
// TGShowForm

TGShowForm::TGShowForm(TExpForm* owner)
    : TExportPreview(owner, QStringLiteral("Gerber - Предпросмотр")), owner_(owner) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

// ShowView gets a function instead of a finished view, so mirroring, origin and board extents are
// read from the export window at the moment the view is made.
void TGShowForm::FormShow() {
  ShowView([this](const TView& v) {
    const TGerberOptions o = owner_->Options();
    TExportView e;
    ExportViewCreate(e, v, o.CB_Mirror, o.OriginX, o.OriginY,
                     DesignExtents(*owner_->Context().board));
    return e;
  });
}

// The options are read again at each drawing, so changes made in the export window show at the
// next redraw. Drawing can itself assign symbols to holes, and the user is told when it has.
void TGShowForm::DrawOn(TExportView& view) {
  const TGerberOptions o = owner_->Options();
  const TMarkingResult r = DrawGerberPreview(owner_->Export(), *owner_->Context().board, o, view);
  // Holes beyond the symbols are told of by the export itself; a preview redrawn at every step
  // of a drag must not stop it with a message each time.
  if (r.AutoAssigned) platform::ShowMessage(owner_->Message(40));
}

}  // namespace layout
