#pragma once
// Helpers of the Qt icon tests: the one GUI application of the process and
// reading back which fixture image an icon shows.

#include "fixture_colours.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

namespace icon_fixtures {

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "icons_qt_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

inline Rgb ColourAt(const QImage& image, int x, int y) {
    QColor c = image.pixelColor(x, y);
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

inline Rgb CentreColour(const QImage& image) {
    return ColourAt(image, image.width() / 2, image.height() / 2);
}

} // namespace icon_fixtures
