#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test label (unit, integration, keyring, ui).
# Usage: scripts/test.sh [PRESET]   (default preset: ci; "asan" runs the core and CLI tests under sanitizers)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-ci}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$preset"
case "$preset" in
  asan) build_dir="$root/build/asan" ;;
  *) build_dir="$root/build/default" ;;
esac
cd "$build_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
ctest --output-on-failure -j "$(nproc)" -LE 'keyring|ui' || status=1
if ctest -N -L keyring | grep -q 'Total Tests: [1-9]'; then
  bash "$root/scripts/with-keyring.sh" ctest --output-on-failure -L keyring || status=1
fi
if ctest -N -L ui | grep -q 'Total Tests: [1-9]'; then
  # The GL and font stacks under a real display unload libraries that keep allocations, which LeakSanitizer
  # can then no longer name or suppress; the UI runs keep every other sanitizer check.
  ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" xvfb-run -a ctest --output-on-failure -L ui ||
    status=1
fi
exit $status
