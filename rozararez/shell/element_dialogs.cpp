#include "rozararez/shell/element_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/choice_keys.h"
#include "common/liblist.h"
#include "common/numformat.h"
#include "common/pattern_lib_list.h"
#include "common/ui/key_filter.h"
#include "common/ui/language_applier.h"
#include "common/ui/preview_zoom.h"
#include "common/ui/closing_dialog.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"
#include "rozararez/editor/component_properties.h"
#include "rozararez/editor/pattern_binding.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder,
                                                   const std::string& filter)>
    ChoosePatternLibraryFile;

namespace {

constexpr int kLangProperties = 9;   // TForm8
constexpr int kLangBinding = 21;     // TForm18
constexpr int kMsgPinHeader = 62;    // "Вывод"
constexpr int kMsgNumberHeader = 67; // "Номер"
constexpr int kMsgPatternLibraryFilter = 68;
constexpr int kImageWidth = 240;
constexpr int kImageHeight = 200;
constexpr int kGridWidth = 180;
// Counts the pad generator cannot number are refused beside the boxes, while the user types.
constexpr int kMsgCountsRefused = 111;

using platform::qt::Q;
std::string StdText(const QString& s) { return s.toStdString(); }

// The controls both windows build alike.
class TComponentDialog : public commonui::TClosingDialog {
 public:
  TComponentDialog(TForm1& form, const char* name, const char* caption)
      : TClosingDialog(&form, Qt::Dialog | Qt::WindowStaysOnTopHint), form_(form) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
  }

 protected:
  template <class W>
  W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
  }
  QLabel* Label(const char* name, const char* text) {
    return Named(new QLabel(QString::fromUtf8(text), this), name);
  }
  QPushButton* Button(const char* name, const char* text, std::function<void()> click) {
    auto* b = Named(new QPushButton(QString::fromUtf8(text), this), name);
    connect(b, &QPushButton::clicked, this, platform::Guarded([click](bool) { click(); }));
    return b;
  }
  QComboBox* List(const char* name, const std::vector<const char*>& items) {
    auto* c = Named(new QComboBox(this), name);
    for (const char* i : items) c->addItem(QString::fromUtf8(i));
    return c;
  }
  QLineEdit* Edit(const char* name) { return Named(new QLineEdit(this), name); }
  const std::string& Message(int n) const { return form_.Program().Message(n); }
  double UnitFactor() const { return form_.Program().Settings.UnitFactor; }
  QString UnitLabel() const { return Q(form_.Program().Settings.UnitLabel); }
  SchemDocument& Doc() { return form_.Document(); }

  TForm1& form_;
};

// ---- TForm18 -----------------------------------------------------------------------------

class TForm18 : public TComponentDialog {
 public:
  explicit TForm18(TForm1& form) : TComponentDialog(form, "TForm18", "Привязка к корпусу") {
    const char sep = common::LocaleDecimalSeparator();
    ComboBox1 = List("ComboBox1", {});
    StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
    StringGrid1->setColumnCount(2);
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both columns in view: a pin's name and its number are read side by side, never scrolled.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->setMinimumWidth(kGridWidth);
    Edit1 = Edit("Edit1");
    // The number binds as it is typed; the other pins are bound one after another.
    commonui::NothingOnEnter(Edit1);
    Label1 = Label("Label1", "Нет корпуса");
    auto* Bevel2 = Named(new QFrame(this), "Bevel2");
    Bevel2->setFrameShape(QFrame::Box);
    Bevel2->setFixedSize(kImageWidth + 2, kImageHeight + 2);
    Image1 = Named(new platform::DrawingArea(Bevel2), "Image1");
    Image1->setFixedSize(kImageWidth, kImageHeight);
    Image1->setMouseTracking(true);
    auto* bevel = new QVBoxLayout(Bevel2);
    // The frame's own line is the one pixel around the picture.
    bevel->setContentsMargins(0, 0, 0, 0);
    bevel->addWidget(Image1);
    Edit3 = Edit("Edit3");
    Edit3->setReadOnly(true);
    ComboBox2 = List("ComboBox2", {});
    commonui::FillPreviewZoom(ComboBox2);
    ComboBox2->setCurrentText("200%");
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox2 = Named(new QListWidget(this), "ListBox2");
    Edit2 = Edit("Edit2");
    Edit4 = Edit("Edit4");
    Edit5 = Edit("Edit5");
    commonui::FilterDigitKeys(Edit4);
    commonui::FilterDigitKeys(Edit5);
    UpDown1 = UpDown("UpDown1", Edit4);
    UpDown2 = UpDown("UpDown2", Edit5);
    Edit6 = Edit("Edit6");
    Edit7 = Edit("Edit7");
    commonui::FilterFloatKeys(Edit6, sep);
    commonui::FilterFloatKeys(Edit7, sep);
    Label2 = Label("Label2", "");
    Label2->setStyleSheet("color: red");
    ComboBox3 = List("ComboBox3", {"Текущий компонент", "Компоненты такого типа"});

    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(Label("StaticText1", "Секция:"));
    left->addWidget(ComboBox1);
    left->addWidget(StringGrid1);
    auto* number = new QHBoxLayout;
    number->addWidget(Label("StaticText2", "Номер:"));
    number->addWidget(Edit1);
    left->addLayout(number);
    grid->addLayout(left, 0, 0);
    auto* middle = new QVBoxLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(Label("StaticText3", "Корпус:"));
    name->addWidget(Label1);
    name->addWidget(Button("Button2", "Clear", [this] { Button2Click(); }));
    middle->addLayout(name);
    middle->addWidget(Bevel2);
    auto* hover = new QHBoxLayout;
    hover->addWidget(Edit3);
    hover->addWidget(ComboBox2);
    middle->addLayout(hover);
    grid->addLayout(middle, 0, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label("StaticText4", "Библиотека:"));
    right->addWidget(ListBox1);
    auto* libButtons = new QHBoxLayout;
    libButtons->addWidget(Button("Button4", "Add", [this] { Button4Click(); }));
    libButtons->addWidget(Button("Button5", "Clear", [this] { Button5Click(); }));
    right->addLayout(libButtons);
    right->addWidget(ListBox2);
    auto* search = new QHBoxLayout;
    search->addWidget(Label("StaticText5", "Корпус:"));
    search->addWidget(Edit2);
    QPushButton* find = Button("Button3", "Поиск", [this] { Button3Click(); });
    search->addWidget(find);
    commonui::SearchOnEnter(Edit2, find);
    right->addLayout(search);
    grid->addLayout(right, 0, 2);
    auto* params = new QGridLayout;
    params->addWidget(Label("StaticText6", "N1"), 0, 0);
    params->addWidget(Edit4, 0, 1);
    params->addWidget(UpDown1, 0, 2);
    params->addWidget(Label("StaticText7", "N2"), 1, 0);
    params->addWidget(Edit5, 1, 1);
    params->addWidget(UpDown2, 1, 2);
    params->addWidget(Label("StaticText8", "L1"), 0, 3);
    params->addWidget(Edit6, 0, 4);
    Label3 = Label("Label3", "mm");
    params->addWidget(Label3, 0, 5);
    // "L2", not a second "L1": the two spacing boxes must say which spacing each one sets.
    params->addWidget(Label("StaticText9", "L2"), 1, 3);
    params->addWidget(Edit7, 1, 4);
    Label4 = Label("Label4", "mm");
    params->addWidget(Label4, 1, 5);
    params->addWidget(Label2, 2, 0, 1, 6);
    grid->addLayout(params, 1, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label("StaticText12", "Применить:"));
    bottom->addWidget(ComboBox3);
    bottom->addStretch();
    bottom->addWidget(Button("Button1", "OK", [this] { Button1Click(); }));
    bottom->addWidget(Button("Button6", "Отмена", [this] { reject(); }));
    grid->addLayout(bottom, 1, 2);

    using platform::Guarded;
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, Guarded([this](int row) {
              ChooseBindSection(s_, row);
              FillGrid();
              Redraw();
            }));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, Guarded([this](int row) {
              if (const auto scale = commonui::PreviewZoomScale(row)) view_.Scale = *scale;
              Redraw();
            }));
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            Guarded([this](int row, auto&&...) { StringGrid1SelectCell(row); }));
    connect(Edit1, &QLineEdit::textChanged, this, Guarded([this](auto&&...) { Edit1Change(); }));
    connect(Image1, &platform::DrawingArea::MouseMove, this,
            Guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
              Image1MouseMove(x, y);
            }));
    connect(Image1, &platform::DrawingArea::MouseDown, this,
            Guarded([this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
              Image1MouseMove(x, y);
              if (s_.BindHoverPad >= 1) Edit1->setText(Q(HoveredPadName(s_)));
            }));
    commonui::OnRowChosen(ListBox1, Guarded([this] { ListBox1Click(); }));
    commonui::OnRowChosen(ListBox2, Guarded([this] { ListBox2Click(); }));
    for (QLineEdit* e : {Edit4, Edit5, Edit6, Edit7})
      connect(e, &QLineEdit::textChanged, this, Guarded([this](auto&&...) { Edit4Change(); }));

    commonui::ApplyLanguageForm(this, form.Program().Lang, LanguageProgram(), kLangBinding);
    Label3->setText(UnitLabel());
    Label4->setText(UnitLabel());
    adjustSize();
    platform::CentreOnScreen(this);
    Image1->Image() = QImage(kImageWidth, kImageHeight, QImage::Format_RGB32);
    platform::QtCanvas scratch(Image1->Image());
    libedit::ViewCreate(view_, scratch, kImageWidth / 2, kImageHeight / 2);
    view_.Scale = 2.0;
    view_.Canvas = nullptr;
  }

  bool FormShow(int element) {
    if (!OpenPatternBinding(s_, Doc(), element, form_)) return false;
    {
      const QSignalBlocker b1(ComboBox1), b2(ListBox1);
      for (int e : s_.BindSections) ComboBox1->addItem(Q(SectionCaption(Doc().Model.SchElements[e])));
      ComboBox1->setCurrentIndex(s_.BindSection);
      for (const std::string& path : s_.PatternLibFiles) ListBox1->addItem(Q(path));
    }
    Label1->setText(Q(s_.BindPattern.name));
    FillGrid();
    Redraw();
    ShowParameters();
    form_.UpdateEditMenuState();
    return true;
  }

  void FormClose(int r) override {
    if (r != Accepted && !s_.BindApplied) {
      QCoreApplication::processEvents();
      CancelPatternBinding(s_, Doc(), form_);
      form_.UpdateEditMenuState();
      form_.DocumentReplaced();
    }
  }

  void Button1Click() {
    const bool unbound = ApplyPatternBinding(s_, Doc(), ComboBox3->currentIndex() == 1);
    const std::filesystem::path list = PatternLibListFile(Doc());
    if (s_.PatternLibListShown.WriteBack(s_.PatternLibFiles)) {
      try {
        std::error_code ec;
        std::filesystem::create_directories(list.parent_path(), ec);
        // Another copy of the program may have written the list since this window read it:
        // what it added there stays.
        common::TakeInOthersPatternLibList(s_.PatternLibListShown, s_.PatternLibFiles, list);
        common::WritePatternLibList(s_.PatternLibFiles, list);
      } catch (const std::exception& e) {
        form_.ShowWriteError(list, e);
      }
    }
    if (unbound) form_.ShowMessage(kMsgBindUnboundPins);
    form_.RequestRedraw();
    form_.UpdateRecentMenu();  // the opening's entry may have been taken back
    accept();
  }
  void Button2Click() {
    ClearBindPattern(s_);
    Label1->clear();
    Redraw();
    ShowParameters();
  }
  void Button3Click() {
    if (Edit2->text().isEmpty()) {
      form_.ShowMessage(kMsgBindNoKey);
      return;
    }
    std::vector<std::string> unreadable;
    SearchBindLibraries(s_, StdText(Edit2->text()), &unreadable);
    FillPatternList();
    // A library skipped by the search is named, as a click on it would refuse it.
    if (!unreadable.empty())
      platform::ShowMessage(Message(kMsgBadLibrary) + "\n" + unreadable.front());
  }
  void Button4Click() {
    const std::filesystem::path folder = form_.Program().ProgramFolder / "Lib";
    const std::string filter = Message(kMsgPatternLibraryFilter) + " (*.lib)|*.lib";
    std::optional<std::filesystem::path> file;
    if (ChoosePatternLibraryFile) {
      file = ChoosePatternLibraryFile(folder, filter);
    } else {
      const QString f = QFileDialog::getOpenFileName(
          this, QString(), Q(folder.string()), Q(Message(kMsgPatternLibraryFilter)) + " (*.lib)");
      if (!f.isEmpty()) file = std::filesystem::path(f.toStdU16String());
    }
    if (!file) return;
    // Refused now, as the insert window refuses it: a path the list file cannot hold would keep
    // the whole list from being written at OK.
    if (!common::FitsLibraryList(file->string())) {
      platform::ShowMessage(Message(kMsgBadLibrary) + "\n" + file->string());
      return;
    }
    s_.PatternLibFiles.push_back(file->string());
    ListBox1->addItem(Q(file->string()));
  }
  void Button5Click() {
    s_.PatternLibFiles.clear();
    ListBox1->clear();
  }
  void ListBox1Click() {
    const int row = ListBox1->currentRow();
    switch (OpenBindLibrary(s_, row)) {
      case BindLibraryOpen::Missing: form_.ShowMessage(kMsgBindMissingLibrary); return;
      case BindLibraryOpen::Refused:
        form_.ShowFileMessage(kMsgBadLibrary, s_.PatternLibFiles[static_cast<std::size_t>(row)]);
        break;
      case BindLibraryOpen::Opened: break;
    }
    FillPatternList();
  }
  void ListBox2Click() {
    if (!ChooseBindPattern(s_, Doc().Model, ListBox2->currentRow())) return;
    Edit2->setText(Q(s_.BindPattern.name));
    Label1->setText(Q(s_.BindPattern.name));
    // The grid stays as it is: the pins keep their numbers, and the pin chosen stays chosen,
    // its pad in the new pattern shown.
    Redraw();
    ShowParameters();
  }
  void StringGrid1SelectCell(int row) {
    const std::string number = SelectPinRow(s_, Doc().Model, row);
    {
      const QSignalBlocker block(Edit1);
      Edit1->setText(Q(number));
    }
    Redraw();
  }
  void Edit1Change() {
    if (!TypePinNumber(s_, Doc().Model, StdText(Edit1->text()))) return;
    if (QTableWidgetItem* it = StringGrid1->item(s_.BindRow, 1)) it->setText(Edit1->text());
    Redraw();
  }
  void Edit4Change() {
    if (updating_) return;
    const BindParameters r = ApplyBindParameters(
        s_, {StdText(Edit4->text()), StdText(Edit5->text()), StdText(Edit6->text()), StdText(Edit7->text())},
        UnitFactor(), common::LocaleDecimalSeparator());
    Label2->setText(r == BindParameters::DoesNotFit ? Q(Message(kMsgCountsRefused)) : QString());
    if (r == BindParameters::Rebuilt) Redraw();
  }
  void Image1MouseMove(int x, int y) {
    if (!HoverPad(s_, view::ViewWorldX(view_, x), view::ViewWorldY(view_, y))) return;
    Edit3->setText(Q(HoveredPadName(s_)));
    Redraw();
  }

  QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
  QTableWidget* StringGrid1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QSpinBox *UpDown1, *UpDown2;
  QListWidget *ListBox1, *ListBox2;
  platform::DrawingArea* Image1;
  TBindSession s_;

 private:
  QSpinBox* UpDown(const char* name, QLineEdit* box) {
    return commonui::CountUpDown(this, name, box, kMaxBindCount);
  }
  void FillGrid() {
    const QSignalBlocker block(StringGrid1);
    const auto rows = FillPinGrid(s_, Doc().Model);
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1 + std::max<int>(1, static_cast<int>(rows.size())));
    StringGrid1->setItem(0, 0, new QTableWidgetItem(Q(Message(kMsgPinHeader))));
    StringGrid1->setItem(0, 1, new QTableWidgetItem(Q(Message(kMsgNumberHeader))));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 2; ++c)
        StringGrid1->setItem(r + 1, c, new QTableWidgetItem(Q(rows[r][c])));
    StringGrid1->setCurrentCell(-1, -1);
    const QSignalBlocker b(Edit1);
    Edit1->clear();
  }
  void FillPatternList() {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    for (const common::TComRecord& p : s_.BindLibrary.patterns) ListBox2->addItem(Q(p.name));
  }
  void ShowParameters() {
    const std::array<bool, 4>& on = s_.BindPattern.flags;
    const auto texts = BindParameterTexts(s_, UnitFactor(), common::LocaleDecimalSeparator());
    QLineEdit* boxes[] = {Edit4, Edit5, Edit6, Edit7};
    updating_ = true;
    for (std::size_t i = 0; i < 4; ++i) {
      boxes[i]->setEnabled(on[i]);
      boxes[i]->setText(Q(texts[i]));
    }
    UpDown1->setEnabled(on[0]);
    UpDown2->setEnabled(on[1]);
    Label2->clear();
    updating_ = false;
  }
  void Redraw() {
    platform::QtCanvas canvas(Image1->Image());
    libedit::TView v = view_;
    v.Canvas = &canvas;
    DrawBindPreview(s_, Doc().Model, v);
    DrawHoveredPad(s_, v);
    Image1->update();
  }

  libedit::TView view_;
  bool updating_ = false;
};

// ---- TForm8 ------------------------------------------------------------------------------

class TForm8 : public TComponentDialog {
 public:
  explicit TForm8(TForm1& form) : TComponentDialog(form, "TForm8", "Свойства компонента") {
    const char sep = common::LocaleDecimalSeparator();
    TabControl1 = Named(new QTabBar(this), "TabControl1");
    TabControl1->addTab(QString::fromUtf8("Основные"));
    TabControl1->addTab(QString::fromUtf8("Надписи"));
    auto* pages = new QStackedWidget(this);
    auto* Panel1 = Named(new QWidget(pages), "Panel1");
    auto* Panel2 = Named(new QWidget(pages), "Panel2");
    pages->addWidget(Panel1);
    pages->addWidget(Panel2);
    connect(TabControl1, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    Edit1 = Edit("Edit1");
    Edit2 = Edit("Edit2");
    Edit3 = Edit("Edit3");
    CheckBox1 = Named(new QCheckBox(QString::fromUtf8("Разрешить секции"), this), "CheckBox1");
    Edit10 = Edit("Edit10");
    Edit4 = Edit("Edit4");
    ComboBox5 = List("ComboBox5", {"Общее", "Показать", "Скрыть"});
    const std::vector<const char*> contents{"Общее", "Нет", "Тип и секция",
                                            "Метка", "Значение", "Тип"};
    const std::vector<const char*> positions{"Общее",  "По центру", "Сверху",  "Снизу",
                                             "Слева",  "Справа",    "По углу", "По размерам"};
    std::vector<const char*> extraPositions = positions;
    extraPositions.back() = "По основной";
    ComboBox2 = List("ComboBox2", contents);
    ComboBox1 = List("ComboBox1", positions);
    ComboBox4 = List("ComboBox4", contents);
    ComboBox3 = List("ComboBox3", extraPositions);
    Edit6 = Edit("Edit6");
    Edit7 = Edit("Edit7");
    Edit8 = Edit("Edit8");
    Edit9 = Edit("Edit9");
    for (QLineEdit* e : {Edit6, Edit7, Edit8, Edit9}) commonui::FilterFloatKeys(e, sep);

    auto* main = new QGridLayout(Panel1);
    main->addWidget(Label("StaticText1", "Тип:"), 0, 0);
    main->addWidget(Edit1, 0, 1);
    main->addWidget(Label("StaticText2", "Метка:"), 1, 0);
    main->addWidget(Edit2, 1, 1);
    main->addWidget(Label("StaticText3", "Значение:"), 2, 0);
    main->addWidget(Edit3, 2, 1);
    main->addWidget(CheckBox1, 3, 0, 1, 2);
    main->addWidget(Label("StaticText4", "Метка секции:"), 4, 0);
    main->addWidget(Edit10, 4, 1);
    main->addWidget(Label("StaticText6", "Тип секции:"), 5, 0);
    main->addWidget(Edit4, 5, 1);
    main->addWidget(Label("StaticText12", "№ выводов"), 6, 0);
    main->addWidget(ComboBox5, 6, 1);
    main->addWidget(Button("Button3", "Привязка к корпусу", [this] { Button3Click(); }), 7, 0,
                    1, 2);

    auto* labels = new QGridLayout(Panel2);
    auto group = [&](int row, const char* title, const char* titleName, const char* showName,
                     QComboBox* content, const char* alignName, QComboBox* position,
                     const char* dyName, QLineEdit* dy, const char* dxName, QLineEdit* dx,
                     const char* unit1, const char* unit2) {
      labels->addWidget(Label(titleName, title), row, 0, 1, 3);
      labels->addWidget(Label(showName, "Показывать:"), row + 1, 0);
      labels->addWidget(content, row + 1, 1);
      labels->addWidget(Label(alignName, "Выравнивание:"), row + 2, 0);
      labels->addWidget(position, row + 2, 1);
      labels->addWidget(Label(dyName, "Отступ:"), row + 3, 0);
      labels->addWidget(dy, row + 3, 1);
      units_.push_back(Label(unit1, "mm"));
      labels->addWidget(units_.back(), row + 3, 2);
      labels->addWidget(Label(dxName, "Сдвиг:"), row + 4, 0);
      labels->addWidget(dx, row + 4, 1);
      units_.push_back(Label(unit2, "mm"));
      labels->addWidget(units_.back(), row + 4, 2);
    };
    group(0, "Основная надпись", "StaticText23", "StaticText22", ComboBox2, "StaticText21",
          ComboBox1, "StaticText27", Edit6, "StaticText28", Edit7, "Label1", "Label2");
    group(5, "Дополнительная надпись", "StaticText26", "StaticText25", ComboBox4, "StaticText24",
          ComboBox3, "StaticText31", Edit8, "StaticText32", Edit9, "Label3", "Label4");

    auto* v = new QVBoxLayout(this);
    v->addWidget(TabControl1);
    v->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button("Button1", "OK", [this] { Button1Click(); }));
    buttons->addWidget(Button("Button2", "Отмена", [this] { reject(); }));
    v->addLayout(buttons);

    auto flag = [this](bool TPropertyBoxes::*f) {
      return platform::Guarded([this, f](auto&&...) { boxes_.*f = true; });
    };
    for (QComboBox* c : {ComboBox1, ComboBox2})
      connect(c, &QComboBox::currentIndexChanged, this, flag(&TPropertyBoxes::mainLabelChanged));
    for (QLineEdit* e : {Edit6, Edit7})
      connect(e, &QLineEdit::textChanged, this, flag(&TPropertyBoxes::mainLabelChanged));
    for (QComboBox* c : {ComboBox3, ComboBox4})
      connect(c, &QComboBox::currentIndexChanged, this, flag(&TPropertyBoxes::extraLabelChanged));
    for (QLineEdit* e : {Edit8, Edit9})
      connect(e, &QLineEdit::textChanged, this, flag(&TPropertyBoxes::extraLabelChanged));
    connect(CheckBox1, &QCheckBox::toggled, this, platform::Guarded([this](bool on) {
              boxes_.sectionsChanged = true;
              Edit4->setEnabled(on);
              Edit10->setEnabled(on);
            }));
    connect(ComboBox5, &QComboBox::currentIndexChanged, this,
            flag(&TPropertyBoxes::pinNumbersChanged));

    commonui::ApplyLanguageForm(this, form.Program().Lang, LanguageProgram(), kLangProperties);
    for (QLabel* l : units_) l->setText(UnitLabel());
    adjustSize();
    platform::CentreOnScreen(this);
  }

  bool FormShow(int element) {
    const auto& els = Doc().Model.SchElements;
    if (element < 0 || element >= static_cast<int>(els.size()) || !els[element].used) return false;
    element_ = element;
    Show(PropertyBoxes(els[element], UnitFactor(), common::LocaleDecimalSeparator()));
    return true;
  }

  void Button1Click() {
    TPropertyBoxes b = boxes_;
    b.Edit1 = StdText(Edit1->text());
    b.Edit2 = StdText(Edit2->text());
    b.Edit3 = StdText(Edit3->text());
    b.CheckBox1 = CheckBox1->isChecked();
    b.Edit10 = StdText(Edit10->text());
    b.Edit4 = StdText(Edit4->text());
    b.ComboBox5 = ComboBox5->currentIndex();
    b.ComboBox2 = ComboBox2->currentIndex();
    b.ComboBox1 = ComboBox1->currentIndex();
    b.Edit6 = StdText(Edit6->text());
    b.Edit7 = StdText(Edit7->text());
    b.ComboBox4 = ComboBox4->currentIndex();
    b.ComboBox3 = ComboBox3->currentIndex();
    b.Edit8 = StdText(Edit8->text());
    b.Edit9 = StdText(Edit9->text());
    const auto ask = [this](const std::string& proposed) {
      return platform::MessageYesNo(Message(kMsgLabelTaken) + " \"" + proposed + "\"") ==
             platform::MsgResult::Yes;
    };
    if (const auto error = ApplyComponentProperties(Doc(), element_, b, UnitFactor(),
                                                    common::LocaleDecimalSeparator(), ask, form_)) {
      // Nothing was changed: the user corrects the box and tries again.
      platform::ShowMessage(error->text);
      if (auto* box = findChild<QLineEdit*>(Q(error->box))) box->setFocus();
      return;
    }
    form_.UpdateEditMenuState();
    form_.RequestRedraw();
    accept();
  }
  void Button3Click() {
    // The binding works on the document as it is: the properties typed so far stay in the boxes.
    ShowPatternBinding(form_, element_);
  }

  QTabBar* TabControl1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
  QCheckBox* CheckBox1;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5;

 private:
  void Show(const TPropertyBoxes& b) {
    const QSignalBlocker blocks[] = {QSignalBlocker(CheckBox1), QSignalBlocker(ComboBox1),
                                     QSignalBlocker(ComboBox2), QSignalBlocker(ComboBox3),
                                     QSignalBlocker(ComboBox4), QSignalBlocker(ComboBox5),
                                     QSignalBlocker(Edit6),     QSignalBlocker(Edit7),
                                     QSignalBlocker(Edit8),     QSignalBlocker(Edit9)};
    Edit1->setText(Q(b.Edit1));
    Edit2->setText(Q(b.Edit2));
    Edit3->setText(Q(b.Edit3));
    CheckBox1->setChecked(b.CheckBox1);
    Edit10->setText(Q(b.Edit10));
    Edit4->setText(Q(b.Edit4));
    Edit4->setEnabled(b.CheckBox1);
    Edit10->setEnabled(b.CheckBox1);
    ComboBox5->setCurrentIndex(b.ComboBox5);
    ComboBox2->setCurrentIndex(b.ComboBox2);
    ComboBox1->setCurrentIndex(b.ComboBox1);
    Edit6->setText(Q(b.Edit6));
    Edit7->setText(Q(b.Edit7));
    ComboBox4->setCurrentIndex(b.ComboBox4);
    ComboBox3->setCurrentIndex(b.ComboBox3);
    Edit8->setText(Q(b.Edit8));
    Edit9->setText(Q(b.Edit9));
    boxes_ = b;
  }

  std::vector<QLabel*> units_;
  TPropertyBoxes boxes_;
  int element_ = -1;
};

}  // namespace

bool ShowPatternBinding(TForm1& form, int element) {
  TForm18 dialog(form);
  if (!dialog.FormShow(element)) return false;
  dialog.exec();
  form.RequestRedraw();
  return dialog.s_.BindApplied;
}

bool ShowComponentProperties(TForm1& form, int element) {
  TForm8 dialog(form);
  if (!dialog.FormShow(element)) return false;
  return dialog.exec() == QDialog::Accepted;
}

bool ShowSelectedComponentProperties(TForm1& form) {
  const Schematic& doc = form.Document().Model;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    if (e.used && e.selected && e.sheet == doc.CurSheet) {
      ShowComponentProperties(form, static_cast<int>(i));
      return true;
    }
  }
  return false;
}

}  // namespace rozararez
