// Reads another program's windows from inside the same Wine prefix and prints them as JSON, so
// the end-to-end tests check what a screen reader would read: every control is a child window
// whose text is its caption.
//
//   orvendal_probe windows [EXE]                  top-level windows (of EXE's processes) and children
//   orvendal_probe hit-map HWND X0 Y0 X1 Y1 DX DY  WM_NCHITTEST answers over a window-relative grid
//   orvendal_probe answers HWND MS                 whether the window's thread answers within MS
//   orvendal_probe hold                           waits until it is ended from outside
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "json_writer.h"

namespace {

// A hung or dead target must not hang the test run.
constexpr UINT kAnswerTimeoutMs = 2000;

std::wstring windowText(HWND window) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                          &length)) {
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                            SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied)) {
      text.resize(copied);
      return text;
    }
  }
  wchar_t buffer[1024] = {};
  int copied = InternalGetWindowText(window, buffer, 1024);
  return std::wstring(buffer, static_cast<size_t>(copied));
}

std::wstring className(HWND window) {
  wchar_t buffer[256] = {};
  int copied = GetClassNameW(window, buffer, 256);
  return std::wstring(buffer, static_cast<size_t>(copied));
}

std::wstring imageName(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return {};
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = MAX_PATH * 2;
  bool found = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!found) return {};
  std::wstring full(path, size);
  size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

void writeRect(JsonWriter& json, const char* key, const RECT& r) {
  json.rect(key, r.left, r.top, r.right, r.bottom);
}

void writeCommon(JsonWriter& json, HWND window) {
  json.field("hwnd", static_cast<int64_t>(reinterpret_cast<uintptr_t>(window)));
  json.field("class", className(window));
  json.field("text", windowText(window));
  RECT rect{};
  GetWindowRect(window, &rect);
  writeRect(json, "rect", rect);
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  json.field("style", static_cast<int64_t>(static_cast<uint32_t>(style)));
  json.field("exstyle",
             static_cast<int64_t>(static_cast<uint32_t>(GetWindowLongPtrW(window, GWL_EXSTYLE))));
  json.field("visible", IsWindowVisible(window) != FALSE);
  json.field("own_visible", (style & WS_VISIBLE) != 0);
  json.field("enabled", IsWindowEnabled(window) != FALSE);
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  writeRect(json, "client", client);
}

struct WindowList {
  std::vector<HWND> windows;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
  reinterpret_cast<WindowList*>(list)->windows.push_back(window);
  return TRUE;
}

void writeTopLevel(JsonWriter& json, HWND window, DWORD processId, const std::wstring& image) {
  json.beginObject();
  writeCommon(json, window);
  json.field("pid", static_cast<int64_t>(processId));
  json.field("exe", image);
  WindowList children;
  EnumChildWindows(window, collectWindow, reinterpret_cast<LPARAM>(&children));
  json.beginArray("children");
  for (HWND child : children.windows) {
    json.beginObject();
    writeCommon(json, child);
    json.field("parent", static_cast<int64_t>(reinterpret_cast<uintptr_t>(GetParent(child))));
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

int listWindows(const std::wstring& exe, JsonWriter& json) {
  WindowList topLevel;
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&topLevel));
  json.beginArray();
  for (HWND window : topLevel.windows) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    std::wstring image = imageName(processId);
    if (!exe.empty() && !sameNameIgnoringCase(image, exe)) continue;
    writeTopLevel(json, window, processId, image);
  }
  json.endArray();
  return 0;
}

// The kit answers HTCAPTION on its title bar outside the title-bar buttons, so a map of the
// answers shows where those buttons are without knowing how they are drawn.
int hitMap(HWND window, const RECT& area, long dx, long dy, JsonWriter& json) {
  RECT rect{};
  if (!IsWindow(window) || !GetWindowRect(window, &rect) || dx < 1 || dy < 1) return 2;
  json.beginObject();
  json.beginArray("rows");
  for (long y = area.top; y < area.bottom; y += dy) {
    json.beginArray();
    for (long x = area.left; x < area.right; x += dx) {
      DWORD_PTR answer = 0;
      LPARAM point = MAKELPARAM(static_cast<WORD>(rect.left + x), static_cast<WORD>(rect.top + y));
      if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, point, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &answer)) {
        answer = static_cast<DWORD_PTR>(-99);
      }
      json.number(static_cast<int64_t>(static_cast<LRESULT>(answer)));
    }
    json.endArray();
  }
  json.endArray();
  json.endObject();
  return 0;
}

// A window whose thread is stuck (in a lookup, say) answers nothing until the thread is free
// again; Windows greys it out as "not responding" after 5 s of that.
int answers(HWND window, long milliseconds, JsonWriter& json) {
  if (!IsWindow(window) || milliseconds < 1) return 2;
  const ULONGLONG sentAt = GetTickCount64();
  DWORD_PTR result = 0;
  const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                            static_cast<UINT>(milliseconds), &result) != 0;
  json.beginObject();
  json.field("answered", answered);
  json.field("ms", static_cast<int64_t>(GetTickCount64() - sentAt));
  json.endObject();
  return 0;
}

int usage() {
  std::fputs("usage: orvendal_probe windows [EXE] | hit-map HWND X0 Y0 X1 Y1 DX DY | "
             "answers HWND MS | hold\n",
             stderr);
  return 2;
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv + 1, argv + count);
  LocalFree(argv);

  JsonWriter json;
  int status = 0;
  if (!args.empty() && args[0] == L"windows" && args.size() <= 2) {
    status = listWindows(args.size() == 2 ? args[1] : std::wstring{}, json);
  } else if (!args.empty() && args[0] == L"hit-map" && args.size() == 8) {
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(args[1])));
    RECT area{std::stol(args[2]), std::stol(args[3]), std::stol(args[4]), std::stol(args[5])};
    status = hitMap(window, area, std::stol(args[6]), std::stol(args[7]), json);
  } else if (args.size() == 3 && args[0] == L"answers") {
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(args[1])));
    status = answers(window, std::stol(args[2]), json);
  } else if (args.size() == 1 && args[0] == L"hold") {
    // Wine ends its own desktop and services when no program is left and starts them again for
    // the next one, which costs seconds each time; a test run keeps this one waiting instead.
    Sleep(INFINITE);
  } else {
    return usage();
  }
  if (status != 0) return status;
  _setmode(_fileno(stdout), _O_BINARY);
  std::string out = json.str() + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
