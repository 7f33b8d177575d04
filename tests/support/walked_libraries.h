#pragma once
// The library each library editor's walk reads back: the program's document as its Save would
// write it, the item being edited taken in first.
#include <filesystem>
#include <string>

#include "patterns/model/model.h"
#include "symbols/model/component.h"
#include "symbols/model/parts.h"

namespace vqtest {

template <class Fixture>
auto SymbolsLibraryWriter(Fixture& f) {
  return [&f](const std::filesystem::path& to) {
    symbols::ComponentDocument d = f.P().Doc;
    d.skipCommit = false;
    symbols::CommitCurrentComponent(d);
    symbols::WriteLibraryFile(d.library, to);
  };
}

template <class Fixture>
auto PatternsLibraryWriter(Fixture& f) {
  return [&f](const std::filesystem::path& to) {
    patterns::PatternDocument d = f.P().Doc;
    patterns::CommitCurrentPattern(d);
    patterns::SaveLibrary(d.library, to);
  };
}

}  // namespace vqtest
