#include "path_helpers.h"

#include "../platform/text.h"

namespace orv {
namespace {

// The shell functions hand back a pointer into the path; the caller sees the text from there to
// its NUL, and a null pointer as the empty text.
Text textFrom(const Text& path, int offset) {
  if (offset < 0 || static_cast<size_t>(offset) > path.size()) return {};
  return Text(path.c_str() + offset);
}

// Read character by character: a last character whose second byte is 0x5C (匼, 乗, ...) is no
// backslash, so a file name ending in one still names a file.
bool endsInBackslash(const Text& text) { return endsWithText(text, "\\"); }

enum : int {
  CSIDL_PROGRAMS = 0x02,
  CSIDL_PERSONAL = 0x05,
  CSIDL_FAVORITES = 0x06,
  CSIDL_STARTUP = 0x07,
  CSIDL_STARTMENU = 0x0B,
  CSIDL_DESKTOPDIRECTORY = 0x10,
  CSIDL_FONTS = 0x14,
  CSIDL_APPDATA = 0x1A,
  CSIDL_INTERNET_CACHE = 0x20,
};

FolderAnswer askForFolder(Shell& shell, int32_t folderKind) {
  switch (folderKind) {
    case 1: return shell.specialFolder(CSIDL_PERSONAL);
    case 2: return shell.specialFolder(CSIDL_FAVORITES);
    case 3: return shell.specialFolder(CSIDL_DESKTOPDIRECTORY);
    case 4: return shell.specialFolder(CSIDL_FONTS);
    case 5: return shell.specialFolder(CSIDL_STARTMENU);
    case 6: return shell.specialFolder(CSIDL_PROGRAMS);
    case 7: return shell.specialFolder(CSIDL_STARTUP);
    case 8: return shell.specialFolder(CSIDL_APPDATA);
    case 9: return shell.windowsDirectory();
    case 10: return shell.systemDirectory();
    case 11: return shell.tempPath();
    case 12: return shell.specialFolder(CSIDL_INTERNET_CACHE);
    default: return {};
  }
}

}  // namespace

Text fileTitleOfPath(Shell& shell, const Text& path, bool withExtension) {
  Text name = textFrom(path, shell.findFileName(path));
  // For C:\dir\ the shell points at dir\, and for C:\ at the whole path: neither names a file.
  if (endsInBackslash(name)) return {};
  if (withExtension) return name;
  const Text extension = extensionOfPath(shell, name);
  return textLeft(name, static_cast<int>(name.size() - extension.size()));
}

Text extensionOfPath(Shell& shell, const Text& path) {
  return textFrom(path, shell.findExtension(path));
}

Text specialFolderPath(Shell& shell, int32_t folderKind) {
  const FolderAnswer answer = askForFolder(shell, folderKind == 0 ? 3 : folderKind);
  if (!answer.ok) return {};
  return withFinalBackslash(answer.path);
}

}  // namespace orv
