#include "win32_process_query.h"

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
// Vista and later only: XP's psapi.dll lacks it.
SystemFunction<decltype(&::EnumProcessModulesEx)> enumProcessModulesEx{"psapi.dll",
                                                                       "EnumProcessModulesEx"};
SystemFunction<decltype(&::EnumProcessModules)> enumProcessModules{"psapi.dll",
                                                                   "EnumProcessModules"};
SystemFunction<decltype(&::GetModuleFileNameExW)> getModuleFileNameEx{"Psapi.dll",
                                                                      "GetModuleFileNameExW"};
SystemFunction<decltype(&::CloseHandle)> closeHandleOf{"kernel32", "CloseHandle"};

constexpr int kModuleSlots = 255;
// The longest path the system can hold, with its NUL.
constexpr DWORD kLongestWidePath = 32768;

HANDLE asHandle(ProcessQuery::ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

// The module array of both listings; only its first entry is ever read.
struct ModuleArray {
  HMODULE modules[kModuleSlots] = {};
  DWORD bytesNeeded = 0;
  ProcessQuery::ModuleHandle first() const { return reinterpret_cast<ProcessQuery::ModuleHandle>(modules[0]); }
};

}  // namespace

uint32_t Win32ProcessQuery::windowProcessId(WindowHandle window) {
  DWORD processId = 0;
  getWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
  return processId;
}

ProcessQuery::ProcessHandle Win32ProcessQuery::openProcess(uint32_t access, uint32_t processId) {
  return reinterpret_cast<ProcessHandle>(openProcessById(access, FALSE, processId));
}

ModuleListing Win32ProcessQuery::firstModule(ProcessHandle process, uint32_t filter,
                                             ModuleHandle& first) {
  const auto listFiltered = enumProcessModulesEx.addressIfPresent();
  if (!listFiltered) return ModuleListing::unavailable;
  ModuleArray array;
  if (!listFiltered(asHandle(process), array.modules, sizeof array.modules, &array.bytesNeeded,
                    filter)) {
    return ModuleListing::failed;
  }
  first = array.first();
  return ModuleListing::listed;
}

bool Win32ProcessQuery::firstModuleWithoutFilter(ProcessHandle process, ModuleHandle& first) {
  ModuleArray array;
  if (!enumProcessModules(asHandle(process), array.modules, sizeof array.modules,
                          &array.bytesNeeded)) {
    return false;
  }
  first = array.first();
  return true;
}

// Read as Unicode, the name is the system's own whatever the ANSI code page; it is then taken
// into the program's code page 936 exactly or not at all.
ModuleFileName Win32ProcessQuery::moduleFileName(ProcessHandle process, ModuleHandle module,
                                                 int size) {
  std::wstring name(kLongestWidePath, L'\0');
  const DWORD length = getModuleFileNameEx(asHandle(process), reinterpret_cast<HMODULE>(module),
                                           name.data(), kLongestWidePath);
  // 0: no name; the whole buffer: a name cut to it.
  if (length == 0 || length >= kLongestWidePath - 1 || size < 1) return {};
  name.resize(length);
  std::optional<Text> path = narrowExactly(name, static_cast<size_t>(size - 1));
  if (!path) return {};
  return {std::move(*path), true};
}

void Win32ProcessQuery::closeHandle(ProcessHandle process) { closeHandleOf(asHandle(process)); }

}  // namespace orv
