#pragma once
// The code page 936 characters whose second byte is 0x5C, the byte of "\": a path test that
// looks at bytes rather than characters takes each of them for a separator.
#include <array>

#include "platform/text.h"

namespace orv::test {

inline const std::array<Text, 5> kSecondByteBackslash = {"乗", "俓", "匼", "嘰", "孿"};

// "€" is the single byte 0x80 in code page 936, a character of its own: the byte after it begins
// the next character, so a "\" there is a separator. Beside it, characters whose second byte is
// 0x5C, which are no separators.
inline const std::array<Text, 4> kEuroBesideSecondByteBackslash = {"€", "€乗", "匼€", "€匼€乗"};

}  // namespace orv::test
