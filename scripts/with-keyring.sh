#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring (secrets component) and a
# temporary HOME, so keyring tests never touch the user's own keyring. Usage: scripts/with-keyring.sh CMD...
# Fails before running CMD when the keyring's default collection is not there and unlocked.
set -euo pipefail
if [[ -z "${TARNEL_KEYRING_SESSION:-}" ]]; then
  export TARNEL_KEYRING_SESSION=1
  # dbus-daemon's complaint that it may not raise its descriptor limit is harmless noise.
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

scratch="$(mktemp -d)"
daemon=""
cleanup() {
  if [[ -n "$daemon" ]]; then kill "$daemon" 2>/dev/null || true; wait "$daemon" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$HOME" "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

# A fresh login keyring is created with the password read from standard input and left unlocked. An empty
# password makes the daemon ask a (display-less, failing) prompter instead, so it gets a random one.
password="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
printf '%s' "$password" | gnome-keyring-daemon --foreground --unlock --components=secrets \
  >"$scratch/daemon.log" 2>&1 &
daemon=$!
unset password

bus_call() {
  dbus-send --session --print-reply "$@" 2>/dev/null
}

for ((i = 0; i < 100; i++)); do
  if bus_call --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets | grep -q 'boolean true'; then
    break
  fi
  if ! kill -0 "$daemon" 2>/dev/null; then break; fi
  sleep 0.1
done
collection="$(bus_call --dest=org.freedesktop.secrets /org/freedesktop/secrets \
  org.freedesktop.Secret.Service.ReadAlias string:default | sed -n 's/.*object path "\(.*\)"/\1/p' || true)"
if [[ -z "$collection" || "$collection" == "/" ]]; then
  echo "with-keyring: the keyring has no default collection" >&2
  cat "$scratch/daemon.log" >&2
  exit 1
fi
if ! bus_call --dest=org.freedesktop.secrets "$collection" org.freedesktop.DBus.Properties.Get \
  string:org.freedesktop.Secret.Collection string:Locked | grep -q 'boolean false'; then
  echo "with-keyring: the keyring's default collection $collection is locked" >&2
  cat "$scratch/daemon.log" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit $status
