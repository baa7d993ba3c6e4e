#pragma once
// GDI+ through mingw-w64's C++ wrappers; they need the COM stream declarations first.
#include "../win32.h"
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
