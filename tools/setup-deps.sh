#!/bin/sh
# Installs the Debian packages that building, running and testing Quaylet need;
# with --tests also those only the tests use (Wine, for the Windows programs'
# end-to-end test), which running the dock never needs.
# As root it runs apt-get; otherwise it prints the one command to run and fails.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git
qt6-base-dev qt6-svg-dev libqt6svg6 libxcb1-dev libgl-dev libsdl2-dev libglib2.0-dev
shared-mime-info fonts-dejavu-core
xvfb xauth openbox xdotool x11-utils x11-apps imagemagick xclip
clang libclang-rt-14-dev clang-format python3
binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 icoutils
libgtest-dev libgmock-dev libbenchmark-dev valgrind
wbar desktop-file-utils dpkg-dev dbus-daemon dbus-bin at-spi2-core file groff-base procps libxcb-damage0-dev libxcb-xtest0-dev
pcmanfm x11-xserver-utils adwaita-icon-theme libglib2.0-bin gtk-update-icon-cache acl"
TEST_PACKAGES="wine wine64"
[ "${1:-}" = --tests ] && PACKAGES="$PACKAGES $TEST_PACKAGES"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Quaylet needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install --no-install-recommends$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "Installing:$missing"
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
