#pragma once
// Writes a shell shortcut on the user's desktop through the script-host shell object.
#include <cstdint>
#include <optional>

#include "../platform/automation.h"
#include "../platform/shell.h"

namespace orv {

// The shortcut always lands in the desktop folder: a `linkPath` holding "\" keeps only its
// title, and ".lnk" is appended unless the name already contains it (any case). `linkPath` is
// replaced by the final path on every exit; without a desktop folder it becomes empty. The new
// shortcut is saved beside the final path (final path + ".new.lnk") and then moved over a file
// already there, so an older shortcut is replaced only by a saved one and otherwise stays as it
// was. An omitted `iconLocation` is derived from the target; the other omitted options are
// written as their empty values. True once "Save" has been called, whatever the writes and the
// save reported; false when there is no desktop folder, the target has no folder, or the shell
// object, the shortcut object or its target cannot be had.
bool createShortcut(Shell& shell, Automation& automation, Text& linkPath, const Text& targetPath,
                    const std::optional<Text>& arguments = {},
                    const std::optional<Text>& iconLocation = {},
                    std::optional<int32_t> windowStyle = {},
                    const std::optional<Text>& description = {},
                    const std::optional<Text>& hotkey = {});

}  // namespace orv
