/*
 * Starts a QGuiApplication and a QtIcons inside one private object and offers their work as plain
 * handles, image lists and PNG files. Listing opens the named file afresh, while saving needs a
 * handle that the same icon table still holds.
 */
#include "platform/icons/icon_source_qt.h"
#include "platform/icons/icon_tool.h"
#include "platform/icons/icons_qt.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

// Called from the initializer of app, because QGuiApplication picks its platform plugin while it
// is constructed.
char** WithDisplayChosen(char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argv;
}

} // namespace

struct IconTool::Parts {
    explicit Parts(char* programName)
        : argv{programName, nullptr}, app(argc, WithDisplayChosen(argv)) {}
    // QGuiApplication keeps a reference to argc, so argc and argv are declared before app and
    // outlive it.
    int argc = 1; // the command's arguments are its own, not Qt's
    char* argv[2];
    QGuiApplication app;
    QtIcons icons; // after the application, which knows the desktop's theme
};

IconTool::IconTool(char* programName) : m_parts(std::make_unique<Parts>(programName)) {}

IconTool::~IconTool() = default;

Icons& IconTool::Service() {
    return m_parts->icons;
}

std::vector<std::optional<std::vector<IconImageInfo>>> IconTool::List(std::string_view file) const {
    IconSource source = m_parts->icons.OpenSource(file);
    std::vector<std::optional<std::vector<IconImageInfo>>> icons;
    for (int i = 0; i < source.Count(); ++i)
        icons.push_back(source.Images(i));
    return icons;
}

bool IconTool::SavePng(HICON icon, const std::string& path) const {
    QImage image = m_parts->icons.Image(icon);
    QByteArray png;
    QBuffer buffer(&png);
    // Encoding into memory comes first, so a released handle or a failed encoding leaves an
    // existing file at PATH untouched.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    // Written by its bytes, so any file name works, UTF-8 or not.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.constData(), png.size());
    // The flush brings out late write errors; a file that did not open also ends as false.
    return static_cast<bool>(out.flush());
}

} // namespace platform
