#include "shortcut_trigger.h"

#include "executable_path.h"
#include "shortcut_writer.h"

namespace orv {
namespace {

const Text kShortcutFileName = "Kelvaro(自动).lnk";
const Text kQuietCalibrationSwitch = "/q";

}  // namespace

ShortcutTrigger::ShortcutTrigger(Ui& ui, Shell& shell, Automation& automation, ProcessQuery& processes)
    : ui_(ui), shell_(shell), automation_(automation), processes_(processes) {}

// Nothing is shown on any path: a shortcut that could not be written simply is not there, and
// one that was written before stays as it was.
void ShortcutTrigger::onCreateShortcutPressed(int /*value1*/, int /*value2*/) {
  const Text desktop = shell_.desktopFolder();
  // Without a desktop the name alone would land in whatever folder is current.
  if (desktop.empty()) return;
  const Text target = executablePathOfWindow(processes_, ui_, ui_.windowHandle(WindowId::startWindow));
  // A shortcut must start this program: a target that is not an existing file would start
  // another one, or nothing, from every "/q" the user relies on.
  if (target.empty() || !shell_.fileExists(target)) return;
  Text linkPath = desktop + kShortcutFileName;
  createShortcut(shell_, automation_, linkPath, target, kQuietCalibrationSwitch);
}

}  // namespace orv
