#pragma once
// The code page 936 characters whose second byte is 0x5C, the byte of "\": a path test that
// looks at bytes rather than characters takes each of them for a separator.
#include <array>

#include "platform/text.h"

namespace orv::test {

inline const std::array<Text, 5> kSecondByteBackslash = {"乗", "俓", "匼", "嘰", "孿"};

}  // namespace orv::test
