#!/usr/bin/env bash
# Runs one test executable (or any command) in a real X window system on a
# virtual display, for tests that need real windows or screenshots.
#   tests/run-gui.sh build/tests/bin/Tarvotest_test_something [gtest args]
# The offscreen platform that CTest sets is replaced by xcb; Mesa renders in
# software (shadow and mask effects); the CJK font (fonts-wqy-microhei,
# installed by scripts/install-deps.sh) renders Chinese.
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
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
