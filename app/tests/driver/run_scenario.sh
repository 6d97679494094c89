#!/usr/bin/env bash
# Runs a scenario program on an X server of its own (Xvfb, which picks a free display itself, so parallel
# runs never meet and no other window takes the keyboard focus) inside a private keyring session
# (scripts/with-keyring.sh). Usage: run_scenario.sh PROGRAM [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
scratch="$(mktemp -d)"
server=""
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
for ((i = 0; i < 300; i++)); do
  if [[ -s "$scratch/display" ]]; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then cat "$scratch/server.log" >&2; exit 1; fi
  sleep 0.1
done
display="$(head -n1 "$scratch/display")"
if [[ -z "$display" ]]; then echo "Xvfb named no display" >&2; exit 1; fi
# The keyring session drops DISPLAY; the program gets its own server's.
bash "$root/scripts/with-keyring.sh" env DISPLAY=":$display" "$@"
