#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs tarnel-setup.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" ci
"$root/build/default/cli/tarnel-setup" catalog
