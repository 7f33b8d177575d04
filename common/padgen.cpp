#include "common/padgen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/rounding.h"

namespace common {
namespace {

// How many pads a kind lays out; -1 for a kind that has no layout.
std::int64_t PadCount(std::int32_t kind, std::int64_t c1, std::int64_t c2) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
      return 3;
    case 4:
    case 6:
      return std::max<std::int64_t>(c1, 0);
    case 5:
      // Only as many pads as the rows really hold: with a pad count that is no multiple of the
      // row count, count2 + 2 slots would be too few (4 rows of 6) or number a pad twice.
      if (c1 < 1 || c2 < 1) return 0;
      return c1 * RoundHalfEven(static_cast<double>(c2) / static_cast<double>(c1));
    case 7:
      return c1 < 1 || c2 < 1 ? 0 : c1 * c2;
    default:
      return -1;
  }
}

class PadWriter {
 public:
  PadWriter(std::vector<TContact>& pads, PadSlotReuse reuse)
      : pads_(pads), written_(pads.size(), false), reuse_(reuse) {}

  void Put(std::int64_t number, double x, double y) {
    // Slot 0 and the end mark are never pads; the sizing keeps every number in between, and this
    // check keeps a slip from ever writing outside the list.
    if (number < 1 || number + 1 >= static_cast<std::int64_t>(pads_.size())) return;
    const auto i = static_cast<std::size_t>(number);
    InitPad(pads_[i], static_cast<std::int32_t>(number), x, y, reuse_);
    written_[i] = true;
  }
  // A pad of a side whose pads all stand alike: its turn is the side's, also for a slot that was
  // a pad of another side before the count changed.
  void PutOnSide(std::int64_t number, double x, double y, bool turned) {
    Put(number, x, y);
    if (number >= 1 && number + 1 < static_cast<std::int64_t>(pads_.size()))
      pads_[static_cast<std::size_t>(number)].orientation = turned;
  }

  // Entries the kind left alone are dead, never old pads left live where they were.
  void KillTheRest() {
    for (std::size_t i = 0; i < pads_.size(); ++i) {
      if (!written_[i]) pads_[i].number = -1;
    }
  }

 private:
  std::vector<TContact>& pads_;
  std::vector<bool> written_;
  PadSlotReuse reuse_;
};

}  // namespace

bool LayoutParametricPads(std::vector<TContact>& pads, std::int32_t kind, std::int32_t count1,
                          std::int32_t count2, double spacing1, double spacing2,
                          PadSlotReuse reuse) {
  const std::int64_t c1 = count1;
  const std::int64_t c2 = count2;
  const std::int64_t n = PadCount(kind, c1, c2);
  if (n < 0 || n > kMaxParametricPads) return false;
  pads.resize(static_cast<std::size_t>(n + 2));

  const double a = spacing1;
  const double b = spacing2;
  const double rc1 = static_cast<double>(c1);
  const double rc2 = static_cast<double>(c2);
  PadWriter w(pads, reuse);
  switch (kind) {
    case 1:
      w.Put(1, -a / 2, -b / 2);
      w.Put(2, a / 2, -b / 2);
      w.Put(3, a / 2, b / 2);
      break;
    case 2:
      w.Put(1, -a / 2, b / 2);
      w.Put(2, a / 2, b / 2);
      w.Put(3, a / 2, -b / 2);
      break;
    case 3:
      w.Put(1, -a / 2, 0.0);
      w.Put(2, a / 2, 0.0);
      w.Put(3, 0.0, b);
      break;
    case 4:
      for (std::int64_t i = 0; i < n; ++i) {
        const double f = 2.0 * std::numbers::pi * static_cast<double>(i) / rc1;
        w.Put(i + 1, a * std::cos(f), a * std::sin(f));
      }
      break;
    case 5: {
      if (n == 0) break;
      const std::int64_t perRow = n / c1;
      for (std::int64_t r = 1; r <= c1; ++r) {
        const double y = (rc1 / 2 - static_cast<double>(r) + 0.5) * b;
        for (std::int64_t j = 1; j <= perRow; ++j) {
          const double x = (rc2 / (2 * rc1) - static_cast<double>(j) + 0.5) * a;
          const std::int64_t number =
              r % 2 == 1 ? (r - 1) * perRow + perRow - j + 1 : (r - 1) * perRow + j;
          w.Put(number, x, y);
        }
      }
      break;
    }
    case 6: {
      if (n == 0) break;
      const std::int64_t perSide = RoundHalfEven(rc1 / 4);
      const std::int64_t bottom = perSide;
      const std::int64_t right = RoundHalfEven(rc1 / 2);
      const std::int64_t top = RoundHalfEven(3 * rc1 / 4);
      for (std::int64_t i = 1; i <= perSide; ++i) {
        // 0.49, not 0.5: each side sits 0.01 pitch off centre, as every stored pattern has it.
        const double t = (rc1 / 8 - static_cast<double>(i) + 0.49) * a;
        w.PutOnSide(i, -b / 2, -t, true);
        w.PutOnSide(i + bottom, -t, b / 2, false);
        w.PutOnSide(i + right, b / 2, t, true);
        w.PutOnSide(i + top, t, -b / 2, false);
      }
      break;
    }
    case 7:
      for (std::int64_t k = 1; k <= c2 && n > 0; ++k) {
        for (std::int64_t j = 1; j <= c1; ++j) {
          w.Put(c1 * (k - 1) + j, -a * (rc1 + 1) / 2 + static_cast<double>(j) * a,
                -b * (rc2 + 1) / 2 + static_cast<double>(k) * b);
        }
      }
      break;
    default:
      break;
  }
  w.KillTheRest();
  return true;
}

bool SquareSidesFit(std::int64_t count) {
  if (count < 0) return false;
  const double c = static_cast<double>(count);
  const std::int64_t side = RoundHalfEven(c / 4);
  const std::int64_t right = RoundHalfEven(c / 2);
  const std::int64_t top = RoundHalfEven(3 * c / 4);
  return 2 * side <= right && right + side <= top && top + side <= count;
}

bool ParametricCountsFit(std::int32_t kind, std::int32_t count1, std::int32_t count2) {
  const auto fits = [](std::int64_t pads) { return pads <= kMaxParametricPads; };
  switch (kind) {
    case 1: case 2: case 3: return true;
    case 4: return count1 >= 0 && fits(count1);
    // Rows of unequal length, or sides that share a number, cannot be numbered by the layout.
    case 5:
      return count1 >= 0 && count2 >= 0 && fits(count2) && (count1 == 0 || count2 % count1 == 0);
    case 6: return count1 >= 0 && SquareSidesFit(count1) && fits(count1);
    case 7: return count1 >= 0 && count2 >= 0 && fits(std::int64_t{count1} * count2);
    default: return false;
  }
}

}  // namespace common
