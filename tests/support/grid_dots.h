#pragma once
// Expected grid dots for the programs' grid tests: every column of a list on every row of another.
#include <QImage>
#include <set>
#include <utility>
#include <vector>

namespace vqtest {

using Dots = std::set<std::pair<int, int>>;  // (x, y)

inline Dots Cross(const std::vector<int>& cols, const std::vector<int>& rows) {
  Dots d;
  for (int y : rows)
    for (int x : cols) d.insert({x, y});
  return d;
}

inline QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace vqtest
