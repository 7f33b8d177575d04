// The routing menu while a trace is being laid and the net menu of a trace.
#include <QCursor>
#include <QMenu>

#include "common/numformat.h"
#include "common/tracestand.h"
#include "layout/editor/net_popup.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/shell/main_window.h"
#include "platform/dialogs.h"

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

int LayerByName(const Board& b, const std::string& name) {
  for (std::size_t i = 0; i < b.BoardLayers.size(); ++i)
    if (b.BoardLayers[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

void TForm1::ShowCreateNetPopup() {
  LayoutProgram& p = program_;
  common::TraceStandardList standards;
  common::ReadTraceStandards(standards, p.ProgramFolder);
  const TRoutingMenuState m = PrepareRoutingMenu(p.Model, p.Layers.CurrentLayer, standards);
  delete lastRoutingMenu_;
  auto* menu = new QMenu(this);
  lastRoutingMenu_ = menu;
  menu->setObjectName("CreateNetPopup");
  QAction* cancel = Item(menu, "Отмена", "CN_Cancel");
  QAction* back = Item(menu, "Шаг назад", "CNUndo");
  QMenu* layers = Sub(menu, "Перейти в слой", "N68");
  std::vector<QAction*> layerItems, widthItems;
  for (std::size_t k = 0; k < m.Layers.size(); ++k)
    layerItems.push_back(Item(layers, m.Layers[k], QString("CNLay%1").arg(k + 1)));
  QMenu* widths = Sub(menu, "Изменить ширину", "N73");
  for (std::size_t k = 0; k < m.Standards.size(); ++k)
    widthItems.push_back(Item(widths, m.Standards[k], QString("cn%1n").arg(k + 1)));
  connect(menu, &QMenu::triggered, this, [=, this](QAction* chosen) {
    RunEditorCommand([&](TEditorContext& ctx) {
      if (chosen == cancel) CancelRoute(ctx);
      if (chosen == back) StepBackRoute(ctx);
      for (std::size_t k = 0; k < layerItems.size(); ++k)
        if (chosen == layerItems[k]) {
          const int i = static_cast<int>(k);
          ChangeRouteLayer(ctx, i < program_.Layers.CurrentLayer ? i : i + 1);
        }
      for (std::size_t k = 0; k < widthItems.size(); ++k)
        if (chosen == widthItems[k] && k < standards.size())
          ChangeRouteWidth(ctx, standards[k].width);
      program_.Layers.CurrentLayer = ctx.Settings.Layers.CurrentLayer;
    });
  });
  connect(menu, &QMenu::aboutToHide, this, [this] { program_.Editor.RoutePopupOpen = false; });
  menu->popup(QCursor::pos());
}

void TForm1::ShowNetPopup(int net) {
  LayoutProgram& p = program_;
  if (net < 0 || static_cast<std::size_t>(net) >= p.Model.BoardNets.size()) return;
  p.Editor.Popup.PopupNet = net;
  common::TraceStandardList standards;
  common::ReadTraceStandards(standards, p.ProgramFolder);
  const TNetMenuState m = PrepareNetMenu(p.Model, p.Editor, standards, p.Settings.UnitFactor,
                                         p.Settings.UnitLabel, common::LocaleDecimalSeparator());
  delete lastRoutingMenu_;
  auto* menu = new QMenu(this);
  lastRoutingMenu_ = menu;
  menu->setObjectName("NetPopup");
  QAction* rename = Item(menu, m.PNName, "PNName");
  QMenu* lineWidth = Sub(menu, "Ширина линии", "PNLineWidth");
  QMenu* netWidth = Sub(menu, "Ширина сети", "PNNetWidth");
  std::vector<QAction*> s1, s2;
  for (std::size_t k = 0; k < m.WidthItems.size(); ++k) {
    s1.push_back(Item(lineWidth, m.WidthItems[k], QString("s1_%1").arg(k + 1)));
    s2.push_back(Item(netWidth, m.WidthItems[k], QString("s2_%1").arg(k + 1)));
  }
  QMenu* reline = Sub(menu, "Перевод линии", "PNReline");
  QMenu* retrace = Sub(menu, "Перевод трассы", "N12");
  QMenu* renet = Sub(menu, "Перевод сети", "PNRenet");
  // Per layer choice: segment, chain, net.
  std::vector<std::pair<std::array<QAction*, 3>, std::string>> layerItems;
  const std::optional<std::string> choices[2] = {m.Lay1, m.Lay2 != m.Lay1 ? m.Lay2 : std::nullopt};
  for (int c = 0; c < 2; ++c)
    if (choices[c] && !choices[c]->empty()) {
      const QString n = QString::number(c + 1);
      layerItems.push_back({{Item(reline, *choices[c], "Lay" + n + "1"),
                             Item(retrace, *choices[c], "Lay" + n + "3"),
                             Item(renet, *choices[c], "Lay" + n + "2")},
                            *choices[c]});
    }
  QAction* delLine = Item(menu, "Удалить линию", "PNDelLine");
  QAction* crop = Item(menu, "Удалить все связи", "N_CropTraces");
  crop->setVisible(m.N_CropTraces);
  const double px = p.Editor.Popup.PopupX, py = p.Editor.Popup.PopupY;
  connect(menu, &QMenu::triggered, this, [=, this](QAction* chosen) {
    if (chosen == rename) {
      std::string name = program_.Model.BoardNets[static_cast<std::size_t>(net)].name;
      if (!platform::InputQuery(program_.Message(49), program_.Message(50), name)) return;
      const TRenameResult r = RenameNet(program_.Model, net, name);
      if (r == TRenameResult::Duplicate || r == TRenameResult::Empty)
        platform::ShowMessage(program_.Message(51));
      if (r == TRenameResult::Renamed) {
        program_.SetBoardModified(true);
        RunEditorCommand([](TEditorContext& ctx) { ctx.Host.PushUndo(); });
      }
      return;
    }
    RunEditorCommand([&](TEditorContext& ctx) {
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
      if (chosen == delLine) DeleteSegment(ctx, net, px, py);
      if (chosen == crop) DeleteNetConnections(ctx, net);
    });
  });
  menu->popup(QCursor::pos());
}

}  // namespace layout
