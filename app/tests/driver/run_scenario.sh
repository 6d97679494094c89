#!/usr/bin/env bash
# Runs a scenario program on an X server of its own (scripts/with-xvfb.sh, so no other window takes its
# keyboard focus) inside a private keyring session (scripts/with-keyring.sh, which drops DISPLAY; the program
# gets it back). Usage: run_scenario.sh PROGRAM [ARGS...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
exec bash "$root/scripts/with-xvfb.sh" bash -c \
  'exec bash "$0/scripts/with-keyring.sh" env DISPLAY="$DISPLAY" "$@"' "$root" "$@"
