#!/usr/bin/env bash
# Makes (once) the Debian 12 root the install test boots, and adds to it the packages the
# tested .debs depend on, so that the test's own install needs no network.
# Usage: make_root.sh CACHE_DIR [DEB...]
set -euo pipefail
cache=$1
shift
base="$cache/base"
mirror=${BRELM_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# What the test itself runs inside the container besides the packages under test.
tools=(systemd systemd-sysv dbus socat iproute2 procps)

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

if [[ ! -f "$base/.complete" ]]; then
  rm -rf "$base.tmp"
  echo "make_root: debootstrap bookworm from $mirror into $base"
  debootstrap --variant=minbase --include="$(IFS=,; echo "${tools[*]}")" bookworm "$base.tmp" "$mirror"
  # The container has no network of its own: nothing may wait for one.
  rm -f "$base.tmp/etc/resolv.conf"
  echo brelm-install > "$base.tmp/etc/hostname"
  touch "$base.tmp/.complete"
  rm -rf "$base"
  mv "$base.tmp" "$base"
fi

# Dependencies of the packages: first alternative of each, version bounds dropped, the tested
# packages themselves left out; and what the test uses besides: an X server for the client's
# window, PAM's logind module for real logins. A stamp per set keeps later runs off the network.
own=()
for deb in "$@"; do own+=("$(dpkg-deb -f "$deb" Package)"); done
wanted=()
(($#)) && wanted+=(xvfb libpam-systemd)
for deb in "$@"; do
  while IFS= read -r dep; do
    dep=$(sed -E 's/\|.*//; s/\(.*\)//; s/:any//; s/[[:space:]]//g' <<<"$dep")
    [[ -n $dep && " ${own[*]} " != *" $dep "* ]] && wanted+=("$dep")
  done < <(dpkg-deb -f "$deb" Depends | tr ',' '\n')
done
((${#wanted[@]})) || exit 0
stamp="$base/.deps-$(printf '%s\n' "${wanted[@]}" | sort -u | sha256sum | cut -c1-16)"
[[ -f $stamp ]] && exit 0
echo "make_root: adding ${wanted[*]}"
trap 'rm -f "$base/etc/resolv.conf"' EXIT  # the container boots without one
in_root=(systemd-nspawn --quiet --register=no --keep-unit --resolv-conf=copy-host -D "$base"
         env DEBIAN_FRONTEND=noninteractive)
"${in_root[@]}" apt-get update -q
"${in_root[@]}" apt-get install -y -q --no-install-recommends "${wanted[@]}"
"${in_root[@]}" apt-get clean
touch "$stamp"
