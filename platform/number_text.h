#pragma once
#include "text.h"

namespace orv {

// "%.13g", except that a zero of either sign is written "0".
Text numberToText(double value);

}  // namespace orv
