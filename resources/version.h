#pragma once
// The program's version, kept in one place: the resource script builds the version block
// from these numbers, and C++ code may include this header as well.

#define ORVENDAL_VERSION_MAJOR 2
#define ORVENDAL_VERSION_MINOR 0
#define ORVENDAL_VERSION_PATCH 0
#define ORVENDAL_VERSION_BUILD 0

#define ORVENDAL_STRINGIFY_(x) #x
#define ORVENDAL_STRINGIFY(x) ORVENDAL_STRINGIFY_(x)

// "2,0,0,0" for the fixed part of the version block, "2.0.0.0" for its texts.
#define ORVENDAL_VERSION_NUMBERS \
  ORVENDAL_VERSION_MAJOR, ORVENDAL_VERSION_MINOR, ORVENDAL_VERSION_PATCH, ORVENDAL_VERSION_BUILD
#define ORVENDAL_VERSION_TEXT \
  ORVENDAL_STRINGIFY(ORVENDAL_VERSION_MAJOR.ORVENDAL_VERSION_MINOR.ORVENDAL_VERSION_PATCH.ORVENDAL_VERSION_BUILD)
