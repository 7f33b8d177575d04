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

// A text of the user's (a file's path, a part's or a sheet's name) as a menu item, a tab or a
// button shows it: there Qt takes "&" for the mark of a shortcut letter and shows no "&", so each
// is doubled to show as written.
inline QString AsWritten(std::string_view s) { return Q(s).replace(u'&', QStringLiteral("&&")); }

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace platform::qt
