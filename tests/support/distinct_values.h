#pragma once
#include <cstdint>
#include <string>

#include "common/color.h"

namespace vqtest {

// Gives every field it is handed a value no other field of the model has, within what the file
// codec holds, so that a field read into or written from the wrong member cannot go unseen.
// Flags become true: the models' flags start false, so a flag that is lost shows.
class DistinctValues {
 public:
  template <class... T> void Ints(T&... v) { ((v = static_cast<T>(Next())), ...); }
  template <class... T> void Reals(T&... v) { ((v = Next() + 0.125), ...); }
  template <class... T> void Strings(T&... v) { ((v = "v" + std::to_string(Next())), ...); }
  template <class... T> void Colors(T&... v) {
    ((v = static_cast<common::TColor>(Next() * 0x010307 & 0xFFFFFF)), ...);
  }
  template <class... T> void Flags(T&... v) { ((v = true), ...); }
  std::int32_t Next() { return ++n_; }

 private:
  std::int32_t n_ = 0;
};

}  // namespace vqtest
