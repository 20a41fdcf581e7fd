/*
 * Gets the picture matching the painter's pixel ratio from the icon service, wraps its pixels in a
 * QImage and scales that into a square of kIconSide logical units.
 */
#include "platform/icons/icon_painting.h"
#include "platform/icons/icon_source_qt.h"
#include "platform/screen/screen.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace platform {

void DrawIcon(QPainter& painter, int x, int y, const Icons& icons, HICON icon) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const IconPicture picture = icons.Picture(icon, ratio);
    if (!picture.bits)
        return;
    // The service's pixels drawn where they lie, without a copy.
    const QImage image(picture.bits, picture.width, picture.height, picture.bytesPerLine,
                       QImage::Format_ARGB32_Premultiplied);
    // The smoothing hint would otherwise stay set for whatever the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(x, y, kIconSide, kIconSide), image);
    painter.restore();
}

} // namespace platform
