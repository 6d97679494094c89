#!/usr/bin/env bash
# Runs a scenario program in a private keyring session (scripts/with-keyring.sh) on the caller's X display,
# or on a fresh Xvfb when there is none. Usage: run_scenario.sh PROGRAM [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi
# The keyring session drops DISPLAY; the program gets it back.
exec bash "$root/scripts/with-keyring.sh" env DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" "$@"
