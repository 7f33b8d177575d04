#pragma once
// The two one-liners nearly every window unit needs: the models' UTF-8 text as Qt text, and a
// control named the way the language tables address it. One copy here, so that window units
// compiled together see a single definition.
#include <QString>

#include <string_view>

namespace platform::qt {

inline QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace platform::qt
