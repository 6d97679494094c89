#!/usr/bin/env bash
# Starts the installed application on the current X display and waits (with a deadline) for its main window
# "Tarnel Setup" to show; then ends it by its pid. Fails when the window never shows, when the application
# printed a QML warning, or when it touched a file under one of the FORBIDDEN folders (the source and build
# folders). Run it inside scripts/with-keyring.sh and scripts/with-xvfb.sh: a private keyring, HOME and
# display. Usage: installed_app_check.sh APPLICATION FORBIDDEN...
set -euo pipefail
app="$1"
shift
scratch="$(mktemp -d)"
traced=""
cleanup() {
  if [[ -n "$traced" ]]; then
    pkill -TERM -P "$traced" 2>/dev/null || true
    kill "$traced" 2>/dev/null || true
    wait "$traced" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "installed application: $*" >&2
  sed 's/^/  stderr: /' "$scratch/err" >&2
  exit 1
}

# Every file the application names goes to the trace, whether it exists or not.
strace -f -qq -e trace=%file -o "$scratch/files" "$app" 2>"$scratch/err" &
traced=$!
pid="$(timeout 120 xdotool search --sync --onlyvisible --name '^Tarnel Setup$' getwindowpid)" ||
  fail "its window \"Tarnel Setup\" never showed"
kill "$pid"
wait "$traced" || true
traced=""

# The first screen is up once the window shows; whatever QML reported by then is in the log.
if grep -E '^qml: |qrc:/|\.qml[:" ]|QML|Binding loop|ReferenceError|TypeError' "$scratch/err" >/dev/null; then
  fail "QML warnings"
fi
for folder in "$@"; do
  if grep -F "\"$folder/" "$scratch/files" >"$scratch/touched"; then
    head -n 5 "$scratch/touched" >&2
    fail "it reads from $folder"
  fi
done
echo "installed application: the window showed; no QML warning; nothing read from $*"
