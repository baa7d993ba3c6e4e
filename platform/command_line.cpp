#include "command_line.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace orv {
namespace {

constexpr char kQuote = '"';

bool isSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Where the program name ends. A quoted name ends after its closing quote; an unquoted one at
// its first blank, so a tab does not end it. The blank after the name is skipped as a separator.
std::size_t afterProgramName(std::string_view line) {
  if (!line.empty() && line[0] == kQuote) {
    const std::size_t closing = line.find(kQuote, 1);
    return closing == std::string_view::npos ? line.size() : closing + 1;
  }
  return std::min(line.find(' '), line.size());
}

// Copies the argument that starts at `i` into `argument` and returns where it ends. A two-byte
// character is taken whole even when its second byte is a quote or a control byte.
std::size_t readArgument(std::string_view line, std::size_t i, bool quoted, Text& argument) {
  while (i < line.size()) {
    const char c = line[i];
    if (quoted ? c == kQuote : (isSeparator(c) || c == kQuote)) break;
    if (beginsTwoByteCharacter(c)) {
      if (i + 1 < line.size()) argument += line.substr(i, 2);
      i = std::min(i + 2, line.size());
      continue;
    }
    argument += c;
    ++i;
  }
  return i;
}

}  // namespace

std::vector<Text> splitCommandLine(const Text& commandLine) {
  // The system hands the line over as a C string, so nothing after a NUL belongs to it.
  const std::string_view line(commandLine.c_str());
  std::vector<Text> arguments;
  std::size_t i = afterProgramName(line);
  while (i < line.size()) {
    if (isSeparator(line[i])) {
      ++i;
      continue;
    }
    const bool quoted = line[i] == kQuote;
    Text argument;
    i = readArgument(line, quoted ? i + 1 : i, quoted, argument);
    if (quoted && i < line.size()) ++i;  // the closing quote
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace orv
