#pragma once
// What the dock window's GUI tests share: a Windows directory of their own,
// the real profile, icon and file watch services over it, and recording
// stand-ins for what a test cannot watch happen (message boxes, ending the
// session, starting programs, the help window).

#include "dock/dock_wnd.h"
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/file_watch/file_watch_linux.h"
#include "platform/icons/icons_qt.h"
#include "platform/profile/ini_profile.h"
#include "platform/screen/screen_qt.h"
#include "recording_services.h"
#include "temp_dir.h"

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace docktest {

using test_support::TempDir;

// The services a test dock works through, over the directory DIR.
struct TestServices {
    explicit TestServices(const TempDir& dir) : profile(dir.Path()), fileWatcher(dir.Path()) {}

    platform::IniProfile profile;
    platform::QtIcons icons;
    test_support::Recorder recorder;
    test_support::RecordingSession session;
    platform::QtFileChooser fileChooser;
    platform::QtScreen screen;
    platform::InotifyFileWatcher fileWatcher;
    platform::Services services{profile, icons,    recorder,    recorder, recorder,
                                session, recorder, fileChooser, screen,   fileWatcher};
};

// The dock's widget, for reading its geometry and pictures.
QWidget* WidgetOf(CDockWnd& dock);

// Destroys the dock as its close does, and lets Qt delete the widget.
void DestroyDock(CDockWnd* dock);

// A 32 x 32 PNG of one opaque colour inside a transparent border of
// BORDER pixels, written as NAME in DIR; its path.
std::string WriteIconFile(const TempDir& dir, const std::string& name, QRgb colour, int border);

// Everything the offscreen window system has shown of the dock: what
// paints and client-context drawing left in its backing store.
QImage ScreenImageOf(CDockWnd& dock);

} // namespace docktest
