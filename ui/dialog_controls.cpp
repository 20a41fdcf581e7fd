#include "ui/dialog_controls.h"

#include "platform/screen.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace ui {

IconView::IconView(QWidget* parent) : QWidget(parent) {
    // Icons show whole at the system icon size, as the icon control does.
    setMinimumSize(platform::GetSystemMetrics(platform::SM_CXICON),
                   platform::GetSystemMetrics(platform::SM_CYICON));
}

platform::HICON IconView::SetIcon(const platform::QtIcons* icons, platform::HICON icon) {
    m_icons = icons;
    const platform::HICON previous = std::exchange(m_icon, icon);
    update();
    return previous;
}

void IconView::paintEvent(QPaintEvent*) {
    if (!m_icons || m_icon == platform::kNoIcon)
        return;
    QPainter painter(this);
    m_icons->DrawIcon(painter, 0, 0, m_icon);
}

bool MnemonicGroupBox::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && m_target) {
        m_target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QGroupBox::event(event);
}

} // namespace ui
