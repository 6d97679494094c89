#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring (secrets component) and a
# temporary HOME, so keyring tests never touch the user's own keyring.
set -euo pipefail
if [[ -z "${TARNEL_KEYRING_SESSION:-}" ]]; then
  export TARNEL_KEYRING_SESSION=1
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
