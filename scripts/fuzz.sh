#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with ASan and UBSan) and runs each for a bounded time from
# its committed seeds in fuzz/corpus/<target without _fuzzer>/. Fails on any crash, leak, sanitizer report,
# broken property or time-out, and on a target without seeds; the input that failed is kept in
# build/fuzz/artifacts/. Ends with each target's executions per second.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (default 25 s per target, every target)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-25}"
shift || true
bash "$root/scripts/install-deps.sh"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzzers -j "$(nproc)"

if (($# > 0)); then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzzer}")
  done
fi

build="$root/build/fuzz/fuzz"
artifacts="$root/build/fuzz/artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
summary=()
for name in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$name"
  if [[ ! -d "$seeds" ]] || [[ -z "$(ls -A "$seeds")" ]]; then
    echo "fuzz: ${name}_fuzzer has no seeds in fuzz/corpus/$name"
    status=1
    continue
  fi
  # New inputs go to a scratch corpus, so the committed seeds stay as they are.
  mkdir -p "$work/$name"
  echo "fuzz: ${name}_fuzzer for ${seconds}s"
  log="$work/$name.log"
  if "$build/${name}_fuzzer" -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/${name}-" "$work/$name" "$seeds" >"$log" 2>&1; then
    result="ok"
  else
    tail -n 60 "$log"
    echo "fuzz: ${name}_fuzzer found a problem; the input is in build/fuzz/artifacts/"
    result="FAILED"
    status=1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  summary+=("$(printf '%-22s %-7s %12s runs %8s exec/s' "$name" "$result" "${runs:-?}" "${rate:-?}")")
done
if ((${#summary[@]} > 0)); then printf 'fuzz: %s\n' "${summary[@]}"; fi
exit $status
