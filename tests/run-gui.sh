#!/usr/bin/env bash
# Runs one test executable (or any command) in a real X window system on a
# virtual display, for tests that need real windows or screenshots.
#   tests/run-gui.sh build/tests/bin/Tarvotest_test_something [gtest args]
# The offscreen platform that CTest sets is replaced by xcb; Mesa renders in
# software (shadow and mask effects); the CJK font (fonts-wqy-microhei,
# installed by scripts/install-deps.sh) renders Chinese.
# TARVO_SCREEN sets the screen size (default 1920x1080); TARVO_WM=openbox runs
# the program under that window manager, so that windows get title bars and
# borders as on a desktop.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <test executable> [arguments]" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TARVO_BUILD_DIR:-$ROOT/build}"
export TARVO_APP_DIR="${TARVO_APP_DIR:-$BUILD/bin}"
export TARVO_SOURCE_DIR="${TARVO_SOURCE_DIR:-$ROOT}"
export QML2_IMPORT_PATH="${QML2_IMPORT_PATH:-$BUILD/bin}"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
SCREEN="${TARVO_SCREEN:-1920x1080}"
if [ "${TARVO_WM:-}" = "openbox" ]; then
  if ! command -v openbox >/dev/null; then
    echo "openbox is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  # The window manager first; the test once it has taken the screen.
  exec xvfb-run -a -s "-screen 0 ${SCREEN}x24 -nolisten tcp" \
    bash -c 'openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 1; "$@"; rc=$?; kill "$wm" 2>/dev/null; exit $rc' run-gui "$@"
fi
exec xvfb-run -a -s "-screen 0 ${SCREEN}x24 -nolisten tcp" "$@"
