#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang with ASan and UBSan) and runs each for a bounded time from
# its committed seed corpus. Fails on any crash, leak, sanitizer report or time-out.
# Usage: scripts/fuzz.sh [SECONDS]   (default 60 per target)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" fuzz
build="$root/build/fuzz/fuzz"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  fuzzer="$build/${name}_fuzzer"
  # New inputs go to a scratch corpus, so the committed seeds stay as they are.
  mkdir -p "$work/$name" "$root/build/fuzz/artifacts"
  echo "fuzz: ${name}_fuzzer for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$root/build/fuzz/artifacts/${name}-" \
      "$work/$name" "$seeds"; then
    echo "fuzz: ${name}_fuzzer found a problem; the input is in build/fuzz/artifacts/"
    status=1
  fi
done
exit $status
