/*
 * Lets the user browse or search library files and hands one chosen pattern to the caller for
 * placing. Free functions do the work on a TInsertState, and TForm27 passes them row numbers and
 * text and refills its widgets from the result. The state has one store for components and one for
 * patterns, and its readers look at the components first, so opening or searching a library must
 * empty the store it does not fill. Control runs from a library row or a search to the item list,
 * then to the preview and to PlacePattern. Showing the window reads the library list from disk and
 * hiding it writes the list back.
 */
#include "layout/shell/insert_component.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "common/ui/choice_keys.h"
#include "common/cp1251.h"
#include "common/ui/small_dialogs.h"
#include "layout/board/pads.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "layout/view/view.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"

namespace layout {
namespace {

// Positions in the language's LangMessages, counted from zero, which Message() looks up.
constexpr int kMsgLibraryFilter = 6;
constexpr int kMsgEnterName = 7;
constexpr int kMsgSearching = 8;
constexpr int kMsgPathDoesNotFit = 122;

// The comparison is case-sensitive, so "parts.eli" is read as a component library and "PARTS.ELI"
// as a pattern library. Browsing and searching both decide here and so treat a file alike.
bool IsComponentLibraryPath(const std::string& path) {
  return std::filesystem::path(path).extension() == ".eli";
}

// The error_code form does not throw when the file system refuses the question; it answers false,
// and the callers pass over the library as if it were missing.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The index is tested before it is used, so the -1 of "none" stops at the first condition. The
// last condition matters because the callers go on to read record 0 of the component.
bool ComponentValid(const common::TELibrary& lib) {
  return lib.currentComponent >= 0 &&
         lib.currentComponent < static_cast<int>(lib.components.size()) &&
         !lib.components[static_cast<std::size_t>(lib.currentComponent)].empty();
}

// The count is kept apart from the vector, so the selection must lie within both: with a count of
// 5 and 3 patterns loaded, a selection of 3 is refused.
bool PatternValid(const common::TLibrary& lib) {
  return lib.selected >= 0 && lib.selected < lib.count &&
         lib.selected < static_cast<int>(lib.patterns.size());
}

void EmptyComponents(common::TELibrary& lib) { common::ClearELibrary(lib); }

void EmptyPatterns(common::TLibrary& lib) {
  common::InitPatternLibrary(lib);
  common::ClearPatternLibrary(lib);
}

}  // namespace

std::filesystem::path InsertListPath(const std::filesystem::path& programFolder) {
  return programFolder / "Data" / "delist.dat";
}

TInsertState::TInsertState() {
  EmptyComponents(InsertELibrary);
  EmptyPatterns(InsertPatterns);
}

// None is returned before anything is touched, so whatever was browsed stays usable. Once reading
// begins the other store is already emptied, and a Refused file does not bring the earlier
// contents back.
LibraryChoice ChooseLibrary(TInsertState& state, int row) {
  if (row < 0 || row >= static_cast<int>(state.List.paths.size())) return LibraryChoice::None;
  const std::string& path = state.List.paths[static_cast<std::size_t>(row)];
  if (!FileExists(path)) return LibraryChoice::None;
  if (IsComponentLibraryPath(path)) {
    // BrowsedNames falls back to the patterns when there are no components, so patterns left from
    // an earlier library would be listed under this one.
    EmptyPatterns(state.InsertPatterns);
    common::InitELibrary(state.InsertELibrary);
    // An index kept from the library browsed before could otherwise pick out an unrelated
    // component of this one.
    state.InsertELibrary.currentComponent = -1;
    return common::ReadComponentLibrary(state.InsertELibrary, path) == common::LibraryRead::Ok
               ? LibraryChoice::Components
               : LibraryChoice::Refused;
  }
  // Components win over patterns in every reader of the state; any left here would hide the
  // pattern library about to be read.
  EmptyComponents(state.InsertELibrary);
  common::InitPatternLibrary(state.InsertPatterns);
  try {
    if (common::ReadPatternLibrary(state.InsertPatterns, path) != common::LibraryRead::Ok)
      return LibraryChoice::Refused;
  } catch (const common::FileIoError&) {
    // The caller gets one answer for a file that could not be read and for one that is damaged.
    // Other exceptions pass on to the caller.
    return LibraryChoice::Refused;
  }
  return LibraryChoice::Patterns;
}

std::vector<std::string> BrowsedNames(const TInsertState& state) {
  std::vector<std::string> names;
  // An empty component still gets a row, with an empty name, so that a row number equals the index
  // in the store. With components A, empty, C, a click on row 2 must reach C.
  for (const common::TRecAr& c : state.InsertELibrary.components)
    names.push_back(c.empty() ? std::string() : c[0].componentName);
  if (!names.empty()) return names;
  // The smaller of the two sizes limits the loop: a count of 5 with 3 patterns present gives 3
  // names.
  const int count = std::min<int>(state.InsertPatterns.count,
                                  static_cast<int>(state.InsertPatterns.patterns.size()));
  for (int i = 0; i < count; ++i) names.push_back(state.InsertPatterns.patterns[static_cast<std::size_t>(i)].name);
  return names;
}

// Tests the stores in the same order as BrowsedNames, so a row means the entry the user sees. The
// choice is recorded in the state, where PreviewPattern and PatternToPlace find it.
std::optional<std::string> ChooseItem(TInsertState& state, int row) {
  if (row >= 0 && row < static_cast<int>(state.InsertELibrary.components.size())) {
    state.InsertELibrary.currentComponent = row;
    const common::TRecAr& c = state.InsertELibrary.components[static_cast<std::size_t>(row)];
    // An empty component gives an empty name, not nullopt: the click counts, so the name box is
    // cleared and the preview redrawn.
    return c.empty() ? std::string() : c[0].componentName;
  }
  if (row >= 0 && row < state.InsertPatterns.count &&
      row < static_cast<int>(state.InsertPatterns.patterns.size())) {
    state.InsertPatterns.selected = row;
    return state.InsertPatterns.patterns[static_cast<std::size_t>(row)].name;
  }
  return std::nullopt;
}

// The pointer leads into the state's own vectors and holds only until a library is opened or a
// search replaces them. It is meant for drawing at once; PatternToPlace gives a copy to keep.
const common::TComRecord* PreviewPattern(const TInsertState& state) {
  if (ComponentValid(state.InsertELibrary))
    return &state.InsertELibrary
                .components[static_cast<std::size_t>(state.InsertELibrary.currentComponent)][0]
                .pattern;
  if (PatternValid(state.InsertPatterns))
    return &state.InsertPatterns.patterns[static_cast<std::size_t>(state.InsertPatterns.selected)];
  return nullptr;
}

void SearchLibraries(TInsertState& state, const std::string& key,
                     const std::function<void(const std::string& path)>& onBadLibrary) {
  // The key is folded once and each name is folded the same way, then matched anywhere in the
  // name: "soic" finds "SOIC16". An empty key would match every name, which is why Button5Click
  // turns it away first.
  const std::string folded = common::LowerCaseCp1251(key);
  EmptyComponents(state.InsertELibrary);
  common::InitPatternLibrary(state.InsertPatterns);
  // The finds gather here and enter the state only after the last library, so an exception on the
  // way leaves no partial result in it.
  std::vector<common::TComRecord> found;
  for (const std::string& path : state.List.paths) {
    if (!FileExists(path)) continue;
    if (!IsComponentLibraryPath(path)) {
      // Each file is read into a library of its own that is dropped after its turn, so only the
      // matching patterns stay in memory.
      common::TLibrary scratch;
      // Starting from Damaged lets a reader that throws fall into the same refusal branch below as
      // one that returns a bad result.
      common::LibraryRead r = common::LibraryRead::Damaged;
      try {
        r = common::ReadPatternLibrary(scratch, path);
      } catch (const common::FileIoError&) {
        // An unreadable file is one refused library, not the end of the search.
      }
      if (r != common::LibraryRead::Ok) {
        if (onBadLibrary) onBadLibrary(path);
        continue;
      }
      for (const common::TComRecord& p : scratch.patterns) {
        if (common::LowerCaseCp1251(p.name).find(folded) == std::string::npos) continue;
        // The find must outlive the scratch library, so it gets a record of its own.
        common::TComRecord copy;
        common::CopyComRecord(copy, p);
        found.push_back(std::move(copy));
      }
      continue;
    }
    common::TELibrary scratch;
    if (common::ReadComponentLibrary(scratch, path) != common::LibraryRead::Ok) {
      if (onBadLibrary) onBadLibrary(path);
      continue;
    }
    for (const common::TRecAr& component : scratch.components) {
      // Emptiness is tested first because the name is taken from record 0. The component's name is
      // what is compared here, not that of its pattern.
      if (component.empty() || common::LowerCaseCp1251(component[0].componentName).find(folded) == std::string::npos)
        continue;
      if (auto p = ComponentPattern(component)) found.push_back(std::move(*p));
    }
  }
  state.InsertPatterns.patterns = std::move(found);
  // The count must follow the vector, since the readers check both: with 12 finds and a count of
  // 0, BrowsedNames would list nothing.
  state.InsertPatterns.count = static_cast<std::int32_t>(state.InsertPatterns.patterns.size());
}

std::optional<common::TComRecord> PatternToPlace(const TInsertState& state) {
  if (ComponentValid(state.InsertELibrary)) {
    auto p = ComponentPattern(
        state.InsertELibrary.components[static_cast<std::size_t>(state.InsertELibrary.currentComponent)]);
    p->flags = {};
    return p;
  }
  if (PatternValid(state.InsertPatterns)) {
    common::TComRecord copy;
    common::CopyComRecord(copy, state.InsertPatterns.patterns[static_cast<std::size_t>(state.InsertPatterns.selected)]);
    return copy;
  }
  return std::nullopt;
}

void DrawPreviewImage(QImage& image, const common::TComRecord* pattern, double scale,
                      const common::TPolygonStyle* style, bool mirror) {
  // The clearing comes before the null test, so with nothing chosen the previous pattern is wiped
  // instead of staying on show.
  image.fill(Qt::white);
  if (!pattern) return;
  platform::QtCanvas canvas(image);
  TView view;
  ViewCreate(view, &canvas, image.width(), image.height());
  view.Scale = scale;
  // The mirror of the view alone: otherwise the picture is drawn as on the screen.
  view::TViewOptions options;
  options.Mirror = mirror;
  // The view is given the address of a local, so the options must last until the drawing below has
  // returned.
  view.Options = &options;
  common::TComRecord copy = *pattern;  // the preview may give polygon pads their vertices
  DrawPatternPreview(copy, view, style);
}

// ---- TForm27 ----

TForm27::TForm27(std::filesystem::path programFolder, const common::TLanguage& lang,
                 QWidget* parent, TInsertState* shared)
    : QDialog(parent),
      State(shared ? *shared : ownState_),
      programFolder_(std::move(programFolder)),
      lang_(lang) {
  // When a shared state was passed, State refers to the other window's data, which must outlive
  // this window; choices and list changes made in either are seen by both.
  setObjectName("Form27");
  setWindowTitle(QString::fromUtf8("Вставка компонента"));
  const auto named = [](auto* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  ListBox1 = named(new QListWidget(this), "ListBox1");
  Button1 = named(new QPushButton(QString::fromUtf8("Добавить"), this), "Button1");
  Button2 = named(new QPushButton(QString::fromUtf8("Удалить"), this), "Button2");
  ListBox2 = named(new QListWidget(this), "ListBox2");
  Label1 = named(new QLabel(QString::fromUtf8("Имя:"), this), "Label1");
  Edit1 = named(new QLineEdit(this), "Edit1");
  Button5 = named(new QPushButton(QString::fromUtf8("Поиск"), this), "Button5");
  Button4 = named(new QPushButton(QString::fromUtf8("Установить"), this), "Button4");
  Label2 = named(new QLabel(QString::fromUtf8("Масштаб:"), this), "Label2");
  ComboBox1 = named(new QComboBox(this), "ComboBox1");
  // Filled before the change signal is connected further down, so the first entry does not set off
  // ComboBox1Change while the Preview image is still to be made.
  FillPreviewZoom(ComboBox1);
  Image1 = named(new QLabel(this), "Image1");
  Image1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the frame Bevel2
  Image1->setFixedSize(240, 200);
  Button3 = named(new QPushButton(QString::fromUtf8("Закрыть"), this), "Button3");

  auto* libButtons = new QHBoxLayout;
  libButtons->addWidget(Button1);
  libButtons->addWidget(Button2);
  libButtons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(ListBox1);
  left->addLayout(libButtons);
  auto* search = new QHBoxLayout;
  search->addWidget(Label1);
  search->addWidget(Edit1, 1);
  // Pattern names such as "SOIC16-300MIL-WIDE" must fit without scrolling in the box.
  Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 28);
  search->addWidget(Button5);
  auto* middle = new QVBoxLayout;
  middle->addWidget(ListBox2);
  middle->addLayout(search);
  middle->addWidget(Button4);
  auto* zoom = new QHBoxLayout;
  zoom->addWidget(Label2);
  zoom->addWidget(ComboBox1);
  auto* right = new QVBoxLayout;
  right->addWidget(Image1);
  right->addLayout(zoom);
  right->addStretch();
  right->addWidget(Button3);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 2);
  top->addLayout(middle, 2);
  top->addLayout(right);

  using platform::Guarded;
  connect(Button1, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, Guarded([this](bool) { Button2Click(); }));
  commonui::OnRowChosen(ListBox1, Guarded([this] { ListBox1Click(); }));
  commonui::OnRowChosen(ListBox2, Guarded([this] { ListBox2Click(); }));
  // The call goes through the virtual Button4Click, so a derived window's version answers both the
  // double click and the button.
  connect(ListBox2, &QListWidget::itemDoubleClicked, this,
          Guarded([this](QListWidgetItem*) { Button4Click(); }));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ComboBox1Change(); }));
  connect(Button5, &QPushButton::clicked, this, Guarded([this](bool) { Button5Click(); }));
  commonui::SearchOnEnter(Edit1, Button5);
  connect(Button4, &QPushButton::clicked, this, Guarded([this](bool) { Button4Click(); }));
  connect(Button3, &QPushButton::clicked, this, Guarded([this](bool) { Button3Click(); }));

  // This is the default chooser, and the owner may put another function in its place. Qt returns
  // an empty name when the user cancels, which becomes nullopt so that Button1Click adds nothing.
  OpenLibraryFile = [this](const QString& filter, const std::filesystem::path& folder)
      -> std::optional<std::string> {
    const QString file = QFileDialog::getOpenFileName(this, QString(),
                                                      QString::fromStdString(folder.string()), filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  };
  resize(780, 380);
  platform::CentreOnScreen(this);
  // Two pixels less than the label each way, 238 by 198. The label's size is fixed, so this one
  // image serves every later drawing.
  Preview = QImage(Image1->width() - 2, Image1->height() - 2, QImage::Format_RGB32);
  Preview.fill(Qt::white);
}

QString TForm27::Message(int index) const {
  if (index < 0 || index >= static_cast<int>(lang_.LangMessages.size())) return {};
  return QString::fromStdString(lang_.LangMessages[static_cast<std::size_t>(index)]);
}

// Spontaneous events come from the window system, as when a minimised window is restored. Loading
// then would read the list file again in the middle of the user's changes, so only a showing by
// the program counts.
void TForm27::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormShow(); })();
}

// The same test as in showEvent: minimising does not write the list, while closing the dialog
// does.
void TForm27::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) platform::Guarded([this] { FormHide(); })();
}

void TForm27::FormShow() {
  const std::filesystem::path file = InsertListPath(programFolder_);
  std::error_code ec;
  // Asked before the list is loaded. A failed query also returns false but sets ec, so a folder
  // that cannot be reached is not mistaken for a first use.
  const bool firstUse = !std::filesystem::exists(file, ec) && !ec;
  common::LoadLibraryList(State.List, file, common::LibraryProbe::ByExtension);
  // A list file that did not read is kept as it is until the user changes the list; he is told
  // why his list is not shown.
  if (State.List.keepFile)
    platform::ShowMessage(Message(kMsgBadFormat).toStdString() + "\n" + file.string());
  // Before the window ever kept a list, it starts with the connected libraries, so that the
  // patterns on the board can be found here without adding their library first. A list the user
  // emptied is his, and stays empty.
  else if (firstUse && State.List.paths.empty() && ConnectedLibraries)
    for (const std::string& path : ConnectedLibraries())
      common::AddLibraryToList(State.List, path, common::LibraryProbe::ByExtension);
  RefillLibraryList();
}

void TForm27::FormHide() {
  const std::filesystem::path file = InsertListPath(programFolder_);
  std::error_code ec;
  // The result is not looked at, because a folder that is still missing will be met by the save
  // below, whose exception is shown to the user.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Every closing writes the list; one that was not written must be told, or the libraries
  // added are gone at the next start without a word.
  try {
    // Two copies of the program keep one list: what the other added since this window read it
    // stays. A file that did not read is kept beside it before the user's list is written over it.
    const std::filesystem::path aside =
        common::SaveLibraryList(State.List, file, common::LibraryProbe::ByExtension);
    if (!aside.empty())
      platform::ShowMessage(Message(kMsgLanguageKeptAs).toStdString() + " " + aside.string());
  } catch (const std::exception& e) {
    platform::ShowMessage(WriteFailureText(lang_, file, e));
  }
}

void TForm27::RefillLibraryList() {
  ListBox1->clear();
  // Rows follow the order of the paths, since ChooseLibrary and Button2Click use the row number as
  // an index into them.
  for (int i = 0; i < static_cast<int>(State.List.paths.size()); ++i) {
    const QString row = QString::fromStdString(common::LibraryListRow(State.List, i));
    auto* item = new QListWidgetItem(row, ListBox1);
    item->setToolTip(row);  // the hint of the row under the pointer
  }
}

void TForm27::RefillItems() {
  ListBox2->clear();
  for (const std::string& name : BrowsedNames(State)) ListBox2->addItem(QString::fromStdString(name));
}

// Changes the list in memory only; it reaches the disk when FormHide runs. A refused path leaves
// the list box as it was.
void TForm27::AddLibrary(const std::string& path) {
  if (!common::AddLibraryToList(State.List, path, common::LibraryProbe::ByExtension)) {
    platform::ShowMessage(Message(kMsgPathDoesNotFit).toStdString() + "\n" + path);
    return;
  }
  RefillLibraryList();
}

void TForm27::Button1Click() {
  if (!OpenLibraryFile) return;
  const QString filter = Message(kMsgLibraryFilter) + " (*.eli; *.lib)";
  if (const auto path = OpenLibraryFile(filter, programFolder_ / "Lib")) AddLibrary(*path);
}

// Takes the entry off the list without touching the library file. Items already browsed from it
// stay in the state and can still be placed.
void TForm27::Button2Click() {
  if (State.List.paths.empty() || ListBox1->currentRow() < 0) return;
  common::RemoveLibraryFromList(State.List, ListBox1->currentRow());
  RefillLibraryList();
}

void TForm27::ListBox1Click() {
  const int row = ListBox1->currentRow();
  const LibraryChoice choice = ChooseLibrary(State, row);
  if (choice == LibraryChoice::None) return;
  // The row is a valid index here, because Refused comes only after the range check in
  // ChooseLibrary.
  if (choice == LibraryChoice::Refused)
    platform::ShowMessage(Message(kMsgBadLibrary).toStdString() + "\n" +
                          State.List.paths[static_cast<std::size_t>(row)]);
  // Done after a refusal too: the stores have changed by then, and the old names would no longer
  // match them.
  RefillItems();
}

// The name put into the box also becomes the key of the next search.
void TForm27::ListBox2Click() {
  if (const auto name = ChooseItem(State, ListBox2->currentRow())) {
    Edit1->setText(QString::fromStdString(*name));
    DrawPreview();
  }
}

// The mirror switch is read through its pointer at each drawing, so a change made in the main
// window shows at the next redraw. Without a pointer the preview is not mirrored.
void TForm27::DrawPreview() {
  DrawPreviewImage(Preview, PreviewPattern(State), PreviewScale, PolygonStyle,
                   Mirror != nullptr && *Mirror);
  Image1->setPixmap(QPixmap::fromImage(Preview));
}

void TForm27::ComboBox1Change() {
  const auto scale = PreviewZoomScale(ComboBox1->currentIndex());
  // An index that stands for no scale keeps the present scale and picture.
  if (!scale) return;
  PreviewScale = *scale;
  DrawPreview();
}

void TForm27::Button5Click() {
  const std::string key = Edit1->text().toStdString();
  if (key.empty()) {
    platform::ShowMessage(Message(kMsgEnterName).toStdString());
    return;
  }
  // The title carries the progress message while the search runs in this same call; the caption is
  // put back at the end.
  setWindowTitle(Message(kMsgSearching));
  SearchLibraries(State, key, [this](const std::string& path) {
    platform::ShowMessage(Message(kMsgBadLibrary).toStdString() + "\n" + path);
  });
  RefillItems();
  const auto& table = lang_.LangForms;
  // Both the table and its record 0 must exist before the text is read. A derived window can set
  // CaptionTable to get its own caption back.
  if (static_cast<int>(table.size()) > CaptionTable && !table[static_cast<std::size_t>(CaptionTable)].empty())
    setWindowTitle(QString::fromStdString(table[static_cast<std::size_t>(CaptionTable)][0].Text));
}

void TForm27::Button4Click() {
  const auto pattern = PatternToPlace(State);
  // With nothing chosen the window stays open.
  if (!pattern) return;
  // Accepting hides the dialog first, so FormHide has written the list before the placement
  // begins. The pattern is a copy and does not depend on the state from here on.
  accept();
  if (PlacePattern) PlacePattern(*pattern);
}

// Rejecting means only that nothing is placed. The dialog is hidden all the same, so FormHide
// still saves the changes to the library list.
void TForm27::Button3Click() { reject(); }

}  // namespace layout
