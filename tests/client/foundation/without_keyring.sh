#!/bin/sh
# Runs a test inside its own D-Bus session where no Secret Service (no gnome-keyring, no
# KWallet) runs or can be started, under a temporary HOME that is removed afterwards.
set -eu
home=$(mktemp -d /tmp/brelm-nokeyring.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
export XDG_DATA_DIRS="$home/no-services"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_DIRS" && chmod 700 "$XDG_RUNTIME_DIR"
cat >"$home/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$home/run</listen>
  <servicedir>$home/no-services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-run-session --config-file="$home/session.conf" -- "$@"
