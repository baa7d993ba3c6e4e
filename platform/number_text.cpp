#include "number_text.h"

#include <cstdio>

namespace orv {

Text numberToText(double value) {
  // A negated zero offset must not show as "-0".
  if (value == 0) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.13g", value);
  return buffer;
}

}  // namespace orv
