#pragma once
// The program's own icon from the compiled-in resources, as every window
// of the program bears it: the renders at 16, 32 and 48 pixels, so that no
// window waits for the drawing to be rendered.

#include <QIcon>

namespace platform {

QIcon ProgramIcon();

} // namespace platform
