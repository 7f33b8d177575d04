#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

namespace common {

// Files store text in the single-byte Cyrillic code page 1251; memory holds UTF-8.
// A character the code page lacks is written as "?".
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view bytes);
// Encodes straight onto the end of a byte array (the codec's hot path). False when some
// character had no place in the code page (and was appended as "?").
bool AppendCp1251(std::string_view utf8, std::vector<std::uint8_t>& out);
// The first character of the text that the code page lacks (its UTF-8 bytes), empty when the
// code page holds every one.
std::string FirstCharacterOutsideCp1251(std::string_view utf8);
// The number of bytes the text takes in the code page (one per character).
std::size_t Cp1251Length(std::string_view utf8);
// Lower case as the code page's own lowering does it: Latin A-Z and Cyrillic А-Я only (not Ё);
// every other character, encodable or not, is kept as it is.
std::string LowerCaseCp1251(std::string_view utf8);
// The first `count` characters of a UTF-8 text (all of it when it is shorter); a character is
// never cut in the middle of its bytes.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace common
