#include "win32_process_query.h"

#include <algorithm>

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
SystemFunction<decltype(&::CloseHandle)> closeHandleOf{"kernel32", "CloseHandle"};

constexpr int kModuleSlots = 255;
constexpr int kFileNameBufferSize = 512;

HANDLE asHandle(ProcessQuery::ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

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

Text Win32ProcessQuery::moduleFileName(ProcessHandle process, ModuleHandle module, int size) {
  Text buffer(kFileNameBufferSize, ' ');
  // The size handed on never exceeds the buffer, whatever the caller asks for.
  getModuleFileNameEx(asHandle(process), reinterpret_cast<HMODULE>(module), buffer.data(),
                      static_cast<DWORD>(std::clamp(size, 0, kFileNameBufferSize)));
  return buffer.substr(0, buffer.find('\0'));
}

void Win32ProcessQuery::closeHandle(ProcessHandle process) { closeHandleOf(asHandle(process)); }

}  // namespace orv
