#pragma once
// The walk of the paste relation over one program: every selection of its list, copied then
// pasted, cut then pasted, and copied then pasted as an array, each on the document as it opens.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/agree/paste_relation.h"
#include "tests/support/array_paste.h"

namespace vqtest {

// A selection the user makes, by its name.
struct PasteSelection {
  std::string name;
  std::function<void()> select;
};

struct PasteProgram {
  std::string name;
  std::function<void()> open;          // the walk's document as the user opens it
  std::function<PasteItems()> items;   // the document as the relation sees it
  std::function<void(const char*)> give;  // a command of the Edit menu, by id, as the user gives it
  const char* copy = "N_Copy";
  const char* cut = "N_Cut";
  const char* paste = "N_Paste";
  const char* arrayPaste = nullptr;    // none: the program has no array paste
  std::vector<PasteSelection> selections;
  // The selections whose paste the program makes otherwise on purpose, each with the reason:
  // what the walk finds in them is told, not failed, and one that pastes as the original after
  // all fails the walk (the entry is no longer true).
  std::map<std::string, std::string> departures;
};

class PasteWalk {
 public:
  explicit PasteWalk(PasteProgram& p) : p_(p) {}

  std::vector<std::string> Failures;
  std::vector<std::string> Departed;  // what the listed departures made, told at each run
  std::vector<std::string> Cases;

  void Run() {
    for (const PasteSelection& s : p_.selections) {
      if (const char* only = std::getenv("VQ_PASTE_ONLY"); only && s.name.find(only) == std::string::npos)
        continue;
      const std::size_t failed = Failures.size();
      Walk(s);
      const auto listed = p_.departures.find(s.name);
      if (listed == p_.departures.end()) continue;
      if (Failures.size() == failed) {
        Failures.push_back(p_.name + ", " + s.name + ": listed as pasting otherwise (" +
                           listed->second + "), but pastes as the original");
        continue;
      }
      for (std::size_t i = failed; i < Failures.size(); ++i)
        Departed.push_back(Failures[i] + " [" + listed->second + "]");
      Failures.resize(failed);
    }
  }

 private:
  void Fail(const std::string& what) { Failures.push_back(what); }

  // The selection made on the document as it opens; its items.
  PasteItems Selected(const PasteSelection& s) {
    p_.open();
    s.select();
    QCoreApplication::processEvents();
    return p_.items();
  }

  // The copies the last command put down beyond `before`, with the check that no copy joined a
  // group of the originals.
  PasteItems Copies(const std::string& name, const PasteItems& before) {
    std::vector<std::string> mixed;
    PasteItems copies = NewItems(before, p_.items(), "grouped", &mixed);
    if (!mixed.empty()) Fail(name + ": a copy is in a group with an original: " + mixed.front());
    return copies;
  }

  // `copies` are `count` whole copies of `original`.
  void ExpectCopies(const std::string& name, const PasteItems& original, const PasteItems& copies,
                    std::size_t count) {
    const auto offsets = CopyOffsets(original, copies);
    if (!offsets) {
      // The nearest explanation: the copies moved back by the offset of their first object.
      double dx = 0, dy = 0;
      for (const PasteItem& c : copies)
        if (c.a < 0 && !original.empty() && c.kind == original.front().kind && c.xy.size() >= 2 &&
            original.front().xy.size() >= 2) {
          dx = c.xy[0] - original.front().xy[0];
          dy = c.xy[1] - original.front().xy[1];
          break;
        }
      Fail(name + ": what was put down, moved back, is not what was taken" +
           ItemsDiffer(original, copies, dx, dy));
      return;
    }
    std::set<std::pair<double, double>> distinct(offsets->begin(), offsets->end());
    if (offsets->size() != count || distinct.size() != count)
      Fail(name + ": " + std::to_string(offsets->size()) + " copies put down (" +
           std::to_string(distinct.size()) + " places), not " + std::to_string(count));
  }

  void Walk(const PasteSelection& s) {
    const std::string name = p_.name + ", " + s.name;
    // What the user selected: what a copy is to hold.
    PasteItems before = Selected(s);
    const PasteItems selection = SelectedItems(before);
    if (selection.empty()) {
      Fail(name + ": nothing is selected");
      return;
    }
    Cases.push_back(name + ": cut then paste");
    p_.give(p_.cut);
    const PasteItems afterCut = p_.items();
    if (GoneItems(before, afterCut).empty()) Fail(name + ": Cut took nothing away");
    p_.give(p_.paste);
    ExpectCopies(name + ", cut then paste", selection, Copies(name + ", cut then paste", afterCut), 1);

    Cases.push_back(name + ": copy then paste");
    before = Selected(s);
    p_.give(p_.copy);
    if (!GoneItems(before, p_.items()).empty() || !NewItems(before, p_.items(), "", nullptr).empty())
      Fail(name + ": Copy changed the document");
    p_.give(p_.paste);
    const PasteItems after = p_.items();
    if (!GoneItems(before, after).empty()) Fail(name + ", copy then paste: an original changed");
    ExpectCopies(name + ", copy then paste", selection, Copies(name + ", copy then paste", before), 1);

    if (p_.arrayPaste == nullptr) return;
    // Three columns and two rows: the original is one of the six places, five copies the rest.
    Cases.push_back(name + ": copy then array paste");
    before = Selected(s);
    p_.give(p_.copy);
    {
      const ArrayPasteAnswer answer;
      p_.give(p_.arrayPaste);
      if (!answer.Shown()) Fail(name + ", array paste: its window did not come");
      if (answer.Refused()) Fail(name + ", array paste: refused");
    }
    if (!GoneItems(before, p_.items()).empty()) Fail(name + ", copy then array paste: an original changed");
    ExpectCopies(name + ", copy then array paste", selection,
                 Copies(name + ", copy then array paste", before), 5);
  }

  PasteProgram& p_;
};

// Runs the walk over one program and reports it; the cases walked are listed at every run.
inline void WalkEveryPaste(PasteProgram& p, std::size_t least) {
  PasteWalk walk(p);
  walk.Run();
  std::cout << p.name << ": " << walk.Cases.size() << " paste cases:\n";
  for (const std::string& c : walk.Cases) std::cout << "  " << c << "\n";
  std::cout << "pasted otherwise on purpose:\n";
  for (const std::string& d : walk.Departed) std::cout << "  " << d << "\n";
  std::string failed;
  for (const std::string& f : walk.Failures) failed += "\n  " + f;
  EXPECT_TRUE(walk.Failures.empty()) << walk.Failures.size() << " failures:" << failed;
  EXPECT_GE(walk.Cases.size(), least);
}

}  // namespace vqtest
