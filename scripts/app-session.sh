#!/usr/bin/env bash
# Inside scripts/with-keyring.sh (a private HOME, keyring and runtime folder): registers APPLICATION as the
# handler of corvane-tarnel-setup: links in this private HOME, so that the sign-in's callback, which the
# browser started from the application hands to the desktop, reaches the running application; then runs
# APPLICATION with ARGS. Usage: scripts/app-session.sh APPLICATION ARGS...
set -euo pipefail
app="$1"
applications="${XDG_DATA_HOME:?}/applications"
mkdir -p "$applications" "${XDG_CONFIG_HOME:?}"
# The handler is the application itself: given a link, it hands it to the running instance and ends.
cat >"$applications/corvane-tarnel-setup.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Corvane Tarnel Setup
NoDisplay=true
Exec="$app" %u
MimeType=x-scheme-handler/corvane-tarnel-setup;
ENTRY
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/corvane-tarnel-setup=corvane-tarnel-setup.desktop
LIST
exec "$@"
