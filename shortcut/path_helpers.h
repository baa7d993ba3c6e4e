#pragma once
// The three path operations the shortcut writer needs, over the shell's own path functions.
// Lengths count bytes of code page 936 text; a test for "\" reads it character by character, so
// the second byte of a character such as 匼 (0x85 0x5C) is never taken for one.
#include <cstdint>

#include "../platform/shell.h"

namespace orv {

// The last component of `path` without its extension (with it when `withExtension` is true);
// the empty text when the path ends in "\".
Text fileTitleOfPath(Shell& shell, const Text& path, bool withExtension = false);

// The extension of the path's last component from its dot, dot included; "" when there is none.
Text extensionOfPath(Shell& shell, const Text& path);

// A well-known folder chosen by number (1 to 12; 0 means the desktop, 3), ending in "\";
// the empty text on failure or for any other number.
Text specialFolderPath(Shell& shell, int32_t folderKind = 0);

}  // namespace orv
