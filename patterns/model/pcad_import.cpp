#include "patterns/model/pcad_import.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "common/patternlib.h"
#include "common/pcad_lia.h"
#include "patterns/model/model.h"

namespace patterns {
namespace {

using common::LiaKeyword;
using common::LiaStack;

// The first changeable mark of a pattern names it as taken by a component definition while the
// file is read.
bool& NamingMark(TComRecord& p) { return p.flags[0]; }

class PatternReader {
 public:
  bool Open(const LiaStack& stack, bool mayAct) {
    bool acted = false;
    reader.Open(stack, mayAct, acted);
    return acted;
  }

  void Close(const LiaStack& stack) {
    if (reader.Close(stack)) return;
    const common::LiaList& top = stack.back();
    const std::string& k = top.keyword;
    const bool inAttached =
        LiaKeyword(stack, 1) == "attachedpattern" && LiaKeyword(stack, 2) == "compdef";
    if (k == "patternname" && inAttached) {
      const std::string& wanted = top.Token(1);
      for (std::size_t i = 0; i < reader.patterns.size(); ++i) {
        TComRecord& p = reader.patterns[i];
        const bool derived = !wanted.empty() && reader.OriginalName(i) == wanted;
        if ((p.name == wanted || derived) && !NamingMark(p)) {
          NamingMark(p) = true;
          current_ = static_cast<std::int64_t>(i);
        }
      }
    } else if (k == "attachedpattern" && LiaKeyword(stack, 1) == "compdef") {
      // Only the first definition names a pattern's pads: one whose map is shorter than its
      // pads, or gives no count of them, leaves the pattern to no definition after it.
      current_ = pinCount_ = -1;
    } else if (k == "numpads" && inAttached) {
      pinCount_ = common::LiaIntegerToken(top, 1);
      pinCounter_ = 0;
    } else if (LiaKeyword(stack, 1) == "padpinmap" && LiaKeyword(stack, 2) == "attachedpattern" &&
               LiaKeyword(stack, 3) == "compdef") {
      if (k == "padnum") {
        padNumber_ = top.Token(1);
      } else if (k == "comppinref" && current_ >= 0) {
        ++pinCounter_;
        // The map pairs each pin with a pad number; the place of the pair in the map says
        // nothing.
        auto& pads = reader.patterns[static_cast<std::size_t>(current_)].pads;
        for (std::size_t i = 1; i < pads.size() && !padNumber_.empty(); ++i) {
          if (pads[i].comment == padNumber_) {
            pads[i].numberText = top.Token(1);
            pads[i].comment.clear();
            break;
          }
        }
        if (pinCounter_ == pinCount_) current_ = pinCount_ = -1;
      }
    }
  }

  common::LiaPatternReader reader{common::LiaReaderKind::Patterns};

 private:
  std::int64_t current_ = -1;
  std::int64_t pinCount_ = -1;
  std::int64_t pinCounter_ = -1;
  std::string padNumber_;  // the map's last "padNum"
};

void FinishPattern(PatternDocument& doc, TComRecord& p) {
  CenterPattern(p);
  CenterPatternOnOrigin(p);
  p.layers.assign(2, TComLayer{});
  InitLayer(doc, p.layers[0], 0);
  InitLayer(doc, p.layers[1], 1);
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
    if (common::IsLivePad(p.pads, i)) AddPadToLayer(p.layers[0], static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < p.shapes.size(); ++i)
    AddShapeToLayer(p.layers[1], static_cast<std::int32_t>(i));
  NamingMark(p) = false;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    TContact& pad = p.pads[i];
    if (!common::IsLivePad(p.pads, i)) continue;
    if (!common::LiaPadIsMountingHole(pad)) continue;
    common::LiaDropMountingHolePad(p, pad);
    const std::int32_t slot = FindFreeHoleSlot(p);
    TComHole& hole = p.holes[static_cast<std::size_t>(slot)];
    hole = TComHole{};
    hole.live = true;
    hole.x = pad.x;
    hole.y = pad.y;
    hole.outerDiameter = pad.width;
    hole.holeDiameter = pad.hole;
    AddHoleToLayer(p.layers[1], slot);
  }
}

// The refusal of a library the file writer does not take (what the import read may hold a name
// longer than the file's strings, or a value past its reals once the patterns are centred): it
// names the library, or the first new pattern the writer refuses; empty when everything fits.
bool Fits(TLibrary& lib) {
  return common::LiaWriterTakes([&lib](common::TFileBuffer& b) { common::PutPatternLibrary(b, lib); });
}

std::string WhatTheFileCannotHold(const TLibrary& target, const std::vector<TComRecord>& added) {
  TLibrary one;
  one.name = target.name;
  one.comment = target.comment;
  if (!Fits(one)) return "Библиотека \"" + target.name + "\": " + common::kLiaDoesNotFit;
  for (const TComRecord& p : added) {
    one.patterns = {p};
    one.count = 1;
    if (!Fits(one)) return "Корпус \"" + p.name + "\": " + common::kLiaDoesNotFit;
  }
  return {};
}

}  // namespace

PcadPatternImportResult ImportPcadPatterns(common::TLibrary& lib, std::string_view text,
                                           const PcadPatternImportOptions& options) {
  PcadPatternImportResult result;
  PatternDocument doc;
  if (options.append) {
    doc.library = lib;
  } else {
    NewUntitledLibrary(doc);
    doc.library.patterns.clear();
    doc.library.count = 0;
  }
  PatternReader reader;
  try {
    common::LiaEvents events;
    events.open = [&](const LiaStack& s, bool mayAct) { return reader.Open(s, mayAct); };
    events.close = [&](const LiaStack& s) { reader.Close(s); };
    events.progress = options.progress;
    common::ScanLia(text, events);
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  if (reader.reader.patterns.empty()) {
    // A lone empty pattern shown as the result would pass for a file that was read.
    result.error = common::kLiaNoPatterns;
    return result;
  }
  TLibrary& target = doc.library;
  if (reader.reader.libraryNamed) target.name = reader.reader.libraryName;
  // Only what this import added is finished; in append mode the patterns there stay as they are.
  for (TComRecord& p : reader.reader.patterns) FinishPattern(doc, p);
  if (std::string refusal = WhatTheFileCannotHold(target, reader.reader.patterns); !refusal.empty()) {
    result.error = std::move(refusal);
    return result;
  }
  for (TComRecord& p : reader.reader.patterns) target.patterns.push_back(std::move(p));
  target.count = static_cast<std::int32_t>(target.patterns.size());
  lib = std::move(target);
  result.ok = true;
  return result;
}

PcadPatternImportResult ImportPcadPatternsFile(common::TLibrary& lib,
                                               const std::filesystem::path& path,
                                               const PcadPatternImportOptions& options) {
  std::string text;
  try {
    text = common::LoadLiaFile(path);
  } catch (const std::exception& e) {
    PcadPatternImportResult r;
    r.error = e.what();
    return r;
  }
  return ImportPcadPatterns(lib, text, options);
}

}  // namespace patterns
