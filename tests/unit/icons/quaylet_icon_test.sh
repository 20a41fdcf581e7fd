#!/bin/sh
# quaylet-icon as a user runs it: counts, listings, extraction to PNG and
# the exit status of each failure.
# Usage: quaylet_icon_test.sh QUAYLET_ICON FIXTURE_DIR
set -u
tool=$1
fx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work" XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/none"
export QUAYLET_WINDIR="$work/windows" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$work/run"
failures=0
passes=0

check() { # NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fi
}

status() { "$@" >/dev/null 2>&1; echo $?; }

# The width and height fields of a PNG's IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

check "count three.exe" 3 "$("$tool" count "$fx/three.exe")"
check "count ne" 3 "$("$tool" count "$fx/icons16.icl")"
check "count plain.exe" 0 "$("$tool" count "$fx/plain.exe")"
check "count missing" 0 "$("$tool" count "$work/missing.ico")"
check "count program" 1 "$("$tool" count quaylet.exe)"
check "count bmp" 1 "$("$tool" count "$fx/image.bmp")"
check "count svgz" 1 "$("$tool" count "$fx/image.svgz")"
check "list ico" "0: 32x32 8bpp, 32x32 32bpp png" "$("$tool" list "$fx/png.ico")"
check "list pe" "0: 16x16 32bpp, 32x32 1bpp, 32x32 4bpp, 32x32 8bpp, 32x32 24bpp, 48x48 32bpp
1: 16x16 8bpp, 48x48 4bpp, 48x48 8bpp, 64x64 32bpp, 256x256 32bpp png
2: 16x16 4bpp, 24x24 8bpp, 24x24 4bpp" "$("$tool" list "$fx/three.exe")"
check "list image" "0: image" "$("$tool" list "$fx/wide.png")"
check "list program" "0: image" "$("$tool" list quaylet.exe)"
check "list nothing" "" "$("$tool" list "$fx/plain.exe")"

check "extract status" 0 "$(status "$tool" extract "$fx/three.exe" 1 "$work/one.png")"
check "extract png size" 32x32 "$(png_size "$work/one.png")"
check "extract image" 0 "$(status "$tool" extract "$fx/wide.png" 0 "$work/wide.png")"
check "extract image size" 32x32 "$(png_size "$work/wide.png")"
check "extract beyond count" 1 "$(status "$tool" extract "$fx/three.exe" 3 "$work/none.png")"
check "nothing written" no "$([ -e "$work/none.png" ] && echo yes || echo no)"
check "extract unwritable" 1 "$(status "$tool" extract "$fx/three.exe" 0 "$work/no/such/dir.png")"
check "extract no icon file" 1 "$(status "$tool" extract "$fx/image.svg.missing" 0 "$work/x.png")"
check "extract message" "quaylet-icon: $fx/three.exe has no icon 7" \
    "$("$tool" extract "$fx/three.exe" 7 "$work/x.png" 2>&1)"

# An icon is the same picture whatever the screen's ratio: a theme icon, an
# SVG and a PNG file come out of the ratio-2 tool as they come at ratio 1.
theme="$work/share/icons/hicolor"
mkdir -p "$theme/scalable/apps" "$work/share/applications"
printf '[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n' \
    >"$theme/index.theme"
cp "$fx/image.svg" "$theme/scalable/apps/tool-vector.svg"
printf '[Desktop Entry]\nType=Application\nIcon=tool-vector\n' >"$work/share/applications/tool-vector.desktop"
for source in "$work/share/applications/tool-vector.desktop" "$fx/image.svg" "$fx/wide.png"; do
    for ratio in 1 2; do
        QT_SCALE_FACTOR=$ratio "$tool" extract "$source" 0 "$work/at$ratio.png"
    done
    check "same picture at ratio 2: ${source##*/}" same \
        "$(cmp -s "$work/at1.png" "$work/at2.png" && echo same || echo different)"
done

# icoutils reads the same programs and libraries independently: the counts agree.
for f in one.exe three.exe icons32.dll icons16.icl plain.exe; do
    check "count $f as wrestool" "$(wrestool -l "$fx/$f" 2>/dev/null | grep -c -- '--type=14')" \
        "$("$tool" count "$fx/$f")"
done

check "no arguments" 2 "$(status "$tool")"
check "unknown command" 2 "$(status "$tool" show "$fx/three.exe")"
check "count extra argument" 2 "$(status "$tool" count "$fx/three.exe" 1)"
check "extract bad index" 2 "$(status "$tool" extract "$fx/three.exe" one "$work/x.png")"
check "extract negative index" 2 "$(status "$tool" extract "$fx/three.exe" -1 "$work/x.png")"
check "help" 0 "$(status "$tool" --help)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
