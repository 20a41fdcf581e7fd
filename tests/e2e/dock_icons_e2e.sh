#!/bin/sh
# Icons on the real dock at device pixel ratio 2, in a plain openbox
# session (no XDG_CURRENT_DESKTOP, no Qt platform theme): a theme SVG, a
# theme PNG, an SVG file and a PNG file each fill the same 64 x 64 pixel
# square as the PNG file does, and pcmanfm's desktop entry shows its icon
# from the installed theme. Pixels are read back from the X server.
here=$(dirname "$0")
. "$here/x11_session.sh"
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME XDG_DATA_DIRS
export XDG_DATA_HOME="$HOME/.local/share" QT_SCALE_FACTOR=2
share=$XDG_DATA_HOME

solid_svg() { # FILE: a square of one colour that fills its canvas
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">%s</svg>\n' \
        '<rect width="48" height="48" fill="#3050d0"/>' >"$1"
}
mkdir -p "$share/icons/hicolor/scalable/apps" "$share/icons/hicolor/48x48/apps" "$share/applications"
solid_svg "$share/icons/hicolor/scalable/apps/e2e-vector.svg"
convert -size 48x48 xc:'#3050d0' "$share/icons/hicolor/48x48/apps/e2e-bitmap.png"
solid_svg "$work/solid.svg"
convert -size 48x48 xc:'#3050d0' "$work/solid.png"
for name in e2e-vector e2e-bitmap; do
    printf '[Desktop Entry]\nType=Application\nName=%s\nIcon=%s\nExec=true\n' "$name" "$name" \
        >"$share/applications/$name.desktop"
done
write_ini '[Main Dock]' 'Number Of Items=5' \
    "Item #1=$work/solid.png,0,/bin/true,,,,0,1~" \
    "Item #2=e2e-vector.desktop,0,/bin/true,,,,0,1~" \
    "Item #3=e2e-bitmap.desktop,0,/bin/true,,,,0,1~" \
    "Item #4=$work/solid.svg,0,/bin/true,,,,0,1~" \
    "Item #5=pcmanfm.desktop,0,/bin/true,,,,0,1~"

start_x 1024x768x24
start_dock
wait_for_dock
sleep 0.5
set -- $(geometry_of "$window")
x=$1 y=$2 side=$3
[ "$side" = 100 ] || fail "the dock is $side pixels wide at ratio 2, not 100"
import -window root "$work/screen.png" || fail "no screenshot"

# "LEFT TOP WIDTH HEIGHT" of the pixels of button N (0 is the Run button)
# that differ from its face, inside its bevel.
icon_box() {
    top=$((y + $1 * side))
    convert "$work/screen.png" -crop "${side}x${side}+${x}+${top}" +repage -depth 8 txt:- |
        awk -F'[ ,:]+' -v side="$side" '
            NR == 1 { next }
            { px[$1, $2] = $0 ~ /#/ ? substr($0, index($0, "#"), 7) : "" }
            END {
                face = px[10, 10]; l = side; t = side; r = -1; b = -1
                for (i = 8; i < side - 8; i++) for (j = 8; j < side - 8; j++)
                    if (px[i, j] != face) {
                        if (i < l) l = i; if (i > r) r = i; if (j < t) t = j; if (j > b) b = j
                    }
                if (r < 0) print "none"; else print l, t, r - l + 1, b - t + 1
            }'
}

reference=$(icon_box 1)
[ "$reference" = "18 18 64 64" ] || fail "the PNG file's icon is at $reference, not 18 18 64 64"
for n in 2 3 4; do
    box=$(icon_box $n)
    [ "$box" = "$reference" ] || fail "item $n's icon is at $box, the PNG file's at $reference"
done
set -- $(icon_box 5)
[ "$1" != none ] && [ "$3" -ge 48 ] && [ "$4" -ge 48 ] ||
    fail "pcmanfm's entry shows no icon of its size: $*"
echo "1 passed, 0 failed"
