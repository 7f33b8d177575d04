#pragma once
// The cases a long walk walks in one run: all of them with VQ_WALK_FULL=1, else a sample drawn
// by a seed (VQ_WALK_SEED, else the clock's), so that runs over time reach every case. The walk
// prints its cases and the seed at each run: a failing sample is walked again by its seed.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace vqtest {

template <class Case, class Name>
std::vector<Case> SeededSample(const std::string& walk, std::vector<Case> all, std::size_t sample,
                               Name name) {
  const char* given = std::getenv("VQ_WALK_SEED");
  const unsigned seed =
      given != nullptr
          ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
          : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
  // VQ_WALK_CASE=text walks the cases whose names hold the text.
  if (const char* only = std::getenv("VQ_WALK_CASE"))
    std::erase_if(all, [&](const Case& c) { return name(c).find(only) == std::string::npos; });
  std::cout << walk << ": " << all.size() << " cases";
  if (std::getenv("VQ_WALK_FULL") == nullptr && all.size() > sample) {
    std::mt19937 draw(seed);
    std::shuffle(all.begin(), all.end(), draw);
    all.resize(sample);
    std::cout << ", walking " << sample << " drawn by VQ_WALK_SEED=" << seed;
  }
  std::cout << "\n";
  for (const Case& c : all) std::cout << "  " << name(c) << "\n";
  return all;
}

}  // namespace vqtest
