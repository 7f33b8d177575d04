/*
 * Runs random editing sequences on a component document and compares it after each step with a
 * simple model. The model is history_, a list of whole states, with at_ as the current place in
 * it. A step performs one operation, extends the model only if a snapshot was recorded, commits
 * the item to the library and then runs Check. The generator is seeded, and the first failure ends
 * the test, so the logged operations stop at the failing step.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "symbols/model/editing.h"
#include "symbols/model/parts.h"

namespace symbols {
namespace {

// Random edits, undos, redos, clipboard use and changes of component, checked after every step
// against a plain list of the states each push recorded and against the library's invariants.
class ComponentEditing {
 public:
  explicit ComponentEditing(unsigned seed) : rng_(seed) {
    NewUntitledELibrary(doc_);
    for (int i = 0; i < 2; ++i) AddComponent(doc_);
    TComRecord& pattern = doc_.library.components[0][0].pattern;
    pattern.pads.resize(6);
    for (std::size_t i = 0; i < pattern.pads.size(); ++i) {
      // Pads 1, 3 and 4 get their index as number, while 0, 2 and 5 get -1. All six still carry a
      // text, so linking by name can meet pads of both sorts.
      pattern.pads[i].number = i >= 1 && i <= 4 && i != 2 ? static_cast<std::int32_t>(i) : -1;
      pattern.pads[i].numberText = std::to_string(i);
    }
    // With no row current, Select(0) counts as a change of component and starts history_ with the
    // first state.
    doc_.library.currentComponent = -1;
    Select(0);
  }

  void Step() {
    TERecord* part = CurrentPart(doc_);
    ASSERT_NE(part, nullptr);
    // Tells whether the operation recorded a snapshot. It must match what the document did, or
    // Check finds lists of different length.
    bool pushed = true;
    const unsigned op = rng_() % 16;
    log_ += " " + std::to_string(op);
    switch (op) {
      case 0:
        NewLayer(doc_, *part);
        AddPin(doc_, *part, 0, Int(4), Coord(), Coord());
        PushItemSnapshot(doc_);
        break;
      case 1: {
        NewLayer(doc_, *part);
        // Kinds run from 1 to 10.
        const std::int32_t kind = 1 + Int(10);
        const std::int32_t s =
            AddShape(doc_, *part, kind, Coord(), Coord(), Coord(), Coord(), Coord(), Coord());
        if (kind == kShapePolyline || kind == kShapePolygon) {
          AddShapePoint(part->shapes[static_cast<std::size_t>(s)], Coord(), Coord());
        }
        PushItemSnapshot(doc_);
        break;
      }
      case 2:
        for (TECont& pin : part->pins) pin.selected = pin.used && Int(2) == 0;
        for (TPShape& s : part->shapes) s.selected = s.used && Int(2) == 0;
        pushed = false;
        // The selected flags now differ from the last snapshot, so the live item can't be compared
        // until a push, undo, redo or change of component.
        selectionChanged_ = true;
        break;
      case 3:
        CopySelectionToClipboard(doc_);
        pushed = false;
        break;
      case 4:
        CutSelectionToClipboard(doc_);
        PushItemSnapshot(doc_);
        break;
      case 5:
        pushed = PasteCommand(doc_, Int(2) == 0, Int(3) * 2.54);
        break;
      case 6:
        DeleteSelectedObjects(doc_);
        PushItemSnapshot(doc_);
        break;
      case 7: {
        void (*commands[])(ComponentDocument&) = {CenterCurrentPart, RotateCurrentPart,
                                                  MirrorCurrentPartVertically,
                                                  MirrorCurrentPartHorizontally};
        // A command that changes nothing (a part already centred) is no step.
        const std::int32_t step = doc_.undo.current;
        // These commands push their own snapshots, so a moved undo position is the sign that one
        // was recorded.
        commands[Int(4)](doc_);
        pushed = doc_.undo.current != step;
        break;
      }
      case 8: {
        // The range is -1 to the last layer. Adding 1 keeps the argument of Int above zero when
        // there are no layers, and -1 moves nothing but still records a step.
        const std::int32_t l = Int(static_cast<std::int32_t>(part->layers.size()) + 1) - 1;
        if (l >= 0) MoveLayer(*part, part->layers[static_cast<std::size_t>(l)], Coord(), Coord());
        PushItemSnapshot(doc_);
        break;
      }
      case 9:
        Undo();
        pushed = false;
        break;
      case 10:
        Redo();
        pushed = false;
        break;
      case 11:
        Select(Int(static_cast<std::int32_t>(doc_.library.components.size())));
        pushed = false;
        break;
      case 12: {
        void (*commands[])(ComponentDocument&) = {AddPart, InsertPart, DeletePart};
        commands[Int(3)](doc_);
        break;
      }
      case 13:
        pushed = MakePartGroup(doc_, 2 + Int(2));
        break;
      case 14:
        doc_.currentPart = Int(static_cast<std::int32_t>(doc_.current.size()));
        pushed = false;
        break;
      default:
        LinkPinsToPadsByName(*part, doc_.current[0].pattern);
        for (const TECont& pin : part->pins) {
          if (pin.used && pin.padIndex >= 1) {
            EXPECT_TRUE(common::IsLivePad(doc_.current[0].pattern.pads,
                                          static_cast<std::size_t>(pin.padIndex)))
                << "a pin bound to a dead pad";
          }
        }
        PushItemSnapshot(doc_);
        break;
    }
    if (pushed) {
      selectionChanged_ = false;
      // A new step drops the states that could have been redone. With five states and at_ = 2,
      // three are kept, the new one becomes the fourth and at_ moves to 3.
      history_.resize(at_ + 1);
      history_.push_back(doc_.current);
      ++at_;
    }
    CommitCurrentComponent(doc_);  // the repaint
    // A selection is no undo step: the item matches its snapshot again after the next push,
    // undo or redo.
    Check(!selectionChanged_);
  }

 private:
  // Gives 0 to n - 1. n must be above zero, because a remainder by zero is undefined.
  std::int32_t Int(std::int32_t n) { return static_cast<std::int32_t>(rng_() % static_cast<unsigned>(n)); }
  // Multiples of 1.27 from -25.4 to 25.4.
  double Coord() { return static_cast<double>(Int(41) - 20) * 1.27; }

  void Select(std::int32_t row) {
    const bool other = row != doc_.library.currentComponent;
    ASSERT_TRUE(SelectComponent(doc_, row));
    CommitCurrentComponent(doc_);  // the repaint that follows a selection
    // Selecting the row that is already current keeps its undo history; another row starts again
    // with a single state.
    if (other) {
      selectionChanged_ = false;
      history_ = {doc_.current};
      at_ = 0;
    }
  }

  void Undo() {
    // Undo must report failure at the first state, where the model has nothing earlier to go back
    // to.
    EXPECT_EQ(UndoItemSnapshot(doc_), at_ > 0);
    if (at_ > 0) {
      --at_;
      selectionChanged_ = false;
    }
  }

  void Redo() {
    // Written as at_ + 1 < size, so no unsigned subtraction is needed.
    EXPECT_EQ(RedoItemSnapshot(doc_), at_ + 1 < history_.size());
    if (at_ + 1 < history_.size()) {
      ++at_;
      selectionChanged_ = false;
    }
  }

  void Check(bool compare) {
    ASSERT_EQ(doc_.undo.current, static_cast<std::int32_t>(at_));
    ASSERT_EQ(doc_.undo.snapshots.size(), history_.size());
    if (compare) {
      ASSERT_EQ(doc_.current, history_[at_])
          << "undo gives the state k steps back" << Diff(doc_.current, history_[at_]) << log_;
    }
    // Every snapshot is compared, not just the current one, so an edit that reached into an older
    // state is noticed even while the live comparison is off.
    for (std::size_t k = 0; k < history_.size(); ++k) {
      ASSERT_EQ(doc_.undo.snapshots[k], history_[k]);
    }
    ASSERT_EQ(doc_.library.components[static_cast<std::size_t>(doc_.library.currentComponent)],
              doc_.current)
        << "the library holds the edited state";
    for (const TERecord& part : doc_.current) {
      // The sets span all layers of one part, so a failed insert means that two layers, or one
      // layer twice, name the same index.
      std::set<std::int32_t> pins, shapes;
      for (const TELayer& layer : part.layers) {
        if (!layer.flag) {
          EXPECT_TRUE(layer.pinIndexes.empty() && layer.shapeIndexes.empty());
        }
        for (std::int32_t i : layer.pinIndexes) {
          // Has to be fatal, as the next line uses the index.
          ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < part.pins.size());
          EXPECT_TRUE(part.pins[static_cast<std::size_t>(i)].used) << "a layer names a dead pin";
          EXPECT_TRUE(pins.insert(i).second) << "a pin in two layers";
        }
        for (std::int32_t i : layer.shapeIndexes) {
          ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < part.shapes.size());
          EXPECT_TRUE(part.shapes[static_cast<std::size_t>(i)].used);
          EXPECT_TRUE(shapes.insert(i).second) << "a shape in two layers";
        }
      }
      for (const TECont& pin : part.pins) {
        if (!pin.used) {
          EXPECT_LE(pin.padIndex, 0) << "a freed pin keeps a pad";
        }
      }
    }
  }

  // Describes for a failure message which parts differ. A 1 means the lists are equal and a 0 that
  // they differ; parts beyond the shorter list show only in the counts.
  static std::string Diff(const TRecAr& a, const TRecAr& b) {
    std::string d = " parts " + std::to_string(a.size()) + "/" + std::to_string(b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (a[i] == b[i]) continue;
      d += " part " + std::to_string(i) + ": pins " + std::to_string(a[i].pins == b[i].pins) +
           " shapes " + std::to_string(a[i].shapes == b[i].shapes) + " layers " +
           std::to_string(a[i].layers == b[i].layers) + " name '" + a[i].partName + "'/'" +
           b[i].partName + "'";
    }
    return d;
  }

  std::string log_;
  bool selectionChanged_ = false;
  std::mt19937 rng_;
  ComponentDocument doc_;
  std::vector<TRecAr> history_;
  std::size_t at_ = 0;
};

TEST(ComponentEditingProperty, RandomSequencesKeepTheLibraryConsistent) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    ComponentEditing editing(seed);
    for (int step = 0; step < 150; ++step) {
      editing.Step();
      // A fatal assertion leaves only the function it stands in, so the loop has to ask for
      // failures itself. Stopping here keeps later steps from adding errors that merely follow
      // from the first.
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace symbols
