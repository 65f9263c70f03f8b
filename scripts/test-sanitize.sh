#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize (or $TARVO_SANITIZE_BUILD_DIR)
# and runs the tests that need no X display there. Any report fails the test
# it comes from: ASan and UBSan stop the program at the first finding, and
# LeakSanitizer reports leaks when the program ends. Extra arguments go to ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TARVO_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
bash "$ROOT/scripts/install-deps.sh"
# The build runs sanitized tools too (the program pictures): same options.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan-suppressions.txt:print_suppressions=0"
TARVO_BUILD_DIR="$BUILD" bash "$ROOT/scripts/build.sh" -DTARVO_WERROR=ON -DTARVO_SANITIZE=ON
cd "$BUILD"
# Left out: the tests that open real windows (gui, quick, xvfb, 1366x768,
# gallery) and the leak check that runs under valgrind, which cannot run a
# sanitized program.
SKIP='(gui|quick|xvfb|1366x768|gallery|leakcheck)'
# The program's and the tester's window tests (Tarvotest_*, Morvast_*) still
# report leaks of image providers and pictures of result pages made without
# a QML engine, and of Qt Quick's pictures at teardown: they run with the
# address and undefined-behaviour checks but without the leak check until
# those are sorted out. Every other test runs with all three.
ctest --output-on-failure -j "$(nproc)" -E "$SKIP|^Tarvotest_|^Morvast_" "$@"
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -j "$(nproc)" -R '^(Tarvotest|Morvast)_' -E "$SKIP" "$@"
