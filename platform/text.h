#pragma once
// Texts are byte strings in code page 936, where a byte of 0x81 to 0xFE opens a two-byte
// character: searches step over such pairs whole and never match at a second byte.
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

using Text = std::string;
using ByteArray = std::vector<uint8_t>;

// The one test for a first byte of a two-byte character of code page 936. 0x80 is "€", a
// character of its own, so the "\" after it in C:\tools€\ is a separator like any other.
constexpr bool beginsTwoByteCharacter(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

// 1-based byte position of the first match that starts at or after `start` on a character
// boundary, or -1. `ignoreCase` folds ASCII letters only.
int findText(const Text& text, const Text& sought, int start = 1, bool ignoreCase = false);

// Whether the text ends in `sought` starting on a character boundary: C:\desk匼 does not end in
// "\", though its last byte is 0x5C. False for an empty `sought`.
bool endsWithText(const Text& text, const Text& sought);

// A folder path as the program joins names to it: ending in "\", appended unless its last
// character already is one.
Text withFinalBackslash(const Text& folder);

// Replaces up to `count` matches (negative: all), left to right, from byte position `start`.
Text replaceSubtext(const Text& text, const Text& sought, const Text& replacement, int start = 1,
                    int count = -1, bool caseSensitive = true);

// Pieces between separators, in order; empty pieces are kept except after a final separator;
// the empty text has no pieces.
std::vector<Text> splitText(const Text& text, const Text& separator);

Text textLeft(const Text& text, int n);   // first n bytes; n < 1 gives ""
Text textRight(const Text& text, int n);  // last n bytes; n < 1 gives ""
Text blankText(int n);                    // n blanks; n < 1 gives ""

}  // namespace orv
