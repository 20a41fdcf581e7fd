#!/bin/sh
# quaylet-icon as a user runs it: counts, listings, extraction to PNG and
# the exit status of each failure, and the cost of hostile files counted in
# PNG decodes by a preloaded counter and held to a limit of address space.
# Usage: quaylet_icon_test.sh QUAYLET_ICON FIXTURE_DIR PNG_DECODE_COUNTER AS_LIMIT
# AS_LIMIT is the address space, in bytes, the tool gets for a compressed
# image that would inflate to 1 GiB, or "none" (AddressSanitizer reserves
# terabytes of it at start).
set -u
tool=$1
fx=$2
counter=$3
as_limit=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work" XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/none"
export QUAYLET_WINDIR="$work/windows" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$work/run"
. "$(dirname "$0")/../../support/checks.sh"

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

# Hostile files, made here: each costs at most one decode, and a PNG whose
# chunks do not fit inside it none.
byte() { printf "\\$(printf %o $(($1 & 255)))"; }
be32() { byte $(($1 >> 24)); byte $(($1 >> 16)); byte $(($1 >> 8)); byte "$1"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
png_head() { # WIDTH HEIGHT: the signature and the IHDR of an 8-bit RGBA image
    printf '\211PNG\r\n\032\n'; be32 13; printf IHDR; be32 "$1"; be32 "$2"; printf '\010\006\0\0\0'; be32 0
}
chunk_head() { be32 "$1"; printf '%s' "$2"; } # LENGTH TYPE
iend() { chunk_head 0 IEND; be32 0; }
# A text chunk claiming 2 GB in a file of 50 bytes.
{ png_head 1 1; chunk_head 2147483647 tEXt; printf 'Comment\0x'; } >"$work/text_2g.png"
# A few bytes claiming 100000 x 100000 pixels.
{ png_head 100000 100000; chunk_head 8 IDAT; head -c 12 /dev/zero; iend; } >"$work/huge.png"
# 512 entries sharing one 8 MB PNG that fails to decode (no valid CRC).
entries=512 data=$((8 * 1024 * 1024 - 4096))
{
    le16 0; le16 1; le16 $entries
    i=0
    while [ $i -lt $entries ]; do
        printf '\0\0\0\0'; le16 1; le16 32; le32 $((33 + 12 + data + 12)); le32 $((6 + 16 * entries))
        i=$((i + 1))
    done
    png_head 1024 1024; chunk_head $data IDAT; head -c $((data + 4)) /dev/zero; iend
} >"$work/many.ico"
check "text 2 GB is a PNG of" 50 "$(wc -c <"$work/text_2g.png")"
check "many is an ico of entries" "0: 1024x1024 32bpp png" "$("$tool" list "$work/many.ico" | cut -d, -f1)"

decodes() { # FILE: "STATUS DECODES" of extracting its first icon
    rm -f "$work/decodes"
    PNG_DECODE_COUNT="$work/decodes" LD_PRELOAD="$counter" "$tool" extract "$1" 0 "$work/d.png" \
        >/dev/null 2>&1
    echo "$? $(cat "$work/decodes")"
}
check "decodes of png.ico" "0 1" "$(decodes "$fx/png.ico")"
check "decodes of wide.png" "0 1" "$(decodes "$fx/wide.png")"
check "decodes of a 2 GB text chunk" "1 0" "$(decodes "$work/text_2g.png")"
check "decodes of 100000 x 100000" "1 0" "$(decodes "$work/huge.png")"
check "decodes of 512 failing entries" "1 1" "$(decodes "$work/many.ico")"

# A compressed SVG shows as its text does; one that would inflate to 1 GiB
# of blanks inside a comment (gzip members of 1 MiB each, 1 MB in all) is
# no picture, and costs little.
check "extract svgz" 0 "$(status "$tool" extract "$fx/image.svgz" 0 "$work/svgz.png")"
"$tool" extract "$fx/image.svg" 0 "$work/svg.png"
check "svgz as its text" same "$(cmp -s "$work/svgz.png" "$work/svg.png" && echo same || echo different)"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!--' | gzip -9n >"$work/blanks.svgz"
head -c 1048576 /dev/zero | tr '\0' ' ' | gzip -9n >"$work/mib.gz"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    cat "$work/mib.gz" "$work/mib.gz" >"$work/mib2.gz" && mv "$work/mib2.gz" "$work/mib.gz"
done
cat "$work/mib.gz" >>"$work/blanks.svgz"
printf -- '--><rect width="10" height="10"/></svg>' | gzip -9n >>"$work/blanks.svgz"
limited() { if [ "$as_limit" = none ]; then "$@"; else prlimit --as="$as_limit" "$@"; fi; }
check "count blanks" 1 "$("$tool" count "$work/blanks.svgz")"
check "extract blanks" 1 "$(status limited "$tool" extract "$work/blanks.svgz" 0 "$work/blanks.png")"
check "blanks: nothing written" no "$([ -e "$work/blanks.png" ] && echo yes || echo no)"

check "no arguments" 2 "$(status "$tool")"
check "unknown command" 2 "$(status "$tool" show "$fx/three.exe")"
check "count extra argument" 2 "$(status "$tool" count "$fx/three.exe" 1)"
check "extract bad index" 2 "$(status "$tool" extract "$fx/three.exe" one "$work/x.png")"
check "extract negative index" 2 "$(status "$tool" extract "$fx/three.exe" -1 "$work/x.png")"
check "help" 0 "$(status "$tool" --help)"

checks_end
