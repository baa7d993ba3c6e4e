/*
 * Checks how findSystemFunction and the SystemFunction wrapper find exported functions, by
 * comparing each result with the address GetProcAddress gives for the library that owns it. A
 * named library is expected to be searched alone under any spelling of its name, an empty name to
 * search the system libraries in turn, and libraries to come from the system directory only.
 * SystemFunction objects are checked to call through their bound address, keep it between calls,
 * give null from addressIfPresent for what is missing, and bind again after releaseBoundLibraries
 * has unloaded what they loaded.
 */
#include <gtest/gtest.h>

#include "platform/win32/system_function.h"
#include "temp_folder.h"

#include <psapi.h>

namespace orv {
namespace {

// The reference answer: the owner loaded by its bare name and asked directly, so a found address
// must equal what the system itself exports there.
FARPROC addressIn(const wchar_t* module, const char* function) {
  return GetProcAddress(LoadLibraryW(module), function);
}

TEST(SystemFunction, NamedLibraryIsSearchedAloneWhateverTheSpellingOfItsName) {
  struct Case {
    const char* library;
    const char* function;
    const wchar_t* owner;  // null: not to be found
  };
  const Case cases[] = {
      {"kernel32.dll", "GetCurrentProcessId", L"kernel32.dll"},
      {"kernel32", "GetTickCount", L"kernel32.dll"},
      {"KERNEL32.DLL", "CloseHandle", L"kernel32.dll"},
      {"psapi.dll", "EnumProcessModulesEx", L"psapi.dll"},
      {"Psapi.dll", "GetModuleFileNameExA", L"psapi.dll"},
      {"user32.dll", "GetWindowThreadProcessId", L"user32.dll"},
      {"shlwapi.dll", "PathFindFileNameA", L"shlwapi.dll"},
      {"kernel32.dll", "GetDeviceCaps", nullptr},  // a named library never falls back to others
      {"kernel32.dll", "OrvendalNoSuchFunction", nullptr},
      {"orvendal_no_such_library.dll", "GetTickCount", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.library << " " << c.function);
    const FARPROC found = findSystemFunction(c.library, c.function);
    if (c.owner) {
      // An ASSERT here ends the whole test, not just this case, since a null address leaves
      // nothing to compare.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found, addressIn(c.owner, c.function));
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

TEST(SystemFunction, EmptyLibrarySearchesTheSystemLibrariesInTurn) {
  struct Case {
    const char* function;
    const wchar_t* owner;
  };
  const Case cases[] = {
      {"OpenProcess", L"kernel32.dll"},       {"GetDeviceCaps", L"gdi32.dll"},
      {"GetSystemMetrics", L"user32.dll"},    {"CryptAcquireContextA", L"advapi32.dll"},
      {"WNetGetConnectionA", L"mpr.dll"},     {"SHGetSpecialFolderPathA", L"shell32.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    // GetDeviceCaps being found in gdi32.dll shows the search goes past kernel32.dll instead of
    // stopping at the first library.
    const FARPROC found = findSystemFunction("", c.function);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, addressIn(c.owner, c.function));
  }
  // A name that no system library exports gives null after the whole search.
  EXPECT_EQ(findSystemFunction("", "OrvendalNoSuchFunction"), nullptr);
}

TEST(SystemFunction, CallsThroughTheBoundAddressAndKeepsIt) {
  SystemFunction<decltype(&::GetCurrentProcessId)> currentProcessId{"kernel32.dll",
                                                                    "GetCurrentProcessId"};
  EXPECT_EQ(currentProcessId(), GetCurrentProcessId());
  // Repeated calls to address() must return the same pointer, not look the function up afresh.
  const auto first = currentProcessId.address();
  EXPECT_EQ(currentProcessId.address(), first);

  // A mixed-case library name and a four-argument function, so the arguments and return value must
  // pass through unchanged.
  SystemFunction<decltype(&::GetModuleFileNameExA)> moduleFileName{"Psapi.dll",
                                                                   "GetModuleFileNameExA"};
  char name[MAX_PATH] = {};
  ASSERT_GT(moduleFileName(GetCurrentProcess(), nullptr, name, MAX_PATH), 0u);
  char expected[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, expected, MAX_PATH);
  EXPECT_STREQ(name, expected);
}

// A function of a later Windows that the caller can do without is looked up without ending the
// program: null where it is missing, the system's own address where it is there.
TEST(SystemFunction, AddressIfPresentIsNullForAMissingFunctionAndNothingEnds) {
  SystemFunction<decltype(&::GetTickCount)> missing{"kernel32.dll", "OrvendalNoSuchFunction"};
  EXPECT_EQ(missing.addressIfPresent(), nullptr);
  SystemFunction<decltype(&::GetTickCount)> noLibrary{"orvendal_no_such.dll", "GetTickCount"};
  EXPECT_EQ(noLibrary.addressIfPresent(), nullptr);
  SystemFunction<decltype(&::GetCurrentProcessId)> present{"kernel32.dll", "GetCurrentProcessId"};
  ASSERT_NE(present.addressIfPresent(), nullptr);
  EXPECT_EQ(present.addressIfPresent()(), GetCurrentProcessId());
}

TEST(SystemFunction, ReleaseFreesTheLibrariesAndLaterCallsBindAgain) {
  // A library that nothing else in this process loads, so that its unloading can be seen.
  releaseBoundLibraries();
  if (GetModuleHandleW(L"msimg32.dll")) GTEST_SKIP() << "msimg32.dll is held by something else";

  SystemFunction<decltype(&::GradientFill)> gradientFill{"msimg32.dll", "GradientFill"};
  // Asking for the address is what loads the library, seen here through GetModuleHandleW.
  ASSERT_NE(gradientFill.address(), nullptr);
  EXPECT_NE(GetModuleHandleW(L"msimg32.dll"), nullptr);

  releaseBoundLibraries();
  EXPECT_EQ(GetModuleHandleW(L"msimg32.dll"), nullptr);

  // After a release, address() binds anew and loads the library again instead of handing back a
  // pointer into the unloaded module.
  EXPECT_NE(gradientFill.address(), nullptr);
  EXPECT_NE(GetModuleHandleW(L"msimg32.dll"), nullptr);
  // Leaves msimg32.dll unloaded for whatever test runs next.
  releaseBoundLibraries();
}

TEST(SystemFunction, LibrariesComeFromTheSystemDirectoryNotTheCurrentOne) {
  // A copy of a system library under a name of its own, in the current folder: an ordinary
  // LoadLibrary would take it from there.
  test::TempFolder folder;
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring copy = widen(folder.file("orvendal_planted.dll"));
  ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\mpr.dll").c_str(), copy.c_str(), FALSE));
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  SetCurrentDirectoryW(widen(folder.path()).c_str());

  HMODULE planted = LoadLibraryW(L"orvendal_planted.dll");
  const FARPROC found = findSystemFunction("orvendal_planted.dll", "WNetGetConnectionA");

  // Restores the directory and frees the copy before any assertion, since a failing ASSERT returns
  // at once and would leave the current directory inside the folder that TempFolder then deletes.
  SetCurrentDirectoryW(previous);
  if (planted) FreeLibrary(planted);
  ASSERT_NE(planted, nullptr) << "the planted copy cannot be loaded here, so this proves nothing";
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace orv
