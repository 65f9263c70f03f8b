#!/usr/bin/env bash
# Runs a GUI test on its own virtual X display of 1920 x 1080, rendered by Mesa.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
