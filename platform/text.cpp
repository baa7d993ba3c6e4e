#include "text.h"

#include <cstddef>
#include <string_view>

namespace orv {
namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares `sought` with the text at `at`. Only single-byte characters of the text are folded:
// the second byte of a two-byte character can look like an ASCII letter and must stay as it is.
bool matchesAt(std::string_view text, std::size_t at, std::string_view sought, bool ignoreCase) {
  if (text.size() - at < sought.size()) return false;
  bool secondByte = false;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    char a = text[at + i];
    char b = sought[i];
    if (ignoreCase && !secondByte) {
      a = foldAscii(a);
      b = foldAscii(b);
    }
    if (a != b) return false;
    secondByte = !secondByte && beginsTwoByteCharacter(text[at + i]);
  }
  return true;
}

// Zero-based starts of non-overlapping matches, left to right, at most `limit` of them
// (negative: no limit). Character boundaries are always counted from the start of the text,
// so a `from` that falls on a second byte does not make that byte a boundary.
std::vector<std::size_t> matchStarts(std::string_view text, std::string_view sought, std::size_t from,
                                     bool ignoreCase, int limit) {
  std::vector<std::size_t> starts;
  if (sought.empty() || limit == 0) return starts;
  std::size_t nextAllowed = from;
  for (std::size_t i = 0; i < text.size();) {
    if (i >= nextAllowed && matchesAt(text, i, sought, ignoreCase)) {
      starts.push_back(i);
      if (limit > 0 && starts.size() == static_cast<std::size_t>(limit)) break;
      nextAllowed = i + sought.size();
    }
    i += (beginsTwoByteCharacter(text[i]) && i + 1 < text.size()) ? 2 : 1;
  }
  return starts;
}

std::size_t zeroBasedStart(int start) { return start < 1 ? 0 : static_cast<std::size_t>(start - 1); }

}  // namespace

int findText(const Text& text, const Text& sought, int start, bool ignoreCase) {
  auto starts = matchStarts(text, sought, zeroBasedStart(start), ignoreCase, 1);
  return starts.empty() ? -1 : static_cast<int>(starts.front()) + 1;
}

bool endsWithText(const Text& text, const Text& sought) {
  if (sought.size() > text.size()) return false;
  const std::size_t at = text.size() - sought.size();
  return !matchStarts(text, sought, at, false, 1).empty();
}

Text withFinalBackslash(const Text& folder) {
  const Text backslash = "\\";
  return endsWithText(folder, backslash) ? folder : folder + backslash;
}

Text replaceSubtext(const Text& text, const Text& sought, const Text& replacement, int start, int count,
                    bool caseSensitive) {
  Text result;
  std::size_t copied = 0;
  for (std::size_t at : matchStarts(text, sought, zeroBasedStart(start), !caseSensitive, count)) {
    result.append(text, copied, at - copied);
    result += replacement;
    copied = at + sought.size();
  }
  result.append(text, copied);
  return result;
}

std::vector<Text> splitText(const Text& text, const Text& separator) {
  std::vector<Text> pieces;
  if (text.empty()) return pieces;
  std::size_t pieceStart = 0;
  for (std::size_t at : matchStarts(text, separator, 0, false, -1)) {
    pieces.push_back(text.substr(pieceStart, at - pieceStart));
    pieceStart = at + separator.size();
  }
  if (pieceStart < text.size()) pieces.push_back(text.substr(pieceStart));
  return pieces;
}

Text textLeft(const Text& text, int n) { return n < 1 ? Text() : text.substr(0, static_cast<std::size_t>(n)); }

Text textRight(const Text& text, int n) {
  if (n < 1) return {};
  std::size_t keep = static_cast<std::size_t>(n);
  return keep >= text.size() ? text : text.substr(text.size() - keep);
}

Text blankText(int n) { return n < 1 ? Text() : Text(static_cast<std::size_t>(n), ' '); }

}  // namespace orv
