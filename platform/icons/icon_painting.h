#pragma once
// Drawing an icon of the icon service with Qt's painter, whichever service
// holds the pictures: what the class library's device contexts and icon
// controls draw through.

#include "platform/icons/icons.h"

class QPainter;

namespace platform {

// Draws ICON at (X, Y) as 32 x 32 logical pixels with its transparency, in
// the picture that suits PAINTER's device; nothing when ICONS has no
// picture of it.
void DrawIcon(QPainter& painter, int x, int y, const Icons& icons, HICON icon);

} // namespace platform
