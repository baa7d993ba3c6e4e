#include "win32.h"

namespace orv {

std::wstring widen(const Text& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

Text narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  Text bytes(n, '\0');
  WideCharToMultiByte(kTextCodePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace orv
