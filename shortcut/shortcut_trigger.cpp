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

void ShortcutTrigger::onCreateShortcutPressed(int /*value1*/, int /*value2*/) {
  Text linkPath = shell_.desktopFolder() + kShortcutFileName;
  const Text target = executablePathOfWindow(processes_, ui_, ui_.windowHandle(WindowId::startWindow));
  // Nothing is shown either way: a shortcut that could not be written simply is not there.
  createShortcut(shell_, automation_, linkPath, target, kQuietCalibrationSwitch);
}

}  // namespace orv
