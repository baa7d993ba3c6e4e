#pragma once
// Automation objects that only keep a journal: every creation, call, property write and release
// is written down in order, any step can be made to fail, and live objects are counted so a test
// can prove that each one was released.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../../platform/automation.h"

namespace orv {

class FakeAutomation : public Automation {
 public:
  std::unique_ptr<AutomationObject> createObject(const Text& className,
                                                 const Text& typeLibraryFile) override;

  // Steps that fail: "create", a method name ("CreateShortcut", "Save") or a property name.
  std::set<std::string> failing;
  // Called when "Save" is called on an object that "CreateShortcut" made, with its link path,
  // also when "Save" is made to fail.
  std::function<void(const Text& linkPath)> onSave;

  // Entries such as: create WshShell from wshom.ocx / WshShell.CreateShortcut("x.lnk") /
  // release WshShell / shortcut.TargetPath="C:\a.exe" / shortcut.WindowStyle=0 / shortcut.Save().
  std::vector<std::string> journal;
  int liveObjects = 0;

  // The journal entries that write properties, in order.
  std::vector<std::string> propertyWrites() const;
};

}  // namespace orv
