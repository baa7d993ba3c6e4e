#pragma once
#include "../platform/automation.h"
#include "../platform/process_query.h"
#include "../platform/shell.h"
#include "../platform/ui.h"

namespace orv {

// "立即创建": places the desktop shortcut that starts this program's own executable with "/q".
class ShortcutTrigger {
 public:
  ShortcutTrigger(Ui& ui, Shell& shell, Automation& automation, ProcessQuery& processes);
  void onCreateShortcutPressed(int value1, int value2);

 private:
  Ui& ui_;
  Shell& shell_;
  Automation& automation_;
  ProcessQuery& processes_;
};

}  // namespace orv
