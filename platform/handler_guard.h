#pragma once
#include <QCoreApplication>
#include <exception>
#include <utility>

#include "platform/application.h"

namespace platform {

// Wraps a window handler for a signal connection: an error that ends the handler (a number box
// that does not convert) must not unwind through Qt's signal code, so it is handed to the
// application's handler here, which absorbs it as it absorbs errors from events.
template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)](auto&&... args) {
    try {
      handler(std::forward<decltype(args)>(args)...);
    } catch (const std::exception&) {
      if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance()))
        app->AbsorbException();
    }
  };
}

}  // namespace platform
