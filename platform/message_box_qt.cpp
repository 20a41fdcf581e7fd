#include "platform/message_box_qt.h"

#include "platform/qt_text.h"
#include "platform/qt_window.h"

#include <QMessageBox>

namespace platform {

int QtMessageBoxes::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                               unsigned type) {
    QMessageBox box(ToWidget(owner));
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    box.setIcon((type & 0x00F0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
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
