#include "rozararez/shell/component_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "common/componentsearch.h"
#include "rozararez/editor/editor.h"
#include "common/data_file.h"
#include "common/filebuffer.h"
#include "common/ui/choice_keys.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/preview_zoom.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "rozararez/files/document.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/wires.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

constexpr int kMsgEnterNamePart = 8;   // the replace window's empty search
constexpr int kMsgPinCountDiffers = 10;
constexpr int kMsgEnterName = 21;      // the insert window's empty search
constexpr int kMsgPlaceChosen = 77;    // "Установите выбранный компонент"

using platform::qt::Q;

using platform::qt::Named;

}  // namespace

void DrawPartPreview(QImage& image, const common::TERecord* part, double scale,
                     const SchOptions& options) {
  image.fill(Qt::white);
  if (!part) return;
  platform::QtCanvas canvas(image);
  view::TSchematicView v = view::ViewCreate(&canvas, image.width() / 2, image.height() / 2);
  v.Scale = scale;
  DrawLibraryPart(*part, v, PinDrawSettingsOf(options, nullptr));
}

// ---------------------------------------------------------------------------------------------
// TComponentPicker

TComponentPicker::TComponentPicker(RozararezProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), program_(program) {
  setModal(true);
  auto button = [this](const char* name, const char* text) {
    auto* b = Named(new QPushButton(QString::fromUtf8(text), this), name);
    b->setAutoDefault(false);
    return b;
  };
  auto* StaticText1 = Named(new QLabel(QString::fromUtf8("Библиотеки:"), this), "StaticText1");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setMouseTracking(true);
  Button1 = button("Button1", "Добавить");
  Button2 = button("Button2", "Удалить");
  auto* StaticText2 = Named(new QLabel(QString::fromUtf8("Компоненты:"), this), "StaticText2");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  // Wide enough to show the chosen component's name whole, not its last letters.
  Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 20);
  Button5 = button("Button5", "Поиск");
  ListBox2 = Named(new QListWidget(this), "ListBox2");
  auto* StaticText3 = Named(new QLabel(QString::fromUtf8("Секция:"), this), "StaticText3");
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  commonui::FillPreviewZoom(ComboBox1);
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the frame Bevel2
  Image1->setFixedSize(240, 200);
  // One pixel inside the frame.
  Preview = QImage(Image1->width() - 2, Image1->height() - 2, QImage::Format_RGB32);
  Preview.fill(Qt::white);
  Image1->setPixmap(QPixmap::fromImage(Preview));
  Button4 = button("Button4", "");
  Button3 = button("Button3", "");

  auto* left = new QVBoxLayout;
  left->addWidget(StaticText1);
  left->addWidget(ListBox1);
  auto* libButtons = new QHBoxLayout;
  libButtons->addWidget(Button1);
  libButtons->addWidget(Button2);
  left->addLayout(libButtons);
  auto* middle = new QVBoxLayout;
  middle->addWidget(StaticText2);
  auto* search = new QHBoxLayout;
  search->addWidget(Edit1);
  search->addWidget(Button5);
  middle->addLayout(search);
  middle->addWidget(ListBox2);
  auto* right = new QVBoxLayout;
  right->addWidget(StaticText3);
  right->addWidget(ComboBox2);
  Extras = new QVBoxLayout;
  right->addLayout(Extras);
  right->addWidget(ComboBox1);
  right->addWidget(Image1);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addLayout(right);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button4);
  bottom->addWidget(Button3);
  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addLayout(bottom);

  auto on = [this](QPushButton* b, void (TComponentPicker::*handler)()) {
    connect(b, &QPushButton::clicked, this,
            platform::Guarded([this, handler](bool) { (this->*handler)(); }));
  };
  on(Button1, &TComponentPicker::Button1Click);
  on(Button2, &TComponentPicker::Button2Click);
  on(Button5, &TComponentPicker::Button5Click);
  commonui::SearchOnEnter(Edit1, Button5);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  commonui::OnRowChosen(ListBox1, platform::Guarded([this] { ListBox1Click(); }));
  commonui::OnRowChosen(ListBox2, platform::Guarded([this] { ListBox2Click(); }));
  connect(ComboBox2, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox2Change(); }));
  connect(ComboBox1, &QComboBox::activated, this,
          platform::Guarded([this](int) { ComboBox1Change(); }));

  OpenLibraryFile = [this](const QString& filter,
                           const std::filesystem::path& folder) -> std::optional<std::string> {
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), Q(folder.string()), filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  };
}

std::string TComponentPicker::Message(int n) const { return program_.Message(n); }

std::filesystem::path TComponentPicker::ListFile() const {
  return ComponentListFile(program_.ProgramFolder);
}

void TComponentPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

void TComponentPicker::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormHide(); })();
}

void TComponentPicker::FormShow() {
  std::error_code ec;
  const bool firstUse = !std::filesystem::exists(ListFile(), ec) && !ec;
  // A damaged list file leaves the list of the last showing; the user is told why his list is
  // not shown (once for the same damage, whichever window meets it).
  common::LoadLibraryList(Browser.List, ListFile(), common::LibraryProbe::Component);
  if (Browser.List.keepFile && common::FirstMeetingOfDamage(ListFile()))
    platform::ShowMessage(Message(kMsgBadFile) + "\n" + ListFile().string());
  // Before the window ever kept a list, it starts with the libraries the panel has connected,
  // so that the components on the sheet can be found without adding their library first. A
  // list the user emptied is his, and stays empty.
  if (firstUse && Browser.List.paths.empty())
    for (const std::string& path : program_.Settings.ConnectedLibraries)
      common::AddLibraryToList(Browser.List, path, common::LibraryProbe::Component);
  FillLibraryList();
}

void TComponentPicker::FormHide() {
  try {
    // The schematic and component editors, and their copies, keep one list: what another added
    // since this window read it stays. A file that did not read is kept beside it before the
    // user's list is written over it.
    const std::filesystem::path aside =
        common::SaveLibraryList(Browser.List, ListFile(), common::LibraryProbe::Component);
    if (!aside.empty()) platform::ShowMessage(Message(kMsgLanguageKeptAs) + " " + aside.string());
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(program_.Lang, ListFile(), e));
  }
}

void TComponentPicker::FillLibraryList() {
  ListBox1->clear();
  for (int i = 0; i < static_cast<int>(Browser.List.paths.size()); ++i) {
    const QString row = Q(common::LibraryListRow(Browser.List, i));
    auto* item = new QListWidgetItem(row, ListBox1);
    item->setToolTip(row);  // the hint of the row under the mouse
  }
}

void TComponentPicker::FillComponentList() {
  const QSignalBlocker block(ListBox2);
  ListBox2->clear();
  for (const std::string& row : common::ComponentListRows(Browser.Lib)) ListBox2->addItem(Q(row));
  // A new library: nothing of the last one's choice stays on show.
  ComboBox2->clear();
  Preview.fill(Qt::white);
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

void TComponentPicker::FillSectionChooser() {
  const common::TSectionRows rows =
      FillBrowserSections(Browser, program_.Document.Options.N_GroupParts);
  ComboBox2->clear();
  for (const std::string& r : rows.rows) ComboBox2->addItem(Q(r));
  ComboBox2->setCurrentIndex(rows.rows.empty() ? -1 : 0);
  SectionsFilled(rows);
}

void TComponentPicker::DrawPreview() {
  DrawPartPreview(Preview, ChosenSection(Browser), PreviewScale, program_.Document.Options);
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

void TComponentPicker::Button1Click() {
  const QString filter = Q(Message(kMsgLibraryFilter)) + " (*.eli)";
  const auto file = OpenLibraryFile ? OpenLibraryFile(filter, program_.ProgramFolder / "Lib")
                                    : std::nullopt;
  if (!file) return;
  // A path the list file cannot hold would come back as another file's name: not taken.
  if (!common::AddLibraryToList(Browser.List, *file, common::LibraryProbe::Component)) {
    platform::ShowMessage(Message(kMsgBadLibrary) + "\n" + *file);
    return;
  }
  FillLibraryList();
}

void TComponentPicker::Button2Click() {
  const int row = ListBox1->currentRow();
  if (Browser.List.paths.empty() || row < 0) return;
  common::RemoveLibraryFromList(Browser.List, row);
  FillLibraryList();
}

void TComponentPicker::ListBox1Click() {
  common::LibraryRead read = common::LibraryRead::Ok;
  const int row = ListBox1->currentRow();
  if (!BrowseListedLibrary(Browser, row, read)) return;
  FillComponentList();
  if (read != common::LibraryRead::Ok)
    platform::ShowMessage(Message(kMsgBadLibrary) + "\n" +
                          Browser.List.paths[static_cast<std::size_t>(row)]);
}

void TComponentPicker::ListBox2Click() {
  const common::TRecAr* parts = ChooseBrowsedComponent(Browser, ListBox2->currentRow());
  if (!parts) return;
  Edit1->setText(Q(parts->front().componentName));
  FillSectionChooser();
  DrawPreview();
}

void TComponentPicker::ComboBox2Change() {
  ChooseBrowserSection(Browser, program_.Document.Options.N_GroupParts,
                       ComboBox2->currentText().toStdString(), ComboBox2->currentIndex());
  if (ChosenComponent(Browser)) DrawPreview();
}

void TComponentPicker::ComboBox1Change() {
  const auto scale = commonui::PreviewZoomScale(ComboBox1->currentIndex());
  if (!scale) return;
  PreviewScale = *scale;
  if (ChosenComponent(Browser)) DrawPreview();
}

void TComponentPicker::Button5Click() {
  const std::string key = Edit1->text().toStdString();
  if (key.empty()) {
    platform::ShowMessage(Message(EmptySearchMessage()));
    return;
  }
  const QString caption = windowTitle();
  setWindowTitle(Q(Message(kMsgSearching)));
  const std::vector<std::string> unreadable = SearchListedLibraries(Browser, key);
  FillComponentList();
  setWindowTitle(caption);
  if (!unreadable.empty()) platform::ShowMessage(Message(kMsgBadLibrary) + "\n" + unreadable.front());
}

// ---------------------------------------------------------------------------------------------
// TForm16

TForm16::TForm16(RozararezProgram& program, TEditor& editor, QWidget* parent)
    : TComponentPicker(program, parent), editor_(editor) {
  setObjectName("TForm16");
  CheckBox1 = Named(new QCheckBox(QString::fromUtf8("Авт. питание и земля"), this), "CheckBox1");
  CheckBox2 = Named(new QCheckBox(QString::fromUtf8("Все секции"), this), "CheckBox2");
  CheckBox1->setEnabled(false);
  CheckBox2->setEnabled(false);
  Extras->addWidget(CheckBox1);
  Extras->addWidget(CheckBox2);
  Button4->setText(QString::fromUtf8("Установить"));
  Button3->setText(QString::fromUtf8("Закрыть"));
  commonui::ApplyLanguageForm(this, program.Lang, LanguageProgram(), kLangInsertComponent);
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));
  connect(ListBox2, &QListWidget::itemDoubleClicked, this,
          platform::Guarded([this](QListWidgetItem*) { Button4Click(); }));
  adjustSize();
  platform::CentreOnScreen(this);
}

int TForm16::EmptySearchMessage() const { return kMsgEnterName; }

void TForm16::showEvent(QShowEvent* event) {
  TComponentPicker::showEvent(event);
  if (event->spontaneous()) return;
  CheckBox1->setChecked(program_.Document.Options.AutoPowerGround);
  CheckBox2->setChecked(program_.Document.Options.PlaceAllSections);
}

void TForm16::hideEvent(QHideEvent* event) {
  TComponentPicker::hideEvent(event);
  if (event->spontaneous()) return;
  SchOptions& o = program_.Document.Options;
  program_.Settings.AutoPowerParts = o.AutoPowerGround = CheckBox1->isChecked();
  program_.Settings.AllSections = o.PlaceAllSections = CheckBox2->isChecked();
  if (PlacingChecksChanged) PlacingChecksChanged();
}

void TForm16::SectionsFilled(const common::TSectionRows& rows) {
  CheckBox1->setEnabled(rows.powerSection);
  CheckBox2->setEnabled(rows.severalParts);
}

void TForm16::Button4Click() {
  program_.Settings.AllSections = program_.Document.Options.PlaceAllSections =
      CheckBox2->isChecked();
  bool ghostWasShown = false;
  if (!PlaceChosenComponent(Browser, CheckBox2->isChecked(), editor_, ghostWasShown)) return;
  accept();
  if (PlacementArmed) PlacementArmed(ghostWasShown);
}

// ---------------------------------------------------------------------------------------------
// TForm19

TForm19::TForm19(RozararezProgram& program, SchemDocumentUi& ui, int element, QWidget* parent)
    : TComponentPicker(program, parent), ui_(ui), element_(element) {
  setObjectName("TForm19");
  CheckBox1 = Named(new QCheckBox(QString::fromUtf8("Замена корпуса"), this), "CheckBox1");
  Extras->addWidget(CheckBox1);
  Button4->setText("OK");
  Button3->setText(QString::fromUtf8("Отмена"));
  commonui::ApplyLanguageForm(this, program.Lang, LanguageProgram(), kLangReplaceComponent);
  connect(Button4, &QPushButton::clicked, this, platform::Guarded([this](bool) { Button4Click(); }));
  adjustSize();
  platform::CentreOnScreen(this);
}

int TForm19::EmptySearchMessage() const { return kMsgEnterNamePart; }

void TForm19::Button4Click() {
  if (const common::TRecAr* component = ChosenComponent(Browser)) {
    Replaced = ReplaceDocumentElement(program_.Document, ui_, element_, *component,
                                      ChosenSectionIndex(Browser), CheckBox1->isChecked(),
                           [this] {
                             return platform::MessageYesNo(program_.Message(kMsgPinCountDiffers)) ==
                                    platform::MsgResult::Yes;
                           },
                           RelayWires);
  }
  accept();
}

// ---------------------------------------------------------------------------------------------
// Entry points

void ShowPlacementArmed(TForm1& form1, bool ghostWasShown, bool withHint) {
  // The old part's outline must not stay on the sheet as a stray inverted drawing.
  if (ghostWasShown) form1.Redraw();
  if (auto* image = form1.findChild<QWidget*>("Image1")) image->setCursor(Qt::DragMoveCursor);
  form1.ReleaseToolButtons();
  if (withHint) form1.ShowStatusHint(form1.Program().Message(kMsgPlaceChosen));
}

void ShowInsertComponent(TForm1& form1) {
  TForm16 dialog(form1.Program(), form1.Editor(), &form1);
  dialog.PlacementArmed = [&form1](bool ghostWasShown) {
    ShowPlacementArmed(form1, ghostWasShown, false);
  };
  dialog.PlacingChecksChanged = [&form1] {
    const RozararezSettings& s = form1.Program().Settings;
    const QSignalBlocker b1(form1.ComponentColumn()->CheckBox1);
    const QSignalBlocker b2(form1.ComponentColumn()->CheckBox2);
    form1.ComponentColumn()->CheckBox1->setChecked(s.AutoPowerParts);
    form1.ComponentColumn()->CheckBox2->setChecked(s.AllSections);
  };
  dialog.exec();
}

bool ShowReplaceComponent(TForm1& form1, int element) {
  TForm19 dialog(form1.Program(), form1, element, &form1);
  dialog.RelayWires = [&form1](Schematic& doc, int replaced) {
    std::vector<bool> moved(doc.SchElements.size(), false);
    moved[static_cast<std::size_t>(replaced)] = true;
    RelayDisplacedWires(doc, moved, form1.Views().SchGrid.Step, &form1.Views().MainView,
                        &form1.Program().Document.Options);
  };
  dialog.exec();
  form1.Editor().State().PopupElement = -1;
  form1.UpdateMenuState();
  return dialog.Replaced;
}

}  // namespace rozararez
