#include "ui/dialog_controls.h"

#include "platform/icons/icon_painting.h"
#include "platform/screen/screen.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <qdrawutil.h>
#include <utility>

namespace ui {

IconView::IconView(QWidget* parent) : QWidget(parent) {
    // Icons show whole at the system icon size, as the icon control does.
    setMinimumSize(platform::GetSystemMetrics(platform::SM_CXICON),
                   platform::GetSystemMetrics(platform::SM_CYICON));
}

platform::HICON IconView::SetIcon(const platform::Icons& icons, platform::HICON icon) {
    m_icons = &icons;
    const platform::HICON previous = std::exchange(m_icon, icon);
    update();
    return previous;
}

void IconView::paintEvent(QPaintEvent*) {
    if (!m_icons || m_icon == platform::kNoIcon)
        return;
    QPainter painter(this);
    platform::DrawIcon(painter, 0, 0, *m_icons, m_icon);
}

GroupBox::GroupBox(const QString& title, int captionInset, QWidget* parent)
    : QGroupBox(title, parent), m_captionInset(captionInset) {}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
    const QRect caption(m_captionInset, 0, metrics.size(Qt::TextShowMnemonic, title()).width(),
                        metrics.height());
    painter.save();
    if (!title().isEmpty()) {
        // The frame stops a little short of either end of the caption.
        const int gap = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
        painter.setClipRegion(QRegion(rect()) - caption.adjusted(-gap, 0, gap, 0));
    }
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    painter.restore();
    const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    style()->drawItemText(&painter, caption,
                          Qt::AlignLeft | Qt::AlignTop |
                              (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
                          palette(), isEnabled(), title(), QPalette::WindowText);
}

namespace {

qsizetype FirstLineBreak(const QString& text) {
    const auto at = std::find_if(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    return at == text.end() ? -1 : at - text.begin();
}

} // namespace

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    const qsizetype cut = FirstLineBreak(input);
    if (cut < 0)
        return Acceptable;
    // The text held no break before, and the cursor stands at the end of
    // what came in: from the first break up to the cursor is the rest of
    // the new text.
    input.remove(cut, std::max<qsizetype>(pos, cut) - cut);
    // A break left after the cursor (an input method's cursor) ends the line.
    if (const qsizetype rest = FirstLineBreak(input); rest >= 0)
        input.truncate(rest);
    pos = static_cast<int>(std::min(cut, input.size()));
    return Acceptable;
}

} // namespace ui
