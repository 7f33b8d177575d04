// The pictures of the help pages: each program's main window, built by its own window classes on
// the offscreen platform in a scratch program folder that holds the shipped libraries, grabbed,
// and its parts framed and named on the picture. The build makes them anew, so they show the
// windows as they are.
//   make_help_pictures <output folder> <scratch folder> <shipped Lib folder>
#include <QApplication>
#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/langtables.h"
#include "layout/shell/main_window.h"
#include "layout/shell/startup.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"

namespace {

namespace fs = std::filesystem;

// The size of every picture: small enough for a help page, large enough for the tool bars.
constexpr int kWidth = 1240;
constexpr int kHeight = 720;

// A part of the window: the widget that is it (found by its object name, or the menu bar and
// the status bar) and the name the help pages give it.
struct Part {
  std::string object;  // "" for the menu bar, "#status" for the status bar
  const char* label;
};

// The help pages open programs only through links; the windows never start anything here.
struct NoStarter : platform::ProcessStarter {
  bool StartProgram(const fs::path&, const std::vector<std::string>&) override { return true; }
  bool OpenUrl(const std::string&) override { return true; }
  bool OpenFile(const fs::path&) override { return true; }
};

// Lets the windows' timers run for a moment: the drawing timers paint the drawing areas.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(150, &loop, &QEventLoop::quit);
  loop.exec();
}

// A scratch program folder with the shipped libraries, so that the library panels show them.
fs::path ProgramFolder(const fs::path& scratch, const char* program, const fs::path& lib) {
  const fs::path folder = scratch / program;
  fs::remove_all(folder);
  fs::create_directories(folder / "Data");
  fs::copy(lib, folder / "Lib", fs::copy_options::recursive);
  return folder;
}

QWidget* FindPart(QWidget& window, const Part& part) {
  if (part.object.empty()) {
    auto* main = qobject_cast<QMainWindow*>(&window);
    return main != nullptr ? main->menuBar() : nullptr;
  }
  if (part.object == "#status") {
    auto* main = qobject_cast<QMainWindow*>(&window);
    return main != nullptr ? main->statusBar() : nullptr;
  }
  return window.findChild<QWidget*>(QString::fromStdString(part.object));
}

// The window's picture with each part framed and numbered, and a column at the right that names
// the numbers: names written over the window would hide what they name.
bool WritePicture(QWidget& window, const std::vector<Part>& parts, const fs::path& file) {
  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  constexpr int kLegend = 250;
  QImage image(shot.width() + kLegend, shot.height(), QImage::Format_RGB32);
  image.fill(QColor(246, 243, 234));
  QPainter painter(&image);
  painter.drawImage(0, 0, shot);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  QFont legendFont = font;
  legendFont.setPixelSize(14);
  const QColor frame(210, 30, 30);
  const auto badge = [&](QPoint topLeft, int number) {
    const QRect circle(topLeft, QSize(20, 20));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(frame);
    painter.drawEllipse(circle);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter, QString::number(number));
  };
  bool all = true;
  int number = 0;
  for (const Part& part : parts) {
    ++number;
    QWidget* w = FindPart(window, part);
    if (w == nullptr || !w->isVisible()) {
      std::fprintf(stderr, "make_help_pictures: no visible part %s\n", part.object.c_str());
      all = false;
      continue;
    }
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    painter.setPen(QPen(frame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    // Thin parts (the menu bar, the status bar) carry the number near their right end, clear of
    // the neighbour's corner; the others at their top-left corner.
    const QPoint at = r.height() < 30 ? QPoint(r.right() - 40, r.center().y() - 10)
                                      : r.topLeft() + QPoint(4, 4);
    badge(at, number);
    const int y = 16 + (number - 1) * 30;
    badge(QPoint(shot.width() + 12, y), number);
    painter.setPen(Qt::black);
    painter.setFont(legendFont);
    painter.drawText(QRect(shot.width() + 40, y - 2, kLegend - 44, 24),
                     Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(part.label));
  }
  painter.end();
  if (!image.save(QString::fromStdString(file.string()), "PNG")) {
    std::fprintf(stderr, "make_help_pictures: cannot write %s\n", file.string().c_str());
    return false;
  }
  return all;
}

void Present(QWidget& window) {
  window.resize(kWidth, kHeight);
  window.show();
  QCoreApplication::processEvents();
}

bool Vantorel(const fs::path& out, const fs::path& scratch, const fs::path& lib) {
  const fs::path folder = ProgramFolder(scratch, "vantorel", lib);
  platform::Registry registry(folder / "settings.ini");
  layout::TForm1 form(folder, registry);
  layout::StartMainWindow(form, std::nullopt);
  Present(form);
  Settle();
  form.DrawTimerTimer();
  return WritePicture(form,
                      {{"", "Меню"},
                       {"ControlBar1", "Стандартная панель"},
                       {"Libraries", "Библиотеки"},
                       {"Traces", "Трассировка"},
                       {"Drawing", "Рисование"},
                       {"Elements", "Элементы"},
                       {"DrawGrid1", "Список корпусов"},
                       {"Image1", "Рабочее поле платы"},
                       {"#status", "Строка состояния"}},
                      out / "vantorel-window.png");
}

bool Rozararez(const fs::path& out, const fs::path& scratch, const fs::path& lib) {
  const fs::path folder = ProgramFolder(scratch, "rozararez", lib);
  platform::Registry registry(folder / "settings.ini");
  rozararez::RozararezProgram program;
  rozararez::UseProgramFolders(program, folder);
  program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  rozararez::TForm1 form(program, registry);
  rozararez::StartMainWindow(form, registry, std::nullopt);
  Present(form);
  Settle();
  form.DrawTimerTimer();
  return WritePicture(form,
                      {{"", "Меню"},
                       {"Controls", "Стандартная панель"},
                       {"Objects", "Панель объектов"},
                       {"Libraries", "Панель библиотек"},
                       {"ComponentDock", "Список компонентов"},
                       {"Image1", "Лист схемы"},
                       {"TabSet1", "Закладки листов"},
                       {"#status", "Строка состояния"}},
                      out / "rozararez-window.png");
}

// The two library editors are built alike: a window over the program folder, opened on the
// shipped library of its kind as from the command line.
template <class Form, class Start>
bool LibraryEditor(const fs::path& out, const fs::path& scratch, const fs::path& lib,
                   const char* program, const char* library, Start start,
                   const std::vector<Part>& parts) {
  const fs::path folder = ProgramFolder(scratch, program, lib);
  platform::Registry registry(folder / "settings.ini");
  NoStarter starter;
  Form form(folder, registry, starter);
  Present(form);
  start(form, folder / "Lib" / library);
  Settle();
  form.Program().Doc.saved = true;
  return WritePicture(form, parts, out / (std::string(program) + "-window.png"));
}

bool Symbrant(const fs::path& out, const fs::path& scratch, const fs::path& lib) {
  return LibraryEditor<symbols::TForm1>(out, scratch, lib, "symbrant", "Основные.eli",
                                        symbols::StartMainWindow,
                                        {{"", "Меню"},
                                         {"Controls", "Стандартная панель"},
                                         {"Drawing", "Панель объектов"},
                                         {"DrawGrid1", "Список компонентов"},
                                         {"Image1", "Поле компонента"},
                                         {"TabSet1", "Закладки секций"},
                                         {"Panel1", "Свойства компонента"},
                                         {"Panel2", "Слои"},
                                         {"#status", "Строка состояния"}});
}

bool Padrenn(const fs::path& out, const fs::path& scratch, const fs::path& lib) {
  return LibraryEditor<patterns::TForm1>(out, scratch, lib, "padrenn", "Основные.lib",
                                         patterns::StartMainWindow,
                                         {{"", "Меню"},
                                          {"Controls", "Стандартная панель"},
                                          {"Drawing", "Панель объектов"},
                                          {"DrawGrid1", "Список корпусов"},
                                          {"Image1", "Поле корпуса"},
                                          {"Panel1", "Свойства корпуса"},
                                          {"Panel2", "Слои"},
                                          {"#status", "Строка состояния"}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: make_help_pictures <output folder> <scratch folder> <Lib folder>\n");
    return 2;
  }
  // The build may run on a machine without a display, and must not show windows on one that has.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application app(argc, argv);
  // Any box a window would show on the way is answered at once.
  platform::ScopedDialogHook quiet([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  const fs::path out = argv[1];
  const fs::path scratch = argv[2];
  const fs::path lib = argv[3];
  fs::create_directories(out);
  bool ok = Vantorel(out, scratch, lib);
  ok = Rozararez(out, scratch, lib) && ok;
  ok = Symbrant(out, scratch, lib) && ok;
  ok = Padrenn(out, scratch, lib) && ok;
  return ok ? 0 : 1;
}
