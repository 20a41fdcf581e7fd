#pragma once
// The dialog font and dialog units, private to the class library. Units
// are converted as Windows does: the base units are the average width of
// "A".."Z" "a".."z" and the height of the dialog font; a horizontal unit is
// a quarter of the first, a vertical one an eighth of the second.

#include "res/dialogs.h"

#include <QFont>
#include <QRect>

class QStyle;

namespace ui {

struct DialogUnits {
    int baseX = 0;
    int baseY = 0;

    // RECT of a template in pixels, each side rounded as MulDiv rounds.
    QRect ToPixels(const res::DialogRect& rect) const;
};

struct DialogFont {
    QFont font;
    DialogUnits units;
};

// The base units of FONT, in logical pixels.
DialogUnits BaseUnits(const QFont& font);

// The font of every dialog: the templates' face at their size where it is
// installed; otherwise DejaVu Sans at the smallest size from 8 points up,
// in half points, at which every text of every template fits its control.
// Chosen once, on first use, after the application exists.
const DialogFont& ChooseDialogFont();

// Whether the text of CONTROL fits its rectangle when drawn in FONT with
// UNITS by STYLE: frames, indicators and margins of the control included,
// wrapped onto the lines the rectangle holds where the control wraps.
bool TextFits(const res::DialogControl& control, std::string_view text, const QFont& font,
              const DialogUnits& units, const QStyle& style);

// The text a control shows for TEXT: "&" before a mnemonic dropped, "&&"
// as one "&".
QString VisibleText(std::string_view text);

} // namespace ui
