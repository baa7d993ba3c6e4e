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

#include <string>

#include "../text.h"

namespace orv {

// The program's texts are code page 936 whatever the system's ANSI code page is.
constexpr UINT kTextCodePage = 936;

std::wstring widen(const Text& text);
Text narrow(const std::wstring& text);

}  // namespace orv
