#!/bin/sh
# `make run`: the dock window arrives with a later change; until then this
# shows the profile tool, which works on the dock's own quaylet.ini.
set -eu
exec build/quaylet-profile --help
