#!/bin/sh
# Makes the wine prefix that the Windows tests share, once: an existing one
# is kept. wineboot runs with a display, on its own Xvfb: a prefix made
# without one fails at the next start.
set -eu
if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.corvella-ready" ]; then
    exit 0
fi
rm -rf "$WINEPREFIX"
xvfb-run -a sh -c 'wineboot --init && wineserver --wait'
touch "$WINEPREFIX/.corvella-ready"
