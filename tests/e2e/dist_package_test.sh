#!/bin/sh
# Builds the Debian package from the build tree with CPack, inspects it, and
# installs and purges it on this machine, checking that the purge leaves
# nothing behind. It changes the machine's package set, so it runs only as
# root, never while a quaylet package is installed, one run at a time, and it
# purges what it installed however it ends.
# Usage: dist_package_test.sh BUILD_DIR
set -eu
. "$(dirname "$0")/dist_common.sh"

build=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi

# One run at a time on this machine, whichever build tree it comes from.
lockdir=/run/lock
[ -d "$lockdir" ] || lockdir=/tmp
exec 9>"$lockdir/quaylet-package-test.lock"
flock -w 600 9 || fail "another package test holds the lock"

installed() {
    dpkg-query -W -f='${db:Status-Status}' quaylet 2>/dev/null | grep -qv '^not-installed$'
}
if installed; then
    echo "SKIP: a quaylet package is installed on this machine; it is left alone"
    exit 77
fi

while read -r path; do
    if [ -e "/usr/$path" ]; then
        echo "SKIP: /usr/$path exists on this machine; the package would replace it"
        exit 77
    fi
done <<EOF
$(dist_expected_files)
EOF

tmp=$(mktemp -d)
ours=""
cleanup() {
    [ -z "$ours" ] || dpkg --purge quaylet >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$tmp"/package/quaylet_*.deb) || fail "cpack made no quaylet_*.deb"

# The control fields: dependencies found by dpkg-shlibdeps, plus the plugin
# that no binary links, openbox recommended, Wine suggested.
dpkg-deb -I "$deb" >"$tmp/info" || fail "dpkg-deb -I"
field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = quaylet ] || fail "package name: $(field Package)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
[ "$(field Recommends)" = openbox ] || fail "Recommends: $(field Recommends)"
[ "$(field Suggests)" = wine ] || fail "Suggests: $(field Suggests)"
for dependency in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libglib2.0-0 libsdl2-2.0-0 \
    libxcb1 libqt6svg6; do
    field Depends | tr ',' '\n' | grep -q "^ *$dependency\b" ||
        fail "Depends lacks $dependency: $(field Depends)"
done

# The files: the same as an installation under /usr, owned by root, the
# programs executable.
dpkg-deb -c "$deb" >"$tmp/contents" || fail "dpkg-deb -c"
dist_expected_files | sed 's|^|usr/|' >"$tmp/expected"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$tmp/contents" | sort >"$tmp/actual"
same_lines "packaged files" "$tmp/expected" "$tmp/actual"
awk '$1 !~ /^d/ && $2 != "root/root" { print; bad = 1 } END { exit bad }' "$tmp/contents" >&2 ||
    fail "packaged files not owned by root"
awk '$1 !~ /^d/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x" { print; bad = 1 } END { exit bad }' \
    "$tmp/contents" >&2 || fail "packaged programs not executable"

# What of quaylet the machine holds outside the package, to compare with
# after the purge.
snapshot() {
    find /usr /etc /var/lib/dpkg/info -name '*quaylet*' 2>/dev/null | sort
}
snapshot >"$tmp/before"

ours=1
dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i"; }
[ "$(dpkg-query -W -f='${db:Status-Abbrev}' quaylet)" = "ii " ] || fail "the package is not installed"
dpkg -L quaylet >"$tmp/listed"
while read -r path; do
    [ -e "/usr/$path" ] || fail "/usr/$path is not installed"
    grep -qx "/usr/$path" "$tmp/listed" || fail "dpkg -L does not list /usr/$path"
done <<EOF
$(dist_expected_files)
EOF
QUAYLET_WINDIR=$tmp/windir /usr/bin/quaylet-profile --help >/dev/null ||
    fail "the packaged quaylet-profile does not run"

dpkg --purge quaylet >"$tmp/purge.log" 2>&1 || { cat "$tmp/purge.log" >&2; fail "dpkg --purge"; }
ours=""
! installed || fail "the package is still known after the purge"
while read -r path; do
    [ "$path" = /. ] || [ -d "$path" ] || [ ! -e "$path" ] || fail "$path was left behind"
done <"$tmp/listed"
snapshot >"$tmp/after"
same_lines "quaylet files on the machine before and after" "$tmp/before" "$tmp/after"
echo "PASS"
