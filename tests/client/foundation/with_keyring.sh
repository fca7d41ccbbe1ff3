#!/bin/sh
# Runs a test inside its own D-Bus session with a fresh, unlocked gnome-keyring (the real
# Secret Service), under a temporary HOME that is removed afterwards.
set -eu
home=$(mktemp -d /tmp/brelm-keyring.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c 'printf keyring-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' keyring "$@"
