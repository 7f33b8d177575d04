#include "symbols/shell/attach_window.h"

#include <QHeaderView>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <system_error>

#include "common/ui/choice_keys.h"
#include "common/liblist.h"
#include "common/pattern_lib_list.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/qt_canvas.h"
#include "symbols/dialogs/pattern_attach.h"
#include "symbols/shell/dialog_window.h"
#include "symbols/shell/texts.h"

namespace symbols {
namespace {

constexpr int kMsgMissingFile = 56;  // "Файл с этой библиотекой отсутствует!"
constexpr int kMsgRemoveHint = 57;  // "Правая кнопка для удаления связи"
constexpr int kMsgNumber = 58;      // "Номер"
constexpr int kMsgUnboundPins = 59;
constexpr int kMsgNoKey = 60;  // "Введите ключ поиска"
constexpr const char* kPinWord = "Вывод ";
constexpr int kGridWidth = 180;
constexpr double kZoomScales[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

class TForm11 : public TDialogWindow {
 public:
  TForm11(SymbrantProgram& p, const TDialogHooks& h, QWidget* parent)
      : TDialogWindow(p, h, "TForm11", "Привязка к корпусу", parent) {
    setModal(true);
    auto* Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Image1 = new platform::DrawingArea(Bevel1);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(kAttachImageWidth, kAttachImageHeight);
    auto* bevel = new QVBoxLayout(Bevel1);
    // The frame's own line is the one pixel around the picture.
    bevel->setContentsMargins(0, 0, 0, 0);
    bevel->addWidget(Image1);
    const std::vector<std::string> zooms{"25%",  "50%",  "75%",  "100%",
                                         "150%", "200%", "300%", "400%"};
    ComboBox1 = ListBox("ComboBox1", zooms);
    ComboBox2 = ListBox("ComboBox2", zooms);
    ComboBox1->setCurrentIndex(5);
    ComboBox2->setCurrentIndex(5);
    ComboBox3 = ListBox("ComboBox3", {});
    Edit2 = ReadOnlyBox("Edit2");
    Edit3 = ReadOnlyBox("Edit3");
    Label2 = Label("Label2", "Нет корпуса");
    Label1 = Label("Label1", "");
    Label5 = Label("Label5", "");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // The search box beside its button shows a pattern's name whole, not a letter or two.
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("SOIC-14W")) + 8);
    Edit4 = CountBox("Edit4");
    Edit5 = CountBox("Edit5");
    UpDown1 = UpDown("UpDown1", Edit4);
    UpDown2 = UpDown("UpDown2", Edit5);
    Edit6 = LengthBox("Edit6");
    Edit7 = LengthBox("Edit7");
    Edit8 = new QLineEdit(this);
    Edit8->setObjectName("Edit8");
    // The number binds as it is typed; the other pins are bound one after another.
    commonui::NothingOnEnter(Edit8);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(2);
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Both columns in view: a pin's name and its pad are read side by side, never scrolled.
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    StringGrid1->setMinimumWidth(kGridWidth);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    // Top: the previews with their zooms, the part chooser and the hovered names.
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Bevel1);
    auto* side = new QVBoxLayout;
    side->addWidget(Label("StaticText10", "Секция:"));
    side->addWidget(ComboBox3);
    side->addWidget(ComboBox1);
    side->addWidget(ComboBox2);
    side->addWidget(Edit2);
    side->addWidget(Edit3);
    side->addWidget(Label("StaticText11", "Корпус:"));
    side->addWidget(Label2);
    side->addStretch();
    top->addLayout(side);
    v->addLayout(top);

    // Bottom: libraries, patterns with the search, parameters, the pin table.
    auto* bottom = new QHBoxLayout;
    auto* libs = new QVBoxLayout;
    libs->addWidget(Label("StaticText2", "Библиотека:"));
    libs->addWidget(ListBox1);
    libs->addLayout(Buttons(Button("Button4", "Add", [this] { Button4Click(); }),
                            Button("Button5", "Clear", [this] { Button5Click(); })));
    libs->addWidget(Label1);
    bottom->addLayout(libs);
    auto* patterns = new QVBoxLayout;
    patterns->addWidget(Label("StaticText3", "Корпус:"));
    patterns->addWidget(ListBox2);
    auto* search = new QHBoxLayout;
    search->addWidget(Edit1);
    QPushButton* find = Button("Button3", "Поиск", [this] { Button3Click(); });
    search->addWidget(find);
    commonui::SearchOnEnter(Edit1, find);
    patterns->addLayout(search);
    bottom->addLayout(patterns);
    auto* params = new QGridLayout;
    Row(params, 0, Label("StaticText4", "Количество 1:"), Edit4, false);
    params->addWidget(UpDown1, 0, 2);
    Row(params, 1, Label("StaticText5", "Количество 2:"), Edit5, false);
    params->addWidget(UpDown2, 1, 2);
    Label3 = UnitLabel("Label3");
    Label4 = UnitLabel("Label4");
    Row(params, 2, Label("StaticText7", "Размер 1:"), Edit6, false);
    params->addWidget(Label3, 2, 2);
    Row(params, 3, Label("StaticText9", "Размер 2:"), Edit7, false);
    params->addWidget(Label4, 3, 2);
    params->addWidget(Label5, 4, 0, 1, 3);
    params->setRowStretch(5, 1);
    bottom->addLayout(params);
    auto* table = new QVBoxLayout;
    table->addWidget(Label("StaticText1", "Список связей:"));
    table->addWidget(StringGrid1);
    auto* number = new QHBoxLayout;
    number->addWidget(Label("StaticText12", "Номер:"));
    number->addWidget(Edit8);
    table->addLayout(number);
    bottom->addLayout(table);
    v->addLayout(bottom);
    v->addLayout(Buttons(Button("Button1", "OK", [this] { Button1Click(); }),
                         Button("Button2", "Отмена", [this] { Button2Click(); })));

    using platform::Guarded;
    connect(Image1, &platform::DrawingArea::MouseMove, this,
            Guarded([this](Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
              Show(AttachMouseMove(s_, views_, x, y, kPinWord));
            }));
    connect(Image1, &platform::DrawingArea::MouseDown, this,
            Guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
              if (b != Qt::LeftButton && b != Qt::RightButton) return;
              Show(AttachMouseDown(s_, views_, b == Qt::LeftButton, x, y, kPinWord));
            }));
    connect(Image1, &platform::DrawingArea::MouseUp, this,
            Guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
              if (b != Qt::LeftButton && b != Qt::RightButton) return;
              Show(AttachMouseUp(s_, views_, b == Qt::LeftButton, x, y, kPinWord));
            }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, Guarded([this](int i) {
              views_.part.Scale = Zoom(i, views_.part.Scale);
              Redraw();
            }));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, Guarded([this](int i) {
              views_.pattern.Scale = Zoom(i, views_.pattern.Scale);
              Redraw();
            }));
    connect(ComboBox3, &QComboBox::currentIndexChanged, this,
            Guarded([this](int i) { ComboBox3Change(i); }));
    commonui::OnRowChosen(ListBox1, Guarded([this] { ListBox1Click(); }));
    commonui::OnRowChosen(ListBox2, Guarded([this] { ListBox2Click(); }));
    for (QLineEdit* e : {Edit4, Edit5, Edit6, Edit7})
      connect(e, &QLineEdit::textChanged, this, Guarded([this](auto&&...) { Edit4Change(); }));
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            Guarded([this](int row, auto&&...) { StringGrid1SelectCell(row); }));
    connect(Edit8, &QLineEdit::textChanged, this, Guarded([this](auto&&...) { Edit8Change(); }));

    // The list is read once; every closing writes it back.
    const std::filesystem::path list =
        common::DataFileToRead(DataFoldersOf(p_), common::kSymbrantPatternLibList);
    s_.libraryPaths = common::ReadPatternLibList(list);
    listShown_.Shown(s_.libraryPaths, {list});
    connect(Image1, &platform::DrawingArea::Resized, this, Guarded([this](int, int) { Redraw(); }));
    platform::CentreOnScreen(this);
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::QtCanvas canvas(scratch);
    views_ = CreateAttachViews(canvas);
    // Each drawing gives the views the canvas of the picture as it is then.
    views_.part.Canvas = views_.pattern.Canvas = nullptr;
  }

  void FormShow() {
    // The caption the texts gave Label2, shown while the component has no pattern.
    if (!label2Taken_) label2Caption_ = Label2->text();
    label2Taken_ = true;
    OpenAttachSession(s_, p_.Doc.current, p_.Doc.currentPart);
    {
      const QSignalBlocker b1(ListBox1), b2(ListBox2), b3(ComboBox3), b4(Edit1);
      ListBox1->clear();
      for (const std::string& path : s_.libraryPaths) ListBox1->addItem(Q(path));
      ListBox2->clear();
      Edit1->clear();
      Label1->clear();
      ComboBox3->clear();
      for (const std::string& name : PartChoiceNames(p_.Doc.current)) ComboBox3->addItem(Q(name));
      ComboBox3->setCurrentIndex(s_.currentPart);
    }
    AfterPatternChange();
    Show(TAttachPointerShow{});
  }

  // Closed by OK, Cancel or the frame: the library list goes back to its file. The editor's
  // part index was never changed, so there is nothing to restore.
  void FormClose(int /*result*/) override {
    if (listShown_.WriteBack(s_.libraryPaths)) {
      SaveWindowListFile(p_, common::kSymbrantPatternLibList, [this](const auto& f) {
        // Another copy may have written the list since this one read it: what it added stays.
        common::TakeInOthersPatternLibList(listShown_, s_.libraryPaths, f);
        common::WritePatternLibList(s_.libraryPaths, f);
      });
      listShown_.Shown(s_.libraryPaths, {common::DataFileToRead(DataFoldersOf(p_),
                                                                common::kSymbrantPatternLibList)});
    }
    if (setHint) setHint("");
  }

  void Button1Click() {
    accept();
    const bool unbound = ConfirmAttach(p_.Doc, s_);
    Changed();
    if (unbound) platform::ShowMessage(p_.Message(kMsgUnboundPins));
  }
  void Button2Click() {
    s_.PinPadLinks.clear();
    reject();
  }
  void Button4Click() {
    const std::string path = chooseLibrary ? chooseLibrary() : std::string();
    if (path.empty()) return;
    // Refused now: a path the list file cannot hold would keep the whole list from being
    // written when the window closes.
    if (!common::FitsLibraryList(path)) {
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + path);
      return;
    }
    s_.libraryPaths.push_back(path);
    ListBox1->addItem(Q(path));
  }
  void Button5Click() {
    s_.libraryPaths.clear();
    ListBox1->clear();
  }
  void ListBox1Click() {
    const int row = ListBox1->currentRow();
    switch (OpenAttachLibrary(s_, row)) {
      case AttachLibraryOpen::Missing:
        platform::ShowMessage(p_.Message(kMsgMissingFile));
        break;
      case AttachLibraryOpen::Refused:
        // Reported here: the editor's library, its file name and caption stay as they are.
        Label1->clear();
        FillPatternList();
        platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" +
                              s_.libraryPaths[static_cast<std::size_t>(row)]);
        break;
      case AttachLibraryOpen::Opened:
        Label1->setText(Q(s_.workingLibrary.name));
        FillPatternList();
        break;
    }
    Redraw();
  }
  void Button3Click() {
    if (Edit1->text().isEmpty()) {
      platform::ShowMessage(p_.Message(kMsgNoKey));
      return;
    }
    std::vector<std::string> unreadable;
    SearchAttachLibraries(s_, S(Edit1->text()), &unreadable);
    FillPatternList();
    Redraw();
    if (!unreadable.empty())
      platform::ShowMessage(p_.Message(kMsgBadLibrary) + "\n" + unreadable.front());
  }
  void ListBox2Click() {
    if (!ChooseAttachPattern(s_, ListBox2->currentRow())) return;
    const QSignalBlocker block(Edit1);
    Edit1->setText(Q(s_.workingPattern.name));
    AfterPatternChange();
  }
  void ComboBox3Change(int index) {
    ChooseAttachPart(s_, index);
    ForgetChosenPin();
    FillGrid();
    Redraw();
  }
  void Edit4Change() {
    if (updating_) return;
    Label5->clear();
    bool taken = false;
    try {
      taken = ApplyAttachParameters(
          s_, {S(Edit4->text()), S(Edit5->text()), S(Edit6->text()), S(Edit7->text())}, Unit());
    } catch (const common::ConversionError&) {
      // A count past the up-down's range typed, or a pasted text that is no number: the boxes
      // apply at each key, and nothing else would tell why the pattern did not follow.
    }
    if (!taken) {
      // Beside the boxes, while they hold values the window or the pad generator cannot take.
      Label5->setText(Q(p_.Message(kMsgBadValue)));
      return;
    }
    FillGrid();
    Redraw();
  }
  void StringGrid1SelectCell(int row) {
    s_.selectedPin = row >= 1 && static_cast<std::size_t>(row) <= s_.rowPins.size()
                         ? s_.rowPins[static_cast<std::size_t>(row - 1)]
                         : -1;
    selectedRow_ = s_.selectedPin >= 0 ? row : -1;
    {
      const QSignalBlocker block(Edit8);
      const QTableWidgetItem* it = StringGrid1->item(row, 1);
      Edit8->setText(selectedRow_ >= 1 && it ? it->text() : QString());
    }
    // Typing binds only a chosen pin: with none, the box takes no text that would bind nothing.
    Edit8->setEnabled(selectedRow_ >= 1);
    Redraw();
  }
  void Edit8Change() {
    if (selectedRow_ < 1 || s_.selectedPin < 0) return;
    if (QTableWidgetItem* it = StringGrid1->item(selectedRow_, 1)) it->setText(Edit8->text());
    TypePadName(s_, s_.selectedPin, S(Edit8->text()));
    Redraw();
  }

  void ApplyUnitLabelsHere() {
    Label3->setText(Q(p_.Settings.UnitLabel));
    Label4->setText(Q(p_.Settings.UnitLabel));
  }

  std::function<std::string()> chooseLibrary;
  std::function<void(const std::string&)> setHint;
  platform::DrawingArea* Image1;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
  QSpinBox *UpDown1, *UpDown2;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  QListWidget *ListBox1, *ListBox2;
  QTableWidget* StringGrid1;
  TAttachSession s_;
  common::ShownListFile listShown_;

 private:
  QLineEdit* ReadOnlyBox(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
  }
  QLabel* UnitLabel(const char* name) {
    QLabel* l = Label(name, "");
    l->setText(Q(p_.Settings.UnitLabel));
    return l;
  }
  QSpinBox* UpDown(const char* name, QLineEdit* box) {
    return commonui::CountUpDown(this, name, box, kMaxAttachCount);
  }
  static double Zoom(int index, double old) {
    return index >= 0 && index < 8 ? kZoomScales[index] : old;
  }
  void FillPatternList() {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    for (std::int32_t i : s_.patternRows)
      ListBox2->addItem(Q(s_.workingLibrary.patterns[static_cast<std::size_t>(i)].name));
  }
  // No row of the table is chosen, and "Номер:" shows nothing to type over.
  void ForgetChosenPin() {
    selectedRow_ = -1;
    s_.selectedPin = -1;
    {
      // The table's current cell goes too: a click on the row chosen before is a choice again.
      const QSignalBlocker block(StringGrid1);
      StringGrid1->setCurrentCell(-1, -1);
    }
    const QSignalBlocker block(Edit8);
    Edit8->clear();
    Edit8->setEnabled(false);
  }
  // A new working pattern: the table, the parameter boxes and the previews follow it.
  void AfterPatternChange() {
    Label5->clear();
    ForgetChosenPin();
    FillGrid();
    ShowParameters();
    Redraw();
  }
  void ShowParameters() {
    const std::array<bool, 4>& on = s_.workingPattern.flags;
    QLineEdit* boxes[] = {Edit4, Edit5, Edit6, Edit7};
    const std::array<std::string, 4> texts = AttachParameterTexts(s_, Unit());
    updating_ = true;
    for (int i = 0; i < 4; ++i) {
      boxes[i]->setEnabled(on[static_cast<std::size_t>(i)]);
      boxes[i]->setText(Q(texts[static_cast<std::size_t>(i)]));
    }
    UpDown1->setEnabled(on[0]);
    UpDown2->setEnabled(on[1]);
    {
      const QSignalBlocker b1(UpDown1), b2(UpDown2);
      UpDown1->setValue(s_.workingPattern.count1);
      UpDown2->setValue(s_.workingPattern.count2);
    }
    updating_ = false;
  }
  void FillGrid() {
    const QSignalBlocker block(StringGrid1);
    const auto rows = FillLinkGrid(s_, p_.Message(kMsgPin), p_.Message(kMsgNumber));
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 2; ++c)
        StringGrid1->setItem(r, c,
                             new QTableWidgetItem(Q(
                                 rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    // A pin chosen before keeps its row, if it still has one; the table's current cell is that
    // row or none, so that clicking a row always chooses it.
    selectedRow_ = -1;
    for (std::size_t i = 0; i < s_.rowPins.size(); ++i)
      if (s_.rowPins[i] == s_.selectedPin) selectedRow_ = static_cast<int>(i) + 1;
    if (selectedRow_ < 0) s_.selectedPin = -1;
    StringGrid1->setCurrentCell(selectedRow_, selectedRow_ >= 1 ? 1 : -1);
    if (selectedRow_ < 0) {
      const QSignalBlocker b(Edit8);
      Edit8->clear();
      Edit8->setEnabled(false);
    }
  }
  void Show(const TAttachPointerShow& show) {
    Edit2->setText(Q(show.pinText));
    Edit3->setText(Q(show.padText));
    const std::string hint = show.hint ? p_.Message(kMsgRemoveHint) : std::string();
    Image1->setToolTip(Q(hint));
    if (setHint) setHint(hint);
    if (show.linksChanged) FillGrid();
    Redraw();
  }
  void Redraw() {
    // Before the pointer meets the views again: the part shown may have changed.
    CentreAttachPartView(views_, s_);
    PartDrawOptions o;
    o.menuShowsNumbers = p_.Settings.NP_Show;
    o.numberFontSize = p_.Settings.numfsize;
    o.mainScale = views_.part.Scale;
    {
      // The canvas paints on the drawing area's picture, which keeps the image's size.
      if (Image1->Image().size() != QSize(kAttachImageWidth, kAttachImageHeight))
        Image1->Image() = QImage(kAttachImageWidth, kAttachImageHeight, QImage::Format_RGB32);
      platform::QtCanvas canvas(Image1->Image());
      TAttachViews v = views_;
      v.part.Canvas = &canvas;
      v.pattern.Canvas = &canvas;
      DrawAttachPreviews(s_, v, o);
    }
    // The pattern OK attaches: the one chosen, else the component's own; the caption while
    // neither has pads.
    Label2->setText(AttachPatternHasPads(s_) ? Q(s_.workingPattern.name) : label2Caption_);
    Image1->update();
  }

  TAttachViews views_;
  QString label2Caption_;
  bool label2Taken_ = false;
  int selectedRow_ = -1;
  bool updating_ = false;
};

}  // namespace

struct TAttachWindow::Impl {
  TDialogHooks hooks;
  TForm11* form = nullptr;
};

TAttachWindow::TAttachWindow(SymbrantProgram& p, TDialogHooks hooks, QWidget* parent)
    : d_(std::make_unique<Impl>(Impl{std::move(hooks)})) {
  d_->form = new TForm11(p, d_->hooks, parent);
  d_->form->chooseLibrary = [this] { return chooseLibrary ? chooseLibrary() : std::string(); };
  d_->form->setHint = [this](const std::string& h) {
    if (setHint) setHint(h);
  };
}

TAttachWindow::~TAttachWindow() = default;

QWidget* TAttachWindow::Window() const { return d_->form; }

void TAttachWindow::ApplyUnitLabels() { d_->form->ApplyUnitLabelsHere(); }

const TAttachSession& TAttachWindow::Session() const { return d_->form->s_; }

void TAttachWindow::Show() {
  d_->form->FormShow();
  d_->form->exec();
}

}  // namespace symbols
