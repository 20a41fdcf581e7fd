#pragma once
// The file chooser over Qt's own (non-native) QFileDialog, so that the
// Windows filters can show what they mean on Linux: "*.*" every file,
// programs with executables and desktop entries, icons with images.

#include "platform/file_chooser/file_chooser.h"

namespace platform {

class QtFileChooser final : public FileChooser {
public:
    bool GetOpenFileName(OpenFileName& record) override;
};

} // namespace platform
