// Arbitrary command lines through the splitter: whatever the bytes, the arguments must be the
// line's own bytes in order, made of whole characters, and quoting each of them again must give
// the same list back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/command_line.h"
#include "platform/text.h"

namespace {

// Walks an argument character by character: a lead byte always brings its second byte along.
bool holdsWholeCharacters(std::string_view argument) {
  size_t i = 0;
  while (i < argument.size()) i += orv::beginsTwoByteCharacter(argument[i]) ? 2 : 1;
  return i == argument.size();
}

// Outside a quoted argument no blank, control byte or quote can stand at a character start.
bool plainArgumentBytes(std::string_view argument) {
  for (size_t i = 0; i < argument.size(); i += orv::beginsTwoByteCharacter(argument[i]) ? 2 : 1) {
    const auto byte = static_cast<unsigned char>(argument[i]);
    if (byte <= 0x20 || byte == '"') return false;
  }
  return true;
}

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orv::Text input(reinterpret_cast<const char*>(data), size);
  const std::string_view line(input.c_str());  // the system hands the line over up to its NUL
  const std::vector<orv::Text> arguments = orv::splitCommandLine(input);

  size_t searchFrom = 0;
  size_t total = 0;
  const bool quotesInLine = line.find('"') != std::string_view::npos;
  for (const orv::Text& argument : arguments) {
    require(holdsWholeCharacters(argument));
    require(argument.find('\0') == orv::Text::npos);
    if (!quotesInLine) require(plainArgumentBytes(argument));
    const size_t at = line.find(argument, searchFrom);
    require(at != std::string_view::npos);
    searchFrom = at + argument.size();
    total += argument.size();
  }
  require(total <= line.size());

  orv::Text requoted = "Orvendal.exe";
  for (const orv::Text& argument : arguments) requoted += " \"" + argument + "\"";
  require(orv::splitCommandLine(requoted) == arguments);
  return 0;
}
