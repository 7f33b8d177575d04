#pragma once
// A paste is the original: what a paste put down, moved back by the paste's offset, is what was
// copied (or cut), object for object and join for join, and the originals stay as they were.
// A program's document is seen as a list of items: the objects, each with the points that place
// it (moved by an offset) and what else it is (kind, size, turn, layer, text), and the joins
// between two objects (a pin's wire, two pads of one net, two members of one group), told by the
// objects they join. Which items are the copies, and by how much they were moved, follows from
// the documents before and after the paste alone, never from the program's own account of it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

struct PasteItem {
  std::string kind;         // "component", "trace", "joined", "grouped"
  std::vector<double> xy;   // the points that place it, x and y in turn; none for a join
  std::string rest;         // everything else about it that a copy keeps
  int a = -1, b = -1;       // a join: the objects (indices into the list) it joins
  bool selected = false;    // an object the user selected (a join: both of its objects are)
};

// A document's items; the objects come first, the joins after them.
using PasteItems = std::vector<PasteItem>;

// The text of an object moved by (dx, dy), rounded so that a copy moved back matches.
inline std::string ObjectText(const PasteItem& o, double dx, double dy) {
  std::string out = o.kind + "|" + o.rest + "|";
  for (std::size_t i = 0; i < o.xy.size(); ++i) {
    char n[40];
    const double v = o.xy[i] + (i % 2 == 0 ? dx : dy);
    std::snprintf(n, sizeof n, "%.4f,", std::abs(v) < 5e-5 ? 0.0 : v);
    out += n;
  }
  return out;
}

// The text of each item moved by (dx, dy): a join names the two objects it joins, in order.
inline std::vector<std::string> ItemTexts(const PasteItems& items, double dx, double dy) {
  std::vector<std::string> out;
  for (const PasteItem& i : items) {
    if (i.a < 0) {
      out.push_back(ObjectText(i, dx, dy));
      continue;
    }
    std::string a = ObjectText(items[static_cast<std::size_t>(i.a)], dx, dy);
    std::string b = ObjectText(items[static_cast<std::size_t>(i.b)], dx, dy);
    if (b < a) std::swap(a, b);
    out.push_back(i.kind + "|" + i.rest + "{" + a + "}{" + b + "}");
  }
  return out;
}

// What `from` holds beyond `less`, as multisets of texts.
inline std::vector<std::string> Beyond(std::vector<std::string> from, std::vector<std::string> less) {
  std::sort(from.begin(), from.end());
  std::sort(less.begin(), less.end());
  std::vector<std::string> out;
  std::set_difference(from.begin(), from.end(), less.begin(), less.end(), std::back_inserter(out));
  return out;
}

// The items of `after` that `before` does not hold (by their text where they stand), as a
// document of their own: the objects new, and the joins between two new objects. `mixed` gets
// the joins of the kind named that join a new object to an old one.
inline PasteItems NewItems(const PasteItems& before, const PasteItems& after,
                           const std::string& mixedKind, std::vector<std::string>* mixed) {
  std::map<std::string, int> left;
  for (const std::string& t : ItemTexts(before, 0, 0)) ++left[t];
  const std::vector<std::string> texts = ItemTexts(after, 0, 0);
  std::vector<int> at(after.size(), -1);
  PasteItems out;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].a >= 0) continue;
    if (auto f = left.find(texts[i]); f != left.end() && f->second > 0) {
      --f->second;
      continue;
    }
    at[i] = static_cast<int>(out.size());
    out.push_back(after[i]);
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    const PasteItem& j = after[i];
    if (j.a < 0) continue;
    const int a = at[static_cast<std::size_t>(j.a)], b = at[static_cast<std::size_t>(j.b)];
    if (a >= 0 && b >= 0) {
      PasteItem k = j;
      k.a = a;
      k.b = b;
      out.push_back(k);
    } else if ((a >= 0) != (b >= 0) && j.kind == mixedKind && mixed != nullptr) {
      mixed->push_back(texts[i]);
    }
  }
  return out;
}

// The objects of `before` that `after` no longer holds, and the joins among them, as a document.
inline PasteItems GoneItems(const PasteItems& before, const PasteItems& after) {
  return NewItems(after, before, "", nullptr);
}

// The selected objects and the joins among them, as a document: what a copy is to hold.
inline PasteItems SelectedItems(const PasteItems& items) {
  std::vector<int> at(items.size(), -1);
  PasteItems out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].a < 0 && items[i].selected) {
      at[i] = static_cast<int>(out.size());
      out.push_back(items[i]);
    }
  for (const PasteItem& j : items) {
    if (j.a < 0) continue;
    const int a = at[static_cast<std::size_t>(j.a)], b = at[static_cast<std::size_t>(j.b)];
    if (a < 0 || b < 0) continue;
    PasteItem k = j;
    k.a = a;
    k.b = b;
    out.push_back(k);
  }
  return out;
}

// The offsets by which `copies` holds whole copies of `original`, found one after another: each
// offset takes one copy of every item out of `copies`. Empty when `copies` is not made of whole
// copies. The offsets are tried from the first object of `original` to each object of the same
// kind and text in `copies`.
inline std::optional<std::vector<std::pair<double, double>>> CopyOffsets(const PasteItems& original,
                                                                         const PasteItems& copies) {
  std::vector<std::pair<double, double>> offsets;
  const auto first = std::find_if(original.begin(), original.end(),
                                  [](const PasteItem& i) { return i.a < 0 && !i.xy.empty(); });
  if (original.empty() || first == original.end()) {
    if (ItemTexts(original, 0, 0).size() == 0 && copies.empty()) return offsets;
    return std::nullopt;
  }
  std::vector<std::string> left = ItemTexts(copies, 0, 0);
  while (!left.empty()) {
    bool found = false;
    for (const PasteItem& c : copies) {
      if (c.a >= 0 || c.kind != first->kind || c.rest != first->rest || c.xy.size() < 2) continue;
      const double dx = c.xy[0] - first->xy[0], dy = c.xy[1] - first->xy[1];
      const std::vector<std::string> moved = ItemTexts(original, dx, dy);
      std::vector<std::string> sortedLeft = left, sortedMoved = moved;
      std::sort(sortedLeft.begin(), sortedLeft.end());
      std::sort(sortedMoved.begin(), sortedMoved.end());
      if (!std::includes(sortedLeft.begin(), sortedLeft.end(), sortedMoved.begin(), sortedMoved.end()))
        continue;
      left = Beyond(left, moved);
      offsets.push_back({dx, dy});
      found = true;
      break;
    }
    if (!found) return std::nullopt;
  }
  return offsets;
}

// What two documents' items differ in, for a failure's text: at most a few of each side.
inline std::string ItemsDiffer(const PasteItems& want, const PasteItems& got, double dx, double dy) {
  const std::vector<std::string> w = ItemTexts(want, 0, 0), g = ItemTexts(got, -dx, -dy);
  std::string out;
  int n = 0;
  for (const std::string& t : Beyond(w, g))
    if (n++ < 4) out += "\n      only in the original: " + t;
  n = 0;
  for (const std::string& t : Beyond(g, w))
    if (n++ < 4) out += "\n      only in the copy: " + t;
  return out;
}

}  // namespace vqtest
