#!/bin/sh
# Installs the Debian packages Quaylet needs, by what is about to be done:
#   setup-deps.sh           building the dock and running it (`make run`,
#                           with a private X server where there is no display)
#   setup-deps.sh --tests   also the checks, the tests, the benchmarks and the
#                           Debian package (`make lint`, `make test`)
# As root it runs apt-get; otherwise it prints the one command to run and
# fails. While another program holds the package manager's lock (the daily
# unattended upgrade, another install) it waits, up to QUAYLET_APT_WAIT
# seconds (600), and says so.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-svg-dev libqt6svg6 libxcb1-dev libgl-dev libsdl2-dev libglib2.0-dev
zlib1g-dev shared-mime-info fonts-dejavu-core
xvfb openbox x11-utils imagemagick"
TEST_PACKAGES="git python3 clang-format clang libclang-rt-14-dev
libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev libxcb-xtest0-dev valgrind
xdotool x11-apps x11-xserver-utils xclip procps file acl
binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 icoutils wine wine64
dbus-daemon dbus-bin at-spi2-core libglib2.0-bin
desktop-file-utils groff-base dpkg-dev
pcmanfm adwaita-icon-theme gtk-update-icon-cache wbar"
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

wait_seconds=${QUAYLET_APT_WAIT:-600}
deadline=$(($(date +%s) + wait_seconds))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# apt_get ARGUMENT...: apt-get, again every few seconds while a lock of the
# package manager (the lists, the download cache, dpkg's) is held by
# another program, until the deadline.
apt_get() {
    said=""
    while :; do
        if apt-get "$@" 2>"$errors"; then
            cat "$errors" >&2
            return 0
        fi
        if ! grep -q -e 'Could not get lock' -e 'Unable to lock' -e 'Unable to acquire' "$errors"; then
            cat "$errors" >&2
            return 1
        fi
        holder=$(sed -n 's/.*It is held by \(process [0-9]* ([^)]*)\).*/\1/p' "$errors" | head -n 1)
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "The package manager stayed locked for ${wait_seconds} s${holder:+, by $holder};" \
                "nothing was installed. Try again once it is done." >&2
            return 1
        fi
        [ -n "$said" ] ||
            echo "Waiting up to ${wait_seconds} s for the package manager's lock${holder:+, held by $holder}..." >&2
        said=1
        sleep 3
    done
}

export DEBIAN_FRONTEND=noninteractive
echo "Installing:$missing"
apt_get update -qq
# shellcheck disable=SC2086
apt_get install -y -qq --no-install-recommends $missing
