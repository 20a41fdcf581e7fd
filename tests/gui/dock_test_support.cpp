/*
 * Keeps one QApplication alive around the test run and gives dock tests their helpers for finding
 * a dock's widget, destroying a dock, writing icon files and reading its picture. Registration
 * happens during static initialisation, so the application is up before a test body makes a
 * widget. Reading the picture goes from the dock's handle to its widget and on to that widget's
 * backing store.
 */
#include "dock_test_support.h"

#include "platform/window/widget_handle.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

namespace docktest {

namespace {

// One Qt application for the whole test program, made before the first
// test and gone after the last.
class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps references to argc and argv for its whole life, so they are static,
        // not plain locals.
        static int argc = 1;
        static char name[] = "dock_gui_test";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

QWidget* WidgetOf(CDockWnd& dock) {
    return platform::ToWidget(dock.GetSafeHwnd());
}

void DestroyDock(CDockWnd* dock) {
    dock->DestroyWindow();
    // A deferred delete waits for an event loop, which may not be running here, so it is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string WriteIconFile(const TempDir& dir, const std::string& name, QRgb colour, int border) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = border; y < 32 - border; ++y)
        for (int x = border; x < 32 - border; ++x)
            image.setPixel(x, y, colour);
    const std::string path = dir / name;
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

QImage ScreenImageOf(CDockWnd& dock) {
    QWidget* widget = WidgetOf(dock);
    QBackingStore* store = widget->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage& shown = *static_cast<QImage*>(device);
    // The store holds device pixels: a 50 x 200 widget at ratio 2 gives a 100 x 400 copy.
    QImage copy = shown.copy(QRect(QPoint(0, 0), widget->size() * widget->devicePixelRatioF()));
    copy.setDevicePixelRatio(widget->devicePixelRatioF());
    return copy;
}

} // namespace docktest
