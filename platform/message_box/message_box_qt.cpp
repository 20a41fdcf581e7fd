#include "platform/message_box/message_box_qt.h"

#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "platform/window/frame_extents.h"
#include "platform/window/keep_restored.h"
#include "platform/window/owner_activation.h"
#include "platform/window/widget_handle.h"

#include <QMessageBox>
#include <QWindow>

namespace platform {

namespace {

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & 0x00F0) {
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box stands in the middle of the screen as the dialogs do, frame
// included, not over its owner: the dock is a narrow column at the screen's
// edge, and a box centred on it would cover the button it reports on.
class CenteredMessageBox final : public QMessageBox {
public:
    CenteredMessageBox(QWidget* owner, const Screen& screen)
        : QMessageBox(owner), m_screen(screen) {
        KeepRestored(*this);
        ReturnActivationToOwner(*this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its final size here, before its window is mapped.
        QMessageBox::showEvent(event);
        const QMargins frame = FrameMarginsBeforeShow(*windowHandle());
        const QSize outer = size().grownBy(frame);
        const ScreenPoint place =
            CenteredOrigin(m_screen.PrimaryScreenArea(), outer.width(), outer.height());
        setGeometry(QRect(QPoint(place.x + frame.left(), place.y + frame.top()), size()));
    }

private:
    const Screen& m_screen;
};

} // namespace

int QtMessageBoxes::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                               unsigned type) {
    CenteredMessageBox box(ToWidget(owner), m_screen);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon(IconOf(type));
    const bool okCancel = (type & 0x000F) == MB_OKCANCEL;
    box.setStandardButtons(okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if (type & MB_SYSTEMMODAL)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

} // namespace platform
