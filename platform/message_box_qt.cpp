/*
 * Shows a modal QMessageBox set up from the MB_ flags and turns the button chosen back into IDOK
 * or IDCANCEL.
 */
#include "platform/message_box_qt.h"

#include "platform/qt_text.h"
#include "platform/qt_window.h"

#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon IconOf(unsigned type) {
    // The icon is one value within these four bits, not separate flags: 0x1031 gives 0x0030, a
    // warning.
    switch (type & 0x00F0) {
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageBoxes::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                               unsigned type) {
    QMessageBox box(ToWidget(owner));
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon(IconOf(type));
    const bool okCancel = (type & 0x000F) == MB_OKCANCEL;
    box.setStandardButtons(okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // A box with OK alone returns IDOK even when dismissed with Escape; with both buttons Escape
    // counts as Cancel.
    box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if (type & MB_SYSTEMMODAL)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

} // namespace platform
