#pragma once
// Text metrics need the platform's fonts, and those a GUI application: the drawing benchmarks
// make one, offscreen, before their first canvas.
#include <QGuiApplication>

#include <memory>

namespace bench {

inline void EnsureGui() {
  static std::unique_ptr<QGuiApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

}  // namespace bench
