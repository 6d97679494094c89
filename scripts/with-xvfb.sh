#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display itself (-displayfd), so parallel runs
# never meet, and the server ends with the command. Usage: scripts/with-xvfb.sh CMD...
set -euo pipefail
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
if [[ -z "$display" ]]; then echo "with-xvfb: Xvfb named no display" >&2; exit 1; fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit $status
