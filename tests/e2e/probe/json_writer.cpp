#include "json_writer.h"

#include <windows.h>

#include <cstdio>

namespace {

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

void JsonWriter::separate() {
  if (needsComma_) out_ += ',';
  needsComma_ = false;
}

void JsonWriter::key(std::string_view name) {
  separate();
  if (!name.empty()) out_ += quoted(name) + ':';
}

void JsonWriter::beginObject() {
  separate();
  out_ += '{';
}

void JsonWriter::endObject() {
  out_ += '}';
  needsComma_ = true;
}

void JsonWriter::beginArray(std::string_view name) {
  key(name);
  out_ += '[';
}

void JsonWriter::endArray() {
  out_ += ']';
  needsComma_ = true;
}

void JsonWriter::field(std::string_view name, std::wstring_view text) {
  key(name);
  out_ += quoted(utf8(text));
  needsComma_ = true;
}

void JsonWriter::field(std::string_view name, int64_t value) {
  key(name);
  out_ += std::to_string(value);
  needsComma_ = true;
}

void JsonWriter::field(std::string_view name, bool flag) {
  key(name);
  out_ += flag ? "true" : "false";
  needsComma_ = true;
}

void JsonWriter::rect(std::string_view name, long left, long top, long right, long bottom) {
  beginArray(name);
  for (long v : {left, top, right, bottom}) number(v);
  endArray();
}

void JsonWriter::number(int64_t value) {
  separate();
  out_ += std::to_string(value);
  needsComma_ = true;
}
