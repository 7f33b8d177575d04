#include <gtest/gtest.h>

#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <fstream>

#include "common/liblist.h"
#include "tests/symbols/dialogs/dialog_bench.h"
#include "tests/symbols/shell/editor_window.h"
#include "tests/support/temp_folder.h"

namespace symbols::testing {
namespace {

class InsertWindow : public SymbrantWindow {
 protected:
  template <class W>
  W* In(const char* name) {
    return Child<QDialog>("TForm14")->findChild<W*>(name);
  }
  void Click(const char* button) { QTest::mouseClick(In<QPushButton>(button), Qt::LeftButton); }
};

TEST_F(InsertWindow, SearchPreviewAndInsertAsOneStep) {
  TELibrary lib;
  common::InitELibrary(lib);
  lib.name = "Пассивные";
  lib.components = {NamedComponent("Resistor", 3), NamedComponent("Cap", 1)};
  const fs::path good = folder_ / "Lib" / "pass.eli";
  common::WriteComponentLibrary(lib, good);
  const fs::path bad = folder_ / "Lib" / "bad.eli";
  std::ofstream(bad) << "damaged";
  common::TLibraryList list;
  list.paths = {bad.string(), good.string()};
  common::SaveLibraryList(list, folder_ / "Data" / "selist.dat",
                          common::LibraryProbe::Component);

  Start();
  const QString caption = form_->windowTitle();
  const std::size_t before = P().Doc.undo.snapshots.size();
  const TRecAr edited = P().Doc.current;
  QTimer::singleShot(0, form_.get(), [&] {
    ASSERT_EQ(In<QListWidget>("ListBox1")->count(), 2);
    In<QListWidget>("ListBox1")->setCurrentRow(1);
    emit In<QListWidget>("ListBox1")->itemClicked(In<QListWidget>("ListBox1")->item(1));
    ASSERT_EQ(In<QListWidget>("ListBox2")->count(), 2);
    EXPECT_EQ(In<QListWidget>("ListBox2")->item(0)->text(), "Resistor (3)");
    In<QLineEdit>("Edit1")->setText("");
    Click("Button5");  // no key: message 62
    QTest::keyClicks(In<QLineEdit>("Edit1"), "RES");
    // Enter in the name box searches; the damaged library is reported and skipped.
    QTest::keyClick(In<QLineEdit>("Edit1"), Qt::Key_Return);
    ASSERT_EQ(In<QListWidget>("ListBox2")->count(), 1);
    In<QListWidget>("ListBox2")->setCurrentRow(0);
    Click("Button4");
  });
  Action("N_PasteLib")->trigger();
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "Введите имя или часть имени компонента");
  EXPECT_EQ(Texts()[1].rfind("Некорректный формат библиотеки!", 0), 0u);
  EXPECT_EQ(P().Doc.current.size(), 3u);
  EXPECT_EQ(P().Doc.current[0].componentName, "Resistor");
  EXPECT_EQ(P().Doc.undo.snapshots.size(), before + 1);
  EXPECT_EQ(form_->windowTitle(), caption);
  // Undone, the component is the one edited before, in its place in the list.
  form_->Commands().Update();
  Action("N_Undo")->trigger();
  Tick();
  ASSERT_EQ(P().Doc.current.size(), edited.size());
  EXPECT_EQ(P().Doc.current[0].componentName, edited[0].componentName);
  ASSERT_EQ(P().Doc.library.components.size(), 1u);
  EXPECT_EQ(P().Doc.library.components[0].size(), edited.size());
  EXPECT_EQ(P().Doc.library.components[0][0].componentName, edited[0].componentName);
  common::TLibraryList again;
  common::LoadLibraryList(again, folder_ / "Data" / "selist.dat", common::LibraryProbe::Component);
  EXPECT_EQ(again.paths, list.paths);
}

// A list file that cannot be read (cut short, or not a list) is not written over by the window
// opened and given up untouched.
TEST_F(InsertWindow, AnUnreadableListFileIsNotWrittenOverUnasked) {
  const fs::path file = folder_ / "Data" / "selist.dat";
  Start();
  for (bool truncated : {true, false}) {
    common::TLibraryList list;
    list.paths = {(folder_ / "Lib" / "a.eli").string(), (folder_ / "Lib" / "b.eli").string()};
    common::SaveLibraryList(list, file, common::LibraryProbe::ByExtension);
    if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
    else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
    const std::vector<char> before = vqtest::ReadBytes(file);
    QTimer::singleShot(0, form_.get(), [&] { Click("Button3"); });
    Action("N_PasteLib")->trigger();
    EXPECT_EQ(vqtest::ReadBytes(file), before) << truncated;
  }
}

// A library of one component at `file`, for "Добавить" to choose.
fs::path OneComponentLibrary(const fs::path& file) {
  TELibrary lib;
  common::InitELibrary(lib);
  lib.name = file.stem().string();
  lib.components = {NamedComponent("Resistor", 2)};
  common::WriteComponentLibrary(lib, file);
  return file;
}

// The answer to the open dialog that "Добавить" shows: `file` chosen.
void ChooseInFileDialog(const fs::path& file) {
  QTimer::singleShot(0, [file] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr) << "no file dialog";
    d->selectFile(QString::fromStdString(file.string()));
    QMetaObject::invokeMethod(d, "accept");
  });
}

// A list file that does not read is named as the window reads it; a library added there then
// writes the list, the file's old bytes kept beside it first, and the user told where.
TEST_F(InsertWindow, AnUnreadableListFileIsKeptAsideBeforeAnAddedLibraryIsWritten) {
  const fs::path file = folder_ / "Data" / "selist.dat";
  fs::path aside = file;
  aside += ".bak";
  const fs::path added = OneComponentLibrary(folder_ / "Lib" / "added.eli");
  Start();
  for (bool truncated : {true, false}) {
    SCOPED_TRACE(truncated ? "cut short" : "another program's file");
    common::TLibraryList list;
    list.paths = {(folder_ / "Lib" / "a.eli").string()};
    common::SaveLibraryList(list, file, common::LibraryProbe::ByExtension);
    fs::remove(aside);
    if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
    else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
    const std::vector<char> before = vqtest::ReadBytes(file);
    const std::size_t told = Texts().size();
    QTimer::singleShot(0, form_.get(), [&] {
      ChooseInFileDialog(added);
      Click("Button1");
      Click("Button3");
    });
    Action("N_PasteLib")->trigger();
    ASSERT_EQ(Texts().size(), told + 2) << "the damage and the copy kept aside are told";
    EXPECT_EQ(Texts()[told], "Некорректный формат библиотеки!\n" + file.string());
    EXPECT_EQ(Texts()[told + 1], "Прежний файл сохранен как " + aside.string());
    EXPECT_EQ(vqtest::ReadBytes(aside), before);
    common::TLibraryList read;
    ASSERT_EQ(common::LoadLibraryList(read, file, common::LibraryProbe::Component),
              common::ListRead::Ok);
    EXPECT_EQ(read.paths, std::vector<std::string>{added.string()});
  }
}

// The list file is shared with the schematic program: a library that program listed while this
// window was open stays in the file beside the one added here.
TEST_F(InsertWindow, AListWrittenMeanwhileByAnotherProgramKeepsWhatItAdded) {
  const fs::path file = folder_ / "Data" / "selist.dat";
  const std::string first = (folder_ / "Lib" / "a.eli").string();
  const std::string other = (folder_ / "Lib" / "other.eli").string();
  const fs::path added = OneComponentLibrary(folder_ / "Lib" / "added.eli");
  common::TLibraryList list;
  list.paths = {first};
  common::SaveLibraryList(list, file, common::LibraryProbe::ByExtension);
  Start();
  QTimer::singleShot(0, form_.get(), [&] {
    // The schematic program's window closes meanwhile, its list one library longer.
    common::TLibraryList theirs;
    common::LoadLibraryList(theirs, file, common::LibraryProbe::Component);
    common::AddLibraryToList(theirs, other, common::LibraryProbe::Component);
    common::SaveLibraryList(theirs, file, common::LibraryProbe::Component);
    ChooseInFileDialog(added);
    Click("Button1");
    Click("Button3");
  });
  Action("N_PasteLib")->trigger();
  common::TLibraryList read;
  ASSERT_EQ(common::LoadLibraryList(read, file, common::LibraryProbe::Component),
            common::ListRead::Ok);
  EXPECT_EQ(read.paths, (std::vector<std::string>{first, added.string(), other}));
}

// A damaged library chosen in the list: the message names its file, and no component shows.
TEST_F(InsertWindow, ADamagedListedLibraryIsNamedWhenChosen) {
  const fs::path bad = folder_ / "Lib" / "bad.eli";
  std::ofstream(bad) << "damaged";
  common::TLibraryList list;
  list.paths = {bad.string()};
  common::SaveLibraryList(list, folder_ / "Data" / "selist.dat",
                          common::LibraryProbe::Component);
  Start();
  QTimer::singleShot(0, form_.get(), [&] {
    auto* libraries = In<QListWidget>("ListBox1");
    ASSERT_EQ(libraries->count(), 1);
    libraries->setCurrentRow(0);
    emit libraries->itemClicked(libraries->item(0));
    EXPECT_EQ(In<QListWidget>("ListBox2")->count(), 0);
    Click("Button3");
  });
  Action("N_PasteLib")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Некорректный формат библиотеки!\n" + bad.string()});
}

}  // namespace
}  // namespace symbols::testing
