#!/usr/bin/env bash
# The command-line tool's job: installs what is missing, builds, and prepares an installer image with
# tarnel-setup from a generated Ubuntu-shaped fixture image, payload and request; then shows the new image's
# partition table and the pairing document read back from its CORVANE partition. Everything it makes is in
# build/cli-job.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" ci
bin="$root/build/default"
job="$root/build/cli-job"
rm -rf "$job"
mkdir -p "$job"

echo "== Fixture image, payload and request in $job"
"$bin/testing/tarnel-fixture-kit" "$job"

echo "== tarnel-setup prepare (the fixture build, whose catalog knows the fixture image)"
"$bin/cli/tarnel-setup-fixture" --catalog "$job/catalog.json" prepare --request - --tools /usr/bin \
  --payload "$job/payload" --workspace "$job/workspace" < "$job/request.json"

image="$job/out/tarnel.iso"
echo "== Partition table of $image"
/usr/sbin/sfdisk --list "$image" 2>/dev/null
start="$(/usr/sbin/sfdisk --dump "$image" 2>/dev/null | awk -F'[=,]' '/name="Appended3"/ { gsub(/ /, "", $2); print $2 }')"
echo "== pairing.json read back from the CORVANE partition (sector $start)"
/usr/bin/mtype -i "$image@@$((start * 512))" ::pairing.json
echo
