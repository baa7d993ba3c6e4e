#include "fake_automation.h"

namespace orv {
namespace {

class FakeObject : public AutomationObject {
 public:
  FakeObject(FakeAutomation& owner, std::string name, Text linkPath = {})
      : owner_(owner), name_(std::move(name)), linkPath_(std::move(linkPath)) {
    ++owner_.liveObjects;
  }
  ~FakeObject() override {
    owner_.journal.push_back("release " + name_);
    --owner_.liveObjects;
  }

  std::unique_ptr<AutomationObject> callMethod(const Text& name,
                                               const std::vector<Text>& arguments) override {
    std::string call = name_ + "." + name + "(";
    for (size_t i = 0; i < arguments.size(); ++i) call += (i ? ", \"" : "\"") + arguments[i] + "\"";
    owner_.journal.push_back(call + ")");
    if (owner_.failing.count(name)) return nullptr;
    return std::make_unique<FakeObject>(owner_, "shortcut", arguments.empty() ? Text() : arguments[0]);
  }

  bool callMethod(const Text& name) override {
    owner_.journal.push_back(name_ + "." + name + "()");
    // A failing "Save" may still have written part of a file.
    if (name == "Save" && owner_.onSave) owner_.onSave(linkPath_);
    return !owner_.failing.count(name);
  }

  bool writeProperty(const Text& name, const Text& value) override {
    return write(name, "\"" + value + "\"");
  }
  bool writeProperty(const Text& name, int32_t value) override {
    return write(name, std::to_string(value));
  }

 private:
  bool write(const Text& name, const std::string& shownValue) {
    owner_.journal.push_back(name_ + "." + name + "=" + shownValue);
    return !owner_.failing.count(name);
  }

  FakeAutomation& owner_;
  std::string name_;
  Text linkPath_;
};

}  // namespace

std::unique_ptr<AutomationObject> FakeAutomation::createObject(const Text& className,
                                                               const Text& typeLibraryFile) {
  journal.push_back("create " + className + " from " + typeLibraryFile);
  if (failing.count("create")) return nullptr;
  return std::make_unique<FakeObject>(*this, className);
}

std::vector<std::string> FakeAutomation::propertyWrites() const {
  std::vector<std::string> writes;
  for (const std::string& entry : journal) {
    if (entry.rfind("shortcut.", 0) == 0 && entry.find('=') != std::string::npos) writes.push_back(entry);
  }
  return writes;
}

}  // namespace orv
