#include "win32.h"

namespace orv {
namespace {

std::wstring toWide(const Text& text, DWORD flags) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(kTextCodePage, flags, text.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(kTextCodePage, flags, text.data(), size, wide.data(), n);
  return wide;
}

// `usedDefault`, when given, is set when a character the code page lacks became its default one.
Text toBytes(std::wstring_view text, DWORD flags, BOOL* usedDefault) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(kTextCodePage, flags, text.data(), size, nullptr, 0, nullptr,
                                    usedDefault);
  if (n <= 0) return {};
  Text bytes(n, '\0');
  WideCharToMultiByte(kTextCodePage, flags, text.data(), size, bytes.data(), n, nullptr, usedDefault);
  return bytes;
}

}  // namespace

std::wstring widen(const Text& text) { return toWide(text, 0); }

Text narrow(std::wstring_view text) { return toBytes(text, 0, nullptr); }

std::optional<std::wstring> widenExactly(const Text& text) {
  std::wstring wide = toWide(text, MB_ERR_INVALID_CHARS);
  if (wide.empty() && !text.empty()) return std::nullopt;
  return wide;
}

std::optional<Text> narrowExactly(std::wstring_view text, size_t maxBytes) {
  // Without best fit a character the code page lacks becomes the default character, and the
  // flag says so; a "?" that was in the text all along leaves the flag alone.
  BOOL usedDefault = FALSE;
  Text bytes = toBytes(text, WC_NO_BEST_FIT_CHARS, &usedDefault);
  if (usedDefault || bytes.size() > maxBytes) return std::nullopt;
  // Read back, only a faithful text gives the same characters again, whatever a system's
  // conversion does with characters it maps to look-alikes.
  if (widenExactly(bytes) != std::wstring(text)) return std::nullopt;
  return bytes;
}

}  // namespace orv
