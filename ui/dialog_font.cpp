/*
 * Turns the dialog templates' font and units into pixels. The font is chosen once: the first
 * template's own face if installed, otherwise a fallback face tried at growing sizes until the
 * texts of all templates fit their controls. Each trial derives base units from the font, scales
 * the control rectangles with them and measures the visible text against the scaled box, so box
 * and text grow together. The chosen font and its units are kept as a pair, because rectangles
 * scaled with another font's units would not match the text drawn in them.
 */
#include "ui/dialog_font.h"

#include "platform/text/text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace ui {
namespace {

constexpr const char* kFallbackFace = "DejaVu Sans";
constexpr qreal kSmallestPoints = 8.0;
constexpr qreal kLargestPoints = 16.0;

// Windows' MulDiv: the product divided with rounding half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    // The product is taken in 64 bits so that it cannot overflow int. Adding half before the
    // truncating division rounds: 2 * 7 / 4 is 3.5, and (14 + 2) / 4 gives 4; for -2 the result is
    // -4.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

bool EveryTextFits(const QFont& font, const DialogUnits& units, const QStyle& style) {
    for (const res::DialogTemplate& dialog : res::DialogTemplates()) {
        for (const res::DialogControl& control : dialog.controls) {
            if (!TextFits(control, control.text, font, units, style))
                return false;
        }
    }
    return true;
}

DialogFont Choose() {
    const res::DialogTemplate& first = res::DialogTemplates().front();
    const QString face = QString::fromUtf8(first.fontName.data(), first.fontName.size());
    // The face must match an installed family name exactly; the fit of the texts is then not
    // tested.
    if (QFontDatabase::families().contains(face)) {
        QFont font(face);
        font.setPointSize(first.fontPoints);
        return {font, BaseUnits(font)};
    }
    const QStyle& style = *QApplication::style();
    QFont font(kFallbackFace);
    // Half points are exact in binary, so 16.0 itself is tried. The units are measured anew at
    // each size. If no size fits, the smallest is used.
    for (qreal points = kSmallestPoints; points <= kLargestPoints; points += 0.5) {
        font.setPointSizeF(points);
        const DialogUnits units = BaseUnits(font);
        if (EveryTextFits(font, units, style))
            return {font, units};
    }
    font.setPointSizeF(kSmallestPoints);
    return {font, BaseUnits(font)};
}

} // namespace

// The edges are rounded, not the width, so rectangles that share an edge in units share it in
// pixels. With baseX 7, one unit at x 1 spans pixels 2 to 4, and one unit at x 2 spans 4 to 5.
QRect DialogUnits::ToPixels(const res::DialogRect& rect) const {
    const int left = MulDiv(rect.x, baseX, 4);
    const int top = MulDiv(rect.y, baseY, 8);
    const int right = MulDiv(rect.x + rect.cx, baseX, 4);
    const int bottom = MulDiv(rect.y + rect.cy, baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}

// An advance of 390 pixels gives 390 / 26 = 15 and (15 + 1) / 2 = 8 for an average of 7.5.
DialogUnits BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of the 52 letters, rounded to the nearest pixel.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

const DialogFont& ChooseDialogFont() {
    static const DialogFont chosen = Choose();
    return chosen;
}

QString VisibleText(std::string_view text) {
    const QString raw = platform::ToQString(text);
    QString shown;
    shown.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // The character after an "&" is copied unexamined, which turns "&&" into "&". An "&" at
        // the very end has nothing to mark and stays: "A&&B&" gives "A&B&".
        if (raw[i] == u'&' && i + 1 < raw.size())
            ++i;
        shown += raw[i];
    }
    return shown;
}

bool TextFits(const res::DialogControl& control, std::string_view text, const QFont& font,
              const DialogUnits& units, const QStyle& style) {
    using K = res::ControlKind;
    const QRect box = units.ToPixels(control.rect);
    const QFontMetrics metrics(font);
    const QString shown = VisibleText(text);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
    switch (control.kind) {
    case K::kStaticLeft:
    case K::kStaticCenter:
    case K::kStaticRight: {
        // The huge height leaves only the width to limit wrapping, so the result shows how tall
        // the wrapped lines really are. A single word wider than the box shows up in the width.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, shown);
        return needed.width() <= box.width() && needed.height() <= box.height();
    }
    case K::kPushButton:
    case K::kDefPushButton:
        return textWidth + style.pixelMetric(QStyle::PM_ButtonMargin) + frame <= box.width() &&
               metrics.height() + frame <= box.height();
    case K::kAutoCheckBox:
        return style.pixelMetric(QStyle::PM_IndicatorWidth) +
                       style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + textWidth <=
                   box.width() &&
               std::max(metrics.height(), style.pixelMetric(QStyle::PM_IndicatorHeight)) <=
                   box.height();
    case K::kAutoRadioButton:
        return style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + textWidth <=
                   box.width() &&
               std::max(metrics.height(), style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)) <=
                   box.height();
    case K::kGroupBox:
        // The title sits one character in from either corner.
        return textWidth + 2 * units.baseX <= box.width() && metrics.height() <= box.height();
    case K::kEdit:
        // One line of text, the frame and the line edit's own margin.
        return textWidth + frame <= box.width() && metrics.height() + frame <= box.height();
    case K::kListBox:
        // The text is not looked at; one row inside the frame must fit.
        return metrics.height() + frame <= box.height();
    case K::kIcon:
        return true;
    }
    return false;
}

} // namespace ui
