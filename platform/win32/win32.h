#pragma once
// The one Windows header of the platform layer: portable code never includes it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "../text.h"

namespace orv {

// The program's texts are code page 936 whatever the system's ANSI code page is.
constexpr UINT kTextCodePage = 936;

// Conversions between the program's texts and the system's Unicode. These two are for texts
// of the program's own, where a character the other side lacks may simply be lost.
std::wstring widen(const Text& text);
Text narrow(std::wstring_view text);

// For paths, where a lost character names another file or none: the Unicode form of a code
// page 936 text, nothing when it holds a byte sequence that 936 does not define.
std::optional<std::wstring> widenExactly(const Text& text);
// The code page 936 form of a Unicode text, nothing when 936 lacks any of its characters or the
// form takes more than `maxBytes` bytes.
std::optional<Text> narrowExactly(std::wstring_view text, size_t maxBytes);

}  // namespace orv
