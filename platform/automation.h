#pragma once
#include <cstdint>
#include <memory>

#include "text.h"

namespace orv {

// A late-bound COM automation object; destroying it releases the object.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Calls a method with text arguments that returns an object; null when the call fails.
  virtual std::unique_ptr<AutomationObject> callMethod(const Text& name,
                                                       const std::vector<Text>& arguments) = 0;
  // Calls a method without arguments, ignoring what it returns; true on success.
  virtual bool callMethod(const Text& name) = 0;
  // Property writes; texts cross as strings in their exact Unicode form (the empty text as an
  // empty string), and a text that is no code page 936 fails the call unmade, as does such an
  // argument above. True on success.
  virtual bool writeProperty(const Text& name, const Text& value) = 0;
  virtual bool writeProperty(const Text& name, int32_t value) = 0;
};

class Automation {
 public:
  virtual ~Automation() = default;
  // An object of the named class from a type library file; null on failure.
  virtual std::unique_ptr<AutomationObject> createObject(const Text& className,
                                                         const Text& typeLibraryFile) = 0;
};

}  // namespace orv
