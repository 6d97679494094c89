#!/usr/bin/env bash
# The README's main command: the application against a local fake Corvane service. Installs what is
# missing and builds.
#
# With a display: writes a fixture Ubuntu image, its catalog and a Tarnel payload into build/app-run/kit,
# starts fake-corvane-service (its Tarnels come online and ready 60 s after their ticket) and
# CorvaneTarnelSetup --fixture-origin ... in a private keyring and HOME, so a person signs in (the service's
# sign-in page completes at once) and goes through the whole setup, to an installer image file (choose
# build/app-run/kit/ubuntu.iso as the Ubuntu image) or, run as root, to a USB drive.
#
# With no display: the headless drive below.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" ci
bin="$root/build/default"
job="$root/build/app-run"
rm -rf "$job"
mkdir -p "$job"
# With no display: the application's real window, QML and model driven in-process on a private Xvfb and
# keyring, as a person would with keys and clicks; a screenshot per screen, whose paths it prints.
if [[ -z "${DISPLAY:-}" ]]; then
  echo "== No display: the application driven headless (app_scenario_main_command)"
  exec bash "$root/app/tests/driver/run_scenario.sh" "$bin/app/tests/app_scenario_main_command"
fi

"$bin/testing/tarnel-fixture-kit" "$job/kit" >/dev/null
echo "== Fixture Ubuntu image $job/kit/ubuntu.iso, its catalog and a payload in $job/kit"

service=""
cleanup() {
  if [[ -n "$service" ]]; then kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; fi
}
trap cleanup EXIT
online_after=60
"$bin/testing/fake-corvane-service" --online-after "$online_after" >"$job/service.json" 2>"$job/service.log" &
service=$!
for ((i = 0; i < 300; i++)); do
  if [[ -s "$job/service.json" ]]; then break; fi
  if ! kill -0 "$service" 2>/dev/null; then cat "$job/service.log" >&2; exit 1; fi
  sleep 0.1
done
# One JSON line with sorted keys; its writer escapes "/" as "\/".
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p" "$job/service.json" | sed 's#\\/#/#g'; }
origin="$(field origin)"
ca="$(field caFile)"
if [[ -z "$origin" || -z "$ca" ]]; then echo "main.sh: the fake service did not say where it listens" >&2; exit 1; fi
echo "== Fake Corvane service at $origin; a new Tarnel comes online ${online_after} s after its ticket"
echo "== CorvaneTarnelSetup in a private keyring and HOME; sign in, then set up a Tarnel"

# The keyring session takes a HOME of its own and drops the display: the application gets it back.
bash "$root/scripts/with-keyring.sh" env DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}" bash "$root/scripts/app-session.sh" \
  "$bin/app/CorvaneTarnelSetup" --fixture-origin "$origin" --fixture-ca "$ca" \
  --fixture-catalog "$job/kit/catalog.json" --fixture-payload "$job/kit/payload"
