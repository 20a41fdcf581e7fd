#pragma once
// The services the Edit Item dialog and its two choosers work through,
// borrowed from the dock window for the life of one dialog: icons for the
// previews, sound for Play, the file chooser behind Browse, help, and the
// screen they centre on.

#include "platform/file_chooser/file_chooser.h"
#include "platform/help/help.h"
#include "platform/icons/icons.h"
#include "platform/screen/screen.h"
#include "platform/sound/sound.h"

#include <string_view>

namespace dialogs {

struct ItemDialogServices {
    platform::Icons& icons;
    platform::Sound& sound;
    platform::FileChooser& fileChooser;
    platform::Help& help;
    const platform::Screen& screen;
};

// Icon INDEX of FILE (counted from 0) as a handle of its own; a file that
// is no icon source gives no icon, as a missing one does.
inline platform::IconHandle ExtractRealIcon(platform::Icons& icons, std::string_view file,
                                            int index) {
    // A negative index would ask the service for the count instead.
    if (index < 0)
        return {};
    const platform::HICON icon = icons.ExtractIcon(file, index);
    if (icon == platform::kNotAnIconFile)
        return {};
    return platform::IconHandle(icons, icon);
}

} // namespace dialogs
