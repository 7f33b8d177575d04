#pragma once
// The objects of a library editor's open item, walked as the window walks walk a document's.
#include <QCoreApplication>

#include <vector>

#include "platform/drawing_area.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walk_documents.h"

namespace vqtest {

// The objects of a library editor's open part or pattern, `record`, built by `build`.
template <class Form, class Record, class Build>
void WalkLibraryObjects(Form& form, WindowWalker& walk, Record& record, Build build) {
  const std::vector<WalkPoint> points = build(record);
  const Record built = record;
  auto* image = form.template findChild<platform::DrawingArea*>("Image1");
  const auto tick = [&form] { form.Frame().DrawTimerTimer(); };
  const auto restore = [&] {
    record = built;
    tick();
    QCoreApplication::processEvents();
  };
  restore();
  std::vector<WindowWalker::Object> objects;
  for (const WalkPoint& o : points)
    objects.push_back({o.name, libedit::testing::LibraryPixel(form.Program(), o.x, o.y)});
  walk.WalkObjects(image, objects, tick, restore);
}

}  // namespace vqtest
