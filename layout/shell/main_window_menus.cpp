// The View, Objects, Library, Trace, Layer, Programs and Help menus of the main window. Their
// check marks are the program's values (settings, picture switches, editor state): a handler
// changes the value and SyncMenuChecks shows it, so the renderer never reads a widget.
#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include <span>
#include <tuple>

#include "common/numformat.h"
#include "common/ui/help_window.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/trace_standards_dialog.h"
#include "common/units.h"
#include "layout/board/model_ops.h"
#include "layout/shell/library_panel.h"
#include "layout/shell/main_window.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/texts.h"
#include "layout/view/grid.h"
#include "layout/view/zoom.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/handler_guard.h"
#include "platform/qt_canvas.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace {

using platform::qt::Q;

// A submenu named so that the language texts find it.
QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent->addMenu(QString::fromUtf8(caption));
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  return m;
}

// The tool-bar panels and the item that shows each.
struct PanelItem {
  const char* item;
  const char* caption;
  const char* key;
  bool LayoutSettings::*check;
  const char* toolBar;  // nullptr: the pattern list
};
constexpr PanelItem kPanels[] = {
    {"N_Controls", "Стандартная", "F2", &LayoutSettings::N_Controls, "ControlBar1"},
    {"N_Trace", "Трассировка", "F3", &LayoutSettings::N_Trace, "Traces"},
    {"N_Library", "Библиотеки", "F4", &LayoutSettings::N_Library, "Libraries"},
    {"N_Elements", "Элементы", "F5", &LayoutSettings::N_Elements, "Elements"},
    {"N_Comp", "Корпуса", "F6", &LayoutSettings::N_Comp, nullptr},
    {"N_Drawing", "Рисование", "F7", &LayoutSettings::N_Drawing, "Drawing"},
};

constexpr std::pair<const char*, const char*> kShowCaptions[] = {
    {"N_Invert", "Зеркальное отражение"}, {"N_PlaceComp", "Корпус при установке"},
    {"N_Pads", "Выводы"},                 {"N_Vias", "Переходы"},
    {"N_Holes", "Отверстия"},             {"N_Nets", "Проводники"},
    {"N_Traces", "Связи"},                {"N_Components", "Маркировка"},
    {"N_Shapes", "Графика"},              {"N_Tables", "Таблицы"},
    {"N_Groups", "Группы"},               {"N_Board", "Плата"},
    {"N_Stamp", "Рамка и штамп"},         {"N_PageBorder", "Границы листа"},
};
// The switches listed before the marking submenu.
constexpr std::ptrdiff_t kShowBeforeMarking = 8;

constexpr const char* kModeCaptions[] = {"Нет", "Метки", "Значения", "Тип"};
constexpr const char* kAlignCaptions[] = {"По центру", "Сверху", "Снизу", "Слева",
                                          "Справа",    "По углу"};

constexpr std::pair<const char*, const char*> kUnits[] = {
    {"NM_mm", "mm"}, {"NM_Mil", "mil"}, {"NM_Inch", "inch"}};

// An item enabled and running the handler, its errors absorbed as in every handler.
template <class F>
QAction* Wire(QObject* owner, QAction* a, F fn) {
  a->setEnabled(true);
  QObject::connect(a, &QAction::triggered, owner, platform::Guarded([fn](bool) { fn(); }));
  return a;
}

QAction* Checkable(QAction* a) {
  a->setCheckable(true);
  return a;
}

common::DisplayUnit UnitOf(const LayoutSettings& s) {
  if (s.UnitLabel == "mm") return common::DisplayUnit::Mm;
  if (s.UnitLabel == "mil") return common::DisplayUnit::Mil;
  return common::DisplayUnit::In;
}

}  // namespace

void TForm1::BuildViewMenuItems(QMenu* view) {
  auto on = [this](QAction* a, auto fn) { return Wire(this, a, fn); };
  auto check = [&](QMenu* m, const char* name, const char* caption, auto fn) {
    return Checkable(on(AddItem(m, name, caption), fn));
  };
  connect(view, &QMenu::aboutToShow, this, [this] { SyncMenuChecks(); });

  for (const PanelItem& panel : kPanels) {
    const PanelItem* item = &panel;
    check(view, panel.item, panel.caption, [this, item] {
      if (item->toolBar == nullptr) {
        N_CompClick();
        return;
      }
      bool& value = program_.Settings.*(item->check);
      value = !value;
      ApplyPanelChecks();
      SyncMenuChecks();
    })->setShortcut(QKeySequence(panel.key));
  }
  view->addSeparator();

  auto showItem = [&](const char* name, const char* caption) {
    const std::string item = name;
    check(view, name, caption, [this, item] {
      for (const ShowSwitch& s : ShowSwitches(program_)) {
        if (item != s.name) continue;
        *s.value = !*s.value;
        if (s.repaintNow) {
          ClearView(program_.View);
          program_.View.Flags.RedrawNeeded = true;
          RedrawAll(program_.View, *this);
        } else {
          program_.View.Flags.RedrawNeeded = true;
        }
      }
      SyncMenuChecks();
    });
  };
  // The marking submenu sits among the picture switches, after the marking switch itself.
  const auto marksAfter = std::begin(kShowCaptions) + kShowBeforeMarking;
  for (auto it = std::begin(kShowCaptions); it != marksAfter; ++it) showItem(it->first, it->second);

  QMenu* marking = SubMenu(view, "N_CompText", "Надписи корпусов");
  auto markGroup = [&](QMenu* m, MarkGroup group) {
    const std::vector<MarkItem> items = MarkGroupItems(group);
    const bool mode = group == MarkGroup::MainMode || group == MarkGroup::ExtraMode;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const char* caption = mode ? kModeCaptions[i]
                            : i < 6 ? kAlignCaptions[i]
                            : group == MarkGroup::MainAlign ? "По размерам"
                                                            : "По основной";
      check(m, items[static_cast<std::size_t>(i)].name, caption, [this, group, i, mode] {
        if (mode) ClearView(program_.View);
        ChooseMarkItem(program_.Settings, group, i);
        program_.View.Flags.RedrawNeeded = true;
        if (mode) RedrawAll(program_.View, *this);
        // The marking settings travel with the board.
        MarkModified(program_.Model);
        SyncMenuChecks();
      });
    }
  };
  QMenu* mainMarking = SubMenu(marking, "N_MainText", "Основная");
  markGroup(mainMarking, MarkGroup::MainMode);
  markGroup(SubMenu(mainMarking, "NF_Align", "Выравнивание"), MarkGroup::MainAlign);
  QMenu* extraMarking = SubMenu(marking, "N_ExtraText", "Дополнительная");
  markGroup(extraMarking, MarkGroup::ExtraMode);
  markGroup(SubMenu(extraMarking, "NFA_Align", "Выравнивание"), MarkGroup::ExtraAlign);
  check(marking, "NF_ChangePosition", "Позиционирование", [this] { NF_ChangePositionClick(); })
      ->setShortcut(QKeySequence("F10"));
  QMenu* fonts = SubMenu(marking, "N_MarkFont", "Шрифт");
  for (std::size_t i = 0; i < kMarkFontSizes.size(); ++i) {
    const int size = kMarkFontSizes[i];
    const std::string caption = std::to_string(size) + " pt";
    check(fonts, kMarkFontItems[i], caption.c_str(), [this, size] {
      program_.Settings.MarkFontSize = size;
      SyncMarkFontMenu();
    });
  }
  on(AddItem(marking, "N_TextFont", "font"), [this] {
    commonui::TForm35 dialog(program_.Settings.MarkFontName, this);
    dialog.FontChosen = [this](const std::string& name) {
      Action("N_TextFont")->setText(Q(name));
      program_.View.Flags.RedrawNeeded = true;
    };
    dialog.exec();
  });
  for (auto it = marksAfter; it != std::end(kShowCaptions); ++it) showItem(it->first, it->second);
  view->addSeparator();

  QMenu* scale = SubMenu(view, "N_Scale", "Масштаб");
  for (int i = 0; i < 8; ++i) {
    ScaleItems[i] = Checkable(on(AddItem(scale, kScaleNames[i], kScaleTexts[i]),
                                 [this, i] { CBScaleChange(i); }));
  }
  scale->addSeparator();
  on(AddItem(scale, "N30", "Увеличить"), [this] { N30Click(); })
      ->setShortcut(QKeySequence("Ctrl+F2"));
  on(AddItem(scale, "N31", "Уменьшить"), [this] { N31Click(); })
      ->setShortcut(QKeySequence("Ctrl+F1"));
  ScaleItems[8] = Checkable(on(AddItem(scale, kScaleNames[8], "Другой..."), [this] { N33Click(); }));
  // The line widths window comes with the dialogs of the board's objects.
  AddItem(view, "N_LineWidth", "Ширина линий...");
  QMenu* units = SubMenu(view, "N_Units", "Единицы измерения");
  for (int i = 0; i < 3; ++i) {
    check(units, kUnits[i].first, kUnits[i].second, [this, i] {
      ChooseUnit(program_.Settings, i);
      ApplyUnitLabels();
      if (traceStandardsForm_) traceStandardsForm_->SetDisplayUnit(UnitOf(program_.Settings));
      SyncMenuChecks();
    });
  }
  check(view, "N_Grid", "Сетка", [this] { N_GridClick(); })->setShortcut(QKeySequence("F11"));
  QMenu* grid = SubMenu(view, "N_GridStep", "Шаг сетки");
  for (int i = 0; i < 8; ++i) {
    const std::string name = "NG_" + std::to_string(i + 1);
    GridItems[i] = Checkable(on(AddItem(grid, name.c_str(), ""), [this, i] { CBGridChange(i); }));
  }
  GridItems[8] = Checkable(on(AddItem(grid, "NG_Other", "Другой..."), [this] { NG_OtherClick(); }));
  on(AddItem(view, "N_GridStand", "Изменение стандартных..."), [this] {
    commonui::TForm43 dialog(std::span<double>(program_.Settings.GridStandards), this);
    dialog.SetUnit(program_.Settings.UnitFactor, Q(program_.Settings.UnitLabel));
    dialog.UpdateGridCaptions = [this] { UpdateGridCaptions(); };
    dialog.exec();
  });
}

void TForm1::BuildCommandMenus(QMenu* library) {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name, const char* caption, QMenu* before = nullptr) {
    auto* m = new QMenu(QString::fromUtf8(caption), bar);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    if (before != nullptr)
      bar->insertMenu(before->menuAction(), m);
    else
      bar->addMenu(m);
    connect(m, &QMenu::aboutToShow, this, [this] { SyncMenuChecks(); });
    return m;
  };
  auto on = [this](QAction* a, auto fn) { return Wire(this, a, fn); };
  auto check = [&](QMenu* m, const char* name, const char* caption, auto fn) {
    return Checkable(on(AddItem(m, name, caption), fn));
  };
  // Objects: the placement and drawing tools come with the editor's tool buttons, the
  // insertion with the placing tool; they stand disabled until then.
  QMenu* objects = menu("NObjects", "Объекты", library);
  AddItem(objects, "N_InsertEl", "Вставить компонент...");
  AddItem(objects, "N_PlacePad", "Контактная площадка");
  AddItem(objects, "N_PlaceHole", "Технологическое отверстие");
  AddItem(objects, "N_Plane", "Заливка пустых областей");
  AddItem(objects, "N_PlaceParam", "Параметры установки...");
  AddItem(objects, "N_Table", "Таблица");
  AddItem(objects, "N_Image", "Изображение");
  QMenu* figures = SubMenu(objects, "N_Figures", "Автофигуры");
  for (auto [n, c] :
       {std::pair{"NF_Line", "Линия"}, {"NF_Arc", "Дуга"}, {"NF_Rect", "Прямоугольник"},
        {"NF_FillRect", "Залитый прямоугольник"}, {"NF_Ellipse", "Эллипс"},
        {"NF_FillEllipse", "Залитый эллипс"}, {"NF_Polyline", "Полилиния"},
        {"NF_Polygon", "Залитый многоугольник"}})
    AddItem(figures, n, c);
  AddItem(objects, "N_Text", "Текст");
  QMenu* drawing = SubMenu(objects, "N_DrawSettings", "Установки рисования");
  auto colourItem = [&](const char* name, const char* caption, common::TColor LayoutSettings::*c) {
    on(AddItem(drawing, name, caption), [this, c] {
      const QColor chosen =
          QColorDialog::getColor(platform::ToQColor(program_.Settings.*c), this);
      if (!chosen.isValid()) return;
      program_.Settings.*c = platform::FromQColor(chosen);
      UpdateColorMenuBitmaps();
    });
  };
  colourItem("N_LineColor", "Цвет линий...", &LayoutSettings::LineColor);
  colourItem("N_FillColor", "Цвет заливки...", &LayoutSettings::FillColor);
  on(AddItem(drawing, "N_FontSize", "Шрифт..."), [this] {
    LayoutSettings& s = program_.Settings;
    ChooseTextFont(s.TextFontName, s.TextFontSize, s.TextColor);
  });

  // Library: the pattern search places its result with the placing tool, which is not here yet.
  AddItem(library, "N_Searchlib", "Поиск корпусов...");
  on(AddItem(library, "N_EditEx", "Экспорт в редактор"), [this] {
    ShowStartFailure(StartPatternEditorWithLibrary(*starter_, program_.ProgramFolder,
                                                   program_.Settings.ConnectedLibraries,
                                                   LibraryPanel->Model.CurrentLibraryIndex));
  });
  on(AddItem(library, "N_Interlib", "Обновление через Интернет"),
     [this] { ShowStartFailure(OpenPage(*starter_, kLibrariesPage)); });

  // Trace: the autorouter, its dialogs, the design-rule check and the tools are wired by their
  // own windows; they stand disabled until then.
  QMenu* trace = menu("NTrace", "Трассировка");
  connect(trace, &QMenu::aboutToShow, this, [this] { UpdateUnrouteItems(); });
  AddItem(trace, "N_RunTrace", "Запуск")->setShortcut(QKeySequence("F9"));
  AddItem(trace, "N_Param", "Параметры трассировки...");
  QMenu* tools = SubMenu(trace, "N_Tools", "Инструменты");
  AddItem(tools, "N_HandTrace", "Установка трассы");
  AddItem(tools, "N_EditLine", "Редактирование трассы");
  AddItem(tools, "N_EditPoint", "Свободное редактирование");
  AddItem(tools, "N_Size", "Измеритель расстояний");
  AddItem(trace, "N_AutoRouteProp", "Параметры автотрассировки...");
  trace->addSeparator();
  AddItem(trace, "N_Border", "Границы платы");
  AddItem(trace, "NBoardXY", "Координаты вершин...");
  on(AddItem(trace, "N_DeleteBoard", "Удалить границы платы"), [this] {
    DeleteBoardOutlineCommand(program_);
    UpdateRecentMenu();
    UpdateEditMenuState();
  });
  trace->addSeparator();
  on(AddItem(trace, "N_Unroute", "Детрассировать выделенные"), [this] { N_UnrouteClick(); });
  on(AddItem(trace, "N_UnrouteAll", "Детрассировать все"), [this] { N_UnrouteAllClick(); });
  trace->addSeparator();
  AddItem(trace, "N_DRC", "Показать ошибки трассировки");
  AddItem(trace, "N_DRCProp", "Параметры проверки ошибок...");
  AddItem(trace, "N_HideDRC", "Скрыть ошибки трассировки");
  on(AddItem(trace, "N_Schem", "Сравнение со схемой"), [this] { N_SchemClick(); });
  trace->addSeparator();
  AddItem(trace, "N_TraceTable", "Таблица связей...");
  on(AddItem(trace, "N_Standarts", "Стандарты дорожек..."), [this] {
    if (traceStandardsForm_ == nullptr) {
      traceStandardsForm_ = new commonui::TForm11(traceStandards_, program_.ProgramFolder, this);
      traceStandardsForm_->UpdateEditMenuState = [this] { UpdateEditMenuState(); };
    }
    traceStandardsForm_->SetDisplayUnit(UnitOf(program_.Settings));
    traceStandardsForm_->exec();
  });

  QMenu* layer = menu("NLayer", "Слой");
  on(AddItem(layer, "AddLayer", "Добавить слой..."), [this] { AddLayerClick(); });
  on(AddItem(layer, "DeleteLayer", "Удалить пустые"), [this] { DeleteLayerClick(); });
  // The layer and via windows come with the dialogs of the board's objects.
  AddItem(layer, "LayerProp", "Свойства слоев...");
  QMenu* showLayers = SubMenu(layer, "N_ShowLayers", "Показать");
  const char* showCaptions[] = {"Активный", "Все слои", "Контраст"};
  for (int i = 0; i < 3; ++i) {
    check(showLayers, kLayerShowItems[static_cast<std::size_t>(i)], showCaptions[i], [this, i] {
      ClearView(program_.View);
      program_.Settings.LayerShowMode = i;
      program_.View.Flags.RedrawNeeded = true;
      RedrawAll(program_.View, *this);
      SyncMenuChecks();
    });
  }
  check(layer, "LayAutoColor", "Цвет автоматически", [this] { LayAutoColorClick(); });
  AddItem(layer, "N42", "Параметры переходов...");

  QMenu* programs = menu("NPrograms", "Программы");
  for (auto [n, c, p] : {std::tuple{"N_Rozararez", "Схемотехника", kSchematicProgram},
                         {"N_PatternEditor", "Редактор корпусов", kPatternEditorProgram},
                         {"N_ComponentEditor", "Редактор компонентов", kComponentEditorProgram}}) {
    const char* program = p;
    on(AddItem(programs, n, c), [this, program] {
      ShowStartFailure(StartSibling(*starter_, program_.ProgramFolder, program));
    });
  }

  QMenu* help = menu("NHelp", "Справка");
  QAction* helpItem = AddItem(help, "N_Help", "Справка по Vantorel");
  helpItem->setShortcut(QKeySequence("F1"));
  on(helpItem,
     [this] {
       // Without a viewer on the desktop the page shows in the program's own window.
       ShowStartFailure(commonui::ShowHelpInOwnWindow(
           OpenHelp(*starter_, program_.ProgramFolder), program_.ProgramFolder / kHelpFile, this,
           [this](QWidget& w) {
             commonui::ApplyLanguageForm(&w, program_.Lang, LanguageProgram(), kLangHelpWindow);
           }));
     });
  on(AddItem(help, "N_HomePage", "www.quorsen.example"),
     [this] { ShowStartFailure(OpenPage(*starter_, kMakerHomePage)); });
  on(AddItem(help, "N_ProductPage", "www.quorsen.example/vantorel"),
     [this] { ShowStartFailure(OpenPage(*starter_, kProductPage)); });
  help->addSeparator();
  on(AddItem(help, "N_About", "О программе..."), [this] {
    commonui::TForm29 about(kProgramName, this);
    about.exec();
  });

  SyncMenuChecks();
  UpdateColorMenuBitmaps();
  UpdateUnrouteItems();
}

void TForm1::SyncMenuChecks() {
  LayoutProgram& p = program_;
  const LayoutSettings& s = p.Settings;
  auto set = [this](const char* name, bool on) {
    if (QAction* a = Action(name)) a->setChecked(on);
  };
  // The marking font item shows the font's name, as read from the settings.
  if (QAction* a = Action("N_TextFont")) a->setText(Q(s.MarkFontName));
  for (const PanelItem& panel : kPanels) set(panel.item, s.*(panel.check));
  for (const ShowSwitch& sw : ShowSwitches(p)) set(sw.name, *sw.value);
  for (MarkGroup g :
       {MarkGroup::MainMode, MarkGroup::MainAlign, MarkGroup::ExtraMode, MarkGroup::ExtraAlign})
    for (const MarkItem& item : MarkGroupItems(g)) set(item.name, s.*(item.check));
  set("NF_ChangePosition", editor_->State().ToolState == tsPositionText);
  set("NM_mm", s.NM_mm);
  set("NM_Mil", s.NM_Mil);
  set("NM_Inch", s.NM_Inch);
  set("N_Grid", s.N_Grid);
  for (std::size_t i = 0; i < kLayerShowItems.size(); ++i)
    set(kLayerShowItems[i], s.LayerShowMode == static_cast<int>(i));
  set("LayAutoColor", s.LayAutoColor);
  const int font = MarkFontItem(s.MarkFontSize);
  for (std::size_t i = 0; i < kMarkFontItems.size(); ++i)
    set(kMarkFontItems[i], static_cast<int>(i) == font);
}

void TForm1::SyncMarkFontMenu() {
  SyncMenuChecks();
  program_.View.Flags.RedrawNeeded = true;
}

void TForm1::ApplyPanelChecks() {
  const LayoutSettings& s = program_.Settings;
  for (const PanelItem& panel : kPanels) {
    const bool shown = s.*(panel.check);
    if (panel.toolBar == nullptr) {
      if (DrawGrid1) DrawGrid1->setVisible(shown);
    } else if (auto* bar = findChild<QToolBar*>(panel.toolBar)) {
      bar->setVisible(shown);
    }
  }
  ArrangeMainControls();
}

void TForm1::UpdateColorMenuBitmaps() {
  auto paint = [](QAction* a, common::TColor colour) {
    if (a == nullptr) return;
    QPixmap square(15, 15);
    QPainter painter(&square);
    painter.setPen(Qt::black);
    painter.setBrush(platform::ToQColor(colour));
    painter.drawRect(0, 0, 14, 14);
    painter.end();
    a->setIcon(QIcon(square));
  };
  paint(Action("N_LineColor"), program_.Settings.LineColor);
  paint(Action("N_FillColor"), program_.Settings.FillColor);
}

void TForm1::ShowStartFailure(const std::optional<std::string>& failure) {
  if (failure) platform::ShowMessage(*failure);
}

void TForm1::UpdateUnrouteItems() {
  bool any = false, selected = false;
  for (const TNet& net : program_.Model.BoardNets) {
    if (!net.alive || net.chains.empty()) continue;
    any = true;
    selected = selected || net.selected;
  }
  Action("N_UnrouteAll")->setEnabled(any);
  Action("N_Unroute")->setEnabled(selected);
}

void TForm1::N30Click() {
  // The pointer's place is the one pointer tracking saw last; the system cursor is not touched.
  const bool over = Image1 != nullptr && Image1->underMouse();
  ClearView(program_.View);
  ZoomInCommand(program_.View, over, editor_->State().PointerPixelX, editor_->State().PointerPixelY);
  RedrawAll(program_.View, *this);
}

void TForm1::N31Click() {
  ClearView(program_.View);
  ZoomOut(program_.View);
  RedrawAll(program_.View, *this);
}

void TForm1::N33Click() {
  const char sep = common::LocaleDecimalSeparator();
  const std::string answer =
      platform::InputBox(program_.Message(kMsgZoomCaption), program_.Message(kMsgZoomPrompt),
                         TypedZoomDefault(program_.View.MainView.Scale, sep));
  TypedZoomCommand(program_.View, answer, sep);
  // The item's own check follows the scale, not the click.
  SyncScaleControls();
}

void TForm1::N_GridClick() {
  LayoutProgram& p = program_;
  p.Settings.N_Grid = !p.Settings.N_Grid;
  if (!p.Settings.N_Grid)
    GridHide(p.View.BoardGrid);
  else if (p.View.MainView.Canvas)
    GridCreate(p.View.BoardGrid, p.View.MainView, p.View.GridStep);
  else
    p.View.BoardGrid = {true, p.View.GridStep};
  p.View.Flags.RedrawNeeded = true;
  SyncMenuChecks();
}

void TForm1::NG_OtherClick() {
  LayoutProgram& p = program_;
  commonui::TForm38 dialog(this);
  dialog.SetUnit(p.Settings.UnitFactor, Q(p.Settings.UnitLabel));
  const double step = dialog.InputLength(Q(p.Message(kMsgGridCaption)),
                                         Q(p.Message(kMsgGridPrompt)), p.View.GridStep);
  // A step of nothing or less would leave no grid to snap to.
  if (step > 0.0) {
    p.View.GridStep = p.Settings.GridStep = step;
    p.View.BoardGrid.Step = step;
  }
  p.View.Flags.RedrawNeeded = true;
  UpdateGridCaptions();
}

void TForm1::NF_ChangePositionClick() {
  if (TogglePositionMode(editor_->State())) {
    if (auto* panel = findChild<QLabel*>("StatusPanel0"))
      panel->setText(Q(program_.Message(kMsgPositionMode)));
  }
  SyncMenuChecks();
}

void TForm1::N_CompClick() {
  program_.Settings.N_Comp = !program_.Settings.N_Comp;
  ApplyPanelChecks();
  SyncMenuChecks();
}

void TForm1::AddLayerClick() {
  LayoutProgram& p = program_;
  std::string name = NewLayerDefaultName(p);
  // Cancel adds nothing.
  if (!platform::InputQuery(p.Message(kMsgNewLayerCaption), p.Message(kMsgNewLayerPrompt), name))
    return;
  ClearView(p.View);
  AddLayerCommand(p, name);
  RedrawAll(p.View, *this);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::DeleteLayerClick() {
  LayoutProgram& p = program_;
  const int removed = DeleteEmptyLayersCommand(p, [&p] {
    return platform::MessageYesNo(p.Message(kMsgDeleteCurrentLayer)) == platform::MsgResult::Yes;
  });
  if (removed == 0) return;
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::LayAutoColorClick() {
  LayAutoColorCommand(program_);
  SyncMenuChecks();
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::N_UnrouteClick() {
  UnrouteCommand(program_, true);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

void TForm1::N_UnrouteAllClick() {
  UnrouteCommand(program_, false);
  UpdateRecentMenu();
  UpdateEditMenuState();
}

}  // namespace layout
