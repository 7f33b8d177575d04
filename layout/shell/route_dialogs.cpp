/*
 * Holds the routing dialogs and the command that runs the autorouter on the board. TForm28 and
 * TForm4 fill their boxes from the program's settings each time they are shown and write them back
 * on OK, after ReadRouterFields or ReadTraceFields has accepted every text. RunAutoRouteCommand
 * turns the same settings into router input, connects the router to the TForm31 progress window
 * through hooks, and stores the values the run really used back into the settings. While it runs,
 * TRouteRunGate holds input away from the main window, because the hooks keep processing events.
 */
#include "layout/shell/route_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <cstdlib>
#include <string_view>

#include "common/numformat.h"
#include "common/rounding.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "layout/board/undo.h"
#include "layout/route/net_routing.h"
#include "layout/shell/drc_dialog.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/texts.h"
#include "layout/shell/program_state.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_helpers.h"

namespace layout {

namespace {

constexpr int kLangRouterSettings = 10;  // TForm28's window table
constexpr int kLangRouteProgress = 34;   // TForm31's
constexpr int kLangTraceSettings = 49;   // TForm4's
// These two names are set as object names by the constructors and searched for by
// ShowRouterSettings and ShowTraceSettings. If the two uses drift apart, the search fails and a
// new dialog is created on every call.
constexpr const char* kForm28Name = "Form28";
constexpr const char* kForm4Name = "Form4";
// The same text is the list item, the value stored in Settings.tracer and what
// TForm4::Button2Click compares with, so all three must keep using this constant.
constexpr const char* kGridRouter = "Grid Router";

using platform::qt::Q;

// A whole number, blanks around it allowed; anything else raises ConversionError.
int ParseCount(std::string_view text, char separator) {
  const double v = common::ParseReal(text, separator);
  // "4.0" gives 4, while "4.5" differs from its floor and is refused. The 1e9 bound keeps the cast
  // below within the range of int, and a NaN fails the first comparison because it never equals
  // itself.
  if (v != std::floor(v) || std::abs(v) > 1e9) throw common::ConversionError(std::string(text));
  return static_cast<int>(v);
}

std::string Plain(double v, char separator) { return common::FormatReal(v, separator); }

// Controls carry their names: the language file and the tests find them by these.
template <typename W, typename... A>
W* Named(QWidget* parent, const char* name, A&&... args) {
  // The parent goes last, after the forwarded arguments, so W needs a constructor of that shape,
  // such as QCheckBox(text, parent). Qt's parent then owns the widget.
  auto* w = new W(std::forward<A>(args)..., parent);
  w->setObjectName(name);
  return w;
}

// The filter only concerns keys; whether the finished text is a usable number is decided when OK
// parses it. Texts set by the code go through the same parsing.
QLineEdit* NumberEdit(QWidget* parent, const char* name, bool digits, char separator) {
  auto* e = Named<QLineEdit>(parent, name);
  if (digits)
    commonui::FilterDigitKeys(e);
  else
    commonui::FilterFloatKeys(e, separator);
  return e;
}

QComboBox* ItemList(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* c = Named<QComboBox>(parent, name);
  for (const char* i : items) c->addItem(Q(i));
  return c;
}

// The context object is the receiver, so Qt drops the connection when it is destroyed and fn
// cannot run on a dead dialog. The handler runs inside platform::Guarded like the other slots
// here.
void OnClick(QAbstractButton* button, QObject* context, std::function<void()> fn) {
  QObject::connect(button, &QAbstractButton::clicked, context,
                   platform::Guarded([fn = std::move(fn)](bool) { fn(); }));
}

}  // namespace

// Builds the router's input as a copy, so a run can adjust its values without touching the stored
// settings. Two members, layerWord and layAutoColor, are not filled here; RunAutoRouteCommand sets
// them afterwards.
TAutoRouteSettings AutoRouteSettingsOf(const LayoutSettings& s) {
  TAutoRouteSettings r;
  r.tracesize = s.DefaultTraceWidth;
  r.spacesize = s.DefaultClearance;
  r.pcont = s.pcont;
  r.pboard = s.pboard;
  r.laycount = s.laycount;
  r.uselayers = s.uselayers;
  r.rectang = s.rectang;
  r.anglecorrect = s.anglecorrect;
  r.kselect = s.kselect;
  r.matrixchange = s.matrixchange;
  r.koptimize = s.koptimize;
  r.kpcorrect = s.kpcorrect;
  r.kretrace = s.kretrace;
  r.ptrace1 = s.ptrace1;
  r.ptrace2 = s.ptrace2;
  r.blockvias = s.blockvias;
  r.portsize = s.DefaultViaDiameter;
  r.portwidth = s.DefaultViaRing;
  r.porttype = s.DefaultViaThrough;
  r.dviak = s.dviak;
  r.dusel = s.dusel;
  r.correction.kcorrect = s.kcorrect;
  r.correction.ktype = s.ktype;
  r.correction.kstep = s.kstep;
  // The correction has its own copies of the two distances and the clearance. They must be the
  // same values as pcont, pboard and spacesize above, or the correction would work to other
  // distances than the routing.
  r.correction.pcont = s.pcont;
  r.correction.pboard = s.pboard;
  r.correction.DefaultClearance = s.DefaultClearance;
  return r;
}

// Reads the texts one by one and stops at the first that is refused, leaving its position in
// badField. The counter goes up once per field, so the reading order is a contract with the order
// array in TForm28::Button1Click: adding or moving a field here means changing that array too. The
// flag beyond separates a number out of range from a text that is no number; it is only ever set
// to true, so the caller starts it at false.
std::optional<TRouterValues> ReadRouterFields(const TRouterFields& f, const LayoutSettings& s,
                                              char sep, int& badField, bool* beyond) {
  TRouterValues v;
  int field = 0;
  const auto outside = [&](int value, int most) {
    if (value >= 1 && value <= most) return false;
    badField = field;
    if (beyond != nullptr) *beyond = true;
    return true;
  };
  // A via cheaper than no via sends the wave round in circles and the run never ends; a step of
  // none or backwards leaves the correction pushing nothing.
  const auto lengthOutside = [&](double value, bool zeroTaken) {
    // The test asks whether the value is inside the range, so a NaN, which fails every comparison,
    // counts as outside. Zero is allowed for dviak but not for a step the user typed.
    if ((zeroTaken ? value >= 0.0 : value > 0.0) && value <= kMaxRouterLength) return false;
    badField = field;
    if (beyond != nullptr) *beyond = true;
    return true;
  };
  try {
    v.dviak = common::ParseLength(f.dviak, s.UnitFactor, sep);
    if (lengthOutside(v.dviak, true)) return std::nullopt;
    ++field;
    v.laycount = ParseCount(f.laycount, sep);
    // The router routes on at most kMaxRoutingLayers layers: a larger count is refused here, not
    // cut down by the run without a word.
    if (outside(v.laycount, kMaxRoutingLayers)) return std::nullopt;
    ++field;
    // The two search limits only have to be numbers; no range is checked for them here.
    v.ptrace1 = common::ParseReal(f.ptrace1, sep);
    ++field;
    v.ptrace2 = common::ParseReal(f.ptrace2, sep);
    ++field;
    v.kretrace = ParseCount(f.kretrace, sep);
    // Only the upper limit applies to this count. Calling outside alone would also refuse 0,
    // because it demands at least 1, so it is reached only once the value is already too large.
    // kpcorrect and koptimize below are handled the same way.
    if (v.kretrace > kMaxRoutePasses && outside(v.kretrace, kMaxRoutePasses)) return std::nullopt;
    ++field;
    v.kcorrect = ParseCount(f.kcorrect, sep);
    ++field;
    v.kstep = common::ParseLength(f.kstep, s.UnitFactor, sep);
    // With an automatic step the box shows a calculated value the user cannot edit, so its range
    // is not held against them. The text must still parse.
    if (f.userStep && lengthOutside(v.kstep, false)) return std::nullopt;
    ++field;
    v.kpcorrect = ParseCount(f.kpcorrect, sep);
    if (v.kpcorrect > kMaxRoutePasses && outside(v.kpcorrect, kMaxRoutePasses)) return std::nullopt;
    ++field;
    v.dretracek = common::ParseLength(f.dretracek, s.UnitFactor, sep);
    ++field;
    // An empty text falls back to the stored setting instead of being refused. The fallback goes
    // through the same range check, so a stored count outside 1 to kMaxRouteVariants is still
    // reported against this field.
    v.kselect = f.kselect.empty() ? s.kselect : ParseCount(f.kselect, sep);
    if (outside(v.kselect, kMaxRouteVariants)) return std::nullopt;
    ++field;
    v.koptimize = f.koptimize.empty() ? s.koptimize : ParseCount(f.koptimize, sep);
    if (v.koptimize > kMaxRoutePasses && outside(v.koptimize, kMaxRoutePasses)) return std::nullopt;
  } catch (const common::ConversionError&) {
    // The counter still stands at the field whose parse threw, because it is raised only after a
    // field has been accepted.
    badField = field;
    return std::nullopt;
  }
  badField = -1;
  return v;
}

// Changes six fields and leaves the rest of f as the caller read them. Item 2, for example, gives
// limits "2" and "4", 5 retraces, matrix change on, "2" for kselect and "3" for koptimize. An item
// outside 0 to 3, such as the -1 of an empty choice, changes nothing.
void ApplyRouterPreset(int item, TRouterFields& f) {
  struct Preset {
    bool matrixchange;
    const char* kselect;
    const char* koptimize;
  };
  static constexpr Preset kPresets[] = {
      {false, "1", "2"}, {true, "1", "3"}, {true, "2", "3"}, {true, "4", "4"}};
  if (item < 0 || item > 3) return;
  f.ptrace1 = "2";
  f.ptrace2 = "4";
  f.kretrace = "5";
  f.matrixchange = kPresets[item].matrixchange;
  f.kselect = kPresets[item].kselect;
  f.koptimize = kPresets[item].koptimize;
}

// Resets the router's own parameters only. laycount, kstep, rectang, anglecorrect and allowwires
// keep their values; with uselayers on and ktype at 2, the window shows a layer count and a step
// worked out from the board rather than the stored ones.
void SetRouterDefaults(LayoutSettings& s) {
  s.dviak = 228.6;
  s.dcontk = 6.0;
  s.dcontl = 0.6;
  s.dusel = false;
  s.ptrace1 = 2.0;
  s.ptrace2 = 4.0;
  s.kretrace = 5;
  s.kcorrect = 100;
  s.kpcorrect = 3;
  s.retracetype = 0;
  s.dretracek = 30.0;
  s.ktype = 2;
  s.kptype = 1;
  s.doubletrace = true;
  s.kselect = 1;
  s.koptimize = 2;
  s.matrixchange = false;
  s.doublematrix = false;
  s.blockvias = false;
  s.uselayers = true;
}

// ---------------------------------------------------------------------------------------------
// TForm28

TForm28::TForm28(LayoutProgram& program, QWidget* parent)
    : QDialog(parent), p_(program), separator_(common::LocaleDecimalSeparator()) {
  setObjectName(kForm28Name);
  setWindowTitle(Q("Настройки Grid Router"));
  const auto edit = [this](const char* name, bool digits) {
    return NumberEdit(this, name, digits, separator_);
  };
  const auto check = [this](const char* name, const char* text) {
    return Named<QCheckBox>(this, name, Q(text));
  };
  const auto combo = [this](const char* name, std::initializer_list<const char*> items) {
    return ItemList(this, name, items);
  };
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName("TabControl1");
  TabControl1->addTab(Q("Построение трасс"));
  TabControl1->addTab(Q("Коррекция"));
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  ComboBox5 = combo("ComboBox5", {"Быстрая", "Нормальная", "Хорошая", "Качественная"});
  // A combo box with items starts on the first one, which would look like a chosen preset. The
  // empty choice says that none has been applied.
  ComboBox5->setCurrentIndex(-1);
  Button3 = new QPushButton(Q("По умолчанию"), this);
  Button3->setObjectName("Button3");
  Button3->setToolTip(Q("Установить параметры по умолчанию"));
  ComboBox1 = combo("ComboBox1", {"90 & 45", "90"});
  Edit2 = edit("Edit2", true);
  UpDown1 = commonui::CountUpDown(this, "UpDown1", Edit2, kMaxRoutingLayers, 1);
  CheckBox4 = check("CheckBox4", "Использовать все доступные слои");
  CheckBox3 = check("CheckBox3", "Запретить межслойные переходы");
  CheckBox5 = check("CheckBox5", "Смещение матрицы и выбор");
  Edit12 = edit("Edit12", true);
  Edit13 = edit("Edit13", true);
  Edit1 = edit("Edit1", false);
  Edit4 = edit("Edit4", false);
  Edit5 = edit("Edit5", false);
  Edit6 = edit("Edit6", true);
  CheckBox2 = check("CheckBox2", "Коррекция углов");
  ComboBox3 = combo("ComboBox3", {"Пользовательский", "Авто (дорожка)", "Авто (дорожка/2)",
                                  "Авто (дорожка/3)", "Авто (дорожка/4)", "Авто (дорожка/6)"});
  Edit9 = edit("Edit9", false);
  Edit7 = edit("Edit7", true);
  Edit11 = edit("Edit11", true);
  ComboBox2 = combo("ComboBox2", {"Последовательный", "Сквозной"});
  // The hidden controls are still filled by FormShow and read by Button1Click, so they have to
  // exist even though the user never sees them. Removing one means removing its uses there as
  // well.
  ComboBox2->hide();
  Edit8 = edit("Edit8", false);
  Edit8->hide();
  CheckBox1 = check("CheckBox1", "Использовать перемычки");
  CheckBox1->hide();
  Button1 = Named<QPushButton>(this, "Button1", "OK");
  Button1->setDefault(true);
  Button2 = Named<QPushButton>(this, "Button2", Q("Отмена"));

  // Captions carry names so that the language file reaches them; a length field has its unit
  // beside it.
  auto* g1 = new QGridLayout(Panel1);
  int row = 0;
  // Adds one caption and control row and moves the shared row counter on. It captures the counter
  // by reference, so each new grid has to reset row to 0 first. The label is returned so that a
  // caller can hide it together with its control.
  const auto line = [this, &row](QGridLayout* g, const char* name, const char* caption,
                                 QWidget* w, QLabel** unit = nullptr, const char* unitName = "") {
    auto* l = new QLabel(Q(caption), this);
    l->setObjectName(name);
    // Adding to the grid makes the widgets children of the panel or group box that owns the
    // layout, although they were created with the dialog as parent. That is why hiding a panel
    // hides its whole page.
    g->addWidget(l, row, 0);
    g->addWidget(w, row, 1);
    if (unit != nullptr) {
      *unit = new QLabel(Q("mm"), this);
      (*unit)->setObjectName(unitName);
      g->addWidget(*unit, row, 2);
    }
    ++row;
    return l;
  };
  line(g1, "StaticText1", "Автонастройка:", ComboBox5);
  g1->addWidget(Button3, row++, 1);
  line(g1, "StaticText2", "Углы:", ComboBox1);
  line(g1, "StaticText3", "Количество слоев:", Edit2);
  // The helper has already moved to the next row, so row - 1 puts the up-down control beside the
  // Edit2 it belongs to.
  g1->addWidget(UpDown1, row - 1, 2);
  g1->addWidget(CheckBox4, row++, 0, 1, 3);
  g1->addWidget(CheckBox3, row++, 0, 1, 3);
  g1->addWidget(CheckBox5, row++, 0, 1, 3);
  line(g1, "StaticText4", "Число вариантов для перебора:", Edit12);
  line(g1, "StaticText5", "Количество оптимизаций:", Edit13);
  line(g1, "StaticText6", "Проходимость межслойного перехода:", Edit1, &Label1, "Label1");
  line(g1, "StaticText7", "Первый предел поиска:", Edit4);
  line(g1, "StaticText8", "Второй педел поиска:", Edit5);
  line(g1, "StaticText9", "Максимальное число перестроений:", Edit6);
  line(g1, "StaticText13", "Поиск перестроений:", ComboBox2)->hide();
  line(g1, "StaticText14", "Проходимость перестроений:", Edit8, &StaticText16, "StaticText16")
      ->hide();
  StaticText16->hide();
  g1->addWidget(CheckBox1, row++, 0, 1, 3);
  auto* g2 = new QGridLayout(Panel2);
  row = 0;
  g2->addWidget(CheckBox2, row++, 0, 1, 2);
  GroupBox1 = new QGroupBox(Q("Коррекция трасс"), Panel2);
  GroupBox1->setObjectName("GroupBox1");
  g2->addWidget(GroupBox1, row++, 0, 1, 2);
  auto* g3 = new QGridLayout(GroupBox1);
  row = 0;
  line(g3, "StaticText10", "Шаг:", ComboBox3);
  // The step box has no caption of its own: it goes under the step type list, and row is advanced
  // only once its unit label is placed beside it.
  g3->addWidget(Edit9, row, 1);
  Label3 = new QLabel(Q("mm"), this);
  Label3->setObjectName("Label3");
  g3->addWidget(Label3, row++, 2);
  line(g3, "StaticText11", "Макс. количество шагов:", Edit7);
  line(g3, "StaticText12", "Циклов коррекции:", Edit11);
  Panel2->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabControl1);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2);
  layout->addLayout(buttons);

  connect(TabControl1, &QTabBar::currentChanged, this, platform::Guarded([this](int tab) {
            Panel1->setVisible(tab == 0);
            Panel2->setVisible(tab == 1);
          }));
  // The clicked signal comes from the user only, so the setChecked call in FormShow does not run
  // this. Ticking the box replaces the typed count with the board's and locks it; unticking leaves
  // that number as a starting point.
  connect(CheckBox4, &QCheckBox::clicked, this, platform::Guarded([this](bool on) {
            Edit2->setEnabled(!on);
            UpDown1->setEnabled(!on);
            if (on) Edit2->setText(QString::number(LayersUsed()));
          }));
  // textChanged also fires for texts set by code, so the count written by CheckBox4 or the up-down
  // control updates the dependent boxes just as typing does.
  connect(Edit2, &QLineEdit::textChanged, this,
          platform::Guarded([this](const QString&) { UpdateLayerDependence(); }));
  // activated fires only when the user picks an item. FormShow can therefore select the stored
  // type without this handler working out the step a second time.
  connect(ComboBox3, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox3Change(); }));
  connect(ComboBox5, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox5Change(); }));
  connect(ComboBox2, &QComboBox::activated, this, platform::Guarded([this](int i) {
            Edit8->setEnabled(i == 1);
          }));
  OnClick(Button3, this, [this] { Button3Click(); });
  OnClick(Button1, this, [this] { Button1Click(); });
  OnClick(Button2, this, [this] { reject(); });
}

void TForm28::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is kept and shown again, so each opening refills it from the settings. A
  // spontaneous show, such as a restore after minimising, is left out because refilling would wipe
  // what the user has typed.
  if (!event->spontaneous()) FormShow();
}

TRouterFields TForm28::Fields() const {
  const auto t = [](const QLineEdit* e) { return e->text().toStdString(); };
  TRouterFields f;
  f.dviak = t(Edit1);
  f.laycount = t(Edit2);
  f.ptrace1 = t(Edit4);
  f.ptrace2 = t(Edit5);
  f.kretrace = t(Edit6);
  f.kcorrect = t(Edit7);
  f.kstep = t(Edit9);
  f.kpcorrect = t(Edit11);
  f.dretracek = t(Edit8);
  f.kselect = t(Edit12);
  f.koptimize = t(Edit13);
  f.matrixchange = CheckBox5->isChecked();
  // Item 0 is the user-defined step. No selection (-1) counts as the same, which agrees with
  // ComboBox3Change leaving Edit9 editable for any index up to 0.
  f.userStep = ComboBox3->currentIndex() <= 0;
  return f;
}

// Writes back just the six fields a preset can change. The others are left alone, so picking a
// preset does not disturb a via cost, layer count or correction value typed before it.
void TForm28::SetFields(const TRouterFields& f) {
  Edit4->setText(Q(f.ptrace1));
  Edit5->setText(Q(f.ptrace2));
  Edit6->setText(Q(f.kretrace));
  Edit12->setText(Q(f.kselect));
  Edit13->setText(Q(f.koptimize));
  CheckBox5->setChecked(f.matrixchange);
}

int TForm28::LayersUsed() const {
  // A board of more layers than the router routes on is routed on as many as it can: the box
  // says so rather than a count OK would refuse while the box cannot be changed.
  return std::min(static_cast<int>(p_.Model.BoardLayers.size()), kMaxRoutingLayers);
}

void TForm28::UpdateLayerDependence() {
  // Blanks are removed because ParseCount accepts them too: " 1 " is one layer in both places.
  // With a single layer there are no layer changes to forbid, so CheckBox3 is turned off and
  // CheckBox1 on.
  const bool one = Edit2->text().remove(' ') == "1";
  CheckBox1->setEnabled(one);
  CheckBox3->setEnabled(!one);
}

void TForm28::FormShow() {
  LayoutSettings& s = p_.Settings;
  // Shown to two decimals: with a unit factor of 100, a stored 228.6 becomes 2.286, is rounded as
  // 229 / 100 and appears as 2.29. Reading that back would give 229, which is why OK compares
  // texts before storing.
  Edit1->setText(Q(Plain(common::RoundHalfEvenReal(s.dviak / s.UnitFactor * 100.0) / 100.0, separator_)));
  CheckBox4->setChecked(s.uselayers);
  // Showing the window changes no setting: what it works out is stored by its OK.
  const int layers = s.uselayers ? LayersUsed() : s.laycount;
  Edit2->setText(QString::number(layers));
  Edit2->setEnabled(!s.uselayers);
  UpDown1->setEnabled(!s.uselayers);
  ComboBox1->setCurrentIndex(s.rectang ? 1 : 0);
  ComboBox2->setCurrentIndex(s.retracetype == 0 ? 0 : 1);
  Edit8->setEnabled(s.retracetype == 1);
  Edit8->setText(Q(common::FormatLength(s.dretracek, s.UnitFactor, separator_)));
  Edit4->setText(Q(Plain(s.ptrace1, separator_)));
  Edit5->setText(Q(Plain(s.ptrace2, separator_)));
  Edit6->setText(QString::number(s.kretrace));
  Edit7->setText(QString::number(s.kcorrect));
  Edit11->setText(QString::number(s.kpcorrect));
  // A stored type outside the list's six items is shown as item 0 so that the box is never left
  // without a selection.
  ComboBox3->setCurrentIndex(s.ktype >= 0 && s.ktype <= 5 ? s.ktype : 0);
  // shownStep_ keeps the step at full precision beside its rounded text. OK needs it when the user
  // changes the type and leaves the calculated step as shown.
  shownStep_ = s.ktype >= 1 ? AutoCorrectionStep(p_.Model, s.ktype, s.DefaultTraceWidth,
                                                 s.DefaultViaDiameter, s.kstep)
                            : s.kstep;
  Edit9->setEnabled(s.ktype < 1);
  Edit9->setText(Q(common::FormatLength(shownStep_, s.UnitFactor, separator_)));
  CheckBox2->setChecked(s.anglecorrect);
  CheckBox3->setChecked(s.blockvias);
  CheckBox5->setChecked(s.matrixchange);
  CheckBox1->setChecked(s.allowwires);
  Edit12->setText(QString::number(s.kselect));
  Edit13->setText(QString::number(s.koptimize));
  // Called directly because setText emits textChanged only when the text differs. On a second
  // opening with the same layer count, the handler would not run.
  UpdateLayerDependence();
  for (QLabel* unit : {Label1, Label3, StaticText16}) unit->setText(Q(s.UnitLabel));
  shownTexts_.clear();
  // Must come after the last setText, since these texts are the reference for telling in
  // Button1Click whether the user changed a box. They are taken from the boxes themselves, so the
  // comparison does not depend on how a number was formatted.
  for (const QLineEdit* box : {Edit1, Edit4, Edit5, Edit8, Edit9}) shownTexts_[box] = box->text();
}

void TForm28::ComboBox3Change() {
  const LayoutSettings& s = p_.Settings;
  const int type = ComboBox3->currentIndex();
  Edit9->setEnabled(type <= 0);
  if (type > 0) {
    // The previous step goes in as the last argument and the result replaces it, so repeated
    // changes of type build on the step currently shown. Going back to the user-defined item keeps
    // that step in the box as an editable start.
    shownStep_ = AutoCorrectionStep(p_.Model, type, s.DefaultTraceWidth, s.DefaultViaDiameter,
                                    shownStep_);
    Edit9->setText(Q(common::FormatLength(shownStep_, s.UnitFactor, separator_)));
  }
}

void TForm28::ComboBox5Change() {
  TRouterFields f = Fields();
  ApplyRouterPreset(ComboBox5->currentIndex(), f);
  SetFields(f);
}

// Writes the defaults into the settings at once, then refills the window from them. Boxes whose
// settings SetRouterDefaults leaves alone return to their stored values, so unsaved typing in them
// is dropped.
void TForm28::Button3Click() {
  SetRouterDefaults(p_.Settings);
  FormShow();
}

// Nothing is stored until all fields have been accepted, so a refused text leaves the settings as
// they were and the dialog open at the offending box.
void TForm28::Button1Click() {
  LayoutSettings& s = p_.Settings;
  int bad = -1;
  bool beyond = false;
  const auto v = ReadRouterFields(Fields(), s, separator_, bad, &beyond);
  if (!v) {
    // Indexed by badField, so it follows the reading order of ReadRouterFields and not the
    // numbering of the boxes: position 6 is kstep in Edit9, position 8 is dretracek in Edit8.
    QLineEdit* order[] = {Edit1, Edit2, Edit4, Edit5, Edit6, Edit7,
                          Edit9, Edit11, Edit8, Edit12, Edit13};
    RefuseField(order[bad], beyond);
    return;
  }
  // A box still showing what the window put there keeps the setting exactly (the window shows it
  // rounded); a typed text or a preset's is stored.
  const auto typed = [&](const QLineEdit* box, double read, double stored) {
    // If 228.6 was shown as 2.29 and the box is untouched, the stored 228.6 stays instead of the
    // 229 read from the text. A box that is missing from the map takes the value read.
    const auto it = shownTexts_.find(box);
    return it != shownTexts_.end() && it->second == box->text() ? stored : read;
  };
  s.dviak = typed(Edit1, v->dviak, s.dviak);
  s.laycount = v->laycount;
  s.ptrace1 = typed(Edit4, v->ptrace1, s.ptrace1);
  s.ptrace2 = typed(Edit5, v->ptrace2, s.ptrace2);
  s.kretrace = v->kretrace;
  s.kcorrect = v->kcorrect;
  // The step worked out for another correction type is stored with that type.
  s.kstep = typed(Edit9, v->kstep, ComboBox3->currentIndex() == s.ktype ? s.kstep : shownStep_);
  s.kpcorrect = v->kpcorrect;
  // Has to follow the kstep assignment above, which compares the chosen type with the old one
  // still held in s.ktype.
  s.ktype = ComboBox3->currentIndex();
  s.rectang = ComboBox1->currentIndex() != 0;
  s.retracetype = ComboBox2->currentIndex() != 0 ? 1 : 0;
  s.dretracek = typed(Edit8, v->dretracek, s.dretracek);
  s.kselect = v->kselect;
  s.koptimize = v->koptimize;
  s.uselayers = CheckBox4->isChecked();
  s.anglecorrect = CheckBox2->isChecked();
  s.blockvias = CheckBox3->isChecked();
  s.matrixchange = CheckBox5->isChecked();
  s.allowwires = CheckBox1->isChecked();
  accept();
}

// ---------------------------------------------------------------------------------------------
// TForm4

std::optional<TTraceValues> ReadTraceFields(const std::array<std::string, 4>& texts,
                                            double unitFactor, char sep, int& badField) {
  std::array<double, 4> v{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    bool number = true;
    try {
      // A length outside the limits is pulled to the nearest one instead of being refused, so a
      // failure here always means that the text is no length. This differs from ReadRouterFields,
      // which refuses and reports.
      v[i] = std::clamp(common::ParseLength(texts[i], unitFactor, sep), kMinTraceLength,
                        kMaxTraceLength);
    } catch (const common::ConversionError&) {
      number = false;
    }
    if (!number) {
      // The index refers to the caller's order of texts: width, clearance, pcont, pboard. The
      // order array in TForm4::Button1Click has to list its boxes the same way.
      badField = static_cast<int>(i);
      return std::nullopt;
    }
  }
  badField = -1;
  return TTraceValues{v[0], v[1], v[2], v[3]};
}

TForm4::TForm4(LayoutProgram& program, QWidget* parent)
    : QDialog(parent), p_(program), separator_(common::LocaleDecimalSeparator()) {
  setObjectName(kForm4Name);
  setWindowTitle(Q("Параметры трассировки"));
  const auto label = [this](const char* name, const char* text) {
    return Named<QLabel>(this, name, Q(text));
  };
  const auto length = [this](const char* name) { return NumberEdit(this, name, false, separator_); };
  const auto check = [this](const char* name, const char* text) {
    return Named<QCheckBox>(this, name, Q(text));
  };
  // Both lists only offer their items: nothing can be typed into them.
  ComboBox1 = ItemList(this, "ComboBox1", {kGridRouter});
  Button2 = Named<QPushButton>(this, "Button2", "...");
  Button2->setToolTip(Q("Настройки автотрассировки"));
  CheckBox2 = check("CheckBox2", "Проверка на ошибки автотрассировки");
  ComboBox3 = Named<QComboBox>(this, "ComboBox3");
  Edit2 = length("Edit2");
  Edit3 = length("Edit3");
  Edit1 = length("Edit1");
  Edit4 = length("Edit4");
  Label1 = label("Label1", "mm");
  Label2 = label("Label2", "mm");
  StaticText5 = label("StaticText5", "mm");
  StaticText7 = label("StaticText7", "mm");
  CheckBox1 = check("CheckBox1", "Присоединение трасс к другому слою");
  Button1 = Named<QPushButton>(this, "Button1", "OK");
  Button1->setDefault(true);
  Button3 = Named<QPushButton>(this, "Button3", Q("Отмена"));

  auto* g = new QGridLayout;
  int row = 0;
  g->addWidget(label("StaticText1", "Автотрассировка:"), row, 0);
  g->addWidget(ComboBox1, row, 1);
  g->addWidget(Button2, row++, 2);
  g->addWidget(CheckBox2, row++, 0, 1, 3);
  g->addWidget(label("StaticText2", "Стандарт:"), row, 0);
  g->addWidget(ComboBox3, row++, 1, 1, 2);
  const std::pair<const char*, const char*> captions[] = {
      {"StaticText3", "Ширина трасс:"},
      {"StaticText4", "Между трассами:"},
      {"StaticText6", "Расстояние до выводов:"},
      {"StaticText8", "Расстояние до границ:"}};
  // captions, fields and units are matched by index. The boxes are not in numeric order: Edit1 is
  // the third row, and its unit label is StaticText5.
  QLineEdit* fields[] = {Edit2, Edit3, Edit1, Edit4};
  QLabel* units[] = {Label1, Label2, StaticText5, StaticText7};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(label(captions[i].first, captions[i].second), row, 0);
    g->addWidget(fields[i], row, 1);
    g->addWidget(units[i], row++, 2);
  }
  g->addWidget(CheckBox1, row++, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(g);
  layout->addLayout(buttons);

  connect(ComboBox3, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox3Change(); }));
  OnClick(Button2, this, [this] { Button2Click(); });
  OnClick(Button1, this, [this] { Button1Click(); });
  OnClick(Button3, this, [this] { reject(); });
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TForm4::FormShow() {
  const LayoutSettings& s = p_.Settings;
  const int router = ComboBox1->findText(Q(s.tracer));
  // If the stored name is not in the list, the current item stays selected rather than the box
  // going empty.
  if (router >= 0) ComboBox1->setCurrentIndex(router);
  const auto show = [&](QLineEdit* e, double v) {
    e->setText(Q(common::FormatLength(v, s.UnitFactor, separator_)));
  };
  show(Edit2, s.DefaultTraceWidth);
  show(Edit3, s.DefaultClearance);
  show(Edit1, s.pcont);
  show(Edit4, s.pboard);
  CheckBox1->setChecked(s.AttachToOtherLayer);
  CheckBox2->setChecked(s.checkauto);
  // The list and standards_ are emptied and refilled together on each opening. ComboBox3Change
  // uses the list index directly in standards_, so both must keep the same order and length.
  ComboBox3->clear();
  standards_.clear();
  commonui::ReadTraceStandardsNamingDamage(standards_, p_.ProgramFolder, p_.Message(kMsgBadFormat));
  for (const common::TStandart& st : standards_) ComboBox3->addItem(Q(st.name));
  // Adding the first item selects it, which would suggest that the lengths shown come from that
  // standard. Clearing the choice leaves them as the stored settings.
  ComboBox3->setCurrentIndex(-1);
  for (QLabel* unit : {Label1, Label2, StaticText5, StaticText7}) unit->setText(Q(s.UnitLabel));
}

// Copies only the width and clearance of the standard into their boxes; the two distances stay as
// they are. The settings change later, when OK reads the boxes.
void TForm4::ComboBox3Change() {
  const int i = ComboBox3->currentIndex();
  if (i < 0 || static_cast<std::size_t>(i) >= standards_.size()) return;
  const double f = p_.Settings.UnitFactor;
  Edit2->setText(Q(common::FormatLength(standards_[static_cast<std::size_t>(i)].width, f, separator_)));
  Edit3->setText(Q(common::FormatLength(standards_[static_cast<std::size_t>(i)].clearance, f, separator_)));
}

void TForm4::Button2Click() {
  // The router dialog gets this dialog's parent, not this dialog, so that the one found or created
  // under the main window is shared with direct calls of ShowRouterSettings.
  if (ComboBox1->currentText() == Q(kGridRouter)) ShowRouterSettings(p_, parentWidget());
}

void TForm4::Button1Click() {
  LayoutSettings& s = p_.Settings;
  int bad = -1;
  const auto v = ReadTraceFields({Edit2->text().toStdString(), Edit3->text().toStdString(),
                                  Edit1->text().toStdString(), Edit4->text().toStdString()},
                                 s.UnitFactor, separator_, bad);
  if (!v) {
    // Same order as the texts passed to ReadTraceFields, so that bad = 2 points at Edit1. The flag
    // is false because that function clamps lengths and never reports one as out of range.
    QLineEdit* order[] = {Edit2, Edit3, Edit1, Edit4};
    RefuseField(order[bad], false);
    return;
  }
  s.tracer = ComboBox1->currentText().toStdString();
  // A box still showing its length keeps it exactly: it shows the length rounded to the unit.
  const auto typed = [&](const QLineEdit* box, double read, double stored) {
    // The stored value is formatted again and compared with the box, so typing the same text
    // afresh also keeps the exact value. Each call must see the setting before it is overwritten,
    // which is why it is passed as an argument to its own assignment.
    return box->text().toStdString() == common::FormatLength(stored, s.UnitFactor, separator_) ? stored
                                                                                               : read;
  };
  s.DefaultTraceWidth = typed(Edit2, v->tracesize, s.DefaultTraceWidth);
  s.DefaultClearance = typed(Edit3, v->spacesize, s.DefaultClearance);
  s.pcont = typed(Edit1, v->pcont, s.pcont);
  s.pboard = typed(Edit4, v->pboard, s.pboard);
  s.AttachToOtherLayer = CheckBox1->isChecked();
  s.checkauto = CheckBox2->isChecked();
  accept();
}

// ---------------------------------------------------------------------------------------------
// TForm31

TForm31::TForm31() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("Form31");
  setFixedSize(195, 73);
  StaticText1 = new QLabel(Q("Автотрассировка"), this);
  StaticText1->setObjectName("StaticText1");
  Label1 = new QLabel(Q("Трассировка"), this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  Button1 = new QPushButton(Q("СТОП"), this);
  Button1->setObjectName("Button1");
  Button1->setFixedWidth(60);  // leaves the title room in the narrow window
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(1);
  auto* top = new QHBoxLayout;
  top->addWidget(StaticText1);
  top->addStretch();
  top->addWidget(Button1);
  layout->addLayout(top);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(ProgressBar1);
  // Only the flag: the run rebuilds connectivity when it ends, never while it holds indices.
  connect(Button1, &QPushButton::clicked, this, platform::Guarded([this](bool) {
            // The router learns of the request when it next asks the StopRequested hook, so the
            // run goes on for a while after the window has disappeared.
            RouteStopRequested = true;
            hide();
          }));
}

void TForm31::closeEvent(QCloseEvent* event) {
  // The window manager's close box and Alt+F4, and the program ending by a signal (which closes
  // every window), end the run as STOP does: a run left going with its window gone could not be
  // stopped at all.
  RouteStopRequested = true;
  QWidget::closeEvent(event);
}

void TForm31::SetRoutePhase(const std::string& text) {
  Label1->setText(Q(text));
  // Each phase reports its progress from zero, so the bar is reset before the first fraction of
  // the new phase arrives.
  ProgressBar1->setValue(0);
}

void TForm31::SetRouteVariant(const std::string& text) { Label2->setText(Q(text)); }

void TForm31::SetRouteProgress(double fraction) {
  // Expects a fraction from 0 to 1 and shows whole percent: 0.256 becomes 25.6 and then 26.
  // QProgressBar ignores values outside its range of 0 to 100.
  ProgressBar1->setValue(static_cast<int>(common::RoundHalfEven(fraction * 100.0)));
}

// ---------------------------------------------------------------------------------------------
// Commands

TRouteRunGate::TRouteRunGate(QWidget* window) : window_(window) {
  // A filter on the application object sees an event before its target does, whichever widget that
  // is. Without a window there is nothing to guard, and the destructor makes the same test before
  // removing the filter.
  if (window_ != nullptr) qApp->installEventFilter(this);
}

TRouteRunGate::~TRouteRunGate() {
  if (window_ != nullptr) qApp->removeEventFilter(this);
}

bool TRouteRunGate::eventFilter(QObject* target, QEvent* event) {
  // Returning true swallows the event and false lets it go on to its target. Only a close and the
  // listed input events are ever held back.
  switch (event->type()) {
    case QEvent::Close:
      // Closing would save and tear down the board the run is still routing.
      if (target != window_) return false;
      // A close event starts out accepted, so swallowing it is not enough: it must be marked
      // ignored for Qt to keep the window open.
      event->ignore();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::Drop:
      break;
    default:
      // Painting, timers and the rest pass through, which is what lets the board be redrawn while
      // the run processes events.
      return false;
  }
  // The native window hands its input on to the widget under it, which decides.
  if (target->isWindowType()) return false;
  const auto* widget = qobject_cast<const QWidget*>(target);
  // Menu and tool-bar commands arrive at their actions; widgets of other windows (the progress
  // window, a question box) stay live.
  return widget == nullptr || widget->window() == window_;
}

// The classes a run left unrouted for their grid's size: the message, then a line per class
// with its width and clearance in the display unit, the cells its grid would hold and those the
// router takes, and its nets.
static std::string SkippedClassesText(const LayoutProgram& p, const std::vector<TSkippedClass>& classes) {
  const char sep = common::LocaleDecimalSeparator();
  std::string text = p.Message(kMsgClassesSkipped);
  for (const TSkippedClass& c : classes) {
    // Gives lines of the form "0.2 / 0.3 mm, 5000 / 4000: A, B": width and clearance, then cells
    // needed and cells allowed, then the nets. The cell figures are floating-point and are rounded
    // to whole numbers for display.
    text += "\n" + common::FormatLength(c.width, p.Settings.UnitFactor, sep) + " / " +
            common::FormatLength(c.clearance, p.Settings.UnitFactor, sep) + " " +
            p.Settings.UnitLabel + ", " + std::to_string(std::llround(c.cells)) + " / " +
            std::to_string(std::llround(c.budget)) + ":";
    for (std::size_t i = 0; i < c.nets.size(); ++i) text += (i == 0 ? " " : ", ") + c.nets[i];
  }
  return text;
}

void RunAutoRouteCommand(LayoutProgram& p, QWidget* window) {
  // A board the run is about to change is kept first; a copy that cannot be written is told,
  // and the run goes on (the board stays in memory and in the undo history).
  SaveRecoveryFileOrTell(p.Undo, MakeUndoContext(p));
  // The run's own undo step then writes the routed board to the recovery file as well.
  p.Undo.pushesSinceRecovery = 4;
  // Lives on the stack for the whole command, and the hooks below refer to it. Hiding it does not
  // destroy it, so StopRequested can still read its flag after STOP.
  TForm31 progress;
  commonui::ApplyLanguageForm(&progress, p.Lang, LanguageProgram(), kLangRouteProgress);
  // At the top right of the drawing area, 50 pixels below its top: over the board, clear of the
  // menu and the tool bars.
  if (window != nullptr) {
    // Without a child of that name the window's own rectangle is used. Both are in screen
    // coordinates, as needed to place a window that has no parent.
    const QWidget* drawing = window->findChild<QWidget*>("Image1");
    const QRect area = drawing != nullptr
                           ? QRect(drawing->mapToGlobal(QPoint(0, 0)), drawing->size())
                           : window->geometry();
    // QRect::right() is left + width - 1, hence the + 1. An area starting at x 100 and 800 wide
    // has its right at 899, so a window 195 wide is placed at 900 - 195 = 705, flush with the
    // edge.
    progress.move(area.right() + 1 - progress.frameGeometry().width(), area.top() + 50);
  }
  progress.show();
  // Only STOP (and a question the run asks) is live while the run processes messages.
  const TRouteRunGate gate(window);

  TAutoRouteHooks hooks;
  hooks.Confirm = [&p](int message) {
    // Only a No declines; any other result of the question counts as consent.
    return platform::MessageYesNo(p.Message(message)) != platform::MsgResult::No;
  };
  hooks.SetRouteVariant = [&](int j, int v) {
    progress.SetRouteVariant(std::to_string(j) + " " + p.Message(kMsgOf) + " " +
                             std::to_string(v));
  };
  hooks.SetRoutePhase = [&](int message, int cycle) {
    // A cycle of 0 means the phase is not repeated, and the text is shown without a number.
    progress.SetRoutePhase(cycle > 0 ? p.Message(message) + " " + std::to_string(cycle)
                                     : p.Message(message));
  };
  hooks.SetRouteProgress = [&](double f) { progress.SetRouteProgress(f); };
  hooks.EndRouteProgress = [&] { progress.hide(); };
  // The board is repainted as it is routed; a repaint after every net would cost more than
  // routing small nets, so about ten a second show the progress (the drawing timer runs them).
  hooks.ProcessMessages = [&p, last = std::chrono::steady_clock::time_point{}]() mutable {
    const auto now = std::chrono::steady_clock::now();
    if (now - last >= std::chrono::milliseconds(100)) {
      p.View.Flags.RedrawNeeded = true;
      last = now;
    }
    // Runs on every call, even when no redraw is due: this is where a press on STOP is delivered,
    // so limiting it as well would delay the stop.
    QApplication::processEvents();
  };
  hooks.StopRequested = [&] { return progress.RouteStopRequested; };
  hooks.Random = ProgramRandom;
  // The undo context is made when the router asks for the step, so it describes the program at
  // that moment and not at the start of the run.
  hooks.PushUndo = [&p] { PushUndo(p.Undo, p.Model, MakeUndoContext(p)); };
  hooks.CurrentLayer = &p.Layers.CurrentLayer;
  TConnectivityContext connectivity = MakeConnectivityContext(p);
  TAutoRouteSettings settings = AutoRouteSettingsOf(p.Settings);
  settings.layerWord = p.Message(kMsgLayerWord);
  settings.layAutoColor = p.Settings.LayAutoColor;
  // Blocks until the run is finished, stopped or declined, while events are handled inside through
  // the hooks. The router changes p.Model itself; r carries the values it worked with and the
  // classes it left out.
  const TAutoRouteResult r = AutoRoute(p.Model, settings, hooks, connectivity);
  // A declined run leaves early so that the markers, the settings and the modified flag stay as
  // they were.
  if (r.declined) return;
  // Every layer asked for on a board of more layers than the router routes on: it routed on as
  // many as it can, and says so.
  if (p.Settings.uselayers && static_cast<int>(p.Model.BoardLayers.size()) > r.laycount)
    platform::ShowMessage(p.Message(kMsgRoutedOnFewerLayers) + " " + std::to_string(r.laycount));
  if (!r.skippedClasses.empty()) platform::ShowMessage(SkippedClassesText(p, r.skippedClasses));
  // The routed board replaces the one the markers were found on, as a board loaded does.
  p.DrcErrors.clear();
  // A run always routes sequentially and without jumper wires, and the settings it brought into
  // range are the ones it routed with: the windows show them from now on.
  p.Settings.retracetype = 0;
  p.Settings.allowwires = false;
  p.Settings.ptrace1 = r.ptrace1;
  p.Settings.DefaultTraceWidth = r.tracesize;
  p.Settings.DefaultClearance = r.spacesize;
  p.Settings.kcorrect = r.kcorrect;
  // When the user chose a count, it stays in the settings even if the run used another; only the
  // automatic count follows the board.
  if (p.Settings.uselayers) p.Settings.laycount = r.laycount;
  p.SetBoardModified(true);
  if (p.Settings.checkauto) {
    // Has to come after the old markers were cleared above, or the clearing would wipe the errors
    // found here.
    RunDesignRuleCheck(p);
    // The check of the routing also tells what the router could not route.
    std::size_t left = 0;
    // The list also holds entries that are no longer alive, so its size would overstate what is
    // left; only live connections are counted.
    for (const TConnection& c : p.Model.BoardConnections) left += c.alive ? 1 : 0;
    if (left > 0) {
      p.View.Flags.RedrawNeeded = true;
      platform::ShowMessage(p.Message(kMsgConnectionsLeft) + " " + std::to_string(left));
    }
  }
  // The redraws during the run are spaced at least 100 ms apart, so the last changes may not have
  // been drawn yet. This asks for one final picture.
  p.View.Flags.RedrawNeeded = true;
}

void ShowRouterSettings(LayoutProgram& p, QWidget* parent) {
  // The router list has the one item: whatever else is stored becomes it.
  if (p.Settings.tracer != kGridRouter) p.Settings.tracer = kGridRouter;
  // A dialog made earlier for this parent is found by type and name and used again. Its contents
  // are refreshed by FormShow when it is shown, so reuse does not bring back old values.
  auto* form = parent != nullptr ? parent->findChild<TForm28*>(kForm28Name) : nullptr;
  if (form == nullptr) {
    form = new TForm28(p, parent);
    // Runs after the constructor because the language table is matched to the controls by the
    // object names set there.
    commonui::ApplyLanguageForm(form, p.Lang, LanguageProgram(), kLangRouterSettings);
  }
  form->exec();
  // Without a parent nothing owns the dialog and no later call could find it, so it is deleted
  // here; otherwise it lives as long as its parent.
  if (parent == nullptr) delete form;
}

void ShowTraceSettings(LayoutProgram& p, QWidget* parent) {
  // Works like ShowRouterSettings: one dialog is kept per parent and translated once when created,
  // while a dialog without a parent lasts for this call only.
  auto* form = parent != nullptr ? parent->findChild<TForm4*>(kForm4Name) : nullptr;
  if (form == nullptr) {
    form = new TForm4(p, parent);
    commonui::ApplyLanguageForm(form, p.Lang, LanguageProgram(), kLangTraceSettings);
  }
  form->exec();
  if (parent == nullptr) delete form;
}

}  // namespace layout
