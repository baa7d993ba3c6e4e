#pragma once
#include "../automation.h"

namespace orv {

// Automation objects over IDispatch. The class is found by its name among the coclasses of a
// type library; COM must already be initialised on the calling thread.
class Win32Automation final : public Automation {
 public:
  std::unique_ptr<AutomationObject> createObject(const Text& className,
                                                 const Text& typeLibraryFile) override;
};

}  // namespace orv
