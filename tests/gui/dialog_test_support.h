#pragma once
// What the dialog tests share: the recording stand-ins of the services
// whose effect a test cannot watch, and a way to drive a modal dialog by
// its controls' ids once it is shown.

#include "platform/window/widget_handle.h"
#include "recording_services.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace dialogtest {

// Calls DRIVE with the active modal widget as soon as it is a W.
template <class W> void WhenModal(std::function<void(W*)> drive) {
    QTimer::singleShot(10, [drive] {
        if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget()))
            drive(widget);
        else
            WhenModal<W>(drive);
    });
}

// Control ID of DIALOG as the widget it is made of.
template <class W> W* Control(QWidget* dialog, int id) {
    return dialog->findChild<W*>(QString::number(id));
}

} // namespace dialogtest
