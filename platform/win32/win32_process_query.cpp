#include "win32_process_query.h"

#include <algorithm>
#include <string>
#include <utility>

#include "system_function.h"
#include "win32.h"

#include <psapi.h>

namespace orv {
namespace {

SystemFunction<decltype(&::GetWindowThreadProcessId)> getWindowThreadProcessId{
    "user32.dll", "GetWindowThreadProcessId"};
SystemFunction<decltype(&::OpenProcess)> openProcessById{"", "OpenProcess"};
SystemFunction<decltype(&::EnumProcessModulesEx)> enumProcessModulesEx{"psapi.dll",
                                                                       "EnumProcessModulesEx"};
SystemFunction<decltype(&::GetModuleFileNameExA)> getModuleFileNameEx{"Psapi.dll",
                                                                      "GetModuleFileNameExA"};
SystemFunction<decltype(&::GetModuleFileNameExW)> getModuleFileNameExWide{"Psapi.dll",
                                                                          "GetModuleFileNameExW"};
SystemFunction<decltype(&::CloseHandle)> closeHandleOf{"kernel32", "CloseHandle"};

constexpr int kModuleSlots = 255;
constexpr int kFileNameBufferSize = 512;
// The longest path the system can hold, with its NUL.
constexpr DWORD kLongestWidePath = 32768;

HANDLE asHandle(ProcessQuery::ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

// The ANSI function puts "?" for what the code page lacks and cuts what does not fit, silently;
// read back in the same code page, only a whole and faithful name gives the system's own again.
bool isWholeName(const Text& ansiName, HANDLE process, HMODULE module) {
  std::wstring wideName(kLongestWidePath, L'\0');
  const DWORD length = getModuleFileNameExWide(process, module, wideName.data(), kLongestWidePath);
  if (length == 0 || length >= kLongestWidePath) return false;
  wideName.resize(length);
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiName.data(),
                                    static_cast<int>(ansiName.size()), nullptr, 0);
  if (n <= 0) return false;
  std::wstring readBack(n, L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansiName.data(), static_cast<int>(ansiName.size()),
                      readBack.data(), n);
  return readBack == wideName;
}

}  // namespace

uint32_t Win32ProcessQuery::windowProcessId(WindowHandle window) {
  DWORD processId = 0;
  getWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
  return processId;
}

ProcessQuery::ProcessHandle Win32ProcessQuery::openProcess(uint32_t access, uint32_t processId) {
  return reinterpret_cast<ProcessHandle>(openProcessById(access, FALSE, processId));
}

bool Win32ProcessQuery::firstModule(ProcessHandle process, uint32_t filter, ModuleHandle& first) {
  HMODULE modules[kModuleSlots] = {};
  DWORD bytesNeeded = 0;
  if (!enumProcessModulesEx(asHandle(process), modules, sizeof modules, &bytesNeeded, filter)) {
    return false;
  }
  first = reinterpret_cast<ModuleHandle>(modules[0]);
  return true;
}

ModuleFileName Win32ProcessQuery::moduleFileName(ProcessHandle process, ModuleHandle module,
                                                 int size) {
  Text buffer(kFileNameBufferSize, ' ');
  // The size handed on never exceeds the buffer, whatever the caller asks for.
  getModuleFileNameEx(asHandle(process), reinterpret_cast<HMODULE>(module), buffer.data(),
                      static_cast<DWORD>(std::clamp(size, 0, kFileNameBufferSize)));
  Text name = buffer.substr(0, buffer.find('\0'));
  const bool exact = isWholeName(name, asHandle(process), reinterpret_cast<HMODULE>(module));
  return {std::move(name), exact};
}

void Win32ProcessQuery::closeHandle(ProcessHandle process) { closeHandleOf(asHandle(process)); }

}  // namespace orv
