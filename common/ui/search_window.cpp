#include "common/ui/search_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "common/complib.h"
#include "common/ui/radio_group.h"
#include "common/ui/save_target.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"

namespace commonui {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Text(const std::function<std::string()>& f) { return f ? f() : std::string(); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

// Thrown from the progress step when the window was closed during a search.
struct SearchClosed {};

}  // namespace

TSearchForm::TSearchForm(TComponentSearchHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), hooks_(std::move(hooks)) {
  setObjectName("TSearchForm");
  setWindowTitle(QString::fromUtf8("Поиск компонентов"));
  setModal(true);
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  auto button = [this, &named](const char* name, const char* text, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    named(b, name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, platform::Guarded([f](auto&&...) { f(); }));
    return b;
  };

  RadioGroup1 = new RadioGroup(this);
  named(RadioGroup1, "RadioGroup1");
  RadioGroup1->setTitle(QString::fromUtf8("Область поиска"));
  RadioGroup1->SetItems({QString::fromUtf8("Подключенные"), QString::fromUtf8("Выбранные"),
                         QString::fromUtf8("Все библиотеки")});
  RadioGroup1->SetItemIndex(Connected);

  auto* GroupBox1 = new QGroupBox(QString::fromUtf8("Выбор библиотек"), this);
  named(GroupBox1, "GroupBox1");
  ListBox1 = new QListWidget(GroupBox1);
  named(ListBox1, "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setToolTip(QString::fromUtf8("Для выбора нескольких используйте Ctrl"));
  ListBox1->setEnabled(false);
  (new QVBoxLayout(GroupBox1))->addWidget(ListBox1);
  connect(RadioGroup1->Buttons(), &QButtonGroup::idClicked, this,
          [this](int) { ListBox1->setEnabled(RadioGroup1->ItemIndex() == Chosen); });

  auto* GroupBox2 = new QGroupBox(QString::fromUtf8("Параметры поиска"), this);
  named(GroupBox2, "GroupBox2");
  auto* fields = new QGridLayout(GroupBox2);
  auto field = [&](int row, const char* label, const char* text, const char* edit) {
    auto* l = new QLabel(QString::fromUtf8(text), GroupBox2);
    named(l, label);
    auto* e = new QLineEdit(GroupBox2);
    named(e, edit);
    l->setBuddy(e);
    fields->addWidget(l, row, 0);
    fields->addWidget(e, row, 1);
    return e;
  };
  Edit5 = field(0, "StaticText7", "Название:", "Edit5");
  Edit1 = field(1, "StaticText1", "Метка:", "Edit1");
  Edit2 = field(2, "StaticText2", "Значение:", "Edit2");
  Edit3 = field(3, "StaticText3", "Корпус:", "Edit3");
  Button1 = button("Button1", "Поиск", [this] { Button1Click(); });
  fields->addWidget(Button1, 4, 1, Qt::AlignRight);

  auto* GroupBox3 = new QGroupBox(QString::fromUtf8("Результаты поиска"), this);
  named(GroupBox3, "GroupBox3");
  Label1 = new QLabel(GroupBox3);
  named(Label1, "Label1");
  ListBox2 = new QListWidget(GroupBox3);
  named(ListBox2, "ListBox2");
  label2Caption_ = QString::fromUtf8("Библиотека: ");
  Label2 = new QLabel(label2Caption_, GroupBox3);
  named(Label2, "Label2");
  Button3 = button("Button3", "Открыть компонент", [this] { Button3Click(); });
  Button3->setToolTip(QString::fromUtf8("Открыть выбранный компонент"));
  SpeedButton1 = new QToolButton(GroupBox3);
  named(SpeedButton1, "SpeedButton1");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SpeedButton1->setToolTip(QString::fromUtf8("Сохранить результаты поиска в библиотеку"));
  SpeedButton1->setVisible(static_cast<bool>(hooks_.chooseResultsFile));
  connect(SpeedButton1, &QToolButton::clicked, this,
          platform::Guarded([this](auto&&...) { SpeedButton1Click(); }));
  auto* results = new QVBoxLayout(GroupBox3);
  auto* count = new QHBoxLayout;
  count->addWidget(Label1, 1);
  count->addWidget(SpeedButton1);
  results->addLayout(count);
  results->addWidget(ListBox2);
  results->addWidget(Label2);
  results->addWidget(Button3, 0, Qt::AlignRight);
  connect(ListBox2, &QListWidget::currentRowChanged, this,
          platform::Guarded([this](int row) { ListBox2Click(row); }));
  connect(ListBox2, &QListWidget::itemDoubleClicked, this,
          platform::Guarded([this](auto&&...) { Button3Click(); }));

  Button2 = button("Button2", "Закрыть", [this] { reject(); });

  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(GroupBox3, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(columns);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  v->addLayout(bottom);
  adjustSize();
  CenterOnScreen(this);
}

void TSearchForm::FormShow() {
  // The rows are only read here: the scope "Выбранные" must name the library each row shows.
  const std::vector<std::string> selectedPaths = [this] {
    std::vector<std::string> out;
    for (int r = 0; r < ListBox1->count(); ++r)
      if (ListBox1->item(r)->isSelected() && static_cast<std::size_t>(r) < rowPaths_.size())
        out.push_back(rowPaths_[static_cast<std::size_t>(r)]);
    return out;
  }();
  ListBox1->clear();
  rowPaths_.clear();
  for (const std::string& path : hooks_.knownLibs ? hooks_.knownLibs() : std::vector<std::string>{}) {
    if (!FileExists(path)) continue;
    common::TELibrary header;
    common::InitELibrary(header);
    // A damaged header still gets its row: the search reports the file when it meets it.
    try {
      common::ReadComponentLibraryHeader(header, std::filesystem::u8path(path));
    } catch (const std::exception&) {
    }
    auto* item = new QListWidgetItem(Q(header.name + " (" + header.description + ")"), ListBox1);
    for (const std::string& s : selectedPaths)
      if (s == path) item->setSelected(true);
    rowPaths_.push_back(path);
  }
}

std::vector<std::string> TSearchForm::SearchLibPaths() const {
  std::vector<std::string> paths;
  switch (RadioGroup1->ItemIndex()) {
    case Connected:
      for (const std::string& p : hooks_.connectedLibs ? hooks_.connectedLibs() : paths)
        if (FileExists(p)) paths.push_back(p);
      break;
    case Chosen:
      for (int r = 0; r < ListBox1->count(); ++r)
        if (ListBox1->item(r)->isSelected() && static_cast<std::size_t>(r) < rowPaths_.size())
          paths.push_back(rowPaths_[static_cast<std::size_t>(r)]);
      break;
    case AllLibraries:
      if (hooks_.knownLibs) paths = hooks_.knownLibs();
      break;
    default:
      break;
  }
  return paths;
}

void TSearchForm::Button1Click() {
  const common::TComponentQuery q{S(Edit5->text()), S(Edit1->text()), S(Edit2->text()),
                                  S(Edit3->text())};
  if (q.name.empty() && q.prefix.empty() && q.value.empty() && q.pattern.empty()) {
    platform::ShowMessage(Text(hooks_.noCriterion));
    return;
  }
  const QString caption = windowTitle();
  const std::string counted = Text(hooks_.foundCount) + ": ";
  setWindowTitle(Q(Text(hooks_.searching)));
  {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
  }
  selected_ = -1;
  Label1->setText(Q(counted + "0"));
  Label2->setText(label2Caption_);
  // Searching again or opening a half-made result from inside the event loop is not offered.
  Button1->setEnabled(false);
  Button3->setEnabled(false);
  SpeedButton1->setEnabled(false);
  QCoreApplication::processEvents();
  bool closed = false;
  const bool wasVisible = isVisible();
  std::size_t shown = 0;
  const auto listNewResults = [&] {
    while (shown < results_.found.components.size()) {
      const common::TRecAr& c = results_.found.components[shown++];
      ListBox2->addItem(Q(c.empty() ? std::string() : c.front().componentName));
    }
    Label1->setText(Q(counted + std::to_string(shown)));
  };
  try {
    common::SearchComponentLibraries(results_, SearchLibPaths(), q, [&] {
      listNewResults();
      QCoreApplication::processEvents();
      if (wasVisible && !isVisible()) throw SearchClosed{};
    });
  } catch (const SearchClosed&) {
    closed = true;
  }
  Button1->setEnabled(true);
  Button3->setEnabled(true);
  SpeedButton1->setEnabled(true);
  setWindowTitle(caption);
  if (closed) {
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    results_ = {};
    return;
  }
  listNewResults();
  if (!results_.unreadable.empty())
    platform::ShowMessage(Text(hooks_.badLibrary) + "\n" + results_.unreadable.front());
}

void TSearchForm::ListBox2Click(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= results_.hits.size()) {
    selected_ = -1;
    return;
  }
  selected_ = row;
  Label2->setText(label2Caption_ + " " + Q(results_.hits[static_cast<std::size_t>(row)].libraryName));
}

void TSearchForm::Button3Click() {
  if (selected_ < 0 || static_cast<std::size_t>(selected_) >= results_.hits.size()) return;
  if (!hooks_.openFound) return;
  if (hooks_.openFound(results_.hits[static_cast<std::size_t>(selected_)])) accept();
}

bool TSearchForm::SpeedButton1Click() {
  if (!hooks_.chooseResultsFile) return false;
  // "No" to the question starts over with the name.
  const auto file = ChooseSaveTarget(
      [this] {
        if (hooks_.nameResults) hooks_.nameResults(results_.found);
        return hooks_.chooseResultsFile();
      },
      Text(hooks_.overwriteQuestion));
  if (!file) return false;
  try {
    common::WriteComponentLibrary(results_.found, *file);
  } catch (const std::exception& e) {
    platform::ShowMessage(hooks_.saveFailed ? hooks_.saveFailed(*file, e) : std::string(e.what()));
    return false;
  }
  return true;
}

}  // namespace commonui
