// The routing menu while a trace is being laid and the net menu of a trace.
#include <QCursor>
#include <QMenu>

#include "common/numformat.h"
#include "common/tracestand.h"
#include "layout/board/nets.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/editor.h"
#include "layout/editor/net_popup.h"
#include "layout/editor/popup_commands.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/shell/main_window.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_dialogs.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"

namespace layout {
namespace {

QAction* Item(QMenu* menu, const std::string& caption, const QString& name) {
  QAction* a = menu->addAction(QString::fromStdString(caption));
  a->setObjectName(name);
  return a;
}

QMenu* Sub(QMenu* menu, const char* caption, const char* name) {
  QMenu* m = menu->addMenu(QString::fromUtf8(caption));
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

QAction* Separator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

int LayerByName(const Board& b, const std::string& name) {
  for (std::size_t i = 0; i < b.BoardLayers.size(); ++i)
    if (b.BoardLayers[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

void TForm1::DrawEntryChain() {
  LayoutProgram& p = program_;
  TView& v = p.View.MainView;
  // The entries of the figure tools are inverted bands (RedrawEditorBands); the trace being laid
  // is drawn as a trace, with the vias of its layer changes.
  TRouteTool* route = editor_ ? editor_->Tools().Find<TRouteTool>() : nullptr;
  if (v.Canvas == nullptr || editor_->State().ToolState != tsRoute || route == nullptr) return;
  const TBoardPaintState state = MakePaintState(p);
  TBoardPaintContext context;
  FillPaintContext(context);
  BoardPainters(p.Model, state, context);  // fills the nets' options from the paint state
  TNetDrawOptions& o = context.Nets;
  o.ViewScale = v.Scale;
  o.RoutingTool = true;
  o.RouteStartPoint = route->StartRef().c;
  if (p.Settings.DefaultViaDiameter > 0.0) {
    o.DefaultViaDiameter = p.Settings.DefaultViaDiameter;
    o.DefaultViaRing = p.Settings.DefaultViaRing;
    o.DefaultViaThrough = p.Settings.DefaultViaThrough;
  }
  DrawTraceChain(route->Chain(), v, p.Model.BoardLayers, o);
  DrawChainVias(route->Chain(), v, p.Model.BoardLayers, o);
}

QMenu* TForm1::NewRoutingMenu(const char* name) {
  // The previous menu may still be on its way out of its own signal: it goes later.
  if (lastRoutingMenu_ != nullptr) lastRoutingMenu_->deleteLater();
  auto* menu = new QMenu(this);
  lastRoutingMenu_ = menu;
  menu->setObjectName(name);
  return menu;
}

void TForm1::ShowCreateNetPopup() {
  LayoutProgram& p = program_;
  common::TraceStandardList standards;
  common::ReadTraceStandards(standards, p.ProgramFolder);
  const TRoutingMenuState m = PrepareRoutingMenu(p.Model, p.Layers.CurrentLayer, standards);
  QMenu* menu = NewRoutingMenu("CreateNetPopup");
  QAction* cancel = Item(menu, "Отмена", "CN_Cancel");
  QAction* back = Item(menu, "Шаг назад", "CNUndo");
  QMenu* layers = Sub(menu, "Перейти в слой", "N68");
  std::vector<QAction*> layerItems, widthItems;
  for (std::size_t k = 0; k < m.Layers.size(); ++k)
    layerItems.push_back(Item(layers, m.Layers[k], QString("CNLay%1").arg(k + 1)));
  Separator(layers, "N71")->setVisible(m.CNLaySelect);
  QAction* pickLayer = Item(layers, "Выбрать...", "CNLaySelect");
  pickLayer->setVisible(m.CNLaySelect);
  QMenu* widths = Sub(menu, "Изменить ширину", "N73");
  for (std::size_t k = 0; k < m.Standards.size(); ++k)
    widthItems.push_back(Item(widths, m.Standards[k], QString("cn%1n").arg(k + 1)));
  QAction* pickWidth = Item(widths, "Выбрать...", "cnselectn");
  const int current = p.Layers.CurrentLayer;
  connect(menu, &QMenu::triggered, this, [=, this](QAction* chosen) {
    LayoutProgram& prog = program_;
    int layer = -1;
    for (std::size_t k = 0; k < layerItems.size(); ++k)
      if (chosen == layerItems[k]) layer = static_cast<int>(k) < current ? static_cast<int>(k)
                                                                         : static_cast<int>(k) + 1;
    if (chosen == pickLayer && (layer = PickLayer(prog, this)) < 0) return;
    double width = 0.0;
    for (std::size_t k = 0; k < widthItems.size(); ++k)
      if (chosen == widthItems[k] && k < standards.size()) width = standards[k].width;
    if (chosen == pickWidth) {
      // The width window shows the routing width and hands back the one chosen.
      const TRouteTool* route = editor_->Tools().Find<TRouteTool>();
      const double before = route != nullptr ? route->Width() : 0.0;
      width = before;
      ShowWidthPick(prog, -1, this, &width);
      if (width == before) width = 0.0;
    }
    int now = prog.Layers.CurrentLayer;
    RunEditorCommand([&](TEditorContext& ctx) {
      if (chosen == cancel) editor_->CancelRoute();
      TRouteTool* route = editor_->Tools().Find<TRouteTool>();
      if (route != nullptr) {
        if (chosen == back) route->StepBack(ctx);
        if (layer >= 0) route->ChangeLayer(ctx, layer);
        if (width > 0.0) route->ChangeWidth(width);
        route->SetPopupOpen(false);
      }
      now = ctx.Settings.Layers.CurrentLayer;
    });
    if (now != prog.Layers.CurrentLayer) {
      prog.Layers.CurrentLayer = now;
      EditorSourcesChanged();
      if (prog.Model.ui != nullptr) prog.Model.ui->FillLayerCombo();
    }
  });
  connect(menu, &QMenu::aboutToHide, this, [this] {
    if (TRouteTool* route = editor_ ? editor_->Tools().Find<TRouteTool>() : nullptr)
      route->SetPopupOpen(false);
  });
  ApplyMenuTexts(menu);
  menu->popup(QCursor::pos());
}

void TForm1::ShowNetPopup(int net) {
  LayoutProgram& p = program_;
  if (net < 0 || static_cast<std::size_t>(net) >= p.Model.BoardNets.size()) return;
  editor_->State().Popup.PopupNet = net;
  common::TraceStandardList standards;
  common::ReadTraceStandards(standards, p.ProgramFolder);
  const TNetMenuState m = PrepareNetMenu(p.Model, editor_->State(), standards, p.Settings.UnitFactor,
                                         p.Settings.UnitLabel, common::LocaleDecimalSeparator());
  if (editor_->State().ToolState != tsRoute) Image1->setCursor(Qt::ArrowCursor);
  QMenu* menu = NewRoutingMenu("NetPopup");
  QAction* rename = Item(menu, m.PNName, "PNName");
  QAction* split = Item(menu, "Разделить линию", "PNCripLine");
  split->setVisible(m.PNCripLine);
  Separator(menu, "N21")->setVisible(m.N21);
  QMenu* lineWidth = Sub(menu, "Ширина линии", "PNLineWidth");
  QMenu* netWidth = Sub(menu, "Ширина сети", "PNNetWidth");
  std::vector<QAction*> s1, s2;
  for (std::size_t k = 0; k < m.WidthItems.size(); ++k) {
    s1.push_back(Item(lineWidth, m.WidthItems[k], QString("s1_%1").arg(k + 1)));
    s2.push_back(Item(netWidth, m.WidthItems[k], QString("s2_%1").arg(k + 1)));
  }
  QAction* s1Pick = Item(lineWidth, "Выбрать...", "s1_select");
  QAction* s2Pick = Item(netWidth, "Выбрать...", "s2_select");
  // Segment, chain and net onto a layer: the two offered layers, then any layer.
  QMenu* reline = Sub(menu, "Перевод линии", "PNReline");
  QMenu* retrace = Sub(menu, "Перевод трассы", "N12");
  QMenu* renet = Sub(menu, "Перевод сети", "PNRenet");
  std::vector<std::pair<std::array<QAction*, 3>, std::string>> layerItems;
  const std::optional<std::string> choices[2] = {m.Lay1, m.Lay2};
  for (int c = 0; c < 2; ++c)
    if (choices[c] && !choices[c]->empty()) {
      const QString n = QString::number(c + 1);
      layerItems.push_back({{Item(reline, *choices[c], "Lay" + n + "1"),
                             Item(retrace, *choices[c], "Lay" + n + "3"),
                             Item(renet, *choices[c], "Lay" + n + "2")},
                            *choices[c]});
    }
  Separator(reline, "N41")->setVisible(m.N41);
  retrace->addSeparator()->setVisible(m.N41);
  renet->addSeparator()->setVisible(m.N41);
  const std::array<QAction*, 3> anyLayer = {Item(reline, "Выбрать слой...", "Lay31"),
                                            Item(retrace, "Выбрать слой...", "T_AnyLay"),
                                            Item(renet, "Выбрать слой...", "LayAn")};
  QAction* layerProps = Item(menu, "Свойства слоев...", "PNLProp");
  QAction* vias = Item(menu, "Межслойные переходы...", "PNPorts");
  QAction* table = Item(menu, "Таблица связей...", "PNNetTable");
  menu->addSeparator();
  QAction* delLine = Item(menu, "Удалить линию", "PNDelLine");
  QAction* crop = Item(menu, "Удалить все связи", "N_CropTraces");
  crop->setVisible(m.N_CropTraces);
  QAction* unroute = Item(menu, "Детрассировать", "N_NUnroute");
  menu->addSeparator();
  QAction* cut = Item(menu, "Вырезать\tCtrl+X", "PNCut");
  QAction* copy = Item(menu, "Копировать\tCtrl+C", "PNCopy");
  QAction* del = Item(menu, "Удалить\tDel", "PNDelete");
  Separator(menu, "N45")->setVisible(m.N45);
  QAction* group = Item(menu, "Объединить в группу", "PNGroup");
  group->setVisible(m.PNGroup);
  QAction* ungroup = Item(menu, "Разбить группу", "PNUngroup");
  ungroup->setVisible(m.PNUngroup);
  menu->addSeparator();
  QAction* props = Item(menu, "Свойства...", "PNProp");

  const double px = editor_->State().Popup.PopupX, py = editor_->State().Popup.PopupY;
  connect(menu, &QMenu::triggered, this, [=, this](QAction* chosen) {
    LayoutProgram& prog = program_;
    if (chosen == rename) {
      std::string name = prog.Model.BoardNets[static_cast<std::size_t>(net)].name;
      if (!platform::InputQuery(prog.Message(kMsgNetCaption), prog.Message(kMsgNetPrompt), name))
        return;
      switch (RenameNet(prog.Model, net, name)) {
        case TRenameResult::Duplicate: platform::ShowMessage(prog.Message(kMsgNetExists)); return;
        case TRenameResult::Empty: platform::ShowMessage(prog.Message(kMsgNetPrompt)); return;
        case TRenameResult::Unchanged: return;
        case TRenameResult::Changed: break;
      }
      RunEditorCommand([](TEditorContext& ctx) { ctx.Host.PushUndo(); });
      UpdateRecentMenu();
      return;
    }
    // The windows and the Edit commands push their own undo step.
    if (chosen == s1Pick || chosen == s2Pick) {
      TNet& n = prog.Model.BoardNets[static_cast<std::size_t>(net)];
      if (chosen == s2Pick) n.selectedChain = -1;  // the window then sets the net's width
      ShowWidthPick(prog, net, this);
    } else if (chosen == layerProps) {
      ShowLayerProperties(prog, this);
    } else if (chosen == vias) {
      ShowNetVias(prog, net, this);
    } else if (chosen == table) {
      ShowNetTable(prog, net, this);
    } else if (chosen == props) {
      ShowNetProperties(prog, net, this);
    } else if (chosen == unroute) {
      N_UnrouteClick();
    } else if (chosen == cut) {
      N_CutClick();
    } else if (chosen == copy) {
      N_CopyClick();
    } else if (chosen == del) {
      N_DeleteClick();
    } else if (chosen == group) {
      N_GroupClick();
    } else if (chosen == ungroup) {
      N_UnGroupClick();
    }
    int picked = -1;
    for (QAction* a : anyLayer)
      if (chosen == a && (picked = PickLayer(prog, this)) < 0) return;
    RunEditorCommand([&](TEditorContext& ctx) {
      if (chosen == split) SplitSegment(ctx, net, px, py);
      for (std::size_t k = 0; k < s1.size() && k < standards.size(); ++k) {
        if (chosen == s1[k]) SetSegmentWidth(ctx, net, standards[k].width);
        if (chosen == s2[k])
          SetSelectedNetsWidth(ctx, net, standards[k].width, standards[k].clearance);
      }
      for (const auto& [items, name] : layerItems) {
        const int layer = LayerByName(ctx.Model, name);
        if (chosen == items[0]) MoveSegmentToLayer(ctx, net, layer);
        if (chosen == items[1]) MoveChainToLayer(ctx, net, layer);
        if (chosen == items[2]) MoveNetToLayer(ctx, net, layer);
      }
      if (chosen == anyLayer[0]) MoveSegmentToPickedLayer(ctx, net, picked);
      if (chosen == anyLayer[1]) MoveChainToLayer(ctx, net, picked);
      if (chosen == anyLayer[2]) MoveNetToLayer(ctx, net, picked);
      if (chosen == delLine) DeleteSegment(ctx, net, px, py);
      if (chosen == crop) DeleteNetConnections(ctx, net);
    });
    EditDone();
  });
  ApplyMenuTexts(menu);
  menu->popup(QCursor::pos());
}

}  // namespace layout
