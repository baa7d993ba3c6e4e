#pragma once
// Just enough JSON output for the probe: the Python harness reads what it prints.
#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray(std::string_view key = {});
  void endArray();
  void field(std::string_view key, std::wstring_view text);
  void field(std::string_view key, int64_t number);
  void field(std::string_view key, bool flag);
  void rect(std::string_view key, long left, long top, long right, long bottom);
  void number(int64_t value);
  const std::string& str() const { return out_; }

 private:
  void key(std::string_view name);
  void separate();
  std::string out_;
  bool needsComma_ = false;
};
