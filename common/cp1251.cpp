/*
 * Converts text between UTF-8 and single bytes. Encoding takes one character at a time through
 * NextCodePoint, which also moves the index on, and then EncodedByte; decoding looks the byte up
 * in kHigh and writes it with AppendUtf8. Counting characters and finding one that cannot be
 * encoded use the same decoder, so they agree with the encoders on what one character is. Lowering
 * and cutting work on the UTF-8 bytes directly.
 */
#include "common/cp1251.h"

#include <array>
#include <cstdint>

namespace common {
namespace {

// Unicode code points of the bytes 0x80..0xFF. 0x98 has no character in the code page; it maps
// to the C1 control of the same value so that a file holding it is written back unchanged.
constexpr std::array<char32_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Three bytes are the longest form needed, as the table's largest entry is 0x2122. For 0x0410 the
// two-byte branch gives 0xC0 | 0x10 and 0x80 | 0x10, the bytes D0 90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The byte of the code point, or -1 when the code page has none.
int EncodedByte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // Cyrillic letters are the common case: a direct range before the table search.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // The position in the table gives the byte: 0x20AC stands at index 8 and so encodes as 0x88.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  }
  // The 0xFFFD and 0x10000 that NextCodePoint returns also end here, as neither is in the table.
  return -1;
}

char EncodeCodePoint(char32_t cp) {
  const int b = EncodedByte(cp);
  return b < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(b));
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte counts as one unknown character.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // The caller must pass i < s.size(). Every way out moves i on by at least one, which is what
  // ends the callers' loops.
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  // Gives the low six bits of the k-th byte after the lead, or -1 when the text ends before it or
  // it is no continuation byte. The callers below ask for a later byte only once the earlier ones
  // are good.
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<std::uint8_t>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) { i += 1; return b0; }
  if ((b0 & 0xE0) == 0xC0) {
    const int c1 = cont(1);
    // Leads C0 and C1 could only spell values below 0x80 in two bytes, so they count as malformed.
    // D0 90 gives (0x10 << 6) | 0x10 = 0x0410.
    if (c1 >= 0 && b0 >= 0xC2) { i += 2; return (char32_t(b0 & 0x1F) << 6) | char32_t(c1); }
  } else if ((b0 & 0xF0) == 0xE0) {
    const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
    if (c2 >= 0) {
      const char32_t cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
      // A value below 0x800 has a shorter form and is refused: E0 80 80 comes out as three unknown
      // characters, one for each byte.
      if (cp >= 0x800) { i += 3; return cp; }
    }
  } else if ((b0 & 0xF8) == 0xF0) {
    const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
    if (c3 >= 0) { i += 4; return 0x10000; }  // outside the code page whatever it is
  }
  // Only the one byte is consumed, so a broken lead does not swallow a good character after it: D0
  // 41 gives an unknown character and then "A".
  i += 1;
  return 0xFFFD;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(EncodeCodePoint(NextCodePoint(utf8, i)));
  return out;
}

bool AppendCp1251(std::string_view utf8, std::vector<std::uint8_t>& out) {
  bool all = true;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    if (b < 0x80) {  // plain ASCII needs no decoding
      out.push_back(b);
      ++i;
    } else {
      const int e = EncodedByte(NextCodePoint(utf8, i));
      if (e < 0) all = false;
      out.push_back(static_cast<std::uint8_t>(e < 0 ? '?' : e));
    }
  }
  return all;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Two bytes for each character cover Cyrillic letters; a character such as 0x2116 takes three,
  // and the string then grows by itself.
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    // Byte 0xC0 reads entry 0x40 of the table, which is 0x0410.
    AppendUtf8(out, b < 0x80 ? char32_t(b) : kHigh[b - 0x80]);
  }
  return out;
}

std::string FirstCharacterOutsideCp1251(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    if (static_cast<std::uint8_t>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    // NextCodePoint has moved i past the sequence, so start to i is exactly its bytes. A malformed
    // byte counts as lacking too and comes back alone.
    if (EncodedByte(NextCodePoint(utf8, i)) < 0) return std::string(utf8.substr(start, i - start));
  }
  return {};
}

std::size_t Cp1251Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
  return n;
}

std::string LowerCaseCp1251(std::string_view utf8) {
  // Lowering can be done in place because every replacement has as many bytes as the letter it
  // replaces.
  std::string out(utf8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto& b = reinterpret_cast<unsigned char&>(out[i]);
    if (b >= 'A' && b <= 'Z') {
      b = static_cast<unsigned char>(b + 32);
    } else if (b == 0xD0 && i + 1 < out.size()) {
      // U+0410..U+042F: А..П become D0 B0..BF, Р..Я become D1 80..8F.
      auto& n = reinterpret_cast<unsigned char&>(out[i + 1]);
      // П is D0 9F and becomes D0 BF; Р is D0 A0 and becomes D1 80, so there the lead byte changes
      // as well. Ё is D0 81, in neither range, and stays.
      if (n >= 0x90 && n <= 0x9F) {
        n = static_cast<unsigned char>(n + 0x20);
      } else if (n >= 0xA0 && n <= 0xAF) {
        b = 0xD1;
        n = static_cast<unsigned char>(n - 0x20);
      }
      ++i;
    }
  }
  return out;
}

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < utf8.size() && chars < count; ++chars) {
    // Takes the first byte of a character unconditionally, then the continuation bytes that belong
    // to it, so `end` stops only on a character boundary or at the end of the text.
    ++end;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  }
  return utf8.substr(0, end);
}

}  // namespace common
