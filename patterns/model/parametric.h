#pragma once
#include <array>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <utility>
#include <string_view>

#include "patterns/model/model.h"

namespace patterns {

// One parametric kind as the properties panel offers it: its item text, which of the four
// parameter fields (count 1, count 2, size 1, size 2) it enables, and the parameters it starts
// with when chosen.
struct ParametricKind {
  const char* item;
  std::array<bool, 4> enabled;
  std::int32_t count1;
  std::int32_t count2;
  double size1;
  double size2;
};

// In the order of the kind box's items; the index is the kind.
inline constexpr std::array<ParametricKind, 8> kParametricKinds{{
    {"Произвольный", {false, false, false, false}, 0, 0, 0.0, 0.0},
    {"Угол правый", {false, false, true, true}, 3, 0, 10.0, 10.0},
    {"Угол левый", {false, false, true, true}, 3, 0, 10.0, 10.0},
    {"Перпендикуляр", {false, false, true, true}, 3, 0, 10.0, 10.0},
    {"Окружность", {true, false, true, false}, 3, 0, 7.0, 0.0},
    {"Линии", {true, true, true, true}, 2, 8, 7.62, 22.86},
    {"Квадрат", {true, false, true, true}, 16, 0, 6.0, 30.0},
    {"Матрица", {true, true, true, true}, 3, 3, 6.0, 6.0},
}};

// Stores the kind and parameters (counts as the nearest whole numbers) and regenerates the
// pattern: layer 0 takes the pads anew, other layers lose their pads (and die when nothing else
// is left in them), a pattern without a default pad takes the placement defaults, the pads are
// laid out, the body size follows them, the shape and hole lists get their end marks and an
// empty name becomes "Untitled". Drawing the result is the window's.
void BuildParametricPattern(PatternDocument& doc, TComRecord& pattern, std::int32_t kind,
                            double count1, double count2, double size1, double size2);

// The panel lays out no more pads than this: a typed 999999999 would exhaust the memory.
inline constexpr std::int64_t kMaxParametricCountPads = 10000;

// Whether the generator gives every pad of kind 1..7 with these counts its own number, with at
// most kMaxParametricCountPads pads; kind 5 needs rows of equal length, kind 6 a count whose
// quarter is no half (4k + 2 leaves gaps, 4k + 3 numbers one pad twice). Kind 0 always fits.
bool PatternCountsFit(std::int32_t kind, std::int32_t count1, std::int32_t count2);
// The words of the refusal, from the program's message table, and the kind's name as its list
// shows it.
struct CountsRefusedWords {
  std::string kindName;
  std::string noMoreThan;     // "Не больше"
  std::string pads;           // "выводов"
  std::string padCount;       // "число выводов"
  std::string notPerRow;      // "не делится на число рядов"
  std::string notFourSides;   // "не раскладывается на четыре стороны"
};
// What the user is told of counts that PatternCountsFit refuses.
std::string CountsRefusedText(std::int32_t kind, std::int32_t count1, std::int32_t count2,
                              const CountsRefusedWords& words);

// The pattern editor's pad generator: the common one, which also fills layer 0 and the empty
// number texts.
void GeneratePadRing(TComRecord& pattern);

// What the parameter fields show after a kind was chosen.
struct ParameterPanel {
  std::array<bool, 4> enabled{};
  std::array<std::string, 4> texts;  // count 1, count 2, size 1, size 2 as shown
};

// A kind chosen in the kind box: unless the panel is being filled, the current pattern is built
// with the kind's defaults. Returns the fields to enable and the texts to put in them; the window
// puts them there, which runs ParameterChanged for each. An index outside the list enables
// nothing and builds nothing.
ParameterPanel ChooseKind(PatternDocument& doc, std::int32_t index, bool panelFilling,
                          double unitFactor, char decimalSeparator);

// A parameter field changed (0 count 1, 1 count 2, 2 size 1, 3 size 2). An empty text or a lone
// "-" does nothing; while the panel is being filled nothing is built either. Otherwise the
// current pattern is rebuilt with that parameter from the text (a count as a whole number, a
// size as a length in the display unit) and the other three as they are. Returns whether it was
// rebuilt; a text that is no number throws common::ConversionError, and counts that
// PatternCountsFit refuses throw CountsRefused with the counts as the kind takes them (told with
// CountsRefusedText), as does a parameter that would put pads beyond reach (told with its own
// text, `outOfReach`); neither changes anything.
struct CountsRefused : std::runtime_error {
  CountsRefused(std::int32_t k, std::int32_t c1, std::int32_t c2)
      : std::runtime_error("pattern counts refused"), kind(k), count1(c1), count2(c2) {}
  explicit CountsRefused(std::string reach)
      : std::runtime_error("pattern beyond reach"), outOfReach(std::move(reach)) {}
  std::int32_t kind = -1, count1 = 0, count2 = 0;
  std::string outOfReach;  // not empty: the laid-out pads would lie beyond reach
};
bool ParameterChanged(PatternDocument& doc, int field, std::string_view text, bool panelFilling,
                      double unitFactor, char decimalSeparator);

// The key filter of the parameter fields: '-' is dropped, then the count fields take digits and
// the size fields a real number's keys.
void FilterParameterKey(int field, char32_t& key, char decimalSeparator);

}  // namespace patterns
