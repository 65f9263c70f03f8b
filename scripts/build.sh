#!/usr/bin/env bash
# Configures and builds everything into ./build (or $TARVO_BUILD_DIR).
# Extra arguments go to CMake, e.g. -DTARVO_WERROR=ON.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TARVO_BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD" -j "$(nproc)"
