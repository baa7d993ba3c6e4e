#include "shortcut_writer.h"

#include <vector>

#include "../platform/text.h"
#include "path_helpers.h"

namespace orv {
namespace {

const Text kBackslash = "\\";
const Text kLinkExtension = ".lnk";
// The new shortcut is saved under this name beside the old one first. It still ends in ".lnk",
// which the script host requires of the path it is given for a shortcut.
const Text kDraftSuffix = ".new.lnk";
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

// A shortcut object that will save to `draft`, made through a fresh shell object that is let go
// at once; null when either object cannot be had.
std::unique_ptr<AutomationObject> newShortcutObject(Automation& automation, Shell& shell,
                                                    const Text& draft) {
  const std::unique_ptr<AutomationObject> shellObject = automation.createObject("WshShell", "wshom.ocx");
  if (!shellObject) return nullptr;
  // Windows's script host reads a shortcut file already at the path into the object it makes, so
  // a draft that an interrupted run left there would carry its fields into the new shortcut.
  if (shell.fileExists(draft)) shell.deleteFile(draft);
  return shellObject->callMethod("CreateShortcut", {draft});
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
  // A bare name would put the shortcut in whatever folder is current.
  if (linkPath.empty()) return false;

  const std::vector<Text> pieces = splitText(targetPath, kBackslash);
  if (pieces.size() < 2) return false;
  const Text workingDirectory = workingDirectoryOf(pieces);

  const Text draft = linkPath + kDraftSuffix;
  std::unique_ptr<AutomationObject> shortcut = newShortcutObject(automation, shell, draft);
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
  const bool saved = shortcut->callMethod("Save");
  shortcut.reset();

  // Only a saved shortcut takes the old one's place, in one step: whatever fails on the way, the
  // older shortcut stays whole and no half-written draft is left beside it.
  if (!(saved && shell.moveFileReplacing(draft, linkPath)) && shell.fileExists(draft)) {
    shell.deleteFile(draft);
  }
  return true;
}

}  // namespace orv
