#include "shortcut_writer.h"

#include <vector>

#include "../platform/text.h"
#include "path_helpers.h"

namespace orv {
namespace {

const Text kBackslash = "\\";
const Text kLinkExtension = ".lnk";
// The shell's own generic program icon, for a target that names no file type.
const Text kGenericProgramIcon = "SHELL32.dll,4";

bool contains(const Text& text, const Text& sought, bool ignoreCase) {
  return findText(text, sought, 1, ignoreCase) != -1;
}

// Whatever folder the caller named, the shortcut goes onto the desktop under the name's title;
// the empty text when there is no desktop folder to put it in.
Text linkPathOnDesktop(Shell& shell, const Text& linkPath) {
  const Text desktop = specialFolderPath(shell);
  if (desktop.empty()) return {};
  const Text name = contains(linkPath, kBackslash, false) ? fileTitleOfPath(shell, linkPath) : linkPath;
  return contains(name, kLinkExtension, true) ? desktop + name : desktop + name + kLinkExtension;
}

// Every piece but the last, each followed by "\": the target's folder as the shell expects a
// working directory. Empty pieces count, so \\server\share\run.exe keeps its leading "\\".
Text workingDirectoryOf(const std::vector<Text>& pieces) {
  Text folder;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) folder += pieces[i] + kBackslash;
  return folder;
}

Text iconLocationFor(Shell& shell, const Text& targetPath, const std::optional<Text>& given) {
  if (given) return *given;
  return extensionOfPath(shell, targetPath).empty() ? kGenericProgramIcon : targetPath + ",0";
}

}  // namespace

bool createShortcut(Shell& shell, Automation& automation, Text& linkPath, const Text& targetPath,
                    const std::optional<Text>& arguments, const std::optional<Text>& iconLocation,
                    std::optional<int32_t> windowStyle, const std::optional<Text>& description,
                    const std::optional<Text>& hotkey) {
  linkPath = linkPathOnDesktop(shell, linkPath);
  // A bare name would put the shortcut, and the deletion before it, in the current folder.
  if (linkPath.empty()) return false;
  // The old file goes even when no new shortcut can be written after all.
  if (shell.fileExists(linkPath)) shell.deleteFile(linkPath);

  const std::vector<Text> pieces = splitText(targetPath, kBackslash);
  if (pieces.size() < 2) return false;
  const Text workingDirectory = workingDirectoryOf(pieces);

  std::unique_ptr<AutomationObject> shortcut;
  {
    const std::unique_ptr<AutomationObject> shellObject = automation.createObject("WshShell", "wshom.ocx");
    if (!shellObject) return false;
    shortcut = shellObject->callMethod("CreateShortcut", {linkPath});
  }
  if (!shortcut) return false;

  if (!shortcut->writeProperty("TargetPath", targetPath)) return false;
  // Platforms differ in what they accept here (Wine refuses an empty "Hotkey"); a refused option
  // still leaves a usable shortcut, so these outcomes are not looked at.
  shortcut->writeProperty("WorkingDirectory", workingDirectory);
  shortcut->writeProperty("IconLocation", iconLocationFor(shell, targetPath, iconLocation));
  shortcut->writeProperty("WindowStyle", windowStyle.value_or(0));
  shortcut->writeProperty("Description", description.value_or(Text()));
  shortcut->writeProperty("Arguments", arguments.value_or(Text()));
  shortcut->writeProperty("Hotkey", hotkey.value_or(Text()));
  shortcut->callMethod("Save");
  return true;
}

}  // namespace orv
